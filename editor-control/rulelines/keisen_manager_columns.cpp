// Pieces following the columns of a ruled table made wider or narrower.

#include <algorithm>
#include <utility>

#include "editor-control/rulelines/keisen_manager.h"

namespace mavo::ovmavo {

namespace {

// A brace lying along a row: its tip, when placed, is an x offset.
bool IsWideBrace(const CKeisenPiece& piece) {
  return piece.type == CKeisenPiece::kBrace && (piece.direction == 1 || piece.direction == 3);
}

// Mark and offset are reset together, so a plain bow keeps no stale tip distance.
void DropTip(CKeisenPiece& piece) {
  piece.startMark = CKeisenPiece::kBow;
  piece.tipOffset = 0;
}

}  // namespace

int CKeisenManager::ShiftColumnsRight(std::uint32_t store, std::int32_t first, std::int32_t last, std::int32_t column,
                                      std::int32_t half, std::int32_t count, bool range, bool keep) {
  return ShiftColumns(store, first, last, column, half, count, true, range, keep);
}

// Taking columns out has no keep option, so false is passed for it.
int CKeisenManager::ShiftColumnsLeft(std::uint32_t store, std::int32_t first, std::int32_t last, std::int32_t column,
                                     std::int32_t half, std::int32_t count, bool range) {
  return ShiftColumns(store, first, last, column, half, count, false, range, false);
}

// Walks the store's pieces once and moves the x of ends lying in the rows first..last; text
// positions stay as they are. An empty store or a count of 0 or less is a success with nothing
// done.
int CKeisenManager::ShiftColumns(std::uint32_t store, std::int32_t first, std::int32_t last, std::int32_t column,
                                 std::int32_t half, std::int32_t count, bool right, bool range, bool keep) {
  if (GetPieceCount() == 0 || count <= 0) return 1;
  // All x values are in half columns. Column 3, half 0 and count 2 give x0 = 7, x1 = 10 and a
  // shift of 4. When these columns are taken out with range set, an end at 9 gathers at 7 and one
  // at 12 goes to 8.
  const std::int32_t x0 = 2 * column + half + 1;
  const std::int32_t x1 = 2 * (column + count) + half;
  const std::int32_t shift = 2 * count;
  const auto moves = [&](std::int32_t x) {
    if (right) return range ? x >= x0 && x <= x1 : x == x0;
    return range ? x >= x0 : x == x1 + 1;
  };
  // Where an end that moves goes: a removed column's ends gather at x0.
  const auto target = [&](std::int32_t x) { return right ? x + shift : x <= x1 ? x0 : x - shift; };
  const auto inRows = [&](std::int32_t p) { return p >= first && p <= last; };
  const auto removed = [&](std::int32_t x) { return x >= x0 && x <= x1; };
  BeginBatch();
  std::int32_t i = 0;
  int result = FindStoreStart(store, i) == 1 ? 1 : 0;
  while (result && i < GetPieceCount()) {
    CKeisenPiece piece;
    if (!GetPiece(i, piece)) {
      // Leaves the loop instead of returning, so that EndBatch still closes the batch.
      result = 0;
      break;
    }
    if (piece.store != store || piece.start.position > last) break;
    const bool startIn = inRows(piece.start.position);
    const bool endIn = inRows(piece.end.position);
    const bool brace = piece.type == CKeisenPiece::kBrace;
    // A free line may follow with one end only, but a brace has to have both ends in the rows.
    if ((!startIn && !endIn) || (brace && !(startIn && endIn))) {
      ++i;
      continue;
    }
    if (!right && range && startIn && endIn && removed(piece.start.x) && removed(piece.end.x)) {
      // Wholly inside the columns taken out: the piece goes with them.
      if (!DeletePiece(i)) result = 0;
      // The index stays, as the next piece now has it.
      continue;
    }
    const CKeisenPiece before = piece;
    const auto endMoves = [&](const KeisenPoint& p, bool in) {
      return in && moves(p.x) && !(right && keep && p.x == x0);
    };
    bool moveStart = endMoves(piece.start, startIn);
    bool moveEnd = endMoves(piece.end, endIn);
    // Both ends must move by the same distance; otherwise the brace would no longer stand on a
    // single x.
    if (brace && !IsWideBrace(piece) && !(moveStart && moveEnd && target(piece.start.x) - piece.start.x ==
                                                                          target(piece.end.x) - piece.end.x)) {
      // A brace standing on one x keeps it unless it moves whole.
      moveStart = moveEnd = false;
    }
    if (moveStart) piece.start.x = target(piece.start.x);
    if (moveEnd) piece.end.x = target(piece.end.x);
    if (IsWideBrace(before) && before.HasPlacedTip()) {
      // The tip's absolute x comes from the old start, because the new one may have moved already;
      // the offset is then measured from the new start. With the numbers above and columns taken
      // out, start 5 and offset 8 put the tip at 13; it moves to 9, and the offset becomes 4.
      const std::int32_t tip = before.start.x + before.tipOffset;
      const bool tipMoves = right ? tip == x0 || (range && tip > x0) : moves(tip);
      const std::int32_t newTip = tipMoves ? target(tip) : tip;
      if (!right && newTip == piece.start.x) {
        DropTip(piece);
      } else {
        piece.tipOffset = newTip - piece.start.x;
      }
    }
    if (!brace) {
      // One end may have passed the other. Stored x values stay smaller first, and flipping the
      // lowest direction bit keeps the slant: start 11 and end 9 with direction 0 become 9 and 11
      // with direction 1, which GetPiecePoints turns back.
      if (piece.start.x > piece.end.x) {
        std::swap(piece.start.x, piece.end.x);
        piece.direction = static_cast<std::uint8_t>(piece.direction ^ 1);
      }
      if (piece.start.x == piece.end.x) piece.direction = 0;
    } else if (IsWideBrace(piece) && piece.start.x > piece.end.x) {
      DropTip(piece);
    }
    if (!(piece == before) && !SetPiece(i, piece)) result = 0;
    ++i;
  }
  EndBatch();
  return result;
}

}  // namespace mavo::ovmavo
