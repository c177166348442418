#pragma once
// The process-wide flag that a macro started through the library's
// application objects is running: 1 while a guarded member call runs, set
// back to 0 (not to what it was) when the call ends. The message box and the
// recorder treat it like a running macro.

#include <cstdint>

namespace mavo::mavolib {

[[nodiscard]] std::int32_t ObjectCallFlag();
void SetObjectCallFlag(std::int32_t value);
[[nodiscard]] bool IsObjectCallActive();

}  // namespace mavo::mavolib
