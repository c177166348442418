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

// The header of a stream image of total bytes: the version words, the total
// and the record count, big-endian, written into bytes (made that large).
// 1, or -3 when memory runs out.
inline constexpr std::size_t kLinkStreamHeaderLength = 10;
[[nodiscard]] int BeginLinkStream(std::vector<std::uint8_t>& bytes, std::size_t total, std::uint16_t major,
                                  std::uint16_t minor, std::uint16_t count);

// Removes the stream of a table that holds nothing: 1, absent already being as good.
int RemoveLinkStream(platform::Storage& storage, const char* name);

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
