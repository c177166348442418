/*
 * Draws overlay items by exclusive-or, so the same drawing puts an item on the window and takes it
 * off; visible_ records which of the two comes next. Show, Hide and the setters go through
 * DrawAll, which finds the sheet in each pane and calls DrawInSheet; a paint enters there directly
 * with its rectangle. DrawInSheet then sets origin and clip, draws and resets the clip for each
 * item and matching page. items_ and targets_ run in parallel by index. What changes an item's
 * look or place must first draw it off in its old state.
 */
#include "editor-control/views/feedback/view_feedback.h"

#include <algorithm>
#include <new>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/paper_layout.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// The brush colour of a solid feedback fill.
constexpr COLORREF kFeedbackBrushColour = 0xFBFFFF;

// Null for a sheet of another type or one without a position map; the callers then use paper
// numbers as page numbers.
PaperLayout* LayoutOf(CTileSheet& sheet) {
  auto* vant = dynamic_cast<CVantSheet*>(&sheet);
  return vant && vant->PositionMap() ? vant->PositionMap()->Layout() : nullptr;
}

// An item draws on the sheet's canvas and clips to its client area.
class SheetCanvasWindow final : public CanvasWindow {
 public:
  explicit SheetCanvasWindow(CTileSheet& sheet) : sheet_(sheet) {}
  CGciCanvas* GetCanvas() const override { return sheet_.Canvas(); }
  GciRect GetClientRect() const override {
    WindowRect client;
    static_cast<void>(platform::GetClientRect(sheet_.Window(), client));  // a window without one clips to nothing
    return client;
  }

 private:
  CTileSheet& sheet_;
};

}  // namespace

bool HintedContains(const HintedRect& rect, const HintedPoint& point) {
  if (!(rect.hint == point.hint)) return false;
  if (rect.IsEmpty()) return true;
  return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

std::vector<RectHint> SheetVisiblePages(CTileSheet& sheet) {
  // A draft text sheet shows its part's one plane, the notes' marked as such.
  if (const auto* draft = dynamic_cast<const CADraftSheet*>(&sheet)) return {{draft->IsFootnoteTile() ? 1 : 0, 0}};
  std::vector<std::int32_t> papers;
  sheet.GetVisiblePages(papers);
  PaperLayout* layout = LayoutOf(sheet);
  std::vector<RectHint> pages;
  for (std::int32_t paper : papers) {
    const std::int32_t first = layout ? layout->GetPaperFirstPage(paper) : -1;
    if (first < 0) {
      pages.push_back({0, paper});
      continue;
    }
    // A paper can hold several pages: with first page 4 and a count of 2, pages 4 and 5 are
    // listed. A count of 0 still lists the first page.
    const std::int32_t count = std::max(layout->GetPaperPageCount(paper), 1);
    for (std::int32_t k = 0; k < count; ++k) pages.push_back({0, first + k});
  }
  return pages;
}

WindowPoint SheetPageOrigin(CTileSheet& sheet, const RectHint& page) {
  PaperLayout* layout = LayoutOf(sheet);
  // The way back from page to paper, because the sheet places papers, not pages. If no paper is
  // found the page number is used as it is.
  const std::int32_t paper = layout ? layout->GetPaperOfPage(page.page) : page.page;
  return sheet.PageToClient(DrawHint{page.footnoteInDraft, paper >= 0 ? paper : page.page}, 0, 0);
}

bool OverlayOff(const ViewSettings& settings) { return (settings.Current().flags & kRedrawSuspended) != 0; }

CViewFeedback::CViewFeedback(CTileManager* tiles, std::int32_t sheetId, platform::HWND restrictedPane)
    : tiles_(tiles), sheetId_(sheetId), restricted_(restrictedPane) {}

CViewFeedback::~CViewFeedback() = default;

void CViewFeedback::Show() {
  // Drawing a second time would erase the items, so a repeated Show must stop here.
  if (visible_) return;
  DrawAll(0, -1);
  visible_ = true;
}

void CViewFeedback::Hide() {
  if (!visible_) return;
  DrawAll(0, -1);
  visible_ = false;
}

int CViewFeedback::RedrawAfterPaint(CTileSheet* sheet, platform::DeviceContext* dc, const WindowRect* paint) {
  if (!visible_ || drawing_) return 0;
  // SetClip reads this rectangle during the drawing. Outside it the items are still on the window,
  // and drawing there again would remove them. It is emptied afterwards so that later drawings are
  // not cut to it.
  if (paint) paintRect_ = *paint;
  const int drawn = DrawInSheet(sheet, dc, 0, -1);
  paintRect_ = {};
  return drawn;
}

int CViewFeedback::HitTest(const HintedPoint&, FeedbackHit&) { return 0; }

int CViewFeedback::SetLineStyle(std::int32_t style) {
  if (style == lineStyle_) return 1;
  // Taken off in the old style before the change; erasing in the new one would leave pixels
  // behind.
  if (visible_) DrawAll(0, -1);
  lineStyle_ = style;
  if (visible_) DrawAll(0, -1);
  return 1;
}

int CViewFeedback::SetPageRepeat(std::int32_t mode) {
  if (mode == pageRepeat_) return 1;
  if (visible_) DrawAll(0, -1);
  pageRepeat_ = mode;
  if (visible_) DrawAll(0, -1);
  return 1;
}

CGciMode* CViewFeedback::GetMode() {
  // A failed allocation gives null instead of an exception, and the next call tries again.
  if (!mode_) mode_.reset(new (std::nothrow) CGciMode{kRopXor, 1, 0, kWhite});
  return mode_.get();
}

CGciPen* CViewFeedback::GetPen() {
  if (!pen_) pen_.reset(new (std::nothrow) CGciPen(lineStyle_ == 1 ? 2 : 0, 1, kWhite));
  return pen_.get();
}

CGciBrush* CViewFeedback::GetBrush() {
  if (!brush_) brush_.reset(new (std::nothrow) CGciBrush(kFeedbackBrushColour));
  return brush_.get();
}

void CViewFeedback::ClampPoint(HintedPoint& out, std::int32_t x, std::int32_t y) const {
  out.x = x;
  out.y = y;
  // Empty bounds mean no limit. Otherwise the edges are allowed values: with bounds from 0 to
  // 1000, x 1200 becomes 1000. The page in out.hint is left as it was.
  if (bounds_.IsEmpty()) return;
  out.x = std::clamp(x, bounds_.left, std::max(bounds_.left, bounds_.right));
  out.y = std::clamp(y, bounds_.top, std::max(bounds_.top, bounds_.bottom));
}

int CViewFeedback::SetClip(CGciCanvas& canvas, const WindowRect* itemClip) {
  WindowRect paint;
  if (!paintRect_.IsEmpty()) {
    GciRect device = paintRect_;
    // The paint rectangle is in client pixels and the item's clip in page units, so it is
    // converted before the two are intersected. This goes through the canvas, which must already
    // have its device and the page's origin.
    canvas.DPtoLPRect(&device, &paint);
  }
  const bool hasPaint = !paint.IsEmpty();
  const bool hasItem = itemClip && !itemClip->IsEmpty();
  if (!hasPaint && !hasItem) return 0;
  WindowRect clip = hasPaint ? paint : *itemClip;
  if (hasPaint && hasItem) clip = platform::IntersectRects(paint, *itemClip);
  // Edges included: a piece's side on its area's border is drawn.
  canvas.PushClipRect(&clip, 0, kClipLibrary, 1);
  clipSet_ = true;
  return 1;
}

void CViewFeedback::DrawItem(CTileSheet& sheet, std::int32_t index) {
  CGciCanvas* canvas = sheet.Canvas();
  CGciPrimitive* item = index >= 0 && index < ItemCount() ? Item(index) : nullptr;
  if (!canvas || !item) return;
  const SheetCanvasWindow window(sheet);
  item->Begin(*canvas);
  item->Draw(window);
  item->End(*canvas);
}

void CViewFeedback::ResetClip(CGciCanvas& canvas) {
  // SetClip may have pushed nothing, and popping then would take away a clip that belongs to
  // someone else.
  if (!clipSet_) return;
  canvas.PopClip(kClipLibrary);
  clipSet_ = false;
}

int CViewFeedback::DrawInSheet(CTileSheet* sheet, platform::DeviceContext* dc, std::int32_t first,
                               std::int32_t count) {
  if (drawing_ || !sheet) return 0;
  const platform::HWND pane = platform::GetParent(sheet->Window());
  if (restricted_ && pane != restricted_) return 0;
  const CTileChild* child = CTileChild::FromWindow(pane);
  static const ViewSettings kDefault;
  const ViewSettings& settings = child ? child->Settings() : kDefault;
  if (OverlayOff(settings)) return 0;
  CGciCanvas* canvas = sheet->Canvas();
  if (!canvas) return 0;
  // Feedback goes on the window, never into an offscreen image that is copied later.
  auto* vant = dynamic_cast<CVantSheet*>(sheet);
  std::unique_ptr<platform::DeviceContext> own;
  if (!dc || (vant && vant->HasOffscreenBuffer() && vant->OffscreenDC() != dc)) {
    if (vant) vant->ReleaseOffscreenBuffer();
    // own keeps this device alive until the function returns, which is after the canvas has let go
    // of it below.
    own = platform::DeviceContext::ForWindow(sheet->Window());
    dc = own.get();
    if (!dc) return 0;
  }
  // With the buffer attached the canvas already has its device, so it is neither attached here nor
  // detached at the end.
  const bool bind = !(vant && vant->IsBufferAttached());
  if (bind && !canvas->AttachDC(dc)) return 0;
  PreparePen(settings);
  const std::int32_t repeat = settings.ScreenType() != kScreenDraft ? pageRepeat_ : 0;
  const std::vector<RectHint> visible = SheetVisiblePages(*sheet);
  const std::int32_t last = count < 0 ? ItemCount() : first + count;
  GciPoint origin;
  static_cast<void>(canvas->GetOrigin(&origin));  // a refused read leaves 0, 0, which the scroll position is then
  std::vector<RectHint> pages;
  // last is counted from first as given, before it is raised to 0: first -2 with count 3 draws
  // item 0 alone.
  for (std::int32_t i = std::max(first, 0); i < last && i < targets_.GetCount() && i < ItemCount(); ++i) {
    MatchPages(visible, targets_[i].hint, repeat, pages);
    const HintedRect& target = targets_[i];
    const WindowRect clip{target.left, target.top, target.right, target.bottom};
    for (const RectHint& page : pages) {
      const WindowPoint at = SheetPageOrigin(*sheet, page);
      // For a page whose origin is at client pixel 40, 25 the canvas origin becomes -40, -25, so
      // page position 0, 0 lands on that pixel. It has to precede SetClip, whose rectangles are in
      // page units, and the saved origin is put back after each page.
      canvas->SetOrigin(-at.x, -at.y, 0);
      SetClip(*canvas, target.IsEmpty() ? nullptr : &clip);
      DrawItem(*sheet, i);
      ResetClip(*canvas);
      canvas->SetOrigin(origin.x, origin.y, 0);
    }
  }
  if (bind) static_cast<void>(canvas->DetachDC());  // the device goes whatever the canvas answers
  return 1;
}

void CViewFeedback::RemoveItems(std::int32_t first, std::int32_t count) {
  const std::int32_t n = ItemCount();
  if (first < 0 || first >= n) return;
  // The end is cut to the list: with 5 items, first 3 and count 10, items 3 and 4 go. Visible
  // items must be drawn off beforehand, since their shapes are gone afterwards.
  const std::int32_t end = count < 0 ? n : std::min(n, first + count);
  items_.erase(items_.begin() + first, items_.begin() + end);
  targets_.RemoveAt(first, std::min(end, targets_.GetCount()) - first);
}

void CViewFeedback::MatchPages(const std::vector<RectHint>& visible, const RectHint& hint, std::int32_t mode,
                               std::vector<RectHint>& out) {
  out.clear();
  switch (mode) {
    case 0:
      if (std::find(visible.begin(), visible.end(), hint) != visible.end()) out.push_back(hint);
      return;
    case 1:
      for (const RectHint& page : visible) {
        // For a hint on page 3 with pages 2 to 5 visible, pages 3 and 5 are taken.
        if ((page.page & 1) == (hint.page & 1)) out.push_back(page);
      }
      return;
    case 2: out = visible; return;
    default: return;
  }
}

std::vector<platform::HWND> CViewFeedback::PaneWindows() const {
  std::vector<platform::HWND> panes;
  if (!tiles_) return panes;
  for (CTileChild* pane = tiles_->GetFirstPane(); pane; pane = tiles_->GetNextPane(pane)) panes.push_back(pane->Window());
  return panes;
}

platform::HWND CViewFeedback::SheetWindowOf(platform::HWND pane) const {
  const CTileChild* child = CTileChild::FromWindow(pane);
  // The handle is looked up afresh, so one that no longer belongs to a pane is skipped.
  if (!child || OverlayOff(child->Settings())) return {};
  return platform::GetDlgItem(pane, sheetId_);
}

void CViewFeedback::DrawAll(std::int32_t first, std::int32_t count) {
  if (drawing_) return;
  for (platform::HWND pane : PaneWindows()) {
    const platform::HWND window = SheetWindowOf(pane);
    if (!window) continue;
    if (auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(window))) {
      static_cast<void>(DrawInSheet(sheet, nullptr, first, count));  // a sheet that cannot draw shows it at its next paint
    } else {
      // The window is not a tile sheet that can be drawn on from here, so it is asked to repaint
      // itself.
      platform::InvalidateRect(window, nullptr, false);
    }
  }
}

// The target is a copy: it may be one of the list's own records, which the insert moves.
void CViewFeedback::InsertItem(std::int32_t index, std::unique_ptr<CGciPrimitive> item, HintedRect target) {
  // An index past the end appends: 9 in a list of 3 becomes 3. Both lists take the same index,
  // which keeps each item beside its target.
  index = std::clamp(index, 0, ItemCount());
  items_.insert(items_.begin() + index, std::move(item));
  targets_.InsertAt(index, target);
}

}  // namespace mavo::ovmavo
