#pragma once
// The application's state as GET/SET pairs by name: the function mode, the
// edit setup, designation and key styles, the display switches, the file
// names of the user's style, menu, tool-box, macro and key files; with the
// few that do more (the edit setup put on every window, the macro-file
// switch, the tool-bar list of the full-screen display, the macro run
// dialog).

#include <cstdint>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

[[nodiscard]] std::int32_t SetTolvFunctionMode(std::int32_t mode);
[[nodiscard]] std::int32_t GetTolvFunctionMode();
// The display-function-key setting the function-key bar's switch stores.
[[nodiscard]] std::int32_t DisplayFunctionKeySetting();
// Notes the visible tool bars' names (from index 1), hiding each when flag.
void HideVisibleToolBars(std::int32_t flag);
void ClearFullScreenBarList();
// Empties the list as the library unloads: its storage outlives every static.
void ReleaseFullScreenBarList();
[[nodiscard]] const platform::MacroValueRecord& FullScreenBarList();
// 0, or the code of the step that failed.
[[nodiscard]] std::int32_t SetMacroFileName(const char16_t* path);

void BindAppStateFunctions();
// The objects kept until the library goes.
void ReleaseAppStateObjects();
// Close on the icon-table object the library made; nothing when none was.
void CloseIconTable();

}  // namespace mavo::mavolib
