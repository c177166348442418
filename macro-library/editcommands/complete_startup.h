#pragma once
// The deferred start-up step, run once the host is ready: the host's dialog
// macros read, the tool-box timer started for interactive use, the input
// method on in dialogs and the printer information collected.

namespace mavo::mavolib {

void CompleteStartup();

// Puts CompleteStartup into the shell's slot (ENFORCEINITIALPEMRIT and the
// AutoExec step reach it there).
void BindCompleteStartup();

}  // namespace mavo::mavolib
