#include "editor-control/views/grid_geometry.h"

#include <algorithm>
#include <utility>

#include "editor-control/common/checked_math.h"
#include "editor-control/common/geometry_helpers.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/text_part.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

// The grid counts in lines and characters of the page's text grid.
constexpr std::int32_t kPitchUnit = 3;
constexpr std::int32_t kDefaultInterval = 2000;

// A step is a whole part of its cell; a divide larger than the cell would make it 0.
std::int32_t StepOf(std::int32_t interval, std::int32_t divisor) {
  return std::max(divisor > 1 ? interval / divisor : interval, 1);
}

std::int64_t BoxOffset(std::int64_t r, std::int64_t k, std::int64_t g, int mode) {
  switch (mode) {
    case GridGeometry::kNearest:
      if (r < k / 2) return 0;
      return r >= k + (g - k) / 2 ? g : k;
    case GridGeometry::kBefore:
      if (r < 1) return k - g;
      return r <= k ? 0 : k;
    case GridGeometry::kAfter:
      if (r < k) return k;
      return r < g ? g : k + g;
    default: return 0;
  }
}

std::int64_t StepOffset(std::int64_t r, std::int64_t t, int mode) {
  switch (mode) {
    case GridGeometry::kNearest: return t * ((r + t / 2) / t);
    case GridGeometry::kBefore: return r == 0 ? -t : t * ((r - 1) / t);
    case GridGeometry::kAfter: return t * ((r + t) / t);
    default: return 0;
  }
}

std::int32_t SnapAxis(std::int64_t value, std::int64_t origin, std::int64_t interval, std::int64_t step,
                      std::int64_t box, bool boxes, int mode) {
  // The cell base steps back a whole number of cells until it lies at or before the value.
  std::int64_t base = origin;
  if (value < base) base -= (base - value + interval - 1) / interval * interval;
  const std::int64_t cells = (value - base) / interval;
  const std::int64_t r = (value - base) % interval;
  const std::int64_t offset = boxes ? BoxOffset(r, box, interval, mode) : StepOffset(r, step, mode);
  return ClampToInt32(base + offset + interval * cells);
}

}  // namespace

void GridGeometry::Setup(CALayoutManager* layout, const CGridSettings& grid, std::int32_t page) {
  *this = GridGeometry{};
  pattern = grid.pattern;
  CTextPart* style = layout ? layout->GetPageStyle(page) : nullptr;
  if (!style) return;
  const bool vertical = style->IsVertical();
  const bool pitched = grid.unit == kPitchUnit;

  AreaRect area;
  const bool fromBody = pattern == kBoxPattern || grid.adjustMargin == 1;
  if (fromBody ? layout->GetBodyRect(page, area) : layout->GetPageRect(page, area)) {
    originX = vertical ? area.right : area.left;
    originY = area.top;
  }

  std::int64_t x = pitched ? std::int64_t{grid.lcHInterval} * style->GetCharPitch() : grid.hInterval;
  std::int64_t y = pitched ? std::int64_t{grid.lcVInterval} * style->GetDocLinePitch() : grid.vInterval;
  if (vertical) std::swap(x, y);
  if (x < 1 || y < 1 || x > INT32_MAX || y > INT32_MAX) x = y = kDefaultInterval;
  intervalX = static_cast<std::int32_t>(x);
  intervalY = static_cast<std::int32_t>(y);

  std::int32_t divideX = 1, divideY = 1;
  if (!pitched) {
    divideX = grid.hSnapDivide;
    divideY = grid.vSnapDivide;
  } else if (pattern != kBoxPattern) {
    divideX = grid.lcHSnapDivide;
    divideY = grid.lcVSnapDivide;
  }
  if (vertical) std::swap(divideX, divideY);
  stepX = StepOf(intervalX, divideX);
  stepY = StepOf(intervalY, divideY);

  const std::int64_t size = style->GetPageCharSize();
  const std::int64_t across = size * std::max(grid.lcHInterval, 1) / 2;
  const std::int64_t down = size * std::max(grid.lcVInterval, 1);
  boxX = ClampToInt32(vertical ? down : across);
  boxY = ClampToInt32(vertical ? across : down);
}

platform::WindowPoint GridGeometry::Snap(std::int32_t x, std::int32_t y, int modeX, int modeY) const {
  const bool boxes = pattern == kBoxPattern;
  return {SnapAxis(x, originX, std::max(intervalX, 1), std::max(stepX, 1), boxX, boxes, modeX),
          SnapAxis(y, originY, std::max(intervalY, 1), std::max(stepY, 1), boxY, boxes, modeY)};
}

platform::WindowPoint SnapToGrid(const CTileManager* tiles, CALayoutManager* layout, std::int32_t x, std::int32_t y,
                                 std::int32_t page, int modeX, int modeY) {
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!settings) return {x, y};
  GridGeometry geometry;
  geometry.Setup(layout, settings->grid, page);
  return geometry.Snap(x, y, modeX, modeY);
}

}  // namespace mavo::ovmavo
