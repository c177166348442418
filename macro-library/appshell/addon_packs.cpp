#include "macro-library/appshell/addon_packs.h"

#include <string>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kCommandSetSuffix[] = u"CommandSet";
constexpr char16_t kStartupPrefix[] = u"STARTUP_";
constexpr char16_t kCommandSetElement[] = u"CommandSet";
constexpr std::int32_t kOpenMode = 1;

struct Component {
  std::u16string name;
  std::u16string path;
};

// The registered components in the array's own order; none when the key
// cannot be read or holds no list.
std::vector<Component> RegisteredComponents() {
  std::vector<Component> out;
  try {
    MacroObjectRef registry;
    MacroValue answer;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostRegistry, registry), u"OVRegGetAArray", &answer,
                                       {MacroCallArg::Text(kAddOnRegistrationKey)}));
    if (answer.Type() != platform::kMacroArray) return out;
    const MacroValueRecord* list = FindSettingValue(answer, kAddOnRegistrationKey);
    if (!list) return out;
    MacroValue view;
    view.CopyViewDeref(*list);
    if (view.Type() != platform::kMacroArray) return out;
    platform::MacroArrayVisit(view, [&out](std::int32_t index, std::u16string_view key, const MacroValueRecord& value) {
      MacroValue name;
      name.SetLong(index);
      out.push_back({key.empty() ? ValueText(name) : std::u16string(key), ValueText(value)});
    });
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    out.clear();
  }
  return out;
}

bool HasElement(IUvraObject* elements, const std::u16string& name) {
  const std::int32_t count = GetLongProperty(elements, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue element;
    CallDefaultMember(elements, element, {MacroCallArg::Long(i)});
    MacroObjectRef holder;
    if (GetTextProperty(TakeObject(element, holder), u"Name") == name) return true;
  }
  return false;
}

void AddComponent(const Component& c, IUvraObject* projects, IUvraObject* commandSet, IUvraObject* system) {
  MacroObjectRef project;
  std::u16string commandSetName, startupName;
  try {
    MacroValue opened;
    static_cast<void>(CallMethodByName(projects, u"Open", &opened,
                                       {MacroCallArg::Text(c.path.c_str()), MacroCallArg::Long(kOpenMode)}));
    IUvraObject* p = TakeObject(opened, project);
    static_cast<void>(PutPropertyByName(p, u"Name", {MacroCallArg::Text(c.name.c_str())}));
    MacroObjectRef elementsRef;
    IUvraObject* elements = GetObjectProperty(p, u"Elements", elementsRef);
    commandSetName = c.name + kCommandSetSuffix;
    {
      MacroObjectRef source;
      IUvraObject* set = ProjectElementObject(elements, kCommandSetElement, source);
      static_cast<void>(CallMethodByName(commandSet, u"Attach", nullptr,
                                         {MacroCallArg::Text(commandSetName.c_str()), MacroCallArg::Object(set)}));
    }
    startupName = kStartupPrefix + c.name;
    if (!HasElement(elements, startupName)) return;
    MacroObjectRef source;
    IUvraObject* startup = ProjectElementObject(elements, startupName.c_str(), source);
    static_cast<void>(CallMethodByName(system, u"LoadLibrary", nullptr,
                                       {MacroCallArg::Text(startupName.c_str()), MacroCallArg::Object(startup)}));
    CallGlobalFunction(startupName.c_str(), nullptr);
    static_cast<void>(CallMethodByName(system, u"UnLoadLibrary", nullptr, {MacroCallArg::Text(startupName.c_str())}));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // The undoing must not stop the next component either.
    try {
      if (project.Get()) static_cast<void>(CallMethodByName(project.Get(), u"Close", nullptr));
      project.Release();
      static_cast<void>(CallMethodByName(commandSet, u"Detach", nullptr, {MacroCallArg::Text(commandSetName.c_str())}));
      static_cast<void>(CallMethodByName(system, u"UnLoadLibrary", nullptr, {MacroCallArg::Text(startupName.c_str())}));
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
    }
  }
}

void AddComponentFunction(MacroArgList&, MacroValue&) { AddRegisteredComponents(); }

}  // namespace

void AddRegisteredComponents() {
  const std::vector<Component> components = RegisteredComponents();
  if (components.empty()) return;
  try {
    MacroObjectRef applicationRef, commandSetRef, projectsRef, systemRef;
    IUvraObject* application = TakeGlobalObject(kHostApplication, applicationRef);
    IUvraObject* commandSet = GetObjectProperty(application, u"CommandSet", commandSetRef);
    IUvraObject* projects = TakeGlobalObject(kHostProjects, projectsRef);
    IUvraObject* system = GetObjectProperty(projects, u"SystemCurrent", systemRef);
    for (const Component& c : components) {
      if (!c.path.empty()) AddComponent(c, projects, commandSet, system);
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void BindAddOnPackFunctions() {
  static_cast<void>(BindLibraryFunction(u"VAPP_ADDCOMPONENT", &AddComponentFunction));
}

}  // namespace mavo::mavolib
