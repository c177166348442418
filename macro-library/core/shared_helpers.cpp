#include "macro-library/core/shared_helpers.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/help_services.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

namespace {

constexpr char16_t kGetSystemVersion[] = u"GetSystemVersion";
constexpr std::int32_t kVersionKind = 2;

std::u16string& SearchText() {
  static std::u16string text;
  return text;
}

}  // namespace

void ForgetDialogDataEntry(const char16_t* name, int number) {
  MacroValueRecord& table = CallHelpService(HelpServices().dialogDataCache);
  if (platform::MacroTypeOf(table.tag) != platform::kMacroArray) return;
  // Both steps of the path must be there: the name's entry an array holding
  // the number; a lookup never makes either.
  if (!ArrayPathExists(table, {MacroCallArg::Text(name), MacroCallArg::Long(number)})) return;
  SetArrayElement(table, MacroCallArg::Empty(), {MacroCallArg::Text(name), MacroCallArg::Long(number)});
}

double GetSystemVersionValue() {
  automation::MacroValue version;
  CallGlobalFunction(kGetSystemVersion, &version, {MacroCallArg::Long(kVersionKind)});
  return version.ToDouble();
}

void SetFileDialogSearchString(const std::u16string& text) { SearchText() = text; }

std::u16string GetFileDialogSearchString() { return SearchText(); }

}  // namespace mavo::mavolib
