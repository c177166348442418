#include "macro-library/core/macro_text.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"

namespace mavo::mavolib {

void SetUtf16Text(automation::MacroValue& value, std::u16string_view text) {
  automation::MacroStringRef s;
  s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
  value.SetString(s);
}

std::u16string Utf16TextOf(const platform::MacroValueRecord& value) {
  automation::MacroStringRef s;
  static_cast<const automation::MacroValue&>(value).ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

const platform::MacroValueRecord& Dereferenced(const platform::MacroValueRecord& value) {
  if (platform::MacroTypeOf(value.tag) == platform::kMacroReference && value.payload.ref.target) {
    return *value.payload.ref.target;
  }
  return value;
}

}  // namespace mavo::mavolib
