#pragma once
// Shortcut menus: the editor's request turned into a menu bar named after
// its context, loaded from the menu file the first time and tracked as a
// pop-up at the point; the two key-called menus, the resident icon's menu
// with the recent files, and the small pop-ups of the file-view parts.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// values(1) the kind, (2) x, (3) y. A kind outside 1-43 shows nothing.
void ShowShortcutMenu(platform::IUvraObject* values);
// The bar added to the application's menu bars from its menu-file element
// (the name up to its "("). Failures pass on.
void LoadPopupMenuBar(const std::u16string& name);
// The application's menu bar of the name into holder, loaded with
// LoadPopupMenuBar when the host has none of it.
platform::IUvraObject* EnsurePopupMenuBar(const std::u16string& name, automation::MacroObjectRef& holder);
// "TrackPopup"(1, how, x, y) on the bar.
void TrackPopupAt(platform::IUvraObject* bar, std::int32_t how, std::int32_t x, std::int32_t y);
// y moved up by the rows of the bar's longest column, so the pop-up opens
// above the point.
void PlacePopupAbove(platform::IUvraObject* bar, std::int32_t& y);
// "CTRLG(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)" for kind 1, "CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)" for any other.
void TrackKeyShortcutMenu(std::int32_t kind);
void TrackStationaryMenu(std::int32_t x, std::int32_t y);
// The bar of that name with a reference for the caller; the two file-view
// bars are made when missing.
[[nodiscard]] platform::IUvraObject* GetPartsPopupMenuBar(const std::u16string& name);

void BindShortcutMenuFunctions();

}  // namespace mavo::mavolib
