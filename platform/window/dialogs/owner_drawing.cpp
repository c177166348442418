/*
 * Supplies one shared dialog font, built on first use, and draws the focus frame as one-pixel
 * inversions, touching no pixel twice within a call.
 */
#include "platform/window/dialogs/owner_drawing.h"

#include "platform/graphics/device_context.h"

namespace mavo::platform {
namespace {

constexpr std::int32_t kDialogFontHeight = 12;
constexpr std::int32_t kNormalWeight = 400;
constexpr std::uint8_t kShiftJisCharSet = 128;

TexFontBlock MakeDialogFont() {
  TexFontBlock font;
  font.height = -kDialogFontHeight;
  font.weight = kNormalWeight;
  font.charSet = kShiftJisCharSet;
  return font;
}

}  // namespace

const TexFontBlock& DialogTextFont() {
  static const TexFontBlock font = MakeDialogFont();
  return font;
}

void DrawFocusRect(DeviceContext& dc, const WindowRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const auto dot = [&dc](std::int32_t x, std::int32_t y) { dc.InvertRect({x, y, x + 1, y + 1}); };
  for (std::int32_t x = rect.left; x < rect.right; x += 2) {
    dot(x, rect.top);
    // In a one-pixel-high rect both rows coincide, and a second inversion would erase the first.
    if (rect.bottom - 1 > rect.top) dot(x, rect.bottom - 1);
  }
  // Skips the corner rows already dotted: {0, 0, 5, 5} gets x 0, 2, 4 on rows 0 and 4, then y 2 on
  // columns 0 and 4.
  for (std::int32_t y = rect.top + 2; y < rect.bottom - 1; y += 2) {
    dot(rect.left, y);
    if (rect.right - 1 > rect.left) dot(rect.right - 1, y);
  }
}

}  // namespace mavo::platform
