// What typed input needs of the control: the message queue's next key, the
// input method, macro recording, the pane's outline display, its sheet's
// repaints and its bottom-bar indicators.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/macro_record_info.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/views/input_method_handler.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

int CVantorControl::InputControl(int kind) {
  CTextInput* input = edit_ ? edit_->GetTextInput() : nullptr;
  CEditCaret* caret = edit_ ? edit_->GetCaret() : nullptr;
  if (!input || !caret) return 0;
  CMacroRecordInfo info = CMacroRecordInfo::ForControlInput(kind);
  if (!input->InsertControl(*caret, kind, &info)) return 0;
  if (info.IsRecorded()) RecordInputMacro(info.function, static_cast<std::uint32_t>(info.count), info.args.data());
  return 1;
}

std::uint32_t CVantorControl::PeekPendingKeyDown() {
  platform::MSG message;
  if (!platform::IsWindow(window_) ||
      !platform::PeekMessage(message, window_, platform::WM_KEYDOWN, platform::WM_KEYDOWN, platform::PM_NOREMOVE)) {
    return 0;
  }
  return static_cast<std::uint32_t>(message.wParam);
}

bool CVantorControl::IsModifierKeyHeld() {
  for (int key : {platform::VK_SHIFT, platform::VK_CONTROL, platform::VK_MENU}) {
    if (platform::GetKeyState(key) < 0) return true;
  }
  return false;
}

void CVantorControl::CompleteComposition() {
  if (inputMethod_) inputMethod_->CompleteComposition();
}

void CVantorControl::CancelComposition() {
  if (inputMethod_) inputMethod_->CancelComposition();
}

void CVantorControl::RecordInputMacro(std::int32_t function, std::uint32_t count, const std::int32_t* args) {
  static_cast<void>(RecordMacroCall(function, count, args));  // nothing is reported while recording is off
}

void CVantorControl::RecordInputMacroText(std::int32_t function, std::u16string_view text) {
  constexpr std::int32_t kStringArg = 8;
  MacroCallArg arg;
  arg.kind = kStringArg;
  arg.text = text;
  static_cast<void>(RecordMacroCallTyped(function, 1, &arg));  // nothing is reported while recording is off
}

bool CVantorControl::GetOutlineDisplay(std::int32_t& rankLevel, bool& pickOut) {
  const ViewSettings* settings = tiles_ ? tiles_->ActivePaneSettings() : nullptr;
  if (!settings) return false;
  rankLevel = settings->draft.rankDisplayLevel;
  pickOut = settings->draft.pickOutContents == 1;
  return true;
}

void CVantorControl::RepaintLines(std::uint16_t part, std::int32_t first, std::int32_t last,
                                  std::int32_t fromColumn) {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  if (sheet) sheet->RepaintLines({part, first, last, fromColumn});
}

void CVantorControl::SetPaneIndicator(std::int32_t id, std::int32_t value) {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  if (pane) pane->SetIndicator(id, value);
}

}  // namespace mavo::ovmavo
