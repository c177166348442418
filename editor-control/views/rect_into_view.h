#pragma once
// Scrolling an editing sheet so that a rectangle of the document can be seen:
// centred in the sheet (a frame), or beside a window that lies over the sheet
// (a text range the caret engine shows), moving the view as little as it can.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTilePane;
class CTileSheet;
struct DrawHint;

// One part of the sheet window beside a covering window (screen coordinates)
// and the scroll (pixels) that would centre a target there.
class FreeAreaCandidate {
 public:
  virtual ~FreeAreaCandidate() = default;
  // dx, dy := the scroll the sheet allows towards centring target in the area.
  virtual void ComputeScroll(CTileSheet& sheet, const platform::WindowRect& target);

  platform::WindowRect area;
  std::int32_t dx = 0;
  std::int32_t dy = 0;

 protected:
  explicit FreeAreaCandidate(const platform::WindowRect& free) : area(free) {}
};

// Above, below, left of and right of the covering rectangle, in that order.
std::array<std::unique_ptr<FreeAreaCandidate>, 4> MakeFreeAreaCandidates(const platform::WindowRect& window,
                                                                         const platform::WindowRect& covering);

// 0 when the pane is no editing sheet; rect in the sheet's client coordinates.
[[nodiscard]] int CenterRectInSheet(CTilePane* pane, const platform::WindowRect& rect);
// rect in the coordinates of the hint's page; 1 when it can be seen beside the
// covering rectangle (screen coordinates) afterwards, 0 when no free area can
// show it (the view stays).
[[nodiscard]] int ScrollRectIntoFreeArea(const platform::WindowRect& covering, CTileSheet& sheet,
                                         const platform::WindowRect& rect, const DrawHint& hint);

}  // namespace mavo::ovmavo
