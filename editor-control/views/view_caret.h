#pragma once
// The system-caret holder the views of one control share. Owned by the control.

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CViewCaret {
 public:
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  [[nodiscard]] bool IsShown() const { return shown_; }
  // An inactive caret window draws no caret even with the focus elsewhere.
  [[nodiscard]] bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  // Timer 0xE00 of the control window.
  void Blink() { ++blinks_; }
  [[nodiscard]] int Blinks() const { return blinks_; }
  // Set while the caret is in its frame form (edit mode 16).
  [[nodiscard]] bool FrameFlag() const { return frameFlag_; }
  void SetFrameFlag(bool on) { frameFlag_ = on; }
  // The sheet window that holds the caret; null while none does.
  platform::HWND GetWindow() const { return window_; }
  void SetWindow(platform::HWND window) { window_ = window; }

 private:
  platform::HWND window_;
  bool shown_ = false;
  bool active_ = false;
  bool frameFlag_ = false;
  int blinks_ = 0;
};

}  // namespace mavo::ovmavo
