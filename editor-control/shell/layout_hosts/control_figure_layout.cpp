/*
 * Answers where a figure may go and places its area, by asking the layout manager and copying what
 * it finds into plain values. Callers so hold a page number and an area reference, not a layout
 * pointer. The layout manager is fetched through the stored getter on each request, and without
 * one the answer is false, 0 or null. Placing a figure looks its area up again from the copied
 * page and reference, so an area no longer found there is refused.
 */
#include "editor-control/shell/layout_hosts/control_figure_layout.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"

namespace mavo::ovmavo {
namespace {

AreaRef ToAreaRef(const FigureAreaRef& r) { return AreaRef{r.kind, r.owner, r.id1, r.id2, r.id3}; }

// out is written only when an area was found; on null it keeps what the caller had in it.
bool Describe(const CLayoutArea* a, std::int32_t page, FigureArea& out) {
  if (!a) return false;
  const AreaRef& r = a->GetAreaRef();
  const AreaRect c = a->GetContentRect();
  out.page = page;
  out.ref = FigureAreaRef{r.kind, r.owner, r.id1, r.id2, r.id3};
  out.content = platform::WindowRect{c.left, c.top, c.right, c.bottom};
  out.vertical = a->IsVerticalArea();
  return true;
}

}  // namespace

CLayoutArea* ControlFigureLayout::Find(const FigureArea& area) const {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  return layout ? layout->FindAreaOnPage(area.page, ToAreaRef(area.ref)) : nullptr;
}

bool ControlFigureLayout::ColumnAtPoint(std::int32_t page, std::int32_t x, std::int32_t y, FigureArea& out) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  return layout && Describe(layout->FindColumnAtPoint(page, x, y), page, out);
}

bool ControlFigureLayout::AreaOfKind(std::int32_t page, std::int32_t kind, std::int32_t owner, FigureArea& out) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  return layout && Describe(layout->FindAreaOnPageByKind(page, kind, owner), page, out);
}

bool ControlFigureLayout::AreaByRef(std::int32_t page, const FigureAreaRef& ref, FigureArea& out) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  return layout && Describe(layout->FindAreaOnPage(page, ToAreaRef(ref)), page, out);
}

bool ControlFigureLayout::AcceptsFrameAt(const FigureArea& area, std::int32_t x, std::int32_t y) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  const CLayoutArea* a = Find(area);
  return layout && a && layout->AcceptsFrameAt(*a, x, y);
}

int ControlFigureLayout::PlaceFigure(std::int32_t frameId, const FigureArea& area, const platform::WindowRect& rect) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  CLayoutArea* anchor = Find(area);
  if (!layout || !anchor) return 0;
  // The layout keeps a frame's rectangle from its anchor's content origin.
  const AreaRect origin = anchor->GetContentRect();
  // With a content origin of (100, 200) the page rectangle 150, 260, 350, 460 becomes 50, 60, 250,
  // 260.
  const AreaRect local{ClampedSub(rect.left, origin.left), ClampedSub(rect.top, origin.top),
                       ClampedSub(rect.right, origin.left), ClampedSub(rect.bottom, origin.top)};
  // The frame is tied to the area's first line, wherever in the area the rectangle lies.
  return layout->PlaceFrameArea(frameId, anchor, area.page, anchor->GetFirstLine(), local);
}

int ControlFigureLayout::RemoveFigure(std::int32_t frameId) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  return layout ? layout->RemoveFrameArea(frameId) : 0;
}

bool ControlFigureLayout::AreaOfFrame(std::int32_t frameId, FigureArea& out) {
  CALayoutManager* layout = layout_ ? layout_() : nullptr;
  const CLayoutArea* a = layout ? layout->FindFrameArea(frameId) : nullptr;
  // An area in hand proves that layout is not null, so testing it first guards the call on layout.
  return a && Describe(a, layout->FindPageOfArea(a->GetAreaRef()), out);
}

}  // namespace mavo::ovmavo
