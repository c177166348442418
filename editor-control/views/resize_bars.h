#pragma once
// The windows that split and join panes: the split-window base that split
// boxes and resize bars share (the drag protocol: press, move, release, the
// drag cursor), and the 4-pixel resize bars between panes with their move
// rules. A bar is a child of the tile manager's window and goes with it.

#include <cstdint>
#include <memory>

#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {

class CTileManager;

// Window classes: the crossing is on purpose (an up-and-down bar between
// panes one above the other is the "vertical split" window).
inline constexpr char kVerticalSplitWndClass[] = "CTileVerticalSplitWnd";
inline constexpr char kHorizontalSplitWndClass[] = "CTileHorizontalSplitWnd";
// Cursors: up and down (30981), left and right (30980).
inline constexpr std::int32_t kCursorSplitUpDown = 30981;
inline constexpr std::int32_t kCursorSplitLeftRight = 30980;

class CTileSplitWnd : public CTilePane {
 public:
  ~CTileSplitWnd() override;

  [[nodiscard]] std::int32_t Direction() const { return direction_; }
  CTileManager* Manager() const { return manager_; }
  CDragTracker* Tracker() const { return tracker_.get(); }
  // A left press: the drag starts in edit mode 1 when no window waits for painting.
  void BeginDrag(platform::WindowPoint controlPoint);
  // Ends a running drag; apply 1 applies it at the point (control client
  // coordinates; the cursor's position without one), 0 drops it.
  void EndDrag(int apply, const platform::WindowPoint* controlPoint = nullptr);
  // The split windows alive now; the first made registers both window classes.
  [[nodiscard]] static int LiveCount();

 protected:
  CTileSplitWnd(std::int32_t direction, CTileManager* manager);
  [[nodiscard]] virtual std::unique_ptr<CDragTracker> CreateTracker() = 0;
  virtual void SetDragCursor() = 0;
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  virtual void OnLeftButtonUp(platform::WindowPoint point);
  virtual void OnLeftButtonDoubleClick() {}
  virtual void Paint() = 0;
  platform::WindowPoint ToControl(platform::WindowPoint client) const;

  std::int32_t direction_;
  CTileManager* manager_;
  std::unique_ptr<CDragTracker> tracker_;
  std::int32_t savedEditMode_ = 0;
};

class CTileResizeBar : public CTileSplitWnd {
 public:
  // Snaps, limits and moves in control client coordinates.
  [[nodiscard]] virtual platform::WindowRect GetMoveLimits(int includeChildren) const = 0;
  // 1 when moved, 0 when refused (a pane would fall under its minimum size).
  [[nodiscard]] int MoveTo(std::int32_t x, std::int32_t y);
  [[nodiscard]] virtual platform::WindowPoint GetFarPoint() const = 0;
  [[nodiscard]] virtual platform::WindowRect RectForPoint(std::int32_t x, std::int32_t y) const = 0;
  virtual void ResizeNeighbours(const platform::WindowRect& oldRect, const platform::WindowRect& newRect) = 0;
  [[nodiscard]] virtual int CanMove(const platform::WindowRect& oldRect, const platform::WindowRect& newRect) const = 0;
  void DestroyWindowsInside(const platform::WindowRect& rect);
  // A collapsed bar is hidden and goes with the next DestroyHiddenBars.
  void SetCollapsed(int state);
  [[nodiscard]] bool IsCollapsed() const { return collapsed_ != 0; }
  [[nodiscard]] std::int32_t SnapDistance() const { return snap_; }
  // The bar's rectangle in control client coordinates.
  [[nodiscard]] platform::WindowRect Rect() const;

 protected:
  CTileResizeBar(std::int32_t direction, std::int32_t snap, CTileManager* manager)
      : CTileSplitWnd(direction, manager), snap_(snap) {}
  [[nodiscard]] std::unique_ptr<CDragTracker> CreateTracker() override;
  void SetDragCursor() override;
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  void OnLeftButtonUp(platform::WindowPoint point) override;
  void OnLeftButtonDoubleClick() override;
  void Paint() override;

  std::int32_t collapsed_ = 0;
  platform::WindowPoint downPoint_;
  std::int32_t snap_;
};

// Between panes one above the other; moves up and down.
class CHorizontalResizeBar final : public CTileResizeBar {
 public:
  explicit CHorizontalResizeBar(CTileManager* manager) : CTileResizeBar(0, 32, manager) {}
  [[nodiscard]] platform::WindowRect GetMoveLimits(int includeChildren) const override;
  [[nodiscard]] platform::WindowPoint GetFarPoint() const override;
  [[nodiscard]] platform::WindowRect RectForPoint(std::int32_t x, std::int32_t y) const override;
  void ResizeNeighbours(const platform::WindowRect& oldRect, const platform::WindowRect& newRect) override;
  [[nodiscard]] int CanMove(const platform::WindowRect& oldRect, const platform::WindowRect& newRect) const override;
};

// Between panes side by side; moves left and right.
class CVerticalResizeBar final : public CTileResizeBar {
 public:
  explicit CVerticalResizeBar(CTileManager* manager) : CTileResizeBar(1, 64, manager) {}
  [[nodiscard]] platform::WindowRect GetMoveLimits(int includeChildren) const override;
  [[nodiscard]] platform::WindowPoint GetFarPoint() const override;
  [[nodiscard]] platform::WindowRect RectForPoint(std::int32_t x, std::int32_t y) const override;
  void ResizeNeighbours(const platform::WindowRect& oldRect, const platform::WindowRect& newRect) override;
  [[nodiscard]] int CanMove(const platform::WindowRect& oldRect, const platform::WindowRect& newRect) const override;
};

// The line of a bar drag, drawn on the control; its drop moves the bar.
class CResizeBarTracker final : public CDragTracker {
 public:
  CResizeBarTracker(platform::HWND control, CTileResizeBar& bar);
  [[nodiscard]] int Start();
  void Apply(std::int32_t x, std::int32_t y) override;

 private:
  std::int32_t axis_;
  CTileResizeBar& bar_;
};

// The resize bar of a window; null for any other window.
CTileResizeBar* ResizeBarOf(platform::HWND window);

}  // namespace mavo::ovmavo
