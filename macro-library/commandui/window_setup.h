#pragma once
// A document window the host has just loaded, made ready for work: its event
// macros from the system project, its editor bound to the host's status
// object, its caption (with the container's names when it runs embedded),
// its saved settings and the status bar and tool box showing its document,
// all under the busy message. Runs once per loaded window, on the window's
// "Load" event.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The set-up of a newly loaded window. When the host session cannot be
// established it stops there, with the busy message still up.
void SetUpLoadedWindow(platform::IUvraObject* window);

// Binds the window "Load" event's slot to the set-up.
void BindWindowSetupFunctions();

}  // namespace mavo::mavolib
