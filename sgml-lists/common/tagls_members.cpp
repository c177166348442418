/*
 * Moves text between macro values and UTF-16 strings, and finds dialog templates by id in the
 * module's one table. The two lookups treat an unknown id differently: the about box is simply not
 * shown, while TagLSDialog still returns a template.
 */
#include "sgml-lists/common/tagls_members.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/window/dialogs/dialog_window.h"
#include "sgml-lists/common/tagls_dialogs.h"

namespace mavo::tagls::members {

std::u16string ArgText(automation::MacroArgList& args, std::uint32_t i) {
  automation::MacroStringRef text;
  args.GetArg(i)->ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

void SetResultText(automation::MacroValue& result, const std::u16string& text) {
  automation::MacroStringRef s(text.c_str());
  result.SetString(s);
}

void ShowAboutBox(std::int32_t id) {
  const platform::DialogTemplate* about = platform::FindDialogTemplate(TagLSDialogTemplates(), id);
  if (!about) return;
  platform::DialogWindow box(*about);
  static_cast<void>(box.DoModal(platform::HWND{}));
}

}  // namespace mavo::tagls::members

namespace mavo::tagls {

const platform::DialogTemplate& TagLSDialog(int id) {
  const platform::DialogTemplate* found = platform::FindDialogTemplate(TagLSDialogTemplates(), id);
  // The table must not be empty: an unknown id yields its first entry, so the reference can always
  // be bound.
  return found ? *found : TagLSDialogTemplates().front();
}

}  // namespace mavo::tagls
