/*
 * Removes blanks in default formatting from the end of a text span, either one given span or each
 * laid-out cell of a ruled line. The cell version takes its spans from the layout and passes them
 * on one by one; both return the number of units removed.
 */
#include "editor-control/editing/trailing_blanks.h"

#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
namespace {

bool IsTrimmedBlank(char16_t u) { return u == 0x20 || u == 0x3000 || u == 5 || u == 9; }

}  // namespace

// Both ends are inclusive. For "ab", two spaces and a line feed at 100 to 104 with keepBreak, end
// is 4 and from stops at 2, so two units go at 102 and the break stays.
std::int32_t TrimTrailingBlanks(CEditText& text, std::int32_t first, std::int32_t last, bool keepBreak) {
  CTextStoreAccess* access = text.GetAccess();
  if (!access || first < 0 || last < first) return 0;
  const std::int32_t count = last - first + 1;
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> records(static_cast<std::size_t>(count));
  if (access->ReadUnitsAndCharAttrs(first, count, units.data(), records.data()) != count) return 0;
  std::int32_t end = count;
  if (part_rules::IsBreakUnit(units[static_cast<std::size_t>(end - 1)])) {
    if (!keepBreak) return 0;
    --end;
  }
  std::int32_t from = end;
  while (from > 0 && IsTrimmedBlank(units[static_cast<std::size_t>(from - 1)]) &&
         CharAttrRef::IsDefault(records[static_cast<std::size_t>(from - 1)])) {
    --from;
  }
  if (from == end) return 0;
  // The caller lays the line out again with its own change.
  return text.DeletePlainUnits(first + from, end - from, false);
}

std::int32_t TrimCellTrailingBlanks(CEditText& text, std::int32_t line) {
  CTextFlow* flow = text.GetFlow();
  const CLayoutLine* laid = flow ? flow->GetLine(line) : nullptr;
  if (!laid) return 0;
  // A copy: each deletion may lay nothing out, but the spans are read first.
  const std::vector<LineKeisenCell> cells = laid->keisenCells;
  std::int32_t removed = 0;
  // Last cell first: a deletion shifts only the text behind it, so the copied spans of earlier
  // cells stay valid.
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
    if (cell->textEnd <= cell->textStart) continue;
    removed += TrimTrailingBlanks(text, cell->textStart, cell->textEnd - 1, true);
  }
  return removed;
}

}  // namespace mavo::ovmavo
