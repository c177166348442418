#pragma once
// The document page style as the 5280-byte little-endian image that the
// settings value "Style" holds, read and written field by field.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;

inline constexpr std::size_t kDocumentPageStyleImageSize = 5280;

// False (record untouched) unless the image has exactly 5280 bytes.
bool DecodeDocumentPageStyleImage(std::span<const std::uint8_t> image, DocumentPageStyleRecord& record);
void EncodeDocumentPageStyleImage(const DocumentPageStyleRecord& record,
                                  std::span<std::uint8_t, kDocumentPageStyleImageSize> image);

}  // namespace mavo::ovmavo
