#include "editor-control/views/pane_redraw_lock.h"

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

// Every descendant first, depth first, then the window itself.
void RepaintTree(platform::HWND window) {
  platform::EnumChildWindows(window, [](platform::HWND child) {
    RepaintTree(child);
    return true;
  });
  platform::InvalidateRect(window, nullptr, true);
}

}  // namespace

CPaneRedrawLock::CPaneRedrawLock(CTileManager* tiles, platform::HWND control) : tiles_(tiles), control_(control) {
  if (!tiles_) return;
  // A nested lock leaves the outer one registered.
  static_cast<void>(tiles_->RegisterRedrawLock(this));
  visible_ = platform::IsWindow(control_) && platform::IsWindowVisible(control_);
  for (CTileChild* pane : tiles_->CollectPanes(0)) {
    if (visible_) platform::SendMessage(pane->Window(), platform::WM_SETREDRAW, 0, 0);
    // A pane an outer lock holds back stays that lock's.
    if (!pane->IsUpdateDeferred() && pane->BeginDeferredUpdate() == 1) deferred_.push_back(pane->Window());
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
  EndDeferral();
  tiles_->RefreshEveryPane();
}

CPaneRedrawLock::~CPaneRedrawLock() {
  if (!tiles_) return;
  EndDeferral();
  // Cleared whichever lock registered itself.
  static_cast<void>(tiles_->ReleaseRedrawLock());
  if (!visible_ || !platform::IsWindow(control_)) return;
  for (CTileChild* pane : tiles_->CollectPanes(0)) platform::SendMessage(pane->Window(), platform::WM_SETREDRAW, 1, 0);
  RepaintTree(control_);
  // The active pane is shown at once, not when its turn to paint comes.
  if (CTileChild* active = tiles_->ActivePane()) static_cast<void>(platform::UpdateWindow(active->Window()));  // a pane that paints nothing has nothing to report
}

}  // namespace mavo::ovmavo
