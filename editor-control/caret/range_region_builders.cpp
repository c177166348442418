#include "editor-control/caret/range_region_builders.h"

#include <algorithm>
#include <iterator>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/layout/line_box.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kMainPart = 0;
// A run from the line's start, or to its end.
constexpr std::int32_t kLineEdge = -1;

// The page x where a column starts on a line whose rectangle is known; the
// line's right edge past its last cell.
std::int32_t ColumnX(CEditText& text, std::int32_t column, std::int32_t line, const ReverseRecord& rect) {
  const LayoutCell* cell = text.Lines().GetCell(column, line);
  if (!cell) return column <= 0 ? rect.left : rect.right;
  return std::clamp(rect.left + cell->x, rect.left, rect.right);
}

// The page x where a line's text ends: the start of its last cell (its
// break or the text's end mark); its right edge without cells.
std::int32_t TextEndX(CReverseRegion& region, std::int32_t line, const ReverseRecord& rect) {
  CLineTable& lines = region.Text()->Lines();
  const LayoutCell* last = lines.GetCell(lines.LastCellIndex(line), line);
  if (!last) return rect.right;
  return std::clamp(rect.left + last->x, rect.left, rect.right);
}

// Where a line's run starts and ends: a column, or the line's edge.
struct RunRole {
  std::int32_t from = kLineEdge;
  std::int32_t to = kLineEdge;
  friend bool operator==(const RunRole&, const RunRole&) = default;
};

RunRole RoleOf(std::int32_t line, std::int32_t first, std::int32_t firstColumn, std::int32_t last,
               std::int32_t lastColumn) {
  return {line == first ? firstColumn : kLineEdge, line == last ? lastColumn : kLineEdge};
}

// One line's run record; a line left out or not shown gives an empty one, so
// that the list keeps one record a line.
bool RunRecord(CReverseRegion& region, std::int32_t line, RunRole role, ReverseRecord& out) {
  const int code = region.ComputeLineRect(line, region.FixedPage(), out);
  if (code == CReverseRegion::kLineFailed) return false;
  if (code == CReverseRegion::kLineSkipped || out.IsEmpty()) {
    out = ReverseRecord{out.left, out.top, out.left, out.top, out.hint};
    return true;
  }
  CEditText& text = *region.Text();
  const ReverseRecord whole = out;
  if (role.from != kLineEdge) out.left = ColumnX(text, role.from, line, whole);
  if (role.to != kLineEdge) out.right = ColumnX(text, role.to, line, whole);
  out.right = std::max(out.right, out.left);
  return true;
}

int BuildRunsAfresh(CReverseRegion& region, std::int32_t a, std::int32_t fc, std::int32_t b, std::int32_t lc) {
  CReverseRectList& list = region.MutableRects();
  list.SetSize(0);
  for (std::int32_t line = a; line <= b; ++line) {
    ReverseRecord rect;
    if (!RunRecord(region, line, RoleOf(line, a, fc, b, lc), rect)) return 0;
    list.Add(rect);
  }
  region.SetCovered(a, b, fc, lc);
  return 1;
}

}  // namespace

int BuildRunRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high) {
  if (!region.Text()) return 0;
  CReverseRectList& list = region.MutableRects();
  const std::int32_t a = low.line;
  const std::int32_t b = high.line;
  const std::int32_t fc = low.column;
  if (a == b) {
    // Within one line: one rectangle, its end no further than the line's columns.
    const std::int32_t lc = std::min(high.column, region.GetColumnCount(a));
    return BuildRunsAfresh(region, a, fc, b, lc);
  }
  const std::int32_t lc = high.column;
  const std::int32_t pa = region.FirstLine();
  const std::int32_t pb = region.LastLine();
  const bool kept = pa >= 0 && pb >= pa && list.GetCount() == pb - pa + 1;
  if (!kept || b < pa || pb < a) return BuildRunsAfresh(region, a, fc, b, lc);
  // Drop the lines that left the range, then measure those that came in.
  if (a > pa) list.RemoveAt(0, a - pa);
  if (b < pb) list.RemoveAt(list.GetCount() - (pb - b), pb - b);
  const std::int32_t oa = std::max(a, pa);
  const std::int32_t ob = std::min(b, pb);
  ReverseRecord rect;
  for (std::int32_t line = oa - 1; line >= a; --line) {
    if (!RunRecord(region, line, RoleOf(line, a, fc, b, lc), rect)) return 0;
    list.InsertAt(0, rect);
  }
  for (std::int32_t line = ob + 1; line <= b; ++line) {
    if (!RunRecord(region, line, RoleOf(line, a, fc, b, lc), rect)) return 0;
    list.Add(rect);
  }
  // A kept line changes only where it was or becomes an end of the range.
  const std::int32_t ends[] = {pa, pb, a, b};
  for (std::size_t i = 0; i < std::size(ends); ++i) {
    const std::int32_t line = ends[i];
    if (line < oa || line > ob || std::find(ends, ends + i, line) != ends + i) continue;
    const RunRole now = RoleOf(line, a, fc, b, lc);
    if (now == RoleOf(line, pa, region.FirstColumn(), pb, region.LastColumn())) continue;
    if (!RunRecord(region, line, now, rect)) return 0;
    list[line - a] = rect;
  }
  region.SetCovered(a, b, fc, lc);
  return 1;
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

int BuildBlockRect(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high, const RegionPoint& p,
                   const RegionPoint& q) {
  if (!region.Text()) return 0;
  CReverseRectList& list = region.MutableRects();
  list.SetSize(0);
  const std::int32_t left = std::min(p.x, q.x);
  const std::int32_t right = std::max(p.x, q.x);
  for (std::int32_t line = std::min(low.line, high.line); line <= std::max(low.line, high.line); ++line) {
    ReverseRecord rect;
    const int code = region.ComputeLineRect(line, region.FixedPage(), rect);
    if (code == CReverseRegion::kLineFailed) return 0;
    if (code == CReverseRegion::kLineSkipped || rect.IsEmpty()) continue;
    // The far edge stops at the line's text end; a line short of the near edge shows nothing.
    const std::int32_t lineEnd = TextEndX(region, line, rect);
    rect.left = left;
    rect.right = std::min(right, lineEnd);
    if (rect.right > rect.left) list.Add(rect);
  }
  region.SetCovered(std::min(low.line, high.line), std::max(low.line, high.line), left, right);
  return 1;
}

int BuildToEndRects(CReverseRegion& region, const CEditLocation& low, const CEditLocation& high) {
  CEditText* text = region.Text();
  if (!text || !text->SelectPart(low.PartNumber())) return 0;
  region.Reset();  // the marks go with the rectangles
  CReverseRectList& list = region.MutableRects();
  CLineTable& lines = text->Lines();
  const bool main = low.PartNumber() == kMainPart;
  const std::int32_t textEnd = lines.GetTextEndLine();
  std::int32_t last = textEnd;
  if (main) {
    // The main text may be long: lines not laid out yet are left for later.
    region.SetResultValue(1);
    region.EnsureLineMarks();
    const std::int32_t endPage = text->GetPageOfLine(std::max(high.line, low.line));
    const std::int32_t pageLast = endPage >= 0 ? text->GetPageLastLine(endPage) : -1;
    if (pageLast >= 0) last = std::min(std::max(pageLast, high.line), textEnd);
  }
  bool skipped = false;
  std::int32_t line = std::max(low.line, 0);
  for (; line <= last; ++line) {
    if (lines.IsLineMissing(line)) break;
    ReverseRecord rect;
    const int code = region.ComputeLineRect(line, region.FixedPage(), rect);
    if (code == CReverseRegion::kLineFailed) return 0;
    if (code == CReverseRegion::kLineSkipped) {
      skipped = true;
      continue;
    }
    if (!rect.IsEmpty()) list.Add(rect);
    if (main) region.MarkLine(line);
  }
  region.SetCovered(std::max(low.line, 0), line - 1, 0, -1);
  if (main && !skipped && line > textEnd) region.SetResultValue(0);
  return 1;
}

int BuildPieceRects(CReverseRegion& region, const std::vector<RegionPiece>& pieces) {
  CEditText* text = region.Text();
  if (!text || !text->SelectPart(region.PartNumber())) return 0;
  CReverseRectList& list = region.MutableRects();
  list.SetSize(0);
  for (const RegionPiece& piece : pieces) {
    CEditLocation from, to;
    if (!from.SetFromPosition(*text, piece.start, false) || !to.SetFromPosition(*text, piece.end, true)) return 0;
    if (piece.line >= 0) from.line = std::max(from.line, piece.line);
    if (piece.endLine >= 0) to.line = std::min(to.line, piece.endLine);
    for (std::int32_t line = from.line; line <= to.line; ++line) {
      ReverseRecord rect;
      RunRole role{line == from.line ? from.column : kLineEdge, line == to.line ? to.column : kLineEdge};
      if (!RunRecord(region, line, role, rect)) return 0;
      if (!rect.IsEmpty()) list.Add(rect);
    }
  }
  return 1;
}

}  // namespace mavo::ovmavo
