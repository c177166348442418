#pragma once
// Reading a stream's bytes whole, the one way every stream-format reader of
// the platform and the control takes.

#include <cstdint>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {

class Stream;

// The longest stream one read takes: a reader with no cap of its own passes it.
inline constexpr std::uint64_t kLongestStreamRead = 0xFFFFFFFFu;

// Every byte of the stream from its start. A stream longer than `most` bytes,
// or one that ends before its size, answers STG_E_READFAULT; a failed stat,
// seek or read answers the stream's own code. `out` is empty on a refusal.
[[nodiscard]] HRESULT ReadWholeStream(Stream& stream, std::uint64_t most, std::vector<std::uint8_t>& out);

}  // namespace mavo::platform
