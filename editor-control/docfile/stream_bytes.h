#pragma once
// Byte-level helpers of the small side streams: numbers appended to a byte
// buffer in either order, and whole reads and writes on a stream.

#include <cstdint>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

void AppendBE16(std::vector<std::uint8_t>& out, std::uint16_t v);
void AppendBE32(std::vector<std::uint8_t>& out, std::uint32_t v);
void AppendLE16(std::vector<std::uint8_t>& out, std::uint16_t v);
void AppendLE32(std::vector<std::uint8_t>& out, std::uint32_t v);
[[nodiscard]] std::uint16_t ReadBE16(const std::uint8_t* p);
[[nodiscard]] std::uint32_t ReadBE32(const std::uint8_t* p);

// Exactly count bytes; false on a failure (hr says which) or a short read.
[[nodiscard]] bool ReadExactly(platform::Stream& stream, void* buffer, std::uint32_t count, platform::HRESULT& hr);
// The whole stream from its start; false when a seek or a read fails.
[[nodiscard]] bool ReadStreamFromStart(platform::Stream& stream, std::vector<std::uint8_t>& bytes);
// All count bytes written, in pieces of at most piece bytes.
[[nodiscard]] bool WriteAll(platform::Stream& stream, const void* data, std::size_t count, std::uint32_t piece = 1024);

}  // namespace mavo::ovmavo
