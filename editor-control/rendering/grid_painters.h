#pragma once
// The grid over a page of the page image (lines, crosses, dots, character
// cells, manuscript paper) and the page-image cache entry: a memory bitmap of
// one page painted once and then blitted.

#include <cstdint>
#include <memory>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"

namespace mavo::ovmavo {

// What the grid reads of the page's style.
struct GridPageStyle {
  std::int32_t charPitch = 0;
  std::int32_t linePitch = 0;
  bool vertical = false;
  std::int32_t bodyWidth = 0;
  std::int32_t firstLineOffset = 0;
  std::int32_t ratioNumerator = 1;
  std::int32_t ratioDenominator = 1;
  std::int32_t leftMargin = 0;
  std::int32_t rightMargin = 0;
};

// The area a pass walks: grid positions are origin + k * step.
struct GridWalk {
  GciRect clip;
  std::int32_t stepX = 0, stepY = 0;
  std::int32_t divideX = 1, divideY = 1;
  std::int32_t startX = 0, endX = 0, startY = 0, endY = 0;
  // Sub-position i of a divided step.
  [[nodiscard]] std::int32_t SubX(std::int32_t i) const { return (i % divideX) * stepX / divideX + (i / divideX) * stepX + startX; }
  [[nodiscard]] std::int32_t SubY(std::int32_t i) const { return (i % divideY) * stepY / divideY + (i / divideY) * stepY + startY; }
};

class CGridPainter {
 public:
  CGridPainter(const PaintGrid& grid, const GridPageStyle& style);
  virtual ~CGridPainter() = default;
  CGridPainter(const CGridPainter&) = delete;
  CGridPainter& operator=(const CGridPainter&) = delete;

  [[nodiscard]] virtual int Draw(CGciCanvas& canvas, const GciRect& paper, const GciRect& body, const GciRect& clip);
  [[nodiscard]] std::int32_t StepX() const { return stepX_; }
  [[nodiscard]] std::int32_t StepY() const { return stepY_; }
  [[nodiscard]] std::int32_t DivideX() const { return divideX_; }
  [[nodiscard]] std::int32_t DivideY() const { return divideY_; }

 protected:
  virtual void FirstPass(CGciCanvas& canvas, const GridWalk& walk) = 0;
  virtual void SecondPass(CGciCanvas& canvas, const GridWalk& walk) = 0;
  // Walks area with the grid anchored at origin and runs both passes.
  [[nodiscard]] int Walk(CGciCanvas& canvas, const GciRect& area, GciPoint origin);

  std::int32_t lineKind_;
  COLORREF colour_;
  std::int32_t stepX_, stepY_;
  std::int32_t divideX_, divideY_;
  bool vertical_;
  bool alignToMargin_;
  GridPageStyle style_;
};

// The pen width of a line-kind code.
[[nodiscard]] std::int32_t GridLineWidth(std::int32_t lineKind);

// Null unless the grid is shown on the page image, for patterns 0 to 4 only.
std::unique_ptr<CGridPainter> CreateGridPainter(const PaintSettings& settings, const GridPageStyle& style);

// One page of the page-image cache.
class CPageImageCacheEntry {
 public:
  CPageImageCacheEntry(GciPoint size, std::int32_t key) : size_(size), key_(key) {}
  ~CPageImageCacheEntry() = default;
  CPageImageCacheEntry(const CPageImageCacheEntry&) = delete;
  CPageImageCacheEntry& operator=(const CPageImageCacheEntry&) = delete;

  // 1 when the device and its bitmap were made and filled with the paper colour.
  [[nodiscard]] int Create(COLORREF paper);
  struct BlitRequest {
    platform::DeviceContext* target = nullptr;
    GciPoint at;
    CGciCanvas* canvas = nullptr;  // with a clip: the canvas whose origin and clip apply
    GciRect clip;
    GciPoint origin;
  };
  [[nodiscard]] bool Blit(const BlitRequest& request);
  platform::DeviceContext* GetDevice() const { return device_.get(); }
  GciRect GetRect() const { return {0, 0, size_.x, size_.y}; }
  [[nodiscard]] std::int32_t Key() const { return key_; }

 private:
  GciPoint size_;
  std::int32_t key_;
  std::unique_ptr<platform::DrawTarget> bitmap_;
  std::unique_ptr<platform::DeviceContext> device_;
};

}  // namespace mavo::ovmavo
