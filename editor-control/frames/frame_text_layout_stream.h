#pragma once
// A frame's text layout as one tagged record in its frame stream: a 2-byte
// id, a 4-byte length and the group data, big-endian.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

class CFrameTable;
class CStreamBuffer;
class CStreamReaderBase;
struct FrameTextLayout;

// Writes the record in the format the frame table is saving in and marks its
// four fonts used in the document's font table. The bytes written (data
// length + 6), or 0 when encoding or writing fails.
[[nodiscard]] std::size_t SaveFrameTextLayout(CStreamBuffer& stream, const FrameTextLayout& record,
                                              const CFrameTable& frames);

// Reads one record. The bytes consumed (data length + 6), or 0 for an
// unknown id, a length the buffer cannot hold, data that ends early or
// groups that do not fill the length exactly.
[[nodiscard]] std::size_t LoadFrameTextLayout(CStreamReaderBase& stream, FrameTextLayout& record);

// The data of one group of that id into the record; false for an unknown
// id or data the group does not fill exactly.
[[nodiscard]] bool DecodeFrameTextLayoutGroup(std::uint16_t id, std::span<const std::uint8_t> data,
                                              FrameTextLayout& record);

}  // namespace mavo::ovmavo
