#pragma once
// The blanks around the texts of ruled cells, taken away so that a cell's
// alignment places its text by its visible characters. Nothing is laid out
// again: the caller lays out the lines it changed.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;
class CTextFlow;

// The blanks at both ends of first..last go; a text that does not end here
// and has no line end of its own is closed by a line feed. Answers the units
// removed, the line feed counting -1.
[[nodiscard]] std::int32_t TrimCellText(CEditText& text, std::int32_t first, std::int32_t last, bool endsHere);
// Every cell text of the line, the last cell first; the sum.
[[nodiscard]] std::int32_t TrimCellsOfLine(CEditText& text, std::int32_t line);
// The cells of the line from the one with reference start to the one with
// reference end (line and cell number where each began); 0 when the end
// cell has no piece on the line.
[[nodiscard]] std::int32_t TrimCellsBetween(CEditText& text, CTextFlow& flow, std::int32_t line, std::int32_t startRow,
                                            std::int32_t startCell, std::int32_t endRow, std::int32_t endCell);

}  // namespace mavo::ovmavo
