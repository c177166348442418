#pragma once
// The nesting count of operations that must not be disturbed (a timer's
// work waits while it is above 0).

#include <cstdint>

namespace mavo::mavolib {

[[nodiscard]] std::int32_t OperationCount();
void BeginOperation();
// Never below 0: an end without a begin is ignored.
void EndOperation();

}  // namespace mavo::mavolib
