// What the figure frames ask of the page layout: the column under a point,
// an area's content, whether a frame may stand at a point, and whether a
// range of text on several pages meets any frame.

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {
// The clamped point stays this far inside the body's right and bottom edges.
constexpr std::int32_t kInsideEdge = 3;

// The right and bottom edges lie outside, so a point on an edge shared by two columns falls in one
// alone: with columns 0 to 100 and 100 to 200, x = 100 is in the second.
bool Holds(const AreaRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Rectangles meet when neither lies wholly beyond the other on either axis.
bool Meet(const AreaRect& a, const AreaRect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do meet, unlike the points
  // tested by Holds.
  return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

bool HoldsFigure(CLayoutArea& a) {
  if (a.Kind() == CLayoutArea::kFigure) return true;
  bool found = false;
  for (AreaList* l : {&a.GetFrontList(), &a.GetBackList()}) {
    // Once a figure is known the flag skips any further descent.
    l->ForEach([&](CLayoutArea* c) { found = found || HoldsFigure(*c); });
  }
  return found;
}

bool Within(const AreaRect& inner, const AreaRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
}  // namespace

// The point is first pulled into the body, so one in the page margin still gives a column. With
// content from 100 to 500 across, x = 700 becomes 497.
CLayoutArea* CALayoutManager::FindColumnAtPoint(std::int32_t page, std::int32_t x, std::int32_t y) const {
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  if (!body) return nullptr;
  const AreaRect c = body->GetContentRect();
  // The inner max keeps the upper bound from falling below the lower one in a body narrower than
  // kInsideEdge, where std::clamp has no defined result.
  x = std::clamp(x, c.left, std::max(c.left, ClampedSub(c.right, kInsideEdge)));
  y = std::clamp(y, c.top, std::max(c.top, ClampedSub(c.bottom, kInsideEdge)));
  CLayoutArea* found = nullptr;
  CLayoutArea* column = nullptr;  // the last column met, the one before a gap
  body->GetFrontList().ForEach([&](CLayoutArea* child) {
    const bool gap = child->Kind() == CLayoutArea::kColumnGap;
    // A point in a gap answers with the column before the gap. If none came before, found stays
    // null and the first child is returned below.
    if (Holds(child->GetAbsoluteRect(), x, y)) found = gap ? column : child;
    if (!gap) column = child;
  });
  return found ? found : body->GetFrontList().Front();
}

// When no such area is on the page, out keeps its old value.
int CALayoutManager::GetKindAreaContentRect(std::int32_t page, std::int32_t kind, std::int32_t owner,
                                            AreaRect& out) const {
  const CLayoutArea* area = FindAreaOnPageByKind(page, kind, owner);
  if (!area) return 0;
  out = area->GetContentRect();
  return 1;
}

// An area without a flow, or whose last line carries no break, takes a frame anywhere. With a
// break line at top 400 and a span of 20, offset 419 is accepted and 420 refused.
bool CALayoutManager::AcceptsFrameAt(const CLayoutArea& area, std::int32_t x, std::int32_t y) const {
  const CTextFlow* flow = area.GetFlow();
  const CLayoutLine* last = flow ? flow->GetLine(area.GetLastLine()) : nullptr;
  constexpr std::uint32_t kBreakLine = CLayoutLine::kBreak11 | CLayoutLine::kBreak12 | CLayoutLine::kBreak13;
  if (!last || !last->Has(kBreakLine)) return true;
  // After a break nothing more goes into the area: only points above the break's end.
  const AreaRect r = area.GetContentRect();
  // Vertical lines advance leftwards from the right edge, so the offset is measured from there.
  const std::int64_t offset = area.IsVerticalArea() ? std::int64_t{r.right} - x : std::int64_t{y} - r.top;
  return offset < std::int64_t{last->top} + last->GetLineSpan();
}

bool CALayoutManager::BlocksRange(const CLayoutArea& area, const AreaRect& range) const {
  if (!area.IsFrameKind() || area.Kind() == CLayoutArea::kFigure) return false;
  AreaRect r = area.GetAbsoluteRect();
  const std::int32_t margin = frames_ ? frames_->GetTextMargin(area.GetAreaRef().owner) : 0;
  const CLayoutArea* parent = area.GetParent();
  // The margin widens the frame along the lines: up and down in a vertical parent, sideways
  // otherwise and for a frame without a parent. A frame from 200 to 300 with margin 10 blocks from
  // 190 to 310.
  if (parent && parent->IsVerticalArea()) {
    r.top = ClampedSub(r.top, margin);
    r.bottom = ClampedAdd(r.bottom, margin);
  } else {
    r.left = ClampedSub(r.left, margin);
    r.right = ClampedAdd(r.right, margin);
  }
  if (!Meet(range, r)) return false;
  // A frame holding the whole range in its own text is where the text goes.
  return !(InsideParent(area) && Within(range, area.GetContentRect()));
}

// A top-level area has nothing to stick out of and counts as inside.
bool CALayoutManager::InsideParent(const CLayoutArea& area) const {
  const CLayoutArea* parent = area.GetParent();
  if (!parent) return true;
  return Within(area.GetAbsoluteRect(), parent->GetAbsoluteRect());
}

bool CALayoutManager::SubtreeClear(CLayoutArea& area, const AreaRect& range) const {
  if (BlocksRange(area, range)) return false;
  bool clear = true;
  // Children are tested even when the area itself does not block, since a frame nested in it may.
  // The back list is not walked.
  area.GetFrontList().ForEach([&](CLayoutArea* child) { clear = clear && SubtreeClear(*child, range); });
  return clear;
}

// Follows the text from the area ref on page p1, one page and one area of the flow per turn, and
// returns 0 at the first obstacle. The answer is 1 when there is no start area or the flow has no
// further one.
int CALayoutManager::IsRangeClearOfFrames(const AreaRef& ref, std::int32_t p1, std::int32_t x1, std::int32_t y1,
                                          std::int32_t p2, std::int32_t x2, std::int32_t y2) {
  CLayoutArea* a = FindAreaOnPage(p1, ref);
  for (std::int32_t i = a ? p1 : 0; a && i <= p2; ++i) {
    AreaRect r = a->GetContentRect();
    if (a->IsVerticalArea()) {
      r.top = y1;
      r.bottom = y2;
      // The two points cut the range on the first and last pages alone. With p1 = 2 and p2 = 4,
      // page 3 is tested from edge to edge.
      if (i == p1) r.right = x1;
      if (i == p2) r.left = x2;
    } else {
      r.left = x1;
      r.right = x2;
      if (i == p1) r.top = y1;
      if (i == p2) r.bottom = y2;
    }
    const AreaRef own = a->GetAreaRef();
    const LayoutPage* page = GetPage(i);
    if (!page || !page->areas) return 0;
    bool clear = true;
    // This pass covers frames standing on the page itself; those within the text area are tested
    // through its subtree below.
    page->areas->ForEach([&](CLayoutArea* top) { clear = clear && (!top->IsFrameKind() || SubtreeClear(*top, r)); });
    if (!clear) return 0;
    CLayoutArea* shown = FindAreaOnPage(i, own);
    if (!shown || !InsideParent(*shown) || !SubtreeClear(*shown, r)) return 0;
    CTextFlow* flow = a->GetFlow();
    a = flow ? FindAreaOfLine(flow, ClampedAdd(a->GetLastLine(), 1)) : nullptr;
  }
  return 1;
}

// The kind sets the scope: 1 asks the frame store without looking at areas, 2 searches both layers
// of a page, 3 searches the given area's subtree.
int CALayoutManager::HasFigureArea(int kind, std::int32_t page, CLayoutArea* area) const {
  switch (kind) {
    case 1:
      return frames_ && frames_->HasFigures() ? 1 : 0;
    case 2: {
      const LayoutPage* r = GetPage(page);
      bool found = false;
      for (AreaList* list : {r ? r->areas.get() : nullptr, r ? r->secondLayer.get() : nullptr}) {
        if (list) list->ForEach([&](CLayoutArea* a) { found = found || HoldsFigure(*a); });
      }
      return found ? 1 : 0;
    }
    case 3:
      return area && HoldsFigure(*area) ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace mavo::ovmavo
