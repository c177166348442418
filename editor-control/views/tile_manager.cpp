/*
 * Keeps the panes of one control window: makes them, tiles them with resize bars between, splits,
 * joins, zooms and links them for scrolling, and hands view packets and settings to them. The list
 * panes_ owns the panes, and active_ points to one in it or is null; RebuildPaneArray restores
 * both after windows have been destroyed. A settings change is put on a clone of the pane's
 * packet, which the pane then applies. Changes to the layout first destroy collapsed bars, so that
 * the geometry is read from the bars still in use, and hold a caret guard while panes may go.
 * Geometry is kept in the manager's client coordinates.
 */
#include "editor-control/views/view_setting_command.h"
#include "editor-control/views/tile_manager.h"

#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/pane_layout_snapshot.h"
#include "editor-control/views/pane_settings_record.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_manager_host.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/common/byte_order.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_window_class.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <algorithm>
#include <functional>
#include <map>

namespace mavo::ovmavo {
namespace {

constexpr char kTileManagerClass[] = "OVTileManager";
// Keeps the manager's own painting out of the area its panes and bars cover.
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
// Both limits serve twice: a split point must lie this far from either edge of the pane, and a
// control made smaller than this lets its first column or row run out past the left or top edge
// instead of shrinking further.
constexpr std::int32_t kMinPaneWidth = 240;
constexpr std::int32_t kMinPaneHeight = 140;

// Managers by window id; the user-interface thread only.
std::map<std::uint32_t, CTileManager*>& Managers() {
  // Built on first use and shared by all managers. Create enters a manager under its window id and
  // the destructor takes it out, so an entry never outlives its manager.
  static std::map<std::uint32_t, CTileManager*> managers;
  return managers;
}

}  // namespace

CTileManager::CTileManager() = default;

// The map entry goes first, so FromWindow no longer finds the manager while its panes are being
// destroyed. The panes go next, while their parent window is still there, and the window last.
CTileManager::~CTileManager() {
  Managers().erase(window_.id());
  panes_.clear();
  if (platform::IsWindow(window_)) platform::DestroyWindow(window_);
}

// Never null, since a pane without settings in its packet answers with a default record.
const ViewSettings* PaneSettingsOf(const CTileChild& pane) { return &pane.Settings(); }

const ViewSettings& CTileManager::Settings() const {
  // Static, so the reference handed out stays valid after the call.
  static const ViewSettings kDefault;
  return ownPacket_.Settings() ? *ownPacket_.Settings() : kDefault;
}

bool CTileManager::Create(const platform::WindowRect& rect, platform::HWND parent) {
  // Registered once per process; a second registration is refused and harmless.
  platform::RegisterWindowClass(kTileManagerClass, &platform::DefWindowProc);
  platform::CreateWindowParams params;
  params.className = kTileManagerClass;
  // Children are clipped from the start; panes made later by CreatePane get this window as their
  // parent.
  params.style = platform::WS_CHILD | platform::WS_VISIBLE | WS_CLIPCHILDREN;
  params.rect = rect;
  params.parent = parent;
  window_ = platform::CreateWindow(params);
  if (!window_) return false;
  // Entered only once the window exists, because its id is the key; a failed Create leaves no
  // entry behind.
  Managers()[window_.id()] = this;
  Resize(rect.Width(), rect.Height());
  return true;
}

// The first argument is not used. The window is moved first, then the panes are fitted to the new
// width and height by the other overload.
void CTileManager::Resize(std::uint32_t, const platform::WindowRect& rect) {
  if (!platform::IsWindow(window_)) return;
  // A collapsed bar never outlives the next layout change.
  DestroyHiddenBars();
  platform::MoveWindow(window_, rect.left, rect.top, rect.Width(), rect.Height());
  Resize(rect.Width(), rect.Height());
}

// Fits the panes to a new client size. While zoomed only the active pane follows, and lastWidth_
// and lastHeight_ are left alone on purpose: they still describe the hidden tiling, so
// RestoreZoomedPane can later apply the whole change of size in one step.
void CTileManager::Resize(std::int32_t cx, std::int32_t cy) {
  if (!platform::IsWindow(window_)) return;
  if (zoomed_) {
    if (active_) {
      platform::WindowRect r{0, 0, cx, cy};
      // The right edge stays put and the excess goes out on the left: with cx 200 the pane runs
      // from -40 to 200 and keeps its 240.
      if (cx < kMinPaneWidth) r.left = r.right - kMinPaneWidth;
      if (cy < kMinPaneHeight) r.top = r.bottom - kMinPaneHeight;
      platform::MoveWindow(active_->Window(), r.left, r.top, r.Width(), r.Height());
    }
    return;
  }
  if (lastWidth_ < 0 || lastHeight_ < 0) {
    // The first size only sets the frame the tiling grows from.
    lastWidth_ = cx;
    lastHeight_ = cy;
    return;
  }
  MoveChildren(cx, cy);
}

// Carries the tiling from the last size to a new one. The first column and the first row take all
// growth, the other children only shift. When the control shrinks, the tiling slides out past the
// left or top edge, and originX_ and originY_ (0 or negative) remember how far, so that growing
// again brings it back first.
void CTileManager::MoveChildren(std::int32_t cx, std::int32_t cy) {
  struct Child {
    platform::HWND window;
    platform::WindowRect rect;
  };
  // All rectangles are read before any window moves, so each decision rests on the old layout.
  std::vector<Child> children;
  platform::EnumChildWindows(window_, [&](platform::HWND child) {
    // The enumeration also reaches the tiles inside the panes; these are moved by their pane, not
    // here.
    if (platform::GetParent(child) != window_) return true;
    platform::WindowRect r;
    if (!platform::GetWindowRect(child, r)) return true;
    platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
    platform::ScreenToClient(window_, a);
    platform::ScreenToClient(window_, b);
    children.push_back({child, {a.x, a.y, b.x, b.y}});
    return true;
  });
  // The extent is the full width of the tiling including what lies past the edge. From 800 with
  // origin 0 to 1000: extent 800, new origin 0, growth 200. From 800 to 600: new origin -200,
  // growth 0.
  const std::int32_t extentX = ClampedSub(lastWidth_, originX_), extentY = ClampedSub(lastHeight_, originY_);
  const std::int32_t newOriginX = cx >= extentX ? 0 : cx - extentX, growX = cx >= extentX ? cx - extentX : 0;
  const std::int32_t newOriginY = cy >= extentY ? 0 : cy - extentY, growY = cy >= extentY ? cy - extentY : 0;
  const std::int32_t dx = newOriginX - originX_, dy = newOriginY - originY_;
  for (Child& c : children) {
    platform::WindowRect r = c.rect;
    // A left edge on the origin stays on it, while any other edge moves with the growth. Growing
    // from 800 to 1000, a pane 0 to 400 becomes 0 to 600, its bar 400 to 404 becomes 600 to 604,
    // and the pane 404 to 800 becomes 604 to 1000.
    r.left = r.left == originX_ ? r.left + dx : r.left + dx + growX;
    r.right = r.right + dx + growX;
    r.top = r.top == originY_ ? r.top + dy : r.top + dy + growY;
    r.bottom = r.bottom + dy + growY;
    c.rect = r;
    platform::MoveWindow(c.window, r.left, r.top, r.Width(), r.Height());
  }
  originX_ = newOriginX;
  originY_ = newOriginY;
  // The first column and row keep their minimum size beyond the edges.
  std::int32_t candidateX = 0, candidateY = 0;
  // Finds how far out the first column and row must begin for their narrowest member to keep the
  // minimum. After a shrink from 800 to 600 the pane -200 to 200 asks for 200 - 240 = -40.
  // Starting from 0 means the origin never becomes positive.
  for (const Child& c : children) {
    if (c.rect.left == originX_) candidateX = std::min(candidateX, c.rect.right - kMinPaneWidth);
    if (c.rect.top == originY_) candidateY = std::min(candidateY, c.rect.bottom - kMinPaneHeight);
  }
  // The second pass moves the outer edges only, so the pane of the example ends as -40 to 200. One
  // shared value is used for the column, which keeps its left edges equal; the next call
  // recognises the column by that equality.
  for (Child& c : children) {
    platform::WindowRect r = c.rect;
    if (r.left == originX_) r.left = candidateX;
    if (r.top == originY_) r.top = candidateY;
    if (r == c.rect) continue;
    platform::MoveWindow(c.window, r.left, r.top, r.Width(), r.Height());
  }
  // The frame the next call works from. In the example 600 and -40 give an extent of 640, so going
  // back to 800 grows the first pane by 160 and moves it by 40, which is 0 to 400 again.
  lastWidth_ = cx;
  lastHeight_ = cy;
  originX_ = candidateX;
  originY_ = candidateY;
}

// Changes the manager's own packet only; panes already made are not told.
void CTileManager::TakePacket(const CVantViewPacket& packet) { ownPacket_.Assign(packet); }

// With mode 0 and no panes yet, the packet becomes the manager's own and the first pane is made
// from it. In any other case it goes to every pane, and the manager's own packet stays as it was.
void CTileManager::SetPacket(const CVantViewPacket& packet, int mode) {
  if (mode == 0 && panes_.empty()) {
    ownPacket_.Assign(packet);
    if (CTileChild* pane = CreatePane(nullptr)) {
      active_ = pane;
      // A caret that already has a window keeps it; only an unattached one goes to the new pane.
      if (CViewCaret* caret = ownPacket_.GetCaret(); caret && !caret->GetWindow()) caret->AttachTo(pane);
    }
    return;
  }
  // A packet without settings has nothing for existing panes to apply.
  if (!packet.Settings()) return;
  for (auto& pane : panes_) pane->ApplyViewPacket(packet);
}

// Works from the back through RemovePane, so each pane leaves its scroll chains before it is
// destroyed.
void CTileManager::DestroyPanes() {
  while (!panes_.empty()) RemovePane(panes_.back().get());
}

// Makes a pane that shows the source's packet, or the manager's own when there is no source with
// one. Without a rectangle it covers the whole client area. The returned pointer is owned by
// panes_; null means that no clone of the packet or no window could be made, and the list is then
// unchanged.
CTileChild* CTileManager::CreatePane(const CTileChild* source, const platform::WindowRect* rect) {
  platform::WindowRect area{0, 0, 400, 300};
  if (rect) {
    area = *rect;
  } else if (platform::IsWindow(window_)) {
    platform::GetClientRect(window_, area);
  }
  auto pane = std::make_unique<CTileChild>();
  // The packet comes before the window, because Create makes the tiles the packet asks for.
  if (!pane->SetPacket(source && source->HasPacket() ? source->Packet() : ownPacket_)) return nullptr;
  if (!pane->Create(area, window_)) return nullptr;
  CTileChild* made = pane.get();
  if (source) made->CopyIndicatorsFrom(*source);
  panes_.push_back(std::move(pane));
  // Also drops panes whose windows have gone since the last rebuild.
  RebuildPaneArray();
  if (!active_) active_ = made;
  return made;
}

// To be called after pane windows were destroyed. Pointers to the dropped panes are dead
// afterwards.
void CTileManager::RebuildPaneArray() {
  // The array keeps the order the panes were made in; panes whose window is
  // gone leave it.
  for (auto& p : panes_) {
    if (p && !platform::IsWindow(p->Window())) {
      // The chains are closed before the erase, while the neighbours of a lost pane can still be
      // found through its links.
      for (int chain = 0; chain < 2; ++chain) TakeOutOfChain(*p, chain);
    }
  }
  std::erase_if(panes_, [](const auto& p) { return !p || !platform::IsWindow(p->Window()); });
  // An active pane that was dropped is replaced by the oldest one left, or by null. The pointer is
  // only compared here, never followed.
  if (active_ && std::none_of(panes_.begin(), panes_.end(), [&](const auto& p) { return p.get() == active_; })) {
    active_ = panes_.empty() ? nullptr : panes_.front().get();
  }
}

CTileChild* CTileManager::GetNextPane(const CTileChild* pane) const {
  // Written as i + 1 < size so that an empty list does not wrap the unsigned count. The last pane
  // and an unknown one both give null.
  for (std::size_t i = 0; i + 1 < panes_.size(); ++i) {
    if (panes_[i].get() == pane) return panes_[i + 1].get();
  }
  return nullptr;
}

// Works with exactly two panes, where the other one is unambiguous. The message goes to the other
// pane's scroll bar tile, not to its sheet; 1 says that it was sent.
int CTileManager::ScrollOtherPane(std::uint32_t message, int code) {
  if (panes_.size() != 2 || !active_) return 0;
  CTileChild* other = GetNextPane(active_);
  // The active pane has no next one when it is the second in the list, so the other is then the
  // first.
  if (!other) other = panes_.front().get() == active_ ? nullptr : panes_.front().get();
  if (!other) return 0;
  const std::int32_t barKind = message == platform::WM_VSCROLL ? kTileSideBar : kTileBottomBar;
  const platform::HWND bar = platform::GetDlgItem(other->Window(), barKind);
  if (!platform::IsWindow(bar)) return 0;
  platform::SendMessage(bar, message, platform::MAKEWPARAM(static_cast<std::uint16_t>(code), 0), 0);
  return 1;
}

// Answers the state of the bit after the change; false also stands for an active pane without
// settings, where nothing changes.
bool CTileManager::TogglePaneDisplayOption() {
  if (!active_ || !active_->HasPacket() || !active_->Packet().Settings()) return false;
  ViewSettings copy = *active_->Packet().Settings();
  std::uint32_t& word = copy.GetImageSettings(kSelectCurrent).displayWord2;
  // The word belongs to the local copy; the pane gets the change only through
  // ApplyPaneViewSettings.
  word ^= kPageBit;
  const bool nowSet = (word & kPageBit) != 0;
  ApplyPaneViewSettings(*active_, copy);
  return nowSet;
}

// Goes by the order of the list, not by position on the screen: direction 2 gives the next pane,
// every other value the one before. FindPaneAbove and its siblings search by position.
CTileChild* CTileManager::GetAdjacentPane(const CTileChild* pane, int direction) const {
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    if (panes_[i].get() != pane) continue;
    if (direction == 2) return i + 1 < panes_.size() ? panes_[i + 1].get() : nullptr;
    return i > 0 ? panes_[i - 1].get() : nullptr;
  }
  return nullptr;
}

// Takes client coordinates and compares in screen coordinates, which GetWindowRect gives. Hidden
// panes are passed over, so those covered by a zoom are not found.
CTileChild* CTileManager::GetPaneAt(std::int32_t x, std::int32_t y) const {
  platform::WindowPoint screen{x, y};
  platform::ClientToScreen(window_, screen);
  for (const auto& pane : panes_) {
    platform::WindowRect r;
    if (!platform::IsWindowVisible(pane->Window()) || !platform::GetWindowRect(pane->Window(), r)) continue;
    if (r.Contains(screen)) return pane.get();
  }
  return nullptr;
}

namespace {

enum class Side { kAbove, kBelow, kLeft, kRight };

CTileChild* FindNeighbour(const std::vector<std::unique_ptr<CTileChild>>& panes, std::int32_t x, std::int32_t y,
                          Side side) {
  // The point is in screen coordinates, as it is compared with window rectangles directly. A pane
  // must lie strictly beyond the point on the wanted side and span it on the other axis; one whose
  // edge is exactly on the point does not count.
  CTileChild* best = nullptr;
  platform::WindowRect bestRect;
  for (const auto& pane : panes) {
    platform::WindowRect r;
    if (!platform::GetWindowRect(pane->Window(), r)) continue;
    bool candidate = false, better = false;
    switch (side) {
      case Side::kAbove:
        candidate = r.bottom < y && r.left < x && x < r.right;
        better = r.top > bestRect.top;
        break;
      case Side::kBelow:
        candidate = r.top > y && r.left < x && x < r.right;
        better = r.top < bestRect.top;
        break;
      case Side::kLeft:
        candidate = r.right < x && r.top < y && y < r.bottom;
        better = r.right > bestRect.right;
        break;
      case Side::kRight:
        candidate = r.left > x && r.top < y && y < r.bottom;
        better = r.left < bestRect.left;
        break;
    }
    // The first candidate is taken whatever bestRect holds, later ones only when nearer. Looking
    // above y 500, of panes with tops at 0 and 250 the one at 250 wins.
    if (candidate && (!best || better)) {
      best = pane.get();
      bestRect = r;
    }
  }
  return best;
}

}  // namespace

CTileChild* CTileManager::FindPaneAbove(std::int32_t x, std::int32_t y) const {
  return FindNeighbour(panes_, x, y, Side::kAbove);
}
CTileChild* CTileManager::FindPaneBelow(std::int32_t x, std::int32_t y) const {
  return FindNeighbour(panes_, x, y, Side::kBelow);
}
CTileChild* CTileManager::FindPaneLeftOf(std::int32_t x, std::int32_t y) const {
  return FindNeighbour(panes_, x, y, Side::kLeft);
}
CTileChild* CTileManager::FindPaneRightOf(std::int32_t x, std::int32_t y) const {
  return FindNeighbour(panes_, x, y, Side::kRight);
}

// The window may be the pane's own or any window inside it. 0 means that nothing changed: no pane
// holds the window, or its pane was active already.
int CTileManager::ActivatePaneOf(platform::HWND window) {
  CTileChild* found = nullptr;
  for (const auto& pane : panes_) {
    if (pane->Window() == window || platform::IsChild(pane->Window(), window)) found = pane.get();
  }
  if (!found || found == active_) return 0;
  if (active_) {
    // The pane losing activation gives up its offscreen buffer before active_ moves on.
    if (auto* sheet = dynamic_cast<CVantSheet*>(active_->GetSheet())) sheet->ReleaseOffscreenBuffer();
  }
  active_ = found;
  if (CViewCaret* caret = ownPacket_.GetCaret()) caret->AttachTo(found);
  return 1;
}

// Group 0 is all panes, 1 the panes linked to the active one in either chain, 2 the active pane, 3
// all others; any other number gives an empty list. Group 4, the manager's own packet, is handled
// by the callers that know it. The result is a separate list, so callers do not walk panes_ itself
// while panes react.
std::vector<CTileChild*> CTileManager::CollectPanes(int group) const {
  std::vector<CTileChild*> out;
  switch (group) {
    case 0:
      for (const auto& p : panes_) out.push_back(p.get());
      break;
    case 2:
      if (active_) out.push_back(active_);
      break;
    case 3:
      for (const auto& p : panes_) {
        if (p.get() != active_) out.push_back(p.get());
      }
      break;
    case 1: {
      if (!active_) break;
      for (int chain : {0, 1}) {
        CTileChild* head = active_;
        // Back to the head of the chain. The walk ends at a missing neighbour, on coming round to
        // the active pane, or after 1000 steps if the links form a ring elsewhere.
        for (int guard = 0; guard < 1000; ++guard) {
          CTileChild* prev = FindPane(head->LinkPrev(chain));
          if (!prev || prev == active_) break;
          head = prev;
        }
        int guard = 0;
        for (CTileChild* p = head; p && guard < 1000; p = FindPane(p->LinkNext(chain)), ++guard) {
          // A pane linked in both chains is listed once.
          if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        }
      }
      break;
    }
    default: break;
  }
  // The active pane comes first, so it is served before the others: with B active in the chain A,
  // B, C the list A, B, C becomes B, A, C.
  auto it = std::find(out.begin(), out.end(), active_);
  if (it != out.end()) std::iter_swap(out.begin(), it);
  return out;
}

void CTileManager::SetViewPacket(const CVantViewPacket& packet, int group) {
  if (group == 4) {
    ownPacket_.Assign(packet);
    return;
  }
  for (CTileChild* pane : CollectPanes(group)) pane->ApplyViewPacket(packet);
}

// Pair with ResumePaneUpdates for the same group. Groups 1 to 3 are worked out from the active
// pane at each call, so both calls must see the same active pane and links to reach the same
// panes. Group 4 has no panes and gives 0.
int CTileManager::DeferPaneUpdates(int group) {
  if (group == 4) return 0;
  for (CTileChild* pane : CollectPanes(group)) static_cast<void>(pane->BeginDeferredUpdate());  // each pane keeps its own count; one that refuses updates at once
  return 1;
}

int CTileManager::ResumePaneUpdates(int group) {
  if (group == 4) return 0;
  for (CTileChild* pane : CollectPanes(group)) static_cast<void>(pane->EndDeferredUpdate());  // each pane keeps its own count; one that refuses updates at once
  return 1;
}

void CTileManager::NotifyTiles(const platform::WindowRect* rect, std::int32_t hint, int group, int updateNow) {
  for (CTileChild* pane : CollectPanes(group)) {
    const platform::HWND window = pane->Window();
    // The tiles are gathered first and told afterwards, so that their reactions do not run inside
    // the enumeration.
    std::vector<CTilePane*> tiles;
    platform::EnumChildWindows(window, [&](platform::HWND child) {
      if (platform::GetParent(child) != window) return true;
      if (CTilePane* tile = CTilePane::FromWindow(child)) tiles.push_back(tile);
      return true;
    });
    for (CTilePane* tile : tiles) tile->InvalidateSheetRect(rect, hint, updateNow);
  }
}

void CTileManager::ScrollPanesVertically(int group, std::int32_t code) { ScrollPanes(group, code, platform::WM_VSCROLL); }

void CTileManager::ScrollPanesHorizontally(int group, std::int32_t code) {
  ScrollPanes(group, code, platform::WM_HSCROLL);
}

// Sends the scroll message to each pane's editing sheet with the code as the whole wParam; panes
// without a sheet are skipped.
void CTileManager::ScrollPanes(int group, std::int32_t code, std::uint32_t message) {
  for (CTileChild* pane : CollectPanes(group)) {
    if (CTileSheet* sheet = pane->GetSheet()) {
      platform::SendMessage(sheet->Window(), message, static_cast<platform::WPARAM>(code), 0);
    }
  }
}

// Takes the pane out at once without giving its space to a neighbour; DeletePane does that by
// moving a bar. The pane must not be null.
void CTileManager::RemovePane(CTileChild* pane) {
  for (int chain = 0; chain < 2; ++chain) TakeOutOfChain(*pane, chain);
  // This destroys the pane, so the links have to be cut before it, and the next line only compares
  // the address.
  std::erase_if(panes_, [&](const auto& p) { return p.get() == pane; });
  if (active_ == pane) active_ = panes_.empty() ? nullptr : panes_.front().get();
}

int CTileManager::DeleteActivePane() { return DeletePane(active_); }

// Matches manager windows only; a pane or tile inside one gives null.
CTileManager* CTileManager::FromWindow(platform::HWND window) {
  const auto it = Managers().find(window.id());
  return it == Managers().end() ? nullptr : it->second;
}

// Demands a window that still exists. SplitAtX, DeletePane and LinkPanes use it to check that a
// pane is one of this manager's.
CTileChild* CTileManager::FindPane(platform::HWND window) const {
  if (!window || !platform::IsWindow(window)) return nullptr;
  for (const auto& pane : panes_) {
    if (pane->Window() == window) return pane.get();
  }
  return nullptr;
}

// Added panes get no rectangle, so each covers the whole client area and no bars are made between
// them. Stops when a pane cannot be made.
void CTileManager::SetPaneCountForTests(int count) {
  while (static_cast<int>(panes_.size()) < count) {
    if (!CreatePane(active_)) return;
  }
  while (static_cast<int>(panes_.size()) > count && !panes_.empty()) RemovePane(panes_.back().get());
}

// Gives the active pane the whole client area and hides the other children, bars included. Answers
// 0 and does not zoom when already zoomed, without an active pane, or with fewer than two panes.
int CTileManager::ZoomActivePane() {
  DestroyHiddenBars();
  if (zoomed_ || !active_ || panes_.size() < 2) return 0;
  const platform::HWND pane = active_->Window();
  platform::WindowRect r;
  static_cast<void>(platform::GetWindowRect(pane, r));  // a pane without a rectangle zooms from 0, 0
  platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
  platform::ScreenToClient(window_, a);
  platform::ScreenToClient(window_, b);
  // The place in the tiling, in client coordinates, where RestoreZoomedPane puts the pane back.
  zoomRect_ = {a.x, a.y, b.x, b.y};
  zoomed_ = true;
  // Redrawing stays off until size and settings are both in place; Refresh at the end then shows
  // the result once.
  platform::SendMessage(pane, platform::WM_SETREDRAW, 0, 0);
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(window_, client));  // a manager without a client rectangle gives the pane 0 by 0
  platform::MoveWindow(pane, client.left, client.top, client.Width(), client.Height());
  platform::EnumChildWindows(window_, [&](platform::HWND child) {
    if (platform::GetParent(child) == window_ && child != pane) platform::ShowWindow(child, platform::SW_HIDE);
    return true;
  });
  ViewSettings copy = active_->Settings();
  // The split button is switched off for the time of the zoom, and its earlier state is kept so
  // that restoring does not turn it on for a pane that had it off.
  savedSplitButton_ = copy.Current().flags & kShowSplitButton;
  copy.SetDisplaySplitButton(0, kSelectCurrent);
  ApplyPaneViewSettings(*active_, copy);
  WriteZoomRecord(1);
  platform::SendMessage(pane, platform::WM_SETREDRAW, 1, 0);
  active_->Refresh();
  return 1;
}

int CTileManager::RestoreZoomedPane() {
  DestroyHiddenBars();
  if (!zoomed_) return 0;
  // Cleared before Resize below, which would otherwise take its zoomed branch and leave the tiling
  // alone.
  zoomed_ = false;
  if (active_) {
    // The active pane goes back to its old place first, because MoveChildren reads the tiling from
    // the windows. If the control grew from 800 to 1000 during the zoom, Resize then sees the
    // layout of 800 and adds 200 to the first column.
    platform::MoveWindow(active_->Window(), zoomRect_.left, zoomRect_.top, zoomRect_.Width(), zoomRect_.Height());
  }
  platform::WindowRect client;
  if (platform::GetClientRect(window_, client)) Resize(client.Width(), client.Height());
  platform::EnumChildWindows(window_, [&](platform::HWND child) {
    if (platform::GetParent(child) == window_) platform::ShowWindow(child, platform::SW_SHOW);
    return true;
  });
  if (active_) {
    ViewSettings copy = active_->Settings();
    copy.SetDisplaySplitButton(savedSplitButton_ != 0 ? 1 : 0, kSelectCurrent);
    ApplyPaneViewSettings(*active_, copy);
  }
  WriteZoomRecord(0);
  return 1;
}

void CTileManager::WriteZoomRecord(std::int32_t zoomed) {
  // Without a log the zoom simply goes unrecorded.
  CUndoManager* log = LayoutRecordLog(*this, 1);
  if (!log) return;
  // The record is one 32-bit little-endian number: 1 after a zoom, 0 after a restore.
  std::uint8_t data[4];
  PutUInt32LE(data, static_cast<std::uint32_t>(zoomed));
  // a failed write clears the log: the zoom goes on without its undo
  static_cast<void>(log->Record(undo::kViewSwitch, data, sizeof data));
}

const ViewSettings* CTileManager::ActivePaneSettings() const { return active_ ? &active_->Settings() : nullptr; }

void CTileManager::ApplyPaneSettings(const ViewSettings& settings) {
  if (active_) ApplyPaneViewSettings(*active_, settings);
}

int CTileManager::ApplyPaneSettings(std::uint32_t paneId, std::span<const std::uint8_t> image) {
  CTileChild* pane = FindPaneById(paneId);
  if (!pane) return 0;
  // Reading starts from the pane's present settings, so whatever the reader leaves alone stays as
  // it was. When the image is refused only this copy is lost and the pane is unchanged.
  ViewSettings settings = pane->Settings();
  if (!ReadPaneSettingsImage(image, settings)) return 0;
  ApplyPaneViewSettings(*pane, settings);
  return 1;
}

// The common way for settings into a pane. The pane must have a packet, since it is cloned here.
// Its own packet is not edited directly, so ApplyViewPacket can still compare the old settings
// with the new ones and rebuild the tiles if their set differs.
void CTileManager::ApplyPaneViewSettings(CTileChild& pane, const ViewSettings& settings) {
  // The pane takes a copy of its packet carrying the settings; the copy goes
  // away whatever happens.
  std::unique_ptr<CVantViewPacket> copy = pane.Packet().Clone();
  copy->SetViewSettings(settings);
  pane.ApplyViewPacket(*copy);
}

bool CTileManager::OnMouseWheel(std::uintptr_t wParam, std::intptr_t) {
  if (panes_.empty()) return false;
  ++wheels_;
  CTileSheet* sheet = active_ ? active_->GetSheet() : nullptr;
  if (!sheet) return false;
  // The low word carries the key state and the high word the turn. The turn is signed, hence the
  // cast: 0xFF88 means -120, one notch towards the user.
  sheet->OnMouseWheel(platform::LOWORD(wParam), static_cast<std::int16_t>(platform::HIWORD(wParam)));
  return true;
}

void CTileManager::SetCommentLineDisplay(bool on, int) { CCommentLineCommand(*this, on ? 1 : 0).Run(); }

void CTileManager::SetPageDivideLine(bool on) { CPageDivideCommand(*this, on ? 1 : 0).Run(); }

void CTileManager::SetScreenType(std::int32_t type) {
  // Only the three screens are screen types.
  if (type < kScreenDraft || type > kScreenPrint) return;
  CScreenTypeCommand(*this, type).Run();
}

// Marks the pane and its first three tiles for repainting; windows nested deeper are not counted.
void CTileManager::RefreshActivePaneTiles() {
  if (!active_) return;
  const platform::HWND pane = active_->Window();
  platform::InvalidateRect(pane, nullptr, true);
  int tiles = 0;
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    if (platform::GetParent(child) != pane) return true;
    platform::InvalidateRect(child, nullptr, true);
    // False ends the enumeration, here after the third tile.
    return ++tiles < 3;
  });
}

// Holds one lock at a time; while it is held a further one is answered 0 and is not registered.
// ReleaseRedrawLock does not ask whose lock it drops, so only the holder that was answered 1 may
// call it.
int CTileManager::RegisterRedrawLock(const CPaneRedrawLock* lock) {
  if (registeredLock_) return 0;
  registeredLock_ = lock;
  return 1;
}

int CTileManager::ReleaseRedrawLock() {
  if (!registeredLock_) return 0;
  registeredLock_ = nullptr;
  return 1;
}

void CTileManager::SuspendInputDisplay() {
  // The input method is the one in the active pane's packet, not in the manager's own.
  const CVantViewPacket* packet = active_ && active_->HasPacket() ? &active_->Packet() : nullptr;
  if (CImeContext* ime = packet ? packet->GetInputMethod() : nullptr) ime->SuspendDisplay();
}

void CTileManager::RefreshInputDisplay() {
  const CVantViewPacket* packet = active_ && active_->HasPacket() ? &active_->Packet() : nullptr;
  if (CImeContext* ime = packet ? packet->GetInputMethod() : nullptr) ime->RefreshDisplay();
}

// Page-image sheets work out their layout again before the pane is redisplayed; other sheets are
// only redisplayed.
void CTileManager::RefreshEveryPane() {
  for (auto& pane : panes_) {
    if (auto* sheet = dynamic_cast<CVantSheet*>(pane->GetSheet())) static_cast<void>(sheet->RefreshLayout(0));  // 1 only says the map changed
    pane->Refresh();
  }
}

// Brings all panes up to date after the document changed. Within each pane the order matters:
// first the sheets are measured, then the rulers repaint, then the scroll bars take the new
// ranges. The bottom bars of all panes follow at the end.
void CTileManager::RefreshAllPanes(std::int32_t lastPage, int refit) {
  // The largest 32-bit value, so setting it lifts the paper limit again.
  constexpr std::int32_t kEveryPaper = 0x7FFFFFFF;
  for (auto& pane : panes_) {
    const platform::HWND window = pane->Window();
    platform::EnumChildWindows(window, [&](platform::HWND child) {
      if (platform::GetParent(child) != window) return true;
      CTilePane* tile = CTilePane::FromWindow(child);
      // Fonts cached for the document before the change may no longer exist in it.
      if (CGciCanvas* canvas = tile ? tile->Canvas() : nullptr) static_cast<void>(canvas->ReleaseAllCachedFonts());  // an empty cache has nothing to release
      if (auto* sheet = dynamic_cast<CVantSheet*>(tile)) {
        // Only the papers up to lastPage are laid out while the plane is measured again.
        CViewPositionMap* map = sheet->PositionMap();
        if (map) map->SetPaperLimit(lastPage);
        static_cast<void>(sheet->RefreshLayout(refit));  // 1 only says the map changed
        // The map is asked for anew, because the layout may have put another in place of the one
        // fetched before; the limit has to come off the one now in use.
        if (CViewPositionMap* now = sheet->PositionMap()) now->SetPaperLimit(kEveryPaper);
        platform::UpdateWindow(child);
      } else if (auto* draft = dynamic_cast<CADraftSheet*>(tile)) {
        // The draft's zoom follows the document's base font, which the change may have set.
        draft->RedrawAll();
      }
      return true;
    });
    // 0 and 1 are the horizontal and vertical rulers, 2 the footnote part's; a pane may lack any
    // of them.
    for (int which = 0; which < 3; ++which) {
      CTilePane* ruler = pane->GetRuler(which);
      if (!ruler) continue;
      if (auto* gauge = dynamic_cast<CVantRulerGauge*>(ruler)) gauge->ForgetPainted();
      ruler->InvalidateSheetRect(nullptr, 0, 1);
      platform::InvalidateRect(ruler->Window(), nullptr, true);
      platform::UpdateWindow(ruler->Window());
    }
    // The bars' scroll bars follow the sheets' new ranges.
    platform::EnumChildWindows(window, [&](platform::HWND child) {
      auto* bar = platform::GetParent(child) == window ? dynamic_cast<CTileScrollBarTile*>(CTilePane::FromWindow(child)) : nullptr;
      if (bar) bar->SyncScrollBar(true);
      return true;
    });
  }
  RefreshBottomBars();
}

namespace {
// The deferred kind of a view painted at once when a redraw lock ends.
constexpr std::int32_t kDeferKindPaintNow = 6;
}  // namespace

// Paints the active pane at once instead of waiting for paint messages: the titles and rulers
// first, then each sheet, then what is left of the pane. Nothing happens while the control is
// hidden.
void CTileManager::PaintActivePaneNow(platform::HWND control) {
  if (!active_ || !platform::IsWindow(control) || !platform::IsWindowVisible(control)) return;
  const platform::HWND pane = active_->Window();
  if (!platform::IsWindowVisible(pane)) platform::ShowWindow(pane, platform::SW_SHOW);
  for (std::int32_t kind : {kTileRulerCorner, kTileSpaceTitle, kTileLineNumberTitle, kTileLinePitchTitle,
                            kTileHorizontalRuler, kTileVerticalRuler}) {
    const platform::HWND tile = platform::GetDlgItem(pane, kind);
    if (platform::IsWindow(tile)) platform::UpdateWindow(tile);
  }
  CTileSheet* editing = active_->GetSheet();
  if (!editing) {
    platform::UpdateWindow(pane);
    return;
  }
  CViewCaret* caret = ownPacket_.GetCaret();
  bool arrowSet = false;
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    auto* sheet = platform::GetParent(child) == pane ? dynamic_cast<CTileSheet*>(CTilePane::FromWindow(child)) : nullptr;
    if (!sheet) return true;
    platform::WindowRect client;
    // A sheet with no area has nothing to draw.
    if (!platform::GetClientRect(child, client) || client.Width() <= 0 || client.Height() <= 0) return true;
    // The caret is drawn over the picture: off while it is painted, back after.
    const bool caretWasShown = caret && caret->IsShown();
    if (caretWasShown) caret->Hide();
    // The paint below stands for the deferred redraw of the editing sheet's
    // view, so the timer does not paint it a second time.
    if (sheet == editing) {
      const platform::WindowRect view = sheet->ToSheetRect(client);
      static_cast<void>(sheet->DeferUpdate(kDeferKindPaintNow, &view, 0));  // without a table the draw below is all there is
    }
    static_cast<void>(sheet->Draw(&client, 1, 1));  // a sheet that cannot draw stays invalid and paints on its own
    // The area has just been drawn; without this the UpdateWindow at the end of the round would
    // paint it again.
    platform::ValidateRect(child, &client);
    // The arrow is set at most once for all sheets, and only while the pointer is over the
    // control.
    if (!arrowSet) {
      platform::WindowPoint at = platform::GetCursorPos();
      platform::WindowRect area;
      if (platform::ScreenToClient(control, at) && platform::GetClientRect(control, area) && area.Contains(at)) {
        static_cast<void>(platform::SetCursorShape(platform::IDC_ARROW));  // the shape before does not matter
        arrowSet = true;
      }
    }
    // Clears up the deferred redraws that this painting has made needless. An entry of the
    // paint-now kind is the sign that the sheet was painted in place of its timer.
    if (CSheetTimerTable* table = sheet->GetDeferredTable()) {
      const auto& entries = table->Entries();
      const bool paintedNow = std::any_of(entries.begin(), entries.end(),
                                          [](const CSheetTimerEntry& e) { return e.kind == kDeferKindPaintNow; });
      // The paint-now entry is alone, so the timer has no other work and the table can stop. With
      // further entries the table must go on for them, and only the codes are cleared.
      if (paintedNow && entries.size() == 1) {
        table->Stop(true);
      } else if (paintedNow) {
        // The entries stay; their stages have nothing left to paint.
        for (const std::int32_t kind : {kDeferKindPaintNow, 1, 3, 5}) static_cast<void>(table->ClearCodeOfKind(kind));  // a kind without an entry has nothing to clear
      }
      if (auto* image = dynamic_cast<CVantSheet*>(sheet); image && paintedNow) {
        // Pictures of pages with objects on them may show the objects as they were.
        if (image->HasItemsInRange(nullptr, 7)) {
          // The stored pictures go before the second draw, which would otherwise show them again.
          image->ClearPageCache();
          static_cast<void>(image->Draw(&client, 1, 1));  // a sheet that cannot draw stays invalid and paints on its own
          platform::ValidateRect(child, &client);
        }
      } else if (paintedNow) {
        static_cast<void>(sheet->RedrawItems(1, 0));  // the count drawn is not needed
      }
    }
    if (caretWasShown) caret->Show();
    // Paints whatever is still invalid in the sheet, such as a draw above that did not succeed.
    platform::UpdateWindow(child);
    return true;
  });
  platform::UpdateWindow(pane);
}

void CTileManager::RefreshBottomBars() {
  // Counts the calls, whether or not a pane has a bottom bar.
  ++bottomBarRefreshes_;
  for (auto& pane : panes_) {
    auto* bar = dynamic_cast<CTileBottomRuler*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), kTileBottomBar)));
    if (bar) static_cast<void>(bar->Repaint());  // answers 1
  }
}

namespace {

void ForEverySheet(const std::vector<CTileChild*>& panes, const std::function<void(CTileSheet&)>& run) {
  for (CTileChild* pane : panes) {
    const platform::HWND window = pane->Window();
    platform::EnumChildWindows(window, [&](platform::HWND child) {
      // Only direct children of the pane that are sheets are passed to run; a pane may hold more
      // than one.
      auto* sheet = platform::GetParent(child) == window ? dynamic_cast<CTileSheet*>(CTilePane::FromWindow(child)) : nullptr;
      if (sheet) run(*sheet);
      return true;
    });
  }
}

}  // namespace

void CTileManager::ShowHighlightInAllPanes() {
  ForEverySheet(CollectPanes(0), [](CTileSheet& sheet) { sheet.ShowHighlight(); });
}

void CTileManager::HideHighlightInAllPanes() {
  ForEverySheet(CollectPanes(0), [](CTileSheet& sheet) { sheet.HideHighlight(); });
}

void CTileManager::RedrawAreaInAllPanes(std::int32_t area, std::int32_t value, std::int32_t value2) {
  ForEverySheet(CollectPanes(0), [&](CTileSheet& sheet) {
    static_cast<void>(sheet.RedrawItemsOfAreaPlain(area, value, value2));  // the count drawn is not needed
  });
}

// Switches the pane windows and the sheets in them; rulers and bars keep their own state.
void CTileManager::EnablePaneWindows(bool enable) {
  for (auto& pane : panes_) {
    const platform::HWND window = pane->Window();
    platform::EnableWindow(window, enable);
    platform::EnumChildWindows(window, [enable](platform::HWND child) {
      if (dynamic_cast<CTileSheet*>(CTilePane::FromWindow(child))) platform::EnableWindow(child, enable);
      return true;
    });
  }
}

bool CTileManager::CancelRulerDrags() {
  if (!active_) return false;
  bool dragged = false;
  // OnCancelMode stands on the left so that it runs for every ruler. The other way round, the
  // first cancelled drag would short-circuit the rest.
  for (CVantRulerGauge* ruler : GetPaneRulers(active_->Window())) dragged = ruler->OnCancelMode() || dragged;
  return dragged;
}

// ---- Splitting and joining ---------------------------------------------------------------

namespace {

// Operations that move or replace panes keep the caret in a pane that stays.
class CaretGuard {
 public:
  // The state is saved when the guard is made, so the guard must come before the step that moves
  // or destroys panes.
  explicit CaretGuard(CTileManager& manager, CViewCaret* caret) : manager_(manager), caret_(caret) {
    if (caret_) saved_ = caret_->SaveState();
  }
  // Puts the caret into the active pane, or the first one if none is active, and restores its
  // state there. The saved state is removed even when no pane is left to take the caret.
  ~CaretGuard() {
    if (!caret_ || !saved_) return;
    CTileChild* active = manager_.ActivePane();
    if (!active) active = manager_.GetFirstPane();
    if (active) {
      manager_.ActivatePane(active);
      caret_->AttachTo(active);
      caret_->Restore(*saved_);
    }
    caret_->RemoveSavedState(saved_);
  }
  CaretGuard(const CaretGuard&) = delete;
  CaretGuard& operator=(const CaretGuard&) = delete;

 private:
  CTileManager& manager_;
  CViewCaret* caret_;
  const ViewCaretState* saved_ = nullptr;
};

constexpr std::int32_t kEditModeNormal = 1;
constexpr std::int32_t kEditModeCaretPanes = 10;

}  // namespace

// A window without a rectangle gives an empty one.
platform::WindowRect CTileManager::RectInControl(platform::HWND window) const {
  platform::WindowRect r;
  if (!platform::GetWindowRect(window, r)) return {};
  platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
  platform::ScreenToClient(window_, a);
  platform::ScreenToClient(window_, b);
  return {a.x, a.y, b.x, b.y};
}

// The list is a copy, so callers may destroy windows while going through it.
std::vector<platform::HWND> CTileManager::ControlChildren() const {
  std::vector<platform::HWND> children;
  if (!platform::IsWindow(window_)) return children;
  platform::EnumChildWindows(window_, [&](platform::HWND child) {
    if (platform::GetParent(child) == window_) children.push_back(child);
    return true;
  });
  return children;
}

// Panes in the order their windows are enumerated, which may differ from the order of panes_.
std::vector<CTileChild*> CTileManager::ControlPanes() const {
  std::vector<CTileChild*> out;
  for (platform::HWND child : ControlChildren()) {
    if (CTileChild* pane = FindPane(child)) out.push_back(pane);
  }
  return out;
}

// Covers windows at every depth, tiles included, and only marks them; painting comes later.
void CTileManager::InvalidateAll() {
  platform::InvalidateRect(window_, nullptr, true);
  platform::EnumChildWindows(window_, [](platform::HWND child) {
    platform::InvalidateRect(child, nullptr, true);
    return true;
  });
}

// Without a host there is no edit mode to forbid it.
bool CTileManager::IsSplitAllowed() const { return !host_ || host_->EditMode() == kEditModeNormal; }

// Destroys the bars that were collapsed. A pointer to such a bar is dead afterwards, so a caller
// holding one must look it up again by its window, as MoveBar does.
void CTileManager::DestroyHiddenBars() {
  std::vector<platform::HWND> hidden;
  for (platform::HWND child : ControlChildren()) {
    if (CTileResizeBar* bar = ResizeBarOf(child); bar && bar->IsCollapsed()) hidden.push_back(child);
  }
  for (platform::HWND bar : hidden) platform::DestroyWindow(bar);
}

void CTileManager::DestroyLayoutWindows(const std::vector<platform::HWND>& windows) {
  if (windows.empty()) return;
  CViewCaret* caret = ownPacket_.GetCaret();
  // Decided before anything is destroyed, while the caret's window can still be found in the list.
  const bool caretPaneGoes = host_ && host_->EditMode() == kEditModeCaretPanes && caret &&
                             std::find(windows.begin(), windows.end(), caret->GetWindow()) != windows.end();
  if (caretPaneGoes) host_->FirePaneActivation(false);
  {
    // The braces set the order: windows go, the pane list is rebuilt, then the guard places the
    // caret in a pane that survived, and only after that does the host hear of the new activation.
    CaretGuard guard(*this, caret);
    for (platform::HWND window : windows) platform::DestroyWindow(window);
    RebuildPaneArray();
  }
  if (caretPaneGoes) host_->FirePaneActivation(true);
}

// Null means the bar could not be made, memory running out included, and SplitWith then undoes the
// split. The class names are crossed: the vertical bar, which parts left from right, uses the
// horizontal split class.
CTileResizeBar* CTileManager::CreateResizeBar(const platform::WindowRect& rect, int vertical) {
  try {
    if (vertical) {
      return TileWindowClass::Create(std::make_unique<CVerticalResizeBar>(this), kHorizontalSplitWndClass, window_, 1,
                                     rect, platform::WS_CHILD | platform::WS_VISIBLE);
    }
    return TileWindowClass::Create(std::make_unique<CHorizontalResizeBar>(this), kVerticalSplitWndClass, window_, 0,
                                   rect, platform::WS_CHILD | platform::WS_VISIBLE);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

// The rectangles are in the manager's client coordinates and together fill the pane being split.
// dx or dy is how far the old pane's left or top edge moves; the other one stays 0.
struct SplitPlan {
  platform::WindowRect newPane, bar, oldPane;
  std::int32_t dx = 0, dy = 0;
  int vertical = 0;
};

}  // namespace

static CTileChild* SplitWith(CTileManager& manager, CTileChild* pane, const SplitPlan& plan) {
  // The layout is written down before anything changes, so the record shows the state to go back
  // to.
  CPaneLayoutSnapshot::Capture(manager).Write(manager, 1);
  CTileChild* made = manager.CreatePane(pane, &plan.newPane);
  if (!made) return nullptr;
  if (!manager.CreateResizeBar(plan.bar, plan.vertical)) {
    // Rolls the split back: with its window gone the new pane is dropped by the rebuild, and the
    // old pane has not been moved yet.
    platform::DestroyWindow(made->Window());
    manager.RebuildPaneArray();
    return nullptr;
  }
  manager.RebuildPaneArray();
  platform::WindowPoint origin;
  // Read before the old pane moves: the sheet point at its top left corner, from which both sheets
  // are placed afterwards.
  if (CTileSheet* sheet = pane->GetSheet()) origin = sheet->ToSheetPoint({0, 0});
  const platform::WindowRect& r = plan.oldPane;
  platform::MoveWindow(pane->Window(), r.left, r.top, r.Width(), r.Height());
  manager.SyncSplitPanes(*made, *pane, plan.dx, plan.dy, origin);
  return made;
}

// Splits a pane at a vertical line. The new pane gets the left part and the given one keeps the
// right. Null means that the pane is not this manager's, the point is too near an edge, or a
// window could not be made.
CTileChild* CTileManager::SplitAtX(CTileChild* pane, std::int32_t x) {
  DestroyHiddenBars();
  if (!pane || FindPane(pane->Window()) != pane) return nullptr;
  const platform::WindowRect r = RectInControl(pane->Window());
  // Both sides need 240, so a pane narrower than 480 cannot be split at any x.
  if (x < r.left + kMinPaneWidth || x > r.right - kMinPaneWidth) return nullptr;
  SplitPlan plan;
  // The bar is 4 wide with x in its middle. A pane 0 to 600 split at 300 gives the new pane 0 to
  // 298, the bar 298 to 302, the old pane 302 to 600, and dx 302.
  plan.newPane = {r.left, r.top, x - 2, r.bottom};
  plan.bar = {x - 2, r.top, x + 2, r.bottom};
  plan.oldPane = {x + 2, r.top, r.right, r.bottom};
  plan.dx = (x + 2) - r.left;
  plan.vertical = 1;
  return SplitWith(*this, pane, plan);
}

// The same across: the new pane is the upper part, and a pane lower than 280 cannot be split. A
// pane 0 to 400 split at 200 gives 0 to 198, the bar 198 to 202, 202 to 400, and dy 202.
CTileChild* CTileManager::SplitAtY(CTileChild* pane, std::int32_t y) {
  DestroyHiddenBars();
  if (!pane || FindPane(pane->Window()) != pane) return nullptr;
  const platform::WindowRect r = RectInControl(pane->Window());
  if (y < r.top + kMinPaneHeight || y > r.bottom - kMinPaneHeight) return nullptr;
  SplitPlan plan;
  plan.newPane = {r.left, r.top, r.right, y - 2};
  plan.bar = {r.left, y - 2, r.right, y + 2};
  plan.oldPane = {r.left, y + 2, r.right, r.bottom};
  plan.dy = (y + 2) - r.top;
  return SplitWith(*this, pane, plan);
}

// Keeps the text where it was on the screen after a split. The new sheet starts where the old one
// started, and the old sheet scrolls on by the distance its pane moved: with a start of 50 and dx
// 302 they go to 50 and 352.
void CTileManager::SyncSplitPanes(CTileChild& newPane, CTileChild& oldPane, std::int32_t dx, std::int32_t dy,
                                  platform::WindowPoint origin) {
  CTileSheet* newSheet = newPane.GetSheet();
  CTileSheet* oldSheet = oldPane.GetSheet();
  if (!newSheet || !oldSheet) return;
  const platform::WindowPoint at = oldSheet->ToDeviceSize(origin);
  newSheet->ScrollTo(at.x, at.y, nullptr, 1);
  oldSheet->ScrollTo(ClampedAdd(at.x, dx), ClampedAdd(at.y, dy), nullptr, 1);
  for (int which = 0; which < 3; ++which) {
    if (CTilePane* ruler = newPane.GetRuler(which)) ruler->InvalidateSheetRect(nullptr, 0, 1);
  }
}

// Removes a pane by pushing a bar that touches it across to its far side, so the neighbour behind
// the bar takes the space. 0 when the pane is not this manager's or no bar fits; 1 when a bar was
// found.
int CTileManager::DeletePane(CTileChild* pane) {
  DestroyHiddenBars();
  if (!pane || FindPane(pane->Window()) != pane) return 0;
  const platform::WindowRect r = RectInControl(pane->Window());
  CTileResizeBar* best = nullptr;
  std::int32_t bestScore = 0;
  for (platform::HWND child : ControlChildren()) {
    CTileResizeBar* bar = ResizeBarOf(child);
    if (!bar) continue;
    const platform::WindowRect b = RectInControl(child);
    std::int32_t score = 0;
    if (bar->Direction() == 1) {
      if (b.top <= r.top && b.bottom <= r.bottom) {
        // The score holds two things: 256 for a bar exactly as long as the pane's side, and in the
        // low byte the side it lies on, 1 left, 2 above, 3 right, 4 below. An exact bar thus
        // always beats a partial one.
        const std::int32_t e = b.top == r.top && b.bottom == r.bottom ? 256 : 0;
        score = b.right == r.left ? e + 1 : b.left == r.right ? e + 3 : 0;
      }
    } else if (b.left <= r.left && b.right <= r.right) {
      const std::int32_t e = b.left == r.left && b.right == r.right ? 256 : 0;
      score = b.bottom == r.top ? e + 2 : b.top == r.bottom ? e + 4 : 0;
    }
    if (score > bestScore) {
      best = bar;
      bestScore = score;
    }
  }
  if (!best) return 0;
  const std::int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
  platform::WindowPoint target;
  // The low byte picks the goal on the opposite side. 260 is 256 + 4, an exact bar below the pane,
  // which goes up to r.top - 2. The 2 is half a bar's thickness, so the goal is the middle of a
  // bar lying just beyond that edge.
  switch (bestScore & 0xFF) {
    case 4: target = {mx, r.top - 2}; break;
    case 2: target = {mx, r.bottom + 2}; break;
    case 3: target = {r.left - 2, my}; break;
    default: target = {r.right + 2, my}; break;
  }
  static_cast<void>(MoveBar(*best, target.x, target.y));  // a refused move leaves the pane; the answer is the bar's choice
  RebuildPaneArray();
  if (host_) host_->RedisplayCaret();
  return 1;
}

// Moves the bar to the far point it names itself. The answer is 1 whether or not the bar agreed to
// move.
int CTileManager::CollapseBar(CTileResizeBar& bar) {
  DestroyHiddenBars();
  {
    CaretGuard guard(*this, ownPacket_.GetCaret());
    const platform::WindowPoint far = bar.GetFarPoint();
    static_cast<void>(bar.MoveTo(far.x, far.y));  // a refused collapse leaves the layout as it was
  }
  RebuildPaneArray();
  return 1;
}

int CTileManager::MoveBar(CTileResizeBar& bar, std::int32_t x, std::int32_t y) {
  // The window is taken first because the next line destroys the bar if it was collapsed. Only
  // when the window still belongs to a bar is the reference used again.
  const platform::HWND window = bar.Window();
  DestroyHiddenBars();
  if (!ResizeBarOf(window)) return 0;
  // Lives until after MoveTo has answered, so the caret is placed in the layout that results.
  CaretGuard guard(*this, ownPacket_.GetCaret());
  return bar.MoveTo(x, y);
}

// ---- Pane links ----------------------------------------------------------------------------

CTileChild* CTileManager::FindPaneById(std::uint32_t id) const {
  // 0 stands for no pane, as RecordPaneLink writes it.
  if (id == 0) return nullptr;
  return FindPane(platform::HWND(id));
}

namespace {

// A chain neighbour by window, found even when its window went with it.
CTileChild* ChainPane(const std::vector<std::unique_ptr<CTileChild>>& panes, platform::HWND window) {
  // A null link ends the chain; without this test a pane that has no window would match it.
  if (!window) return nullptr;
  for (const auto& p : panes) {
    if (p && p->Window() == window) return p.get();
  }
  return nullptr;
}

void RepaintLinkBox(CTileChild* pane) {
  if (!pane) return;
  // The ruler corner tile is repainted at once when a pane's links change; a pane without one is
  // skipped.
  const platform::HWND box = platform::GetDlgItem(pane->Window(), kTileRulerCorner);
  if (!platform::IsWindow(box)) return;
  platform::InvalidateRect(box, nullptr, true);
  platform::UpdateWindow(box);
}

}  // namespace

// Closes the gap the pane leaves: taking B out of A, B, C links A with C. Both neighbours are
// looked up before any link is changed. A pane at an end leaves its single neighbour with a null
// link, and one without links is only repainted.
void CTileManager::TakeOutOfChain(CTileChild& pane, int chain) {
  CTileChild* prev = ChainPane(panes_, pane.LinkPrev(chain));
  CTileChild* next = ChainPane(panes_, pane.LinkNext(chain));
  if (prev) prev->SetLinkNext(chain, next ? next->Window() : platform::HWND());
  if (next) next->SetLinkPrev(chain, prev ? prev->Window() : platform::HWND());
  pane.SetLinkPrev(chain, {});
  pane.SetLinkNext(chain, {});
  RepaintLinkBox(prev);
  RepaintLinkBox(next);
  RepaintLinkBox(&pane);
}

// Goes back from a to the head and then forward looking for b, so it does not matter which of the
// two comes first. A pane counts as being in its own chain. Both walks are bounded by the number
// of panes, so links in a ring cannot hold them.
bool CTileManager::InSameChain(const CTileChild& a, const CTileChild& b, int direction) const {
  const CTileChild* head = &a;
  for (std::size_t guard = 0; guard <= panes_.size(); ++guard) {
    CTileChild* prev = ChainPane(panes_, head->LinkPrev(direction));
    if (!prev || prev == &a) break;
    head = prev;
  }
  std::size_t guard = 0;
  for (const CTileChild* p = head; p && guard <= panes_.size(); p = ChainPane(panes_, p->LinkNext(direction)), ++guard) {
    if (p == &b) return true;
  }
  return false;
}

void CTileManager::RecordPaneLink(const CTileChild* a, const CTileChild* b, int direction, int linked) {
  CUndoManager* log = host_ ? host_->UndoLog() : nullptr;
  if (!log) return;
  // A replay records the reverse inside its own step.
  if (log->Mode() == CUndoManager::kRecording && !log->EndStep()) return;
  // Four little-endian 32-bit numbers: the window ids of a and b, the direction, and 1 for linked
  // or 0 for released. PaneLinkRecord carries the same values back to UndoPaneLink.
  std::uint8_t bytes[16];
  PutUInt32LE(bytes, a ? a->Window().id() : 0);
  PutUInt32LE(bytes + 4, b ? b->Window().id() : 0);
  PutUInt32LE(bytes + 8, static_cast<std::uint32_t>(direction));
  PutUInt32LE(bytes + 12, static_cast<std::uint32_t>(linked));
  // a lost record costs the undo of the link change, not the change
  static_cast<void>(log->Record(undo::kPaneLink, bytes, sizeof bytes));
}

// Ties the end of a's chain to the head of b's, wherever a and b stand in them: with chains A, B
// and C, D, joining A and D gives A, B, C, D. Panes already in one chain are refused, as tying
// them would close a ring.
void CTileManager::JoinChains(CTileChild& a, CTileChild& b, int direction) {
  if (&a == &b || InSameChain(a, b, direction)) return;
  CTileChild* last = &a;
  for (std::size_t guard = 0; guard <= panes_.size(); ++guard) {
    CTileChild* next = ChainPane(panes_, last->LinkNext(direction));
    if (!next || next == &a) break;
    last = next;
  }
  CTileChild* first = &b;
  for (std::size_t guard = 0; guard <= panes_.size(); ++guard) {
    CTileChild* prev = ChainPane(panes_, first->LinkPrev(direction));
    if (!prev || prev == &b) break;
    first = prev;
  }
  last->SetLinkNext(direction, first->Window());
  first->SetLinkPrev(direction, last->Window());
  RepaintLinkBox(last);
  RepaintLinkBox(first);
}

// 1 also when the panes were linked already; nothing is then changed or recorded. 0 only when
// either pane is not this manager's.
int CTileManager::LinkPanes(CTileChild* a, CTileChild* b, int direction) {
  if (!a || !b || FindPane(a->Window()) != a || FindPane(b->Window()) != b) return 0;
  if (a == b || InSameChain(*a, *b, direction)) return 1;
  JoinChains(*a, *b, direction);
  RecordPaneLink(a, b, direction, 1);
  return 1;
}

int CTileManager::ReleasePaneLink(CTileChild* pane, int direction) {
  if (!pane || FindPane(pane->Window()) != pane) return 0;
  // Fetched before TakeOutOfChain clears the link, since the record needs the pane this one was
  // linked to.
  CTileChild* prev = ChainPane(panes_, pane->LinkPrev(direction));
  TakeOutOfChain(*pane, direction);
  RecordPaneLink(prev, pane, direction, 0);
  return 1;
}

int CTileManager::ReleaseAllLinks() {
  // Works from a separate list of the panes, and takes each out of both chains.
  std::vector<CTileChild*> panes;
  for (const auto& p : panes_) panes.push_back(p.get());
  for (CTileChild* pane : panes) {
    for (int direction : {0, 1}) static_cast<void>(ReleasePaneLink(pane, direction));  // every pane here is one of ours
  }
  return 1;
}

// Does the opposite of the record through ReleasePaneLink or LinkPanes, which record their own
// change in turn, so the undo can itself be undone. 0 when a pane it needs is gone.
int CTileManager::UndoPaneLink(const PaneLinkRecord& record) {
  CTileChild* a = FindPaneById(record.a);
  CTileChild* b = FindPaneById(record.b);
  // Direction 2 becomes 0, the same chain the pane picks for it, since its link accessors mask the
  // number in the same way.
  const int direction = record.direction & 1;
  if (record.linked == 1) return b ? ReleasePaneLink(b, direction) : 0;
  if (!a || !b) return 0;
  return LinkPanes(a, b, direction);
}

}  // namespace mavo::ovmavo
