/*
 * Runs the drawing mode of the active chart. Starting it asks the chart for its Figure, puts that
 * in the shared figure holder and restores the remembered settings onto it; ending it saves the
 * settings while the figure is still held, then lets it go. In between, the kind functions clear
 * the selection, switch the figure's edit mode and record the kind under kChartDrawingRecord,
 * where later checks find it. Functions that work on the figure fetch it from the holder again and
 * stop when there is none.
 */
#include "macro-library/charts/drawing/chart_drawing_mode.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/drawing/arrow_line_attributes.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_settings_records.h"
#include "macro-library/charts/drawing/simple_drawing_tools.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/toolbox_display.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "platform/com/unknown.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kChartDrawingToolBox[] = u"グラフ作図";
constexpr char16_t kConcentricHint[] = u"CTRL:同心円";
constexpr char16_t kArrowDialog[] = u"G_Arrow";
constexpr char16_t kSelectionCommand[] = u"ｸﾞﾗﾌ簡易作図図形指定";
constexpr char16_t kLineCommand[] = u"ｸﾞﾗﾌ簡易作図直線";
constexpr std::uint32_t kNoFigureSelected = 50732414;
constexpr std::int32_t kLineButton = 791;
constexpr std::int32_t kPolylineButton = 795;

// A tool box control that is not registered is skipped, so the mode also works when its buttons
// are absent.
void PressIfRegistered(std::int32_t command, std::int32_t value) {
  if (HasToolBoxControl(command)) SetToolBoxControlValue(command, value, nullptr);
}

// Deselects the chart's figures; false, the window's last error shown, when refused.
bool ClearChartSelection(IUvraObject* figure) {
  MacroObjectRef range;
  GetObjectProperty(figure, u"Range", range);
  // ClearSelect answers 0 for a refusal, and callers must then leave the edit mode as it is.
  if (CallLong(range.Get(), u"ClearSelect") != 0) return true;
  ShowWindowErrorIfAny();
  return false;
}

}  // namespace

// A chart whose FigureExist is not 0 answers 1 at once: nothing is started, held or restored a
// second time. That answer does not prove that a figure is held, which is why callers still ask
// GetChartFigure afterwards.
std::int32_t StartChartFigureMode() {
  MacroObjectRef chartHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return 0;
  if (GetLongProperty(chart, u"FigureExist") != 0) return 1;
  static_cast<void>(SetToolBoxDisplay(kChartDrawingToolBox, true));
  PressIfRegistered(kChartDrawModeButton, 1);
  static_cast<void>(CallMethodByName(chart, u"FigureStart", nullptr, {MacroCallArg::Long(1)}));
  MacroObjectRef figure;
  // A chart that gave no figure has no drawing mode to go on with.
  if (!GetObjectProperty(chart, u"Figure", figure)) return 0;
  // The figure must be held before the settings are restored, because RestoreChartDrawingSettings
  // takes it from the holder and does nothing without one.
  SetChartFigure(figure.Get());
  SetRightStatusText(kConcentricHint);
  RestoreChartDrawingSettings();
  MacroObjectRef arrow;
  const std::int32_t side = GetLongProperty(GetObjectProperty(figure.Get(), u"ArrowStyle", arrow), u"ArrowSide");
  // The list index is one above the side: side 0 selects index 1 and side 2 selects index 3.
  // ChartArrowTool undoes the same shift with which - 1. The side is read after the restore, so
  // the list shows the remembered arrow.
  SetToolBoxControlIndex(kChartArrowControl, static_cast<std::int16_t>(side + 1));
  return 1;
}

void EndChartFigureMode() {
  ResetChartDrawingButtons();
  PressIfRegistered(kChartDrawModeButton, 0);
  // Saving reads from the held figure, so it has to come before the holder is emptied on the next
  // line; the other way round nothing would be remembered.
  SaveChartDrawingSettings();
  SetChartFigure(nullptr);
  HideDrawingModeDisplay();
  RefreshStatusAfterCommand();
  ClearGuidance();
  HideRightStatusControl();
  MacroObjectRef chartHolder;
  if (IUvraObject* chart = GetActiveChartObject(chartHolder)) {
    static_cast<void>(CallMethodByName(chart, u"FigureEnd", nullptr));
  }
}

// The kind is stored only after EnterEditMode has returned, so an error raised there leaves the
// previously kept kind in place. A refused deselection ends the work before either happens.
void StartChartFigureKind(std::int32_t kind) {
  if (StartChartFigureMode() == 0) return;
  ShowChartModeDisplay(kind);
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return;
  if (!ClearChartSelection(figure.Get())) return;
  static_cast<void>(CallMethodByName(figure.Get(), u"EnterEditMode", nullptr, {MacroCallArg::Long(kind)}));
  StoreChartFigureKind(kind);
  ShowChartDrawingPrompt(kind);
  // Only the straight line and the polyline have their button pressed here; for the other kinds
  // the buttons stay as they were.
  if (kind != kChartStraightLine && kind != kChartPolyline) return;
  ResetChartDrawingButtons();
  PressIfRegistered(kind == kChartStraightLine ? kLineButton : kPolylineButton, 1);
}

// The meaning of value depends on kind. For kinds 2, 3, 4 and figure selection it is a shape or
// selection option put on EditSetup, and the button is fixed by the kind; for any other kind it is
// itself the number of the button to press. Kind 3 with value 2 puts CircleShape 2 and presses
// 793, while kind 5 with value 795 puts no option and presses 795.
void ChangeChartFigureKind(std::int32_t value, std::int32_t kind) {
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return;
  // Changing to figure selection keeps what is selected; each other kind needs the selection
  // cleared first.
  if (kind != kChartFigureSelection && !ClearChartSelection(figure.Get())) return;
  MacroObjectRef setup;
  GetObjectProperty(figure.Get(), u"EditSetup", setup);
  std::int32_t button = value;
  switch (kind) {
    case 2: PutMember(setup.Get(), u"RoundCorners", MacroCallArg::Long(value)); button = 792; break;
    case 3: PutMember(setup.Get(), u"CircleShape", MacroCallArg::Long(value)); button = 793; break;
    case 4: PutMember(setup.Get(), u"EllipseShape", MacroCallArg::Long(value)); button = 794; break;
    case kChartFigureSelection: PutMember(setup.Get(), u"SelectMethod", MacroCallArg::Long(value)); button = 798; break;
    default: break;
  }
  static_cast<void>(CallMethodByName(figure.Get(), u"EnterEditMode", nullptr, {MacroCallArg::Long(kind)}));
  ShowChartModeDisplay(kind);
  StoreChartFigureKind(kind);
  // With a kind outside the switch, value 0 means that no button changes, so the pressed one stays
  // pressed.
  if (button == 0) return;
  ResetChartDrawingButtons();
  PressIfRegistered(button, 1);
}

void ShowChartDrawingPrompt(std::int32_t kind) {
  ShowDrawingPrompt(kind == kChartStacking || kind == kChartFigureSelection);
}

// The kept kind is put back before the selection is counted, so with nothing selected the edit
// mode read below is normally the one the user last chose.
std::int32_t CheckChartFigureSelection() {
  ShowKeptChartModeDisplay();
  RestoreChartFigureKind();
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return 0;
  if (SelectedFigureCount(figure.Get()) != 0) return 1;
  AlertMessageForCode(kNoFigureSelected, nullptr);
  const std::int32_t mode = CallLong(figure.Get(), u"GetEditMode");
  // Modes 1 to 6 and figure selection move the user on to selecting figures; stacking, mode 7,
  // gets the alert alone.
  if ((mode >= 1 && mode <= 6) || mode == kChartFigureSelection) RunChartDrawingCommand(kSelectionCommand);
  return 0;
}

// Edit mode 0 means no mode is running and shows the window's error. Figure selection needs at
// least one selected figure; the remaining modes pass without one, since attributes then go to the
// defaults.
std::int32_t CheckChartEditMode() {
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return 0;
  const std::int32_t mode = CallLong(figure.Get(), u"GetEditMode");
  if (mode == 0) {
    ShowWindowErrorIfAny();
    return 0;
  }
  if (mode != kChartFigureSelection || SelectedFigureCount(figure.Get()) != 0) return 1;
  AlertMessageForCode(kNoFigureSelected, nullptr);
  return 0;
}

std::int32_t EnsureChartLineKind() {
  MacroValue record;
  ReadDialogData(kChartDrawingRecord, record);
  if (RecordLong(record, {MacroCallArg::Long(2), MacroCallArg::Long(1)}) != kChartFigureSelection) return 1;
  // The kept record is changed before the line command runs, so that code reading the kept kind
  // during the command already finds the straight line.
  SetArrayElement(record, MacroCallArg::Long(kChartStraightLine), {MacroCallArg::Long(2), MacroCallArg::Long(1)});
  StoreDialogData(record);
  RunChartDrawingCommand(kLineCommand);
  ShowChartModeDisplay(kChartStraightLine);
  return 1;
}

void RunChartDrawingCommand(const char16_t* displayName) { RunCommandIfEnabled(displayName, 1); }

void ChartArrowTool(std::int32_t which) {
  MacroObjectRef chartHolder, figure;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return;
  static_cast<void>(CallMethodByName(chart, u"xovUndoStart", nullptr));
  // This must precede StartChartFigureMode, whose restore enters the kept kind. A kept figure
  // selection would enter mode 10 with nothing selected, and CheckChartEditMode would then refuse
  // the arrow.
  if (!GetChartFigure(figure)) static_cast<void>(EnsureChartLineKind());
  if (StartChartFigureMode() == 0 || !GetChartFigure(figure)) return;
  static_cast<void>(CallMethodByName(chart, u"xovSetScreenUpdatingMode", nullptr));
  if (CheckChartEditMode() != 1 || which <= 0) return;
  if (which <= 3) {
    MacroValue record;
    GetChartArrowStyle(record);
    // Tools 1 to 3 stand for sides 0 to 2, so tool 2 stores SIDE 1. The rest of the record is what
    // was just read, which keeps the head's other attributes.
    SetArrayElement(record, MacroCallArg::Long(which - 1), {MacroCallArg::Text(u"SIDE")});
    SetChartArrowStyle(record);
    // The default follows the selection's new side.
    if (SelectedFigureCount(figure.Get()) > 0) {
      MacroObjectRef arrow;
      PutMember(GetObjectProperty(figure.Get(), u"ArrowStyle", arrow), u"ArrowSide", MacroCallArg::Long(which - 1));
    }
    return;
  }
  if (which != 4) return;
  MacroValue values;
  values.MakeArray();
  // Any answer but 0 from the dialog leaves the arrow unchanged.
  if (RunChartDialog(kArrowDialog, values, false) != 0) return;
  MacroValue kept;
  GetChartExecuteArrow(kept);
  SetChartArrowStyle(kept);
}

// The held figure is dropped before its chart is released. The cache takes a reference of its own
// on the new chart, so the caller keeps and releases its own.
void SetActiveChartForTests(platform::IUnknown* chart) {
  SetChartFigure(nullptr);
  platform::IUnknown*& held = ChartCache().object;
  static_cast<void>(ReleaseInterfaceSlot(held));
  if (!chart) return;
  chart->AddRef();
  held = chart;
}

}  // namespace mavo::mavolib
