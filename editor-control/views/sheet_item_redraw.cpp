// The drawing objects' highlight of a sheet and the item redraws it runs;
// the ring round an object's border and pixels moved instead of painted.

#include <span>
#include <vector>

#include "editor-control/rendering/paint_context.h"
#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// The edit mode in which a highlight redraws the objects' own marks too.
constexpr std::int32_t kEditModeDrawing = 2;
// How far the ring reaches either side of an object's border, sheet units.
constexpr std::int32_t kRingReach = 32;
// Pixels the ring gains beyond that on either side.
constexpr std::int32_t kRingPixels = 2;

void SetMarkersShown(CTilePane& sheet, bool shown) {
  CTileChild* pane = sheet.Pane();
  CVantViewPacket* packet = pane ? pane->MutablePacket() : nullptr;
  ViewSettings* settings = packet ? packet->MutableSettings() : nullptr;
  if (settings) settings->SetDisplayFlag(kDrawingMarkers, shown ? 1 : 0, kSelectAll);
}

}  // namespace

void CTileSheet::ShowHighlight() {
  SetMarkersShown(*this, true);
  static_cast<void>(RedrawItems(0, 1));  // the count drawn is not needed
}

void CTileSheet::HideHighlight() {
  SetMarkersShown(*this, false);
  static_cast<void>(RedrawItemsPlain(0, 1));  // the count drawn is not needed
}

void CTileSheet::BeginHighlight() {
  if (highlight_) return;
  highlight_ = 1;
  SheetMouseHost* host = MouseHost();
  static_cast<void>(RedrawItemsPlain(1, host && host->EditMode() == kEditModeDrawing ? 1 : 0));  // the count drawn is not needed
}

void CTileSheet::EndHighlight() {
  if (!highlight_) return;
  highlight_ = 0;
  SheetMouseHost* host = MouseHost();
  static_cast<void>(RedrawItems(1, host && host->EditMode() == kEditModeDrawing ? 1 : 0));  // the count drawn is not needed
}

CVantSheet::ObjectRing CVantSheet::ObjectRingPixels(const WindowRect& rect) {
  const WindowRect r = platform::NormalizeRect(rect);
  ObjectRing ring;
  // Left turned over for an object narrower than the reach: then it is empty.
  ring.inner = ToDeviceRect({r.left + kRingReach, r.top + kRingReach, r.right - kRingReach, r.bottom - kRingReach});
  ring.outer = platform::NormalizeRect(ToDeviceRect({r.left - kRingReach, r.top - kRingReach, r.right + kRingReach,
                                                     r.bottom + kRingReach}));
  // At a small zoom the reach is less than a pixel or two: the ring widens.
  if (ring.inner.top - ring.outer.top < 4) {
    const std::int32_t widen = (ring.outer.top - ring.inner.top + 5) / 2;
    ring.outer = {ring.outer.left - widen, ring.outer.top - widen, ring.outer.right + widen, ring.outer.bottom + widen};
    ring.inner = {ring.inner.left + widen, ring.inner.top + widen + 1, ring.inner.right - widen,
                  ring.inner.bottom - widen};
  }
  ring.inner = {ring.inner.left + kRingPixels, ring.inner.top + kRingPixels, ring.inner.right - kRingPixels,
                ring.inner.bottom - kRingPixels};
  ring.outer = {ring.outer.left - kRingPixels, ring.outer.top - kRingPixels, ring.outer.right + kRingPixels,
                ring.outer.bottom + kRingPixels};
  return ring;
}

void CVantSheet::RedrawObjectRing(const DrawHint& hint, const WindowRect& rect) {
  const ObjectRing ring = ObjectRingPixels(PageRectToSheet(hint, rect));
  const WindowRect& o = ring.outer;
  // A small object's inner rectangle may turn over: then the whole outer one is the ring.
  const WindowRect in = ring.inner.IsEmpty() ? WindowRect{o.left, o.top, o.left, o.top} : ring.inner;
  const WindowRect bands[] = {{o.left, o.top, o.right, in.top},
                              {o.left, in.bottom, o.right, o.bottom},
                              {o.left, in.top, in.left, in.bottom},
                              {in.right, in.top, o.right, in.bottom}};
  for (const WindowRect& band : ring.inner.IsEmpty() ? std::span<const WindowRect>(&o, 1) : std::span(bands)) {
    if (!band.IsEmpty()) static_cast<void>(Draw(&band, 1, 1));  // what cannot be drawn now is drawn at the next paint
  }
}

WindowRect CVantSheet::ScrollClip(WindowRect clip, const std::vector<WindowRect>& bodies, WindowPoint offset) {
  for (const WindowRect& body : bodies) {
    if (offset.y != 0) {
      if (clip.top == body.top) ++clip.top;
      if (clip.bottom == body.bottom) --clip.bottom;
    }
    if (offset.x != 0) {
      if (clip.left == body.left) ++clip.left;
      if (clip.right == body.right) --clip.right;
    }
  }
  return clip;
}

void CVantSheet::ScrollContents(const DrawHint& hint, const WindowRect& rect, WindowPoint delta, const WindowRect* clip,
                                int deferUpdate) {
  const CVantViewPacket* packet = Packet();
  if (!packet || !packet->Settings() || (packet->Settings()->Current().flags & kRedrawSuspended) != 0) return;
  const auto pixels = [&](const WindowRect& r) {
    const WindowPoint a = PageToClient(hint, r.left, r.top);
    const WindowPoint b = PageToClient(hint, r.right, r.bottom);
    return platform::NormalizeRect({a.x, a.y, b.x, b.y});
  };
  const WindowRect moved = pixels(rect);
  const WindowPoint zero = PageToClient(hint, 0, 0);
  const WindowPoint to = PageToClient(hint, delta.x, delta.y);
  const WindowPoint offset{to.x - zero.x, to.y - zero.y};
  std::vector<WindowRect> bodies;
  WindowRect body;
  if (BodyRect(hint.paper >= 0 ? hint.paper : GetCurrentPage().paper, body)) {
    bodies.push_back(platform::NormalizeRect(ToDeviceRect(body)));
  }
  WindowRect area;
  if (clip) {
    area = ScrollClip(pixels(*clip), bodies, offset);
  } else if (!bodies.empty()) {
    area = {bodies.front().left + 1, bodies.front().top + 1, bodies.front().right, bodies.front().bottom};
  } else {
    return;
  }
  area = platform::IntersectRects(area, moved);
  if (area.IsEmpty() || (offset.x == 0 && offset.y == 0)) return;
  CViewCaret* caret = packet->GetCaret();
  const bool caretHidden = caret && caret->GetWindow() == Window() && caret->IsShown();
  if (caretHidden) caret->Hide();
  // Whatever was waiting to be painted is painted first: the scroll moves the picture as it stands.
  platform::UpdateWindow(Window());
  if (platform::ScrollWindow(Window(), offset.x, offset.y, &area)) {
    WindowRect uncovered;
    if (platform::GetUpdateRect(Window(), uncovered) && !uncovered.IsEmpty()) {
      if (deferUpdate) static_cast<void>(DeferUpdateRegion());  // without a table the draw below is all there is
      static_cast<void>(Draw(&uncovered, 1, 1));  // what cannot be drawn now is drawn at the next paint
      platform::ValidateRect(Window(), &uncovered);
    }
  }
  if (caretHidden) caret->Show();
}

}  // namespace mavo::ovmavo
