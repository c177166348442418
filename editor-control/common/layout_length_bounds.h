#pragma once
// The lengths a document's styles hand the layout: the page's size, margins
// and decoration insets, and what a paragraph's line style gives the line
// composer (the character pitch, the line spacing, the spaces above and
// below, indents, tab widths and what the grid's pitch widens a cell to). A
// damaged document can give values near the 32-bit limit, whose sums along a
// line or down a page, and the thousandths the drawing scales them by, would
// wrap. Each is held within a length no paper reaches (10 m in hundredths of
// a millimetre), so that every sound value stays exactly as it is.

#include <cstdint>

namespace mavo::ovmavo {

inline constexpr std::int32_t kLongestLayoutLength = 1000000;

[[nodiscard]] constexpr std::int32_t BoundedLayoutLength(std::int64_t v) {
  if (v > kLongestLayoutLength) return kLongestLayoutLength;
  if (v < -kLongestLayoutLength) return -kLongestLayoutLength;
  return static_cast<std::int32_t>(v);
}

// A paper has a size: a side a damaged style gives none (nothing, a
// negative length or the unset value) is the default paper's, 210 by 297
// mm; one past any paper is the longest.
inline constexpr std::int32_t kDefaultPaperWidth = 21000;
inline constexpr std::int32_t kDefaultPaperHeight = 29700;

[[nodiscard]] constexpr std::int32_t SoundPaperLength(std::int32_t v, std::int32_t none) {
  if (v <= 0) return none;
  return v > kLongestLayoutLength ? kLongestLayoutLength : v;
}

}  // namespace mavo::ovmavo
