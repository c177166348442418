/*
 * Refits one table row to a new width by letting the row resizer work on the text store while it
 * reads and shifts the laid-out lines through an adapter. The adapter holds only a reference to
 * the flow and lives for a single call.
 */
#include "editor-control/shell/layout_hosts/control_table_fitter.h"

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/rulelines/keisen_row_resizer.h"

namespace mavo::ovmavo {
namespace {

// The resizer's view of a laid-out flow.
class FlowRowLines final : public KeisenRowLines {
 public:
  explicit FlowRowLines(CTextFlow& flow) : flow_(flow) {}
  bool GetLine(std::int32_t line, std::int32_t& start, bool& hasCells) const override {
    const CLayoutLine* l = flow_.GetLine(line);
    // A line without segments has no start position to give, so it is refused like a missing line.
    if (!l || l->segments.empty()) return false;
    start = l->StartPosition();
    hasCells = !l->keisenCells.empty();
    return true;
  }
  std::int32_t GetCellCount(std::int32_t line) const override {
    const CLayoutLine* l = flow_.GetLine(line);
    return l ? static_cast<std::int32_t>(l->keisenCells.size()) : 0;
  }
  std::int32_t GetCellTag(std::int32_t line, std::int32_t i) const override {
    const CLayoutLine* l = flow_.GetLine(line);
    if (!l || i < 0 || i >= static_cast<std::int32_t>(l->keisenCells.size())) return -1;
    const LineKeisenCell& c = l->keisenCells[static_cast<std::size_t>(i)];
    // Steps back over the header: text starting at 120 behind a header of 8 gives 112. An index
    // out of range gives -1.
    return c.textStart - c.headerLength;
  }
  std::int32_t GetNextLineStart(std::int32_t line) const override {
    if (line >= flow_.GetLastLineIndex()) return -1;
    const CLayoutLine* next = flow_.GetLine(line + 1);
    return next && !next->segments.empty() ? next->StartPosition() : -1;
  }
  void AdjustPositions(std::int32_t line, std::int32_t position, std::int32_t delta) override {
    flow_.ShiftPositions(line, position, delta);
  }

 private:
  CTextFlow& flow_;
};

}  // namespace

int ControlTableFitter::RefitRow(CTextFlow& flow, std::int32_t line, std::int32_t width) {
  CLineComposer* composer = flow.GetComposer();
  CTextPart* part = composer ? composer->GetTextPart() : nullptr;
  CTextStore* store = part ? part->GetStore() : nullptr;
  // Composer, part and store are each needed to reach the text; if one is missing, 0 is returned
  // before anything is changed.
  if (!store) return 0;
  FlowRowLines lines(flow);
  CKeisenRowResizer resizer;
  static_cast<void>(resizer.SetTextAccess(store));  // always 1
  static_cast<void>(resizer.SetFlow(&lines));       // always 1
  static_cast<void>(resizer.SetWidth(width));       // always 1
  // Needs the store, lines and width set above, and ApplyWidth runs only once the line is
  // accepted.
  if (resizer.PrepareLine(line) != 1) return 0;
  return resizer.ApplyWidth();
}

}  // namespace mavo::ovmavo
