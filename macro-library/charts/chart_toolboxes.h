#pragma once
// The chart kind, text-direction and arrow tool boxes as the host builds
// them: the buttons of a tool-box window, the command-set name of a button,
// and a tool's hint text and macros.

#include <string_view>

namespace mavo::mavolib {

// The command-set name of a position of the kind (1-16) or text-direction
// (1-5) tool box; empty outside the table.
[[nodiscard]] std::u16string_view ChartKindCommandSetName(int position);
[[nodiscard]] std::u16string_view ChartTextDirectionCommandSetName(int position);

// G_KIND_*, G_CHAR_* and the three ADDTOOLBOXMACROSGPH* functions.
void BindChartToolBoxFunctions();

}  // namespace mavo::mavolib
