#pragma once
// The shapes in which the position objects hand ruled-line answers to
// macros: piece masks as numbers or Boolean arrays, a piece description and
// the drawn lines of a text as arrays with named elements.

#include <array>
#include <cstdint>

namespace mavo::automation {
class MacroValue;
}

namespace mavo::ovmavo {

// One side of a ruled-line piece.
struct KeisenSide {
  std::int32_t lineType = 0;
  std::int32_t lineColor = 0;
  std::int32_t background = 0;
};

// The ruled-line grid's description of the piece at the caret cell: four
// chamfer words, then eight sides in the order full-width top, bottom,
// half-width top, bottom, normal left, right, line-gap left, right.
struct KeisenPieceAnswer {
  std::array<std::uint16_t, 4> chamfers{};
  std::array<KeisenSide, 8> sides{};
};

// One end of a drawn line: the page of its line (1-based), the horizontal
// position in half cells, the line's index on its page (1-based), the row value.
struct DrawnLineEnd {
  std::int32_t page = 0;
  std::int32_t halfCells = 0;
  std::int32_t lineOnPage = 0;
  std::int32_t row = 0;
};

// A drawn line of type 1 (straight, with arrows) or 2 (brace).
struct DrawnLine {
  int type = 1;
  DrawnLineEnd start;
  DrawnLineEnd end;
  std::int32_t lineKind = 0;
  std::int32_t lineColor = 0;
  std::uint8_t startArrow = 0;
  std::uint8_t endArrow = 0;
  std::uint8_t braceKind = 0;
};

// Position 1-4 picks the 2-bit field (bits 0-1 ... 6-7); any other position 0.
[[nodiscard]] std::int32_t PieceMaskField(std::uint8_t mask, std::int32_t position);
// An array of count Booleans, element base + j holding bit j.
void SetMaskArray(automation::MacroValue& result, std::uint32_t mask, int count);
void SetPieceDescription(automation::MacroValue& result, const KeisenPieceAnswer& piece);
// Appends one record to the result array (made when it is not one yet).
void AppendDrawnLine(automation::MacroValue& result, const DrawnLine& line);

}  // namespace mavo::ovmavo
