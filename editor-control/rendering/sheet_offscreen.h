#pragma once
// A sheet's offscreen buffer: the bitmap canvas it paints into while the
// buffer is in use, and the canvas it paints on directly otherwise.

#include <cstdint>

#include "editor-control/rendering/gci_canvas.h"

namespace mavo::ovmavo {

struct CSheetOffscreen {
  std::int32_t state = 0;  // 1 while the bitmap is in use
  CBmpCanvas* bitmap = nullptr;
  CGciCanvas* direct = nullptr;

  CGciCanvas* GetCanvas() const { return state == 1 ? bitmap : direct; }
};

}  // namespace mavo::ovmavo
