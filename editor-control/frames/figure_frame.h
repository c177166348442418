#pragma once
// The frame of one figure item: the item's rectangle (in figure coordinates),
// the group it joined and where it stands in the area that shows it.

#include <cstdint>

#include "editor-control/frames/frame.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CFigureFrame : public CFrame {
 public:
  CFigureFrame(std::int32_t id, const platform::WindowRect& rect) : CFrame(kFigure, id), rect_(rect) {}

  const platform::WindowRect& Rect() const { return rect_; }
  void SetRect(const platform::WindowRect& rect) { rect_ = rect; }
  // The size the layout gives the frame: the item's extent less its last unit.
  [[nodiscard]] std::int32_t Width() const { return rect_.right - rect_.left - 1; }
  [[nodiscard]] std::int32_t Height() const { return rect_.bottom - rect_.top - 1; }
  [[nodiscard]] std::int32_t Group() const { return group_; }
  void SetGroup(std::int32_t group) { group_ = group; }

 private:
  platform::WindowRect rect_;
  std::int32_t group_ = 0;
};

}  // namespace mavo::ovmavo
