#pragma once
// The control's logical palette of 256 entries, filled by the graphics
// library, made on first use and realised in the control window whenever the
// window may choose its palette. Owned by the control.

#include <array>
#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CControlPalette {
 public:
  static constexpr int kEntries = 256;
  CControlPalette();
  const std::array<std::uint32_t, kEntries>& Entries() const { return entries_; }
  // Selects the palette into a client device context of the window and realises it.
  void Realize(platform::HWND window);
  [[nodiscard]] int Realizations() const { return realizations_; }

 private:
  std::array<std::uint32_t, kEntries> entries_{};
  int realizations_ = 0;
};

}  // namespace mavo::ovmavo
