#include "editor-control/views/tile_manager.h"

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr char kTileManagerClass[] = "OVTileManager";
constexpr const char* kTileChildClass = kTileChildClassName;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;

void SetBit(std::uint32_t& word, std::uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

}  // namespace

CTileManager::CTileManager(CVantorControl& control) : control_(control) {}

CTileManager::~CTileManager() {
  panes_.clear();
  if (platform::IsWindow(window_)) platform::DestroyWindow(window_);
}

const ViewSettings* PaneSettingsOf(const CTileChild& pane) { return &pane.Settings(); }

bool CTileManager::Create(const platform::WindowRect& rect, platform::HWND parent) {
  // Registered once per process; a second registration is refused and harmless.
  platform::RegisterWindowClass(kTileManagerClass, &platform::DefWindowProc);
  platform::CreateWindowParams params;
  params.className = kTileManagerClass;
  params.style = platform::WS_CHILD | platform::WS_VISIBLE | WS_CLIPCHILDREN;
  params.rect = rect;
  params.parent = parent;
  window_ = platform::CreateWindow(params);
  return static_cast<bool>(window_);
}

void CTileManager::Resize(std::uint32_t, const platform::WindowRect& rect) {
  if (!platform::IsWindow(window_)) return;
  platform::MoveWindow(window_, rect.left, rect.top, rect.Width(), rect.Height());
}

void CTileManager::TakePacket(const CVantViewPacket& packet) {
  if (packet.Settings()) settings_ = *packet.Settings();
}

void CTileManager::SetPacket(const CVantViewPacket& packet, int mode) {
  if (mode == 0 && panes_.empty()) {
    if (packet.Settings()) settings_ = *packet.Settings();
    CreatePane(nullptr);
    return;
  }
  if (!packet.Settings()) return;
  for (auto& pane : panes_) pane->ApplyViewPacket(packet);
}

void CTileManager::DestroyPanes() {
  while (!panes_.empty()) RemovePane(panes_.back().get());
}

CTileChild* CTileManager::CreatePane(const CTileChild* source) {
  CVantViewPacket own;
  own.SetSettings(settings_);
  platform::WindowRect area{0, 0, 400, 300};
  if (platform::IsWindow(window_)) platform::GetClientRect(window_, area);
  platform::CreateWindowParams params;
  params.className = kTileChildClass;
  params.style = platform::WS_CHILD | platform::WS_VISIBLE | WS_CLIPCHILDREN;
  params.rect = area;
  params.parent = window_;
  platform::RegisterWindowClass(kTileChildClass, &platform::DefWindowProc);
  const platform::HWND window = platform::CreateWindow(params);
  if (!window) return nullptr;
  panes_.push_back(std::make_unique<CTileChild>(window, source ? source->Packet() : own));
  CTileChild* pane = panes_.back().get();
  if (!active_) active_ = pane;
  return pane;
}

void CTileManager::RemovePane(CTileChild* pane) {
  for (auto& other : panes_) {
    for (int chain = 0; chain < 2; ++chain) UnlinkPanes(*other, *pane, chain);
  }
  std::erase_if(panes_, [&](const auto& p) { return p.get() == pane; });
  if (active_ == pane) active_ = panes_.empty() ? nullptr : panes_.front().get();
}

int CTileManager::DeleteActivePane() {
  if (!active_ || panes_.size() < 2) return 0;
  RemovePane(active_);
  return 1;
}

CTileChild* CTileManager::FindPane(platform::HWND window) const {
  if (!window || !platform::IsWindow(window)) return nullptr;
  for (const auto& pane : panes_) {
    if (pane->Window() == window) return pane.get();
  }
  return nullptr;
}

void CTileManager::SetPaneCountForTests(int count) {
  while (static_cast<int>(panes_.size()) < count) {
    if (!CreatePane(active_)) return;
  }
  while (static_cast<int>(panes_.size()) > count && !panes_.empty()) RemovePane(panes_.back().get());
}

bool CTileManager::LinkPanes(CTileChild& a, CTileChild& b, int chain) {
  if (&a == &b) return false;
  if (a.LinkNext(chain) == b.Window() || a.LinkPrev(chain) == b.Window()) return false;
  a.SetLinkNext(chain, b.Window());
  b.SetLinkPrev(chain, a.Window());
  return true;
}

bool CTileManager::UnlinkPanes(CTileChild& a, CTileChild& b, int chain) {
  bool cut = false;
  if (a.LinkNext(chain) == b.Window() && b.LinkPrev(chain) == a.Window()) {
    a.SetLinkNext(chain, {});
    b.SetLinkPrev(chain, {});
    cut = true;
  }
  if (a.LinkPrev(chain) == b.Window() && b.LinkNext(chain) == a.Window()) {
    a.SetLinkPrev(chain, {});
    b.SetLinkNext(chain, {});
    cut = true;
  }
  return cut;
}

int CTileManager::ZoomActivePane() {
  if (zoomed_ || !active_ || panes_.size() < 2) return 0;
  ViewSettings copy = active_->Settings();
  savedSplitButton_ = copy.Current().flags & kShowSplitButton;
  copy.Current().flags &= ~kShowSplitButton;
  ApplyPaneViewSettings(*active_, copy);
  for (auto& pane : panes_) {
    if (pane.get() != active_) platform::ShowWindow(pane->Window(), platform::SW_HIDE);
  }
  zoomed_ = true;
  return 1;
}

int CTileManager::RestoreZoomedPane() {
  if (!zoomed_) return 0;
  zoomed_ = false;
  for (auto& pane : panes_) platform::ShowWindow(pane->Window(), platform::SW_SHOW);
  if (!active_) return 1;
  ViewSettings copy = active_->Settings();
  copy.Current().flags = (copy.Current().flags & ~kShowSplitButton) | savedSplitButton_;
  ApplyPaneViewSettings(*active_, copy);
  return 1;
}

const ViewSettings* CTileManager::ActivePaneSettings() const { return active_ ? &active_->Settings() : nullptr; }

void CTileManager::ApplyPaneSettings(const ViewSettings& settings) {
  if (active_) ApplyPaneViewSettings(*active_, settings);
}

void CTileManager::ApplyPaneViewSettings(CTileChild& pane, const ViewSettings& settings) {
  // The pane takes a copy of its packet carrying the settings; the copy goes
  // away whatever happens.
  std::unique_ptr<CVantViewPacket> copy = pane.Packet().Clone();
  copy->SetSettings(settings);
  pane.ApplyViewPacket(*copy);
}

bool CTileManager::OnMouseWheel(std::uintptr_t, std::intptr_t) {
  if (panes_.empty()) return false;
  ++wheels_;
  return true;
}

void CTileManager::SetCommentLineDisplay(bool on, int) {
  ChangeEveryPane([&](ViewSettings& s) { s.SetDisplayFlag(kShowCommentLine, on ? 1 : 0, kSelectDraft); });
}

void CTileManager::SetPageDivideLine(bool on) {
  ChangeEveryPane([&](ViewSettings& s) { SetBit(s.draft.draftFlags, kDraftPageDivide, on); });
}

void CTileManager::SetScreenType(std::int32_t type) {
  ChangeEveryPane([&](ViewSettings& s) { s.SetScreenType(type); });
}

void CTileManager::RefreshActivePaneTiles() {
  if (!active_) return;
  const platform::HWND pane = active_->Window();
  platform::InvalidateRect(pane, nullptr, true);
  int tiles = 0;
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    if (platform::GetParent(child) != pane) return true;
    platform::InvalidateRect(child, nullptr, true);
    return ++tiles < 3;
  });
}

void CTileManager::RefreshEveryPane() {
  for (auto& pane : panes_) pane->Refresh();
}

void CTileManager::EnablePaneWindows(bool enable) {
  for (auto& pane : panes_) {
    const platform::HWND window = pane->Window();
    platform::EnableWindow(window, enable);
    platform::EnumChildWindows(window, [enable](platform::HWND child) {
      if (dynamic_cast<CTileSheet*>(CTileWindow::FromWindow(child))) platform::EnableWindow(child, enable);
      return true;
    });
  }
}

}  // namespace mavo::ovmavo
