#include "editor-control/views/pane_redraw_lock.h"

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings_store.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kEveryPage = 0x7FFFFFFF;

}  // namespace

void RepaintTree(platform::HWND window) {
  platform::EnumChildWindows(window, [](platform::HWND child) {
    RepaintTree(child);
    return true;
  });
  platform::InvalidateRect(window, nullptr, true);
}

CPaneRedrawLock::CPaneRedrawLock(CTileManager* tiles, platform::HWND control, PaneRedrawHost* host)
    : tiles_(tiles), control_(control), host_(host) {
  if (!tiles_) return;
  // A nested lock leaves the outer one registered.
  static_cast<void>(tiles_->RegisterRedrawLock(this));
  visible_ = platform::IsWindow(control_) && platform::IsWindowVisible(control_);
  for (CTileChild* pane : tiles_->CollectPanes(0)) {
    if (visible_) platform::SendMessage(pane->Window(), platform::WM_SETREDRAW, 0, 0);
    // A pane an outer lock holds back stays that lock's.
    if (!pane->IsUpdateDeferred() && pane->BeginDeferredUpdate() == 1) deferred_.push_back(pane->Window());
  }
  if (CViewSettingsStore* store = host_ ? host_->RedrawSettingsStore() : nullptr) {
    const ViewSettings* active = tiles_->ActivePaneSettings();
    store->SetFullScreen(active ? active->common.fullScreen : 0);
    store->ClearLoaded();
  }
}

void CPaneRedrawLock::EndDeferral() {
  for (platform::HWND window : deferred_) {
    // 0 only says the pane had nothing held back
    if (CTileChild* pane = tiles_->FindPane(window)) static_cast<void>(pane->EndDeferredUpdate());
  }
  deferred_.clear();
}

void CPaneRedrawLock::Rebuild() {
  if (!tiles_) return;
  if (CViewSettingsStore* store = host_ ? host_->RedrawSettingsStore() : nullptr) store->FinishLoad(1);
  for (CTileChild* pane : tiles_->CollectPanes(0)) {
    if (CTileSheet* sheet = pane->GetSheet()) sheet->SetScrollPosition(0, 0, nullptr);
  }
  EndDeferral();
  if (!host_) {
    tiles_->RefreshEveryPane();
    return;
  }
  host_->RefreshAllPanes(kEveryPage);
  host_->RefreshScreenStatus();
}

CPaneRedrawLock::~CPaneRedrawLock() {
  if (!tiles_) return;
  // What a change read but never showed goes with it.
  if (CViewSettingsStore* store = host_ ? host_->RedrawSettingsStore() : nullptr) store->FinishLoad(0);
  EndDeferral();
  // Cleared whichever lock registered itself.
  static_cast<void>(tiles_->ReleaseRedrawLock());
  if (!visible_ || !platform::IsWindow(control_)) return;
  for (CTileChild* pane : tiles_->CollectPanes(0)) platform::SendMessage(pane->Window(), platform::WM_SETREDRAW, 1, 0);
  RepaintTree(control_);
  if (host_) {
    host_->PaintActivePaneNow();
  } else if (CTileChild* active = tiles_->ActivePane()) {
    static_cast<void>(platform::UpdateWindow(active->Window()));  // a pane that paints nothing has nothing to report
  }
}

}  // namespace mavo::ovmavo
