#pragma once
// What the chart does with a gallery choice and how its axes are found by
// identifier (internal to the chart module).
//
// Gallery (type, format number) takes one of the fourteen gallery types
// (1 bar ... 14 picture) with the server's format number of that type: the
// chart's kind follows the type, and both numbers are kept for Gallery ()
// to answer as an array (type, format).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/chart/chart_model.h"
#include "platform/macro/macro_records.h"

namespace mavo::platform::chart {

// Raises E_INVALIDARG for a type outside 1 to 14 or a format number below 1.
void ApplyGalleryChoice(ChartModel& model, std::int32_t type, std::int32_t format);
void AnswerGalleryChoice(const ChartModel& model, MacroValueRecord& result);
// The first axis whose Type is id (and whose axisgroup is group, when group
// is not 0); none when no axis has them.
[[nodiscard]] std::optional<std::size_t> FindAxisById(const ChartModel& model, std::int32_t id, std::int32_t group);
// The first axis of the category kind.
[[nodiscard]] std::optional<std::size_t> FindCategoryAxis(const ChartModel& model);

}  // namespace mavo::platform::chart
