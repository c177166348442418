#include "editor-control/shell/control_tile_host.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/shell/vantor_control.h"

namespace mavo::ovmavo {

CUndoManager* CControlTileHost::UndoLog() { return control_.GetUndoManager(); }

std::int32_t CControlTileHost::EditMode() { return control_.EditMode(); }

void CControlTileHost::SwitchEditMode(std::int32_t mode) {
  static_cast<void>(control_.SetEditMode(mode));  // a drag runs whether or not an engine takes the mode
}

void CControlTileHost::FireLock(bool focus, bool menu) { control_.FireLock(focus, menu); }

std::int32_t CControlTileHost::InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) {
  return control_.InquireInstruction(messageId, buttonSet);
}

void CControlTileHost::RedisplayCaret() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
}

}  // namespace mavo::ovmavo
