// Free lines and braces drawn, erased and restyled between located points.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_store.h"

namespace mavo::ovmavo {

namespace {

// Rows are told apart by line number and edge, so the lines must be known: two points with line -1
// on the same edge count as one row.
bool SameRow(const KeisenRowPoint& a, const KeisenRowPoint& b) { return a.line == b.line && a.edge == b.edge; }

// Within a line the lower edge comes after the centre.
bool RowAfter(const KeisenRowPoint& a, const KeisenRowPoint& b) {
  return a.line > b.line || (a.line == b.line && a.edge == KeisenPoint::kLower && b.edge == KeisenPoint::kCentre);
}

// The upper point first; on one row the left one.
void Normalise(KeisenRowPoint& a, KeisenRowPoint& b) {
  if (RowAfter(a, b) || (SameRow(a, b) && a.x > b.x)) std::swap(a, b);
}

std::int32_t HalfRow(const KeisenRowPoint& p) { return 2 * p.line + (p.edge == KeisenPoint::kLower ? 1 : 0); }

// Compares with the whole line, both limits included, so a piece matches even if it was stored
// with another position on that line.
bool OnLine(std::int32_t position, const KeisenRowPoint& p) { return position >= p.first && position <= p.last; }

// The region from a's row to b's (a upper) and between their x values.
struct Region {
  KeisenRowPoint a;
  KeisenRowPoint b;
  std::int32_t x0 = 0;
  std::int32_t x1 = 0;

  // The x limits are worked out apart from the rows, since the upper point may be the right one:
  // points at x 9 above and x 4 below give 4 to 9.
  Region(KeisenRowPoint p, KeisenRowPoint q) : a(p), b(q) {
    Normalise(a, b);
    x0 = std::min(a.x, b.x);
    x1 = std::max(a.x, b.x);
  }
  // All four limits are inclusive, so an end right on the border counts as inside.
  [[nodiscard]] bool Holds(const KeisenPoint& end) const {
    if (end.position < a.first || end.position > b.last || end.x < x0 || end.x > x1) return false;
    // The centre of the first row is above a region that starts at its lower edge, and so on below.
    if (OnLine(end.position, a) && end.edge == KeisenPoint::kCentre && a.edge == KeisenPoint::kLower) return false;
    return !(OnLine(end.position, b) && end.edge == KeisenPoint::kLower && b.edge == KeisenPoint::kCentre);
  }
};

// The x is passed separately because a free line sorts its x values apart from its rows.
KeisenPoint StoredPoint(const KeisenRowPoint& p, std::int32_t x) { return {p.position, p.edge, x}; }

}  // namespace

std::uint8_t CKeisenManager::OrientBrace(const KeisenRowPoint& start, KeisenRowPoint& end) {
  const std::int32_t v = std::abs(HalfRow(end) - HalfRow(start));
  const std::int32_t h = std::abs(end.x - start.x);
  if (2 * v >= h) {
    const std::uint8_t orientation = end.x > start.x ? 0 : 2;
    end.x = start.x;
    return orientation;
  }
  // A lying brace takes 1 when the end was below the start, else 3. This must be read before the
  // end takes over the start's row, after which the two could no longer be told apart; only the
  // end's own x is kept.
  const std::uint8_t orientation = RowAfter(end, start) ? 1 : 3;
  const std::int32_t x = end.x;
  end = start;
  end.x = x;
  return orientation;
}

// The ends are ordered first, so that the index is looked up for the piece as it will be stored.
int CKeisenManager::InsertInOrder(CKeisenPiece piece) {
  piece.OrderPositions();
  std::int32_t index = 0;
  if (!store_ || !store_->FindInsertIndex(index, piece)) {
    CopyStoreError();
    return 0;
  }
  return InsertPiece(index, piece);
}

// Expects a and b already put in order by Normalise, because a is compared with the upper end of
// each piece and b with the lower.
int CKeisenManager::DeleteByPoints(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                   std::int32_t typeMask) {
  std::int32_t i = 0;
  if (FindStoreStart(store, i) != 1) return 1;
  const bool oneRow = SameRow(a, b);
  while (i < GetPieceCount()) {
    CKeisenPiece piece;
    if (!GetPiece(i, piece)) return 0;
    if (piece.store != store || piece.start.position > a.last) break;
    KeisenPoint s, e;
    GetPiecePoints(piece, s, e);
    // On one row the two ends have no upper and lower, so the smaller and larger x are compared.
    // On different rows each x must belong to its own row, which tells the two diagonals of a
    // rectangle apart.
    const bool xs = oneRow ? std::min(s.x, e.x) == a.x && std::max(s.x, e.x) == b.x : s.x == a.x && e.x == b.x;
    const bool match = (typeMask & piece.type) != 0 && OnLine(s.position, a) && s.edge == a.edge &&
                       OnLine(e.position, b) && e.edge == b.edge && xs;
    if (!match) {
      ++i;
      continue;
    }
    if (!DeletePiece(i)) return 0;
  }
  return 1;
}

int CKeisenManager::DrawFreeLine(std::uint32_t store, const KeisenRowPoint& start, const KeisenRowPoint& end,
                                 const KeisenPieceLook& look, std::uint8_t startArrow, std::uint8_t endArrow) {
  // The store has to exist before BeginBatch, which does nothing without one.
  if (!EnsureStore()) return 0;
  KeisenRowPoint a = start, b = end;
  Normalise(a, b);
  BeginBatch();
  // Removing a line with the same two ends first makes drawing over it a replacement instead of a
  // duplicate.
  int done = DeleteByPoints(store, a, b, kKeisenFreeLines);
  if (done) {
    CKeisenPiece piece;
    piece.store = store;
    piece.type = CKeisenPiece::kFreeLine;
    const bool rising = RowAfter(start, end);
    const bool leftwards = end.x < start.x;
    // The upper row becomes the start and the smaller x goes with it, whichever end it came from;
    // the direction keeps what this loses.
    piece.start = StoredPoint(a, std::min(a.x, b.x));
    piece.end = StoredPoint(b, std::max(a.x, b.x));
    // Straight lines keep direction 0: their arrows change ends instead.
    const bool straight = SameRow(start, end) || start.x == end.x;
    // A vertical line drawn upwards is stored from the top, so the arrow given for its drawn start
    // has to become the end mark. The same holds for a level line drawn to the left.
    const bool exchange = straight && (rising || leftwards);
    piece.startMark = exchange ? endArrow : startArrow;
    piece.endMark = exchange ? startArrow : endArrow;
    if (!straight) {
      piece.direction = rising ? (leftwards ? 2 : 3) : (leftwards ? 1 : 0);
    }
    piece.lineKind = look.kind;
    piece.colour = look.colour;
    piece.backColour = look.back;
    done = InsertInOrder(piece);
  }
  EndBatch();
  return done;
}

int CKeisenManager::DrawBrace(std::uint32_t store, const KeisenRowPoint& start, const KeisenRowPoint& end,
                              const KeisenRowPoint& tip, const KeisenPieceLook& look, std::uint8_t kind) {
  if (!EnsureStore()) return 0;
  KeisenRowPoint a = start, b = end;
  // OrientBrace may move the end, so it runs before the points are sorted; sorting first would
  // lose which point was the drawn start.
  const std::uint8_t orientation = OrientBrace(a, b);
  Normalise(a, b);
  CKeisenPiece piece;
  piece.store = store;
  piece.type = CKeisenPiece::kBrace;
  piece.direction = orientation;
  piece.startMark = kind;
  piece.start = StoredPoint(a, a.x);
  piece.end = StoredPoint(b, b.x);
  if (kind == CKeisenPiece::kTipPlaced) {
    const bool standing = orientation == 0 || orientation == 2;
    // A lying brace takes its tip only strictly between its ends: ends at 4 and 12 with the tip at
    // 7 give offset 3.
    if (!standing && tip.x > a.x && tip.x < b.x) {
      piece.tipOffset = tip.x - a.x;
      piece.endMark = a.edge;
    } else if (standing && RowAfter(tip, a) && RowAfter(b, tip)) {
      // For a standing brace the offset counts text positions, which is why text changes have to
      // adjust it. The end mark holds the tip's edge.
      piece.tipOffset = tip.position - a.position;
      piece.endMark = tip.edge;
    } else {
      // A tip on or beyond an end cannot be placed, so the brace is drawn as a plain bow.
      piece.startMark = CKeisenPiece::kBow;
    }
  }
  piece.lineKind = look.kind;
  piece.colour = look.colour;
  piece.backColour = look.back;
  BeginBatch();
  int done = DeleteByPoints(store, a, b, kKeisenBraces);
  if (done) done = InsertInOrder(piece);
  EndBatch();
  return done;
}

int CKeisenManager::ErasePieces(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                std::int32_t typeMask) {
  if (GetPieceCount() == 0) return 1;
  BeginBatch();
  int done = 1;
  if (typeMask & kKeisenFreeLines) {
    KeisenRowPoint p = a, q = b;
    Normalise(p, q);
    done = DeleteByPoints(store, p, q, kKeisenFreeLines);
  }
  // Braces need a search of their own: DrawBrace stored them with the end moved by OrientBrace, so
  // the same move is made here, starting again from the untouched points.
  if (done && (typeMask & kKeisenBraces)) {
    KeisenRowPoint p = a, q = b;
    static_cast<void>(OrientBrace(p, q));  // only the end it moves matters here
    Normalise(p, q);
    done = DeleteByPoints(store, p, q, kKeisenBraces);
  }
  EndBatch();
  return done;
}

// One end inside the region is enough for a piece to be taken. A null restyle means deletion.
int CKeisenManager::ForPiecesInRegion(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                      const KeisenPieceLook* restyle, bool changeKind, bool changeColour) {
  if (GetPieceCount() == 0) return 1;
  const Region region(a, b);
  std::int32_t i = 0;
  if (FindStoreStart(store, i) != 1) return 1;
  BeginBatch();
  int done = 1;
  while (done && i < GetPieceCount()) {
    CKeisenPiece piece;
    if (!GetPiece(i, piece)) {
      done = 0;
      break;
    }
    // Starts are sorted, so no later piece can have an end in the region.
    if (piece.store != store || piece.start.position > region.b.last) break;
    KeisenPoint s, e;
    GetPiecePoints(piece, s, e);
    if (!region.Holds(s) && !region.Holds(e)) {
      ++i;
      continue;
    }
    if (!restyle) {
      // The index is not advanced, since the next piece has moved into it.
      done = DeletePiece(i);
      continue;
    }
    if (changeKind) piece.lineKind = restyle->kind;
    if (changeColour && restyle->back == 0) piece.colour = restyle->colour;
    done = SetPiece(i, piece);
    ++i;
  }
  EndBatch();
  return done;
}

int CKeisenManager::RestylePieces(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b,
                                  bool changeKind, bool changeColour, const KeisenPieceLook& look) {
  return ForPiecesInRegion(store, a, b, &look, changeKind, changeColour);
}

// The null look is what selects deletion, so the two flags have no effect here.
int CKeisenManager::DeletePiecesInRegion(std::uint32_t store, const KeisenRowPoint& a, const KeisenRowPoint& b) {
  return ForPiecesInRegion(store, a, b, nullptr, false, false);
}

}  // namespace mavo::ovmavo
