#pragma once
// Full-screen display: every editor window full screen, the tool bars and
// the status bar hidden; leaving shows again exactly the tool bars that were
// visible before. The application's DisplayFullScreen is the one record of
// the state.

namespace mavo::mavolib {

void SetFullScreen(bool on);
[[nodiscard]] bool IsAppFullScreen();
// The application window's placement written to its settings group.
void SaveAppState();

void BindFullScreenFunctions();

}  // namespace mavo::mavolib
