/*
 * Draws the rules, frame borders, marks, handles and arrow heads of the view on a CGciCanvas, and
 * works out grid and draft-view coordinates. Nothing is kept between calls: input comes in as
 * arguments, and the shared state is the canvas's own stacks of pens, modes and clips. The drawing
 * routines therefore undo what they select before they return, clips in reverse order.
 * PreparePainter is the exception, since its two modes stay in force until RestorePainterModes.
 * The trailing 0 or 1 on canvas calls picks the path that the call works on.
 */
#include "editor-control/rendering/painting_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {

namespace {

constexpr std::int32_t kEditedBorderWidth = 64;
constexpr int kWindowPath = 0;

}  // namespace

// The rule is drawn as the pieces left between the gaps, with a cursor moving from start to end.
// For a rule from 0 to 1000 with gaps 200-350 and 300-400, the pieces are 0-200 and 400-1000.
void DrawAreaBaseRule(CGciCanvas& canvas, const BaseRuleArea& area) {
  if (!area.displayBetweenLine || !area.layoutAllows) return;
  const CGciPen pen(0, 0, area.colour);
  canvas.SelectPen(&pen, kWindowPath);
  canvas.SetMode(&kCopyMode, kWindowPath);
  std::int32_t start = area.vertical ? area.rect.top : area.rect.left;
  std::int32_t end = area.vertical ? area.rect.bottom : area.rect.right;
  // An area shorter than twice the inset ends up with start beyond end, and then nothing is drawn.
  if (area.inset) {
    start += kBaseRuleInset;
    end -= kBaseRuleInset;
  }
  // The walk below needs the gaps in ascending order of start; the caller's list is const, so a
  // copy is sorted.
  std::vector<RuleGap> gaps = area.gaps;
  std::sort(gaps.begin(), gaps.end(), [](const RuleGap& a, const RuleGap& b) { return a.start < b.start; });
  // One device pixel in logical units, which puts the horizontal rule a pixel below the area's
  // bottom at whatever scale is set.
  std::int32_t pixel[2] = {1, 1};
  canvas.DPtoLPSize(pixel);
  auto piece = [&](std::int32_t s, std::int32_t e) {
    // A gap that overlaps the one before it starts behind the cursor and leaves no piece to draw.
    if (s > e) return;
    if (area.vertical) {
      canvas.DrawLine(area.rect.left, s, area.rect.left, e, kWindowPath);
    } else {
      const std::int32_t y = area.rect.bottom + pixel[1];
      canvas.DrawLine(s, y, e, y, kWindowPath);
    }
  };
  std::int32_t at = start;
  for (const RuleGap& gap : gaps) {
    // A gap wholly behind the cursor must not count, whether it lies before start or inside an
    // earlier, longer gap.
    if (gap.end <= at) continue;
    piece(at, std::min(gap.start, end));
    at = std::max(at, gap.end);
    if (at >= end) break;
  }
  if (at < end) piece(at, end);
  canvas.RestoreMode(kWindowPath);
  canvas.RestorePen(kWindowPath);
}

// Style codes other than 0 and 2, unknown ones included, get the solid line type 0.
std::int32_t FramePenLineType(std::int32_t borderStyle) {
  switch (borderStyle) {
    case 0: return 1;
    case 2: return 2;
    default: return 0;
  }
}

// The sides are listed clockwise, so each ends where the next begins and a run needs only one
// MoveTo. With top, right and left chosen, top and right form one path and left starts its own.
// Left and top are not joined, because the walk starts at top.
void DrawTextAreaSides(CGciCanvas& canvas, const GciRect& rect, const GciRect& outer, const GciRect& clip,
                       std::uint32_t sideFlags, const CGciPen& pen) {
  // Top, right, bottom, left in turn; each with its end points and whether it lies on outer.
  struct Side {
    std::uint32_t bit;
    GciPoint from, to;
    bool onOuter;
    // The side as a strip one unit thick, because a bare edge has no area that could intersect the
    // clip.
    GciRect band;
  };
  const Side sides[4] = {
      {kSideTop, {rect.left, rect.top}, {rect.right, rect.top}, rect.top == outer.top, {rect.left, rect.top, rect.right, rect.top + 1}},
      {kSideRight, {rect.right, rect.top}, {rect.right, rect.bottom}, rect.right == outer.right, {rect.right, rect.top, rect.right + 1, rect.bottom}},
      {kSideBottom, {rect.right, rect.bottom}, {rect.left, rect.bottom}, rect.bottom == outer.bottom, {rect.left, rect.bottom, rect.right, rect.bottom + 1}},
      {kSideLeft, {rect.left, rect.bottom}, {rect.left, rect.top}, rect.left == outer.left, {rect.left, rect.top, rect.left + 1, rect.bottom}},
  };
  canvas.SelectPen(&pen, 1);
  canvas.SetMode(&kCopyMode, 1);
  bool open = false;
  for (const Side& s : sides) {
    const bool chosen = (sideFlags & s.bit) != 0 && !s.onOuter && !platform::IntersectRects(s.band, clip).IsEmpty();
    if (!chosen) {
      // A skipped side breaks the path, so the next chosen side has to move to its own start
      // first.
      open = false;
      continue;
    }
    if (!open) canvas.MoveTo(s.from.x, s.from.y, 1);
    canvas.LineTo(s.to.x, s.to.y, 1);
    open = true;
  }
  canvas.RestoreMode(1);
  canvas.RestorePen(1);
}

// Each corner owns two bits, which are cleared together. If inner and outer share their left edge,
// both left corners are empty and 0xFF0 becomes 0xCC0. Without a visible function only the
// emptiness test applies.
std::uint32_t VisibleCornerMarks(std::uint32_t cornerBits, const GciRect& inner, const GciRect& outer,
                                 const std::function<bool(const GciRect&)>& visible) {
  const struct {
    std::uint32_t bits;
    GciRect corner;
  } corners[4] = {
      {kCornerTopLeft, {outer.left, outer.top, inner.left, inner.top}},
      {kCornerTopRight, {inner.right, outer.top, outer.right, inner.top}},
      {kCornerBottomRight, {inner.right, inner.bottom, outer.right, outer.bottom}},
      {kCornerBottomLeft, {outer.left, inner.bottom, inner.left, outer.bottom}},
  };
  for (const auto& c : corners) {
    if (c.corner.IsEmpty() || (visible && !visible(c.corner))) cornerBits &= ~c.bits;
  }
  return cornerBits;
}

void DrawFrameUnit(CGciCanvas& canvas, const FrameUnitDrawing& frame) {
  // This clip is the outermost and is popped last, so that border, marks and sides all stay inside
  // the enclosing unit.
  if (frame.enclosing) canvas.PushClipRect(&*frame.enclosing, 1, kClipLibrary, 1);
  canvas.SetMode(&kCopyMode, 1);

  // The border; the frame being edited gets a wider one, clipped to the pane.
  std::int32_t width = 0;
  bool clipped = false;
  if (frame.beingEdited) {
    std::int32_t three[2] = {3, 3};
    canvas.DPtoLPSize(three);
    // Three device pixels, rounded down to an even number so that half the width is exact on both
    // sides, but at least 64. Three pixels of 79 units give 78, while 45 units give 64.
    width = std::max(kEditedBorderWidth, three[0] / 2 * 2);
    GciRect grown{frame.rect.left - width / 2 + frame.linkOffset.x, frame.rect.top - width / 2 + frame.linkOffset.y,
                  frame.rect.right + width / 2 + frame.linkOffset.x, frame.rect.bottom + width / 2 + frame.linkOffset.y};
    grown = platform::IntersectRects(grown, frame.pane);
    canvas.PushClipRect(&grown, 1, kClipLibrary, 1);
    clipped = true;
  }
  // A frame that is not being edited keeps width 0. On paper of colour 0, which is black, the
  // border turns white so that it stays visible.
  const CGciPen border(FramePenLineType(frame.borderStyle), width,
                       frame.paperColour == 0 ? kWhite : frame.borderColour);
  canvas.SelectPen(&border, 1);
  canvas.DrawRectangle(&frame.rect, 1);
  canvas.RestorePen(1);
  // The border's clip goes before the marks are drawn, which are limited only by the enclosing
  // clip.
  if (clipped) canvas.PopClip(kClipLibrary);

  // Marks of the frame store; without them, the overflow mark of a flowing frame.
  if (frame.hasMark[0] || frame.hasMark[1]) {
    const CGciPen pen(frame.markLineType, 0, frame.markColour);
    canvas.SelectPen(&pen, 1);
    for (int which = 0; which < 2; ++which) {
      if (frame.hasMark[which] && frame.drawMark) frame.drawMark(canvas, which);
    }
    canvas.RestorePen(1);
  } else if (frame.overflowArea && frame.drawOverflowMark) {
    const CGciPen red(frame.markLineType, 0, 0x0000FF);
    canvas.SelectPen(&red, 1);
    frame.drawOverflowMark(canvas);
    canvas.RestorePen(1);
  }
  // The inner sides are drawn only when mark 1 is absent and the inner rectangle differs from the
  // frame. Sides lying on the frame's edge are left out by DrawTextAreaSides, as the border
  // already runs there.
  if (!frame.hasMark[1] && !(frame.inner == frame.rect)) {
    const CGciPen pen(frame.innerLineType, 0, frame.innerColour);
    DrawTextAreaSides(canvas, frame.inner, frame.rect, frame.enclosing.value_or(frame.rect), frame.showSides ? kAllSides : 0, pen);
  }
  canvas.RestoreMode(1);
  if (frame.enclosing) canvas.PopClip(kClipLibrary);
}

void DrawFrameFigures(CGciCanvas& canvas, const GciRect& frame, std::int32_t mode, COLORREF paperColour,
                      const FigureDrawEntry& draw) {
  // Leaving before anything is pushed keeps the clip and mode stacks balanced.
  if (!draw) return;
  canvas.PushClipRect(&frame, 1, kClipLibrary, 1);
  const CGciMode opaque{kRopCopy, 0, 0, paperColour};
  canvas.SetMode(&opaque, 1);
  (void)platform::GciSetPolyFillMode(canvas.GetHandle(), 0);  // a refused mode keeps the default fill; the paper is filled either way
  (void)platform::GciSetOutline(canvas.GetHandle(), 0);  // a refused mode keeps the outline; the paper is filled either way
  // Source and target are the same rectangle, so the block asks for no scaling or shift.
  draw({canvas.GetHandle(), frame, frame, mode, 2});
  canvas.RestoreMode(1);
  canvas.PopClip(kClipLibrary);
}

namespace {

// The grid line at or before v, on the lattice origin + k × step.
std::int32_t AtOrBefore(std::int32_t v, std::int32_t origin, std::int32_t step) {
  const std::int64_t d = std::int64_t(v) - origin;
  std::int64_t k = d / step;
  // Division truncates towards zero, so a value before the origin needs one step more. With origin
  // 0 and step 10, -5 gives k = 0, lowered to -1, and the line at -10.
  if (d % step != 0 && d < 0) --k;
  return static_cast<std::int32_t>(origin + k * step);
}

// A value already on a line is returned unchanged rather than moved a step on.
std::int32_t AtOrAfter(std::int32_t v, std::int32_t origin, std::int32_t step) {
  const std::int32_t before = AtOrBefore(v, origin, step);
  return before == v ? v : before + step;
}

}  // namespace

GridLines GridFrame(const GciRect& rect, std::int32_t originX, std::int32_t originY, std::int32_t stepX,
                    std::int32_t stepY, std::int32_t subX, std::int32_t subY) {
  GridLines g;
  // A step of zero or less yields an all-zero result and keeps the divisions below from dividing
  // by zero.
  if (stepX <= 0 || stepY <= 0) return g;
  g.firstX = AtOrBefore(rect.left, originX, stepX);
  g.firstY = AtOrBefore(rect.top, originY, stepY);
  g.lastX = AtOrAfter(rect.right, originX, stepX);
  g.lastY = AtOrAfter(rect.bottom, originY, stepY);
  // Whole-number division: a step of 100 in 3 parts gives 33, and more parts than units gives 0,
  // which means no minor lines.
  g.minorX = subX > 1 ? stepX / subX : 0;
  g.minorY = subY > 1 ? stepY / subY : 0;
  return g;
}

void DrawLineObject(CGciCanvas& canvas, const LineObjectDrawing& object, bool drawShape, bool drawHandles) {
  const CGciMode mode{kRopCopy, 1, 0, object.background};
  canvas.SetMode(&mode, 1);
  if (drawShape) {
    canvas.SelectPen(&object.pen, 1);
    canvas.DrawLine(object.from.x, object.from.y, object.to.x, object.to.y, 1);
    canvas.RestorePen(1);
  }
  if (drawHandles) {
    const CGciPen pen(0, 0, object.handleColour);
    canvas.SelectPen(&pen, 1);
    const std::int32_t h = object.handleSize / 2;
    for (const GciPoint& p : {object.from, object.to}) {
      // The far edges are measured from the near ones, so an odd size is kept in full: size 5 at x
      // = 10 runs from 8 to 13.
      const GciRect handle{p.x - h, p.y - h, p.x - h + object.handleSize, p.y - h + object.handleSize};
      canvas.DrawRectangle(&handle, 1);
    }
    canvas.RestorePen(1);
  }
  canvas.RestoreMode(1);
}

GciPoint PointAtAngle(GciPoint from, std::int64_t angle, std::int32_t length, std::int32_t scale) {
  // Angles, length and tip come from drawing objects in the document: the
  // points are held at the ends of the range rather than wrapped.
  const double theta = static_cast<double>(angle) * std::numbers::pi / 1800.0;
  const double r = static_cast<double>(length) * scale / 1000.0;
  return {ClampedAdd(from.x, ClampDoubleToInt32(std::round(r * std::cos(theta)))),
          ClampedAdd(from.y, ClampDoubleToInt32(std::round(r * std::sin(theta))))};
}

void DrawArrowHead(CGciCanvas& canvas, std::int32_t angle, std::int32_t spread, std::int32_t length, std::int32_t x,
                   std::int32_t y) {
  const GciPoint tip{x, y};
  // The angles are widened before the spread is applied, so the sum cannot overflow. Scale 1000
  // leaves the length as it is.
  canvas.DrawPolygon({tip, PointAtAngle(tip, std::int64_t(angle) + spread, length, 1000),
                      PointAtAngle(tip, std::int64_t(angle) - spread, length, 1000)},
                     0, 1);
}

// The same x and y serve both contexts, so the source must hold its picture at the position it
// takes in the target.
bool BlitFromDC(platform::DeviceContext& dc, platform::DeviceContext& source, std::int32_t x, std::int32_t y,
                std::int32_t cx, std::int32_t cy) {
  return dc.BitBlt(x, y, cx, cy, source, x, y, platform::kBlitSourceCopy);
}

// The canvas pointer must be set. With a null dc and no own buffer, a held context is detached and
// none takes its place.
void PreparePainter(PainterDevice& painter, platform::DeviceContext* dc, const GciRect& rect) {
  CGciCanvas& canvas = *painter.canvas;
  if (!painter.ownBuffer) {
    if (canvas.GetDC() && canvas.GetDC() != dc) static_cast<void>(canvas.DetachDC());  // nothing to hand on
    if (dc && canvas.GetDC() != dc) static_cast<void>(canvas.AttachDC(dc));  // unattached, it draws on its own target
  }
  // This follows the attaching, so that the palette lands in the context that will be painted on.
  if (painter.palette && canvas.GetDC()) {
    // SelectPalette receives a bare pointer, so the matching entry count is enforced at compile
    // time.
    static_assert(std::size_t{CControlPalette::kEntries} == platform::DeviceContext::kPaletteEntries);
    canvas.GetDC()->SelectPalette(painter.palette->Entries().data());
  }
  PreparePageTextPainter(canvas);
  if (painter.fillBackground && painter.fillRegion) {
    // Clamping keeps the margin from wrapping a rectangle that reaches the ends of the coordinate
    // range.
    painter.fillRegion({ClampedSub(rect.left, kPainterBackgroundMargin), ClampedSub(rect.top, kPainterBackgroundMargin),
                        ClampedAdd(rect.right, kPainterBackgroundMargin),
                        ClampedAdd(rect.bottom, kPainterBackgroundMargin)});
  }
}

// A refused mode still takes its place on the stack, so the restores stay
// paired whatever the library answers; painting goes on either way.
void PreparePageTextPainter(CGciCanvas& canvas) {
  static_cast<void>(canvas.SetMode(&kCopyMode, kWindowPath));  // the modes are paired with RestorePainterModes whatever the library answers
  static_cast<void>(canvas.SetMode(&kCopyMode, 1));  // the modes are paired with RestorePainterModes whatever the library answers
}

// Call this once for each PreparePainter or PreparePageTextPainter, or the mode stacks drift.
void RestorePainterModes(CGciCanvas& canvas) {
  static_cast<void>(canvas.RestoreMode(1));  // painting goes on with whatever mode the library keeps
  static_cast<void>(canvas.RestoreMode(kWindowPath));  // painting goes on with whatever mode the library keeps
}

// A quarter turn: y runs leftwards from the right edge and x runs downwards. With right 1000,
// topOffset 50 and leftOffset 20, the point (100, 200) becomes (750, 170).
GciPoint MapDraftPoint(const DraftMapping& map, GciPoint p) {
  if (!map.Rotated() || map.pageLayoutCursor) return p;
  return {map.right - map.topOffset - p.y, map.leftOffset + p.x + map.topOffset};
}

GciRect MapDraftRect(const DraftMapping& map, GciRect r) {
  if (!map.draftCursor) return r;
  // Tables of unequal length are used only as far as both reach.
  const std::size_t n = std::min(map.positions.size(), map.targets.size());
  auto moveY = [&](std::int32_t y) {
    // The first entry greater than y is entry i; y moves to target i - 1 plus
    // half the distance between entries i - 1 and i.
    for (std::size_t i = 1; i < n; ++i) {
      if (map.positions[i] > y) {
        if (y < map.positions[i - 1]) return y;
        // With positions 100, 200, 300 and targets 500, 600, 700, y = 250 gives 600 + 50 = 650, as
        // does every y from 200 to 299. Values before the first position or from the last one on
        // stay unchanged.
        return map.targets[i - 1] + (map.positions[i] - map.positions[i - 1]) / 2;
      }
    }
    return y;
  };
  // The tables hold unturned y values, so this has to come before the rotation.
  if (n > 1) {
    r.top = moveY(r.top);
    r.bottom = moveY(r.bottom);
  }
  if (map.Rotated()) {
    const GciPoint a = MapDraftPoint(map, {r.left, r.top});
    const GciPoint b = MapDraftPoint(map, {r.right, r.bottom});
    // The turn makes the top left corner the right-hand one, so the edges need sorting again.
    r = platform::NormalizeRect({a.x, a.y, b.x, b.y});
  }
  return r;
}

}  // namespace mavo::ovmavo
