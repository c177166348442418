#pragma once
// The menu side of the start-up: the table of menu bars a project's
// settings list, each bar made sure of on the host (read from its element,
// its demand-loaded sub-menus filled), and the file-history entries of the
// "File" menu from the history settings.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr char16_t kMainMenuFileName[] = u"メインメニュー";
inline constexpr char16_t kMainMenuHostName[] = u"ﾒｲﾝﾒﾆｭｰ";

// The table becomes a copy of the project's (null: the system project's)
// "MenuBars" list when it has one.
void CacheMenuBarTable(platform::IUvraObject* project);
[[nodiscard]] std::u16string GetMenuBarName(std::int32_t index);
// A copy of the table (empty while none is cached).
void CopyMenuBarTable(automation::MacroValue& out);
// The key of the table's entry of the name (the main bar by either of its
// names), -13 when none.
[[nodiscard]] std::int32_t FindMenuBarTableIndex(const std::u16string& name);
// A file result code, -13 for index -13.
[[nodiscard]] std::int32_t EnsureMenuBar(std::int32_t index, automation::MacroObjectRef& bar,
                                         automation::MacroValue& project, std::int32_t source, bool recreate,
                                         bool load);
// mode 0 from the system project, 1 from the menu file (opened into the
// holder when it is empty, and closed again).
[[nodiscard]] std::int32_t LoadDemandSubMenus(platform::IUvraObject* bar, automation::MacroValue& project,
                                              std::int32_t mode);
void SetUpFileHistoryMenu(platform::IUvraObject* bar);
// mode 1 with the history-delete command, 2 without.
void FillFileHistoryMenu(platform::IUvraObject* fileItem, std::int32_t mode);
// The same on a menu level itself (a pop-up bar's "Menus").
void FillFileHistoryItems(platform::IUvraObject* menus, std::int32_t mode);

void BindMenuStartup();
void ReleaseMenuBarTable();

}  // namespace mavo::mavolib
