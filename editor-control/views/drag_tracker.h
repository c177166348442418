#pragma once
// The line a drag tracker shows over its window while a ruler marker, split
// box or resize bar is dragged: drawn exclusive-or, so drawing it again takes
// it away. A family says what the drop does (Apply); the ruler's applies
// nothing, the ruler commits itself.

#include <cstdint>

#include "platform/graphics/device_context.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CDragTracker {
 public:
  // Move mask bits: the line may move along x, along y.
  static constexpr std::uint32_t kMoveX = 0x2;
  static constexpr std::uint32_t kMoveY = 0x1;

  explicit CDragTracker(platform::HWND window) : window_(window) {}
  virtual ~CDragTracker();
  CDragTracker(const CDragTracker&) = delete;
  CDragTracker& operator=(const CDragTracker&) = delete;

  // Stores the ends, the mask and the limit (client coordinates; empty for
  // none) and makes the pen; 1, or 0 when no pen could be made.
  [[nodiscard]] virtual int Begin(std::int32_t penWidth, std::uint32_t mask, std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2, const platform::WindowRect& limit);
  virtual void MoveBy(std::int32_t dx, std::int32_t dy);
  // Erases the shown line, clamps the point and draws the line there; 0
  // without a pen or while a drawing runs.
  [[nodiscard]] virtual int Move(std::int32_t x, std::int32_t y);
  virtual void EndAtCurrent();
  // Takes the line away, drops the pen and applies the drop; 0 without a pen.
  virtual int End(std::int32_t x, std::int32_t y);
  virtual void Apply(std::int32_t x, std::int32_t y) = 0;
  // Draws the line while it is hidden, erases it while it is shown.
  virtual void ShowLine();
  virtual void HideLine();
  // With the line hidden: the point clamped becomes current and the line shows.
  void PlaceAndShow(platform::WindowPoint point);

  [[nodiscard]] bool IsRunning() const { return pen_ != 0; }
  [[nodiscard]] bool IsShown() const { return shown_ != 0; }
  [[nodiscard]] platform::WindowPoint Current() const { return current_; }
  platform::HWND Window() const { return window_; }

 protected:
  // The pen a family draws with; 0 when it cannot be made.
  [[nodiscard]] int MakePen(int style, std::int32_t width);
  void DeletePen();
  platform::WindowPoint Clamp(platform::WindowPoint p) const;
  void DrawLine();

  platform::HWND window_;
  std::int32_t busy_ = 0;
  platform::WindowRect limit_;
  platform::WindowPoint start1_;
  platform::WindowPoint start2_;
  platform::GdiObject pen_ = 0;
  std::uint32_t mask_ = 0;
  std::int32_t shown_ = 0;
  platform::WindowPoint current_;
};

// The ruler's tracker: a dotted line across the sheet; its end lets the mouse
// go and applies nothing.
class CRulerDragTracker final : public CDragTracker {
 public:
  using CDragTracker::CDragTracker;
  [[nodiscard]] int Begin(std::int32_t penWidth, std::uint32_t mask, std::int32_t x1, std::int32_t y1,
                          std::int32_t x2, std::int32_t y2, const platform::WindowRect& limit) override;
  int End(std::int32_t x, std::int32_t y) override;
  void Apply(std::int32_t, std::int32_t) override {}
};

}  // namespace mavo::ovmavo
