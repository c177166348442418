#pragma once
// Walks the cells of the line loaded into a composer's work line, as the
// painters and the text drawing read them. The iterator borrows the
// composer; the line must stay loaded while it walks.

#include <cstdint>

#include "editor-control/layout/line_box.h"

namespace mavo::ovmavo {

class CLineComposer;

class CLineCellIterator {
 public:
  explicit CLineCellIterator(CLineComposer& composer);

  // Every cell in order; null when none is left.
  LayoutCell* First();
  LayoutCell* Next();
  // The painters' walk: cells that show no text and fill nothing, and the
  // half-width terminators of continuing cells, are passed over.
  LayoutCell* FirstPainted();
  LayoutCell* NextPainted();

  [[nodiscard]] std::int32_t Index() const { return index_; }
  [[nodiscard]] std::int32_t Count() const { return count_; }
  // Where the current cell is painted: centred cells stand half their width on.
  [[nodiscard]] std::int32_t PaintX() const;
  [[nodiscard]] bool LineHasRuledCells() const;
  // The ruled cell of the line the walk last entered, -1 none.
  [[nodiscard]] std::int32_t RuledCell() const { return ruledCell_; }
  // The line's start depth plus the current cell's.
  [[nodiscard]] std::int32_t ElementDepth() const;

 private:
  LayoutCell* At(std::int32_t index);
  [[nodiscard]] bool IsPainted(const LayoutCell& cell) const;
  LayoutCell* SkipToPainted();

  CLineComposer& composer_;
  CLineBox* box_;
  std::int32_t line_;
  std::int32_t index_ = 0;
  std::int32_t count_ = 0;
  std::int32_t ruledCell_ = -1;
};

}  // namespace mavo::ovmavo
