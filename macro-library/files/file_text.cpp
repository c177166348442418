#include "macro-library/files/file_text.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroStringRef;
using automation::MacroValue;

void SetText(MacroValue& value, std::u16string_view text) {
  const std::u16string owned(text);
  MacroStringRef s(owned.c_str());
  value.Reset();
  value.SetString(s);
}

void SetResultText(MacroValue& result, std::u16string_view text) { SetText(result, text); }

std::u16string ArgumentText(const automation::MacroArgList& args, std::uint32_t i) {
  MacroStringRef text;
  args.GetArg(i)->ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

void CopyArgumentValue(const automation::MacroArgList& args, std::uint32_t i, MacroValue& out) {
  MacroValue view;
  view.CopyViewDeref(ResolvedValue(*args.GetArg(i)));
  out.Reset();
  platform::MacroCopyValue(out, view);
}

void AppendFolderSeparator(std::u16string& folder) {
  if (!folder.empty() && folder.back() != kPathSeparator) folder.push_back(kPathSeparator);
}

std::u16string JoinFolderAndName(std::u16string_view folder, std::u16string_view name) {
  std::u16string joined(folder);
  while (!name.empty() && name.front() == kPathSeparator && !joined.empty()) name.remove_prefix(1);
  AppendFolderSeparator(joined);
  joined += name;
  return joined;
}

}  // namespace mavo::mavolib
