#include "macro-library/files/file_settings.h"

#include <optional>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/file_text.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kExtConvertAlias[] = u"\\OVVDA\\Etc\\ExtConvertMavo.6";
constexpr char16_t kFolderCount[] = u"FolderCount";
constexpr char16_t kFolderCountDefault[] = u"20";
constexpr char16_t kConvertFile[] = u"ConvertFile";

// The save-dialog option record, fields in the order the macros give them.
constexpr std::uint32_t kSaveOptionFields = 10;
constexpr std::uint32_t kSaveOptionRequired = 7;

struct LoadOption {
  std::u16string text1, text2;
};

// Module-wide, never destroyed with the statics: the release step empties
// it while the runtime lives.
struct FileSettingState {
  std::optional<LoadOption> loadOption;
  bool saveOptionSet = false;
  MacroValue saveOption[kSaveOptionFields];
  KeptObject dialogObject;
};

FileSettingState& State() { return ModuleState<FileSettingState>(); }

const char16_t* AliasOf(const char16_t* key) {
  return std::u16string_view(key) == kExtConvertAlias ? kExtConvertKey : key;
}

void RegistryCall(const char16_t* member, MacroValueRecord* result, MacroCallArgs args) {
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  static_cast<void>(CallMethodByName(host, member, result, args));
}

void ReadOnce(const char16_t* key, MacroValue& out) {
  MacroValue outer;
  RegistryCall(u"OVRegGetAArray", &outer, {MacroCallArg::Text(key)});
  MacroValue inner;
  inner.MakeArray();
  if (outer.Type() == kMacroArray) {
    if (const MacroValueRecord* found = MacroArrayFindKey(outer, std::u16string_view(key))) {
      const MacroValueRecord& values = ResolvedValue(*found);
      if (MacroTypeOf(values.tag) == kMacroArray) {
        inner.Reset();
        MacroCopyValue(inner, values);
      }
    }
  }
  out.Reset();
  MacroMoveValue(out, inner);
}

// ---- By name --------------------------------------------------------------------

void FilerSetRegistry(MacroArgList& args, MacroValue& result) {
  const std::u16string key = ArgumentText(args, 0);
  const MacroValueRecord& settings = ResolvedValue(*args.GetArg(1));
  const bool deleteFirst = args.GetArg(2)->ToBool();
  const std::int32_t written = WriteFileSettingArray(key.c_str(), settings, deleteFirst);
  result.Reset();
  result.SetLong(written);
}

void FilerGetRegistry(MacroArgList& args, MacroValue& result) {
  const std::u16string key = ArgumentText(args, 0);
  MacroValue values;
  ReadFileSettingArray(key.c_str(), values);
  result.Reset();
  MacroMoveValue(result, values);
}

void FilerGetCommonWorkDirectory(MacroArgList&, MacroValue& result) {
  std::u16string folder;
  GetCommonWorkDirectory(folder);
  SetResultText(result, folder);
}

void FilerSetLoadDialogOption(MacroArgList& args, MacroValue&) {
  State().loadOption = LoadOption{ArgumentText(args, 0), ArgumentText(args, 1)};
}

void FilerResetLoadDialogOption(MacroArgList&, MacroValue&) { State().loadOption.reset(); }

void ClearSaveOption() {
  FileSettingState& s = State();
  for (MacroValue& field : s.saveOption) field.Reset();
  s.saveOptionSet = false;
}

void FilerSetSaveDialogOption(MacroArgList& args, MacroValue&) {
  MacroValue fields[kSaveOptionFields];
  const std::uint32_t given = args.GetCount();
  SetText(fields[0], ArgumentText(args, 0));
  SetText(fields[1], ArgumentText(args, 1));
  // Both values are kept past the call, so a reference is followed to the
  // value it names rather than kept pointing into the caller.
  CopyArgumentValue(args, 2, fields[2]);
  CopyArgumentValue(args, 3, fields[3]);
  fields[4].SetBool(args.GetArg(4)->ToBool() ? 1 : 0);
  fields[5].SetBool(args.GetArg(5)->ToBool() ? 1 : 0);
  fields[6].SetLong(args.GetArg(6)->ToLong());
  fields[7].SetBool(given >= 8 && args.GetArg(7)->ToBool() ? 1 : 0);
  fields[8].SetLong(given >= 9 ? args.GetArg(8)->ToLong() : 0);
  SetText(fields[9], given >= 10 ? ArgumentText(args, 9) : std::u16string());
  ClearSaveOption();
  FileSettingState& s = State();
  for (std::uint32_t i = 0; i < kSaveOptionFields; ++i) MacroMoveValue(s.saveOption[i], fields[i]);
  s.saveOptionSet = true;
}

void FilerResetSaveDialogOption(MacroArgList&, MacroValue&) { ClearSaveOption(); }

void FilerGetSaveDialogOption(MacroArgList& args, MacroValue& result) {
  FileSettingState& s = State();
  result.Reset();
  if (!s.saveOptionSet) {
    result.SetBool(0);
    return;
  }
  const std::uint32_t given = args.GetCount();
  for (std::uint32_t i = 0; i < kSaveOptionFields; ++i) {
    if (i >= kSaveOptionRequired && i >= given) break;
    args.CopyArg(i, s.saveOption[i]);
  }
  result.SetBool(1);
}

void MavoSetDialogObject(MacroArgList& args, MacroValue&) {
  FileSettingState& s = State();
  s.dialogObject.Reset();
  MacroObjectRef holder;
  if (IUvraObject* object = TakeObject(*args.GetArg(0), holder)) s.dialogObject.Hold(object);
}

void MavoGetDialogObject(MacroArgList&, MacroValue& result) {
  result.Reset();
  IUvraObject* held = State().dialogObject.Get();
  result.SetObject(held ? held : MacroNothing(), automation::kObjectAddRef);
}

}  // namespace

std::int32_t WriteFileSettingArray(const char16_t* key, const MacroValueRecord& settings, bool deleteFirst) {
  if (MacroTypeOf(settings.tag) != kMacroArray) return kFileSettingNotArray;
  if (deleteFirst) RegistryCall(u"OVRegDelKey", nullptr, {MacroCallArg::Text(key)});
  MacroValue keys, size;
  CallGlobalFunction(u"ArrayIndex", &keys, {MacroCallArg::Array(&settings)});
  CallGlobalFunction(u"Size", &size, {MacroCallArg::Array(&keys)});
  // The first N keys in their order, whatever index the engine's list starts at.
  std::int32_t left = size.ToLong();
  MacroValue inner;
  inner.MakeArray();
  if (keys.Type() == kMacroArray) {
    MacroArrayVisit(keys, [&](std::int32_t, std::u16string_view, const MacroValueRecord& k) {
      if (left <= 0) return;
      --left;
      MacroValue element;
      MacroCopyValue(element, MacroArrayElement(settings, k));
      const std::u16string name = ValueText(k);
      MacroArray::SetByKey(inner, name.c_str(), element);
    });
  }
  MacroValue outer;
  outer.MakeArray();
  MacroArray::SetByKey(outer, key, inner);
  RegistryCall(u"OVRegSetAArray", nullptr, {MacroCallArg::Text(key), MacroCallArg::Array(&outer)});
  return kFileSettingWritten;
}

void ReadFileSettingArray(const char16_t* key, MacroValue& out) {
  key = AliasOf(key);
  try {
    ReadOnce(key, out);
    return;
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
  WriteDefaultFileSettings(key);
  ReadOnce(key, out);
}

void WriteDefaultFileSettings(const char16_t* key) {
  const std::u16string_view k(key);
  MacroValue outer;
  outer.MakeArray();
  MacroValue inner;
  inner.MakeArray();
  bool known = true;
  MacroValue value;
  if (k == kFileListKey || k == kUrlFileListKey) {
    SetText(value, kFolderCountDefault);
    MacroArray::SetByKey(inner, kFolderCount, value);
  } else if (k == kExtConvertKey) {
    SetText(value, u"");
    MacroArray::SetByKey(inner, kConvertFile, value);
  } else {
    known = false;
  }
  if (known) MacroArray::SetByKey(outer, key, inner);
  RegistryCall(u"OVRegSetAArray", nullptr, {MacroCallArg::Text(key), MacroCallArg::Array(&outer)});
}

void GetCommonWorkDirectory(std::u16string& out) {
  out.clear();
  MacroValue folder;
  try {
    RegistryCall(u"OVGetCommonWorkDirectory", &folder, {});
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return;
  }
  MacroStringRef text;
  folder.ToString(text);
  out.assign(text.GetText(), text.GetLength());
  AppendFolderSeparator(out);
}

bool GetLoadDialogOption(std::u16string& first, std::u16string& second) {
  const std::optional<LoadOption>& option = State().loadOption;
  if (!option) return false;
  first = option->text1;
  second = option->text2;
  return true;
}

void ReleaseFileSettingObjects() {
  FileSettingState& s = State();
  s.loadOption.reset();
  ClearSaveOption();
  s.dialogObject.Reset();
}

void BindFileSettingFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERSETREGISTRY", &FilerSetRegistry));
  static_cast<void>(BindLibraryFunction(u"FILERGETREGISTRY", &FilerGetRegistry));
  static_cast<void>(BindLibraryFunction(u"FILERGETCOMMONWORKDIRECTORY", &FilerGetCommonWorkDirectory));
  static_cast<void>(BindLibraryFunction(u"FILERSETLOADDIALOGOPTION", &FilerSetLoadDialogOption));
  static_cast<void>(BindLibraryFunction(u"FILERRESETLOADDIALOGOPTION", &FilerResetLoadDialogOption));
  static_cast<void>(BindLibraryFunction(u"FILERSETSAVEDIALOGOPTION", &FilerSetSaveDialogOption));
  static_cast<void>(BindLibraryFunction(u"FILERRESETSAVEDIALOGOPTION", &FilerResetSaveDialogOption));
  static_cast<void>(BindLibraryFunction(u"FILERGETSAVEDIALOGOPTION", &FilerGetSaveDialogOption));
  static_cast<void>(BindLibraryFunction(u"MAVO_SETDIALOGOBJECT", &MavoSetDialogObject));
  static_cast<void>(BindLibraryFunction(u"MAVO_GETDIALOGOBJECT", &MavoGetDialogObject));
}

}  // namespace mavo::mavolib
