#pragma once
// The host's menu bars and entries as the menu rooms reach them: a bar by
// name, a new bar, an entry by position, and the bar written into a
// project's area.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

[[nodiscard]] bool MenuBarIsThere(platform::IUvraObject* bars, const std::u16string& name);
// "Item"(name) into holder; raises when the host has none.
platform::IUvraObject* MenuBarNamed(platform::IUvraObject* bars, const std::u16string& name,
                                    automation::MacroObjectRef& holder);
platform::IUvraObject* AddMenuBarOfKind(platform::IUvraObject* bars, const std::u16string& name, std::int32_t kind,
                                        automation::MacroObjectRef& holder);
// The collection's entry at a 1-based position into holder.
platform::IUvraObject* MenuEntryAt(platform::IUvraObject* menus, std::int32_t i, automation::MacroObjectRef& holder);
// The bar's "WriteTo" into the project's area of the name: 0 or the mapped
// code of the failure.
[[nodiscard]] std::int32_t WriteBarIntoArea(platform::IUvraObject* project, platform::IUvraObject* bar,
                                            const std::u16string& name);

}  // namespace mavo::mavolib
