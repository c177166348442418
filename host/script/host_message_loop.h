#pragma once
// The host's message loop as a user's input runs it: every message is
// offered to the editor control's pre-translation first (its keys, and the
// keys of the windows its SGML library opened beside it), then translated
// and dispatched.

#include <cstddef>
#include <cstdint>

namespace mavo::host {

// Runs the loop until nothing is left; answers how many messages it took.
std::size_t PumpHostMessages();
// The user presses and releases a key on the window that has the focus,
// and the loop runs; false when no window has the focus.
[[nodiscard]] bool PressHostKey(std::uint16_t virtualKey);

}  // namespace mavo::host
