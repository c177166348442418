#pragma once
// Drag and drop between windows: the registry of drop targets by window, the
// external lock that keeps an object alive while the system holds it, and a
// drag loop driven step by step (a headless system has no pointer of its
// own: the caller names each position, key state and the drop).

#include <cstdint>

#include "platform/com/data_transfer.h"
#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

constexpr HRESULT DRAGDROP_E_NOTREGISTERED = MakeResult(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = MakeResult(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = MakeResult(0x80040102);
constexpr HRESULT DRAGDROP_S_DROP = MakeResult(0x00040100);
constexpr HRESULT DRAGDROP_S_CANCEL = MakeResult(0x00040101);

// The drop effects beyond copy and move (data_transfer.h).
constexpr std::uint32_t DROPEFFECT_LINK = 4;
constexpr std::uint32_t DROPEFFECT_SCROLL = 0x80000000u;


// The target takes a reference while registered; a window already
// registered or gone is refused.
[[nodiscard]] HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
[[nodiscard]] HRESULT RevokeDragDrop(HWND window);
// The target registered for the window itself; null when none. Targets of
// windows destroyed without revoking are released here and at registration.
[[nodiscard]] IDropTarget* RegisteredDropTarget(HWND window);

// An external lock holds one reference on the object; the last unlock lets
// it go when lastUnlockReleases is set (it is kept otherwise until released).
[[nodiscard]] HRESULT CoLockObjectExternal(IUnknown* object, bool lock, bool lastUnlockReleases);
// The external locks an object holds.
[[nodiscard]] int ExternalLockCount(const IUnknown* object);

// One drag of a data object over the windows: each Move finds the registered
// window at the screen point (the window there or its nearest registered
// ancestor), leaving the last target and entering a new one as the pointer
// crosses; Drop ends the drag on the target under the point. Every answer is
// the effect the target left (DROPEFFECT_NONE over no target).
class DragLoop {
 public:
  DragLoop(IDataObject* data, std::uint32_t allowedEffects);
  ~DragLoop();
  DragLoop(const DragLoop&) = delete;
  DragLoop& operator=(const DragLoop&) = delete;

  std::uint32_t Move(WindowPoint screen, std::uint32_t keys);
  std::uint32_t Drop(WindowPoint screen, std::uint32_t keys);
  // The drag is abandoned (Escape): the current target is left.
  void Cancel();
  // The result of the last call the target answered.
  [[nodiscard]] HRESULT LastResult() const { return lastResult_; }
  [[nodiscard]] HWND CurrentWindow() const { return window_; }

 private:
  void Leave();

  IDataObject* data_;
  std::uint32_t allowed_;
  HWND window_;
  IDropTarget* target_ = nullptr;
  HRESULT lastResult_ = S_OK;
};

// The system's drag loop: the thread's queued messages drive the drag until
// the left button is let go (a drop) or Escape is pressed; a queue that runs
// dry cancels it, since nothing else will move the pointer. The mouse
// messages go to the loop, every other message is dispatched as usual.
// DRAGDROP_S_DROP with the target's effect, or DRAGDROP_S_CANCEL with none.
[[nodiscard]] HRESULT DoDragDrop(IDataObject* data, std::uint32_t allowedEffects, std::uint32_t* effect);

}  // namespace mavo::platform
