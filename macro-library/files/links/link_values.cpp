#include "macro-library/files/links/link_values.h"

#include <cstring>

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

AnsiText::AnsiText(const std::optional<std::u16string>& text, std::size_t extraBytes) {
  if (!text) return;
  const std::string converted = platform::UnicodeToAnsi(*text);
  const std::u16string back = platform::AnsiToUnicode(converted);
  if (back.size() != text->size()) {
    ok = false;
    return;
  }
  for (std::size_t i = 0; i < back.size(); ++i) {
    const char16_t unit = (*text)[i];
    if (unit == 0 || (back[i] != unit && back[i] != platform::CodePageFormOf(unit))) {
      ok = false;
      return;
    }
  }
  std::vector<char> buffer(text->size() * 2 + extraBytes, 0);
  if (converted.size() >= buffer.size()) {
    ok = false;
    return;
  }
  std::memcpy(buffer.data(), converted.data(), converted.size());
  bytes = std::move(buffer);
}

void PutIntoReference(const automation::MacroValue& argument, automation::MacroValue& value) {
  if (argument.Type() != platform::kMacroReference || !argument.payload.ref.target) return;
  platform::MacroResetValue(*argument.payload.ref.target);
  platform::MacroMoveValue(*argument.payload.ref.target, value);
}

}  // namespace mavo::mavolib
