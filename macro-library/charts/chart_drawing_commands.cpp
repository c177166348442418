/*
 * Puts the chart drawing functions behind the library names that macros and the tool box call.
 * Most are thin steps over the drawing mode, whose state (the kept kind, the figure object, the
 * attribute records) lives behind the drawing helpers and in the chart cache. Several start the
 * figure mode first and stop when it answers 0. Commands that open a dialog or change the tool
 * finish by running the kept kind's command again or by giving the focus back to the document.
 */
#include "macro-library/charts/chart_drawing_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/charts/drawing/arrow_line_attributes.h"
#include "macro-library/charts/drawing/chart_drawing_mode.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_settings_records.h"
#include "macro-library/charts/drawing/drawing_state.h"
#include "macro-library/charts/drawing/fill_attributes.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kFigureAttributeDialog[] = u"G_FIGATR";
constexpr char16_t kSelectionCommand[] = u"ｸﾞﾗﾌ簡易作図図形指定";

// The focus back to the document window, when the window and the status object are there.
void GiveFocusBack() {
  MacroObjectRef window, status;
  window.Attach(GetGlobalObject(kHostWindow), false);
  status.Attach(GetGlobalObject(kHostMavoStatus), false);
  if (!window.Get() || !status.Get()) return;
  const std::int32_t handle = GetLongProperty(window.Get(), u"WindowHandle");
  static_cast<void>(CallMethodByName(status.Get(), u"SetFocus", nullptr, {MacroCallArg::Long(handle)}));
}

// The drawing command of the kept kind run again, so that its tool is the one in use.
void RunKeptKindCommand() {
  // An empty name means there is no command for the kept kind, and then nothing runs.
  const std::u16string name(GetChartDrawCommandName(KeptChartFigureKind()));
  if (!name.empty()) RunCommandIfEnabled(name.c_str(), 1);
}

// Works as a toggle: a nonzero FigureExist ends the mode, otherwise the kept kind's command is
// run. Without an active chart it does neither.
void DrawModeFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef chartHolder;
  IUvraObject* chart = GetActiveChartObject(chartHolder);
  if (!chart) return;
  if (GetLongProperty(chart, u"FigureExist") != 0) return EndChartFigureMode();
  RunKeptKindCommand();
}

// Each Kind yields a function of its own, which the table below needs because a LibraryFunction
// receives only the argument list and the result.
template <std::int32_t Kind>
void StartKindFunction(MacroArgList&, MacroValue&) {
  StartChartFigureKind(Kind);
  GiveFocusBack();
}

// Value and Kind are passed on separately because several kinds can share a value: circle and
// ellipse both use 1 and differ only as kinds 3 and 4. The prompt depends on Kind alone.
template <std::int32_t Value, std::int32_t Kind>
void ChangeKindFunction(MacroArgList&, MacroValue&) {
  // A 0 means the mode could not be started, so the kind, the prompt and the focus stay as they
  // are.
  if (StartChartFigureMode() == 0) return;
  ChangeChartFigureKind(Value, Kind);
  ShowChartDrawingPrompt(Kind);
  GiveFocusBack();
}

void AttributeFunction(MacroArgList&, MacroValue&) {
  if (StartChartFigureMode() == 0) return;
  ShowKeptChartModeDisplay();
  MacroValue values;
  values.MakeArray();
  // A reference into the cache; it is written only after the dialog ended with 0, so any other end
  // code keeps the earlier value.
  std::int32_t& kept = ChartCache().figureAttributes;
  // Position (3, 1) carries the value in both directions, as the dialog's result is read from
  // there too.
  SetArrayElement(values, MacroCallArg::Long(kept), {MacroCallArg::Long(3), MacroCallArg::Long(1)});
  if (RunChartDialog(kFigureAttributeDialog, values, false) == 0) {
    ShowChartWaitCursor(true);
    MacroObjectRef chartHolder;
    IUvraObject* chart = GetActiveChartObject(chartHolder);
    // The undo step is opened before the attributes and the border change, so that both fall after
    // it.
    static_cast<void>(CallMethodByName(chart, u"xovUndoStart", nullptr));
    // RunChartDialog has replaced values by now, so this reads the dialog's result.
    kept = RecordLong(values, {MacroCallArg::Long(3), MacroCallArg::Long(1)});
    static_cast<void>(CallMethodByName(chart, u"xovSetScreenUpdatingMode", nullptr));
    MacroValue record, array, table, line;
    // The attributes applied come from the kept record, not from the dialog's values. Its elements
    // 1 to 5 are passed on in order, 2 and 3 as whole values and the others as numbers, the same
    // layout CVL_GPH_SETEXECUTEFIGATR takes as its five arguments.
    GetChartExecuteFigureAttributes(record);
    static_cast<void>(RecordValue(record, array, {MacroCallArg::Long(2)}));
    static_cast<void>(RecordValue(record, table, {MacroCallArg::Long(3)}));
    ApplyChartFigureAttributes(RecordLong(record, {MacroCallArg::Long(1)}), array, table,
                               RecordLong(record, {MacroCallArg::Long(4)}), RecordLong(record, {MacroCallArg::Long(5)}));
    GetChartExecuteLine(line);
    SetChartBorder(line);
    ShowChartWaitCursor(false);
  }
  // Runs for every end code, so the drawing tool is back in use after a cancelled dialog too.
  RunKeptKindCommand();
}

void BringToFrontFunction(MacroArgList&, MacroValue&) {
  if (StartChartFigureMode() == 0) return;
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return;
  // Both checks come before the wait cursor is shown, so these early returns have no cursor to
  // take back.
  if (CheckChartFigureSelection() == 0) return;
  // The selection command runs before Range is read from the figure object.
  RunChartDrawingCommand(kSelectionCommand);
  ShowChartWaitCursor(true);
  MacroObjectRef range;
  GetObjectProperty(figure.Get(), u"Range", range);
  ShowChartDrawingPrompt(kChartStacking);
  static_cast<void>(CallMethodByName(range.Get(), u"BringToFront", nullptr));
  ShowChartWaitCursor(false);
  GiveFocusBack();
}

void SetArrowInfoFunction(MacroArgList& args, MacroValue&) {
  ChartArrowTool(args.GetArg(0)->ToLong());
  GiveFocusBack();
}

void SetExecuteFigAtrFunction(MacroArgList& args, MacroValue&) {
  // Arguments 1 and 2 may arrive as references to the macro's variables, so they are followed to
  // the values themselves; the other three are simply converted to numbers.
  SetChartExecuteFigureAttributes(args.GetArg(0)->ToLong(), Dereferenced(*args.GetArg(1)), Dereferenced(*args.GetArg(2)),
                                  args.GetArg(3)->ToLong(),
                                  args.GetArg(4)->ToLong());
}

void SetExecuteArrowFunction(MacroArgList& args, MacroValue&) {
  // The third argument is read as a double, the only one here that keeps a fraction.
  SetChartExecuteArrow(args.GetArg(0)->ToLong(), args.GetArg(1)->ToLong(), args.GetArg(2)->ToDouble(),
                       args.GetArg(3)->ToLong(), args.GetArg(4)->ToLong());
}

void FigureMainFunction(MacroArgList& args, MacroValue&) {
  ChangeChartFigureKind(args.GetArg(0)->ToLong(), args.GetArg(1)->ToLong());
}

void FigureStartCheckFunction(MacroArgList&, MacroValue& result) {
  // Asking also starts the mode: the macro gets true for any nonzero answer, and the mode is then
  // already on.
  const std::int32_t started = StartChartFigureMode();
  result.Reset();
  result.SetBool(started);
}

void FigureModeEndFunction(MacroArgList&, MacroValue&) { EndChartFigureMode(); }

void GetArrowStyleFunction(MacroArgList&, MacroValue& result) {
  MacroValue record;
  GetChartArrowStyle(record);
  CopyKeptRecord(record, result);
}

void GetOvDrawFunction(MacroArgList&, MacroValue& result) {
  MacroObjectRef figure;
  // Reset before the figure is looked for, so without one the result is left without a value.
  result.Reset();
  // The result takes a reference of its own, because figure gives its own up when the function
  // ends.
  if (GetChartFigure(figure)) result.SetObject(figure.Get(), automation::kObjectAddRef);
}

}  // namespace

void BindChartDrawingCommands() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"GRAPHDRAWMODE", &DrawModeFunction},
      {u"GRAPHDRAW_STRAIGHT", &StartKindFunction<kChartStraightLine>},
      {u"GRAPHDRAW_RECTANGLE", &ChangeKindFunction<0, 2>},
      {u"GRAPHDRAW_CIRCLE", &ChangeKindFunction<1, 3>},
      {u"GRAPHDRAW_ELLIPSE", &ChangeKindFunction<1, 4>},
      {u"GRAPHDRAW_LINES", &StartKindFunction<kChartPolyline>},
      {u"GRAPHDRAW_ATTRIBUTE", &AttributeFunction},
      {u"GRAPHDRAW_SELECT", &ChangeKindFunction<2, kChartFigureSelection>},
      {u"GRAPHDRAW_BRINGTOFRONT", &BringToFrontFunction},
      {u"GPH_SETARROWINFO", &SetArrowInfoFunction},
      {u"CVL_GPH_SETEXECUTEFIGATR", &SetExecuteFigAtrFunction},
      {u"CVL_GPH_SETEXECUTEARROW", &SetExecuteArrowFunction},
      {u"CVL_GPH_FIGUREMAIN", &FigureMainFunction},
      {u"CVL_GPH_FIGURESTARTCHECK", &FigureStartCheckFunction},
      {u"CVL_GPH_FIGUREMODEEND", &FigureModeEndFunction},
      {u"CVL_GPH_GETARROWSTYLE", &GetArrowStyleFunction},
      {u"CVL_GPH_GETOVDRAW", &GetOvDrawFunction},
  };
  // The outcome of a binding is ignored, so the loop goes through the whole table.
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
