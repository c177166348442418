#pragma once
// The grid of one page as the active pane's grid block describes it, and the
// snapping of a page point to it. Built for one call; the frame, ruled-line
// cell and drawing workers and the caret snap through SnapToGrid.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CGridSettings;
class CTileManager;

class GridGeometry {
 public:
  // Snap modes of an axis; any other value gives the start of the value's cell.
  static constexpr int kNearest = 1;
  static constexpr int kBefore = 2;
  static constexpr int kAfter = 3;
  // The pattern whose cells hold a character box followed by a gap.
  static constexpr std::int32_t kBoxPattern = 3;

  // The grid of the page; without a layout or a page style the defaults stay.
  void Setup(CALayoutManager* layout, const CGridSettings& grid, std::int32_t page);
  // (x, y) moved to a grid position by each axis's mode.
  [[nodiscard]] platform::WindowPoint Snap(std::int32_t x, std::int32_t y, int modeX, int modeY) const;

  std::int32_t pattern = 0;
  std::int32_t originX = 0, originY = 0;
  std::int32_t intervalX = 2000, intervalY = 2000;
  std::int32_t stepX = 500, stepY = 500;
  std::int32_t boxX = 2000, boxY = 2000;
};

// The point snapped to the grid of the tile manager's active pane on the
// page; unchanged without an active pane with settings.
[[nodiscard]] platform::WindowPoint SnapToGrid(const CTileManager* tiles, CALayoutManager* layout, std::int32_t x,
                                               std::int32_t y, std::int32_t page, int modeX, int modeY);

}  // namespace mavo::ovmavo
