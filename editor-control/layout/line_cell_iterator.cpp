/*
 * Steps through the cells of the composer's loaded line for drawing. Line number and cell count
 * are taken once, at construction, so a line loaded later is not noticed. Both walks move through
 * At(), which sets the shared index and notes the ruled cell entered; the painted walk adds a
 * filter on top. The query methods read the cell the index stands on, and First() or
 * FirstPainted() starts a walk afresh.
 */
#include "editor-control/layout/line_cell_iterator.h"

#include "editor-control/layout/line_composer.h"

namespace mavo::ovmavo {

CLineCellIterator::CLineCellIterator(CLineComposer& composer)
    : composer_(composer), box_(composer.GetLineBox()), line_(box_ ? box_->LoadedLine() : -1) {
  count_ = box_ && line_ >= 0 ? box_->CellCount() : 0;
}

LayoutCell* CLineCellIterator::At(std::int32_t index) {
  // Stored before the range check, so that after the end the index lies past the cells and
  // PaintX() answers 0.
  index_ = index;
  if (index >= count_) return nullptr;
  LayoutCell* cell = box_->GetCell(index);
  if (!cell) return nullptr;
  const CLayoutLine* line = composer_.GetLine(line_);
  const CLineSegment* segment = line ? line->GetSegment(cell->segment) : nullptr;
  // Entering another ruled cell: what follows is read inside that cell.
  if (segment && CLineComposer::CellOfSegment(*line, *segment) && cell->position >= 0) ruledCell_ = segment->cellIndex;
  return cell;
}

LayoutCell* CLineCellIterator::First() {
  ruledCell_ = -1;
  return At(0);
}

LayoutCell* CLineCellIterator::Next() { return At(index_ + 1); }

bool CLineCellIterator::IsPainted(const LayoutCell& cell) const {
  if (cell.flags & LayoutCell::kHalfTerminator) return false;
  return cell.position >= 0 || (cell.flags & LayoutCell::kGridFiller) != 0;
}

LayoutCell* CLineCellIterator::SkipToPainted() {
  for (LayoutCell* cell = box_ && index_ < count_ ? box_->GetCell(index_) : nullptr; cell; cell = Next()) {
    if (IsPainted(*cell)) return cell;
  }
  return nullptr;
}

LayoutCell* CLineCellIterator::FirstPainted() {
  if (!First()) return nullptr;
  return SkipToPainted();
}

LayoutCell* CLineCellIterator::NextPainted() {
  if (!Next()) return nullptr;
  return SkipToPainted();
}

std::int32_t CLineCellIterator::PaintX() const {
  const LayoutCell* cell = box_ && index_ < count_ ? box_->GetCell(index_) : nullptr;
  if (!cell) return 0;
  // A centred cell at 100 that is 20 wide is painted at 110.
  return cell->placement == 1 ? cell->x + cell->width / 2 : cell->x;
}

bool CLineCellIterator::LineHasRuledCells() const {
  const CLayoutLine* line = composer_.GetLine(line_);
  return line && !line->keisenCells.empty();
}

std::int32_t CLineCellIterator::ElementDepth() const {
  const CLayoutLine* line = composer_.GetLine(line_);
  const LayoutCell* cell = box_ && index_ < count_ ? box_->GetCell(index_) : nullptr;
  return (line ? line->StartDepth() : 0) + (cell ? cell->depth : 0);
}

}  // namespace mavo::ovmavo
