/*
 * Follows a chart's in-place activation. On a start the checks run first, then the item and its
 * Object go into the shared chart cache, the chart menu bar and tool box come up and the chart
 * project is opened; on an end the cache is emptied and the main menu bar returns. A switch of
 * windows uses the same state: it comes back in through the document's active item and goes out
 * through the cached frame. BindChartActivationServices connects all this to the host's events.
 */
#include "macro-library/charts/chart_activation.h"

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/charts/drawing/chart_drawing_mode.h"
#include "macro-library/commandui/menus/inplace_menus.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/toolbox/toolbox_display.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kChartClass[] = u"OV.Chart.1";
constexpr char16_t kChartMenuBar[] = u"グラフメニュー";
constexpr char16_t kMainMenuBar[] = u"ﾒｲﾝﾒﾆｭｰ";
constexpr char16_t kChartToolBox[] = u"グラフ";
constexpr char16_t kChartDrawingToolBox[] = u"グラフ作図";
constexpr char16_t kChartProjectFile[] = u"Ovchart.mpj";
constexpr char16_t kProgramFolderKind[] = u"Mavowin8";
constexpr const char16_t* kChartSystemLibraries[] = {u"Glb_zukei"};
constexpr std::uint32_t kNoChartProject = 0x01011454;
constexpr std::int32_t kChartEditingQueue = 99;
constexpr std::int32_t kChartToolCommand = 790;
constexpr std::int32_t kButtonSet = 1;
constexpr std::int32_t kOpenMode = 1;
constexpr std::int32_t kDeactivateKeepingFrame = 1;

// Folder and file name are joined with nothing between them, so the folder text has to end with
// its own separator.
std::u16string ChartProjectPath() {
  std::u16string folder;
  GetCommonSetupFolder(automation::MacroStringRef(kProgramFolderKind), folder);
  return folder + kChartProjectFile;
}

// Chart editing may start while the status object exists with queue 99 not set.
bool ChartEditingAllowed() {
  MacroObjectRef status;
  IUvraObject* s = TakeGlobalObject(kHostMavoStatus, status);
  if (!s) return false;
  MacroValue queued;
  static_cast<void>(CallMethodByName(s, u"GetGrayoutQueue", &queued, {MacroCallArg::Long(kChartEditingQueue)}));
  return !queued.ToBool();
}

// Only the lookup by name is guarded here; an error raised by Activate itself goes on to the
// caller.
void ActivateMenuBar(IUvraObject* bars, const char16_t* name) {
  MacroValue bar;
  MacroObjectRef held;
  try {
    CallDefaultMember(bars, bar, {MacroCallArg::Text(name)});
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();  // a bar that is not there is not activated
    return;
  }
  static_cast<void>(CallMethodByName(TakeObject(bar, held), u"Activate", nullptr));
}

// The chart project, opened with its system libraries unless it is open.
void OpenChartProject(const std::u16string& path) {
  MacroObjectRef projects;
  IUvraObject* all = TakeGlobalObject(kHostProjects, projects);
  if (!all) return;
  MacroValue found;
  try {
    CallDefaultMember(all, found, {MacroCallArg::Text(kChartProject)});
    MacroObjectRef held;
    // A project found under this name ends the work: neither the opening nor the library loading
    // is repeated. A lookup that raises an error, or answers with no object, falls through to the
    // opening below.
    if (TakeObject(found, held)) return;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  // What cannot be opened or loaded is not reported: editing goes on with what there is.
  try {
    MacroValue opened;
    static_cast<void>(CallMethodByName(all, u"Open", &opened, {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(kOpenMode)}));
    MacroObjectRef project;
    LoadChartSystemLibraries(all, TakeObject(opened, project));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// Embedded items of another class are passed over without a message. For a chart, both refusals
// come before the cache, menus or tool box are touched, so a refused start leaves nothing to undo.
void StartChartEditing(IUvraObject* bars, IUvraObject* item) {
  if (GetTextProperty(item, u"ProgID") != kChartClass) return;
  const bool allowed = ChartEditingAllowed();
  const std::u16string path = ChartProjectPath();
  if (!allowed || !CallGlobalBool(u"ExistFile", {MacroCallArg::Text(path.c_str())})) {
    static_cast<void>(ShowErrorMessage(kNoChartProject, nullptr, kButtonSet, false));
    return;
  }
  // The cache is filled before the menu and tool box are set up, so anything they run that asks
  // for the active chart gets this one.
  SetActiveChart(item);
  MakeGraphMenu();
  ActivateMenuBar(bars, kChartMenuBar);
  static_cast<void>(SetToolBoxDisplay(kChartToolBox, true));
  if (HasToolBoxControl(kChartToolCommand)) SetToolBoxControlValue(kChartToolCommand, 0, nullptr);
  OpenChartProject(path);
}

void EndChartEditing(IUvraObject* bars) {
  MacroObjectRef chart;
  IUvraObject* object = GetActiveChartObject(chart);
  // The frame is tested as well as the object because SetActiveChart can keep an item that gave no
  // Object, and the main menu must come back for that one too. With both empty no chart was being
  // edited, and the menus stay as they are.
  if (!object && !ChartCache().frame) return;
  // Figure mode has to end while the chart is still in the cache; after ReleaseActiveChart a
  // lookup of the active chart finds nothing.
  if (object && GetLongProperty(object, u"FigureExist") != 0) EndChartFigureMode();
  // This function's own reference goes before the cache's, so it does not keep the chart alive
  // while the menus change.
  chart.Release();
  ReleaseActiveChart();
  ActivateMenuBar(bars, kMainMenuBar);
  static_cast<void>(SetToolBoxDisplay(kChartToolBox, false));
  static_cast<void>(SetToolBoxDisplay(kChartDrawingToolBox, false));
}

void FrameActivationService(std::int32_t active, const platform::MacroValueRecord& frame) {
  MacroObjectRef item;
  OnChartFrameActiveChanged(active != 0, TakeObject(frame, item));
}

// The window deactivation's step: the cache's frame told to deactivate.
void DeactivateChartFrameService() { static_cast<void>(DeactivateActiveChart()); }

}  // namespace

// Without the host's menu bars neither direction does anything, and the cache stays as it was. A
// start with a null item is ignored, while an end never looks at item and works from the cache
// alone.
void OnChartFrameActiveChanged(bool active, IUvraObject* item) {
  MacroObjectRef bars;
  IUvraObject* menuBars = TakeGlobalObject(kHostMenuBars, bars);
  if (!menuBars) return;
  if (active) {
    if (item) StartChartEditing(menuBars, item);
    return;
  }
  EndChartEditing(menuBars);
}

// The caller must hold its own reference to item across the call: the earlier references are
// released before the new one is taken, and item may be the very object the cache held.
void SetActiveChart(IUvraObject* item) {
  ReleaseActiveChart();
  if (!item) return;
  ChartObjectCache& cache = ChartCache();
  item->AddRef();
  cache.frame = item;
  MacroObjectRef object;
  if (IUvraObject* chart = GetObjectProperty(item, u"Object", object)) {
    // The holder gives up its reference when it goes out of scope, so the cache needs one of its
    // own.
    chart->AddRef();
    cache.object = chart;
  }
}

void ReleaseActiveChart() {
  ChartObjectCache& cache = ChartCache();
  static_cast<void>(ReleaseInterfaceSlot(cache.object));
  static_cast<void>(ReleaseInterfaceSlot(cache.frame));
}

void GetChartSystemLibraryNames(MacroValue& out) {
  out.Reset();
  out.MakeArray();
  // Numbering must start at 1 and have no gaps, because LoadChartSystemLibraries counts up from 1
  // and stops at the first missing element. With the single name here it loads element 1 and ends
  // at 2.
  std::int32_t index = 1;
  for (const char16_t* name : kChartSystemLibraries) {
    MacroValue text;
    automation::MacroStringRef s(name);
    text.SetString(s);
    automation::MacroArray::SetByIndex(out, index++, text);
  }
}

// Looks up each library name in the project's Elements, takes the object its Get method answers
// with, and hands name and object to LoadLibrary. An element that yields no object is skipped like
// a missing one, and the remaining names are still tried.
void LoadChartSystemLibraries(IUvraObject* projects, IUvraObject* project) {
  if (!projects || !project) return;
  MacroObjectRef elements, system;
  IUvraObject* all = GetObjectProperty(project, u"Elements", elements);
  IUvraObject* current = GetObjectProperty(projects, u"SystemCurrent", system);
  MacroValue names;
  GetChartSystemLibraryNames(names);
  for (std::int32_t i = 1;; ++i) {
    MacroValue name;
    if (!GetArrayElement(names, name, {MacroCallArg::Long(i)})) break;
    const std::u16string text = ValueText(name);
    MacroValue element;
    try {
      CallDefaultMember(all, element, {MacroCallArg::Text(text.c_str())});
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();  // a library the project lacks is left out
      continue;
    }
    MacroObjectRef held, codeHeld;
    IUvraObject* e = TakeObject(element, held);
    if (!e) continue;
    MacroValue code;
    static_cast<void>(CallMethodByName(e, u"Get", &code));
    static_cast<void>(CallMethodByName(current, u"LoadLibrary", nullptr,
                                       {MacroCallArg::Text(text.c_str()), MacroCallArg::Object(TakeObject(code, codeHeld))}));
  }
}

void ReactivateActiveChart() {
  // The guard covers the whole restart as well as the search for the active item, so a runtime
  // error halfway through StartChartEditing ends here and is cleared.
  try {
    MacroObjectRef document, objects, active;
    IUvraObject* doc = TakeGlobalObject(kHostDocument, document);
    IUvraObject* item = GetObjectProperty(GetObjectProperty(doc, u"OLEObjects", objects), u"ActiveItem", active);
    if (item && GetTextProperty(item, u"ProgID") == kChartClass) OnChartFrameActiveChanged(true, item);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

// Only asks the frame to deactivate; the cache stays filled. Emptying it is left to
// EndChartEditing, which runs when the change is reported through OnChartFrameActiveChanged.
std::int32_t DeactivateActiveChart() {
  platform::IUnknown* held = ChartCache().frame;
  if (!held) return 0;
  MacroObjectRef frame;
  held->AddRef();  // the query releases what it is given: the cache keeps its own
  frame.Attach(platform::QueryUvraObject(held), false);
  return CallMethodByName(frame.Get(), u"Deactivate", nullptr, {MacroCallArg::Long(kDeactivateKeepingFrame)});
}

void BindChartActivationServices() {
  HostEventServices().chartFrameActivation = &FrameActivationService;
  ShellServiceSlots& s = ShellServices();
  // The same function serves this slot and refreshActiveChartState, so a state refresh also runs
  // the full start of chart editing, checks included.
  s.reactivateActiveChart = &ReactivateActiveChart;
  s.deactivateChartFrame = &DeactivateChartFrameService;
  s.refreshActiveChartState = &ReactivateActiveChart;
}

}  // namespace mavo::mavolib
