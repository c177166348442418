#pragma once
// The library's side of the host's status object "MavoStatus", which alone
// decides whether a command may run and how it is shown: starting and ending
// it, binding it to an editor control, the grey-out queues through which a
// command marks others unavailable while it runs, and the library's switch
// that suspends menu refreshes. The library keeps no command table.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroArgList;
}

namespace mavo::mavolib {

// The refresh switch back to 0, then "InitializeGrayoutLibrary": 1 when the
// call returned, 0 when it failed (the failure cleared).
[[nodiscard]] std::int32_t InitializeStatusObject();
// "SetGrayoutQueue" / "ResetGrayoutQueue" for each identifier of the list,
// in order, each converted to a long.
void SetGrayoutQueueIds(automation::MacroArgList& ids);
void ResetGrayoutQueueIds(automation::MacroArgList& ids);
// Stores value; answers the previous one. While it is non-zero the menu
// refresh does nothing.
[[nodiscard]] std::int32_t SetGrayoutOff(std::int32_t value);
[[nodiscard]] std::int32_t GrayoutOff();
// The status object's "Interface" handed as a raw buffer to the window's (or
// control's) "EstablishSession": 1 when that was called, 0 when reading or
// handing it raised (the failure cleared).
[[nodiscard]] std::int32_t EstablishHostSession(platform::IUvraObject* window);

void BindCommandStateFunctions();

}  // namespace mavo::mavolib
