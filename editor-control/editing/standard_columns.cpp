#include "editor-control/editing/standard_columns.h"

#include <algorithm>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kDefaultTabStep = 8;
constexpr std::uint8_t kUnsetByte = 0xFF;
constexpr std::int32_t kUnsetInt = 0x7FFFFFFF;
// An element showing its result: the result's units count, not its cells.
constexpr std::uint32_t kShowsResult = 0x100000;
constexpr std::int32_t kPartFrame = 12;
constexpr char16_t kEndMark = 0xFFFF;
constexpr std::uint8_t kDoubleWidth = 200;

bool IsBreakUnit(char16_t u) { return (u >= 10 && u <= 14) || u == 16 || u == 18; }

// The width of the cell at column after `before` standard columns, and the cells it covers.
std::int32_t CellWidth(CEditText& text, std::int32_t column, std::int32_t lastCell, std::int32_t before,
                       std::int32_t tabStep, std::int32_t& cells) {
  cells = 1;
  const std::int32_t position = text.GetColumnPosition(column, 0, false);
  if (text.IsBlankColumn(column) || position < 0) return 1;
  const std::int32_t units = text.GetColumnUnitCount(column);
  const std::int32_t last = units > 0 ? text.GetColumnPosition(column, units - 1, false) : position;
  CTextStoreAccess* access = text.GetAccess();
  CTextElements* elements = access ? access->GetElements() : nullptr;
  if (elements && last >= 0 && (text.GetElementFlagsAt(last) & kShowsResult) != 0) {
    const std::int32_t open = elements->GetFirstPartPos(last);
    const std::int32_t end = elements->GetElementEnd(last);
    while (column + cells <= lastCell) {
      const std::int32_t next = text.GetColumnPosition(column + cells, 0, false);
      if (next < last || next >= end) break;
      ++cells;
    }
    return open >= 0 ? std::max(elements->GetPartLength(open) - kPartFrame, 0) : 0;
  }
  char16_t unit = 0;
  if (text.ReadUnits(position, 1, &unit) != 1 || unit == kEndMark) return 1;
  CharAttr attr;
  if (access && access->GetCharAttr(position, attr) && attr.horzRatio == kDoubleWidth) return 4;
  if (unit == 4) return 1;
  if (unit == u'\t') return tabStep - before % tabStep;
  if (IsBreakUnit(unit)) return 2;
  const std::size_t bytes = platform::UnicodeToAnsi(std::u16string(1, unit)).size();
  return static_cast<std::int32_t>(std::clamp<std::size_t>(bytes, 1, 2));
}

// Walks the current line's cells until stop(column, width before it, its width) answers true;
// the column it stopped at, or the cell count.
template <typename Stop>
std::int32_t Walk(CEditText& text, std::int32_t tabStep, std::int32_t& width, Stop stop) {
  width = 0;
  const std::int32_t lastCell = text.GetLastCell();
  for (std::int32_t column = 0; column <= lastCell;) {
    std::int32_t cells = 1;
    const std::int32_t w = CellWidth(text, column, lastCell, width, std::max(tabStep, 1), cells);
    if (stop(column, width, w)) return column;
    width += w;
    column += cells;
  }
  return lastCell + 1;
}

}  // namespace

std::int32_t StandardTabStep(const DocumentPageStyleRecord* style, std::int32_t charPitch) {
  if (!style || style->TabPairValue == kUnsetInt || style->TabPairValue <= 0) return kDefaultTabStep;
  if (style->TabPairKind == 0 || style->TabPairKind == kUnsetByte) return style->TabPairValue;
  const std::int32_t pitch = (2 * std::max(charPitch, 1) + 1) / 2;
  return std::max(style->TabPairValue / pitch, 1);
}

std::int32_t ColumnToStandardColumn(CEditText& text, std::int32_t column, std::int32_t line, std::int32_t tabStep) {
  if (column < 0 || line < 0) return -1;
  if (column == 0) return 0;
  WholeCells whole(text.GetEngine());
  if (text.SetLine(line) != line) return -1;
  std::int32_t width = 0;
  // the width before the column is the answer
  static_cast<void>(Walk(text, tabStep, width, [column](std::int32_t c, std::int32_t, std::int32_t) {
    return c >= column;
  }));  // the width before the column is the answer
  return width;
}

std::int32_t StandardColumnToColumn(CEditText& text, std::int32_t standard, std::int32_t line, std::int32_t tabStep) {
  if (standard < 0 || line < 0) return -1;
  if (standard == 0) return 0;
  WholeCells whole(text.GetEngine());
  if (text.SetLine(line) != line) return -1;
  std::int32_t width = 0;
  return Walk(text, tabStep, width, [standard](std::int32_t, std::int32_t before, std::int32_t w) {
    return before + w > standard;
  });
}

}  // namespace mavo::ovmavo
