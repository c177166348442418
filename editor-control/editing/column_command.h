#pragma once
// Column settings and column breaks at a command's target: a column setting
// is a page-control line of kind 0 carrying the column count, kind 1 ends
// the columns, and unit 11 in the text breaks to the next column.

#include <cstdint>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

// Takes back the open step of a failed command (closed just before it
// began) and lays the text out again from a line.
void RollBackCommand(CEditText& text, std::int32_t fromLine);

// The record of command 11: the type (0 end the columns, 1-8 columns) and the result.
struct ColumnsCommandRecord {
  std::int16_t type = 0;
  std::int32_t result = 0;
};

class CColumnsText final : public CEditText {
 public:
  static constexpr std::int32_t kDone = 0;
  static constexpr std::int32_t kFailed = 0x01010001;
  static constexpr std::int32_t kNotHere = 0x0101109A;
  static constexpr std::int32_t kBreakInCell = 0x0101109B;
  static constexpr std::int32_t kBreakInSingleColumn = 0x0101109C;
  static constexpr std::int32_t kBreakRefused = 0x0101109E;
  static constexpr std::int32_t kMaxColumns = 8;

  explicit CColumnsText(CEditPublic* engine) : CEditText(engine) {}

  // Each answers 1 on success and writes its code to result.
  [[nodiscard]] int InsertColumns(const CEditLocation& at, std::int16_t type, std::int32_t& result);
  [[nodiscard]] int InsertColumnBreak(const CEditLocation& at, std::int32_t& result);
  // The column count of the target's line; 0 or the refusal.
  [[nodiscard]] std::int32_t GetColumns(const CEditLocation& at, std::int16_t& count);

  // Checks 100-102: 0 when the command may run there, else the refusal.
  [[nodiscard]] std::int32_t CheckColumnsOn(const CEditLocation& at);
  [[nodiscard]] std::int32_t CheckColumnsOff(const CEditLocation& at);
  [[nodiscard]] std::int32_t CheckColumnBreak(const CEditLocation& at);

 private:
  [[nodiscard]] bool AttachTo(const CEditLocation& at, AreaRef& area);
  [[nodiscard]] std::int32_t CheckColumnPlace(const CEditLocation& at, bool settingLineRefused);
  [[nodiscard]] std::int32_t ColumnCountOf(std::int32_t line);
  [[nodiscard]] bool InMultiColumnArea(std::int32_t line) { return ColumnCountOf(line) > 1; }
  [[nodiscard]] bool IsColumnSettingLine(std::int32_t line);
  // Type 0 at the current line; moved: the caret goes to the next line.
  [[nodiscard]] bool EndColumns(bool& moved);
  [[nodiscard]] int PutColumnBreak(const CEditLocation& at);
};

}  // namespace mavo::ovmavo
