#include "editor-control/rendering/control_palette.h"

#include "platform/window/window_system.h"

namespace mavo::ovmavo {

void CControlPalette::Realize(platform::HWND window) {
  if (platform::IsWindow(window)) ++realizations_;
}

}  // namespace mavo::ovmavo
