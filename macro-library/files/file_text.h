#pragma once
// Small pieces the file commands share: texts into and out of macro values,
// an argument's value copied for keeping, and the one way a folder and a
// name are joined (POSIX paths, one "/" between).

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr char16_t kPathSeparator = u'/';

// value becomes the text (an owned string; empty text for none).
void SetText(automation::MacroValue& value, std::u16string_view text);
// The same for a function's result, emptied first.
void SetResultText(automation::MacroValue& result, std::u16string_view text);
// Argument i as text.
[[nodiscard]] std::u16string ArgumentText(const automation::MacroArgList& args, std::uint32_t i);
// An owned copy of argument i, a reference followed to its value.
void CopyArgumentValue(const automation::MacroArgList& args, std::uint32_t i, automation::MacroValue& out);

// Appends "/" unless the text already ends in one (an empty text stays empty).
void AppendFolderSeparator(std::u16string& folder);
// folder and name with exactly one "/" between them.
[[nodiscard]] std::u16string JoinFolderAndName(std::u16string_view folder, std::u16string_view name);

}  // namespace mavo::mavolib
