// The fitter's layout cell lookups for the fragment copier: which display
// cell of the prepared line a position falls in, and the positions that
// cell shows, so that a block's edges can be rounded to whole cells.

#include <algorithm>

#include "editor-control/rulelines/keisen_cell_fitter.h"

namespace mavo::ovmavo {
namespace {

// Holds the control's document lock while the layout is read.
class LayoutReadLock {
 public:
  explicit LayoutReadLock(KeisenFitText& text) : text_(text) { text_.LockLayout(); }
  ~LayoutReadLock() { text_.UnlockLayout(); }
  LayoutReadLock(const LayoutReadLock&) = delete;
  LayoutReadLock& operator=(const LayoutReadLock&) = delete;

 private:
  KeisenFitText& text_;
};

}  // namespace

std::int32_t CKeisenCellFitter::XOfPosition(std::int32_t position) const {
  for (const KeisenLayoutCell& cell : measure_.cells) {
    if (cell.position < 0) continue;
    const std::int32_t length = cell.length > 0 ? cell.length : 1;
    if (position >= cell.position && position - cell.position < length) return cell.left;
  }
  return -1;
}

const KeisenLayoutCell* CKeisenCellFitter::LayoutCellAtX(std::int32_t x) const {
  const std::vector<KeisenLayoutCell>& cells = measure_.cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].right <= x) continue;
    if (!cells[i].text && i + 1 < cells.size()) return &cells[i + 1];
    return &cells[i];
  }
  return nullptr;
}

const KeisenLayoutCell* CKeisenCellFitter::GetLayoutCellAt(std::int32_t position) {
  if (line_ < 0) return nullptr;
  LayoutReadLock lock(text_);
  const std::int32_t x = XOfPosition(position);
  return x < 0 ? nullptr : LayoutCellAtX(x);
}

const KeisenLayoutCell* CKeisenCellFitter::FindLayoutCellSpan(std::int32_t position, std::int32_t& first,
                                                              std::int32_t& last) {
  if (line_ < 0) return nullptr;
  LayoutReadLock lock(text_);
  const std::int32_t x = XOfPosition(position);
  const KeisenLayoutCell* cell = x < 0 ? nullptr : LayoutCellAtX(x);
  if (!cell) return nullptr;
  // The units a cell shows together all stand at its left edge.
  first = cell->position >= 0 && cell->position < position ? cell->position : position;
  while (first > 0 && XOfPosition(first - 1) > cell->left) --first;
  last = std::max(position, cell->position + cell->length - 1);
  for (std::int32_t x2 = XOfPosition(last + 1); x2 >= 0 && x2 < cell->right; x2 = XOfPosition(last + 1)) ++last;
  return cell;
}

}  // namespace mavo::ovmavo
