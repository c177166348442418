#pragma once
// The streams of the link tables: a big-endian header of two version words
// and the stream's total length, then the table's records.

#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class TextStoreOwner;

// Creates (or replaces) the stream and writes bytes: 1, -1 the stream cannot
// be made, -3 the write failed. The control names the stream's place in the
// document file; without one the stream is made plainly.
[[nodiscard]] int WriteLinkStream(platform::Storage& storage, TextStoreOwner* control, const char* name,
                                  std::span<const std::uint8_t> bytes);

// The bytes after the 8-byte header, as many as the header's total length
// says: 1 read, 0 no such stream, -21 other version words, -2 damaged.
[[nodiscard]] int ReadLinkStream(platform::Storage& storage, const char* name, std::uint16_t major,
                                 std::uint16_t minor, std::vector<std::uint8_t>& body);

}  // namespace mavo::ovmavo
