/*
 * Paints the grid over a page and keeps painted pages as bitmaps for blitting. CreateGridPainter
 * picks a painter by pattern, and the base constructor turns the settings into steps and
 * divisions. Draw then chooses the visible area and the grid's origin, and Walk rounds that area
 * out to grid positions and runs FirstPass and SecondPass inside one mode and clip. The cell and
 * manuscript painters have their own Draw, because they cover whole steps of the body instead of
 * the paper. A cache entry has to be created before it can be blitted.
 */
#include "editor-control/rendering/grid_painters.h"

#include <algorithm>
#include <new>

#include "editor-control/rendering/painting_helpers.h"

namespace mavo::ovmavo {

namespace {

// Step for both axes when a configured interval is out of range.
constexpr std::int32_t kDefaultStep = 2000;
// The grid unit whose intervals count characters and lines; with other units the intervals are
// lengths already.
constexpr std::int32_t kPitchUnit = 3;

// Pixel sizes of the near arm of a cross by line-kind code.
std::int32_t NearArmPixels(std::int32_t lineKind) {
  switch (lineKind) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 5;
    case 4: return 7;
    default: return 0;
  }
}

// Only the horizontal result is returned, and the cross painter uses it for its vertical arms too.
std::int32_t PixelsToLogical(CGciCanvas& canvas, std::int32_t pixels) {
  std::int32_t v[2] = {pixels, pixels};
  canvas.DPtoLPSize(v);
  return v[0];
}

// Largest grid position not above v, for a step above 0. Division truncates towards zero, so a
// negative remainder needs one step more: with origin 0 and step 10, 25 gives 20 and -5 gives -10,
// not 0. The difference is taken in 64 bits because v and origin may have opposite signs.
std::int32_t FloorTo(std::int32_t v, std::int32_t origin, std::int32_t step) {
  const std::int64_t d = static_cast<std::int64_t>(v) - origin;
  std::int64_t k = d / step;
  if (d % step != 0 && d < 0) --k;
  return static_cast<std::int32_t>(origin + k * step);
}

// A value already on the grid is its own ceiling: with origin 0 and step 10, 20 stays 20 and 25
// gives 30.
std::int32_t CeilTo(std::int32_t v, std::int32_t origin, std::int32_t step) {
  const std::int32_t f = FloorTo(v, origin, step);
  return f == v ? f : f + step;
}

// Rectangles that do not meet give crossed edges, not a zero rectangle, so callers test IsEmpty
// before they use the result.
GciRect Intersect(const GciRect& a, const GciRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Pattern 0.
class CLineGridPainter final : public CGridPainter {
 public:
  using CGridPainter::CGridPainter;

 protected:
  // The end positions are included: Walk rounds them outwards, and the clip it pushes trims what
  // lies beyond the area.
  void FirstPass(CGciCanvas& canvas, const GridWalk& w) override {
    const CGciPen pen(0, GridLineWidth(lineKind_), colour_);
    canvas.SelectPen(&pen, 1);
    for (std::int32_t x = w.startX; x <= w.endX; x += w.stepX) canvas.DrawLine(x, w.startY, x, w.endY, 1);
    for (std::int32_t y = w.startY; y <= w.endY; y += w.stepY) canvas.DrawLine(w.startX, y, w.endX, y, 1);
    canvas.RestorePen(1);
  }
  void SecondPass(CGciCanvas& canvas, const GridWalk& w) override {
    if (w.divideX <= 1 && w.divideY <= 1) return;
    const CGciPen pen(1, 0, colour_);
    canvas.SelectPen(&pen, 1);
    if (w.divideX > 1) {
      for (std::int32_t i = 0;; ++i) {
        // Each position is computed from its index, so rounding does not add up: step 10 divided
        // by 3 gives offsets 0, 3, 6, 10, 13. Adding a rounded sub-step of 3 would miss the main
        // line at 10.
        const std::int32_t x = w.SubX(i);
        if (x > w.endX) break;
        // Multiples of the division are main lines, which FirstPass has drawn.
        if (i % w.divideX != 0) canvas.DrawLine(x, w.startY, x, w.endY, 1);
      }
    }
    if (w.divideY > 1) {
      for (std::int32_t i = 0;; ++i) {
        const std::int32_t y = w.SubY(i);
        if (y > w.endY) break;
        if (i % w.divideY != 0) canvas.DrawLine(w.startX, y, w.endX, y, 1);
      }
    }
    canvas.RestorePen(1);
  }
};

// Patterns 1 and 2 share the pixels between the main points.
class CDotGridPainter : public CGridPainter {
 public:
  using CGridPainter::CGridPainter;

 protected:
  void FirstPass(CGciCanvas& canvas, const GridWalk& w) override {
    // The points are gathered first so that the whole grid goes to the canvas in one call.
    std::vector<GciPoint> points;
    for (std::int32_t y = w.startY; y <= w.endY; y += w.stepY) {
      for (std::int32_t x = w.startX; x <= w.endX; x += w.stepX) points.push_back({x, y});
    }
    canvas.DrawPixels(points, colour_, 1);
  }
  void SecondPass(CGciCanvas& canvas, const GridWalk& w) override {
    if (w.divideX <= 1 && w.divideY <= 1) return;
    std::vector<GciPoint> points;
    for (std::int32_t j = 0;; ++j) {
      const std::int32_t y = w.SubY(j);
      if (y > w.endY) break;
      const bool mainRow = j % w.divideY == 0;
      for (std::int32_t i = 0;; ++i) {
        const std::int32_t x = w.SubX(i);
        if (x > w.endX) break;
        // On a main row the main points belong to FirstPass, as dots or crosses, and are left out.
        // On the rows between, every column gets a dot, main columns included: with both divisions
        // 2, row 0 takes columns 1, 3 and so on, and row 1 takes 0, 1, 2 and so on.
        if (mainRow ? (i % w.divideX != 0) : true) points.push_back({x, y});
      }
    }
    canvas.DrawPixels(points, colour_, 1);
  }
};

class CCrossGridPainter final : public CDotGridPainter {
 public:
  using CDotGridPainter::CDotGridPainter;

 protected:
  void FirstPass(CGciCanvas& canvas, const GridWalk& w) override {
    // Arm lengths are set in device pixels and converted, so a cross keeps its size on the device
    // whatever the logical scale. The right and lower arms are one pixel longer than the left and
    // upper ones: line kind 1 gives 2 and 3, and an unknown kind gives 0 and 1.
    const std::int32_t nearArm = NearArmPixels(lineKind_);
    const std::int32_t n = PixelsToLogical(canvas, nearArm);
    const std::int32_t f = PixelsToLogical(canvas, nearArm + 1);
    const CGciPen pen(0, 0, colour_);
    canvas.SelectPen(&pen, 1);
    for (std::int32_t y = w.startY; y <= w.endY; y += w.stepY) {
      for (std::int32_t x = w.startX; x <= w.endX; x += w.stepX) {
        canvas.DrawLine(x - n, y, x + f, y, 1);
        canvas.DrawLine(x, y - n, x, y + f, 1);
      }
    }
    canvas.RestorePen(1);
  }
};

// Pattern 3: a box per character cell of the body.
class CCellGridPainter : public CGridPainter {
 public:
  CCellGridPainter(const PaintGrid& grid, const GridPageStyle& style) : CGridPainter(grid, style) {
    // At least 1, so that a missing pitch still gives a box with some extent.
    cellWidth_ = std::max(style.charPitch, 1);
    cellHeight_ = std::max(style.linePitch, 1);
    // A cell turns with the lines, as the steps do: boxes must not overlap the next character's.
    if (vertical_) std::swap(cellWidth_, cellHeight_);
  }
  int Draw(CGciCanvas& canvas, const GciRect& paper, const GciRect& body, const GciRect& clip) override {
    // Only whole steps are covered: a body 1050 wide with step 100 gives 1000. The remainder is
    // left bare on the side away from the origin, which is the left for vertical text.
    const std::int32_t across = body.Width() / stepX_ * stepX_;
    const std::int32_t down = body.Height() / stepY_ * stepY_;
    // One device pixel is added to the right and bottom of the area; without it the clip would cut
    // off the lines that close the last boxes.
    std::int32_t pixel[2] = {1, 1};
    canvas.DPtoLPSize(pixel);
    GciRect area = vertical_ ? GciRect{body.right - across, body.top, body.right + pixel[0], body.top + down + pixel[1]}
                             : GciRect{body.left, body.top, body.left + across + pixel[0], body.top + down + pixel[1]};
    area = Intersect(Intersect(area, paper), clip);
    if (area.IsEmpty()) return 0;
    GciPoint origin{vertical_ ? body.right : body.left, body.top};
    // Walk positions are left edges of boxes, while vertical text starts at the right. With step
    // 200 and cell 100 the origin lies 100 left of the body's right edge, and the box drawn there
    // ends on that edge.
    if (vertical_) origin.x -= stepX_ - cellWidth_;
    return Walk(canvas, area, origin);
  }

 protected:
  void FirstPass(CGciCanvas& canvas, const GridWalk& w) override {
    const CGciPen pen(0, GridLineWidth(lineKind_), colour_);
    const CGciBrush hollow(0, kWhite, 0);
    CGciBrush none = hollow;
    // The brush is flagged null so that the boxes are outlines and do not cover what is already on
    // the page.
    none.nullBrush = 1;
    canvas.SelectPen(&pen, 1);
    canvas.SelectBrush(&none, 1);
    for (std::int32_t x = w.startX; x <= w.endX; x += w.stepX) {
      std::int32_t at = x;
      // Stretches the distance from the first line's offset by the ratio: with offset 1000 and
      // ratio 11 to 10, a box at 1200 moves to 1220. The box keeps its width, an equal ratio moves
      // nothing, and a denominator of 0 skips the division.
      if (!vertical_ && style_.ratioDenominator != 0) {
        at = x + (x - style_.firstLineOffset) * (style_.ratioNumerator - style_.ratioDenominator) /
                     style_.ratioDenominator;
      }
      for (std::int32_t y = w.startY; y <= w.endY; y += w.stepY) {
        const GciRect cell{at, y, at + cellWidth_, y + cellHeight_};
        canvas.DrawRectangle(&cell, 1);
      }
    }
    canvas.RestoreBrush(1);
    canvas.RestorePen(1);
  }
  // Cells have no subdivisions, so the divide settings have no effect on this painter or on the
  // manuscript one derived from it.
  void SecondPass(CGciCanvas&, const GridWalk&) override {}

  std::int32_t cellWidth_ = 1;
  std::int32_t cellHeight_ = 1;
};

// Pattern 4: manuscript paper, cells inside a frame with the fold marks.
class CManuscriptGridPainter final : public CCellGridPainter {
 public:
  // A frame colour equal to the grid's is replaced by 0, black, so that the frame stands out from
  // cells of any other colour.
  CManuscriptGridPainter(const PaintGrid& grid, const GridPageStyle& style, COLORREF frameColour,
                         std::int32_t frameKind)
      : CCellGridPainter(grid, style), frameColour_(frameColour == (grid.colour & 0xFFFFFF) ? 0 : frameColour),
        frameKind_(frameKind) {
    // Replaces the pitch-based size of the base class: the cell is a square as wide as the smaller
    // step.
    cellWidth_ = cellHeight_ = std::max(std::min(stepX_, stepY_), 1);
  }
  int Draw(CGciCanvas& canvas, const GciRect& paper, const GciRect& body, const GciRect& clip) override {
    const std::int32_t across = body.Width() / stepX_ * stepX_;
    const std::int32_t down = body.Height() / stepY_ * stepY_;
    // The frame and the fold side have to be set before Walk, because FirstPass runs its long
    // lines from edge to edge of the frame and DrawFrame reads both.
    frame_ = vertical_ ? GciRect{body.right - across, body.top, body.right, body.top + down}
                       : GciRect{body.left, body.top, body.left + across, body.top + down};
    // The fold marks go on the side with the wider margin; equal margins count as right.
    foldLeft_ = style_.rightMargin < style_.leftMargin;
    const GciRect area = Intersect(Intersect(frame_, paper), clip);
    if (area.IsEmpty()) return 0;
    // Centres the square cell in its step: steps of 300 by 200 give a cell of 200, set in by 50
    // across and 0 down.
    const GciPoint origin{frame_.left + (stepX_ - cellWidth_) / 2, frame_.top + (stepY_ - cellHeight_) / 2};
    const int result = Walk(canvas, area, origin);
    // Drawn after Walk has popped its clip, because the fold marks lie outside the area that clip
    // allows.
    DrawFrame(canvas, clip);
    return result;
  }

 protected:
  void FirstPass(CGciCanvas& canvas, const GridWalk& w) override {
    const CGciPen pen(0, GridLineWidth(lineKind_), colour_);
    canvas.SelectPen(&pen, 1);
    // Each line of text gets two long rules, one on either side of its cells, with short strokes
    // between them. When the cell is smaller than the step across the lines, this leaves a blank
    // strip between neighbouring lines of text.
    if (vertical_) {
      for (std::int32_t x = w.startX; x <= w.endX; x += w.stepX) {
        canvas.DrawLine(x, frame_.top, x, frame_.bottom, 1);
        canvas.DrawLine(x + cellWidth_, frame_.top, x + cellWidth_, frame_.bottom, 1);
        for (std::int32_t y = w.startY; y <= w.endY; y += w.stepY) canvas.DrawLine(x, y, x + cellWidth_, y, 1);
      }
    } else {
      for (std::int32_t y = w.startY; y <= w.endY; y += w.stepY) {
        canvas.DrawLine(frame_.left, y, frame_.right, y, 1);
        canvas.DrawLine(frame_.left, y + cellHeight_, frame_.right, y + cellHeight_, 1);
        for (std::int32_t x = w.startX; x <= w.endX; x += w.stepX) canvas.DrawLine(x, y, x, y + cellHeight_, 1);
      }
    }
    canvas.RestorePen(1);
  }

 private:
  void DrawFrame(CGciCanvas& canvas, const GciRect& clip) {
    // Grown by one cell on each side, the length of a fold mark; clipping to the frame itself
    // would hide the marks.
    const GciRect grown{frame_.left - cellWidth_, frame_.top - cellHeight_, frame_.right + cellWidth_,
                        frame_.bottom + cellHeight_};
    const GciRect area = Intersect(grown, clip);
    if (area.IsEmpty()) return;
    canvas.PushClipRect(&area, 1, 0, 1);
    const CGciPen pen(frameKind_, 0, frameColour_);
    CGciBrush none(0, kWhite, 0);
    none.nullBrush = 1;
    canvas.SelectPen(&pen, 1);
    canvas.SelectBrush(&none, 1);
    canvas.DrawRectangle(&frame_, 1);
    canvas.RestoreBrush(1);
    // Only vertical text has fold marks: two strokes one cell long, running outwards from the
    // frame's top and bottom corners on the fold side.
    if (vertical_) {
      const std::int32_t x = foldLeft_ ? frame_.left : frame_.right;
      const std::int32_t out = foldLeft_ ? -cellWidth_ : cellWidth_;
      canvas.DrawLine(x, frame_.top, x + out, frame_.top, 1);
      canvas.DrawLine(x, frame_.bottom, x + out, frame_.bottom, 1);
    }
    canvas.RestorePen(1);
    canvas.PopClip(0);
  }

  COLORREF frameColour_;
  std::int32_t frameKind_;
  GciRect frame_;
  bool foldLeft_ = false;
};

}  // namespace

// Codes 0 to 4 go through the table and any other value is taken as the width itself, so 4 gives
// 150 but 30 gives 30.
std::int32_t GridLineWidth(std::int32_t lineKind) {
  switch (lineKind) {
    case 0: return 0;
    case 1: return 10;
    case 2: return 20;
    case 3: return 75;
    case 4: return 150;
    default: return lineKind;
  }
}

CGridPainter::CGridPainter(const PaintGrid& grid, const GridPageStyle& style)
    : lineKind_(grid.lineKind),
      colour_(grid.colour & 0xFFFFFF),
      vertical_(style.vertical),
      alignToMargin_(grid.adjustMargin != 0),
      style_(style) {
  const bool pitched = grid.unit == kPitchUnit;
  // The products are formed in 64 bits so that an oversized one reaches the range check below
  // instead of wrapping. An interval of 2 characters at pitch 210 gives 420.
  std::int64_t x = pitched ? static_cast<std::int64_t>(grid.pitchHInterval) * style.charPitch : grid.hInterval;
  std::int64_t y = pitched ? static_cast<std::int64_t>(grid.pitchVInterval) * style.linePitch : grid.vInterval;
  // Characters run down the page in vertical text, so the character interval becomes the vertical
  // step; the divisions are swapped below to match.
  if (vertical_) std::swap(x, y);
  // One bad axis resets both. Steps have to stay above 0, because FloorTo divides by them and the
  // passes advance by them.
  if (x < 1 || y < 1 || x > 0x7FFFFFFF || y > 0x7FFFFFFF) x = y = kDefaultStep;
  stepX_ = static_cast<std::int32_t>(x);
  stepY_ = static_cast<std::int32_t>(y);
  // At least 1, because SubX and SubY divide by these values; 1 means no subdivision.
  divideX_ = std::max(pitched ? grid.pitchHDivide : grid.hDivide, 1);
  divideY_ = std::max(pitched ? grid.pitchVDivide : grid.vDivide, 1);
  if (vertical_) std::swap(divideX_, divideY_);
}

int CGridPainter::Draw(CGciCanvas& canvas, const GciRect& paper, const GciRect& body, const GciRect& clip) {
  const GciRect area = Intersect(paper, clip);
  if (area.IsEmpty()) return 0;
  // The margin setting moves only the anchor: the grid covers the visible paper either way.
  // Vertical text is anchored at the right edge, where its first line stands.
  const GciRect& base = alignToMargin_ ? body : paper;
  return Walk(canvas, area, {vertical_ ? base.right : base.left, base.top});
}

int CGridPainter::Walk(CGciCanvas& canvas, const GciRect& area, GciPoint origin) {
  GridWalk w;
  w.clip = area;
  w.stepX = stepX_;
  w.stepY = stepY_;
  w.divideX = divideX_;
  w.divideY = divideY_;
  // Rounds the area outwards to grid positions: from 130 to 260 with origin 100 and step 50, the
  // walk runs from 100 to 300. Lines that start or end outside the area are therefore drawn at
  // full length and cut by the clip below.
  w.startX = FloorTo(area.left, origin.x, stepX_);
  w.endX = CeilTo(area.right, origin.x, stepX_);
  w.startY = FloorTo(area.top, origin.y, stepY_);
  w.endY = CeilTo(area.bottom, origin.y, stepY_);
  const CGciMode mode{kRopCopy, 0, 0, kWhite};
  canvas.SetMode(&mode, 0);
  canvas.SetMode(&mode, 1);
  canvas.PushClipRect(&area, 0, kClipBoth, 0);
  FirstPass(canvas, w);
  SecondPass(canvas, w);
  // Undone in the reverse order of the setup: the clip first, then mode 1, then mode 0, whose
  // result is returned.
  canvas.PopClip(kClipBoth);
  canvas.RestoreMode(1);
  return canvas.RestoreMode(0);
}

// The result is also null when the allocation fails, so callers have to test it even for a valid
// pattern.
std::unique_ptr<CGridPainter> CreateGridPainter(const PaintSettings& settings, const GridPageStyle& style) {
  const PaintGrid& grid = settings.grid;
  if (grid.displayGrid != 1 || settings.screenType != kPaintImage) return nullptr;
  switch (grid.pattern) {
    case 0: return std::unique_ptr<CGridPainter>(new (std::nothrow) CLineGridPainter(grid, style));
    case 1: return std::unique_ptr<CGridPainter>(new (std::nothrow) CCrossGridPainter(grid, style));
    case 2: return std::unique_ptr<CGridPainter>(new (std::nothrow) CDotGridPainter(grid, style));
    case 3: return std::unique_ptr<CGridPainter>(new (std::nothrow) CCellGridPainter(grid, style));
    case 4:
      return std::unique_ptr<CGridPainter>(new (std::nothrow) CManuscriptGridPainter(
          grid, style, settings.marginLineColour, settings.marginLinePattern));
    default: return nullptr;
  }
}

// ---- Page-image cache entry ------------------------------------------------------------

int CPageImageCacheEntry::Create(COLORREF paper) {
  if (size_.x <= 0 || size_.y <= 0) return 0;
  bitmap_ = platform::MakeBitmapTarget(size_.x, size_.y, paper);
  if (!bitmap_) return 0;
  // The device draws into the bitmap, which must outlive it; bitmap_ is declared first, so it is
  // destroyed last. A failure after this point returns 0 with device_ already set, so the return
  // value, not GetDevice, tells whether the page is ready.
  device_ = std::make_unique<platform::DeviceContext>(bitmap_.get());
  const platform::GdiObject brush = platform::CreateSolidBrushObject(paper);
  if (brush == 0) return 0;
  const bool filled = device_->FillRect(GetRect(), brush);
  static_cast<void>(platform::DeleteGdiObject(brush));  // the brush was ours; a refused delete leaves it to the system
  return filled ? 1 : 0;
}

bool CPageImageCacheEntry::Blit(const BlitRequest& request) {
  if (!request.target || !device_) return false;
  // Without a canvas, or with an empty clip, the whole page is copied and no canvas state is
  // touched.
  const bool clipped = request.canvas && !request.clip.IsEmpty();
  GciPoint savedOrigin;
  if (clipped) {
    // An origin that cannot be read cannot be put back either.
    if (request.canvas->GetOrigin(&savedOrigin) == 0) return false;
    request.canvas->SetOrigin(request.origin.x, request.origin.y, 0);
    request.canvas->PushClipRect(&request.clip, 1, kClipDevice, 1);
  }
  // The whole page is copied at its own size, and only the pushed clip limits it. The result is
  // kept until the clip and then the origin are put back, so a failed copy restores them too.
  const bool ok = request.target->BitBlt(request.at.x, request.at.y, size_.x, size_.y, *device_, 0, 0,
                                         platform::kBlitSourceCopy);
  if (clipped) {
    request.canvas->PopClip(kClipDevice);
    request.canvas->SetOrigin(savedOrigin.x, savedOrigin.y, 0);
  }
  return ok;
}

}  // namespace mavo::ovmavo
