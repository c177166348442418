#pragma once
// The chart module's objects as scripts reach them by name (internal to the
// module): the chart a chart object holds, shared by every object a script
// took from it, and the object of the chart itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/chart/drawing_objects.h"
#include "platform/com/result.h"

namespace mavo::platform {
class IUvraObject;
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

// Where a part of the chart is: its kind and the positions (from 0) that
// find it in the model. Objects keep a place, not a pointer, so that an
// undone step leaves no object pointing into a chart that is gone.
enum class PartKind {
  kChart, kMainGroup, kSubGroup, kPlotArea, kTitle, kLegend, kTextLabels, kTextLabel, kAxes, kAxis, kAxisTitle,
  kTickLabels, kUnitLabel, kSeriesCollection, kSeries, kDataLabels, kDataLabel,
  // The category names, a group's own series, the sheet the chart stands on and its book.
  kCategories, kGroupSeries, kChartSheet, kChartBook,
  kSubTitle,
};
struct PartPlace {
  PartKind kind = PartKind::kChart;
  std::size_t first = 0;   // the text label, axis or series; a group's number
  std::size_t second = 0;  // the data-label collection
  std::size_t third = 0;   // the data label
  bool operator==(const PartPlace&) const = default;
};

struct ClipBlock;

struct ChartDocument {
  ChartModel model = ChartModel::MakeNew();
  // The block of cells last pasted as the data, laid out again when told
  // another layout (chart_pasted_data.h); none after a chart took its place.
  std::shared_ptr<const ClipBlock> pasted;
  // The chart before each undo step opened, the latest last.
  std::vector<ChartModel> undoSteps;
  // The charts the undos took back, the latest last, and whether the next
  // xovUndo restores the latest of them instead of undoing.
  std::vector<ChartModel> redoSteps;
  bool restoring = false;
  std::optional<PartPlace> selection;
  std::int32_t screenUpdating = 1;
  // The figures drawn on the chart, its Figure object's drawing.
  std::shared_ptr<DrawingDocument> drawing = std::make_shared<DrawingDocument>();
  // The holders of screen updating that live (chart_series_data.h).
  std::int32_t updateHolders = 0;
  // The sheet the chart stands on and its book, as the chart's Parent gives them.
  std::u16string sheetName = u"Chart1";
  std::u16string bookName = u"Chart1";
  // How a preview shows the chart; reading another chart sets them back.
  double zoom = 1.0;
  bool interactive = true;
  std::int32_t displayMode = 0;
  // Told after every change a script makes (the embedding marks itself
  // changed and tells its container).
  std::function<void()> changed;
  // Raises one of the chart's events (chart_events.h) to its container;
  // E_INVALIDARG for a name or argument count no event has.
  std::function<HRESULT(std::u16string_view, const std::vector<std::int32_t>&)> raise;
  void Changed() const {
    if (changed) changed();
  }
};

// The chart's own object for a chart (adds a reference to the module's lifetime).
[[nodiscard]] IUvraObject* NewChartObject(const std::shared_ptr<ChartDocument>& chart, ModuleLifetime& module);
// The object of a part of the chart at place (adds a reference to the module's lifetime).
[[nodiscard]] IUvraObject* NewChartPartObject(const std::shared_ptr<ChartDocument>& chart, PartPlace place,
                                              ModuleLifetime& module);
// A new formats object, its path the default file's name.
[[nodiscard]] IUvraObject* NewFormatsObject(ModuleLifetime& module);

}  // namespace mavo::platform::chart
