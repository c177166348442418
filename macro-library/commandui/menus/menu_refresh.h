#pragma once
// The host's menu items brought up to date before a menu is shown: each
// item's caption, help text, check mark and enabled state as the status
// object tells them, the test whether a sub-menu holds any enabled item, and
// the object menu rebuilt from the verbs of the selected embedded object.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The item's enabled state after the refresh. Failures pass on.
[[nodiscard]] std::int32_t RefreshMenuItem(platform::IUvraObject* item, const std::u16string& command,
                                           std::int32_t beforeBreak);
// Every item of one level; nothing while the refresh is switched off.
void RefreshMenuItems(platform::IUvraObject* menus);
// 1 when an item, searched depth first, is enabled; a failure answers 0.
[[nodiscard]] std::int32_t IsAnyMenuItemEnabled(platform::IUvraObject* menus);
// At most 16 verbs as the commands 326-341; the "ANE" items stay.
void FillObjectVerbMenu(platform::IUvraObject* menus);
// A command item of the identifier with its help text and context.
void AddMenuItem(platform::IUvraObject* menus, const std::u16string& caption, std::int32_t identifier);

void BindMenuRefreshFunctions();

}  // namespace mavo::mavolib
