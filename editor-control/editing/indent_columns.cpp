/*
 * Converts between the flow's positions and distances from a line's column 0, and measures a
 * line's box. The two conversions mirror each other: one adds Origin before asking the flow, the
 * other subtracts it from the flow's answer.
 */
#include "editor-control/editing/indent_columns.h"

#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

// Where the line's columns start.
std::int32_t Origin(const CTextFlow& flow, std::int32_t line) { return flow.ColumnToPosition(line, 0); }

}  // namespace

std::int32_t IndentColumnOf(CEditText& text, std::int32_t line, std::int32_t position) {
  const CTextFlow* flow = text.GetFlow();
  // With column 0 at 300, a position of 200 is looked up at 500.
  return flow ? flow->PositionToColumn(line, Origin(*flow, line) + position) : 0;
}

std::int32_t IndentColumnStart(CEditText& text, std::int32_t line, std::int32_t column) {
  const CTextFlow* flow = text.GetFlow();
  return flow ? flow->ColumnToPosition(line, column) - Origin(*flow, line) : 0;
}

std::int32_t LineBoxWidth(CEditText& text, std::int32_t line) {
  const CTextFlow* flow = text.GetFlow();
  const CLayoutLine* laid = flow ? flow->GetLine(line) : nullptr;
  if (!laid || laid->segments.empty()) return 0;
  const CLineSegment& first = laid->segments.front();
  const CLineSegment& last = laid->segments.back();
  // Gaps between intervals count: 100 to 400 and 600 to 900 give 600 + 300 - 100 = 800.
  return last.intervalLeft + last.intervalWidth - first.intervalLeft;
}

}  // namespace mavo::ovmavo
