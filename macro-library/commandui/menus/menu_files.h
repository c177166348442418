#pragma once
// The menu file: written from the menu bars in memory (one element per bar,
// the caption with the creator, the grey-out cache and the table of bars),
// checked, and switched to; its elements prepared for writing (demand-loaded
// sub-menus expanded, items normalised).

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// 0, -13 when the host has no such bar, or the failing write's file code.
[[nodiscard]] std::int32_t WriteMenuBarElement(platform::IUvraObject* project, const std::u16string& name);
// Every element of a menu file prepared for writing.
void BakeMenuBars(platform::IUvraObject* elements);
// 0 saved, 1 the save failed.
[[nodiscard]] std::int32_t MakeMenuFile(const std::u16string& path);
void LoadMenuBarsFromFile(const std::u16string& path);

void BindMenuFiles();

}  // namespace mavo::mavolib
