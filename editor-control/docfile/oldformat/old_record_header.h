#pragma once
// The head of every record of the older format's record streams: a 16-bit id
// and a 32-bit length that counts the head's own 6 bytes, both little-endian,
// with no end marker after the last record.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {
class BlockArrayRef;
}

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo::oldformat {

inline constexpr std::size_t kOldRecordHeaderSize = 6;

struct OldRecordHeader {
  std::uint16_t id = 0;
  std::uint32_t length = 0;  // with the head
};

// 0 with the header untouched when fewer than 6 bytes are available.
std::size_t DecodeOldRecordHeader(const std::uint8_t* bytes, std::size_t available, OldRecordHeader& header);
std::size_t EncodeOldRecordHeader(const OldRecordHeader& header, std::uint8_t* out);

// Writes a block array as record id at the stream's position: the head, then
// the block's image. Answers 1 with written = image length + 6; -9 (nothing
// to write, the stream where it was), -3, or the image's stream error.
[[nodiscard]] int WriteBlockArrayRecord(platform::Stream& stream, std::uint16_t id, const BlockArrayRef& block,
                                        std::uint32_t& written);

}  // namespace mavo::ovmavo::oldformat
