#pragma once
// The registered folders of the file dialogs: one list of folders and one of
// internet folders (URLs), kept in the registry with their change stamps,
// the folder the dialog's file view shows registered at the top of its list,
// and the two popup menus kept in step with the lists.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::int32_t kFolderList = 1;
inline constexpr std::int32_t kUrlFolderList = 2;

// The list of that kind as stored, its missing count (and stamps) completed
// and written back.
void LoadFolderList(std::int32_t kind, automation::MacroValue& out);
// The list's change stamp (a tick count, compared for equality only).
[[nodiscard]] std::int32_t GetFolderListStamp(std::int32_t kind);
// Stamps the list as changed; with updateCache the popup counts as built
// from the new stamp.
void MarkFolderListChanged(std::int32_t kind, bool updateCache);

// The popup of the kind's list: built when the menu bars have none, rebuilt
// when the list's stamp moved since it was built.
void BuildFolderMenu(std::int32_t kind, platform::IUvraObject* menuBars, platform::IUvraObject* project,
                     const char16_t* menuName);
void RefreshFolderMenu(std::int32_t kind, platform::IUvraObject* menuBars, platform::IUvraObject* project,
                       const char16_t* menuName);

// The kind's popup menu bar, built or brought up to date first.
void GetFolderListPopup(std::int32_t kind, automation::MacroValue& out);

// Registers the folder the file view shows (asking first) in the kind's list.
void RegisterFolderInList(std::int32_t kind, platform::IUvraObject* fileView);

// "Folder" followed by the number.
[[nodiscard]] std::u16string FolderKeyName(std::int32_t number);
// Puts path first among the list's n folders, dropping an earlier entry of
// it: 1 when it was listed before, else 0.
[[nodiscard]] std::int32_t MoveFolderToTop(automation::MacroValue& list, const std::u16string& path, std::int32_t n);
[[nodiscard]] bool IsURLPath(const std::u16string& path);

// Forgets the build stamps of the popups (library load).
void ResetFolderMenuStamps();

// Binds FILERSETFOLDERMENUMODIFIED and FILERSETURLFOLDERMENUMODIFIED.
void BindFolderListFunctions();

}  // namespace mavo::mavolib
