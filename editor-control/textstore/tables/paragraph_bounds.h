#pragma once
// Paragraph bounds in a text store, stepping over embedded tags whole: a
// paragraph ends with its first break unit (10 to 14).

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;

// The position of the unit that ends the paragraph holding pos. At the end
// of the text: the last position, or pos itself when stopAtPos. A pos past
// length answers length - 1.
[[nodiscard]] std::int32_t FindParagraphEnd(std::int32_t pos, std::int32_t length, CTextStore& store, bool stopAtPos);
// The first position of the paragraph holding pos.
[[nodiscard]] std::int32_t FindParagraphStart(std::int32_t pos, CTextStore& store);

}  // namespace mavo::ovmavo
