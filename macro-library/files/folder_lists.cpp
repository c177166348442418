/*
 * Keeps the lists of registered folders, one for ordinary folders and one for URLs, and the popup
 * menus that show them. Each list is a settings array whose folders lie under numbered keys
 * starting at Folder1, read and written back as a whole. Registering a folder moves it to the top
 * of its list, saves the list and patches a popup that already exists. Time stamps tell when a
 * popup is out of date: the stored ones, for both lists, lie in the URL list, and the ones the
 * popups were built from are kept in memory. A popup is rebuilt when the two differ.
 */
#include "macro-library/files/folder_lists.h"

#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/files/file_text.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/document_utility.h"
#include "platform/window/window_clock.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

// This value is the limit on how many folders the list may hold. How many it does hold is not
// stored but counted from the numbered keys.
constexpr char16_t kFolderCount[] = u"FolderCount";
constexpr char16_t kFolderListTime[] = u"FolderListTime";
constexpr char16_t kUrlFolderListTime[] = u"URLFolderListTime";
constexpr char16_t kFolderHead[] = u"Folder";
constexpr std::int32_t kDefaultFolderCount = 20;

constexpr char16_t kFolderMenu[] = u"FdlgFolder";
constexpr char16_t kUrlFolderMenu[] = u"URLFdlgFolder";
constexpr char16_t kRegisterCaption[] = u"登録(&A)";
constexpr char16_t kEditCaption[] = u"編集(&E)...";
constexpr char16_t kItemMessage[] = u" ";
constexpr char16_t kFolderElement[] = u"Ffset";
constexpr char16_t kRegisterElement[] = u"Ffreg";
constexpr char16_t kEditElement[] = u"Fflst";
constexpr std::int32_t kCaptionWidth = 300;
constexpr std::int32_t kPopupKind = 2;
constexpr std::int32_t kFolderCommandType = -1;

constexpr std::uint32_t kNoFolderToRegister = 0x01030804;
constexpr std::uint32_t kFolderListFull = 0x01030802;
constexpr std::uint32_t kConfirmRegisterFolder = 0x01030803;
constexpr std::int32_t kAnswerYes = 5;
constexpr std::int32_t kMessageButtons = 1;
constexpr int kFileNameComparison = 1;

// The stamps the two popups were built from; -1 until built.
std::int32_t gMenuStamp[2] = {-1, -1};

// Any kind other than the URL list uses the first slot, just as the key and the menu name fall
// back to the ordinary list.
std::int32_t& MenuStamp(std::int32_t kind) { return gMenuStamp[kind == kUrlFolderList ? 1 : 0]; }

const char16_t* ListKey(std::int32_t kind) { return kind == kUrlFolderList ? kUrlFileListKey : kFileListKey; }
const char16_t* MenuName(std::int32_t kind) { return kind == kUrlFolderList ? kUrlFolderMenu : kFolderMenu; }

// The tick count is unsigned and in milliseconds, so the cast turns values from 2^31 upwards
// negative, and the count starts again from 0 after about 49.7 days. Stamps can therefore be
// compared for equality but not for which is newer.
std::int32_t Tick() { return static_cast<std::int32_t>(GetTickCount()); }

bool Has(const MacroValueRecord& list, std::u16string_view name) { return FindSettingValue(list, name) != nullptr; }

void SetLongValue(MacroValueRecord& list, std::u16string_view name, std::int32_t n) {
  MacroValueRecord* slot = SettingValueSlot(list, name);
  MacroValue v;
  v.SetLong(n);
  MacroResetValue(*slot);
  MacroMoveValue(*slot, v);
}

void SetTextValue(MacroValueRecord& list, std::u16string_view name, const std::u16string& text) {
  MacroValueRecord* slot = SettingValueSlot(list, name);
  MacroValue v;
  SetText(v, text);
  MacroResetValue(*slot);
  MacroMoveValue(*slot, v);
}

// A missing value reads as 0, so a list without a folder limit would count as full; LoadFolderList
// sees to it that the limit is there.
std::int32_t LongValue(const MacroValueRecord& list, std::u16string_view name) {
  const MacroValueRecord* v = FindSettingValue(list, name);
  if (!v) return 0;
  MacroValue view;
  view.CopyViewDeref(*v);
  return view.ToLong();
}

// When the number is not in the list, out keeps its earlier text, so callers have to look at the
// return value first.
bool FolderAt(const MacroValueRecord& list, std::int32_t i, std::u16string& out) {
  const MacroValueRecord* v = FindSettingValue(list, FolderKeyName(i));
  if (!v) return false;
  out = ValueText(*v);
  return true;
}

// Counting ends at the first gap: with Folder1, Folder2 and Folder4 the result is 2. Code that
// changes the list has to keep the numbers unbroken, or the folders behind the gap drop out of the
// menu.
std::int32_t CountFolders(const MacroValueRecord& list) {
  std::int32_t n = 0;
  std::u16string ignored;
  while (FolderAt(list, n + 1, ignored)) ++n;
  return n;
}

// The list less its value of that name (spelling aside).
void RemoveValue(MacroValue& list, std::u16string_view name) {
  // The array is rebuilt without the value instead of being cut in place. Entries are copied,
  // since the list still owns them during the visit, and the list is replaced once the visit is
  // over.
  MacroValue kept;
  kept.MakeArray();
  MacroArrayVisit(list, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& e) {
    // An entry with an empty key has a plain index and is carried over under that index.
    if (key.empty()) {
      MacroValue copy;
      MacroCopyValue(copy, e);
      MacroArray::SetByIndex(kept, index, copy);
      return;
    }
    // The entry to drop is recognised by its address, so the same lookup that finds settings
    // elsewhere decides which key matches the name.
    if (FindSettingValue(list, name) == &e) return;
    MacroValue copy;
    MacroCopyValue(copy, e);
    const std::u16string k(key);
    MacroArray::SetByKey(kept, k.c_str(), copy);
  });
  list.Reset();
  MacroMoveValue(list, kept);
}

bool SameFileName(const std::u16string& a, const std::u16string& b) {
  const MacroStringRef text(a.c_str());
  return text.CompareText(b.c_str(), kFileNameComparison) == 0;
}

// ---- Host objects ------------------------------------------------------------

IUvraObject* Required(IUvraObject* object) {
  // Turns a missing host object into a raised error, so the calls that follow can use the pointer
  // without a test of their own.
  if (!object) RaiseNotAvailable();
  return object;
}

// The application's menu bars, or null when the host has none.
IUvraObject* FindMenuBars(MacroObjectRef& holder) {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  return application.Get() ? GetObjectProperty(application.Get(), u"MenuBars", holder) : nullptr;
}

IUvraObject* MenuBarsOf(MacroObjectRef& holder) { return Required(FindMenuBars(holder)); }

IUvraObject* SystemProject(MacroObjectRef& holder) {
  MacroObjectRef application, projects;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* all = Required(GetObjectProperty(Required(application.Get()), u"Projects", projects));
  return Required(GetObjectProperty(all, u"SystemCurrent", holder));
}

bool MenuBarExists(IUvraObject* menuBars, const char16_t* name) {
  MacroValue exists;
  static_cast<void>(CallMethodByName(menuBars, u"IsExisted", &exists, {MacroCallArg::Text(name)}));
  return exists.ToBool();
}

IUvraObject* MenusOfBar(IUvraObject* menuBars, const char16_t* name, MacroObjectRef& barHolder,
                        MacroObjectRef& menusHolder) {
  MacroValue bar;
  CallDefaultMember(menuBars, bar, {MacroCallArg::Text(name)});
  return Required(GetObjectProperty(Required(TakeObject(bar, barHolder)), u"Menus", menusHolder));
}

// The item runs the system project's element of that name.
void SetItemMacro(IUvraObject* item, IUvraObject* project, const char16_t* element) {
  MacroObjectRef macrosHolder, elementHolder;
  IUvraObject* macros = GetObjectProperty(item, u"Macros", macrosHolder);
  IUvraObject* source = GetObjectProperty(project, u"Elements", elementHolder, {MacroCallArg::Text(element)});
  // Without the item's macros or the project's element the item stays in the menu, but no macro is
  // read into it.
  if (!macros || !source) return;
  MacroValue got;
  static_cast<void>(CallMethodByName(source, u"Get", &got));
  MacroObjectRef gotHolder;
  static_cast<void>(CallMethodByName(macros, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(got, gotHolder))}));
}

IUvraObject* AddItem(IUvraObject* menus, const std::u16string& caption, std::int32_t position,
                     MacroObjectRef& holder) {
  // May return null when the host hands back no object; both callers then leave the item without
  // its properties. The returned pointer is kept by holder, which has to outlive its use.
  MacroValue item;
  static_cast<void>(CallMethodByName(menus, u"AddItem", &item,
                                     {MacroCallArg::Text(caption.c_str()), MacroCallArg::Text(u""),
                                      MacroCallArg::Long(0), MacroCallArg::Long(position)}));
  return TakeObject(item, holder);
}

void AddFixedItem(IUvraObject* menus, const char16_t* caption, const char16_t* name, IUvraObject* project,
                  const char16_t* element) {
  MacroObjectRef holder;
  IUvraObject* item = AddItem(menus, caption, 1, holder);
  if (!item) return;
  static_cast<void>(PutPropertyByName(item, u"Name", {MacroCallArg::Text(name)}));
  static_cast<void>(PutPropertyByName(item, u"Message", {MacroCallArg::Text(kItemMessage)}));
  SetItemMacro(item, project, element);
}

void AddFolderMenuItem(IUvraObject* menus, const std::u16string& path, IUvraObject* project, std::int32_t position) {
  std::u16string caption;
  // The caption is shortened to fit the menu, while Command below holds the full path.
  // FindFolderMenuItem compares Command, so it finds the folder however its caption was cut.
  FitText(caption, path, kFitPathByFolders, kCaptionWidth, false);
  MacroObjectRef holder;
  IUvraObject* item = AddItem(menus, caption, position, holder);
  if (!item) return;
  static_cast<void>(PutPropertyByName(item, u"CommandType", {MacroCallArg::Long(kFolderCommandType)}));
  static_cast<void>(PutPropertyByName(item, u"Command", {MacroCallArg::Text(path.c_str())}));
  static_cast<void>(PutPropertyByName(item, u"Message", {MacroCallArg::Text(kItemMessage)}));
  SetItemMacro(item, project, kFolderElement);
}

bool FindFolderMenuItem(MacroObjectRef& out, IUvraObject* menus, const std::u16string& path) {
  MacroValue count;
  static_cast<void>(GetPropertyByName(menus, u"Count", count));
  const std::int32_t n = count.ToLong();
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue item;
    CallDefaultMember(menus, item, {MacroCallArg::Long(i)});
    MacroObjectRef holder;
    IUvraObject* object = TakeObject(item, holder);
    if (!object) continue;
    MacroValue command;
    static_cast<void>(GetPropertyByName(object, u"Command", command));
    if (command.Type() == kMacroEmpty || !SameFileName(ValueText(command), path)) continue;
    // The item is attached with a reference of its own, because holder gives up its reference when
    // this pass of the loop ends.
    out.Attach(object, true);
    return true;
  }
  return false;
}

// The registered folder's item put at the top of an open popup.
void AddToOpenMenu(std::int32_t kind, const std::u16string& path, bool wasListed) {
  MacroObjectRef barsHolder, projectHolder, barHolder, menusHolder;
  IUvraObject* menuBars = FindMenuBars(barsHolder);
  // A popup not built yet (or a host without menus) builds from the list
  // when first asked for.
  if (!menuBars || !MenuBarExists(menuBars, MenuName(kind))) return;
  IUvraObject* menus = MenusOfBar(menuBars, MenuName(kind), barHolder, menusHolder);
  IUvraObject* project = SystemProject(projectHolder);
  MacroObjectRef old;
  // The old item goes first, so a folder registered again does not appear twice.
  if (wasListed && FindFolderMenuItem(old, menus, path)) {
    static_cast<void>(CallMethodByName(old.Get(), u"Delete", nullptr));
  }
  static_cast<void>(PutPropertyByName(menus, u"Current", {MacroCallArg::Long(1)}));
  MacroValue count;
  static_cast<void>(GetPropertyByName(menus, u"Count", count));
  // Two items are just the fixed ones for registering and editing, since BuildFolderMenu adds a
  // separator only when there are folders. The first folder therefore brings the separator with
  // it. Current is set back to 1 afterwards, as it was before the separator was added.
  if (count.ToLong() == 2) {
    static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(2)}));
    static_cast<void>(PutPropertyByName(menus, u"Current", {MacroCallArg::Long(1)}));
  }
  AddFolderMenuItem(menus, path, project, 2);
}

void ShowFolderMessage(std::uint32_t code, const MacroValueRecord* inserts) {
  static_cast<void>(ShowErrorMessage(code, inserts, kMessageButtons, false));
}

// ---- By name ------------------------------------------------------------------------

void FilerSetFolderMenuModified(MacroArgList&, MacroValue&) { MarkFolderListChanged(kFolderList, false); }

void FilerSetUrlFolderMenuModified(MacroArgList&, MacroValue&) { MarkFolderListChanged(kUrlFolderList, false); }

}  // namespace

void GetFolderListPopup(std::int32_t kind, MacroValue& out) {
  MacroObjectRef barsHolder, projectHolder;
  IUvraObject* menuBars = MenuBarsOf(barsHolder);
  IUvraObject* project = SystemProject(projectHolder);
  if (MenuBarExists(menuBars, MenuName(kind))) {
    RefreshFolderMenu(kind, menuBars, project, MenuName(kind));
  } else {
    BuildFolderMenu(kind, menuBars, project, MenuName(kind));
  }
  MacroValue bar;
  // The bar is fetched by name after the refresh, which may have deleted the old one and made
  // another. out is changed last, so an error raised on the way leaves it as it was.
  CallDefaultMember(menuBars, bar, {MacroCallArg::Text(MenuName(kind))});
  out.Reset();
  MacroMoveValue(out, bar);
}

void LoadFolderList(std::int32_t kind, MacroValue& out) {
  MacroValue list;
  ReadFileSettingArray(ListKey(kind), list);
  // Settings that hold no array are treated as an empty list, which then receives its default
  // limit and is written back below.
  if (list.Type() != kMacroArray) {
    list.Reset();
    list.MakeArray();
  }
  bool added = false;
  if (!Has(list, kFolderCount)) {
    SetLongValue(list, kFolderCount, kDefaultFolderCount);
    added = true;
  }
  // Both stamps belong to the URL list, the one for ordinary folders too, so they are filled in
  // when that list is loaded and not with the ordinary one.
  if (kind == kUrlFolderList) {
    for (const char16_t* stamp : {kFolderListTime, kUrlFolderListTime}) {
      if (Has(list, stamp)) continue;
      SetLongValue(list, stamp, Tick());
      added = true;
    }
  }
  // Written back only when a default was missing. Otherwise each load of a list without stamps
  // would make up new ones, and a popup would look out of date every time.
  if (added) static_cast<void>(WriteFileSettingArray(ListKey(kind), list, true));
  out.Reset();
  MacroMoveValue(out, list);
}

// The URL list is loaded for either kind, because it holds both stamps; kind chooses which of the
// two is returned.
std::int32_t GetFolderListStamp(std::int32_t kind) {
  MacroValue list;
  LoadFolderList(kUrlFolderList, list);
  return LongValue(list, kind == kUrlFolderList ? kUrlFolderListTime : kFolderListTime);
}

void MarkFolderListChanged(std::int32_t kind, bool updateCache) {
  MacroValue list;
  LoadFolderList(kUrlFolderList, list);
  const std::int32_t now = Tick();
  SetLongValue(list, kind == kUrlFolderList ? kUrlFolderListTime : kFolderListTime, now);
  // With updateCache the popup's remembered stamp moves along with the stored one, which tells the
  // next refresh that the menu already shows the change.
  if (updateCache) MenuStamp(kind) = now;
  static_cast<void>(WriteFileSettingArray(kUrlFileListKey, list, false));
}

void BuildFolderMenu(std::int32_t kind, IUvraObject* menuBars, IUvraObject* project, const char16_t* menuName) {
  // An existing popup is left as it is, so a rebuild has to delete the old bar before it calls
  // this.
  if (MenuBarExists(menuBars, menuName)) return;
  MacroValue list;
  LoadFolderList(kind, list);
  // Remembering the stamp at this point ties the popup to the list just loaded, and the next
  // refresh compares against it.
  MenuStamp(kind) = GetFolderListStamp(kind);
  MacroValue bar;
  static_cast<void>(CallMethodByName(menuBars, u"Add", &bar,
                                     {MacroCallArg::Text(menuName), MacroCallArg::Long(kPopupKind)}));
  MacroObjectRef barHolder, menusHolder;
  IUvraObject* menus = Required(GetObjectProperty(Required(TakeObject(bar, barHolder)), u"Menus", menusHolder));
  std::int32_t added = 0;
  std::u16string path;
  // Folders are taken from Folder1 on until a number is missing. added serves both as the number
  // of the last folder and, below, as the sign that a separator is needed.
  while (FolderAt(list, added + 1, path)) {
    AddFolderMenuItem(menus, path, project, 1);
    ++added;
  }
  if (added > 0) static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(1)}));
  AddFixedItem(menus, kRegisterCaption, u"Regist", project, kRegisterElement);
  AddFixedItem(menus, kEditCaption, u"Edit", project, kEditElement);
}

void RefreshFolderMenu(std::int32_t kind, IUvraObject* menuBars, IUvraObject* project, const char16_t* menuName) {
  std::int32_t stamp = 0;
  if (kind == kUrlFolderList) {
    MacroValue list;
    LoadFolderList(kUrlFolderList, list);
    stamp = LongValue(list, kUrlFolderListTime);
  } else {
    stamp = GetFolderListStamp(kFolderList);
  }
  if (stamp == MenuStamp(kind)) return;
  MenuStamp(kind) = stamp;
  MacroValue bar;
  CallDefaultMember(menuBars, bar, {MacroCallArg::Text(menuName)});
  MacroObjectRef barHolder;
  // Deleting the old bar is what lets BuildFolderMenu go past its own test for an existing one.
  if (IUvraObject* old = TakeObject(bar, barHolder)) static_cast<void>(CallMethodByName(old, u"Delete", nullptr));
  BuildFolderMenu(kind, menuBars, project, menuName);
}

void RegisterFolderInList(std::int32_t kind, IUvraObject* fileView) {
  MacroValue shown;
  if (fileView) static_cast<void>(GetPropertyByName(fileView, u"Path", shown));
  std::u16string path = shown.Type() == kMacroEmpty ? std::u16string() : ValueText(shown);
  // A null view, a view without a path and an empty path all end in the same message.
  if (path.empty()) {
    ShowFolderMessage(kNoFolderToRegister, nullptr);
    return;
  }
  MacroValue list;
  if (kind == kUrlFolderList) {
    if (!IsURLPath(path)) {
      ShowFolderMessage(kNoFolderToRegister, nullptr);
      return;
    }
    ReplaceAllText(path, u"/", u"\\");
    LoadFolderList(kUrlFolderList, list);
  } else {
    kind = kFolderList;
    LoadFolderList(kFolderList, list);
  }
  const std::int32_t limit = LongValue(list, kFolderCount);
  const std::int32_t n = CountFolders(list);
  // A full list refuses even a folder it already holds.
  if (n >= limit) {
    ShowFolderMessage(kFolderListFull, nullptr);
    return;
  }
  std::u16string insert;
  FitText(insert, path, kFitQuotedPath, kCaptionWidth, false);
  MacroValue inserts, text;
  inserts.MakeArray();
  SetText(text, insert);
  MacroArray::SetByKey(inserts, u"FOLDER", text);
  if (ShowErrorMessage(kConfirmRegisterFolder, &inserts, kMessageButtons, false) != kAnswerYes) return;
  // n stays below the limit here, so the list cannot outgrow it: with a limit of 20 and 19 folders
  // listed, a new one becomes the twentieth.
  const bool wasListed = MoveFolderToTop(list, path, n) == 1;
  // The list has to be written before MarkFolderListChanged, which for URLs loads the same setting
  // again and stores a new stamp in it. In the other order this write would put the old stamp
  // back. The popup is patched in between, so the mark can pass true and spare a rebuild.
  static_cast<void>(WriteFileSettingArray(ListKey(kind), list, true));
  AddToOpenMenu(kind, path, wasListed);
  MarkFolderListChanged(kind, true);
}

std::u16string FolderKeyName(std::int32_t number) {
  // The digits are plain ASCII, so they can be widened one character at a time: 7 gives Folder7.
  const std::string digits = std::to_string(number);
  return std::u16string(kFolderHead) + std::u16string(digits.begin(), digits.end());
}

// Returns 1 when the path was already listed, otherwise 0. Registering B in A, B, C, D first
// closes the gap to A, C, D and drops Folder4, then moves everything down one place and writes B
// as Folder1, giving B, A, C, D. A new path skips the first part, and the list grows by one. n
// must be the number of folders the list holds.
std::int32_t MoveFolderToTop(MacroValue& list, const std::u16string& path, std::int32_t n) {
  std::int32_t listed = 0;
  std::u16string entry;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!FolderAt(list, i, entry) || !SameFileName(entry, path)) continue;
    listed = 1;
    for (std::int32_t j = i + 1; j <= n; ++j) {
      if (FolderAt(list, j, entry)) SetTextValue(list, FolderKeyName(j - 1), entry);
    }
    RemoveValue(list, FolderKeyName(n));
    --n;
    break;
  }
  // Runs from the last folder down, so each entry is copied on before its own place is
  // overwritten; going upwards would spread Folder1 over the whole list.
  for (std::int32_t j = n; j >= 1; --j) {
    if (FolderAt(list, j, entry)) SetTextValue(list, FolderKeyName(j + 1), entry);
  }
  SetTextValue(list, FolderKeyName(1), path);
  return listed;
}

bool IsURLPath(const std::u16string& path) {
  MacroValue type;
  static_cast<void>(
      CallMethodByName(GetDocumentUtility(), u"CheckPathType", &type, {MacroCallArg::Text(path.c_str())}));
  return type.ToLong() == docutil::kPathUrl;
}

// Puts both slots back to the value they have before a popup is built, so a popup that still
// exists no longer matches its stored tick and is rebuilt at the next refresh.
void ResetFolderMenuStamps() { gMenuStamp[0] = gMenuStamp[1] = -1; }

void BindFolderListFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERSETFOLDERMENUMODIFIED", &FilerSetFolderMenuModified));
  static_cast<void>(BindLibraryFunction(u"FILERSETURLFOLDERMENUMODIFIED", &FilerSetUrlFolderMenuModified));
}

}  // namespace mavo::mavolib
