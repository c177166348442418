#include "editor-control/views/drag_tracker.h"

#include "platform/graphics/device_context.h"

namespace mavo::ovmavo {

void CDragTracker::DrawLine() {
  auto dc = platform::DeviceContext::ForWindow(window_);
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, 0xFFFFFF);
  const platform::GdiObject old = dc->SelectObject(pen);
  dc->SetROP2(platform::kMixXorPen);
  dc->MoveTo(from_.x, from_.y);
  dc->LineTo(to_.x, to_.y);
  dc->SelectObject(old);
  platform::DeleteGdiObject(pen);
}

void CDragTracker::ShowLine() {
  if (!shown) DrawLine();
}

void CDragTracker::HideLine() {
  if (shown) DrawLine();
}

}  // namespace mavo::ovmavo
