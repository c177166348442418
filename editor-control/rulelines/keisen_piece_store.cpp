/*
 * Stores pieces as fixed-size records through the base block, which does the windowing and the
 * undo logging. Placing a piece takes two steps: FindInsertIndex gives the index, and InsertPiece
 * puts the record there without checking the order. FindStoreStart remembers the last store it
 * found; inserting, deleting or replaying undo drops that memory, as indexes may have moved.
 */
#include "editor-control/rulelines/keisen_piece_store.h"

#include <utility>

#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// The block is made small and grows with the pieces.
constexpr std::uint32_t kInitialBytes = 16 * CKeisenPiece::kRecordSize;

}  // namespace

int CKeisenPieceStore::Create(TextStoreOwner* control) {
  return Open(control, undo::kKeisenPieces, kInitialBytes, CKeisenPiece::kRecordSize);
}

int CKeisenPieceStore::ReadPiece(std::int32_t index, CKeisenPiece& out) {
  std::uint8_t record[CKeisenPiece::kRecordSize];
  if (!Read(index, record, 1)) return 0;
  out = CKeisenPiece::FromRecord(record);
  return 1;
}

int CKeisenPieceStore::WritePiece(std::int32_t index, const CKeisenPiece& piece) {
  std::uint8_t record[CKeisenPiece::kRecordSize];
  piece.ToRecord(record);
  return Write(index, record, 1);
}

int CKeisenPieceStore::InsertPiece(std::int32_t index, const CKeisenPiece& piece) {
  cacheValid_ = false;
  std::uint8_t record[CKeisenPiece::kRecordSize];
  piece.ToRecord(record);
  return Insert(index, record, 1);
}

int CKeisenPieceStore::DeletePieces(std::int32_t index, std::int32_t count) {
  cacheValid_ = false;
  return Delete(index, count);
}

int CKeisenPieceStore::ReplayPieceUndo(CUndoManager& log) {
  cacheValid_ = false;
  return ReplayUndo(log);
}

int CKeisenPieceStore::FindStoreStart(std::uint32_t store, std::int32_t& index) {
  if (cacheValid_ && cacheStore_ == store) {
    index = cacheIndex_;
    return 1;
  }
  cacheValid_ = false;
  const std::int32_t n = RecordCount();
  for (std::int32_t i = 0; i < n; ++i) {
    CKeisenPiece piece;
    if (!ReadPiece(i, piece)) return -1;
    // The first record not below the wanted store decides. With stores 0, 0, 2, asking for 1 gives
    // index 2 and returns 0; asking for 2 gives index 2 and returns 1.
    if (piece.store < store) continue;
    index = i;
    if (piece.store != store) return 0;
    cacheValid_ = true;
    cacheStore_ = store;
    cacheIndex_ = i;
    return 1;
  }
  index = n;
  return 0;
}

int CKeisenPieceStore::FindInsertIndex(std::int32_t& index, const CKeisenPiece& piece) {
  // A window already on belongs to the caller and stays on; one turned on here is turned off
  // before returning, also after a failed read.
  const bool batch = !WindowEnabled();
  if (batch) static_cast<void>(EnableWindow());  // without the window the scan reads directly
  int result = 1;
  std::int32_t at = 0;
  const int found = FindStoreStart(piece.store, at);
  if (found < 0) result = 0;
  if (found == 1) {
    for (; at < RecordCount(); ++at) {
      CKeisenPiece other;
      if (!ReadPiece(at, other)) {
        result = 0;
        break;
      }
      // With starts 5, 9, 9, 12 from index 0 on, a new start of 9 stops at index 3.
      if (other.store != piece.store || other.start.position > piece.start.position) break;
    }
  }
  if (batch && !DisableWindow()) result = 0;
  if (result) index = at;
  return result;
}

int CKeisenPieceStore::RemoveStorePieces(std::uint32_t store) {
  // Backwards, so that a deletion leaves the indexes still to be visited unchanged.
  for (std::int32_t i = RecordCount() - 1; i >= 0; --i) {
    CKeisenPiece piece;
    if (!ReadPiece(i, piece)) return 0;
    if (piece.store < store) break;
    if (piece.store == store && !DeletePieces(i, 1)) return 0;
  }
  return 1;
}

int CKeisenPieceStore::NormalizePiece(std::int32_t index) {
  CKeisenPiece piece;
  if (!ReadPiece(index, piece)) return 0;
  const CKeisenPiece before = piece;
  piece.OrderPositions();
  if (piece.start.edge == KeisenPoint::kLower && piece.end.edge == KeisenPoint::kCentre) {
    std::swap(piece.start.edge, piece.end.edge);
  }
  // An unchanged piece is not written, which keeps needless records out of the undo log.
  return piece == before ? 1 : WritePiece(index, piece);
}

int CKeisenPieceStore::ClearStartMark(std::int32_t index) {
  CKeisenPiece piece;
  if (!ReadPiece(index, piece)) return 0;
  piece.startMark = 0;
  return WritePiece(index, piece);
}

}  // namespace mavo::ovmavo
