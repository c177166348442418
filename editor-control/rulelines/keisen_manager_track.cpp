// Pieces found by one of their ends, and pieces kept in place while table
// rows are put in or taken out.

#include <algorithm>
#include <utility>

#include "editor-control/common/checked_math.h"
#include "editor-control/rulelines/keisen_manager.h"

namespace mavo::ovmavo {
namespace {

// Matches an end to a row: the position may lie anywhere in first..last, both included, but edge
// and x must be equal. With first 10 and last 20, an end at 20 matches and one at 21 does not.
bool EndsAt(const KeisenPoint& end, const KeisenRowPoint& at) {
  return end.position >= at.first && end.position <= at.last && end.edge == at.edge && end.x == at.x;
}

bool Inside(std::int32_t q, const KeisenTrackRows& rows) { return q >= rows.firstStart && q <= rows.lastEnd; }

// A brace standing over rows with its tip on a row of its own.
bool TallTip(const CKeisenPiece& piece) {
  // The tip lies at start.position + tipOffset, so code that moves the start must work the offset
  // out again if the tip is to stay where it is.
  return piece.HasPlacedTip() && piece.start.position != piece.end.position &&
         (piece.direction == 0 || piece.direction == 2);
}

}  // namespace

// Returns 1 with match filled, 0 when nothing matches, and a negative value when reading fails.
// The search begins at match.index itself, not after it, so a caller that keeps the piece it found
// must raise the index before asking again. The loop relies on the pieces of a store lying
// together, ordered by their start.
int CKeisenManager::FindPieceAtEnd(std::uint32_t store, const KeisenRowPoint& at, std::int32_t typeMask,
                                   KeisenEndMatch& match) {
  std::int32_t first = 0;
  const int found = FindStoreStart(store, first);
  if (found <= 0) return found;
  for (std::int32_t i = std::max(first, match.index < 0 ? 0 : match.index); i < GetPieceCount(); ++i) {
    CKeisenPiece piece;
    if (!GetPiece(i, piece)) return -1;
    // Ends never lie before their starts: nothing further can end on this row.
    if (piece.store != store || piece.start.position > at.last) return 0;
    if ((piece.type & typeMask) == 0) continue;
    KeisenPoint s, e;
    GetPiecePoints(piece, s, e);
    // The start is tested first, so a piece with both ends on this spot is reported by its start,
    // with atEnd false.
    const bool atStart = EndsAt(s, at);
    if (!atStart && !EndsAt(e, at)) continue;
    match.index = i;
    match.piece = piece;
    match.atEnd = !atStart;
    match.other = atStart ? e : s;
    // The near mark belongs to the end that matched and the far mark to the other one, so the two
    // swap with atStart.
    match.nearMark = atStart ? piece.startMark : static_cast<std::uint8_t>(piece.endMark);
    match.farMark = atStart ? piece.endMark : piece.startMark;
    return 1;
  }
  return 0;
}

int CKeisenManager::HasPieceEndAt(std::uint32_t store, const KeisenRowPoint& at) {
  if (GetPieceCount() == 0) return 0;
  BeginBatch();
  KeisenEndMatch match;
  const int found = FindPieceAtEnd(store, at, kKeisenAllPieces, match);
  EndBatch();
  return found == 1 ? 1 : 0;
}

// Returns 1 also when there was nothing to delete, and 0 when a search or a deletion fails. Pieces
// deleted before the failure are not put back here.
int CKeisenManager::DeletePiecesAt(std::uint32_t store, const KeisenRowPoint& at, std::int32_t typeMask) {
  if (GetPieceCount() == 0) return 1;
  BeginBatch();
  KeisenEndMatch match;
  int found = 0;
  int done = 1;
  // The next piece takes the deleted one's index.
  while (done && (found = FindPieceAtEnd(store, at, typeMask, match)) == 1) done = DeletePiece(match.index);
  EndBatch();
  return done && found >= 0 ? 1 : 0;
}

// Notes a position before rows are put in; the move functions then shift track_.end while
// track_.start stays, and EndTrack reads the difference. A call during a running track, or with no
// pieces, changes nothing. On the boundary the mode is 0, otherwise 1.
void CKeisenManager::BeginTrack(std::uint32_t store, const KeisenTrackRows& rows, bool onBoundary) {
  if (track_.active || GetPieceCount() == 0) return;
  track_ = Track{true, store, onBoundary ? 0 : 1, rows, 0, 0};
  if (onBoundary) {
    track_.start = track_.end = ClampedAdd(rows.firstEnd, 2);
    boundary_ = true;
  } else {
    track_.start = track_.end = ClampedAdd(rows.firstStart, 1);
  }
}

void CKeisenManager::MoveTrackedOnInsert(std::uint32_t store, std::int32_t p, std::int32_t count) {
  if (!track_.active || track_.store != store) return;
  // An insertion right at the tracked end pushes it on only while boundary_ is set. In mode 1 with
  // firstStart 10 the tracked end is 11: five positions put in at 10 make it 16, while five put in
  // at 11 leave it at 11.
  if (p < track_.end || (boundary_ && track_.end == p)) track_.end = ClampedAdd(track_.end, count);
}

void CKeisenManager::MoveTrackedOnDelete(std::uint32_t store, std::int32_t p, std::int32_t count,
                                         std::int32_t length) {
  // whether the end moved does not matter: the tracked end is only read at the end
  if (track_.active && track_.store == store) static_cast<void>(ClampAfterDelete(track_.end, p, count, length));
}

// Moves the pieces to fit the inserted rows and returns 0 when a piece cannot be read or written.
// Without an active track it returns 1 and does nothing.
int CKeisenManager::EndTrack() {
  if (!track_.active) return 1;
  // The track is cleared before the pieces are touched, so it is over on each way out, failures
  // included.
  const Track track = std::exchange(track_, Track{});
  if (track.mode == 0) boundary_ = false;
  // Mode 1 shifts by this distance: tracked from 11 to 16 it is 5, and a piece end at 10 goes to
  // 15. Mode 0 does not use it and sends ends to firstEnd + 1.
  const std::int32_t d = track.end - track.start;
  const KeisenTrackRows& rows = track.rows;
  std::int32_t i = 0;
  if (FindStoreStart(track.store, i) != 1) return 1;
  BeginBatch();
  int done = 1;
  for (; done && i < GetPieceCount(); ++i) {
    CKeisenPiece piece;
    if (!(done = GetPiece(i, piece))) break;
    if (piece.store != track.store) break;
    const CKeisenPiece before = piece;
    // The tip's absolute position is taken before the start moves, because tipOffset counts from
    // the start.
    const std::int32_t tip = ClampedAdd(before.start.position, before.tipOffset);
    if (track.mode == 1) {
      // Pieces anchored at the first line's start go down with its text.
      const std::int32_t p = rows.firstStart;
      if (d == 0) break;
      if (piece.start.position == p) piece.start.position = ClampedAdd(p, d);
      if (piece.end.position == p) piece.end.position = ClampedAdd(p, d);
      if (TallTip(before) && tip == p) piece.tipOffset = ClampedSub(p, piece.start.position);
    } else {
      // Ends on the first line's lower boundary go down to the rows put in under it.
      const auto onBoundary = [&](const KeisenPoint& q) {
        return q.edge == KeisenPoint::kLower && q.position >= rows.firstStart && q.position <= rows.firstEnd;
      };
      const std::int32_t below = ClampedAdd(rows.firstEnd, 1);
      const bool tipThere = TallTip(before) && tip >= rows.firstStart && tip <= rows.firstEnd;
      if (onBoundary(piece.start)) piece.start.position = below;
      if (onBoundary(piece.end)) piece.end.position = below;
      // A tip on the first row goes below with the ends; one elsewhere keeps its absolute
      // position. With firstEnd 20, a start moved from 15 to 21 and a tip at 40, the offset drops
      // from 25 to 19.
      if (tipThere) piece.tipOffset = ClampedSub(below, piece.start.position);
      else if (TallTip(before)) piece.tipOffset = ClampedSub(tip, piece.start.position);
    }
    if (!(piece == before)) done = SetPiece(i, piece);
  }
  EndBatch();
  return done;
}

// Fits the pieces to rows that are taken out: pieces wholly inside go, and ends inside move to the
// target. Positions are those from before the removal.
int CKeisenManager::ApplyRowRemoval(std::uint32_t store, const KeisenTrackRows& rows, std::int32_t keptEnd,
                                    bool lower) {
  if (GetPieceCount() == 0) return 1;
  std::int32_t i = 0;
  if (FindStoreStart(store, i) != 1) return 1;
  // A negative keptEnd means no position was given, and the first row's end serves instead.
  const std::int32_t target = keptEnd >= 0 ? keptEnd : rows.firstEnd;
  BeginBatch();
  int done = 1;
  while (done && i < GetPieceCount()) {
    CKeisenPiece piece;
    if (!(done = GetPiece(i, piece))) break;
    if (piece.store != store || piece.start.position > rows.lastEnd) break;
    if (piece.end.position < rows.firstStart) {
      ++i;
      continue;
    }
    const bool startIn = Inside(piece.start.position, rows);
    const bool endIn = Inside(piece.end.position, rows);
    // Under its boundary line the last row's lower edge is not taken out.
    const bool keptBelow = lower && piece.end.edge == KeisenPoint::kLower && piece.end.position >= rows.lastStart;
    if (startIn && endIn && !keptBelow) {
      // The index stays, since the next piece moves into the freed place.
      done = DeletePiece(i);
      continue;
    }
    const CKeisenPiece before = piece;
    if (endIn && !keptBelow) piece.end.position = target;
    // The tip's row goes, so the start mark becomes a bow. The test uses the piece as it was,
    // because its end may have moved just above.
    if (TallTip(before) && Inside(ClampedAdd(before.start.position, before.tipOffset), rows)) {
      piece.startMark = CKeisenPiece::kBow;
    }
    if (lower && startIn && piece.start.edge == KeisenPoint::kLower) piece.start.position = target;
    const auto onFirst = [&](std::int32_t q) { return q >= rows.firstStart && q <= rows.firstEnd; };
    // What is left has both ends on the first row and the same edge, so it spans no rows. With a
    // single row 10..20, lower set and both ends on the lower edge at 12 and 15, the start moves
    // to 20, the end stays, and the piece is deleted here.
    if (onFirst(piece.start.position) && onFirst(piece.end.position) && piece.start.edge == piece.end.edge) {
      done = DeletePiece(i);
      continue;
    }
    if (!(piece == before)) done = SetPiece(i, piece);
    ++i;
  }
  EndBatch();
  return done;
}

}  // namespace mavo::ovmavo
