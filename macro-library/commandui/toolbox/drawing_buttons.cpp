/*
 * Handles presses on the drawing buttons, their pop-up menus and the line pickers. A press is
 * checked for being enabled and for customising mode; then the drawing library is loaded, the
 * figure start check is asked, and the command runs while the button group is reset and pushed
 * anew. The rows of the data tables decide which icon, pop-up, command and group belong to each
 * handler. Handlers are templates over a row index, and BindDrawingButtonFunctions binds one
 * function per row, so SetFigureStartCheck and the tables are what vary the behaviour.
 */
#include "macro-library/commandui/toolbox/drawing_buttons.h"

#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/menus/shortcut_menus.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/commandui/toolbox/control_table_commands.h"
#include "macro-library/commandui/toolbox/drawing_buttons_data.h"
#include "macro-library/commandui/toolbox/toolbox_events.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kDrawLibrary = 7;
constexpr std::int32_t kFigureMode = 10;
constexpr std::int32_t kPopupBar = 2;
constexpr std::int32_t kAddAfterCurrent = 1;

FigureStartCheck gFigureStartCheck = nullptr;

// The answer is read in two ways: starting a figure needs exactly 1, while the order menu is
// refused only on 0.
std::int32_t FigureMayStart() { return CallShellService(gFigureStartCheck); }

IUvraObject* Status(MacroObjectRef& holder) { return TakeGlobalObject(kHostMavoStatus, holder); }

// Asks the host by the control's own name whether its command can be used now, so the answer
// follows the current state and not what the button looks like.
bool ButtonEnabled(IUvraObject* control) {
  MacroObjectRef status;
  const std::u16string name = GetTextProperty(control, u"Name");
  MacroValue s;
  static_cast<void>(CallMethodByName(Status(status), u"GetGrayoutStatus", &s,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2)}));
  return s.ToBool();
}

void LoadDrawLibrary() { CallGlobalFunction(u"LoadCommandLibrary_Draw", nullptr, {MacroCallArg::Long(kDrawLibrary)}); }

bool GlobalTrue(const char16_t* name) { return CallGlobalBool(name); }

void PutFlag(IUvraObject* control, const char16_t* name, bool value) {
  static_cast<void>(PutPropertyByName(control, name, {MacroCallArg::Bool(value)}));
}

// The pop-up bar is made the first time and kept by the host after.
template <std::size_t N>
void TrackItemsPopup(const char16_t* barName, const std::array<PopupItem, N>& items) {
  // The position is read before anything else, so the time spent building the bar cannot move the
  // place where the menu opens.
  std::int32_t x = 0, y = 0;
  ToolBarCursorPosition(x, y);
  MacroObjectRef barsHolder, status;
  IUvraObject* bars = TakeGlobalObject(kHostMenuBars, barsHolder);
  MacroValue there;
  static_cast<void>(CallMethodByName(bars, u"IsExisted", &there, {MacroCallArg::Text(barName)}));
  // The items are added only in this branch. As long as the bar exists, a changed item table has
  // no effect on it.
  if (!there.ToBool()) {
    MacroValue made;
    static_cast<void>(CallMethodByName(bars, u"Add", &made, {MacroCallArg::Text(barName), MacroCallArg::Long(kPopupBar)}));
    MacroObjectRef barHolder, menusHolder;
    IUvraObject* menus = GetObjectProperty(TakeObject(made, barHolder), u"Menus", menusHolder);
    for (const PopupItem& item : items) {
      // A null caption ends the list, since tables with fewer than N items are padded at the end.
      if (!item.caption) break;
      MacroValue added, help;
      static_cast<void>(CallMethodByName(menus, u"AddItem", &added,
                                         {MacroCallArg::Text(item.caption), MacroCallArg::Text(item.icon),
                                          MacroCallArg::Long(0), MacroCallArg::Long(kAddAfterCurrent)}));
      MacroObjectRef itemHolder;
      IUvraObject* i = TakeObject(added, itemHolder);
      static_cast<void>(PutPropertyByName(i, u"CommandType", {MacroCallArg::Long(1)}));
      // The item's help field is a name, not the text itself: the host's help text for it becomes
      // the item's message.
      static_cast<void>(CallMethodByName(Status(status), u"GetHelpText", &help, {MacroCallArg::Text(item.help)}));
      const std::u16string text = ValueText(help);
      static_cast<void>(PutPropertyByName(i, u"Message", {MacroCallArg::Text(text.c_str())}));
    }
  }
  // The bar is fetched by name even when it was just made, so a new bar and a kept one are shown
  // the same way.
  MacroValue bar;
  CallDefaultMember(bars, bar, {MacroCallArg::Text(barName)});
  MacroObjectRef holder;
  TrackPopupAt(TakeObject(bar, holder), 1, x, y);
}

// The icon on the button remembers the last choice, so it decides the command. Unused table places
// have a null icon and are skipped; an icon the table does not list gives the button's otherIcon
// command.
const char16_t* CommandOfIcon(const CascadeButton& button, const std::u16string& icon) {
  for (const IconCommand& c : button.byIcon) {
    if (c.icon && icon == c.icon) return c.command;
  }
  return button.otherIcon;
}

// A disabled button beeps and one in customising mode does nothing. Otherwise a button already
// pushed opens its pop-up, while a released one repeats the command its icon stands for.
void RunCascade(const CascadeButton& button, IUvraObject* control) {
  if (!ButtonEnabled(control)) {
    BeepDefault();
  } else if (!GetToolBoxCustomMode()) {
    // The icon name is copied before the command is run, so the choice below rests on the icon the
    // user pressed.
    const std::u16string icon = GetTextProperty(control, u"IconName");
    if (GetBoolProperty(control, u"Value")) {
      TrackItemsPopup(button.bar, button.items);
    } else {
      LoadDrawLibrary();
      if (FigureMayStart() == 1) {
        const char16_t* command = CommandOfIcon(button, icon);
        RunCommandIfEnabled(command, 1);
        // The order matters: the reset releases the whole group, the pushes then set the buttons
        // of the command and of its group but release this control, and only the last line pushes
        // it again.
        ResetDrawingToolButtons();
        if (button.pushesCommand) PushCommandButtons(command, control);
        PushCommandButtons(button.group, control);
        PutFlag(control, u"Value", true);
      }
    }
  }
  // Set on every path that gets here, also after a beep or in customising mode.
  PutFlag(control, u"CancelPush", true);
}

void RunLine(const LineButton& button, IUvraObject* control) {
  if (!ButtonEnabled(control)) {
    BeepDefault();
  } else if (!GetToolBoxCustomMode() && !GetBoolProperty(control, u"Value")) {
    // Reached only for a button not yet pushed, so pressing an active line button changes nothing.
    // Unlike in RunCascade, the buttons are set before the command runs.
    LoadDrawLibrary();
    if (FigureMayStart() == 1) {
      ResetDrawingToolButtons();
      PushCommandButtons(button.command, control);
      PutFlag(control, u"Value", true);
      RunCommandIfEnabled(button.command, 1);
    }
  }
  PutFlag(control, u"CancelPush", true);
}

// The row number is a template argument because the bound functions are plain pointers and carry
// no data: each row gets a function of its own that knows its row.
template <std::size_t I>
void AddMacrosFunction(MacroArgList& args, MacroValue&) {
  const DrawingMacrosRow& row = kDrawingMacrosRows[I];
  MacroObjectRef holder;
  IUvraObject* control = ControlArgument(args, 1, holder);
  // The first argument is the hint and the second the control. The row then supplies the system
  // macros to read in and says whether the control becomes a switch, a cascade or both.
  SetToolHint(control, ValueText(*args.GetArg(0)));
  ReadSystemMacrosInto(control, row.element);
  if (row.setsSwitch) PutFlag(control, u"Switch", true);
  if (row.setsCascade) PutFlag(control, u"Cascade", true);
}

template <std::size_t I>
void CascadeFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  RunCascade(kCascadeButtons[I], ControlArgument(args, 0, holder));
}

template <std::size_t I>
void LineFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  RunLine(kLineButtons[I], ControlArgument(args, 0, holder));
}

template <std::size_t I>
void PickerFunction(MacroArgList& args, MacroValue&) {
  // While one picker's drawing function runs, calls coming back into any picker handler return at
  // once, which stops a change made by that function from starting it again.
  if (IsToolBoxListBusy()) return;
  // Both arguments are converted before the busy mark is set, so a failing conversion cannot leave
  // it behind.
  const std::int32_t index = args.GetArg(0)->ToLong();
  const bool flag = args.GetArg(1)->ToBool();
  SetToolBoxListBusy(true);
  try {
    LoadDrawLibrary();
    CallGlobalFunction(kPickerHandlers[I].drawingFunction, nullptr, {MacroCallArg::Long(index), MacroCallArg::Bool(flag)});
  } catch (...) {
    // The mark has to be cleared before the error goes on, or every later pick would be ignored.
    SetToolBoxListBusy(false);
    throw;
  }
  SetToolBoxListBusy(false);
}

void OrderMenuFunction(MacroArgList&, MacroValue&) {
  // The range count is checked only when a figure may start, as the first test cuts the second one
  // short.
  if (FigureMayStart() == 0 || !GlobalTrue(u"RangeCountCheck")) return;
  TrackItemsPopup(kOrderMenuBar, kOrderMenuItems);
}

// Answers whether the drop-down is refused. With Alt held down or in customising mode the answer
// is false without further checks. Otherwise it starts as true and turns false only for an enabled
// button when all the checks below succeed.
void DropDownRequestFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* control = ControlArgument(args, 0, holder);
  const bool enabled = ButtonEnabled(control);
  bool refuse = false;
  // GetKeyState is negative while the key is down, so this branch is for Alt not pressed.
  if (platform::GetKeyState(platform::VK_MENU) >= 0 && !GetToolBoxCustomMode()) {
    refuse = true;
    if (!enabled) {
      BeepDefault();
    } else {
      LoadDrawLibrary();
      bool boxToLine = true;
      // In figure mode the box need not be changed into lines, so boxToLine keeps its true. In
      // other modes a failed change leaves the request refused without asking the later checks.
      if (GetFunctionMode() != kFigureMode) boxToLine = GlobalTrue(u"ChangeBoxToLine");
      if (boxToLine && FigureMayStart() == 1) refuse = !GlobalTrue(u"BoxRangeCountCheck");
    }
  }
  result.Reset();
  result.SetBool(refuse ? 1 : 0);
}

// The index pack expands to one bind call for each row, pairing the row's macro name with the
// handler made for that same index. The three templates below work alike.
template <std::size_t... I>
void BindRows(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kDrawingMacrosRows[I].function, &AddMacrosFunction<I>)), ...);
}
template <std::size_t... I>
void BindCascades(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kCascadeButtons[I].handler, &CascadeFunction<I>)), ...);
}
template <std::size_t... I>
void BindLines(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kLineButtons[I].handler, &LineFunction<I>)), ...);
}
template <std::size_t... I>
void BindPickers(std::index_sequence<I...>) {
  (static_cast<void>(BindLibraryFunction(kPickerHandlers[I].handler, &PickerFunction<I>)), ...);
}

}  // namespace

void SetFigureStartCheck(FigureStartCheck check) { gFigureStartCheck = check; }

// The counts come from the tables themselves, so a row added there is bound without a change here.
void BindDrawingButtonFunctions() {
  BindRows(std::make_index_sequence<kDrawingMacrosRows.size()>());
  BindCascades(std::make_index_sequence<kCascadeButtons.size()>());
  BindLines(std::make_index_sequence<kLineButtons.size()>());
  BindPickers(std::make_index_sequence<kPickerHandlers.size()>());
  static_cast<void>(BindLibraryFunction(u"TBX_DODRAWZORDER", &OrderMenuFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_ONREQEXEDDLST", &DropDownRequestFunction));
}

}  // namespace mavo::mavolib
