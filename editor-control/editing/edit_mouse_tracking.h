#pragma once
// The mouse tracker's per-button records (presses, double clicks, drags) and
// what the pointer tracking needs of the caret engine and the view.

#include <cstdint>

#include "editor-control/common/geometry_helpers.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

struct MouseButtonRecord {
  // States.
  static constexpr int kUp = 0;
  static constexpr int kPressed = 1;
  static constexpr int kReleased = 2;
  static constexpr int kDoubleClick = 3;
  int state = kUp;
  int previousState = kUp;
  Point pointer;
  std::uint32_t time = 0;
  std::uint32_t timeOffset = 0;
  bool dragging = false;
  platform::HWND window{};
};

// Event codes of CEditMouse::OnButtonEvent.
namespace mouse_events {
inline constexpr int kPress = 1;
inline constexpr int kRelease = 2;
inline constexpr int kMove = 4;
inline constexpr int kReset = 0;
}  // namespace mouse_events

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
