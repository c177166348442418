/*
 * Implements the scrollable sheet window that shows the document's papers. A position map places
 * the papers in sheet units. Page coordinates pass through it to sheet units and then to client
 * pixels, and hit tests go the other way. SetupPositionMap rebuilds that map from the view
 * settings, so it must run before a scroll position is restored or a zoom is fitted to changed
 * settings. Drawing requests end in Draw, which takes carets, ruler lines and feedbacks off the
 * window, paints through a buffer and puts them back, or only collects rectangles while a batch is
 * open.
 */
#include "editor-control/views/vant_sheet.h"

#include "editor-control/views/tile_bars.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/paper_layout.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/sheet_drop_target.h"
#include "editor-control/views/sheet_painter.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/sheet_zoom_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_window_class.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/drag_drop.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

constexpr std::uint32_t kSheetStyle = 0x52000000;  // child, visible, clipping its children
// Used between papers, in sheet units, along an axis whose two margins are not both shown. The
// configured paper space applies only when both are.
constexpr std::int32_t kNarrowGap = 400;
constexpr std::int32_t kNarrowOuter = 325;
// How far before the body text the view starts when the saved percentage is 0, so the text does
// not stick to the window edge.
constexpr std::int32_t kRestoreMargin = 700;
constexpr std::int32_t kOuterAfterFirst = 325;

int g_liveSheets = 0;

// Percent of a span; an empty span gives 0.
std::int32_t PercentOf(std::int32_t part, std::int32_t span) {
  if (span == 0) return 0;
  // The product is formed in 64 bits because a sheet coordinate times 100 can pass the 32-bit
  // range. The division cuts towards zero: 3000 of 15000 gives 20, and 1 of 3 gives 33.
  return ClampToInt32(std::int64_t{part} * 100 / span);
}
// Turns a percentage back into a length, but not exactly: 33 percent of 3 gives 0, where PercentOf
// had started from 1. A saved position can therefore come back up to about one percent of the body
// away.
std::int32_t PartOf(std::int32_t percent, std::int32_t span) {
  return ClampToInt32(std::int64_t{percent} * span / 100);
}

// Moves each side outwards by its own amount. The sums saturate, so a rectangle at the edge of the
// 32-bit range does not wrap round to the other side.
WindowRect Grown(const WindowRect& r, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return {ClampedSub(r.left, left), ClampedSub(r.top, top), ClampedAdd(r.right, right), ClampedAdd(r.bottom, bottom)};
}

}  // namespace

// The offscreen buffer of a draw: a bitmap the size of the client area up to
// the far corner of its rectangle, or the window itself.
CVantSheet::CVantSheet() : CTileSheet(kTileImageSheet) { ++g_liveSheets; }

CVantSheet::~CVantSheet() {
  if (dropTarget_) {
    // The target is reference counted, so Release need not end it. Detach is called first, while
    // the sheet's own reference still keeps the object alive.
    dropTarget_->Detach();
    dropTarget_->Release();
  }
  DeleteDeferredTable();
  --g_liveSheets;
}

int CVantSheet::LiveSheets() { return g_liveSheets; }

// Answers 1 when the window is registered, also when it already was, and 0 when any step fails.
// The target object is made once and kept after a failure or a revocation, so a later call uses
// the same one.
int CVantSheet::RegisterDropTarget() {
  if (dropRegistered_) return 1;
  if (!platform::IsWindow(Window())) return 0;
  if (!dropTarget_) dropTarget_ = CSheetDropTarget::Make(*this);
  // The external lock comes before the registration, so every later failure has to give it back.
  // RevokeDropTarget releases it for a registration that succeeded.
  if (platform::Failed(platform::CoLockObjectExternal(dropTarget_, true, false))) return 0;
  if (platform::Failed(platform::RegisterDragDrop(Window(), dropTarget_))) {
    static_cast<void>(platform::CoLockObjectExternal(dropTarget_, false, true));  // the lock just taken
    return 0;
  }
  dropRegistered_ = 1;
  return 1;
}

// The flag pairs one revocation and one unlock with each successful registration, which makes a
// second call harmless to the lock count. It needs the window to exist still, hence the call from
// WM_DESTROY.
void CVantSheet::RevokeDropTarget() {
  if (!dropRegistered_) return;
  static_cast<void>(platform::RevokeDragDrop(Window()));  // registered with this window
  static_cast<void>(platform::CoLockObjectExternal(dropTarget_, false, true));  // the lock of the registration
  dropRegistered_ = 0;
}

// Ownership of the new object moves into the window class helper, and the pointer returned does
// not own it. A pane that is no tile child still gets a sheet, but with no layout and no restored
// position.
CVantSheet* CVantSheet::CreateSheet(platform::HWND pane, std::int32_t id, const WindowRect& rect) {
  CTileChild* owner = CTileChild::FromWindow(pane);
  PaperLayout* layout = owner && owner->HasPacket() ? owner->Packet().GetLayout() : nullptr;
  auto sheet = std::make_unique<CVantSheet>();
  sheet->map_ = std::make_unique<CPagePositionMap>(layout);
  CVantSheet* made = TileWindowClass::Create(std::move(sheet), kTileSheetClassName, pane, id, rect, kSheetStyle);
  if (!made) return nullptr;
  // Set only once the window exists. A WM_SIZE that arrives during creation finds 0 here and does
  // not lay out or fit the half-made sheet.
  made->created_ = 1;
  made->UpdateLineScrollUnit();
  static_cast<void>(made->SetupPositionMap());  // a sheet without a map shows no pages until it is laid out again
  if (owner) {
    // The sheet shown before gives up its buffer when another takes its place. The comparison
    // keeps the new sheet from being treated as its own predecessor.
    if (auto* before = dynamic_cast<CVantSheet*>(owner->GetSheet()); before && before != made) {
      before->ReleaseOffscreenBuffer();
    }
    owner->SetCachedSheet(made);
  }
  static_cast<void>(made->CreateDeferredTable());  // a sheet without the table draws each update at once
  static_cast<void>(made->RegisterDropTarget());  // a sheet the system refuses goes on without drag and drop
  // Comes last because restoring needs the map with its final margins in order to turn the saved
  // percentages into positions.
  if (owner && owner->RestoreSheetPosition()) made->RestoreScrollPosition();
  return made;
}

// ---- Position map -----------------------------------------------------------------------

int CVantSheet::SetupPositionMap() {
  // Answers nonzero when the kind of map or any of its parameters changed. The kind is settled
  // first, because the margin flags, gaps and row length below must go to the map that stays.
  const CVantViewPacket* packet = Packet();
  // Without a packet the layout of the current map is kept. It is read here, before that map can
  // be replaced.
  PaperLayout* layout = packet ? packet->GetLayout() : map_->Layout();
  static const ViewSettings kDefault;
  const ViewSettings& s = packet && packet->Settings() ? *packet->Settings() : kDefault;
  const bool vertical = layout && layout->GetWritingDirection() == 1;
  map_->Reset();
  ClearPageCache();
  int changed = 0;
  // Vertical writing needs the right-to-left map and other writing the normal one. Only a mismatch
  // replaces the object, so pointers to the map must not be held across this call.
  if ((map_->IsRightToLeft() != 0) != vertical) {
    if (vertical) {
      map_ = std::make_unique<CRightToLeftPositionMap>(layout);
    } else {
      map_ = std::make_unique<CPagePositionMap>(layout);
    }
    map_->Reset();
    changed = 1;
    // The bars decide their scroll bars' direction when they make them.
    if (const CTileChild* pane = Pane()) {
      for (std::int32_t kind : {kTileBottomBar, kTileSideBar}) {
        // The pane may have no such bar, or a different tile under that number; the cast then
        // gives null and the bar is passed over.
        auto* bar = dynamic_cast<CTileScrollBarTile*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), kind)));
        if (bar) static_cast<void>(bar->RebuildScrollBar());  // answers 1
      }
    }
  }
  const CImageScreenSettings& image = s.GetImageSettings(kSelectCurrent);
  const std::int32_t multi = s.GetMultiPageNumber(kSelectCurrent);
  std::int32_t flags = kMarginsAll;
  // Margins are dropped only when the margin area is off and a row holds one page. The two sides
  // across the flow stay: left and right for papers running downwards, top and bottom for vertical
  // writing.
  if ((image.displayWord2 & kShowMarginArea) == 0 && multi == 1) {
    flags = vertical ? (kMarginTop | kMarginBottom) : (kMarginLeft | kMarginRight);
  }
  changed |= map_->SetMarginFlags(flags);
  const bool sidesShown = (flags & kMarginLeft) && (flags & kMarginRight);
  const bool endsShown = (flags & kMarginTop) && (flags & kMarginBottom);
  const std::int32_t sx = image.hPaperSpace, sy = image.vPaperSpace;
  // Each axis is decided separately. With only left and right shown, the horizontal gap is the
  // configured space and the vertical gap is 400, while the outer margins become twice that space
  // horizontally and 325 vertically.
  const std::int32_t xGap = sidesShown ? sx : kNarrowGap, yGap = endsShown ? sy : kNarrowGap;
  changed |= map_->SetGaps(xGap, yGap);
  changed |= map_->SetOuterMargins(sidesShown ? ClampToInt32(std::int64_t{sx} * 2) : kNarrowOuter,
                                   endsShown ? ClampToInt32(std::int64_t{sy} * 2) : kNarrowOuter);
  if (image.displayWord & kMultiPageSuppressed) {
    changed |= map_->SetRowLength(0);
  } else {
    changed |= map_->SetFirstMultiPagePaper(0);
    const WindowRect page = layout ? layout->GetPageSize(0) : WindowRect{0, 0, kUnlaidPaperWidth, kUnlaidPaperHeight};
    // A row runs down the sheet in vertical writing and across it otherwise, so the step is the
    // page's height or width plus the matching gap. Two pages of 21000 with a gap of 500 give a
    // row length of 43000.
    const std::int32_t step = vertical ? ClampedAdd(page.Height(), yGap) : ClampedAdd(page.Width(), xGap);
    changed |= map_->SetRowLength(ClampToInt32(std::int64_t{multi} * step));
  }
  changed |= map_->SetPrintScreen(s.ScreenType() == kScreenPrint ? 1 : 0);
  WindowRect placed;
  static_cast<void>(map_->GetPageRect(currentPaper_, placed, nullptr));  // a paper without a rectangle is placed at 0, 0
  return changed;
}

// The map is rebuilt before the scroll position is applied again, since the old position must be
// measured against the new extent. The answer is that of SetupPositionMap, whatever the zoom does
// afterwards.
int CVantSheet::RefreshLayout(int refit) {
  SheetZoomHost* host = ZoomHost();
  // The document's first line feed may have changed with it.
  const bool sameLine = !host || host->UpdateWheelLineHeight(*this);
  const int changed = SetupPositionMap();
  const WindowPoint at = GetScrollPosition();
  ScrollTo(at.x, at.y, nullptr, 0);
  // Papers of another size need another fitted scale; a fixed zoom keeps its view.
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  if (settings && !IsFixedZoomCode(settings->GetImageZoomCode(kSelectCurrent))) {
    // A sheet without a zoom host counts as having the same line height, so it passes 1 here.
    ZoomFit(sameLine || changed || refit ? 1 : 0);
  }
  UpdateLineScrollUnit();
  platform::InvalidateRect(Window(), nullptr, true);
  return changed;
}

bool CVantSheet::IsRightToLeft() const { return map_ && map_->IsRightToLeft() != 0; }

// False when there is no map or the map does not place the paper. The origin receives the page
// coordinates that belong to the rectangle's top left corner, which need not be 0 when margins are
// cut off.
bool CVantSheet::PaperRect(std::int32_t paper, WindowRect& rect, WindowPoint* origin) {
  return map_ && map_->GetPageRect(paper, rect, origin);
}

// Starts from the paper's placed rectangle and takes off a page margin only where its flag is set,
// since a side without the flag has no margin in that rectangle. A paper left at 1000 with a left
// margin of 3000 gives 4000. Without a layout or a first page the whole paper counts as body and
// the answer is still true.
bool CVantSheet::BodyRect(std::int32_t paper, WindowRect& rect) {
  WindowPoint origin;
  if (!PaperRect(paper, rect, &origin)) return false;
  PaperLayout* layout = map_->Layout();
  if (!layout) return true;
  const std::int32_t page = layout->GetPaperFirstPage(paper);
  if (page < 0) return true;
  const WindowRect sheet = layout->GetPageSize(page);
  const WindowRect body = layout->GetBodyRect(page);
  const std::int32_t flags = map_->Parameters().marginFlags;
  if (flags & kMarginLeft) rect.left = ClampedAdd(rect.left, body.left - sheet.left);
  if (flags & kMarginTop) rect.top = ClampedAdd(rect.top, body.top - sheet.top);
  if (flags & kMarginRight) rect.right = ClampedSub(rect.right, sheet.right - body.right);
  if (flags & kMarginBottom) rect.bottom = ClampedSub(rect.bottom, sheet.bottom - body.bottom);
  return true;
}

// ---- Coordinates ---------------------------------------------------------------------------

int CVantSheet::HitTestPage(std::int32_t x, std::int32_t y, DrawHint& hint) {
  // Takes client pixels. The hint is overwritten even on a miss, so callers must look at the
  // answer or at a negative paper before using it.
  const WindowPoint s = ToSheetPoint({x, y});
  std::int32_t paper = -1;
  const bool on = map_ && map_->HitTest(s.x, s.y, paper);
  hint = {0, paper};
  return on ? 1 : 0;
}

// A negative paper in the hint means the current paper, here and in the conversions below. A paper
// that is not placed has an extent of 0 by 0.
WindowPoint CVantSheet::GetPageExtent(const DrawHint& hint) {
  WindowRect rect;
  if (!PaperRect(hint.paper >= 0 ? hint.paper : currentPaper_, rect, nullptr)) return {};
  return {rect.Width(), rect.Height()};
}

// Takes the point's distance from the page origin and adds it to the paper's place on the sheet.
// With the paper at 5000 and its origin at 3000, page x 3500 becomes 5500. A paper that is not
// placed returns the point unchanged.
WindowPoint CVantSheet::PagePointToSheet(const DrawHint& hint, WindowPoint p) {
  WindowRect rect;
  WindowPoint origin;
  if (!PaperRect(hint.paper >= 0 ? hint.paper : currentPaper_, rect, &origin)) return p;
  return {ClampedAdd(rect.left, ClampedSub(p.x, origin.x)), ClampedAdd(rect.top, ClampedSub(p.y, origin.y))};
}

// The exact reverse of PagePointToSheet, short of saturation: 5500 on the sheet becomes 3500 on
// the page again.
WindowPoint CVantSheet::SheetPointToPage(const DrawHint& hint, WindowPoint s) {
  WindowRect rect;
  WindowPoint origin;
  if (!PaperRect(hint.paper >= 0 ? hint.paper : currentPaper_, rect, &origin)) return s;
  return {ClampedAdd(origin.x, ClampedSub(s.x, rect.left)), ClampedAdd(origin.y, ClampedSub(s.y, rect.top))};
}

// Only the corner is converted. Page and sheet share one unit and differ by a shift, so width and
// height carry over as they are.
WindowRect CVantSheet::PageRectToSheet(const DrawHint& hint, const WindowRect& r) {
  const WindowPoint a = PagePointToSheet(hint, {r.left, r.top});
  return {a.x, a.y, ClampedAdd(a.x, r.Width()), ClampedAdd(a.y, r.Height())};
}

WindowRect CVantSheet::SheetRectToPage(const DrawHint& hint, const WindowRect& r) {
  const WindowPoint a = SheetPointToPage(hint, {r.left, r.top});
  return {a.x, a.y, ClampedAdd(a.x, r.Width()), ClampedAdd(a.y, r.Height())};
}

WindowPoint CVantSheet::PageToClient(const DrawHint& hint, std::int32_t x, std::int32_t y) {
  return ToDevicePoint(PagePointToSheet(hint, {x, y}));
}

WindowPoint CVantSheet::ClientToPage(const DrawHint& hint, std::int32_t x, std::int32_t y) {
  return SheetPointToPage(hint, ToSheetPoint({x, y}));
}

void CVantSheet::GetVisiblePages(std::vector<std::int32_t>& papers) {
  papers.clear();
  if (map_) map_->GetPagesInRect(ClientSheetRect(0), papers);
}

// Counts from 0 in the order the map lists the papers, and answers -1 past the last visible one.
// Each call collects the list anew.
std::int32_t CVantSheet::GetVisiblePaperAt(std::size_t n) {
  std::vector<std::int32_t> papers;
  GetVisiblePages(papers);
  return n < papers.size() ? papers[n] : -1;
}

WindowPoint CVantSheet::GetSheetExtent() {
  if (!map_) return CTileSheet::GetSheetExtent();
  WindowRect placed;
  static_cast<void>(map_->GetPageRect(currentPaper_, placed, nullptr));  // a paper without a rectangle is placed at 0, 0
  // The row length limit is a lower bound, so a sheet whose rows are not full keeps the breadth of
  // a full row.
  const std::int32_t breadth = std::max(map_->WidestRow(), map_->Parameters().rowLengthLimit);
  const std::int32_t length = map_->GetExtentY();
  // Papers of the right-to-left map follow one another sideways, so the length along the flow
  // becomes the width there and the breadth of a row becomes the height.
  return IsRightToLeft() ? WindowPoint{length, breadth} : WindowPoint{breadth, length};
}

// The current paper wins whenever any of it is visible, even if the point lies on another one.
// After that come the paper under the point, the first visible paper and, with nothing visible,
// the current paper again.
std::int32_t CVantSheet::PaperAtPoint(WindowPoint sheetPoint) {
  std::vector<std::int32_t> visible;
  GetVisiblePages(visible);
  if (std::find(visible.begin(), visible.end(), currentPaper_) != visible.end()) return currentPaper_;
  // HitTestPage expects client pixels and converts them back itself, so the sheet point has to be
  // turned into pixels first.
  const WindowPoint pixel = ToDevicePoint(sheetPoint);
  DrawHint hint;
  if (HitTestPage(pixel.x, pixel.y, hint) && hint.paper >= 0) return hint.paper;
  return visible.empty() ? currentPaper_ : visible.front();
}

// ---- Scroll position ------------------------------------------------------------------------

void CVantSheet::ApplyScroll(std::int32_t x, std::int32_t y, CTilePane*, int flag) {
  if (!IsPageCacheOn()) ClearPageCache();
  const CVantViewPacket* packet = Packet();
  // While redraw is suspended the origin still moves and the followers are still brought along;
  // only the flag passed to SetScrollOrigin becomes 0.
  const bool drawOff = packet && packet->Settings() && (packet->Settings()->Current().flags & kRedrawSuspended);
  SetScrollOrigin(x, y, drawOff ? 0 : flag);
  SyncFollowers(x, y);
  if (SheetZoomHost* host = ZoomHost()) host->AfterScroll();
}

void CVantSheet::ScrollToPageX(std::int32_t page, std::int32_t percent) { ScrollToPage(page, percent, false); }
void CVantSheet::ScrollToPageY(std::int32_t page, std::int32_t percent) { ScrollToPage(page, percent, true); }

// The percentage matters only for a page larger than the window: 0 shows its beginning and 100 its
// end. A page of 1200 pixels in a window of 800 overflows by 400, so 50 percent adds 200. Without
// a layout the page number is taken as the paper number, and a paper that is not placed leaves the
// view alone.
void CVantSheet::ScrollToPage(std::int32_t page, std::int32_t percent, bool vertical) {
  PaperLayout* layout = map_ ? map_->Layout() : nullptr;
  WindowRect rect;
  if (!PaperRect(layout ? layout->GetPaperOfPage(page) : page, rect, nullptr)) return;
  WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client rectangle gives 0 by 0
  WindowPoint at = GetScrollPosition();
  const WindowRect pixels = ToDeviceRect(rect);
  // A reference into the position, so that only the chosen axis is changed and the other keeps its
  // value. The page's pixels are relative to the client area, which is why the present position is
  // added.
  std::int32_t& along = vertical ? at.y : at.x;
  along = ClampedAdd(vertical ? pixels.top : pixels.left, along);
  const std::int32_t overflow = vertical ? pixels.Height() - client.Height() : pixels.Width() - client.Width();
  if (overflow > 0) along = ClampedAdd(along, PartOf(percent, overflow));
  SetScrollPosition(at.x, at.y, this);
}

// Stores the view as percentages of a body rectangle rather than as coordinates, so that it
// survives a change of zoom, margins or page size. Paper -1 means the one around the middle of the
// view.
void CVantSheet::SaveScrollPosition(std::int32_t paper) {
  CTileChild* pane = Pane();
  if (!saveScrollEnabled_ || !pane || !map_) return;
  const WindowRect view = ClientSheetRect(0);
  const WindowPoint extent = GetSheetExtent();
  if (paper == -1) {
    // The right edge is capped at the sheet's extent. In a window wider than the sheet, the middle
    // would otherwise lie too far right and could miss the papers.
    paper = PaperAtPoint({(std::min(view.right, extent.x) + view.left) / 2, (view.bottom + view.top) / 2});
  }
  WindowRect body;
  if (!BodyRect(paper, body)) return;
  std::int32_t along = 0, cross = 0;
  if (IsRightToLeft()) {
    const WindowPoint p = ToSheetPoint({0, 0});
    WindowRect client;
    static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client rectangle gives 0 by 0
    const WindowPoint topRight = ToSheetPoint({client.right, 0});
    // Vertical writing begins at the right, so progress is measured from the body's right edge to
    // the window's right edge. With the body ending at 20000, a width of 15000 and the window's
    // edge at 17000, this gives 20.
    along = PercentOf(body.right - topRight.x, body.Width());
    cross = PercentOf(p.y - body.top, body.Height());
  } else {
    const WindowPoint p = ToSheetPoint({0, 0});
    along = PercentOf(p.y - body.top, body.Height());
    cross = PercentOf(p.x - body.left, body.Width());
  }
  PaperLayout* layout = map_->Layout();
  SavedSheetPosition& saved = pane->SavedPosition();
  // The paper's first page is stored, because the paper holding it can change with the layout. A
  // paper without a first page is stored as page 0.
  saved.page = layout ? std::max(layout->GetPaperFirstPage(paper), 0) : paper;
  saved.cross = cross;
  saved.along = along;
}

// Reverses SaveScrollPosition against the map as it is now, so the map must already have its new
// settings. Saved percentages may be negative when the view began in the margin before the body.
void CVantSheet::RestoreScrollPosition() {
  CTileChild* pane = Pane();
  if (!saveScrollEnabled_ || !pane || !map_) return;
  const SavedSheetPosition& saved = pane->SavedPosition();
  PaperLayout* layout = map_->Layout();
  const std::int32_t paper = layout ? layout->GetPaperOfPage(saved.page) : saved.page;
  WindowRect b;
  if (!BodyRect(paper, b)) return;
  const std::int32_t cross = saved.cross, along = saved.along;
  std::int32_t X = 0, Y = 0;
  if (IsRightToLeft()) {
    const WindowRect view = ClientSheetRect(0);
    if (along > 0 || (along < 0 && paper != 0)) {
      // Subtracting the view's width places its right edge, not its left, at the saved spot. With
      // 20 percent, a right edge of 20000 and a width of 15000, that spot is 17000.
      X = view.left + b.right - PartOf(along, b.Width()) - view.right;
    } else if (along == 0) {
      X = view.left + b.right - view.right + kRestoreMargin;
    } else {
      // A negative percentage on the first paper means the view began before its body, so the
      // right edge goes just past the paper itself.
      WindowRect first;
      if (!PaperRect(0, first, nullptr)) return;
      X = first.right + view.left - view.right + kOuterAfterFirst;
    }
    Y = cross != 0 ? PartOf(cross, b.Height()) + b.top : b.top - kRestoreMargin;
  } else {
    X = cross != 0 ? PartOf(cross, b.Width()) + b.left : b.left - kRestoreMargin;
    // A negative value on the first paper takes neither branch and leaves Y at 0, the start of the
    // sheet.
    if (along > 0 || (along < 0 && paper != 0)) {
      Y = PartOf(along, b.Height()) + b.top;
    } else if (along == 0) {
      Y = b.top - kRestoreMargin;
    }
  }
  // The conversion gives pixels relative to the client area as it is scrolled now; adding the
  // present position makes them a scroll target.
  const WindowPoint pixel = ToDevicePoint({X, Y});
  const WindowPoint at = GetScrollPosition();
  ScrollTo(ClampedAdd(pixel.x, at.x), ClampedAdd(pixel.y, at.y), this, 0);
}

// ---- Painting ---------------------------------------------------------------------------------

int CVantSheet::Draw(const WindowRect* rect, int exact, int useBitmap) {
  // During a batch nothing is painted. Rectangles are joined into one pixel rectangle, and a
  // request for the whole window makes all further rectangles pointless. The exact flag tells that
  // a rectangle is already in pixels; otherwise it is in sheet units.
  if (batch_) {
    if (!rect) {
      batch_->wholeWindow = true;
    } else if (!batch_->wholeWindow) {
      const WindowRect pixels = exact ? Grown(*rect, 1, 1, 1, 1) : ToDeviceRect(Grown(*rect, 1, 1, 1, 1));
      batch_->pixels = platform::UnionRects(batch_->pixels, pixels);
    }
    return 1;
  }
  ++draws_;
  lastDraw_ = {};
  const CVantViewPacket* packet = Packet();
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  // Only a caret shown in this very window is hidden, and the same flag decides on showing it
  // again at the end. A caret that was already hidden thus stays hidden.
  const bool caretHidden = caret && caret->GetWindow() == Window() && caret->IsShown();
  if (caretHidden) caret->Hide();

  static const ViewSettings kDefault;
  ViewSettings settings = packet && packet->Settings() ? *packet->Settings() : kDefault;
  const bool wanted = ShouldPaint();
  const bool drawOff = (settings.Current().flags & kRedrawSuspended) != 0;
  WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client rectangle gives 0 by 0
  WindowRect pixelRect = client, sheetRect;
  if (rect && !exact) {
    pixelRect = Grown(ToDeviceRect(*rect), 0, 1, 1, 1);
    sheetRect = *rect;
  } else {
    if (rect) pixelRect = *rect;
    // One pixel is added on each side before converting, so that items touching the edge are not
    // lost to rounding. The result is normalized because the painter is handed it as an area.
    sheetRect = platform::NormalizeRect(ToSheetRect(Grown(pixelRect, 1, 1, 1, 1)));
  }
  // When painting is unwanted or suspended, everything inside is skipped, yet the rectangle is
  // still noted, the caret comes back and the answer is still 1.
  if (wanted && !drawOff && !sheetRect.IsEmpty()) {
    // A ruler drag's line and markers come off first and go back last.
    const platform::HWND pane = platform::GetParent(Window());
    CVantRulerGauge* rulers[2] = {
        dynamic_cast<CVantRulerGauge*>(CTilePane::FromWindow(platform::GetDlgItem(pane, kTileVerticalRuler))),
        dynamic_cast<CVantRulerGauge*>(CTilePane::FromWindow(platform::GetDlgItem(pane, kTileHorizontalRuler)))};
    for (CVantRulerGauge* ruler : rulers) {
      if (ruler) static_cast<void>(ruler->HideDragFeedback());  // 0: no drag to hide
    }
    // Lifted before the buffer is made: taking feedback off drops an offscreen buffer.
    const std::vector<CViewFeedback*> lifted = LiftFeedback();
    // A WM_PAINT gets a fresh buffer for its own rectangle, which Paint releases afterwards. Other
    // draws share a buffer for the whole client area, remade only when there is none or when its
    // bitmap state differs from what is asked.
    const bool forPaint = paintDc_;
    if (forPaint) {
      ReleaseOffscreenBuffer();
      if (PaintBuffer* made = CreatePaintBuffer(useBitmap != 0, pixelRect, true)) made->forPaint = true;
    } else if (!GetPaintBuffer() || GetPaintBuffer()->bitmapReady != (useBitmap != 0)) {
      ReleaseOffscreenBuffer();
      static_cast<void>(CreatePaintBuffer(useBitmap != 0, client, true));  // without a buffer the sheet draws on the window
    }
    if (GetPaintBuffer() && GetPaintBuffer()->Drawing()) PaintUnderFeedback(pixelRect, sheetRect, exact, useBitmap);
    // Shown in the reverse of the order in which they were hidden.
    for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) (*it)->Show();
    for (CVantRulerGauge* ruler : rulers) {
      if (ruler) static_cast<void>(ruler->ShowDragFeedback());  // 0: no drag to show
    }
  }
  NotePaintedRect(sheetRect);
  if (caretHidden) caret->Show();
  return 1;
}

platform::DeviceContext* CVantSheet::OffscreenDC() const {
  return GetPaintBuffer() ? GetPaintBuffer()->Drawing() : nullptr;
}

CFeedbackManager* CVantSheet::Feedback() const {
  const CVantViewPacket* packet = Packet();
  return packet ? packet->GetFeedback() : nullptr;
}

// The first line and zoom frame feedbacks come off whole before a paint and
// go back whole after it.
std::vector<CViewFeedback*> CVantSheet::LiftFeedback() {
  std::vector<CViewFeedback*> lifted;
  CFeedbackManager* feedback = Feedback();
  for (std::int32_t kind : {kFeedbackLine, kFeedbackZoomFrame}) {
    CViewFeedback* f = feedback ? feedback->FindByKind(kind) : nullptr;
    if (f && f->IsVisible()) {
      f->Hide();
      lifted.push_back(f);
    }
  }
  return lifted;
}

// The page wipes any feedback in the painted rectangle: the feedbacks draw
// nothing while it paints and then draw themselves again over that part only.
void CVantSheet::PaintUnderFeedback(const WindowRect& pixelRect, const WindowRect& sheetRect, int exact, int useBitmap) {
  CFeedbackManager* feedback = Feedback();
  if (!feedback) {
    Paint(pixelRect, sheetRect, exact, useBitmap);
    return;
  }
  static_cast<void>(feedback->SetDrawing(1));  // the count of feedbacks is not needed here
  Paint(pixelRect, sheetRect, exact, useBitmap);
  static_cast<void>(feedback->SetDrawing(0));  // the count of feedbacks is not needed here
  // The table is asked because a deferred pass without the bitmap flag does not redraw the
  // feedbacks here.
  const CSheetTimerTable* table = GetDeferredTable();
  const bool deferredPass = table && table->State() == kTimerProcessing && (table->GetCode() & kDeferBitmap) == 0;
  if (!deferredPass) {
    // Fetched only after painting: Paint may have released the buffer, so a pointer taken earlier
    // could dangle. Null leads to a null target below.
    const PaintBuffer* buffer = GetPaintBuffer();
    feedback->RedrawAfterPaint(buffer && !buffer->bitmapReady ? buffer->target.get() : nullptr, this, &pixelRect);
  }
}

// Needs an existing paint buffer, which Draw checks before coming here. Without a painter or
// canvas nothing is drawn, but the draw is still recorded.
void CVantSheet::Paint(const WindowRect& pixelRect, const WindowRect& sheetRect, int exact, int useBitmap) {
  const CVantViewPacket* packet = Packet();
  static const ViewSettings kDefault;
  ViewSettings settings = packet && packet->Settings() ? *packet->Settings() : kDefault;
  PaintBuffer& buffer = *GetPaintBuffer();
  DrawThroughBuffer(buffer, pixelRect, [&] {
    CGciCanvas* canvas = Canvas();
    if (SheetPainter* painter = packet ? packet->GetPainter() : nullptr; painter && canvas) {
      painter->PrepareDrawSettings(*this, settings);
      static_cast<void>(canvas->SetUnit(kUnitLayout));  // the canvas keeps its unit when it refuses; drawing goes on
      // The background goes first, since the pages are drawn over it.
      painter->DrawBackground(*this, settings, *canvas, sheetRect);
      painter->DrawPages(*this, settings, *canvas, sheetRect, pixelRect, exact);
    }
  });
  lastDraw_ = {useBitmap, pixelRect, sheetRect, true};
  // The reference to the buffer is dead after this, so nothing may use it below.
  if (buffer.forPaint) ReleaseOffscreenBuffer();
}

// Batches do not nest: a second start answers 0 and leaves the open batch as it is, so only the
// caller that got 1 should end it.
int CVantSheet::BeginPaintBatch() {
  if (batch_) return 0;
  batch_ = std::make_unique<PaintBatch>();
  return 1;
}

int CVantSheet::EndPaintBatch() {
  if (!batch_) return 0;
  const PaintBatch batch = *batch_;
  // The batch is copied and closed before drawing. With it still open, Draw would only record the
  // rectangle again.
  batch_.reset();
  if (batch.wholeWindow) {
    static_cast<void>(Draw(nullptr, 1, 1));  // what cannot be drawn now is drawn at the next paint
  } else if (!batch.pixels.IsEmpty()) {
    static_cast<void>(Draw(&batch.pixels, 1, 1));  // what cannot be drawn now is drawn at the next paint
  }
  return 1;
}

// The number given here is a paper, and a negative one means no page at all; the rectangle is then
// ignored and the whole window is invalidated.
void CVantSheet::InvalidateSheetRect(const WindowRect* rect, std::int32_t hint, int updateNow) {
  const DrawHint h{0, hint};
  InvalidatePageRect(rect, hint >= 0 ? &h : nullptr, updateNow);
}

// With both arguments the rectangle is in page coordinates and only its surroundings are redrawn.
// A hint alone covers its whole paper, and no hint covers the window. A paper that is not placed
// ends the call after the page pictures are dropped.
void CVantSheet::InvalidatePageRect(const WindowRect* rect, const DrawHint* hint, int drawNow) {
  // What is invalidated here changed on its page: no picture of it may stand.
  ClearPageCache();
  if (hint && rect) {
    WindowRect paper;
    WindowPoint origin;
    if (!PaperRect(hint->paper >= 0 ? hint->paper : currentPaper_, paper, &origin)) return;
    const std::int32_t flags = map_->Parameters().marginFlags;
    WindowRect own{origin.x, origin.y, ClampedAdd(origin.x, paper.Width()), ClampedAdd(origin.y, paper.Height())};
    if (!(flags & kMarginTop)) own.top = ClampedSub(own.top, 300);
    if (!(flags & kMarginRight)) own.right = ClampedAdd(own.right, 300);
    // Leaves room for marks reaching beyond the changed text, then cuts at the paper's own limits.
    // A rectangle of 1000, 1000, 2000, 1200 grows to 500, 600, 2400, 1700 before the cut.
    const WindowRect wide = platform::IntersectRects(Grown(*rect, 500, 400, 400, 500), own);
    const WindowPoint a = PageToClient(*hint, wide.left, wide.top);
    const WindowPoint b = PageToClient(*hint, wide.right, wide.bottom);
    WindowRect pixels = platform::NormalizeRect({a.x, a.y, b.x, b.y});
    if (!drawNow) {
      platform::InvalidateRect(Window(), &pixels, true);
      return;
    }
    WindowRect pending;
    if (platform::GetUpdateRect(Window(), pending)) {
      // The waiting update area is drawn along with this one, so the window can be validated and
      // no second paint follows for it.
      pixels = platform::UnionRects(pixels, pending);
      platform::ValidateRect(Window(), nullptr);
    }
    WindowRect client;
    static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client rectangle gives 0 by 0
    pixels = platform::IntersectRects(pixels, client);
    if (!pixels.IsEmpty()) static_cast<void>(Draw(&pixels, 1, 1));  // what cannot be drawn now is drawn at the next paint
    return;
  }
  if (hint) {
    WindowRect paper;
    if (!PaperRect(hint->paper >= 0 ? hint->paper : currentPaper_, paper, nullptr)) return;
    const WindowRect pixels = platform::NormalizeRect(ToDeviceRect(paper));
    platform::InvalidateRect(Window(), &pixels, true);
  } else {
    platform::InvalidateRect(Window(), nullptr, true);
  }
  if (drawNow) platform::UpdateWindow(Window());
}

// Settings that affect scale or row length lead to a new map and a zoom; anything else keeps the
// scale. Without settings on both sides there is nothing to compare, and the window is simply
// redrawn.
void CVantSheet::OnSettingsChanged(const CVantViewPacket& old) {
  const CVantViewPacket* packet = Packet();
  if (!packet || !packet->Settings() || !old.Settings()) {
    platform::InvalidateRect(Window(), nullptr, true);
    return;
  }
  const ViewSettings& now = *packet->Settings();
  const ViewSettings& before = *old.Settings();
  const std::int32_t code = now.GetImageZoomCode(kSelectCurrent);
  const bool relayout = code == 8 || now.Current().zoom != before.Current().zoom ||
                        code != before.GetImageZoomCode(kSelectCurrent) ||
                        now.GetMultiPageNumber(kSelectCurrent) != before.GetMultiPageNumber(kSelectCurrent);
  if (relayout) {
    static_cast<void>(SetupPositionMap());  // a sheet without a map shows no pages until it is laid out again
    ApplyZoom();
    return;
  }
  const bool marginArea = ((now.GetImageSettings(kSelectCurrent).displayWord2 ^
                            before.GetImageSettings(kSelectCurrent).displayWord2) & kShowMarginArea) != 0;
  // Must come before the map is rebuilt, as the percentages are measured against the body under
  // the old margins. RestoreScrollPosition then applies them to the new ones.
  if (marginArea) SaveScrollPosition(-1);
  static_cast<void>(SetupPositionMap());  // a sheet without a map shows no pages until it is laid out again
  if (marginArea) {
    if (SheetZoomHost* host = ZoomHost()) host->RedisplayCaret();
    RestoreScrollPosition();
  }
  platform::InvalidateRect(Window(), nullptr, true);
}

bool CVantSheet::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                           platform::LRESULT& result) {
  switch (message) {
    case platform::WM_PAINT: {
      platform::PaintInfo info;
      if (!platform::BeginPaint(Window(), info)) return true;
      if (paintEnabled_) {
        // Tells Draw that it runs inside a paint message and needs a buffer for this paint alone.
        // It is cleared straight after, so that later direct draws do not take that path.
        paintDc_ = true;
        const WindowRect area = info.rcPaint;
        static_cast<void>(Draw(&area, 1, 0));  // what cannot be drawn now is drawn at the next paint
        paintDc_ = false;
        // The composition lies over the text: it comes back over what was painted.
        if (CImeContext* ime = Packet() ? Packet()->GetInputMethod() : nullptr) ime->RedrawCompositionOn(*this);
      } else {
        // A cleared flag skips exactly one paint. BeginPaint and EndPaint still run, so the update
        // area is used up and the message does not come back for it.
        paintEnabled_ = 1;
      }
      platform::EndPaint(Window(), info);
      result = 0;
      return true;
    }
    case platform::WM_SIZE: {
      static_cast<void>(CTileSheet::OnMessage(message, wParam, lParam, result));  // the base sheet answers nothing the size needs
      // A kept buffer has the size of the old client area and cannot serve the new one.
      ReleaseOffscreenBuffer();
      const CTileChild* pane = Pane();
      // Only a finished sheet that the pane currently shows is laid out again.
      if (created_ && pane && pane->GetSheet() == this) {
        static_cast<void>(SetupPositionMap());  // a sheet without a map shows no pages until it is laid out again
        // A zoom that fits the window fits the new size. A fixed zoom keeps
        // its scale and its view: fitting it would only move the view, and
        // the caret with it, under the user's hands.
        const CVantViewPacket* packet = Packet();
        const ViewSettings* settings = packet ? packet->Settings() : nullptr;
        if (settings && !IsFixedZoomCode(settings->GetImageZoomCode(kSelectCurrent))) ZoomFit(1);
      }
      return false;
    }
    case platform::WM_DESTROY:
      RevokeDropTarget();
      // Done while the window still exists, because the position is computed from its client
      // rectangle.
      SaveScrollPosition(-1);
      ReleaseOffscreenBuffer();
      created_ = 0;
      return false;
    default: return CTileSheet::OnMessage(message, wParam, lParam, result);
  }
}

// ---- Items drawn again in place -----------------------------------------------------------------

int CVantSheet::RedrawFiltered(const ItemRedrawFilter& filter) {
  // Answers 0 without a painter, a canvas or settings. The settings are copied, so the painter
  // works on a set that stays the same throughout the call.
  const CVantViewPacket* packet = Packet();
  SheetPainter* painter = packet ? packet->GetPainter() : nullptr;
  CGciCanvas* canvas = Canvas();
  if (!painter || !canvas || !packet->Settings()) return 0;
  const ViewSettings settings = *packet->Settings();
  return painter->RedrawItems(*this, settings, *canvas, filter);
}

int CVantSheet::HasItemsInRange(const WindowRect* rect, std::uint32_t mask) {
  const CVantViewPacket* packet = Packet();
  SheetPainter* painter = packet ? packet->GetPainter() : nullptr;
  CGciCanvas* canvas = Canvas();
  if (!painter || !canvas || !packet->Settings()) return 0;
  const ViewSettings settings = *packet->Settings();
  return painter->HasItemsInRange(*this, settings, *canvas, rect, mask);
}

// ---- Page pictures --------------------------------------------------------------------------------

CVantSheet::PagePicture* CVantSheet::FindPagePicture(std::int32_t page) {
  // With the cache off even a stored picture is not handed out. The pointer returned stays owned
  // by the sheet and ends when the picture is pruned or the cache cleared.
  if (!IsPageCacheOn()) return nullptr;
  for (auto& picture : pictures_) {
    if (picture->number == page) return picture.get();
  }
  return nullptr;
}

// A picture joins the list only after its bitmap was made and the fill succeeded, so a lookup does
// not find a half-drawn one. Nothing checks for an existing picture of the same page; callers look
// it up first.
CVantSheet::PagePicture* CVantSheet::AddPagePicture(std::int32_t page, const WindowRect& area, COLORREF paperColour,
                                                    const PagePictureFill& fill) {
  if (area.Width() < 1 || area.Height() < 1) return nullptr;
  auto picture = std::make_unique<PagePicture>();
  picture->number = page;
  picture->area = area;
  picture->entry = std::make_unique<CPageImageCacheEntry>(GciPoint{area.Width(), area.Height()}, page);
  if (picture->entry->Create(paperColour) == 0 || !fill(*picture)) return nullptr;
  pictures_.push_back(std::move(picture));
  // The list holds pointers to the pictures, so this address stays valid when the list grows.
  return pictures_.back().get();
}

// Removes the pictures of pages that are not listed; an empty list removes them all.
void CVantSheet::PrunePagePictures(const std::vector<std::int32_t>& shown) {
  std::erase_if(pictures_, [&](const std::unique_ptr<PagePicture>& p) {
    return std::find(shown.begin(), shown.end(), p->number) == shown.end();
  });
}

CPageImageCacheEntry* CVantSheet::FindPageBitmap(std::int32_t paper) {
  for (auto& entry : pageBitmaps_) {
    if (entry->Key() == paper) return entry.get();
  }
  return nullptr;
}

// Answers null when the cache has been marked too large or the bitmap cannot be made, so callers
// must be able to draw without it. The sheet keeps ownership of the entry.
CPageImageCacheEntry* CVantSheet::CreatePageBitmap(std::int32_t paper, GciPoint size, COLORREF paperColour) {
  if (pageCacheTooLarge_) return nullptr;
  auto entry = std::make_unique<CPageImageCacheEntry>(size, paper);
  if (entry->Create(paperColour) == 0) return nullptr;
  pageBitmaps_.push_back(std::move(entry));
  return pageBitmaps_.back().get();
}

}  // namespace mavo::ovmavo
