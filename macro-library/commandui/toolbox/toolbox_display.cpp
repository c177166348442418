/*
 * Creates, shows, hides and rebuilds the application's tool bars for macros. SetToolBoxDisplay
 * loads a box from the tool-box file when the read table marks it unread, then sets its visibility
 * and has the control table initialised. RebuildAllToolBars removes the bars and sets them up
 * again, with the control table freed before and built after. Runtime errors are mostly turned
 * into answers, but the meaning differs: the rebuild and hint routines answer true for failure,
 * SetToolBoxDisplay false.
 */
#include "macro-library/commandui/toolbox/toolbox_display.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/control_table_commands.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_file.h"
#include "macro-library/commandui/toolbox/toolbox_startup.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kToolBoxKind = 2;
constexpr std::int32_t kReadOnlyMode = 5;

bool GlobalBool(const char16_t* name, MacroCallArgs args = {}) {
  MacroValue answer;
  CallGlobalFunction(name, &answer, args);
  // An empty answer counts as false and is not converted; GlobalLong treats it as 0 in the same
  // way.
  return answer.Type() != platform::kMacroEmpty && answer.ToBool();
}

std::int32_t GlobalLong(const char16_t* name, MacroCallArgs args = {}) {
  MacroValue answer;
  CallGlobalFunction(name, &answer, args);
  return answer.Type() == platform::kMacroEmpty ? 0 : answer.ToLong();
}

// The unread tool box from its element, as the first bar shows its buttons.
void LoadUnreadToolBox(IUvraObject* bars, const std::u16string& name, MacroValue& project) {
  // The project is the caller's variable, so that SetToolBoxDisplay can still close the file if a
  // step here raises.
  MacroValue pathValue;
  CallGlobalFunction(u"GetToolBoxFileName", &pathValue);
  if (OpenProjectFile(ValueText(pathValue), kReadOnlyMode, kToolBoxKind, project) < 0) {
    // A negative answer means the file was not opened; raising ends the display call through its
    // catch, with false.
    platform::MacroRaise(platform::E_FAIL);
  }
  // With the check on, a bar that already exists under this name is kept and not added a second
  // time.
  static_cast<void>(DemandAddToolBar(name, GetToolBarIdByName(name), true, true));
  MacroObjectRef projectHolder, elementsHolder, elementHolder;
  IUvraObject* elements = GetObjectProperty(TakeObject(project, projectHolder), u"Elements", elementsHolder);
  MacroValue elementValue;
  CallDefaultMember(elements, elementValue, {MacroCallArg::Text(name.c_str())});
  IUvraObject* element = TakeObject(elementValue, elementHolder);
  MacroValue contents;
  static_cast<void>(CallMethodByName(element, u"Get", &contents));
  const std::u16string elementName = GetTextProperty(element, u"Name");
  MacroObjectRef barHolder, firstHolder;
  // From here on the bar is found by the element's own Name, which also becomes its caption.
  IUvraObject* bar = ToolBarByName(bars, elementName, barHolder);
  MacroObjectRef contentsHolder;
  static_cast<void>(
      CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(contents, contentsHolder))}));
  PutText(bar, u"DropPermission", GetToolBoxPermission());
  if (GetBoolProperty(bar, u"Visible")) {
    PutLong(bar, u"MouseEventMode", 2);
    static_cast<void>(CallMethodByName(bar, u"xovLeaveImageMode", nullptr));
    CallGlobalFunction(u"TBX_DecImgTbxCount", nullptr);
  }
  PutText(bar, u"Caption", elementName);
  // Button size and hint mode are copied from bar 1, so the new bar looks and behaves like the
  // ones already there.
  IUvraObject* first = ToolBarAt(bars, 1, firstHolder);
  PutLong(bar, u"ButtonWidth", GetLongProperty(first, u"ButtonWidth"));
  PutLong(bar, u"ButtonHeight", GetLongProperty(first, u"ButtonHeight"));
  PutLong(bar, u"HIntMode", GetLongProperty(first, u"HIntMode"));
  MacroValue icons;
  CallGlobalFunction(u"GetIconTable", &icons);
  MacroObjectRef iconsHolder;
  PutObject(bar, u"IconTable", TakeObject(icons, iconsHolder));
  CloseHeldProject(project);
  // Marked as read only after everything has worked; if a step above raises, the box stays unread
  // and the next display call loads it again.
  CallGlobalFunction(u"TBX_SetReadTable", nullptr, {MacroCallArg::Text(name.c_str()), MacroCallArg::Bool(true)});
}

// Arguments are name, number, update-state and check. The answer is the number the bar was added
// with, or 0 if none was added.
void DemandAddFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ValueText(ResolvedValue(*args.GetArg(0)));
  const std::int32_t n = DemandAddToolBar(name, args.GetArg(1)->ToLong(), args.GetArg(2)->ToBool(), args.GetArg(3)->ToBool());
  result.Reset();
  result.SetLong(n);
}

void DisplayFunction(MacroArgList& args, MacroValue& result) {
  const bool shown = SetToolBoxDisplay(ValueText(ResolvedValue(*args.GetArg(0))), args.GetArg(1)->ToBool());
  result.Reset();
  result.SetBool(shown ? 1 : 0);
}

// True reports a failure here and in HintFunction, the reverse of what a macro might expect.
void ChangeFunction(MacroArgList&, MacroValue& result) {
  const bool failed = RebuildAllToolBars();
  result.Reset();
  result.SetBool(failed ? 1 : 0);
}

void HintFunction(MacroArgList& args, MacroValue& result) {
  const bool failed = SetToolBarHintsForHelp(args.GetArg(0)->ToBool());
  result.Reset();
  result.SetBool(failed ? 1 : 0);
}

}  // namespace

std::int32_t DemandAddToolBar(std::u16string_view name, std::int32_t number, bool updateState, bool check) {
  try {
    // An existing bar answers 0, the same as a failure, so 0 means only that this call added
    // nothing.
    if (check && ToolBarExists(name)) return 0;
    MacroObjectRef barsHolder;
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    // Number 0 asks the host for a free one: if GetEnableIndex answers 7, the bar is added as 7
    // and 7 is returned.
    if (number == 0) {
      MacroValue free;
      static_cast<void>(CallMethodByName(bars, u"GetEnableIndex", &free));
      number = free.ToLong();
    }
    const std::u16string text(name);
    MacroValue made;
    static_cast<void>(CallMethodByName(bars, u"DemandAdd", &made, {MacroCallArg::Text(text.c_str()), MacroCallArg::Long(number)}));
    MacroObjectRef barHolder;
    IUvraObject* bar = TakeObject(made, barHolder);
    PutText(bar, u"Caption", text);
    PutText(bar, u"Name", text);
    // Comes after Name is set, because the host is given the bar by that name.
    if (updateState) static_cast<void>(CallMethodByName(bars, u"UpdateState", nullptr, {MacroCallArg::Text(text.c_str())}));
    return number;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

// For a box already read the answer is whether its bar was visible before the call; for one loaded
// just now it is true. False can therefore mean hidden before or failed, and only a failure leaves
// an error behind.
bool SetToolBoxDisplay(std::u16string_view wanted, bool show) {
  const std::u16string name(wanted);
  MacroValue project;
  try {
    // LoadUnreadToolBox copies its settings from bar 1, so the standard box is read in before any
    // other is loaded.
    if (!GlobalBool(u"TBX_GetReadTblValue", {MacroCallArg::Text(kStandardToolBox)})) {
      OpenUserIcon();
      ReadStandardToolBox();
    }
    // A name without an entry in the read table is taken as already read; only an entry that says
    // false leads to a load.
    bool alreadyRead = true;
    MacroValue readTable;
    CallGlobalFunction(u"TBX_GetReadTable", &readTable);
    MacroValue entry;
    if (platform::MacroTypeOf(readTable.tag) == platform::kMacroArray &&
        GetArrayElement(readTable, entry, {MacroCallArg::Text(name.c_str())}) != 0 &&
        entry.Type() != platform::kMacroEmpty) {
      alreadyRead = entry.ToBool();
    }
    MacroObjectRef barsHolder;
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    bool result = true;
    if (!alreadyRead) LoadUnreadToolBox(bars, name, project);
    MacroObjectRef barHolder;
    IUvraObject* bar = ToolBarByName(bars, name, barHolder);
    // The old state has to be read before the next line overwrites it.
    if (alreadyRead) result = GetBoolProperty(bar, u"Visible");
    PutBool(bar, u"Visible", show);
    PutBool(bar, u"Enabled", show);
    CallGlobalFunction(u"SetToolBoxGroupVisible", nullptr,
                       {MacroCallArg::Long(GlobalLong(u"GetToolBoxIndex", {MacroCallArg::Text(name.c_str())})),
                        MacroCallArg::Bool(show)});
    CallGlobalFunction(u"InitTBXCtrlTable", nullptr);
    return result;
  } catch (const platform::MacroRuntimeError&) {
    // The error stays for the caller to see; only the file is let go.
    CloseHeldProject(project);
    return false;
  }
}

// Hides all bars, removes them, then sets up bars, read-in state, control table, icon size and
// controls, in that order, since the later steps work on the new bars.
bool RebuildAllToolBars() {
  try {
    MacroObjectRef barsHolder;
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    const std::int32_t n = ToolBarCount(bars);
    if (n != 0) {
      for (std::int32_t i = 1; i <= n; ++i) {
        MacroObjectRef bar;
        PutBool(ToolBarAt(bars, i, bar), u"Visible", false);
      }
      FreeControlTable();
      for (std::int32_t i = 0; i < n; ++i) {
        MacroObjectRef bar;
        // The bar at position 1 is taken each time because the rest move up after a removal: with
        // three bars, positions 1, 2, 3 would run past the end. The name is read before Remove, as
        // RemoveInfo needs the number found by it.
        const std::u16string name = GetTextProperty(ToolBarAt(bars, 1, bar), u"Name");
        static_cast<void>(CallMethodByName(bars, u"Remove", nullptr, {MacroCallArg::Long(1)}));
        static_cast<void>(
            CallMethodByName(bars, u"RemoveInfo", nullptr, {MacroCallArg::Long(GetToolBarIdByName(name))}));
      }
    }
    static_cast<void>(CallMethodByName(bars, u"ResetID", nullptr));
    static_cast<void>(SetUpToolBarsFromToolBox());
    static_cast<void>(CheckToolBoxReadIn(true));
    BuildControlTable();
    // The icon size follows the first bar's buttons: a width of 27 gives 24, and other widths give
    // 16.
    if (IUvraObject* icons = GetIconTableObject(); icons && ToolBarCount(bars) > 0) {
      MacroObjectRef first;
      PutLong(icons, u"CurrentSize", IconSizeForWidth(GetLongProperty(ToolBarAt(bars, 1, first), u"ButtonWidth")));
    }
    RefreshAllToolBoxControls();
    return false;
  } catch (const platform::MacroRuntimeError& e) {
    // A service that is not implemented is passed on to the caller; other errors are cleared and
    // reported as true.
    if (e.code() == platform::E_NOTIMPL) throw;
    platform::MacroClearLastError();
    return true;
  }
}

// Call it with false first and with true afterwards. If the first bar's HIntMode is 2, false saves
// the 2 and sets every bar to 0; true then puts 2 on every bar and turns GuidanceMode on. Only the
// first bar's mode is kept, so all bars end up with the same one.
bool SetToolBarHintsForHelp(bool on) {
  try {
    MacroObjectRef barsHolder;
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    const std::int32_t n = ToolBarCount(bars);
    // Having no bars is not a failure, and the saved mode stays as it was.
    if (n == 0) return false;
    if (!on) {
      MacroObjectRef first;
      SetSavedHintMode(GetLongProperty(ToolBarAt(bars, 1, first), u"HIntMode"));
    }
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef bar;
      IUvraObject* b = ToolBarAt(bars, i, bar);
      PutLong(b, u"HIntMode", on ? SavedHintMode() : 0);
      PutLong(b, u"GuidanceMode", on ? 1 : 0);
    }
    return false;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return true;
  }
}

void BindToolBoxDisplayFunctions() {
  static_cast<void>(BindLibraryFunction(u"TBX_DODEMANDADD", &DemandAddFunction));
  static_cast<void>(BindLibraryFunction(u"SETTOOLBOXDISPLAY", &DisplayFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_CHANGETOOLBOX", &ChangeFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_SETHINTONHELPMODE", &HintFunction));
}

}  // namespace mavo::mavolib
