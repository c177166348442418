#pragma once
// Tool boxes shown and hidden by name, one known but not read in loaded from
// the tool-box file the first time it is shown, tool bars added on demand, and their hints switched off and on
// around the help mode.

#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

// The number used, 0 when nothing was added.
[[nodiscard]] std::int32_t DemandAddToolBar(std::u16string_view name, std::int32_t number, bool updateState, bool check);
[[nodiscard]] bool SetToolBoxDisplay(std::u16string_view name, bool show);
[[nodiscard]] bool SetToolBarHintsForHelp(bool on);
// Every tool bar removed and built again from the tool-box file: true when
// it failed.
[[nodiscard]] bool RebuildAllToolBars();

void BindToolBoxDisplayFunctions();

}  // namespace mavo::mavolib
