#pragma once
// A line's ruled-line row brought to a new line width: the stored row grows
// or shrinks to two positions per column, and the line's last cell is
// widened, added, cut or removed so that the cells end where the row ends.
// One resizer serves one pass over the lines of a flow.

#include <cstdint>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CTextStore;

// What the resizer asks of the laid-out lines of the flow it works on.
class KeisenRowLines {
 public:
  virtual ~KeisenRowLines() = default;
  // The line's first text position and whether it has a cell list; false
  // when there is no such line.
  [[nodiscard]] virtual bool GetLine(std::int32_t line, std::int32_t& start, bool& hasCells) const = 0;
  [[nodiscard]] virtual std::int32_t GetCellCount(std::int32_t line) const = 0;
  // The text position of the line's i-th cell tag; -1 when none.
  [[nodiscard]] virtual std::int32_t GetCellTag(std::int32_t line, std::int32_t i) const = 0;
  // The first position of the line after it; -1 for the last line.
  [[nodiscard]] virtual std::int32_t GetNextLineStart(std::int32_t line) const = 0;
  // The line's positions after `position` moved by delta units.
  virtual void AdjustPositions(std::int32_t line, std::int32_t position, std::int32_t delta) = 0;
};

class CKeisenRowResizer {
 public:
  CKeisenRowResizer() = default;
  virtual ~CKeisenRowResizer() = default;
  CKeisenRowResizer(const CKeisenRowResizer&) = delete;
  CKeisenRowResizer& operator=(const CKeisenRowResizer&) = delete;

  // The text the rows are stored in (not owned).
  int SetTextAccess(CTextStore* store) {
    store_ = store;
    return 1;
  }
  int SetFlow(KeisenRowLines* flow) {
    flow_ = flow;
    return 1;
  }
  // The new width in columns of the next line treated.
  int SetWidth(std::int32_t columns) {
    newWidth_ = columns;
    return 1;
  }
  // 1 when the line's row was read; 0 leaves the next ApplyWidth doing nothing.
  [[nodiscard]] int PrepareLine(std::int32_t line);
  // 1 when the line needed nothing or now has the new width; 0 when the row
  // could not be stored (cell changes made before stay).
  [[nodiscard]] int ApplyWidth();

 private:
  [[nodiscard]] bool Widen();
  [[nodiscard]] bool Narrow();
  [[nodiscard]] bool StoreRow(std::int32_t positions);

  CTextStore* store_ = nullptr;
  KeisenRowLines* flow_ = nullptr;
  std::int32_t lineStart_ = -1;
  std::int32_t newWidth_ = 0;
  std::int32_t oldWidth_ = 0;
  std::int32_t oldPositions_ = 0;
  std::int32_t line_ = -1;
  bool hasCells_ = false;
  bool prepared_ = false;
  std::vector<char16_t> flags_;
  std::vector<CharAttr> records_;
};

}  // namespace mavo::ovmavo
