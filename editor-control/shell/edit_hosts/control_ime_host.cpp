// What the window's input context asks of the control: the document's
// operation count, the editing engine for results, the caret and the host's
// album entries.

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

bool CVantorControl::IsImeStatusFlagSet(std::int32_t flag) {
  return flag > 0 && IsStatusFlagSet(static_cast<std::uint32_t>(flag)) != 0;
}

void CVantorControl::BeginImeOperation() {
  if (document_) document_->BeginOperation();
}

void CVantorControl::EndImeOperation() {
  if (document_) document_->EndOperation();
}

int CVantorControl::InsertResult(const std::u16string& text) {
  if (!edit_ || text.empty()) return 0;
  return edit_->InputChars(text.data(), static_cast<std::int32_t>(text.size()), 0);
}

// The engine keeps no readings yet: the text goes in as an ordinary result.
int CVantorControl::InsertResultWithReading(const std::u16string& text, const std::u16string& reading) {
  static_cast<void>(reading);  // the engine has no store for readings
  return InsertResult(text);
}

// The host may put an object into Content; inserting it takes the fragment
// transfer's object reader, which is not there yet, so nothing is inserted.
bool CVantorControl::RequestAlbumContent(const std::u16string& name) {
  automation::MacroStringRef s(name.c_str());
  automation::MacroValue content;
  automation::MacroValue args[2];
  args[0].SetString(s);
  args[1].SetReference(&content);
  static_cast<void>(FireEvent(kEventRequestAlbumContent, args, 2));  // a host without a sink gives nothing
  return false;
}

bool CVantorControl::IsCaretVerticalWriting() {
  CEditCaret* caret = GetEditCaret();
  return caret && caret->IsVerticalWriting();
}

// The document's Japanese font serves the full-width characters, its roman
// font the half-width ones.
bool CVantorControl::CompositionFontFace(bool fullWidth, std::u16string& face, std::uint8_t& charSet) {
  CDocumentModel* model = GetDocumentModel();
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  if (!edit_ || !GetEditCaret() || !fonts) return false;
  std::int16_t id = -1;
  if (!(fullWidth ? fonts->GetDefaultJapaneseFont(id) : fonts->GetDefaultRomanFont(id))) return false;
  if (!fonts->GetFontSpec(id, face)) return false;
  platform::TexFontBlock block;
  charSet = fonts->GetLogFont(id, block) ? block.charSet : 0;
  return true;
}

void CVantorControl::FlushPendingCaretDisplay() {
  if (CEditCaret* caret = GetEditCaret()) caret->DrawMark();
}

void CVantorControl::RedisplayCaret() {
  CEditCaret* caret = GetEditCaret();
  if (!caret) return;
  caret->DrawMark();
  caret->ShowCaret();
}

}  // namespace mavo::ovmavo
