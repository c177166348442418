/*
 * Keeps the inverted display of a range in step with a list of page rectangles, using one region
 * primitive per page. SetRange matches runs of the list to existing items by page hint, then
 * updates, removes and appends items, drawing the changes while visible. The rectangles in rects_
 * share their index with the base class's items, so both must grow and shrink together. Drawing
 * inverts, so a second drawing of the same area takes it off again; the order of drawing and
 * storing depends on that. Repainting and hit testing read the same stored rectangles.
 */
#include "editor-control/views/feedback/range_feedback.h"

#include <algorithm>
#include <new>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// The exclusive-or region operation.
constexpr std::int32_t kRegionXor = 3;

WindowRect RectOf(const HintedRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Consecutive entries of one page.
struct PageRun {
  std::int32_t first = 0;
  std::int32_t count = 0;
  // The run's first rectangle; its hint names the page, and it later becomes the item's target.
  HintedRect entry;
};

// Pages 0, 0, 1 give the runs {first 0, count 2} and {first 2, count 1}. Only neighbours are
// joined, so a page that comes back later in the list starts another run.
std::vector<PageRun> RunsOf(const CReverseRectList& range) {
  std::vector<PageRun> runs;
  for (std::int32_t i = 0; i < range.GetCount(); ++i) {
    if (runs.empty() || !(runs.back().entry.hint == range[i].hint)) {
      runs.push_back({i, 1, range[i]});
    } else {
      ++runs.back().count;
    }
  }
  return runs;
}

// A region of rects (page coordinates) cut to limit, made with the canvas's origin on the page.
GciHandle RegionOf(CGciCanvas& canvas, const std::vector<WindowRect>& rects, const WindowRect& limit) {
  // Returns 0 both for no rectangles and for a failed creation; the caller then has no region to
  // draw or delete. A handle other than 0 belongs to the caller, who must pass it to DropRegion.
  GciHandle region = 0;
  if (rects.empty() || !canvas.CreateRectsRegion(rects, &region, &limit, 1)) return 0;
  return region;
}

// Accepts 0 and leaves 0 behind, so it can be called whether or not the region was made.
void DropRegion(CGciCanvas& canvas, GciHandle& region) {
  if (region != 0) static_cast<void>(canvas.DeleteRegion(&region, 1));  // a region the library lost is gone already
  region = 0;
}

}  // namespace

void CRangeFeedback::SetRects(const CReverseRectList& rects) {
  // A page whose rectangles all went empty keeps its old picture until the next change.
  static_cast<void>(SetRange(rects));
}

std::vector<WindowRect> CRangeFeedback::RectsOfPage(const RectHint& page) const {
  for (std::int32_t i = 0; i < ItemCount(); ++i) {
    if (Target(i).hint == page) return rects_[static_cast<std::size_t>(i)];
  }
  return {};
}

// Works in three passes: items whose page is still in the range, items whose page left it, and
// pages that have no item yet. Each pass draws only while the feedback is visible.
int CRangeFeedback::SetRange(const CReverseRectList& range) {
  std::vector<PageRun> runs = RunsOf(range);
  std::vector<std::int32_t> gone;
  for (std::int32_t i = 0; i < ItemCount(); ++i) {
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const PageRun& r) { return r.entry.hint == Target(i).hint; });
    if (it == runs.end()) {
      gone.push_back(i);
      continue;
    }
    // Copied because the erase destroys the element. What is left in runs after this loop are the
    // pages that still need an item.
    const PageRun run = *it;
    runs.erase(it);
    std::vector<WindowRect> rects;
    for (std::int32_t k = run.first; k < run.first + run.count; ++k) {
      if (!range[k].IsEmpty()) rects.push_back(RectOf(range[k]));
    }
    auto* item = dynamic_cast<CGciRectsRgn*>(Item(i));
    // Leaves before this item or its stored rectangles are touched, so both still match what is on
    // the screen.
    if (rects.empty() || !item) return 0;
    // The old rectangles are moved out first, since DrawDifference needs them and reads the new
    // ones from rects_.
    std::vector<WindowRect> before = std::move(rects_[static_cast<std::size_t>(i)]);
    item->SetRects(rects);
    rects_[static_cast<std::size_t>(i)] = std::move(rects);
    SetTarget(i, run.entry);
    if (IsVisible()) DrawDifference(i, before);
  }
  // Backwards, because a removal shifts the later indexes: with items 1 and 3 gone, removing 1
  // first would turn 3 into 2.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
    // Inverting the shown item once more takes it off the screen, which has to happen while the
    // item still exists.
    if (IsVisible()) DrawAll(*it, 1);
    RemoveItems(*it, 1);
  }
  for (const PageRun& run : runs) {
    std::unique_ptr<CGciPrimitive> made = MakeItem();
    auto* item = dynamic_cast<CGciRectsRgn*>(made.get());
    if (!item) return 0;
    std::vector<WindowRect> rects;
    for (std::int32_t k = run.first; k < run.first + run.count; ++k) rects.push_back(RectOf(range[k]));
    item->SetRects(rects);
    // Gets the same index that AppendItem gives the new item, the end of both lists.
    rects_.push_back(std::move(rects));
    AppendItem(std::move(made), run.entry);
    if (IsVisible()) DrawAll(ItemCount() - 1, 1);
  }
  return 1;
}

// With 0 to 10 before and 0 to 15 now, only 10 to 15 is inverted and the common part is left
// alone. The item and rects_ must already hold the new state.
void CRangeFeedback::DrawDifference(std::int32_t i, const std::vector<WindowRect>& before) {
  auto* item = dynamic_cast<CGciRectsRgn*>(Item(i));
  const std::vector<WindowRect>& after = rects_[static_cast<std::size_t>(i)];
  for (platform::HWND pane : PaneWindows()) {
    auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(SheetWindowOf(pane)));
    CGciCanvas* canvas = sheet ? sheet->Canvas() : nullptr;
    if (!canvas || !item) continue;
    WindowRect client;
    static_cast<void>(platform::GetClientRect(sheet->Window(), client));  // a window without one clips to nothing
    SetPaintRect(client);
    GciPoint origin;
    static_cast<void>(canvas->GetOrigin(&origin));  // a refused read leaves 0, 0, which the scroll position is then
    const WindowPoint at = SheetPageOrigin(*sheet, Target(i).hint);
    // Puts the page's origin into the canvas so that page coordinates can be used for the regions.
    // The limit is converted after this, as the conversion depends on the origin; the saved origin
    // returns before anything is drawn.
    canvas->SetOrigin(-at.x, -at.y, 0);
    WindowRect limit = client;
    canvas->DPtoLPRect(&limit);
    GciHandle now = RegionOf(*canvas, after, limit);
    GciHandle old = RegionOf(*canvas, before, limit);
    canvas->SetOrigin(origin.x, origin.y, 0);
    const auto drawWith = [&](GciHandle region) {
      // The region is lent for one drawing and taken back, so the item keeps no handle that
      // DropRegion deletes below.
      item->SetCachedRegion(region);
      static_cast<void>(DrawInSheet(sheet, nullptr, i, 1));  // a sheet that cannot draw shows the range at its next paint
      item->SetCachedRegion(0);
    };
    if (now != 0 && old != 0) {
      GciHandle change = 0;
      if (canvas->CombineRegion(&now, &old, &change, kRegionXor, 1) && change != 0) {
        drawWith(change);
      } else {
        // Without a combined region both are inverted in turn. The overlap is inverted twice and
        // ends as it was, so the final picture equals that of the difference.
        drawWith(old);
        drawWith(now);
      }
      DropRegion(*canvas, change);
    } else if (now != 0 || old != 0) {
      // With a region on one side only, that one is drawn whole.
      drawWith(now != 0 ? now : old);
    }
    DropRegion(*canvas, now);
    DropRegion(*canvas, old);
    SetPaintRect({});
  }
}

int CRangeFeedback::RedrawAfterPaint(CTileSheet* sheet, platform::DeviceContext* dc, const WindowRect* paint) {
  if (!sheet) return 0;
  if (!paint) return CViewFeedback::RedrawAfterPaint(sheet, dc, paint);
  const std::vector<RectHint> visible = SheetVisiblePages(*sheet);
  CGciCanvas* canvas = sheet->Canvas();
  if (visible.empty() || !canvas) return 0;
  bool touched = false;
  // One touched rectangle is enough, since the base class then does the redrawing.
  for (std::int32_t i = 0; i < ItemCount() && !touched; ++i) {
    if (std::find(visible.begin(), visible.end(), Target(i).hint) == visible.end()) continue;
    const WindowPoint at = SheetPageOrigin(*sheet, Target(i).hint);
    const WindowPoint a = sheet->ToSheetPoint({paint->left, paint->top});
    const WindowPoint b = sheet->ToSheetPoint({paint->right, paint->bottom});
    const WindowPoint o = sheet->ToSheetPoint(at);
    // The painted corners relative to the page's origin, in page units.
    WindowRect onPage = platform::NormalizeRect({a.x - o.x, a.y - o.y, b.x - o.x, b.y - o.y});
    // The margin of one unit makes a rectangle that merely adjoins the paint count: a paint from
    // 100 to 200 is tested as 99 to 201 and so meets a rectangle starting at 200.
    onPage = {onPage.left - 1, onPage.top - 1, onPage.right + 1, onPage.bottom + 1};
    if (onPage.IsEmpty()) continue;
    for (const WindowRect& r : rects_[static_cast<std::size_t>(i)]) {
      if (!platform::IntersectRects(onPage, r).IsEmpty()) touched = true;
    }
  }
  // A paint away from the range wiped nothing of it: drawing it again would take it off.
  return touched ? CViewFeedback::RedrawAfterPaint(sheet, dc, paint) : 0;
}

// Left and top belong to a rectangle, right and bottom do not: for 2000 to 12000, x 2000 hits and
// 12000 misses. On a miss hit stays unchanged.
int CRangeFeedback::HitTest(const HintedPoint& point, FeedbackHit& hit) {
  for (std::int32_t i = 0; i < ItemCount(); ++i) {
    if (!(Target(i).hint == point.hint)) continue;
    for (const WindowRect& r : rects_[static_cast<std::size_t>(i)]) {
      if (r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom) {
        hit.code = kHitRange;
        return 1;
      }
    }
  }
  return 0;
}

// Returns null when the mode, pen or brush is missing or the allocation fails; SetRange then finds
// no item to append and returns 0.
std::unique_ptr<CGciPrimitive> CRangeFeedback::MakeItem() {
  GciPrimitiveDesc desc;
  desc.mode = GetMode();
  desc.pen = GetPen();
  desc.brush = GetBrush();
  desc.fill = 1;
  desc.outline = 0;
  if (!desc.mode || !desc.pen || !desc.brush) return nullptr;
  return std::unique_ptr<CGciPrimitive>(new (std::nothrow) CGciRectsRgn(desc));
}

// The target names the page only: the rectangles clip themselves to the window.
int CRangeFeedback::SetClip(CGciCanvas& canvas, const WindowRect*) { return CViewFeedback::SetClip(canvas, nullptr); }

void CRangeFeedback::RemoveItems(std::int32_t first, std::int32_t count) {
  const std::int32_t n = ItemCount();
  if (first >= 0 && first < n) {
    // A negative count means up to the end, and a count that is too large is cut: of 5 items,
    // first 3 and count 4 erase 3 and 4. The base class removes its items afterwards, as n must
    // still be the old number here.
    const std::int32_t end = count < 0 ? n : std::min(n, first + count);
    rects_.erase(rects_.begin() + first, rects_.begin() + end);
  }
  CViewFeedback::RemoveItems(first, count);
}

void CRangeFeedback::PreparePen(const ViewSettings&) {
  // White has all colour bits set, so combining it by exclusive-or flips each bit of the pixel
  // below.
  if (CGciBrush* brush = GetBrush()) brush->colour = kWhite;
}

}  // namespace mavo::ovmavo
