/*
 * Runs the gradation dialog, switches drawing over to selecting figures, and tries whether a
 * document file can be opened. The gradation editor works in three stages: it loads the dialog's
 * controls from the macro argument and from the source object inside it, shows the dialog modally,
 * and writes a newly built array back to the same argument. The other two routines are independent
 * of it and of each other.
 */
#include "macro-library/charts/chart_figure_helpers.h"

#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/drawing/chart_drawing_mode.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_settings_records.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kGradationDialog[] = u"GREDT";
constexpr char16_t kSelectionCommand[] = u"ｸﾞﾗﾌ簡易作図図形指定";
constexpr std::int32_t kSelectionButton = 798;
// The values the dialog's argument may be viewed as (arrays and references to them).
constexpr std::uint32_t kArrayMask = 0x3C0000;
// The button names are built with a single digit, so this can't go above 9 without changing how
// they are made.
constexpr std::int32_t kOptionCount = 5;

MacroCallArg At3(std::int32_t j) { return MacroCallArg::Long(j); }

// The gradation's attributes lie under (3, j) of the argument.
double Element3(const MacroValueRecord& values, std::int32_t j) {
  return RecordDouble(values, {MacroCallArg::Long(3), At3(j)});
}

// The control of the name out of the dialog's controls (their default member).
IUvraObject* Control(IUvraObject* controls, const char16_t* name, MacroObjectRef& holder) {
  MacroValue found;
  CallDefaultMember(controls, found, {MacroCallArg::Text(name)});
  return TakeObject(found, holder);
}

void PutEnabled(IUvraObject* control, bool on) {
  static_cast<void>(PutPropertyByName(control, u"Enabled", {MacroCallArg::Bool(on)}));
}

void PutNumber(IUvraObject* object, const char16_t* name, double value) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Double(value)}));
}

void SetNumberAt(MacroValueRecord& array, double value, MacroCallArgs path) {
  SetArrayElement(array, MacroCallArg::Double(value), path);
}

}  // namespace

void RunGradationEditor(MacroArgList& args) {
  MacroValue input;
  args.ViewArgChecked(input, 1, kArrayMask);
  MacroObjectRef dialogs;
  // Returning here leaves the macro's argument as it came.
  if (!TakeGlobalObject(kHostDialogs, dialogs)) return;
  MacroValue made;
  static_cast<void>(CallMethodByName(dialogs.Get(), u"Add", &made, {MacroCallArg::Text(kGradationDialog)}));
  MacroObjectRef dialog;
  TakeObject(made, dialog);
  MacroValue sourceValue;
  // Element (3, 7) is the object being edited. It supplies the focused gradation and the colour
  // stops, and goes back to the macro in the result.
  static_cast<void>(RecordValue(input, sourceValue, {MacroCallArg::Long(3), At3(7)}));
  MacroObjectRef source, focus, controls;
  TakeObject(sourceValue, source);
  MacroValue focusValue;
  static_cast<void>(CallMethodByName(source.Get(), u"GetFocusGradation", &focusValue));
  TakeObject(focusValue, focus);
  GetObjectProperty(dialog.Get(), u"Controls", controls);

  std::array<MacroObjectRef, 3> edits;
  const char16_t* editNames[] = {u"EditValue1", u"EditValue2", u"EditValue3"};
  // The order matters: edits[0] to edits[2] are later filled with CenterX, CenterY and SlantAngle
  // by position.
  for (std::size_t i = 0; i < edits.size(); ++i) Control(controls.Get(), editNames[i], edits[i]);
  MacroObjectRef editor;
  Control(controls.Get(), u"GrEdt1", editor);
  for (MacroObjectRef& e : edits) PutEnabled(e.Get(), true);

  const char16_t* editorMembers[] = {u"GradationType", u"CenterColor", u"BorderColor", u"CenterX", u"CenterY",
                                     u"SlantAngle"};
  // Elements (3, 1) to (3, 6) follow the order of the names, shifted by one: j = 4 reads (3, 4)
  // and sets editorMembers[3], CenterX.
  for (std::int32_t j = 1; j <= 6; ++j) PutNumber(editor.Get(), editorMembers[j - 1], Element3(input, j));

  MacroObjectRef stops, target;
  GetObjectProperty(source.Get(), u"TransitionColors", stops);
  GetObjectProperty(editor.Get(), u"TransitionColors", target);
  const std::int32_t count = GetLongProperty(stops.Get(), u"Count");
  // The collection counts from 1. Stops are added in their own order, so the editor shows the same
  // sequence.
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    CallDefaultMember(stops.Get(), item, {MacroCallArg::Long(i)});
    MacroObjectRef stop;
    // A stop that is not there is passed over.
    if (!TakeObject(item, stop)) continue;
    MacroValue position, colour;
    static_cast<void>(GetPropertyByName(stop.Get(), u"Position", position));
    static_cast<void>(GetPropertyByName(stop.Get(), u"Color", colour));
    static_cast<void>(CallMethodByName(target.Get(), u"Add", nullptr,
                                       {MacroCallArg::Reference(&position), MacroCallArg::Reference(&colour)}));
  }
  for (MacroObjectRef& e : edits) PutEnabled(e.Get(), true);

  std::array<MacroObjectRef, kOptionCount> options;
  for (std::int32_t i = 0; i < kOptionCount; ++i) {
    // i = 0 gives "OptionButton1" and i = 4 gives "OptionButton5".
    const std::u16string name = u"OptionButton" + std::u16string(1, static_cast<char16_t>(u'1' + i));
    Control(controls.Get(), name.c_str(), options[static_cast<std::size_t>(i)]);
    // Every button is switched off first, so only the one chosen below can be on.
    static_cast<void>(PutPropertyByName(options[static_cast<std::size_t>(i)].Get(), u"Value", {MacroCallArg::Bool(false)}));
  }
  // The type comes from the focused gradation, not from element (3, 1) of the argument.
  const std::int32_t type = GetLongProperty(focus.Get(), u"GradationType");
  // Guards the index below: type 3 picks options[2], while 0 or 6 leaves all buttons off and moves
  // no focus.
  if (type >= 1 && type <= kOptionCount) {
    IUvraObject* option = options[static_cast<std::size_t>(type - 1)].Get();
    static_cast<void>(PutPropertyByName(option, u"Value", {MacroCallArg::Bool(true)}));
    static_cast<void>(CallMethodByName(option, u"SetFocus", nullptr));
  }
  // These types have no slant.
  if (type == 2 || type == 4 || type == 5) PutEnabled(edits[2].Get(), false);
  const char16_t* focusMembers[] = {u"CenterX", u"CenterY", u"SlantAngle"};
  // Fills the three fields from the focused gradation, also the slant field when it has just been
  // disabled.
  for (std::size_t i = 0; i < edits.size(); ++i) {
    MacroValue v;
    static_cast<void>(GetPropertyByName(focus.Get(), focusMembers[i], v));
    static_cast<void>(PutPropertyByName(edits[i].Get(), u"Value", {MacroCallArg::Reference(&v)}));
  }

  MacroValue answer;
  // The controls must be complete by now, as the call returns only once the dialog is closed.
  static_cast<void>(CallMethodByName(dialog.Get(), u"DoModal", &answer));
  const auto answered = [&answer](std::int32_t i) { return RecordDouble(answer, {MacroCallArg::Long(i)}); };
  MacroValue edited;
  edited.MakeArray();
  // The answer counts from 1 and its first element is stored one lower, so 1 becomes 0 and 2
  // becomes 1.
  SetNumberAt(edited, answered(1) - 1, {MacroCallArg::Long(1)});
  // Moves the answer down by one position: element 2 goes to (3, 1) and element 5 to (3, 4).
  for (std::int32_t j = 1; j <= 4; ++j) SetNumberAt(edited, answered(j + 1), {MacroCallArg::Long(3), At3(j)});
  SetNumberAt(edited, Element3(input, 6), {MacroCallArg::Long(3), At3(6)});
  // Goes back to the position it was read from, so the macro finds the same object there.
  SetArrayElement(edited, MacroCallArg::Object(source.Get()), {MacroCallArg::Long(3), At3(7)});
  SetNumberAt(edited, Element3(input, 8), {MacroCallArg::Long(3), At3(8)});
  // Done last because input is a view of this same argument and is still read just above.
  args.CopyArg(1, edited);
}

void StartChartFigureDesignation() {
  RefreshStatusAfterCommand();
  // All buttons are reset before the selection button is pressed; the other way round, the reset
  // would take it out again.
  ResetChartDrawingButtons();
  // The tool box may lack this button, and the rest of the switch goes on without it.
  if (HasToolBoxControl(kSelectionButton)) SetToolBoxControlValue(kSelectionButton, 1, nullptr);
  // Stored before the command runs, and only when the kind really changes.
  if (KeptChartFigureKind() != kChartFigureSelection) StoreChartFigureKind(kChartFigureSelection);
  RunChartDrawingCommand(kSelectionCommand);
  ShowChartModeDisplay(kChartFigureSelection);
}

std::int32_t TryOpenDocumentFile(const std::u16string& path, std::int32_t mode, std::int32_t flag) {
  IUvraObject* document = CallShellService(ShellServices().ovDocumentObject);
  MacroValue answer;
  // Stays 0 unless Open returns normally, so a raised error and an answer of 0 look the same to
  // the caller.
  std::int32_t opened = 0;
  try {
    static_cast<void>(CallMethodByName(document, u"Open", &answer,
                                       {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(mode),
                                        MacroCallArg::Long(flag)}));
    opened = answer.ToLong();
  } catch (const platform::MacroRuntimeError&) {
    // A failed open reads as 0; the document is still closed.
    platform::MacroClearLastError();
  }
  // Stands after the try block so that it runs whether or not Open raised. An error raised by
  // Close itself is not caught here.
  static_cast<void>(CallMethodByName(document, u"Close", nullptr));
  return opened;
}

}  // namespace mavo::mavolib
