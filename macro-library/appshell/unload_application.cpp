#include "macro-library/appshell/unload_application.h"

#include <cstdint>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/close_window.h"
#include "macro-library/appshell/font_career.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kEngineInited[] = u"IsME_Inited";
constexpr char16_t kCloseMacroApps[] = u"ME_CloseMacApps";
constexpr char16_t kPostcardProject[] = u"POSTCARD";
constexpr char16_t kClosePostcardToolBox[] = u"PC_CloseToolBox";
constexpr char16_t kClosePostcardProject[] = u"ClosePCProjFile";
constexpr std::int32_t kSystemLibraryTool3 = 15;
constexpr std::int32_t kToolBoxWriteBackAtEnd = 1;

// Whether the host's projects hold the postcard project (a look that
// raises finds none).
bool HasPostcardProject() {
  try {
    MacroObjectRef projects, project;
    MacroValue found;
    CallDefaultMember(TakeGlobalObject(kHostProjects, projects), found, {MacroCallArg::Text(kPostcardProject)});
    return TakeObject(found, project) != nullptr;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return false;
  }
}

void ClosePostcardTools() {
  if (!HasPostcardProject()) return;
  CallGlobalFunction(kClosePostcardToolBox, nullptr, {MacroCallArg::Long(1)});
  CallGlobalFunction(kClosePostcardToolBox, nullptr, {MacroCallArg::Long(2)});
  AcquireSystemLibrary(kSystemLibraryTool3);
  CallGlobalFunction(kClosePostcardProject, nullptr);
  ReleaseSystemLibrary(kSystemLibraryTool3);
}

// The user's macro file, saved when it changed, unless its load failed at
// start-up (it would be saved over with an empty collection). A collection
// never made holds no changes and is not made for the look.
void SaveMacroFileIfLoaded() {
  if (CloseQueryState().macroFileLoadFailed != 0) return;
  IUvraObject* macros = GetSystemMacrosIfMade();
  if (!macros || GetTextProperty(macros, u"FullName").empty()) return;
  static_cast<void>(SaveSystemMacroFile(0));
}

// Steps 2 to 9: everything the stationary manager skips.
void CloseApplicationParts(MacroObjectRef& cursor) {
  if (CallGlobalBool(kEngineInited)) CallGlobalFunction(kCloseMacroApps, nullptr);
  const CloseState& s = CloseQueryState();
  if (s.loggingOff == 0 && s.lastWindowClosing == 0 && s.avoidAutoMacro == 0) RunAutoMacro(kAutoExit);
  cursor.Attach(CreateWaitCursor(), false);
  if (!IsAppFullScreen()) SaveAppState();
  SaveFontCareer();
  SaveMacroFileIfLoaded();
  ResetToolboxFontBoxes();
  CallShellService(ShellServices().writeBackToolBoxMenuElements, kToolBoxWriteBackAtEnd);
  CloseIconTable();
  ClosePostcardTools();
  SavePaperInformation();
}

}  // namespace

void UnloadApplication() {
  MacroObjectRef cursor;
  if (!IsStationaryManagerMode()) CloseApplicationParts(cursor);
  MacroObjectRef application, timers;
  application.Attach(GetApplicationObject(), false);
  static_cast<void>(CallMethodByName(GetObjectProperty(application.Get(), kHostTimers, timers), u"Clear", nullptr));
  cursor.Release();
  PutBoolMember(application.Get(), u"Visible", false);
}

}  // namespace mavo::mavolib
