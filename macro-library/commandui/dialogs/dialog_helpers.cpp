/*
 * Works on the controls of an open dialog for macro code, through functions bound to library names
 * by BindDialogHelperFunctions. A bound function takes its arguments from the macro's list,
 * resolves control arguments to objects, reads or sets them by property and method name, and
 * leaves its answer in the result value. Three pieces of state outlive a call: the parent dialog,
 * the change-key flag and the option-button flag. The option-button flag ties two functions
 * together: HelpOnRightClickFunction sets or clears it, and DialogDetermineFunction clicks a
 * control only while it is set. CheckComboChange and SplitFontNamePair are also open to other C++
 * code.
 */
#include "macro-library/commandui/dialogs/dialog_helpers.h"

#include <cmath>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/toolbox/size_lists.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kOptionButton[] = u"OV.OptionButton.1";
constexpr char16_t kTabForm[] = u"OV.TabFormCtrl.1";
// The inner size has room for 15 characters and the closing zero; the longest name here has 14,
// and a name too long for it fails to compile.
constexpr char16_t kHelpOwnForms[][16] = {u"OV.FormCtrl.1", u"OV.EditText.1", u"OV.EditValue.1"};

// Holds its reference between calls, until SetParentDialogFunction releases it for the next one.
MacroObjectRef& ParentDialog() {
  static MacroObjectRef parent;
  return parent;
}
std::uint8_t& ChangeKeyFlag() {
  static std::uint8_t flag = 0;
  return flag;
}
// Set when HelpOnRightClickFunction sees kind 1 on an option button, cleared when it sees kind 2
// on a control that has a ProgID.
std::uint16_t& OptionButtonPressedFlag() {
  static std::uint16_t flag = 0;
  return flag;
}

// The holder belongs to the caller and must live as long as the returned pointer is used, so
// callers declare it beside the pointer.
IUvraObject* ObjectArg(MacroArgList& args, std::uint32_t i, MacroObjectRef& holder) {
  return TakeObject(ResolvedValue(*args.GetArg(i)), holder);
}

// Leaves the reading of the text to the engine's own "Value" function, so numbers typed in a
// control are judged as macro code would judge them.
double ValueOf(const std::u16string& text) {
  MacroValue answer;
  CallGlobalFunction(u"Value", &answer, {MacroCallArg::Text(text.c_str())});
  return answer.ToDouble();
}

// An array adds one entry for each element visited; a value of another type adds a single entry.
// Entries go to the end of the list, and what it held before stays.
void AddListEntries(IUvraObject* list, const MacroValueRecord& entries) {
  const MacroValueRecord& e = ResolvedValue(entries);
  if (MacroTypeOf(e.tag) == kMacroArray) {
    MacroArrayVisit(e, [list](std::int32_t, std::u16string_view, const MacroValueRecord& element) {
      const std::u16string text = ControlValueText(element);
      static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(text.c_str())}));
    });
    return;
  }
  const std::u16string text = ControlValueText(e);
  static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(text.c_str())}));
}

void ListEntryFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  if (IUvraObject* list = ObjectArg(args, 0, holder)) AddListEntries(list, *args.GetArg(1));
}

// The list is filled only from an array with elements. Without that test AddListEntries would turn
// an answer of another type into one stray entry.
void CharSizeEntryFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ObjectArg(args, 0, holder);
  MacroValue list;
  GetCharacterSizeList(args.GetArg(1)->ToLong(), list);
  if (combo && list.Type() == kMacroArray && MacroArrayCount(list) > 0) AddListEntries(combo, list);
}

// Positions count from 1 for the callers here. A cell that yields no object answers empty text,
// the same as a cell with an empty caption.
std::u16string CellCaption(IUvraObject* list, std::int32_t position) {
  MacroValue cell;
  static_cast<void>(GetPropertyByName(list, u"Cells", cell, {MacroCallArg::Long(position)}));
  MacroObjectRef holder;
  IUvraObject* c = TakeObject(cell, holder);
  return c ? GetText(c, u"Caption") : std::u16string();
}

// Answers the position of the first cell with exactly this caption, 0 when none has it or there is
// no list, and -1 when the list reports itself empty. With captions A, B, B a search for B gives
// 2.
void IndexFromCaptionFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* list = ObjectArg(args, 0, holder);
  const std::u16string caption = ControlValueText(*args.GetArg(1));
  result.Reset();
  result.SetLong(0);
  if (!list) return;
  MacroValue empty;
  static_cast<void>(CallMethodByName(list, u"IsEmpty", &empty));
  // An IsEmpty call that leaves no answer does not count as an empty list; the search then goes on
  // to GetCount.
  if (empty.Type() != kMacroEmpty && empty.ToBool()) {
    result.SetLong(-1);
    return;
  }
  MacroValue count;
  static_cast<void>(CallMethodByName(list, u"GetCount", &count));
  const std::int32_t n = count.Type() == kMacroEmpty ? 0 : count.ToLong();
  for (std::int32_t i = 1; i <= n; ++i) {
    if (CellCaption(list, i) == caption) {
      result.SetLong(i);
      return;
    }
  }
}

// Answers an array of two: the focused position, then that cell's caption. Without a list the two
// are 0 and empty text, so the caller gets the same shape either way.
void FocusDataFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* list = ObjectArg(args, 0, holder);
  MacroValue data;
  data.MakeArray();
  MacroValue index;
  if (list) static_cast<void>(CallMethodByName(list, u"GetFocusIndex", &index));
  const std::int32_t at = index.Type() == kMacroEmpty ? 0 : index.ToLong();
  MacroValue first, second;
  first.SetLong(at);
  const std::u16string caption = list ? CellCaption(list, at) : std::u16string();
  const MacroStringRef s(caption.c_str());
  second.SetString(s);
  MacroArray::SetByIndex(data, 1, first);
  MacroArray::SetByIndex(data, 2, second);
  result.Reset();
  MacroCopyValue(result, data);
}

// Selects the whole text by starting at 0 and extending over its full length in UTF-16 units.
void SelectComboFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* combo = ObjectArg(args, 0, holder);
  if (!combo) return;
  PutLong(combo, u"SelStart", 0);
  PutLong(combo, u"SelLength", static_cast<std::int32_t>(GetText(combo, u"Text").size()));
}

// ---- Range -------------------------------------------------------------------------

enum class NumberKind : std::uint8_t { kInteger, kFloating, kNone };

// The kind of a value and its number; a text is judged by what "Value" makes of it.
NumberKind KindOf(const MacroValueRecord& value, double& number) {
  // The view follows a reference to the value behind it, so the type tested below is that of the
  // value and not of the reference.
  MacroValue view;
  view.CopyViewDeref(value);
  switch (view.Type()) {
    case kMacroByte:
    case kMacroShort:
    case kMacroLong: number = view.ToDouble(); return NumberKind::kInteger;
    case 6:
    case kMacroDouble: number = view.ToDouble(); return NumberKind::kFloating;
    case kMacroString: {
      MacroValue answer;
      const std::u16string text = ControlValueText(view);
      CallGlobalFunction(u"Value", &answer, {MacroCallArg::Text(text.c_str())});
      // The answer of "Value" is judged in turn, so a text takes the kind of the number it stands
      // for: integer or floating.
      return KindOf(answer, number);
    }
    // The number is left as the caller set it; callers test the kind before they use it.
    default: return NumberKind::kNone;
  }
}

// Keeps the limit's own kind: an integer limit comes back as a long, cut toward zero, a floating
// one as a double.
void SetNumber(MacroValue& result, NumberKind kind, double x) {
  result.Reset();
  if (kind == NumberKind::kInteger) {
    result.SetLong(static_cast<std::int32_t>(std::trunc(x)));
  } else {
    result.SetDouble(x);
  }
}

// Tests the maximum first and stops there if it is passed, so the minimum is not looked at. A
// value or limit that is no number hands the value back as given. With value 12.5, maximum 10 and
// minimum 1 the answer is the long 10; with value 7 it is 7 itself.
void CheckValueRangeFunction(MacroArgList& args, MacroValue& result) {
  // Copies the argument and not the number read from it, so a text in range stays a text.
  const auto itself = [&] {
    result.Reset();
    MacroValue view;
    view.CopyViewDeref(*args.GetArg(0));
    MacroCopyValue(result, view);
  };
  double v = 0, max = 0, min = 0;
  if (KindOf(*args.GetArg(0), v) == NumberKind::kNone) return itself();
  const NumberKind maxKind = KindOf(*args.GetArg(1), max);
  if (maxKind == NumberKind::kNone) return itself();
  if (v > max) return SetNumber(result, maxKind, max);
  const NumberKind minKind = KindOf(*args.GetArg(2), min);
  if (minKind == NumberKind::kNone) return itself();
  if (v < min) return SetNumber(result, minKind, min);
  itself();
}

// Without a combo the answer is 0, the same as for a value in range.
void CheckComboChangeFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef a, b, c;
  IUvraObject* combo = ObjectArg(args, 0, a);
  IUvraObject* maxLabel = ObjectArg(args, 1, b);
  IUvraObject* minLabel = ObjectArg(args, 2, c);
  const std::int16_t answer = combo ? CheckComboChange(combo, maxLabel, minLabel) : 0;
  result.Reset();
  result.SetShort(answer);
}

// ---- Texts and arrays ------------------------------------------------------------------

void SeparateFontFunction(MacroArgList& args, MacroValue& result) {
  std::u16string first, second;
  bool hasSecond = false;
  SplitFontNamePair(ControlValueText(*args.GetArg(0)), first, second, hasSecond);
  MacroValue data;
  data.MakeArray();
  MacroValue one, two;
  const MacroStringRef s1(first.c_str());
  one.SetString(s1);
  // Element 2 stays an empty value when there is no comma, but becomes a string of no length when
  // the comma comes last, so the caller can tell the two apart.
  if (hasSecond) {
    const MacroStringRef s2(second.c_str());
    two.SetString(s2);
  }
  MacroArray::SetByIndex(data, 1, one);
  MacroArray::SetByIndex(data, 2, two);
  result.Reset();
  MacroCopyValue(result, data);
}

// Joins the source's elements into the target's and answers the result. With target 1=A and source
// 1=B, 2=C the answer is 1=A, 2=C without overwriting and 1=B, 2=C with it. Elements found only in
// the target stay in both cases.
void ArrayOrIndexFunction(MacroArgList& args, MacroValue& result) {
  MacroValue target, source;
  TakeArgumentByValue(args, 0, target);
  TakeArgumentByValue(args, 1, source);
  const bool overwrite = args.GetArg(2)->ToBool();
  MacroValue merged;
  MacroCopyValue(merged, ResolvedValue(target));
  // A target that is no array counts as an array without elements, so the answer is still an
  // array.
  if (merged.Type() != kMacroArray) {
    merged.Reset();
    merged.MakeArray();
  }
  const MacroValueRecord& from = ResolvedValue(source);
  MacroValue indices;
  // The engine's ArrayIndex lists the source's indices. Should its answer be no array, the target
  // goes back unchanged.
  CallGlobalFunction(u"ArrayIndex", &indices, {MacroCallArg::Array(&from)});
  if (indices.Type() == kMacroArray) {
    MacroArrayVisit(indices, [&](std::int32_t, std::u16string_view, const MacroValueRecord& k) {
      // Named and numbered elements are looked up and stored by separate calls, so the type of the
      // index decides the path for the whole step.
      const bool named = MacroTypeOf(k.tag) == kMacroString;
      const std::u16string key = named ? ControlValueText(k) : std::u16string();
      const std::int32_t number = named ? 0 : MacroRoutinesFor(k.tag).toLong(k);
      const MacroValueRecord* element = named ? MacroArrayFindKey(from, key) : MacroArrayFindIndex(from, number);
      if (!element) return;
      // Presence is tested in the merged array, which grows during the walk, and not in the
      // original target.
      const bool present = named ? MacroArrayFindKey(merged, key) != nullptr : MacroArrayFindIndex(merged, number) != nullptr;
      if (present && !overwrite) return;
      MacroValue copy;
      MacroCopyValue(copy, *element);
      if (named) {
        MacroArray::SetByKey(merged, key.c_str(), copy);
      } else {
        MacroArray::SetByIndex(merged, number, copy);
      }
    });
  }
  result.Reset();
  MacroCopyValue(result, merged);
}

// The second argument of -1 asks for rounding to tens, which EditChangeFunction's steps of five
// build on.
double CallRounding(const char16_t* name, double x) {
  MacroValue answer;
  CallGlobalFunction(name, &answer, {MacroCallArg::Double(x), MacroCallArg::Long(-1)});
  return answer.ToDouble();
}

// Snaps a number to a step of five by its distance d from the ten below. From 3 to 7 it goes to
// the five, otherwise to the nearer ten: 12 gives 10, 14 and 17 give 15, 18 gives 20.
void EditChangeFunction(MacroArgList& args, MacroValue& result) {
  const double x = args.GetArg(0)->ToDouble();
  const double b = CallRounding(u"RoundDown", x);
  const double d = x - b;
  double r = 0;
  // A number already on a step is passed on as it is, without a second call to the engine.
  if (d == 0 || d == 5) {
    r = x;
  } else if (d >= 3 && d <= 7) {
    r = b + 5;
  } else {
    r = CallRounding(u"Round", x);
  }
  result.Reset();
  result.SetDouble(r);
}

void GetChangeKeyFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetBool(ChangeKeyFlag() ? 1 : 0);
}

void SetChangeKeyFunction(MacroArgList& args, MacroValue&) { ChangeKeyFlag() = args.GetArg(0)->ToBool() ? 1 : 0; }

// The former parent is let go before the argument is looked at, so an argument that holds no
// object leaves no parent set.
void SetParentDialogFunction(MacroArgList& args, MacroValue&) {
  ParentDialog().Release();
  static_cast<void>(TakeObject(ResolvedValue(*args.GetArg(0)), ParentDialog()));
}

// The answer gets a reference of its own, so the macro letting go of it does not take away the one
// kept here.
void GetParentDialogFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetObject(ParentDialog().Get(), automation::kObjectAddRef);
}

// The flag is read and not cleared, so further calls click again until HelpOnRightClickFunction
// clears it.
void DialogDetermineFunction(MacroArgList& args, MacroValue&) {
  if (!OptionButtonPressedFlag()) return;
  MacroObjectRef holder;
  if (IUvraObject* control = ObjectArg(args, 0, holder)) {
    static_cast<void>(CallMethodByName(control, u"Click", nullptr));
  }
}

// The application's help file shown at a context number, as a pop-up.
void ShowPopupHelp(std::int32_t context) {
  MacroObjectRef holder;
  IUvraObject* application = RequireHostObject(kHostApplication, holder);
  const std::u16string file = GetText(application, u"Helpfile");
  static_cast<void>(CallMethodByName(application, u"Help", nullptr,
                                     {MacroCallArg::Text(file.c_str()), MacroCallArg::Long(8), MacroCallArg::Long(context)}));
}

// Argument 0 is the control, 1 the kind of press, 3 the horizontal position, used for tab forms.
// Kind 1 only notes an option button and kind 2 goes on to the help; other kinds do nothing.
void HelpOnRightClickFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* control = ObjectArg(args, 0, holder);
  // A negative member number means the control has no ProgID. It is dropped here, before GetText
  // would ask for a property that is not there.
  if (!control || control->MemberNumberOfName(u"ProgID") < 0) return;
  const std::u16string progId = GetText(control, u"ProgID");
  const std::int32_t kind = args.GetArg(1)->ToLong();
  if (kind == 1) {
    if (progId == kOptionButton) OptionButtonPressedFlag() = 1;
    return;
  }
  if (kind != 2) return;
  // Cleared before the tests below, so it is off even when no help is shown.
  OptionButtonPressedFlag() = 0;
  for (const char16_t* own : kHelpOwnForms) {
    // For these controls nothing is shown from here.
    if (progId == own) return;
  }
  std::int32_t context = 0;
  try {
    IUvraObject* page = control;
    MacroObjectRef pageHolder;
    // The tabs are taken as equally wide and the position picks the page: with width 300, 3 tabs
    // and position 150, 150 / 100 + 1 gives page 2.
    if (progId == kTabForm) {
      const std::int32_t width = static_cast<std::int32_t>(GetDouble(control, u"Width"));
      const std::int32_t tabs = static_cast<std::int32_t>(GetDouble(control, u"TabCount"));
      // Both divisions need this test: the first fails with no tabs, and a width smaller than the
      // number of tabs gives a tab width of 0, which the second would divide by.
      if (tabs == 0 || width / tabs == 0) return;
      const std::int32_t x = args.GetArg(3)->ToLong();
      MacroValue found;
      MacroCallArg at = MacroCallArg::Long(x / (width / tabs) + 1);
      if (CallMethodByName(control, u"Controls", &found, {at}) == 0) return;
      page = TakeObject(found, pageHolder);
      if (!page) return;
    }
    MacroValue number;
    if (GetPropertyByName(page, u"HelpContextID", number) == 0) return;
    context = number.Type() == kMacroEmpty ? 0 : number.ToLong();
  } catch (const MacroRuntimeError&) {
    // A control that raises an error while being asked simply has no help. The error is cleared so
    // that it does not stay behind as the last one.
    MacroClearLastError();
    return;
  }
  // Stands outside the try block, so an error from showing the help reaches the caller. A context
  // of 0 means that there is none to show.
  if (context != 0) ShowPopupHelp(context);
}

}  // namespace

std::int16_t CheckComboChange(IUvraObject* combo, IUvraObject* maxLabel, IUvraObject* minLabel) {
  // The loop keeps the last character, so "007" becomes "7" and "00" becomes "0", while "0.5"
  // becomes ".5".
  std::u16string t = GetText(combo, u"Text");
  while (t.size() > 1 && t[0] == u'0') t.erase(0, 1);
  const double v = ValueOf(t);
  const std::u16string maxText = maxLabel ? GetText(maxLabel, u"Caption") : std::u16string();
  // The maximum is tested first, and its label's text goes into the combo exactly as shown. With
  // labels 100 and 1, "0120" leaves "100" and answers -1.
  if (ValueOf(maxText) < v) {
    PutText(combo, u"Text", maxText);
    return -1;
  }
  const std::u16string minText = minLabel ? GetText(minLabel, u"Caption") : std::u16string();
  if (ValueOf(minText) > v) {
    PutText(combo, u"Text", minText);
    return -2;
  }
  // In range the stripped text is written back, so the leading zeros go even when the number is
  // accepted.
  PutText(combo, u"Text", t);
  return 0;
}

// Later commas stay in the second part: "A,B,C" gives "A" and "B,C". Blanks are kept. The pair
// must not be the same string as first, which is written before second is cut from it.
void SplitFontNamePair(const std::u16string& pair, std::u16string& first, std::u16string& second, bool& hasSecond) {
  const std::size_t comma = pair.find(u',');
  hasSecond = comma != std::u16string::npos;
  first = hasSecond ? pair.substr(0, comma) : pair;
  second = hasSecond ? pair.substr(comma + 1) : std::u16string();
}

void BindDialogHelperFunctions() {
  const struct {
    const char16_t* name;
    LibraryFunction body;
  } kNames[] = {
      {u"DLGLSTENTRY", &ListEntryFunction},
      {u"APLIB_DLGENTRYLIST", &ListEntryFunction},
      {u"DLGCMBCHARSIZEENTRY", &CharSizeEntryFunction},
      {u"APLIB_DLGENTRYCHARSIZE", &CharSizeEntryFunction},
      {u"DLGLSTGETIDXFROMCAPTION", &IndexFromCaptionFunction},
      {u"DLGLSTGETFOCUSDATA", &FocusDataFunction},
      {u"APLIB_DLGGETLISTFOCUS", &FocusDataFunction},
      {u"DLGCMBSETSEL", &SelectComboFunction},
      {u"APLIB_DLGSETCOMBOSEL", &SelectComboFunction},
      {u"DLGCHKVALRANGE", &CheckValueRangeFunction},
      {u"DLGCMBCHKCHGVAL", &CheckComboChangeFunction},
      {u"APLIB_DLGCHECKCOMBOCHANGE", &CheckComboChangeFunction},
      {u"DLGSEPARATEFONT", &SeparateFontFunction},
      {u"ARYORINDEX", &ArrayOrIndexFunction},
      {u"DLGEDITCHANGE", &EditChangeFunction},
      {u"DLGGETCHANGEKEY", &GetChangeKeyFunction},
      {u"DLGSETCHANGEKEY", &SetChangeKeyFunction},
      {u"CSTM_SETPARENTDIALOG", &SetParentDialogFunction},
      {u"CSTM_GETPARENTDIALOG", &GetParentDialogFunction},
      {u"DIALOGDETERMINE", &DialogDetermineFunction},
      {u"DIALOGHELPONRCLICK", &HelpOnRightClickFunction},
  };
  // The outcome of a binding is not looked at, so one that does not succeed does not stop the
  // names after it.
  for (const auto& n : kNames) static_cast<void>(BindLibraryFunction(n.name, n.body));
}

}  // namespace mavo::mavolib
