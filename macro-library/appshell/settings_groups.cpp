#include "macro-library/appshell/settings_groups.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/auto_backup.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/files/recent_files.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

// Local folders take the platform's separator; registry paths keep theirs.
constexpr char16_t kFolderSeparator[] = u"/";
constexpr char16_t kFrameDecorationKey[] = u"\\COMMON\\FrameDecoration";
constexpr char16_t kUserHomeKey[] = u"\\COMMON\\UserHomeDirectory";
constexpr char16_t kSetupFolderKey[] = u"\\COMMON\\Setup\\Folder";
constexpr char16_t kServerKeyHead[] = u"HKEY_LOCAL_MACHINE\\Software\\Classes\\";
constexpr char16_t kServerKeyTail[] = u"\\Protocol\\StdFileEditing\\server";
constexpr char16_t kHistorySuffix[] = u"\\File\\History";
constexpr char16_t kHistoryFirstEntry[] = u"Path1";

struct SettingsGroup {
  const char16_t* getter;  // null: no by-name getter
  const char16_t* setter;
  const char16_t* suffix;
};

// The groups below the per-user system key.
constexpr SettingsGroup kGroups[] = {
    {u"GETREGGENERALOPERATION", u"SETREGGENERALOPERATION", u"\\General\\Operation"},
    {u"GETREGGENERALFILES", u"SETREGGENERALFILES", u"\\General\\File"},
    {u"GETREGFILEOPTION", u"SETREGFILEOPTION", u"\\File\\Option"},
    {u"GETREGFILEHISTORY", u"SETREGFILEHISTORY", kHistorySuffix},
    {nullptr, u"SETREGAPPSTATE", u"\\State"},
    {u"GETREGPANECOMMON", u"SETREGPANECOMMON", u"\\Pane\\Common"},
    {u"GETREGPANEDRAFT", u"SETREGPANEDRAFT", u"\\Pane\\Draft"},
    {u"GETREGPANEIMAGE", u"SETREGPANEIMAGE", u"\\Pane\\Image"},
    {u"GETREGPANEPRINT", u"SETREGPANEPRINT", u"\\Pane\\Print"},
    {u"GETREGPANEGRID", u"SETREGPANEGRID", u"\\Pane\\Grid"},
    {u"GETREGEDITSETUP", u"SETREGEDITSETUP", u"\\Document\\EditSetup"},
    {u"GETREGUNDO", u"SETREGUNDO", u"\\Document\\Undo"},
    {u"GETREGNUMBERING", u"SETREGNUMBERING", u"\\Document\\Numbering"},
    {u"GETREGNUMBERINGREFER", u"SETREGNUMBERINGREFER", u"\\Document\\NumberingRefer"},
    {u"GETREGPAGEREFER", u"SETREGPAGEREFER", u"\\Document\\PageRefer"},
    {u"GETREGFOOTNOTE", u"SETREGFOOTNOTE", u"\\Document\\Footnote"},
};
constexpr std::size_t kGroupCount = std::size(kGroups);
constexpr std::size_t kFileOptionGroup = 2;
constexpr std::size_t kFileHistoryGroup = 3;
constexpr std::size_t kAppStateGroup = 4;

void NameArg(MacroArgList& args, MacroStringRef& name) { args.GetArg(0)->ToString(name); }

template <std::size_t I>
void GroupGetter(MacroArgList& args, MacroValue& result) {
  MacroStringRef name;
  NameArg(args, name);
  ReadSystemSetting(kGroups[I].suffix, name, result);
  // A recent-file list without its first entry counts as damaged.
  if constexpr (I == kFileHistoryGroup) {
    if (name.GetLength() > 0 || result.Type() != kMacroArray || FindSettingValue(result, kHistoryFirstEntry)) return;
    const std::u16string key = std::u16string(kSystemSettingsKey) + kHistorySuffix;
    RepairSystemKey(key.c_str());
    ReadSystemSetting(kGroups[I].suffix, name, result);
  }
}

template <std::size_t I>
void GroupSetter(MacroArgList& args, MacroValue&) {
  StoreSystemSetting(args, kGroups[I].suffix);
  if constexpr (I == kFileHistoryGroup) RefreshHistoryMenus(MacroValue::SharedEmpty());
  if constexpr (I == kFileOptionGroup) ArmAutoBackupInterval(nullptr);
}

template <std::size_t I>
void BindGroup() {
  if constexpr (kGroups[I].getter != nullptr) {
    static_cast<void>(BindLibraryFunction(kGroups[I].getter, &GroupGetter<I>));
  }
  static_cast<void>(BindLibraryFunction(kGroups[I].setter, &GroupSetter<I>));
}

template <std::size_t... I>
void BindGroups(std::index_sequence<I...>) {
  (BindGroup<I>(), ...);
}

// ---- The printer paper list ----------------------------------------------------

void GetRegPrintPaper(MacroArgList& args, MacroValue& result) {
  MacroStringRef name;
  NameArg(args, name);
  ReadKeySetting(kPaperSettingsKey, name, result, KeyRepair::kPaper);
}

void SetRegPrintPaper(MacroArgList& args, MacroValue&) { StoreKeySetting(args, kPaperSettingsKey, KeyRepair::kPaper); }

// Only a paper entry (a text) is removed; the write's failure is not reported.
void DeleteRegPaperItem(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  NameArg(args, name);
  MacroValue values;
  ReadKeyValues(kPaperSettingsKey, KeyRepair::kPaper, values);
  const std::u16string_view wanted(name.GetText(), name.GetLength());
  if (wanted.empty()) return;
  const MacroValueRecord* found = FindSettingValue(values, wanted);
  if (!found || MacroTypeOf(found->tag) != kMacroString) return;
  MacroValue kept;
  kept.MakeArray();
  MacroArrayVisit(values, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& element) {
    if (&element == found) return;
    MacroValue copy;
    MacroCopyValue(copy, element);
    MacroValueRecord* slot = key.empty() ? MacroArraySlotByIndex(kept, index) : MacroArraySlotByKey(kept, key);
    MacroMoveValue(*slot, copy);
  });
  try {
    WriteRegistryArrayBin(kPaperSettingsKey, kept);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
}

// ---- Frame decorations -----------------------------------------------------------

void GetRegFrameDecoration(MacroArgList&, MacroValue& result) {
  result.Reset();
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue count, names;
  try {
    static_cast<void>(CallMethodByName(host, u"OVRegGetKeyNum", &count, {MacroCallArg::Text(kFrameDecorationKey)}));
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return;
  }
  const std::int32_t n = count.ToLong();
  if (n <= 0) return;
  try {
    static_cast<void>(CallMethodByName(host, u"OVRegGetSubkey", &names, {MacroCallArg::Text(kFrameDecorationKey)}));
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return;
  }
  const MacroValueRecord* list =
      names.Type() == kMacroArray ? MacroArrayFindKey(names, std::u16string_view(kFrameDecorationKey)) : nullptr;
  if (!list || MacroTypeOf(list->tag) != kMacroArray) return;
  MacroValue all;
  all.MakeArray();
  for (std::int32_t i = 1; i <= n; ++i) {
    const MacroValueRecord* entry = MacroArrayFindIndex(*list, i);
    MacroStringRef name;
    if (entry) {
      MacroValue view;
      view.CopyView(*entry);
      view.ToString(name);
    }
    const std::u16string sub = std::u16string(kFrameDecorationKey) + u"\\" + name.GetText();
    MacroValue answer;
    static_cast<void>(CallMethodByName(host, u"OVRegGetAArrayBin", &answer, {MacroCallArg::Text(sub.c_str())}));
    MacroValue values;
    const MacroValueRecord* element =
        answer.Type() == kMacroArray ? MacroArrayFindKey(answer, std::u16string_view(sub)) : nullptr;
    if (element) MacroCopyValue(values, *element);
    MacroArray::SetByKey(all, name.GetText(), values);
  }
  MacroCopyValue(result, all);
}

void SetRegFrameDecoration(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  NameArg(args, name);
  MacroValue values;
  TakeArgumentByValue(args, 1, values);
  const std::u16string key = std::u16string(kFrameDecorationKey) + u"\\" + name.GetText();
  WriteRegistryArrayBin(key.c_str(), values);
}

// ---- Folders ---------------------------------------------------------------------

void SetText(MacroValue& result, const std::u16string& text) {
  MacroStringRef s(text.c_str());
  result.Reset();
  result.SetString(s);
}

void UserHomeDirectory(std::u16string& out) {
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue settings, home;
  try {
    static_cast<void>(CallMethodByName(host, u"OVRegGetAArrayEx", &settings, {MacroCallArg::Text(kUserHomeKey)}));
    static_cast<void>(CallMethodByName(host, u"OVGetHomeDir", &home));
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    ApplicationPath(out);
    return;
  }
  MacroStringRef text;
  home.ToString(text);
  out.assign(text.GetText(), text.GetLength());
  out += kFolderSeparator;
}

void GetUserHomeDirectory(MacroArgList&, MacroValue& result) {
  std::u16string home;
  UserHomeDirectory(home);
  SetText(result, home);
}

void AplibRegGetHomeDir(MacroArgList& args, MacroValue& result) {
  std::u16string home;
  UserHomeDirectory(home);
  MacroValue text;
  SetText(text, home);
  if (args.GetCount() > 0) args.CopyArg(0, text);
  result.Reset();
  result.SetBool(1);
}

// The shared folder of that kind with a separator appended; false when the
// setting holds no text.
bool SetupFolder(const MacroStringRef& kind, std::u16string& out) {
  MacroValue folder;
  ReadRegistryString(folder, kSetupFolderKey, kind);
  if (folder.Type() != kMacroString) return false;
  MacroStringRef text;
  folder.ToString(text);
  out.assign(text.GetText(), text.GetLength());
  out += kFolderSeparator;
  return true;
}

void SearchFolderPath2(MacroArgList& args, MacroValue& result) {
  MacroStringRef kind;
  NameArg(args, kind);
  std::u16string folder;
  if (!SetupFolder(kind, folder)) {
    result.Reset();
    return;
  }
  SetText(result, folder);
}

void AplibRegSearchFolderPath(MacroArgList& args, MacroValue& result) {
  MacroStringRef kind;
  NameArg(args, kind);
  std::u16string folder;
  GetCommonSetupFolder(kind, folder);
  MacroValue text;
  SetText(text, folder);
  if (args.GetCount() > 1) args.CopyArg(1, text);
  result.Reset();
  result.SetBool(1);
}

void SearchFilePath(MacroArgList& args, MacroValue& result) {
  MacroStringRef className;
  NameArg(args, className);
  const std::u16string key = std::u16string(kServerKeyHead) + className.GetText() + kServerKeyTail;
  MacroValue server;
  const MacroStringRef defaultValue;
  ReadRegistryString(server, key.c_str(), defaultValue);
  if (server.Type() == kMacroString) {
    result.Reset();
    MacroCopyValue(result, server);
    return;
  }
  MacroValue profile;
  CallGlobalFunction(u"GetProfile", &profile,
                     {MacroCallArg::Text(u"Ruzo10w.INI"), MacroCallArg::Text(u"環境"), MacroCallArg::Text(u"")});
  MacroStringRef text;
  profile.ToString(text);
  if (text.GetLength() == 0) return;
  result.Reset();
  result.SetString(text);
}

}  // namespace

void ReadAppStateSettings(const MacroStringRef& name, MacroValue& result) {
  ReadSystemSetting(kGroups[kAppStateGroup].suffix, name, result);
}

void ReadRegistryString(MacroValue& result, const char16_t* key, const MacroStringRef& name) {
  result.Reset();
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  try {
    static_cast<void>(
        CallMethodByName(host, u"OVRegGetString", &result, {MacroCallArg::Text(key), MacroCallArg::String(name)}));
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    result.Reset();
  }
}

void ApplicationPath(std::u16string& out) {
  out.clear();
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  if (!application.Get()) return;
  MacroValue path;
  static_cast<void>(GetPropertyByName(application.Get(), u"Path", path));
  MacroStringRef text;
  path.ToString(text);
  out.assign(text.GetText(), text.GetLength());
}

void GetCommonSetupFolder(const MacroStringRef& kind, std::u16string& out) {
  if (!SetupFolder(kind, out)) ApplicationPath(out);
}

void BindSettingsGroupFunctions() {
  BindGroups(std::make_index_sequence<kGroupCount>());
  static_cast<void>(BindLibraryFunction(u"GETREGPRINTPAPER", &GetRegPrintPaper));
  static_cast<void>(BindLibraryFunction(u"SETREGPRINTPAPER", &SetRegPrintPaper));
  static_cast<void>(BindLibraryFunction(u"DELETEREGPAPERITEM", &DeleteRegPaperItem));
  static_cast<void>(BindLibraryFunction(u"GETREGFRAMEDECORATION", &GetRegFrameDecoration));
  static_cast<void>(BindLibraryFunction(u"SETREGFRAMEDECORATION", &SetRegFrameDecoration));
  static_cast<void>(BindLibraryFunction(u"GETUSERHOMEDIRECTORY", &GetUserHomeDirectory));
  static_cast<void>(BindLibraryFunction(u"APLIB_REGGETHOMEDIR", &AplibRegGetHomeDir));
  static_cast<void>(BindLibraryFunction(u"SEARCHFOLDERPATH2", &SearchFolderPath2));
  static_cast<void>(BindLibraryFunction(u"APLIB_REGSEARCHFOLDERPATH", &AplibRegSearchFolderPath));
  static_cast<void>(BindLibraryFunction(u"SEARCHFILEPATH", &SearchFilePath));
}

}  // namespace mavo::mavolib
