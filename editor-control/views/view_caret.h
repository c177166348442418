#pragma once
// The system-caret holder the views of one control share. Owned by the control.

namespace mavo::ovmavo {

class CViewCaret {
 public:
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  bool IsShown() const { return shown_; }
  // Timer 0xE00 of the control window.
  void Blink() { ++blinks_; }
  int Blinks() const { return blinks_; }
  // Set while the caret is in its frame form (edit mode 16).
  bool FrameFlag() const { return frameFlag_; }
  void SetFrameFlag(bool on) { frameFlag_ = on; }

 private:
  bool shown_ = false;
  bool frameFlag_ = false;
  int blinks_ = 0;
};

}  // namespace mavo::ovmavo
