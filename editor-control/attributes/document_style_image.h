#pragma once
// The document page style as the settings keep it: the 5,280-byte
// little-endian image of the document form, written and read field by field
// at the offsets the image fixes; bytes between fields are zero.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;

inline constexpr std::size_t kDocumentStyleImageSize = 5280;

void WriteDocumentStyleImage(const DocumentPageStyleRecord& record,
                             std::span<std::uint8_t, kDocumentStyleImageSize> image);
// False, with the record untouched, when the image is not exactly 5,280 bytes,
// a line-break list has no terminator or the document's tab count passes 32.
[[nodiscard]] bool ReadDocumentStyleImage(std::span<const std::uint8_t> image, DocumentPageStyleRecord& record);

}  // namespace mavo::ovmavo
