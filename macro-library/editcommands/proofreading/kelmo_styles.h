#pragma once
// The proofreading styles as the settings dialogs' macros keep them: the
// list of up to seven style names, the current style, each style's check
// items with the built-in styles' defaults, the repair of a damaged key, the
// process-wide cache every change merges into and the snapshot a cancelled
// dialog goes back to; and the confirmation flag's write.

#include <string>

#include "editor-control/automation/macro_value.h"

namespace mavo::mavolib {

inline constexpr char16_t kKelmoStyleKey[] = u"\\Common\\Kelmo\\KelmoStyle";
inline constexpr char16_t kKelmoStylesKey[] = u"\\Common\\Kelmo\\KelmoStyle\\Styles";

// The default values of a key's last path component: "KelmoStyle",
// "Styles", "Blank_Style", "Blank_Styles" or a style name (its column of
// check items; a re-created built-in name takes the all-zero column).
void BuildKelmoDefaults(const std::u16string& name, automation::MacroValue& result);

// The cache and the snapshot back to empty.
void ResetKelmoStylesForTests();

// Binds the fifteen style and flag functions.
void BindKelmoStyleFunctions();

}  // namespace mavo::mavolib
