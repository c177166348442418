#pragma once
// Whether a command that depends on ruled lines can run at the caret or on
// a range: the place must touch the text of a ruled cell.

#include <cstdint>

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CRangeUnit;

class CCommandCheckText : public CEditText {
 public:
  static constexpr std::int32_t kNotInRuledCell = 0x01011163;
  static constexpr std::int32_t kNotInRuledCellText = 0x01011164;
  static constexpr std::int32_t kRangeNotInRuledCell = 0x01011162;
  static constexpr std::int32_t kNotChecked = 3;

  // range: the range whose lines command 450 checks (not owned), or none.
  explicit CCommandCheckText(CEditPublic* engine, CRangeUnit* range = nullptr) : CEditText(engine), range_(range) {}
  // 400: CheckCaret's answer; 401 and 402: 0 where it is 0, else their
  // refusal; 450: 0 where CheckRange is 0, else its refusal; any other 3.
  [[nodiscard]] std::int32_t CheckCommand(std::int32_t command);
  // 0 in a ruled cell's text, 1 outside a text area, 2 elsewhere in the text.
  [[nodiscard]] std::int32_t CheckCaret();
  // 0 when the current line is ruled and the column is not one of its blank columns, else 2.
  [[nodiscard]] std::int32_t CheckColumn(std::int32_t column);
  // 0 when some column of the range's lines is in a ruled cell's text, 1
  // outside a text area, 2 elsewhere, 3 without a range.
  [[nodiscard]] std::int32_t CheckRange();

 private:
  // 0 when a column from first to last (-1: the line's last cell) of the line is in a ruled cell's text, else 2.
  [[nodiscard]] std::int32_t CheckLineColumns(std::int32_t line, std::int32_t first, std::int32_t last);

  CRangeUnit* range_ = nullptr;
};

}  // namespace mavo::ovmavo
