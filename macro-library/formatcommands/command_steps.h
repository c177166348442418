#pragma once
// Small steps the evenly-spacing, ruby and style commands share: range i of
// the designated ranges, the host's input wait dispelled, and the end of a
// command whose by-name call raised.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// Ranges.Item(i) into holder, or null.
platform::IUvraObject* DesignatedRange(std::int32_t i, automation::MacroObjectRef& holder);
// Application.WorkPlace.Dispel: a wait the user left is over.
void DispelWorkPlace();
// The runtime's error cleared, the window's last error shown and the status
// refreshed; nothing of it raises again.
void ShowCommandFailure();

}  // namespace mavo::mavolib
