#pragma once
// Little-endian values read from and written to a storage stream by the
// older format's routines outside the record codec's raising reader: single
// values answer whether every byte moved, arrays go in bounded pieces and
// answer the storage status with the count of whole values moved.

#include <cstddef>
#include <cstdint>

#include "platform/com/result.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo::oldformat {

// What a single-value write answers when fewer bytes went out.
inline constexpr platform::HRESULT kShortTransfer = platform::MakeResult(0x80030005);

// True only when all bytes were transferred.
[[nodiscard]] bool ReadUInt16LE(platform::Stream& stream, std::uint16_t& value);
[[nodiscard]] bool ReadUInt32LE(platform::Stream& stream, std::uint32_t& value);
[[nodiscard]] bool WriteUInt16LE(platform::Stream& stream, std::uint16_t value);
[[nodiscard]] bool WriteUInt32LE(platform::Stream& stream, std::uint32_t value);
// Eight bytes unchanged (64-bit values of the frames).
[[nodiscard]] bool ReadRaw8(platform::Stream& stream, std::uint8_t (&bytes)[8]);
[[nodiscard]] bool WriteRaw8(platform::Stream& stream, const std::uint8_t (&bytes)[8]);

// One value: S_OK, kShortTransfer when fewer bytes moved, or the stream's failure.
[[nodiscard]] platform::HRESULT ReadUInt32Value(platform::Stream& stream, std::uint32_t& value);
[[nodiscard]] platform::HRESULT WriteUInt16Value(platform::Stream& stream, std::uint16_t value);
[[nodiscard]] platform::HRESULT WriteUInt32Value(platform::Stream& stream, std::uint32_t value);

// count values in pieces of at most 128 bytes; done = whole values delivered.
// The answer is the last read's status: S_OK, S_FALSE at the end of the data,
// or a failure.
[[nodiscard]] platform::HRESULT ReadUInt16Array(platform::Stream& stream, std::uint16_t* values, std::size_t count,
                                                std::size_t& done);
[[nodiscard]] platform::HRESULT ReadUInt32Array(platform::Stream& stream, std::uint32_t* values, std::size_t count,
                                                std::size_t& done);
// In pieces of 64 (16-bit) or 32 (32-bit) values; the last write's status.
[[nodiscard]] platform::HRESULT WriteUInt16Array(platform::Stream& stream, const std::uint16_t* values,
                                                 std::size_t count, std::size_t& done);
[[nodiscard]] platform::HRESULT WriteUInt32Array(platform::Stream& stream, const std::uint32_t* values,
                                                 std::size_t count, std::size_t& done);

}  // namespace mavo::ovmavo::oldformat
