#include "macro-library/commandui/menus/menu_startup.h"

#include <new>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kSubMenuType = 2;
constexpr std::int32_t kMenuFileMode = 1;
constexpr std::int32_t kHistoryShown = 9;
constexpr std::int32_t kHistoryPathWidth = 300;
constexpr std::int32_t kFirstHistorySeparator = 4;
constexpr std::int32_t kAddAfterCurrent = 1;
constexpr char16_t kHistoryKey[] = u"\\File\\History";
constexpr const char16_t* kHistoryCommands[kHistoryShown] = {u"AAS", u"AAT", u"AAU", u"AAV", u"AAW",
                                                              u"AAX", u"AAY", u"AAZ", u"ABA"};

// In storage never destroyed with the statics: the unload empties it while
// the runtime lives.
MacroValue& Table() {
  alignas(MacroValue) static unsigned char storage[sizeof(MacroValue)];
  static MacroValue* table = new (storage) MacroValue;
  return *table;
}

std::u16string HostNameOf(const std::u16string& name) { return name == kMainMenuFileName ? kMainMenuHostName : name; }
std::u16string FileNameOf(const std::u16string& name) { return name == kMainMenuHostName ? kMainMenuFileName : name; }

std::u16string StatusHelpText(const char16_t* name) {
  MacroObjectRef status;
  MacroValue text;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetHelpText", &text,
                                     {MacroCallArg::Text(name)}));
  return ValueText(text);
}

IUvraObject* AddItem(IUvraObject* menus, const std::u16string& caption, const char16_t* command, std::int32_t separator,
                     MacroObjectRef& holder) {
  MacroValue made;
  static_cast<void>(CallMethodByName(menus, u"AddItem", &made,
                                     {MacroCallArg::Text(caption.c_str()), MacroCallArg::Text(command),
                                      MacroCallArg::Long(separator), MacroCallArg::Long(kAddAfterCurrent)}));
  return TakeObject(made, holder);
}

void SetItem(IUvraObject* item, const std::u16string& name, const std::u16string& message) {
  PutLong(item, u"CommandType", 1);
  PutText(item, u"Name", name);
  PutText(item, u"Message", message);
}

// The shown text of a history entry: its own text when it keeps one, else
// its path fitted to the menu.
std::u16string HistoryText(const MacroValueRecord& entry, const std::u16string& path) {
  if (path.empty()) return {};
  if (const MacroValueRecord* shown = IndexOf(entry, 10)) return ValueText(*shown);
  std::u16string text;
  FitText(text, path, kFitPathByFolders, kHistoryPathWidth, false);
  return text;
}

bool HasHistoryItems(IUvraObject* bar) {
  try {
    MacroObjectRef menus, file, fileMenus;
    MacroValue item;
    CallDefaultMember(GetMenus(bar, menus), item, {MacroCallArg::Text(u"File")});
    IUvraObject* items = GetMenus(TakeObject(item, file), fileMenus);
    const std::int32_t n = items ? GetLongProperty(items, u"Count") : 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroValue entry;
      CallDefaultMember(items, entry, {MacroCallArg::Long(i)});
      MacroObjectRef holder;
      if (GetTextProperty(TakeObject(entry, holder), u"Name") == u"History1") return true;
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  return false;
}

// ---- The start-up's slots ---------------------------------------------------------

std::int32_t OpenSettingsProject(const std::u16string& path, std::int32_t kind, IUvraObject*& project) {
  MacroValue holder;
  const std::int32_t code = OpenProjectFile(path, kind == kProjectMenuFile ? kMenuFileMode : 5, kind, holder);
  if (code < 0) return code;
  project = HeldObject(holder);
  if (project) project->AddRef();
  return code;
}

// Pass 0 makes the main bar again from the menu file; pass 1 the table's
// other bars.
IUvraObject* BuildMenuBars(std::int32_t pass) {
  MacroValue project;
  const std::int32_t main = FindMenuBarTableIndex(kMainMenuFileName);
  if (pass == 0) {
    MacroObjectRef bar;
    if (EnsureMenuBar(main, bar, project, kElementFromProjectFile, true, true) != kFileResultOk || !bar.Get()) {
      return nullptr;
    }
    bar.Get()->AddRef();
    return bar.Get();
  }
  if (!IsRecordArray(Table())) return nullptr;
  MacroValue table;
  CopyInto(table, Table());
  platform::MacroArrayVisit(table, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord&) {
    if (!key.empty() || index == main) return;
    MacroObjectRef bar;
    static_cast<void>(EnsureMenuBar(index, bar, project, kElementFromProjectFile, true, true));
  });
  return nullptr;
}

// The main bar's history, filled once however often the bar is shown.
void ShowMainMenuBar() {
  MacroObjectRef bars, bar;
  MacroValue found;
  static_cast<void>(CallMethodByName(GetMenuBarsObject(bars), u"Item", &found, {MacroCallArg::Text(kMainMenuHostName)}));
  IUvraObject* main = TakeObject(found, bar);
  if (main && !HasHistoryItems(main)) SetUpFileHistoryMenu(main);
}

}  // namespace

void CacheMenuBarTable(IUvraObject* project) {
  MacroObjectRef system;
  if (!project) project = GetSystemProject(system);
  MacroValue caption;
  static_cast<void>(GetPropertyByName(project, u"Caption", caption));
  if (const MacroValueRecord* list = KeyArray(caption, u"MenuBars")) CopyInto(Table(), *list);
}

std::u16string GetMenuBarName(std::int32_t index) {
  const MacroValueRecord* entry = IndexOf(Table(), index);
  return entry ? KeyText(*entry, u"Name") : std::u16string();
}

void CopyMenuBarTable(MacroValue& out) {
  out.Reset();
  if (IsRecordArray(Table())) CopyInto(out, Table());
}

std::int32_t FindMenuBarTableIndex(const std::u16string& name) {
  const std::u16string wanted = FileNameOf(name);
  std::int32_t found = kFileResultElementMissing;
  if (!IsRecordArray(Table())) return found;
  platform::MacroArrayVisit(Table(), [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& entry) {
    if (found == kFileResultElementMissing && key.empty() && KeyText(entry, u"Name") == wanted) found = index;
  });
  return found;
}

std::int32_t EnsureMenuBar(std::int32_t index, MacroObjectRef& bar, MacroValue& project, std::int32_t source,
                           bool recreate, bool load) {
  if (index == kFileResultElementMissing) return kFileResultElementMissing;
  const bool openHere = HeldObject(project) == nullptr;
  const std::u16string name = GetMenuBarName(index);
  const std::u16string hostName = HostNameOf(name);
  const MacroValueRecord* entry = IndexOf(Table(), index);
  const std::int32_t kind = entry ? KeyLong(*entry, u"Kind") : 0;
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetMenuBarsObject(barsHolder);
  MacroValue existed;
  static_cast<void>(CallMethodByName(bars, u"IsExisted", &existed, {MacroCallArg::Text(hostName.c_str())}));
  const bool there = existed.Type() != platform::kMacroEmpty && existed.ToBool();
  if (there) {
    MacroValue found;
    static_cast<void>(CallMethodByName(bars, u"Item", &found, {MacroCallArg::Text(hostName.c_str())}));
    bar.Release();
    IUvraObject* b = TakeObject(found, bar);
    if (recreate) {
      static_cast<void>(CallMethodByName(b, u"Delete", nullptr));
      bar.Release();
    } else if (load) {
      static_cast<void>(LoadDemandSubMenus(b, project, source));
    }
  }
  std::int32_t code = kFileResultOk;
  if (!there || recreate) {
    MacroValue made;
    static_cast<void>(CallMethodByName(bars, u"Add", &made, {MacroCallArg::Text(hostName.c_str()), MacroCallArg::Long(kind)}));
    bar.Release();
    IUvraObject* b = TakeObject(made, bar);
    MacroValue contents;
    code = GetProjectElement(contents, FileNameOf(name), kProjectMenuFile, source, project);
    if (code == kFileResultOk) {
      MacroObjectRef contentsHolder;
      static_cast<void>(CallMethodByName(b, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(contents, contentsHolder))}));
      if (load) static_cast<void>(LoadDemandSubMenus(b, project, source));
    }
    if (source == kElementFromProjectFile && openHere) {
      if (IUvraObject* p = HeldObject(project)) static_cast<void>(CallMethodByName(p, u"Close", nullptr));
      project.Reset();
    }
  }
  return code;
}

std::int32_t LoadDemandSubMenus(IUvraObject* bar, MacroValue& project, std::int32_t mode) {
  const bool openHere = HeldObject(project) == nullptr;
  const std::u16string name = FileNameOf(GetTextProperty(bar, u"Name"));
  MacroValue code;
  const std::int32_t found = GetProjectElement(code, name, kProjectMenuFile,
                                               mode == 1 ? kElementFromProjectFile : kElementFromSystemProject, project);
  if (found != kFileResultOk) return found;
  MacroObjectRef menusHolder, codeHolder;
  IUvraObject* menus = GetMenus(bar, menusHolder);
  IUvraObject* source = TakeObject(code, codeHolder);
  const std::int32_t n = menus ? GetLongProperty(menus, u"Count") : 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue entry;
    CallDefaultMember(menus, entry, {MacroCallArg::Long(i)});
    MacroObjectRef itemHolder, innerHolder;
    IUvraObject* item = TakeObject(entry, itemHolder);
    if (GetLongProperty(item, u"TYPE") != kSubMenuType || !GetBoolProperty(item, u"DemandLoad")) continue;
    IUvraObject* inner = GetMenus(item, innerHolder);
    if (inner && GetLongProperty(inner, u"Count") != 0) continue;
    static_cast<void>(CallMethodByName(item, u"xovloadsubmenu", nullptr, {MacroCallArg::Object(source)}));
  }
  if (mode == 1 && openHere) {
    if (IUvraObject* p = HeldObject(project)) static_cast<void>(CallMethodByName(p, u"Close", nullptr));
    project.Reset();
  }
  return kFileResultOk;
}

void SetUpFileHistoryMenu(IUvraObject* bar) {
  MacroObjectRef menus, fileHolder;
  IUvraObject* file = nullptr;
  try {
    MacroValue item;
    CallDefaultMember(GetMenus(bar, menus), item, {MacroCallArg::Text(u"File")});
    file = TakeObject(item, fileHolder);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return;
  }
  MacroValue history;
  ReadSystemSetting(kHistoryKey, MacroStringRef(), history);
  if (KeyLong(history, u"Visible") != 0) FillFileHistoryMenu(file, 1);
}

void FillFileHistoryMenu(IUvraObject* fileItem, std::int32_t mode) {
  if (GetLongProperty(fileItem, u"TYPE") != kSubMenuType) return;
  MacroObjectRef menusHolder;
  FillFileHistoryItems(GetMenus(fileItem, menusHolder), mode);
}

void FillFileHistoryItems(IUvraObject* menus, std::int32_t mode) {
  PutLong(menus, u"Current", GetLongProperty(menus, u"Count"));
  MacroValue history;
  ReadSystemSetting(kHistoryKey, MacroStringRef(), history);
  const MacroValueRecord* first = KeyOf(history, u"Path1");
  const MacroValueRecord* firstPath = first ? IndexOf(*first, 1) : nullptr;
  if (!firstPath || ValueText(*firstPath).empty()) return;
  std::int32_t separator = mode == 1 ? kFirstHistorySeparator : 0;
  const std::int32_t count = KeyLong(history, u"Count");
  const std::u16string help = StatusHelpText(u"開く");
  for (std::int32_t k = 1; k <= count && k <= kHistoryShown; ++k) {
    const std::u16string number = platform::Utf8ToUtf16(std::to_string(k));
    const MacroValueRecord* entry = KeyOf(history, (u"Path" + number).c_str());
    std::u16string caption = u"&" + number + u" ";
    if (entry && IsRecordArray(*entry) && platform::MacroArrayCount(ResolvedValue(*entry)) > 0) {
      const MacroValueRecord* pathValue = IndexOf(*entry, 1);
      const std::u16string path = pathValue ? ValueText(*pathValue) : std::u16string();
      if (mode == 2 && path.empty()) break;
      caption += HistoryText(*entry, path);
    } else if (mode == 2) {
      break;
    }
    MacroObjectRef itemHolder;
    SetItem(AddItem(menus, caption, kHistoryCommands[k - 1], separator, itemHolder), u"History" + number, help);
    separator = 0;
  }
  if (mode != 1) return;
  static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAddAfterCurrent)}));
  MacroObjectRef removeHolder;
  SetItem(AddItem(menus, u"履歴削除(&D)...", u"ABB", 0, removeHolder), u"HistoryRemove", StatusHelpText(u"読込履歴削除"));
}

void BindMenuStartup() {
  HostEventServiceSlots& e = HostEventServices();
  e.openSettingsProject = &OpenSettingsProject;
  e.prepareMenuBars = [] { CacheMenuBarTable(nullptr); };
  e.buildMainMenuBar = &BuildMenuBars;
  e.showMenuBar = &ShowMainMenuBar;
}

void ReleaseMenuBarTable() { Table().Reset(); }

}  // namespace mavo::mavolib
