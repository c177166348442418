#pragma once
// What a chart's data sheet reads and writes (internal to the chart
// module): the values of each series by value code, the category names, and
// the links of names, points and categories to cells of a data sheet.
//
// Value codes: 2044 a plain series; 1, 2, 3 the X, Y, Z values; 1092,
// 2094, 2095, 1093 the opening, high, low and closing values of a stock
// chart. A name, a series' values or the category names put by reference
// from a range of cells take the cells' contents and keep, for each, its
// source text "=[book]sheet!R<row>C<column>" (GetSourceName); a plain put
// keeps a link wherever it is given back that link's source text and breaks
// it everywhere else.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

struct ChartDocument;

inline constexpr std::int32_t kPlainValues = 2044;

// The series' values of a code as an array, or Empty when it has none.
void AnswerSeriesValues(const ChartSeries& series, std::int32_t code, MacroValueRecord& result);
// Values put plainly (an array or one value) or from a range object.
void PutSeriesValues(ChartSeries& series, std::int32_t code, const MacroValueRecord& value);
// The name put plainly or from a range object (its first cell's text).
void PutSeriesName(ChartSeries& series, const MacroValueRecord& value);
// GetSourceName("Name"): the text, Empty when the name is not linked;
// GetSourceName("Values", code): one text per point ("" where not linked),
// Empty without values of the code.
void AnswerSeriesSources(const ChartSeries& series, const MacroArgFrame& args, MacroValueRecord& result);

void AnswerCategoryNames(const ChartModel& model, MacroValueRecord& result);
void PutCategoryNames(ChartModel& model, const MacroValueRecord& value);
// GetSourceName("Names"): one text per category.
void AnswerCategorySources(const ChartModel& model, MacroValueRecord& result);

// The series' 2044 values and the categories from the plotted grid.
void TakeSeriesDataFromGrid(ChartModel& model);

// The extra data after the model's other bytes, and back (false for bytes
// that are no such data).
void WriteSeriesData(const ChartModel& model, std::vector<std::uint8_t>& out);
[[nodiscard]] bool ReadSeriesData(std::span<const std::uint8_t> bytes, ChartModel& model);

// What xovSetScreenUpdatingMode answers without a mode: while it lives the
// chart is not redrawn; when the last one goes, updating resumes and the
// container is shown what changed.
[[nodiscard]] IUvraObject* NewScreenUpdateHolder(const std::shared_ptr<ChartDocument>& chart, ModuleLifetime& module);

}  // namespace mavo::platform::chart
