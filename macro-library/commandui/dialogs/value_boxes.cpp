/*
 * Keeps up to 100 numbers with their ranges in slots and shows them in edit boxes or combos in the
 * unit the user picks. A slot holds its base number in millimetres and its relative number apart;
 * the unit in use is not stored but read from the caption of the button beside the box.
 * InitValueBox fills a slot and shows it, ConvertValueBoxUnit moves the caption on and shows the
 * slot again, and CheckValueStartFunction and CheckValueEndFunction enclose an edit and commit
 * what changed. The slots, the start value and the two range labels are single statics shared by
 * all boxes, so calls for different boxes must not be interleaved during an edit.
 */
#include "macro-library/commandui/dialogs/value_boxes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/dialogs/dialog_helpers.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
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

// For other kinds the relative part is not held to its range, and GetValueDataFunction leaves REL
// empty.
bool CarriesRelative(std::int32_t kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 7; }
// Percentages with a decimal and character counts with one show ten times.
double RelativeShownFactor(std::int32_t kind) { return kind == 3 || kind == 4 ? 10.0 : 1.0; }

// Millimetres are the common middle of all conversions. Unit 1 is the inch, 2 the point (25.4 /
// 72) and 3 a quarter of a millimetre; unit 0 and unknown units pass unchanged.
double ToMillimetres(std::int32_t unit, double x) {
  switch (unit) {
    case 1: return x * 25.4;
    case 2: return x * 0.35277777777777775;
    case 3: return x * 0.25;
    default: return x;
  }
}

// The factors are the inverses of those above, rounded to a double, so a trip there and back can
// differ in the last digits. Commit's tolerance absorbs that.
double FromMillimetres(std::int32_t unit, double x) {
  switch (unit) {
    case 1: return x * 0.03937007874015748;
    case 2: return x * 2.8346456692913384;
    case 3: return x * 4;
    default: return x;
  }
}

// With zero or negative decimals the loop does not run and x stays as it is, which covers the -1
// that GetUnitDecimals gives for a unit it does not know.
double Scale(double x, std::int32_t decimals, double factor) {
  for (std::int32_t i = 0; i < decimals; ++i) x *= factor;
  return x;
}

// Edit boxes take the number with its decimals moved before the point: 12.7 mm in inches is 0.5,
// and with 3 decimals the box gets 500.
double ScaleToDisplay(double x, std::int32_t unit, std::int32_t kind) {
  return Scale(ConvertUnitValue(0, x, unit), GetUnitDecimals(unit, kind), 10.0);
}

// Undoes ScaleToDisplay in reverse order, decimals first and then the unit: 500 becomes 0.5 in and
// then 12.7 mm. Both must use the same unit and kind.
double ScaleFromDisplay(double x, std::int32_t unit, std::int32_t kind) {
  return ConvertUnitValue(unit, Scale(x, GetUnitDecimals(unit, kind), 0.1), 0);
}

// ---- The slots -----------------------------------------------------------------

struct Triple {
  double value = 0, max = 0, min = 0;
};

// base is in millimetres whatever unit is shown; relative is in its own unit and is never
// converted.
struct ValueSlot {
  Triple base, relative;
  std::int32_t noRelative = 1;
};

constexpr std::int32_t kSlotCount = 100;

// Slots count from 1 and the index is not tested here, so callers ask InSlots first. They start
// out as zeros and last as long as the program.
ValueSlot& Slots(std::int32_t index) {
  static ValueSlot slots[kSlotCount];
  return slots[index - 1];
}

bool InSlots(std::int32_t slot) { return slot >= 1 && slot <= kSlotCount; }

// A slot outside 1-100 reads as one never stored.
ValueSlot ReadSlot(std::int32_t slot) { return InSlots(slot) ? Slots(slot) : ValueSlot{}; }

// The value a box started editing with.
double& StartValue() {
  // There is one start value for all boxes, so an edit's end must be checked before the next box
  // starts.
  static double start = 0;
  return start;
}

// The two labels showing a combo's range, the maximum's first.
MacroObjectRef& RangeLabel(int which) {
  // The index must be 0 for the maximum or 1 for the minimum. The references last until other
  // labels are held or ReleaseRangeLabels is called.
  static MacroObjectRef labels[2];
  return labels[which];
}

// Both old labels go before the new ones are taken, so an argument without an object leaves that
// label unset instead of keeping one from an earlier box.
void HoldRangeLabels(const MacroValueRecord& maxLabel, const MacroValueRecord& minLabel) {
  MacroObjectRef& max = RangeLabel(0);
  MacroObjectRef& min = RangeLabel(1);
  max.Release();
  min.Release();
  static_cast<void>(TakeObject(ResolvedValue(maxLabel), max));
  static_cast<void>(TakeObject(ResolvedValue(minLabel), min));
}

// The member pointer picks the base or the relative part. Differences up to 0.00001 count as no
// change, so the rounding of a unit conversion does not pass for an edit. The slot's maximum and
// minimum stay as they are.
bool Commit(double x, Triple ValueSlot::*part, std::int32_t slot) {
  const double stored = (ReadSlot(slot).*part).value;
  if (std::fabs(x - stored) <= 0.00001) return false;
  if (InSlots(slot)) (Slots(slot).*part).value = x;
  return true;
}

bool CommitBaseValue(double x, std::int32_t slot) { return Commit(x, &ValueSlot::base, slot); }
bool CommitRelativeValue(double x, std::int32_t slot) { return Commit(x, &ValueSlot::relative, slot); }

// ---- Showing a slot ----------------------------------------------------------------

std::int32_t IntegerDigits(double x) {
  // Counts the digits before the point, without the sign: 500 gives 3, -12 gives 2, and 0.5 gives
  // 0.
  double t = std::trunc(std::fabs(x));
  std::int32_t n = 0;
  while (t >= 1) {
    t = std::floor(t / 10);
    ++n;
  }
  return n;
}

// Expects numbers already scaled for display. Max and Min go in before Value, so the new value
// never meets the range of the unit shown before.
void ShowInEditValue(IUvraObject* box, const Triple& shown, std::int32_t unit, std::int32_t kind) {
  const std::int32_t d = std::max(IntegerDigits(shown.max), IntegerDigits(shown.min));
  const std::int32_t p = GetUnitDecimals(unit, kind);
  // The width covers the longer limit, but leaves at least one digit before the point. A limit of
  // 0.5 in is shown as 500, so d and p are both 3 and Figure becomes 4.
  PutLong(box, u"Figure", d > p ? d : p + 1);
  PutLong(box, u"Digit", p);
  PutDouble(box, u"Max", shown.max);
  PutDouble(box, u"Min", shown.min);
  PutDouble(box, u"Value", shown.value);
}

// The texts come in the order value, maximum, minimum. Labels that are not held are passed over.
void ShowInCombo(IUvraObject* box, const std::u16string texts[3], bool negativeMin) {
  if (IUvraObject* max = RangeLabel(0).Get()) PutText(max, u"Caption", texts[1]);
  if (IUvraObject* min = RangeLabel(1).Get()) PutText(min, u"Caption", texts[2]);
  const std::size_t longer = std::max(texts[1].size(), texts[2].size());
  // The user may type as many characters as the longer limit has, and one more for the sign when
  // the minimum is negative: "100.0" and "-5.0" allow 6.
  PutLong(box, u"MaxLength", static_cast<std::int32_t>(longer) + (negativeMin ? 1 : 0));
  PutText(box, u"Text", texts[0]);
}

// A relative number is only multiplied, so 12.5 of kind 3 is shown as 125, which fits the one
// decimal GetUnitDecimals gives for it. Base numbers go from millimetres to the unit first.
Triple EditValueShown(const ValueSlot& s, std::int32_t unit, std::int32_t kind) {
  if (unit == kRelativeUnit) {
    const double f = RelativeShownFactor(kind);
    return {s.relative.value * f, s.relative.max * f, s.relative.min * f};
  }
  return {ScaleToDisplay(s.base.value, unit, kind), ScaleToDisplay(s.base.max, unit, kind),
          ScaleToDisplay(s.base.min, unit, kind)};
}

// ---- Arguments ---------------------------------------------------------------------

std::int32_t LongArg(MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToLong(); }
double DoubleArg(MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToDouble(); }

IUvraObject* ObjectArg(MacroArgList& args, std::uint32_t i, MacroObjectRef& holder) {
  return TakeObject(ResolvedValue(*args.GetArg(i)), holder);
}

// Missing keys count as 0, and a value that is no array gives three zeros.
Triple ReadTriple(const MacroValueRecord& data) {
  const MacroValueRecord& array = ResolvedValue(data);
  Triple t;
  if (MacroTypeOf(array.tag) != kMacroArray) return t;
  const auto read = [&](const char16_t* key) {
    const MacroValueRecord* e = MacroArrayFindKey(array, std::u16string_view(key));
    return e ? MacroRoutinesFor(e->tag).toDouble(*e) : 0.0;
  };
  t.value = read(u"VAL");
  t.max = read(u"MAX");
  t.min = read(u"MIN");
  return t;
}

// The minimum is tested only when the maximum was not passed, so with limits the wrong way round a
// value above the maximum ends at the maximum.
void Clamp(Triple& t) {
  if (t.value > t.max) {
    t.value = t.max;
  } else if (t.value < t.min) {
    t.value = t.min;
  }
}

// Walks a ring by caption: mm, in, P, the kind's relative unit, then mm again. Kinds 5 and 6 go
// from in straight back to mm.
void SetNextUnitCaption(IUvraObject* button, std::int32_t kind) {
  const std::u16string caption = GetText(button, u"Caption");
  std::u16string next = u"mm";
  if (caption == u"mm") {
    next = u"in";
  } else if (caption == u"in") {
    next = kind == 5 || kind == 6 ? u"mm" : u"P";
  } else if (caption == u"P") {
    // A kind without a relative unit keeps the "mm" set above and so closes the ring here. The
    // same default catches %, C, L and captions it does not know.
    if (kind == 1 || kind == 3) next = u"%";
    if (kind == 2 || kind == 4) next = u"C";
    if (kind == 7) next = u"L";
  }
  PutText(button, u"Caption", next);
}

// Turns a caption back into the unit number. %, C and L all mean the relative unit, and the kind
// tells them apart. No button or an unknown caption gives -1, which ConvertUnitValue treats like
// millimetres.
std::int32_t GetUnitOfCaption(IUvraObject* button) {
  const std::u16string caption = button ? GetText(button, u"Caption") : std::u16string();
  if (caption == u"mm") return 0;
  if (caption == u"in") return 1;
  if (caption == u"P") return 2;
  if (caption == u"H") return 3;
  if (caption == u"C" || caption == u"%" || caption == u"L") return 4;
  return -1;
}

// Arguments in order: base data, relative data, box, button, unit, kind, slot. The slot and the
// caption are set even without a box, so a later conversion finds them ready.
void InitValueBox(MacroArgList& args) {
  MacroObjectRef boxHolder, buttonHolder;
  IUvraObject* box = ObjectArg(args, 2, boxHolder);
  IUvraObject* button = ObjectArg(args, 3, buttonHolder);
  const std::int32_t unit = LongArg(args, 4);
  const std::int32_t kind = LongArg(args, 5);
  const std::int32_t slot = LongArg(args, 6);
  ValueSlot s;
  s.base = ReadTriple(*args.GetArg(0));
  const MacroValueRecord& relative = ResolvedValue(*args.GetArg(1));
  // An empty argument means there is no relative number, and that part of the slot stays at zeros.
  if (MacroTypeOf(relative.tag) != kMacroEmpty) {
    s.relative = ReadTriple(relative);
    s.noRelative = 0;
  }
  // Held to the range before it is stored, so the slot and the box start from the same number.
  Clamp(s.base);
  if (CarriesRelative(kind)) Clamp(s.relative);
  if (InSlots(slot)) Slots(slot) = s;
  if (button) PutText(button, u"Caption", GetUnitCaptionText(unit, kind));
  if (!box) return;
  switch (ValueBoxKind(box)) {
    case ValueBox::kEditValue: {
      const double f = RelativeShownFactor(kind);
      const Triple shown = unit == kRelativeUnit
                               ? Triple{s.relative.value * f, s.relative.max * f, s.relative.min * f}
                               : EditValueShown(s, unit, kind);
      ShowInEditValue(box, shown, unit, kind);
      return;
    }
    case ValueBox::kCombo: {
      const Triple& t = unit == kRelativeUnit ? s.relative : s.base;
      // Naming the relative unit as the source makes FormatUnitValue skip the conversion; a base
      // number starts from unit 0, millimetres.
      const std::int32_t from = unit == kRelativeUnit ? kRelativeUnit : 0;
      const std::u16string texts[3] = {FormatUnitValue(from, t.value, unit, kind), FormatUnitValue(from, t.max, unit, kind),
                                       FormatUnitValue(from, t.min, unit, kind)};
      ShowInCombo(box, texts, t.min < 0);
      return;
    }
    case ValueBox::kOther: return;
  }
}

// Shows the slot and not the box's own text, so switching units back and forth adds up no
// rounding. Text typed but not committed is replaced.
void ConvertValueBoxUnit(MacroArgList& args) {
  MacroObjectRef sourceHolder, boxHolder, buttonHolder;
  IUvraObject* source = ObjectArg(args, 0, sourceHolder);
  IUvraObject* box = ObjectArg(args, 1, boxHolder);
  IUvraObject* button = ObjectArg(args, 2, buttonHolder);
  const std::int32_t kind = LongArg(args, 3);
  const std::int32_t slot = LongArg(args, 4);
  if (!button) return;
  // When the control that triggered the call is this button itself, its caption moves on.
  // Otherwise the caption is copied from that control, so several boxes can follow one button.
  if (source && GetText(source, u"Name") == GetText(button, u"Name")) {
    SetNextUnitCaption(button, kind);
  } else if (source) {
    PutText(button, u"Caption", GetText(source, u"Caption"));
  }
  // Read back from the caption just written, so the box cannot show another unit than the button
  // does.
  const std::int32_t unit = GetUnitOfCaption(button);
  const ValueSlot s = ReadSlot(slot);
  if (!box) return;
  switch (ValueBoxKind(box)) {
    case ValueBox::kEditValue: ShowInEditValue(box, EditValueShown(s, unit, kind), unit, kind); return;
    case ValueBox::kCombo: {
      const Triple& t = unit == kRelativeUnit ? s.relative : s.base;
      // Unit 0 serves as the source for both parts here, because ConvertUnitValue leaves a number
      // alone when the target is the relative unit.
      const std::u16string texts[3] = {FormatUnitValue(0, t.value, unit, kind), FormatUnitValue(0, t.max, unit, kind),
                                       FormatUnitValue(0, t.min, unit, kind)};
      ShowInCombo(box, texts, t.min < 0);
      return;
    }
    case ValueBox::kOther: return;
  }
}

// ---- By name -----------------------------------------------------------------------

void InitValueFunction(MacroArgList& args, MacroValue&) { InitValueBox(args); }

void InitComboValueFunction(MacroArgList& args, MacroValue&) {
  // The labels must be held before the box is filled, since ShowInCombo writes the range into
  // whatever labels are held at that moment.
  HoldRangeLabels(*args.GetArg(7), *args.GetArg(8));
  InitValueBox(args);
}

// Only holds the labels. It has to come before CU_INITVALUE or CU_CONVERTUNITCTRL on a combo,
// which take no labels themselves.
void SetComboRangeFunction(MacroArgList& args, MacroValue&) { HoldRangeLabels(*args.GetArg(0), *args.GetArg(1)); }

void ConvertUnitCtrlFunction(MacroArgList& args, MacroValue&) { ConvertValueBoxUnit(args); }

void ConvertComboUnitCtrlFunction(MacroArgList& args, MacroValue&) {
  // As for the first showing, the labels come first so that the converted range lands in them.
  HoldRangeLabels(*args.GetArg(5), *args.GetArg(6));
  ConvertValueBoxUnit(args);
}

void CheckValueStartFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* box = ObjectArg(args, 0, holder);
  if (!box) return;
  switch (ValueBoxKind(box)) {
    // Kept as the box shows it, scaled and in its unit, because CheckValueEndFunction compares in
    // the same form.
    case ValueBox::kEditValue: StartValue() = GetDouble(box, u"Value"); return;
    case ValueBox::kCombo: {
      const std::u16string text = GetText(box, u"Text");
      StartValue() = TextToDouble(text);
      PutLong(box, u"SelLength", static_cast<std::int32_t>(text.size()));
      PutLong(box, u"SelStart", 0);
      return;
    }
    case ValueBox::kOther: return;
  }
}

// A combo's value committed: relative on the relative unit, else in mm.
bool CommitComboValue(double v, std::int32_t unit, std::int32_t slot) {
  // A combo's text carries its decimal point, so there is no scaling to undo: 2 in inches is
  // stored as 50.8.
  return unit == kRelativeUnit ? CommitRelativeValue(v, slot) : CommitBaseValue(ConvertUnitValue(unit, v, 0), slot);
}

// Answers true only when the slot took a new number. Arguments are box, button, kind and slot.
// Without a box of a known kind nothing is compared or stored.
void CheckValueEndFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef boxHolder, buttonHolder;
  IUvraObject* box = ObjectArg(args, 0, boxHolder);
  IUvraObject* button = ObjectArg(args, 1, buttonHolder);
  const std::int32_t kind = LongArg(args, 2);
  const std::int32_t slot = LongArg(args, 3);
  result.Reset();
  result.SetBool(0);
  const ValueBox which = box ? ValueBoxKind(box) : ValueBox::kOther;
  if (which == ValueBox::kOther) return;
  double v = 0;
  if (which == ValueBox::kEditValue) {
    v = GetDouble(box, u"Value");
    const double max = GetDouble(box, u"Max");
    const double min = GetDouble(box, u"Min");
    // An edit box's number is held to the range for storing only; the box itself is not written. A
    // combo is checked separately by CheckComboValueFunction.
    if (v > max) {
      v = max;
    } else if (v < min) {
      v = min;
    }
  } else {
    v = TextToDouble(GetText(box, u"Text"));
  }
  // An untouched box stops here, before any conversion. A stored 12.34 mm shown as 12.3 so keeps
  // its finer digits when the user leaves the box without typing.
  if (v == StartValue()) return;
  const std::int32_t unit = GetUnitOfCaption(button);
  bool changed = false;
  if (which == ValueBox::kCombo) {
    changed = CommitComboValue(v, unit, slot);
  } else if (unit == kRelativeUnit) {
    changed = CommitRelativeValue(v / RelativeShownFactor(kind), slot);
  } else {
    // An edit box's number is scaled, so it goes through ScaleFromDisplay: 500 in inches with 3
    // decimals is stored as 12.7.
    changed = CommitBaseValue(ScaleFromDisplay(v, unit, kind), slot);
  }
  if (!changed) return;
  // The committed number becomes the new start, so a second check without a new edit reports no
  // change.
  StartValue() = v;
  result.SetBool(1);
}

// Commits the entry picked from the list, given as argument 4, not the combo's text. The start
// value stays as it was; a later end check on the same number is then stopped by Commit, which
// finds it stored already.
void ComboCloseListFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef boxHolder, buttonHolder;
  IUvraObject* combo = ObjectArg(args, 0, boxHolder);
  IUvraObject* button = ObjectArg(args, 1, buttonHolder);
  const std::int32_t slot = LongArg(args, 3);
  result.Reset();
  result.SetBool(0);
  if (!combo) return;
  const double v = TextToDouble(ListEntryCaption(combo, ResolvedValue(*args.GetArg(4))));
  if (v == StartValue()) return;
  if (CommitComboValue(v, GetUnitOfCaption(button), slot)) result.SetBool(1);
}

// A typed number held to the combo's range, then rounded and padded in the
// button's unit.
void CheckComboValueFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef comboHolder, buttonHolder, maxHolder, minHolder;
  IUvraObject* combo = ObjectArg(args, 0, comboHolder);
  IUvraObject* button = ObjectArg(args, 1, buttonHolder);
  const std::int32_t kind = LongArg(args, 2);
  result.Reset();
  result.SetBool(0);
  if (!combo) return;
  // Out of range, CheckComboChange has already put the limit's text into the combo, so the answer
  // stays false and the text is not formatted again.
  if (CheckComboChange(combo, ObjectArg(args, 3, maxHolder), ObjectArg(args, 4, minHolder)) != 0) return;
  const std::int32_t unit = GetUnitOfCaption(button);
  // Source and target unit are the same, so the number is only rounded and padded: "12" in
  // millimetres becomes "12.0".
  PutText(combo, u"Text", FormatUnitValue(unit, TextToDouble(GetText(combo, u"Text")), unit, kind));
  result.SetBool(1);
}

// The button's caption only chooses between the two stored numbers. A base number comes back in
// millimetres even while inches are shown.
double DecimalValue(MacroArgList& args, std::uint32_t buttonArg, std::uint32_t slotArg) {
  MacroObjectRef holder;
  const ValueSlot s = ReadSlot(LongArg(args, slotArg));
  return GetUnitOfCaption(ObjectArg(args, buttonArg, holder)) == kRelativeUnit ? s.relative.value : s.base.value;
}

// Takes the slot from argument 3; the APLIB_DLG form below takes it from argument 2, so the two
// names cannot share one body.
void GetDecimalValueFunction(MacroArgList& args, MacroValue& result) {
  result.Reset();
  result.SetDouble(DecimalValue(args, 1, 3));
}

void LibGetDecimalValueFunction(MacroArgList& args, MacroValue& result) {
  result.Reset();
  result.SetDouble(DecimalValue(args, 1, 2));
}

void SetKeyed(MacroValueRecord& array, const char16_t* key, MacroValue& value) { MacroArray::SetByKey(array, key, value); }

// Answers an array with the unit under UNT, the base number in millimetres under ABS and the
// relative one under REL.
void GetValueDataFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  const std::int32_t unit = GetUnitOfCaption(ObjectArg(args, 1, holder));
  const std::int32_t kind = LongArg(args, 2);
  const ValueSlot s = ReadSlot(LongArg(args, 3));
  MacroValue data;
  data.MakeArray();
  MacroValue u, abs, rel;
  u.SetLong(unit);
  // The amount added is far below Commit's tolerance, so handing ABS back for storing counts as no
  // change.
  abs.SetDouble(s.base.value + 0.000000001);
  SetKeyed(data, u"UNT", u);
  SetKeyed(data, u"ABS", abs);
  // For the other kinds REL is still a key of the array, but its value is empty, so callers can
  // test for it.
  if (CarriesRelative(kind)) rel.SetDouble(s.relative.value);
  SetKeyed(data, u"REL", rel);
  result.Reset();
  MacroCopyValue(result, data);
}

void SetDoubleResult(MacroValue& result, double x) {
  result.Reset();
  result.SetDouble(x);
}

void SetTextResult(MacroValue& result, const std::u16string& text) {
  result.Reset();
  const MacroStringRef s(text.c_str());
  result.SetString(s);
}

// Answers the plain converted number; LibConvertUnitFunction also moves its decimals before the
// point.
void ConvertUnitFunction(MacroArgList& args, MacroValue& result) {
  SetDoubleResult(result, ConvertUnitValue(LongArg(args, 0), DoubleArg(args, 1), LongArg(args, 2)));
}

void LibConvertUnitFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t to = LongArg(args, 2);
  const std::int32_t kind = LongArg(args, 3);
  double x = ConvertUnitValue(LongArg(args, 0), DoubleArg(args, 1), to);
  // With kind 1, 12.7 mm to inches gives 500, the form edit boxes take. Kind 8 asks for the number
  // itself, 0.5.
  if (kind != 8) x = Scale(x, GetUnitDecimals(to, kind), 10.0);
  SetDoubleResult(result, x);
}

void ConvertUnitCharFunction(MacroArgList& args, MacroValue& result) {
  SetTextResult(result, FormatUnitValue(LongArg(args, 0), DoubleArg(args, 1), LongArg(args, 2), LongArg(args, 3)));
}

void GetNowUnitFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  const std::int32_t unit = GetUnitOfCaption(ObjectArg(args, 0, holder));
  result.Reset();
  result.SetLong(unit);
}

void GetUnitCaptionFunction(MacroArgList& args, MacroValue& result) {
  SetTextResult(result, GetUnitCaptionText(LongArg(args, 0), LongArg(args, 1)));
}

// Changes the caption alone. The box keeps its number until a conversion shows it again, although
// the unit read from the button is already the new one.
void ChangeCaptionFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  if (IUvraObject* button = ObjectArg(args, 0, holder)) SetNextUnitCaption(button, LongArg(args, 1));
}

void GetDigitFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t n = GetUnitDecimals(LongArg(args, 0), LongArg(args, 1));
  result.Reset();
  result.SetLong(n);
}

// Turns a plain list into the keyed form ReadTriple expects: 5, 10, 1 becomes VAL 5, MAX 10, MIN
// 1. Elements that are missing, or a source that is no array, give 0.
void MakeDataFunction(MacroArgList& args, MacroValue& result) {
  MacroValue given;
  TakeArgumentByValue(args, 0, given);
  const MacroValueRecord& source = ResolvedValue(given);
  MacroValue data;
  data.MakeArray();
  const char16_t* keys[] = {u"VAL", u"MAX", u"MIN"};
  // Counting starts at the array's own lower bound, so lists beginning at 0 or at 1 are read
  // alike.
  const std::int32_t base = MacroTypeOf(source.tag) == kMacroArray ? MacroArrayLowerBound(source) : 0;
  for (std::int32_t i = 0; i < 3; ++i) {
    const MacroValueRecord* e = MacroTypeOf(source.tag) == kMacroArray ? MacroArrayFindIndex(source, base + i) : nullptr;
    MacroValue x;
    x.SetDouble(e ? MacroRoutinesFor(e->tag).toDouble(*e) : 0.0);
    SetKeyed(data, keys[i], x);
  }
  result.Reset();
  MacroCopyValue(result, data);
}

}  // namespace

double ConvertUnitValue(std::int32_t from, double x, std::int32_t to) {
  // Relative numbers have no length, so they pass through unchanged in both directions. Equal
  // units also skip the way through millimetres and keep the exact number.
  if (from == kRelativeUnit || to == kRelativeUnit || from == to) return x;
  return FromMillimetres(to, ToMillimetres(from, x));
}

// Decides both the shown decimals and the scaling of edit boxes, so a change here alters what
// ScaleToDisplay and ScaleFromDisplay make of a number. -1 means the pair of unit and kind is not
// known.
std::int32_t GetUnitDecimals(std::int32_t unit, std::int32_t kind) {
  switch (unit) {
    case 0: return kind == 6 ? 0 : 1;
    case 1: return kind == 6 ? 2 : 3;
    case 2:
    case 3: return 1;
    case 4:
      if (kind == 1 || kind == 2 || kind == 7) return 0;
      if (kind == 3 || kind == 4) return 1;
      return -1;
    default: return -1;
  }
}

// The captions must match those GetUnitOfCaption reads, as the button is where the unit is kept.
// "ERR" is not among them and reads back as -1.
std::u16string GetUnitCaptionText(std::int32_t unit, std::int32_t kind) {
  switch (unit) {
    case 0: return u"mm";
    case 1: return u"in";
    case 2: return u"P";
    case 3: return u"H";
    case 4:
      if (kind == 1 || kind == 3) return u"%";
      if (kind == 2 || kind == 4) return u"C";
      if (kind == 7) return u"L";
      return u"ERR";
    default: return u"ERR";
  }
}

// Converts, rounds, then pads to the unit's decimals: 25.4 mm to inches is 1, written "1" and
// padded to "1.000".
std::u16string FormatUnitValue(std::int32_t from, double x, std::int32_t to, std::int32_t kind) {
  const double y = ConvertUnitValue(from, x, to);
  const std::int32_t n = GetUnitDecimals(to, kind);
  const double rounded = RoundByEngine(y, n);
  char buffer[64];
  // Ten significant digits hide the binary tail of the rounded number, but the format also drops
  // trailing zeros, which the padding below puts back.
  std::snprintf(buffer, sizeof buffer, "%.10g", rounded);
  std::u16string text;
  for (const char* p = buffer; *p; ++p) text.push_back(static_cast<char16_t>(*p));
  // Units with no decimals, or unknown ones with -1, get neither a point nor zeros.
  if (n > 0) {
    std::size_t point = text.find(u'.');
    if (point == std::u16string::npos) {
      text.push_back(u'.');
      // The point now ends the text, so the count of digits after it starts at 0.
      point = text.size() - 1;
    }
    while (static_cast<std::int32_t>(text.size() - point - 1) < n) text.push_back(u'0');
  }
  return text;
}

void BindValueBoxFunctions() {
  const struct {
    const char16_t* name;
    LibraryFunction body;
  } kNames[] = {
      {u"CU_INITVALUE", &InitValueFunction},
      {u"APLIB_DLGINITEDITVALUE", &InitValueFunction},
      {u"APLIB_DLGINITCOMBOVALUE", &InitComboValueFunction},
      {u"CU_SETCOMBORANGE", &SetComboRangeFunction},
      {u"CU_CONVERTUNITCTRL", &ConvertUnitCtrlFunction},
      {u"APLIB_DLGCONVERTEDITUNITCTRL", &ConvertUnitCtrlFunction},
      {u"APLIB_DLGCONVERTCOMBOUNITCTRL", &ConvertComboUnitCtrlFunction},
      {u"CU_CHECKVALUESTART", &CheckValueStartFunction},
      {u"APLIB_DLGCHECKCOMBOVALUESTART", &CheckValueStartFunction},
      {u"APLIB_DLGCHECKEDITVALUESTART", &CheckValueStartFunction},
      {u"CU_CHECKVALUEEND", &CheckValueEndFunction},
      {u"APLIB_DLGCHECKCOMBOVALUEEND", &CheckValueEndFunction},
      {u"APLIB_DLGCHECKEDITVALUEEND", &CheckValueEndFunction},
      {u"CU_CMBCLOSELIST", &ComboCloseListFunction},
      {u"CU_CHECKCOMBOVALUE", &CheckComboValueFunction},
      {u"APLIB_DLGCHECKCOMBOVALUE", &CheckComboValueFunction},
      {u"APLIB_DLGCLOSECOMBOLIST", &ComboCloseListFunction},
      {u"CU_GETDECIMALVALUE", &GetDecimalValueFunction},
      {u"APLIB_DLGGETDECIMALVALUE", &LibGetDecimalValueFunction},
      {u"CU_GETVALUEDATA", &GetValueDataFunction},
      {u"APLIB_DLGGETVALUEDATA", &GetValueDataFunction},
      {u"CU_CONVERTUNIT", &ConvertUnitFunction},
      {u"APLIB_DLGCONVERTUNIT", &LibConvertUnitFunction},
      {u"CU_CONVERTUNITCHAR", &ConvertUnitCharFunction},
      {u"APLIB_DLGCONVERTUNITCHAR", &ConvertUnitCharFunction},
      {u"CU_GETNOWUNIT", &GetNowUnitFunction},
      {u"APLIB_DLGGETCURRENTUNIT", &GetNowUnitFunction},
      {u"CU_GETUNITCAPTION", &GetUnitCaptionFunction},
      {u"APLIB_DLGGETUNITCAPTION", &GetUnitCaptionFunction},
      {u"CU_CHANGECAPTION", &ChangeCaptionFunction},
      {u"APLIB_DLGCHANGECAPTION", &ChangeCaptionFunction},
      {u"CU_GETDIGIT", &GetDigitFunction},
      {u"APLIB_DLGGETDIGIT", &GetDigitFunction},
      {u"CU_MAKEDATA", &MakeDataFunction},
      {u"APLIB_DLGMAKEDATA", &MakeDataFunction},
  };
  // Most CU_ names share a body with their APLIB_DLG counterpart. The decimal-value and
  // unit-conversion pairs do not, since their arguments or answers differ.
  for (const auto& n : kNames) static_cast<void>(BindLibraryFunction(n.name, n.body));
}

// The labels sit in statics and would otherwise keep their references after the dialog is done.
// Afterwards ShowInCombo fills only the combo, until labels are held again.
void ReleaseRangeLabels() {
  RangeLabel(0).Release();
  RangeLabel(1).Release();
}

}  // namespace mavo::mavolib
