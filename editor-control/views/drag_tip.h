#pragma once
// The pane's drag tip: a small window beside the pointer that tells how far a
// ruled-line border has been dragged ("3列", "2行"). Owned by the pane, made
// on first use and destroyed when the drag no longer shows a distance.

#include <cstdint>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CDragTip {
 public:
  // The tip's text for a kind (1 lines, 2 columns, 3 both; a part of 0 left
  // out); empty when nothing is to be shown.
  [[nodiscard]] static std::u16string TextFor(std::int32_t kind, std::uint32_t value, std::uint32_t value2);

  explicit CDragTip(platform::HWND pane) : pane_(pane) {}
  ~CDragTip();
  CDragTip(const CDragTip&) = delete;
  CDragTip& operator=(const CDragTip&) = delete;

  // The text is set, and the tip placed by the pointer, only when it changed.
  void SetText(std::u16string_view text);
  const std::u16string& Text() const { return text_; }
  platform::HWND Window() const { return window_; }

 private:
  static platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                     platform::LPARAM lParam);
  void Place();

  platform::HWND pane_;
  platform::HWND window_;
  std::u16string text_;
};

}  // namespace mavo::ovmavo
