#pragma once
// The fill of drawn figures (fill kind, hatch pattern, colour gradation and
// its stops): set on the defaults new figures take, or on the selected
// figures with the defaults (stops included, however many) left as they
// were; the values the fill and figure-attribute dialogs keep; and the
// chart twins on the chart's figure.

#include <cstdint>

#include "macro-library/core/call_helpers.h"

namespace mavo::mavolib {

void SetChartExecuteFigureAttributes(std::int32_t kind, const MacroValueRecord& attributes,
                                     const MacroValueRecord& stops, std::int32_t userStyle, std::int32_t patternFlag);
void GetChartExecuteFigureAttributes(MacroValueRecord& record);
// The line part (elements 14-17) kept as the chart's line record, the fill
// part applied to the selection or the defaults; kind counted from 1.
void ApplyChartFigureAttributes(std::int32_t kind, const MacroValueRecord& attributes, const MacroValueRecord& stops,
                                std::int32_t userStyle, std::int32_t patternFlag);

// GETEXECUTEFILL, SETEXECUTEFILL, SETFILL, GETEXECUTEFIGATR,
// SETEXECUTEFIGATR, SETFIGATR, INDEX2.
void BindFillFunctions();

}  // namespace mavo::mavolib
