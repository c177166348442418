#pragma once
// A stream on memory of its own, not an element of any storage the caller
// sees: the stand-in for a stream on a global memory block.

#include "platform/com/result.h"

#include <memory>

namespace mavo::platform {

class Stream;

// An empty read-write stream at position 0.
[[nodiscard]] HRESULT CreateMemoryStream(std::shared_ptr<Stream>* out);

}  // namespace mavo::platform
