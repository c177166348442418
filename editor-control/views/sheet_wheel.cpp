// The mouse wheel on a sheet: notches gathered into whole steps that scroll
// along the axis the papers are stacked on, or zoom with Ctrl.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

// One notch of the wheel.
constexpr std::int32_t kNotch = 120;
constexpr std::uint16_t kScrollPaperBack = 256;
constexpr std::uint16_t kScrollPaperForward = 257;
// Zoom steps of the wheel and the range it keeps to, percent.
constexpr std::int32_t kWheelZoomStep = 20;
constexpr std::int32_t kWheelZoomMin = 25;
constexpr std::int32_t kWheelZoomMax = 800;

}  // namespace

void CTileSheet::OnMouseWheel(std::uint32_t flags, std::int32_t delta) {
  inWheel_ = true;
  if (platform::GetCapture() || (flags & platform::MK_SHIFT)) {
    inWheel_ = false;
    return;
  }
  // Turned towards the user the accumulator grows.
  const std::int32_t accumulator = std::clamp(ClampedSub(wheelAccumulator_, delta), -0x7FFF, 0x7FFF);
  wheelAccumulator_ = static_cast<std::int16_t>(accumulator);
  if (std::abs(accumulator) >= kNotch) {
    if (flags & platform::MK_CONTROL) {
      WheelZoom(accumulator);
    } else {
      WheelScroll(accumulator);
    }
    wheelAccumulator_ = static_cast<std::int16_t>(accumulator % kNotch);
  }
  inWheel_ = false;
}

void CTileSheet::WheelScroll(std::int32_t accumulator) {
  const std::int32_t lines = platform::GetWheelScrollLines();
  const bool vertical = !IsRightToLeft();
  if (lines == -1) {
    OnScroll(vertical, accumulator > 0 ? kScrollPaperForward : kScrollPaperBack, 0, platform::HWND());
    return;
  }
  const std::int64_t units = (std::int64_t{lines} + std::abs(accumulator) / kNotch - 1) * wheelLineHeight_;
  const platform::WindowPoint pixels = ToDeviceSize({ClampToInt32(units), ClampToInt32(units)});
  platform::WindowPoint at = GetScrollPosition();
  const std::int32_t step = accumulator > 0 ? (vertical ? pixels.y : pixels.x) : -(vertical ? pixels.y : pixels.x);
  if (vertical) {
    at.y = ClampedAdd(at.y, step);
  } else {
    at.x = ClampedSub(at.x, step);
  }
  SetScrollPosition(at.x, at.y, this);
}

// The zoom of the pane's current screen, one step a notch; the caret is not
// kept in view yet (that belongs with the zoom rectangle of the page-image sheet).
void CTileSheet::WheelZoom(std::int32_t accumulator) {
  CTileChild* pane = Pane();
  if (!pane || !pane->HasPacket() || !pane->Packet().Settings()) return;
  ViewSettings settings = *pane->Packet().Settings();
  const std::int32_t zoom = settings.Current().zoom;
  const std::int32_t next = std::clamp(accumulator < 0 ? ClampedAdd(zoom, kWheelZoomStep)
                                                       : ClampedSub(zoom, kWheelZoomStep),
                                       kWheelZoomMin, kWheelZoomMax);
  if (next == zoom) return;
  settings.SetZoom(next, kSelectCurrent);
  settings.SetImageZoomCode(0, kSelectCurrent);
  std::unique_ptr<CVantViewPacket> copy = pane->Packet().Clone();
  if (!copy) return;
  copy->SetViewSettings(settings);
  pane->ApplyViewPacket(*copy);
}

}  // namespace mavo::ovmavo
