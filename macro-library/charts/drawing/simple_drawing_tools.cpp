/*
 * Binds named macro functions that drive the drawing object a macro registered: they start a
 * figure, prompt the user, and restack or delete the selection. One template turns each row of the
 * figure table into a bound function, which takes either the plain or the shaped way. Both ways
 * fetch the drawing, run the start check, enter the edit mode, store the figure's name and show a
 * prompt. The functions that work on the drawing look it up anew on each call and return quietly
 * when none is registered.
 */
#include "macro-library/charts/drawing/simple_drawing_tools.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_settings_records.h"
#include "macro-library/charts/drawing/drawing_state.h"
#include "macro-library/charts/figure_start_check.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox/control_table_commands.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kLineButton = 403;
constexpr std::int32_t kSelectionMode = 10;
constexpr std::int32_t kChangeFigModeCommand = 433;
constexpr std::uint32_t kNoSelectionToDelete = 16980324;

constexpr char16_t kStartPrompt[] = u"始点を指定してください";
constexpr char16_t kStartHint[] = u"CTRL:同始点";
constexpr char16_t kFigurePrompt[] = u"図形を指定してください";
constexpr char16_t kFigureHint[] = u"CTRL:連続";

struct StackingOrder {
  std::u16string_view name;
  const char16_t* method;
};
constexpr std::array<StackingOrder, 4> kStackingOrders{{
    {u"図形上下(最も前面)", u"BringToFront"},
    {u"図形上下(最も背面)", u"SendToBack"},
    {u"図形上下(文字の前面)", u"BringInFrontOfText"},
    {u"図形上下(文字の背面)", u"SendBehindText"},
}};

// The figure functions: their own figure name, the edit mode, the shape
// option value (shaped way) or none (plain way).
struct FigureFunction {
  const char16_t* library;
  std::u16string_view figure;
  std::int32_t editMode;
  bool shaped;
  std::int32_t value;
};
// The value is what the shape option of the row's edit mode receives, so its meaning depends on
// the mode: 3 is a quarter circle in mode 3 but a left-right half ellipse in mode 4. Unshaped rows
// carry a 0 that is not read.
constexpr std::array<FigureFunction, 14> kFigureFunctions{{
    {u"FIGLINE", u"直線", 1, false, 0},
    {u"FIGRECT", u"長方形(角あり)", 2, true, 0},
    {u"FIGRECTMARU", u"長方形(角丸め)", 2, true, 1},
    {u"FIGCIRCLE", u"円(正円)", 3, true, 1},
    {u"FIGCIRCLEHALF", u"円(1/2円)", 3, true, 2},
    {u"FIGCIRCLEQUAT", u"円(1/4円)", 3, true, 3},
    {u"FIGELLIPSE", u"楕円(正楕円)", 4, true, 1},
    {u"FIGELLIPHALF", u"楕円(左右1/2楕円)", 4, true, 3},
    {u"FIGELLIPHALFV", u"楕円(上下1/2楕円)", 4, true, 2},
    {u"FIGELLIPQUAT", u"楕円(1/4楕円)", 4, true, 4},
    {u"FIGFRELINE", u"作図軌跡", 6, false, 0},
    {u"FIGLINES", u"連続直線", 5, false, 0},
    {u"FIGBOXKAKE", u"図形指定(ﾎﾞｯｸｽ掛)", 10, true, 2},
    {u"FIGBOXKAKOI", u"図形指定(ﾎﾞｯｸｽ囲)", 10, true, 1},
}};

std::u16string TextArg(const MacroArgList& args, std::uint32_t i) { return ValueText(*args.GetArg(i)); }

void Press(std::int32_t command) { SetToolBoxControlValue(command, 1, nullptr); }

// The shape option of an edit mode.
const char16_t* ShapeOption(std::int32_t editMode) {
  // A null answer tells the caller that the mode has no variants and that no option is to be set
  // before entering it.
  switch (editMode) {
    case 2: return u"RoundCorners";
    case 3: return u"CircleShape";
    case 4: return u"EllipseShape";
    case kSelectionMode: return u"SelectMethod";
    default: return nullptr;
  }
}

// The figure an edit mode and its shape option value draw.
std::u16string_view FigureOfShape(std::int32_t editMode, std::int32_t value) {
  // The answers depend on the row order of kDrawingFigures: in mode 3, value 2 gives row 4,
  // 円(1/2円). A circle or ellipse value out of range gives an empty name instead of reading past
  // the table.
  switch (editMode) {
    case 2: return kDrawingFigures[value == 0 ? 1 : 2].name;
    case 3: return value >= 1 && value <= 3 ? kDrawingFigures[static_cast<std::size_t>(2 + value)].name : u"";
    case 4: {
      // Option values 2 and 3 are crossed against the rows: 2 is the top-bottom half in row 8, 3
      // the left-right half in row 7.
      static constexpr std::array<std::size_t, 4> kEllipses{6, 8, 7, 9};
      return value >= 1 && value <= 4 ? kDrawingFigures[kEllipses[static_cast<std::size_t>(value - 1)]].name : u"";
    }
    case kSelectionMode: return kDrawingFigures[value == 1 ? 11 : 10].name;
    default: return u"";
  }
}

// Deselects the figures; false, the window's last error shown, when that was refused.
bool ClearSelection(IUvraObject* drawing) {
  MacroObjectRef range;
  GetObjectProperty(drawing, u"Range", range);
  if (CallLong(range.Get(), u"ClearSelect") != 0) return true;
  ShowWindowErrorIfAny();
  return false;
}

// The guarded steps of the figure tools: an error is shown as the window's
// last error and the runtime's error cleared.
template <typename Work>
void Guarded(Work work) {
  try {
    work();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

void EnterShapedFigureMode(IUvraObject* drawing, std::int32_t value, std::int32_t editMode) {
  Guarded([&] {
    // Selection mode skips the clearing; the drawing modes stop here when it is refused. The
    // return leaves just the guarded lambda, so ShapedFigure still goes on to its own last steps.
    if (editMode != kSelectionMode && !ClearSelection(drawing)) return;
    MacroObjectRef setup;
    GetObjectProperty(drawing, u"EditSetup", setup);
    // The option is put on the EditSetup object before the mode is entered, so it is in place when
    // the mode starts.
    if (const char16_t* option = ShapeOption(editMode)) PutMember(setup.Get(), option, MacroCallArg::Long(value));
    static_cast<void>(CallMethodByName(drawing, u"EnterEditMode", nullptr, {MacroCallArg::Long(editMode)}));
    const std::u16string name(FigureOfShape(editMode, value));
    ShowDrawingModeDisplay(name);
    StoreDrawingFigureName(name);
  });
}

// The start check runs inside the guard here, so a runtime error it raises is shown as a window
// error. ShapedFigure runs the check unguarded and lets such an error pass to its caller.
void PlainFigure(const FigureFunction& f, const std::u16string& name) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  Guarded([&] {
    if (!CheckFigureStart()) return;
    ShowDrawingModeDisplay(name);
    // Among the plain rows just FIGLINE has this mode; the others press no button.
    if (f.editMode == kDrawingFigures[0].editMode) Press(kLineButton);
    if (!ClearSelection(drawing)) return;
    static_cast<void>(CallMethodByName(drawing, u"EnterEditMode", nullptr, {MacroCallArg::Long(f.editMode)}));
    StoreDrawingFigureName(name);
    ShowFigurePrompt(f.figure);
  });
}

void ShapedFigure(const FigureFunction& f, const std::u16string& name) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  if (!CheckFigureStart()) return;
  ResetDrawingToolButtons();
  // The buttons come from the caller's text, while mode and value come from the function's own
  // row. A text found in no row falls back to row 0, which has no group, so button 403 alone is
  // pressed.
  const DrawingFigure& figure = kDrawingFigures[FindDrawingFigureIndex(name)];
  // The group's button goes down before the figure's own: 長方形(角あり) presses 404, then 405.
  if (figure.group != 0) Press(figure.group);
  Press(figure.button);
  EnterShapedFigureMode(drawing, f.value, f.editMode);
  // EnterShapedFigureMode may already have stored the name derived from mode and value; storing
  // again here makes the caller's text the one that stays.
  StoreDrawingFigureName(name);
  ShowFigurePrompt(f.figure);
}

template <std::size_t I>
void FigureFunctionOf(MacroArgList& args, MacroValue&) {
  // The row is a template argument because a bound function receives just its arguments and a
  // result, with no place for a row.
  const FigureFunction& f = kFigureFunctions[I];
  const std::u16string name = TextArg(args, 0);
  if (f.shaped) return ShapedFigure(f, name);
  PlainFigure(f, name);
}

template <std::size_t... I>
void BindFigureFunctions(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kFigureFunctions[I].library, &FigureFunctionOf<I>)), ...);
}

void FigureStartCheckFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetBool(CheckFigureStart() ? 1 : 0);
}

void FigureEndFunction(MacroArgList&, MacroValue&) {
  CallGlobalFunction(u"FigureModeEnd", nullptr, {MacroCallArg::Bool(true)});
}

void DisplayModeFunction(MacroArgList& args, MacroValue&) { ShowDrawingModeDisplay(TextArg(args, 0)); }
void DisplayGuideFunction(MacroArgList& args, MacroValue&) { ShowFigurePrompt(TextArg(args, 0)); }

void FigureOverlapFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t n = args.GetArg(0)->ToLong();
  // Only the four stacking orders are defined; any other number does nothing.
  if (n < 1 || n > static_cast<std::int32_t>(kStackingOrders.size())) return;
  // The macro counts from 1, so 3 picks index 2, BringInFrontOfText.
  const StackingOrder& order = kStackingOrders[static_cast<std::size_t>(n - 1)];
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  if (!CheckFigureStart()) return;
  if (CallLong(drawing, u"GetEditMode") != kSelectionMode) ClearHelpIdStack();
  if (!CallGlobalBool(u"RangeCountCheck")) return;
  // Range is fetched after this mode change, so the stacking call works on the range as it stands
  // then. The command is the same number as the group button of the two selection figures.
  CallGlobalFunction(u"ChangeFigMode", nullptr, {MacroCallArg::Long(kChangeFigModeCommand)});
  MacroObjectRef range;
  GetObjectProperty(drawing, u"Range", range);
  ShowFigurePrompt(order.name);
  if (CallLong(range.Get(), order.method) == 0) ShowWindowErrorIfAny();
}

void FigureDeleteFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  MacroObjectRef range;
  GetObjectProperty(drawing, u"Range", range);
  if (GetLongProperty(range.Get(), u"Count") == 0) return AlertMessageForCode(kNoSelectionToDelete, nullptr);
  if (CallLong(range.Get(), u"Delete") == 0) ShowWindowErrorIfAny();
}

}  // namespace

std::size_t FindDrawingFigureIndex(std::u16string_view name) {
  for (std::size_t i = 0; i < kDrawingFigures.size(); ++i) {
    if (kDrawingFigures[i].name == name) return i;
  }
  // Row 0 is also the row of 直線, so a caller cannot tell an unknown name from that figure.
  return 0;
}

std::int32_t DrawingFigureGroupCommand(std::size_t index) {
  // An index past the table reads as row 0 and gives 403. Row 5 gives its group's button 409; row
  // 12 has no group and gives its own, 425.
  const DrawingFigure& f = kDrawingFigures[index < kDrawingFigures.size() ? index : 0];
  return f.group != 0 ? f.group : f.button;
}

void ShowDrawingModeDisplay(std::u16string_view name) {
  const DrawingFigure& f = kDrawingFigures[FindDrawingFigureIndex(name)];
  HideDrawingModeDisplay();
  StoreGuidanceText(std::u16string());
  // 円(1/2円) writes 半円 and then 円, while 直線 writes the first control alone. An unknown name shows
  // the text of 直線.
  SetStatusControlText(u"Func2_1", std::u16string(f.display1));
  if (!f.display2.empty()) SetStatusControlText(u"Func2_2", std::u16string(f.display2));
}

void ShowFigurePrompt(std::u16string_view name) {
  // The mirror prompt returns early, without setting a key hint in the right status text.
  if (name == u"図形ﾐﾗｰ") return ShowGuidanceText(u"マウス位置を指定してください");
  bool figures = name == u"図形合成" || name == u"図形合成解除" || name == kDrawingFigures[10].name ||
                 name == kDrawingFigures[11].name;
  for (const StackingOrder& s : kStackingOrders) figures = figures || s.name == name;
  ShowDrawingPrompt(figures);
}

void ShowDrawingPrompt(bool figures) {
  ShowGuidanceText(figures ? kFigurePrompt : kStartPrompt);
  SetRightStatusText(figures ? kFigureHint : kStartHint);
}

bool CheckFigureStart() { return FigureStartCheck2() != 0; }

void BindSimpleDrawingFunctions() {
  // The sequence takes its length from the table, so a row added there is bound without a change
  // here.
  BindFigureFunctions(std::make_index_sequence<kFigureFunctions.size()>());
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"FIGURESTARTCHECK", &FigureStartCheckFunction}, {u"FIGUREEND", &FigureEndFunction},
      {u"SAKUZUDISPLAYMODE", &DisplayModeFunction},     {u"DISPLAYGUID", &DisplayGuideFunction},
      {u"FIGUREOVERLAP", &FigureOverlapFunction},       {u"FIGUREDELETE", &FigureDeleteFunction},
  };
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
