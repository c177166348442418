#pragma once
// The arrow and the line of drawn figures: read and set on the defaults new
// figures take, or on the selected figures with the defaults left as they
// were; the weight steps of the line tool; the values the drawing dialogs
// keep; and the chart twins that work on the chart's figure.

#include <cstdint>

#include "macro-library/core/call_helpers.h"

namespace mavo::mavolib {

// Weight steps 1-4 give 0, 0.2, 0.4, 0.8; any other step keeps weight.
[[nodiscard]] double WeightOfStep(std::int32_t step, double weight);
// 1-4 for exactly those weights, 5 for any other.
[[nodiscard]] std::int32_t StepOfWeight(double weight);

// A line record (LINESTYLE, WEIGHT_NO, WEIGHT, COLOR, USERSTYLE) applied to
// the target's selected figures, or to its defaults with none selected.
// The defaults are put back also when the application raises.
void ApplyLineRecord(IUvraObject* target, const MacroValueRecord& record);

// The chart twins, on the held chart figure (nothing without one).
void GetChartArrowStyle(MacroValueRecord& record);
void SetChartArrowStyle(const MacroValueRecord& record);
void SetChartArrowHead(std::int32_t style, std::int32_t side, double length, std::int32_t angle1, std::int32_t angle2);
void SetChartExecuteArrow(std::int32_t style, std::int32_t side, double length, std::int32_t angle1,
                          std::int32_t angle2);
void GetChartExecuteArrow(MacroValueRecord& record);
void GetChartBorder(MacroValueRecord& record);
void SetChartBorder(const MacroValueRecord& record);
void SetChartExecuteLine(std::int32_t lineStyle, std::int32_t step, double weight, std::int32_t colour,
                         std::int32_t userStyle);
void GetChartExecuteLine(MacroValueRecord& record);
// The kept line record GETEXECUTEFIGSTYLE answers, replaced.
void SetExecuteLineRecord(std::int32_t lineStyle, std::int32_t step, double weight, std::int32_t colour,
                          std::int32_t userStyle);

// GETARROWSTYLE ... GETEXECUTEFIGSTYLE.
void BindArrowLineFunctions();

}  // namespace mavo::mavolib
