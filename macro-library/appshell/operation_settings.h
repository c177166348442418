#pragma once
// The user's operation settings applied to the running application once
// start-up has built it: the key-operation style and the function-key bar
// from the general operation settings, the main window's state, place and
// size from the stored state (or the command line's placement), full-screen
// display, the start-up wait cursor, redrawing and the prefetch's stage.

namespace mavo::mavolib {

// INITAPPOPERATION's body. A host's or the settings' error before the last
// put passes out; the wait cursor is then not made.
void ApplyOperationSettings();

void BindOperationSettingsFunctions();

}  // namespace mavo::mavolib
