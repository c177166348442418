#include "editor-control/rulelines/keisen_piece_list.h"

#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_store.h"

namespace mavo::ovmavo {

// The factory hands over the manager it made itself; any other store keeps no pieces.
CKeisenPieceList::CKeisenPieceList(KeisenStore* store) : manager_(dynamic_cast<CKeisenManager*>(store)) {}

CKeisenPieceList::~CKeisenPieceList() {
  if (searching_) manager_->EndBatch();
}

KeisenStore* CKeisenPieceList::Store() const { return manager_; }

std::int32_t CKeisenPieceList::GetCount() const { return manager_ ? manager_->GetPieceCount() : 0; }

int CKeisenPieceList::GetPiece(std::int32_t index, CKeisenPiece& out) {
  return manager_ ? manager_->GetPiece(index, out) : 0;
}

int CKeisenPieceList::Step(CKeisenPiece& out, std::int32_t& index) {
  const int found = manager_->FindPieceInRange(store_, from_, to_, current_, kKeisenAllPieces, &out);
  if (found == 1) {
    index = current_ - first_;
    ++current_;
    return 1;
  }
  searching_ = false;
  manager_->EndBatch();
  return found;
}

int CKeisenPieceList::FindFirstInRange(std::uint32_t store, std::int32_t from, std::int32_t to, CKeisenPiece& out,
                                       std::int32_t& index) {
  if (searching_) {
    searching_ = false;
    manager_->EndBatch();
  }
  if (GetCount() == 0) return 0;
  manager_->BeginBatch();
  const int start = manager_->FindStoreStart(store, first_);
  if (start != 1) {
    manager_->EndBatch();
    return start;
  }
  store_ = store;
  from_ = from;
  to_ = to;
  current_ = first_;
  searching_ = true;
  return Step(out, index);
}

int CKeisenPieceList::FindNextInRange(CKeisenPiece& out, std::int32_t& index) {
  if (!searching_) return 0;
  return Step(out, index);
}

int CKeisenPieceList::GetGlobalIndex(std::uint32_t store, std::int32_t index, std::int32_t& global) {
  std::int32_t first = 0;
  if (!manager_ || manager_->FindStoreStart(store, first) != 1) return 0;
  global = first + index;
  return 1;
}

int CKeisenPieceList::NormalizePiece(std::uint32_t store, std::int32_t index) {
  std::int32_t global = 0;
  if (!GetGlobalIndex(store, index, global)) return 0;
  CKeisenPieceStore* pieces = manager_->Store();
  return pieces ? pieces->NormalizePiece(global) : 0;
}

int CKeisenPieceList::ClearStartMark(std::uint32_t store, std::int32_t index) {
  std::int32_t global = 0;
  if (!GetGlobalIndex(store, index, global)) return 0;
  CKeisenPieceStore* pieces = manager_->Store();
  return pieces ? pieces->ClearStartMark(global) : 0;
}

bool CKeisenPieceList::ReplayUndo(CUndoManager& log) { return manager_ && manager_->ReplayUndo(log) == 1; }

}  // namespace mavo::ovmavo
