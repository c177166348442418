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
#include "editor-control/views/split_trackers.h"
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

namespace {

constexpr std::int32_t kSplitBoxId = 101;
constexpr std::int32_t kSplitBoxLength = 8;

std::uint32_t CurrentFlags(const CTilePane& tile) {
  const CVantViewPacket* packet = tile.Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  return settings ? settings->Current().flags : 0;
}

// Places, makes or removes a bar's split box; rect empty for none.
void PlaceSplitBox(CTilePane& bar, std::int32_t direction, const platform::WindowRect& rect) {
  const platform::HWND box = platform::GetDlgItem(bar.Window(), kSplitBoxId);
  if (rect.IsEmpty()) {
    if (platform::IsWindow(box)) platform::DestroyWindow(box);
    return;
  }
  if (platform::IsWindow(box)) {
    platform::MoveWindow(box, rect.left, rect.top, rect.Width(), rect.Height());
    platform::InvalidateRect(box, nullptr, true);
    return;
  }
  const CTileChild* pane = bar.Pane();
  CTileManager* manager = pane ? CTileManager::FromWindow(platform::GetParent(pane->Window())) : nullptr;
  // a box that cannot be made leaves the bar without one
  static_cast<void>(CTileSplitBox::Create(direction, manager, bar.Window(), {rect.left, rect.top}, kSplitBoxId));
}

}  // namespace

void CTileBottomRuler::LayoutSplitBox() {
  platform::WindowRect c;
  if (!platform::GetClientRect(Window(), c)) return;
  const std::uint32_t flags = CurrentFlags(*this);
  const std::int32_t w = (flags & kShowSplitButton) ? kSplitBoxLength : 0;
  std::int32_t reserve = 0;
  if (flags & kShowVScrollBar) {
    platform::WindowRect side;
    if (const CTileChild* pane = Pane(); pane && !pane->GetTileRect(kTileSideBar, side)) reserve = side.Width() - 1;
  }
  // The box follows the scroll bar, which ends at R - W - V + 1.
  const std::int32_t scrollRight = c.right - w - reserve + 1;
  platform::WindowRect box{scrollRight - 1, c.top, scrollRight + w - 1, c.bottom};
  if (w == 0) box = {};
  PlaceSplitBox(*this, 0, box);
}

void CTileBottomRuler::OnSettingsChanged(const CVantViewPacket&) { LayoutSplitBox(); }

bool CTileBottomRuler::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                                 platform::LRESULT& result) {
  if (message == platform::WM_SIZE && wParam != 1) LayoutSplitBox();
  return CTilePane::OnMessage(message, wParam, lParam, result);
}

void CTileRightRuler::LayoutSplitBox() {
  platform::WindowRect c;
  if (!platform::GetClientRect(Window(), c)) return;
  const bool shown = (CurrentFlags(*this) & kShowSplitButton) != 0;
  const std::int32_t bottom = shown ? c.bottom - 7 : c.bottom;
  platform::WindowRect box;
  if (shown) {
    box = {c.left, bottom - 1, c.left + platform::GetSystemMetrics(platform::SM_CXVSCROLL),
           bottom - 1 + kSplitBoxLength};
  }
  PlaceSplitBox(*this, 1, box);
}

void CTileRightRuler::OnSettingsChanged(const CVantViewPacket&) { LayoutSplitBox(); }

bool CTileRightRuler::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                                platform::LRESULT& result) {
  if (message == platform::WM_SIZE && wParam != 1) LayoutSplitBox();
  return CTilePane::OnMessage(message, wParam, lParam, result);
}

namespace {

constexpr std::int32_t kLinkMenuKind = 34;
// While a pane is zoomed, a layout menu is open or a split runs, the link menu waits.
constexpr std::uint32_t kLinkMenuBlockers[] = {16, 18, 129};

void DrawLines(platform::DeviceContext& dc, std::uint32_t colour, std::initializer_list<platform::WindowPoint> points) {
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, colour);
  const platform::GdiObject old = dc.SelectObject(pen);
  bool first = true;
  for (const platform::WindowPoint& p : points) {
    if (first) {
      dc.MoveTo(p.x, p.y);
    } else {
      dc.LineTo(p.x, p.y);
    }
    first = false;
  }
  dc.SelectObject(old);
  platform::DeleteGdiObject(pen);
}

void FillWith(platform::DeviceContext& dc, const platform::WindowRect& r, std::uint32_t colour) {
  const platform::GdiObject brush = platform::CreateSolidBrushObject(colour);
  static_cast<void>(dc.FillRect(r, brush));  // a rectangle off the window draws nothing
  platform::DeleteGdiObject(brush);
}

}  // namespace

std::int32_t CAWindowLinkRB::LinkState() const {
  const CTileChild* pane = Pane();
  if (!pane) return 0;
  return (pane->IsLinked(0) ? 1 : 0) | (pane->IsLinked(1) ? 2 : 0);
}

void CAWindowLinkRB::OnSettingsChanged(const CVantViewPacket&) {
  platform::InvalidateRect(Window(), nullptr, true);
  platform::UpdateWindow(Window());
}

void CAWindowLinkRB::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(Window(), info)) return;
  platform::WindowRect c;
  auto dc = platform::DeviceContext::ForWindow(Window());
  if (dc && platform::GetClientRect(Window(), c)) {
    const Bar3DColors k = Get3DColors();
    const std::int32_t L = c.left, T = c.top, R = c.right, B = c.bottom;
    FillWith(*dc, c, k.face);
    DrawLines(*dc, k.shadow, {{L, B - 1}, {L, T}, {R, T}});
    DrawLines(*dc, k.shadow, {{R - 1, B - 1}, {R, B}});
    DrawLines(*dc, 0x000000, {{R - 2, B - 1}, {R - 2, B - 2}, {R, B - 2}});
    DrawLines(*dc, k.highlight, {{L + 1, B - 1}, {L + 1, T + 1}, {R, T + 1}});
    // The button face.
    FillWith(*dc, {3, 3, 18, 18}, k.face);
    DrawLines(*dc, k.shadow, {{3, 3}, {18, 3}, {18, 18}, {3, 18}, {3, 3}});
    DrawLines(*dc, k.highlight, {{4, 16}, {4, 4}, {17, 4}});
    DrawLines(*dc, k.highlight, {{3, 18}, {18, 18}, {18, 2}});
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
  const CTileChild* pane = Pane();
  CTileManager* manager = pane ? CTileManager::FromWindow(platform::GetParent(pane->Window())) : nullptr;
  TileManagerHost* host = manager ? manager->Host() : nullptr;
  if (!host) return true;
  for (std::uint32_t flag : kLinkMenuBlockers) {
    if (host->IsStatusFlagSet(flag)) return true;
  }
  platform::WindowPoint origin{0, 0};
  platform::ClientToScreen(Window(), origin);
  host->FireShortcutMenu(kLinkMenuKind, origin);
  return true;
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
