/*
 * Turns a table row's template and its last ruled cell into a width that can be set against a line
 * length. MeasureFlowRowWidth finds the template and hands its classes to MeasureRowColumns, which
 * answers in full-width columns. RowWidthToLength takes half-width columns, so a caller doubles
 * that answer first. GetAreaLineExtent gives the length on the area's side of the comparison.
 */
#include "editor-control/layout/ruled_table_fit.h"

#include <algorithm>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint16_t kSides = 0x1 | 0x2;
constexpr std::uint16_t kInner = 0x4 | 0x8;
constexpr std::uint16_t kAnyColumn = kSides | kInner;
constexpr std::uint16_t kOneMore = 0x10;
constexpr std::uint16_t kTwoMore = 0x20;
// The last cell's text reaches past the table's last ruled column by this much.
constexpr std::int32_t kTextRoom = 4;
}  // namespace

std::int32_t MeasureFlowRowWidth(CTextFlow* flow, std::int32_t line) {
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  const CLayoutLine* l = flow ? flow->GetLine(line) : nullptr;
  if (!composer || !l) return -1;
  std::int32_t start = line;
  while (start > 0 && !flow->GetLine(start)->Has(CLayoutLine::kParagraphStart)) --start;
  const std::vector<std::uint16_t> classes = composer->ReadRowTemplate(flow->GetLine(start)->StartPosition());
  return MeasureRowColumns(classes, *l);
}

std::int32_t MeasureRowColumns(std::span<const std::uint16_t> classes, const CLayoutLine& line) {
  const std::int32_t n = std::min(static_cast<std::int32_t>(classes.size()), kMaxRowTemplateColumns);
  std::int32_t i = n - 1;
  while (i >= 0 && !(classes[static_cast<std::size_t>(i)] & kAnyColumn)) --i;
  if (i < 0) return -1;
  const std::uint16_t c = classes[static_cast<std::size_t>(i)];
  const std::uint16_t p = i > 0 ? classes[static_cast<std::size_t>(i) - 1] : 0;
  std::int32_t e = i;
  // With no width bit of its own, a column can still be pushed outward by the one before: i = 9
  // and p = 0x24 give e = 11.
  if (c & kSides) {
    if (c & (kOneMore | kTwoMore)) {
      e = i;
    } else if (p & kSides) {
      e = (p & kTwoMore) ? i + 1 : i;
    } else if (!(p & kInner)) {
      e = i;
    } else {
      e = (p & kOneMore) ? i + 1 : (p & kTwoMore) ? i + 2 : i;
    }
  } else {
    e = (!(c & (kOneMore | kTwoMore)) && (p & kInner) && (p & kTwoMore)) ? i + 2 : i + 1;
  }
  e += (c & kOneMore) ? 1 : (c & kTwoMore) ? 2 : 0;
  if (!line.keisenCells.empty()) {
    const LineKeisenCell& last = line.keisenCells.back();
    // A cell holding only its end mark counts as empty and adds no room.
    const std::int32_t used = last.usedLength - ((last.flags & LineKeisenCell::kEndsWithEndMark) ? 1 : 0);
    if (used > 0) e += kTextRoom;
  }
  // Text room cannot carry the row past its template. An odd half column rounds up: e = 15 gives
  // 8.
  e = std::min(e, n);
  return (e + 1) / 2;
}

std::int32_t RowWidthToLength(std::int32_t w, const LineLengthShare& s) {
  if (s.used == 0) return 0;
  // Pitch 100, w = 5, used 4000 and rest 40 give 250, then 252 with the row's share of the
  // leftover.
  const std::int64_t length = static_cast<std::int64_t>(s.pitch) * (w / 2) + (static_cast<std::int64_t>(s.pitch) * (w % 2)) / 2;
  return ClampToInt32(length + length * s.rest / s.used);
}

std::int32_t GetAreaLineExtent(const CLayoutArea& area) {
  const CLayoutArea* measured = &area;
  // The last column index is above 0 only in a set of several columns, where the parent spans them
  // all.
  if (area.Kind() == CLayoutArea::kTextColumn && area.GetLastColumnIndex() > 0 && area.GetParent()) {
    measured = area.GetParent();
  }
  const AreaRect r = measured->GetRect();
  const std::int64_t extent = measured->IsVerticalArea() ? std::int64_t{r.bottom} - r.top : std::int64_t{r.right} - r.left;
  return ClampToInt32(extent + 1);
}

}  // namespace mavo::ovmavo
