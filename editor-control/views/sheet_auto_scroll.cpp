// The middle button's auto-scroll on a sheet: the anchor where it went down,
// a step toward the pointer that grows faster the farther the pointer is,
// and the cursor that shows the direction.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/tile_windows.h"
#include "platform/graphics/device_context.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// Closer to the anchor than this the sheet stands still.
constexpr std::int32_t kDeadZone = 4;
// Whole pixels make both limits cover distances 0 to 4: there the neutral cursor shows and no step
// runs, so the two values have to change together.
constexpr std::int32_t kNeutralZone = 5;
// Time per pixel: 300 ms at the anchor, a thirtieth of it 60 pixels away.
constexpr double kSlowestStepMs = 300.0;
// The time is 300 / 30^(distance / 60), cut to whole milliseconds: 225 at 5 pixels, 54 at 30, 10
// at 60, and 0 from 101 pixels on.
constexpr double kSpeedBase = 30.0;
constexpr double kSpeedDistance = 60.0;
constexpr std::uint32_t kShortestInterval = 10;
// The anchor mark, centred on the anchor.
constexpr std::int32_t kMarkSize = 28;
// Cursors of the auto-scroll (module resources).
constexpr std::int32_t kCursorLeft = 291;
constexpr std::int32_t kCursorNeutralAcross = 292;
constexpr std::int32_t kCursorUp = 293;
constexpr std::int32_t kCursorDown = 294;
constexpr std::int32_t kCursorNeutral = 295;
constexpr std::int32_t kCursorRight = 296;

}  // namespace

// Only the scrolling axis counts. With the anchor at (100, 100) and the pointer at (180, 130) the
// distance is 80 on a right-to-left sheet, else 30.
std::int32_t CTileSheet::AutoScrollDistance(WindowPoint point) const {
  return IsRightToLeft() ? std::abs(point.x - anchor_.x) : std::abs(point.y - anchor_.y);
}

std::int32_t CTileSheet::GetAutoScrollCursor(WindowPoint point) const {
  const bool across = IsRightToLeft();
  if (AutoScrollDistance(point) < kNeutralZone) return across ? kCursorNeutralAcross : kCursorNeutral;
  if (across) return point.x < anchor_.x ? kCursorLeft : kCursorRight;
  return point.y < anchor_.y ? kCursorUp : kCursorDown;
}

// Inverting the same square twice restores the pixels, so one method both draws and removes the
// mark; anchor_ must not change between the two calls.
void CTileSheet::ToggleAnchorMark() {
  if (auto dc = platform::DeviceContext::ForWindow(Window())) {
    dc->InvertRect({anchor_.x - kMarkSize / 2, anchor_.y - kMarkSize / 2, anchor_.x + kMarkSize / 2,
                    anchor_.y + kMarkSize / 2});
  }
  anchorMarkShown_ = !anchorMarkShown_;
}

void CTileSheet::AutoScrollStep(WindowPoint point) {
  static_cast<void>(platform::KillTimer(Window(), kAutoScrollTimer));  // none may run yet
  // Zero means that no timer is pending. It is set before the dead-zone return, so the next mouse
  // move can try a step again.
  autoScrollInterval_ = 0;
  platform::SetCursorShape(GetAutoScrollCursor(point));
  const std::int32_t distance = AutoScrollDistance(point);
  if (distance <= kDeadZone) return;
  const double t = kSlowestStepMs / std::pow(kSpeedBase, distance / kSpeedDistance);
  const std::uint32_t tMs = static_cast<std::uint32_t>(t);
  WindowPoint page, line;
  GetScrollSteps(line, page);
  std::int32_t pixels = 1;
  std::uint32_t interval = kShortestInterval;
  // When the last step took longer than the time for one pixel, the lag is made up in pixels: at
  // 10 ms per pixel a 35 ms step gives 3, capped at page.y. A time of 0 would divide by zero and
  // takes the cap directly.
  if (tMs < lastStepDuration_) {
    pixels = tMs == 0 ? page.y : static_cast<std::int32_t>(std::min<std::uint32_t>(page.y, lastStepDuration_ / tMs));
  } else {
    // The time already spent scrolling comes off the wait: 54 ms less a 20 ms step leaves 34. The
    // branch ensures that the unsigned difference cannot wrap.
    interval = std::max(tMs - lastStepDuration_, kShortestInterval);
  }
  const std::uint32_t start = platform::GetTickCount();
  const bool back = IsRightToLeft() ? point.x < anchor_.x : point.y < anchor_.y;
  AutoScrollBy(pixels, back, distance);
  lastStepDuration_ = platform::GetTickCount() - start;
  // The interval is stored only when the timer started; after a refusal it stays 0 and the next
  // mouse move steps instead.
  if (platform::SetTimer(Window(), kAutoScrollTimer, interval) != 0) autoScrollInterval_ = interval;
}

void CTileSheet::AutoScrollBy(std::int32_t pixels, bool back, std::int32_t) {
  WindowPoint at = GetScrollPosition();
  std::int32_t& along = IsRightToLeft() ? at.x : at.y;
  along = back ? ClampedSub(along, pixels) : ClampedAdd(along, pixels);
  SetScrollPosition(at.x, at.y, this);
}

void CTileSheet::EndAutoScroll() {
  static_cast<void>(platform::KillTimer(Window(), kAutoScrollTimer));  // none may run
  autoScrollInterval_ = 0;
  if (anchorMarkShown_) ToggleAnchorMark();
  middleDown_ = false;
  // With no duration carried over, the next scroll begins with a single pixel.
  lastStepDuration_ = 0;
  if (platform::GetCapture() == Window()) static_cast<void>(platform::ReleaseCapture());  // held by this sheet
}

bool CTileSheet::OnAutoScrollMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam) {
  const WindowPoint point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
  switch (message) {
    case platform::WM_MBUTTONDOWN:
      // A press while this sheet already holds the capture must not move the anchor.
      if (platform::GetCapture() == Window()) return true;
      middleDown_ = true;
      anchor_ = point;
      return true;
    case platform::WM_MBUTTONUP:
      if (middleDown_) EndAutoScroll();
      return true;
    case platform::WM_MBUTTONDBLCLK: return true;
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONDBLCLK: return middleDown_;  // ignored while the middle button scrolls
    case platform::WM_RBUTTONUP:
    case platform::WM_LBUTTONUP:
      if (!middleDown_) return false;
      EndAutoScroll();
      return true;
    case platform::WM_MOUSEMOVE:
      if (!middleDown_) return false;
      // The button came up without this sheet hearing of it, so the move ends the scroll.
      if (!(wParam & platform::MK_MBUTTON)) {
        EndAutoScroll();
        return true;
      }
      if (!platform::GetCapture()) platform::SetCapture(Window());
      // Moves act only while no timer is pending; the mark has to be drawn before the step, which
      // may set the interval.
      if (autoScrollInterval_ == 0 && !anchorMarkShown_) ToggleAnchorMark();
      if (autoScrollInterval_ == 0) AutoScrollStep(point);
      return true;
    default: return false;
  }
}

}  // namespace mavo::ovmavo
