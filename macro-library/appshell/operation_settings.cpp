/*
 * Reads the stored settings and pushes them into the running application in a fixed order: key
 * style and function-key bar, window placement, window state, wait cursor, full screen, redrawing
 * and last the prefetch stage. Placement has two sources, the start values winning over the stored
 * state. The macro function and direct callers share one body, and nothing is kept here between
 * calls.
 */
#include "macro-library/appshell/operation_settings.h"

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/start_state.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kGeneralOperation[] = u"GETREGGENERALOPERATION";
constexpr char16_t kPaneCommon[] = u"GETREGPANECOMMON";
// A stored 2 is put to the host as 1. Only a stored 0 also brings place and size with it; other
// values go through unchanged.
constexpr std::int32_t kStoredMaximized = 2;
constexpr std::int32_t kMaximized = 1;
constexpr std::int32_t kPlaced = 0;

bool ApplicationTruth(IUvraObject* application, const char* name) {
  MacroValue value;
  static_cast<void>(GetPropertyByNameA(application, name, nullptr, value));
  return value.ToBool();
}

// A command-line value when given, else the stored one (only above 0 when
// positive is asked): nothing is written for a size the store has not.
void PlaceOne(IUvraObject* application, const char16_t* member, std::int32_t given, std::int32_t stored,
              bool onlyPositive) {
  // With nothing given and 0 stored, a positive-only member is left alone, while one without that
  // condition is put as 0.
  if (given != kPlacementUnset) return PutLongMember(application, member, given);
  if (onlyPositive && stored <= 0) return;
  PutLongMember(application, member, stored);
}

void InitAppOperation(MacroArgList&, MacroValue&) { ApplyOperationSettings(); }

}  // namespace

void ApplyOperationSettings() {
  MacroValue operation;
  ReadLibrarySetting(kGeneralOperation, nullptr, operation);
  ApplyKeyAssignment(GetArrayLong(operation, u"KeyAssignment"));
  CallShellService(ShellServices().setDisplayFunctionKey, GetArrayLong(operation, u"DisplayFunctionKey"));

  MacroObjectRef applicationRef;
  IUvraObject* application = TakeGlobalObject(kHostApplication, applicationRef);
  // When either is true the window state below is not put, though place and size still are.
  const bool servesOthers = ApplicationTruth(application, "RunEmbedded") || ApplicationTruth(application, "RunAutomation");

  MacroValue state;
  ReadAppStateSettings(MacroStringRef(u""), state);
  std::int32_t windowState = GetArrayLong(state, u"WindowState");
  if (windowState == kStoredMaximized) windowState = kMaximized;
  // Left and Top may rightly be 0 or negative, as on a monitor left of the main one, so only
  // Height and Width ask for a positive stored value.
  if (windowState == kPlaced) {
    const StartState& start = StartValues();
    PlaceOne(application, u"Left", start.startLeft, GetArrayLong(state, u"Left"), false);
    PlaceOne(application, u"Top", start.startTop, GetArrayLong(state, u"Top"), false);
    PlaceOne(application, u"Height", start.startHeight, GetArrayLong(state, u"Height"), true);
    PlaceOne(application, u"Width", start.startWidth, GetArrayLong(state, u"Width"), true);
  }
  if (!servesOthers) PutLongMember(application, u"WindowState", windowState);

  if (IUvraObject* cursor = CreateWaitCursor()) {
    // The holder must have the cursor before the creating reference is given back on the next
    // line. When no cursor is made, the steps below still run.
    HoldStartupWaitCursor(cursor);
    cursor->Release();
  }

  MacroValue pane;
  ReadLibrarySetting(kPaneCommon, nullptr, pane);
  SetFullScreen(GetArrayLong(pane, u"FullScreen") != 0);

  // A host that refuses this put does not stop start-up: the runtime error is caught and the last
  // error cleared. Other exception types still pass out.
  try {
    PutBoolMember(application, u"AutoRedraw", true);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  applicationRef.Release();
  // Reported last, so the stage is told only when no step above has raised. The answer is not
  // needed here.
  static_cast<void>(ReportPrefetchStage(kPrefetchStageOperationReady));
}

void BindOperationSettingsFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITAPPOPERATION", &InitAppOperation));
}

}  // namespace mavo::mavolib
