#include "macro-library/appshell/registry_layer.h"

#include <functional>
#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArray;
using automation::MacroObjectRef;
using namespace platform;

namespace {

constexpr char16_t kGetBin[] = u"OVRegGetAArrayBin";
constexpr char16_t kSetBin[] = u"OVRegSetAArrayBin";
constexpr char16_t kGetPlain[] = u"OVRegGetAArray";
constexpr char16_t kSetPlain[] = u"OVRegSetAArray";
constexpr char16_t kGetEx[] = u"OVRegGetAArrayEx";
constexpr char16_t kSetEx[] = u"OVRegSetAArrayEx";
// Called with an argument list of its own: the value goes with its type.
constexpr char kSetString[] = "OVRegSetString";
constexpr char16_t kMergeFunction[] = u"ArraySrcOR";

constexpr char16_t kSystemLibrary[] = u"Lib_irgs";
constexpr char16_t kDialogLibrary[] = u"Lib_irgd";
constexpr char16_t kInitDefaults[] = u"InitRegistryDefaultData";
constexpr char16_t kRepairSystem[] = u"RepairRegDataS";
constexpr char16_t kRepairPaper[] = u"RepairRegDataSPaper";
constexpr char16_t kRepairDialog[] = u"RepairRegDataD";
constexpr char16_t kRepairCommonDialog[] = u"RepairRegDataD_COM";

// One read of the key through member into answer; when it raises, the error
// is the signal to repair, and the second read is not guarded.
void ReadWithRepair(IUvraObject* registry, const char16_t* member, const char16_t* key, MacroValue& answer,
                    const std::function<void()>& repair) {
  try {
    static_cast<void>(CallMethodByName(registry, member, &answer, {MacroCallArg::Text(key)}));
    return;
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
  repair();
  static_cast<void>(CallMethodByName(registry, member, &answer, {MacroCallArg::Text(key)}));
}

std::function<void()> RepairOf(KeyRepair repair, const char16_t* key) {
  return [repair, key] { RepairKey(repair, key); };
}

std::function<void()> RepairByName(const MacroStringRef& function, const char16_t* key) {
  return [&function, key] {
    const MacroCallArg args[] = {MacroCallArg::Text(key)};
    CallGlobalFunctionV(function, nullptr, 1, args);
  };
}

// The key's element of a read's answer (its values array), or null.
const MacroValueRecord* KeyElement(const MacroValueRecord& answer, const char16_t* key) {
  if (MacroTypeOf(answer.tag) != kMacroArray) return nullptr;
  return MacroArrayFindKey(answer, std::u16string_view(key));
}

// A new array holding a copy of the read's element, or an empty one.
void TakeValuesArray(const MacroValueRecord& answer, const char16_t* key, MacroValue& result) {
  result.Reset();
  const MacroValueRecord* element = KeyElement(answer, key);
  if (element && MacroTypeOf(element->tag) == kMacroArray) {
    MacroCopyValue(result, *element);
    return;
  }
  result.MakeArray();
}

// The key's values array read through member with repair, as a new array.
void ReadValuesArray(const char16_t* member, const char16_t* key, const std::function<void()>& repair,
                     MacroValue& result) {
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue answer;
  ReadWithRepair(host, member, key, answer, repair);
  TakeValuesArray(answer, key, result);
}

void RunRepair(const char16_t* library, bool prepareDefaults, const char16_t* function, const char16_t* key) {
  MacroObjectRef projects;
  IUvraObject* host = RequireHostObject(kHostProjects, projects);
  MacroValue current;
  static_cast<void>(GetPropertyByName(host, u"SystemCurrent", current));
  MacroObjectRef holder;
  IUvraObject* system = TakeObject(current, holder);
  if (!system) RaiseNotAvailable();
  static_cast<void>(CallMethodByName(system, u"LoadLibrary", nullptr, {MacroCallArg::Text(library)}));
  try {
    if (prepareDefaults) CallGlobalFunction(kInitDefaults, nullptr);
    CallGlobalFunction(function, nullptr, {MacroCallArg::Text(key)});
  } catch (...) {
    // The repair's error is the caller's; its library is not left loaded.
    try {
      static_cast<void>(CallMethodByName(system, u"UnLoadLibrary", nullptr, {MacroCallArg::Text(library)}));
    } catch (const MacroRuntimeError&) {
    }
    throw;
  }
  static_cast<void>(CallMethodByName(system, u"UnLoadLibrary", nullptr, {MacroCallArg::Text(library)}));
}

void WriteWrapped(const char16_t* member, const char16_t* key, const MacroValueRecord& values) {
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue local;
  const MacroValueRecord& resolved = ResolvedValue(values);
  MacroCopyValue(local, resolved);
  MacroValue wrapped;
  WrapUnderKey(wrapped, key, local);
  static_cast<void>(CallMethodByName(host, member, nullptr, {MacroCallArg::Text(key), MacroCallArg::Array(&wrapped)}));
}

}  // namespace

// ---- Repairs -----------------------------------------------------------------

void RepairSystemKey(const char16_t* key) { RunRepair(kSystemLibrary, true, kRepairSystem, key); }
void RepairPaperKey(const char16_t* key) { RunRepair(kSystemLibrary, true, kRepairPaper, key); }
void RepairDialogKey(const char16_t* key) { RunRepair(kDialogLibrary, false, kRepairDialog, key); }
void RepairCommonDialogKey(const char16_t* key) { RunRepair(kDialogLibrary, false, kRepairCommonDialog, key); }

void RepairKey(KeyRepair repair, const char16_t* key) {
  switch (repair) {
    case KeyRepair::kSystem: RepairSystemKey(key); return;
    case KeyRepair::kPaper: RepairPaperKey(key); return;
    case KeyRepair::kDialog: RepairDialogKey(key); return;
    case KeyRepair::kCommonDialog: RepairCommonDialogKey(key); return;
  }
}

// ---- One value, or the whole key -------------------------------------------

void ReadKeySetting(const char16_t* key, const MacroStringRef& name, MacroValue& result, KeyRepair repair) {
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue answer;
  ReadWithRepair(host, kGetBin, key, answer, RepairOf(repair, key));
  const MacroValueRecord* values = KeyElement(answer, key);
  const std::u16string_view wanted(name.GetText(), name.GetLength());
  if (wanted.empty()) {
    result.Reset();
    if (values && MacroTypeOf(values->tag) == kMacroArray) MacroCopyValue(result, *values);
    return;
  }
  const MacroValueRecord* found =
      values && MacroTypeOf(values->tag) == kMacroArray ? FindSettingValue(*values, wanted) : nullptr;
  if (!found) {
    result.Reset();
    return;
  }
  switch (MacroTypeOf(found->tag)) {
    case kMacroArray:
    case kMacroString:
    case kMacroLong:
      result.Reset();
      MacroCopyValue(result, *found);
      return;
    default: return;  // kept as it was
  }
}

void ReadKeyValues(const char16_t* key, KeyRepair repair, MacroValue& values) {
  ReadValuesArray(kGetBin, key, RepairOf(repair, key), values);
}

void ReadSystemSetting(const char16_t* suffix, const MacroStringRef& name, MacroValue& result) {
  const std::u16string key = std::u16string(kSystemSettingsKey) + suffix;
  ReadKeySetting(key.c_str(), name, result, KeyRepair::kSystem);
}

void WriteKeySetting(const char16_t* key, const MacroStringRef& name, const MacroValueRecord& value,
                     KeyRepair repair) {
  const std::uint32_t type = MacroTypeOf(value.tag);
  const std::u16string_view named(name.GetText(), name.GetLength());
  // A user's switch is kept as the long 0 or 1, the form settings store.
  const bool storable = type == kMacroLong || type == kMacroString || type == kMacroBool;
  if (!named.empty() ? !storable : type != kMacroArray) return;
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue answer;
  ReadWithRepair(host, kGetBin, key, answer, RepairOf(repair, key));
  MacroValue written;
  if (!named.empty()) {
    MacroValue values;
    TakeValuesArray(answer, key, values);
    MacroValueRecord* slot = SettingValueSlot(values, named);
    MacroResetValue(*slot);
    if (type == kMacroBool) {
      static_cast<MacroValue*>(slot)->SetLong(MacroRoutinesFor(value.tag).toBool(value) ? 1 : 0);
    } else {
      MacroCopyValue(*slot, value);
    }
    WrapUnderKey(written, key, values);
  } else {
    MacroValue merged;
    if (MacroTypeOf(answer.tag) == kMacroArray) {
      MacroCopyValue(merged, answer);
    } else {
      merged.MakeArray();
    }
    MacroValue given;
    WrapUnderKey(given, key, value);
    CallGlobalFunction(kMergeFunction, nullptr, {MacroCallArg::Reference(&merged), MacroCallArg::Reference(&given)});
    MacroCopyValue(written, ResolvedValue(merged));
  }
  static_cast<void>(CallMethodByName(host, kSetBin, nullptr, {MacroCallArg::Text(key), MacroCallArg::Array(&written)}));
}

void TakeArgumentByValue(const MacroArgList& args, std::uint32_t i, MacroValue& out) {
  out.Reset();
  const MacroValue* arg = args.GetArg(i);
  if (MacroTypeOf(arg->tag) == kMacroReference) {
    MacroValue view;
    view.CopyView(*arg);
    view.Validate();
    out.CopyView(*arg);  // the reference itself, which the setters do not write
    return;
  }
  MacroValue view;
  view.CopyViewDeref(*arg);
  MacroCopyValue(out, view);
}

void StoreKeySetting(MacroArgList& args, const char16_t* key, KeyRepair repair) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  MacroValue value;
  TakeArgumentByValue(args, 1, value);
  WriteKeySetting(key, name, value, repair);
}

void StoreSystemSetting(MacroArgList& args, const char16_t* suffix) {
  const std::u16string key = std::u16string(kSystemSettingsKey) + suffix;
  StoreKeySetting(args, key.c_str(), KeyRepair::kSystem);
}

// ---- Whole keys ----------------------------------------------------------------

void ReadRegistryArrayBin(const char16_t* key, const MacroStringRef& repairFunction, MacroValue& result) {
  ReadValuesArray(kGetBin, key, RepairByName(repairFunction, key), result);
}

void ReadRegistryArray(const char16_t* key, const MacroStringRef& repairFunction, MacroValue& result) {
  ReadValuesArray(kGetPlain, key, RepairByName(repairFunction, key), result);
}

void ReadRegistryArrayEx(const char16_t* key, MacroValue& result) {
  ReadValuesArray(kGetEx, key, RepairOf(KeyRepair::kSystem, key), result);
}

void WriteRegistryArrayBin(const char16_t* key, const MacroValueRecord& values) { WriteWrapped(kSetBin, key, values); }
void WriteRegistryArray(const char16_t* key, const MacroValueRecord& values) { WriteWrapped(kSetPlain, key, values); }

void WriteRegistryValueEx(const char16_t* key, const MacroStringRef& name, const MacroValueRecord& value) {
  if (name.GetLength() > 0) {
    MacroObjectRef registry;
    IUvraObject* host = RequireHostObject(kHostRegistry, registry);
    // The value goes as it is: the member's third argument takes its type.
    MacroArgList list(3);
    const MacroCallArg head[] = {MacroCallArg::Text(key), MacroCallArg::String(name)};
    CallArgsToArgList(list, 2, head);
    MacroCopyValue(*list.Slot(2), ResolvedValue(value));
    static_cast<void>(CallMethodByNameA(host, kSetString, &list, nullptr));
    return;
  }
  if (MacroTypeOf(ResolvedValue(value).tag) == kMacroArray) WriteWrapped(kSetEx, key, value);
}

void ReadKeyElement(const char16_t* key, KeyRepair repair, MacroValue& result) {
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  MacroValue answer;
  ReadWithRepair(host, kGetBin, key, answer, RepairOf(repair, key));
  const MacroValueRecord* element = KeyElement(answer, key);
  result.Reset();
  if (element) MacroCopyValue(result, *element);
}

void ReadCommonDialogArray(const char16_t* key, MacroValue& result) {
  ReadKeyElement(key, KeyRepair::kCommonDialog, result);
}

std::int32_t GetArrayLong(const MacroValueRecord& array, const char16_t* key) {
  const MacroValueRecord& resolved = ResolvedValue(array);
  if (MacroTypeOf(resolved.tag) != kMacroArray) return 0;
  const MacroValueRecord* element = MacroArrayFindKey(resolved, std::u16string_view(key));
  if (!element) return 0;
  return MacroRoutinesFor(element->tag).toLong(*element);
}

// ---- By name -------------------------------------------------------------------

namespace {

void TextArg(MacroArgList& args, std::uint32_t i, MacroStringRef& out) { args.GetArg(i)->ToString(out); }

void ReadRegDataBySprData(MacroArgList& args, MacroValue& result) {
  MacroStringRef key, repair;
  TextArg(args, 0, key);
  TextArg(args, 1, repair);
  ReadRegistryArrayBin(key.GetText(), repair, result);
}

// The by-name writers: the key, then the values taken by value.
template <void (*Write)(const char16_t*, const MacroValueRecord&)>
void WriteRegDataFromArgs(MacroArgList& args, MacroValue&) {
  MacroStringRef key;
  TextArg(args, 0, key);
  MacroValue values;
  TakeArgumentByValue(args, 1, values);
  Write(key.GetText(), values);
}

void RepairRegKeyDlg(MacroArgList& args, MacroValue&) {
  MacroStringRef key;
  TextArg(args, 0, key);
  RepairDialogKey(key.GetText());
}

void RegWriteDataFilter(MacroArgList& args, MacroValue& result) {
  MacroValue value;
  value.CopyViewDeref(ResolvedValue(*args.GetArg(0)));
  value.Validate();
  switch (value.Type()) {
    case kMacroBool: {
      const std::int32_t b = value.ToBool() ? 1 : 0;
      result.Reset();
      if (args.GetArg(1)->ToLong() == 1) {
        MacroStringRef text(b ? u"1" : u"0");
        result.SetString(text);
      } else {
        result.SetLong(b);
      }
      return;
    }
    case kMacroByte:
    case kMacroShort:
    case kMacroLong: {
      const std::int32_t n = value.ToLong();
      result.Reset();
      result.SetLong(n);
      return;
    }
    default: {
      MacroStringRef text;
      value.ToString(text);
      result.Reset();
      result.SetString(text);
      return;
    }
  }
}

}  // namespace

void BindRegistryLayerFunctions() {
  static_cast<void>(BindLibraryFunction(u"READREGDATABYSPRDATA", &ReadRegDataBySprData));
  static_cast<void>(BindLibraryFunction(u"WRITEREGDATABYARRAY", &WriteRegDataFromArgs<&WriteRegistryArray>));
  static_cast<void>(BindLibraryFunction(u"WRITEREGDATABYSPRDATA", &WriteRegDataFromArgs<&WriteRegistryArrayBin>));
  static_cast<void>(BindLibraryFunction(u"REPAIRREGKEYDLG", &RepairRegKeyDlg));
  static_cast<void>(BindLibraryFunction(u"REGWRITEDATAFILTER", &RegWriteDataFilter));
}

}  // namespace mavo::mavolib
