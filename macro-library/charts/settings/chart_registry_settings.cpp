#include "macro-library/charts/settings/chart_registry_settings.h"

#include <functional>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kSystemLibrary[] = u"Lib_irg";
constexpr char16_t kDefaultsFunction[] = u"CVL_QuerySystemRegData";

// work with "Lib_irg" loaded in the current system project; it is unloaded
// again on every way out, an error of work passing on after that.
void WithChartLibrary(const std::function<void()>& work) {
  MacroObjectRef projectsHolder, systemHolder;
  IUvraObject* projects = RequireHostObject(kHostProjects, projectsHolder);
  IUvraObject* system = GetObjectProperty(projects, u"SystemCurrent", systemHolder);
  if (!system) RaiseNotAvailable();
  static_cast<void>(CallMethodByName(system, u"LoadLibrary", nullptr, {MacroCallArg::Text(kSystemLibrary)}));
  try {
    work();
  } catch (...) {
    try {
      static_cast<void>(CallMethodByName(system, u"UnloadLibrary", nullptr, {MacroCallArg::Text(kSystemLibrary)}));
    } catch (const platform::MacroRuntimeError&) {
    }
    throw;
  }
  static_cast<void>(CallMethodByName(system, u"UnloadLibrary", nullptr, {MacroCallArg::Text(kSystemLibrary)}));
}

void ReadRecord(const char16_t* key, MacroValue& out) {
  const MacroStringRef defaults(kDefaultsFunction);
  WithChartLibrary([&] { ReadRegistryArrayBin(key, defaults, out); });
}

template <const char16_t* Key>
void ReaderFunction(MacroArgList& args, MacroValue& result) {
  // The argument is taken as text and has no say.
  MacroStringRef unused;
  args.GetArg(0)->ToString(unused);
  ReadRecord(Key, result);
}

template <const char16_t* Key>
void WriterFunction(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  MacroValue value;
  TakeArgumentByValue(args, 1, value);
  StoreChartRegistryRecord(Key, name.GetText(), value);
}

}  // namespace

void GetRegisteredChartAttributes(MacroValue& out) { ReadRecord(kChartAttributeKey, out); }
void GetRegisteredDefaultGallery(MacroValue& out) { ReadRecord(kChartDefaultGalleryKey, out); }

void StoreChartRegistryRecord(const char16_t* key, const char16_t* name, const MacroValueRecord& value) {
  MacroValue record;
  const MacroValueRecord& given = Dereferenced(value);
  if (name && *name) {
    ReadRecord(key, record);
    if (record.Type() != platform::kMacroArray) {
      record.Reset();
      record.MakeArray();
    }
    MacroValue element;
    platform::MacroCopyValue(element, given);
    automation::MacroArray::SetByKey(record, name, element);
  } else {
    platform::MacroCopyValue(record, given);
  }
  WriteRegistryArrayBin(key, record);
}

void BindChartRegistryFunctions() {
  static_cast<void>(BindLibraryFunction(u"CVL_GETREGCHARTATR", &ReaderFunction<kChartAttributeKey>));
  static_cast<void>(BindLibraryFunction(u"CVL_GETREGCHARTDEFGALLERY", &ReaderFunction<kChartDefaultGalleryKey>));
  static_cast<void>(BindLibraryFunction(u"CVL_SETREGCHARTATR", &WriterFunction<kChartAttributeKey>));
  static_cast<void>(BindLibraryFunction(u"CVL_SETREGCHARTDEFGALLERY", &WriterFunction<kChartDefaultGalleryKey>));
}

}  // namespace mavo::mavolib
