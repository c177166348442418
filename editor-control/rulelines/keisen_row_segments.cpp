/*
 * Turns one row's flag words and position records into two lists, one of vertical halves and one
 * of horizontal runs. Build empties both lists, then walks the row once for the verticals and once
 * for each kind of horizontal line. The flag word decides whether a line is there, and the
 * position record gives its look. NextVertical and NextHorizontal read the lists through separate
 * cursors, which Build and Release set back to the start.
 */
#include "editor-control/rulelines/keisen_row_segments.h"

#include <algorithm>

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {
namespace {

// The position record's fields: styles at bytes 0-7, back flags 8-11, corners 12-15, colours 24-39.
constexpr std::size_t kStyleOffset = 0;
constexpr std::size_t kBackOffset = 8;
constexpr std::size_t kCornerOffset = 12;
constexpr std::size_t kColourOffset = 24;

}  // namespace

// Reads the look from the record's encoded bytes. Side 2, for example, has its style at byte 4,
// its back flag at byte 10 and its colour at byte 32. The mask keeps the side within 0 to 3, so no
// read leaves the fields.
CKeisenRowSegments::Side CKeisenRowSegments::SideOf(const CharAttr& record, int side) {
  std::uint8_t bytes[kCharAttrSize];
  EncodeCharAttr(record, bytes);
  const std::size_t s = static_cast<std::size_t>(side & 3);
  Side out;
  out.style = GetLE16(bytes + kStyleOffset + 2 * s);
  out.back = bytes[kBackOffset + s];
  out.colour = GetLE32(bytes + kColourOffset + 4 * s);
  return out;
}

std::uint8_t CKeisenRowSegments::CornerOf(const CharAttr& record, int corner) {
  std::uint8_t bytes[kCharAttrSize];
  EncodeCharAttr(record, bytes);
  return bytes[kCornerOffset + static_cast<std::size_t>(corner & 3)];
}

bool CKeisenRowSegments::Build(std::span<const std::uint16_t> flags, std::span<const CharAttr> records) {
  Release();
  // Spans of different lengths are cut to the shorter, so each flag word has its record.
  const std::size_t n = std::min(flags.size(), records.size());
  if (n == 0) return false;
  ExtractVerticals(flags.first(n), records.first(n));
  // Centre runs come first, so the horizontal list holds them all before any boundary run.
  ExtractRuns(flags.first(n), records.first(n), 1);
  ExtractRuns(flags.first(n), records.first(n), 2);
  return true;
}

void CKeisenRowSegments::Release() {
  verticals_.clear();
  horizontals_.clear();
  nextVertical_ = nextHorizontal_ = 0;
}

void CKeisenRowSegments::ExtractVerticals(std::span<const std::uint16_t> flags, std::span<const CharAttr> records) {
  for (std::size_t x = 0; x < flags.size(); ++x) {
    // The room is kept as its flag value, not as a count; when both bits are set kRoomOne wins.
    const std::int32_t room = (flags[x] & kRoomOne) ? kRoomOne : (flags[x] & kRoomTwo) ? kRoomTwo : 0;
    for (const int side : {0, 1}) {
      if ((flags[x] & (side == 0 ? kUpperHalf : kLowerHalf)) == 0) continue;
      const Side look = SideOf(records[x], side);
      verticals_.push_back({side + 1, static_cast<std::int32_t>(x), look.style, look.colour, look.back, room});
    }
  }
}

// A run goes on while the next position carries the line in the same style,
// colour and back flag and no rounded corner parts the two.
void CKeisenRowSegments::ExtractRuns(std::span<const std::uint16_t> flags, std::span<const CharAttr> records,
                                     int kind) {
  const bool centre = kind == 1;
  const std::uint16_t bit = centre ? kCentreLine : kBoundaryLine;
  const std::uint16_t leftCorner = centre ? kCentreLeftCorner : kBoundaryLeftCorner;
  const std::uint16_t rightCorner = centre ? kCentreRightCorner : kBoundaryRightCorner;
  const std::uint16_t marks = leftCorner | rightCorner;
  const int side = centre ? 2 : 3;
  // Corner bytes lie in pairs, left then right: 0 and 1 for the centre line, 2 and 3 for the
  // boundary line.
  const int leftByte = centre ? 0 : 2;
  const auto sameLook = [](const Side& a, const Side& b) {
    return a.style == b.style && a.colour == b.colour && a.back == b.back;
  };
  std::size_t x = 0;
  while (x < flags.size()) {
    if ((flags[x] & bit) == 0) {
      ++x;
      continue;
    }
    const Side look = SideOf(records[x], side);
    std::size_t e = x;
    // With a centre line of one look on positions 4 to 6 and a right corner marked on 5, this
    // gives two runs, 4 to 6 and 6 to 7, ends exclusive.
    while (e + 1 < flags.size() && (flags[e + 1] & bit) && !(flags[e] & rightCorner) && !(flags[e + 1] & leftCorner) &&
           sameLook(SideOf(records[e + 1], side), SideOf(records[e], side))) {
      ++e;
    }
    KeisenHorizontalRecord r;
    r.kind = kind;
    r.first = static_cast<std::int32_t>(x);
    r.end = static_cast<std::int32_t>(e + 1);
    r.style = look.style;
    r.colour = look.colour;
    r.back = look.back;
    // Either end keeps both corner bits of its position, so a run of one position has equal start
    // and end marks.
    r.startMarks = flags[x] & marks;
    r.endMarks = flags[e] & marks;
    r.leftCorner = CornerOf(records[x], leftByte);
    r.rightCorner = CornerOf(records[e], leftByte + 1);
    horizontals_.push_back(r);
    x = e + 1;
  }
}

// At the end of the list out is left untouched.
bool CKeisenRowSegments::NextVertical(KeisenVerticalRecord& out) {
  if (nextVertical_ >= verticals_.size()) return false;
  out = verticals_[nextVertical_++];
  return true;
}

bool CKeisenRowSegments::NextHorizontal(KeisenHorizontalRecord& out) {
  if (nextHorizontal_ >= horizontals_.size()) return false;
  out = horizontals_[nextHorizontal_++];
  return true;
}

}  // namespace mavo::ovmavo
