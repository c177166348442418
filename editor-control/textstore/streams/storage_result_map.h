#pragma once
// The storage library's statuses as the internal codes of the document's
// stream owners (1 for success, -32 for a status without a code of its own).

#include "platform/com/result.h"

namespace mavo::ovmavo {

// A failed storage or stream call as an internal code.
[[nodiscard]] int MapStorageResult(platform::HRESULT hr);

}  // namespace mavo::ovmavo
