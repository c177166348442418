#include "editor-control/clipboard/transfer_base.h"

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

void CTransferBase::PutUndoMark(CUndoManager* log) {
  // A log that records nothing now has no step to roll back to: a rollback
  // there would take back the user's earlier changes instead.
  if (!log || !log->IsRecording()) return;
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
