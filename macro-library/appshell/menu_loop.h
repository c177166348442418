#pragma once
// While the host's menu is open the status bar is quiet: the command
// history, the guidance and the function-key bar go, the caret hides, and the
// command-state object answers grey-out states from its cache.

#include <cstdint>

namespace mavo::mavolib {

void EnterMenuLoop();
void ExitMenuLoop();
// The display-function-key setting as the last menu loop began.
[[nodiscard]] std::int32_t MenuLoopFunctionKeyShown();

void BindMenuLoopFunctions();

}  // namespace mavo::mavolib
