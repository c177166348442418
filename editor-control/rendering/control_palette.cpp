/*
 * Copies the graphics library's palette into the entries once, at construction; Realize only
 * counts the calls made with the handle of an existing window.
 */
#include "editor-control/rendering/control_palette.h"

#include "platform/graphics/gci_library.h"
#include "platform/window/window_system.h"

#include <algorithm>

namespace mavo::ovmavo {

CControlPalette::CControlPalette() {
  platform::GciColor entries[platform::kGciPaletteEntries];
  platform::GciFillPalette(entries);
  std::copy(std::begin(entries), std::end(entries), entries_.begin());
}

void CControlPalette::Realize(platform::HWND window) {
  if (platform::IsWindow(window)) ++realizations_;
}

}  // namespace mavo::ovmavo
