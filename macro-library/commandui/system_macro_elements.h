#pragma once
// The macros of one element of the host's current system project read into a
// control's own macros, as the status bar's samples and the tool-box controls
// take them.

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Application.Projects.SystemCurrent.Elements(code):Get() handed to the
// control's Macros.ReadFrom. A missing element raises from the host.
void ReadSystemMacrosInto(platform::IUvraObject* control, const char16_t* code);

}  // namespace mavo::mavolib
