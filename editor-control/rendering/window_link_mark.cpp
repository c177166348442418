#include "editor-control/rendering/window_link_mark.h"

#include "editor-control/rendering/control_bitmaps.h"
#include "platform/graphics/device_context.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kOrigin = 3;
constexpr std::int32_t kSize = 15;
constexpr std::int32_t kRowStep = 16;

}  // namespace

void DrawWindowLinkMark(platform::DeviceContext& dc, std::int32_t state) {
  if (state < 0 || state > 3) return;
  // States 0 and 1 share the first row.
  const std::int32_t y = (state < 2 ? 0 : state - 1) * kRowStep;
  static_cast<void>(DrawBitmapPicture(dc, kWindowLinkBitmap, {0, y, kSize, y + kSize}, kOrigin, kOrigin));  // the bitmap is the control's own
}

}  // namespace mavo::ovmavo
