/*
 * Runs the bars around a document pane: the bottom bar with its status items, the right bar, the
 * window-link box and the small buttons. The pane's current settings record decides what is shown,
 * and Layout() places or removes child windows accordingly. SyncScrollBar() copies the sheet's
 * scroll state into the bar, and PassScroll() hands the user's scrolling back to the sheet. Menus
 * and clicks go through the tile manager to its host. The pane owns the status items;
 * RebuildStatusItems() has to run before Layout(), which takes the scroll bar's left end from
 * their widths.
 */
#include "editor-control/views/tile_bars.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/rendering/control_bitmaps.h"
#include "editor-control/rendering/window_link_mark.h"
#include "editor-control/views/bar_colors.h"
#include "editor-control/views/bar_indicator.h"
#include "editor-control/views/bar_painting.h"
#include "editor-control/views/split_trackers.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "editor-control/views/tile_window_class.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/scroll_bar_control.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::HWND;
using platform::WindowPoint;
using platform::WindowRect;

constexpr std::int32_t kMenuButtonWidth = 16;
constexpr std::int32_t kSplitBoxLength = 8;
// One less than the box length, as the box and the scroll bar share a border row.
constexpr std::int32_t kRightBarBoxRoom = 7;
// Status texts are as wide as their text and this much more.
constexpr std::int32_t kStatusTextMargin = 8;
// Menus the bottom bar asks the host for.
constexpr std::int32_t kMenuPosition = 22;
constexpr std::int32_t kMenuZoom = 23;
constexpr std::int32_t kMenuFirstButton = 24;
constexpr std::int32_t kMenuSecondButton = 25;
constexpr std::int32_t kMenuRank = 37;
constexpr std::int32_t kLinkMenuKind = 34;
// While a pane is zoomed, a layout menu is open or a split runs, the link menu waits.
constexpr std::uint32_t kLinkMenuBlockers[] = {16, 18, 129};
// A right-to-left bar sends small moves only past these.
constexpr std::int32_t kFarMove = 128;
// A move of more than a twentieth of the range counts as far too, so short ranges do not wait for
// kFarMove.
constexpr std::int32_t kRangeFraction = 20;
constexpr std::uint32_t kNarrowingBlocked = 512;
constexpr std::uint32_t kScrollBarStyle = platform::WS_VISIBLE;
constexpr std::uint32_t kButtonStyle = 0x52000000;  // child, visible, clipping its children

bool Meets(const WindowRect& a, const WindowRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const CVantViewPacket* PacketOf(const CTilePane& tile) { return tile.Packet(); }

const ViewSettings* SettingsOf(const CTilePane& tile) {
  const CVantViewPacket* packet = PacketOf(tile);
  return packet ? packet->Settings() : nullptr;
}

// Zero without settings: each display switch then reads as off, and so does kRedrawSuspended, so
// such a bar still counts as drawing.
std::uint32_t CurrentFlags(const CTilePane& tile) {
  const ViewSettings* settings = SettingsOf(tile);
  return settings ? settings->Current().flags : 0;
}

bool ShowsPageImage(const CTilePane& tile) {
  const ViewSettings* settings = SettingsOf(tile);
  return settings && settings->ScreenType() != kScreenDraft;
}

// Found through the pane's parent window on each call, not kept. A bar without a pane has no
// manager and hence no host, so callers test for null.
CTileManager* ManagerOf(const CTilePane& tile) {
  const CTileChild* pane = tile.Pane();
  return pane ? CTileManager::FromWindow(platform::GetParent(pane->Window())) : nullptr;
}

TileManagerHost* HostOf(const CTilePane& tile) {
  CTileManager* manager = ManagerOf(tile);
  return manager ? manager->Host() : nullptr;
}

WindowRect ClientOf(HWND window) {
  WindowRect c;
  static_cast<void>(platform::GetClientRect(window, c));  // a window gone has an empty client area
  return c;
}

// Moves a child when its rectangle changed; answers whether it moved.
bool MoveChild(HWND parent, HWND child, const WindowRect& rect) {
  WindowRect now;
  if (platform::GetWindowRect(child, now)) {
    // GetWindowRect answers in screen coordinates while rect is in the parent's, so the corner is
    // converted before comparing. If the rectangle cannot be read, the child is moved anyway.
    WindowPoint topLeft{now.left, now.top};
    platform::ScreenToClient(parent, topLeft);
    if (WindowRect{topLeft.x, topLeft.y, topLeft.x + now.Width(), topLeft.y + now.Height()} == rect) return false;
  }
  platform::MoveWindow(child, rect.left, rect.top, rect.Width(), rect.Height());
  return true;
}

// Places, makes or removes a bar's split box; rect empty for none.
void PlaceBarSplitBox(CTilePane& bar, std::int32_t direction, const WindowRect& rect) {
  const HWND box = platform::GetDlgItem(bar.Window(), kBarSplitBoxId);
  if (rect.IsEmpty()) {
    if (platform::IsWindow(box)) platform::DestroyWindow(box);
    return;
  }
  if (platform::IsWindow(box)) {
    platform::MoveWindow(box, rect.left, rect.top, rect.Width(), rect.Height());
    platform::InvalidateRect(box, nullptr, true);
    return;
  }
  // a box that cannot be made leaves the bar without one
  static_cast<void>(CTileSplitBox::Create(direction, ManagerOf(bar), bar.Window(), {rect.left, rect.top}, kBarSplitBoxId));
}

// The bar makes its pane active as a press on its sheet would, and shows the caret there again.
void ActivatePaneOfBar(const CTilePane& bar) {
  CTileManager* manager = ManagerOf(bar);
  const CTileChild* pane = bar.Pane();
  if (!manager || !pane) return;
  TileManagerHost* host = manager->Host();
  // The host hears of the change before and after it, false then true, and not at all when the
  // pane is active already. The caret is shown again in both cases.
  if (manager->ActivePane() != pane) {
    if (host) host->FirePaneActivation(false);
    static_cast<void>(manager->ActivatePaneOf(pane->Window()));  // the bar's pane is one of the manager's
    if (host) host->FirePaneActivation(true);
  }
  if (host) host->RedisplayCaret();
}

// The menu of a kind at a client point of window; the bar's pane tells the host.
void FireMenu(const CTilePane& bar, HWND window, std::int32_t kind, WindowPoint client) {
  TileManagerHost* host = HostOf(bar);
  if (!host) return;
  // client is a copy, turned into screen coordinates in place for the host.
  platform::ClientToScreen(window, client);
  host->FireShortcutMenu(kind, client);
}

// ---- Status words ----------------------------------------------------------------------

struct ZoomWord {
  std::int32_t code;
  const char16_t* text;
};
// Codes 0 and 8 share the word for a free zoom. The same code can mean another zoom in the draft,
// 102 being 75% here and 66% there, so a code must be looked up in the table of its own record.
constexpr ZoomWord kImageZooms[] = {
    {0, u"任意倍率"}, {8, u"任意倍率"}, {1, u"用紙幅"}, {2, u"印字幅"}, {3, u"用紙長"}, {4, u"印字長"},
    {5, u"用紙全面"}, {6, u"印字全面"}, {7, u"ｼｰﾄｻｲｽﾞ"}, {100, u"25%"}, {101, u"50%"}, {102, u"75%"},
    {103, u"100%"}, {104, u"150%"}, {105, u"200%"}, {106, u"300%"}, {107, u"400%"}, {108, u"800%"}};
constexpr ZoomWord kDraftZooms[] = {{0, u"任意倍率"}, {2, u"任意倍率"}, {1, u"印字幅"}, {100, u"25%"},
                                    {101, u"50%"},    {102, u"66%"},   {103, u"75%"},  {104, u"100%"},
                                    {105, u"150%"},   {106, u"200%"},  {107, u"300%"}, {108, u"400%"},
                                    {109, u"800%"}};
// RebuildStatusItems() removes these ids before adding items again. An id added there but left out
// here would gain a further copy at each rebuild; items with other ids stay as they are.
constexpr std::int32_t kRebuiltItems[] = {26, 28, 29, 30, 31, 32, 33, 34, 36};
constexpr std::uint32_t kFieldModeBit = 1;
constexpr std::uint32_t kCorrectionModeBit = 2;

template <std::size_t N>
std::u16string ZoomText(const ZoomWord (&table)[N], std::int32_t code) {
  // A code without a word gives empty text, which add() in RebuildStatusItems() drops: a draft
  // zoom code of 110 shows no zoom item.
  for (const ZoomWord& z : table) {
    if (z.code == code) return z.text;
  }
  return {};
}

}  // namespace

// ---- Scroll-bar tiles --------------------------------------------------------------------

std::int32_t CTileScrollBarTile::ThumbPosition() const {
  if (thumb_ != 0 || !platform::IsScrollBarControl(scrollBar_)) return thumb_;
  return platform::ScrollBarTrackPosition(scrollBar_);
}

bool CTileScrollBarTile::Vertical() const { return Kind() != kTileBottomBar; }

// Looked up by id on each call, so a sheet that was destroyed or made anew is not reached through
// an old pointer. Null when the pane has no such child or the child is no CTileSheet.
CTileSheet* CTileScrollBarTile::ServedSheet() const {
  const CTileChild* pane = Pane();
  if (!pane) return nullptr;
  return dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), SheetId())));
}

// The direction comes from the image sheet, whatever sheet this bar serves. A pane showing the
// draft counts as left to right.
bool CTileScrollBarTile::PaneIsRightToLeft() const {
  const CTileChild* pane = Pane();
  if (!pane || !ShowsPageImage(*this)) return false;
  const auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), kTileImageSheet)));
  return sheet && sheet->IsRightToLeft();
}

bool CTileScrollBarTile::PaneDraws() const { return (CurrentFlags(*this) & kRedrawSuspended) == 0; }

void CTileScrollBarTile::DestroyScrollBar() {
  tip_ = CPageNumberTip{};
  if (platform::IsWindow(scrollBar_)) platform::DestroyWindow(scrollBar_);
  scrollBar_ = HWND();
}

// The scroll bar's style and rightToLeft_ are settled when the control is made, and Layout()
// leaves both alone while one exists. A change of direction therefore needs this full rebuild.
int CTileScrollBarTile::RebuildScrollBar() {
  DestroyScrollBar();
  Layout();
  return 1;
}

// An empty rectangle removes the control, a missing control is created, and an existing one is
// moved. smoothAfterCreate matters just for the first sync of a new control.
void CTileScrollBarTile::PlaceScrollBar(const WindowRect& rect, std::uint32_t style, bool smoothAfterCreate) {
  if (rect.IsEmpty()) {
    DestroyScrollBar();
    return;
  }
  if (!platform::IsWindow(scrollBar_)) {
    scrollBar_ = platform::CreateScrollBarControl(style, rect, Window(), kBarScrollBarId);
    if (scrollBar_) SyncScrollBar(smoothAfterCreate);
    return;
  }
  const bool moved = MoveChild(Window(), scrollBar_, rect);
  platform::InvalidateRect(scrollBar_, nullptr, true);
  if (moved) SyncScrollBar(true);
}

void CTileScrollBarTile::SyncScrollBar(bool smooth) {
  CTileSheet* sheet = ServedSheet();
  if (!sheet || !platform::IsScrollBarControl(scrollBar_)) return;
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  if (Vertical()) {
    sheet->GetVScrollInfo(min, max, pos, page);
  } else {
    sheet->GetHScrollInfo(min, max, pos, page);
  }
  platform::ScrollBarState bar;
  if (!platform::GetScrollBarState(scrollBar_, bar)) return;
  const bool pageChanged = page != bar.page;
  const bool rangeChanged = min != bar.min || max != bar.max;
  // SendsPosition() may hold a small step back. bar.pos then stays behind pos, so the distance
  // grows over further steps until a later sync sends it.
  const bool sendPosition = pos != bar.pos && SendsPosition(pos, bar.pos, min, max, pageChanged);
  // No smooth movement while the pane's drawing is suspended or when the page size changes as
  // well.
  if (!PaneDraws() || pageChanged) smooth = false;
  if (rangeChanged && !sendPosition) platform::SetScrollBarRange(scrollBar_, min, max, smooth);
  if (sendPosition) {
    // The range goes first, since a scroll bar holds a position within its range: moving to 300
    // while the range still ends at 100 would stop at 100. The position call that follows brings
    // the bar to its final state.
    if (rangeChanged) platform::SetScrollBarRange(scrollBar_, min, max, false);
    platform::SetScrollBarPosition(scrollBar_, pos, smooth);
  }
  if (pageChanged) platform::SetScrollBarPage(scrollBar_, page);
}

void CTileScrollBarTile::PassScroll(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM) {
  const CTileChild* pane = Pane();
  if (!pane) return;
  const HWND sheet = platform::GetDlgItem(pane->Window(), SheetId());
  const HWND from = platform::IsWindow(scrollBar_) ? scrollBar_ : HWND();
  if (platform::IsWindow(sheet)) platform::SendMessage(sheet, message, wParam, from.ToParam());
}

// ---- Bottom bar ------------------------------------------------------------------------------

bool CTileBottomRuler::StatusShown() const { return (CurrentFlags(*this) & kShowMessageSlot) != 0; }

// The minus one lets the first item share a border with the button before it. In a client area
// from 0, the items start at 31 with both buttons and at 15 with the first alone.
std::int32_t CTileBottomRuler::ItemsStart() const {
  const std::int32_t b1 = StatusShown() ? kMenuButtonWidth : 0;
  const std::int32_t b2 = StatusShown() && ShowsPageImage(*this) ? kMenuButtonWidth : 0;
  return ClientOf(Window()).left + b1 + b2 - 1;
}

// Items store no place: it follows from the widths of those before them. Starting at 31 with
// widths 40 and 30, the second item spans 71 to 101. A missing id answers 0 and an empty
// rectangle.
int CTileBottomRuler::GetIndicatorRect(std::int32_t id, WindowRect& out) const {
  out = {};
  const CTileChild* pane = Pane();
  if (!pane) return 0;
  const WindowRect c = ClientOf(Window());
  std::int32_t x = ItemsStart();
  for (int i = 0; i < pane->GetIndicatorCount(); ++i) {
    const CBarIndicator* item = pane->GetIndicatorAt(i);
    if (item->Id() == id) {
      out = {x, c.top, x + item->Width(), c.bottom};
      return 1;
    }
    x += item->Width();
  }
  return 0;
}

int CTileBottomRuler::HitIndicator(WindowPoint point, std::int32_t& id) const {
  const CTileChild* pane = Pane();
  const WindowRect c = ClientOf(Window());
  std::int32_t x = ItemsStart();
  if (!pane || !c.Contains(point) || point.x < x) return 0;
  for (int i = 0; i < pane->GetIndicatorCount(); ++i) {
    const CBarIndicator* item = pane->GetIndicatorAt(i);
    x += item->Width();
    // The first item whose right edge lies past the point is the hit. With items at 31 to 71 and
    // 71 to 101, x 70 belongs to the first and 71 to the second. id is left alone when nothing is
    // hit.
    if (x > point.x) {
      id = item->Id();
      return 1;
    }
  }
  return 0;
}

// Spans from the left of the page item to the right of the column-unit item, so the page item has
// to come first. With both missing the rectangle is empty and holds no point.
WindowRect CTileBottomRuler::PositionItemsRect() const {
  WindowRect first, last;
  static_cast<void>(GetIndicatorRect(CBarIndicator::kPage, first));  // missing: the empty rectangle at the origin
  static_cast<void>(GetIndicatorRect(CBarIndicator::kColumnUnit, last));  // as above
  return {first.left, first.top, last.right, last.bottom};
}

std::int32_t CTileBottomRuler::GetAreaCode(WindowPoint point) const {
  // The joined position items come first, then single items, then child windows. Status items with
  // id 31 or 36 have no entry in the table, so a point on them goes on to the child lookup.
  if (PositionItemsRect().Contains(point)) return 31;
  struct ItemCode {
    std::int32_t id;
    std::int32_t code;
  };
  static constexpr ItemCode kItemCodes[] = {{26, 32}, {28, 35}, {29, 36}, {30, 37}, {32, 34}, {33, 38}, {34, 33}};
  for (const ItemCode& item : kItemCodes) {
    WindowRect r;
    if (GetIndicatorRect(item.id, r) && r.Contains(point)) return item.code;
  }
  const HWND child = platform::ChildWindowFromPoint(Window(), point, platform::CWP_SKIPINVISIBLE);
  if (!child || child == Window()) return 0;
  switch (platform::GetDlgCtrlID(child)) {
    case kBarScrollBarId: return 14;
    case kBarSplitBoxId: return 21;
    case kBarFirstMenuButtonId: return 24;
    case kBarSecondMenuButtonId: return 25;
    default: return 0;
  }
}

int CTileBottomRuler::InvalidateIndicator(std::int32_t id) {
  WindowRect r;
  if (StatusShown() && GetIndicatorRect(id, r)) platform::InvalidateRect(Window(), &r, true);
  return 1;
}

void CTileBottomRuler::PlaceMenuButton(std::int32_t id, const WindowRect& rect) {
  const HWND button = platform::GetDlgItem(Window(), id);
  if (rect.IsEmpty()) {
    if (platform::IsWindow(button)) platform::DestroyWindow(button);
    return;
  }
  if (platform::IsWindow(button)) {
    static_cast<void>(MoveChild(Window(), button, rect));  // unmoved it is only repainted
    platform::InvalidateRect(button, nullptr, true);
    return;
  }
  const bool first = id == kBarFirstMenuButtonId;
  const WindowRect picture = first ? WindowRect{0, 0, 10, 10} : WindowRect{0, 11, 10, 21};
  // a button that cannot be made leaves the bar without it
  static_cast<void>(CVantRulerButton::Create(
      std::make_unique<CBarMenuButton>(*this, first ? kMenuFirstButton : kMenuSecondButton, picture), Window(), rect, id));
}

// From left to right come the menu buttons, the status items, the scroll bar, the split box and
// room for the side bar. Neighbours overlap by one pixel to share a border.
void CTileBottomRuler::Layout() {
  const CTileChild* pane = Pane();
  const WindowRect c = ClientOf(Window());
  const std::uint32_t flags = CurrentFlags(*this);
  const bool status = (flags & kShowMessageSlot) != 0;
  const std::int32_t b1 = status ? kMenuButtonWidth : 0;
  const std::int32_t b2 = status && ShowsPageImage(*this) ? kMenuButtonWidth : 0;
  std::int32_t s = 0;
  if (status && pane && pane->GetIndicatorCount() > 0) {
    std::int32_t right = ItemsStart();
    for (int i = 0; i < pane->GetIndicatorCount(); ++i) right += pane->GetIndicatorAt(i)->Width();
    s = right - b1 - b2;
  }
  const std::int32_t w = (flags & kShowSplitButton) ? kSplitBoxLength : 0;
  std::int32_t v = 0;
  WindowRect side;
  if ((flags & kShowVScrollBar) && pane && !pane->GetTileRect(kTileSideBar, side)) v = side.Width() - 1;

  PlaceMenuButton(kBarFirstMenuButtonId, b1 ? WindowRect{c.left, c.top, c.left + b1, c.bottom} : WindowRect{});
  PlaceMenuButton(kBarSecondMenuButtonId,
                  b2 ? WindowRect{c.left + b1 - 1, c.top, c.left + b1 - 1 + b2, c.bottom} : WindowRect{});
  // Traced for a client width of 400 with both buttons and items 70 wide: ItemsStart() is 31,
  // right is 101 and s is 69, so the bar begins at 100, one before the items end. With w 8 and v
  // 15 it ends at 378, and the split box runs from 377 to 385.
  const WindowRect bar{c.left + s + b2 + b1 - 1, c.top, c.right - w - v + 1, c.bottom};
  // Read while there is no control yet and then kept, as the style below depends on it. A
  // left-to-right bar gets the owner style here; in the right bar a right-to-left one does.
  if (!platform::IsWindow(scrollBar_) && !bar.IsEmpty()) rightToLeft_ = PaneIsRightToLeft();
  const std::uint32_t style = kScrollBarStyle | (rightToLeft_ ? 0 : platform::kScrollBarOwnerStyle);
  PlaceScrollBar(bar, style, false);
  if (bar.IsEmpty()) return;
  PlaceBarSplitBox(*this, 0, w ? WindowRect{bar.right - 1, c.top, bar.right + w - 1, c.bottom} : WindowRect{});
}

bool CTileBottomRuler::SendsPosition(std::int32_t sheetPos, std::int32_t barPos, std::int32_t min, std::int32_t max,
                                     bool pageChanged) const {
  // Left to right, each changed position is sent. Right to left, a move is sent at either end,
  // with a new page size, or past the smaller of 128 and a twentieth of the range. For a range of
  // 0 to 2000 that is 100: a move of 101 is sent, one of 100 waits.
  if (!rightToLeft_) return true;
  const CTileSheet* sheet = ServedSheet();
  // The far end is max less the sheet's client width: with max 2000 and a width of 400, position
  // 1600 counts as the end.
  const std::int32_t clientWidth = sheet ? ClientOf(sheet->Window()).Width() : 0;
  const std::int64_t distance = std::llabs(std::int64_t{barPos} - sheetPos);
  return pageChanged || sheetPos == min || sheetPos == max - clientWidth || distance > kFarMove ||
         (std::int64_t{max} - min) / kRangeFraction < distance;
}

void CTileBottomRuler::RebuildStatusItems() {
  CTileChild* pane = Pane();
  if (!pane) return;
  for (std::int32_t id : kRebuiltItems) {
    // Repeated until no item is left under the id, in case it occurs more than once.
    while (pane->RemoveIndicator(id)) {
    }
  }
  const ViewSettings& s = pane->Settings();
  TileManagerHost* host = HostOf(*this);
  const std::uint32_t state = host ? host->DocumentStateWord() : 0;
  const std::int32_t height = TextHeightFor(ClientOf(Window()).Height());
  const auto add = [&](std::int32_t id, std::u16string text) {
    if (text.empty()) return;
    auto item = std::make_unique<CBarIndicator>(id, MeasureBarText(text, height) + kStatusTextMargin, text,
                                                &pane->LabelFont());
    item->SetAlignment(CBarIndicator::kCentred, 0);
    item->SetFrameStyle(CBarIndicator::kFlatDark, 0);
    pane->AppendIndicator(std::move(item));
  };
  const bool draft = s.ScreenType() == kScreenDraft;
  add(CBarIndicator::kZoom, draft ? ZoomText(kDraftZooms, s.draft.zoomCode)
                                  : ZoomText(kImageZooms, s.GetImageSettings(s.ScreenType() == kScreenPrint ? 4 : 1).zoomCode));
  // At -1 no rank item is shown. Levels 0 to 9 add their digit to the word, so 2 ends in a 2; a
  // level outside that leaves the word alone.
  if (s.draft.rankDisplayLevel != -1) {
    std::u16string rank = u"ﾗﾝｸ･";
    if (s.draft.rankDisplayLevel >= 0 && s.draft.rankDisplayLevel < 10) {
      rank += static_cast<char16_t>(u'0' + s.draft.rankDisplayLevel);
    }
    add(CBarIndicator::kRank, rank);
  }
  if (draft && !(s.draft.flags & kShowCommentLine)) add(CBarIndicator::kComment, u"注釈");
  if (s.draft.pickOutContents != -1) add(CBarIndicator::kContents, u"目次");
  if (state & kFieldModeBit) add(CBarIndicator::kFieldMode, u"ﾌｨｰﾙﾄﾞ");
  if (state & kCorrectionModeBit) add(CBarIndicator::kCorrectionMode, u"添削");
  if (host && host->CaretRangeMode()) add(CBarIndicator::kRangeMode, u"範囲");
  if ((s.draft.summaryFlags & 1u) && !(host && (host->SummarizerFlags() & kNarrowingBlocked))) {
    add(CBarIndicator::kSearchNarrowing, u"検索絞込");
  }
  // Items kept from before need the window as well, since WM_DESTROY takes it from the pane's
  // items when a bar goes away.
  for (int i = 0; i < pane->GetIndicatorCount(); ++i) pane->GetIndicatorAt(i)->SetBar(Window());
}

void CTileBottomRuler::Relayout() {
  Layout();
  SyncScrollBar(false);
  platform::InvalidateRect(Window(), nullptr, true);
}

int CTileBottomRuler::Repaint() {
  RebuildStatusItems();
  Relayout();
  platform::InvalidateRect(Window(), nullptr, true);
  platform::UpdateWindow(Window());
  return 1;
}

void CTileBottomRuler::OnSettingsChanged(const CVantViewPacket&) {
  RebuildStatusItems();
  Layout();
  platform::InvalidateRect(Window(), nullptr, false);
  platform::UpdateWindow(Window());
  SyncScrollBar(true);
}

void CTileBottomRuler::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  auto dc = platform::DeviceContext::ForWindow(Window());
  const CTileChild* pane = Pane();
  // While drawing is suspended nothing is painted, yet EndPaint below still runs and marks the
  // area as done, so no further paint message comes for it. Whoever ends the suspension has to
  // invalidate the bar.
  if (dc && pane && PaneDraws()) {
    const Bar3DColors k = Get3DColors();
    const WindowRect c = ClientOf(Window());
    // Only the invalid part is painted again, with every item it meets whole:
    // the face fill would wipe an item left out of it.
    WindowRect area = info.rcPaint;
    std::vector<std::pair<CBarIndicator*, WindowRect>> items;
    for (int i = 0; i < pane->GetIndicatorCount(); ++i) {
      CBarIndicator* item = pane->GetIndicatorAt(i);
      WindowRect r;
      if (!GetIndicatorRect(item->Id(), r) || !Meets(r, info.rcPaint)) continue;
      // An invalid strip from 60 to 80 that meets items at 31 to 71 and 71 to 101 grows to 31 to
      // 101.
      area = {std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
              std::max(area.bottom, r.bottom)};
      items.emplace_back(item, r);
    }
    const platform::GdiObject clip = platform::CreateRectRegion(area);
    static_cast<void>(dc->SelectClipRgn(clip));  // unclipped, the bar is painted whole
    // Selecting a clip region copies it, so the handle can go at once.
    platform::DeleteGdiObject(clip);
    FillBarRect(*dc, c, k.face);
    DrawBarLine(*dc, k.darkShadow, {{c.left, c.top}, {c.right - 1, c.top}, {c.right - 1, c.bottom - 1},
                                    {c.left, c.bottom - 1}, {c.left, c.top}});
    for (const auto& [item, r] : items) item->Draw(*dc, r);
  }
  platform::EndPaint(Window(), info);
}

void CTileBottomRuler::OnLeftButtonDown(WindowPoint point) {
  ActivatePaneOfBar(*this);
  const WindowRect position = PositionItemsRect();
  WindowRect r;
  if (position.Contains(point)) {
    FireMenu(*this, Window(), kMenuPosition, {position.left, position.top});
  } else if (GetIndicatorRect(CBarIndicator::kZoom, r) && r.Contains(point)) {
    FireMenu(*this, Window(), kMenuZoom, {r.left, r.top});
  } else if (GetIndicatorRect(CBarIndicator::kRank, r) && r.Contains(point)) {
    FireMenu(*this, Window(), kMenuRank, {r.left, r.top});
  }
  // Runs after the menu choice as well. The ids from kSearchNarrowing to kRangeMode form one run,
  // and the host gets them less 27, so 28 would arrive as 1.
  std::int32_t id = 0;
  if (HitIndicator(point, id) && id >= CBarIndicator::kSearchNarrowing && id <= CBarIndicator::kRangeMode) {
    if (TileManagerHost* host = HostOf(*this)) host->FireMessageSlotClicked(id - 27);
  }
}

bool CTileBottomRuler::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                                 platform::LRESULT& result) {
  result = 0;
  switch (message) {
    case platform::WM_CREATE:
      RebuildStatusItems();
      return CTilePane::OnMessage(message, wParam, lParam, result);
    case platform::WM_SIZE:
      // A minimized bar, or one without width or height, is left as it is; laying it out could
      // destroy children whose rectangle comes out empty.
      if (wParam != platform::SIZE_MINIMIZED && platform::LOWORD(lParam) > 0 && platform::HIWORD(lParam) > 0) Layout();
      return true;
    case platform::WM_MOVE:
      for (std::int32_t id : {kBarScrollBarId, kBarFirstMenuButtonId, kBarSecondMenuButtonId, kBarSplitBoxId}) {
        if (const HWND child = platform::GetDlgItem(Window(), id)) platform::InvalidateRect(child, nullptr, true);
      }
      return true;
    case platform::WM_DESTROY:
      if (CTileChild* pane = Pane()) {
        // The items belong to the pane and can outlive this bar, so its window is taken out of
        // them.
        for (int i = 0; i < pane->GetIndicatorCount(); ++i) pane->GetIndicatorAt(i)->SetBar(HWND());
      }
      DestroyScrollBar();
      return CTilePane::OnMessage(message, wParam, lParam, result);
    case platform::WM_PAINT: Paint(); return true;
    case platform::WM_LBUTTONDOWN:
      OnLeftButtonDown({platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)});
      return true;
    case platform::WM_RBUTTONDOWN: return true;
    case platform::WM_HSCROLL: PassScroll(message, wParam, lParam); return true;
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

// ---- Right bar -------------------------------------------------------------------------------

void CTileRightRuler::Layout() {
  const WindowRect c = ClientOf(Window());
  const bool boxes = (CurrentFlags(*this) & kShowSplitButton) != 0;
  // Traced for a client bottom of 200: the scroll bar ends at 193 and the split box runs from 192
  // to 200, its 8 rows sharing one with the bar.
  const std::int32_t bottom = boxes ? c.bottom - kRightBarBoxRoom : c.bottom;
  if (!platform::IsWindow(scrollBar_)) rightToLeft_ = PaneIsRightToLeft();
  // Besides a right-to-left pane, the bar of the draft's footnote sheet takes the owner style too.
  const bool footnotes = !ShowsPageImage(*this) && SheetId() == kTileFootnoteSheet;
  const std::uint32_t style =
      kScrollBarStyle | platform::SBS_VERT | (rightToLeft_ || footnotes ? platform::kScrollBarOwnerStyle : 0);
  PlaceScrollBar({c.left, c.top, c.right, bottom}, style, true);
  WindowRect box;
  if (boxes) {
    box = {c.left, bottom - 1, c.left + platform::GetSystemMetrics(platform::SM_CXVSCROLL), bottom - 1 + kSplitBoxLength};
  }
  PlaceBarSplitBox(*this, 1, box);
}

bool CTileRightRuler::SendsPosition(std::int32_t sheetPos, std::int32_t barPos, std::int32_t min, std::int32_t max,
                                    bool pageChanged) const {
  // The bottom bar's rule with the directions swapped: right to left sends each change, while left
  // to right waits for a far move, an end or a new page size. The far end is max itself, with no
  // client width taken off.
  if (rightToLeft_) return true;
  const std::int64_t distance = std::llabs(std::int64_t{barPos} - sheetPos);
  return pageChanged || sheetPos == min || sheetPos == max || distance > kFarMove ||
         (std::int64_t{max} - min) / kRangeFraction < distance;
}

void CTileRightRuler::OnSettingsChanged(const CVantViewPacket&) {
  Layout();
  SyncScrollBar(true);
}

std::int32_t CTileRightRuler::HitTestArea(WindowPoint point) const {
  const HWND child = platform::ChildWindowFromPoint(Window(), point, platform::CWP_SKIPINVISIBLE);
  if (!child || child == Window()) return 0;
  switch (platform::GetDlgCtrlID(child)) {
    case kBarScrollBarId: return 14;
    case kBarSplitBoxId: return 21;
    default: return 0;
  }
}

bool CTileRightRuler::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                                platform::LRESULT& result) {
  result = 0;
  switch (message) {
    case platform::WM_SIZE:
      if (wParam != platform::SIZE_MINIMIZED && platform::LOWORD(lParam) > 0 && platform::HIWORD(lParam) > 0) Layout();
      return true;
    case platform::WM_MOVE:
      for (std::int32_t id : {kBarScrollBarId, kBarSplitBoxId}) {
        if (const HWND child = platform::GetDlgItem(Window(), id)) platform::InvalidateRect(child, nullptr, true);
      }
      return true;
    case platform::WM_DESTROY:
      DestroyScrollBar();
      return CTilePane::OnMessage(message, wParam, lParam, result);
    case platform::WM_PAINT: {
      platform::PaintInfo info;
      if (platform::BeginPaint(Window(), info)) {
        if (auto dc = platform::DeviceContext::ForWindow(Window())) {
          const WindowRect c = ClientOf(Window());
          FillBarRect(*dc, c, 0xC0C0C0);
          DrawBarLine(*dc, 0x000000, {{c.left, c.top}, {c.right - 1, c.top}, {c.right - 1, c.bottom - 1},
                                      {c.left, c.bottom - 1}, {c.left, c.top}});
        }
        platform::EndPaint(Window(), info);
      }
      return true;
    }
    case platform::WM_VSCROLL:
      // During a drag the sync runs before the sheet sees the message, so it works with the
      // sheet's position from the step before.
      if (platform::LOWORD(wParam) == platform::SB_THUMBTRACK) SyncScrollBar(true);
      PassScroll(message, wParam, lParam);
      return true;
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

// ---- Window-link box ---------------------------------------------------------------------------

std::int32_t CAWindowLinkRB::LinkState() const {
  const CTileChild* pane = Pane();
  if (!pane) return 0;
  // One bit for each link: 0 is unlinked, 1 or 2 a single link, 3 both. Paint() passes the value
  // on to choose the mark.
  return (pane->IsLinked(0) ? 1 : 0) | (pane->IsLinked(1) ? 2 : 0);
}

void CAWindowLinkRB::OnSettingsChanged(const CVantViewPacket&) {
  platform::InvalidateRect(Window(), nullptr, true);
  platform::UpdateWindow(Window());
}

void CAWindowLinkRB::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  WindowRect c;
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (dc && platform::GetClientRect(Window(), c)) {
    const Bar3DColors k = Get3DColors();
    const std::int32_t L = c.left, T = c.top, R = c.right, B = c.bottom;
    FillBarRect(*dc, c, k.face);
    DrawBarLine(*dc, k.shadow, {{L, B - 1}, {L, T}, {R, T}});
    DrawBarLine(*dc, k.shadow, {{R - 1, B - 1}, {R, B}});
    DrawBarLine(*dc, 0x000000, {{R - 2, B - 1}, {R - 2, B - 2}, {R, B - 2}});
    DrawBarLine(*dc, k.highlight, {{L + 1, B - 1}, {L + 1, T + 1}, {R, T + 1}});
    // The button face.
    FillBarRect(*dc, {3, 3, 18, 18}, k.face);
    // The face sits at fixed positions 3 to 18, while the border lines above follow the client
    // size. A resized tile moves its right and bottom border but not the button.
    DrawBarLine(*dc, k.shadow, {{3, 3}, {18, 3}, {18, 18}, {3, 18}, {3, 3}});
    DrawBarLine(*dc, k.highlight, {{4, 16}, {4, 4}, {17, 4}});
    DrawBarLine(*dc, k.highlight, {{3, 18}, {18, 18}, {18, 2}});
    // An unlinked pane keeps the plain face.
    if (const std::int32_t state = LinkState(); state != 0) DrawWindowLinkMark(*dc, state);
  }
  platform::EndPaint(Window(), info);
}

bool CAWindowLinkRB::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) {
  result = 0;
  if (message == platform::WM_PAINT) {
    Paint();
    return true;
  }
  if (message != platform::WM_LBUTTONDOWN) return CTilePane::OnMessage(message, wParam, lParam, result);
  TileManagerHost* host = HostOf(*this);
  if (!host) return true;
  for (std::uint32_t flag : kLinkMenuBlockers) {
    if (host->IsStatusFlagSet(flag)) return true;
  }
  FireMenu(*this, Window(), kLinkMenuKind, {0, 0});
  return true;
}

// ---- Bar buttons -------------------------------------------------------------------------------

CVantRulerButton* CVantRulerButton::Create(std::unique_ptr<CVantRulerButton> button, HWND parent,
                                           const WindowRect& rect, std::int32_t id) {
  // The size is stored first, as button gives up its object in the call below.
  button->width_ = rect.Width();
  button->height_ = rect.Height();
  CVantRulerButton* made = TileWindowClass::Create(std::move(button), "OVBarButton", parent, id, rect, kButtonStyle);
  if (made) platform::UpdateWindow(made->Window());
  return made;
}

void CVantRulerButton::Repaint() {
  platform::InvalidateRect(Window(), nullptr, true);
  platform::UpdateWindow(Window());
}

void CVantRulerButton::DrawFace(platform::DeviceContext& dc, bool pressed) {
  const Bar3DColors k = Get3DColors();
  const WindowRect c = ClientOf(Window());
  const std::int32_t L = c.left, T = c.top, R = c.right, B = c.bottom;
  FillBarRect(dc, c, pressed ? k.light : k.face);
  DrawBarLine(dc, k.darkShadow, {{L, T}, {R - 1, T}, {R - 1, B - 1}, {L, B - 1}, {L, T}});
  DrawBarLine(dc, k.shadow, {{L + 1, B - 2}, {R - 2, B - 2}, {R - 2, T}});
  DrawBarLine(dc, k.shadow, {{L + 3, B - 3}, {R - 3, B - 3}, {R - 3, T + 2}});
  DrawBarLine(dc, k.highlight, {{L + 1, B - 3}, {L + 1, T + 1}, {R - 2, T + 1}});
  DrawBarLine(dc, k.highlight, {{L + 2, B - 4}, {L + 2, T + 2}, {R - 3, T + 2}});
}

void CVantRulerButton::DrawPicture(platform::DeviceContext& dc) {
  if (picture_.IsEmpty()) return;
  const WindowRect c = ClientOf(Window());
  // Centred by whole-number division: a picture 10 wide in a button 16 wide starts at 3, and an
  // odd rest leaves the extra pixel on the right or below.
  const std::int32_t x = (c.Width() - picture_.Width()) / 2;
  const std::int32_t y = (c.Height() - picture_.Height()) / 2;
  static_cast<void>(DrawBitmapPicture(dc, bitmap_, picture_, x, y));  // a button without its bitmap shows its face alone
}

bool CVantRulerButton::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                                 platform::LRESULT& result) {
  result = 0;
  const WindowPoint point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
  switch (message) {
    case platform::WM_LBUTTONDOWN:
      // captured_ tells that a press began here, pressed_ how the face looks now. They part when
      // the mouse is dragged off: captured_ stays 1 while pressed_ falls to 0.
      captured_ = 1;
      pressed_ = 1;
      Repaint();
      platform::SetCapture(Window());
      return true;
    case platform::WM_MOUSEMOVE:
      if (captured_) {
        const std::int32_t inside = ClientOf(Window()).Contains(point) ? 1 : 0;
        if (inside != pressed_) {
          pressed_ = inside;
          Repaint();
        }
      }
      return true;
    case platform::WM_LBUTTONUP:
      if (!captured_) return true;
      // The capture goes and the face comes up before OnClick(), so what the click starts finds
      // the mouse free.
      platform::ReleaseCapture();
      captured_ = 0;
      // A release outside ends the press without a click; raising the face is left to the move
      // that crossed the edge.
      if (ClientOf(Window()).Contains(point)) {
        pressed_ = 0;
        Repaint();
        ++clicks_;
        static_cast<void>(OnClick());  // the base answers 1 whatever it did
      }
      return true;
    case platform::WM_SETCURSOR:
      platform::SetCursorShape(platform::IDC_ARROW);
      return true;
    case platform::WM_PAINT: {
      platform::PaintInfo info;
      if (platform::BeginPaint(Window(), info)) {
        if (auto dc = platform::DeviceContext::ForWindow(Window())) {
          DrawFace(*dc, pressed_ != 0);
          DrawPicture(*dc);
        }
        platform::EndPaint(Window(), info);
      }
      return true;
    }
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

bool CBarMenuButton::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) {
  // The menu opens on the press, not on the release. The base class does not see the button go
  // down, so no capture is taken and no click is counted.
  if (message != platform::WM_LBUTTONDOWN) return CVantRulerButton::OnMessage(message, wParam, lParam, result);
  result = 0;
  // owner_ is the bar: its pane is activated before the menu opens, while the menu's place is the
  // corner of the button's own window.
  ActivatePaneOfBar(owner_);
  FireMenu(owner_, Window(), menuKind_, {0, 0});
  return true;
}

}  // namespace mavo::ovmavo
