/*
 * Keeps the columns beside a draft text sheet in step with it and draws the title boxes above
 * them. A column finds its text sheet through the parent window whenever it needs it, copies its
 * scale and vertical position, passes wheel input on to it and has the host paint labels from the
 * sheet's position map. A title paints its frame, then its text, and then asks the horizontal
 * ruler to repaint its start if no other title stands between them.
 */
#include "editor-control/views/draft_columns.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/views/bar_colors.h"
#include "editor-control/views/bar_painting.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"
#include "platform/fonts/text_library.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

// The start of the horizontal ruler that a title next to it redraws.
constexpr std::int32_t kRulerStripWidth = 10;

// Without a packet or settings the result is 0, so each flag test on it reads as not set.
std::uint32_t CurrentFlagsOf(const CTilePane& tile) {
  const CVantViewPacket* packet = tile.Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  return settings ? settings->Current().flags : 0;
}

}  // namespace

LabelCell DraftLabelCell() {
  // The absolute value is taken because font heights may be negative. A height of -12 gives a cell
  // 7 wide and 13 high.
  const std::int32_t h = std::abs(platform::GetIconTitleFontHeight());
  return {(h + 2) / 2, h + 1};
}

// ---- Columns ---------------------------------------------------------------------------

CADraftSheet* CADraftSheetEx::TextSheet() const {
  // Looked up anew on each call, so no pointer outlives the sheet's window. A missing tile or one
  // of another type gives null, which callers have to test.
  return dynamic_cast<CADraftSheet*>(CTilePane::FromWindow(platform::GetDlgItem(platform::GetParent(Window()), SheetId())));
}

void CADraftSheetEx::OnCreated() {
  CADraftSheet* text = TextSheet();
  if (!text || !Canvas()) return;
  std::int32_t scale[2];
  text->GetZoomScale(scale);
  static_cast<void>(Canvas()->SetScale(scale[0], scale[1], 0));  // a column that refuses keeps its scale
  SetScrollPosition(0, text->GetScrollPosition().y, text);
}

void CADraftSheetEx::SetScrollPosition(std::int32_t, std::int32_t y, CTilePane*) {
  // Read before the base call replaces it, since the distance to scroll is the difference between
  // the two.
  const platform::WindowPoint old = GetScrollPosition();
  CTilePane::SetScrollPosition(0, y, this);
  if (old.y == y || IsPaintSuppressed()) return;
  // Going from 40 to 100 scrolls by -60, which moves the labels up. While painting is suppressed
  // the new position is kept but no pixels move.
  static_cast<void>(platform::ScrollWindow(Window(), 0, old.y - y, nullptr));  // what could not move is painted anew
}

void CADraftSheetEx::OnMouseWheel(std::uint32_t flags, std::int32_t delta) {
  // The text sheet scrolls or zooms; the column follows it.
  if (CADraftSheet* text = TextSheet()) text->OnMouseWheel(flags, delta);
}

platform::WindowPoint CADraftSheetEx::GetSheetExtent() {
  // The width is just the client's, which leaves nothing to scroll sideways.
  return {GetClientExtent().x, kOpenDocBottom};
}

void CADraftSheetEx::Paint(const platform::WindowRect& pixels) {
  if (IsPaintSuppressed()) return;
  // One pixel more on each side: rows 10 to 20 are painted as 9 to 21.
  const platform::WindowRect wide{pixels.left - 1, pixels.top - 1, pixels.right + 1, pixels.bottom + 1};
  PaintThroughBuffer(wide, [&] { PaintLabels(wide); });
}

void CADraftSheetEx::PaintLabels(const platform::WindowRect& wide) {
  CGciCanvas* canvas = Canvas();
  if (!canvas) return;
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  // Normalized because the conversion to sheet units may return the edges in swapped order.
  const platform::WindowRect logical = platform::NormalizeRect(ToSheetRect(wide));
  const GciRect fill{logical.left, logical.top, logical.right, logical.bottom};
  static_cast<void>(canvas->FillRect(&fill, settings ? settings->draft.backColor : 0xFFFFFF, 0, 0, 1));  // off the window: nothing
  DraftViewHost* host = Host();
  CADraftSheet* text = TextSheet();
  // If one of these is absent the column shows only its background, which is white without
  // settings.
  if (host && settings && text && text->PositionMap()) {
    host->PaintLineLabels(*canvas, *settings, PlacesIn(*text->PositionMap(), logical), logical, IsFootnoteTile(),
                          ShowsPitch());
  }
}

bool CADraftSheetEx::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) {
  if (message == platform::WM_PAINT) {
    platform::PaintInfo info;
    // BeginPaint and EndPaint run even when Paint returns early for suppression; they validate the
    // window, which would otherwise keep receiving WM_PAINT.
    if (platform::BeginPaint(Window(), info)) {
      Paint(info.rcPaint);
      platform::EndPaint(Window(), info);
    }
    result = 0;
    return true;
  }
  return CTileSheet::OnMessage(message, wParam, lParam, result);
}

// ---- Titles --------------------------------------------------------------------------------

void CARulerTitle::OnSettingsChanged(const CVantViewPacket& old) {
  const ViewSettings* before = old.Settings();
  const bool was = before && (before->Current().flags & kPaintSuppressed) != 0;
  const bool now = (CurrentFlagsOf(*this) & kPaintSuppressed) != 0;
  if (now && !was) platform::InvalidateRect(Window(), nullptr, true);
}

void CARulerTitle::DrawFrame(platform::DeviceContext& dc, std::int32_t w, std::int32_t h) {
  const Bar3DColors k = Get3DColors();
  FillBarRect(dc, {0, 0, w, h}, k.face);
  // Runs to x = -1 because the end pixel is not painted; stopping at 0 would leave the lower left
  // corner in the face colour.
  DrawBarLine(dc, k.shadow, {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}});
  DrawBarLine(dc, k.darkShadow, {{0, h - 2}, {w, h - 2}});
  // Drawn last, so it takes the pixel at (w - 1, 1) from the shadow's right edge.
  DrawBarLine(dc, k.highlight, {{0, h - 3}, {0, 1}, {w, 1}});
}

// Only horizontal lines across the full width, so this box has no left or right edge.
void CASpaceRulerTitle::DrawFrame(platform::DeviceContext& dc, std::int32_t w, std::int32_t h) {
  const Bar3DColors k = Get3DColors();
  FillBarRect(dc, {0, 0, w, h}, k.face);
  DrawBarLine(dc, k.shadow, {{0, 0}, {w, 0}});
  DrawBarLine(dc, k.shadow, {{0, h - 1}, {w, h - 1}});
  DrawBarLine(dc, k.darkShadow, {{0, h - 2}, {w, h - 2}});
  DrawBarLine(dc, k.highlight, {{0, 1}, {w, 1}});
}

void CARulerTitle::DrawCenteredText(std::int32_t w, std::int32_t h, const std::u16string& text) {
  const std::int32_t height = TextHeightFor(h);
  if (text.empty() || height <= 0) return;
  const std::int32_t textWidth = MeasureBarText(text, height);
  // A box 80 by 20 has text height 12; a text 30 wide then starts at (25, 4). A text wider than
  // the box gets a negative x and is cut at both sides.
  if (!DrawBarText(Window(), (w - textWidth) / 2, (h - height) / 2, text, height)) return;
  // Recorded only after a successful draw, so an empty title or a failed draw leaves the earlier
  // values in place.
  drawnText_ = text;
  drawnHeight_ = height;
}

bool CARulerTitle::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT& result) {
  if (message != platform::WM_PAINT) return CTilePane::OnMessage(message, wParam, lParam, result);
  platform::PaintInfo info;
  if (platform::BeginPaint(Window(), info)) {
    platform::WindowRect c;
    auto dc = platform::DeviceContext::ForWindow(Window());
    if (dc && platform::GetClientRect(Window(), c)) {
      DrawFrame(*dc, c.Width(), c.Height());
      // Released first because DrawCenteredText gets a context of its own for the same window. The
      // text has to follow the frame, whose fill covers the whole box.
      dc.reset();
      DrawCenteredText(c.Width(), c.Height(), Title());
    }
    platform::EndPaint(Window(), info);
    RedrawRulerStrip();
  }
  result = 0;
  return true;
}

void CARulerTitle::RedrawRulerStrip() const {
  const platform::HWND pane = platform::GetParent(Window());
  for (std::int32_t id : TitlesBeside()) {
    // One existing tile from the list is enough: that title, not this one, meets the ruler.
    if (platform::GetDlgItem(pane, id)) return;
  }
  const platform::HWND ruler = platform::GetDlgItem(pane, kTileHorizontalRuler);
  platform::WindowRect c;
  if (!ruler || !platform::GetClientRect(ruler, c)) return;
  // A ruler narrower than the strip limits it, so a width of 6 gives 0 to 6.
  const platform::WindowRect strip{0, 0, std::min(kRulerStripWidth, c.right), c.bottom};
  platform::InvalidateRect(ruler, &strip, true);
}

std::u16string CALineFeedRulerTitle::TitleOfUnit(std::int32_t unit) {
  switch (unit) {
    case 0: return u"mm";
    case 1: return u"inch";
    case 2: return u"P";
    default: return {};
  }
}

// The fallback 0 is also the millimetre unit, so a title without settings reads "mm".
std::int32_t CALineFeedRulerTitle::CurrentUnit() const {
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  return settings ? settings->draft.linePitchUnit : 0;
}

void CALineFeedRulerTitle::OnSettingsChanged(const CVantViewPacket& old) {
  CARulerTitle::OnSettingsChanged(old);
  const std::int32_t unit = CurrentUnit();
  // unit_ starts at -1, so the first call that finds unit 0 still redraws. The title text comes
  // from CurrentUnit(); unit_ serves only to notice a change.
  if (unit == unit_) return;
  unit_ = unit;
  platform::InvalidateRect(Window(), nullptr, true);
  // Paints at once instead of waiting for the next WM_PAINT from the message queue.
  platform::UpdateWindow(Window());
}

}  // namespace mavo::ovmavo
