#include "sgml-lists/common/tagls_drawing.h"

#include "platform/graphics/device_context.h"
#include "platform/window/window_image.h"

namespace mavo::tagls {
namespace {

constexpr std::uint32_t kSystemColourFlag = 0x80000000u;
constexpr std::int32_t kRowFontHeight = 12;
constexpr std::int32_t kNormalWeight = 400;
constexpr std::uint8_t kShiftJisCharSet = 128;

platform::TexFontBlock MakeRowFont() {
  platform::TexFontBlock font;
  font.height = -kRowFontHeight;
  font.weight = kNormalWeight;
  font.charSet = kShiftJisCharSet;
  return font;
}

}  // namespace

std::uint32_t OleColorToColor(std::uint32_t oleColor) {
  if (oleColor & kSystemColourFlag) return platform::GetSysColor(static_cast<int>(oleColor & 0xFF));
  return oleColor & 0x00FFFFFFu;
}

const platform::TexFontBlock& ListTextFont() {
  static const platform::TexFontBlock font = MakeRowFont();
  return font;
}

void DrawFocusFrame(platform::DeviceContext& dc, const platform::WindowRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  // every other pixel of the frame, from the top left
  const auto dot = [&dc](std::int32_t x, std::int32_t y) { dc.InvertRect({x, y, x + 1, y + 1}); };
  for (std::int32_t x = rect.left; x < rect.right; x += 2) {
    dot(x, rect.top);
    if (rect.bottom - 1 > rect.top) dot(x, rect.bottom - 1);
  }
  for (std::int32_t y = rect.top + 2; y < rect.bottom - 1; y += 2) {
    dot(rect.left, y);
    if (rect.right - 1 > rect.left) dot(rect.right - 1, y);
  }
}

}  // namespace mavo::tagls
