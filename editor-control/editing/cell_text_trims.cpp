/*
 * Strips blanks from cell texts and sums the units gone. The line functions copy the laid cells,
 * go through them from last to first, and hand each non-empty one to TrimCellText, which reads
 * through a small sliding window. Edits go from the back forwards, so positions still to be used
 * stay valid.
 */
#include "editor-control/editing/cell_text_trims.h"

#include <algorithm>
#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kWindow = 32;

// Reads first..last in windows of kWindow units, as far as a walk in one
// direction needs.
class UnitWindow {
 public:
  UnitWindow(CTextStoreAccess& access, std::int32_t first, std::int32_t last, bool forward)
      : access_(access), first_(first), last_(last), forward_(forward) {}
  // False when the unit cannot be read.
  [[nodiscard]] bool At(std::int32_t position, char16_t& unit, CharAttr& record) {
    if (position < first_ || position > last_) return false;
    // A miss loads a window that lies ahead in the walking direction. Walking back from 99 with
    // first 0 loads 68..99, and the miss at 67 loads 36..67; walking forward from 0 loads at most
    // 0..31.
    if (position < from_ || position >= from_ + static_cast<std::int32_t>(units_.size())) {
      from_ = forward_ ? position : std::max(first_, position - kWindow + 1);
      const std::int32_t n = forward_ ? std::min(kWindow, last_ - position + 1) : position - from_ + 1;
      units_.assign(static_cast<std::size_t>(n), 0);
      records_.assign(static_cast<std::size_t>(n), CharAttr{});
      if (access_.ReadUnitsAndCharAttrs(from_, n, units_.data(), records_.data()) != n) {
        // An empty window makes the next call read anew instead of answering from a failed read.
        units_.clear();
        return false;
      }
    }
    unit = units_[static_cast<std::size_t>(position - from_)];
    record = records_[static_cast<std::size_t>(position - from_)];
    return true;
  }
  // A unit that cannot be read, or lies outside the range, counts as not blank, so the trimming
  // loops stop there.
  [[nodiscard]] bool IsBlankAt(std::int32_t position) {
    char16_t u = 0;
    CharAttr a;
    return At(position, u, a) && IsCellBlank(u, a);
  }

 private:
  CTextStoreAccess& access_;
  std::int32_t first_;
  std::int32_t last_;
  bool forward_;
  std::int32_t from_ = 0;
  std::vector<char16_t> units_;
  std::vector<CharAttr> records_;
};

}  // namespace

// With units 10..15 holding two blanks, two letters, a blank and a line end, the blank at 14 goes
// first, then 10 and 11: the answer is 3.
std::int32_t TrimCellText(CEditText& text, std::int32_t first, std::int32_t last, bool endsHere) {
  CTextStoreAccess* access = text.GetAccess();
  if (!access || first < 0 || last < first) return 0;
  UnitWindow window(*access, first, last, false);
  char16_t unit = 0;
  CharAttr record;
  if (!window.At(last, unit, record)) return 0;
  std::int32_t result = 0;
  std::int32_t end = last + 1;  // after the units looked at
  if (IsCellLineEnd(unit)) {
    end = last;
  } else if (!endsHere) {
    const char16_t lineFeed = 10;
    // The line feed goes in after last, so it moves none of the units still to be trimmed.
    if (text.InsertPlainUnits(last + 1, 1, &lineFeed, false) == 1) result = -1;
  }
  std::int32_t from = end;
  while (from > first && window.IsBlankAt(from - 1)) --from;
  if (from < end) result += std::max(text.DeleteSpan(from, end - from, false), 0);
  // The range ends before from, as the units behind it may have changed. An all-blank text leaves
  // it empty, and nothing more is deleted.
  UnitWindow ahead(*access, first, from - 1, true);
  std::int32_t lead = first;
  while (lead < from && ahead.IsBlankAt(lead)) ++lead;
  if (lead > first) result += std::max(text.DeleteSpan(first, lead - first, false), 0);
  return result;
}

std::int32_t TrimCellsOfLine(CEditText& text, std::int32_t line) {
  CTextFlow* flow = text.GetFlow();
  const CLayoutLine* laid = flow ? flow->GetLine(line) : nullptr;
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  if (!laid || !composer) return 0;
  // Read first: the changes move the layout's positions of the cells after them only.
  const std::vector<LineKeisenCell> cells = laid->keisenCells;
  std::int32_t sum = 0;
  for (auto i = static_cast<std::int32_t>(cells.size()) - 1; i >= 0; --i) {
    const LineKeisenCell& c = cells[static_cast<std::size_t>(i)];
    if (c.textStart >= c.textEnd) continue;
    sum += TrimCellText(text, c.textStart, c.textEnd - 1, composer->IsLastPieceOfCell(line, i) == 1);
  }
  return sum;
}

std::int32_t TrimCellsBetween(CEditText& text, CTextFlow& flow, std::int32_t line, std::int32_t startRow,
                                         std::int32_t startCell, std::int32_t endRow, std::int32_t endCell) {
  CLineComposer* composer = flow.GetComposer();
  const CLayoutLine* laid = flow.GetLine(line);
  if (!composer || !laid) return 0;
  const std::int32_t last = composer->FindCellInLine({endRow, endCell}, line);
  if (last < 0) return 0;
  // A start cell with no piece here gives a negative index, and the walk then reaches back to the
  // line's first cell.
  const std::int32_t first = std::max(composer->FindCellInLine({startRow, startCell}, line), 0);
  const std::vector<LineKeisenCell> cells = laid->keisenCells;
  std::int32_t sum = 0;
  for (std::int32_t i = last; i >= first; --i) {
    const LineKeisenCell& c = cells[static_cast<std::size_t>(i)];
    if (c.textStart >= c.textEnd) continue;
    sum += TrimCellText(text, c.textStart, c.textEnd - 1, composer->IsLastPieceOfCell(line, i) == 1);
  }
  return sum;
}

}  // namespace mavo::ovmavo
