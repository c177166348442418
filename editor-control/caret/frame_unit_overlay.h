#pragma once
// The outlines the frame unit draws over the page: one item per frame it
// edits, with the eight handles, and the hit test that tells the pointer's
// press on a frame's body from one on a handle. The control implements it
// over its overlay list; without one no pointer edit can begin.

#include <cstdint>

#include "editor-control/caret/caret_view.h"

namespace mavo::ovmavo {

class FrameUnitOverlay {
 public:
  // Hit codes: 1-3 a frame's body or outline, 4-11 the handles in bit order.
  static constexpr int kFirstHandleCode = 4;
  static constexpr int kLastHandleCode = 11;
  // Handle bits an outline draws: all eight for a frame.
  static constexpr std::int32_t kAllHandles = 0xFF;

  virtual ~FrameUnitOverlay() = default;
  // The overlay on the caret's sheet, made when missing; false when it cannot be.
  [[nodiscard]] virtual bool Make() = 0;
  // Every item and the overlay go.
  virtual void Drop() = 0;
  [[nodiscard]] virtual bool Exists() = 0;
  // An item for the rectangle on the page with the handles (bits); its
  // number, or -1 when it cannot be made.
  [[nodiscard]] virtual int AddItem(std::int32_t page, const PageRect& rect, std::int32_t handles) = 0;
  // The item's rectangle redrawn; false for no such item.
  [[nodiscard]] virtual bool SetItem(int item, std::int32_t page, const PageRect& rect) = 0;
  virtual void RemoveItems() = 0;
  // The handle shown as the active one (0 none).
  virtual void SetActiveHandle(int item, int bit) = 0;
  virtual void Show(bool shown) = 0;
  // The item and hit code at the page point; 0 when nothing is hit.
  [[nodiscard]] virtual int HitTest(std::int32_t page, PagePoint point, int& item) = 0;
};

}  // namespace mavo::ovmavo
