/*
 * Aligns the cells of a run of lines through a fitter that works on the attached text, one line
 * per batch, then lays out the changed span once. It keeps the first and last changed lines for
 * that.
 */
#include "editor-control/editing/cell_alignment.h"

#include <algorithm>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rulelines/keisen_cell_fitter.h"

namespace mavo::ovmavo {

int ApplyCellAlignment(CEditPublic& engine, int alignment, const CEditLocation& start, const CEditLocation& end,
                       std::int32_t& highest) {
  highest = -1;
  CEditText text(&engine);
  if (!text.SelectPart(start.PartNumber()) || !text.GetFlow()) return 0;
  CEditTextKeisenCells lines(text);
  CKeisenCellFitter fitter(lines);
  // Columns are turned into half-width units: column 3 with halfCell 1 gives 2 * 3 + 1 = 7.
  const std::int32_t first = 2 * start.column + start.halfCell;
  const std::int32_t last = 2 * end.column + end.halfCell;
  std::int32_t lowest = -1;
  for (std::int32_t line = std::min(end.line, text.GetFlow()->GetLastLineIndex()); line >= start.line; --line) {
    if (fitter.Prepare(line, false) != 1) return 0;
    const bool ran = fitter.AlignCellsOfLine(alignment, first, last) == 1;
    static_cast<void>(fitter.EndBatch());  // always 1
    if (!ran || !fitter.Changed()) continue;
    highest = std::max(highest, line);
    lowest = lowest < 0 ? line : std::min(lowest, line);
  }
  if (highest >= 0 && text.SetLine(lowest) == lowest) {
    // The aligned lines are shown as they now are; a failed layout leaves the old one.
    static_cast<void>(text.RelayoutFromLine(highest));  // the text changes stand either way
  }
  return 1;
}

}  // namespace mavo::ovmavo
