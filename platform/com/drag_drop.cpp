/*
 * Connects windows to drop targets and carries a drag across them. A process-wide registry,
 * guarded by one mutex, holds a referenced target per window id and a count of external locks per
 * object. DragLoop looks targets up there, holds its own reference to the current one and turns
 * pointer positions into enter, over, leave and drop calls. DoDragDrop feeds a DragLoop from the
 * message queue until a drop, Escape or an empty queue ends it.
 */
#include "platform/com/drag_drop.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct Registry {
  std::mutex lock;
  std::map<std::uint32_t, IDropTarget*> targets;
  std::map<const IUnknown*, int> externalLocks;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry();  // outlives every window and module
  return *registry;
}

// The targets of windows destroyed without revoking are let go.
void PruneDeadWindows(Registry& r) {
  // Collected under the lock but released after it. Release may run a target's destructor, and one
  // that called back into this registry would block on the mutex, which is not recursive.
  std::vector<IDropTarget*> gone;
  {
    std::lock_guard<std::mutex> hold(r.lock);
    for (auto it = r.targets.begin(); it != r.targets.end();) {
      if (IsWindow(HWND(it->first))) {
        ++it;
        continue;
      }
      gone.push_back(it->second);
      it = r.targets.erase(it);
    }
  }
  for (IDropTarget* target : gone) target->Release();
}

}  // namespace

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  if (!target) return E_INVALIDARG;
  if (!IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
  Registry& r = TheRegistry();
  // Runs before the lock below is taken, since it locks the same mutex itself.
  PruneDeadWindows(r);
  {
    std::lock_guard<std::mutex> hold(r.lock);
    if (r.targets.count(window.id())) return DRAGDROP_E_ALREADYREGISTERED;
    r.targets[window.id()] = target;
  }
  target->AddRef();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
  Registry& r = TheRegistry();
  IDropTarget* target = nullptr;
  {
    std::lock_guard<std::mutex> hold(r.lock);
    const auto it = r.targets.find(window.id());
    if (it == r.targets.end()) return DRAGDROP_E_NOTREGISTERED;
    // The registry's reference moves to the local, so Release can run once the lock is gone.
    target = it->second;
    r.targets.erase(it);
  }
  target->Release();
  return S_OK;
}

// The pointer is borrowed: no reference is added, so a caller that keeps it past a revoke must
// call AddRef first, as DragLoop::Move does.
IDropTarget* RegisteredDropTarget(HWND window) {
  Registry& r = TheRegistry();
  PruneDeadWindows(r);
  if (!IsWindow(window)) return nullptr;
  std::lock_guard<std::mutex> hold(r.lock);
  const auto it = r.targets.find(window.id());
  return it == r.targets.end() ? nullptr : it->second;
}

// Each lock adds one reference, and each matched unlock but the last drops one. With two locks and
// lastUnlockReleases false, the first unlock releases because one lock remains, while the second
// takes the count to 0 and leaves its reference in place.
HRESULT CoLockObjectExternal(IUnknown* object, bool lock, bool lastUnlockReleases) {
  if (!object) return E_INVALIDARG;
  Registry& r = TheRegistry();
  if (lock) {
    {
      std::lock_guard<std::mutex> hold(r.lock);
      ++r.externalLocks[object];
    }
    object->AddRef();
    return S_OK;
  }
  {
    std::lock_guard<std::mutex> hold(r.lock);
    const auto it = r.externalLocks.find(object);
    // An unlock without a matching lock succeeds but drops no reference, since none was taken
    // here.
    if (it == r.externalLocks.end()) return S_OK;
    if (--it->second == 0) r.externalLocks.erase(it);
  }
  // The last unlock without release keeps the reference for the object's owner to drop.
  if (lastUnlockReleases || ExternalLockCount(object) > 0) object->Release();
  return S_OK;
}

int ExternalLockCount(const IUnknown* object) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  const auto it = r.externalLocks.find(object);
  return it == r.externalLocks.end() ? 0 : it->second;
}

DragLoop::DragLoop(IDataObject* data, std::uint32_t allowedEffects) : data_(data), allowed_(allowedEffects) {
  if (data_) data_->AddRef();
}

DragLoop::~DragLoop() {
  Leave();
  if (data_) data_->Release();
}

namespace {

// The window under the point, or its nearest ancestor, that has a target.
HWND RegisteredWindowAt(WindowPoint screen) {
  // Climbs from the innermost window, so a registered child wins over its registered parent. The
  // walk ends when GetParent gives a null window.
  for (HWND w = WindowFromPoint(screen); w; w = GetParent(w)) {
    if (RegisteredDropTarget(w)) return w;
  }
  return HWND();
}

}  // namespace

// Does nothing without a current target, so Cancel followed by the destructor sends DragLeave only
// once.
void DragLoop::Leave() {
  if (target_) {
    lastResult_ = target_->DragLeave();
    target_->Release();
  }
  target_ = nullptr;
  window_ = HWND();
}

std::uint32_t DragLoop::Move(WindowPoint screen, std::uint32_t keys) {
  const HWND at = RegisteredWindowAt(screen);
  // Goes in as the allowed effects and comes back as the target's choice; a target that leaves it
  // alone thereby answers the whole allowed mask.
  std::uint32_t effect = allowed_;
  const DropPoint point{screen.x, screen.y};
  // The missing target is tested as well because both windows are null when the pointer stays over
  // nothing; without that test DragOver would be called through a null pointer.
  if (at != window_ || !target_) {
    Leave();
    if (!at) return DROPEFFECT_NONE;
    target_ = RegisteredDropTarget(at);
    // The loop's own reference keeps the target alive if its window is revoked or destroyed during
    // the drag, so DragLeave can still reach it.
    target_->AddRef();
    window_ = at;
    // Window and target are already recorded, so even after a failed DragEnter the next move over
    // this window calls DragOver and does not enter again.
    lastResult_ = target_->DragEnter(data_, keys, point, &effect);
    return Succeeded(lastResult_) ? effect : DROPEFFECT_NONE;
  }
  lastResult_ = target_->DragOver(keys, point, &effect);
  return Succeeded(lastResult_) ? effect : DROPEFFECT_NONE;
}

std::uint32_t DragLoop::Drop(WindowPoint screen, std::uint32_t keys) {
  // The drop lands where the last move entered; a pointer that moved on first enters there.
  if (RegisteredWindowAt(screen) != window_ || !target_) static_cast<void>(Move(screen, keys));
  if (!target_) return DROPEFFECT_NONE;
  std::uint32_t effect = allowed_;
  // The reference moves to a local and the members are cleared before the call, so the
  // destructor's Leave does not send DragLeave to a target that has had its Drop.
  IDropTarget* target = target_;
  target_ = nullptr;
  window_ = HWND();
  lastResult_ = target->Drop(data_, keys, {screen.x, screen.y}, &effect);
  target->Release();
  return Succeeded(lastResult_) ? effect : DROPEFFECT_NONE;
}

void DragLoop::Cancel() { Leave(); }

HRESULT DoDragDrop(IDataObject* data, std::uint32_t allowedEffects, std::uint32_t* effect) {
  if (!data || !effect) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  DragLoop drag(data, allowedEffects);
  MSG msg;
  while (PeekMessage(msg, HWND(), 0, 0, PM_REMOVE)) {
    // Mouse messages carry client coordinates of their window; the cases below convert them before
    // the drag uses them.
    WindowPoint screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    switch (msg.message) {
      case WM_MOUSEMOVE:
        static_cast<void>(ClientToScreen(msg.hwnd, screen));  // a window gone leaves the point as it was
        static_cast<void>(drag.Move(screen, static_cast<std::uint32_t>(msg.wParam)));  // the effect shows only in the cursor
        break;
      case WM_LBUTTONUP:
        static_cast<void>(ClientToScreen(msg.hwnd, screen));  // as above
        *effect = drag.Drop(screen, static_cast<std::uint32_t>(msg.wParam));
        // Letting go over no target also ends here, with the effect at DROPEFFECT_NONE.
        return DRAGDROP_S_DROP;
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
          drag.Cancel();
          return DRAGDROP_S_CANCEL;
        }
        break;
      default:
        static_cast<void>(TranslateMessage(msg));  // keys outside the loop's own
        static_cast<void>(DispatchMessage(msg));  // the loop keeps the window system running
        break;
    }
  }
  drag.Cancel();
  return DRAGDROP_S_CANCEL;
}

}  // namespace mavo::platform
