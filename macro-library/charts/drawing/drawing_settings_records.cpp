/*
 * Remembers the attributes of the drawing object and of the chart figure in dialog records and
 * puts them back. A record holds its own name at element 1 and a values array at element 2, where
 * index 1 is the figure's name or kind and the others follow the two tables. TargetObjects finds
 * the sub-objects once, and the same read and put loops then serve both targets, driven by the
 * table given. Gradation stops vary in number and are handled separately. Restoring ends by
 * entering the remembered edit mode, so the attributes are in place before drawing goes on.
 */
#include "macro-library/charts/drawing/drawing_settings_records.h"

#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_state.h"
#include "macro-library/charts/drawing/simple_drawing_tools.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The object of the target a remembered value belongs to.
enum class Part { kArrow, kBorder, kInterior, kPattern, kGradation, kEditSetup };

// One row ties a slot of the values array to a member. An index has meaning only with its own
// table: 27 is SelectMethod for the drawing object but DisplayFrame for the chart figure. Indexes
// 1, 24 and 25 are used outside the tables and must not be given to a row. Changing an index makes
// records that are already stored restore into the wrong member.
struct RememberedValue {
  std::int32_t index;
  Part part;
  const char16_t* read;   // the member read when the settings are remembered
  const char16_t* write;  // the member put when they are restored
};

// "簡易作図", in the order the values are put back.
constexpr std::array<RememberedValue, 27> kSimpleDrawingValues{{
    {27, Part::kEditSetup, u"SelectMethod", u"SelectMethod"},
    {28, Part::kEditSetup, u"RoundCorners", u"RoundCorners"},
    {29, Part::kEditSetup, u"CircleShape", u"CircleShape"},
    {30, Part::kEditSetup, u"EllipseShape", u"EllipseShape"},
    {2, Part::kArrow, u"HeadLength", u"HeadLength"},
    {3, Part::kArrow, u"HeadSide", u"HeadSide"},
    {4, Part::kArrow, u"HeadStyle", u"HeadStyle"},
    {5, Part::kArrow, u"HeadAngle1", u"HeadAngle1"},
    {6, Part::kArrow, u"HeadAngle2", u"HeadAngle2"},
    {7, Part::kArrow, u"ArrowSide", u"ArrowSide"},
    {8, Part::kBorder, u"Color", u"Color"},
    {9, Part::kBorder, u"LineStyle", u"LineStyle"},
    {10, Part::kBorder, u"Weight", u"Weight"},
    {11, Part::kInterior, u"ArcFillMode", u"ArcFillMode"},
    {12, Part::kInterior, u"InteriorType", u"InteriorType"},
    {26, Part::kInterior, u"FillStyle", u"FillStyle"},
    {31, Part::kInterior, u"DisplayFrame", u"DisplayFrame"},
    {13, Part::kPattern, u"Color", u"Color"},
    {14, Part::kPattern, u"BackgroundColor", u"BackgroundColor"},
    {15, Part::kPattern, u"PatternStyle", u"PatternStyle"},
    {16, Part::kPattern, u"Transparent", u"Transparent"},
    {18, Part::kGradation, u"BorderColor", u"BorderColor"},
    {19, Part::kGradation, u"CenterColor", u"CenterColor"},
    {20, Part::kGradation, u"CenterX", u"CenterX"},
    {21, Part::kGradation, u"CenterY", u"CenterY"},
    {22, Part::kGradation, u"GradationType", u"GradationType"},
    {23, Part::kGradation, u"SlantAngle", u"SlantAngle"},
}};

// "sdDraw", elements (2, k), in the order they are read and put back. The
// chart keeps no shape options; its display frame is at 27.
constexpr std::array<RememberedValue, 23> kChartDrawingValues{{
    {2, Part::kArrow, u"HeadLength", u"HeadLength"},
    {3, Part::kArrow, u"HeadSide", u"HeadSide"},
    {4, Part::kArrow, u"HeadStyle", u"HeadStyle"},
    {5, Part::kArrow, u"HeadAngle1", u"HeadAngle1"},
    {6, Part::kArrow, u"HeadAngle2", u"HeadAngle2"},
    {7, Part::kArrow, u"ArrowSide", u"ArrowSide"},
    {8, Part::kBorder, u"COLOR", u"COLOR"},
    {9, Part::kBorder, u"LINESTYLE", u"LINESTYLE"},
    {10, Part::kBorder, u"Weight", u"WEIGHT"},
    {11, Part::kInterior, u"ArcFillMode", u"ArcFillMode"},
    {12, Part::kInterior, u"InteriorType", u"InteriorType"},
    {26, Part::kInterior, u"FillStyle", u"FillStyle"},
    {27, Part::kInterior, u"DisplayFrame", u"DisplayFrame"},
    {13, Part::kPattern, u"COLOR", u"COLOR"},
    {14, Part::kPattern, u"BackgroundColor", u"BackgroundColor"},
    {15, Part::kPattern, u"PatternStyle", u"PatternStyle"},
    {16, Part::kPattern, u"Transparent", u"Transparent"},
    {18, Part::kGradation, u"BorderColor", u"BorderColor"},
    {19, Part::kGradation, u"CenterColor", u"CenterColor"},
    {20, Part::kGradation, u"CenterX", u"CenterX"},
    {21, Part::kGradation, u"CenterY", u"CenterY"},
    {22, Part::kGradation, u"GradationType", u"GradationType"},
    {23, Part::kGradation, u"SlantAngle", u"SlantAngle"},
}};
// These two slots hold arrays of their own, numbered from 1 and parallel: element i of the colours
// and element i of the positions describe the same stop.
constexpr std::int32_t kStopColours = 24;
constexpr std::int32_t kStopPositions = 25;

// The objects of one target the values go to and come from.
class TargetObjects {
 public:
  // The order matters: the pattern and the gradation are reached through the interior, and the
  // stops through the gradation, so each parent has to be fetched before its child.
  explicit TargetObjects(IUvraObject* target) {
    GetObjectProperty(target, u"ArrowStyle", arrow_);
    GetObjectProperty(target, u"Border", border_);
    GetObjectProperty(target, u"Interior", interior_);
    GetObjectProperty(interior_.Get(), u"PATTERN", pattern_);
    GetObjectProperty(interior_.Get(), u"Gradation", gradation_);
    GetObjectProperty(gradation_.Get(), u"TransitionColors", stops_);
    GetObjectProperty(target, u"EditSetup", setup_);
  }
  // The result is borrowed from this object's references; do not keep it longer than the
  // TargetObjects.
  IUvraObject* Of(Part part) const {
    switch (part) {
      case Part::kArrow: return arrow_.Get();
      case Part::kBorder: return border_.Get();
      case Part::kInterior: return interior_.Get();
      case Part::kPattern: return pattern_.Get();
      case Part::kGradation: return gradation_.Get();
      case Part::kEditSetup: return setup_.Get();
    }
    return nullptr;
  }
  IUvraObject* Stops() const { return stops_.Get(); }

 private:
  MacroObjectRef arrow_, border_, interior_, pattern_, gradation_, stops_, setup_;
};

// The values array of a record (element 2), made when missing.
MacroValueRecord& ValuesOf(MacroValueRecord& record) {
  // A record never stored before may come back as no array; it is replaced here, so callers can
  // use the result without testing it.
  if (platform::MacroTypeOf(record.tag) != platform::kMacroArray) {
    platform::MacroResetValue(record);
    static_cast<MacroValue&>(record).MakeArray();
  }
  // The slot is used in place, not copied. What is written through the returned reference lands in
  // record itself, which must therefore outlive it.
  MacroValueRecord& values = *platform::MacroArraySlotByIndex(record, 2);
  if (platform::MacroTypeOf(values.tag) != platform::kMacroArray) {
    platform::MacroResetValue(values);
    static_cast<MacroValue&>(values).MakeArray();
  }
  return values;
}

// Null covers both a values argument that is no array and an index that was never stored. The
// pointer leads into values and is valid only while that array stays unchanged.
const MacroValueRecord* ValueAt(const MacroValueRecord& values, std::int32_t index) {
  if (platform::MacroTypeOf(values.tag) != platform::kMacroArray) return nullptr;
  return platform::MacroArrayFindIndex(values, index);
}

void PutValues(const TargetObjects& objects, const MacroValueRecord& values, const RememberedValue* first, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const RememberedValue& v = first[i];
    const MacroValueRecord* value = ValueAt(values, v.index);
    // A slot that was never stored is put as empty, so each row leads to a put even on the first
    // use, and what empty means is left to the member.
    PutValue(objects.Of(v.part), v.write, value ? *value : MacroValue::SharedEmpty());
  }
}

// One pass handles either the shape options or everything else, as shapeOptions says. The drawing
// object needs two calls to cover its table; the chart table has no shape options, so one call
// with false covers it.
void ReadValues(const TargetObjects& objects, MacroValueRecord& values, const RememberedValue* first, std::size_t n,
                bool shapeOptions) {
  for (std::size_t i = 0; i < n; ++i) {
    const RememberedValue& v = first[i];
    // The shape options are read after everything else.
    if ((v.part == Part::kEditSetup) != shapeOptions) continue;
    // Made anew for each row, so that a member the object lacks is stored as empty and not as the
    // value of the row before.
    MacroValue value;
    ReadValue(objects.Of(v.part), v.read, value);
    StoreByIndex(values, v.index, value);
  }
}

// The stops remembered (colours at 24, positions at 25), both empty for none.
void ReadStops(const TargetObjects& objects, MacroValueRecord& values) {
  const std::int32_t n = GetLongProperty(objects.Stops(), u"Count");
  MacroValue colours, positions;
  if (n > 0) {
    colours.MakeArray();
    positions.MakeArray();
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroValue item;
      MacroObjectRef stop;
      CallDefaultMember(objects.Stops(), item, {MacroCallArg::Long(i)});
      // An item that is no object is passed over in both arrays, which keeps colours and positions
      // paired.
      if (!TakeObject(item, stop)) continue;
      MacroValue v;
      ReadValue(stop.Get(), u"Color", v);
      StoreByIndex(colours, i, v);
      ReadValue(stop.Get(), u"Position", v);
      StoreByIndex(positions, i, v);
    }
  }
  // Both slots are written even without stops. When values already holds an earlier save, as for
  // the chart, the old arrays would otherwise survive and come back at the next restore.
  StoreByIndex(values, kStopColours, colours);
  StoreByIndex(values, kStopPositions, positions);
}

// The remembered stops replace those the gradation has, so that each
// restore leaves the remembered ones only.
void RestoreStops(const TargetObjects& objects, const MacroValueRecord& values) {
  // The count is taken once and stop 1 is deleted that many times, because the following stops
  // move down after each deletion: with three stops, Delete(1) runs three times. Counting an index
  // upwards would skip stops.
  for (std::int32_t n = GetLongProperty(objects.Stops(), u"Count"); n > 0; --n) {
    static_cast<void>(CallMethodByName(objects.Stops(), u"Delete", nullptr, {MacroCallArg::Long(1)}));
  }
  const MacroValueRecord* colours = ValueAt(values, kStopColours);
  // Empty colours mean that no stops were remembered. The deletions above have already been done,
  // so the gradation ends without any.
  if (!colours || platform::MacroTypeOf(colours->tag) != platform::kMacroArray) return;
  const MacroValueRecord* positions = ValueAt(values, kStopPositions);
  const auto n = static_cast<std::int32_t>(platform::MacroArrayCount(*colours));
  for (std::int32_t i = 1; i <= n; ++i) {
    // A missing position, or a whole missing array, counts as 0, so the colour is still added.
    const std::int32_t position = positions ? RecordLong(*positions, {MacroCallArg::Long(i)}) : 0;
    // The position comes first and the colour second, the reverse of the slot order. With colour
    // 255 and position 50 stored at i, the call is Add(50, 255).
    static_cast<void>(CallMethodByName(objects.Stops(), u"Add", nullptr,
                                       {MacroCallArg::Long(position), MacroCallArg::Long(RecordLong(*colours, {MacroCallArg::Long(i)}))}));
  }
}

// The name sits at path (2, 1), where StoreDrawingFigureName puts it. An empty string is returned
// when nothing was remembered.
std::u16string RememberedFigureName() {
  MacroValue record;
  ReadDialogData(kSimpleDrawingRecord, record);
  MacroValue name;
  if (!RecordValue(record, name, {MacroCallArg::Long(2), MacroCallArg::Long(1)})) return std::u16string();
  return ValueText(name);
}

// The macro's first argument is the figure's name; it is only remembered here, and neither the
// display nor the edit mode changes.
void SetRegDataFunction(MacroArgList& args, MacroValue&) { StoreDrawingFigureName(ValueText(*args.GetArg(0))); }
void GetRegDataFunction(MacroArgList&, MacroValue&) { RestoreDrawingModeDisplay(); }
void SetFigureModeFunction(MacroArgList&, MacroValue&) { RestoreDrawingFigureMode(); }

// The attributes go first, then the stops, and the edit mode last, through the guarded function
// that reports its own errors. Without a registered drawing nothing is read or changed.
void SetInitFigureDataFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  MacroValue record;
  ReadDialogData(kSimpleDrawingRecord, record);
  // Works on the local record only: a missing values array is created here to read from and is not
  // stored back.
  const MacroValueRecord& values = ValuesOf(record);
  const TargetObjects objects(drawing);
  PutValues(objects, values, kSimpleDrawingValues.data(), kSimpleDrawingValues.size());
  RestoreStops(objects, values);
  RestoreDrawingFigureMode();
}

// Builds a fresh record from the drawing's present attributes instead of changing the stored one;
// it is handed over only after all reads have succeeded, so an error raised on the way leaves the
// remembered settings as they were.
void SetRegFigureDataFunction(MacroArgList&, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* drawing = GetRegisteredDrawing(holder);
  if (!drawing) return;
  MacroValue values;
  values.MakeArray();
  const TargetObjects objects(drawing);
  ReadValues(objects, values, kSimpleDrawingValues.data(), kSimpleDrawingValues.size(), false);
  ReadStops(objects, values);
  ReadValues(objects, values, kSimpleDrawingValues.data(), kSimpleDrawingValues.size(), true);
  // Element 1 (the figure's name) is not given, so the remembered one stays.
  MacroValue record;
  record.MakeArray();
  // Element 1 of the outer record names the record to store into. It is not the same as element 1
  // of the values array, which is the figure's name.
  SetArrayElement(record, MacroCallArg::Text(kSimpleDrawingRecord), {MacroCallArg::Long(1)});
  StoreByIndex(record, 2, values);
  StoreDialogData(record);
}

}  // namespace

// The request is an array with the record's name at element 1, the same layout StoreDialogData is
// given. Out is emptied before the call, so a record without an answer cannot be mistaken for the
// one read earlier.
void ReadDialogData(const char16_t* name, MacroValue& out) {
  MacroValue caller;
  caller.MakeArray();
  SetArrayElement(caller, MacroCallArg::Text(name), {MacroCallArg::Long(1)});
  out.Reset();
  CallLibraryFunction(u"GETDIALOGDATA", out, {MacroCallArg::Array(&caller)});
}

void StoreDrawingFigureName(std::u16string_view name) {
  // The view need not end in a null character, but the text argument is passed as a plain pointer,
  // so a terminated copy is made. It lives until the end of the function, after the record has
  // been stored.
  const std::u16string text(name);
  MacroValue record;
  record.MakeArray();
  SetArrayElement(record, MacroCallArg::Text(kSimpleDrawingRecord), {MacroCallArg::Long(1)});
  SetArrayElement(record, MacroCallArg::Text(text.c_str()), {MacroCallArg::Long(2), MacroCallArg::Long(1)});
  StoreDialogData(record);
}

// The name is turned into its figure index and then into the command of the group button, which is
// pressed before the mode display is shown for the same name.
void RestoreDrawingModeDisplay() {
  const std::u16string name = RememberedFigureName();
  SetToolBoxControlValue(DrawingFigureGroupCommand(FindDrawingFigureIndex(name)), 1, nullptr);
  ShowDrawingModeDisplay(name);
}

// The display is brought up to date in every case, but the edit mode is entered only when a
// drawing is registered and none of its figures is selected; otherwise the current mode is left
// alone. A raised runtime error ends here and does not reach the calling macro.
void RestoreDrawingFigureMode() {
  try {
    const std::u16string name = RememberedFigureName();
    RestoreDrawingModeDisplay();
    MacroObjectRef holder;
    IUvraObject* drawing = GetRegisteredDrawing(holder);
    if (!drawing || SelectedFigureCount(drawing) != 0) return;
    const std::int32_t mode = kDrawingFigures[FindDrawingFigureIndex(name)].editMode;
    static_cast<void>(CallMethodByName(drawing, u"EnterEditMode", nullptr, {MacroCallArg::Long(mode)}));
  } catch (const platform::MacroRuntimeError&) {
    // The runtime's error is cleared first, and the user then sees the window's last error in its
    // place.
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

// The whole record is read, changed at path (2, 1) and stored again, so the attributes remembered
// beside the kind are kept.
void StoreChartFigureKind(std::int32_t kind) {
  MacroValue record;
  ReadDialogData(kChartDrawingRecord, record);
  MacroValue k;
  k.SetLong(kind);
  StoreByIndex(ValuesOf(record), 1, k);
  StoreDialogData(record);
}

// Gives 0 when no kind was ever stored; 0 is none of the named chart kinds.
std::int32_t KeptChartFigureKind() {
  MacroValue record;
  ReadDialogData(kChartDrawingRecord, record);
  return RecordLong(record, {MacroCallArg::Long(2), MacroCallArg::Long(1)});
}

void ShowKeptChartModeDisplay() { ShowChartModeDisplay(KeptChartFigureKind()); }

// The display follows the kept kind even without a held figure. Entering the edit mode is left out
// while figures are selected, so that the selection is not disturbed.
void RestoreChartFigureKind() {
  const std::int32_t kind = KeptChartFigureKind();
  ShowKeptChartModeDisplay();
  MacroObjectRef figure;
  if (!GetChartFigure(figure) || SelectedFigureCount(figure.Get()) != 0) return;
  static_cast<void>(CallMethodByName(figure.Get(), u"EnterEditMode", nullptr, {MacroCallArg::Long(kind)}));
}

void SaveChartDrawingSettings() {
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return;
  MacroValue record;
  ReadDialogData(kChartDrawingRecord, record);
  // The values array comes from the stored record and is overwritten slot by slot. Slot 1, the
  // kind, is in no table row and so survives the save.
  MacroValueRecord& values = ValuesOf(record);
  const TargetObjects objects(figure.Get());
  ReadValues(objects, values, kChartDrawingValues.data(), kChartDrawingValues.size(), false);
  ReadStops(objects, values);
  StoreDialogData(record);
}

// Needs the figure in the holder already. The kind is restored last, after the attributes and
// stops, so the mode entered for drawing starts with the remembered look.
void RestoreChartDrawingSettings() {
  MacroObjectRef figure;
  if (!GetChartFigure(figure)) return;
  MacroValue record;
  ReadDialogData(kChartDrawingRecord, record);
  const MacroValueRecord& values = ValuesOf(record);
  const TargetObjects objects(figure.Get());
  PutValues(objects, values, kChartDrawingValues.data(), kChartDrawingValues.size());
  RestoreStops(objects, values);
  RestoreChartFigureKind();
}

// Makes the five drawing settings functions callable from macros by name; until this has run, a
// macro cannot reach them. The chart's save and restore are not bound here and are called directly
// from C++.
void BindDrawingSettingsFunctions() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"SETREGDATA", &SetRegDataFunction},
      {u"GETREGDATA", &GetRegDataFunction},
      {u"SETFIGUREMODE", &SetFigureModeFunction},
      {u"SETINITFIGUREDATA", &SetInitFigureDataFunction},
      {u"SETREGFIGUREDATA", &SetRegFigureDataFunction},
  };
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
