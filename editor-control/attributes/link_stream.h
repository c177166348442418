#pragma once
// The streams of the link tables: a big-endian header of two version words
// and the stream's total length, then the table's records.

#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "editor-control/attributes/big_endian_cursor.h"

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
[[nodiscard]] int RemoveLinkStream(platform::Storage& storage, const char* name);

// Creates (or replaces) the stream and writes bytes: 1, -1 the stream cannot
// be made, -3 the write failed. The control names the stream's place in the
// document file; without one the stream is made plainly.
[[nodiscard]] int WriteLinkStream(platform::Storage& storage, TextStoreOwner* control, const char* name,
                                  std::span<const std::uint8_t> bytes);

// The bytes after the 8-byte header, as many as the header's total length
// says: 1 read, 0 no such stream, -21 other version words, -2 damaged.
[[nodiscard]] int ReadLinkStream(platform::Storage& storage, const char* name, std::uint16_t major,
                                 std::uint16_t minor, std::vector<std::uint8_t>& body);

// The records of a stream body: a 16-bit count, then each record as readOne
// (reader, record) takes it. 1; -2 when one does not read, the records read
// before it kept; -7 out of memory.
template <class Record, class ReadOne>
[[nodiscard]] int ReadCountedRecords(std::span<const std::uint8_t> body, std::vector<Record>& out, ReadOne readOne) {
  BigEndianReader in(body);
  std::uint16_t count = 0;
  if (!in.GetU16(count)) return -2;
  for (std::uint16_t i = 0; i < count; ++i) {
    Record record;
    if (!readOne(in, record)) return -2;
    try {
      out.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
      return -7;
    }
  }
  return 1;
}

}  // namespace mavo::ovmavo
