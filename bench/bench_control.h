#pragma once
// A control with its window in a frame, made as a host makes it, for the
// benchmarks that go through the document's members; the window system is
// set back when it goes.

#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

class BenchControl {
 public:
  BenchControl() {
    platform::ResetWindowSystemForTests();
    platform::RegisterWindowClass("Frame", &platform::DefWindowProc);
    platform::CreateWindowParams p;
    p.className = "Frame";
    p.rect = {0, 0, 800, 600};
    p.style = platform::WS_VISIBLE;
    frame_ = platform::CreateWindow(p);
    control_ = NewVantorControl();
    control_->CreateControlWindow(frame_, {0, 0, 640, 480});
  }
  ~BenchControl() {
    control_->Release();
    platform::ResetWindowSystemForTests();
  }
  BenchControl(const BenchControl&) = delete;
  BenchControl& operator=(const BenchControl&) = delete;
  CVantorControl& Control() { return *control_; }

 private:
  platform::HWND frame_{};
  CVantorControl* control_ = nullptr;
};

}  // namespace mavo::ovmavo
