#pragma once
// What the figure frames ask of the page layout: the area a figure goes into
// (the column under a point, the area of a kind, an area by its reference),
// whether that area takes a frame at a point, and the placing and removal of
// a figure's area. The control answers from its layout.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// Five values naming a layout area: kind, owner and three ids.
struct FigureAreaRef {
  std::int32_t kind = 0;
  std::int32_t owner = 0;
  std::int32_t id1 = 0;
  std::int32_t id2 = 0;
  std::int32_t id3 = 0;
  [[nodiscard]] bool IsEmpty() const { return kind == 0 && owner == 0 && id1 == 0 && id2 == 0 && id3 == 0; }
};

// An area found on a page, with its content rectangle in page coordinates.
struct FigureArea {
  std::int32_t page = 0;
  FigureAreaRef ref;
  platform::WindowRect content{};
  bool vertical = false;
};

class FigureLayout {
 public:
  virtual ~FigureLayout() = default;
  // The page the figures are drawn on.
  [[nodiscard]] virtual std::int32_t CurrentPage() const = 0;
  // The text column under the page point; false without one.
  [[nodiscard]] virtual bool ColumnAtPoint(std::int32_t page, std::int32_t x, std::int32_t y, FigureArea& out) = 0;
  // The first area of that kind (and owner) on the page; false without one.
  [[nodiscard]] virtual bool AreaOfKind(std::int32_t page, std::int32_t kind, std::int32_t owner,
                                        FigureArea& out) = 0;
  // The area with the reference on the page; false without one.
  [[nodiscard]] virtual bool AreaByRef(std::int32_t page, const FigureAreaRef& ref, FigureArea& out) = 0;
  // False only below the end of an area whose last line is a break line.
  [[nodiscard]] virtual bool AcceptsFrameAt(const FigureArea& area, std::int32_t x, std::int32_t y) = 0;
  // The figure's area placed in the area at the page rectangle, made when the
  // frame has none yet; 0 when it cannot be.
  [[nodiscard]] virtual int PlaceFigure(std::int32_t frameId, const FigureArea& area,
                                        const platform::WindowRect& rect) = 0;
  // The figure's area taken off the layout; 0 when it had none.
  [[nodiscard]] virtual int RemoveFigure(std::int32_t frameId) = 0;
  // The area that shows the frame; false when it is not laid out.
  [[nodiscard]] virtual bool AreaOfFrame(std::int32_t frameId, FigureArea& out) = 0;
};

}  // namespace mavo::ovmavo
