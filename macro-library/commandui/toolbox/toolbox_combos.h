#pragma once
// The standard tool box's three combos (styles, font names, font sizes):
// their hints and macros, the handlers their macros call when an entry is
// picked or Enter or Esc is pressed, and the font-name list refilled with
// the fonts used last kept in front.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The formatting commands the combos hand their choice to; each raises "not
// done" until its room binds it.
struct ToolBoxFormatSlots {
  void (*applyCharParaStyleByName)(const std::u16string& name, std::int32_t flag) = nullptr;
  void (*applyFontNameToSelection)(const std::u16string& name, std::int32_t flag, platform::IUvraObject* combo) = nullptr;
  void (*applyFontSizeToSelection)(const std::u16string& size, std::int32_t flag) = nullptr;
  void (*focusDocumentWindow)(std::int32_t from) = nullptr;
};
ToolBoxFormatSlots& ToolBoxFormats();

// "標準", the two font-information objects, then the recent fonts the
// rebuilt combo still knows, from the last to the first.
void FillFontNameList(platform::IUvraObject* combo);

void BindToolBoxComboFunctions();

}  // namespace mavo::mavolib
