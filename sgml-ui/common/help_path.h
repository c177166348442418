#pragma once
// The help path both SGML modules set at start-up: the module's own folder,
// then the help file and the name of its window.

#include <string>
#include <string_view>

namespace mavo::sgml {

inline constexpr char16_t kHelpFileTail[] = u"OVSGML.HLP>proc1";

// Empty when the module's path cannot be cut into a folder.
[[nodiscard]] std::u16string HelpPathOf(std::string_view modulePath);

}  // namespace mavo::sgml
