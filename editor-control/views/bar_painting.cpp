#include "editor-control/views/bar_painting.h"

#include "platform/graphics/device_context.h"

namespace mavo::ovmavo {

void DrawBarLine(platform::DeviceContext& dc, std::uint32_t colour, std::initializer_list<platform::WindowPoint> points) {
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, colour);
  const platform::GdiObject old = dc.SelectObject(pen);
  bool first = true;
  for (const platform::WindowPoint& p : points) {
    if (first) {
      dc.MoveTo(p.x, p.y);
    } else {
      dc.LineTo(p.x, p.y);
    }
    first = false;
  }
  dc.SelectObject(old);
  platform::DeleteGdiObject(pen);
}

}  // namespace mavo::ovmavo
