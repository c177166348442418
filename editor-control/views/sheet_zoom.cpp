// The zoom of the page-image sheet: the rectangle a zoom mode shows, the
// canvas scale and scroll position that show it, the wheel zoom, and the
// hand-over to the zoom frame.

#include <algorithm>
#include <memory>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/sheet_zoom_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/graphics_types.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// The room kept beside a fitted paper or body, 350 on either side.
constexpr std::int32_t kFitRoom = 700;
// Above a paper whose body starts at its top edge.
constexpr std::int32_t kRoomAboveBody = 625;
constexpr std::int32_t kLineHeightsMeasured = 500;
constexpr std::int32_t kWheelZoomStep = 20;
constexpr std::uint32_t kWheelZoomMin = 25;
constexpr std::uint32_t kWheelZoomMax = 800;
// The host is asked whether the zoom frame may go on at the largest scale.
constexpr std::int32_t kMessageLargestZoom = 0x1010BBA;
constexpr std::int32_t kButtonsOk = 1;
constexpr std::int32_t kEditText = 1;
constexpr std::int32_t kEditCaretFrozen = 10;
constexpr std::int32_t kEditZoomWheelOff = 11;
constexpr std::int32_t kEditZoomFrame = 12;

// A stored zoom in thousandths: one that cannot scale counts as 100 percent.
std::int32_t ScaleOfZoom(std::int32_t zoom) {
  std::int32_t scale = 0;
  // 125 percent becomes 1250. A product that does not fit in 32 bits also falls back to 1000.
  if (zoom <= 0 || !CheckedMul(zoom, std::int32_t{10}, scale)) return 1000;
  return scale;
}

// The product is made in 64 bits, the quotient is cut towards zero and then clamped. A divisor of
// 0 gives 0 instead of a fault, so callers can test the result for a usable size.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return c == 0 ? 0 : ClampToInt32(a * b / c); }

// The right and bottom edges count as inside, unlike the usual window rectangle, so a caret that
// ends exactly on the window's edge is still in view.
bool ContainsPoint(const WindowRect& r, WindowPoint p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

SheetZoomHost* CVantSheet::ZoomHost() const {
  const CVantViewPacket* packet = Packet();
  return packet ? packet->GetZoomHost() : nullptr;
}

// The horizontal scale stands for both, since the zoom code here always sets the two axes to the
// same value.
std::int32_t CVantSheet::CanvasScale() const {
  std::int32_t scale[2];
  GetZoomScale(scale);
  return scale[0];
}

// Corrects a scale for the rounding of one line to whole pixels. If one line maps to 17 pixels and
// 500 lines to 8333, a scale of 1000 becomes 1000 * 8500 / 8333 = 1020. The canvas is rescaled
// only for the measurement.
std::int32_t CVantSheet::ZoomToScale(std::int32_t scale) {
  if (scale <= 0) scale = 1000;
  CGciCanvas* canvas = Canvas();
  const std::int32_t line = WheelLineHeight();
  // Without a canvas or a line height there is nothing to measure, and the scale goes back
  // uncorrected.
  if (!canvas || line <= 0) return scale;
  std::int32_t saved[2] = {1000, 1000};
  static_cast<void>(canvas->GetScale(saved));  // a refused read restores 100 percent
  static_cast<void>(canvas->SetScale(scale, scale, 0));  // a refused scale measures at the old one
  std::int32_t one[2] = {0, line};
  std::int32_t many[2] = {0, ClampToInt32(std::int64_t{line} * kLineHeightsMeasured)};
  static_cast<void>(canvas->LPtoDPSize(one));  // the mapping of a canvas never fails
  static_cast<void>(canvas->LPtoDPSize(many));  // the mapping of a canvas never fails
  // No return lies between the change of scale and this line, so the canvas always gets the saved
  // scale set again before the result is worked out.
  static_cast<void>(canvas->SetScale(saved[0], saved[1], 0));  // as it was
  const std::uint64_t p1 = static_cast<std::uint32_t>(one[1]);
  const std::uint64_t p500 = static_cast<std::uint32_t>(many[1]);
  if (p500 == 0) return scale;
  return ClampToInt32(static_cast<std::int64_t>(static_cast<std::uint64_t>(scale) * (p1 * kLineHeightsMeasured) / p500));
}

// Answers what kind of zoom is due. The hint and rect are meant for use with kZoomRect and
// kZoomIn, and rect is then in the coordinates of the hint's paper. With keepCaret 0 neither
// kZoomIn nor kZoomFrame can come out.
int CVantSheet::ComputeZoomRect(DrawHint& hint, WindowRect& rect, int keepCaret) {
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  if (!settings) return kZoomNothing;
  const std::int32_t target = ZoomToScale(ScaleOfZoom(settings->Current().zoom));
  std::int32_t mode = settings->GetImageZoomCode(kSelectCurrent);
  const std::int32_t canvasScale = CanvasScale();
  // Code 8 asks for the zoom frame and needs no rectangle, so it is settled before anything is
  // measured.
  if (mode == 8) {
    ClearPageCache();
    if (canvasScale > kLargestZoomScale - 1) return kZoomAtLargest;
    return keepCaret ? kZoomFrame : kZoomNothing;
  }
  WindowRect client;
  // The proportions below divide by the client's width and height, so an empty window stops here.
  if (!platform::GetClientRect(Window(), client) || client.Width() <= 0 || client.Height() <= 0) return kZoomNothing;
  const std::int64_t w = client.Width(), h = client.Height();
  const WindowRect view = ClientSheetRect(0);
  const WindowPoint extent = GetSheetExtent();
  // The view is cut at the sheet's right end, so that empty space beyond it does not pull the
  // centre away. A view from 0 to 1000 over an extent of 600 is centred at 300.
  WindowPoint centre{(std::min(view.right, extent.x) + view.left) / 2, (view.top + view.bottom) / 2};
  hint = {0, PaperAtPoint(centre)};
  WindowRect paper, body;
  if (!PaperRect(hint.paper, paper, nullptr) || !BodyRect(hint.paper, body)) return kZoomNothing;
  SheetZoomHost* host = ZoomHost();
  const bool vertical = host && host->IsCaretAreaVertical();

  int answer = kZoomRect;
  bool fitAcross = false, fitDown = false;
  if (IsFixedZoomCode(mode)) {
    // The part of the sheet that fills the window at the target scale. Going from 1000 to 2000
    // with a view 8000 wide gives 4000; a window of 800 by 600 then makes n 3000.
    const std::int32_t m = MulDiv(canvasScale, view.Width(), target);
    const std::int32_t n = MulDiv(h, m, w);
    // A smaller rectangle means zooming in, which goes through the zoom frame and keeps its
    // centre. Zooming out is fitted to the paper instead.
    if (keepCaret && m < view.Width()) {
      answer = kZoomIn;
      // A centre in the margins moves to the middle of the paper's visible part. If no part of the
      // paper is visible, the plain rectangle is used, without fitting.
      if (!ContainsPoint(body, centre)) {
        const WindowRect seen = platform::IntersectRects(paper, view);
        if (seen.IsEmpty()) {
          answer = kZoomRect;
        } else {
          centre = {seen.left + seen.Width() / 2, seen.top + seen.Height() / 2};
        }
      }
    } else {
      fitAcross = fitDown = true;
    }
    rect = {centre.x - m / 2, centre.y - n / 2, 0, 0};
    rect.right = ClampedAdd(rect.left, m);
    rect.bottom = ClampedAdd(rect.top, n);
  } else {
    // Picks the side that limits the whole paper. For a window of 800 by 600 and a paper of 600 by
    // 900, 600 * 600 is less than 800 * 900, so the height decides and mode 3 is used.
    if (mode == 5) mode = h * paper.Width() < w * paper.Height() ? 3 : 1;
    // The same choice for the body, between its width (2) and its height (4).
    if (mode == 6) mode = h * body.Width() < w * body.Height() ? 4 : 2;
    switch (mode) {
      case 1:
      case 2:
      case 9: {
        const WindowRect& fit = mode == 1 ? paper : body;
        const std::int32_t o = ClampedAdd(fit.Width(), kFitRoom);
        const std::int32_t n = MulDiv(h, o, w);
        // Half of the room goes on each side: a paper from 1000 starts at 650, and the width of
        // the paper plus 700 leaves 350 after its end.
        rect.left = ClampToInt32((std::int64_t{fit.left} * 2 - kFitRoom) / 2);
        rect.right = ClampedAdd(rect.left, o);
        rect.top = centre.y - n / 2;
        rect.bottom = ClampedAdd(rect.top, n);
        // The width is already settled by the mode, so only the other axis is left to adjust. The
        // height modes below do the reverse.
        fitDown = true;
        break;
      }
      case 3:
      case 4: {
        const WindowRect& fit = mode == 3 ? paper : body;
        const std::int32_t o = ClampedAdd(fit.Height(), kFitRoom);
        const std::int32_t m = MulDiv(w, o, h);
        rect.top = ClampToInt32((std::int64_t{fit.top} * 2 - kFitRoom) / 2);
        rect.bottom = ClampedAdd(rect.top, o);
        rect.left = centre.x - m / 2;
        rect.right = ClampedAdd(rect.left, m);
        fitAcross = true;
        break;
      }
      case 7:
        // Shows the sheet's full extent across the stacking direction: its height on the
        // right-to-left layout, its width otherwise.
        if (IsRightToLeft()) {
          const std::int32_t m = MulDiv(w, extent.y, h);
          rect = {centre.x - m / 2, 0, 0, extent.y};
          rect.right = ClampedAdd(rect.left, m);
          fitAcross = true;
        } else {
          const std::int32_t n = MulDiv(h, extent.x, w);
          rect = {0, centre.y - n / 2, extent.x, 0};
          rect.bottom = ClampedAdd(rect.top, n);
          fitDown = true;
        }
        break;
      default: return kZoomNothing;
    }
  }
  // Both adjustments work in sheet coordinates, so they must run before the conversion to the
  // page.
  if (answer == kZoomRect && fitAcross) FitAcross(rect, paper, body, vertical);
  if (answer == kZoomRect && fitDown) FitDown(rect, paper, body);
  rect = SheetRectToPage(hint, rect);
  return answer;
}

// The rectangle's width against the paper: the paper with its room when it
// fits, else the part of the paper beside the body's start.
void CVantSheet::FitAcross(WindowRect& rect, const WindowRect& paper, const WindowRect& body, bool vertical) {
  const std::int32_t m = rect.Width();
  if (m >= paper.Width()) {
    // For a paper 6000 wide, a rectangle of 6500 starts at the paper's edge, while one of 6800 has
    // space for the full 700 before it.
    const std::int32_t room = m < ClampedAdd(paper.Width(), kFitRoom) ? 0 : kFitRoom;
    if (vertical) {
      rect.right = ClampedAdd(paper.right, room);
      rect.left = ClampedSub(rect.right, m);
    } else {
      rect.left = ClampedSub(paper.left, room);
      rect.right = ClampedAdd(rect.left, m);
    }
    return;
  }
  if (vertical) {
    if (rect.Height() < body.Height()) {
      // For vertical text the lines start at the right, so the rectangle may reach no further
      // right than midway between the edges of paper and body.
      const std::int32_t edge = ClampToInt32((std::int64_t{paper.right} + body.right) / 2);
      if (rect.right > edge) rect.right = edge;
    } else {
      // The bottom stays where it was: only the start of the lines matters here.
      rect.top = ClampToInt32((std::int64_t{body.top} + body.bottom - rect.Height()) / 2);
    }
    rect.left = ClampedSub(rect.right, m);
    return;
  }
  if (m < body.Width()) {
    // The left edge stays at or right of the middle of the margin: with the paper at 0 and the
    // body at 1000, nothing before 500 is shown.
    const std::int32_t edge = ClampToInt32((std::int64_t{paper.left} + body.left) / 2);
    if (rect.left < edge) rect.left = edge;
  } else {
    // The whole body fits, so it is centred: a body from 1000 to 5000 in a width of 4400 starts at
    // (6000 - 4400) / 2 = 800.
    rect.left = ClampToInt32((std::int64_t{body.right} + body.left - m) / 2);
  }
  rect.right = ClampedAdd(rect.left, m);
}

// Moves the rectangle up or down but keeps its height; the bottom is always set again from the
// top.
void CVantSheet::FitDown(WindowRect& rect, const WindowRect& paper, const WindowRect& body) {
  const std::int32_t n = rect.Height();
  if (n < paper.Height()) {
    // A rectangle shorter than the paper may start no higher than the middle of the top margin. A
    // body without a top margin gets fixed room above it, and the limit never goes below 0.
    std::int32_t limit = paper.top == body.top ? ClampedSub(paper.top, kRoomAboveBody)
                                               : ClampToInt32((std::int64_t{paper.top} + body.top) / 2);
    limit = std::max(limit, 0);
    if (rect.top < limit) rect.top = limit;
  } else {
    rect.top = n >= ClampedAdd(paper.Height(), kFitRoom) ? ClampedSub(paper.top, kFitRoom) : paper.top;
  }
  rect.bottom = ClampedAdd(rect.top, n);
}

// Scales and scrolls the canvas so that rect fills the window. An answer of 0 means that nothing
// was touched, as every early return comes before the first change.
int CVantSheet::ApplyZoomRect(const DrawHint& hint, const WindowRect& rect, int keepCaret) {
  CGciCanvas* canvas = Canvas();
  const std::int32_t clientWidth = GetClientExtent().x;
  if (!canvas || rect.Width() <= 0 || clientWidth <= 0) return 0;
  const std::int32_t oldScale = CanvasScale();
  // The scale grows as the rectangle shrinks: a client extent of 8000 at scale 1000 with a
  // rectangle 4000 wide gives 2000. The result is capped at the largest scale.
  const std::int32_t scale = std::min(MulDiv(clientWidth, oldScale, rect.Width()), kLargestZoomScale);
  if (scale <= 0) return 0;
  const CVantViewPacket* packet = Packet();
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  const bool ownCaret = caret && caret->OwnerSheet() == this;
  // Hidden while scale and position change, and placed again by Relocate at the end. A caret owned
  // by another sheet is left alone.
  if (ownCaret) caret->Hide();
  const bool rescaled = scale != oldScale;
  if (rescaled) {
    // The cached page pictures were made at the old scale.
    ClearPageCache();
    // A paper too large for the screen at the old scale may fit at the new one.
    MarkPageCacheTooLarge(false);
    static_cast<void>(canvas->SetScale(scale, scale, 0));  // a refused scale keeps the old one; the view still moves
    platform::InvalidateRect(Window(), nullptr, true);
  }
  // Must follow the change of scale: the result is how far the rectangle's corner lies from the
  // window's corner at the new scale, which is the distance to scroll.
  const WindowPoint q = PageToClient(hint, rect.left, rect.top);
  const WindowPoint at = GetScrollPosition();
  // With the scale unchanged and keepCaret 0 the view stays where it is, even if the rectangle
  // lies elsewhere.
  const bool scroll = !(q.x == 0 && q.y == 0) && (keepCaret || rescaled);
  if (scroll) {
    // Pictures at the new scale are made as the pages are painted.
    ClearPageCache();
    SetPageCacheOn(true);
    ScrollTo(ClampedAdd(at.x, q.x), ClampedAdd(at.y, q.y), nullptr, 0);
  }
  SetZoomFromScale(scale);
  if (rescaled || scroll) UpdateRulerScale();
  if (ownCaret) caret->Relocate();
  return 1;
}

void CVantSheet::SetZoomFromScale(std::int32_t scale) {
  CTileChild* pane = Pane();
  const CVantViewPacket* packet = Packet();
  if (!pane || !packet || !packet->Settings()) return;
  ViewSettings settings = *packet->Settings();
  const std::int32_t mode = settings.GetImageZoomCode(kSelectCurrent);
  // A fixed zoom was the source of the scale, so writing a rounded value back could shift the
  // stored percentage.
  if (IsFixedZoomCode(mode)) return;
  // Code 9 applies once: after it has been carried out, just the resulting percentage remains.
  if (mode == 9) settings.SetImageZoomCode(0, kSelectCurrent);
  // Measured against the corrected scale of 100 percent: if ZoomToScale(1000) is 1020, a scale of
  // 1530 is stored as 150.
  settings.Current().zoom = MulDiv(scale, 100, ZoomToScale(1000));
  pane->StoreSettings(settings);
}

void CVantSheet::UpdateRulerScale() {
  std::int32_t scale[2];
  GetZoomScale(scale);
  CTileChild* pane = Pane();
  if (!pane) return;
  for (CVantRulerGauge* ruler : GetPaneRulers(pane->Window())) {
    static_cast<void>(ruler->SetZoom(scale[0], scale[1]));  // a ruler already at the scale has nothing to redo
  }
}

// Tells the host that the largest scale is reached and then takes code 8 out of the settings, so
// that the next ApplyZoom does not ask for the frame again. Other codes stay.
void CVantSheet::RefreshZoomMode() {
  if (SheetZoomHost* host = ZoomHost()) {
    static_cast<void>(host->InquireInstructionAccepted(kMessageLargestZoom, kButtonsOk));  // a notice: either answer ends the frame
  }
  CTileChild* pane = Pane();
  const CVantViewPacket* packet = Packet();
  if (!pane || !packet || !packet->Settings() || packet->Settings()->GetImageZoomCode(kSelectCurrent) != 8) return;
  ViewSettings settings = *packet->Settings();
  settings.SetImageZoomCode(0, kSelectCurrent);
  pane->StoreSettings(settings);
}

bool CVantSheet::IsCaretInView() {
  const CVantViewPacket* packet = Packet();
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  CTileChild* pane = Pane();
  // The caret must belong to this pane and this sheet must be the one the pane shows; otherwise
  // the answer is false wherever the caret stands.
  if (!caret || !pane || caret->GetWindow() != pane->Window() || pane->GetSheet() != this || !caret->State()) {
    return false;
  }
  const ViewCaretState& s = *caret->State();
  const DrawHint hint = GetCurrentPage();
  const WindowPoint a = PageToClient(hint, s.x, s.y);
  const WindowPoint b = PageToClient(hint, ClampedAdd(s.x, s.requestedWidth), ClampedAdd(s.y, s.requestedHeight));
  WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return false;
  // Two opposite corners are enough for an upright rectangle, so a caret that is only partly
  // visible counts as out of view.
  return ContainsPoint(client, a) && ContainsPoint(client, b);
}

void CVantSheet::PlaceCaretAgain() {
  SheetZoomHost* host = ZoomHost();
  if (!host) return;
  // Read once beforehand, because a window with redraw switched off no longer reports itself
  // visible. Hidden windows are left out, since WM_SETREDRAW with 1 would make them visible.
  const bool visible = platform::IsWindowVisible(Window());
  if (visible) platform::SendMessage(Window(), platform::WM_SETREDRAW, 0, 0);
  host->UpdateCaretPosition();
  if (visible) {
    platform::SendMessage(Window(), platform::WM_SETREDRAW, 1, 0);
    // Changes made while redraw was off were not painted, so the whole window is painted anew.
    platform::InvalidateRect(Window(), nullptr, true);
  }
}

void CVantSheet::ZoomFit(int keepCaret) {
  SheetZoomHost* host = ZoomHost();
  if (host && host->EditMode() == kEditZoomFrame) return;
  DrawHint hint;
  WindowRect rect;
  // With keepCaret 0 here the fit never starts the zoom frame; the caller's own value is used only
  // for scrolling.
  if (ComputeZoomRect(hint, rect, 0) != kZoomRect) return;
  const bool wasInView = IsCaretInView();
  if (!ApplyZoomRect(hint, rect, keepCaret)) return;
  // The caret is brought back only if this zoom pushed it out of view. If the user had already
  // scrolled away from it, the view stays.
  if (wasInView && !IsCaretInView() && (!host || host->EditMode() != kEditCaretFrozen)) PlaceCaretAgain();
}

void CVantSheet::ApplyZoom() {
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  CTileChild* pane = Pane();
  SheetZoomHost* host = ZoomHost();
  const std::int32_t editMode = host ? host->EditMode() : 0;
  // The caret is kept only while text is being edited, with redrawing on and no update of the pane
  // deferred.
  const int keepCaret = settings && !(settings->Current().flags & kRedrawSuspended) && pane &&
                                !pane->IsUpdateDeferred() && editMode == kEditText
                            ? 1
                            : 0;
  DrawHint hint;
  WindowRect rect;
  switch (ComputeZoomRect(hint, rect, keepCaret)) {
    case kZoomRect: {
      // Taken before the zoom moves the view; afterwards the old answer could not be found again.
      const bool wasInView = IsCaretInView();
      if (!ApplyZoomRect(hint, rect, 1)) return;
      platform::InvalidateRect(Window(), nullptr, true);
      // In text editing a caret that was already out of view is not updated, so the view does not
      // jump back to it.
      if (!(keepCaret && !wasInView) && editMode != kEditCaretFrozen && host) host->UpdateCaretPosition();
      return;
    }
    case kZoomIn:
      // The zoom frame moves the view to the rectangle; without one it goes there at once.
      if (host && host->StartZoomFrame(*this, &rect, &hint)) return;
      if (ApplyZoomRect(hint, rect, 1)) platform::InvalidateRect(Window(), nullptr, true);
      return;
    case kZoomFrame:
      if (host) static_cast<void>(host->StartZoomFrame(*this, nullptr, nullptr));  // without the frame the view stays as it is
      return;
    case kZoomAtLargest: RefreshZoomMode(); return;
    default: {
      // Nothing to fit (an empty window): a fixed zoom still takes its scale.
      if (!settings || !IsFixedZoomCode(settings->GetImageZoomCode(kSelectCurrent))) return;
      CGciCanvas* canvas = Canvas();
      const std::int32_t scale = ZoomToScale(ScaleOfZoom(settings->Current().zoom));
      // The canvas takes the scale directly, without a rectangle or scrolling, and the rulers
      // follow only when it really changes.
      if (canvas && scale != CanvasScale()) {
        ClearPageCache();
        MarkPageCacheTooLarge(false);
        static_cast<void>(canvas->SetScale(scale, scale, 0));  // a refused scale keeps the old one
        UpdateRulerScale();
      }
      platform::InvalidateRect(Window(), nullptr, true);
      return;
    }
  }
}

// A negative accumulator zooms in. Each call moves by one step of 20, however large the
// accumulator is.
void CVantSheet::WheelZoom(std::int32_t accumulator) {
  SheetZoomHost* host = ZoomHost();
  CTileChild* pane = Pane();
  const CVantViewPacket* packet = Packet();
  if ((host && host->EditMode() == kEditZoomWheelOff) || !pane || !packet || !packet->Settings()) return;
  ViewSettings settings = *packet->Settings();
  const std::int32_t zoom = settings.Current().zoom;
  std::int32_t next = accumulator < 0 ? ClampedAdd(zoom, kWheelZoomStep) : ClampedSub(zoom, kWheelZoomStep);
  // Compared unsigned: a damaged negative zoom counts as very large.
  if (static_cast<std::uint32_t>(next) < kWheelZoomMin) next = static_cast<std::int32_t>(kWheelZoomMin);
  // The limits cut the last step short: 30 goes to 25 rather than 10, and 790 goes to 800.
  if (static_cast<std::uint32_t>(next) > kWheelZoomMax) next = static_cast<std::int32_t>(kWheelZoomMax);
  // At either limit nothing is stored or redrawn.
  if (next == zoom) return;
  const std::int32_t modeBefore = settings.GetImageZoomCode(kSelectCurrent);
  settings.Current().zoom = next;
  settings.SetImageZoomCode(0, kSelectCurrent);
  // Stored first, because ComputeZoomRect takes the zoom and its code from the packet's settings
  // and not from this copy.
  pane->StoreSettings(settings);
  DrawHint hint;
  WindowRect rect;
  if (ComputeZoomRect(hint, rect, 0) == kZoomRect) static_cast<void>(ApplyZoomRect(hint, rect, 1));  // an empty window keeps its scale
  // The bottom bar is repainted at once when a zoom mode has just been given up for a plain
  // percentage.
  if (modeBefore != 0) {
    if (CTilePane* bar = CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), kTileBottomBar))) {
      platform::InvalidateRect(bar->Window(), nullptr, true);
      platform::UpdateWindow(bar->Window());
    }
  }
}

void CVantSheet::SetMarginArea(bool show, std::int32_t paper) {
  const CVantViewPacket* packet = Packet();
  if (!packet || !packet->Settings()) return;
  const bool shown = (packet->Settings()->GetImageSettings(kSelectCurrent).displayWord2 & kShowMarginArea) != 0;
  // The change is a toggle, so asking for the state already shown must stop here or it would be
  // reversed.
  if (shown == show || !GapRulesHold()) return;
  ToggleMarginArea(paper);
}

}  // namespace mavo::ovmavo
