#pragma once
// Sub-menus filled when first needed (from the menu file's element of the
// bar), the conversion of a bar's name into its element's name, and the
// small functions the menus call: help identifiers of new documents, a new
// document window and its settings, the status-bar information while a
// menu is open.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The name up to its first "(", half-width katakana widened (a voiced or
// semi-voiced pair to its one character).
[[nodiscard]] std::u16string MenuNameToLibraryName(const std::u16string& name);
// 1 loaded, 0 not (the sub-menu left empty).
std::int32_t LoadSubMenuFromMenuFile(platform::IUvraObject* bar, platform::IUvraObject* item);
[[nodiscard]] bool MenuBarLoadSubMenus(platform::IUvraObject* bar, std::int32_t mode);

void BindSubMenuLoading();

}  // namespace mavo::mavolib
