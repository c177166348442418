#pragma once
// What an edited chart reports and the word processor handles: its keys
// run chart commands of the command set, its shortcut-menu requests pop up
// the menu bar of the chart's context, figure drawing is switched, and its
// prompt and key-hint numbers become texts in the status bar. An object
// edited in place that is no chart is ended on Esc.

#include <cstdint>
#include <string_view>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

void OnChartKeyDown(std::int32_t key, std::int32_t state);
void OnOleObjectKeyDown(platform::IUvraObject* item, std::int32_t key, std::int32_t state);
void ShowChartShortcutMenu(std::int32_t code, std::int32_t first, std::int32_t second);
void SetChartFigureMode(std::int32_t mode);
void ShowChartPrompt(std::int32_t index);
void ShowChartKeyHint(std::int32_t code);

// The tables' texts; empty for a code or index without one.
[[nodiscard]] std::u16string_view ChartShortcutMenuName(std::int32_t code);
[[nodiscard]] std::u16string_view ChartPromptText(std::int32_t index);
[[nodiscard]] std::u16string_view ChartKeyHintText(std::int32_t code);

}  // namespace mavo::mavolib
