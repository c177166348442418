#include "editor-control/rulelines/keisen_piece.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {
namespace {

void PutPoint(std::uint8_t* p, const KeisenPoint& point) {
  PutLE32(p, static_cast<std::uint32_t>(point.position));
  PutLE16(p + 4, point.edge);
  PutLE32(p + 6, static_cast<std::uint32_t>(point.x));
}

KeisenPoint GetPoint(const std::uint8_t* p) {
  KeisenPoint point;
  point.position = static_cast<std::int32_t>(GetLE32(p));
  point.edge = GetLE16(p + 4);
  point.x = static_cast<std::int32_t>(GetLE32(p + 6));
  return point;
}

}  // namespace

void CKeisenPiece::OrderPositions() {
  if (end.position < start.position) std::swap(start.position, end.position);
}

namespace {

// Rows in order: by position, then the centre before the lower boundary.
bool RowBefore(const KeisenPoint& a, const KeisenPoint& b) {
  return a.position < b.position || (a.position == b.position && a.edge < b.edge);
}

}  // namespace

CKeisenPiece CKeisenPiece::DrawnLine(const KeisenPoint& from, const KeisenPoint& to, std::uint8_t startArrow,
                                     std::uint8_t endArrow) {
  CKeisenPiece piece;
  const bool rising = RowBefore(to, from);
  const bool leftwards = to.x < from.x;
  const KeisenPoint& upper = rising ? to : from;
  const KeisenPoint& lower = rising ? from : to;
  piece.start = {upper.position, upper.edge, std::min(from.x, to.x)};
  piece.end = {lower.position, lower.edge, std::max(from.x, to.x)};
  piece.startMark = startArrow;
  piece.endMark = endArrow;
  const bool sameRow = from.position == to.position && from.edge == to.edge;
  if (sameRow || from.x == to.x) {
    // Straight lines keep direction 0: the arrows change ends instead.
    if (rising || leftwards) {
      piece.startMark = endArrow;
      piece.endMark = startArrow;
    }
    return piece;
  }
  piece.direction = rising ? (leftwards ? 2 : 3) : (leftwards ? 1 : 0);
  return piece;
}

// The record's layout is this room's own: the saved table is written field by field elsewhere.
void CKeisenPiece::ToRecord(std::uint8_t* out) const {
  std::memset(out, 0, kRecordSize);
  PutLE32(out, store);
  PutLE32(out + 4, static_cast<std::uint32_t>(tipOffset));
  out[8] = direction;
  out[9] = startMark;
  PutLE16(out + 10, endMark);
  PutPoint(out + 12, start);
  PutPoint(out + 22, end);
  PutLE16(out + 32, type);
  PutLE16(out + 34, lineKind);
  PutLE32(out + 36, colour);
  PutLE32(out + 40, backColour);
}

CKeisenPiece CKeisenPiece::FromRecord(const std::uint8_t* in) {
  CKeisenPiece piece;
  piece.store = GetLE32(in);
  piece.tipOffset = static_cast<std::int32_t>(GetLE32(in + 4));
  piece.direction = in[8];
  piece.startMark = in[9];
  piece.endMark = GetLE16(in + 10);
  piece.start = GetPoint(in + 12);
  piece.end = GetPoint(in + 22);
  piece.type = GetLE16(in + 32);
  piece.lineKind = GetLE16(in + 34);
  piece.colour = GetLE32(in + 36);
  piece.backColour = GetLE32(in + 40);
  return piece;
}

}  // namespace mavo::ovmavo
