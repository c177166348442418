/*
 * Turns a fill record, an array of attributes plus a two-row table of gradation stops, into
 * property writes on the Interior of a drawing object or of the chart's figure. With nothing
 * selected, SetFill and ApplyChartFigureAttributes write that Interior directly and the values
 * stay as the defaults. With a selection the same Interior is only borrowed: its values are read
 * out, overwritten, handed to the selected range through SetInterior, then written back. The
 * execute functions touch no figure and only store or return records in the shared DrawingState.
 */
#include "macro-library/charts/drawing/fill_attributes.h"

#include <utility>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/drawing/arrow_line_attributes.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_state.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Plays two parts in ApplyFillToSelection: the flag argument is compared with it, and on a match
// it is also the value written as PatternStyle.
constexpr std::int32_t kPatternFlag = -1;

// The drawing object takes its truth values as truth values; the chart
// figure takes every value as an integer and skips a stop at position 0.
enum class Target { kDrawing, kChart };

struct Stop {
  std::int32_t position = 0;
  std::int32_t colour = 0;
};

// Elements 1-13 of a fill array.
struct Fill {
  // FillOfArray fills these members with a positional braced list, so their order must follow
  // elements 1 to 13 of the array; a member inserted or moved here shifts every later value
  // without a compile error.
  std::int32_t colour = 0, background = 0, style = 0, frame = 0, transparent = 0, arcMode = 0;
  std::int32_t borderColour = 0, centreColour = 0, centreX = 0, centreY = 0, gradationType = 0, slant = 0;
  // Filled from element 13 only. In a fill read back by ReadInterior it stays 0, because the saved
  // stops travel in their own vector.
  std::int32_t stopCount = 0;
};

Fill FillOfArray(const MacroValueRecord& a, Target target) {
  auto at = [&](std::int32_t i) { return RecordLong(a, {MacroCallArg::Long(i)}); };
  // Elements 4 and 5 are the two truth values. For the chart they pass through as the integers
  // found, while for the drawing they go through RecordBool first; Truth makes the matching choice
  // again when the value is written.
  auto truth = [&](std::int32_t i) {
    return target == Target::kChart ? at(i) : static_cast<std::int32_t>(RecordBool(a, {MacroCallArg::Long(i)}));
  };
  return Fill{at(1), at(2), at(3), truth(4), truth(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12), at(13)};
}

MacroCallArg Truth(Target target, std::int32_t v) {
  return target == Target::kChart ? MacroCallArg::Long(v) : MacroCallArg::Bool(v != 0);
}

// Although named for the pattern, this also writes DisplayFrame and ArcFillMode, which belong to
// the interior itself and not to its Pattern object.
void PutPattern(IUvraObject* interior, Target target, const Fill& f) {
  MacroObjectRef pattern;
  GetObjectProperty(interior, u"Pattern", pattern);
  PutMember(pattern.Get(), u"PatternStyle", MacroCallArg::Long(f.style));
  PutMember(pattern.Get(), u"Color", MacroCallArg::Long(f.colour));
  PutMember(pattern.Get(), u"BackgroundColor", MacroCallArg::Long(f.background));
  PutMember(pattern.Get(), u"Transparent", Truth(target, f.transparent));
  PutMember(interior, u"DisplayFrame", Truth(target, f.frame));
  PutMember(interior, u"ArcFillMode", MacroCallArg::Long(f.arcMode));
}

void DeleteAllStops(IUvraObject* stops) {
  // The count is read once and item 1 is deleted that many times, relying on the remaining stops
  // moving down: with three stops, Delete(1) runs three times. Counting an index upwards would
  // skip stops as the collection shrinks.
  for (std::int32_t n = GetLongProperty(stops, u"Count"); n > 0; --n) {
    static_cast<void>(CallMethodByName(stops, u"Delete", nullptr, {MacroCallArg::Long(1)}));
  }
}

void AddStops(IUvraObject* stops, const std::vector<Stop>& list) {
  for (const Stop& s : list) {
    static_cast<void>(
        CallMethodByName(stops, u"Add", nullptr, {MacroCallArg::Long(s.position), MacroCallArg::Long(s.colour)}));
  }
}

// The stops of a transition table: row 1 positions, row 2 colours, count of them.
std::vector<Stop> StopsOfTable(const MacroValueRecord& table, std::int32_t count, Target target) {
  // The count comes from element 13 of the array, not from the table, so the table needs at least
  // that many columns. A count of 0 or less gives an empty list.
  std::vector<Stop> list;
  for (std::int32_t i = 1; i <= count; ++i) {
    const Stop s{RecordLong(table, {MacroCallArg::Long(1), MacroCallArg::Long(i)}),
                 RecordLong(table, {MacroCallArg::Long(2), MacroCallArg::Long(i)})};
    // With a count of 3 and positions 0, 40 and 100, the chart gets the stops at 40 and 100 while
    // the drawing gets all three. Stops saved by ReadInterior do not pass through this test and go
    // back as they were read.
    if (target == Target::kChart && s.position == 0) continue;
    list.push_back(s);
  }
  return list;
}

// The gradation's values, its stops replaced by those given.
void PutGradation(IUvraObject* interior, const Fill& f, const std::vector<Stop>& list) {
  // The old stops are deleted before the new ones are added, so an empty list leaves none behind
  // instead of keeping the previous ones.
  MacroObjectRef gradation, stops;
  GetObjectProperty(interior, u"Gradation", gradation);
  PutMember(gradation.Get(), u"BorderColor", MacroCallArg::Long(f.borderColour));
  PutMember(gradation.Get(), u"CenterColor", MacroCallArg::Long(f.centreColour));
  PutMember(gradation.Get(), u"CenterX", MacroCallArg::Long(f.centreX));
  PutMember(gradation.Get(), u"CenterY", MacroCallArg::Long(f.centreY));
  PutMember(gradation.Get(), u"GradationType", MacroCallArg::Long(f.gradationType));
  PutMember(gradation.Get(), u"SlantAngle", MacroCallArg::Long(f.slant));
  GetObjectProperty(gradation.Get(), u"TransitionColors", stops);
  DeleteAllStops(stops.Get());
  AddStops(stops.Get(), list);
}

// The defaults' interior: the fill kind, the pattern and the gradation.
void PutInterior(IUvraObject* target, Target kind, std::int32_t fillKind, const Fill& f, const std::vector<Stop>& list) {
  // Here kind selects how truth values are passed, and fillKind is the InteriorType, written as
  // given. Callers whose kind counts from 1 subtract one before calling.
  MacroObjectRef interior;
  GetObjectProperty(target, u"Interior", interior);
  PutMember(interior.Get(), u"InteriorType", MacroCallArg::Long(fillKind));
  PutPattern(interior.Get(), kind, f);
  PutGradation(interior.Get(), f, list);
}

// A snapshot of plain values, not a reference to the Interior, since that very object is
// overwritten while the selection is being filled.
struct SavedInterior {
  std::int32_t fillKind = 0;
  Fill fill;
  std::vector<Stop> stops;
};

// Reads back the same properties that PutInterior writes, in the same truth value convention. A
// property added to one must be added to the other, or filling a selection would leave the
// defaults changed.
SavedInterior ReadInterior(IUvraObject* target, Target kind) {
  MacroObjectRef interior, pattern, gradation, stops;
  GetObjectProperty(target, u"Interior", interior);
  GetObjectProperty(interior.Get(), u"Pattern", pattern);
  GetObjectProperty(interior.Get(), u"Gradation", gradation);
  GetObjectProperty(gradation.Get(), u"TransitionColors", stops);
  auto truth = [&](IUvraObject* o, const char16_t* name) {
    return kind == Target::kChart ? ReadLong(o, name) : static_cast<std::int32_t>(ReadBool(o, name));
  };
  SavedInterior s;
  s.fillKind = ReadLong(interior.Get(), u"InteriorType");
  s.fill.frame = truth(interior.Get(), u"DisplayFrame");
  s.fill.arcMode = ReadLong(interior.Get(), u"ArcFillMode");
  s.fill.style = ReadLong(pattern.Get(), u"PatternStyle");
  s.fill.colour = ReadLong(pattern.Get(), u"Color");
  s.fill.background = ReadLong(pattern.Get(), u"BackgroundColor");
  s.fill.transparent = truth(pattern.Get(), u"Transparent");
  s.fill.borderColour = ReadLong(gradation.Get(), u"BorderColor");
  s.fill.centreColour = ReadLong(gradation.Get(), u"CenterColor");
  s.fill.centreX = ReadLong(gradation.Get(), u"CenterX");
  s.fill.centreY = ReadLong(gradation.Get(), u"CenterY");
  s.fill.gradationType = ReadLong(gradation.Get(), u"GradationType");
  s.fill.slant = ReadLong(gradation.Get(), u"SlantAngle");
  // Every stop is kept, however many the gradation has.
  const std::int32_t n = GetLongProperty(stops.Get(), u"Count");
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef item;
    MacroValue value;
    CallDefaultMember(stops.Get(), value, {MacroCallArg::Long(i)});
    // An item that does not come back as an object is left out of the snapshot, and so is not put
    // back on restore.
    if (!TakeObject(value, item)) continue;
    s.stops.push_back(Stop{ReadLong(item.Get(), u"Position"), ReadLong(item.Get(), u"Color")});
  }
  return s;
}

// The selected figures take the fill; the defaults, which carry it for a
// moment, get their own back, also when the application raises.
void ApplyFillToSelection(IUvraObject* target, Target kind, const MacroValueRecord& array,
                          const MacroValueRecord& table, std::int32_t flag, std::int32_t fillKind) {
  // The snapshot has to come before the first write. The array is also read out at this point, so
  // an error in reading it is raised while the defaults are still untouched.
  const SavedInterior saved = ReadInterior(target, kind);
  const Fill f = FillOfArray(array, kind);
  WithDefaultsRestored(
      [&] {
        // The stop table is read inside the guarded step, so an error there also ends in the
        // restore.
        PutInterior(target, kind, fillKind, f, StopsOfTable(table, f.stopCount, kind));
        MacroObjectRef interior, pattern, range;
        GetObjectProperty(target, u"Interior", interior);
        // Runs after PutInterior on purpose: the flag overrides the style taken from element 3,
        // and colours, frame and gradation stay as the array gave them.
        if (flag == kPatternFlag) {
          PutMember(GetObjectProperty(interior.Get(), u"Pattern", pattern), u"PatternStyle",
                    MacroCallArg::Long(kPatternFlag));
        }
        // SetInterior takes a whole Interior object, which is why the new values have to be placed
        // on the defaults' Interior first.
        static_cast<void>(CallMethodByName(GetObjectProperty(target, u"Range", range), u"SetInterior", nullptr,
                                           {MacroCallArg::Object(interior.Get())}));
      },
      [&] { PutInterior(target, kind, saved.fillKind, saved.fill, saved.stops); });
}

// No snapshot is taken: the values written here are meant to remain as the defaults.
void ApplyFillToDrawing(IUvraObject* drawing, const MacroValueRecord& array, const MacroValueRecord& table,
                        std::int32_t fillKind) {
  const Fill f = FillOfArray(array, Target::kDrawing);
  PutInterior(drawing, Target::kDrawing, fillKind, f, StopsOfTable(table, f.stopCount, Target::kDrawing));
}

// SETFILL's work, the kind counted from 1.
void SetFill(std::int32_t kind, const MacroValueRecord& array, const MacroValueRecord& table, std::int32_t flag) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  // A kind of 1 becomes InteriorType 0. The flag matters only on this path; without a selection it
  // is ignored.
  if (SelectedFigureCount(drawing) != 0) return ApplyFillToSelection(drawing, Target::kDrawing, array, table, flag, kind - 1);
  ApplyFillToDrawing(drawing, array, table, kind - 1);
}

// A kept record of the arguments by position: integers and copied arrays.
void KeepArguments(MacroValue& kept, MacroArgList& args, std::initializer_list<bool> isArray) {
  // The list describes the arguments in order: {false, true, true, false} keeps an integer, two
  // arrays and an integer as elements 1 to 4. Whatever was kept before is dropped first.
  kept.Reset();
  kept.MakeArray();
  std::int32_t i = 0;
  for (const bool array : isArray) {
    MacroValue v;
    if (array) {
      TakeRecordArgument(args, static_cast<std::uint32_t>(i), v);
    } else {
      v.SetLong(args.GetArg(static_cast<std::uint32_t>(i))->ToLong());
    }
    // Arguments count from 0 and elements from 1, so i is raised only here, after it has served as
    // the argument index.
    StoreByIndex(kept, ++i, v);
  }
}

// Only remembers the arguments for GETEXECUTEFILL to return; no figure or default changes.
void SetExecuteFillFunction(MacroArgList& args, MacroValue&) {
  KeepArguments(KeptDrawingState().executeFill, args, {false, true, true, false});
}
void GetExecuteFillFunction(MacroArgList&, MacroValue& result) { CopyKeptRecord(KeptDrawingState().executeFill, result); }
void SetExecuteFigAtrFunction(MacroArgList& args, MacroValue&) {
  KeepArguments(KeptDrawingState().executeFigureAttributes, args, {false, true, true, false, false});
}
void GetExecuteFigAtrFunction(MacroArgList&, MacroValue& result) {
  CopyKeptRecord(KeptDrawingState().executeFigureAttributes, result);
}

void SetFillFunction(MacroArgList& args, MacroValue&) {
  MacroValue array, table;
  TakeRecordArgument(args, 1, array);
  TakeRecordArgument(args, 2, table);
  // The arguments are the kind counted from 1, the attribute array, the stop table and the pattern
  // flag.
  SetFill(args.GetArg(0)->ToLong(), array, table, args.GetArg(3)->ToLong());
}

void SetFigAtrFunction(MacroArgList& args, MacroValue&) {
  MacroValue array, table;
  TakeRecordArgument(args, 1, array);
  TakeRecordArgument(args, 2, table);
  // The line is kept for the dialogs' macros only; it is not drawn.
  SetExecuteLineRecord(RecordLong(array, {MacroCallArg::Long(14)}), RecordLong(array, {MacroCallArg::Long(15)}),
                       RecordDouble(array, {MacroCallArg::Long(16)}), RecordLong(array, {MacroCallArg::Long(17)}),
                       args.GetArg(3)->ToLong());
  // Argument 3 went to the line record, so the pattern flag is argument 4 here, against 3 in
  // SETFILL. The line record is stored before SetFill looks for a drawing, and so is kept even
  // when none is registered.
  SetFill(args.GetArg(0)->ToLong(), array, table, args.GetArg(4)->ToLong());
}

// Differs from SETFILL in three ways: the arrays come first, the last argument is used as the
// InteriorType without subtracting one, and the selection is not checked. The defaults are
// therefore put back even when nothing is selected.
void Index2Function(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  MacroValue array, table;
  TakeRecordArgument(args, 0, array);
  TakeRecordArgument(args, 1, table);
  ApplyFillToSelection(drawing, Target::kDrawing, array, table, args.GetArg(2)->ToLong(), args.GetArg(3)->ToLong());
}

}  // namespace

void SetChartExecuteFigureAttributes(std::int32_t kind, const MacroValueRecord& attributes,
                                     const MacroValueRecord& stops, std::int32_t userStyle, std::int32_t patternFlag) {
  MacroValue& kept = KeptDrawingState().chartExecuteFigureAttributes;
  // The kept record is emptied before the arguments are copied, so attributes and stops must not
  // refer to values inside it.
  kept.Reset();
  kept.MakeArray();
  MacroValue v;
  v.SetLong(kind);
  StoreByIndex(kept, 1, v);
  // One value is reused for all five elements and emptied before each. The resulting layout,
  // integer, array, array, integer, integer, is the same as that of SETEXECUTEFIGATR's record.
  v.Reset();
  platform::MacroCopyValue(v, attributes);
  StoreByIndex(kept, 2, v);
  v.Reset();
  platform::MacroCopyValue(v, stops);
  StoreByIndex(kept, 3, v);
  v.Reset();
  v.SetLong(userStyle);
  StoreByIndex(kept, 4, v);
  v.Reset();
  v.SetLong(patternFlag);
  StoreByIndex(kept, 5, v);
}

void GetChartExecuteFigureAttributes(MacroValueRecord& record) {
  CopyKeptRecord(KeptDrawingState().chartExecuteFigureAttributes, record);
}

void ApplyChartFigureAttributes(std::int32_t kind, const MacroValueRecord& attributes, const MacroValueRecord& stops,
                                std::int32_t userStyle, std::int32_t patternFlag) {
  // The line record is updated before the figure is looked up, so it is kept even when there is no
  // chart figure. userStyle goes no further than this record, and the record of
  // SetChartExecuteFigureAttributes is not touched.
  SetChartExecuteLine(RecordLong(attributes, {MacroCallArg::Long(14)}), RecordLong(attributes, {MacroCallArg::Long(15)}),
                      RecordDouble(attributes, {MacroCallArg::Long(16)}),
                      RecordLong(attributes, {MacroCallArg::Long(17)}), userStyle);
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return;
  if (SelectedFigureCount(figure.Get()) != 0) {
    return ApplyFillToSelection(figure.Get(), Target::kChart, attributes, stops, patternFlag, kind - 1);
  }
  // With nothing selected the fill stays on the figure's defaults, and patternFlag has no effect.
  const Fill f = FillOfArray(attributes, Target::kChart);
  PutInterior(figure.Get(), Target::kChart, kind - 1, f, StopsOfTable(stops, f.stopCount, Target::kChart));
}

void BindFillFunctions() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"GETEXECUTEFILL", &GetExecuteFillFunction},  {u"SETEXECUTEFILL", &SetExecuteFillFunction},
      {u"SETFILL", &SetFillFunction},                {u"GETEXECUTEFIGATR", &GetExecuteFigAtrFunction},
      {u"SETEXECUTEFIGATR", &SetExecuteFigAtrFunction}, {u"SETFIGATR", &SetFigAtrFunction},
      {u"INDEX2", &Index2Function},
  };
  // Only the macro functions are bound by name; the chart counterparts above are called directly
  // from C++.
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
