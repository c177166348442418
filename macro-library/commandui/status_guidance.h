#pragma once
// The status bar's guidance panels as the commands leave them.

namespace mavo::mavolib {

// The menu-help control "OV_MENU_HELP" of the application's status bar
// emptied (a one-character text of U+0000) and hidden.
void ClearMenuHelp();

}  // namespace mavo::mavolib
