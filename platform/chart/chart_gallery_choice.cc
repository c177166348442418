// The chart's gallery choice and its axes by identifier. (Named .cc so the
// per-folder source globs leave it to the chart module.)

#include "platform/chart/chart_gallery_choice.h"

#include <array>

#include "platform/com/result.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"

namespace mavo::platform::chart {

namespace {

// The chart kind (TYPE) each gallery type draws, type 1 first: bar, line,
// area, pie, doughnut (a pie of several rings), radar, scatter, 3-D scatter,
// box-and-whisker, histogram, stock, 3-D bar, combination (bars with a line
// group), picture (bars of pictures).
constexpr std::array<std::int32_t, 14> kKindOfGallery{1, 3, 5, 7, 6, 8, 10, 19, 11, 13, 15, 16, 1, 1};

}  // namespace

void ApplyGalleryChoice(ChartModel& model, std::int32_t type, std::int32_t format) {
  if (type < 1 || type > static_cast<std::int32_t>(kKindOfGallery.size()) || format < 1) MacroRaise(E_INVALIDARG);
  model.main.type = kKindOfGallery[static_cast<std::size_t>(type - 1)];
  model.galleryType = type;
  model.galleryFormat = format;
}

void AnswerGalleryChoice(const ChartModel& model, MacroValueRecord& result) {
  MacroResetValue(result);
  MacroMakeArray(result);
  result.tag = kTagArrayOwned;
  docutil::SetLong(*MacroArraySlotByIndex(result, 1), model.galleryType);
  docutil::SetLong(*MacroArraySlotByIndex(result, 2), model.galleryFormat);
}

std::optional<std::size_t> FindAxisById(const ChartModel& model, std::int32_t id, std::int32_t group) {
  for (std::size_t i = 0; i < model.axes.size(); ++i) {
    const ChartAxis& a = model.axes[i];
    if (a.type == id && (group == 0 || a.axisGroup == group) && a.axis.exists) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindCategoryAxis(const ChartModel& model) {
  for (std::size_t i = 0; i < model.axes.size(); ++i) {
    if (model.axes[i].objectType == kCategoryAxisType && model.axes[i].axis.exists) return i;
  }
  return std::nullopt;
}

}  // namespace mavo::platform::chart
