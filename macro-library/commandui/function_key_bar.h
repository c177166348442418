#pragma once
// The function-key bar below the status bar: which layout the current key
// mode takes, and the bar hidden and shown again around the library's boxes.

#include <cstdint>

namespace mavo::mavolib {

// 10 for key mode 2 and 500-599, 0 for 10, 901 and 700-799, else 5; 0 when
// the key mode cannot be read.
[[nodiscard]] std::int32_t FunctionKeyCount();
// Hides both layouts; a failing host call ends it with the runtime's error
// cleared.
void HideFunctionKeyBar();
// Shows the layout of the current key mode. Refreshing the captions needs
// the key tables' captions, which are not built yet: a non-zero refresh
// raises "not implemented" before anything changes.
void ShowFunctionKeyBar(std::int32_t refresh);
// The user's choice of showing the bar, 0 at load; only the bar's display
// setting (not built yet) changes it, the boxes' hiding and showing never do.
[[nodiscard]] std::int32_t FunctionKeyBarShown();
// Whether either layout's first control ("F1_5", "F1_10") is visible.
[[nodiscard]] bool IsFunctionKeyBarVisible();

void BindFunctionKeyBarFunctions();

}  // namespace mavo::mavolib
