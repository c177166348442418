#pragma once
// The split line: a tracker that shows where a pane will be split while a
// split box is dragged or an interactive split runs, the transparent window
// it is drawn on over the panes, and the window that takes the mouse during
// an interactive split. The split box itself lies in a pane's bottom or
// right bar.

#include <cstdint>
#include <memory>

#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/resize_bars.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileManager;

// The interactive split's side of the window over the control (control client coordinates).
class SplitMouseSink {
 public:
  virtual ~SplitMouseSink() = default;
  virtual void OnSplitLeftDown(platform::WindowPoint point) = 0;
  virtual void OnSplitMouseMove(platform::WindowPoint point) = 0;
  virtual void OnSplitLeftUp(platform::WindowPoint point) = 0;
  virtual void OnSplitRightDown(platform::WindowPoint point) = 0;
};

// The id of the split wrapper and absorber windows.
inline constexpr std::int32_t kSplitOverlayId = 0xFFFF;
// The host is asked with this message when a split is refused.
inline constexpr std::int32_t kMessageSplitRefused = 16845852;
inline constexpr std::int32_t kButtonSetOk = 1;

class CSplitTracker final : public CDragTracker {
 public:
  // Snap modes: a mouse drag from a split box, and the interactive split.
  static constexpr std::int32_t kSnapDrag = 1;
  static constexpr std::int32_t kSnapClamp = 2;

  // axis 1: the line moves along x (a split at x); 0 along y.
  CSplitTracker(std::int32_t axis, CTileManager& manager, CTileChild* target);
  ~CSplitTracker() override;

  void SetSnapMode(std::int32_t mode) { snapMode_ = mode; }
  // Makes the windows over the control and begins the line over the target
  // pane; 0 when the line cannot be drawn.
  [[nodiscard]] int Start();
  [[nodiscard]] int Move(std::int32_t x, std::int32_t y) override;
  void ShowLine() override;
  void HideLine() override;
  [[nodiscard]] bool HitTestLine(std::int32_t x, std::int32_t y) const;
  // The line goes over another pane at the point; answers whether the target changed.
  bool Retarget(CTileChild* pane, std::int32_t x, std::int32_t y);
  bool RetargetHere(CTileChild* pane) { return Retarget(pane, current_.x, current_.y); }
  void Apply(std::int32_t x, std::int32_t y) override;

  [[nodiscard]] std::int32_t Axis() const { return axis_; }
  CTileChild* Target() const { return target_; }
  // The window that takes the mouse over the control; null once the split applied.
  platform::HWND Absorber() const { return absorber_; }
  // The pane the split made; null until then.
  CTileChild* Result() const { return result_; }
  // The target pane's client rectangle in control client coordinates.
  [[nodiscard]] platform::WindowRect GetLimitRect() const;

 private:
  void GetLineEnds(platform::WindowPoint& p1, platform::WindowPoint& p2) const;
  [[nodiscard]] int BeginOverTarget();
  void DestroyOverlays();

  std::int32_t axis_;
  CTileManager& manager_;
  CTileChild* target_;
  std::int32_t retargeted_ = 0;
  CTileChild* result_ = nullptr;
  platform::HWND wrapper_;
  platform::HWND absorber_;
  std::int32_t snapMode_ = kSnapDrag;
  platform::HWND controlWindow_;
};

// The box in a pane's bottom bar (direction 0: splits at x) or right bar
// (direction 1: splits at y). Its window is a child of the bar.
class CTileSplitBox final : public CTileSplitWnd {
 public:
  CTileSplitBox(std::int32_t direction, CTileManager* manager, CTileChild* pane)
      : CTileSplitWnd(direction, manager), pane_(pane) {}
  // The box's window at a bar point: 8 pixels across the bar's length.
  static CTileSplitBox* Create(std::int32_t direction, CTileManager* manager, platform::HWND hostBar,
                               platform::WindowPoint topLeft, std::int32_t id);
  CTileChild* PaneOf() const { return pane_; }

 protected:
  [[nodiscard]] std::unique_ptr<CDragTracker> CreateTracker() override;
  void SetDragCursor() override;
  void OnLeftButtonDoubleClick() override;
  void Paint() override;

 private:
  CTileChild* pane_;
};

}  // namespace mavo::ovmavo
