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

}  // namespace mavo::ovmavo
