/*
 * Reads and puts the arrow heads and border lines of drawings, for library functions on the
 * registered drawing and for callers working on the chart's figure. Attributes travel as records
 * with text keys, which are turned into Arrow and Line values and back. With no figure selected, a
 * put changes the object's own attributes, which act as the defaults. With a selection, the
 * defaults serve as carrier: they take the given values, are handed to the range, and are then put
 * back, in full by WithDefaultsRestored or for the side alone in SetChartArrowStyle. The execute
 * functions just keep values in KeptDrawingState.
 */
#include "macro-library/charts/drawing/arrow_line_attributes.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/drawing/drawing_members.h"
#include "macro-library/charts/drawing/drawing_state.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The arrow members in the order they are read and put, with their record keys.
struct ArrowKey {
  const char16_t* member;
  const char16_t* key;
};
// GetArrowStyleFunction walks this table; the typed readers and writers below spell out the same
// members and keys, so a new attribute has to be added there too.
constexpr std::array<ArrowKey, 5> kArrowKeys{{{u"HeadStyle", u"STYLE"},
                                              {u"ArrowSide", u"SIDE"},
                                              {u"HeadLength", u"HEADLENGTH"},
                                              {u"HeadAngle1", u"ANGLE1"},
                                              {u"HeadAngle2", u"ANGLE2"}}};
// As USERSTYLE in a line record, it asks for this same value to be put as the LineStyle.
constexpr std::int32_t kUserStyle = -1;
// What ArrowSide reads as after the selected figures turned out to have different sides.
constexpr std::int32_t kMixedSide = -1;

// Filled by position in several places, so the order of the fields matters: style and side have
// the same type, as have the two angles, and swapping them would still compile.
struct Arrow {
  std::int32_t style = 0;
  std::int32_t side = 0;
  double length = 0;
  std::int32_t angle1 = 0;
  std::int32_t angle2 = 0;
};

Arrow ArrowOfRecord(const MacroValueRecord& r) {
  return Arrow{RecordLong(r, {MacroCallArg::Text(u"STYLE")}), RecordLong(r, {MacroCallArg::Text(u"SIDE")}),
               RecordDouble(r, {MacroCallArg::Text(u"HEADLENGTH")}), RecordLong(r, {MacroCallArg::Text(u"ANGLE1")}),
               RecordLong(r, {MacroCallArg::Text(u"ANGLE2")})};
}

Arrow ReadArrow(IUvraObject* arrow) {
  return Arrow{ReadLong(arrow, u"HeadStyle"), ReadLong(arrow, u"ArrowSide"), ReadDouble(arrow, u"HeadLength"),
               ReadLong(arrow, u"HeadAngle1"), ReadLong(arrow, u"HeadAngle2")};
}

void PutArrow(IUvraObject* arrow, const Arrow& a) {
  PutMember(arrow, u"HeadStyle", MacroCallArg::Long(a.style));
  PutMember(arrow, u"ArrowSide", MacroCallArg::Long(a.side));
  PutMember(arrow, u"HeadLength", MacroCallArg::Double(a.length));
  PutMember(arrow, u"HeadAngle1", MacroCallArg::Long(a.angle1));
  PutMember(arrow, u"HeadAngle2", MacroCallArg::Long(a.angle2));
}

// The old contents are dropped first, so the record ends up with exactly the five arrow keys.
void ArrowRecord(MacroValueRecord& record, const Arrow& a) {
  platform::MacroResetValue(record);
  static_cast<MacroValue&>(record).MakeArray();
  SetArrayElement(record, MacroCallArg::Long(a.style), {MacroCallArg::Text(u"STYLE")});
  SetArrayElement(record, MacroCallArg::Long(a.side), {MacroCallArg::Text(u"SIDE")});
  SetArrayElement(record, MacroCallArg::Double(a.length), {MacroCallArg::Text(u"HEADLENGTH")});
  SetArrayElement(record, MacroCallArg::Long(a.angle1), {MacroCallArg::Text(u"ANGLE1")});
  SetArrayElement(record, MacroCallArg::Long(a.angle2), {MacroCallArg::Text(u"ANGLE2")});
}

// Also filled by position, as style, weight, colour; the narrowing rules of brace initialisation
// catch a weight given in the place of an integer, not a swap of the integers.
struct Line {
  std::int32_t style = 0;
  double weight = 0;
  std::int32_t colour = 0;
};

Line ReadLine(IUvraObject* border) {
  return Line{ReadLong(border, u"LineStyle"), ReadDouble(border, u"Weight"), ReadLong(border, u"Color")};
}

void PutLine(IUvraObject* border, const Line& l) {
  PutMember(border, u"LineStyle", MacroCallArg::Long(l.style));
  PutMember(border, u"Weight", MacroCallArg::Double(l.weight));
  PutMember(border, u"Color", MacroCallArg::Long(l.colour));
}

// Step and weight are stored side by side as given. Which of them counts is decided when
// ApplyLineRecord passes both to WeightOfStep.
void LineRecord(MacroValue& record, std::int32_t style, std::int32_t step, double weight, std::int32_t colour,
                std::int32_t userStyle) {
  record.Reset();
  record.MakeArray();
  SetArrayElement(record, MacroCallArg::Long(style), {MacroCallArg::Text(u"LINESTYLE")});
  SetArrayElement(record, MacroCallArg::Long(step), {MacroCallArg::Text(u"WEIGHT_NO")});
  SetArrayElement(record, MacroCallArg::Double(weight), {MacroCallArg::Text(u"WEIGHT")});
  SetArrayElement(record, MacroCallArg::Long(colour), {MacroCallArg::Text(u"COLOR")});
  SetArrayElement(record, MacroCallArg::Long(userStyle), {MacroCallArg::Text(u"USERSTYLE")});
}

// ---- The library functions -----------------------------------------------------

// A read of the drawing object into result; a runtime error leaves the
// result empty and is cleared.
template <typename Read>
void ReadDrawingGuarded(MacroValue& result, Read read) {
  MacroObjectRef drawingHolder;
  IUvraObject* drawing = GetRegisteredDrawing(drawingHolder);
  // Without a registered drawing the result is left as the caller passed it.
  if (!drawing) return;
  try {
    read(drawing);
  } catch (const platform::MacroRuntimeError&) {
    // Drops an array that was half filled when the read failed; clearing the last error then keeps
    // the failure from staying on record after this call.
    result.Reset();
    platform::MacroClearLastError();
  }
}

void GetArrowStyleFunction(MacroArgList&, MacroValue& result) {
  ReadDrawingGuarded(result, [&](IUvraObject* drawing) {
    result.Reset();
    result.MakeArray();
    MacroObjectRef arrow;
    GetObjectProperty(drawing, u"ArrowStyle", arrow);
    for (const ArrowKey& k : kArrowKeys) {
      MacroValue v;
      // Read as a general value and not through ReadLong, so the record gets what the member
      // answered without a conversion here.
      ReadValue(arrow.Get(), k.member, v);
      StoreByKey(result, k.key, v);
    }
  });
}

void GetFigStyleFunction(MacroArgList&, MacroValue& result) {
  ReadDrawingGuarded(result, [&](IUvraObject* drawing) {
    MacroObjectRef range, border;
    // Reads the border of the range, that is of the figures in it, not the drawing's own Border
    // that ApplyLineRecord changes.
    GetObjectProperty(GetObjectProperty(drawing, u"Range", range), u"Border", border);
    // Needed as a number, since the one weight fills two keys: its step as WEIGHT_NO and the
    // weight itself.
    const double weight = ReadDouble(border.Get(), u"Weight");
    result.Reset();
    result.MakeArray();
    MacroValue v;
    ReadValue(border.Get(), u"LineStyle", v);
    StoreByKey(result, u"LINESTYLE", v);
    SetArrayElement(result, MacroCallArg::Long(StepOfWeight(weight)), {MacroCallArg::Text(u"WEIGHT_NO")});
    SetArrayElement(result, MacroCallArg::Double(weight), {MacroCallArg::Text(u"WEIGHT")});
    ReadValue(border.Get(), u"Color", v);
    StoreByKey(result, u"COLOR", v);
  });
}

void SetArrowStyleFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef drawingHolder;
  IUvraObject* drawing = GetRegisteredDrawing(drawingHolder);
  if (!drawing) return;
  MacroValue record;
  TakeRecordArgument(args, 0, record);
  const Arrow given = ArrowOfRecord(record);
  MacroObjectRef range, arrow;
  GetObjectProperty(drawing, u"Range", range);
  const std::int32_t count = GetLongProperty(range.Get(), u"Count");
  GetObjectProperty(drawing, u"ArrowStyle", arrow);
  // Nothing is selected, so the given arrow becomes the drawing's new default and stays.
  if (count == 0) return PutArrow(arrow.Get(), given);
  // Has to be read before the first put, as it is what the second callback below restores.
  const Arrow before = ReadArrow(arrow.Get());
  WithDefaultsRestored(
      [&] {
        // SetArrowStyle takes an arrow object and not single values, so the drawing's own arrow
        // carries the given values to the selected figures.
        PutArrow(arrow.Get(), given);
        MacroObjectRef again;
        static_cast<void>(CallMethodByName(range.Get(), u"SetArrowStyle", nullptr,
                                           {MacroCallArg::Object(GetObjectProperty(drawing, u"ArrowStyle", again))}));
      },
      [&] {
        MacroObjectRef again;
        PutArrow(GetObjectProperty(drawing, u"ArrowStyle", again), before);
      });
}

void SetFigStyleFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef drawingHolder;
  IUvraObject* drawing = GetRegisteredDrawing(drawingHolder);
  if (!drawing) return;
  MacroValue record;
  TakeRecordArgument(args, 0, record);
  ApplyLineRecord(drawing, record);
}

// The selection's border when figures are selected, else the drawing's own.
template <typename Put>
void OnLineTarget(Put put) {
  MacroObjectRef drawingHolder;
  IUvraObject* drawing = GetRegisteredDrawing(drawingHolder);
  if (!drawing) return;
  MacroObjectRef range, border;
  GetObjectProperty(drawing, u"Range", range);
  // With a selection the member is put straight on the range's border, so the drawing's defaults
  // need no saving and restoring here.
  IUvraObject* target = GetLongProperty(range.Get(), u"Count") != 0 ? range.Get() : drawing;
  put(GetObjectProperty(target, u"Border", border));
}

void SetLineSizeFunction(MacroArgList& args, MacroValue&) {
  const double size = args.GetArg(0)->ToDouble();
  // The argument counts tenths of the border's weight: 4 gives 0.4.
  OnLineTarget([&](IUvraObject* border) { PutMember(border, u"Weight", MacroCallArg::Double(size * 0.1)); });
}

void SetColorSelectFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t colour = args.GetArg(0)->ToLong();
  OnLineTarget([&](IUvraObject* border) { PutMember(border, u"Color", MacroCallArg::Long(colour)); });
}

void SetExecuteArrowFunction(MacroArgList& args, MacroValue&) {
  // Replaces the kept record as a whole. The arguments come in the order style, side, length,
  // angle 1, angle 2.
  ArrowRecord(KeptDrawingState().executeArrow, Arrow{args.GetArg(0)->ToLong(), args.GetArg(1)->ToLong(),
                                                     args.GetArg(2)->ToDouble(), args.GetArg(3)->ToLong(),
                                                     args.GetArg(4)->ToLong()});
}

void GetExecuteArrowFunction(MacroArgList&, MacroValue& result) { CopyKeptRecord(KeptDrawingState().executeArrow, result); }
void GetExecuteFigStyleFunction(MacroArgList&, MacroValue& result) {
  // The record returned here is the one SetExecuteLineRecord writes; the table at the end binds no
  // library function for setting it.
  CopyKeptRecord(KeptDrawingState().executeLine, result);
}
void SetExecuteLineSizeFunction(MacroArgList& args, MacroValue&) {
  // Kept and answered exactly as given, without the factor 0.1 that SetLineSizeFunction applies.
  KeptDrawingState().executeLineSize = args.GetArg(0)->ToDouble();
}
void GetExecuteLineSizeFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetDouble(KeptDrawingState().executeLineSize);
}
void SetExecuteColorSelectFunction(MacroArgList& args, MacroValue&) {
  KeptDrawingState().executeColor = args.GetArg(0)->ToLong();
}
void GetExecuteColorSelectFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetLong(KeptDrawingState().executeColor);
}

}  // namespace

double WeightOfStep(std::int32_t step, double weight) {
  switch (step) {
    case 1: return 0.0;
    case 2: return 0.2;
    case 3: return 0.4;
    case 4: return 0.8;
    default: return weight;
  }
}

// A record read by GetFigStyleFunction and handed to ApplyLineRecord keeps its weight as long as
// this numbering agrees with the steps in WeightOfStep.
std::int32_t StepOfWeight(double weight) { return LineSizeIndexOfWidth(weight); }

// Works on the drawing as well as on the chart's figure, since both offer Range and Border. It
// settles the weight first, then either changes the target's own border or sends the line to the
// selected figures.
void ApplyLineRecord(IUvraObject* target, const MacroValueRecord& record) {
  const Line given{RecordLong(record, {MacroCallArg::Text(u"LINESTYLE")}),
                   WeightOfStep(RecordLong(record, {MacroCallArg::Text(u"WEIGHT_NO")}),
                                RecordDouble(record, {MacroCallArg::Text(u"WEIGHT")})),
                   RecordLong(record, {MacroCallArg::Text(u"COLOR")})};
  const std::int32_t userStyle = RecordLong(record, {MacroCallArg::Text(u"USERSTYLE")});
  MacroObjectRef range, border;
  GetObjectProperty(target, u"Range", range);
  const std::int32_t count = GetLongProperty(range.Get(), u"Count");
  GetObjectProperty(target, u"Border", border);
  // Without a selection the line becomes the target's default; USERSTYLE plays a part just in the
  // selection path.
  if (count == 0) return PutLine(border.Get(), given);
  const Line before = ReadLine(border.Get());
  WithDefaultsRestored(
      [&] {
        PutLine(border.Get(), given);
        // Must come after PutLine, which would otherwise overwrite it with the record's LINESTYLE.
        if (userStyle == kUserStyle) PutMember(border.Get(), u"LineStyle", MacroCallArg::Long(kUserStyle));
        MacroObjectRef again;
        // The border is fetched anew, after the puts, and passed to the range as the carrier of
        // the line.
        static_cast<void>(CallMethodByName(range.Get(), u"SetBorder", nullptr,
                                           {MacroCallArg::Object(GetObjectProperty(target, u"Border", again))}));
      },
      [&] {
        MacroObjectRef again;
        PutLine(GetObjectProperty(target, u"Border", again), before);
      });
}

// Gives the figure's own arrow, whether or not anything is selected. Without a chart figure the
// record stays as it was.
void GetChartArrowStyle(MacroValueRecord& record) {
  MacroObjectRef figure, arrow;
  if (!GetChartFigure(figure)) return;
  ArrowRecord(record, ReadArrow(GetObjectProperty(figure.Get(), u"ArrowStyle", arrow)));
}

void SetChartArrowHead(std::int32_t style, std::int32_t side, double length, std::int32_t angle1, std::int32_t angle2) {
  MacroObjectRef figure, arrow;
  if (!GetChartFigure(figure)) return;
  GetObjectProperty(figure.Get(), u"ArrowStyle", arrow);
  // Side goes before style here, the other way round than in PutArrow.
  PutMember(arrow.Get(), u"ArrowSide", MacroCallArg::Long(side));
  PutMember(arrow.Get(), u"HeadStyle", MacroCallArg::Long(style));
  PutMember(arrow.Get(), u"HeadLength", MacroCallArg::Double(length));
  PutMember(arrow.Get(), u"HeadAngle1", MacroCallArg::Long(angle1));
  PutMember(arrow.Get(), u"HeadAngle2", MacroCallArg::Long(angle2));
}

// Unlike SetArrowStyleFunction, this leaves the given arrow as the figure's default even when it
// was applied to a selection. The side is the one member that may be put back.
void SetChartArrowStyle(const MacroValueRecord& record) {
  MacroObjectRef figure, range, arrow;
  if (!GetChartFigure(figure)) return;
  const Arrow a = ArrowOfRecord(record);
  GetObjectProperty(figure.Get(), u"Range", range);
  const std::int32_t count = GetLongProperty(range.Get(), u"Count");
  GetObjectProperty(figure.Get(), u"ArrowStyle", arrow);
  if (count == 0) return SetChartArrowHead(a.style, a.side, a.length, a.angle1, a.angle2);
  // Remembered before the put, so that a mixed answer after SetArrowStyle can be replaced by the
  // earlier side.
  const std::int32_t side = ReadLong(arrow.Get(), u"ArrowSide");
  SetChartArrowHead(a.style, a.side, a.length, a.angle1, a.angle2);
  static_cast<void>(CallMethodByName(range.Get(), u"SetArrowStyle", nullptr, {MacroCallArg::Object(arrow.Get())}));
  // Selected figures whose sides differ leave the default side as it was.
  if (ReadLong(arrow.Get(), u"ArrowSide") == kMixedSide) PutMember(arrow.Get(), u"ArrowSide", MacroCallArg::Long(side));
}

void SetChartExecuteArrow(std::int32_t style, std::int32_t side, double length, std::int32_t angle1,
                          std::int32_t angle2) {
  // Kept apart from executeArrow, so the chart's arrow and that of the library functions don't
  // overwrite each other.
  ArrowRecord(KeptDrawingState().chartExecuteArrow, Arrow{style, side, length, angle1, angle2});
}

void GetChartExecuteArrow(MacroValueRecord& record) { CopyKeptRecord(KeptDrawingState().chartExecuteArrow, record); }

void GetChartBorder(MacroValueRecord& record) {
  MacroObjectRef figure, range, border;
  if (!GetChartFigure(figure)) return;
  GetObjectProperty(GetObjectProperty(figure.Get(), u"Range", range), u"Border", border);
  const Line l = ReadLine(border.Get());
  // The record is neither reset nor made an array here, so the caller has to pass one that is an
  // array already; its other keys stay. WEIGHT_NO is not written, so a caller that needs the step
  // works it out with StepOfWeight.
  SetArrayElement(record, MacroCallArg::Long(l.style), {MacroCallArg::Text(u"LINESTYLE")});
  SetArrayElement(record, MacroCallArg::Double(l.weight), {MacroCallArg::Text(u"WEIGHT")});
  SetArrayElement(record, MacroCallArg::Long(l.colour), {MacroCallArg::Text(u"COLOR")});
}

void SetChartBorder(const MacroValueRecord& record) {
  MacroObjectRef figure;
  // Takes the same path as SetFigStyleFunction, with the figure as the target, so steps, USERSTYLE
  // and the restoring of defaults work alike.
  if (GetChartFigure(figure)) ApplyLineRecord(figure.Get(), record);
}

void SetChartExecuteLine(std::int32_t lineStyle, std::int32_t step, double weight, std::int32_t colour,
                         std::int32_t userStyle) {
  // LineRecord rebuilds the kept record from nothing, so no key of an earlier line survives. The
  // chart has its own slot beside executeLine.
  LineRecord(KeptDrawingState().chartExecuteLine, lineStyle, step, weight, colour, userStyle);
}

void GetChartExecuteLine(MacroValueRecord& record) { CopyKeptRecord(KeptDrawingState().chartExecuteLine, record); }

void SetExecuteLineRecord(std::int32_t lineStyle, std::int32_t step, double weight, std::int32_t colour,
                          std::int32_t userStyle) {
  LineRecord(KeptDrawingState().executeLine, lineStyle, step, weight, colour, userStyle);
}

void BindArrowLineFunctions() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"GETARROWSTYLE", &GetArrowStyleFunction},
      {u"SETARROWSTYLE", &SetArrowStyleFunction},
      {u"GETFIGSTYLE", &GetFigStyleFunction},
      {u"SETFIGSTYLE", &SetFigStyleFunction},
      {u"GETEXECUTEARROW", &GetExecuteArrowFunction},
      {u"SETEXECUTEARROW", &SetExecuteArrowFunction},
      {u"GETEXECUTELINESIZE", &GetExecuteLineSizeFunction},
      {u"SETEXECUTELINESIZE", &SetExecuteLineSizeFunction},
      {u"SETLINESIZE", &SetLineSizeFunction},
      {u"GETEXECUTECOLORSELECT", &GetExecuteColorSelectFunction},
      {u"SETEXECUTECOLORSELECT", &SetExecuteColorSelectFunction},
      {u"SETCOLORSELECT", &SetColorSelectFunction},
      {u"GETEXECUTEFIGSTYLE", &GetExecuteFigStyleFunction},
  };
  // The names are what macros call the functions by, so changing one breaks its callers. The
  // result of each binding is ignored, so one that reports failure doesn't stop the rest.
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
