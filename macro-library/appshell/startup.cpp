/*
 * Brings up the macro system when the host calls the bound INITIALIZETOLV function, and supplies
 * the macro-list loader and the stationary-manager answer to other parts through their slots. The
 * start runs as one straight sequence in which later steps use the macros, settings and variables
 * that earlier ones put in place. Steps report failure as a message code, which is turned into a
 * raised macro error to leave the sequence. BindStartupFunctions has to run before any of this can
 * be reached.
 */
#include "macro-library/appshell/startup.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/operation_settings.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/startup_interface.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kMacros[] = u"Macros";
constexpr char16_t kReadFrom[] = u"ReadFrom";
constexpr char16_t kStationaryManager[] = u"IsStationaryManager";
constexpr char16_t kMacroSiteList[] = u"xovGetList";
constexpr std::int32_t kListMode = 1;
constexpr std::int32_t kFunctionModeMacros = 1;

// The second value means something only once the first, the known flag, is 1.
StartupState gState{0, 0};

// Reads Script from the element itself, without the Get that ProjectElementObject makes. The text
// is returned by value, so it outlasts the holder.
std::u16string ElementScript(IUvraObject* elements, const char16_t* name) {
  MacroValue element;
  CallDefaultMember(elements, element, {MacroCallArg::Text(name)});
  MacroObjectRef holder;
  return GetTextProperty(TakeObject(element, holder), u"Script");
}

void ReadMacrosInto(IUvraObject* owner, IUvraObject* source) {
  MacroObjectRef macros;
  static_cast<void>(CallMethodByName(GetObjectProperty(owner, kMacros, macros), kReadFrom, nullptr,
                                     {MacroCallArg::Object(source)}));
}

// The engine keeps its previous reference list when it refuses this one.
void GiveTypeLibraryReference() {
  // The one step of the start whose macro errors are swallowed here: the error is cleared and the
  // sequence goes on to InitMacrosManage.
  try {
    MacroObjectRef engine;
    IUvraObject* macroEngine = TakeGlobalObject(kHostMacroEngine, engine);
    MacroValue list;
    list.MakeArray();
    // The value comes before its indices, which count from 1. Row 1 describes the single library:
    // the id in column 1, major version 8 in column 2, minor version 0 in column 3.
    SetArrayElement(list, MacroCallArg::Text(kHostTypeLibraryId), {MacroCallArg::Long(1), MacroCallArg::Long(1)});
    SetArrayElement(list, MacroCallArg::Long(kHostTypeLibraryMajor), {MacroCallArg::Long(1), MacroCallArg::Long(2)});
    SetArrayElement(list, MacroCallArg::Long(kHostTypeLibraryMinor), {MacroCallArg::Long(1), MacroCallArg::Long(3)});
    static_cast<void>(PutPropertyByName(macroEngine, u"Referencelist", {MacroCallArg::Array(&list)}));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void RaiseWhenFailed(std::int32_t code) {
  if (code != 0) RaiseStartupFailure(code);
}

void InitializeToLv(MacroArgList&, MacroValue&) {
  // These holders stand at function level because application and elements are used by steps
  // further down. Objects needed for one step get a holder in a block of their own and are let go
  // when it ends.
  MacroObjectRef applicationRef, projectsRef, systemRef, elementsRef;
  IUvraObject* application = TakeGlobalObject(kHostApplication, applicationRef);
  IUvraObject* projects = GetObjectProperty(application, kHostProjects, projectsRef);
  IUvraObject* system = GetObjectProperty(projects, u"SystemCurrent", systemRef);
  IUvraObject* elements = GetObjectProperty(system, u"Elements", elementsRef);
  {
    MacroObjectRef source;
    ReadMacrosInto(application, ProjectElementObject(elements, u"APPLICATION", source));
  }
  // Each name serves twice: it picks the element in the system project and the host global that
  // receives that element's macros.
  for (const char16_t* name : {kHostWindows, kHostMenuBars, kHostStatusBar}) {
    MacroObjectRef source, global;
    IUvraObject* from = ProjectElementObject(elements, name, source);
    ReadMacrosInto(TakeGlobalObject(name, global), from);
  }
  PutBoolMember(application, u"AutoRedraw", true);
  {
    // The settings go over as the element's script text, not as an object as the macros do.
    const std::u16string settings = ElementScript(elements, u"Project_Setting");
    MacroObjectRef workPlace;
    static_cast<void>(CallMethodByName(GetObjectProperty(application, kHostWorkPlace, workPlace), u"LoadSettings",
                                       nullptr, {MacroCallArg::Text(settings.c_str())}));
  }
  GiveTypeLibraryReference();
  CallGlobalFunction(u"InitMacrosManage", nullptr);
  {
    MacroObjectRef source, commandSet;
    IUvraObject* from = ProjectElementObject(elements, u"MavoProject_Command", source);
    static_cast<void>(CallMethodByName(GetObjectProperty(application, u"CommandSet", commandSet), kReadFrom, nullptr,
                                       {MacroCallArg::Object(from)}));
  }
  MacroValue ignored;
  CallLibraryFunction(u"INITAPPVARIABLE", ignored, {});
  static_cast<void>(SetTolvFunctionMode(kFunctionModeMacros));
  static_cast<void>(InitializeStatusObject());
  SetGrayoutQueueIds({kStartupGrayoutCommand});
  InitializeStatusBar();
  // Only this one code stops the start here; any other answer lets it go on, unlike
  // RaiseWhenFailed, which raises for every code but 0.
  if (LoadMacroFileList() == static_cast<std::int32_t>(kMessageMacroListFailed)) {
    // Must come before the raise, since nothing after the raise runs.
    CallLibraryFunction(u"SETMACROFILELOADFAILED", ignored, {});
    RaiseStartupFailure(static_cast<std::int32_t>(kMessageMacroListFailed));
  }
  // A stationary manager start skips the tool-box file here and the menus below, but runs the
  // other steps. An unbound slot raises "not done", which ends the start just as a failure code
  // does.
  if (!IsStationaryManagerModeOnce()) RaiseWhenFailed(CallShellService(HostEventServices().loadStartupToolBoxFile));
  {
    MacroObjectRef bar;
    PutBoolMember(GetObjectProperty(application, kHostStatusBar, bar), u"Visible", true);
  }
  static_cast<void>(PutPropertyByName(application, u"Caption", {MacroCallArg::Text(kProductName)}));
  if (!IsStationaryManagerModeOnce()) RaiseWhenFailed(InitializeMenus());
  ApplyOperationSettings();
}

// Repeats just the function-mode step of the full start.
void InitAppProp(MacroArgList&, MacroValue&) { static_cast<void>(SetTolvFunctionMode(kFunctionModeMacros)); }

bool CachedStationaryManagerMode() { return IsStationaryManagerModeOnce(); }

}  // namespace

bool IsStationaryManagerModeOnce() {
  if (gState.stationaryManagerKnown) return gState.stationaryManager != 0;
  MacroObjectRef application;
  MacroValue answer;
  // If this call raises, the known flag is still 0 and the next caller asks the application again.
  // The flag is therefore set last, after the answer is stored.
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostApplication, application), kStationaryManager, &answer));
  gState.stationaryManager = answer.ToBool() ? 1 : 0;
  gState.stationaryManagerKnown = 1;
  return gState.stationaryManager != 0;
}

std::int32_t LoadMacroList(const std::u16string& file) {
  // A plain pointer that this function owns: unlike the objects kept in holders, it needs the
  // Release at the end.
  IUvraObject* site = nullptr;
  try {
    site = CreateMacroSiteObject();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  if (!site) return static_cast<std::int32_t>(kMessageMacroSiteFailed);
  std::int32_t code = 0;
  try {
    MacroValue list;
    // The list itself is thrown away. What counts is whether asking for it raises, which shows if
    // the file can be read.
    static_cast<void>(CallMethodByName(site, kMacroSiteList, &list,
                                       {MacroCallArg::Text(file.c_str()), MacroCallArg::Long(kListMode)}));
  } catch (const platform::MacroRuntimeError& e) {
    // The error is cleared and becomes a return code, so control still reaches the Release below.
    platform::MacroClearLastError();
    if (e.code() == kMacroListUnreadable) {
      code = static_cast<std::int32_t>(InitComplete() ? kMessageMacroListFailedLater : kMessageMacroListFailed);
    } else {
      code = static_cast<std::int32_t>(kMessageMacroSiteFailed);
    }
  }
  site->Release();
  return code;
}

void RaiseStartupFailure(std::int32_t code) {
  MacroObjectRef engine, errorRef;
  IUvraObject* macroEngine = TakeGlobalObject(kHostMacroEngine, engine);
  MacroValue made;
  static_cast<void>(CallMethodByName(macroEngine, u"CreateErrorObject", &made));
  IUvraObject* error = TakeObject(made, errorRef);
  MacroValue number;
  number.SetLong(code);
  // The error's message is the code turned into text, not a sentence for the user.
  const std::u16string text = ValueText(number);
  static_cast<void>(PutPropertyByName(error, u"Message", {MacroCallArg::Text(text.c_str())}));
  static_cast<void>(CallMethodByName(error, u"Raise", nullptr));
}

void BindStartupFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITIALIZETOLV", &InitializeToLv));
  static_cast<void>(BindLibraryFunction(u"INITAPPPROP", &InitAppProp));
  MacroNeighbours().isStationaryManagerMode = &CachedStationaryManagerMode;
  // Set before the next line, which copies this slot; both places then hold the same function.
  ShellServices().loadMacroList = [](const std::u16string& path) { return LoadMacroList(path); };
  MacroNeighbours().loadMacroList = ShellServices().loadMacroList;
}

StartupState StartupStateForTests() { return gState; }

// Also forgets the cached answer, so the next question goes to the application again.
void ResetStartupForTests() { gState = StartupState{0, 0}; }

}  // namespace mavo::mavolib
