#include "editor-control/shell/control_zoom_host.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/vantor_control.h"

namespace mavo::ovmavo {

CEditCaret* CControlZoomHost::Caret() const {
  CEditPublic* edit = control_.GetEditPublic();
  return edit ? edit->GetCaret() : nullptr;
}

std::int32_t CControlZoomHost::EditMode() { return control_.EditMode(); }

int CControlZoomHost::InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet) {
  return control_.InquireInstructionAccepted(messageId, buttonSet);
}

void CControlZoomHost::UpdateCaretPosition() {
  if (CEditCaret* caret = Caret()) static_cast<void>(caret->UpdateCaretPosition());  // a caret that cannot be placed stays where it was
}

void CControlZoomHost::RedisplayCaret() {
  if (CEditCaret* caret = Caret()) caret->Redisplay();
}

bool CControlZoomHost::IsCaretAreaVertical() {
  CEditCaret* caret = Caret();
  return caret && caret->IsVerticalWriting();
}

int CControlZoomHost::StartZoomFrame(CTileSheet&, const platform::WindowRect*, const DrawHint*) { return 0; }

}  // namespace mavo::ovmavo
