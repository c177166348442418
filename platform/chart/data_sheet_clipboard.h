#pragma once
// A block of a data sheet's cells as the clipboard carries it (internal to
// the chart module): in the control's own format, values and patterns row by
// row, and as plain text, a tab between the cells of a row and CR LF after
// each row. Another program's text pastes as cells too: a cell whose whole
// text is a number becomes that number.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/chart/chart_value.h"
#include "platform/com/result.h"

namespace mavo::platform::chart {

struct ClipCell {
  ChartValue value;
  std::int32_t pattern = 0;
};

struct ClipBlock {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::vector<ClipCell> cells;  // row by row, rows * columns of them
};

// The block on the clipboard in both forms, in place of what was there.
[[nodiscard]] HRESULT PutBlockOnClipboard(const ClipBlock& block);
// Whether the clipboard holds the control's own cells.
[[nodiscard]] bool ClipboardHoldsOwnCells();
// Whether the clipboard holds cells or text to paste.
[[nodiscard]] bool ClipboardHoldsPastableCells();
// The clipboard's cells: its own when there, else its text's (unless only
// own cells are wanted); nullopt when it holds neither or its bytes are no
// such block.
[[nodiscard]] std::optional<ClipBlock> BlockFromClipboard(bool ownOnly);

}  // namespace mavo::platform::chart
