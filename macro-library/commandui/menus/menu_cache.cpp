/*
 * Walks the main menu, registers its commands with the host's status object and can store the
 * resulting cache in the menu file. CacheMainMenu handles the top-level entries; CacheEntry and
 * CacheMenuItems call each other to go down into sub-menus. SaveMenuCacheFile first loads the
 * sub-menus that come on demand, then fills the cache, and only then writes it, because
 * WriteCacheInto reads the cache back from the status object. That object is the state the steps
 * share.
 */
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/menu_cache.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_bar_access.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/menus/submenu_loading.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

// The values of an entry's "TYPE" that the walk handles; CacheEntry adds nothing for any other
// type.
constexpr std::int32_t kTypeItem = 1;
constexpr std::int32_t kTypeSubMenu = 2;
constexpr std::int32_t kByName = 2;
constexpr std::int32_t kFromTag = 10;
// The menu file's writes tried again while another process holds the file:
// the open itself waits four times, so a few rounds are plenty.
constexpr std::int32_t kSaveRounds = 4;

// The command an entry stands for, or (a sub-menu whose tag names none) its
// entries, depth first.
void CacheEntry(IUvraObject* status, IUvraObject* entry) {
  const std::int32_t type = GetLongProperty(entry, u"TYPE");
  if (type == kTypeItem) {
    const std::u16string command = GetTextProperty(entry, u"Command");
    static_cast<void>(CallMethodByName(status, u"AddMenubarItem", nullptr,
                                       {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(kByName)}));
    return;
  }
  if (type != kTypeSubMenu) return;
  const std::u16string tag = GetTextProperty(entry, u"Tag");
  MacroValue converted;
  // The tag is turned into a command name. If one comes back, the sub-menu is recorded as that
  // single command and its entries are not visited.
  static_cast<void>(CallMethodByName(status, u"ConvertName", &converted,
                                     {MacroCallArg::Text(tag.c_str()), MacroCallArg::Long(kFromTag),
                                      MacroCallArg::Long(kByName)}));
  const std::u16string name = ValueText(converted);
  if (name.empty()) {
    MacroObjectRef menus;
    // A host error deeper down is caught by this nested CacheMenuItems, so only the rest of that
    // sub-menu is lost and the outer walk continues with its next entry.
    CacheMenuItems(GetMenus(entry, menus));
    return;
  }
  static_cast<void>(CallMethodByName(status, u"AddMenubarItem", nullptr,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(kByName)}));
}

std::int32_t WriteCacheInto(const std::u16string& path) {
  MacroValue project;
  // Mode 0 opens for writing, so a read-only file is refused here. A failed open returns the
  // message number instead of raising, which ends SaveMenuCacheFile's rounds at once; its retry is
  // for errors raised after the open.
  if (OpenProjectFile(path, 0, kProjectMenuFile, project) < 0) return static_cast<std::int32_t>(kMessageMenuCacheSaveFailed);
  IUvraObject* p = HeldObject(project);
  try {
  MacroObjectRef status;
  MacroValue cache, caption;
  static_cast<void>(GetPropertyByName(TakeGlobalObject(kHostMavoStatus, status), u"MenubarGrayoutCache", cache));
  static_cast<void>(GetPropertyByName(p, u"Caption", caption));
  // An existing caption array keeps its other keys, and just CACHE and CRT are set. Anything else
  // is replaced by an empty array, since keys can be set only on an array.
  if (!IsRecordArray(caption)) MakeEmptyArray(caption);
  SetKeyValue(caption, u"CACHE", cache);
  SetKeyText(caption, u"CRT", u"OV Mavo");
  // The keys were set on a local value, so the caption has to be put back into the project, and
  // before Save, to reach the file.
  static_cast<void>(PutPropertyByName(p, u"Caption", {MacroCallArg::Array(&caption)}));
  PutLong(p, u"MajorVersion", 8);
  PutLong(p, u"MinorVersion", 2);
  PutLong(p, u"Revision", 2);
  static_cast<void>(CallMethodByName(p, u"Save", nullptr));
  } catch (const platform::MacroRuntimeError&) {
    // The project is closed before the error goes on, so the next round opens the file afresh and
    // does not meet its own open project.
    CloseHeldProject(project);
    throw;
  }
  CloseHeldProject(project);
  return 0;
}

void CacheMainMenuFunction(MacroArgList& args, MacroValue&) { CacheMainMenu(args.GetArg(0)->ToLong()); }

void CacheMenuItemFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef menus;
  CacheMenuItems(ArgumentObject(ResolvedValue(*args.GetArg(0)), menus));
}

// The start-up's cache when the menu file keeps none: built and written
// into the file.
std::int32_t BuildMenubarGrayoutCache() {
  MacroObjectRef bars, bar;
  MacroValue found;
  static_cast<void>(CallMethodByName(GetMenuBarsObject(bars), u"Item", &found, {MacroCallArg::Text(kMainMenuHostName)}));
  MacroStringRef path;
  GetMenuFilePath(path);
  MacroValue pathValue;
  pathValue.SetString(path);
  // The result is 0 or the number of the save-failed message, passed on to the host event
  // services' caller.
  return SaveMenuCacheFile(ValueText(pathValue), TakeObject(found, bar));
}

}  // namespace

void CacheMainMenu(std::int32_t mode) {
  // Mode 1 takes the library's name for the main menu and mode 2 "WorkMenu"; any other value, such
  // as the 0 from SaveMenuCacheFile, takes the main menu under its host name.
  const std::u16string name = mode == 1 ? MenuNameToLibraryName(kMainMenuHostName)
                              : mode == 2 ? std::u16string(u"WorkMenu")
                                          : std::u16string(kMainMenuHostName);
  MacroObjectRef bars, barHolder, menusHolder, statusHolder;
  MacroValue found;
  static_cast<void>(CallMethodByName(GetMenuBarsObject(bars), u"Item", &found, {MacroCallArg::Text(name.c_str())}));
  IUvraObject* menus = GetMenus(TakeObject(found, barHolder), menusHolder);
  const std::int32_t n = GetLongProperty(menus, u"Count");
  IUvraObject* status = TakeGlobalObject(kHostMavoStatus, statusHolder);
  // The status object is given the number of top-level entries before the first of them is added.
  static_cast<void>(CallMethodByName(status, u"InitializeMenubarCache", nullptr, {MacroCallArg::Long(n)}));
  try {
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef entryHolder;
      IUvraObject* entry = MenuEntryAt(menus, i, entryHolder);
      const std::u16string entryName = GetTextProperty(entry, u"Name");
      MacroValue renamed;
      // AddMenubarItem gets a command but no top-level entry, so this call for the entry has to
      // come before CacheEntry adds the commands below it.
      static_cast<void>(CallMethodByName(status, u"AddMenubarCache", &renamed,
                                         {MacroCallArg::Text(entryName.c_str()),
                                          MacroCallArg::Long(GetLongProperty(entry, u"MDIMenu"))}));
      // The status object may rename the entry.
      if (renamed.Type() == platform::kMacroString) PutText(entry, u"Name", ValueText(renamed));
      CacheEntry(status, entry);
    }
  } catch (const platform::MacroRuntimeError&) {
    // An error ends the walk at that entry. What was added before it stays, and GrayoutMenubar is
    // still called.
    platform::MacroClearLastError();
  }
  static_cast<void>(CallMethodByName(status, u"GrayoutMenubar", nullptr));
}

void CacheMenuItems(IUvraObject* menus) {
  MacroObjectRef statusHolder;
  IUvraObject* status = TakeGlobalObject(kHostMavoStatus, statusHolder);
  try {
    // The count is read once, ahead of the loop; an error at any entry skips the remaining ones
    // and is not reported to the caller.
    const std::int32_t n = GetLongProperty(menus, u"Count");
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef entryHolder;
      CacheEntry(status, MenuEntryAt(menus, i, entryHolder));
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

std::int32_t SaveMenuCacheFile(const std::u16string& path, IUvraObject* mainBar) {
  MacroValue none;
  // Sub-menus not loaded yet would have no entries to walk, so they are loaded before the cache is
  // built. The mainBar argument serves only this step; CacheMainMenu looks the bar up again by
  // name.
  static_cast<void>(LoadDemandSubMenus(mainBar, none, 1));
  CacheMainMenu(0);
  // A busy file is tried again a bounded number of times; any failure
  // answers the failure's number, never success with nothing written.
  for (std::int32_t round = 1; round <= kSaveRounds; ++round) {
    try {
      // The cache is built once and only the writing is repeated. A busy error in rounds 1 to 3
      // leads to another round, one in round 4 falls through to the failure number below, and any
      // other runtime error answers that number immediately.
      return WriteCacheInto(path);
    } catch (const platform::MacroRuntimeError& e) {
      const bool busy = IsErrorOfClass(e, kBusyErrorClass);
      platform::MacroClearLastError();
      if (!busy) return static_cast<std::int32_t>(kMessageMenuCacheSaveFailed);
    }
  }
  return static_cast<std::int32_t>(kMessageMenuCacheSaveFailed);
}

void BindMenuCache() {
  static_cast<void>(BindLibraryFunction(u"CACHEMAINMENU", &CacheMainMenuFunction));
  static_cast<void>(BindLibraryFunction(u"CACHEMENUITEM", &CacheMenuItemFunction));
  // The host event services get the builder as a plain function pointer, so the cache can be made
  // without a macro call.
  HostEventServices().buildMenubarGrayoutCache = &BuildMenubarGrayoutCache;
}

}  // namespace mavo::mavolib
