#pragma once
// The document's pieces in one undoable record block, ordered by text store
// number and, within a store, by start position; made by the ruled-line
// manager on first use and owned by it.

#include <cstdint>

#include "editor-control/rulelines/keisen_piece.h"
#include "editor-control/rulelines/keisen_record_block.h"

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

class CKeisenPieceStore : public CKeisenRecordBlock {
 public:
  // 0 with the block's error when it cannot be made (error 1 without a control).
  [[nodiscard]] int Create(TextStoreOwner* control);

  [[nodiscard]] int ReadPiece(std::int32_t index, CKeisenPiece& out);
  [[nodiscard]] int WritePiece(std::int32_t index, const CKeisenPiece& piece);
  [[nodiscard]] int InsertPiece(std::int32_t index, const CKeisenPiece& piece);
  [[nodiscard]] int DeletePieces(std::int32_t index, std::int32_t count);
  // 1 with the store's first piece, 0 with where it would go, -1 when a record cannot be read.
  [[nodiscard]] int FindStoreStart(std::uint32_t store, std::int32_t& index);
  // The index that keeps the order for the piece (after equal starts); 0 when a record cannot be read.
  [[nodiscard]] int FindInsertIndex(std::int32_t& index, const CKeisenPiece& piece);
  [[nodiscard]] int RemoveStorePieces(std::uint32_t store);
  [[nodiscard]] int NormalizePiece(std::int32_t index);
  [[nodiscard]] int ClearStartMark(std::int32_t index);
  [[nodiscard]] int ReplayPieceUndo(CUndoManager& log);
  void InvalidateCache() { cacheValid_ = false; }

 private:
  bool cacheValid_ = false;
  std::uint32_t cacheStore_ = 0;
  std::int32_t cacheIndex_ = 0;
};

}  // namespace mavo::ovmavo
