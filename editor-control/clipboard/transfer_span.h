#pragma once
// A range as the fragment writer copies and removes it: its unit and the
// stretches of text positions it covers.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

// Whether a range unit takes whole lines.
[[nodiscard]] constexpr bool IsLineUnit(int unit) {
  return unit == 2 || unit == 3 || unit == 4 || unit == 6 || unit == 7;
}

// One stretch of one text part: [start, end) in text positions; a block's
// line also names its first and last column (in half-width cells).
struct TransferSpan {
  std::uint16_t part = 0;
  std::int32_t start = -1;
  std::int32_t end = -1;
  std::int32_t firstColumn = 0;
  std::int32_t lastColumn = -1;
  // A block's line: half-width blanks before and after the units, so that
  // every line of the block is as wide as the block.
  std::int32_t leadBlanks = 0;
  std::int32_t trailBlanks = 0;
  // A block's line whose units hold ruled-line cells (their tags or a row's end).
  bool ruledChars = false;
  // A block's line: its left or right edge cuts a ruled cell of the line.
  bool leftInCell = false;
  bool rightInCell = false;
  [[nodiscard]] bool IsEmpty() const { return start < 0 || end <= start; }
};

// A range as the writer sees it: its unit and its spans (one, one per line
// of a block, or one per piece of a range that comment lines split).
struct TransferRangeSpans {
  int unit = 0;
  std::vector<TransferSpan> spans;
  // A block's first and last line, when every line between gave a span.
  std::int32_t firstLine = -1;
  std::int32_t lastLine = -1;
};

}  // namespace mavo::ovmavo
