#pragma once
// The control's logical palette of 256 entries, filled by the graphics
// library, made on first use and realised in the control window whenever the
// window may choose its palette. Owned by the control.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CControlPalette {
 public:
  static constexpr int kEntries = 256;
  // Selects the palette into a client device context of the window and realises it.
  void Realize(platform::HWND window);
  int Realizations() const { return realizations_; }

 private:
  int realizations_ = 0;
};

}  // namespace mavo::ovmavo
