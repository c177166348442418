// A series' error bars, drop lines, trend lines, points and plotting order
// by name, and their bytes. (Named .cc so the per-folder source globs leave
// it to the chart module.)

#include "platform/chart/series_parts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "platform/chart/chart_objects.h"
#include "platform/chart/member_set_object.h"
#include "platform/chart/model_bytes.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerLong;
using docutil::ArgLong;
using docutil::HasArg;
using docutil::MemberName;
using docutil::NamedMemberObject;

// Above every member number of the chart's own objects.
constexpr std::int32_t kFirstMember = 1000;
// Raised when a script still holds an object whose error bars or line have since been deleted, or
// whose series index is now past the end of the collection.
constexpr HRESULT kPartGone = E_UNEXPECTED;
constexpr std::int32_t kXAxis = 1;
constexpr std::int32_t kYAxis = 2;
constexpr std::uint32_t kPartsTag = 0x5053564F;  // "OVSP"
// The most drop line or thrown spot codes a stored list may claim for one series. It bounds what a
// damaged count can make the loader build.
constexpr std::size_t kMostCodes = 64;

// The numbers run from 1 in the same order as the name table below, since a name's number is
// worked out from its position there. A new member has to be added at the same place in both.
enum SeriesMember : std::int32_t {
  kErrorBars = 1, kAddErrorBars, kDropLines, kAddDropLines, kThrownSpots, kAddThrownSpots, kTermTrendLine,
  kAddTermTrendLine, kAddDataLabels, kPoints, kPlotOrder, kAxisGroup,
};
// The second field is what SeriesPartMemberKind hands back: 1 for a method, 0 for a property.
constexpr std::array<MemberName, 12> kSeriesMembers{{
    {u"ErrorBars", 1}, {u"AddErrorBars", 1}, {u"DropLines", 1}, {u"AddDropLines", 1}, {u"ThrownSpots", 1},
    {u"AddThrownSpots", 1}, {u"TermTrendLine", 1}, {u"AddTermTrendLine", 1}, {u"adddatalabels", 1},
    {u"Points", 1}, {u"plotorder", 0}, {u"axisgroup", 0},
}};

void AnswerDouble(MacroValueRecord& result, double x) {
  MacroResetValue(result);
  RecordOfValue(ChartValue::Number(x), result);
}

// Where a part is: the series it belongs to, found again at every call so
// that a deleted series leaves an object that answers it is gone.
struct SeriesPlace {
  // Shared ownership keeps the document alive for as long as a script holds one of the part
  // objects, even after the chart itself has let go of it.
  std::shared_ptr<ChartDocument> chart;
  std::size_t series = 0;
  ChartSeries& Series() const {
    if (series >= chart->model.series.size()) MacroRaise(kPartGone);
    return chart->model.series[series];
  }
};

// Any number other than 1 lands on the Y bars, so callers pass an axis that AxisArg has already
// checked.
std::optional<ErrorBarSettings>& BarsOf(ChartSeries& s, std::int32_t axis) {
  return axis == kXAxis ? s.parts.xErrorBars : s.parts.yErrorBars;
}

// Without an argument the axis is Y. Numbers other than 1 and 2 are refused here, before any bars
// are looked up or made.
std::int32_t AxisArg(const MacroArgFrame& args) {
  const std::int32_t axis = ArgLong(args, 0, kYAxis);
  if (axis != kXAxis && axis != kYAxis) MacroRaise(E_INVALIDARG);
  return axis;
}

enum BarsMember : std::int32_t { kBarsType = 1, kBarsAmount, kBarsStyle, kBarsCapWidth, kBarsDelete };
constexpr std::array<MemberName, 5> kBarsMembers{{
    {u"Type", 0}, {u"Amount", 0}, {u"Style", 0}, {u"Capwidth", 0}, {u"Delete", 1},
}};

// Reads and changes one axis' error bars in place. It keeps only the series' place and the axis,
// not the settings, so two objects for the same bars see each other's changes.
class ErrorBarsObject final : public NamedMemberObject {
 public:
  ErrorBarsObject(SeriesPlace place, std::int32_t axis, ModuleLifetime& module)
      : NamedMemberObject(kBarsMembers, module), place_(std::move(place)), axis_(axis) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    std::optional<ErrorBarSettings>& bars = BarsOf(place_.Series(), axis_);
    // The series may still be there while its bars were deleted through another object. This check
    // comes before Delete too, so a second Delete raises instead of passing silently.
    if (!bars) MacroRaise(kPartGone);
    if (member == kBarsDelete) {
      bars.reset();
      return place_.chart->Changed();
    }
    if (!IsPut(flags)) return Get(*bars, member, result);
    // A put works on a copy and stores it only after the value has been converted and checked. A
    // refused value leaves the bars as they were and sends no change notice.
    ErrorBarSettings changed = *bars;
    switch (member) {
      case kBarsType: {
        const std::int32_t type = PutLong(args);
        if (type != 1 && type != 2 && type != 2041 && type != 2056) MacroRaise(E_INVALIDARG);
        changed.type = type;
        break;
      }
      case kBarsStyle: {
        const std::int32_t style = PutLong(args);
        if (style != 1040 && style != 1041 && style != 1045) MacroRaise(E_INVALIDARG);
        changed.style = style;
        break;
      }
      case kBarsAmount:
      case kBarsCapWidth: {
        const double x = PutDouble(args);
        // Written as a negated comparison so that a NaN, for which every comparison is false, is
        // refused along with negative numbers. Zero and 1e9 themselves are accepted.
        if (!(x >= 0) || x > 1e9) MacroRaise(E_INVALIDARG);
        (member == kBarsAmount ? changed.amount : changed.capWidth) = x;
        break;
      }
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
    *bars = changed;
    place_.chart->Changed();
  }

 private:
  ~ErrorBarsObject() override = default;
  static void Get(const ErrorBarSettings& bars, std::int32_t member, MacroValueRecord& result) {
    switch (member) {
      case kBarsType: return AnswerLong(result, bars.type);
      case kBarsAmount: return AnswerDouble(result, bars.amount);
      case kBarsStyle: return AnswerLong(result, bars.style);
      case kBarsCapWidth: return AnswerDouble(result, bars.capWidth);
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }
  SeriesPlace place_;
  std::int32_t axis_;
};

// The drop lines, thrown spots and trend lines of a series: one object kind
// for a line found by its code (or trend line number).
enum class LineKind { kDropLine, kThrownSpot, kTrendLine };

enum LineMember : std::int32_t { kLineDelete = 1, kLinePeriod };
constexpr std::array<MemberName, 2> kLineMembers{{{u"Delete", 1}, {u"Period", 0}}};

// Meant for drop lines and thrown spots only: a trend line kind would fall through to the thrown
// spots, so callers branch on it first.
std::vector<std::int32_t>& CodesOf(ChartSeries& s, LineKind kind) {
  return kind == LineKind::kDropLine ? s.parts.dropLines : s.parts.thrownSpots;
}

// The pointer goes into the series' own vector and holds only until a trend line is added or
// erased.
std::pair<std::int32_t, std::int32_t>* TrendLineOf(ChartSeries& s, std::int32_t line) {
  for (auto& t : s.parts.trendLines) {
    if (t.first == line) return &t;
  }
  return nullptr;
}

// For trend lines the code is the line number kept in the first half of the pair; the other two
// kinds look for it in their list of codes.
bool HasLine(ChartSeries& s, LineKind kind, std::int32_t code) {
  if (kind == LineKind::kTrendLine) return TrendLineOf(s, code) != nullptr;
  const std::vector<std::int32_t>& codes = CodesOf(s, kind);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Period belongs to trend lines alone, so the name lookup in MemberSetObject hides it on the other
// kinds through Has, while Delete is found on all three.
class LineObject final : public MemberSetObject {
 public:
  LineObject(SeriesPlace place, LineKind kind, std::int32_t code, ModuleLifetime& module)
      : MemberSetObject(kLineMembers, module), place_(std::move(place)), kind_(kind), code_(code) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    ChartSeries& s = place_.Series();
    // Checked at every call, as another object for the same code may have deleted the line. If the
    // line is added again later, an old object works on the new one, because it is found by code.
    if (!HasLine(s, kind_, code_)) MacroRaise(kPartGone);
    if (member == kLineDelete) {
      if (kind_ == LineKind::kTrendLine) {
        std::erase_if(s.parts.trendLines, [this](const auto& t) { return t.first == code_; });
      } else {
        std::erase(CodesOf(s, kind_), code_);
      }
      return place_.chart->Changed();
    }
    // A caller may come with a member number without asking for its name first, so Has is tested
    // again here. Past this point the kind is a trend line, and the check above has shown that it
    // exists, so the pointer below is not null.
    if (member != kLinePeriod || !Has(member)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    auto* trend = TrendLineOf(s, code_);
    if (!IsPut(flags)) return AnswerLong(result, trend->second);
    const std::int32_t period = PutLong(args);
    if (period < 1) MacroRaise(E_INVALIDARG);
    trend->second = period;
    place_.chart->Changed();
  }

 private:
  ~LineObject() override = default;
  bool Has(std::int32_t member) const override { return member == kLineDelete || kind_ == LineKind::kTrendLine; }
  SeriesPlace place_;
  LineKind kind_;
  std::int32_t code_;
};

// The points of a series: as many as its longest values.
std::size_t PointCount(const ChartModel& m, const ChartSeries& s) {
  // With value lists of 3 and 5 points the answer is 5. When every list is empty, the number of
  // categories stands in.
  std::size_t n = 0;
  for (const SeriesValues& v : s.values) n = std::max(n, v.points.size());
  return n > 0 ? n : m.categories.size();
}

enum PointMember : std::int32_t { kPointDataLabel = 1 };
constexpr std::array<MemberName, 1> kPointMembers{{{u"DataLabel", 1}}};

class PointObject final : public NamedMemberObject {
 public:
  PointObject(SeriesPlace place, std::size_t point, ModuleLifetime& module)
      : NamedMemberObject(kPointMembers, module), place_(std::move(place)), point_(point), module_(module) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    // DataLabel can only be read; a put is answered as an unknown member.
    if (member != kPointDataLabel || IsPut(flags)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    const ChartSeries& s = place_.Series();
    const std::int32_t type = ArgLong(args, 0, 0);
    for (std::size_t i = 0; i < s.dataLabels.size(); ++i) {
      const ChartDataLabels& d = s.dataLabels[i];
      if (d.type != type) continue;
      // A point past the end of the labels, or one whose label does not exist, ends the search,
      // and the script gets an empty value instead of an error.
      if (point_ >= d.labels.size() || !d.labels[point_].exists) break;
      return AnswerObject(result, NewChartPartObject(place_.chart,
                                                     PartPlace{PartKind::kDataLabel, place_.series, i, point_}, module_));
    }
    MacroResetValue(result);
  }

 private:
  ~PointObject() override = default;
  SeriesPlace place_;
  std::size_t point_;
  ModuleLifetime& module_;
};

// The series of a group in the order they are plotted.
std::vector<std::size_t> PlotOrderOf(const ChartModel& m, std::int32_t group) {
  // Holds indexes into the model's series, not the series themselves, so the collection order
  // stays untouched by the sort.
  std::vector<std::size_t> members;
  for (std::size_t i = 0; i < m.series.size(); ++i) {
    if (m.series[i].group == group) members.push_back(i);
  }
  // A series without a given place (0) sorts as the largest number, behind those that have one.
  // The stable sort keeps such series in collection order: places 0, 2, 1 for series 0, 1, 2 give
  // the order 2, 1, 0.
  const auto key = [&m](std::size_t i) {
    const std::int32_t order = m.series[i].parts.plotOrder;
    return order > 0 ? order : std::numeric_limits<std::int32_t>::max();
  };
  std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  return members;
}

// Answers the rank within the group rather than the stored number, so gaps left by a series that
// changed group don't show: stored places 1 and 3 read as 1 and 2.
std::int32_t PlotOrderAnswer(const ChartModel& m, std::size_t series) {
  const std::vector<std::size_t> order = PlotOrderOf(m, m.series[series].group);
  return static_cast<std::int32_t>(std::find(order.begin(), order.end(), series) - order.begin()) + 1;
}

void PutPlotOrder(ChartModel& m, std::size_t series, std::int32_t wanted) {
  std::vector<std::size_t> order = PlotOrderOf(m, m.series[series].group);
  if (wanted < 1 || static_cast<std::size_t>(wanted) > order.size()) MacroRaise(E_INVALIDARG);
  // Taken out before it is put in, so the wanted place counts among the others. Moving series 2 to
  // place 1 in the order 0, 1, 2 leaves 0, 1 and then gives 2, 0, 1.
  std::erase(order, series);
  order.insert(order.begin() + (wanted - 1), series);
  // The whole group is renumbered from 1, so after one put no series in it is left at 0.
  for (std::size_t i = 0; i < order.size(); ++i) m.series[order[i]].parts.plotOrder = static_cast<std::int32_t>(i + 1);
}

// Labels of the kind on every point, made anew when the kind has some.
void AddDataLabels(ChartModel& m, ChartSeries& s, std::int32_t type, std::size_t& at) {
  ChartPart label;
  label.exists = true;
  ChartDataLabels made;
  made.type = type;
  made.collection.exists = true;
  made.labels.assign(PointCount(m, s), label);
  // The position is handed back through at, so the caller can answer an object for this set. When
  // no set has the type, the loop ends with at equal to the old size, which is where the new set
  // is appended.
  for (at = 0; at < s.dataLabels.size(); ++at) {
    if (s.dataLabels[at].type == type) {
      s.dataLabels[at] = std::move(made);
      return;
    }
  }
  s.dataLabels.push_back(std::move(made));
}

// A missing code reads as 0 and is refused. Trend lines go up to 2, the other kinds up to 6.
std::int32_t LineCode(const MacroArgFrame& args, LineKind kind) {
  const std::int32_t code = ArgLong(args, 0, 0);
  const std::int32_t most = kind == LineKind::kTrendLine ? 2 : 6;
  if (code < 1 || code > most) MacroRaise(E_INVALIDARG);
  return code;
}

// Serves both the reading and the adding members. Reading a line that is absent answers an empty
// value; adding one that is already there answers it unchanged, with its period kept and no change
// notice.
void AnswerLine(const SeriesPlace& place, LineKind kind, bool add, MacroArgFrame& args, MacroValueRecord& result,
                ModuleLifetime& module) {
  ChartSeries& s = place.Series();
  const std::int32_t code = LineCode(args, kind);
  if (!HasLine(s, kind, code)) {
    if (!add) return MacroResetValue(result);
    if (kind == LineKind::kTrendLine) {
      // A new trend line starts with a period of 2.
      s.parts.trendLines.emplace_back(code, 2);
    } else {
      std::vector<std::int32_t>& codes = CodesOf(s, kind);
      // Inserted in ascending order: adding 3 to 1, 4 gives 1, 3, 4. The caller has made sure the
      // code is not there yet.
      codes.insert(std::upper_bound(codes.begin(), codes.end(), code), code);
    }
    place.chart->Changed();
  }
  // A failed allocation gives null, which AnswerObject turns into an out of memory error. A line
  // added above stays in the model even then.
  AnswerObject(result, new (std::nothrow) LineObject(place, kind, code, module));
}

}  // namespace

std::int32_t SeriesPartMemberOfName(const char16_t* name) {
  if (!name) return -1;
  for (std::size_t i = 0; i < kSeriesMembers.size(); ++i) {
    // The position plus one is the enum value, so Points, tenth in the table, becomes 1010.
    if (UvraSameName(kSeriesMembers[i].name, name)) return kFirstMember + static_cast<std::int32_t>(i + 1);
  }
  return -1;
}

std::int32_t SeriesPartMemberKind(std::int32_t member) {
  const std::int32_t i = member - kFirstMember;
  if (i < 1 || i > static_cast<std::int32_t>(kSeriesMembers.size())) return -1;
  return kSeriesMembers[static_cast<std::size_t>(i - 1)].kind;
}

void InvokeSeriesPart(const std::shared_ptr<ChartDocument>& chart, std::size_t series, std::int32_t member,
                      std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& result, ModuleLifetime& module) {
  const SeriesPlace place{chart, series};
  // Raises for an index past the series before anything below uses it directly.
  ChartSeries& s = place.Series();
  ChartModel& m = chart->model;
  const bool put = IsPut(flags);
  // The two properties that take a put are dealt with first, so that any put which gets past this
  // switch can be refused in one place.
  switch (member - kFirstMember) {
    case kPlotOrder:
      if (!put) return AnswerLong(result, PlotOrderAnswer(m, series));
      PutPlotOrder(m, series, PutLong(args));
      return chart->Changed();
    case kAxisGroup: {
      if (!put) return AnswerLong(result, s.group);
      const std::int32_t group = PutLong(args);
      if (group != 1 && group != 2) MacroRaise(E_INVALIDARG);
      s.group = group;
      // A place is only meaningful within its group, so it is dropped on a move, and the series is
      // plotted after those with a place in its new group.
      s.parts.plotOrder = 0;
      return chart->Changed();
    }
    default: break;
  }
  if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
  switch (member - kFirstMember) {
    case kErrorBars:
    case kAddErrorBars: {
      const std::int32_t axis = AxisArg(args);
      std::optional<ErrorBarSettings>& bars = BarsOf(s, axis);
      if (!bars) {
        // Only the adding member makes bars, with the default settings; reading absent ones
        // answers an empty value.
        if (member - kFirstMember == kErrorBars) return MacroResetValue(result);
        bars = ErrorBarSettings{};
        chart->Changed();
      }
      return AnswerObject(result, new (std::nothrow) ErrorBarsObject(place, axis, module));
    }
    case kDropLines:
    case kAddDropLines:
      return AnswerLine(place, LineKind::kDropLine, member - kFirstMember == kAddDropLines, args, result, module);
    case kThrownSpots:
    case kAddThrownSpots:
      return AnswerLine(place, LineKind::kThrownSpot, member - kFirstMember == kAddThrownSpots, args, result, module);
    case kTermTrendLine:
    case kAddTermTrendLine:
      return AnswerLine(place, LineKind::kTrendLine, member - kFirstMember == kAddTermTrendLine, args, result, module);
    case kAddDataLabels: {
      std::size_t at = 0;
      AddDataLabels(m, s, ArgLong(args, 0, 0), at);
      chart->Changed();
      return AnswerObject(result, NewChartPartObject(chart, PartPlace{PartKind::kDataLabels, series, at, 0}, module));
    }
    case kPoints: {
      // Counted from 1 by the script; a missing index reads as 0 and is refused as a bad index.
      const std::size_t point = Position(ArgLong(args, 0, 0), PointCount(m, s));
      return AnswerObject(result, new (std::nothrow) PointObject(place, point, module));
    }
    default: MacroRaise(DISP_E_MEMBERNOTFOUND);
  }
}

std::vector<std::uint8_t> SaveSeriesParts(const ChartModel& model) {
  std::vector<std::uint8_t> out;
  ModelBytesWriter w(out);
  w.Long(static_cast<std::int32_t>(kPartsTag));
  w.Count(model.series.size());
  // Absent bars are written too, as a false flag followed by the default settings, so this part
  // takes the same 28 bytes for either case and the loader needs no branch.
  const auto bars = [&w](const std::optional<ErrorBarSettings>& b) {
    w.Bool(b.has_value());
    const ErrorBarSettings e = b.value_or(ErrorBarSettings{});
    w.Long(e.type);
    w.Number(e.amount);
    w.Long(e.style);
    w.Number(e.capWidth);
  };
  const auto codes = [&w](const std::vector<std::int32_t>& list) {
    w.Count(list.size());
    for (const std::int32_t c : list) w.Long(c);
  };
  // The order of the fields here, Y bars before X bars and the plotting place last, has to match
  // the reads in LoadSeriesParts.
  for (const ChartSeries& s : model.series) {
    bars(s.parts.yErrorBars);
    bars(s.parts.xErrorBars);
    codes(s.parts.dropLines);
    codes(s.parts.thrownSpots);
    w.Count(s.parts.trendLines.size());
    for (const auto& [line, period] : s.parts.trendLines) {
      w.Long(line);
      w.Long(period);
    }
    w.Long(s.parts.plotOrder);
  }
  return out;
}

bool LoadSeriesParts(std::span<const std::uint8_t> bytes, ChartModel& model) {
  ModelBytesReader r(bytes);
  if (static_cast<std::uint32_t>(r.Long()) != kPartsTag) return false;
  // A refused count comes back as 0, which would equal the size of a model with no series, so ok
  // is tested as well.
  if (r.Count(model.series.size(), 1) != model.series.size() || !r.ok) return false;
  const auto bars = [&r](std::optional<ErrorBarSettings>& b) {
    const bool shown = r.Bool();
    ErrorBarSettings e;
    e.type = r.Long();
    e.amount = r.Number();
    e.style = r.Long();
    e.capWidth = r.Number();
    b.reset();
    if (shown) b = e;
  };
  const auto codes = [&r](std::vector<std::int32_t>& list) {
    list.clear();
    for (std::size_t n = r.Count(kMostCodes, 4); r.ok && n > 0; --n) list.push_back(r.Long());
  };
  // Everything is read into a separate list first, and the model is touched only after the whole
  // stream has proved good. A failed load leaves the series' parts as they were.
  std::vector<SeriesParts> read;
  for (std::size_t i = 0; i < model.series.size() && r.ok; ++i) {
    SeriesParts p;
    bars(p.yErrorBars);
    bars(p.xErrorBars);
    codes(p.dropLines);
    codes(p.thrownSpots);
    // At most two lines of 8 bytes each, a number and a period.
    for (std::size_t n = r.Count(2, 8); r.ok && n > 0; --n) {
      const std::int32_t line = r.Long();
      const std::int32_t period = r.Long();
      p.trendLines.emplace_back(line, period);
    }
    p.plotOrder = r.Long();
    read.push_back(std::move(p));
  }
  // Bytes left over after the last series mean the stream is not of this form, so they are refused
  // like missing ones.
  if (!r.ok || !r.AtEnd()) return false;
  for (std::size_t i = 0; i < read.size(); ++i) model.series[i].parts = std::move(read[i]);
  return true;
}

}  // namespace mavo::platform::chart
