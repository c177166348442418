#include "editor-control/views/tile_windows.h"

#include <algorithm>
#include <map>
#include <memory>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/bar_colors.h"
#include "editor-control/views/draft_columns.h"
#include "editor-control/views/draft_selection_bar.h"
#include "editor-control/views/draft_separators.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_manager_host.h"
#include "platform/graphics/device_context.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_metrics.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_window_class.h"
#include "editor-control/views/vant_sheet.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr char kTileWindowClassName[] = "OVTileWindow";
constexpr std::uint32_t kTileStyle = 0x52000000;  // child, visible, clipping its children

// Tiles by window id; the user-interface thread only.
std::map<std::uint32_t, CTilePane*>& Tiles() {
  static std::map<std::uint32_t, CTilePane*> tiles;
  return tiles;
}

class CPlainTile final : public CTilePane {
 public:
  explicit CPlainTile(std::int32_t kind) : CTilePane(kind) {}
};

}  // namespace

platform::LRESULT TileWindowClass::Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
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
  CTilePane* tile = CTilePane::FromWindow(hwnd);
  if (!tile) return platform::DefWindowProc(hwnd, message, wParam, lParam);
  tile->messages_.push_back({message, wParam, lParam});
  if (message == platform::WM_NCDESTROY) {
    const platform::LRESULT result = platform::DefWindowProc(hwnd, message, wParam, lParam);
    Tiles().erase(hwnd.id());
    delete tile;
    return result;
  }
  platform::LRESULT result = 0;
  if (tile->OnMessage(message, wParam, lParam, result)) return result;
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

CTilePane* CTilePane::FromWindow(platform::HWND window) {
  auto it = Tiles().find(window.id());
  return it == Tiles().end() ? nullptr : it->second;
}

CTilePane::~CTilePane() = default;

CTileChild* CTilePane::Pane() const { return CTileChild::FromWindow(platform::GetParent(window_)); }

const CVantViewPacket* CTilePane::Packet() const {
  const CTileChild* pane = Pane();
  return pane && pane->HasPacket() ? &pane->Packet() : nullptr;
}

bool CTilePane::SetupCanvas() {
  auto canvas = std::make_unique<CGciCanvas>();
  if (!canvas->Create(nullptr, nullptr)) return false;
  const std::int32_t scale = Packet() ? Packet()->GetScale() : 1000;
  static_cast<void>(canvas->SetUnit(kUnitLayout));  // the canvas keeps its unit when it refuses; drawing goes on
  static_cast<void>(canvas->SetScale(scale, scale, 0));  // the canvas keeps its scale when it refuses; drawing goes on
  canvas_ = std::move(canvas);
  return true;
}

void CTilePane::RecreateCanvas() {
  if (!canvas_) return;
  const platform::WindowPoint origin = GetScrollPosition();
  std::int32_t scale[2] = {1000, 1000};
  GetZoomScale(scale);
  auto canvas = std::make_unique<CGciCanvas>();
  if (!canvas->Create(nullptr, nullptr)) return;
  static_cast<void>(canvas->SetUnit(kUnitLayout));  // the canvas keeps its unit when it refuses; drawing goes on
  static_cast<void>(canvas->SetScale(scale[0], scale[1], 0));  // the canvas keeps its scale when it refuses; drawing goes on
  static_cast<void>(canvas->SetOrigin(origin.x, origin.y, 0));  // the canvas keeps its origin when it refuses; drawing goes on
  canvas_ = std::move(canvas);
}

void CTilePane::OnSettingsChanged(const CVantViewPacket&) {}

void CTilePane::InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t, int updateNow) {
  if (rect) {
    const platform::WindowRect pixels = ToDeviceRect(*rect);
    platform::InvalidateRect(window_, &pixels, true);
  } else {
    platform::InvalidateRect(window_, nullptr, true);
  }
  if (updateNow) platform::UpdateWindow(window_);
}

void CTilePane::SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane*) {
  if (canvas_) static_cast<void>(canvas_->SetOrigin(x, y, 0));  // the canvas keeps its origin when it refuses; drawing goes on
}

platform::WindowPoint CTilePane::GetScrollPosition() const {
  platform::GciPoint origin;
  if (canvas_) static_cast<void>(canvas_->GetOrigin(&origin));  // a refused read leaves the origin at 0, 0
  return origin;
}

platform::WindowPoint CTilePane::GetClientExtent() const {
  platform::WindowRect client;
  if (!platform::GetClientRect(window_, client)) return {};
  return ToSheetSize({client.Width(), client.Height()});
}

platform::WindowRect CTilePane::ToDeviceRect(const platform::WindowRect& r) const {
  platform::GciRect in = r, out = r;
  if (canvas_) static_cast<void>(canvas_->LPtoDPRect(&in, &out));  // a refused mapping leaves the value as it was
  return out;
}

platform::WindowPoint CTilePane::ToDevicePoint(platform::WindowPoint p) const {
  platform::GciPoint out = p;
  if (canvas_) static_cast<void>(canvas_->LPtoDP(&p, &out));  // a refused mapping leaves the value as it was
  return out;
}

platform::WindowPoint CTilePane::ToDeviceSize(platform::WindowPoint size) const {
  std::int32_t v[2] = {size.x, size.y};
  if (canvas_) static_cast<void>(canvas_->LPtoDPSize(v));  // a refused mapping leaves the value as it was
  return {v[0], v[1]};
}

platform::WindowRect CTilePane::ToSheetRect(const platform::WindowRect& r) const {
  platform::GciRect in = r, out = r;
  if (canvas_) static_cast<void>(canvas_->DPtoLPRect(&in, &out));  // a refused mapping leaves the value as it was
  return out;
}

platform::WindowPoint CTilePane::ToSheetPoint(platform::WindowPoint p) const {
  platform::GciPoint out = p;
  if (canvas_) static_cast<void>(canvas_->DPtoLP(&p, &out));  // a refused mapping leaves the value as it was
  return out;
}

platform::WindowPoint CTilePane::ToSheetSize(platform::WindowPoint size) const {
  std::int32_t v[2] = {size.x, size.y};
  if (canvas_) static_cast<void>(canvas_->DPtoLPSize(v));  // a refused mapping leaves the value as it was
  return {v[0], v[1]};
}

void CTilePane::GetZoomScale(std::int32_t out[2]) const {
  out[0] = out[1] = 1000;
  if (canvas_) static_cast<void>(canvas_->GetScale(out));  // a refused read leaves the scale at 1000
}

bool CTilePane::OnMessage(std::uint32_t message, platform::WPARAM, platform::LPARAM, platform::LRESULT& result) {
  if (message != platform::WM_PAINT) return false;
  // Tiles that draw nothing of their own: a grey face under a white one.
  platform::PaintInfo info;
  if (platform::BeginPaint(window_, info)) {
    platform::WindowRect client;
    if (platform::GetClientRect(window_, client)) {
      static_cast<void>(platform::FillWindowRect(window_, client, 0xC0C0C0));  // an unpainted background is painted at the next paint
      const platform::WindowRect face{client.left, client.top - 4, client.right, client.bottom + 4};
      static_cast<void>(platform::FillWindowRect(window_, face, 0xFFFFFF));  // an unpainted background is painted at the next paint
    }
    platform::EndPaint(window_, info);
  }
  result = 0;
  return true;
}

std::int32_t CTilePane::ButtonAt(platform::WindowPoint point) const {
  const platform::HWND child = platform::ChildWindowFromPoint(window_, point, platform::CWP_SKIPINVISIBLE);
  if (!child || child == window_) return 0;
  return platform::GetDlgCtrlID(child);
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

CTilePane* CreateTileWindow(platform::HWND pane, std::int32_t kind, const platform::WindowRect& rect) {
  const auto make = [&](auto tile) -> CTilePane* {
    const CTileChild* owner = CTileChild::FromWindow(pane);
    const std::int32_t screen = owner ? owner->Settings().ScreenType() : kScreenImage;
    if (const std::int32_t served = ServedSheetOf(kind, screen)) tile->SetSheetId(served);
    return TileWindowClass::Create(std::move(tile), kTileWindowClassName, pane, kind, rect, kTileStyle);
  };
  switch (kind) {
    case kTileHorizontalRuler:
    case kTileVerticalRuler:
    case kTileFootnoteVerticalRuler: return make(std::make_unique<CVantRulerGauge>(kind));
    case kTileBottomBar: return make(std::make_unique<CTileBottomRuler>());
    case kTileSideBar:
    case kTileFootnoteSideBar: return make(std::make_unique<CTileRightRuler>(kind));
    case kTileRulerCorner: return make(std::make_unique<CAWindowLinkRB>());
    case kTileImageSheet: return CVantSheet::CreateSheet(pane, kind, rect);
    case kTileFootnoteSeparator: return make(std::make_unique<CAFnSeparater>());
    case kTileLinePitch:
    case kTileFootnoteLinePitch:
    case kTileLineNumber:
    case kTileFootnoteLineNumber: {
      const bool numbers = kind == kTileLineNumber || kind == kTileFootnoteLineNumber;
      CTilePane* made = numbers ? make(std::make_unique<CADLineNo>(kind)) : make(std::make_unique<CADLinePitch>(kind));
      if (auto* column = dynamic_cast<CADraftSheetEx*>(made)) column->OnCreated();
      return made;
    }
    case kTileSpaceColumn:
    case kTileFootnoteSpaceColumn: return make(std::make_unique<CADSpaceWnd>(kind));
    case kTileLineNumberTitle: return make(std::make_unique<CALineNoRulerTitle>());
    case kTileLinePitchTitle: return make(std::make_unique<CALineFeedRulerTitle>());
    case kTileSpaceTitle: return make(std::make_unique<CASpaceRulerTitle>());
    case kTileSideSeparator: return make(std::make_unique<CASnSeparater>());
    case kTileDraftSheet:
    case kTileFootnoteSheet: {
      CTilePane* made = kind == kTileDraftSheet ? make(std::make_unique<CADMain>()) : make(std::make_unique<CADFootnote>());
      if (auto* sheet = dynamic_cast<CADraftSheet*>(made)) sheet->OnCreated();
      return made;
    }
    default: return make(std::make_unique<CPlainTile>(kind));
  }
}

CTileSheet* GetPaneSheet(platform::HWND pane) {
  for (std::int32_t kind : {kTileImageSheet, kTileDraftSheet}) {
    if (auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane, kind)))) {
      return sheet;
    }
  }
  return nullptr;
}

std::vector<CVantRulerGauge*> GetPaneRulers(platform::HWND pane) {
  std::vector<CVantRulerGauge*> rulers;
  for (std::int32_t kind : {kTileHorizontalRuler, kTileVerticalRuler, kTileFootnoteVerticalRuler}) {
    auto* ruler = dynamic_cast<CVantRulerGauge*>(CTilePane::FromWindow(platform::GetDlgItem(pane, kind)));
    if (ruler) rulers.push_back(ruler);
  }
  return rulers;
}

}  // namespace mavo::ovmavo
