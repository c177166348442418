#pragma once
// The drawn figures of the chart edited in place cut, copied or deleted,
// and what the clipboard holds that could be pasted into that chart.

#include <cstdint>

namespace mavo::mavolib {

// Operations on the selected figures.
inline constexpr std::int32_t kChartFigureCopy = 1;
inline constexpr std::int32_t kChartFigureCut = 4;
inline constexpr std::int32_t kChartFigureDelete = 6;

// Clipboard states: nothing usable, text only, a chart, a drawing (or a
// chart while a figure is drawn).
inline constexpr std::int32_t kClipboardNothing = -1;
inline constexpr std::int32_t kClipboardText = 1;
inline constexpr std::int32_t kClipboardChart = 2;
inline constexpr std::int32_t kClipboardDrawing = 3;

// 1 when figure drawing is on and its figure held (the operation then ran,
// copy and delete with an undo step opened first, cut without); else 0.
[[nodiscard]] std::int32_t EditChartFigure(std::int32_t operation);
// One of the states above; -1 also without a chart or the macro engine.
[[nodiscard]] std::int32_t GetChartClipboardState();

}  // namespace mavo::mavolib
