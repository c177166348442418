/*
 * Lays out, scrolls, zooms and paints the text sheets of a draft pane and keeps the columns beside
 * them in step. CDraftPositionMap ties line numbers to vertical positions in sheet units; the
 * canvas scale turns those units into pixels, in which scroll positions are kept. OnCreated must
 * build the map and compute the automatic zoom before anything scrolls to a line. Zoom changes
 * travel as a cloned view packet through the pane and come back through ApplyZoom. Painting fills
 * the background, then has the host draw the lines that the map finds in the area.
 */
#include "editor-control/views/draft_sheet.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/draft_position_map.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/view_feedback.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kNotch = 120;
constexpr std::int32_t kLineUnitExtra = 50;
constexpr std::int32_t kReferenceUnits = 16000;  // 160 millimetres
constexpr std::int32_t kScreenReserve = 37;
constexpr std::int32_t kExtentReserve = 500;
constexpr std::int32_t kWheelZoomStep = 20;
constexpr std::int32_t kWheelZoomMin = 25;
constexpr std::int32_t kWheelZoomMax = 800;
constexpr std::int32_t kContextLines = 3;
// The main sheet's own scroll codes: one line back and forward.
constexpr std::int32_t kScrollLineBack = 256;
constexpr std::int32_t kScrollLineForward = 257;

// The product is formed in 64 bits, the quotient is cut toward zero and the result clamped to 32
// bits. A zero divisor gives 0, which callers here rely on when a measurement fails.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return c == 0 ? 0 : ClampToInt32(a * b / c); }

}  // namespace

// The table is indexed by the kind number, so its order must follow the numbering of the kinds. An
// unknown kind gives 0.
std::int32_t DraftTileIdOfKind(std::int32_t kind) {
  constexpr std::int32_t kIds[] = {kTileDraftSheet, kTileFootnoteSheet, kTileSideColumn,
                                   kTileLinePitch,  kTileLineNumber,    kTileFootnoteLinePitch,
                                   kTileFootnoteLineNumber, kTileSideBand};
  return kind >= 0 && kind < 8 ? kIds[kind] : 0;
}

// ---- Every draft tile ----------------------------------------------------------------

DraftViewHost* CADSheetBase::Host() const {
  const CVantViewPacket* packet = Packet();
  return packet ? packet->GetDraftHost() : nullptr;
}

// Without a packet or settings the answer is false, so painting goes on.
bool CADSheetBase::IsPaintSuppressed() const {
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  return settings && (settings->Current().flags & kPaintSuppressed) != 0;
}

int CADSheetBase::HitTile(platform::WindowPoint point, std::int32_t out[2]) const {
  platform::WindowRect client;
  if (!platform::GetClientRect(Window(), client) || !client.Contains(point)) return 0;
  out[0] = GetTileKind();
  out[1] = 0;
  return 1;
}

void CADSheetBase::GetTileId(std::int32_t out[2]) const {
  out[0] = GetTileKind();
  out[1] = 0;
}

bool CADSheetBase::GetTileSize(std::int32_t kind, platform::WindowPoint& out) const {
  const CTilePane* tile = kind == GetTileKind() ? this
                                                : CTilePane::FromWindow(platform::GetDlgItem(
                                                      platform::GetParent(Window()), DraftTileIdOfKind(kind)));
  if (!tile) return false;
  out = tile->GetClientExtent();
  return true;
}

// The point goes from sheet units to this window's pixels, over screen coordinates to the other
// window's pixels, and then into that tile's units. Each tile applies its own scroll position and
// scale. On failure the point is left as it was.
bool CADSheetBase::MapPointTo(std::int32_t kind, platform::WindowPoint& point) const {
  const CTilePane* other =
      CTilePane::FromWindow(platform::GetDlgItem(platform::GetParent(Window()), DraftTileIdOfKind(kind)));
  if (!other) return false;
  platform::WindowPoint p = ToDevicePoint(point);
  if (!platform::ClientToScreen(Window(), p) || !platform::ScreenToClient(other->Window(), p)) return false;
  point = other->ToSheetPoint(p);
  return true;
}

bool CADSheetBase::MapPointFrom(std::int32_t kind, platform::WindowPoint& point) const {
  const CTilePane* other =
      CTilePane::FromWindow(platform::GetDlgItem(platform::GetParent(Window()), DraftTileIdOfKind(kind)));
  if (!other) return false;
  platform::WindowPoint p = other->ToDevicePoint(point);
  if (!platform::ClientToScreen(other->Window(), p) || !platform::ScreenToClient(Window(), p)) return false;
  point = ToSheetPoint(p);
  return true;
}

// Turns a rectangle in sheet units into pixels and invalidates it. No rectangle, or one meant for
// another kind of tile, invalidates the whole window and returns the client area. Otherwise the
// returned pixels may reach past the client area, because only the immediate branch clips, and it
// clips a copy.
platform::WindowRect CADSheetBase::InvalidateDocRect(const platform::WindowRect* rect, std::int32_t tileKind,
                                                     int now) {
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client area invalidates nothing
  if (!rect || tileKind != GetTileKind()) {
    platform::InvalidateRect(Window(), nullptr, true);
    if (now) platform::UpdateWindow(Window());
    return client;
  }
  platform::WindowRect wide = *rect;
  wide.top = ClampedSub(wide.top, kDocRectMargin);
  // kOpenDocBottom marks a rectangle without a lower end. Adding the margin would turn the mark
  // into an ordinary coordinate, and the test below would miss it.
  if (wide.bottom != kOpenDocBottom) wide.bottom = ClampedAdd(wide.bottom, kDocRectMargin);
  const bool open = wide.bottom == kOpenDocBottom;
  // The open end is no coordinate to convert: it stays open in pixels too.
  platform::WindowRect pixels = platform::NormalizeRect(ToDeviceRect({wide.left, wide.top, wide.right, open ? wide.top : wide.bottom}));
  if (open) pixels.bottom = kOpenDocBottom;
  if (now) {
    platform::WindowRect pending;
    if (platform::GetUpdateRect(Window(), pending)) {
      // The pending area is joined in as one bounding rectangle: rows 0 to 10 with rows 50 to 60
      // pending repaint 0 to 60, the rows between included.
      pixels = {std::min(pixels.left, pending.left), std::min(pixels.top, pending.top),
                std::max(pixels.right, pending.right), std::max(pixels.bottom, pending.bottom)};
    }
    const platform::WindowRect clipped = platform::IntersectRects(pixels, client);
    if (!clipped.IsEmpty()) {
      platform::InvalidateRect(Window(), &clipped, true);
      platform::UpdateWindow(Window());
    }
  } else {
    platform::InvalidateRect(Window(), &pixels, true);
  }
  return pixels;
}

void CADSheetBase::InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t, int updateNow) {
  static_cast<void>(InvalidateDocRect(rect, rect ? GetTileKind() : -1, updateNow));  // the pixels are the window's now
}

std::vector<DraftLinePlace> CADSheetBase::PlacesIn(CDraftPositionMap& map, const platform::WindowRect& rect) {
  std::vector<std::int32_t> lines;
  map.CollectLines(rect, lines);
  std::vector<DraftLinePlace> places;
  places.reserve(lines.size());
  for (std::int32_t line : lines) {
    std::int32_t top = 0;
    // A line the map cannot place is left out, so the result may be shorter than the list of lines
    // collected.
    if (map.Forward(line, top, 0)) places.push_back({line, top});
  }
  return places;
}

std::int32_t CADSheetBase::GetLineExtent(std::int32_t area) {
  DraftViewHost* host = Host();
  std::int32_t extent = 0;
  // Without a caret area the page style's text is the measure.
  if (host && (area == kPageStyleArea || !host->CaretAreaExtent(extent))) extent = host->PageTextWidth();
  // Text already painted wider than the measure still counts: an extent of 16000 with widest_ at
  // 18200 gives 18700.
  return ClampedAdd(std::max(extent, widest_), kExtentReserve);
}

void CADSheetBase::PaintThroughBuffer(const platform::WindowRect& pixels, const std::function<void()>& draw) {
  platform::WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return;
  // A buffer the sheet holds is reused; else one is made for this paint.
  PaintBuffer* buffer = GetPaintBuffer();
  const bool own = buffer == nullptr;
  if (own) buffer = CreatePaintBuffer(true, client, true);
  if (buffer && buffer->attached) DrawThroughBuffer(*buffer, platform::IntersectRects(pixels, client), draw);
  // Only a buffer made for this paint is released; one the sheet already held stays for its
  // holder.
  if (own) ReleasePaintBuffer();
}

void CADSheetBase::AutoScrollBy(std::int32_t, bool back, std::int32_t distance) {
  // Only down the text; the columns move with their text sheet.
  if (CADraftSheet* text = ScrollingSheet()) text->ScrollByPixels(0, back ? -distance : distance);
}

// ---- Text sheets ---------------------------------------------------------------------------

CADraftSheet::~CADraftSheet() = default;

// Measures how many pixels the reference width takes at scale 1000 on a canvas that belongs to no
// window. Without a canvas the result is 0.
std::int32_t AutoZoomReferenceWidth() {
  CGciCanvas canvas;
  if (!canvas.Create(nullptr, nullptr)) return 0;
  static_cast<void>(canvas.SetUnit(kUnitLayout));  // the canvas keeps its unit when it refuses
  static_cast<void>(canvas.SetScale(1000, 1000, 0));  // the canvas keeps its scale when it refuses
  std::int32_t v[2] = {kReferenceUnits, kReferenceUnits};
  static_cast<void>(canvas.LPtoDPSize(v));  // a refused mapping leaves the units, and the zoom stays wide
  return v[0];
}

void CADraftSheet::OnCreated() {
  DraftViewHost* host = Host();
  map_ = std::make_unique<CDraftPositionMap>(host ? host->DraftLines(IsFootnoteTile()) : nullptr);
  static_cast<void>(CreateDeferredTable());  // without a table every paint draws at once
  // This has to precede ApplyZoom, which multiplies the user's zoom by autoZoom_.
  static_cast<void>(ComputeAutoZoom());      // the zoom is applied whether or not it changed
  ApplyZoom();
}

std::int32_t CADraftSheet::ClampedLineUnit() const { return ClampedAdd(baseFontSize_, kLineUnitExtra); }

// Finds the scale at which the default font comes out about as high as the system's icon titles,
// capped so that the reference width fits the screen. Returns 1 only when the scale or the font
// size changed, and only then are the scroll units set again. The canvas is measured at scale 1000
// and gets its former scale back before the return.
int CADraftSheet::ComputeAutoZoom() {
  CGciCanvas* canvas = Canvas();
  if (!canvas) return 0;
  std::int32_t saved[2] = {1000, 1000};
  GetZoomScale(saved);
  static_cast<void>(canvas->SetScale(1000, 1000, 0));  // the canvas keeps its scale when it refuses
  std::int32_t reference[2] = {kReferenceUnits, kReferenceUnits};
  static_cast<void>(canvas->LPtoDPSize(reference));  // a refused mapping leaves the units
  const std::int32_t screen = platform::GetSystemMetrics(kMetricScreenWidth);
  const std::int32_t bar = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
  // With a screen of 1920, a bar of 17 and 605 pixels for the reference width, 1866 pixels remain
  // and the cap is 3084. A reference of 0 makes the cap 0.
  const std::int32_t zmax = MulDiv(ClampedSub(ClampedSub(screen, bar), kScreenReserve), 1000, reference[0]);
  // Font heights can be negative by Windows convention, so only the size counts. The second test
  // sees the result of the first: 12 becomes 14 and then 16, while 20 becomes 22 and stays.
  std::int32_t h = std::abs(platform::GetIconTitleFontHeight());
  if (h < 23) h += 2;
  if (h < 15) h += 2;
  std::int32_t size[2] = {(h + 2) / 2 + 1, h + 1};
  static_cast<void>(canvas->DPtoLPSize(size));  // a refused mapping leaves pixels
  DraftViewHost* host = Host();
  const std::int32_t base = host ? host->DefaultFontSize() : 0;
  // Without a default size there is nothing to scale to: the text keeps its own size.
  std::int32_t z = base > 0 ? MulDiv(size[1], 1000, base) : 1000;
  // Compared as unsigned, a negative z counts as very large, so a positive cap replaces it too.
  if (static_cast<std::uint32_t>(z) > static_cast<std::uint32_t>(zmax)) z = zmax;
  static_cast<void>(canvas->SetScale(saved[0], saved[1], 0));  // the canvas keeps its scale when it refuses
  if (z == autoZoom_ && base == baseFontSize_) return 0;
  autoZoom_ = z;
  baseFontSize_ = base;
  SetLineScrollUnit(ClampedLineUnit());
  SetWheelLineHeight(ClampedLineUnit());
  return 1;
}

// Takes a zoom in thousandths, 1000 being 100 percent, and returns the canvas scale for it. The
// canvas is rescaled only to measure and is then set back; applying the result is up to the
// caller. A result of 0 or less means there is no usable scale, and callers must test for it.
std::int32_t CADraftSheet::ZoomToScale(std::int32_t zoom) {
  const std::int32_t s = MulDiv(zoom, autoZoom_, 1000);
  CGciCanvas* canvas = Canvas();
  if (!canvas || s <= 0) return s;
  std::int32_t saved[2] = {1000, 1000};
  GetZoomScale(saved);
  static_cast<void>(canvas->SetScale(s, s, 0));  // the canvas keeps its scale when it refuses
  const std::int32_t pitch = ClampedLineUnit();
  std::int32_t one[2] = {pitch, pitch};
  std::int32_t hundred[2] = {ClampToInt32(std::int64_t{pitch} * 100), ClampToInt32(std::int64_t{pitch} * 100)};
  static_cast<void>(canvas->LPtoDPSize(one));      // a refused mapping leaves the units
  static_cast<void>(canvas->LPtoDPSize(hundred));  // a refused mapping leaves the units
  static_cast<void>(canvas->SetScale(saved[0], saved[1], 0));  // the canvas keeps its scale when it refuses
  const std::int64_t d1 = std::int64_t{one[1]} * 100;
  const std::int64_t d2 = hundred[1];
  // One line pitch lands on whole pixels, so the lines do not drift apart.
  return d2 > 0 ? MulDiv(s, d1, d2) : s;
}

// The reverse of ApplyZoom: a canvas scale becomes a percentage of the scale that stands for 100
// percent. With that scale at 1285, a request for 2570 stores a zoom of 200. Zoom code 3 is
// replaced by 0, while 0 to 2 are kept.
void CADraftSheet::SetZoomFromScale(std::int32_t scale) {
  CTileChild* pane = Pane();
  if (!pane || !pane->HasPacket() || !pane->Packet().Settings()) return;
  ViewSettings settings = *pane->Packet().Settings();
  if (settings.draft.zoomCode == 3) settings.draft.zoomCode = 0;
  if (settings.draft.zoomCode < 0 || settings.draft.zoomCode > 3) return;
  const std::int32_t full = ZoomToScale(1000);
  if (full <= 0) return;
  settings.draft.zoom = MulDiv(scale, 100, full);
  // The settings are changed in a clone and handed to the pane, so the pane's current packet is
  // never edited in place.
  std::unique_ptr<CVantViewPacket> copy = pane->Packet().Clone();
  if (!copy) return;
  copy->SetViewSettings(settings);
  pane->ApplyViewPacket(*copy);
}

void CADraftSheet::ApplyZoom() {
  CGciCanvas* canvas = Canvas();
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  if (!canvas || !settings) return;
  std::int32_t zoom = settings->draft.zoom;
  if (zoom <= 0) zoom = 100;
  // The stored zoom is a percentage and ZoomToScale wants thousandths: 150 becomes 1500.
  const std::int32_t s = ZoomToScale(ClampToInt32(std::int64_t{zoom} * 10));
  if (s <= 0) return;
  std::int32_t now[2];
  GetZoomScale(now);
  // An unchanged scale ends here without a repaint, which keeps the calls made on each resize and
  // settings change cheap. The columns are then not visited either.
  if (now[0] == s && now[1] == s) return;
  static_cast<void>(canvas->SetScale(s, s, 0));  // the canvas keeps its scale when it refuses
  // Columns beside the sheet take its scale.
  const platform::HWND pane = platform::GetParent(Window());
  const std::int32_t id = platform::GetDlgCtrlID(Window());
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    CTilePane* tile = CTilePane::FromWindow(child);
    // A column is a tile with the same sheet id that is not itself a text sheet. It must share the
    // scale, or its rows would no longer line up with the lines of text.
    if (tile && tile != this && tile->SheetId() == id && tile->Canvas() && !dynamic_cast<CADraftSheet*>(tile)) {
      static_cast<void>(tile->Canvas()->SetScale(s, s, 0));  // a column that refuses keeps its scale
      platform::InvalidateRect(child, nullptr, true);
    }
    return true;
  });
  platform::InvalidateRect(Window(), nullptr, true);
}

void CADraftSheet::OnSettingsChanged(const CVantViewPacket& old) {
  CTileSheet::OnSettingsChanged(old);
  ApplyZoom();
}

void CADraftSheet::RedrawAll() {
  static_cast<void>(ComputeAutoZoom());  // applied whether or not it changed
  ApplyZoom();
  // ApplyZoom invalidates nothing when the scale stays the same, so the full repaint is asked for
  // here.
  platform::InvalidateRect(Window(), nullptr, true);
}

// ---- Extents and scroll ranges ---------------------------------------------------------------------

platform::WindowPoint CADraftSheet::GetDocExtent() { return {GetContentWidth(), kOpenDocBottom}; }

platform::WindowPoint CADraftSheet::GetSheetExtent() {
  // The scroll range spans the whole text, so every line is mapped.
  if (map_) static_cast<void>(map_->EnsureMapped(0, std::numeric_limits<std::int32_t>::max()));  // ends with the lines
  const std::int32_t text = map_ ? map_->GetTotalExtent() : 0;
  return {GetContentWidth(), ClampedAdd(text, kExtentReserve)};
}

void CADraftSheet::GetVScrollRange(std::int32_t& min, std::int32_t& max, std::int32_t& page, std::int32_t& pos) {
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client area has no range
  min = 0;
  // The range is never shorter than the window. With 400 pixels of text in a 600 pixel window, max
  // is 599 and page 600, which leaves a scroll bar no room to move.
  max = std::max({ToDeviceSize(GetSheetExtent()).y, 0, client.Height() - 1});
  page = client.Height();
  pos = std::min(GetScrollPosition().y, max);
}

void CADraftSheet::GetHScrollRange(std::int32_t& min, std::int32_t& max, std::int32_t& page, std::int32_t& pos) {
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client area has no range
  min = 0;
  max = std::max({ToDeviceSize({GetContentWidth(), 0}).x, 0, client.Width() - 1});
  page = client.Width();
  pos = std::min(GetScrollPosition().x, max);
}

// Returns the distance in pixels to scroll so that the rectangle, given in client pixels, comes
// into view; {0, 0} when it is already visible. A rectangle larger than the window is aligned at
// its left or top edge.
platform::WindowPoint CADraftSheet::ComputeScrollToShow(const platform::WindowRect& rect, int keep) {
  if (!keep || caretFacts_.ordinaryRule) return CTileSheet::ComputeScrollToShow(rect, keep);
  platform::WindowRect w;
  static_cast<void>(platform::GetClientRect(Window(), w));  // a window without a client area shows nothing
  platform::WindowPoint line, pageStep;
  GetScrollSteps(line, pageStep);
  // The step serves as a divisor below, so it is at least 1.
  const std::int32_t u = std::max(line.x, 1);
  platform::WindowPoint d{0, 0};
  if (rect.Width() <= w.Width()) {
    // Sideways moves are whole steps with one added, so the target lands inside the edge. With a
    // step of 20, 30 pixels too far left gives (-1 - 1) * 20 = -40.
    if (rect.left < w.left) d.x = ((rect.left - w.left) / u - 1) * u;
    else if (rect.right > w.right) d.x = ((rect.right - w.right) / u + 1) * u;
  } else {
    d.x = rect.left - w.left;
  }
  if (rect.Height() > w.Height()) {
    d.y = rect.top - w.top;
  } else if (rect.top < w.top) {
    // Context adds three heights of the rectangle beyond it. A caret 18 pixels high at top -10
    // moves the view by -10 - 54 = -64.
    const std::int32_t top = caretFacts_.context ? rect.top - kContextLines * rect.Height() : rect.top;
    d.y = top - w.top;
  } else if (rect.bottom > w.bottom) {
    const std::int32_t bottom = caretFacts_.context ? rect.bottom + kContextLines * rect.Height() : rect.bottom;
    d.y = bottom - w.bottom;
  }
  return d;
}

// ---- Scrolling ------------------------------------------------------------------------------------

void CADraftSheet::ApplyScroll(std::int32_t x, std::int32_t y, CTilePane* source, int flag) {
  if (IsPaintSuppressed()) {
    // Nothing is painted: the position moves, the pixels stay.
    CTilePane::SetScrollPosition(x, y, this);
    SyncFollowers(x, y);
    // Followers and columns move even though nothing is painted, so the positions agree once
    // painting resumes.
    MoveColumns(y);
    return;
  }
  CTileSheet::ApplyScroll(x, y, source, flag);
  MoveColumns(y);
  // Callers that only restore or correct a position pass flag 0 and leave no scroll note in the
  // deferred table.
  if (!flag) return;
  if (CSheetTimerTable* table = GetDeferredTable()) {
    table->OrCode(kScrolledByPixels);
    static_cast<void>(table->ClearCurrentFlags(kScrollPending));  // no current entry: nothing to note
  }
}

// The list is gathered afresh on each call, so it holds no pointer to a tile that has since been
// rebuilt. Text sheets are excluded, since a sheet must not drive another one as its column.
std::vector<CADSheetBase*> CADraftSheet::Columns() const {
  const platform::HWND pane = platform::GetParent(Window());
  const std::int32_t id = platform::GetDlgCtrlID(Window());
  std::vector<CADSheetBase*> columns;
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    auto* tile = dynamic_cast<CADSheetBase*>(CTilePane::FromWindow(child));
    if (tile && tile != this && tile->SheetId() == id && !dynamic_cast<CADraftSheet*>(tile)) columns.push_back(tile);
    return true;
  });
  return columns;
}

void CADraftSheet::MoveColumns(std::int32_t y) {
  // Columns keep their horizontal position at 0.
  for (CADSheetBase* column : Columns()) column->SetScrollPosition(0, y, this);
}

void CADraftSheet::InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t hint, int updateNow) {
  CADSheetBase::InvalidateSheetRect(rect, hint, updateNow);
  PropagateInvalidate(rect, updateNow);
}

void CADraftSheet::PropagateInvalidate(const platform::WindowRect* rect, int now) {
  // A column ignores invalidations of its own: its labels change with the text's lines.
  for (CADSheetBase* column : Columns()) {
    if (!rect) {
      static_cast<void>(column->InvalidateDocRect(nullptr, -1, now));  // the pixels are the column's own
      continue;
    }
    // The rows come from the text and the width from the column itself. An open bottom passes
    // through unchanged and stays open in the column too.
    const platform::WindowRect rows{0, rect->top, column->GetClientExtent().x, rect->bottom};
    static_cast<void>(column->InvalidateDocRect(&rows, column->GetTileKind(), now));  // the pixels are the column's own
  }
}

void CADraftSheet::ScrollByPixels(std::int32_t dx, std::int32_t dy) {
  const platform::WindowPoint at = GetScrollPosition();
  ScrollTo(ClampedAdd(at.x, dx), ClampedAdd(at.y, dy), this, 1);
}

void CADraftSheet::WheelScroll(std::int32_t accumulator) {
  const std::int32_t lines = platform::GetWheelScrollLines();
  if (lines == 0) return;
  // -1 is the system setting for scrolling a page per notch, and ScrollOneStep takes it over.
  if (lines == -1) {
    ScrollOneStep(accumulator > 0);
    return;
  }
  const std::int64_t units =
      std::int64_t{ClampedLineUnit()} * (std::int64_t{lines} + std::abs(accumulator) / kNotch - 1);
  const std::int32_t pixels = ToDeviceSize({0, ClampToInt32(units)}).y;
  ScrollByPixels(0, accumulator > 0 ? pixels : -pixels);
}

void CADraftSheet::WheelZoom(std::int32_t accumulator) {
  CTileChild* pane = Pane();
  if (!pane || !pane->HasPacket() || !pane->Packet().Settings()) return;
  ViewSettings settings = *pane->Packet().Settings();
  const std::int32_t zoom = settings.draft.zoom;
  // A negative accumulator enlarges. The limits cut the step short: 790 goes to 800, and 30 goes
  // down to 25. At a limit nothing changes, and no packet is sent.
  const std::int32_t next = std::clamp(accumulator < 0 ? ClampedAdd(zoom, kWheelZoomStep)
                                                       : ClampedSub(zoom, kWheelZoomStep),
                                       kWheelZoomMin, kWheelZoomMax);
  if (next == zoom) return;
  settings.draft.zoom = next;
  settings.draft.zoomCode = 0;
  std::unique_ptr<CVantViewPacket> copy = pane->Packet().Clone();
  if (!copy) return;
  copy->SetViewSettings(settings);
  pane->ApplyViewPacket(*copy);
  // Both text sheets take the zoom and clamp their positions to the new extents.
  for (std::int32_t id : {kTileDraftSheet, kTileFootnoteSheet}) {
    auto* sheet = dynamic_cast<CADraftSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), id)));
    if (!sheet) continue;
    // The zoom comes first because the extents that bound the scroll position depend on the scale.
    sheet->ApplyZoom();
    const platform::WindowPoint at = sheet->GetScrollPosition();
    sheet->ScrollTo(at.x, at.y, sheet, 0);
  }
}

// ---- Painting -------------------------------------------------------------------------------------

int CADraftSheet::Draw(const platform::WindowRect* rect, int exact, int) {
  if (!rect) {
    Paint(nullptr);
    return 1;
  }
  // With exact set the rectangle is already in pixels; otherwise it is in sheet units and
  // converted.
  const platform::WindowRect pixels = exact ? *rect : ToDeviceRect(*rect);
  Paint(&pixels);
  return 1;
}

void CADraftSheet::Paint(const platform::WindowRect* pixels) {
  if (IsPaintSuppressed()) return;
  platform::WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return;
  platform::WindowRect area = pixels ? *pixels : client;
  // The extra pixel on each side cannot draw outside the window, since PaintThroughBuffer cuts the
  // area to the client rectangle.
  area = {area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
  const CVantViewPacket* packet = Packet();
  // The caret and the overlays are inverted pixels: the text paints under
  // them, and they go back over it.
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  // Only a caret shown in this window is taken off. Painting under a visible one would make its
  // later Hide invert fresh pixels and leave a mark.
  const bool caretHidden = caret && caret->GetWindow() == Window() && caret->IsShown();
  if (caretHidden) caret->Hide();
  CFeedbackManager* feedback = packet ? packet->GetFeedback() : nullptr;
  std::vector<CViewFeedback*> lifted;
  for (std::int32_t kind : {kFeedbackLine, kFeedbackZoomFrame}) {
    CViewFeedback* f = feedback ? feedback->FindByKind(kind) : nullptr;
    if (f && f->IsVisible()) {
      f->Hide();
      lifted.push_back(f);
    }
  }
  if (feedback) static_cast<void>(feedback->SetDrawing(1));  // the count of feedbacks is not needed here
  PaintThroughBuffer(area, [&] { PaintText(area); });
  if (feedback) {
    static_cast<void>(feedback->SetDrawing(0));  // the count of feedbacks is not needed here
    const CSheetTimerTable* table = GetDeferredTable();
    // While the timer table is processing without kDeferBitmap in its code, the feedbacks are not
    // redrawn from here.
    const bool deferredPass = table && table->State() == kTimerProcessing && (table->GetCode() & kDeferBitmap) == 0;
    if (!deferredPass) feedback->RedrawAfterPaint(nullptr, this, &area);
  }
  // The overlays go back in the reverse of the order they were hidden, with the caret last.
  for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) (*it)->Show();
  if (caretHidden) caret->Show();
}

void CADraftSheet::PaintText(const platform::WindowRect& area) {
  CGciCanvas* canvas = Canvas();
  if (!canvas) return;
  ++paints_;
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  const std::uint32_t back = settings ? settings->draft.backColor : 0xFFFFFF;
  const platform::WindowRect logical = platform::NormalizeRect(ToSheetRect(area));
  const GciRect fill{logical.left, logical.top, logical.right, logical.bottom};
  static_cast<void>(canvas->FillRect(&fill, back, 0, 0, 1));  // a rectangle off the window fills nothing
  DraftViewHost* host = Host();
  if (host && map_ && settings) {
    // Only lines that touch the area are handed to the host. The width it returns goes to
    // NoteWidestLine.
    NoteWidestLine(host->PaintDraftLines(*canvas, *settings, PlacesIn(*map_, logical), logical, IsFootnoteTile()));
  }
}

bool CADraftSheet::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT& result) {
  if (message == platform::WM_PAINT) {
    platform::PaintInfo info;
    if (platform::BeginPaint(Window(), info)) {
      Paint(&info.rcPaint);
      platform::EndPaint(Window(), info);
    }
    result = 0;
    return true;
  }
  const bool handled = CTileSheet::OnMessage(message, wParam, lParam, result);
  // The base handles the new size first; ApplyZoom then acts only if the scale differs.
  if (message == platform::WM_SIZE) ApplyZoom();
  return handled;
}

// ---- The main and footnote sheets -----------------------------------------------------------------

bool CADMain::LineFromPoint(platform::WindowPoint point, std::int32_t& line) {
  if (!map_) return false;
  const platform::WindowPoint at = ToSheetPoint(point);
  return map_->HitTest(at.x, at.y, line) != 0;
}

bool CADraftSheet::LineAtClientY(std::int32_t y, std::int32_t& line) {
  if (!map_) return false;
  // A pixel row spans several sheet units, so its middle is probed: if rows y and y + 1 begin at
  // 100 and 126, the probe is at 113 and rounding cannot slip to the line above.
  const std::int32_t at = (ToSheetPoint({0, y}).y + ToSheetPoint({0, y + 1}).y) / 2;
  std::vector<std::int32_t> lines;
  map_->CollectLines({0, at, 1, at + 1}, lines);
  if (lines.empty()) return false;
  line = lines.front();
  return true;
}

bool CADraftSheet::LineAtScrollY(std::int32_t y, std::int32_t& line) {
  // The y given here counts pixels from the top of the text. With the sheet scrolled to 800, 1000
  // is client row 200.
  return LineAtClientY(ClampedSub(y, GetScrollPosition().y), line);
}

void CADMain::ScrollToLine(std::int32_t line, std::int32_t percent) {
  std::int32_t top = 0, next = 0;
  if (!map_ || !map_->Forward(line, top, 0)) return;
  // The last line has no successor, so it ends where the text ends.
  if (!map_->Forward(line + 1, next, 0)) next = map_->GetTotalExtent();
  const std::int32_t window = GetClientExtent().y;
  const std::int32_t height = ClampedSub(next, top);
  // The percentage counts only for a line higher than the window and applies to the part that does
  // not fit: height 3000, window 2000 and 50 percent give 500 units below the line's top.
  if (height > window) top = ClampedAdd(top, MulDiv(ClampedSub(height, window), percent, 100));
  const platform::WindowPoint at = GetScrollPosition();
  ScrollTo(at.x, ToDeviceSize({0, top}).y, this, 1);
}

void CADMain::ScrollLine(bool down) {
  if (!map_) return;
  // The middle of the top pixel row, so that rounding finds the line shown there.
  const std::int32_t at = (ToSheetPoint({0, 0}).y + ToSheetPoint({0, 1}).y) / 2;
  std::vector<std::int32_t> lines;
  map_->CollectLines({0, at, 1, at + 1}, lines);
  std::int32_t line = lines.empty() ? 0 : lines.front();
  std::int32_t top = 0;
  do {
    line = down ? line + 1 : std::max(line - 1, 0);
    if (!map_->Forward(line, top, 0)) return;
  } while (top == 0 && line != 0);
  ScrollTo(GetScrollPosition().x, ToDeviceSize({0, top}).y, this, 1);
}

void CADFootnote::ScrollPage(bool down) {
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // no client area: no step
  ScrollByPixels(0, down ? client.Height() : -client.Height());
}

void CADFootnote::OnCreated() {
  // The base builds the map and sets the scale, both needed to turn the caret's note into a pixel
  // position.
  CADraftSheet::OnCreated();
  DraftViewHost* host = Host();
  std::int32_t line = -1;
  std::int32_t top = 0;
  if (!host || !map_ || !host->CaretNoteLine(line) || !map_->Forward(line, top, 0)) return;
  const platform::WindowPoint at = GetScrollPosition();
  const std::int32_t y = ToDeviceSize({0, top}).y;
  if (y != at.y) ScrollTo(at.x, y, this, 0);
}

// ---- The main sheet's scroll bar and remembered position -------------------------------------

void CADMain::OnScroll(bool vertical, std::int32_t code, std::int32_t pos, platform::HWND bar) {
  if (!vertical) {
    CADraftSheet::OnScroll(vertical, code, pos, bar);
    return;
  }
  if (code == kScrollLineBack || code == kScrollLineForward) {
    ScrollLine(code == kScrollLineForward);
    return;
  }
  const bool thumb =
      code == platform::SB_THUMBTRACK || code == platform::SB_THUMBPOSITION || code == platform::SB_ENDSCROLL;
  // The message comes from the bar's scroll bar, or from the bar itself.
  auto* right = thumb ? dynamic_cast<CTileRightRuler*>(CTilePane::FromWindow(bar)) : nullptr;
  if (thumb && !right) right = dynamic_cast<CTileRightRuler*>(CTilePane::FromWindow(platform::GetParent(bar)));
  if (right) {
    // The ruler's own position replaces the one passed in, for the page tip as well as for the
    // scroll that follows.
    pos = right->ThumbPosition();
    std::int32_t line = 0;
    // The end of a scroll is always reported to the tip, with line left at 0. Thumb moves are
    // reported only when a line lies at that position.
    if (code == platform::SB_ENDSCROLL || LineAtScrollY(pos, line)) right->PageTip().OnThumbTrack(bar, code, line);
  }
  CADraftSheet::OnScroll(vertical, code, pos, bar);
}

void CADMain::OnCreated() {
  CADraftSheet::OnCreated();
  if (DraftViewHost* host = Host()) host->PrepareCaret();
  RestorePosition();
}

bool CADMain::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                        platform::LRESULT& result) {
  if (message != platform::WM_DESTROY) return CADraftSheet::OnMessage(message, wParam, lParam, result);
  // The position is read from the window and the map, so it is saved before the base handles the
  // destruction.
  SavePosition();
  const bool handled = CADraftSheet::OnMessage(message, wParam, lParam, result);
  // The caret goes back to the lines of the screen that follows.
  if (DraftViewHost* host = Host()) host->PrepareCaret();
  return handled;
}

void CADMain::SavePosition() {
  CTileChild* pane = Pane();
  if (!pane || !pane->RestoreSheetPosition() || !map_) return;
  std::int32_t line = 0;
  std::int32_t top = 0;
  if (!LineAtClientY(0, line) || !map_->Forward(line, top, 0)) return;
  std::int32_t next = 0;
  if (!map_->Forward(line + 1, next, 0)) next = map_->GetTotalExtent();
  const platform::WindowPoint window = ToSheetPoint({0, 0});
  SavedDraftPosition& saved = pane->SavedDraft();
  saved.kept = true;
  saved.line = line;
  // With a line from 1000 to 1400 and the window's top at 1100, 25 percent is stored. A line
  // without height stores 0, which avoids dividing by nothing.
  saved.percent = next > top ? MulDiv(ClampedSub(window.y, top), 100, ClampedSub(next, top)) : 0;
  saved.x = window.x;
}

void CADMain::RestorePosition() {
  CTileChild* pane = Pane();
  if (!pane || !pane->RestoreSheetPosition() || !map_ || !pane->SavedDraft().kept) return;
  const SavedDraftPosition& saved = pane->SavedDraft();
  std::int32_t top = 0;
  if (!map_->Forward(saved.line, top, 0)) return;  // the text is shorter now: the sheet stays at its start
  std::int32_t next = 0;
  if (!map_->Forward(saved.line + 1, next, 0)) next = map_->GetTotalExtent();
  // The percentage is applied to the line's present height, so a changed layout still lands in the
  // same part of the line: 25 percent of a line from 1000 to 1800 gives 1200.
  top = ClampedAdd(top, MulDiv(ClampedSub(next, top), saved.percent, 100));
  const platform::WindowPoint pixels = ToDeviceSize({saved.x, top});
  ScrollTo(pixels.x, pixels.y, this, 0);
}

}  // namespace mavo::ovmavo
