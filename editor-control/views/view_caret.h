#pragma once
// The system-caret holder the views of one control share: where the caret
// stands in page units of its sheet, its kind and size, whether it exists and
// shows. It makes the system caret in the sheet window that holds it. Owned
// by the control.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileSheet;

class CViewCaret {
 public:
  // Caret kinds: a block of the asked size, a bar across horizontal lines (2
  // pixels wide), a bar across vertical lines (2 pixels high).
  static constexpr int kBlock = 0;
  static constexpr int kVerticalBar = 1;
  static constexpr int kHorizontalBar = 2;
  static constexpr std::int32_t kBarPixels = 2;

  CViewCaret() = default;
  ~CViewCaret();
  CViewCaret(const CViewCaret&) = delete;
  CViewCaret& operator=(const CViewCaret&) = delete;

  void Show();
  void Hide();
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
  // The sheet window that holds the caret; null while none does. Another
  // window takes the caret over with its kind, size and place.
  platform::HWND GetWindow() const { return window_; }
  void SetWindow(platform::HWND window);

  // Makes the system caret of a kind in the sheet, the size in page units of
  // the paper; 0 without an editing sheet or when the window system refuses.
  // The caret starts hidden.
  [[nodiscard]] int CreateCaretOfKind(int kind, std::int32_t paper, std::int32_t width, std::int32_t height);
  // Puts the caret at a page point of a paper.
  void MoveTo(std::int32_t paper, std::int32_t x, std::int32_t y);
  void Destroy();
  [[nodiscard]] bool IsCreated() const { return created_; }
  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] std::int32_t RequestedWidth() const { return width_; }
  [[nodiscard]] std::int32_t RequestedHeight() const { return height_; }
  // Where the caret stands in the sheet's client coordinates.
  [[nodiscard]] platform::WindowPoint ClientPosition() const { return client_; }

 private:
  [[nodiscard]] CTileSheet* Sheet() const;
  // Makes the caret again in the current window with the kind and size kept.
  void Relocate();

  platform::HWND window_;
  bool shown_ = false;
  bool active_ = false;
  bool frameFlag_ = false;
  int blinks_ = 0;
  bool created_ = false;
  int kind_ = kVerticalBar;
  std::int32_t paper_ = -1;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  platform::WindowPoint client_;
};

}  // namespace mavo::ovmavo
