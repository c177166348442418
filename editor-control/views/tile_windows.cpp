#include "editor-control/views/tile_windows.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr char kTileWindowClassName[] = "OVTileWindow";

// Tiles by window id; the user-interface thread only.
std::map<std::uint32_t, CTileWindow*>& Tiles() {
  static std::map<std::uint32_t, CTileWindow*> tiles;
  return tiles;
}

class CPlainTile final : public CTileWindow {
 public:
  explicit CPlainTile(std::int32_t kind) : CTileWindow(kind) {}
};

struct PartCode {
  std::int32_t part;
  std::int32_t joinedPart;  // 0: none
  std::int32_t code;
};
// Tried in this order.
constexpr PartCode kBottomBarParts[] = {{20, 25, 31}, {26, 0, 32}, {28, 0, 35}, {29, 0, 36},
                                        {30, 0, 37},  {32, 0, 34}, {33, 0, 38}, {34, 0, 33}};
constexpr std::int32_t kBottomBarButtons[] = {14, 21, 24, 25};
constexpr std::int32_t kSideBarButtons[] = {14, 21};

template <std::size_t N>
std::int32_t ButtonCode(std::int32_t button, const std::int32_t (&codes)[N]) {
  const std::int32_t i = button - kTileFirstButton;
  return button != 0 && i >= 0 && static_cast<std::size_t>(i) < N ? codes[i] : 0;
}

platform::WindowRect Joined(const platform::WindowRect& a, const platform::WindowRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

// The window procedure of every tile: the tile object binds to its window on
// WM_NCCREATE and goes with it on WM_NCDESTROY.
class TileWindowClass {
  struct Binding {
    CTileWindow* tile;
    bool bound = false;
  };

 public:
  static void Register() {
    platform::RegisterWindowClass(kTileWindowClassName, &Procedure);
  }
  static platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                     platform::LPARAM lParam) {
    if (message == platform::WM_NCCREATE) {
      const auto* params = platform::CreateParamsOf(lParam);
      auto* binding = params ? static_cast<Binding*>(params->createParam) : nullptr;
      if (!binding) return 0;
      binding->tile->window_ = hwnd;
      binding->bound = true;
      Tiles()[hwnd.id()] = binding->tile;
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    }
    CTileWindow* tile = CTileWindow::FromWindow(hwnd);
    if (tile) tile->messages_.push_back({message, wParam, lParam});
    if (message == platform::WM_NCDESTROY && tile) {
      Tiles().erase(hwnd.id());
      delete tile;
    }
    return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
  template <class Tile>
  static Tile* Create(std::unique_ptr<Tile> tile, platform::HWND parent, std::int32_t id,
                      const platform::WindowRect& rect) {
    Register();
    platform::CreateWindowParams params;
    params.className = kTileWindowClassName;
    params.style = platform::WS_CHILD | platform::WS_VISIBLE;
    params.rect = rect;
    params.parent = parent;
    params.id = id;
    Binding binding{tile.get()};
    params.createParam = &binding;
    const platform::HWND window = platform::CreateWindow(params);
    // Once bound, the tile is deleted with its window.
    Tile* made = binding.bound ? tile.release() : nullptr;
    return window ? made : nullptr;
  }
};

CTileWindow* CTileWindow::FromWindow(platform::HWND window) {
  auto it = Tiles().find(window.id());
  return it == Tiles().end() ? nullptr : it->second;
}

std::int32_t CTileWindow::ButtonAt(platform::WindowPoint point) const {
  const platform::HWND child = platform::ChildWindowFromPoint(window_, point, platform::CWP_SKIPINVISIBLE);
  if (!child || child == window_) return 0;
  return platform::GetDlgCtrlID(child);
}

std::int32_t CVantRulerGauge::HitTestArea(platform::WindowPoint point) const {
  if (!IsVertical() && ButtonAt(point) == kTileFirstButton) return 23;
  for (const TileArea& marker : markers_) {
    if (marker.rect.Contains(point)) return marker.code;
  }
  if (!IsVertical()) return 11;
  return mode_ ? 12 : 13;
}

void CTileBottomRuler::SetPartRect(std::int32_t part, const platform::WindowRect& rect) {
  for (auto& [number, r] : parts_) {
    if (number == part) {
      r = rect;
      return;
    }
  }
  parts_.emplace_back(part, rect);
}

std::int32_t CTileBottomRuler::HitTestArea(platform::WindowPoint point) const {
  const auto find = [this](std::int32_t part) -> const platform::WindowRect* {
    for (const auto& [number, r] : parts_) {
      if (number == part) return &r;
    }
    return nullptr;
  };
  for (const PartCode& p : kBottomBarParts) {
    const platform::WindowRect* r = find(p.part);
    if (!r) continue;
    const platform::WindowRect* joined = p.joinedPart ? find(p.joinedPart) : nullptr;
    if ((joined ? Joined(*r, *joined) : *r).Contains(point)) return p.code;
  }
  return ButtonCode(ButtonAt(point), kBottomBarButtons);
}

std::int32_t CTileRightRuler::HitTestArea(platform::WindowPoint point) const {
  return ButtonCode(ButtonAt(point), kSideBarButtons);
}

SheetHit CTileSheet::HitTest(platform::WindowPoint point) const {
  SheetHit hit;
  std::vector<platform::WindowRect> pages = pages_;
  if (pages.empty()) {
    platform::WindowRect client;
    platform::GetClientRect(Window(), client);
    pages.push_back(client);
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i].Contains(point)) continue;
    hit.hit = true;
    hit.page = static_cast<std::int32_t>(i);
    hit.layoutPoint = {point.x - pages[i].left, point.y - pages[i].top};
    break;
  }
  if (!hit.hit) return hit;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].Contains(point)) {
      hit.area = static_cast<std::int32_t>(i);
      break;
    }
  }
  return hit;
}

CTileWindow* CreateTileWindow(platform::HWND pane, std::int32_t kind, const platform::WindowRect& rect) {
  switch (kind) {
    case kTileHorizontalRuler:
    case kTileVerticalRuler:
    case kTileFootnoteVerticalRuler:
      return TileWindowClass::Create(std::make_unique<CVantRulerGauge>(kind), pane, kind, rect);
    case kTileBottomBar: return TileWindowClass::Create(std::make_unique<CTileBottomRuler>(), pane, kind, rect);
    case kTileSideBar:
    case kTileFootnoteSideBar:
      return TileWindowClass::Create(std::make_unique<CTileRightRuler>(kind), pane, kind, rect);
    case kTileImageSheet:
    case kTileDraftSheet:
    case kTileFootnoteSheet:
      return TileWindowClass::Create(std::make_unique<CTileSheet>(kind), pane, kind, rect);
    default: return TileWindowClass::Create(std::make_unique<CPlainTile>(kind), pane, kind, rect);
  }
}

CTileResizeBar* CreateTileResizeBar(platform::HWND parent, const platform::WindowRect& rect) {
  return TileWindowClass::Create(std::make_unique<CTileResizeBar>(), parent, 0, rect);
}

CTileSheet* GetPaneSheet(platform::HWND pane) {
  for (std::int32_t kind : {kTileImageSheet, kTileDraftSheet}) {
    if (auto* sheet = dynamic_cast<CTileSheet*>(CTileWindow::FromWindow(platform::GetDlgItem(pane, kind)))) {
      return sheet;
    }
  }
  return nullptr;
}

std::vector<CVantRulerGauge*> GetPaneRulers(platform::HWND pane) {
  std::vector<CVantRulerGauge*> rulers;
  for (std::int32_t kind : {kTileHorizontalRuler, kTileVerticalRuler, kTileFootnoteVerticalRuler}) {
    auto* ruler = dynamic_cast<CVantRulerGauge*>(CTileWindow::FromWindow(platform::GetDlgItem(pane, kind)));
    if (ruler) rulers.push_back(ruler);
  }
  return rulers;
}

}  // namespace mavo::ovmavo
