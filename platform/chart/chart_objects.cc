// The chart's objects by name and the formats collection. (Named .cc so the
// per-folder source globs leave it to the chart module.)

#include "platform/chart/chart_objects.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <string_view>

#include "platform/chart/chart_clipboard.h"
#include "platform/chart/chart_defaults.h"
#include "platform/chart/chart_element_formats.h"
#include "platform/chart/chart_gallery_choice.h"
#include "platform/chart/chart_pasted_data.h"
#include "platform/chart/chart_series_data.h"
#include "platform/chart/chart_server.h"
#include "platform/chart/member_set_object.h"
#include "platform/chart/series_parts.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/text/codepage.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerBool;
using docutil::AnswerLong;
using docutil::AnswerText;
using docutil::ArgLong;
using docutil::ArgText;
using docutil::ArgValue;
using docutil::HasArg;
using docutil::MemberName;
using docutil::NamedMemberObject;

// What a part raises once its object was released or the part is gone.
constexpr HRESULT kPartGone = E_UNEXPECTED;
// What a formats file that is not of the documented form raises.
constexpr HRESULT kFormatsUnreadable = MakeResult(0x8003001E);
// Undo steps kept; the oldest goes first.
constexpr std::size_t kMostUndoSteps = 100;
// The shortcut menus the chart asks its container for.
constexpr std::int32_t kChartMenu = 201;
constexpr std::int32_t kDrawingMenu = 209;
constexpr std::int32_t kSelectedFiguresMenu = 210;

// The numbers run on from 1 in the order of the rows of kMembers, so member n is described by row
// n - 1: kType is 1 and row 0 is TYPE. A new member goes at the end of both lists, and kLast moves
// with it. kDefault has no row of its own.
enum Member : std::int32_t {
  kDefault = 0,
  kType = 1, kDisplay2DTo3D, kPaintUnderPlot, kDepthPercent, kOrientation, kPlotArea, kTitle, kLegend, kLabels,
  kAxes, kSeriesCollection, kMainGroup, kSubGroup, kSelection, kAddTitle, kAddLegend, kAddAttachLabel,
  kAttachLabel, kClearFormats, kExchangePlotBy, kSetScreenUpdatingMode, kUndoStart, kUndo, kUndoStatus,
  kFigureExist, kAutoSize, kWidth, kHeight, kObjectType, kVisible, kRelease, kDelete, kSelect, kNumberFormat,
  kCellFormatLinked, kParent, kDataLabels, kChartGroup, kName, kText, kCount, kItem, kAdd, kFontSize, kColor,
  kGallery, kFigure, kFigureStart, kFigureEnd, kCategories, kNames, kGetSourceName, kValues, kPercentage,
  kFullName, kReadFrom, kZoom, kInteractive, kDisplayMode, kBorder, kInterior,
  kSubTitle, kAddSubTitle, kAxis, kCategoryAxis, kPosition, kCaption, kAxisGroup, kClassType, kDisplayFurtherClass,
  kMedianType, kBoxStyle, kIsOnClipboard, kPaste, kFigurePaste, kTrackPopupMenu, kCopy, kRaiseEvent,
  kDisplayBlanksAs, kDefaultColor, kCharStyle, kPasteDataInfo, kLast = kPasteDataInfo,
};
// The array's length comes from kLast. A row too many does not compile, but a row too few leaves
// an empty last entry without an error, so the rows have to be counted against the enum when
// either changes.
constexpr std::array<MemberName, kLast> kMembers{{
    {u"TYPE", 0}, {u"Display2DTo3D", 0}, {u"PaintUnderPlot", 0}, {u"DepthPercent", 0}, {u"Orientation", 0},
    {u"PlotArea", 0}, {u"Title", 0}, {u"Legend", 0}, {u"Labels", 0}, {u"Axes", 0}, {u"SeriesCollection", 0},
    {u"MainGroup", 0}, {u"SubGroup", 0}, {u"Selection", 0}, {u"AddTitle", 1}, {u"AddLegend", 1},
    {u"AddAttachLabel", 1}, {u"AttachLabel", 0}, {u"ClearFormats", 1}, {u"ExchangePlotBy", 1},
    {u"xovSetScreenUpdatingMode", 1}, {u"xovUndoStart", 1}, {u"xovUndo", 1}, {u"xovUndoStatus", 1},
    {u"FigureExist", 0}, {u"AutoSize", 0}, {u"Width", 0}, {u"Height", 0}, {u"ObjectType", 0}, {u"Visible", 0},
    {u"Release", 1}, {u"Delete", 1}, {u"Select", 1}, {u"NumberFormat", 0}, {u"CellFormatLinked", 0},
    {u"Parent", 0}, {u"DataLabels", 1}, {u"ChartGroup", 0}, {u"Name", 0}, {u"Text", 0}, {u"Count", 0},
    {u"Item", 1}, {u"Add", 1}, {u"FontSize", 0}, {u"Color", 0}, {u"Gallery", 1},
    {u"Figure", 0}, {u"FigureStart", 1}, {u"FigureEnd", 1},
    {u"Categories", 0}, {u"Names", 0}, {u"GetSourceName", 1}, {u"Values", 0}, {u"Percentage", 0},
    {u"FullName", 0}, {u"ReadFrom", 1}, {u"Zoom", 0}, {u"Interactive", 0}, {u"DisplayMode", 0},
    {u"Border", 0}, {u"Interior", 0},
    {u"SubTitle", 0}, {u"AddSubTitle", 1}, {u"Axis", 1}, {u"CategoryAxis", 0}, {u"Position", 0}, {u"Caption", 0},
    {u"axisgroup", 0}, {u"ClassType", 0}, {u"DisplayFurtherClass", 0}, {u"MedianType", 0}, {u"BoxStyle", 0},
    {u"xovIsOUGraphOnClipBoard", 0}, {u"Paste", 1}, {u"FigurePaste", 1}, {u"xovTrackPopupMenu", 1}, {u"Copy", 1},
    {u"RaiseEvent", 1},
    {u"DisplayBlanksAs", 0}, {u"DefaultColor", 0}, {u"CharStyle", 0}, {u"pastedatainfo", 0},
}};

// The members each kind of part has, one bit each; the others are not found on it.
using MemberBits = unsigned __int128;
// kLast is also the highest bit a set uses, and a 128-bit number has bits 0 to 127.
static_assert(kLast < 128);
// The 1 is widened to MemberBits before the shift, because a plain int cannot be shifted as far as
// the later members need. Set(kCount, kItem) gives bits 41 and 42. An empty call does not compile,
// as a fold over | needs at least one operand.
template <typename... M>
constexpr MemberBits Set(M... members) {
  return ((MemberBits{1} << members) | ...);
}
// What the parts with a ChartPart record of their own share. The kinds below add to it, so a
// member added here appears on them together and needs a branch in Get, and in Put if it can be
// set, that works for them.
constexpr MemberBits kElement =
    Set(kObjectType, kVisible, kRelease, kSelect, kClearFormats, kParent, kFontSize, kColor, kBorder, kInterior);
constexpr MemberBits kTextPart = kElement | Set(kDelete, kOrientation, kText);
constexpr MemberBits kNumbered = Set(kNumberFormat, kCellFormatLinked, kOrientation);
constexpr MemberBits kCollection = Set(kCount, kItem, kParent);

// This decides what a kind answers to, for reading and setting alike. Being listed is not enough
// to be settable: a member without a case in Put still raises there. A kind with no case here
// falls through to 0 and has no members, so a new PartKind stays mute until it is added.
MemberBits MembersOf(PartKind kind) {
  switch (kind) {
    case PartKind::kChart:
      return Set(kType, kDisplay2DTo3D, kDepthPercent, kOrientation, kPlotArea, kTitle, kLegend, kLabels, kAxes,
                 kSeriesCollection, kMainGroup, kSubGroup, kSelection, kAddTitle, kAddLegend, kClearFormats,
                 kExchangePlotBy, kSetScreenUpdatingMode, kUndoStart, kUndo, kUndoStatus, kFigureExist, kGallery,
                 kCategories, kParent, kReadFrom, kZoom, kInteractive, kDisplayMode) |
             Set(kFigure, kFigureStart, kFigureEnd) | Set(kSubTitle, kAddSubTitle, kAxis, kCategoryAxis) |
             Set(kIsOnClipboard, kPaste, kFigurePaste, kTrackPopupMenu, kCopy, kRaiseEvent) |
             Set(kDisplayBlanksAs, kDefaultColor, kCharStyle, kPasteDataInfo);
    case PartKind::kMainGroup:
    case PartKind::kSubGroup:
      return Set(kType, kDisplay2DTo3D, kPaintUnderPlot, kSeriesCollection, kParent, kPercentage) |
             Set(kMedianType, kBoxStyle);
    case PartKind::kPlotArea:
      return kElement | Set(kAutoSize, kWidth, kHeight);
    case PartKind::kLegend:
      return kElement | Set(kDelete);
    case PartKind::kTitle:
    case PartKind::kSubTitle:
      return kTextPart | Set(kPosition, kCaption);
    case PartKind::kAxisTitle: return kTextPart | Set(kCaption);
    case PartKind::kTextLabel:
    case PartKind::kUnitLabel:
      return kTextPart;
    case PartKind::kTextLabels:
      return kCollection | Set(kAdd);
    case PartKind::kAxes: return kCollection | Set(kAdd);
    case PartKind::kSeriesCollection:
    case PartKind::kGroupSeries: return kCollection | Set(kAdd);
    case PartKind::kCategories: return Set(kNames, kGetSourceName, kCount, kParent);
    case PartKind::kChartSheet: return Set(kName, kParent);
    case PartKind::kChartBook: return Set(kFullName);
    case PartKind::kAxis:
      return kElement | Set(kType, kTitle, kLabels, kAttachLabel, kAddTitle, kAddAttachLabel) |
             Set(kAxisGroup, kClassType, kDisplayFurtherClass);
    case PartKind::kTickLabels:
      return kElement | kNumbered | Set(kType);
    case PartKind::kSeries:
      return kElement | Set(kName, kChartGroup, kDataLabels, kValues, kGetSourceName, kDelete);
    case PartKind::kDataLabels:
      return kElement | kNumbered | Set(kType, kCount, kItem, kDelete);
    case PartKind::kDataLabel:
      return kElement | kNumbered | Set(kType, kText, kDelete);
  }
  return 0;
}

// The kinds whose default member is Item. The categories have a Count but no Item, so they are not
// among them.
bool IsCollectionKind(PartKind kind) {
  return kind == PartKind::kTextLabels || kind == PartKind::kAxes || kind == PartKind::kSeriesCollection ||
         kind == PartKind::kDataLabels || kind == PartKind::kGroupSeries;
}

// Horizontal, vertical, turned face up, falling and rising.
bool IsTextDirection(std::int32_t code) { return code == 1 || code == 2 || (code >= 2006 && code <= 2008); }

// Made from the place alone, so two objects for the same part share one key and with it the same
// formats. The positions are narrowed to 32 bits.
ElementKey KeyOf(const PartPlace& p) {
  return ElementKey{static_cast<std::int32_t>(p.kind), static_cast<std::int32_t>(p.first),
                    static_cast<std::int32_t>(p.second), static_cast<std::int32_t>(p.third)};
}

// The value being set is the last argument, after any index arguments. With no arguments the index
// stays 0, since count - 1 would wrap round to a huge unsigned number.
std::u16string PutText(const MacroArgFrame& args) { return ArgText(args, args.count == 0 ? 0 : args.count - 1u); }

// One class serves the chart and its parts; place_.kind decides which members it has and what they
// do. It keeps a position in the model and no pointer, and looks the record up again at each use,
// because undo, paste and ReadFrom replace the whole model and the lists in it can move. Calls
// come in through InvokeMember, which checks them and hands them to Get or Put.
class PartObject final : public MemberSetObject {
 public:
  PartObject(std::shared_ptr<ChartDocument> chart, PartPlace place, ModuleLifetime& module)
      : MemberSetObject(kMembers, module), chart_(std::move(chart)), place_(place), module_(module) {}

  std::int32_t OffersCollection() override { return IsCollectionKind(place_.kind) ? 1 : 0; }

  // A series also has the members of its error bars, lines and plotting order (series_parts.h).
  std::int32_t MemberNumberOfName(const char16_t* name) override {
    // The chart's own names come first, and the series parts are asked only when the base gives a
    // negative number. A name in both lists therefore means the chart's member.
    const std::int32_t member = MemberSetObject::MemberNumberOfName(name);
    if (member >= 0 || place_.kind != PartKind::kSeries) return member;
    return SeriesPartMemberOfName(name);
  }
  std::int32_t MemberKind(std::int32_t member) override {
    // The series part numbers are tried first, here as in InvokeMember, so they must not overlap
    // the numbers of Member. An overlap would hide the chart's member of that number on a series.
    const std::int32_t kind = SeriesPartMemberKind(member);
    return kind >= 0 ? kind : MemberSetObject::MemberKind(member);
  }

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    // This comes before everything else, so after Release or Delete even another Release raises.
    // The flag belongs to this object only; another object for the same part goes on working.
    if (released_) MacroRaise(kPartGone);
    if (place_.kind == PartKind::kSeries && SeriesPartMemberKind(member) >= 0) {
      return InvokeSeriesPart(chart_, place_.first, member, flags, args, result, module_);
    }
    // Reading a collection with just an index arrives as the default member and is treated as
    // Item. On other kinds the default member stays 0 and is refused by the next check.
    if (member == kDefault && IsCollectionKind(place_.kind)) member = kItem;
    // The test for numbers up to 0 has to come before Has, which shifts by the member number, and
    // a shift by a negative amount is undefined.
    if (member <= 0 || !Has(member)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    if (IsPut(flags)) return Put(member, args);
    Get(member, args, result);
  }

  [[nodiscard]] const PartPlace& Place() const { return place_; }

 private:
  ~PartObject() override = default;
  // The shift binds tighter than the &, so this moves the member's bit down to place 0 and tests
  // it there.
  bool Has(std::int32_t member) const override { return (MembersOf(place_.kind) >> member & 1) != 0; }

  ChartModel& Model() { return chart_->model; }

  // The part's own record; raises when the part is gone.
  ChartPart& Part() {
    ChartPart* part = Find(place_);
    if (!part || !part->exists) MacroRaise(kPartGone);
    return *part;
  }
  // Gives the record whether or not the part exists, and null only when the place leads nowhere.
  // AddText needs that, as it fills records that do not exist yet; other callers test exists
  // themselves. The pointer goes into the model's lists, so it must not be kept across a change to
  // them.
  ChartPart* Find(const PartPlace& p) {
    ChartModel& m = Model();
    switch (p.kind) {
      case PartKind::kPlotArea: return &m.plotArea;
      case PartKind::kTitle: return &m.title;
      case PartKind::kSubTitle: return &m.subTitle;
      case PartKind::kLegend: return &m.legend;
      case PartKind::kTextLabel: return p.first < m.textLabels.size() ? &m.textLabels[p.first] : nullptr;
      default: break;
    }
    if (p.kind == PartKind::kAxis || p.kind == PartKind::kAxisTitle || p.kind == PartKind::kTickLabels ||
        p.kind == PartKind::kUnitLabel) {
      // An axis, its title, its tick labels and its unit label are four records of one list entry,
      // so a single check of first covers them all.
      if (p.first >= m.axes.size()) return nullptr;
      ChartAxis& a = m.axes[p.first];
      return p.kind == PartKind::kAxis ? &a.axis
             : p.kind == PartKind::kAxisTitle ? &a.title
             : p.kind == PartKind::kTickLabels ? &a.labels
                                               : &a.unitLabel;
    }
    // The place goes down level by level: first is the series, second the label collection in it,
    // third the label in that collection. Each position is checked before the next list is
    // touched.
    if (p.kind == PartKind::kSeries || p.kind == PartKind::kDataLabels || p.kind == PartKind::kDataLabel) {
      if (p.first >= m.series.size()) return nullptr;
      ChartSeries& s = m.series[p.first];
      if (p.kind == PartKind::kSeries) return &s.part;
      if (p.second >= s.dataLabels.size()) return nullptr;
      ChartDataLabels& d = s.dataLabels[p.second];
      if (p.kind == PartKind::kDataLabels) return &d.collection;
      return p.third < d.labels.size() ? &d.labels[p.third] : nullptr;
    }
    return nullptr;
  }
  // For fields kept on the axis itself and not in one of its four records, such as type and
  // labelsType. It asks that the list entry is there, not that its part exists.
  ChartAxis& Axis() {
    if (place_.first >= Model().axes.size()) MacroRaise(kPartGone);
    return Model().axes[place_.first];
  }
  ChartSeries& Series() {
    if (place_.first >= Model().series.size()) MacroRaise(kPartGone);
    return Model().series[place_.first];
  }
  ChartDataLabels& DataLabels() {
    ChartSeries& s = Series();
    if (place_.second >= s.dataLabels.size()) MacroRaise(kPartGone);
    return s.dataLabels[place_.second];
  }
  // Only the sub group can be missing. The chart itself also ends up at the main group here, in
  // line with Get and Put, which treat the chart's type as the main group's.
  ChartGroup& Group() {
    if (place_.kind == PartKind::kSubGroup) {
      if (!Model().HasSubGroup()) MacroRaise(kPartGone);
      return Model().sub;
    }
    return Model().main;
  }
  bool IsGroup() const { return place_.kind == PartKind::kMainGroup || place_.kind == PartKind::kSubGroup; }

  // Makes a new object at each call, so asking twice for the title gives two objects with the same
  // place. With nothrow, a failed allocation reaches AnswerObject as a null pointer and does not
  // throw through the macro call.
  void Answer(MacroValueRecord& result, PartPlace place) {
    AnswerObject(result, new (std::nothrow) PartObject(chart_, place, module_));
  }
  // A part that may be missing: nothing when it does not exist.
  void AnswerIfShown(MacroValueRecord& result, PartPlace place) {
    // What counts is exists, not visible: a part hidden through Visible is still handed out, so
    // that a macro can show it again.
    const ChartPart* part = Find(place);
    if (!part || !part->exists) return MacroResetValue(result);
    Answer(result, place);
  }
  PartPlace At(PartKind kind, std::size_t first = 0, std::size_t second = 0, std::size_t third = 0) const {
    return PartPlace{kind, first, second, third};
  }

  // Most kinds have one fixed number, but an axis carries its own in the model, because a single
  // kind stands for several sorts of axis. AddAxis sets it to kValueAxisType.
  std::int32_t ObjectTypeOf() {
    switch (place_.kind) {
      case PartKind::kPlotArea: return kPlotAreaType;
      case PartKind::kTitle: return kTitleType;
      case PartKind::kSubTitle: return kSubTitleType;
      case PartKind::kLegend: return kLegendType;
      case PartKind::kTextLabel: return kTextLabelType;
      case PartKind::kAxis: return Axis().objectType;
      case PartKind::kAxisTitle: return kAxisTitleType;
      case PartKind::kTickLabels: return kTickLabelsType;
      case PartKind::kUnitLabel: return kUnitLabelType;
      case PartKind::kSeries: return kSeriesType;
      case PartKind::kDataLabels: return kDataLabelsType;
      case PartKind::kDataLabel: return kDataLabelType;
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

  void Get(std::int32_t member, MacroArgFrame& args, MacroValueRecord& result) {
    ChartModel& m = Model();
    switch (member) {
      case kType:
        if (place_.kind == PartKind::kChart) return AnswerLong(result, m.main.type);
        if (IsGroup()) return AnswerLong(result, Group().type);
        if (place_.kind == PartKind::kAxis) return AnswerLong(result, Axis().type);
        if (place_.kind == PartKind::kTickLabels) return AnswerLong(result, Axis().labelsType);
        // Only the data label kinds are left at this point. A single label has no type of its own
        // and answers with its collection's, which is also what Put changes.
        return AnswerLong(result, DataLabels().type);
      case kDisplay2DTo3D:
        return AnswerBool(result, place_.kind == PartKind::kChart ? m.main.display2DTo3D : Group().display2DTo3D);
      case kPaintUnderPlot: return AnswerBool(result, Group().paintUnderPlot);
      case kDepthPercent: return AnswerLong(result, m.depthPercent);
      case kOrientation:
        if (place_.kind == PartKind::kChart) return AnswerLong(result, m.orientation);
        return AnswerLong(result, Part().orientation);
      case kPlotArea: return AnswerIfShown(result, At(PartKind::kPlotArea));
      case kTitle:
        if (place_.kind == PartKind::kAxis) return AnswerIfShown(result, At(PartKind::kAxisTitle, place_.first));
        return AnswerIfShown(result, At(PartKind::kTitle));
      case kLegend: return AnswerIfShown(result, At(PartKind::kLegend));
      case kLabels:
        if (place_.kind == PartKind::kAxis) return AnswerIfShown(result, At(PartKind::kTickLabels, place_.first));
        return Answer(result, At(PartKind::kTextLabels));
      case kAttachLabel: return AnswerIfShown(result, At(PartKind::kUnitLabel, place_.first));
      case kAxes:
        // With an index the axis itself is answered, without one the collection. Macros count from
        // 1 and places from 0, and Position converts between the two within the given size.
        if (HasArg(args, 0)) return Answer(result, At(PartKind::kAxis, Position(ArgLong(args, 0, 0), m.axes.size())));
        return Answer(result, At(PartKind::kAxes));
      case kSeriesCollection: return SeriesCollection(args, result);
      case kMainGroup: return Answer(result, At(PartKind::kMainGroup));
      case kSubGroup:
        if (!m.HasSubGroup()) return MacroResetValue(result);
        return Answer(result, At(PartKind::kSubGroup));
      case kSelection: return Selection(result);
      case kAddTitle: return AddText(args, result, place_.kind == PartKind::kAxis
                                                       ? At(PartKind::kAxisTitle, place_.first)
                                                       : At(PartKind::kTitle));
      case kAddLegend: return AddText(args, result, At(PartKind::kLegend));
      case kAddAttachLabel: return AddText(args, result, At(PartKind::kUnitLabel, place_.first));
      case kClearFormats: return ClearFormats(args);
      case kExchangePlotBy:
        m.ExchangePlotBy();
        // The selection is a place by position, and after the exchange the same position can hold
        // something else.
        chart_->selection.reset();
        return chart_->Changed();
      case kSetScreenUpdatingMode: {
        // Without a mode: a holder that keeps the chart from redrawing while it lives.
        if (!HasArg(args, 0)) return AnswerObject(result, NewScreenUpdateHolder(chart_, module_));
        // The old mode is kept before it is overwritten because it is the answer, with which a
        // macro can put things back. Going from 0 to 1 reports a change and answers 0; setting 1
        // over 1 reports nothing and answers 1.
        const std::int32_t before = chart_->screenUpdating;
        chart_->screenUpdating = ArgLong(args, 0, 1);
        // Updating again, the container is shown what changed meanwhile.
        if (before == 0 && chart_->screenUpdating != 0) chart_->Changed();
        return AnswerLong(result, before);
      }
      case kUndoStart:
        // Undo only moves a step from one list to the other, so both together never outgrow the
        // limit. With 100 steps kept the oldest goes, leaving 99, and the copy below makes 100
        // again.
        if (chart_->undoSteps.size() == kMostUndoSteps) chart_->undoSteps.erase(chart_->undoSteps.begin());
        chart_->undoSteps.push_back(m);
        // A new step starts a new line of changes. What earlier undos took back no longer follows
        // from the present chart, so it is dropped, and the next Undo goes backwards again.
        chart_->redoSteps.clear();
        chart_->restoring = false;
        return;
      case kUndo: return Undo(result);
      // While the next undo restores, there is nothing to undo first.
      case kUndoStatus:
        return AnswerLong(result, chart_->restoring ? 0 : static_cast<std::int32_t>(chart_->undoSteps.size()));
      case kIsOnClipboard: return AnswerBool(result, IsChartOnClipboard());
      // A failed copy is answered as False and does not raise, so a macro has to look at the
      // result.
      case kCopy: return AnswerBool(result, Succeeded(PutChartOnClipboard(m)));
      case kPaste: return PasteChart(result);
      case kFigurePaste: return PasteFigures(result);
      case kTrackPopupMenu: return RaiseChartEvent(u"ShortcutMenuRequired", {PopupMenuCode(), 0, 0});
      case kRaiseEvent: return RaiseScriptedEvent(args);
      // Whether the chart's figure mode runs.
      case kFigureExist: return AnswerLong(result, chart_->drawing->figureMode ? 1 : 0);
      // The object shares the chart's drawing and does not copy it, so figures drawn through it
      // appear in this chart.
      case kFigure: return AnswerObject(result, NewDrawingObject(chart_->drawing, module_));
      case kFigureStart:
      case kFigureEnd:
        chart_->drawing->figureMode = member == kFigureStart;
        // Out of the mode no figure is being drawn.
        if (member == kFigureEnd) chart_->drawing->model.editMode = kEditNone;
        return;
      case kAutoSize: return AnswerBool(result, m.plotAutoSize);
      case kWidth: return AnswerLong(result, m.plotWidth);
      case kHeight: return AnswerLong(result, m.plotHeight);
      case kObjectType:
        // ObjectTypeOf would give a deleted title its number without looking at the record, so the
        // check that the part still exists is made here.
        Part();
        return AnswerLong(result, ObjectTypeOf());
      case kVisible: return AnswerBool(result, Part().visible);
      case kRelease:
        // Only this object is closed; the part stays in the chart and can be asked for again.
        released_ = true;
        return;
      case kDelete: return Delete();
      case kSelect:
        Part();
        chart_->selection = place_;
        return;
      case kNumberFormat: return AnswerText(result, Part().numberFormat);
      case kCellFormatLinked: return AnswerBool(result, Part().cellFormatLinked);
      case kParent: return Parent(result);
      case kDataLabels: return DataLabelsOf(args, result);
      case kChartGroup: return AnswerLong(result, Series().group);
      case kName:
        if (place_.kind == PartKind::kChartSheet) return AnswerText(result, chart_->sheetName);
        return AnswerText(result, Series().name);
      case kText: return AnswerText(result, Part().text);
      case kCount: return AnswerLong(result, static_cast<std::int32_t>(ItemCount()));
      case kItem: return Item(args, result);
      case kAdd: {
        // The three Add forms share one member. The axes take a type and an axis group, the text
        // labels take a text, and the two series collections take nothing. New entries go to the
        // end of their list, which is why the answer's place is size - 1.
        if (place_.kind == PartKind::kAxes) return AddAxis(args, result);
        if (place_.kind != PartKind::kTextLabels) return AddSeries(result);
        ChartPart label;
        label.exists = true;
        label.text = HasArg(args, 0) ? ArgText(args, 0) : std::u16string();
        m.textLabels.push_back(label);
        chart_->Changed();
        return Answer(result, At(PartKind::kTextLabel, m.textLabels.size() - 1));
      }
      case kFontSize: return AnswerLong(result, Part().fontSize);
      case kColor: return AnswerLong(result, Part().colour);
      case kGallery:
        // Without an argument: the gallery type and format number last applied.
        if (!HasArg(args, 0)) return AnswerGalleryChoice(m, result);
        return Gallery(args);
      case kSubTitle: return AnswerIfShown(result, At(PartKind::kSubTitle));
      case kAddSubTitle: return AddText(args, result, At(PartKind::kSubTitle));
      case kAxis: {
        // Both searches give a position from 0, or no position when the chart has no such axis.
        // That is answered as an empty value, so a macro can test for it without handling an
        // error.
        const std::optional<std::size_t> at = FindAxisById(m, ArgLong(args, 0, 0), HasArg(args, 1) ? ArgLong(args, 1, 0) : 0);
        if (!at) return MacroResetValue(result);
        return Answer(result, At(PartKind::kAxis, *at));
      }
      case kCategoryAxis: {
        const std::optional<std::size_t> at = FindCategoryAxis(m);
        if (!at) return MacroResetValue(result);
        return Answer(result, At(PartKind::kAxis, *at));
      }
      case kPosition: return AnswerText(result, Part().position);
      case kCaption: return AnswerText(result, Part().text);
      case kAxisGroup: return AnswerLong(result, Axis().axisGroup);
      case kClassType: return AnswerLong(result, Axis().classType);
      case kDisplayFurtherClass: return AnswerLong(result, Axis().displayFurtherClass);
      case kMedianType: return AnswerLong(result, Group().medianType);
      case kBoxStyle: return AnswerLong(result, Group().boxStyle);
      case kCategories: return Answer(result, At(PartKind::kCategories));
      case kNames: return AnswerCategoryNames(m, result);
      case kGetSourceName:
        if (place_.kind == PartKind::kCategories) return AnswerCategorySources(m, result);
        return AnswerSeriesSources(Series(), args, result);
      case kValues: return AnswerSeriesValues(Series(), ArgLong(args, 0, kPlainValues), result);
      case kPercentage: return AnswerBool(result, Group().percentage);
      case kFullName: return AnswerText(result, chart_->bookName);
      case kReadFrom: return ReadFrom(args);
      case kZoom:
        MacroResetValue(result);
        return RecordOfValue(ChartValue::Number(chart_->zoom), result);
      case kInteractive: return AnswerBool(result, chart_->interactive);
      case kDisplayMode: return AnswerLong(result, chart_->displayMode);
      case kDisplayBlanksAs: return AnswerLong(result, m.defaults.displayBlanksAs);
      case kDefaultColor: return AnswerLong(result, m.defaults.defaultColor);
      case kCharStyle: return AnswerObject(result, NewChartCharStyleObject(chart_, module_));
      case kPasteDataInfo: return AnswerPasteDataInfo(m.defaults, result);
      case kBorder:
      case kInterior:
        // The format object gets only a key and not the record, so the existence check has to
        // happen before it is made.
        Part();
        return AnswerObject(result, NewElementFormatObject(chart_, KeyOf(place_), member == kInterior, module_));
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

  // Cases that end in break changed the model and go on to Changed() at the bottom. Those that
  // return set something on the document beside the model, such as the names, the zoom and the
  // undo direction, and report no change. Range checks come before the assignment, so a refused
  // value leaves the old one in place.
  void Put(std::int32_t member, MacroArgFrame& args) {
    ChartModel& m = Model();
    switch (member) {
      case kType: {
        const std::int32_t type = PutLong(args);
        if (place_.kind == PartKind::kAxis) {
          Axis().type = type;
        } else if (place_.kind == PartKind::kTickLabels) {
          Axis().labelsType = type;
        } else if (place_.kind == PartKind::kDataLabels || place_.kind == PartKind::kDataLabel) {
          DataLabels().type = type;
        } else {
          // Only chart and group types are checked against the known chart kinds. The types of
          // axes, tick labels and data labels have other meanings and are stored as given.
          if (!IsChartKind(type)) MacroRaise(E_INVALIDARG);
          (place_.kind == PartKind::kChart ? m.main : Group()).type = type;
        }
        break;
      }
      case kDisplay2DTo3D:
        (place_.kind == PartKind::kChart ? m.main : Group()).display2DTo3D = PutBool(args);
        break;
      case kPaintUnderPlot: Group().paintUnderPlot = PutBool(args); break;
      case kDepthPercent: {
        const std::int32_t depth = PutLong(args);
        // Both ends are allowed: 0 and 2000 pass, -1 and 2001 raise.
        if (depth < 0 || depth > 2000) MacroRaise(E_INVALIDARG);
        m.depthPercent = depth;
        break;
      }
      case kOrientation: {
        const std::int32_t o = PutLong(args);
        if (place_.kind == PartKind::kChart) {
          // The same member has two ranges. On the chart only 1 and 2 are valid, while a text part
          // also takes the turned directions, so 2006 raises on the chart and is accepted on a
          // title.
          if (o != 1 && o != 2) MacroRaise(E_INVALIDARG);
          m.orientation = o;
        } else {
          if (!IsTextDirection(o)) MacroRaise(E_INVALIDARG);
          Part().orientation = o;
        }
        break;
      }
      case kAutoSize: m.plotAutoSize = PutBool(args); break;
      case kWidth:
      case kHeight: {
        const std::int32_t v = PutLong(args);
        if (v <= 0) MacroRaise(E_INVALIDARG);
        // A size given by hand ends the automatic layout of the plot area.
        (member == kWidth ? m.plotWidth : m.plotHeight) = v;
        m.plotAutoSize = false;
        break;
      }
      case kVisible: Part().visible = PutBool(args); break;
      case kNumberFormat: Part().numberFormat = PutText(args); break;
      case kCellFormatLinked: Part().cellFormatLinked = PutBool(args); break;
      case kChartGroup: {
        const std::int32_t g = PutLong(args);
        if (g != 1 && g != 2) MacroRaise(E_INVALIDARG);
        Series().group = g;
        break;
      }
      case kName:
        if (place_.kind == PartKind::kChartSheet) {
          chart_->sheetName = PutText(args);
          return;
        }
        PutSeriesName(Series(), PutValue(args));
        break;
      case kValues:
        // Since the value comes last, a first argument is the sort of values only when there are
        // at least two. Values = v has a count of 1 and means plain values; Values(k) = v has a
        // count of 2 and takes k from argument 0.
        PutSeriesValues(Series(), args.count > 1 ? ArgLong(args, 0, kPlainValues) : kPlainValues, PutValue(args));
        break;
      case kNames: PutCategoryNames(m, PutValue(args)); break;
      case kPercentage: Group().percentage = PutBool(args); break;
      case kFullName: chart_->bookName = PutText(args); return;
      case kZoom: {
        const MacroValueRecord& v = PutValue(args);
        // The value is converted by the routine for its own tag, so the zoom need not arrive as a
        // floating-point number.
        chart_->zoom = MacroRoutinesFor(v.tag).toDouble(v);
        return;
      }
      case kInteractive: chart_->interactive = PutBool(args); return;
      case kDisplayMode: chart_->displayMode = PutLong(args); return;
      case kText:
      case kCaption: Part().text = PutText(args); break;
      case kPosition: Part().position = PutText(args); break;
      case kAxisGroup: Axis().axisGroup = PutLong(args); break;
      case kClassType: Axis().classType = PutLong(args); break;
      case kDisplayFurtherClass: Axis().displayFurtherClass = PutLong(args); break;
      case kMedianType: Group().medianType = PutLong(args); break;
      case kBoxStyle: Group().boxStyle = PutLong(args); break;
      // False: the next undo restores what the last one took back.
      case kUndoStatus: chart_->restoring = !PutBool(args); return;
      case kDisplayBlanksAs: Model().defaults.displayBlanksAs = PutLong(args); break;
      case kDefaultColor: Model().defaults.defaultColor = PutLong(args); break;
      case kPasteDataInfo:
        // The settings are stored first because the layout call gets nothing but the document and
        // can find them only there.
        PutPasteDataInfo(Model().defaults, PutValue(args));
        LayOutPastedDataAgain(*chart_);
        break;
      case kFontSize: Part().fontSize = PutLong(args); break;
      case kColor: Part().colour = PutLong(args); break;
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
    chart_->Changed();
  }

  void SeriesCollection(MacroArgFrame& args, MacroValueRecord& result) {
    // For a group the collection's place carries the group number in first, 1 for the main group
    // and 2 for the sub group, the same numbers a series keeps in its group field. With an index
    // the answer is an ordinary series place, so the object behaves the same whichever way it was
    // reached.
    if (IsGroup()) {
      const std::size_t group = place_.kind == PartKind::kSubGroup ? 2 : 1;
      if (!HasArg(args, 0)) return Answer(result, At(PartKind::kGroupSeries, group));
      return Answer(result, At(PartKind::kSeries, SeriesOfGroup(group, ArgLong(args, 0, 0))));
    }
    if (!HasArg(args, 0)) return Answer(result, At(PartKind::kSeriesCollection));
    const std::size_t at = Position(ArgLong(args, 0, 0), Model().series.size());
    Answer(result, At(PartKind::kSeries, at));
  }

  void Selection(MacroValueRecord& result) {
    // The selection may outlive what it points at, so it is looked up anew. A part that is gone
    // reads as nothing selected and raises no error.
    const std::optional<PartPlace>& selected = chart_->selection;
    if (!selected) return MacroResetValue(result);
    const ChartPart* part = Find(*selected);
    if (!part || !part->exists) return MacroResetValue(result);
    Answer(result, *selected);
  }

  // Shows a missing part with its text; an existing one is refused.
  void AddText(MacroArgFrame& args, MacroValueRecord& result, PartPlace place) {
    ChartPart* part = Find(place);
    if (!part) MacroRaise(kPartGone);
    if (part->exists) MacroRaise(E_INVALIDARG);
    *part = ChartPart{};
    // The record was reset just above, so text or formats left from an earlier part at this place
    // do not come back with the new one. It has to be marked as existing after that reset, which
    // would otherwise wipe the mark.
    part->exists = true;
    if (HasArg(args, 0)) part->text = ArgText(args, 0);
    chart_->Changed();
    Answer(result, place);
  }

  void ClearFormats(MacroArgFrame& args) {
    const std::int32_t which = ArgLong(args, 0, 0);
    // An unknown code raises before anything is cleared. On the chart the model does the clearing,
    // on a part only that part's record is touched.
    if (which != kClearCharacterFormats && which != kClearFigureFormats) MacroRaise(E_INVALIDARG);
    if (place_.kind == PartKind::kChart) {
      Model().ClearFormats(which);
    } else {
      Part().ClearFormats(which);
    }
    chart_->Changed();
  }

  // Undoes the latest step, or restores what the latest undo took back.
  void Undo(MacroValueRecord& result) {
    // The same exchange runs in either direction. Say a step was started at state A and the chart
    // is now B: Undo puts B on redoSteps and brings A back. After UndoStatus = False, Undo takes B
    // from redoSteps and puts A on undoSteps. The direction stays until UndoStatus is set again or
    // a new step starts.
    std::vector<ChartModel>& from = chart_->restoring ? chart_->redoSteps : chart_->undoSteps;
    std::vector<ChartModel>& to = chart_->restoring ? chart_->undoSteps : chart_->redoSteps;
    if (from.empty()) return AnswerBool(result, false);
    // The model is moved out, not copied, and is filled again by the next line. Nothing may read
    // it in between. The check for an empty list has to come first, or the chart would be lost
    // with nothing to replace it.
    to.push_back(std::move(Model()));
    Model() = std::move(from.back());
    from.pop_back();
    // The selected place was chosen in the state that has just been left and may mean another
    // part, or none, in this one.
    chart_->selection.reset();
    chart_->Changed();
    AnswerBool(result, true);
  }

  // The chart on the clipboard takes this one's place; without one, the
  // clipboard's cells become its data.
  void PasteChart(MacroValueRecord& result) {
    // A chart is looked for first, and cells are tried only when there is none. If neither is
    // found the answer is False and no change is reported.
    std::optional<ChartModel> pasted = ChartFromClipboard();
    if (!pasted) {
      if (!PasteDataFromClipboard(*chart_)) return AnswerBool(result, false);
      chart_->Changed();
      return AnswerBool(result, true);
    }
    Model() = std::move(*pasted);
    // Cells pasted earlier belonged to the model that was just replaced; kept, they could be laid
    // out again over the new chart.
    chart_->pasted.reset();
    chart_->selection.reset();
    chart_->Changed();
    AnswerBool(result, true);
  }
  // The figures on the clipboard are drawn in front, selected alone.
  void PasteFigures(MacroValueRecord& result) {
    // The old selection is dropped only once the clipboard has proved to hold figures, so a paste
    // that answers False changes nothing.
    std::optional<std::vector<DrawnFigure>> figures = FiguresFromClipboard();
    if (!figures) return AnswerBool(result, false);
    DrawingModel& drawing = chart_->drawing->model;
    for (DrawnFigure& f : drawing.figures) f.selected = false;
    for (DrawnFigure& f : *figures) {
      // Figures beyond the drawing's limit are left out and the answer is still True. With room
      // for two, the first two of five are pasted.
      if (drawing.figures.size() == DrawingModel::kMostFigures) break;
      f.selected = true;
      drawing.figures.push_back(std::move(f));
    }
    // The drawing reports this change, not the chart, because the chart's model stays as it was.
    chart_->drawing->Changed();
    AnswerBool(result, true);
  }
  // The shortcut menu the chart asks for: the drawing's (with figures
  // selected or not) in figure mode, else the chart's own.
  std::int32_t PopupMenuCode() const {
    const DrawingDocument& d = *chart_->drawing;
    if (!d.figureMode) return kChartMenu;
    return d.model.SelectedCount() > 0 ? kSelectedFiguresMenu : kDrawingMenu;
  }
  void RaiseChartEvent(std::u16string_view name, const std::vector<std::int32_t>& values) {
    // A copy: the server may go, and take its hook, while its container hears the event.
    const auto raise = chart_->raise;
    // Without a container listening the event is dropped quietly. A listener that fails makes the
    // macro call fail with the same code.
    if (!raise) return;
    if (const HRESULT hr = raise(name, values); Failed(hr)) MacroRaise(hr);
  }
  // RaiseEvent(name, values...): what the user's key or click would report.
  void RaiseScriptedEvent(MacroArgFrame& args) {
    std::vector<std::int32_t> values;
    // Argument 0 is the event's name, so the values start at 1. A call with the name alone raises
    // the event with an empty list.
    for (std::uint32_t i = 1; i < args.count; ++i) values.push_back(ArgLong(args, i, 0));
    RaiseChartEvent(ArgText(args, 0), values);
  }

  void Delete() {
    // This also proves that the positions used below are inside their lists; erasing at a position
    // past the end would be undefined.
    Part();
    ChartModel& m = Model();
    if (place_.kind == PartKind::kTextLabel) {
      m.textLabels.erase(m.textLabels.begin() + static_cast<std::ptrdiff_t>(place_.first));
    } else if (place_.kind == PartKind::kSeries) {
      m.series.erase(m.series.begin() + static_cast<std::ptrdiff_t>(place_.first));
      // Erasing moves the later series down by one, so a selected place could now mean its
      // neighbour. The selection is dropped whatever it was.
      chart_->selection.reset();
    } else if (place_.kind == PartKind::kDataLabels) {
      // The kind's labels go with their collection; later collections keep their objects' places only by kind.
      std::vector<ChartDataLabels>& all = Series().dataLabels;
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(place_.second));
      chart_->selection.reset();
    } else {
      // The title, the legend, an axis' texts and a single data label are emptied where they are
      // and not erased. The neighbours keep their positions, and AddTitle or AddLegend can fill
      // the same record again.
      Part() = ChartPart{};
    }
    // An unset selection compares unequal to a place, so this needs no separate test.
    if (chart_->selection == place_) chart_->selection.reset();
    // The place may now hold another part, so this object must not act on it any more.
    released_ = true;
    chart_->Changed();
  }

  // Following Parent from a data label leads to its collection, the series, the series' group, the
  // chart, the sheet and then the book. The book has no Parent member, so it never gets here and
  // the walk ends. The default covers the parts and collections that sit directly on the chart.
  void Parent(MacroValueRecord& result) {
    switch (place_.kind) {
      case PartKind::kAxisTitle:
      case PartKind::kTickLabels:
      case PartKind::kUnitLabel: return Answer(result, At(PartKind::kAxis, place_.first));
      case PartKind::kTextLabel: return Answer(result, At(PartKind::kTextLabels));
      case PartKind::kAxis: return Answer(result, At(PartKind::kAxes));
      // A series' parent is its chart group.
      case PartKind::kSeries: return Answer(result, At(Series().group == 2 ? PartKind::kSubGroup : PartKind::kMainGroup));
      case PartKind::kDataLabels: return Answer(result, At(PartKind::kSeries, place_.first));
      case PartKind::kDataLabel: return Answer(result, At(PartKind::kDataLabels, place_.first, place_.second));
      case PartKind::kChart: return Answer(result, At(PartKind::kChartSheet));
      case PartKind::kChartSheet: return Answer(result, At(PartKind::kChartBook));
      default: return Answer(result, At(PartKind::kChart));
    }
  }

  // The series' data labels of a type (the first collection without one);
  // nothing when the series has none of that type.
  void DataLabelsOf(MacroArgFrame& args, MacroValueRecord& result) {
    const ChartSeries& s = Series();
    if (!HasArg(args, 0)) {
      if (s.dataLabels.empty()) return MacroResetValue(result);
      return Answer(result, At(PartKind::kDataLabels, place_.first, 0));
    }
    const std::int32_t type = ArgLong(args, 0, 0);
    // The first collection of the type wins, and its position in the list becomes the second level
    // of the place.
    for (std::size_t i = 0; i < s.dataLabels.size(); ++i) {
      if (s.dataLabels[i].type == type) return Answer(result, At(PartKind::kDataLabels, place_.first, i));
    }
    MacroResetValue(result);
  }

  // The model position of a group's series by its index from 1.
  std::size_t SeriesOfGroup(std::size_t group, std::int32_t index) {
    // Lists the model positions of the group's series in order and then picks from that list. With
    // groups 1, 2, 1 in the model, group 1 gives positions 0 and 2, so its second series is model
    // position 2.
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < Model().series.size(); ++i) {
      if (static_cast<std::size_t>(Model().series[i].group) == group) members.push_back(i);
    }
    return members[Position(index, members.size())];
  }
  std::size_t GroupSeriesCount(std::size_t group) {
    return static_cast<std::size_t>(std::count_if(Model().series.begin(), Model().series.end(), [&](const ChartSeries& s) {
      return static_cast<std::size_t>(s.group) == group;
    }));
  }
  // One more series, in the collection's group, named and valued by nothing.
  void AddSeries(MacroValueRecord& result) {
    ChartSeries s;
    // A group's collection holds its group number in first, so the new series joins that group.
    // Added through the chart's whole collection it joins group 1.
    s.group = place_.kind == PartKind::kGroupSeries ? static_cast<std::int32_t>(place_.first) : 1;
    s.part.exists = true;
    Model().series.push_back(std::move(s));
    chart_->Changed();
    Answer(result, At(PartKind::kSeries, Model().series.size() - 1));
  }

  // Add(type[, axis group]): one more value axis, shown with its labels.
  void AddAxis(MacroArgFrame& args, MacroValueRecord& result) {
    ChartAxis a;
    a.objectType = kValueAxisType;
    // Without arguments the axis gets type 2 and axis group 1. Only the line and the labels are
    // marked as existing below; a title or unit label is added through the new axis' own members.
    a.type = ArgLong(args, 0, 2);
    a.axisGroup = HasArg(args, 1) ? ArgLong(args, 1, 1) : 1;
    a.axis.exists = true;
    a.labels.exists = true;
    Model().axes.push_back(std::move(a));
    chart_->Changed();
    Answer(result, At(PartKind::kAxis, Model().axes.size() - 1));
  }

  // Item checks its index against this count, so both have to mean the same list for a kind. The
  // default is for data labels, the one remaining kind that has a Count.
  std::size_t ItemCount() {
    switch (place_.kind) {
      case PartKind::kGroupSeries: return GroupSeriesCount(place_.first);
      case PartKind::kCategories: return Model().categories.size();
      case PartKind::kTextLabels: return Model().textLabels.size();
      case PartKind::kAxes: return Model().axes.size();
      case PartKind::kSeriesCollection: return Model().series.size();
      default: return DataLabels().labels.size();
    }
  }
  void Item(MacroArgFrame& args, MacroValueRecord& result) {
    const std::size_t at = Position(ArgLong(args, 0, 0), ItemCount());
    switch (place_.kind) {
      case PartKind::kTextLabels: return Answer(result, At(PartKind::kTextLabel, at));
      case PartKind::kAxes: return Answer(result, At(PartKind::kAxis, at));
      case PartKind::kSeriesCollection: return Answer(result, At(PartKind::kSeries, at));
      case PartKind::kGroupSeries:
        // SeriesOfGroup counts from 1 like a macro does, while at already counts from 0, hence the
        // + 1: the third series of a group has at = 2 and is asked for as 3.
        return Answer(result, At(PartKind::kSeries, SeriesOfGroup(place_.first, static_cast<std::int32_t>(at + 1))));
      default: return Answer(result, At(PartKind::kDataLabel, place_.first, place_.second, at));
    }
  }

  // Defined further down, because its dynamic_cast needs the complete FormatObject.
  void Gallery(MacroArgFrame& args);

  // Another chart's whole model, shown as a new chart shows it.
  void ReadFrom(MacroArgFrame& args) {
    const MacroValueRecord& value = ArgValue(args, 0);
    // The payload is read as an object only after the tag says it is one. The cast then refuses
    // objects of other classes, and the kind check refuses parts of a chart, such as its title.
    auto* other = MacroTypeOf(value.tag) == kMacroObject ? dynamic_cast<PartObject*>(value.payload.object) : nullptr;
    if (!other || other->place_.kind != PartKind::kChart) MacroRaise(DISP_E_TYPEMISMATCH);
    // The model is copied, so the two charts share nothing of it afterwards. The undo steps of
    // this chart stay, and the change can be undone only if a step was started before it.
    Model() = other->Model();
    chart_->selection.reset();
    chart_->zoom = 1.0;
    chart_->interactive = true;
    chart_->displayMode = 0;
    chart_->Changed();
  }

  std::shared_ptr<ChartDocument> chart_;
  // Fixed for the object's life. Deleting other parts does not update it.
  PartPlace place_;
  // Held by reference and passed on to the objects made from this one, so it has to outlive them
  // all.
  ModuleLifetime& module_;
  bool released_ = false;
};

// ---- The formats collection ----

struct ChartFormat {
  // Taken as it stands between the brackets, with its case and any inner blanks; the lookup by
  // name compares it exactly.
  std::u16string name;
  std::map<std::u16string, std::int32_t> numbers;  // by the setting's upper-case name
};

// In the order of FormatMember from kFormatType on, because FormatObject uses member - kFormatType
// as an index: kFormatDepth is 4, less 2 gives entry 2, DEPTHPERCENT. They are in upper case
// because the file's keys are raised before comparing.
constexpr std::array<std::u16string_view, 4> kFormatSettings{u"TYPE", u"DISPLAY2DTO3D", u"DEPTHPERCENT",
                                                            u"ORIENTATION"};

std::u16string Upper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = UvraUpper(c);
  return out;
}

// The carriage return matters at the end of a line: the file is read in binary, so a line that
// ends in CR LF keeps its CR. The result points into the text passed in and lasts only as long as
// that does.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The formats of a file; nullopt for a file not of the documented form. A
// missing file holds no formats.
std::optional<std::vector<ChartFormat>> ReadFormats(const std::u16string& path) {
  std::vector<ChartFormat> formats;
  std::error_code ec;
  const std::filesystem::path file(Utf16ToUtf8(path));
  // The error code form reports a failed lookup without throwing. An empty path, a missing file
  // and a folder all count as no formats, whereas a file that is there but cannot be opened is
  // unreadable.
  if (path.empty() || !std::filesystem::is_regular_file(file, ec)) return formats;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    if (text.front() == '[') {
      // The size is tested because a lone [ has no closing bracket to find. [] passes and gives a
      // format with an empty name.
      if (text.size() < 2 || text.back() != ']') return std::nullopt;
      formats.push_back(ChartFormat{Utf8ToUtf16(text.substr(1, text.size() - 2)), {}});
      continue;
    }
    const std::size_t equals = text.find('=');
    // A line that is no heading must be a setting, and a setting needs a heading above it to
    // belong to. One bad line refuses the whole file, including the formats already read.
    if (equals == std::string_view::npos || formats.empty()) return std::nullopt;
    const std::u16string key = Upper(Utf8ToUtf16(Trimmed(text.substr(0, equals))));
    const std::string value(Trimmed(text.substr(equals + 1)));
    // Settings with other names are skipped before their value is looked at, so it need not be a
    // number.
    if (std::find(kFormatSettings.begin(), kFormatSettings.end(), key) == kFormatSettings.end()) continue;
    std::size_t used = 0;
    std::int32_t number = 0;
    try {
      // stoi throws when there is no number or it does not fit an int, and stops quietly at the
      // first character that is not a digit. For 12a it reads 12 with used = 2, which differs from
      // the length 3, so the check below refuses it.
      number = std::stoi(value, &used);
    } catch (const std::exception&) {
      return std::nullopt;
    }
    if (used != value.size()) return std::nullopt;
    // A setting given twice keeps the later number. A heading given twice makes two formats
    // instead.
    formats.back().numbers[key] = number;
  }
  return formats;
}

enum FormatMember : std::int32_t { kFormatName = 1, kFormatType, kFormatDisplay, kFormatDepth, kFormatOrientation };
constexpr std::array<MemberName, 5> kFormatMembers{{
    {u"Name", 0}, {u"TYPE", 0}, {u"Display2DTo3D", 0}, {u"DepthPercent", 0}, {u"Orientation", 0},
}};

// Keeps its own copy of the format, so it goes on answering the same after the file changes or the
// collection is gone. It can only be read; applying it is the work of the chart's Gallery, which
// gets the settings through Format().
class FormatObject final : public NamedMemberObject {
 public:
  FormatObject(ChartFormat format, ModuleLifetime& module)
      : NamedMemberObject(kFormatMembers, module), format_(std::move(format)) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame&,
                    MacroValueRecord& result) override {
    if (IsPut(flags)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    if (member == kFormatName) return AnswerText(result, format_.name);
    // The check keeps the index in the next line within the four settings.
    if (member < kFormatType || member > kFormatOrientation) MacroRaise(DISP_E_MEMBERNOTFOUND);
    const auto it = format_.numbers.find(std::u16string(kFormatSettings[static_cast<std::size_t>(member - kFormatType)]));
    // A setting the format does not give reads as empty.
    if (it == format_.numbers.end()) return MacroResetValue(result);
    AnswerLong(result, it->second);
  }
  [[nodiscard]] const ChartFormat& Format() const { return format_; }

 private:
  ~FormatObject() override = default;
  ChartFormat format_;
};

enum FormatsMember : std::int32_t { kFormatsFullPath = 1, kFormatsCount, kFormatsItem };
constexpr std::array<MemberName, 3> kFormatsMembers{{{u"FullPath", 0}, {u"Count", 0}, {u"Item", 1}}};

// The formats of one file, found by name or by number from 1. It keeps nothing but the path, so a
// count and an item asked one after the other can come from different contents if the file changes
// in between.
class FormatsObject final : public NamedMemberObject {
 public:
  explicit FormatsObject(ModuleLifetime& module) : NamedMemberObject(kFormatsMembers, module), module_(module) {}

  std::int32_t OffersCollection() override { return 1; }
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    if (member == kFormatsFullPath) {
      if (!IsPut(flags)) return AnswerText(result, path_);
      // The path is stored without looking at the file. An unreadable one raises only at the next
      // Count or Item.
      path_ = PutText(args);
      return;
    }
    if (IsPut(flags)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    // The file is read at each question, so that a changed file is seen.
    const std::optional<std::vector<ChartFormat>> formats = ReadFormats(path_);
    if (!formats) MacroRaise(kFormatsUnreadable);
    if (member == kFormatsCount) return AnswerLong(result, static_cast<std::int32_t>(formats->size()));
    if (member != kFormatsItem && member != kDefault) MacroRaise(DISP_E_MEMBERNOTFOUND);
    const MacroValueRecord& key = ArgValue(args, 0);
    const ChartFormat* found = nullptr;
    if (MacroTypeOf(key.tag) == kMacroString) {
      const std::u16string name = ArgText(args, 0);
      for (const ChartFormat& f : *formats) {
        // Names are compared exactly, case included, and of two formats with one name the first is
        // taken.
        if (f.name == name && !found) found = &f;
      }
    } else {
      // A key that is not a string is converted to a number. With three formats 1 to 3 are found,
      // while 0, 4 and negative numbers give nothing. The lower bound is tested first, since a
      // negative index made unsigned would look huge.
      const std::int32_t index = MacroRoutinesFor(key.tag).toLong(key);
      if (index >= 1 && static_cast<std::size_t>(index) <= formats->size()) found = &(*formats)[index - 1u];
    }
    // A key no format has gives nothing.
    if (!found) return MacroResetValue(result);
    // found points into the list read for this call, which ends with it, so the new object must
    // copy the format.
    AnswerObject(result, new (std::nothrow) FormatObject(*found, module_));
  }

 private:
  ~FormatsObject() override = default;
  std::u16string path_ = kDefaultFormatsFile;
  ModuleLifetime& module_;
};

// A format of the formats collection applies its settings; anything else is refused.
void PartObject::Gallery(MacroArgFrame& args) {
  const MacroValueRecord& value = ArgValue(args, 0);
  // Two plain arguments are a gallery type and a format number. When the first is an object, a
  // second argument is not looked at.
  if (MacroTypeOf(value.tag) != kMacroObject && HasArg(args, 1)) {
    ApplyGalleryChoice(Model(), ArgLong(args, 0, 0), ArgLong(args, 1, 0));
    return chart_->Changed();
  }
  auto* format = MacroTypeOf(value.tag) == kMacroObject ? dynamic_cast<FormatObject*>(value.payload.object) : nullptr;
  if (!format) MacroRaise(DISP_E_TYPEMISMATCH);
  const std::map<std::u16string, std::int32_t>& n = format->Format().numbers;
  // The settings go into a copy that replaces the model only at the end, so an unknown chart type
  // raises with the chart untouched. A format that gives only TYPE leaves the depth, the
  // orientation and the 3D display as they were.
  ChartModel m = Model();
  if (const auto it = n.find(u"TYPE"); it != n.end()) {
    if (!IsChartKind(it->second)) MacroRaise(E_INVALIDARG);
    m.main.type = it->second;
  }
  if (const auto it = n.find(u"DISPLAY2DTO3D"); it != n.end()) m.main.display2DTo3D = it->second != 0;
  if (const auto it = n.find(u"DEPTHPERCENT"); it != n.end()) m.depthPercent = it->second;
  if (const auto it = n.find(u"ORIENTATION"); it != n.end()) m.orientation = it->second;
  Model() = std::move(m);
  chart_->Changed();
}

}  // namespace

// The default place stands for the chart as a whole; its parts are reached from there through
// members. Null comes back when there is no memory.
IUvraObject* NewChartObject(const std::shared_ptr<ChartDocument>& chart, ModuleLifetime& module) {
  return new (std::nothrow) PartObject(chart, PartPlace{}, module);
}

// The place is not checked here. If it leads to no existing part, the object is still made and
// raises when a member needs the part's record.
IUvraObject* NewChartPartObject(const std::shared_ptr<ChartDocument>& chart, PartPlace place, ModuleLifetime& module) {
  return new (std::nothrow) PartObject(chart, place, module);
}

IUvraObject* NewFormatsObject(ModuleLifetime& module) { return new (std::nothrow) FormatsObject(module); }

}  // namespace mavo::platform::chart
