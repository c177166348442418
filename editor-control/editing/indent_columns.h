#pragma once
// The character columns of a laid-out line as the paragraph indents count
// them: positions are distances from the line's start, in the layout's units.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

// The column that holds a position of a line; 0 when the line is not laid out.
[[nodiscard]] std::int32_t IndentColumnOf(CEditText& text, std::int32_t line, std::int32_t position);
// Where a column of a line starts.
[[nodiscard]] std::int32_t IndentColumnStart(CEditText& text, std::int32_t line, std::int32_t column);
// The width of the line's box, from its first interval's start to its last one's end.
[[nodiscard]] std::int32_t LineBoxWidth(CEditText& text, std::int32_t line);

}  // namespace mavo::ovmavo
