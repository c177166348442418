#pragma once
// A window of another program that takes drags from the control's tests.

#include <cstdint>

#include "platform/com/com_object.h"
#include "platform/com/data_transfer.h"
#include "platform/com/drag_drop.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

// Another program's window that takes the drag: it keeps what the drop
// brought and answers the effect it is told to.
class ElsewhereTarget final : public platform::ComObject<platform::IDropTarget> {
 public:
  explicit ElsewhereTarget(std::uint32_t answer) : answer_(answer) {}
  ~ElsewhereTarget() override {
    if (data_) data_->Release();
  }
  platform::HRESULT DragEnter(platform::IDataObject*, std::uint32_t, platform::DropPoint,
                              std::uint32_t* effect) override {
    *effect = answer_;
    return platform::S_OK;
  }
  platform::HRESULT DragOver(std::uint32_t, platform::DropPoint, std::uint32_t* effect) override {
    *effect = answer_;
    return platform::S_OK;
  }
  platform::HRESULT DragLeave() override { return platform::S_OK; }
  platform::HRESULT Drop(platform::IDataObject* data, std::uint32_t, platform::DropPoint,
                         std::uint32_t* effect) override {
    if (data_) data_->Release();
    data_ = data;
    if (data_) data_->AddRef();
    *effect = answer_;
    return platform::S_OK;
  }
  platform::IDataObject* Dropped() const { return data_; }

  // The other program's window, beside the control.
  static platform::HWND MakeWindow() {
    static_cast<void>(platform::RegisterWindowClass("OtherProgram", platform::DefWindowProc));  // a second test finds it made
    platform::CreateWindowParams params;
    params.className = "OtherProgram";
    params.rect = {800, 0, 1000, 200};
    params.style = platform::WS_VISIBLE;
    return platform::CreateWindow(params);
  }
  // The pointer moves onto the window and lets go there: the moves wait in
  // the queue for the system's drag loop.
  static void QueueDropOn(platform::HWND window) {
    platform::PostMessage(window, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, platform::PointToLParam({50, 50}));
    platform::PostMessage(window, platform::WM_LBUTTONUP, 0, platform::PointToLParam({50, 50}));
  }

 private:
  std::uint32_t answer_;
  platform::IDataObject* data_ = nullptr;
};

}  // namespace mavo::ovmavo
