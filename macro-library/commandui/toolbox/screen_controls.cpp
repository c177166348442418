/*
 * Brings the values of tool box controls into line with the editor's state and handles the events
 * those controls send. The two screen refreshes read the global pane, window and document objects
 * and write through the control table, touching only controls that the table has. Events arrive
 * through functions bound by name and are sorted by event name and by the control's TagNumber.
 * BindScreenControlFunctions connects all this to the macros and to the shell's service slots, so
 * it has to run before either can call in.
 */
#include "macro-library/commandui/toolbox/screen_controls.h"

#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/query_flags.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/control_table_commands.h"
#include "macro-library/commandui/toolbox/toolbox_combos.h"
#include "macro-library/commandui/toolbox/toolbox_events.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/recent_files.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/beep.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kPane[] = u"Pane";
constexpr char16_t kPanes[] = u"Panes";
// The three numbers RefreshControlsOfNumber knows how to refill.
constexpr std::int32_t kFontNames = 221;
constexpr std::int32_t kFontSizes = 222;
constexpr std::int32_t kStyles = 209;
// Values of a control's TagNumber. Commands and toggles are handled alike, by their Name, while
// macro buttons take a separate path in the click, guidance and cancel handlers.
constexpr std::int32_t kTagCommand = 0;
constexpr std::int32_t kTagToggle = 1;
constexpr std::int32_t kTagMacro = 2;
constexpr std::int32_t kSystemMacroCommand = 649;

// Where a screen-mode control's value comes from.
enum class Source { kPane, kImageSetup, kDraftSetup, kApplication, kWindow, kDocument, kFunctionKey, kCharInfo, kQueue68 };

// One control and how its value is found. Unused members are null. With asLong only the first
// member is read and its number is the value; otherwise the value is 0 or 1. Sources that answer
// without an object have no members.
struct ScreenModeRow {
  std::int32_t control;
  Source source;
  std::array<const char16_t*, 5> members;  // any of them true gives 1
  bool asLong;
};

// Control 156, for example, becomes 1 if either of its two marks is displayed, whereas 199
// receives the Zoom number itself.
constexpr ScreenModeRow kScreenModeRows[] = {
    {149, Source::kImageSetup, {u"DisplayGrid"}, false},
    {150, Source::kImageSetup, {u"DisplayOLEFrame"}, false},
    {151, Source::kImageSetup, {u"DisplayAtlasFrame"}, false},
    {152, Source::kDraftSetup, {u"DisplayPageDivideLine"}, false},
    {153, Source::kDraftSetup, {u"DisplayCommentLine"}, false},
    {154, Source::kFunctionKey, {}, false},
    {155, Source::kPane,
     {u"DisplayReturnMark", u"DisplayPageFeed", u"DisplayColumnBreakMark", u"DisplayXreturnMark", u"DisplayLineBreakMark"},
     false},
    {156, Source::kPane, {u"DisplayIndentMark", u"DisplayAlignMark"}, false},
    {157, Source::kDraftSetup, {u"DisplayLinePitch"}, false},
    {158, Source::kCharInfo, {}, false},
    {159, Source::kImageSetup, {u"DisplayMarginLine", u"DisplayTombo"}, false},
    {160, Source::kApplication, {u"DisplayFullScreen"}, false},
    {161, Source::kWindow, {u"DisplayFullScreen"}, false},
    {473, Source::kDocument, {u"FieldMode"}, false},
    {199, Source::kPane, {u"Zoom"}, true},
    {561, Source::kImageSetup, {u"DisplayMarginArea"}, true},
    {562, Source::kImageSetup, {u"DisplayBetweenLine"}, true},
    {545, Source::kDocument, {u"CorrectionMode"}, false},
    {668, Source::kImageSetup, {u"ActivateOLEFrame"}, false},
    {705, Source::kQueue68, {}, false},
};

// Cleared first, in this order, before the type and zoom in force are set.
constexpr std::int32_t kScreenTypeControls[] = {
    142, 143, 144, 163, 164, 165, 166, 167, 563, 566, 565, 178, 179, 180, 181, 182, 183, 184, 168, 169, 170,
    171, 172, 173, 174, 175, 176, 177, 580, 581, 582, 583, 584, 585, 586, 569, 571, 572, 573, 574, 575, 576,
    577, 578, 579,
};
// Indexed by ScreenType less 1, so type 2 lights 143.
constexpr std::int32_t kScreenTypeButtons[] = {142, 143, 144};
// The position is the offset from kFirstDraftZoom: 100 stands at 2 and so belongs to control 165.
// The order must match the control numbers.
constexpr std::int32_t kDraftZooms[] = {50, 67, 100, 150, 200};
constexpr std::int32_t kFirstDraftZoom = 163;

// Control numbers for one screen type's special zooms. The two "first" members each begin an
// unbroken run, seven long for the fitting zooms and nine for the percentages.
struct SpecialZoomControls {
  std::int32_t whole, firstFitting, firstPercent;
};
// The runs are 178 to 184 and 169 to 177.
constexpr SpecialZoomControls kImageZooms{168, 178, 169};
// The runs are 580 to 586 and 571 to 579.
constexpr SpecialZoomControls kPrintZooms{569, 580, 571};

// Borrowed pointers. The holders in ChangeTbxScreenMode keep the objects alive during the walk
// over the rows.
struct ScreenObjects {
  IUvraObject* pane = nullptr;
  IUvraObject* window = nullptr;
  IUvraObject* document = nullptr;
  IUvraObject* application = nullptr;
};

void SetIfPresent(std::int32_t control, std::int32_t value) {
  if (HasToolBoxControl(control)) SetToolBoxControlValue(control, value, nullptr);
}

// Stops at the first true member, so the later ones are not asked. Null places are skipped, and a
// row with none set gives 0.
std::int32_t AnyTrue(IUvraObject* object, const std::array<const char16_t*, 5>& members) {
  for (const char16_t* member : members) {
    if (member && GetBoolProperty(object, member)) return 1;
  }
  return 0;
}

// Three sources return their answer inside the switch. The others only choose the object whose
// members are read at the end. Errors pass through to ReadRowOrZero.
std::int32_t ReadRow(const ScreenModeRow& row, const ScreenObjects& o) {
  MacroObjectRef setup, status;
  IUvraObject* from = nullptr;
  switch (row.source) {
    case Source::kFunctionKey: return FunctionKeyBarShown() != 0 ? 1 : 0;
    case Source::kCharInfo: return IsCharInformationDisplayed() ? 1 : 0;
    case Source::kQueue68: {
      MacroValue v;
      static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetGrayoutQueue", &v,
                                         {MacroCallArg::Long(68)}));
      return v.ToBool() ? 1 : 0;
    }
    case Source::kPane: from = o.pane; break;
    case Source::kImageSetup: from = GetObjectProperty(o.pane, u"ImageSetup", setup); break;
    case Source::kDraftSetup: from = GetObjectProperty(o.pane, u"DraftSetup", setup); break;
    case Source::kApplication: from = o.application; break;
    case Source::kWindow: from = o.window; break;
    case Source::kDocument: from = o.document; break;
  }
  return row.asLong ? GetLongProperty(from, row.members[0]) : AnyTrue(from, row.members);
}

// A member the runtime refuses reads as empty, which gives 0.
std::int32_t ReadRowOrZero(const ScreenModeRow& row, const ScreenObjects& o) {
  // Catching row by row means a refused member costs only its own control, and the walk in
  // ChangeTbxScreenMode goes on.
  try {
    return ReadRow(row, o);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

// Turns a ZoomSpecial value into the one control to light. For the image zooms 3 gives 178 + 3 - 1
// = 180 and 104 gives 169 + 104 - 100 = 173. Values outside the three groups light nothing.
void SetSpecialZoom(std::int32_t z, const SpecialZoomControls& c) {
  if (z == 0 || z == 8) {
    SetIfPresent(c.whole, 1);
  } else if (z >= 1 && z <= 7) {
    SetIfPresent(c.firstFitting + z - 1, 1);
  } else if (z >= 100 && z <= 108) {
    SetIfPresent(c.firstPercent + z - 100, 1);
  }
}

// Gives 0 when the setup or its member cannot be read. No draft zoom equals 0, but SetSpecialZoom
// counts 0 as the whole control.
std::int32_t SetupLong(IUvraObject* pane, const char16_t* setup, const char16_t* member) {
  try {
    MacroObjectRef holder;
    return GetLongProperty(GetObjectProperty(pane, setup, holder), member);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

void ShowGuidanceText(const std::u16string& text) {
  MacroValue v;
  v.SetString(automation::MacroStringRef(text.c_str()));
  SetStatusBarControl(u"Guidance", v, -1);
}

bool ExactEvent(const std::u16string& event, const char16_t* name) {
  return CallGlobalBool(u"Exact", {MacroCallArg::Text(event.c_str()), MacroCallArg::Text(name), MacroCallArg::Long(1)});
}

// Arguments: the control at 0, the event name at 1 and, for MouseUp, an object holding the event's
// values at 3. An event with another name does nothing.
void DelegateFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef controlHolder, argumentsHolder;
  IUvraObject* control = ControlArgument(args, 0, controlHolder);
  const std::u16string event = ValueText(*args.GetArg(1));
  static constexpr const char16_t* kEvents[] = {u"Click", u"MouseUp", u"QueryCancelPush", u"ButtonClick", u"IconClick"};
  bool matched[5] = {};
  for (std::size_t i = 0; i < 5; ++i) matched[i] = ExactEvent(event, kEvents[i]);
  if (matched[0]) {
    const std::u16string name = GetTextProperty(control, u"Name");
    const std::int32_t tag = GetLongProperty(control, u"TagNumber");
    // Other tags are ignored on a click.
    if (tag == kTagCommand || tag == kTagToggle) {
      RunCommandIfEnabled(name.c_str(), 2);
    } else if (tag == kTagMacro) {
      CallGlobalFunction(u"MAVO_RunSMac2", nullptr, {MacroCallArg::Text(name.c_str())});
    }
  } else if (matched[1]) {
    IUvraObject* values = ControlArgument(args, 3, argumentsHolder);
    std::int32_t v[4] = {};
    for (std::int32_t i = 0; i < 4; ++i) {
      MacroValue got;
      // The object counts its items from 1, so item 1 lands in v[0], the value handed to the
      // customize menu.
      CallDefaultMember(values, got, {MacroCallArg::Long(i + 1)});
      v[i] = got.ToLong();
    }
    ShowToolBoxCustomizeMenu(v[0], control, 0);
  } else if (matched[2]) {
    // The answer travels back through the control's CancelPush property, so the returned value is
    // not needed here.
    static_cast<void>(QueryToolButtonCancel(control));
  } else if (matched[3]) {
    RunDecorationButton(control);
  } else if (matched[4]) {
    RunDecorationDialog(control);
  }
}

// Argument 0 tells whether guidance is to be shown and argument 1 is the control. The control is
// read before the flag is looked at, so it is needed in both cases.
void NotifyGuidanceFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef controlHolder, status;
  IUvraObject* control = ControlArgument(args, 1, controlHolder);
  const std::int32_t tag = GetLongProperty(control, u"TagNumber");
  // On false the text shown earlier comes back, or the guidance is cleared if there was none.
  if (!args.GetArg(0)->ToBool()) {
    const std::u16string last = LastGuidanceText();
    if (last.empty()) {
      ClearGuidance();
    } else {
      ShowGuidanceText(last);
    }
    return;
  }
  std::u16string text;
  // Commands and toggles have their help looked up by name, while a macro button carries its own
  // in HintText. Any other tag leaves the text empty, and that empty text is still shown.
  if (tag == kTagCommand || tag == kTagToggle) {
    const std::u16string name = GetTextProperty(control, u"Name");
    MacroValue help;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetHelpText", &help,
                                       {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2), MacroCallArg::Long(2)}));
    text = ValueText(help);
  } else if (tag == kTagMacro) {
    text = GetTextProperty(control, u"HintText");
  }
  ShowGuidanceText(text);
}

// Only the number 548 has an effect: argument 1 becomes the index of control 796. The result is
// true in either case.
void ListCaptionFunction(MacroArgList& args, MacroValue& result) {
  if (args.GetArg(0)->ToLong() == 548) SetToolBoxControlIndex(796, args.GetArg(1)->ToShort());
  result.Reset();
  result.SetBool(1);
}

void PreOpenInputUrlFunction(MacroArgList&, MacroValue&) { RefillUrlComboLists(); }

void ExistNameInToolBarsFunction(MacroArgList& args, MacroValue& result) {
  // Worked out before the result is touched, so an error in reading the argument leaves the result
  // as it was.
  const bool there = ToolBarExists(ValueText(*args.GetArg(0)));
  result.Reset();
  result.SetBool(there ? 1 : 0);
}

}  // namespace

// Walks the row table and sets each control that is present. Nothing changes unless the pane,
// panes, window and document can all be had.
void ChangeTbxScreenMode() {
  MacroObjectRef pane, panes, window, document, application;
  ScreenObjects o;
  o.pane = TakeGlobalObject(kPane, pane);
  o.window = TakeGlobalObject(kHostWindow, window);
  o.document = TakeGlobalObject(kHostDocument, document);
  // Panes is only tested for being there; no row reads from it.
  if (!o.pane || !TakeGlobalObject(kPanes, panes) || !o.window || !o.document) return;
  application.Attach(GetApplicationObject(), false);
  o.application = application.Get();
  for (const ScreenModeRow& row : kScreenModeRows) {
    // Tested before the row is read, so the host is not asked for values that no control would
    // show.
    if (!HasToolBoxControl(row.control)) continue;
    SetToolBoxControlValue(row.control, ReadRowOrZero(row, o), nullptr);
  }
}

// Treats the type buttons and zoom controls as one group: all are set to 0, then the type in force
// and at most one zoom are set to 1.
void ChangeTbxScreenType() {
  MacroObjectRef paneHolder, panesHolder;
  IUvraObject* pane = TakeGlobalObject(kPane, paneHolder);
  IUvraObject* panes = TakeGlobalObject(kPanes, panesHolder);
  if (!pane || !panes) return;
  // Done before the type is read, so with an unreadable or unknown type the whole group stays at
  // 0.
  for (const std::int32_t control : kScreenTypeControls) SetIfPresent(control, 0);
  std::int32_t type = 0;
  try {
    type = GetLongProperty(panes, u"ScreenType");
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  // Guards the index into kScreenTypeButtons. A failed read leaves type at 0 and ends here as
  // well.
  if (type < 1 || type > 3) return;
  SetIfPresent(kScreenTypeButtons[type - 1], 1);
  if (type == 1) {
    const std::int32_t zoom = SetupLong(pane, u"DraftSetup", u"Zoom");
    // A zoom of 150 matches at i = 3 and lights 166. A zoom not in the list, such as 120, lights
    // none.
    for (std::int32_t i = 0; i < 5; ++i) {
      if (kDraftZooms[i] == zoom) SetIfPresent(kFirstDraftZoom + i, 1);
    }
  } else if (type == 2) {
    SetSpecialZoom(SetupLong(pane, u"ImageSetup", u"ZoomSpecial"), kImageZooms);
  } else {
    SetSpecialZoom(SetupLong(pane, u"PrintSetup", u"ZoomSpecial"), kPrintZooms);
  }
}

// Refills each control listed under the number. Numbers other than the font name, font size and
// style ones have no refill, so their controls are left alone.
void RefreshControlsOfNumber(std::int32_t number) {
  ToolBoxBinding* entry = FindToolBoxControlEntry(number);
  if (!entry) return;
  // A refill may rebuild nothing of the table, but the list is copied so
  // that the walk never reads a list changed under it.
  const std::vector<IUvraObject*> controls = entry->controls;
  for (IUvraObject* control : controls) {
    if (number == kFontNames) {
      FillFontNameList(control);
    } else if (number == kFontSizes) {
      FillFontSizeList(control);
    } else if (number == kStyles) {
      FillStyleList(control);
    }
  }
}

void SetTbxCtrlTableParaStyle() { RefreshControlsOfNumber(kStyles); }

// The names are gathered before the combo is emptied, so an error while reading the styles leaves
// the old list in place.
void FillStyleList(IUvraObject* combo) {
  MacroValue names;
  MakeStyleNameList(names);
  static_cast<void>(CallMethodByName(combo, u"RemoveAll", nullptr));
  const auto n = static_cast<std::int32_t>(platform::MacroArrayCount(names));
  const std::int32_t base = platform::MacroArrayLowerBound(names);
  for (std::int32_t i = 0; i < n; ++i) {
    MacroValue name;
    // Elements are numbered from the array's own lower bound: with base 1 and three names, 1, 2
    // and 3 are read.
    static_cast<void>(GetArrayElement(names, name, {MacroCallArg::Long(base + i)}));
    const std::u16string text = ValueText(name);
    static_cast<void>(CallMethodByName(combo, u"AddTail", nullptr, {MacroCallArg::Text(text.c_str())}));
  }
}

// Builds the list as two fixed standard entries followed by the document's styles, each with its
// prefix. out is emptied first and stays an empty array when no window is open.
void MakeStyleNameList(MacroValue& out) {
  out.Reset();
  out.MakeArray();
  MacroObjectRef windows, document, formatsHolder;
  // Tested before the document is asked for, since its styles are wanted only with a window open.
  if (GetLongProperty(TakeGlobalObject(kHostWindows, windows), u"Count") <= 0) return;
  IUvraObject* formats = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"StyleFormats", formatsHolder);
  MacroValue names;
  static_cast<void>(CallMethodByName(formats, u"GetNameList", &names, {MacroCallArg::Long(0)}));
  // The first entry goes at the lower bound of the new array, and append moves next on by one each
  // time.
  const std::int32_t b = platform::MacroArrayLowerBound(out);
  std::int32_t next = b;
  const auto append = [&out, &next](const std::u16string& text) {
    SetArrayElement(out, MacroCallArg::Text(text.c_str()), {MacroCallArg::Long(next++)});
  };
  append(u"<字>標準");
  append(u"<段>標準");
  // Without a name array the list is complete with the two standard entries.
  if (platform::MacroTypeOf(names.tag) != platform::kMacroArray) return;
  // A style of neither kind takes the prefix of the one before it.
  std::u16string prefix = u"<段>";
  const auto n = static_cast<std::int32_t>(platform::MacroArrayCount(names));
  const std::int32_t base = platform::MacroArrayLowerBound(names);
  for (std::int32_t i = 0; i < n; ++i) {
    MacroValue name;
    static_cast<void>(GetArrayElement(names, name, {MacroCallArg::Long(base + i)}));
    const std::u16string text = ValueText(name);
    // The collection's Item, which is its default member; the editor's style
    // formats answer no member 0.
    MacroValue style;
    static_cast<void>(CallMethodByName(formats, u"Item", &style, {MacroCallArg::Text(text.c_str())}));
    MacroObjectRef styleHolder;
    const std::int32_t type = GetLongProperty(TakeObject(style, styleHolder), u"TYPE");
    // Styles of types 1, 0 and 2 in turn get <字>, <字> and <段>, because prefix lives outside the
    // loop.
    if (type == 1) prefix = u"<字>";
    if (type == 2) prefix = u"<段>";
    append(prefix + text);
  }
}

// Decides whether a press is to be refused, and both returns the answer and puts it in the
// control's CancelPush. A command or toggle is refused when its status is 0, a macro button also
// when MAVO_IsDebuggerExist is true.
bool QueryToolButtonCancel(IUvraObject* control) {
  MacroObjectRef status;
  IUvraObject* mavoStatus = TakeGlobalObject(kHostMavoStatus, status);
  const std::int32_t tag = GetLongProperty(control, u"TagNumber");
  // Starting from true means a control with an unknown tag is refused, without a beep.
  bool cancel = true;
  if (tag == kTagCommand || tag == kTagToggle) {
    const std::u16string name = GetTextProperty(control, u"Name");
    MacroValue s;
    static_cast<void>(CallMethodByName(mavoStatus, u"GetGrayoutStatus", &s,
                                       {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2)}));
    // In customize mode cancel stays true whatever the status, and no beep sounds. The macro
    // branch does not look at this mode.
    if (!GetToolBoxCustomMode()) {
      cancel = s.ToLong() == 0;
      if (cancel) platform::MessageBeep(0);
    }
  } else if (tag == kTagMacro) {
    MacroValue s;
    static_cast<void>(CallMethodByName(mavoStatus, u"GetGrayoutStatus", &s,
                                       {MacroCallArg::Long(kSystemMacroCommand), MacroCallArg::Long(3)}));
    cancel = CallGlobalBool(u"MAVO_IsDebuggerExist") || s.ToLong() == 0;
    if (cancel) platform::MessageBeep(0);
  }
  // Written in every case, true or false, so an answer from an earlier press does not linger.
  static_cast<void>(PutPropertyByName(control, u"CancelPush", {MacroCallArg::Bool(cancel)}));
  return cancel;
}

// Always returns 1, whether or not the caption was set. The first argument is not used in the
// answer.
std::int32_t RefreshDocumentCaption(std::int32_t, std::int32_t flags) {
  constexpr std::int32_t kLowFour = 0xF;
  constexpr std::int32_t kNumbered = 0x8000;
  // Negative flags, or a low four bits of exactly 1, leave the caption alone. So 0x8001 returns
  // here, while 0x8002 goes on and asks for the numbered form.
  if (flags < 0 || (flags & kLowFour) == 1) return 1;
  MacroObjectRef document;
  SetDocumentWindowCaption(GetTextProperty(TakeGlobalObject(kHostDocument, document), u"Name"), (flags & kNumbered) != 0,
                           false);
  return 1;
}

// Makes the handlers callable from macros by name and fills three shell slots, through which the
// shell reaches the refreshes.
void BindScreenControlFunctions() {
  static_cast<void>(BindLibraryFunction(u"TBX_DODELEGATE", &DelegateFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_NOTIFYGUIDANCE", &NotifyGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"APLIB_TBXCHANGECTRLTABLE_LISTCAPTION", &ListCaptionFunction));
  static_cast<void>(BindLibraryFunction(u"TBXPREOPEN_INPUTURL", &PreOpenInputUrlFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_GETEXISTNAMEINTB", &ExistNameInToolBarsFunction));
  ShellServiceSlots& s = ShellServices();
  s.changeTbxScreenMode = &ChangeTbxScreenMode;
  s.changeTbxScreenType = &ChangeTbxScreenType;
  s.setTbxCtrlTableParaStyle = &SetTbxCtrlTableParaStyle;
}

}  // namespace mavo::mavolib
