#pragma once
// The mouse tracker's per-button records (presses, double clicks, drags) and
// what the pointer tracking needs of the caret engine and the view.

#include <cstdint>

#include "editor-control/common/geometry_helpers.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// The click count of one button: presses, the double-click message, moves
// and the release, counted by CountClick.
struct ClickCount {
  // States.
  static constexpr int kUp = 0;
  static constexpr int kPressed = 1;
  static constexpr int kDoubleClicked = 2;
  static constexpr int kTripleClick = 3;
  int state = kUp;
  int previousState = kUp;
  // Where the last press or double click fell.
  Point pointer;
  std::uint32_t time = 0;
  // Milliseconds spent handling the last double click; not held against the third press.
  std::uint32_t timeOffset = 0;
  bool dragging = false;
};

struct MouseButtonRecord : ClickCount {
  platform::HWND window{};
};

// Event codes of CEditMouse::OnButtonEvent and ClickTracker::OnEvent.
namespace mouse_events {
inline constexpr int kPress = 1;
inline constexpr int kDoubleClick = 2;
inline constexpr int kMove = 4;
// Any other code.
inline constexpr int kRelease = 0;
}  // namespace mouse_events

// What the count needs of the system at the moment of the event.
struct ClickClock {
  std::uint32_t now = 0;
  std::uint32_t doubleClickTime = 0;
  // The click rectangle's width and height.
  Point size;
};

// The point lies in the click rectangle of the last press: the rectangle's
// size centred there (halves rounded toward zero), right and bottom edges out.
[[nodiscard]] bool InClickRect(const ClickCount& count, Point point, Point size);
// One event of the shared counting rule; a press after a double click in the
// rectangle and in time (the handling time not counted) is a triple click,
// never after a drag.
void CountClick(ClickCount& count, int event, Point point, const ClickClock& clock);

class EditMouseHost {
 public:
  virtual ~EditMouseHost() = default;
  // ---- The system ----
  [[nodiscard]] virtual std::uint32_t TickCount() = 0;
  [[nodiscard]] virtual std::uint32_t DoubleClickTime() = 0;
  // The double-click rectangle's width and height.
  [[nodiscard]] virtual Point DoubleClickSize() = 0;
  [[nodiscard]] virtual bool WindowExists(platform::HWND window) = 0;
  // ---- The caret engine ----
  virtual void DispatchClick(int button, const MouseButtonRecord& record, std::uint32_t flags) = 0;
  [[nodiscard]] virtual bool IsEngineBusy() = 0;
  [[nodiscard]] virtual int GetFunctionMode() = 0;
  // A pending press action is completed (buttons reset, capture released, the action run); false without one.
  [[nodiscard]] virtual bool CompletePendingAction() = 0;
  // The running drag handler takes the point; false when none runs.
  [[nodiscard]] virtual bool FeedDragHandler(Point point) = 0;
  [[nodiscard]] virtual bool HasDragHandler() = 0;
  // The range-selection drag takes the point.
  [[nodiscard]] virtual bool FeedRangeDrag(Point point) = 0;
  // The sheet's own pointer handler (function mode 2).
  [[nodiscard]] virtual bool FeedSheet(Point point) = 0;
  // A frame move runs that may not scroll: it is told to stop.
  [[nodiscard]] virtual bool IsUnscrollableFrameMove() = 0;
  virtual void StopFrameMove() = 0;
  // ---- The view ----
  // The client rectangle of the active pane's sheet; false without one.
  [[nodiscard]] virtual bool GetSheetClientRect(Rect& out) = 0;
  virtual void StartAutoScroll(platform::HWND window, Point point) = 0;
  virtual void ReleaseCapture() = 0;
  // The window's own pointer handler.
  [[nodiscard]] virtual bool FeedWindow(platform::HWND window, Point point, std::uint32_t flags) = 0;
};

}  // namespace mavo::ovmavo
