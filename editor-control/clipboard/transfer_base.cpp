#include "editor-control/clipboard/transfer_base.h"

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

void CTransferBase::PutUndoMark(CUndoManager* log) {
  if (!log) return;
  if (log->PutMark() == 0) throw CpErrorCode(transfer::kMemory);
  log_ = log;
  undoMarkPlaced_ = true;
}

void CTransferBase::EndRun(bool failed) noexcept {
  if (!undoMarkPlaced_) return;
  undoMarkPlaced_ = false;
  if (failed) {
    // What could not be taken back is the log's to report; the code stands.
    static_cast<void>(log_->RollbackStep(true));
  } else {
    static_cast<void>(log_->RemoveMark());  // a mark left behind only shortens a later rollback
  }
}

}  // namespace mavo::ovmavo
