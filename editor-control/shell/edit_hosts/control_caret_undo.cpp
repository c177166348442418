// The caret through undo and redo: the step's caret state is kept while the
// step is taken back and the caret returns to it once the text stands again.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/elements/generated_text_refresh.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

void CVantorControl::RestoreCaretUndoState(const std::uint8_t* in48) {
  CEditCaret* caret = GetEditCaret();
  if (!caret || !in48) return;
  const CaretUndoState state = CaretUndoState::Read(in48);
  caret->SaveUndoCaret(UndoCaretRecord{state.caretCode, state.location, state.x, state.y});
}

int CVantorControl::ReplayUndoStep(bool redo) {
  CUndoManager* log = GetUndoManager();
  if (!log) return 0;
  const int result = redo ? log->Redo() : log->Undo();
  // The numbers the step moved back or again.
  if (edit_) static_cast<void>(RefreshStaleTexts(*edit_));
  if (CEditCaret* caret = GetEditCaret()) {
    caret->RestoreCaretAfterUndo();
    caret->RefreshRangesAfterUndo();
  }
  return result;
}

}  // namespace mavo::ovmavo
