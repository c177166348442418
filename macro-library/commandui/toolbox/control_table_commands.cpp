/*
 * Gives macros their commands for refreshing and setting the tool-box controls, each a thin
 * function bound to a library name. Most of them end in the setters that find controls by command
 * number, so they reach every copy of a control on any bar. The drawing buttons behave as one
 * radio group only through the order of calls: ResetDrawingToolButtons first, then
 * PushCommandButtons, then the caller sets its own control. Binding also fills service pointers,
 * through which the link, shell and load code calls the same refreshes.
 */
#include "macro-library/commandui/toolbox/control_table_commands.h"

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/font_career.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/screen_controls.h"
#include "macro-library/commandui/toolbox/toolbox_save.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/links/hyperlink_binding.h"
#include "macro-library/files/links/link_services.h"
#include "macro-library/files/load_services.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kFontNames = 221;
constexpr std::int32_t kFontSizes = 222;
constexpr std::int32_t kStyles = 209;
constexpr std::int32_t kUrlCombo = 689;

constexpr const char16_t* kLineSizes[] = {u"極細線", u"細線", u"太線", u"極太線", u"任意"};
constexpr const char16_t* kArrows[] = {u"矢印ﾅｼ", u"一方", u"両方", u"詳細"};

// In the order they are released.
constexpr std::int32_t kDrawingButtons[] = {403, 404, 409, 416, 426, 425, 433, 405, 406,
                                            410, 411, 412, 417, 419, 418, 420, 434, 435};

// The list is emptied first, so filling the same combo again replaces its items instead of adding
// to them.
void FillFixedList(IUvraObject* combo, std::initializer_list<const char16_t*> items) {
  static_cast<void>(CallMethodByName(combo, u"RemoveAll", nullptr));
  for (const char16_t* item : items) static_cast<void>(CallMethodByName(combo, u"AddTail", nullptr, {MacroCallArg::Text(item)}));
}

void AnswerBool(MacroValue& result, bool value) {
  result.Reset();
  result.SetBool(value ? 1 : 0);
}

// Takes the command number, the state and optionally a control. With fewer than three arguments
// null goes on as the control; the holder is declared out here so that it outlasts the call that
// uses it.
void BitmapButtonFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* extra = args.GetCount() >= 3 ? ControlArgument(args, 2, holder) : nullptr;
  SetToolBoxControlValue(args.GetArg(0)->ToLong(), args.GetArg(1)->ToBool() ? 1 : 0, extra);
}

void CascadeButtonFunction(MacroArgList& args, MacroValue&) {
  SetToolBoxControlIcon(args.GetArg(0)->ToLong(), ValueText(*args.GetArg(1)));
}

// Refills the font names when the list is about to open, and only while the flag is clear. The
// flag is set after the refill, so a refill that throws leaves it clear and the next opening tries
// again.
void FontPreOpenFunction(MacroArgList&, MacroValue&) {
  if (IsFontListEntered()) return;
  RefreshFontNameControls();
  SetFontListEntryFlag(true);
}

void LineSizeListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  FillLineSizeList(ControlArgument(args, 0, holder));
}

void ArrowListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  FillArrowList(ControlArgument(args, 0, holder));
}

}  // namespace

// Brings the whole tool box up to date in one call. The drawing step covers more than icons:
// RefreshDrawingCascadeButtons goes on to the line size, arrow and line style pickers when the
// dialog's values are complete.
void RefreshAllToolBoxControls() {
  RefreshFontNameControls();
  RefreshControlsOfNumber(kFontSizes);
  RefreshControlsOfNumber(kStyles);
  RefreshDrawingCascadeButtons();
  ChangeTbxScreenMode();
  ChangeTbxScreenType();
  ShowDocumentNameInToolBox();
  RefreshHyperlinkButtons();
  CharacterInformationFlags all;
  // Every flag is on, so no part of the character information is left out.
  all.fill(1);
  ShowCharacterInformation(all);
}

void RefreshFontNameControls() { RefreshControlsOfNumber(kFontNames); }

// Fetches the typed URLs once and gives the same list to each combo. Without an entry for the
// combo it returns before asking for them.
void RefillUrlComboLists() {
  ToolBoxBinding* entry = FindToolBoxControlEntry(kUrlCombo);
  if (!entry) return;
  MacroValue urls;
  GetInputURLList(urls);
  // An answer that is no array counts as zero URLs; the combos are then still emptied, so old
  // entries do not linger.
  const auto n = platform::MacroTypeOf(urls.tag) == platform::kMacroArray
                     ? static_cast<std::int32_t>(platform::MacroArrayCount(urls))
                     : 0;
  // The lower bound is asked for only when there are elements, as the value may not be an array
  // otherwise.
  const std::int32_t base = n > 0 ? platform::MacroArrayLowerBound(urls) : 0;
  for (IUvraObject* combo : entry->controls) {
    static_cast<void>(CallMethodByName(combo, u"RemoveAll", nullptr));
    for (std::int32_t i = 0; i < n; ++i) {
      MacroValue url;
      static_cast<void>(GetArrayElement(urls, url, {MacroCallArg::Long(base + i)}));
      const std::u16string text = ValueText(url);
      // Each URL goes in at the head, which turns the order round: a, b, c is shown as c, b, a.
      static_cast<void>(CallMethodByName(combo, u"AddHead", nullptr, {MacroCallArg::Text(text.c_str())}));
    }
  }
}

void ResetDrawingToolButtons() {
  // No control is singled out here, so null is passed along with the value 0.
  for (const std::int32_t button : kDrawingButtons) SetToolBoxControlValue(button, 0, nullptr);
}

// Turns the command name into its number through the host, then sets that number's buttons. As the
// given control is left released, RunCascade and RunLine set its Value to true themselves after
// calling this.
void PushCommandButtons(const std::u16string& command, IUvraObject* control) {
  MacroObjectRef status;
  MacroValue id;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetCommandID", &id,
                                     {MacroCallArg::Text(command.c_str())}));
  SetToolBoxControlValue(id.ToLong(), 1, control);
}

void FillLineSizeList(IUvraObject* combo) {
  FillFixedList(combo, {kLineSizes[0], kLineSizes[1], kLineSizes[2], kLineSizes[3], kLineSizes[4]});
}

void FillArrowList(IUvraObject* combo) {
  FillFixedList(combo, {kArrows[0], kArrows[1], kArrows[2], kArrows[3]});
  // The arrow list is followed by a Refresh of the combo, which the line-size list does without.
  static_cast<void>(CallMethodByName(combo, u"Refresh", nullptr));
}

void BindControlTableCommandFunctions() {
  struct Name {
    const char16_t* name;
    void (*function)(MacroArgList&, MacroValue&);
  };
  // Lambdas without captures convert to plain function pointers, so short adapters can stand in
  // the table next to named functions. The adapters read their arguments by position, and only
  // EXISTTBXCTRLTABLE writes a result.
  static constexpr Name kNames[] = {
      {u"CHANGETBX_SCREENTYPE", [](MacroArgList&, MacroValue&) { ChangeTbxScreenType(); }},
      {u"CHANGETBX_SCREENMODE", [](MacroArgList&, MacroValue&) { ChangeTbxScreenMode(); }},
      {u"SETTBXCTRLTABLEDATA", [](MacroArgList&, MacroValue&) { RefreshAllToolBoxControls(); }},
      {u"SETTBXCTRLTABLE_PARASTYLE", [](MacroArgList&, MacroValue&) { SetTbxCtrlTableParaStyle(); }},
      {u"SETTBXCTRLTABLE_FONTNAME", [](MacroArgList&, MacroValue&) { RefreshFontNameControls(); }},
      {u"CHANGETBXCTRLTABLE_LINESIZE", [](MacroArgList& a, MacroValue&) { SetLineSizeIndex(a.GetArg(0)->ToShort()); }},
      {u"CHANGETBXCTRLTABLE_ARROW", [](MacroArgList& a, MacroValue&) { SetArrowIndex(a.GetArg(0)->ToShort()); }},
      {u"CHANGETBXCTRLTABLE_LINESTYLE", [](MacroArgList& a, MacroValue&) { SetLineStyleIndex(a.GetArg(0)->ToShort()); }},
      {u"CHANGETBXCTRLTABLE_BMPBTN", &BitmapButtonFunction},
      {u"CHANGECASCADEBUTTON", &CascadeButtonFunction},
      {u"CHANGETBXCTRLTABLE_ALLBMPBTN",
       [](MacroArgList& a, MacroValue&) { RefreshAllToolControls(a.GetArg(0)->ToBool() ? 1 : 0); }},
      {u"APLEND_TBXCOMBFONTNAME", [](MacroArgList&, MacroValue&) { ResetToolboxFontBoxes(); }},
      {u"EXISTTBXCTRLTABLE",
       [](MacroArgList& a, MacroValue& r) { AnswerBool(r, HasToolBoxControl(a.GetArg(0)->ToLong()) != 0); }},
      {u"CHANGETBXCTRLTABLE_INPUTURL",
       [](MacroArgList& a, MacroValue&) { SetToolBoxControlText(kUrlCombo, ValueText(*a.GetArg(0))); }},
      {u"TBX_DOFONTPREOPEN", &FontPreOpenFunction},
      {u"TBX_DOSTYLPREOPEN", [](MacroArgList&, MacroValue&) { RefreshControlsOfNumber(kStyles); }},
      {u"SETTBOXCOMBO_DRAWLINESIZE", &LineSizeListFunction},
      {u"SETTBOXCOMBO_DRAWSETARROW", &ArrowListFunction},
      {u"TBX_INITSAKUZUBUTTON", [](MacroArgList&, MacroValue&) { ResetDrawingToolButtons(); }},
  };
  for (const Name& n : kNames) static_cast<void>(BindLibraryFunction(n.name, n.function));
  // These pointers let the other parts call the refreshes without going through macro names. They
  // are set together with the bindings, so this function has to run before those parts use them.
  LinkServices().refreshAllToolBoxControls = &RefreshAllToolBoxControls;
  ShellServices().refreshDocumentCommandCaption = &ShowDocumentNameInToolBox;
  ShellServices().refreshHyperlinkCommandImages = &RefreshHyperlinkButtons;
  LoadServices().showDocumentNameInToolBox = &ShowDocumentNameInToolBox;
  LoadServices().refreshHyperlinkButtons = &RefreshHyperlinkButtons;
}

}  // namespace mavo::mavolib
