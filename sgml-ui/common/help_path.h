#pragma once
// The help path both SGML modules set at start-up: the module's own folder,
// then the help file and the name of its window.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::sgml {

inline constexpr char16_t kHelpFileTail[] = u"OVSGML.HLP>proc1";

// Empty when the module's path cannot be cut into a folder.
[[nodiscard]] std::u16string HelpPathOf(std::string_view modulePath);
// The help path of the module this code is built into.
[[nodiscard]] const std::u16string& OwnHelpPath();
// A help button: the topic of context in the module's help file.
void ShowModuleHelp(std::uint32_t context);

}  // namespace mavo::sgml
