#pragma once
// The chart and its drawn figures on the process's clipboard (internal to
// the chart module): each in a format of its own, the chart as its model's
// bytes, the figures as a drawing holding only them.

#include <optional>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/chart/drawing_model.h"
#include "platform/com/result.h"

namespace mavo::platform::chart {

// The chart's own format and the drawing format its figures travel in.
inline constexpr char16_t kChartClipboardFormat[] = u"Mavo Chart";
inline constexpr char16_t kFiguresClipboardFormat[] = u"OVDrawing";

// The clipboard holds the chart alone afterwards.
[[nodiscard]] HRESULT PutChartOnClipboard(const ChartModel& model);
// Whether the clipboard offers a chart of this server.
[[nodiscard]] bool IsChartOnClipboard();
// The chart the clipboard holds; nullopt without one or for bytes that are none.
[[nodiscard]] std::optional<ChartModel> ChartFromClipboard();

// The selected figures of the drawing go onto the clipboard; S_FALSE, the
// clipboard left as it was, with nothing selected.
[[nodiscard]] HRESULT PutSelectedFiguresOnClipboard(const DrawingModel& drawing);
// The figures the clipboard holds, nullopt without any.
[[nodiscard]] std::optional<std::vector<DrawnFigure>> FiguresFromClipboard();

}  // namespace mavo::platform::chart
