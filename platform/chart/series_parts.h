#pragma once
// What a series shows beside its values (internal to the chart module): its
// error bars along Y and along X, its drop lines and thrown spots by code,
// its two term trend lines and its place in its group's plotting order.
//
// On a series, by name (any case): ErrorBars(axis) and AddErrorBars(axis)
// (no axis or 2: Y, 1: X) with Type (1, 2, 2041, 2056), Amount, Style (1040,
// 1041, 1045), Capwidth and Delete; DropLines(code), AddDropLines(code),
// ThrownSpots(code), AddThrownSpots(code) (codes 1 to 6) with Delete;
// TermTrendLine(n), AddTermTrendLine(n) (n 1 or 2) with Period (1 or more)
// and Delete; adddatalabels(code) (labels of that kind on every point);
// Points(i) with DataLabel(code); plotorder (1 is plotted first; giving one
// series a place moves the others of its group up or down); axisgroup (the
// series' group, 1 main, 2 sub). A part the series lacks reads as nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

struct ChartDocument;
struct ChartModel;

struct ErrorBarSettings {
  std::int32_t type = 2;
  double amount = 5;
  std::int32_t style = 1045;
  double capWidth = 4;
  bool operator==(const ErrorBarSettings&) const = default;
};

struct SeriesParts {
  std::optional<ErrorBarSettings> yErrorBars;
  std::optional<ErrorBarSettings> xErrorBars;
  std::vector<std::int32_t> dropLines;    // the codes that have one
  std::vector<std::int32_t> thrownSpots;  // the same
  std::vector<std::pair<std::int32_t, std::int32_t>> trendLines;  // line 1 or 2, its period
  std::int32_t plotOrder = 0;  // 0 until a script gives one: after those given, in collection order
  bool operator==(const SeriesParts&) const = default;
};

// The series members kept here: a number above the chart object's own, or -1.
[[nodiscard]] std::int32_t SeriesPartMemberOfName(const char16_t* name);
// 1 method, 0 property, -1 for a number that is none of them.
[[nodiscard]] std::int32_t SeriesPartMemberKind(std::int32_t member);
void InvokeSeriesPart(const std::shared_ptr<ChartDocument>& chart, std::size_t series, std::int32_t member,
                      std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& result, ModuleLifetime& module);

// The stream of every series' parts, in the order of the series, and back
// (false for bytes that are not such parts of that many series).
[[nodiscard]] std::vector<std::uint8_t> SaveSeriesParts(const ChartModel& model);
[[nodiscard]] bool LoadSeriesParts(std::span<const std::uint8_t> bytes, ChartModel& model);

}  // namespace mavo::platform::chart
