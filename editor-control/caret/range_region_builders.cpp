#include "editor-control/caret/range_region_builders.h"

#include <algorithm>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/layout/line_box.h"

namespace mavo::ovmavo {
namespace {

// The page x where a column starts on a line whose rectangle is known; the
// line's right edge past its last cell.
std::int32_t ColumnX(CEditText& text, std::int32_t column, std::int32_t line, const ReverseRecord& rect) {
  const LayoutCell* cell = text.Lines().GetCell(column, line);
  if (!cell) return column <= 0 ? rect.left : rect.right;
  return std::clamp(rect.left + cell->x, rect.left, rect.right);
}

int BuildRuns(CReverseRegion& region, const CEditLocation& low, std::int32_t lastLine, const CEditLocation* high) {
  CEditText* text = region.Text();
  if (!text) return 0;
  CReverseRectList& list = region.MutableRects();
  list.SetSize(0);
  region.SetResultValue(1);
  for (std::int32_t line = low.line; line <= lastLine; ++line) {
    ReverseRecord rect;
    const int code = region.ComputeLineRect(line, -1, rect);
    if (code == CReverseRegion::kLineFailed) return 0;
    if (code == CReverseRegion::kLineSkipped || rect.IsEmpty()) continue;
    if (line == low.line) rect.left = ColumnX(*text, low.column, line, rect);
    if (high && line == high->line) rect.right = ColumnX(*text, high->column, line, rect);
    if (rect.right > rect.left) list.Add(rect);
  }
  return 1;
}

}  // namespace

int BuildRunRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high) {
  return BuildRuns(region, low, high.line, &high);
}

int BuildToEndRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high) {
  CEditText* text = region.Text();
  if (!text) return 0;
  const std::int32_t end = text->Lines().GetTextEndLine();
  return BuildRuns(region, low, std::max(end, high.line), nullptr);
}

bool BlockCorners(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high, RegionPoint& p,
                  RegionPoint& q) {
  CEditText* text = region.Text();
  ReverseRecord top, bottom;
  if (!text || region.ComputeLineRect(low.line, -1, top) != CReverseRegion::kLineDone ||
      region.ComputeLineRect(high.line, -1, bottom) != CReverseRegion::kLineDone) {
    return false;
  }
  p = {ColumnX(*text, low.column, low.line, top), top.top};
  q = {ColumnX(*text, high.column, high.line, bottom), bottom.bottom};
  return true;
}

int BuildBlockRect(CReverseRegion& region, const RegionPoint& p, const RegionPoint& q) {
  CReverseRectList& list = region.MutableRects();
  list.SetSize(0);
  region.SetResultValue(1);
  ReverseRecord rect;
  rect.left = std::min(p.x, q.x);
  rect.right = std::max(p.x, q.x);
  rect.top = std::min(p.y, q.y);
  rect.bottom = std::max(p.y, q.y);
  if (!rect.IsEmpty()) list.Add(rect);
  return 1;
}

}  // namespace mavo::ovmavo
