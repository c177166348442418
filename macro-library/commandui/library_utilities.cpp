#include "macro-library/commandui/library_utilities.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/storage/file_attributes.h"
#include "platform/system/pause.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kExistFile[] = u"ExistFile";
constexpr char16_t kGetFileState[] = u"GetFileState";
constexpr char16_t kTypeKey[] = u"TYPE";
constexpr char16_t kOpen[] = u"Open";
constexpr char16_t kClose[] = u"Close";
constexpr char16_t kGet[] = u"Get";
constexpr char16_t kElements[] = u"Elements";
constexpr char16_t kSystemCurrent[] = u"SystemCurrent";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kToolBars[] = u"ToolBars";
constexpr char16_t kMenuBars[] = u"MenuBars";
constexpr char16_t kMenus[] = u"Menus";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kName[] = u"Name";
constexpr char16_t kDelete[] = u"Delete";
constexpr char16_t kRemove[] = u"Remove";
constexpr char16_t kApplicationGlobal[] = u"APPLICATION";
constexpr char16_t kToolBoxFileKind[] = u"ToolBox";
constexpr char16_t kMenuFileKind[] = u"Menu";
constexpr std::int32_t kModeReadWrite = 0;
constexpr std::int32_t kModeWriteShared = 3;
constexpr std::int32_t kMenuFileStartMode = 1;
constexpr std::int32_t kToolBoxFileStartMode = 5;
constexpr std::int32_t kBusyTries = 4;
constexpr std::uint32_t kBusyPauseMs = 1000;

bool IsObjectValue(const MacroValueRecord& value) {
  return platform::MacroTypeOf(value.tag) == platform::kMacroObject && value.payload.object &&
         value.payload.object != platform::MacroNothing();
}

// A number of a class: code when the number is one of the class's, else
// kFileResultOther.
struct NumberCode {
  std::int32_t number;
  std::int32_t code;
};

std::int32_t CodeOfNumber(std::int32_t number, std::initializer_list<NumberCode> table) {
  for (const NumberCode& row : table) {
    if (row.number == number) return row.code;
  }
  return kFileResultOther;
}

std::u16string StatusText(const char16_t* member, MacroCallArgs args) {
  MacroObjectRef status;
  MacroValue answer;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), member, &answer, args));
  return ValueText(answer);
}

std::int32_t StatusLong(const char16_t* member, MacroCallArgs args) {
  MacroObjectRef status;
  MacroValue answer;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), member, &answer, args));
  return answer.ToLong();
}

MacroCallArg TextArg(const std::u16string& text) { return MacroCallArg::Text(text.c_str()); }

}  // namespace

// ---- Paths ---------------------------------------------------------------------

int IsExistingPathOfType(std::u16string_view path, std::int32_t type) {
  std::u16string copy(path);
  if (!copy.empty() && (copy.back() == u'\\' || copy.back() == u'/')) copy.pop_back();
  if (!CallGlobalBool(kExistFile, {TextArg(copy)})) return 0;
  MacroValue state;
  try {
    CallGlobalFunction(kGetFileState, &state, {TextArg(copy)});
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
  const std::uint32_t kind = state.Type();
  if (kind != platform::kMacroArray && (kind & 0xFF) != 18) return 0;
  MacroValue found;
  if (!GetArrayElement(state, found, {MacroCallArg::Text(kTypeKey)})) return 0;
  return found.Type() != platform::MacroTypeOf(platform::kTagEmpty) && found.ToLong() == type ? 1 : 0;
}

int IsExistingFile(std::u16string_view path) { return IsExistingPathOfType(path, kPathTypeFile); }

// ---- Project files -------------------------------------------------------------

void GetToolBoxFilePath(MacroStringRef& out) { GetGeneralFilesText(kToolBoxFileKind, out); }

void GetMenuFilePath(MacroStringRef& out) { GetGeneralFilesText(kMenuFileKind, out); }

IUvraObject* HeldObject(const MacroValue& project) {
  return project.Type() == platform::kMacroObject && project.payload.object != platform::MacroNothing()
             ? project.payload.object
             : nullptr;
}

void CloseHeldProject(MacroValue& project) {
  if (IUvraObject* p = HeldObject(project)) {
    try {
      static_cast<void>(CallMethodByName(p, kClose, nullptr));
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
    }
  }
  project.Reset();
}

std::int32_t MapRuntimeError(const platform::MacroRuntimeError& error) {
  const platform::MacroErrorDetails* details = platform::MacroCurrentErrorDetails(error.code());
  const std::int32_t number = details ? details->number : 0;
  if (IsErrorOfClass(error, kResourceErrorClass)) {
    return CodeOfNumber(number, {{332, kFileResultResource}, {1, kFileResultOutOfMemory}});
  }
  if (IsErrorOfClass(error, kBusyErrorClass)) return kFileResultBusy;
  if (IsErrorOfClass(error, kNotFoundErrorClass)) {
    return CodeOfNumber(number, {{320, kFileResultNotFound}, {321, kFileResultPathNotFound}});
  }
  if (IsErrorOfClass(error, kFileErrorClass)) {
    return CodeOfNumber(number, {{101, kFileResultFileError}, {322, kFileResultFileError}});
  }
  if (IsErrorOfClass(error, kAccessErrorClass)) {
    return CodeOfNumber(number, {{330, kFileResultAccess}, {351, kFileResultWriteRefused}});
  }
  if (IsErrorOfClass(error, kDiskErrorClass)) return CodeOfNumber(number, {{331, kFileResultDisk}});
  return kFileResultOther;
}

std::int32_t OpenProjectFile(std::u16string_view path, std::int32_t mode, std::int32_t, MacroValue& project) {
  MacroObjectRef projects;
  IUvraObject* all = TakeGlobalObject(kHostProjects, projects);
  if ((mode == kModeReadWrite || mode == kModeWriteShared) && platform::IsReadOnlyEntry(path)) {
    return kFileResultWriteRefused;
  }
  const std::u16string file(path);
  for (std::int32_t attempt = 1;; ++attempt) {
    try {
      if (!all) platform::MacroRaise(platform::DISP_E_MEMBERNOTFOUND);
      static_cast<void>(
          CallMethodByName(all, kOpen, &project, {MacroCallArg::Text(file.c_str()), MacroCallArg::Long(mode)}));
      return kFileResultOk;
    } catch (const platform::MacroRuntimeError& e) {
      if (IsErrorOfClass(e, kBusyErrorClass)) {
        platform::MacroClearLastError();
        if (attempt >= kBusyTries) {
          project.Reset();
          return kFileResultBusy;
        }
        platform::PauseMilliseconds(kBusyPauseMs);
        continue;
      }
      const std::int32_t code = MapRuntimeError(e);
      platform::MacroClearLastError();
      if (IsObjectValue(project)) {
        try {
          static_cast<void>(CallMethodByName(project.payload.object, kClose, nullptr));
        } catch (const platform::MacroRuntimeError&) {
          platform::MacroClearLastError();
        }
      }
      project.Reset();
      return code;
    }
  }
}

std::int32_t GetProjectElement(MacroValue& element, std::u16string_view name, std::int32_t kind, std::int32_t source,
                               MacroValue& project) {
  element.Reset();
  const std::u16string wanted(name);
  MacroValue found;
  if (source == kElementFromSystemProject) {
    MacroObjectRef elements;
    try {
      CallDefaultMember(GetSystemProjectElements(elements), found, {MacroCallArg::Text(wanted.c_str())});
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
      return kFileResultElementMissing;
    }
  } else if (source == kElementFromProjectFile) {
    // Only a project opened here is closed again: the caller goes on using its own.
    bool openedHere = false;
    if (!IsObjectValue(project)) {
      MacroStringRef path;
      if (kind == kProjectMenuFile) {
        GetMenuFilePath(path);
      } else {
        GetToolBoxFilePath(path);
      }
      const std::int32_t opened =
          OpenProjectFile(std::u16string_view(path.GetText(), path.GetLength()),
                          kind == kProjectMenuFile ? kMenuFileStartMode : kToolBoxFileStartMode, kind, project);
      if (opened != kFileResultOk) return opened;
      openedHere = true;
    }
    try {
      MacroObjectRef elements;
      CallDefaultMember(GetObjectProperty(project.payload.object, kElements, elements), found,
                        {MacroCallArg::Text(wanted.c_str())});
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
      if (openedHere) {
        static_cast<void>(CallMethodByName(project.payload.object, kClose, nullptr));
        project.Reset();
      }
      return kFileResultElementMissing;
    }
  } else {
    return kFileResultOk;
  }
  MacroObjectRef item;
  static_cast<void>(CallMethodByName(TakeObject(found, item), kGet, &element));
  return kFileResultOk;
}

int FindElementByName(IUvraObject* collection, std::u16string_view name, MacroObjectRef& element) {
  MacroStringRef wanted;
  const std::u16string text(name);
  wanted.SetFromText(text.c_str());
  for (std::int32_t i = GetLongProperty(collection, kCount); i >= 1; --i) {
    MacroValue item;
    CallDefaultMember(collection, item, {MacroCallArg::Long(i)});
    if (!TakeObject(item, element)) continue;
    MacroValue itemName;
    static_cast<void>(GetPropertyByName(element.Get(), kName, itemName));
    MacroStringRef got;
    itemName.ToString(got);
    if (got.EqualsString(wanted)) return 1;
  }
  element.Release();
  return 0;
}

int DeleteProjectElement(IUvraObject* collection, std::u16string_view name, std::int32_t how) {
  MacroObjectRef element;
  if (!FindElementByName(collection, name, element)) return 0;
  const std::u16string text(name);
  if (how == 1) {
    static_cast<void>(CallMethodByName(element.Get(), kDelete, nullptr));
  } else {
    static_cast<void>(CallMethodByName(collection, kRemove, nullptr, {MacroCallArg::Text(text.c_str())}));
  }
  return 1;
}

// ---- Host collections ------------------------------------------------------------

IUvraObject* GetSystemProject(MacroObjectRef& holder) {
  MacroObjectRef projects;
  return GetObjectProperty(TakeGlobalObject(kHostProjects, projects), kSystemCurrent, holder);
}

void GetSystemProjectCaption(MacroValue& caption) {
  MacroObjectRef system;
  caption.Reset();
  static_cast<void>(GetPropertyByName(GetSystemProject(system), kCaption, caption));
}

IUvraObject* GetSystemProjectElements(MacroObjectRef& holder) {
  MacroObjectRef system;
  return GetObjectProperty(GetSystemProject(system), kElements, holder);
}

IUvraObject* GetToolBarsObject(MacroObjectRef& holder) {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  return GetObjectProperty(application.Get(), kToolBars, holder);
}

IUvraObject* GetMenuBarsObject(MacroObjectRef& holder) {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  return GetObjectProperty(application.Get(), kMenuBars, holder);
}

IUvraObject* GetApplicationToolBars(MacroObjectRef& holder) {
  MacroObjectRef application;
  return GetObjectProperty(TakeGlobalObject(kApplicationGlobal, application), kToolBars, holder);
}

IUvraObject* GetApplicationMenuBars(MacroObjectRef& holder) {
  MacroObjectRef application;
  return GetObjectProperty(TakeGlobalObject(kApplicationGlobal, application), kMenuBars, holder);
}

IUvraObject* GetMenus(IUvraObject* menuOwner, MacroObjectRef& holder) {
  return GetObjectProperty(menuOwner, kMenus, holder);
}

// ---- The status object's names ---------------------------------------------------

std::u16string GetControlNameById(std::int32_t id) {
  return StatusText(u"GetName", {MacroCallArg::Long(id), MacroCallArg::Long(1)});
}

std::u16string GetCommandNameById(std::int32_t id) {
  return StatusText(u"GetName", {MacroCallArg::Long(id), MacroCallArg::Long(2)});
}

std::int32_t GetCommandIdByName(std::u16string_view name) {
  const std::u16string text(name);
  return StatusLong(u"GetCommandID", {TextArg(text), MacroCallArg::Long(2)});
}

std::int32_t GetCommandIdByControlName(std::u16string_view name) {
  const std::u16string text(name);
  return StatusLong(u"GetCommandID", {TextArg(text), MacroCallArg::Long(1)});
}

std::u16string GetMenuCaptionById(std::int32_t id) {
  return StatusText(u"GetMenuCaption", {MacroCallArg::Long(id), MacroCallArg::Long(3), MacroCallArg::Long(1)});
}

std::u16string GetHelpTextById(std::int32_t id) {
  return StatusText(u"GetHelpText", {MacroCallArg::Long(id), MacroCallArg::Long(3)});
}

std::int32_t GetHelpContextIdById(std::int32_t id) {
  return StatusLong(u"GetHelpContextID", {MacroCallArg::Long(id), MacroCallArg::Long(3)});
}

}  // namespace mavo::mavolib
