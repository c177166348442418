/*
 * Sets, clears and copies the frame attributes of ruled-line cells, reached through library
 * functions bound by name. Setting and clearing take a dialog array and a range number and make
 * one call on that range's cell. Copying reads the cell at a reference point into the stored frame
 * dialog, has target blocks designated, and then applies the stored values to each range. The copy
 * dialog can be opened during that designation; it leaves its result in the store and a flag in
 * KeisenState, so the copy reads the store again before applying.
 */
#include "macro-library/editcommands/keisen/keisen_cells.h"

#include <array>
#include <optional>

#include "editor-control/automation/macro_arg_list.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_tables.h"
#include "macro-library/editcommands/selection_restore.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Tested against each range through IsExecutable and also passed to the full block designation, so
// both judge by the same command.
constexpr std::int32_t kCellCommand = 450;
constexpr std::int32_t kPointCommand = 401;
constexpr std::int32_t kCopyKeyMode = 704;
constexpr std::int32_t kCopyDialogKey = 515;
constexpr std::int32_t kBlockUnit = 5;
// The first argument of each attribute property: 1 addresses the value, 2 the truth value that
// says the attribute is unset.
constexpr std::int32_t kSelectorValue = 1;
constexpr std::int32_t kSelectorUnset = 2;
constexpr char16_t kReferencePrompt[] = u"参照位置を指定して下さい";
constexpr char16_t kCopyDialogOpener[] = u"OpenKeiFrmAttrCpyDlg";
constexpr char16_t kCopyStage[] = u"罫線枠属性設定";

// The six attributes in the order of the dialogs' lists.
enum Attribute : std::size_t { kPattern, kDecoColor, kCharColor, kBold, kItalic, kAlignment, kAttributeCount };
constexpr std::array<const char16_t*, kAttributeCount> kMembers{u"Pattern", u"DecoColor", u"CharColor",
                                                                u"Bold",    u"Italic",    u"Alignment"};

// A dialog's six values; a colour may be absent (Empty).
struct CellValues {
  // The defaults are the dialog's codes for no change: pattern 1, bold and italic 2, alignment 1,
  // and an absent colour.
  std::int32_t pattern = 1;
  std::optional<std::int32_t> decoColor;
  std::optional<std::int32_t> charColor;
  std::int32_t bold = 2;
  std::int32_t italic = 2;
  std::int32_t alignment = 1;
};

// Elements 1-6 of a six-value list; what the list lacks reads as no change.
CellValues CellValuesOfList(const MacroValueRecord* list) {
  // A missing element and an Empty one both give the code for no change, so a null or short list
  // yields a CellValues that changes nothing.
  const auto number = [&](std::int32_t k, std::int32_t none) -> std::int32_t {
    const MacroValueRecord* e = ArrayElement(list, k);
    return IsEmptyElement(e) ? none : static_cast<const MacroValue*>(e)->ToLong();
  };
  const auto colour = [&](std::int32_t k) -> std::optional<std::int32_t> {
    const MacroValueRecord* e = ArrayElement(list, k);
    if (IsEmptyElement(e)) return std::nullopt;
    return static_cast<const MacroValue*>(e)->ToLong();
  };
  CellValues v;
  v.pattern = number(1, 1);
  v.decoColor = colour(2);
  v.charColor = colour(3);
  v.bold = number(4, 2);
  v.italic = number(5, 2);
  v.alignment = number(6, 1);
  return v;
}

MacroCallArg TruthOrEmpty(std::int32_t value) {
  if (value == 0) return MacroCallArg::Bool(false);
  if (value == 1) return MacroCallArg::Bool(true);
  // Any other number, such as the dialog's 2, becomes Empty, which passes no choice for bold or
  // italic.
  return MacroCallArg::Empty();
}

// The cell of range n of the global Ranges; null when there is no such
// range or it has no cell. The cell finds its cells through the range, which
// the holder keeps alive as long as the cell.
struct RangeCellHolder {
  // Declared before cell on purpose: members are destroyed in reverse order, so the cell goes
  // first and its range outlives it.
  MacroObjectRef range;
  MacroObjectRef cell;
};
// Range n of the global Ranges into holder, or null.
IUvraObject* RangeItem(std::int32_t n, MacroObjectRef& holder) {
  MacroObjectRef ranges;
  MacroValue item;
  static_cast<void>(CallMethodByName(TakeGlobalObject(u"Ranges", ranges), u"Item", &item, {MacroCallArg::Long(n)}));
  return TakeObject(item, holder);
}

IUvraObject* RangeCell(std::int32_t n, RangeCellHolder& holder) {
  return GetObjectProperty(RangeItem(n, holder.range), u"KeisenCell", holder.cell);
}

std::int32_t RangeIsExecutable(std::int32_t n) {
  MacroObjectRef range;
  MacroValue answer;
  static_cast<void>(
      CallMethodByName(RangeItem(n, range), u"IsExecutable", &answer, {MacroCallArg::Long(kCellCommand)}));
  // The sense is the reverse of what the name suggests: 0 means the command can run on the range,
  // anything else is a refusal.
  return answer.ToLong();
}

void ReleaseRange(std::int32_t n) {
  MacroObjectRef range;
  static_cast<void>(CallMethodByName(RangeItem(n, range), u"Release", nullptr));
}

// Window.AutoRedraw off for the time of one change, on again after it also
// when the change raises.
class RedrawOff {
 public:
  // Keeps neither a count nor the former setting: the end of any instance switches redraw on, so a
  // nested one would end the outer one's effect early.
  RedrawOff() { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(false)); }
  ~RedrawOff() {
    // Quietly, because this destructor may run while a runtime error is already on its way up.
    Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
  }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;
};

void PutWithSelector(IUvraObject* cell, Attribute a, std::int32_t selector, MacroCallArg value) {
  static_cast<void>(PutPropertyByName(cell, kMembers[a], {MacroCallArg::Long(selector), value}));
}

void SetCellAttributes(const KeisenDialogData& data, std::int32_t n) {
  const CellValues v = CellValuesOfList(data.List(kDialogValues));
  // Taken before the cell is looked up, so the early return for a missing cell also switches
  // redraw on again.
  RedrawOff redraw;
  RangeCellHolder holder;
  IUvraObject* cell = RangeCell(n, holder);
  if (!cell) return;
  const std::optional<std::int32_t> pattern = CellPatternOfDialog(v.pattern);
  // The six attributes go in one call, with Empty for each one that is not to change. Italic comes
  // before bold here, although the dialog list has bold at 4 and italic at 5; swapping them would
  // raise no error, only set the wrong style.
  static_cast<void>(CallMethodByName(
      cell, u"SetAttribute", nullptr,
      {pattern ? MacroCallArg::Long(*pattern) : MacroCallArg::Empty(),
       v.decoColor ? MacroCallArg::Long(*v.decoColor) : MacroCallArg::Empty(),
       v.charColor ? MacroCallArg::Long(*v.charColor) : MacroCallArg::Empty(), TruthOrEmpty(v.italic),
       TruthOrEmpty(v.bold), v.alignment == 1 ? MacroCallArg::Empty() : MacroCallArg::Long(ShiftedValue(v.alignment, -2))}));
}

void ClearCellAttributes(const KeisenDialogData& data, std::int32_t n) {
  RangeCellHolder holder;
  IUvraObject* cell = RangeCell(n, holder);
  if (!cell) return;
  // The clear dialog's list holds the shading and the background together
  // in element 3, and the alignment in element 2.
  const MacroValueRecord* list = data.List(kDialogValues);
  const auto on = [&](std::int32_t k) {
    const MacroValueRecord* e = ArrayElement(list, k);
    // Only a stored 1 clears; a missing element, an Empty or any other number passes false and
    // leaves that attribute out.
    return MacroCallArg::Bool(!IsEmptyElement(e) && static_cast<const MacroValue*>(e)->ToLong() == 1);
  };
  // Element 3 is passed twice because one choice in the dialog covers the first two arguments.
  static_cast<void>(CallMethodByName(cell, u"CancelAttribute", nullptr, {on(3), on(3), on(4), on(6), on(5), on(2)}));
}

// ---- The copy ---------------------------------------------------------------------------

bool ReadUnset(IUvraObject* cell, Attribute a) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(cell, kMembers[a], v, {MacroCallArg::Long(kSelectorUnset)}));
  return v.ToBool();
}

std::int32_t ReadValue(IUvraObject* cell, Attribute a) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(cell, kMembers[a], v, {MacroCallArg::Long(kSelectorValue)}));
  // Bold and italic are truth values on the cell but 0 or 1 in the dialog, so a true becomes 1
  // whatever number stands behind it.
  return a == kBold || a == kItalic ? (v.ToBool() ? 1 : 0) : v.ToLong();
}

void ReadCellAttributesToDialog() {
  MacroObjectRef present, holder;
  IUvraObject* cell = GetObjectProperty(TakeGlobalObject(u"Present", present), u"KeisenCell", holder);
  MacroValue list;
  list.MakeArray();
  for (std::size_t i = 0; i < kAttributeCount; ++i) {
    const Attribute a = static_cast<Attribute>(i);
    MacroValue element;
    // An unset attribute is stored as the code for no change; an unset colour matches neither line
    // below and stays Empty. CellValuesOfList reads these back as its defaults.
    if (ReadUnset(cell, a)) {
      if (a == kPattern || a == kAlignment) element.SetLong(1);
      if (a == kBold || a == kItalic) element.SetLong(2);
    } else {
      const std::int32_t value = ReadValue(cell, a);
      // Pattern and alignment are numbered differently in the dialog and on the cell, so they are
      // converted here and converted back when applied; the other four go over unchanged.
      element.SetLong(a == kPattern ? DialogPatternOfCell(value) : a == kAlignment ? ShiftedValue(value, 2) : value);
    }
    // The enum counts from 0 and the list from 1, so kPattern lands in element 1 and kAlignment in
    // element 6.
    automation::MacroArray::SetByIndex(list, static_cast<std::int32_t>(i + 1), element);
  }
  KeisenDialogData data(kFrameAttributeDialog);
  // Element 2 of the extra list holds the six values as a nested array; CopyToDesignatedCells
  // reads them from the same place.
  data.Set(kDialogExtra, 2, list);
  data.Store();
}

using CopyFlags = std::array<bool, kAttributeCount>;

CopyFlags NarrowCopyFlags(const CellValues& v) {
  CopyFlags flags{};
  // Starts from all true and takes out each attribute whose value is the code for no change. With
  // bold 2 and pattern 3, kBold becomes false and kPattern stays true.
  flags.fill(true);
  if (v.pattern == 1) flags[kPattern] = false;
  if (!v.decoColor) flags[kDecoColor] = false;
  if (!v.charColor) flags[kCharColor] = false;
  if (v.bold == 2) flags[kBold] = false;
  if (v.italic == 2) flags[kItalic] = false;
  if (v.alignment == 1) flags[kAlignment] = false;
  return flags;
}

void ApplyCellAttributes(const CellValues& v, const CopyFlags& flags, std::int32_t n) {
  RedrawOff redraw;
  RangeCellHolder holder;
  IUvraObject* cell = RangeCell(n, holder);
  if (!cell) return;
  for (std::size_t i = 0; i < kAttributeCount; ++i) {
    // First each attribute is given its flag as the unset state. When the dialog was not confirmed
    // the flags are all true, so an attribute the reference cell lacks ends up unset on the target
    // as well.
    PutWithSelector(cell, static_cast<Attribute>(i), kSelectorUnset, MacroCallArg::Bool(flags[i]));
  }
  const auto put = [&](Attribute a, MacroCallArg value) {
    // The loop above may just have marked this attribute unset, so that mark is taken back before
    // the value is written.
    PutWithSelector(cell, a, kSelectorUnset, MacroCallArg::Bool(false));
    PutWithSelector(cell, a, kSelectorValue, value);
  };
  if (const auto pattern = CellPatternOfDialog(v.pattern)) put(kPattern, MacroCallArg::Long(*pattern));
  if (v.decoColor) put(kDecoColor, MacroCallArg::Long(*v.decoColor));
  if (v.charColor) put(kCharColor, MacroCallArg::Long(*v.charColor));
  // Bold 2 writes no value, so the target keeps just the flag set in the loop; italic works the
  // same way.
  if (v.bold == 0 || v.bold == 1) put(kBold, MacroCallArg::Bool(v.bold == 1));
  if (v.italic == 0 || v.italic == 1) put(kItalic, MacroCallArg::Bool(v.italic == 1));
  if (v.alignment != 1) put(kAlignment, MacroCallArg::Long(ShiftedValue(v.alignment, -2)));
}

// Ranges on which the cell command cannot run are let go (the number does
// not move past a released range); answers how many are left.
std::int32_t DropRefusedRanges() {
  std::int32_t i = 1;
  // Count is read again on each pass because a release shortens the collection. With three ranges
  // and the second refused, range 2 is released, the former third becomes number 2 and is tested
  // next, and the loop ends with 2 left.
  while (i <= EditorLong(EditorObject::kRanges, u"Count")) {
    if (RangeIsExecutable(i) != 0) {
      ReleaseRange(i);
    } else {
      ++i;
    }
  }
  return EditorLong(EditorObject::kRanges, u"Count");
}

std::int32_t DesignateBlocks(bool full) {
  MacroValue units, answer;
  MakeLongArray(units, {kBlockUnit});
  // The short form serves a selection that already exists; the full one also passes the cell
  // command and the stage name for a designation made after the reference point.
  if (!full) {
    CallLibraryFunction(u"PLURALRANGEQ", answer, {MacroCallArg::Long(kBlockUnit), MacroCallArg::Array(&units)});
    return answer.ToLong();
  }
  CallLibraryFunction(u"PLURALRANGEQ", answer,
                      {MacroCallArg::Long(kBlockUnit), MacroCallArg::Array(&units), MacroCallArg::Long(1),
                       MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                       MacroCallArg::Long(kCellCommand), MacroCallArg::Empty(), MacroCallArg::Empty(),
                       MacroCallArg::Text(kCopyStage)});
  return answer.ToLong();
}

void CopyToDesignatedCells() {
  const KeisenDialogData data(kFrameAttributeDialog);
  // Read from the store at this point and not carried over from the reading of the reference cell,
  // since the copy dialog may have changed the values during the designation.
  const CellValues v = CellValuesOfList(ArrayElement(data.List(kDialogExtra), 2));
  CopyFlags flags{};
  flags.fill(true);
  // Only a confirmed dialog narrows the flags; without one the reference cell is copied in full,
  // its unset attributes included.
  if (KeisenState().frameAttributeDialogUsed == 1) flags = NarrowCopyFlags(v);
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  // With a single range, or a count of 0, the change goes to range 1; ApplyCellAttributes returns
  // without effect if that range has no cell.
  if (count < 2) {
    ApplyCellAttributes(v, flags, 1);
    return;
  }
  LumpedRanges lumped(count, 2);
  for (std::int32_t i = 1; i <= EditorLong(EditorObject::kRanges, u"Count"); ++i) {
    // Refused ranges are passed over here and not released, so the numbering stays steady during
    // the loop.
    if (RangeIsExecutable(i) == 0) ApplyCellAttributes(v, flags, i);
  }
}

void CopyCellAttributes(const std::u16string& guidance) {
  GetCommandGuidance(guidance.c_str());
  // Cleared at the start of each copy; a 1 left from an earlier copy would narrow the flags
  // although no dialog was confirmed this time.
  KeisenState().frameAttributeDialogUsed = 0;
  std::int32_t count = CountSelection();
  std::int32_t designation = 0;
  if (count > 0) {
    designation = DesignateBlocks(false);
    // If every selected range is refused, the copy goes on as though nothing had been selected,
    // and the targets are asked for after the reference point.
    if (DropRefusedRanges() == 0) count = 0;
  }
  static_cast<void>(SetKeyMode(kCopyKeyMode));
  // Held only around the point designation. If that raises, the undo step in CopyFunction sets it
  // back to false.
  SetWindowModal(true);
  MacroValue point;
  CallLibraryFunction(u"XOVTLPOINTQQ", point,
                      {MacroCallArg::Text(kReferencePrompt), MacroCallArg::Long(1), MacroCallArg::Empty(),
                       MacroCallArg::Long(kPointCommand)});
  SetWindowModal(false);
  const bool pointGiven = point.ToLong() == 1;
  if (pointGiven) {
    // Has to precede the designation: the dialog that can be opened there shows the stored values,
    // which must already be those of the reference cell.
    ReadCellAttributesToDialog();
    if (count == 0) {
      // Puts the dialog opener on a key for the designation that follows, so the attributes can be
      // adjusted while targets are being chosen.
      CallGlobalFunction(u"SetKeyTableAssignEx", nullptr,
                         {MacroCallArg::Long(kCopyDialogKey), MacroCallArg::Text(kCopyDialogOpener)});
      designation = DesignateBlocks(true);
    }
    // Holds the answer of whichever designation ran, the early one for an existing selection or
    // the later one; anything but 1 copies nothing.
    if (designation == 1) CopyToDesignatedCells();
  }
  // Skipped only when no usable selection existed and no point was given.
  if (count != 0 || pointGiven) RestoreRangesAfterCommand(1);
  RefreshStatusAfterCommand();
}

void SetFunction(MacroArgList& args, MacroValue&) {
  // Argument 0 is the dialog's value array given by the caller, so the stored dialog data is
  // neither read nor changed; argument 1 is the range number.
  const KeisenDialogData data(kFrameAttributeDialog, *args.GetArg(0));
  SetCellAttributes(data, ArgLongOr(args, 1));
}

void ClearFunction(MacroArgList& args, MacroValue&) {
  const KeisenDialogData data(kFrameAttributeDialog, *args.GetArg(0));
  ClearCellAttributes(data, ArgLongOr(args, 1));
}

void CopyFunction(MacroArgList& args, MacroValue&) {
  const std::u16string guidance = ArgTextOrEmpty(args, 0);
  // The steps in the second lambda run only after a raise; on the normal path CopyCellAttributes
  // refreshes the status and ends the modal state itself.
  RunKeisenGuarded([&] { CopyCellAttributes(guidance); },
                   [] {
                     RefreshStatusAfterCommand();
                     SetWindowModal(false);
                   });
}

void OpenCopyDialogFunction(MacroArgList&, MacroValue&) {
  KeisenDialogData data(kFrameAttributeDialog);
  data.SetLong(kDialogExtra, 1, 1);
  // Stored before the dialog opens, because OpenDialog is given only the name and no values.
  data.Store();
  // Answer 0 means confirmed. After a cancel the flag keeps its value, so an earlier confirmation
  // during the same copy still counts.
  if (CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(kFrameAttributeDialog), MacroCallArg::Empty()}) == 0) {
    KeisenState().frameAttributeDialogUsed = 1;
  }
}

}  // namespace

// The library functions can be called by these names only after this has run; the results of the
// binding calls are ignored.
void BindKeisenCellFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEKEISENFRAMEATRSET", &SetFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTEKEISENFRAMEATRCLEAR", &ClearFunction));
  static_cast<void>(BindLibraryFunction(u"KEIFRMATTCOPY", &CopyFunction));
  static_cast<void>(BindLibraryFunction(u"OPENKEIFRMATTRCPYDLG", &OpenCopyDialogFunction));
}

}  // namespace mavo::mavolib
