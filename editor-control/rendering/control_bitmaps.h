#pragma once
// The control's bitmap resources: each holds small pictures beside their
// masks (the mask first, the picture one picture width to its right). A
// picture is put on a context by anding the mask and oring the picture, so
// that what lies around it shows through.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

// The ruler-unit pictures (four rows of 18 by 11), the window-link marks
// (three rows of 15 by 15) and the bottom bar's menu pictures (two of 10 by 10).
inline constexpr std::int32_t kRulerUnitBitmap = 221;
inline constexpr std::int32_t kWindowLinkBitmap = 222;
inline constexpr std::int32_t kBarMenuBitmap = 223;

// Width and height of a bitmap; false for an id the control does not hold.
[[nodiscard]] bool ControlBitmapSize(std::int32_t id, std::int32_t& width, std::int32_t& height);
// Puts the picture whose mask lies at mask (bitmap pixels) with its top-left
// corner at (x, y) of dc; false for an unknown bitmap.
bool DrawBitmapPicture(platform::DeviceContext& dc, std::int32_t id, const platform::WindowRect& mask, std::int32_t x,
                       std::int32_t y);

}  // namespace mavo::ovmavo
