#include "editor-control/rendering/window_link_mark.h"

#include "platform/graphics/device_context.h"

namespace mavo::ovmavo {
namespace {

// Drawn in place of the mark pictures: a bar with an arrow head at each end,
// across for direction 0 and up and down for direction 1.
constexpr std::int32_t kOrigin = 3;
constexpr std::int32_t kSize = 15;
constexpr std::uint32_t kMarkColour = 0x000000;

void Line(platform::DeviceContext& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

void Across(platform::DeviceContext& dc) {
  const std::int32_t y = kOrigin + kSize / 2, left = kOrigin + 2, right = kOrigin + kSize - 2;
  Line(dc, left, y, right, y);
  Line(dc, left, y, left + 3, y - 3);
  Line(dc, left, y, left + 3, y + 3);
  Line(dc, right - 1, y, right - 4, y - 3);
  Line(dc, right - 1, y, right - 4, y + 3);
}

void UpAndDown(platform::DeviceContext& dc) {
  const std::int32_t x = kOrigin + kSize / 2, top = kOrigin + 2, bottom = kOrigin + kSize - 2;
  Line(dc, x, top, x, bottom);
  Line(dc, x, top, x - 3, top + 3);
  Line(dc, x, top, x + 3, top + 3);
  Line(dc, x, bottom - 1, x - 3, bottom - 4);
  Line(dc, x, bottom - 1, x + 3, bottom - 4);
}

}  // namespace

void DrawWindowLinkMark(platform::DeviceContext& dc, std::int32_t state) {
  if (state < 1 || state > 3) return;
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, kMarkColour);
  const platform::GdiObject old = dc.SelectObject(pen);
  if (state & 1) Across(dc);
  if (state & 2) UpAndDown(dc);
  dc.SelectObject(old);
  platform::DeleteGdiObject(pen);
}

}  // namespace mavo::ovmavo
