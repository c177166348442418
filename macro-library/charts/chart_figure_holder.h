#pragma once
// The chart's Figure object held while chart drawing mode runs, the release
// of the chart drawing tool box's figure buttons, the drawing mode display
// in the status bar, and the kinds of clipboard format names the chart
// clipboard check tells apart.

#include <cstdint>
#include <string_view>

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// Command ids of the chart drawing tool box.
inline constexpr std::int32_t kChartDrawModeButton = 790;
inline constexpr std::int32_t kChartArrowControl = 796;

// The held figure into holder; null before drawing mode has started.
platform::IUvraObject* GetChartFigure(automation::MacroObjectRef& holder);
// Releases the held figure and holds the new one (null for none).
void SetChartFigure(platform::IUvraObject* figure);
// Releases the figure buttons 791-795, 798 and 799, in that order.
void ResetChartDrawingButtons();
// HIDEMODE_SAKUZU's work: the guidance emptied, "Func2_2" then "Func2_1" hidden.
void HideDrawingModeDisplay();
// The display hidden, then the kind's text (1 to 10) in "Func2_1"; other
// kinds show an empty text.
void ShowChartModeDisplay(std::int32_t kind);
[[nodiscard]] std::u16string_view ChartModeDisplayText(std::int32_t kind);
// 1 for text, 3 for the drawing formats, -1 for any other name.
[[nodiscard]] std::int32_t ClassifyClipboardFormatName(std::u16string_view name);

// HIDEMODE_SAKUZU.
void BindChartFigureFunctions();

}  // namespace mavo::mavolib
