#pragma once
// What stands at the caret, as the position objects read it at the moment
// of each call: the caret's text, its unit position, its column cell, page
// and column. Parts the layout does not give yet stay unknown (-1).

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
class CVantorControl;

struct CaretContext {
  CTextStore* text = nullptr;
  std::int32_t position = -1;  // unit position in text; -1 none
  std::int32_t cellEnd = -1;   // end of the caret's column cell; -1 when it cannot be found
  std::int32_t page = -1;      // 0-based
  std::int32_t column = -1;
  bool hasLine = false;

  // The units of the cell from the caret on: up to the cell's end, or the one
  // unit at the caret when the end is unknown.
  [[nodiscard]] std::int32_t CellLimit() const { return cellEnd >= 0 ? cellEnd : position + 1; }
};

// False when the control has no caret or no text to stand in.
[[nodiscard]] bool GetCaretContext(CVantorControl& control, CaretContext& out);

}  // namespace mavo::ovmavo
