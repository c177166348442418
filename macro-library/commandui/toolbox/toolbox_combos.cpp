/*
 * Serves the macros of the style, font-name and font-size combos. BindToolBoxComboFunctions ties
 * macro names to small handlers that unpack their arguments and pass the choice to a command in
 * ToolBoxFormats(). The close-list handlers run that command under a shared busy flag, the key
 * handlers run it directly. The font combo also has a list of recent fonts, its careers, which the
 * close handler updates and FillFontNameList carries over a rebuild. The font combo needs its
 * CareerTable before either of them uses it.
 */
#include "macro-library/commandui/toolbox/toolbox_combos.h"

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/font_career.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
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

constexpr std::int32_t kEnter = 13;
constexpr std::int32_t kEscape = 27;
// The kind tells the combo's Add what follows: 0 comes with a text, 1 with a font-information
// object.
constexpr std::int32_t kPlainFont = 0;
constexpr std::int32_t kFontInformation = 1;
constexpr char16_t kStandard[] = u"標準";

std::int32_t LongAnswer(IUvraObject* object, const char16_t* member, MacroCallArgs args = {}) {
  MacroValue v;
  static_cast<void>(CallMethodByName(object, member, &v, args));
  return v.ToLong();
}

void Call(IUvraObject* object, const char16_t* member, MacroCallArgs args = {}) {
  static_cast<void>(CallMethodByName(object, member, nullptr, args));
}

// The recent-font list behind the combo's career table, into holder.
IUvraObject* CareersOf(IUvraObject* combo, MacroObjectRef& tableHolder, MacroObjectRef& holder) {
  // The table has a holder of its own, so callers keep both the table and the list while they work
  // on the list.
  IUvraObject* table = GetObjectProperty(combo, u"CareerTable", tableHolder);
  MacroValue careers;
  static_cast<void>(CallMethodByName(table, u"FontCareers", &careers));
  return TakeObject(careers, holder);
}

// The busy flag keeps a handler from running again while the command it
// started runs; it is clear again however the command ends.
template <typename F>
void WhileListIdle(F&& apply) {
  // A call made while the flag is set is dropped, not queued: its command does not run later.
  if (IsToolBoxListBusy()) return;
  SetToolBoxListBusy(true);
  try {
    apply();
  } catch (...) {
    // Without this, a command that raises would leave the flag set and later picks would be
    // dropped by the check above.
    SetToolBoxListBusy(false);
    throw;
  }
  SetToolBoxListBusy(false);
}

std::u16string CellCaption(IUvraObject* combo, std::int32_t index) {
  MacroValue cell;
  static_cast<void>(GetPropertyByName(combo, u"Cells", cell, {MacroCallArg::Long(index)}));
  MacroObjectRef holder;
  return GetTextProperty(TakeObject(cell, holder), u"Caption");
}

// The saved font history: empty when the registry has none or refuses.
std::vector<std::u16string> SavedFontHistory() {
  std::vector<std::u16string> names;
  try {
    MacroObjectRef registry;
    MacroValue answer;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostRegistry, registry), u"OVRegGetAArrayBin", &answer,
                                       {MacroCallArg::Text(kFontHistoryKey)}));
    MacroValue list;
    // The answer is an array keyed by the history's name, and the element under that key must
    // itself be an array; if either test fails, the history counts as empty.
    if (platform::MacroTypeOf(answer.tag) != platform::kMacroArray ||
        GetArrayElement(answer, list, {MacroCallArg::Text(kFontHistoryKey)}) == 0 ||
        platform::MacroTypeOf(list.tag) != platform::kMacroArray) {
      return names;
    }
    const auto n = static_cast<std::int32_t>(platform::MacroArrayCount(list));
    // Elements are read from 1 to n, whatever order the names were saved in.
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroValue name;
      static_cast<void>(GetArrayElement(list, name, {MacroCallArg::Long(i)}));
      names.push_back(ValueText(name));
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // Names read before the error are dropped too, so the caller gets either the whole history or
    // none of it.
    names.clear();
  }
  return names;
}

void AddFontInformation(IUvraObject* combo, const char16_t* function) {
  MacroValue info;
  CallLibraryFunction(function, info);
  MacroObjectRef holder;
  Call(combo, u"Add", {MacroCallArg::Long(kFontInformation), MacroCallArg::Object(TakeObject(info, holder))});
}

void ApplyStyle(const std::u16string& name, std::int32_t flag) {
  // The slot is read at the time of the call, so a command may be bound after the handlers are.
  CallShellService(ToolBoxFormats().applyCharParaStyleByName, name, flag);
}
void ApplyFontName(const std::u16string& name, std::int32_t flag, IUvraObject* combo) {
  CallShellService(ToolBoxFormats().applyFontNameToSelection, name, flag, combo);
}
void ApplyFontSize(const std::u16string& size, std::int32_t flag) {
  CallShellService(ToolBoxFormats().applyFontSizeToSelection, size, flag);
}
// The number tells which combo Esc was pressed in: 1 font names, 2 font sizes, 3 styles. This
// differs from the numbering of the key handlers' macro names, where styles are 1.
void FocusDocument(std::int32_t from) { CallShellService(ToolBoxFormats().focusDocumentWindow, from); }

void AddMacrosFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  SetToolHint(ControlArgument(args, 1, holder), ValueText(*args.GetArg(0)));
}

// The code is a template argument so that each combo gets a plain function of its own, which is
// what the binding table stores. Arguments are the hint's name, then the combo.
template <const char16_t* Code>
void AddComboMacrosFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 1, holder);
  SetToolHint(combo, ValueText(*args.GetArg(0)));
  ReadSystemMacrosInto(combo, Code);
}

constexpr char16_t kCombo1[] = u"Combo1";
constexpr char16_t kCombo2[] = u"Combo2";
constexpr char16_t kCombo3[] = u"Combo3";
constexpr char16_t kStandardButtons[] = u"Tbstd";

void AddFontComboMacrosFunction(MacroArgList& args, MacroValue& result) {
  AddComboMacrosFunction<kCombo2>(args, result);
  MacroObjectRef holder;
  // This is the table CareersOf reads back from the combo, so it has to be set before the font
  // list is filled or a font is picked.
  PutObject(ControlArgument(args, 1, holder), u"CareerTable", GetFontCareerObject());
}

// Takes the control as its first argument, unlike the handlers above, because no hint name is
// passed.
void AddStandardMacrosFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  ReadSystemMacrosInto(ControlArgument(args, 0, holder), kStandardButtons);
}

// Arguments are the entry's index, the flag and the combo. The flag does not decide whether the
// style is applied; it is handed on as 1 or 0.
void StyleCloseListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 2, holder);
  const std::int32_t index = args.GetArg(0)->ToLong();
  const std::int32_t flag = args.GetArg(1)->ToBool() ? 1 : 0;
  WhileListIdle([&] {
    // An index of 0 or less means no entry to apply, so neither the cell nor the command is
    // touched.
    if (index > 0) ApplyStyle(CellCaption(combo, index), flag);
  });
}

void SizeCloseListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 2, holder);
  const std::int32_t index = args.GetArg(0)->ToLong();
  const std::int32_t flag = args.GetArg(1)->ToBool() ? 1 : 0;
  WhileListIdle([&] {
    if (index > 0) ApplyFontSize(CellCaption(combo, index), flag);
  });
}

// Arguments are index, text, flag and combo, one more than the other close handlers take. With the
// flag set, the focused entry is first recorded among the recent fonts; the font itself is applied
// in either case if the index is above 0.
void FontNameCloseListFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 3, holder);
  std::int32_t index = args.GetArg(0)->ToLong();
  const std::u16string text = ValueText(*args.GetArg(1));
  const std::int32_t flag = args.GetArg(2)->ToBool() ? 1 : 0;
  if (flag == 1) {
    // The focused entry's index replaces the one passed in, and its kind and name are read along
    // with it for the record added below.
    index = GetLongProperty(combo, u"FocusIndex");
    const std::int32_t kind = LongAnswer(combo, u"GetFocusFontType");
    MacroValue focused;
    static_cast<void>(CallMethodByName(combo, u"GetFocusString", &focused));
    const std::u16string name = ValueText(focused);
    MacroObjectRef table, careersHolder;
    IUvraObject* careers = CareersOf(combo, table, careersHolder);
    const std::int32_t k = LongAnswer(careers, u"GetCareerIndex", {MacroCallArg::Text(name.c_str())});
    // A font already in the list is removed before it is added again, so it appears once. If
    // GetCareerIndex answers 2, entry 2 goes and the font comes back through Add; an answer of 0
    // means it is new.
    if (k != 0) {
      Call(careers, u"Delete", {MacroCallArg::Long(k)});
      Call(combo, u"CareerRedisp");
    }
    Call(careers, u"Add", {MacroCallArg::Long(kind), MacroCallArg::Text(name.c_str()), MacroCallArg::Long(index)});
  }
  WhileListIdle([&] {
    // Entry 1 is the one FillFontNameList adds first, so it is always applied as "標準", whatever
    // text came with the call.
    if (index > 0) ApplyFontName(index == 1 ? std::u16string(kStandard) : text, flag, combo);
  });
}

// Enter applies the text in the edit field, so no list index is needed; keys other than Enter and
// Esc do nothing.
void StyleKeyFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 1, holder);
  const std::int32_t key = args.GetArg(0)->ToLong();
  if (key == kEnter) ApplyStyle(GetTextProperty(combo, u"Text"), 1);
  if (key == kEscape) FocusDocument(3);
}

void FontNameKeyFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 1, holder);
  const std::int32_t key = args.GetArg(0)->ToLong();
  // The font combo gives its text as TextString, where the other two use Text.
  if (key == kEnter) ApplyFontName(GetTextProperty(combo, u"TextString"), 1, combo);
  if (key == kEscape) FocusDocument(1);
}

void FontSizeKeyFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ControlArgument(args, 1, holder);
  const std::int32_t key = args.GetArg(0)->ToLong();
  if (key == kEnter) ApplyFontSize(GetTextProperty(combo, u"Text"), 1);
  if (key == kEscape) FocusDocument(2);
}

// Lets macros go on calling the names bound to it, with no effect.
void NothingFunction(MacroArgList&, MacroValue&) {}

}  // namespace

ToolBoxFormatSlots& ToolBoxFormats() {
  // One set shared by the whole program, created on first use with every slot null.
  static ToolBoxFormatSlots slots;
  return slots;
}

void FillFontNameList(IUvraObject* combo) {
  // Read before anything is rebuilt, because emptying the list and SetFocusString below both move
  // the focus.
  const std::int32_t focus = GetLongProperty(combo, u"FocusIndex");
  MacroObjectRef table, careersHolder;
  IUvraObject* careers = CareersOf(combo, table, careersHolder);
  const std::int32_t n = LongAnswer(careers, u"GetFontCount");
  std::vector<std::u16string> names;
  if (n > 0) {
    // The names are copied out first, since DeleteAll then empties the list they come from.
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroValue face;
      static_cast<void>(CallMethodByName(careers, u"GetFaceName", &face, {MacroCallArg::Long(i)}));
      names.push_back(ValueText(face));
    }
    Call(careers, u"DeleteAll");
    Call(combo, u"CareerRedisp");
  }
  Call(combo, u"DeleteAll");
  Call(combo, u"Add", {MacroCallArg::Long(kPlainFont), MacroCallArg::Text(kStandard)});
  AddFontInformation(combo, u"GETJFONTINFOBJ");
  AddFontInformation(combo, u"GETAFONTINFOBJ");
  // The registry is asked only when the combo had no recent fonts of its own, as on a first fill.
  if (n <= 0) {
    names = SavedFontHistory();
    // With no recent fonts in either place there is nothing to put back, and FocusIndex is not
    // written.
    if (names.empty()) return;
  }
  // Walking backwards adds the first name last: A, B, C go in as C, B, A.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // SetFocusString doubles as the lookup: it answers the entry's position, or 0 for a font the
    // rebuilt list lacks, which is then skipped. GetFocusFontType must follow it directly, as it
    // reads the entry just focused.
    const std::int32_t k = LongAnswer(combo, u"SetFocusString", {MacroCallArg::Text(it->c_str())});
    if (k == 0) continue;
    const std::int32_t kind = LongAnswer(combo, u"GetFocusFontType");
    Call(careers, u"Add", {MacroCallArg::Long(kind), MacroCallArg::Text(it->c_str()), MacroCallArg::Long(k)});
    Call(combo, u"CareerRedisp");
  }
  // A combo that had no focus gets entry 1, "標準"; otherwise the old index is set again, so 5 stays
  // 5.
  static_cast<void>(PutPropertyByName(combo, u"FocusIndex", {MacroCallArg::Long(focus == 0 ? 1 : focus)}));
}

void BindToolBoxComboFunctions() {
  struct Name {
    const char16_t* name;
    void (*function)(MacroArgList&, MacroValue&);
  };
  // The endings 1, 2 and 3 stand for styles, font names and font sizes, for the COMBO names and
  // the KEYPRESS names alike.
  static constexpr Name kNames[] = {
      {u"ADDTOOLBOXMACROS", &AddMacrosFunction},
      {u"ADDTOOLBOXMACROSCOMBO1", &AddComboMacrosFunction<kCombo1>},
      {u"ADDTOOLBOXMACROSCOMBO2", &AddFontComboMacrosFunction},
      {u"ADDTOOLBOXMACROSCOMBO3", &AddComboMacrosFunction<kCombo3>},
      {u"TBX_ADDTBXSTDMAC", &AddStandardMacrosFunction},
      {u"TBX_DOPARASTYLCLOSELIST", &StyleCloseListFunction},
      {u"TBX_DOFONTNAMECLOSELIST", &FontNameCloseListFunction},
      {u"TBX_DOFONTSIZECLOSELIST", &SizeCloseListFunction},
      {u"TBX_TBOXCOMBOKEYPRESS1", &StyleKeyFunction},
      {u"TBX_TBOXCOMBOKEYPRESS2", &FontNameKeyFunction},
      {u"TBX_TBOXCOMBOKEYPRESS3", &FontSizeKeyFunction},
      {u"TBX_INITTOOLBOXPARTS", &NothingFunction},
      {u"ADDTBOXPARTSMACRO_DISPLAY", &NothingFunction},
  };
  for (const Name& n : kNames) static_cast<void>(BindLibraryFunction(n.name, n.function));
}

}  // namespace mavo::mavolib
