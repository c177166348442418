#include "macro-library/commandui/library_release.h"

#include <array>

#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/dialog_data_table.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/palettes.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/menus/menu_merge.h"
#include "macro-library/commandui/pane_commands.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_execution.h"
#include "macro-library/core/macro_folder.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/core/message_file.h"
#include "macro-library/files/links/hyperlink_binding.h"

namespace mavo::mavolib {

namespace {

// The document's idle time from which the prefetch goes on, in the
// document's own unit.
constexpr std::int32_t kIdleEnough = 5;
constexpr std::int32_t kBackgroundRunning = -1;

std::int32_t gCountdown = kPrefetchIdleTicks;

void ReleaseApplicationObjects() {
  ReleaseAppStateObjects();
  ReleaseIconTableObject();
  ReleasePrinterObjects();
}

void ReleaseMacroRunnerObjects() {
  ReleaseMacroFolder();
  ReleaseSharedFunctionObjects();
}

void ReleasePrefetchUse() { ReleasePrefetchLibrary(0); }

// A block a call still uses goes with the module instead.
void ReleaseTempValueBlock() { static_cast<void>(ReleaseTempValues()); }

const std::array<LibraryReleaseStep, 13> kSteps{{
    {1, "the dialog-data cache", &ReleaseDialogDataCache},
    {2, "the tool-box command-identifier table", &FreeControlTable},
    {3, "the owner-draw, icon-table, paper, printer and application-property objects", &ReleaseApplicationObjects},
    {4, "the two labels of the dialog value controls", &ReleaseRangeLabels},
    {5, "the colour palettes", &ReleasePaletteObjects},
    {6, "the drawing-settings object", &ReleaseDrawingSettingsObject},
    {7, "the error-message object", &ReleaseLibraryMessageFile},
    {8, "the macro recorder", &ReleaseMacroRecorder},
    {9, "the automatic macros' collection", &ReleaseSystemMacros},
    {10, "the macro folder and the automatic-macro runner's objects", &ReleaseMacroRunnerObjects},
    // The menu merge's block is its room's; until that is built nothing of
    // it is held.
    {11, "the hyperlink library", &ReleaseHyperlinkLibrary},
    {12, "the menu merge's memory block", &ReleaseMergeState},
    {13, "the block of temporary macro values", &ReleaseTempValueBlock},
}};

}  // namespace

std::span<const LibraryReleaseStep> LibraryReleaseSteps() { return kSteps; }

void RunCommandUiReleaseSteps() {
  for (const LibraryReleaseStep& s : kSteps) {
    if (s.release) s.release();
  }
  ReleasePaneCommandState();
}

void IdlePrefetchStep() {
  if (HostMainWindow().id() == 0) return;
  if (HostWindowCount() > 0 && ActiveDocumentPassedTime() < kIdleEnough) return;
  if (gCountdown > 0) {
    --gCountdown;
    return;
  }
  if (gCountdown == 0) {
    static_cast<void>(BindPrefetchLibrary());
    gCountdown = kBackgroundRunning;
  }
  if (ReportPrefetchStage(kPrefetchStageIdle) != 0) {
    gCountdown = kPrefetchIdleTicks;
    ReleasePrefetchUse();
  }
}

std::int32_t PrefetchCountdown() { return gCountdown; }

void BindLibraryReleaseFunctions() { ShellServices().prefetchIdleStep = &IdlePrefetchStep; }

void ResetLibraryReleaseForTests() { gCountdown = kPrefetchIdleTicks; }

}  // namespace mavo::mavolib
