/*
 * Turns ruled lines, braces, diagram lines and connectors, and the links between frames into pen
 * strokes on a canvas. The free functions choose a stroke and a shape from the item and the paint
 * settings, build a short-lived shape object and draw it once. Geometry is settled before drawing:
 * a connector's constructor fixes its elbows and radii, a brace's its outline, and DrawShape
 * replays them. The shared Draw sets the canvas mode around DrawShape and then adds the end
 * markers, so shapes are drawn through it and not by calling DrawShape directly. Pens, brushes and
 * modes are restored after use.
 */
#include "editor-control/rendering/drawn_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editor-control/rendering/painting_helpers.h"

namespace mavo::ovmavo {

namespace {

constexpr std::uint32_t kExcludedBit = 0x4;
// Upper limit for a connector's corner radius, however long its legs are.
constexpr std::int32_t kMaxRadius = 200;
// Serves as both the angle and the length of a frame link's arrow head, in place of the arrow
// values in the settings.
constexpr std::int32_t kLinkArrow = 300;

// Colour 0 means "not set", so an object explicitly given black also takes the character colour.
COLORREF OrCharColour(COLORREF c, const PaintSettings& s) { return c != 0 ? c : s.charColour; }

}  // namespace

void CDrawnLine::StrokeLine(CGciCanvas& canvas, GciPoint a, GciPoint b) {
  // Line kinds count from 1 and pen styles from 0: kind 3 selects style 2, while kinds 1, 0 and
  // below all select style 0. CBraceShape::DrawShape repeats this mapping, so change both
  // together.
  const CGciPen pen(stroke_.kind == 1 ? 0 : std::max(stroke_.kind - 1, 0), stroke_.width, stroke_.colour);
  canvas.SelectPen(&pen, 1);
  canvas.DrawLine(a.x, a.y, b.x, b.y, 1);
  canvas.RestorePen(1);
}

void CDrawnLine::Draw(CGciCanvas& canvas, bool drawShape, bool drawMarkers) {
  const CGciMode mode{kRopCopy, 0, 0, stroke_.paper};
  canvas.SetMode(&mode, 1);
  if (drawShape) DrawShape(canvas);
  if (drawMarkers) {
    const CGciBrush brush(marker_.colour);
    canvas.SelectBrush(&brush, 1);
    for (const GciPoint& p : {from_, to_}) {
      // The right and bottom edges are measured from the left and top ones, not from the centre,
      // so an odd size keeps its full extent: width 5 runs from x - 2 to x + 3.
      const GciRect box{p.x - marker_.width / 2, p.y - marker_.height / 2, p.x - marker_.width / 2 + marker_.width,
                        p.y - marker_.height / 2 + marker_.height};
      canvas.DrawRectangle(&box, 1);
    }
    canvas.RestoreBrush(1);
  }
  canvas.RestoreMode(1);
}

void CDrawnLine::DrawWithoutColour(CGciCanvas& canvas, bool drawShape, bool drawMarkers) {
  // Both colours are replaced by -1 for a single Draw and put back afterwards, so the same object
  // can later be drawn in its own colours. The paper colour in the stroke stays in force
  // throughout.
  const LineStroke saved = stroke_;
  const COLORREF marker = marker_.colour;
  stroke_.colour = static_cast<COLORREF>(-1);
  marker_.colour = static_cast<COLORREF>(-1);
  Draw(canvas, drawShape, drawMarkers);
  stroke_ = saved;
  marker_.colour = marker;
}

void CStraightLineShape::EndPoints(const GciRect& r, std::int32_t direction, bool vertical, GciPoint& from,
                                   GciPoint& to) {
  // Directions 0 to 3 name the corner the line starts from, clockwise from the top left; it ends
  // at the opposite corner. Vertical writing turns this by one corner: direction 0 then runs from
  // top right to bottom left, and 3 wraps round to 0.
  const std::int32_t d = vertical ? (direction + 1) % 4 : direction;
  switch (d) {
    case 0: from = {r.left, r.top}; to = {r.right, r.bottom}; break;
    case 1: from = {r.right, r.top}; to = {r.left, r.bottom}; break;
    case 2: from = {r.right, r.bottom}; to = {r.left, r.top}; break;
    default: from = {r.left, r.bottom}; to = {r.right, r.top}; break;
  }
}

void CStraightLineShape::DrawShape(CGciCanvas& canvas) {
  StrokeLine(canvas, from_, to_);
  if (!arrows_.start && !arrows_.end) return;
  // Measured from start to end, then passed on in tenths of a degree. For a line running right the
  // start head gets 0 and the end head 1800; for one running left they get 1800 and 3600, so
  // values are not reduced to a single turn.
  const double angle = std::atan2(static_cast<double>(to_.y - from_.y), static_cast<double>(to_.x - from_.x));
  const auto tenths = [](double radians) { return static_cast<std::int32_t>(std::lround(radians * 1800.0 / std::numbers::pi)); };
  const CGciBrush brush(stroke_.colour);
  // The heads get their own pen of style 0 and width 0, so their outline doesn't take on the
  // line's kind or width.
  const CGciPen pen(0, 0, stroke_.colour);
  canvas.SelectBrush(&brush, 1);
  canvas.SelectPen(&pen, 1);
  // The head at the start points back along the line; the one at the end is turned by half a turn.
  if (arrows_.start) DrawArrowHead(canvas, tenths(angle), arrows_.angle, ArrowLength(), from_.x, from_.y);
  if (arrows_.end) DrawArrowHead(canvas, tenths(angle + std::numbers::pi), arrows_.angle, ArrowLength(), to_.x, to_.y);
  canvas.RestorePen(1);
  canvas.RestoreBrush(1);
}

CConnectorShape::CConnectorShape(const GciRect& rect, std::int32_t direction, bool vertical, const ConnectorBend& bend,
                                 const LineStroke& stroke, const EndPointMarker& marker)
    : CDrawnLine({}, {}, stroke, marker), rect_(rect), direction_(vertical ? (direction + 1) % 4 : direction),
      bend_(bend) {
  // direction_ already includes the turn for vertical writing, so false is passed here; passing
  // the flag again would turn the connector twice.
  CStraightLineShape::EndPoints(rect, direction_, false, from_, to_);
  // For directions 0 and 2 the first leg runs up or down, for the others sideways. DrawShape
  // derives the same flag from direction_, and the radii computed here rely on both agreeing.
  const bool acrossHeight = direction_ == 0 || direction_ == 2;
  bendPoint_ = bend.atGivenPoint ? bend.point : GciPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // Half the leg, held to the maximum: a span of 300 gives 150, a span of 1000 gives 200 rather
  // than 500. The sign of the span doesn't matter.
  const auto half = [](std::int32_t span) { return std::min(std::abs(span) / 2, kMaxRadius); };
  if (!bend.hasBend) {
    elbows_ = 1;
    radius_[0] = half(acrossHeight ? rect.Height() : rect.Width());
    return;
  }
  // A bend level with the start or the end leaves no room for a second turn, so it is treated as
  // no bend at all. The default centre point can land here too, when the rectangle is at most one
  // unit across in that direction.
  const bool onEdge = acrossHeight ? (bendPoint_.y == rect.top || bendPoint_.y == rect.bottom)
                                   : (bendPoint_.x == rect.left || bendPoint_.x == rect.right);
  if (onEdge) {
    elbows_ = 1;
    radius_[0] = half(acrossHeight ? rect.Height() : rect.Width());
    return;
  }
  elbows_ = 2;
  if (acrossHeight) {
    // Each elbow has its own radius, from the distance between the bend and its end of the
    // connector. A bend at 100 in a height of 300, starting from the top, gives 50 and 100.
    radius_[0] = half(bendPoint_.y - from_.y);
    radius_[1] = half(to_.y - bendPoint_.y);
  } else {
    radius_[0] = half(bendPoint_.x - from_.x);
    radius_[1] = half(to_.x - bendPoint_.x);
  }
}

void CConnectorShape::DrawElbow(CGciCanvas& canvas, GciPoint a, GciPoint b, bool verticalFirst, std::int32_t r) {
  // An elbow: along one axis to the corner, round it with radius r, on to b.
  const GciPoint corner = verticalFirst ? GciPoint{a.x, b.y} : GciPoint{b.x, a.y};
  // Steps from the corner back towards an end point. Equal coordinates mean a leg of no length,
  // and the point then stays at the corner instead of stepping off in an arbitrary direction.
  const auto toward = [](std::int32_t from, std::int32_t to, std::int32_t by) {
    return from == to ? from : (to > from ? from + by : from - by);
  };
  // With a = (0,0), b = (400,300), the vertical leg first and r = 150, the corner is (0,300), inA
  // is (0,150) and inB is (150,300).
  const GciPoint inA = verticalFirst ? GciPoint{a.x, toward(corner.y, a.y, r)} : GciPoint{toward(corner.x, a.x, r), a.y};
  const GciPoint inB = verticalFirst ? GciPoint{toward(corner.x, b.x, r), b.y} : GciPoint{b.x, toward(corner.y, b.y, r)};
  StrokeLine(canvas, a, inA);
  // The corner piece uses style 0 whatever the line kind; only the two straight legs follow the
  // kind.
  const CGciPen pen(0, stroke_.width, stroke_.colour);
  canvas.SelectPen(&pen, 1);
  canvas.DrawPolyline({inA, corner, inB}, 1, 1);
  canvas.RestorePen(1);
  StrokeLine(canvas, inB, b);
}

void CConnectorShape::DrawShape(CGciCanvas& canvas) {
  const bool acrossHeight = direction_ == 0 || direction_ == 2;
  if (elbows_ == 1) {
    DrawElbow(canvas, from_, to_, acrossHeight, radius_[0]);
    return;
  }
  // The two elbows meet halfway along the cross bar through the bend. From (0,0) to (400,300) with
  // the bend at y = 100, the bar runs from (0,100) to (400,100) and the join is (200,100).
  const GciPoint mid1 = acrossHeight ? GciPoint{from_.x, bendPoint_.y} : GciPoint{bendPoint_.x, from_.y};
  const GciPoint mid2 = acrossHeight ? GciPoint{to_.x, bendPoint_.y} : GciPoint{bendPoint_.x, to_.y};
  DrawElbow(canvas, from_, mid1 == from_ ? mid1 : GciPoint{(mid1.x + mid2.x) / 2, (mid1.y + mid2.y) / 2}, acrossHeight,
            radius_[0]);
  // The second elbow leaves the join along the bar, so its leg order is the reverse of the first
  // one's.
  DrawElbow(canvas, {(mid1.x + mid2.x) / 2, (mid1.y + mid2.y) / 2}, to_, !acrossHeight, radius_[1]);
}

// ---- Ruled-line pieces ----------------------------------------------------------------

std::int32_t BraceDepth(std::int32_t span) { return std::clamp(std::abs(span) / 6, 100, 350); }

CBraceShape::CBraceShape(const RuledPieceShape& piece, std::int32_t orientation, const LineStroke& stroke)
    : CDrawnLine(piece.start, piece.end, stroke, EndPointMarker{}) {
  // Orientations 0 and 2 stand, the others lie. For 0 and 1 the arms reach towards larger
  // coordinates, otherwise towards smaller ones; the tip goes to the opposite side of the spine.
  const bool standing = orientation == 0 || orientation == 2;
  const std::int32_t side = orientation == 0 || orientation == 1 ? 1 : -1;
  // Worked along the span (a) and across it (b), then turned back for a brace that lies.
  const auto along = [&](GciPoint p) { return standing ? p.y : p.x; };
  const std::int32_t a0 = std::min(along(piece.start), along(piece.end));
  const std::int32_t a1 = std::max(along(piece.start), along(piece.end));
  // The spine's place comes from the start point alone; the end point contributes only its
  // position along the span.
  const std::int32_t spine = standing ? piece.start.x : piece.start.y;
  depth_ = BraceDepth(a1 - a0);
  // The slope is as long as the brace is deep, but at most a quarter of the span. A span of 1200
  // gives depth 200 and d = 200; a span of 300 gives the minimum depth 100 and d = 75.
  const std::int32_t d = std::min(depth_, (a1 - a0) / 4);
  const auto at = [&](std::int32_t a, std::int32_t b) { return standing ? GciPoint{b, a} : GciPoint{a, b}; };
  const std::int32_t arm = spine + side * depth_;
  outline_.push_back(at(a0, arm));
  outline_.push_back(at(a0 + d, spine));
  if (piece.braceKind == 0) {
    outline_.push_back(at(a1 - d, spine));
  } else {
    std::int32_t t = piece.braceKind == 2 && piece.hasTip ? along(piece.tip) : (a0 + a1) / 2;
    // Keeps the tip's slopes clear of the end slopes. Since 4 * d never exceeds the span, the
    // lower limit can't pass the upper one, as std::clamp requires. With a span from 0 to 1200 and
    // d = 200, a tip asked for at 1100 moves to 800.
    t = std::clamp(t, a0 + 2 * d, a1 - 2 * d);
    outline_.push_back(at(t - d, spine));
    outline_.push_back(at(t, spine - side * depth_));
    outline_.push_back(at(t + d, spine));
    outline_.push_back(at(a1 - d, spine));
  }
  outline_.push_back(at(a1, arm));
}

void CBraceShape::DrawShape(CGciCanvas& canvas) {
  const CGciPen pen(stroke_.kind == 1 ? 0 : std::max(stroke_.kind - 1, 0), stroke_.width, stroke_.colour);
  canvas.SelectPen(&pen, 1);
  canvas.DrawPolyline(outline_, 1, 1);
  canvas.RestorePen(1);
}

void DrawRuledPiece(CGciCanvas& canvas, const RuledPieceShape& piece, bool vertical, std::int32_t lineWidth,
                    const PaintSettings& settings) {
  LineStroke stroke;
  // The display setting forces kind 1 on every piece; otherwise kinds below 1 are raised to it.
  stroke.kind = settings.KeisenDisplayType() ? 1 : std::max(piece.lineKind, 1);
  stroke.width = lineWidth;
  stroke.colour = OrCharColour(piece.colour, settings);
  stroke.paper = settings.paperColour;
  if (piece.type == 2) {
    // Only braces are turned for vertical writing here; straight pieces are drawn between their
    // points as given.
    CBraceShape brace(piece, vertical ? (piece.direction + 1) % 4 : piece.direction, stroke);
    brace.Draw(canvas, true, false);
    return;
  }
  // Lines begun on the later row were drawn from their end.
  const bool fromEnd = piece.direction == 2 || piece.direction == 3;
  // The arrow flags aren't swapped along with the points: for directions 2 and 3 startArrow
  // belongs to piece.end, where the drawn line starts.
  const ArrowSettings arrows{piece.startArrow, piece.endArrow, settings.arrowAngle, settings.arrowLength};
  CStraightLineShape line(fromEnd ? piece.end : piece.start, fromEnd ? piece.start : piece.end, stroke,
                          EndPointMarker{}, arrows);
  line.Draw(canvas, true, false);
}

// ---- Drawing objects ---------------------------------------------------------------------

int DrawDiagramObjectFor(CGciCanvas& canvas, const DiagramSource* source, const DiagramItem& item,
                         const PaintSettings& settings, const DiagramRequest& request) {
  // An item filtered out by the settings or the request returns 1, just like a drawn one. Only a
  // null source or a failed read returns 0, and the filters run first so that skipped items are
  // never read.
  if (settings.Has2(kExcludedBit) && item.excluded) return 1;
  if (!settings.DisplayCommentLine() && item.inCommentParagraph) return 1;
  // Mode 1 takes every item; any other mode takes only the one whose id was requested.
  if (request.mode != 1 && request.id != item.id) return 1;
  DiagramShape shape;
  if (!source || !source->ReadDiagramShape(item.id, shape)) return 0;
  LineStroke stroke;
  stroke.kind = settings.KeisenDisplayType() ? 1 : shape.lineKind;
  stroke.width = item.lineWidth;
  stroke.colour = OrCharColour(shape.colour, settings);
  stroke.paper = settings.paperColour;
  // Markers are squares with half the line's width as their side.
  const EndPointMarker marker{settings.markerColour, item.lineWidth / 2, item.lineWidth / 2};
  std::unique_ptr<CDrawnLine> line;
  if (shape.kind == 1) {
    GciPoint from, to;
    CStraightLineShape::EndPoints(shape.rect, shape.direction, item.vertical, from, to);
    const ArrowSettings arrows{shape.startArrow, shape.endArrow, settings.arrowAngle, settings.arrowLength};
    line = std::make_unique<CStraightLineShape>(from, to, stroke, marker, arrows);
  } else if (shape.kind == 2) {
    line = std::make_unique<CConnectorShape>(shape.rect, shape.direction, item.vertical, shape.bend, stroke, marker);
  } else {
    return 1;
  }
  if (request.withColours) line->Draw(canvas, request.drawShape, request.drawMarkers);
  else line->DrawWithoutColour(canvas, request.drawShape, request.drawMarkers);
  return 1;
}

int DrawDiagramObject(CGciCanvas& canvas, const DiagramSource* source, const DiagramItem& item,
                      const PaintSettings& settings) {
  DiagramRequest request;
  request.drawMarkers = settings.Has(kDrawingMarkers);
  // Asking for the item's own id makes the id filter pass whatever the request's mode is.
  request.id = item.id;
  return DrawDiagramObjectFor(canvas, source, item, settings, request);
}

bool DrawFrameLinkLine(CGciCanvas& canvas, const GciRect& r, std::int32_t direction, std::int32_t lineKind,
                       std::int32_t width, const PaintSettings& settings) {
  // Only a rectangle reduced to a point is refused; one that is flat in a single direction still
  // gives a line.
  if (r.left == r.right && r.top == r.bottom) return false;
  GciPoint from, to;
  bool arrow = false;
  switch (direction) {
    case 0: from = {r.left, (r.top + r.bottom) / 2}; to = {r.right, from.y}; break;
    case 1: from = {(r.left + r.right) / 2, r.top}; to = {from.x, r.bottom}; break;
    case 2: case 3: case 4: case 5:
      if (!settings.DisplayFrameLink()) return false;
      // Directions 2 to 5 map to corners 0 to 3, so 3 runs from top right to bottom left. These
      // diagonals carry an arrow at their end and depend on the frame link setting; the centre
      // lines of 0 and 1 do neither.
      CStraightLineShape::EndPoints(r, direction - 2, false, from, to);
      arrow = true;
      break;
    default: return false;
  }
  const LineStroke stroke{lineKind, width, settings.charColour, settings.paperColour};
  const ArrowSettings arrows{false, arrow, kLinkArrow, kLinkArrow};
  CStraightLineShape line(from, to, stroke, EndPointMarker{}, arrows);
  line.Draw(canvas, true, false);
  return true;
}

}  // namespace mavo::ovmavo
