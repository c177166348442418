#pragma once
// The host's notifications by name: one library function per event of the
// application (guidance, key, range, slot, job and password reports, the
// stationary-manager question), and the window-event delegate through which
// every event of an editor window and of its control arrives with its name.
// The delegate runs the first row whose name is the event's exactly (case
// and blanks count), never while no window is open, and never lets an error
// of a row reach the host. The guidance switch it sets is the command
// guidance's (GuidanceEventsSuppressed).

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

// The delegate's rows, in the order they are compared.
inline constexpr std::int32_t kWindowEventRows = 42;

// (window, event name, argument count, the event's arguments: an object
// whose default member answers argument i from 1, or an array).
void DispatchWindowEvent(platform::IUvraObject* window, const std::u16string& event, std::int32_t count,
                         const platform::MacroValueRecord& arguments);

void BindHostEventFunctions();
void ResetHostEventsForTests();

}  // namespace mavo::mavolib
