#pragma once
// Whether a command that depends on ruled lines can run at the caret: the
// caret must stand in the text of a ruled cell.

#include <cstdint>

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CCommandCheckText : public CEditText {
 public:
  static constexpr std::int32_t kNotInRuledCell = 0x01011163;
  static constexpr std::int32_t kNotInRuledCellText = 0x01011164;
  static constexpr std::int32_t kNotChecked = 3;

  explicit CCommandCheckText(CEditPublic* engine) : CEditText(engine) {}
  // 400: CheckCaret's answer; 401 and 402: 0 where it is 0, else their refusal; any other 3.
  [[nodiscard]] std::int32_t CheckCommand(std::int32_t command);
  // 0 in a ruled cell's text, 1 outside a text area, 2 elsewhere in the text.
  [[nodiscard]] std::int32_t CheckCaret();
  // 0 when the current line is ruled and the column is not one of its blank columns, else 2.
  [[nodiscard]] std::int32_t CheckColumn(std::int32_t column);
};

}  // namespace mavo::ovmavo
