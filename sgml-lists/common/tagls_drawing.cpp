/*
 * Resolves container colours for drawing: 0x8000000F becomes system colour 15, while 0x02123456
 * just loses its top byte and gives 0x123456.
 */
#include "sgml-lists/common/tagls_drawing.h"

#include "platform/window/window_image.h"

namespace mavo::tagls {
namespace {

constexpr std::uint32_t kSystemColourFlag = 0x80000000u;

}  // namespace

std::uint32_t OleColorToColor(std::uint32_t oleColor) {
  if (oleColor & kSystemColourFlag) return platform::GetSysColor(static_cast<int>(oleColor & 0xFF));
  return oleColor & 0x00FFFFFFu;
}

}  // namespace mavo::tagls
