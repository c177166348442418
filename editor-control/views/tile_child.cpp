/*
 * Runs a pane: a window whose child windows, the tiles (sheet, rulers, bars), are made, placed and
 * removed according to a view packet. The packet yields a list of tile kinds and a rectangle for
 * each; a tile's kind is also its child id, so tiles are found again by id rather than by stored
 * pointers. A new packet goes through ApplyViewPacket, which either rebuilds the tiles or moves
 * them and tells them what changed, and a deferral can hold that work back until its end. The pane
 * also owns the status items of the bottom bar and the tip shown while dragging. Changes to the
 * set of items make the tiles lay themselves out again.
 */
#include "editor-control/views/tile_child.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "editor-control/views/bar_indicator.h"
#include "editor-control/views/drag_tip.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;

// Panes by window id; the user-interface thread only.
std::map<std::uint32_t, CTileChild*>& Panes() {
  // An entry lives from WM_NCCREATE to WM_NCDESTROY, so messages outside that span find no pane
  // and get default handling.
  static std::map<std::uint32_t, CTileChild*> panes;
  return panes;
}

// The tiles among the pane's children, in window-list order.
std::vector<CTilePane*> TilesOf(platform::HWND pane) {
  std::vector<CTilePane*> tiles;
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    // Only direct children count. The buttons inside the bars are CTilePane objects too and would
    // otherwise be taken for tiles of the pane.
    if (platform::GetParent(child) != pane) return true;
    if (CTilePane* tile = CTilePane::FromWindow(child)) tiles.push_back(tile);
    return true;
  });
  return tiles;
}

}  // namespace

// The window procedure of pane windows.
class TileChildClass {
 public:
  static void Register() { platform::RegisterWindowClass(kTileChildClassName, &Procedure); }
  static platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                     platform::LPARAM lParam) {
    if (message == platform::WM_NCCREATE) {
      const auto* params = platform::CreateParamsOf(lParam);
      if (auto* pane = params ? static_cast<CTileChild*>(params->createParam) : nullptr) {
        // window_ is set here and not from CreateWindow's result, so messages that arrive while
        // the window is still being created already find a pane with a valid handle.
        pane->window_ = hwnd;
        Panes()[hwnd.id()] = pane;
      }
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    }
    CTileChild* pane = CTileChild::FromWindow(hwnd);
    if (!pane) return platform::DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
      case platform::WM_SIZE:
        // The halves of lParam are read as signed 16-bit numbers: a low word of 0xFFFF becomes -1,
        // which OnSize rejects, instead of a width of 65535.
        pane->OnSize(static_cast<std::int16_t>(platform::LOWORD(static_cast<std::uintptr_t>(lParam))),
                     static_cast<std::int16_t>(platform::HIWORD(static_cast<std::uintptr_t>(lParam))));
        return 0;
      case platform::WM_ERASEBKGND: return 1;  // the tiles cover the pane
      case platform::WM_PAINT: pane->Paint(); return 0;
      case platform::WM_DESTROY:
        // The flag is 0 just while the tiles go down with their pane. RebuildTiles also destroys
        // them but leaves the flag alone, so code that runs during the teardown can tell the two
        // apart.
        pane->restoreSheetPosition_ = 0;
        pane->DestroyTiles();
        pane->restoreSheetPosition_ = 1;
        return platform::DefWindowProc(hwnd, message, wParam, lParam);
      case platform::WM_NCDESTROY: Panes().erase(hwnd.id()); break;
      default: break;
    }
    return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
};

CTileChild::CTileChild() = default;

CTileChild::~CTileChild() {
  dragTip_.reset();
  // Destroying the window sends messages back through Procedure, which uses this object, so it has
  // to happen while the members still exist. The erase afterwards does nothing if WM_NCDESTROY
  // already removed the entry.
  if (platform::IsWindow(window_)) platform::DestroyWindow(window_);
  Panes().erase(window_.id());
}

CTileChild* CTileChild::FromWindow(platform::HWND window) {
  auto it = Panes().find(window.id());
  return it == Panes().end() ? nullptr : it->second;
}

bool CTileChild::Create(const platform::WindowRect& rect, platform::HWND parent) {
  TileChildClass::Register();
  platform::CreateWindowParams params;
  params.className = kTileChildClassName;
  params.style = platform::WS_CHILD | platform::WS_VISIBLE | WS_CLIPCHILDREN;
  params.rect = rect;
  params.parent = parent;
  params.createParam = this;
  if (!platform::CreateWindow(params)) return false;
  static_cast<void>(CreateMissingTiles());  // a tile that cannot be made now is made when the pane is next laid out
  return true;
}

// Keeps a clone, so the caller's packet stays the caller's. If cloning fails the pane ends up
// without a packet and 0 is returned. The tile list is rebuilt, but no window is made or moved
// here.
int CTileChild::SetPacket(const CVantViewPacket& packet) {
  std::unique_ptr<CVantViewPacket> clone = packet.Clone();
  if (!clone) {
    packet_.reset();
    return 0;
  }
  clone->SetOwner(window_);
  packet_ = std::move(clone);
  packet_->BuildTileList(tiles_);
  // The icon titles' height in the bars' face.
  labelFont_ = BarFaceFont(std::abs(platform::GetIconTitleFontHeight()));
  return 1;
}

// Without a packet, or with one that has no settings, callers get a shared default object, so they
// need no null check.
const ViewSettings& CTileChild::Settings() const {
  static const ViewSettings kDefault;
  return packet_ && packet_->Settings() ? *packet_->Settings() : kDefault;
}

// The result reads the other way round from most methods here: nonzero means the tile has no
// place, 0 means rect is usable. With no packet or no client area, rect is emptied and 1 returned.
int CTileChild::GetTileRect(std::int32_t kind, platform::WindowRect& rect) const {
  platform::WindowRect client;
  if (!packet_ || !platform::GetClientRect(window_, client)) {
    rect = {};
    return 1;
  }
  return packet_->GetTileRect(kind, tiles_, client, rect);
}

int CTileChild::CreateTile(std::int32_t kind) {
  platform::WindowRect rect;
  if (GetTileRect(kind, rect)) return 0;
  // Space the tile layout keeps free has no window.
  if (kind == kTileSideColumn || kind == kTileSideBand || kind == 419 || kind == 420) return 0;
  return CreateTileWindow(window_, kind, rect) ? 1 : 0;
}

// Brings one tile in line with the packet, whichever state it is in: a missing window is made if
// it has a rectangle, an existing one without a rectangle is destroyed, and otherwise the window
// is moved.
void CTileChild::PositionTile(std::int32_t kind) {
  platform::WindowRect rect;
  const bool empty = GetTileRect(kind, rect) != 0;
  const platform::HWND tile = platform::GetDlgItem(window_, kind);
  if (!tile) {
    static_cast<void>(CreateTile(kind));  // a tile that cannot be made now is made when the pane is next laid out
    return;
  }
  if (empty) {
    platform::DestroyWindow(tile);
    return;
  }
  platform::MoveWindow(tile, rect.left, rect.top, rect.Width(), rect.Height());
}

void CTileChild::PositionAllTiles() {
  // The loop walks a copy, because moving or making windows runs their message handlers, and a
  // change to tiles_ from there would invalidate the iteration.
  const std::vector<std::int32_t> kinds = tiles_;
  for (std::int32_t kind : kinds) PositionTile(kind);
}

// Kinds that already have a window are skipped, so repeated calls make no duplicates. The result
// is 1 even if some tile could not be made.
int CTileChild::CreateMissingTiles() {
  const std::vector<std::int32_t> kinds = tiles_;
  for (std::int32_t kind : kinds) {
    if (!platform::GetDlgItem(window_, kind)) static_cast<void>(CreateTile(kind));  // a tile that cannot be made now is made when the pane is next laid out
  }
  if (CTileSheet* sheet = GetSheet()) {
    // Fresh rulers and bars take up the sheet's scroll position.
    const platform::WindowPoint at = sheet->GetScrollPosition();
    sheet->ApplyScroll(at.x, at.y, sheet, 0);
  }
  for (CTilePane* tile : TilesOf(window_)) {
    // The rulers and bars are painted at once, after the scroll position has reached them; the
    // sheet is left to its normal paint.
    if (!dynamic_cast<CTileSheet*>(tile)) platform::UpdateWindow(tile->Window());
  }
  return 1;
}

void CTileChild::DestroyTiles() {
  // Handles are collected first and destroyed afterwards, so the child list does not change while
  // it is being enumerated.
  std::vector<platform::HWND> children;
  platform::EnumChildWindows(window_, [&](platform::HWND child) {
    if (platform::GetParent(child) == window_) children.push_back(child);
    return true;
  });
  for (platform::HWND child : children) platform::DestroyWindow(child);
  // The cached pointer named a sheet whose window is now gone; GetSheet must look it up afresh.
  cachedSheet_ = nullptr;
}

// With rebuildList 0 the same kinds are made again from the current list; otherwise the list is
// first derived anew from the packet.
void CTileChild::RebuildTiles(int rebuildList) {
  DestroyTiles();
  if (rebuildList && packet_) packet_->BuildTileList(tiles_);
  static_cast<void>(CreateMissingTiles());  // a tile that cannot be made now is made when the pane is next laid out
}

// The first packet is merely stored. Later ones replace the contents of packet_, and the previous
// state is kept to decide between a full rebuild and an update in place.
void CTileChild::ApplyViewPacket(const CVantViewPacket& packet) {
  ++applies_;
  if (!packet_) {
    static_cast<void>(SetPacket(packet));  // a copy that cannot be made leaves the pane without a packet, as before
    return;
  }
  // The clone must be taken before Assign, since the layout comparison, the tiles and the caret
  // all need the old state. If it fails, the current packet stays in force.
  std::unique_ptr<CVantViewPacket> old = packet_->Clone();
  if (!old) return;
  packet_->Assign(packet);
  packet_->SetOwner(window_);
  // While deferred, packet_ already carries the new values but no tile is touched. Each call
  // overwrites deferredPacket_, so only the latest packet is replayed.
  if (deferred_) {
    deferredPacket_ = packet.Clone();
    return;
  }
  if (CViewCaret* caret = old->GetCaret()) caret->Hide();
  if (packet_->IsLayoutDifferent(*old)) {
    RebuildTiles(1);
  } else {
    // Tiles are moved first so that they handle the change at their new size. Sheets are told
    // before the others because the bars take their scroll range and position from the sheet.
    PositionAllTiles();
    const std::vector<CTilePane*> tiles = TilesOf(window_);
    for (CTilePane* tile : tiles) {
      if (dynamic_cast<CTileSheet*>(tile)) tile->OnSettingsChanged(*old);
    }
    // The list is fetched again, as the sheets' handlers may have made or destroyed windows in the
    // meantime.
    for (CTilePane* tile : TilesOf(window_)) {
      if (!dynamic_cast<CTileSheet*>(tile)) tile->OnSettingsChanged(*old);
    }
  }
  if (CViewCaret* caret = packet_->GetCaret(); caret && caret->GetWindow()) caret->Show();
}

void CTileChild::StoreSettings(const ViewSettings& settings) {
  if (packet_) packet_->SetViewSettings(settings);
}

bool CTileChild::IsUpdateDeferred() const { return deferred_ || deferredPacket_ || packetAtDeferral_; }

// Deferrals do not nest: a second call before the end returns 0, and a single EndDeferredUpdate
// closes the first.
int CTileChild::BeginDeferredUpdate() {
  if (IsUpdateDeferred() || !packet_) return 0;
  packetAtDeferral_ = packet_->Clone();
  deferred_ = 1;
  return 1;
}

int CTileChild::EndDeferredUpdate() {
  if (!deferred_ || !packetAtDeferral_) return 0;
  // Cleared before the replay; otherwise ApplyViewPacket would defer the packet once more.
  // Example: begin with A, apply B, then C. packet_ is put back to A and C is applied against it,
  // so the tiles go from A to C and B is never laid out.
  deferred_ = 0;
  if (std::unique_ptr<CVantViewPacket> last = std::move(deferredPacket_)) {
    // Compared against the state before the deferral.
    packet_->Assign(*packetAtDeferral_);
    packet_->SetOwner(window_);
    packetAtDeferral_.reset();
    ApplyViewPacket(*last);
  }
  packetAtDeferral_.reset();
  return 1;
}

// Tries the cached sheet if its window still exists, then the child with the pane's sheet id, and
// last a general search of the pane.
CTileSheet* CTileChild::GetSheet() const {
  if (!platform::IsWindow(window_)) return nullptr;
  if (cachedSheet_ && platform::IsWindow(cachedSheet_->Window())) return cachedSheet_;
  if (auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(window_, sheetId_)))) {
    return sheet;
  }
  return GetPaneSheet(window_);
}

// 0 is the horizontal ruler, 1 the vertical one, and any other value the footnote ruler.
CTilePane* CTileChild::GetRuler(int which) const {
  const std::int32_t kind =
      which == 0 ? kTileHorizontalRuler : which == 1 ? kTileVerticalRuler : kTileFootnoteVerticalRuler;
  return CTilePane::FromWindow(platform::GetDlgItem(window_, kind));
}

bool CTileChild::HasDraftSheet() const { return Settings().ScreenType() == kScreenDraft; }

// Measures the pane's own client area, with bars and rulers included, and gives 0 if it cannot be
// read.
std::int32_t CTileChild::SheetClientHeight() const {
  platform::WindowRect client;
  if (!platform::GetClientRect(window_, client)) return 0;
  return client.Height();
}

// Has no parent check, unlike the other enumerations here, so windows nested inside the tiles are
// invalidated too.
void CTileChild::Refresh() {
  platform::InvalidateRect(window_, nullptr, true);
  platform::EnumChildWindows(window_, [](platform::HWND child) {
    platform::InvalidateRect(child, nullptr, true);
    return true;
  });
}

void CTileChild::OnSize(std::int32_t cx, std::int32_t cy) {
  // An empty size is ignored, so the tiles keep their places; laying out in no space could leave
  // them without rectangles, and PositionTile would then destroy them.
  if (cx < 1 || cy < 1) return;
  PositionAllTiles();
}

void CTileChild::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(window_, info)) return;
  platform::WindowRect client;
  if (platform::GetClientRect(window_, client)) {
    static_cast<void>(platform::FillWindowRect(window_, client, platform::GetSysColor(platform::COLOR_WINDOW)));  // an unpainted background is painted at the next paint
  }
  // Must follow each successful BeginPaint, even when the client rectangle could not be read and
  // nothing was filled.
  platform::EndPaint(window_, info);
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

// ---- Status items -----------------------------------------------------------------------

namespace {

// The position items the caret's display chooses among.
bool IsPositionItem(std::int32_t id) {
  return (id >= CBarIndicator::kPage && id <= CBarIndicator::kColumnUnit) || id == CBarIndicator::kFootnote;
}

}  // namespace

// Any index out of range gives null, including the -1 of a failed FindIndicatorIndex. The pane
// keeps ownership, so the pointer dies when the item is removed.
CBarIndicator* CTileChild::GetIndicatorAt(int index) const {
  return index >= 0 && index < GetIndicatorCount() ? indicators_[static_cast<std::size_t>(index)].get() : nullptr;
}

int CTileChild::FindIndicatorIndex(std::int32_t id) const {
  for (std::size_t i = 0; i < indicators_.size(); ++i) {
    if (indicators_[i]->Id() == id) return static_cast<int>(i);
  }
  return -1;
}

void CTileChild::InsertIndicator(std::unique_ptr<CBarIndicator> item, int index) {
  if (!item) return;
  item->SetBar(platform::GetDlgItem(window_, kTileBottomBar));
  // Out-of-range positions are pulled to the nearest end: with 4 items, -3 becomes 0 and 9 becomes
  // 4, which appends.
  index = std::clamp(index, 0, GetIndicatorCount());
  indicators_.insert(indicators_.begin() + index, std::move(item));
  RefreshTiles();
}

void CTileChild::AppendIndicator(std::unique_ptr<CBarIndicator> item) {
  InsertIndicator(std::move(item), GetIndicatorCount());
}

int CTileChild::RemoveIndicator(std::int32_t id) {
  const int i = FindIndicatorIndex(id);
  if (i < 0) return 0;
  indicators_.erase(indicators_.begin() + i);
  RefreshTiles();
  return 1;
}

// Does not lay out the tiles, unlike inserting and removing.
void CTileChild::ClearIndicators() { indicators_.clear(); }

void CTileChild::CopyIndicatorsFrom(const CTileChild& other) {
  // Copying from itself would clear the very items about to be copied.
  if (&other == this) return;
  ClearIndicators();
  for (const auto& item : other.indicators_) {
    auto copy = std::make_unique<CBarIndicator>(*item);
    // Each copy gets this pane's font in place of the one set by the other pane.
    copy->SetFont(&labelFont_, 0);
    AppendIndicator(std::move(copy));
  }
}

void CTileChild::RefreshTiles() {
  if (!platform::IsWindow(window_)) return;
  platform::EnumChildWindows(window_, [this](platform::HWND child) {
    if (platform::GetParent(child) != window_) return true;
    if (CTilePane* tile = CTilePane::FromWindow(child)) tile->Relayout();
    return true;
  });
}

void CTileChild::SetIndicator(std::int32_t id, std::int32_t value, int redraw) {
  const int i = FindIndicatorIndex(id);
  if (i < 0) return;
  CBarIndicator& item = *indicators_[static_cast<std::size_t>(i)];
  // The caret sets all its numbers after every move: one it leaves as it was is not painted again.
  if (item.IsNumeric() && item.Value() == value) return;
  // Reached by numeric items with a new value, and by text items in every case.
  item.SetValue(value, redraw);
}

// An empty text for the given kind and values removes the tip; otherwise the existing tip is
// reused, or made on first need by GetDragTip.
void CTileChild::ShowDragTip(std::int32_t kind, std::uint32_t value, std::uint32_t value2) {
  const std::u16string text = CDragTip::TextFor(kind, value, value2);
  if (text.empty()) {
    dragTip_.reset();
    return;
  }
  if (CDragTip* tip = GetDragTip()) tip->SetText(text);
}

CDragTip* CTileChild::GetDragTip() {
  if (!dragTip_) dragTip_ = std::make_unique<CDragTip>(window_);
  return dragTip_.get();
}

// -1 stands for both a missing item and one that shows text.
std::int32_t CTileChild::Indicator(std::int32_t id) const {
  const int i = FindIndicatorIndex(id);
  const CBarIndicator* item = GetIndicatorAt(i);
  return item && item->IsNumeric() ? item->Value() : -1;
}

void CTileChild::SetBarItems(const std::vector<BarItem>& items) {
  // The same set again changes nothing: the numbers keep their values.
  std::vector<const CBarIndicator*> shown;
  for (const auto& item : indicators_) {
    if (IsPositionItem(item->Id())) shown.push_back(item.get());
  }
  bool same = shown.size() == items.size();
  // Items match only in the same order, with equal id, width and kind; the text is compared for
  // text items alone, so a numeric item's current value does not count as a difference.
  for (std::size_t i = 0; same && i < items.size(); ++i) {
    same = shown[i]->Id() == items[i].id && shown[i]->Width() == items[i].width &&
           shown[i]->IsNumeric() == items[i].text.empty() && (shown[i]->IsNumeric() || shown[i]->Shown() == items[i].text);
  }
  if (same) return;
  std::erase_if(indicators_, [](const auto& item) { return IsPositionItem(item->Id()); });
  const platform::HWND bar = platform::GetDlgItem(window_, kTileBottomBar);
  std::size_t at = 0;
  for (const BarItem& item : items) {
    auto made = item.text.empty() ? std::make_unique<CBarIndicator>(item.id, item.width, 1, &labelFont_)
                                  : std::make_unique<CBarIndicator>(item.id, item.width, item.text, &labelFont_);
    made->SetAlignment(static_cast<std::int16_t>(item.alignment), 0);
    made->SetBar(bar);
    // Position items go to the front in the order given, ahead of what is left: two new ones
    // before a remaining item X land at 0 and 1, and X moves to 2.
    indicators_.insert(indicators_.begin() + static_cast<std::ptrdiff_t>(at++), std::move(made));
  }
  RefreshTiles();
}

// Only CVantSheet children hold a page cache to clear. The counter rises even when the pane has no
// such sheet.
void CTileChild::UpdatePagePositions() {
  ++pageUpdates_;
  platform::EnumChildWindows(window_, [this](platform::HWND child) {
    if (platform::GetParent(child) != window_) return true;
    if (auto* sheet = dynamic_cast<CVantSheet*>(CTilePane::FromWindow(child))) sheet->ClearPageCache();
    return true;
  });
}

}  // namespace mavo::ovmavo
