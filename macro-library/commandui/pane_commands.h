#pragma once
// The pane commands of a document window: a split started at a place the
// user points at, its direction, panes linked so that they scroll together
// and unlinked (the user points at the pane when more than two exist), the
// link dialog, and every pane but the first taken away. The link mode and
// the splitter last made are the library's, one per process.

#include <cstdint>

namespace mavo::mavolib {

// Deletes the panes from the last down to the second, repainting held off:
// 0 when they all went, else the number of the message that says why the
// pane where it stopped stayed.
[[nodiscard]] std::int32_t DeleteExtraPanes();

void BindPaneCommandFunctions();
// The splitter let go and the link mode back to 0, as at the library's load;
// the library object's release steps call it too.
void ReleasePaneCommandState();

}  // namespace mavo::mavolib
