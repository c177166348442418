/*
 * Writes the menu bars held in memory to a menu file, checks such a file, and replaces the bars in
 * memory with those a file describes. Writing builds a host project with one element per bar and a
 * Caption array that carries the grey-out cache and the table of bars. Loading refills the shared
 * table from the project, rebuilds the bars by walking it, and takes the cache from Caption. Both
 * directions need the table in place before any bar is walked. Where a placeholder bar is used, it
 * is active while real bars come and go, and it is deleted only after a real bar has been
 * activated again.
 */
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/menu_files.h"

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_bar_access.h"
#include "macro-library/commandui/menus/inplace_menus.h"
#include "macro-library/commandui/menus/menu_cache.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/commandui/menus/project_file_checks.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kMenuProject[] = u"MENU";
constexpr char16_t kDummyMenuBar[] = u"DummyMenuBar";
constexpr char16_t kDummyMbar[] = u"DummyMbar";
constexpr char16_t kNoDocumentMenu[] = u"NoMDIChildMenu";
constexpr char16_t kCreator[] = u"OV Mavo";
constexpr std::int32_t kElementType = 5;
constexpr std::int32_t kSubTypeMenu = 1;
constexpr std::int32_t kLocationInFile = 2;
constexpr std::int32_t kTypeItem = 1;
constexpr std::int32_t kTypeSubMenu = 2;
constexpr std::int32_t kSystemMacroCommand = 649;
constexpr std::int32_t kById = 3;
constexpr std::uint32_t kMessageNotMenuFile = 0x010321FD;
constexpr std::int32_t kReadOnly = 1;

// The main menu goes by one name in the file and another in the host, and other names pass through
// unchanged. Elements are stored under this form; HostNameOf turns it back before a bar is looked
// up.
std::u16string FileNameOf(const std::u16string& name) { return name == kMainMenuHostName ? kMainMenuFileName : name; }
std::u16string HostNameOf(const std::u16string& name) { return name == kMainMenuFileName ? kMainMenuHostName : name; }

IUvraObject* AddBar(IUvraObject* bars, const char16_t* name, MacroObjectRef& holder) {
  return AddMenuBarOfKind(bars, name, 1, holder);
}

void ShowMessage(std::int32_t code) {
  static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, 0, false));
}

// The system project's "Msmac" code, which a macro item's macros read.
void ReadSystemMacrosInto(IUvraObject* item) {
  MacroObjectRef elements, element, code, macros;
  MacroValue found, got;
  CallDefaultMember(GetSystemProjectElements(elements), found, {MacroCallArg::Text(u"Msmac")});
  static_cast<void>(CallMethodByName(TakeObject(found, element), u"Get", &got));
  IUvraObject* m = GetObjectProperty(item, u"Macros", macros);
  // Clear comes before ReadFrom so that macros the item held earlier do not remain beside the
  // system code.
  static_cast<void>(CallMethodByName(m, u"Clear", nullptr));
  static_cast<void>(CallMethodByName(m, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(got, code))}));
}

void PutShort(IUvraObject* object, const char16_t* name, std::int16_t value) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Short(value)}));
}

// Walks one level by position, from 1 to Count, and calls itself for each sub-menu, so the whole
// tree below menus is covered. Entries that are neither items nor sub-menus are left as they are.
void NormalizeMenuItems(IUvraObject* menus) {
  const std::int32_t n = GetLongProperty(menus, u"Count");
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef holder;
    IUvraObject* item = MenuEntryAt(menus, i, holder);
    const std::int32_t type = GetLongProperty(item, u"TYPE");
    if (type == kTypeItem) {
      PutText(item, u"Tag", u"");
      // The kind is read once, before it is changed: 0 is stored as 1, 1 stays, and 2 marks a
      // macro item, which also gets its help context and the system macros.
      const std::int32_t kind = GetLongProperty(item, u"CommandType");
      if (kind == 0) PutShort(item, u"CommandType", 1);
      if (kind == 2) {
        MacroObjectRef status;
        MacroValue help;
        static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetHelpContextID", &help,
                                           {MacroCallArg::Long(kSystemMacroCommand), MacroCallArg::Long(kById)}));
        PutLong(item, u"HelpContextID", help.ToLong());
        ReadSystemMacrosInto(item);
      }
    } else if (type == kTypeSubMenu) {
      // The tag is tested before it is blanked below, because the marker would be lost otherwise.
      // Only a sub-menu tagged "_A" gets a command of its own; the others just lose their tag.
      if (GetTextProperty(item, u"Tag") == u"_A") {
        PutText(item, u"Command", u"AMN");
        PutShort(item, u"CommandType", 1);
      }
      PutText(item, u"Tag", u"");
      MacroObjectRef inner;
      NormalizeMenuItems(GetMenus(item, inner));
    }
  }
}

void DeleteBar(IUvraObject* bar) { static_cast<void>(CallMethodByName(bar, u"Delete", nullptr)); }

void ActivateBar(IUvraObject* bars, const std::u16string& name) {
  MacroObjectRef holder;
  static_cast<void>(CallMethodByName(MenuBarNamed(bars, name, holder), u"Activate", nullptr));
}

// 1 when the file is fine, else the problem's code.
std::int32_t MenuFileProblem(const std::u16string& path) {
  // The project is opened read-only and closed again before the code goes back, so checking a file
  // leaves no project held. A file that does not open gets the "not a menu file" code and needs no
  // close.
  MacroValue project;
  if (OpenProjectFile(path, kReadOnly, kProjectMenuFile, project) < 0) return static_cast<std::int32_t>(kMessageNotMenuFile);
  const std::int32_t code = CheckMenuFileVersion(project, 1, false);
  CloseHeldProject(project);
  return code;
}

std::u16string PathArg(MacroArgList& args) { return ValueText(ResolvedValue(*args.GetArg(0))); }

void MakeMenuFileFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t code = MakeMenuFile(PathArg(args));
  result.Reset();
  result.SetLong(code);
}

void CheckMenuFileFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string path = PathArg(args);
  const bool show = args.GetArg(1)->ToBool();
  // The answer stays 1 when the path names no existing file or no problem code comes back. For a
  // problem, the second argument decides: when true the message is shown and the answer is 0, when
  // false nothing is shown and the caller gets the code itself.
  std::int32_t answer = 1;
  if (IsExistingFile(path)) {
    const std::int32_t problem = MenuFileProblem(path);
    if (problem != 0) {
      if (show) {
        ShowMessage(problem);
        answer = 0;
      } else {
        answer = problem;
      }
    }
  }
  result.Reset();
  result.SetLong(answer);
}

void ChangeMenuFileFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string path = PathArg(args);
  result.Reset();
  // A missing file is first made from the bars now in memory, which is why this runs before any
  // bar is touched. If that save fails, the answer is 1 and the current menus stay as they are.
  if (!IsExistingFile(path) && MakeMenuFile(path) == 1) {
    result.SetLong(1);
    return;
  }
  MacroObjectRef barsHolder, dummyHolder;
  IUvraObject* bars = GetApplicationMenuBars(barsHolder);
  // LoadMenuBarsFromFile deletes every bar except one with this name, so the placeholder must
  // exist and be active before the load. The main bar is activated afterwards, and only then can
  // the placeholder go.
  IUvraObject* dummy = AddBar(bars, kDummyMbar, dummyHolder);
  static_cast<void>(CallMethodByName(dummy, u"Activate", nullptr));
  LoadMenuBarsFromFile(path);
  ActivateBar(bars, kMainMenuHostName);
  DeleteBar(dummy);
  // Problems met during the load are shown by LoadMenuBarsFromFile as messages; they do not change
  // this 0.
  result.SetLong(0);
}

void MenuListFunction(MacroArgList&, MacroValue&) {}

}  // namespace

std::int32_t WriteMenuBarElement(IUvraObject* project, const std::u16string& barName) {
  // Callers may pass either name of the main menu. The element is stored under the file name, and
  // the bar is looked up further down under the host name.
  const std::u16string name = FileNameOf(barName);
  try {
    MacroObjectRef elementsHolder, elementHolder;
    IUvraObject* elements = GetObjectProperty(project, u"Elements", elementsHolder);
    // An element left from an earlier write is removed first, and its area is dropped only when
    // that removal answers 1. The new element then starts with a fresh area.
    if (DeleteProjectElement(elements, name, 0) == 1) {
      static_cast<void>(CallMethodByName(project, u"DeleteArea", nullptr, {MacroCallArg::Text(name.c_str())}));
    }
    MacroValue made;
    static_cast<void>(CallMethodByName(elements, u"Add", &made, {MacroCallArg::Text(name.c_str())}));
    IUvraObject* element = TakeObject(made, elementHolder);
    PutLong(element, u"TYPE", kElementType);
    PutLong(element, u"SubType", kSubTypeMenu);
    PutLong(element, u"LocationType", kLocationInFile);
    PutText(element, u"Location", name);
  } catch (const platform::MacroRuntimeError& e) {
    // The error is mapped to a file code before the host's last error is cleared. The lookup below
    // needs no mapping: whether it raises or answers null, the result is the same "element
    // missing" code.
    const std::int32_t code = MapRuntimeError(e);
    platform::MacroClearLastError();
    return code;
  }
  MacroObjectRef barsHolder, barHolder;
  IUvraObject* bar = nullptr;
  try {
    bar = MenuBarNamed(GetMenuBarsObject(barsHolder), HostNameOf(name), barHolder);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return kFileResultElementMissing;
  }
  if (!bar) return kFileResultElementMissing;
  return WriteBarIntoArea(project, bar, name);
}

// Each element's code is read into a temporary bar, completed there, and written back to the same
// code object. The temporary bar is deleted at the end of each pass, so the next element can use
// the same name and starts with an empty bar.
void BakeMenuBars(IUvraObject* elements) {
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetMenuBarsObject(barsHolder);
  const std::int32_t n = GetLongProperty(elements, u"Count");
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef elementHolder, dummyHolder, codeHolder, menusHolder;
    IUvraObject* element = MenuEntryAt(elements, i, elementHolder);
    IUvraObject* dummy = AddBar(bars, kDummyMenuBar, dummyHolder);
    MacroValue code;
    static_cast<void>(CallMethodByName(element, u"Get", &code));
    IUvraObject* source = TakeObject(code, codeHolder);
    static_cast<void>(CallMethodByName(dummy, u"ReadFrom", nullptr, {MacroCallArg::Object(source)}));
    IUvraObject* menus = GetMenus(dummy, menusHolder);
    const std::int32_t items = GetLongProperty(menus, u"Count");
    for (std::int32_t k = 1; k <= items; ++k) {
      MacroObjectRef itemHolder, innerHolder;
      IUvraObject* item = MenuEntryAt(menus, k, itemHolder);
      // Only demand-loaded sub-menus that are still empty are filled, from the element's own code
      // object. One that already has entries is left alone, so its contents are not loaded a
      // second time.
      if (!GetBoolProperty(item, u"DemandLoad") || GetLongProperty(item, u"TYPE") != kTypeSubMenu) continue;
      if (GetLongProperty(GetMenus(item, innerHolder), u"Count") != 0) continue;
      static_cast<void>(CallMethodByName(item, u"xovloadsubmenu", nullptr, {MacroCallArg::Object(source)}));
    }
    // Normalising has to follow the loading above, or the entries just brought in would be written
    // back with their old tags and command types.
    NormalizeMenuItems(menus);
    static_cast<void>(CallMethodByName(dummy, u"WriteTo", nullptr, {MacroCallArg::Object(source)}));
    DeleteBar(dummy);
  }
}

std::int32_t MakeMenuFile(const std::u16string& path) {
  MacroObjectRef projectsHolder, projectHolder;
  IUvraObject* projects = TakeGlobalObject(kHostProjects, projectsHolder);
  // A project of this name may remain from an earlier run, so it is removed before Add creates a
  // new one.
  static_cast<void>(DeleteProjectElement(projects, kMenuProject, 0));
  MacroValue made;
  static_cast<void>(CallMethodByName(projects, u"Add", &made, {MacroCallArg::Text(kMenuProject)}));
  IUvraObject* project = TakeObject(made, projectHolder);
  PutText(project, u"FILENAME", path);
  MacroValue table;
  CopyMenuBarTable(table);
  // When no table has been cached yet, it is built without a project and copied again. If there is
  // still no array, no bars are written, but the project is saved all the same.
  if (!IsRecordArray(table)) {
    CacheMenuBarTable(nullptr);
    CopyMenuBarTable(table);
  }
  MacroObjectRef barsHolder, dummyHolder;
  IUvraObject* bars = GetMenuBarsObject(barsHolder);
  IUvraObject* dummy = nullptr;
  // The placeholder is needed only when the bar shown without documents exists. It takes over as
  // the active bar during the writing, and a non-null dummy later tells the code to keep that bar
  // and to restore it.
  if (MenuBarIsThere(bars, kNoDocumentMenu)) {
    dummy = AddBar(bars, kDummyMenuBar, dummyHolder);
    static_cast<void>(CallMethodByName(dummy, u"Activate", nullptr));
  }
  MacroValue cache;
  if (IsRecordArray(table)) {
    // Entries with a text key are not bars; only those with a plain index are. The indexes are
    // collected first, so bars are created and deleted after the visit of the table has ended.
    std::vector<std::int32_t> keys;
    platform::MacroArrayVisit(table, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord&) {
      if (key.empty()) keys.push_back(index);
    });
    for (std::int32_t index : keys) {
      MacroObjectRef bar;
      MacroValue none;
      static_cast<void>(EnsureMenuBar(index, bar, none, kElementFromSystemProject, true, true));
      const std::u16string name = GetMenuBarName(index);
      bool keep = false;
      if (name == kMainMenuFileName) {
        // CacheMainMenu must run before the property is read, since it is what fills the status
        // object's cache. Both happen while the bar still exists, as it may be deleted a few lines
        // below. If the table has no main menu, cache stays empty and is stored that way.
        CacheMainMenu(0);
        MacroObjectRef status;
        cache.Reset();
        static_cast<void>(GetPropertyByName(TakeGlobalObject(kHostMavoStatus, status), u"MenubarGrayoutCache", cache));
      } else if (name == kNoDocumentMenu) {
        keep = dummy != nullptr;
      }
      static_cast<void>(WriteMenuBarElement(project, name));
      // A bar that EnsureMenuBar handed over is deleted once it is written. With a placeholder in
      // use, the "NoMDIChildMenu" bar is spared, because it is activated again at the end.
      if (!keep && bar.Get()) DeleteBar(bar.Get());
    }
  }
  MacroValue caption;
  MakeEmptyArray(caption);
  SetKeyText(caption, u"CRT", kCreator);
  SetKeyValue(caption, u"CACHE", cache);
  SetKeyValue(caption, u"MenuBars", table);
  static_cast<void>(PutPropertyByName(project, u"Caption", {MacroCallArg::Array(&caption)}));
  PutLong(project, u"MajorVersion", 8);
  PutLong(project, u"MinorVersion", 2);
  PutLong(project, u"Revision", 2);
  std::int32_t result = 0;
  try {
    // A failed save only sets the result to 1. The project is still closed and the bars are still
    // restored, so the rest of the cleanup does not depend on the save.
    static_cast<void>(CallMethodByName(project, u"Save", nullptr));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    result = 1;
  }
  try {
    static_cast<void>(CallMethodByName(project, u"Close", nullptr));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  if (dummy) {
    // The real bar is activated before the placeholder is deleted, so the bar being deleted is no
    // longer the active one.
    ActivateBar(bars, kNoDocumentMenu);
    DeleteBar(dummy);
  }
  if (result == 0) SetMenuUpdateGuidance(false);
  return result;
}

void LoadMenuBarsFromFile(const std::u16string& path) {
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetMenuBarsObject(barsHolder);
  // Counting down keeps the remaining positions valid: with 4 bars, deleting number 4 does not
  // move number 3, while counting up would skip a bar after each deletion.
  for (std::int32_t i = GetLongProperty(bars, u"Count"); i >= 1; --i) {
    MacroObjectRef holder;
    IUvraObject* bar = MenuEntryAt(bars, i, holder);
    if (GetTextProperty(bar, u"Name") != kDummyMbar) DeleteBar(bar);
  }
  MacroValue project;
  if (OpenProjectFile(path, kReadOnly, kProjectMenuFile, project) < 0) {
    ShowMessage(static_cast<std::int32_t>(kMessageNotMenuFile));
    return;
  }
  // Any code other than 0 ends the load. The project is closed before the message appears, so the
  // file is not held open while the user reads it.
  if (const std::int32_t code = CheckMenuFileVersion(project, 1, true)) {
    CloseHeldProject(project);
    ShowMessage(code);
    return;
  }
  IUvraObject* p = HeldObject(project);
  // The table now comes from this file. GetMenuBarName and EnsureMenuBar below work by index, so
  // it must be refilled before the walk.
  CacheMenuBarTable(p);
  MacroObjectRef mainHolder;
  // The main bar is read straight from its own element, because the host needs it under a name
  // that differs from the one in the file. The walk of the table below skips it for that reason.
  if (!MenuBarIsThere(bars, kMainMenuHostName)) {
    IUvraObject* main = AddBar(bars, kMainMenuHostName, mainHolder);
    MacroObjectRef elements, elementHolder, codeHolder;
    MacroValue element, code;
    CallDefaultMember(GetObjectProperty(p, u"Elements", elements), element, {MacroCallArg::Text(kMainMenuFileName)});
    IUvraObject* e = TakeObject(element, elementHolder);
    static_cast<void>(CallMethodByName(e, u"Free", nullptr));
    static_cast<void>(CallMethodByName(e, u"Get", &code));
    static_cast<void>(CallMethodByName(main, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(code, codeHolder))}));
  }
  MacroValue table;
  CopyMenuBarTable(table);
  if (IsRecordArray(table)) {
    platform::MacroArrayVisit(table, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord&) {
      if (!key.empty() || GetMenuBarName(index) == kMainMenuFileName) return;
      MacroObjectRef bar;
      static_cast<void>(EnsureMenuBar(index, bar, project, kElementFromProjectFile, false, true));
    });
  }
  MacroValue caption;
  // Caption is reached through the project, so it must be read before the project is closed. The
  // local caption value also has to outlive cache, which points into it.
  static_cast<void>(GetPropertyByName(HeldObject(project), u"Caption", caption));
  CloseHeldProject(project);
  const MacroValueRecord* cache = IsRecordArray(caption) ? KeyArray(caption, u"CACHE") : nullptr;
  if (cache) {
    MacroObjectRef status;
    static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostMavoStatus, status), u"MenubarGrayoutCache",
                                        {MacroCallArg::Array(cache)}));
  } else {
    // A file without a stored cache gets one now, made from the main bar just loaded. This comes
    // after the project is closed, as the call writes to the same path.
    MacroObjectRef main;
    static_cast<void>(SaveMenuCacheFile(path, MenuBarNamed(bars, kMainMenuHostName, main)));
  }
  MacroObjectRef main;
  SetUpFileHistoryMenu(MenuBarNamed(bars, kMainMenuHostName, main));
  MakeInPlaceMenu();
}

void BindMenuFiles() {
  static_cast<void>(BindLibraryFunction(u"MAKEMENUFILE", &MakeMenuFileFunction));
  static_cast<void>(BindLibraryFunction(u"CHECKMENUFILE", &CheckMenuFileFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGEMENUFILE", &ChangeMenuFileFunction));
  static_cast<void>(BindLibraryFunction(u"MENULIST", &MenuListFunction));
  // This host hook returns nothing, so a failed save is not reported to whoever raises the event.
  HostEventServices().createMenuFile = [](const std::u16string& path) { static_cast<void>(MakeMenuFile(path)); };
}

}  // namespace mavo::mavolib
