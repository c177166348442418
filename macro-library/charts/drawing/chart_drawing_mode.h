#pragma once
// Chart drawing mode: figures drawn on the chart edited in place, through
// the chart's Figure held while the mode runs; the figure kinds, the chart
// drawing tool box's buttons, the prompts, the checks a command makes
// before it works on drawn figures, and the arrow tool.

#include <cstdint>

namespace mavo::platform {
class IUnknown;
}

namespace mavo::mavolib {

// Chart figure kinds (the figure's edit modes).
inline constexpr std::int32_t kChartStraightLine = 1;
inline constexpr std::int32_t kChartPolyline = 5;
inline constexpr std::int32_t kChartStacking = 7;
inline constexpr std::int32_t kChartFigureSelection = 10;

// 1 when the mode runs (started now or before); 0 without an active chart
// or when the chart gave no figure, and callers then stop.
[[nodiscard]] std::int32_t StartChartFigureMode();
void EndChartFigureMode();
void StartChartFigureKind(std::int32_t kind);
void ChangeChartFigureKind(std::int32_t value, std::int32_t kind);
void ShowChartDrawingPrompt(std::int32_t kind);
// 1 when figures are selected; else the alert, figure selection, 0.
[[nodiscard]] std::int32_t CheckChartFigureSelection();
// 1 when the figure may be worked on, else 0 (the reason shown).
[[nodiscard]] std::int32_t CheckChartEditMode();
// 1; a kept kind of figure selection becomes the straight line first.
std::int32_t EnsureChartLineKind();
void RunChartDrawingCommand(const char16_t* displayName);
// 1-3 the arrow side on the selection and as the default, 4 the arrow
// dialog; any other value nothing.
void ChartArrowTool(std::int32_t which);

// The chart edited in place as its activation keeps it, for tests that
// stand in for the activation (null for none); the held figure let go.
void SetActiveChartForTests(platform::IUnknown* chart);

}  // namespace mavo::mavolib
