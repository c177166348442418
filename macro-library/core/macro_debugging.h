#pragma once
// Macros run under the host's debugger: the debugger made and removed
// through the host, the macro run in debug mode again for as long as the
// debugger asks, and the place it stopped at handed to the macro editor;
// command 209 greyed and the engine's debugger activation 18 meanwhile. A
// macro chosen in the selection dialog is run again after the dialog closed,
// through the short "DebugPost" timer.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr std::int32_t kDebugGrayId = 209;
inline constexpr std::int32_t kDebuggerActivationWhileDebugging = 18;

// Never raises: an error while debugging is swallowed after the cleanup.
void DebugMacro(platform::IUvraObject* macro, std::int32_t kind);
void PostRunMacro(platform::IUvraObject* macro);

void BindMacroDebuggingFunctions();

}  // namespace mavo::mavolib
