#include "editor-control/caret/edit_caret.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

bool CEditCaret::ReplayModeUndo(std::uint32_t type, CUndoManager& log) {
  if (type < undo::kCaretFirst || type > undo::kCaretLast) return false;
  if (type <= undo::kCaretFirst + 1) {
    std::uint8_t mode[kModeRecordSize];
    return log.PopRecordData(mode, sizeof mode) == kModeRecordSize;
  }
  return true;
}

void CEditCaret::RecordModeUndo(CUndoManager&) {}

// Without a layout the caret stands at the text's start; a range starts there.
int CEditCaret::StartRange(std::int32_t) {
  ++rangeCount_;
  return 1;
}

// Forward steps undo a range set by StartRange; backward steps need one too.
bool CEditCaret::StepRangeBack(bool) {
  if (rangeCount_ == 0) return false;
  ++rangeBackSteps_;
  return true;
}

int CEditCaret::StartFrameKeyMode() {
  if (refuseFrameKeyMode_) return 0;
  frameKeyMode_ = true;
  return 1;
}

}  // namespace mavo::ovmavo
