/*
 * Paints a ruler beside a document sheet and turns drags on its markers into changes of the
 * RulerDocument. Refresh reads settings and zoom, then the caret's facts and spans, then the
 * scale, then the markers, and painting and hit tests work from what it stored. A press copies the
 * marker under the pointer into hover_, moves redraw it by inverting pixels, and the release
 * erases it before the commit for its kind. On the draft's vertical ruler a press that takes no
 * marker selects lines through the DraftViewHost. Marker positions count from the area's origin,
 * and PageToPixel and PixelToPage carry them to ruler pixels and back through the served sheet.
 */
#include "editor-control/views/ruler_gauge.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "editor-control/common/checked_math.h"
#include "editor-control/rendering/control_bitmaps.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/bar_colors.h"
#include "editor-control/views/bar_painting.h"
#include "editor-control/views/draft_selection_bar.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::GciColor;
using platform::WindowPoint;
using platform::WindowRect;

constexpr std::int32_t kCurrentSelector = 2;  // any selector but 0, 1 and 4 reads the screen shown
// The bars' 3-D colours.
constexpr GciColor kFace = 0xC0C0C0;
constexpr GciColor kHighlight = 0xFFFFFF;
constexpr GciColor kShadow = 0x808080;
constexpr GciColor kDarkShadow = 0x000000;
constexpr GciColor kMarkerInk = 0x000000;

constexpr std::int32_t kBandInset = 4;
// Ticks: on the horizontal ruler from 6 to 8 pixels above the scale's bottom;
// on the vertical ruler 6 pixels inside the area span's right (10 on a draft ruler).
constexpr std::int32_t kTickNear = 6;
constexpr std::int32_t kTickFar = 8;
constexpr std::int32_t kDraftTickX = 10;
// The face strip at the left of the draft's vertical ruler.
constexpr std::int32_t kDraftStrip = 21;
constexpr std::int32_t kDigitOffset = 7;
constexpr std::int32_t kDigitPitch = 5;
constexpr std::int32_t kDigitWidth = 4;
constexpr std::int32_t kDigitHeight = 6;
constexpr std::int32_t kCaretMarkFrom = 5;
constexpr std::int32_t kCaretMarkTo = 16;
constexpr std::int32_t kAutoScrollInset = 5;
constexpr std::int32_t kNewTabInset = 13;
// The edges a row border runs on, across the lines.
constexpr std::int32_t kRowBorderCentre = 1;
constexpr std::int32_t kRowBorderBoundary = 2;

// A border marker across the lines: its line, and extra 0 its centre, else its lower boundary.
RulerRowBorder RowBorderOf(const RulerMarker& marker) {
  return {marker.position, marker.extra == 0 ? kRowBorderCentre : kRowBorderBoundary};
}
constexpr std::int32_t kGripOffset = 7;
constexpr std::int32_t kEdgeLine = 21;
// Grid ticks: tab stops from 2 to 4 pixels inside the outer edge, indents
// from 3 to 5 pixels inside the inner edge.
constexpr std::int32_t kTabGridFrom = 2;
constexpr std::int32_t kTabGridTo = 4;
constexpr std::int32_t kIndentGridFrom = 3;
constexpr std::int32_t kIndentGridTo = 5;
constexpr GciColor kTabGridInk = 0x808080;
constexpr int kHighlightColourIndex = 13;
// Status flags that lock the markers.
constexpr std::int32_t kMarkerLockFlag = 12;
constexpr std::int32_t kLockFlags[] = {24, 3, 1, 129, 23, 26};
// While either is set the area edges move whatever margins the sheet shows.
constexpr std::int32_t kEdgeFreeFlags[] = {5, 33};
// Cursors (the vertical ruler's are one more).
constexpr std::int32_t kCursorGrip = 114;
constexpr std::int32_t kCursorIndent = 110;
constexpr std::int32_t kCursorShift = 112;
constexpr std::int32_t kCursorBorder = 116;
constexpr std::int32_t kCursorTab = 118;
constexpr std::int32_t kCursorEdge = 104;
constexpr std::int32_t kCursorEdgeVertical = 106;
constexpr std::int32_t kCursorArrow = 32512;
// Auto-scroll timers of the served sheet: up, down, left, right.
constexpr std::uintptr_t kScrollUpTimer = 2;
constexpr std::uintptr_t kScrollDownTimer = 3;
constexpr std::uintptr_t kScrollLeftTimer = 4;
constexpr std::uintptr_t kScrollRightTimer = 5;
// The sheet's scroll mode word while a marker is dragged (both ways) and while lines are selected.
constexpr std::uint32_t kMarkerDragScroll = 0;
constexpr std::uint32_t kLineSelectScroll = 8;
// Line selection: the range-status events and the modifier bits of a press.
constexpr std::int32_t kLinesOpened = 1;
constexpr std::int32_t kLinesChanged = 2;
constexpr std::int32_t kLinesEnded = 2;
constexpr std::int32_t kLinesEndedCtrl = 3;
constexpr std::int32_t kLinesCancelled = 4;
constexpr std::int32_t kTextStatusKind = 1;
constexpr std::int32_t kClosedIntoList = 8;
constexpr std::uint32_t kModShift = 1;
constexpr std::uint32_t kModCtrl = 2;
// Selection-mode bit of the range edit mode that lets a double click start a range.
constexpr std::uint32_t kSelectModeDouble = 0x8;
constexpr std::int32_t kDoubleClickRangeUnit = -2;
// Status flags that keep the line strip from selecting.
constexpr std::int32_t kLineAreaLocks[] = {12, 24, 3, 129};
// The sheet's deferred kinds the ruler reads: a whole redraw, the ruler markers.
constexpr std::int32_t kDeferredRedraw = 1;
constexpr std::int32_t kDeferredRulerMarkers = 5;
// The host's guidance while a ruled-line border is dragged along the caret's lines.
constexpr std::int32_t kGuidanceBorderDrag = 31;
constexpr std::int32_t kGuidanceNone = 0;
// The pane's bottom-bar items that follow a border drag, and the drag tip's kinds.
constexpr std::int32_t kLineItem = 22;
constexpr std::int32_t kColumnItem = 24;
constexpr std::int32_t kTipLines = 1;
constexpr std::int32_t kTipColumns = 2;
// The cursors of a border drag begun in the sheet (the vertical ruler's one more).
constexpr std::int32_t kCursorSheetBorder = 285;
// Where a sheet point is taken onto the ruler to find a border there.
constexpr std::int32_t kSheetBorderX = 1;
constexpr std::int32_t kSheetBorderDraftX = 21;
constexpr std::int32_t kSheetBorderY = 1;
// Shortcut menus of the ruler that runs along the caret's lines and of the other one.
constexpr std::int32_t kMenuMatching = 20;
constexpr std::int32_t kMenuOther = 21;
// In the range-making edit mode a right click tells the host the range's status.
constexpr std::int32_t kRangeEditMode = 4;
constexpr std::int32_t kRangeStatusKind = 2;
// Stops made or moved on the ruler take this kind.
constexpr std::int32_t kNewTabKind = 0;

// Digit glyphs 0-9, 4 x 6, rows from the top, bit 3 the leftmost pixel.
constexpr std::uint8_t kDigits[10][kDigitHeight] = {
    {0x6, 0x9, 0x9, 0x9, 0x9, 0x6}, {0x2, 0x6, 0x2, 0x2, 0x2, 0x7}, {0x6, 0x9, 0x1, 0x2, 0x4, 0xF},
    {0xE, 0x1, 0x6, 0x1, 0x1, 0xE}, {0x2, 0x6, 0xA, 0xF, 0x2, 0x2}, {0xF, 0x8, 0xE, 0x1, 0x1, 0xE},
    {0x6, 0x8, 0xE, 0x9, 0x9, 0x6}, {0xF, 0x1, 0x2, 0x4, 0x4, 0x4}, {0x6, 0x9, 0x6, 0x9, 0x9, 0x6},
    {0x6, 0x9, 0x9, 0x7, 0x1, 0x6}};

// The leftmost pixel is the highest of the four bits, so x = 0 shifts by 3 and x = 3 by 0. Nothing
// is checked here: the digit must be 0 to 9, x below 4 and y below 6, which DrawNumber's loops
// keep to.
bool DigitInk(std::int32_t digit, std::int32_t x, std::int32_t y) {
  return ((kDigits[digit][y] >> (kDigitWidth - 1 - x)) & 1) != 0;
}

// The brush lives for this one call. Glyphs and markers are built from calls with a rectangle one
// pixel wide and high, {x, y, x + 1, y + 1}, as the right and bottom edges are not part of the
// fill.
void FillPixels(platform::DeviceContext& dc, const WindowRect& r, GciColor colour) {
  const platform::GdiObject brush = platform::CreateSolidBrushObject(colour);
  static_cast<void>(dc.FillRect(r, brush));  // a rectangle off the window draws nothing
  platform::DeleteGdiObject(brush);
}

// Joins the points with one pen, which is taken out of the context before it is deleted. As in
// GDI, the last point of a line is not drawn, so callers end one pixel further on, as with {-1, b
// - 1} for a line that must reach x = 0.
void Line(platform::DeviceContext& dc, GciColor colour, std::initializer_list<WindowPoint> points) {
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, colour);
  const platform::GdiObject old = dc.SelectObject(pen);
  bool first = true;
  for (const WindowPoint& p : points) {
    if (first) dc.MoveTo(p.x, p.y); else dc.LineTo(p.x, p.y);
    first = false;
  }
  dc.SelectObject(old);
  platform::DeleteGdiObject(pen);
}

const ViewSettings* SettingsOf(const CVantViewPacket* packet) { return packet ? packet->Settings() : nullptr; }

}  // namespace

CVantRulerGauge::~CVantRulerGauge() = default;

// ---- Set-up --------------------------------------------------------------------------

RulerDocument* CVantRulerGauge::Doc() const {
  // A document set on the ruler itself wins over the one in the view packet. The answer may be
  // null, so callers test it before use.
  if (document_) return document_;
  const CVantViewPacket* packet = Packet();
  return packet ? packet->GetRulerDocument() : nullptr;
}

bool CVantRulerGauge::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                                platform::LRESULT& result) {
  // Decoded before the switch for the mouse cases; for the other messages the value means nothing
  // and is not used.
  const WindowPoint point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
  result = 0;
  switch (message) {
    case platform::WM_CREATE: OnCreate(); return true;
    case platform::WM_PAINT: OnPaint(); return true;
    case platform::WM_SIZE: OnSize(); return true;
    // The answer 1 says the cursor is dealt with. The mouse handlers below choose the shape
    // themselves, and default handling would put the window class's cursor back over it.
    case platform::WM_SETCURSOR: result = 1; return true;
    case platform::WM_LBUTTONDOWN: OnLButtonDown(wParam, point); return true;
    case platform::WM_MOUSEMOVE: OnMouseMove(wParam, point); return true;
    case platform::WM_LBUTTONUP: OnLButtonUp(wParam, point); return true;
    case platform::WM_RBUTTONDOWN: OnRButtonDown(point); return true;
    case platform::WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, point); return true;
    case platform::WM_CANCELMODE: static_cast<void>(OnCancelMode()); return true;  // the answer is the control's
    default: return false;
  }
}

void CVantRulerGauge::OnCreate() {
  for (std::int32_t kind = 1; kind <= kMarkerKinds; ++kind) {
    // A kind's slot is kind - 1 all through the class. The border and tab slots are filled as
    // well, but FixedMarker does not give them out, since those kinds live in borders_ and tabs_.
    fixed_[kind - 1] = MarkerLayout(kind, IsVertical(), false);
  }
  static_cast<void>(ReadSettings());  // the first reading is a change by itself
  if (IsVertical()) return;
  // The ruler-unit button: without it the ruler goes on and reserves nothing.
  platform::WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return;
  // The button takes the right end of the ruler; the max keeps its left edge at 0 when the client
  // is narrower than the button. UsableClient takes the same width off for scale and markers once
  // button_ is set.
  button_ = CreateRulerButton({std::max(client.right - kButtonWidth, 0), 0, client.right, client.bottom});
}

void CVantRulerGauge::OnSize() {
  static_cast<void>(ReadSettings());  // the refresh below reads everything again
  Refresh();
  platform::WindowRect client;
  if (button_ && platform::GetClientRect(Window(), client)) {
    platform::MoveWindow(button_, client.right - kButtonWidth, 0, kButtonWidth, client.Height());
  }
}

CTileSheet* CVantRulerGauge::GetServedSheet() const {
  const platform::HWND pane = platform::GetParent(Window());
  std::int32_t id = SheetId();
  // On the draft screen one horizontal ruler serves two sheets, and the caret's part from the last
  // reading of the facts picks the one: part 0 the draft sheet, any other part the footnote sheet.
  // Without facts SheetId() stands. The cast gives null when the window found is no sheet, so
  // callers must test the answer.
  if (!IsVertical() && !IsPageImageRuler() && hasFacts_) id = facts_.part == 0 ? kTileDraftSheet : kTileFootnoteSheet;
  return dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane, id)));
}

// True when the screen type, ruler unit or zoom differs from the stored values, which are brought
// up to date on the way. Without settings nothing is touched and the answer is false.
bool CVantRulerGauge::ReadSettings() {
  const ViewSettings* settings = SettingsOf(Packet());
  if (!settings) return false;
  bool changed = false;
  const std::int32_t screen = settings->ScreenType();
  if (screen != screenType_) changed = true;
  screenType_ = screen;
  if (settings->Current().rulerUnit != unit_) changed = true;
  unit_ = settings->Current().rulerUnit;
  // The scale used when there is no sheet to ask.
  std::int32_t zoom[2] = {1000, 1000};
  if (const CTileSheet* sheet = GetServedSheet()) sheet->GetZoomScale(zoom);
  if (zoom[0] != zoom_[0] || zoom[1] != zoom_[1]) {
    changed = true;
    zoom_[0] = zoom[0];
    zoom_[1] = zoom[1];
    if (Canvas()) static_cast<void>(Canvas()->SetScale(zoom[0], zoom[1], 0));  // a refused scale keeps the old one
  }
  return changed;
}

// True when the ruler runs along the caret's lines, which is where indents, tab stops and grids
// exist. It is also false without facts, so a plain !MatchesCaret() does not prove that the ruler
// runs across the lines; code that needs that tests hasFacts_ too.
bool CVantRulerGauge::MatchesCaret() const { return hasFacts_ && facts_.vertical == IsVertical(); }

bool CVantRulerGauge::DrawingOff() const {
  const ViewSettings* settings = SettingsOf(Packet());
  return settings && (settings->Current().flags & kRedrawSuspended) != 0;
}

WindowRect CVantRulerGauge::UsableClient() const {
  WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return {};
  // Leaves the button's strip out, so ticks, markers, hit tests and auto-scroll treat the button's
  // left edge as the ruler's end. A window without a client rectangle gives an empty one.
  if (button_ && platform::IsWindow(button_)) client.right = std::max(client.left, client.right - kButtonWidth);
  return client;
}

std::int32_t CVantRulerGauge::ClientAlong() const {
  const WindowRect client = UsableClient();
  return IsVertical() ? client.bottom : client.right;
}

bool CVantRulerGauge::UpdateScale() {
  RulerDocument* doc = Doc();
  std::int32_t charUnit = 0;
  if (unit_ == kRulerUnitCharacter && doc && hasFacts_) {
    RulerLineFacts line;
    // The length of one character step depends on the direction: along the lines it is a column's
    // width, across them the line feed, so that the ruler then counts lines. It stays 0 when the
    // line facts cannot be read.
    if (doc->GetLineFacts(line)) charUnit = MatchesCaret() ? line.columnWidth : line.lineFeed;
  }
  const auto pixels = [this](std::int32_t length) {
    // The served sheet's canvas, else the ruler's own at the same zoom.
    const WindowPoint along = OnAxis(length);
    const CTileSheet* sheet = GetServedSheet();
    const WindowPoint size = sheet ? sheet->ToDeviceSize(along) : ToDeviceSize(along);
    // The scale wants a plain length, so a sign the device mapping gives is dropped.
    return std::abs(Along(size));
  };
  return scale_.Update(unit_, pixels, charUnit, IsVertical());
}

// ---- Coordinates -----------------------------------------------------------------------

std::int32_t CVantRulerGauge::PageToPixel(std::int32_t along) const {
  // The answer 0 without a sheet or facts is also a valid pixel, so callers that must tell the two
  // apart look at hasFacts_ first.
  CTileSheet* sheet = GetServedSheet();
  if (!sheet || !hasFacts_) return 0;
  WindowPoint p = sheet->PageToClient({0, facts_.paper}, IsVertical() ? 0 : along, IsVertical() ? along : 0);
  // Sheet and ruler are separate windows with their own origins, so the point travels from the
  // sheet's client area to the screen and from there into the ruler. PixelToPage goes the same way
  // back.
  static_cast<void>(platform::ClientToScreen(sheet->Window(), p));  // both windows exist: the mapping holds
  platform::ScreenToClient(Window(), p);
  return Along(p);
}

std::int32_t CVantRulerGauge::PixelToPage(std::int32_t pixel) const {
  CTileSheet* sheet = GetServedSheet();
  if (!sheet || !hasFacts_) return 0;
  WindowPoint p = OnAxis(pixel);
  static_cast<void>(platform::ClientToScreen(Window(), p));  // both windows exist: the mapping holds
  platform::ScreenToClient(sheet->Window(), p);
  return Along(sheet->ClientToPage({0, facts_.paper}, p.x, p.y));
}

std::int32_t CVantRulerGauge::RulerToSheet(std::int32_t pixel) const {
  // Gives the place on the sheet for the drag line, without any page mapping. With no sheet the
  // pixel comes back unchanged.
  CTileSheet* sheet = GetServedSheet();
  if (!sheet) return pixel;
  WindowPoint p = OnAxis(pixel);
  static_cast<void>(platform::ClientToScreen(Window(), p));  // both windows exist: the mapping holds
  platform::ScreenToClient(sheet->Window(), p);
  return Along(p);
}

std::int32_t CVantRulerGauge::AreaOrigin() const { return content_[0]; }

std::int32_t CVantRulerGauge::AcrossLines(std::int32_t y) const {
  // Vertical lines run from the area's right edge to its left.
  return facts_.vertical ? content_[1] - content_[0] - y : y;
}

bool CVantRulerGauge::UpdateGeometry() {
  // The old values are kept because the steps below overwrite the members, and the answer is the
  // comparison with them.
  const std::int32_t oldPage[2] = {pageSpan_[0], pageSpan_[1]};
  const std::int32_t oldContent[2] = {content_[0], content_[1]};
  RulerDocument* doc = Doc();
  // The sheet is looked up with the facts of the previous reading, as GetServedSheet uses
  // hasFacts_ and facts_ itself; the new facts are in place from the next statement on.
  hasFacts_ = doc && GetServedSheet() && doc->GetCaretFacts(facts_);
  if (!hasFacts_) {
    // Without a caret each span becomes empty, so no tick, band or marker is left standing at a
    // place from an earlier document state. A page span that was not empty before counts as a
    // change, which makes Refresh repaint.
    std::fill(std::begin(pageSpan_), std::end(pageSpan_), 0);
    std::fill(std::begin(areaSpan_), std::end(areaSpan_), 0);
    std::fill(std::begin(textBand_), std::end(textBand_), 0);
    std::fill(std::begin(pageEdges_), std::end(pageEdges_), 0);
    std::fill(std::begin(content_), std::end(content_), 0);
    std::fill(std::begin(band_), std::end(band_), 0);
    return oldPage[0] != 0 || oldPage[1] != 0;
  }
  if (!IsPageImageRuler()) {
    UpdateDraftGeometry();
  } else {
    UpdatePageGeometry();
  }
  const bool moved = oldPage[0] != pageSpan_[0] || oldPage[1] != pageSpan_[1] || oldContent[0] != content_[0] ||
                     oldContent[1] != content_[1];
  // The edge markers are built from content_ and band_, so they are rebuilt once those have moved.
  // The comparison looks at the page span and the content, not at the body band.
  if (moved) UpdateEdgeMarkers();
  return moved;
}

void CVantRulerGauge::UpdateDraftGeometry() {
  // The draft lays the caret's area out from the sheet's origin, its lines
  // along the width (the height in vertical writing).
  const std::int32_t width = facts_.content.right - facts_.content.left;
  const std::int32_t height = facts_.content.bottom - facts_.content.top;
  const bool turned = facts_.vertical;
  // Picks the content's length along this ruler. For content 3000 wide and 800 high in horizontal
  // writing, the horizontal ruler gets 3000 and the vertical one 800; in vertical writing the
  // draft turns the lines, and the two swap.
  const std::int32_t extent = IsVertical() ? (turned ? width : height) : (turned ? height : width);
  content_[0] = band_[0] = pageEdges_[0] = 0;
  content_[1] = band_[1] = pageEdges_[1] = extent;
  areaSpan_[0] = 0;
  areaSpan_[1] = ClientAlong();
  // A line may run past the window, so the horizontal span reaches to the content's end even when
  // that is off screen. PageToPixel can be used here because the facts have just been read.
  if (!IsVertical()) areaSpan_[1] = std::max(areaSpan_[1], PageToPixel(content_[1]));
  textBand_[0] = pageSpan_[0] = areaSpan_[0];
  textBand_[1] = pageSpan_[1] = areaSpan_[1];
}

void CVantRulerGauge::UpdatePageGeometry() {
  const auto along = [this](const WindowRect& r, int i) {
    return IsVertical() ? (i == 0 ? r.top : r.bottom) : (i == 0 ? r.left : r.right);
  };
  pageEdges_[0] = along(facts_.pageRect, 0);
  pageEdges_[1] = along(facts_.pageRect, 1);
  content_[0] = along(facts_.content, 0);
  content_[1] = along(facts_.content, 1);
  // The body band replaces the content's extent across the lines.
  const bool acrossLines = facts_.vertical != IsVertical();
  band_[0] = facts_.hasBody && acrossLines ? along(facts_.body, 0) : content_[0];
  band_[1] = facts_.hasBody && acrossLines ? along(facts_.body, 1) : content_[1];
  const std::int32_t extent = ClientAlong();
  // The page span is clipped to the window; the area span and text band below are not, and may
  // start at a negative pixel or end past the client. The max on each end value turns a reversed
  // pair into an empty span.
  pageSpan_[0] = std::max(PageToPixel(pageEdges_[0]), 0);
  pageSpan_[1] = std::max(std::min(PageToPixel(pageEdges_[1]), extent), pageSpan_[0]);
  areaSpan_[0] = PageToPixel(content_[0]);
  areaSpan_[1] = std::max(areaSpan_[0], PageToPixel(content_[1]));
  textBand_[0] = PageToPixel(band_[0]);
  textBand_[1] = std::max(textBand_[0], PageToPixel(band_[1]));
}

void CVantRulerGauge::Refresh() {
  static_cast<void>(ReadSettings());  // every step below runs anyway
  // The two results go into variables so that both updates run. Joined by || in one condition, a
  // change of geometry would skip the scale and the markers would be placed with the old one.
  const bool geometry = UpdateGeometry();
  const bool scale = UpdateScale();
  UpdateAllMarkers(false);
  // Changed markers invalidate their own rectangles, so the whole ruler is repainted just for a
  // new geometry or scale, or when it has not been painted since drawing was last held back.
  if (geometry || scale || !paintedOnce_) platform::InvalidateRect(Window(), nullptr, true);
}

void CVantRulerGauge::OnCaretMoved() {
  Refresh();
  // Drawn at once instead of waiting for a paint. If a repaint is pending, OnPaint forgets this
  // mark, paints over it and draws a new one.
  DrawCaretMark();
}

void CVantRulerGauge::OnSettingsChanged(const CVantViewPacket& old) {
  const ViewSettings* was = SettingsOf(&old);
  const ViewSettings* now = SettingsOf(Packet());
  bool repaint = ReadSettings();
  if (was && now) {
    // The exclusive or leaves the bits that differ, so a flag that is set or clear in both
    // settings causes no repaint.
    const std::uint32_t flags = was->Current().flags ^ now->Current().flags;
    if ((flags & (kShowRulerCaretMark | kRedrawSuspended)) != 0) repaint = true;
    if (was->GetPaperColor(kCurrentSelector) != now->GetPaperColor(kCurrentSelector)) repaint = true;
    // While drawing was off, paints were answered without drawing anything. Clearing this makes
    // the next Refresh invalidate the whole ruler even when nothing else has changed.
    if ((was->Current().flags & kRedrawSuspended) && !(now->Current().flags & kRedrawSuspended)) paintedOnce_ = false;
    // The page-image sheet shows the paper's margins or not: the page moves under the ruler.
    const std::uint32_t margins = was->GetImageSettings(kCurrentSelector).displayWord2 ^
                                  now->GetImageSettings(kCurrentSelector).displayWord2;
    if (IsPageImageRuler() && (margins & kShowMarginArea) != 0) repaint = true;
  }
  // Called as a statement of its own, since it stores the new scale as well as reporting it; it
  // has to run when repaint is already true.
  if (UpdateScale()) repaint = true;
  if (!repaint) return;
  static_cast<void>(UpdateGeometry());  // the whole ruler repaints
  UpdateAllMarkers(true);
  if (button_) platform::InvalidateRect(button_, nullptr, true);
  platform::InvalidateRect(Window(), nullptr, true);
  platform::UpdateWindow(Window());
}

// Answers 0 and does nothing for the zoom already in force, else 1 after the ruler has been
// painted at the new one. The new zoom must be stored before the steps below, which measure with
// it.
int CVantRulerGauge::SetZoom(std::int32_t x, std::int32_t y) {
  if (x == zoom_[0] && y == zoom_[1]) return 0;
  zoom_[0] = x;
  zoom_[1] = y;
  if (Canvas()) static_cast<void>(Canvas()->SetScale(x, y, 0));  // a refused scale keeps the old one
  static_cast<void>(UpdateScale());  // the whole ruler repaints
  UpdateGeometry();
  platform::InvalidateRect(Window(), nullptr, true);
  platform::UpdateWindow(Window());
  return 1;
}

bool CVantRulerGauge::SheetDefers(std::int32_t kind, std::uint32_t bits) const {
  CTileSheet* sheet = GetServedSheet();
  CSheetTimerTable* table = sheet ? sheet->GetDeferredTable() : nullptr;
  // While the table is working through its entries, what it holds is being carried out and no
  // longer put off, so the ruler must do its own update.
  if (!table || table->State() == kTimerProcessing) return false;
  // Looking moves the table's current entry; the paint path reads it.
  const std::int32_t current = table->Current();
  bool found = table->Find(kind);
  // With bits 0 the kind alone is asked for; otherwise the entry must also carry at least one of
  // the bits.
  if (found && bits != 0) found = (table->GetCode() & bits) != 0;
  if (current >= 0) static_cast<void>(table->SetCurrent(current));  // the index was the table's own
  else static_cast<void>(table->Find(0));  // kind 0 only clears
  return found;
}

void CVantRulerGauge::SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) {
  // Read before the base class stores the new origin; the distance to scroll by is the difference
  // of the two.
  const WindowPoint before = GetScrollPosition();
  // While the sheet holds a whole redraw back, the ruler only takes the origin.
  if (SheetDefers(kDeferredRedraw, kDeferMarkersUnmapped)) {
    CTilePane::SetScrollPosition(x, y, source);
    return;
  }
  CTilePane::SetScrollPosition(x, y, source);
  platform::WindowRect pending;
  // Part of the ruler is still waiting to be painted, so its pixels are out of date. Scrolling
  // them would carry stale content to places that no longer count as invalid, hence the full
  // repaint.
  if (platform::GetUpdateRect(Window(), pending)) {
    static_cast<void>(UpdateGeometry());  // the whole ruler repaints
    platform::InvalidateRect(Window(), nullptr, true);
    return;
  }
  if (DrawingOff()) return;
  // Only a move along the axis moves the scale.
  const std::int32_t delta = Along(before) - Along(WindowPoint{x, y});
  if (delta == 0) return;
  if (auto dc = platform::DeviceContext::ForWindow(Window())) {
    // Both marks are inverted pixels. They have to be taken off before the scroll, or they would
    // travel with the content and the next inversion, at the old place, would leave two traces.
    if (dragKind_ != 0) EraseDragMarker(*dc);
    if (!caretMark_.IsEmpty()) dc->InvertRect(caretMark_);
    caretMark_ = {};
  }
  // Copied because UpdateGeometry overwrites facts_. On the page-image ruler, pixels can be moved
  // just as long as the same area on the same page is shown; another area has other margins and
  // another zero, and needs a repaint.
  const AreaRef area = facts_.area;
  const std::int32_t page = facts_.page;
  static_cast<void>(UpdateGeometry());  // painted below
  CTileSheet* sheet = GetServedSheet();
  if (!IsPageImageRuler() || (hasFacts_ && facts_.area == area && facts_.page == page)) {
    // The painted pixels move; the uncovered strip is painted, the markers follow with the sheet's deferred stage.
    const WindowRect usable = UsableClient();
    const bool moved = platform::ScrollWindow(Window(), IsVertical() ? 0 : delta, IsVertical() ? delta : 0, &usable);
    // The sheet is asked to update the ruler's markers with its own deferred work. When the scroll
    // failed, or there is no sheet or it does not take the request, the markers are brought up to
    // date here.
    if (!moved || !sheet || !sheet->DeferUpdate(kDeferredRulerMarkers, nullptr, 1)) {
      static_cast<void>(UpdateIndentMarkers(true));  // no deferred stage: now
      UpdateTabMarkers(true);
    }
  } else {
    static_cast<void>(UpdateIndentMarkers(true));  // the whole ruler repaints
    UpdateTabMarkers(true);
    platform::InvalidateRect(Window(), nullptr, true);
  }
  if (!SheetDefers(kDeferredRulerMarkers, 0)) UpdateAllMarkers(false);
  DrawCaretMark();
  if (dragKind_ != 0) {
    // The range is worked out again before the marker is drawn, because the geometry it was taken
    // from has just been read anew.
    ComputeDragRange();
    static_cast<void>(ShowDragFeedback());  // the answer only tells that a drag runs
  }
}

// ---- Markers ----------------------------------------------------------------------------

RulerMarker* CVantRulerGauge::FixedMarker(std::int32_t kind) {
  // Null for borders and tab stops, of which there can be several, and for numbers outside the
  // kinds. FindMarkerAt uses that to tell single markers from listed ones.
  return kind >= 1 && kind <= kMarkerKinds && kind != kMarkerBorder && kind != kMarkerTab ? &fixed_[kind - 1] : nullptr;
}

const RulerMarker* CVantRulerGauge::FixedMarker(std::int32_t kind) const {
  return const_cast<CVantRulerGauge*>(this)->FixedMarker(kind);
}

// Painting and hit testing both loop up to this count, so a kind that answers 0 is neither drawn
// nor found. That is how markers are hidden while a macro is recorded or no facts are there.
std::int32_t CVantRulerGauge::GetMarkerCount(std::int32_t kind) const {
  RulerDocument* doc = Doc();
  if (!doc || doc->IsMacroRecording() || !hasFacts_) return 0;
  switch (kind) {
    case kMarkerHeadIndent:
    case kMarkerHeadShift:
    case kMarkerEndIndent:
    // Position -1 stands for a marker that is not shown; UpdateIndentMarkers sets it when the line
    // shows no indents.
    case kMarkerEndShift: return MatchesCaret() && FixedMarker(kind)->position != -1 ? 1 : 0;
    case kMarkerBorder: return static_cast<std::int32_t>(borders_.size());
    case kMarkerTab: return MatchesCaret() ? static_cast<std::int32_t>(tabs_.size()) : 0;
    case kMarkerStartEdge:
    case kMarkerEndEdge: {
      if (!IsPageImageRuler() || FixedMarker(kind)->position == -1) return 0;
      if (facts_.area.kind != AreaRef::kPageDecoration) return 1;
      // A page decoration moves only the edge its slot allows.
      const std::int32_t slot = facts_.area.owner;
      // On the vertical ruler slots 1, 2, 5 and 6 give a start edge, on the horizontal one slots
      // 3, 4, 7 and 8 an end edge. So slot 5 has one edge marker on the vertical ruler and none on
      // the horizontal, and a slot outside 1 to 8 has none at all.
      const bool first = slot == 1 || slot == 2 || slot == 5 || slot == 6;
      const bool second = slot == 3 || slot == 4 || slot == 7 || slot == 8;
      return IsVertical() ? (first && kind == kMarkerStartEdge ? 1 : 0) : (second && kind == kMarkerEndEdge ? 1 : 0);
    }
    default: return 0;
  }
}

bool CVantRulerGauge::GetMarker(std::int32_t kind, std::int32_t index, RulerMarker& out) const {
  // The count check comes first and guards the list accesses below. The caller gets a copy, so
  // changing it does not touch the stored marker.
  if (index < 0 || index >= GetMarkerCount(kind)) return false;
  if (kind == kMarkerBorder) out = borders_[static_cast<std::size_t>(index)];
  else if (kind == kMarkerTab) out = tabs_[static_cast<std::size_t>(index)];
  else out = *FixedMarker(kind);
  return true;
}

std::int32_t CVantRulerGauge::MarkerLayoutPos(const RulerMarker& marker) const {
  RulerDocument* doc = Doc();
  if (marker.unitKind == kMarkerHalfColumns && doc && hasFacts_ && !MatchesCaret()) {
    // Across the lines a row border stands on its line's edge.
    const std::int32_t y = doc->LineEdge(marker.position, RowBorderOf(marker).kind);
    return AcrossLines(y);
  }
  // Columns are turned into positions at the time of asking, so a marker kept in columns follows a
  // change of column width without being rewritten.
  if (marker.unitKind == kMarkerColumns && doc && MatchesCaret()) return doc->ColumnToPosition(marker.position);
  if (marker.unitKind == kMarkerHalfColumns && doc && MatchesCaret() && marker.position > 0) {
    // Half-column index h = position - 1: column h / 2, and half of it for an odd h.
    const std::int32_t column = (marker.position - 1) / 2;
    const std::int32_t x = doc->ColumnToPosition(column);
    if ((marker.position - 1) % 2 == 0) return x;
    // Position 8 is half-column index 7: column 3, odd, so the middle of that column. With columns
    // 3 and 4 at 300 and 400 the marker stands at 350.
    return x + (doc->ColumnToPosition(column + 1) - x) / 2;
  }
  return marker.position;
}

WindowPoint CVantRulerGauge::GetMarkerPoint(const RulerMarker& marker) const {
  // A marker from a script's position may lie far past the page.
  return OnAxis(PageToPixel(ClampedAdd(AreaOrigin(), MarkerLayoutPos(marker))));
}

WindowRect CVantRulerGauge::GetMarkerRect(const RulerMarker& marker) const {
  const WindowPoint p = GetMarkerPoint(marker);
  // The offsets place the picture relative to the point it marks. This rectangle is worked out
  // from the geometry of the moment, while marker.rect is the one stored at the last update.
  const std::int32_t left = p.x + marker.offsetX, top = p.y + marker.offsetY;
  return {left, top, left + marker.width, top + marker.height};
}

void CVantRulerGauge::InvalidateMarker(const RulerMarker& marker) {
  // Uses the stored rectangle, so a marker that moves is invalidated twice: before the change to
  // clear the old place and after it to paint the new one.
  if (!marker.rect.IsEmpty()) platform::InvalidateRect(Window(), &marker.rect, true);
}

bool CVantRulerGauge::UpdateIndentMarkers(bool force) {
  RulerDocument* doc = Doc();
  if (!MatchesCaret() || !doc) return false;
  hasLine_ = doc->GetLineFacts(line_);
  // All four start hidden. They stay so when the line facts cannot be read or the line shows no
  // indents.
  std::int32_t positions[4] = {-1, -1, -1, -1};
  std::int32_t unitKind = kMarkerLayout;
  if (hasLine_ && line_.showsIndents) {
    RulerIndents indents;
    // Formats that cannot be read count as zero indents in layout units, which puts the markers at
    // the ends of the line.
    if (!doc->GetIndents(indents)) indents = RulerIndents{};
    std::int32_t head = line_.head, end = line_.end;
    if (indents.unit == 0) {
      head = doc->PositionToColumn(head);
      end = doc->PositionToColumn(end);
      unitKind = kMarkerColumns;
    }
    // The document gives head indent, end indent, head shift, end shift, while the markers pair
    // each indent with its shift, hence index 2 before 1. For a line from 0 to 6000 with values
    // 200, 300, 400 and 100, the markers stand at 200, 400, 5700 and 5900.
    positions[0] = head + indents.values[0];
    positions[1] = head + indents.values[2];
    positions[2] = end - indents.values[1];
    positions[3] = end - indents.values[3];
  }
  bool touched = false;
  for (std::int32_t kind = kMarkerHeadIndent; kind <= kMarkerEndShift; ++kind) {
    RulerMarker& m = fixed_[kind - 1];
    const std::int32_t position = positions[kind - 1];
    if (!force && m.position == position && m.unitKind == unitKind) continue;
    InvalidateMarker(m);
    m.position = position;
    m.unitKind = unitKind;
    m.rect = position == -1 ? WindowRect{} : GetMarkerRect(m);
    InvalidateMarker(m);
    touched = true;
  }
  return touched;
}

bool CVantRulerGauge::UpdateTabMarkers(bool force) {
  RulerDocument* doc = Doc();
  if (!MatchesCaret() || !doc) return false;
  // The old list is set aside so that its rectangles can still be invalidated after the new one is
  // built. The clear gives the moved-from vector a definite, empty state.
  std::vector<RulerMarker> old = std::move(tabs_);
  tabs_.clear();
  RulerTabs record;
  if (doc->GetTabs(record)) {
    tabUnit_ = record.unit;
    for (std::int32_t i = 0; i < std::min(record.count, kRulerMostTabs); ++i) {
      RulerMarker m = MarkerLayout(kMarkerTab, IsVertical(), !IsPageImageRuler());
      m.unitKind = record.unit != 0 ? kMarkerLayout : kMarkerColumns;
      m.position = record.positions[i];
      m.rect = GetMarkerRect(m);
      tabs_.push_back(m);
    }
  }
  bool changed = force || old.size() != tabs_.size();
  // Compares until the first difference. If there is none the new list is equal to the old one, so
  // keeping it without a repaint does no harm; force skips the comparison.
  for (std::size_t i = 0; !changed && i < old.size(); ++i) changed = !(old[i] == tabs_[i]);
  if (!changed) return false;
  for (const RulerMarker& m : old) InvalidateMarker(m);
  for (const RulerMarker& m : tabs_) InvalidateMarker(m);
  return true;
}

void CVantRulerGauge::RefreshMarkers() {
  UpdateAllMarkers(false);  // painted below either way
  // Paints over the ruler at once, without waiting for the paint that the invalidated rectangles
  // will bring.
  if (auto dc = platform::DeviceContext::ForWindow(Window())) PaintMarkers(*dc);
}

void CVantRulerGauge::UpdateAllMarkers(bool force) {
  static_cast<void>(UpdateIndentMarkers(force));  // each invalidates what it moved
  UpdateBorderMarkers();
  UpdateTabMarkers(force);
  UpdateTabGrid();
  UpdateIndentGrid();
}

bool CVantRulerGauge::UpdateBorderMarkers() {
  RulerDocument* doc = Doc();
  std::vector<RulerMarker> now;
  if (doc && hasFacts_ && !MatchesCaret()) {
    std::vector<RulerRowBorder> rows;
    doc->GetRowBorders(rows);
    for (const RulerRowBorder& row : rows) {
      RulerMarker m = MarkerLayout(kMarkerBorder, IsVertical(), !IsPageImageRuler());
      m.unitKind = kMarkerHalfColumns;
      m.position = row.line;
      // The marker keeps the edge in extra and the line in position; RowBorderOf turns the pair
      // back into a document border for LineEdge, the drag range and the drop.
      m.extra = row.kind == kRowBorderCentre ? 0 : 1;
      m.rect = GetMarkerRect(m);
      now.push_back(m);
    }
  } else if (doc && MatchesCaret()) {
    std::vector<std::int32_t> positions;
    doc->GetLineBorders(positions);
    for (std::int32_t p : positions) {
      RulerMarker m = MarkerLayout(kMarkerBorder, IsVertical(), !IsPageImageRuler());
      m.unitKind = kMarkerHalfColumns;
      m.position = p;
      m.rect = GetMarkerRect(m);
      now.push_back(m);
    }
  }
  // The lists are compared before anything is invalidated, so a caret that moves within one table
  // row does not make the border markers flicker.
  if (now == borders_) return false;
  for (const RulerMarker& m : borders_) InvalidateMarker(m);
  for (const RulerMarker& m : now) InvalidateMarker(m);
  borders_ = std::move(now);
  return true;
}

bool CVantRulerGauge::UpdateTabGrid() { return UpdateGrid(tabGrid_, true); }
bool CVantRulerGauge::UpdateIndentGrid() { return UpdateGrid(indentGrid_, false); }

bool CVantRulerGauge::UpdateGrid(RulerGrid& grid, bool tabs) {
  RulerDocument* doc = Doc();
  if (!MatchesCaret() || !doc) return false;
  RulerGrid now;
  // A grid that cannot be read becomes an empty one, so ticks from an earlier paragraph are
  // cleared and not left standing.
  if (!(tabs ? doc->GetTabGrid(now) : doc->GetIndentGrid(now))) now = RulerGrid{};
  if (now == grid) return false;
  grid = now;
  // The grid's strip along the area span: near the outer edge for tabs, the inner one for indents.
  const WindowRect client = UsableClient();
  const std::int32_t outer = IsVertical() ? client.left : client.top;
  const std::int32_t inner = IsVertical() ? client.right : client.bottom;
  const std::int32_t from = tabs ? outer + kTabGridFrom : inner - kIndentGridTo;
  const std::int32_t to = tabs ? outer + kTabGridTo : inner - kIndentGridFrom;
  const WindowRect strip = IsVertical() ? WindowRect{from, areaSpan_[0], to, areaSpan_[1]}
                                        : WindowRect{areaSpan_[0], from, areaSpan_[1], to};
  platform::InvalidateRect(Window(), &strip, true);
  return true;
}

void CVantRulerGauge::UpdateEdgeMarkers() {
  RulerMarker& start = fixed_[kMarkerStartEdge - 1];
  RulerMarker& end = fixed_[kMarkerEndEdge - 1];
  start.unitKind = end.unitKind = kMarkerLayout;
  // Positions count from the content's start, not the page's, so the start edge is not 0 where the
  // body band replaces the content. With content from 1000 to 5000 and a body from 800 to 5200 the
  // edges are -200 and 4200.
  start.position = band_[0] - content_[0];
  end.position = start.position + (band_[1] - band_[0]);
  start.rect = GetMarkerRect(start);
  end.rect = GetMarkerRect(end);
}

std::int32_t CVantRulerGauge::FindMarkerAt(WindowPoint point, RulerDragState& out) const {
  RulerDocument* doc = Doc();
  out = RulerDragState{};
  if (!doc || doc->IsMacroRecording() || !UsableClient().Contains(point)) return kMarkerNone;
  // Kinds are tried in rising order and the first hit is taken, so where markers overlap the lower
  // kind wins. The rectangles are worked out live, so the answer fits the present scroll position.
  for (std::int32_t kind = 1; kind <= kMarkerKinds; ++kind) {
    const std::int32_t count = GetMarkerCount(kind);
    for (std::int32_t i = 0; i < count; ++i) {
      RulerMarker m;
      if (!GetMarker(kind, i, m) || !GetMarkerRect(m).Contains(point)) continue;
      out.marker = m;
      out.kind = kind;
      out.index = FixedMarker(kind) ? -1 : i;
      return kind;
    }
  }
  return kMarkerNone;
}

std::int32_t CVantRulerGauge::HitTestArea(WindowPoint point) const {
  if (!IsVertical() && ButtonAt(point) == kButtonId) return kAreaButton;
  RulerDragState hit;
  switch (FindMarkerAt(point, hit)) {
    case kMarkerHeadIndent:
    case kMarkerHeadShift:
    case kMarkerEndIndent:
    case kMarkerEndShift: return kAreaIndent;
    case kMarkerTab: return kAreaTab;
    case kMarkerBorder: return kAreaBorder;
    // The area edges get no answer of their own here; a point on one counts as plain ruler.
    default: break;
  }
  if (!IsVertical()) return kAreaHorizontal;
  return IsPageImageRuler() ? kAreaVerticalImage : kAreaVerticalDraft;
}

std::int32_t CVantRulerGauge::HitTest(WindowPoint point, RulerDragState& out) {
  if (FindMarkerAt(point, out) != kMarkerNone) {
    LinkMarkers(out, point);
    return out.kind;
  }
  RulerDocument* doc = Doc();
  if (!doc || doc->IsMacroRecording() || !UsableClient().Contains(point) || !MatchesCaret()) return kMarkerNone;
  // New stops are made in the span below its top 13 pixels (the same edge on both rulers).
  const WindowRect client = UsableClient();
  WindowRect span = IsVertical() ? WindowRect{client.left, areaSpan_[0], client.right, areaSpan_[1]}
                                 : WindowRect{areaSpan_[0], client.top, areaSpan_[1], client.bottom};
  span.top += kNewTabInset;
  if (!span.Contains(point)) return kMarkerNone;
  RulerTabs record;
  // A full record leaves no room for another stop, so the press then finds nothing.
  if (!doc->GetTabs(record) || record.count >= kRulerMostTabs) return kMarkerNone;
  out.kind = kMarkerTab;
  // A tab hit with index -1 is a stop still to be made. BeginDrag, ComputeDragPosition and
  // CommitTabs read it that way, so a tab found in tabs_ must carry its true index.
  out.index = -1;
  out.marker = MarkerLayout(kMarkerTab, IsVertical(), !IsPageImageRuler());
  out.marker.unitKind = kMarkerLayout;
  out.marker.position = scale_.SnapToMinor(PixelToPage(Along(point)) - AreaOrigin());
  // The range is set already at the hit test, because BeginDrag does not call ComputeDragRange for
  // a new stop.
  range_[0] = 0;
  range_[1] = content_[1] - content_[0];
  return kMarkerTab;
}

// Fills hit.next with the markers that go along with this one. ComputeDragPosition moves the whole
// chain and DrawDragMarker draws it, so what is linked here decides what the user sees moving.
void CVantRulerGauge::LinkMarkers(RulerDragState& hit, WindowPoint point) const {
  if (hit.kind == kMarkerBorder) {
    // A border carries every border after it.
    std::unique_ptr<RulerDragState>* tail = &hit.next;
    // Starts one past the border that was hit; the max lets an index below 0 start at the first
    // border. The order of borders_ is kept, and BeginDrag relies on it when it copies the
    // starting places.
    for (std::size_t i = static_cast<std::size_t>(std::max(hit.index, -1) + 1); i < borders_.size(); ++i) {
      *tail = std::make_unique<RulerDragState>();
      (*tail)->marker = borders_[i];
      (*tail)->kind = kMarkerBorder;
      (*tail)->index = static_cast<std::int32_t>(i);
      tail = &(*tail)->next;
    }
    return;
  }
  if (hit.kind != kMarkerHeadIndent && hit.kind != kMarkerEndIndent) return;
  const WindowRect r = GetMarkerRect(hit.marker);
  // From 7 pixels into the marker on, across the ruler, is its grip: a press there takes the
  // indent and its shift together, while a press on the first 7 pixels moves the indent alone.
  const bool onGrip = IsVertical() ? point.x >= r.left + kGripOffset : point.y >= r.top + kGripOffset;
  if (!onGrip) return;
  const std::int32_t partner = hit.kind == kMarkerHeadIndent ? kMarkerHeadShift : kMarkerEndShift;
  RulerMarker m;
  if (!GetMarker(partner, 0, m)) return;
  hit.next = std::make_unique<RulerDragState>();
  hit.next->marker = m;
  hit.next->kind = partner;
}

// Locked markers are still painted and found, but take no press and keep the arrow cursor. Without
// a document everything is locked.
bool CVantRulerGauge::IsMarkerLocked(std::int32_t kind) const {
  RulerDocument* doc = Doc();
  if (!doc) return true;
  if (doc->IsStatusFlagSet(kMarkerLockFlag)) return true;
  for (std::int32_t flag : kLockFlags) {
    if (doc->IsStatusFlagSet(flag)) return true;
  }
  if (doc->IsRangeBeingMade()) return true;
  if ((kind == kMarkerStartEdge || kind == kMarkerEndEdge) && IsPageImageRuler() &&
      !doc->IsStatusFlagSet(kEdgeFreeFlags[0]) && !doc->IsStatusFlagSet(kEdgeFreeFlags[1])) {
    // An edge moves only while the sheet shows the paper's margin beyond it.
    const auto* sheet = dynamic_cast<const CVantSheet*>(GetServedSheet());
    const CViewPositionMap* map = sheet ? sheet->PositionMap() : nullptr;
    // Without a position map no margin counts as shown, so the edge stays locked.
    const std::int32_t shown = map ? map->Parameters().marginFlags : 0;
    const std::int32_t bit = kind == kMarkerStartEdge ? (IsVertical() ? kMarginTop : kMarginLeft)
                                                      : (IsVertical() ? kMarginBottom : kMarginRight);
    if ((shown & bit) == 0) return true;
  }
  // With several panes, each with its rulers, just those of the pane that holds the caret may
  // change the document.
  return doc->CaretPane() != platform::GetParent(Window());
}

void CVantRulerGauge::SetHoverCursor(const RulerDragState& hit) const {
  const std::int32_t more = IsVertical() ? 1 : 0;
  std::int32_t cursor = kCursorArrow;
  if (hit.kind != kMarkerNone && !IsMarkerLocked(hit.kind)) {
    switch (hit.kind) {
      case kMarkerHeadIndent:
      // A linked partner means the pointer is on the grip, so the cursor tells beforehand whether
      // the shift will move along.
      case kMarkerEndIndent: cursor = (hit.next ? kCursorGrip : kCursorIndent) + more; break;
      case kMarkerHeadShift:
      case kMarkerEndShift: cursor = kCursorShift + more; break;
      case kMarkerBorder: cursor = kCursorBorder + more; break;
      case kMarkerTab: cursor = kCursorTab + more; break;
      default: cursor = IsVertical() ? kCursorEdgeVertical : kCursorEdge; break;
    }
  } else if (hit.kind == kMarkerNone && InLineArea(CursorInRuler())) {
    cursor = kSelectionBarCursor;
  }
  static_cast<void>(platform::SetCursorShape(cursor));  // the previous cursor is not needed
}

// ---- Painting ---------------------------------------------------------------------------

void CVantRulerGauge::OnPaint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  // The paint is still begun and ended, so that the request is taken off the window and does not
  // come back at once. Nothing is drawn, and paintedOnce_ is left alone.
  if (DrawingOff()) {
    platform::EndPaint(Window(), info);
    return;
  }
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (dc) {
    if (dragKind_ != 0) {
      // The drag marker is taken off first, which also clears its drawn state. ShowDragFeedback
      // after the paint draws just when that state is 0, so without this step the marker would
      // stay away until the pointer moved.
      if (tracker_) tracker_->HideLine();
      EraseDragMarker(*dc);
    }
    // The background covers the inverted mark, so its rectangle is forgotten, not inverted back.
    // Kept, it would make DrawCaretMark invert freshly painted pixels and leave a false mark.
    caretMark_ = {};
    WindowRect client;
    if (platform::GetClientRect(Window(), client)) PaintBackground(*dc, client);
    PaintScale(*dc);
    PaintMarkers(*dc);
  }
  platform::EndPaint(Window(), info);
  DrawCaretMark();
  if (dragKind_ != 0) static_cast<void>(ShowDragFeedback());  // the answer only tells that a drag runs
  paintedOnce_ = true;
}

void CVantRulerGauge::PaintBackground(platform::DeviceContext& dc, const WindowRect& client) const {
  const ViewSettings* settings = SettingsOf(Packet());
  // The band takes the paper's colour; on the draft screen the screen's back colour.
  const GciColor paper = !settings ? 0xFFFFFF
                         : IsPageImageRuler() ? settings->GetPaperColor(kCurrentSelector)
                                              : settings->GetBackColor(kCurrentSelector);
  FillPixels(dc, client, kFace);
  const std::int32_t r = client.right, b = client.bottom;
  if (IsVertical() && !IsPageImageRuler()) {
    // The draft's line column: a face strip for the line marks, the rest the back colour.
    FillPixels(dc, {kDraftStrip, client.top, r, b}, paper);
    Line(dc, kShadow, {{0, 0}, {0, b}});
    Line(dc, kShadow, {{kDraftStrip - 1, 0}, {kDraftStrip - 1, b}});
    Line(dc, kDarkShadow, {{kDraftStrip - 2, 0}, {kDraftStrip - 2, b}});
    Line(dc, kHighlight, {{1, 0}, {1, b}});
    return;
  }
  if (!IsVertical()) {
    // The band lies 4 pixels in from both long sides and follows the text band's pixels, which may
    // reach beyond the window. Fill and frame lines both use it, so the frame stays on the band's
    // border.
    const WindowRect band{textBand_[0], client.top + kBandInset, textBand_[1], b - kBandInset};
    if (!band.IsEmpty()) FillPixels(dc, band, paper);
    Line(dc, kShadow, {{0, 0}, {r - 1, 0}, {r - 1, b - 1}, {-1, b - 1}});
    Line(dc, kShadow, {{band.left, band.bottom - 2}, {band.left, band.top}, {band.right, band.top}, {band.right, band.bottom}});
    Line(dc, kDarkShadow, {{0, b - 2}, {r, b - 2}});
    Line(dc, kHighlight, {{0, 1}, {r - 1, 1}});
    return;
  }
  const WindowRect band{client.left + kBandInset, textBand_[0], r - kBandInset, textBand_[1]};
  if (!band.IsEmpty()) FillPixels(dc, band, paper);
  Line(dc, kShadow, {{0, 0}, {0, b}});
  Line(dc, kShadow, {{r - 1, 0}, {r - 1, b}});
  Line(dc, kShadow, {{band.right - 2, band.top}, {band.left, band.top}, {band.left, band.bottom - 1}, {band.right - 1, band.bottom - 1}});
  Line(dc, kDarkShadow, {{r - 2, 0}, {r - 2, b}});
  Line(dc, kHighlight, {{client.left + 1, client.top}, {client.left + 1, b}});
}

void CVantRulerGauge::PaintScale(platform::DeviceContext& dc) const {
  // A minor length of 0 or less means there is no usable scale, and TickPositions would have no
  // step to go by.
  if (!hasFacts_ || scale_.MinorLength() <= 0) return;
  if (!IsPageImageRuler()) {
    // One region forwards from the content's start; the draft's vertical
    // ruler ticks its lines instead, which the draft layout places.
    if (!IsVertical()) PaintRegion(dc, content_[0], PixelToPage(ClientAlong()), content_[0], true);
    return;
  }
  // The zero is the body band's start edge where lines begin: its end edge
  // on a horizontal ruler over vertical writing.
  const bool fromEnd = !IsVertical() && facts_.vertical;
  const std::int32_t zero = fromEnd ? band_[1] : band_[0];
  // The scale is drawn in two parts that meet at the zero, one counting backwards into the margin
  // and one forwards over the text. Each starts from the same zero, so the ticks match there
  // whatever the margin's width.
  PaintRegion(dc, pageEdges_[0], zero, zero, false);
  PaintRegion(dc, zero, pageEdges_[1], zero, true);
}

void CVantRulerGauge::PaintRegion(platform::DeviceContext& dc, std::int32_t start, std::int32_t end, std::int32_t zero,
                                  bool forwards) const {
  // The visible part, in tenths of a layout unit.
  const std::int32_t first = PixelToPage(0), last = PixelToPage(ClientAlong());
  // The window's two ends are put in order with min and max before the region is cut to them.
  // Tenths in 64 bits keep a step that is no whole number of layout units from drifting over a
  // long page.
  const std::int64_t s = static_cast<std::int64_t>(std::max(start, std::min(first, last))) * 10;
  const std::int64_t e = static_cast<std::int64_t>(std::min(end, std::max(first, last))) * 10;
  if (e <= s) return;
  const std::int64_t z = static_cast<std::int64_t>(zero) * 10;
  // The distance from the zero to the nearest visible point, from which the ticks are counted.
  // Forwards with the zero at 10000 and the view starting at 25000 it is 15000; backwards with the
  // view ending at 4000 it is 6000. Both are floored at 0.
  const std::int64_t a = forwards ? std::max<std::int64_t>(s - z, 0) : std::max<std::int64_t>(z - e, 0);
  const auto pixel = [this](std::int64_t tenths) { return PageToPixel(static_cast<std::int32_t>(tenths / 10)); };
  const ViewSettings* settings = SettingsOf(Packet());
  const GciColor charColour = settings ? settings->GetCharColor(kCurrentSelector) : 0;
  const platform::GdiObject shadow = platform::CreatePenObject(platform::kPenSolid, 1, kShadow);
  const platform::GdiObject middle = platform::CreatePenObject(platform::kPenSolid, 1, charColour);
  const platform::GdiObject highlight = platform::CreatePenObject(platform::kPenSolid, 1, kHighlight);
  // The order of the loops matters: middle ticks go over the minor ones at the same place, and the
  // highlight comes last, one pixel aside, so that it does not cover the tick it lights.
  for (std::int64_t p : RulerScale::TickPositions(s, e, a, scale_.MinorLength(), forwards)) {
    DrawTick(dc, pixel(p), shadow, 0);
  }
  for (std::int64_t p : RulerScale::TickPositions(s, e, a, scale_.MiddleLength(), forwards)) {
    DrawTick(dc, pixel(p), middle, 0);
  }
  // The margins look embossed, the text area flat.
  for (std::int64_t p : RulerScale::TickPositions(s, e, a, scale_.MinorLength(), forwards)) {
    if (p >= static_cast<std::int64_t>(content_[0]) * 10 && p <= static_cast<std::int64_t>(content_[1]) * 10) continue;
    DrawTick(dc, pixel(p), highlight, 1);
  }
  for (std::int64_t p : RulerScale::TickPositions(s, e, a, scale_.LabelLength(), forwards)) {
    // A negative number means that the place gets no label.
    const std::int32_t number = scale_.LabelNumber(p - z);
    if (number >= 0) DrawNumber(dc, pixel(p), number);
  }
  platform::DeleteGdiObject(shadow);
  platform::DeleteGdiObject(middle);
  platform::DeleteGdiObject(highlight);
}

void CVantRulerGauge::DrawTick(platform::DeviceContext& dc, std::int32_t pixel, platform::GdiObject pen,
                               std::int32_t shift) const {
  const WindowRect client = UsableClient();
  const platform::GdiObject old = dc.SelectObject(pen);
  if (!IsVertical()) {
    const std::int32_t x = pixel + shift;
    // The shift moves the tick both along and across by one pixel, which gives the embossed look.
    // In a client 24 high an unshifted tick covers rows 18 and 17; row 16 is the end point and is
    // not drawn.
    dc.MoveTo(x, client.bottom - kTickNear + shift);
    dc.LineTo(x, client.bottom - kTickFar + shift);
  } else {
    const std::int32_t x = (IsPageImageRuler() ? client.right - kTickNear : kDraftTickX) + shift;
    dc.MoveTo(x, pixel + shift);
    dc.LineTo(x - 2, pixel + shift);
  }
  dc.SelectObject(old);
}

void CVantRulerGauge::DrawNumber(platform::DeviceContext& dc, std::int32_t pixel, std::int32_t number) const {
  const ViewSettings* settings = SettingsOf(Packet());
  const GciColor colour = settings ? settings->GetCharColor(kCurrentSelector) : 0;
  const std::int32_t digits = number >= 100 ? 3 : number >= 10 ? 2 : 1;
  // Where the units digit goes: one digit centred, two at the tick, three past it.
  const std::int32_t units = digits == 1 ? -2 : digits == 2 ? 0 : 3;
  const std::int32_t unitsVertical = digits == 1 ? -2 : digits == 2 ? -4 : -7;
  std::int32_t n = number;
  // Works from the units digit upwards, each further digit 5 pixels to the left. At pixel 100 the
  // number 25 has its 5 at 100 to 103 and its 2 at 95 to 98; for 123 the digits start at 103, 98
  // and 93.
  for (std::int32_t i = 0; i < digits; ++i, n /= 10) {
    const std::int32_t digit = n % 10;
    for (std::int32_t y = 0; y < kDigitHeight; ++y) {
      for (std::int32_t x = 0; x < kDigitWidth; ++x) {
        if (!DigitInk(digit, x, y)) continue;
        if (!IsVertical()) {
          const std::int32_t left = pixel + units - i * kDigitPitch;
          FillPixels(dc, {left + x, kDigitOffset + y, left + x + 1, kDigitOffset + y + 1}, colour);
        } else {
          // Turned a quarter left: further digits go down.
          const std::int32_t top = pixel + unitsVertical + i * kDigitPitch;
          // The glyph's rows become columns here, and its leftmost pixel gets the highest y, which
          // turns the digit a quarter to the left.
          const std::int32_t tx = kDigitOffset + y, ty = top + (kDigitWidth - 1 - x);
          FillPixels(dc, {tx, ty, tx + 1, ty + 1}, colour);
        }
      }
    }
  }
}

void CVantRulerGauge::PaintGrid(platform::DeviceContext& dc, const RulerGrid& grid, bool tabs) const {
  RulerDocument* doc = Doc();
  if (!doc) return;
  const WindowRect client = UsableClient();
  const std::int32_t outer = IsVertical() ? client.left : client.top;
  const std::int32_t inner = IsVertical() ? client.right : client.bottom;
  const std::int32_t from = tabs ? outer + kTabGridFrom : inner - kIndentGridFrom;
  const std::int32_t to = tabs ? outer + kTabGridTo : inner - kIndentGridTo;
  const GciColor ink = tabs ? kTabGridInk : platform::GetSysColor(kHighlightColourIndex);
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, ink);
  const platform::GdiObject old = dc.SelectObject(pen);
  // Whether a tick at a layout position (area coordinates) lies in the area span; draws it when it does.
  const auto tick = [&](std::int32_t position) {
    const std::int32_t at = PageToPixel(ClampedAdd(AreaOrigin(), position));
    // The false answer ends the loops that call this, so the first tick outside the area span is
    // the last one tried. That suits positions in rising order.
    if (at < areaSpan_[0] || at >= areaSpan_[1]) return false;
    if (IsVertical()) {
      dc.MoveTo(from, at);
      dc.LineTo(to, at);
    } else {
      dc.MoveTo(at, from);
      dc.LineTo(at, to);
    }
    return true;
  };
  std::int32_t last = 0;
  for (std::int32_t i = 0; i < std::clamp(grid.count, 0, kRulerMostTabs); ++i) {
    const std::int32_t p = grid.unit == 0 ? doc->ColumnToPosition(grid.positions[i]) : grid.positions[i];
    if (!tick(p)) break;
    last = p;
  }
  // Default stops every interval after the visible start and the last explicit stop.
  const std::int32_t w = grid.interval;
  if (w > 0) {
    const std::int32_t d = std::max(PixelToPage(IsVertical() ? client.top : client.left) - AreaOrigin(), last);
    // The first multiple of the interval strictly after d: with an interval of 800, d = 2000 gives
    // 2400 and d = 2400 gives 3200, so a default stop does not fall on the last explicit one. The
    // 64-bit counter can step past the 32-bit limit without wrapping.
    for (std::int64_t p = static_cast<std::int64_t>(w) * (d / w + 1); p <= INT32_MAX; p += w) {
      if (!tick(static_cast<std::int32_t>(p))) break;
    }
  }
  dc.SelectObject(old);
  platform::DeleteGdiObject(pen);
}

void CVantRulerGauge::PaintMarkers(platform::DeviceContext& dc) const {
  const WindowRect client = UsableClient();
  if (MatchesCaret()) {
    PaintGrid(dc, tabGrid_, true);
    PaintGrid(dc, indentGrid_, false);
  }
  for (std::int32_t kind = 1; kind <= kMarkerKinds; ++kind) {
    const std::int32_t count = GetMarkerCount(kind);
    for (std::int32_t i = 0; i < count; ++i) {
      RulerMarker m;
      if (!GetMarker(kind, i, m)) continue;
      const WindowRect r = GetMarkerRect(m);
      if (r.left < client.left || r.top < client.top) continue;
      if (r.right > client.right || r.bottom > client.bottom) break;
      DrawMarker(dc, GetMarkerPoint(m), m, kind, 0);
    }
  }
}

void CVantRulerGauge::DrawMarker(platform::DeviceContext& dc, WindowPoint point, const RulerMarker& marker,
                                 std::int32_t kind, std::int32_t state) const {
  if (!marker.sprite) return;
  const ViewSettings* settings = SettingsOf(Packet());
  // Borders and tab stops take the character colour.
  const GciColor ink = (kind == kMarkerBorder || kind == kMarkerTab) && settings ? settings->GetCharColor(kCurrentSelector)
                                                                                 : kMarkerInk;
  const std::int32_t left = point.x + marker.offsetX, top = point.y + marker.offsetY;
  for (std::int32_t y = 0; y < marker.height; ++y) {
    for (std::int32_t x = 0; x < marker.width; ++x) {
      if (!MarkerInk(kind, IsVertical(), x, y)) continue;
      const WindowRect px{left + x, top + y, left + x + 1, top + y + 1};
      // Any state but 0 inverts, and a second call with the same point and state brings the old
      // pixels back. EraseDragMarker depends on that, so a marker must be drawn and erased in
      // matching pairs.
      if (state == 0) FillPixels(dc, px, ink);
      else dc.InvertRect(px);
    }
  }
}

void CVantRulerGauge::DrawCaretMark() {
  const ViewSettings* settings = SettingsOf(Packet());
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (!dc) return;
  // The old mark is taken off before any test that may return, so it also disappears when the
  // setting is turned off or the caret leaves the span. Clearing the rectangle keeps it from being
  // inverted twice.
  if (!caretMark_.IsEmpty()) dc->InvertRect(caretMark_);
  caretMark_ = {};
  if (!settings || !hasFacts_ || (settings->Current().flags & kShowRulerCaretMark) == 0 || DrawingOff()) return;
  // On the draft screen just the ruler along the caret's lines shows the mark; the page-image
  // rulers both do.
  if (!IsPageImageRuler() && !MatchesCaret()) return;
  const std::int32_t at = PageToPixel(Along(facts_.caret));
  if (at < areaSpan_[0] || at >= areaSpan_[1]) return;
  caretMark_ = IsVertical() ? WindowRect{kCaretMarkFrom, at, kCaretMarkTo, at + 1}
                            : WindowRect{at, kCaretMarkFrom, at + 1, kCaretMarkTo};
  dc->InvertRect(caretMark_);
}

// ---- Dragging ---------------------------------------------------------------------------

void CVantRulerGauge::OnLButtonDown(platform::WPARAM keys, WindowPoint point) {
  // The tracker keeps the modifiers it answers.
  static_cast<void>(clicks_.OnEvent(mouse_events::kPress, {point.x, point.y}, static_cast<std::uint32_t>(keys)));
  // The press is where the hover test last looked.
  RulerDragState hit;
  // The press is tested anew, as the pointer may have arrived without a move message. During a
  // running drag hover_ holds the drag's state and must not be replaced.
  if (dragKind_ == 0) {
    static_cast<void>(HitTest(point, hit));  // kind 0 is no hit
    hover_ = hit;
    // The chain of linked markers has one owner, so it is moved over in a step of its own after
    // the other fields.
    hover_.next = std::move(hit.next);
  }
  if (hover_.kind == kMarkerNone || IsMarkerLocked(hover_.kind)) {
    // A press on a locked marker comes here as well, and can still select lines when it lies in
    // the line area.
    if (dragKind_ == 0 && InLineArea(point)) BeginLineSelection(keys, point);
    return;
  }
  BeginDrag(keys, point);
}

// Sets the drag up from hover_, which must hold a real hit. The kind, the starting marker and
// Shift are stored before ComputeDragRange, because it reads all three.
void CVantRulerGauge::BeginDrag(platform::WPARAM keys, WindowPoint point) {
  dragKind_ = hover_.kind;
  // hover_.marker changes with each move, so the starting place is kept apart. Moves are measured
  // from it, and the border commit needs it as the place the border came from.
  dragStart_ = hover_.marker;
  linkedStart_ = hover_.next ? hover_.next->marker : RulerMarker{};
  linkedBorders_.clear();
  if (dragKind_ == kMarkerBorder) {
    for (const RulerDragState* p = hover_.next.get(); p; p = p->next.get()) linkedBorders_.push_back(p->marker);
  }
  // Shift has a meaning just on the ruler along the lines, where a border can move by a single
  // piece; elsewhere the flag stays false.
  shift_ = MatchesCaret() && (keys & platform::MK_SHIFT) != 0;
  hasAltRange_ = false;
  borderStart_ = -1;
  CTileChild* pane = Pane();
  CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  if (sheet) {
    WindowRect client;
    static_cast<void>(platform::GetClientRect(sheet->Window(), client));  // an empty rectangle limits nothing
    tracker_ = std::make_unique<CRulerDragTracker>(sheet->Window());
    const bool ok = tracker_->Begin(1, IsVertical() ? CDragTracker::kMoveY : CDragTracker::kMoveX, client.left,
                                    client.top, IsVertical() ? client.right : 0, IsVertical() ? 0 : client.bottom,
                                    client) != 0;
    if (ok) {
      // The line on the sheet starts at the marker's own place, not at the pointer's, which may be
      // some pixels off within the marker.
      const std::int32_t at = RulerToSheet(Along(GetMarkerPoint(hover_.marker)));
      tracker_->PlaceAndShow(IsVertical() ? WindowPoint{0, at} : WindowPoint{at, 0});
    }
  }
  // A new stop, a tab with index -1, skips this and keeps the range that HitTest has set.
  if (hover_.index >= 0 || hover_.kind != kMarkerTab) ComputeDragRange();
  if (auto dc = platform::DeviceContext::ForWindow(Window())) {
    WindowPoint at = GetMarkerPoint(hover_.marker);
    // A new stop has no place on the ruler yet, so across the axis its marker stands where the
    // pointer is.
    if (hover_.kind == kMarkerTab && hover_.index == -1) (IsVertical() ? at.x : at.y) = IsVertical() ? point.x : point.y;
    DrawDragMarker(*dc, at, 1);
  }
  // With the capture, moves and the release reach the ruler when the pointer has left it, which
  // auto-scroll and dropping a tab stop off the ruler both need.
  static_cast<void>(platform::SetCapture(Window()));  // the window that had the capture is not needed
  if (dragKind_ == kMarkerBorder) {
    borderStart_ = BorderValue(dragStart_);
    RulerDocument* doc = Doc();
    if (doc && MatchesCaret()) doc->FireOperationGuidance(kGuidanceBorderDrag);
  }
  static_cast<void>(platform::SetCursorShape(kCursorArrow));  // the previous cursor is not needed
}

std::int32_t CVantRulerGauge::BorderValue(const RulerMarker& marker) const {
  return MatchesCaret() ? marker.position / 2 + 1 : marker.position + 1;
}

// Starts the same border drag for a press made in the sheet, given in the sheet's client
// coordinates. False means no border was there or none may move, and then no drag state has been
// changed.
bool CVantRulerGauge::BeginBorderDragFromSheet(platform::WPARAM flags, WindowPoint point) {
  CTileSheet* sheet = GetServedSheet();
  if (dragKind_ != 0 || !sheet || IsMarkerLocked(kMarkerBorder)) return false;
  WindowPoint at = point;
  if (!platform::ClientToScreen(sheet->Window(), at) || !platform::ScreenToClient(Window(), at)) return false;
  // Across the ruler the point is put where the border markers stand.
  if (IsVertical()) at.x = IsPageImageRuler() ? kSheetBorderX : kSheetBorderDraftX;
  else at.y = kSheetBorderY;
  for (std::size_t i = 0; i < borders_.size(); ++i) {
    if (!GetMarkerRect(borders_[i]).Contains(at)) continue;
    RulerDragState hit;
    hit.marker = borders_[i];
    hit.kind = kMarkerBorder;
    hit.index = static_cast<std::int32_t>(i);
    // The point is already on the ruler here, so the hit is linked and stored just as a press on
    // the ruler would do it.
    LinkMarkers(hit, at);
    hover_ = hit;
    hover_.next = std::move(hit.next);
    BeginDrag(flags, at);
    // Set after BeginDrag, which ends by showing the arrow. OnMouseMove leaves the cursor alone
    // for borders, so this one lasts through the drag.
    static_cast<void>(platform::SetCursorShape(kCursorSheetBorder + (IsVertical() ? 1 : 0)));  // the old cursor is not needed
    return true;
  }
  return false;
}

void CVantRulerGauge::EndBorderFeedback() {
  RulerDocument* doc = Doc();
  if (doc) doc->ShowCaretIndicators();
  if (CTileChild* pane = Pane()) pane->ShowDragTip(0, 0);
  // Sent on the same ruler on which BeginDrag raised the border guidance; the ruler across the
  // lines raised none.
  if (doc && MatchesCaret()) doc->FireOperationGuidance(kGuidanceNone);
  borderStart_ = -1;
  linkedBorders_.clear();
  hasAltRange_ = false;
}

void CVantRulerGauge::ComputeDragRange() {
  // The default, the whole content counted from its start, holds for indents and tab stops; the
  // branches below replace it for borders and area edges.
  range_[0] = 0;
  range_[1] = content_[1] - content_[0];
  if (dragKind_ == kMarkerBorder && !MatchesCaret()) {
    // Across the lines: between the lines the table's rows may reach.
    RulerDocument* doc = Doc();
    const RulerRowBorder border = RowBorderOf(dragStart_);
    std::int32_t first = border.line, last = border.line;
    // When the range cannot be read, both limits become the border's own line, so the drag runs
    // but the border keeps its line.
    if (!doc || !doc->GetRowRange(border, first, last)) first = last = border.line;
    RulerMarker m = dragStart_;
    m.position = first;
    const std::int32_t a = MarkerLayoutPos(m);
    m.position = last;
    // A table running to the text's end may grow to the area's far edge.
    const std::int32_t b = last < 0 ? AcrossLines(content_[1] - content_[0]) : MarkerLayoutPos(m);
    // In vertical writing a later line lies further left, so the first line can give the larger
    // position; min and max put the two in order.
    range_[0] = std::min(a, b);
    // ClampDragPosition treats the end as outside the range. One more unit lets the last allowed
    // place itself pass unchanged.
    range_[1] = std::max(a, b) + 1;
    return;
  }
  if (dragKind_ == kMarkerBorder) {
    // Between the borders the ruled-line part lets this one reach; Shift
    // moves only its piece between two horizontal lines.
    RulerDocument* doc = Doc();
    std::int32_t first = 0, last = 0;
    if (!doc || !doc->GetBorderRange(dragStart_.position, shift_, first, last)) first = last = dragStart_.position;
    RulerMarker m = dragStart_;
    m.position = first;
    range_[0] = MarkerLayoutPos(m);
    m.position = last;
    range_[1] = MarkerLayoutPos(m) + 1;
    return;
  }
  if (dragKind_ != kMarkerStartEdge && dragKind_ != kMarkerEndEdge) return;
  RulerDocument* doc = Doc();
  std::int32_t from = 0, to = 0;
  const int found = doc ? doc->GetEdgeRange(dragKind_, IsVertical(), from, to) : 0;
  if (found < 0) {
    // An edge without limits gets half the 32-bit range on each side, so that adding a partner's
    // distance or the area's origin stays clear of overflow.
    range_[0] = INT32_MIN / 2;
    range_[1] = INT32_MAX / 2;
    return;
  }
  // Without the print manager's limits the page bounds the edge.
  if (found == 0) {
    from = pageEdges_[0];
    to = pageEdges_[1];
  }
  // The limits come in page coordinates, while a drag counts from the area's origin.
  range_[0] = from - AreaOrigin();
  range_[1] = to - AreaOrigin();
}

// Keeps the marker and a partner at distance d both inside the range, whichever of them leads.
// With a range of 0 to 6000, x = 5800 and d = 400 gives 5600, and x = 100 with d = -400 gives 400.
// The start is tested first, so it wins in a range too small for both.
std::int32_t CVantRulerGauge::ClampDragPosition(std::int32_t x, std::int32_t d, std::int32_t start, std::int32_t end) {
  const std::int32_t low = std::min(d, 0), high = std::max(d, 0);
  if (x + low < start) return start - low;
  if (x + high >= end) return end - high;
  return x;
}

// Turns the pointer into the marker's new place, stores it in hover_ together with that of the
// linked markers, and returns the pixel to draw at. The commits read hover_ afterwards, so what
// was shown last is what is dropped.
WindowPoint CVantRulerGauge::ComputeDragPosition(WindowPoint mouse) {
  RulerDocument* doc = Doc();
  const std::int32_t startPos = MarkerLayoutPos(dragStart_);
  // Borders carried along keep their distance; they do not narrow the range.
  const std::int32_t linkedPos =
      hover_.next && dragKind_ != kMarkerBorder ? MarkerLayoutPos(linkedStart_) : startPos;
  std::int32_t x = PixelToPage(Along(mouse)) - AreaOrigin();
  x = ClampDragPosition(x, linkedPos - startPos, range_[0], range_[1]);
  RulerMarker& m = hover_.marker;
  if (dragKind_ == kMarkerStartEdge || dragKind_ == kMarkerEndEdge) {
    m.unitKind = kMarkerLayout;
    m.position = x;
  } else if (dragKind_ == kMarkerBorder && doc && !MatchesCaret()) {
    // Whole lines: the border keeps the edge of the line it runs on.
    const std::int32_t line = doc->LineAt(AcrossLines(x));
    m.unitKind = kMarkerHalfColumns;
    // Off every line the border goes back to the line it came from, so a release there changes
    // nothing.
    m.position = line < 0 ? dragStart_.position : line;
    m.extra = dragStart_.extra;
    x = MarkerLayoutPos(m);
    FollowBorderDrag(kLineItem, m.position + 1, kTipLines);
  } else if (dragKind_ == kMarkerBorder && doc) {
    // Whole columns: the border keeps its place within its column.
    const std::int32_t column = doc->PositionToColumn(x);
    m.unitKind = kMarkerHalfColumns;
    // Keeps the starting border's half: from position 8, in the middle of column 3, to column 5
    // gives 2 * 5 + 1 + 1 = 12, the middle of column 5. Adding 2 keeps the remainder from being
    // negative for position 0.
    m.position = 2 * column + (dragStart_.position - 1 + 2) % 2 + 1;
    x = MarkerLayoutPos(m);
    FollowBorderDrag(kColumnItem, m.position / 2 + 1, kTipColumns);
  } else if (unit_ == kRulerUnitCharacter && doc) {
    m.unitKind = kMarkerColumns;
    m.position = doc->PositionToColumn(x);
    // Taken back from the column, so the marker jumps from column to column and stands where the
    // drop will put it.
    x = doc->ColumnToPosition(m.position);
  } else {
    x = scale_.SnapToMinor(x);
    m.unitKind = kMarkerLayout;
    m.position = x;
  }
  if (dragKind_ == kMarkerBorder) {
    // The borders carried along move by as many columns or lines.
    const std::int32_t delta = m.position - dragStart_.position;
    std::size_t i = 0;
    for (RulerDragState* p = hover_.next.get(); p && i < linkedBorders_.size(); p = p->next.get(), ++i) {
      p->marker.unitKind = kMarkerHalfColumns;
      // Counted from the stored starting places, not from the last move, so nothing adds up over a
      // long drag. A border that goes from 7 to 11 takes one at 15 to 19.
      p->marker.position = linkedBorders_[i].position + delta;
    }
  } else if (hover_.next) {
    // The partner moves by the same amount.
    RulerMarker& partner = hover_.next->marker;
    // The partner is placed by the distance actually moved after snapping, which keeps the gap
    // between the two as it was at the press.
    const std::int32_t moved = linkedPos + (x - startPos);
    if (m.unitKind == kMarkerColumns && doc) {
      partner.unitKind = kMarkerColumns;
      partner.position = doc->PositionToColumn(moved);
    } else {
      partner.unitKind = kMarkerLayout;
      partner.position = moved;
    }
  }
  WindowPoint at = OnAxis(PageToPixel(ClampedAdd(AreaOrigin(), x)));
  if (dragKind_ == kMarkerTab && hover_.index == -1) (IsVertical() ? at.x : at.y) = IsVertical() ? mouse.x : mouse.y;
  return at;
}

bool CVantRulerGauge::WithinDropArea(WindowPoint point) const {
  WindowRect client = UsableClient();
  // One pixel more on the right and at the bottom, because Contains leaves those edges out and a
  // marker may stand exactly on the end of the ruler.
  ++client.right;
  ++client.bottom;
  return client.Contains(point);
}

void CVantRulerGauge::DrawDragMarker(platform::DeviceContext& dc, WindowPoint point, std::int32_t state) {
  // Place and state are noted so that EraseDragMarker can invert the very same pixels later, when
  // the marker's position has already changed.
  hover_.drawnAt = point;
  hover_.drawnState = state;
  if (dragKind_ == kMarkerStartEdge || dragKind_ == kMarkerEndEdge) {
    if (state != 1) return;
    // An area edge is drawn as a line one pixel wide across the ruler, not as a marker picture.
    const WindowRect line = IsVertical() ? WindowRect{0, point.y, kEdgeLine, point.y + 1}
                                         : WindowRect{point.x, 0, point.x + 1, kEdgeLine};
    dc.InvertRect(line);
    return;
  }
  DrawMarker(dc, point, hover_.marker, dragKind_, state);
  // An indent's partner, and the borders a border carries unless Shift holds them.
  const bool carries = dragKind_ == kMarkerHeadIndent || dragKind_ == kMarkerEndIndent ||
                       (dragKind_ == kMarkerBorder && !shift_);
  if (!carries) return;
  for (RulerDragState* p = hover_.next.get(); p; p = p->next.get()) {
    p->drawnAt = GetMarkerPoint(p->marker);
    p->drawnState = state;
    DrawMarker(dc, p->drawnAt, p->marker, p->kind, state);
  }
}

void CVantRulerGauge::EraseDragMarker(platform::DeviceContext& dc) {
  // Nothing is drawn at the moment, and inverting now would make a marker appear.
  if (hover_.drawnState == 0) return;
  const std::int32_t state = hover_.drawnState;
  if (dragKind_ == kMarkerStartEdge || dragKind_ == kMarkerEndEdge) {
    const WindowPoint p = hover_.drawnAt;
    dc.InvertRect(IsVertical() ? WindowRect{0, p.y, kEdgeLine, p.y + 1} : WindowRect{p.x, 0, p.x + 1, kEdgeLine});
  } else {
    DrawMarker(dc, hover_.drawnAt, hover_.marker, dragKind_, state);
    for (RulerDragState* p = hover_.next.get(); p; p = p->next.get()) {
      // Each linked marker's own state decides, not shift_, since Shift may have changed after the
      // chain was drawn. Clearing the state makes a second call harmless.
      if (p->drawnState == 0) continue;
      DrawMarker(dc, p->drawnAt, p->marker, p->kind, p->drawnState);
      p->drawnState = 0;
    }
  }
  hover_.drawnState = 0;
}

void CVantRulerGauge::OnMouseMove(platform::WPARAM keys, WindowPoint point) {
  // The tracker keeps the modifiers it answers.
  static_cast<void>(clicks_.OnEvent(mouse_events::kMove, {point.x, point.y}, static_cast<std::uint32_t>(keys)));
  // Line selection comes first: it holds the capture without a drag kind, and the hover branch
  // below would otherwise take its moves.
  if (lineSelect_) {
    ExtendLineSelection(point);
    return;
  }
  if (dragKind_ == 0) {
    RulerDragState hit;
    static_cast<void>(HitTest(point, hit));  // kind 0 is no hit
    hover_ = hit;
    hover_.next = std::move(hit.next);
    SetHoverCursor(hover_);
    return;
  }
  // Near the ruler's ends the sheet scrolls, and SetScrollPosition then redraws the marker for
  // each step; drawing here too is not needed.
  if (AutoScroll(point) == 1) return;
  StopAutoScroll();
  const WindowPoint at = ComputeDragPosition(point);
  // The marker snaps, so many moves end at the same pixel; skipping those avoids flicker.
  if (hover_.drawnState != 0 && at == hover_.drawnAt) return;
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (!dc) return;
  if (tracker_) tracker_->HideLine();
  EraseDragMarker(*dc);
  // Outside the drop area neither the marker nor the line on the sheet is drawn, though hover_
  // still follows the pointer.
  if (WithinDropArea(at)) {
    DrawDragMarker(*dc, at, 1);
    const std::int32_t s = RulerToSheet(Along(at));
    if (tracker_) tracker_->PlaceAndShow(IsVertical() ? WindowPoint{0, s} : WindowPoint{s, 0});
  }
  // A border drag keeps the cursor it began with.
  if (dragKind_ != kMarkerBorder) static_cast<void>(platform::SetCursorShape(kCursorArrow));  // as above
}

// Answers 1 while the pointer is in a scroll zone or past an end, also when the sheet can scroll
// no further, and 0 when the caller should carry on as usual. Marker drags and line selection
// share it.
int CVantRulerGauge::AutoScroll(WindowPoint point) {
  CTileSheet* sheet = GetServedSheet();
  const WindowRect client = UsableClient();
  const std::int32_t along = Along(point);
  const std::int32_t low = (IsVertical() ? client.top : client.left) + kAutoScrollInset;
  const std::int32_t high = (IsVertical() ? client.bottom : client.right) - kAutoScrollInset;
  std::int32_t distance = 0;
  std::uintptr_t id = 0;
  if (along < low) {
    distance = low - along;
    id = IsVertical() ? kScrollUpTimer : kScrollLeftTimer;
  } else if (along > high) {
    distance = along - high;
    id = IsVertical() ? kScrollDownTimer : kScrollRightTimer;
  }
  if (distance == 0 || !sheet) return 0;
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  if (IsVertical()) sheet->GetVScrollInfo(min, max, pos, page);
  else sheet->GetHScrollInfo(min, max, pos, page);
  const bool backwards = id == kScrollUpTimer || id == kScrollLeftTimer;
  // The sheet is already at its limit in that direction, so the timer is stopped, but the pointer
  // is still in the zone and the answer stays 1.
  if (backwards ? pos <= min : pos + page > max) {
    StopAutoScroll();
    return 1;
  }
  // The further out the pointer, the shorter the interval. With a usable width of 800 the zone
  // starts after 795, so a pointer at 810 is 15 out and scrolls every 100 milliseconds; at 811 it
  // is 50.
  const std::uint32_t interval = distance <= 7 ? 200 : distance <= 15 ? 100 : 50;
  // The right timer is running already, so it is left alone and not started again with each mouse
  // move.
  if (id == autoTimer_ && interval == autoInterval_) return 1;
  StopAutoScroll();
  sheet->RunDragScroll(id, interval, lineSelect_ ? kLineSelectScroll : kMarkerDragScroll);
  autoTimer_ = id;
  autoInterval_ = interval;
  return 1;
}

void CVantRulerGauge::StopAutoScroll() {
  if (autoTimer_ != 0) {
    CTileSheet* sheet = GetServedSheet();
    // The sheet's timer is ended just when it is still the one started here; another drag may have
    // put its own in place.
    if (sheet && sheet->DragScrollTimer() == autoTimer_) sheet->EndDragScroll();
  }
  autoTimer_ = 0;
  autoInterval_ = 0;
}

void CVantRulerGauge::EndDrag() {
  if (auto dc = platform::DeviceContext::ForWindow(Window())) EraseDragMarker(*dc);
  if (tracker_) static_cast<void>(tracker_->End(0, 0));  // the ruler's tracker applies nothing
  tracker_.reset();
  // Cleared last, because EraseDragMarker reads it to know what was drawn. hover_ is left as it
  // is, for the commit that follows.
  dragKind_ = 0;
}

void CVantRulerGauge::OnLButtonUp(platform::WPARAM keys, WindowPoint point) {
  StopAutoScroll();
  if (lineSelect_) EndLineSelection(keys);
  // The tracker keeps the modifiers it answers.
  static_cast<void>(clicks_.OnEvent(mouse_events::kRelease, {point.x, point.y}, static_cast<std::uint32_t>(keys)));
  if (dragKind_ == 0) return;
  // Saved because EndDrag clears it. The feedback is removed before the commit so that the
  // inverted pixels are gone when the document changes and the markers are painted again.
  const std::int32_t kind = dragKind_;
  EndDrag();
  switch (kind) {
    case kMarkerHeadIndent:
    case kMarkerHeadShift:
    case kMarkerEndIndent:
    case kMarkerEndShift: CommitIndents(); break;
    case kMarkerTab: CommitTabs(point, hover_.index); break;
    case kMarkerStartEdge:
    case kMarkerEndEdge: CommitEdge(kind); break;
    // Ctrl is read at the release, not at the press: it decides whether a border is copied or
    // moved.
    case kMarkerBorder: CommitBorder((keys & platform::MK_CONTROL) != 0); break;
    default: break;
  }
  platform::UpdateWindow(Window());
  static_cast<void>(platform::ReleaseCapture());  // no capture left is fine
  shift_ = false;
}

void CVantRulerGauge::OnRButtonDown(WindowPoint point) {
  StopAutoScroll();
  if (lineSelect_) {
    DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
    if (host && host->EditMode() == kEditModeRange) host->FireRangeStatusChanged(kRangeStatusKind, kLinesCancelled);
    if (host) static_cast<void>(host->EndRangeDrag(0));  // the selection ends where it is
    ReleaseLineSelection();
    return;
  }
  RulerDocument* doc = Doc();
  if (doc && doc->EditMode() == kRangeEditMode) doc->FireRangeStatus(kRangeStatusKind, 0);
  // Outside a drag the kind is 0, so just the general locks count, not those of an area edge. A
  // locked ruler opens no menu.
  if (!doc || IsMarkerLocked(dragKind_)) return;
  if (dragKind_ != 0) {
    static_cast<void>(OnCancelMode());  // the drag ends without a drop
    return;
  }
  static_cast<void>(platform::ClientToScreen(Window(), point));  // the ruler is a window while it takes the click
  doc->FireShortcutMenu(MatchesCaret() ? kMenuMatching : kMenuOther, point);
}

// True when a marker drag was broken off; ending a line selection alone gives false. Nothing is
// committed, so the document keeps its indents, stops and borders.
bool CVantRulerGauge::OnCancelMode() {
  StopAutoScroll();
  if (lineSelect_) {
    DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
    if (host) static_cast<void>(host->EndRangeDrag(0));  // the selection ends where it is
    ReleaseLineSelection();
  }
  if (dragKind_ == 0) return false;
  // Noted before EndDrag clears the kind; a border drag has also put up indicators, a tip and
  // guidance that must be taken back.
  const bool border = dragKind_ == kMarkerBorder;
  EndDrag();
  static_cast<void>(platform::ReleaseCapture());  // no capture left is fine
  if (border) EndBorderFeedback();
  shift_ = false;
  // The markers go back to the document's places.
  static_cast<void>(UpdateIndentMarkers(true));
  UpdateTabMarkers(true);
  return true;
}

bool CVantRulerGauge::OnShiftChanged(bool shift) {
  // Shift switches a ruled-line border drag between the borders after it
  // carried along and the border alone (its piece between two horizontal lines).
  if (dragKind_ != kMarkerBorder || !MatchesCaret() || shift == shift_) return dragKind_ == kMarkerBorder;
  WindowPoint cursor = platform::GetCursorPos();
  static_cast<void>(platform::ScreenToClient(Window(), cursor));  // the ruler is a window while it drags
  if (AutoScroll(cursor) == 1) return true;
  StopAutoScroll();
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (tracker_) tracker_->HideLine();
  if (dc) EraseDragMarker(*dc);
  shift_ = shift;
  if (!hasAltRange_) {
    // ComputeDragRange writes to range_, so the present range is put aside while the one for the
    // other Shift state is worked out. That happens once a drag; after it, the swap below changes
    // between the two.
    const std::int32_t kept[2] = {range_[0], range_[1]};
    ComputeDragRange();
    altRange_[0] = range_[0];
    altRange_[1] = range_[1];
    range_[0] = kept[0];
    range_[1] = kept[1];
    hasAltRange_ = true;
  }
  std::swap(range_[0], altRange_[0]);
  std::swap(range_[1], altRange_[1]);
  const WindowPoint at = ComputeDragPosition(cursor);
  if (dc && WithinDropArea(at)) {
    DrawDragMarker(*dc, at, 1);
    const std::int32_t s = RulerToSheet(Along(at));
    if (tracker_) tracker_->PlaceAndShow(IsVertical() ? WindowPoint{0, s} : WindowPoint{s, 0});
  }
  return true;
}

void CVantRulerGauge::FollowBorderDrag(std::int32_t item, std::int32_t value, std::int32_t tipKind) {
  CTileChild* pane = Pane();
  if (!pane) return;
  pane->SetIndicator(item, value);
  // With no start noted, the first value becomes it, and the tip begins with the next move. A
  // border that began at 4 and now stands at 9 shows 5.
  if (borderStart_ < 0) {
    borderStart_ = value;
    return;
  }
  pane->ShowDragTip(tipKind, static_cast<std::uint32_t>(std::abs(value - borderStart_)));
}

void CVantRulerGauge::CommitBorder(bool copy) {
  RulerDocument* doc = Doc();
  if (!doc) return;
  // Compares the numbers shown to the user, so a drop on the same line or column leaves the
  // document alone and adds no undo step.
  if (BorderValue(hover_.marker) == borderStart_) {
    // Dropped where it began: no change and no guidance; the bar shows the caret again.
    doc->ShowCaretIndicators();
    borderStart_ = -1;
    linkedBorders_.clear();
    hasAltRange_ = false;
    return;
  }
  // The two wait events enclose the change and have to stay a pair: no return may come between
  // them.
  doc->FireWaitGuidance(1);
  const bool moved = MatchesCaret() ? doc->MoveBorder(dragStart_.position, hover_.marker.position, copy, shift_)
                                    : doc->MoveRowBorder(RowBorderOf(dragStart_), hover_.marker.position);
  doc->FireWaitGuidance(0);
  if (moved) {
    static_cast<void>(UpdateBorderMarkers());  // the markers follow the row as it is now
  }
  EndBorderFeedback();
  doc->RedisplayCaret();
}

int CVantRulerGauge::HideDragFeedback() {
  if (dragKind_ == 0) return 0;
  // Pending paints are done first. OnPaint ends by showing the feedback again, so a paint left for
  // later would bring back what is hidden here.
  platform::UpdateWindow(Window());
  if (tracker_) tracker_->HideLine();
  if (auto dc = platform::DeviceContext::ForWindow(Window())) EraseDragMarker(*dc);
  return 1;
}

int CVantRulerGauge::ShowDragFeedback() {
  if (dragKind_ == 0) return 0;
  WindowPoint cursor = platform::GetCursorPos();
  static_cast<void>(platform::ScreenToClient(Window(), cursor));  // the ruler is a window while it drags
  const WindowPoint at = ComputeDragPosition(cursor);
  if (!WithinDropArea(at)) return 1;
  if (auto dc = platform::DeviceContext::ForWindow(Window())) {
    // Drawing inverts, so a marker that is already on the screen must not be drawn a second time.
    if (hover_.drawnState == 0) DrawDragMarker(*dc, at, 1);
  }
  const std::int32_t s = RulerToSheet(Along(at));
  if (tracker_) tracker_->PlaceAndShow(IsVertical() ? WindowPoint{0, s} : WindowPoint{s, 0});
  return 1;
}

// ---- Line selection on the draft vertical ruler ------------------------------------------------

WindowPoint CVantRulerGauge::CursorInRuler() const {
  WindowPoint p = platform::GetCursorPos();
  static_cast<void>(platform::ScreenToClient(Window(), p));  // a live ruler maps the point
  return p;
}

bool CVantRulerGauge::InLineArea(WindowPoint point) const {
  // Just the part right of the face strip on the draft's vertical ruler counts; points left of
  // pixel 21 belong to the strip.
  if (!IsVertical() || IsPageImageRuler() || point.x < kDraftStrip) return false;
  RulerDocument* doc = Doc();
  if (!doc || !Packet() || !Packet()->GetDraftHost()) return false;
  for (const std::int32_t flag : kLineAreaLocks) {
    if (doc->IsStatusFlagSet(flag)) return false;
  }
  return true;
}

bool CVantRulerGauge::SelectLinesAt(WindowPoint point) {
  DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
  CTileSheet* sheet = GetServedSheet();
  RulerDocument* doc = Doc();
  if (!host || !sheet || !doc) return false;
  // The lines are selected in this ruler's pane, which becomes the active one first.
  if (!doc->ActivatePane(platform::GetParent(Window()))) return false;
  WindowPoint p = point;
  if (!platform::ClientToScreen(Window(), p) || !platform::ScreenToClient(sheet->Window(), p)) return false;
  // True when the caret was taken to a line. The point is handed over in the sheet's client
  // coordinates, as the ruler's origin differs.
  return host->MoveCaretToLine(sheet->Window(), p);
}

void CVantRulerGauge::BeginLineSelection(platform::WPARAM keys, WindowPoint point) {
  DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
  if (!host) return;
  const std::uint32_t mods = ClickTracker::GetModifiers(static_cast<std::uint32_t>(keys));
  // A press that follows a double click selects everything.
  const bool third = clicks_.State() == ClickCount::kTripleClick;
  const std::int32_t mode = host->EditMode();
  if (mode == kEditModeText) {
    if (!third) {
      if ((mods & kModCtrl) && host->HasOpenRange()) {
        host->CloseRangeIntoList();
        host->FireRangeStatusChanged(kTextStatusKind, kClosedIntoList);
      }
      // Shift with an open range keeps that range, and the press then extends it. In the other
      // cases the old selection is dropped before the caret moves.
      if (!(mods & kModShift) || !host->HasOpenRange()) host->CancelSelection();
    }
    if (!SelectLinesAt(point)) return;
    const std::int32_t unit = third ? kBarUnitAll : kBarUnitLine;
    // A range that is still open takes the new unit. Otherwise one is started, and the host's
    // selection scheme decides between a range of its own and a plain range drag.
    if (host->HasOpenRange()) {
      host->SetRangeUnit(unit);
    } else if (host->SelectionScheme() == 1) {
      host->StartRange(unit);
      if (third) host->FireRangeUnitChanged(kBarUnitAll);
      else host->ShowRangeDrag();
    } else {
      host->StartRangeDrag(unit);
    }
  } else if (mode == kEditModeRange) {
    if (!SelectLinesAt(point)) return;
    if (host->HasOpenRange()) {
      host->SetRangeUnit(kBarUnitLine);
    } else if (host->SelectMode() & kSelectModeStarts) {
      host->StartRange(kBarUnitLine);
      host->FireRangeStatusChanged(kRangeStatusKind, kLinesOpened);
    }
  } else {
    return;
  }
  // Reached after the caret has found a line and the range is set up. The returns above leave the
  // flag false and the mouse uncaptured, so no later move extends a selection that never began.
  lineSelect_ = true;
  static_cast<void>(platform::SetCapture(Window()));  // the window that had the capture is not needed
}

void CVantRulerGauge::ExtendLineSelection(WindowPoint point) {
  DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
  if (!host) return;
  if (AutoScroll(point) == 1) return;
  StopAutoScroll();
  // Moving the caret may open or close the range, so the state before is needed to tell the host
  // about a change, once and not with each move.
  const bool before = host->HasOpenRange();
  static_cast<void>(SelectLinesAt(point));  // off every line the caret stays
  if (host->EditMode() == kEditModeText && host->HasOpenRange() != before) {
    host->FireRangeStatusChanged(kTextStatusKind, before ? kLinesChanged : kLinesOpened);
  }
}

void CVantRulerGauge::EndLineSelection(platform::WPARAM keys) {
  DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
  const auto flags = static_cast<std::uint32_t>(keys);
  if (host && host->EditMode() == kEditModeRange) {
    // In the range mode the host is told of an end just when the drag really ended; Ctrl at the
    // release picks the other end code.
    if (host->EndRangeDrag(flags)) {
      const bool ctrl = (ClickTracker::GetModifiers(flags) & kModCtrl) != 0;
      host->FireRangeStatusChanged(kRangeStatusKind, ctrl ? kLinesEndedCtrl : kLinesEnded);
    }
  } else if (host) {
    static_cast<void>(host->EndRangeDrag(flags));  // the text mode ends the drag whatever it answers
  }
  // Runs without a host as well, so the ruler does not keep the capture or the selecting state.
  ReleaseLineSelection();
}

void CVantRulerGauge::ReleaseLineSelection() {
  StopAutoScroll();
  lineSelect_ = false;
  // The capture may have passed to another window in the meantime, and that one must not lose it.
  if (platform::GetCapture() == Window()) static_cast<void>(platform::ReleaseCapture());  // ours to let go
}

void CVantRulerGauge::OnLButtonDblClk(platform::WPARAM keys, WindowPoint point) {
  // The clock is read before any other work, so that the whole handling time can be taken off at
  // the end.
  const std::uint64_t began = platform::ClockMilliseconds();
  // The tracker keeps the modifiers it answers.
  static_cast<void>(clicks_.OnEvent(mouse_events::kDoubleClick, {point.x, point.y}, static_cast<std::uint32_t>(keys)));
  DraftViewHost* host = Packet() ? Packet()->GetDraftHost() : nullptr;
  if (!host || dragKind_ != 0 || !InLineArea(point)) return;
  const std::int32_t mode = host->EditMode();
  if (mode == kEditModeText) {
    if (!SelectLinesAt(point)) return;
    if (host->HasOpenRange()) {
      host->SetRangeUnit(kBarUnitParagraph);
    } else if (host->SelectionScheme() == 1) {
      host->StartRange(kBarUnitParagraph);
      host->ShowRangeDrag();
    } else {
      host->StartRangeDrag(kBarUnitParagraph);
    }
  } else if (mode == kEditModeRange && (host->SelectMode() & kSelectModeDouble)) {
    if (!SelectLinesAt(point)) return;
    host->StartRange(kDoubleClickRangeUnit);
  } else {
    return;
  }
  lineSelect_ = true;
  static_cast<void>(platform::SetCapture(Window()));  // the window that had the capture is not needed
  // The time spent here does not count against the next double click.
  clicks_.SetHandlingTime(static_cast<std::uint32_t>(platform::ClockMilliseconds() - began));
}

// ---- Commits ------------------------------------------------------------------------------

void CVantRulerGauge::CommitIndents() {
  RulerDocument* doc = Doc();
  if (!doc) return;
  RulerLineFacts line;
  if (!doc->GetLineFacts(line) || !line.showsIndents) return;
  const RulerMarker& m = hover_.marker;
  // The drag left the marker in layout units or in columns, and the line's ends are put into the
  // same unit before the distances are taken.
  const bool columns = m.unitKind == kMarkerColumns;
  const std::int32_t head = columns ? doc->PositionToColumn(line.head) : line.head;
  const std::int32_t end = columns ? doc->PositionToColumn(line.end) : line.end;
  RulerIndentBlock block;
  const RulerMarker* linked = hover_.next ? &hover_.next->marker : nullptr;
  switch (hover_.kind) {
    case kMarkerHeadIndent:
      // Each value is the distance from its own side of the line, so an end marker at 5700 on a
      // line ending at 6000 gives 300. Fields that are not set stay -1 and keep the paragraph's
      // value, so an indent moved alone leaves the shift as it was.
      block.headIndent = m.position - head;
      if (linked) block.headShift = linked->position - head;
      break;
    case kMarkerHeadShift: block.headShift = m.position - head; break;
    case kMarkerEndIndent:
      block.endIndent = end - m.position;
      if (linked) block.endShift = end - linked->position;
      break;
    case kMarkerEndShift: block.endShift = end - m.position; break;
    default: return;
  }
  // The block has one unit for all its values, so a pair in different units cannot be stored.
  if (linked && linked->unitKind != m.unitKind) return;
  block.unit = columns ? 0 : 1;
  if (doc->ApplyIndents(block)) {
    static_cast<void>(UpdateGeometry());  // the markers follow below
    UpdateIndentMarkers(false);
  } else {
    // After a refusal the markers are drawn afresh from the document, as the dragged place was not
    // taken.
    UpdateIndentMarkers(true);
  }
  doc->RedisplayCaret();
}

void CVantRulerGauge::CommitTabs(WindowPoint release, std::int32_t index) {
  RulerDocument* doc = Doc();
  RulerTabs record;
  if (!doc || !doc->GetTabs(record)) return;
  // The drop stores the stops in the ruler's own unit. The whole record is converted first, since
  // its positions share one unit and the search below compares them.
  const std::int32_t unit = unit_ == kRulerUnitCharacter ? 0 : 1;
  record.count = std::clamp(record.count, 0, kRulerMostTabs);
  if (record.unit != unit) {
    for (std::int32_t i = 0; i < record.count; ++i) {
      std::int32_t& p = record.positions[i];
      p = unit == 0 ? doc->PositionToColumn(p) : doc->ColumnToPosition(p);
    }
    record.unit = unit;
  }
  // The dragged stop is taken out before anything is put in, so a release off the ruler simply
  // deletes it. A new stop has index -1 and removes nothing.
  if (index >= 0 && index < record.count) {
    std::copy(record.kinds + index + 1, record.kinds + record.count, record.kinds + index);
    std::copy(record.positions + index + 1, record.positions + record.count, record.positions + index);
    --record.count;
  }
  WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // an empty client takes no stop
  const std::int32_t along = Along(release);
  const std::int32_t across = IsVertical() ? release.x : release.y;
  const std::int32_t thickness = IsVertical() ? client.right : client.bottom;
  // The release point decides, not the marker's snapped place: it must lie within the area span
  // along the ruler and within the window across it.
  const bool inside = along >= areaSpan_[0] && along <= areaSpan_[1] && across >= 0 && across < thickness;
  if (inside) {
    const RulerMarker& m = hover_.marker;
    std::int32_t position = m.position;
    if ((m.unitKind == kMarkerColumns) != (unit == 0)) {
      position = unit == 0 ? doc->PositionToColumn(position) : doc->ColumnToPosition(position);
    }
    // Finds the place that keeps the stops in rising order. With stops at 400, 800 and 1600,
    // moving the second to 1200 leaves 400 and 1600, then goes in at index 1.
    std::int32_t at = 0;
    while (at < record.count && record.positions[at] < position) ++at;
    // A stop on an existing one does not make a second entry; the existing one just takes the new
    // kind.
    if (at < record.count && record.positions[at] == position) {
      record.kinds[at] = kNewTabKind;
    } else if (record.count < kRulerMostTabs) {
      // Copied from the back because source and target overlap: a forward copy would overwrite
      // entries before they had moved. The count test above leaves room for the extra one.
      std::copy_backward(record.kinds + at, record.kinds + record.count, record.kinds + record.count + 1);
      std::copy_backward(record.positions + at, record.positions + record.count, record.positions + record.count + 1);
      record.kinds[at] = kNewTabKind;
      record.positions[at] = position;
      ++record.count;
    }
  }
  if (doc->ApplyTabs(record)) static_cast<void>(UpdateTabMarkers(false));  // a refused drop leaves the old stops
  else UpdateTabMarkers(true);
  doc->RedisplayCaret();
}

void CVantRulerGauge::CommitEdge(std::int32_t kind) {
  RulerDocument* doc = Doc();
  if (!doc || !IsPageImageRuler()) return;
  // A refused drop leaves the page style; the markers go back to it below.
  static_cast<void>(doc->ApplyEdge(kind, IsVertical(), AreaOrigin() + hover_.marker.position));
  static_cast<void>(UpdateGeometry());  // the whole ruler repaints
  // UpdateGeometry rebuilds the edge markers when the page span or content has moved; this call
  // covers the other cases, such as a change of the body band alone.
  UpdateEdgeMarkers();
  UpdateAllMarkers(true);
  platform::InvalidateRect(Window(), nullptr, true);
  doc->RedisplayCaret();
}

// ---- The ruler-unit button --------------------------------------------------------------------

namespace {

constexpr std::int32_t kRulerUnits = 4;
// The unit pictures: 18 by 11 at (5, 5), one row of the bitmap per unit.
constexpr std::int32_t kUnitPictureWidth = 18;
constexpr std::int32_t kUnitPictureHeight = 11;
constexpr std::int32_t kUnitRowStep = 12;
constexpr std::int32_t kUnitPictureAt = 5;

// The ruler's own bar button: its face shows the current screen's ruler unit
// and a click steps the unit on.
class CRulerUnitButton final : public CVantRulerButton {
 public:
  explicit CRulerUnitButton(CVantRulerGauge& ruler) : CVantRulerButton(0), ruler_(ruler) {}

 protected:
  void DrawFace(platform::DeviceContext& dc, bool) override {
    const Bar3DColors k = Get3DColors();
    WindowRect c;
    if (!platform::GetClientRect(Window(), c)) return;
    const std::int32_t L = c.left, T = c.top, R = c.right, B = c.bottom;
    FillBarRect(dc, c, k.face);
    // The frame for the picture: its lines run from 3 to 23 and 3 to 16, and the 18 by 11 picture
    // at (5, 5) fills 5 to 22 and 5 to 15, just inside. Moving one means moving the other.
    FillBarRect(dc, {3, 3, 24, 17}, k.face);
    DrawBarLine(dc, k.shadow, {{3, 3}, {23, 3}, {23, 16}, {3, 16}, {3, 3}});
    DrawBarLine(dc, k.shadow, {{L, T}, {R - 1, T}, {R - 1, B - 1}, {L - 1, B - 1}});
    DrawBarLine(dc, k.darkShadow, {{L, B - 2}, {R, B - 2}});
    DrawBarLine(dc, k.highlight, {{L, T + 1}, {R - 1, T + 1}});
    DrawBarLine(dc, k.highlight, {{3, 17}, {24, 17}, {24, 2}});
    DrawBarLine(dc, k.highlight, {{4, 15}, {4, 4}, {23, 4}});
  }
  void DrawPicture(platform::DeviceContext& dc) override {
    // Read from the pane's packet at each drawing, so the picture shows the setting in force and
    // not a unit the ruler has stored.
    const CTileChild* pane = ruler_.Pane();
    const ViewSettings* settings = pane && pane->HasPacket() ? pane->Packet().Settings() : nullptr;
    const std::int32_t unit = settings ? settings->Current().rulerUnit : 0;
    // Rows are 12 apart for pictures 11 high, so unit 2 is taken from rows 24 to 34. A unit
    // outside the four shows the first picture.
    const std::int32_t y = unit >= 0 && unit < kRulerUnits ? unit * kUnitRowStep : 0;
    // The bitmap is the control's own.
    static_cast<void>(DrawBitmapPicture(dc, kRulerUnitBitmap, {0, y, kUnitPictureWidth, y + kUnitPictureHeight},
                                        kUnitPictureAt, kUnitPictureAt));
  }
  int OnClick() override {
    static_cast<void>(ruler_.StepUnit());  // a unit outside the four stays
    Repaint();
    return 1;
  }

 private:
  // The button keeps a plain reference, so it must not outlive the ruler; it is created as a child
  // of the ruler's window.
  CVantRulerGauge& ruler_;
};

}  // namespace

platform::HWND CVantRulerGauge::CreateRulerButton(const WindowRect& rect) {
  CVantRulerButton* made = CVantRulerButton::Create(std::make_unique<CRulerUnitButton>(*this), Window(), rect, kButtonId);
  // An empty handle when the button could not be made. The ruler then keeps its full length, as
  // each use of button_ tests it first.
  return made ? made->Window() : platform::HWND();
}

int CVantRulerGauge::StepUnit() {
  CTileChild* pane = Pane();
  if (!pane || !pane->HasPacket() || !pane->Packet().Settings()) return 0;
  const std::int32_t unit = pane->Packet().Settings()->Current().rulerUnit;
  if (unit < 0 || unit >= kRulerUnits) return 0;
  // The change is made on copies of the packet and settings, so the ones in force stay whole and
  // OnSettingsChanged can compare old with new. The ruler's own unit_ is not set here; it is read
  // again from the new settings.
  std::unique_ptr<CVantViewPacket> next = pane->Packet().Clone();
  if (!next) return 0;
  ViewSettings settings = *pane->Packet().Settings();
  // Wraps round, so after unit 3 comes 0. The range test above keeps a stored unit outside the
  // four as it is.
  settings.Current().rulerUnit = (unit + 1) % kRulerUnits;
  next->SetViewSettings(settings);
  // The pane tells its rulers what the settings were.
  pane->ApplyViewPacket(*next);
  return 1;
}

}  // namespace mavo::ovmavo
