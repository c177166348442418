#pragma once
// A place in the text as the engine keeps it: part, page, position, column,
// line, half cell, column offset and the nesting level in the column.

#include <cstdint>

#include "editor-control/editing/area_ref.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;

struct CEditLocation {
  static constexpr std::uint16_t kNoPart = 0xFFFF;

  std::uint32_t part = 0;
  std::int32_t page = 0;
  std::int32_t position = 0;  // -1 when the column holds no text
  std::int32_t column = 0;
  std::int32_t line = 0;
  std::int32_t halfCell = 0;
  std::int32_t columnOffset = 0;
  std::int32_t unitIndex = 0;

  [[nodiscard]] std::uint16_t PartNumber() const { return static_cast<std::uint16_t>(part); }
  // Page, position and unit index do not count.
  [[nodiscard]] bool IsSame(const CEditLocation& other) const {
    return part == other.part && line == other.line && column == other.column && halfCell == other.halfCell &&
           columnOffset == other.columnOffset;
  }
  // The area of the location's part and line; kind 0 when there is none.
  AreaRef GetArea(CEditPublic& engine) const;
  // The place of a text position of the text's current part (as an end:
  // endFlag); false for position -1 or a position on no line.
  [[nodiscard]] bool SetFromPosition(CEditText& text, std::int32_t position, bool endFlag);
};

}  // namespace mavo::ovmavo
