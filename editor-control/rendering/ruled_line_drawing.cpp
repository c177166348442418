/*
 * Draws the ruled lines, table borders and cell shading of an area. DrawAreaRuledLines runs the
 * passes in order: shaded groups, pending cell edges, free segments, then lengthened copies of the
 * horizontals and verticals. Borders are split at their crossings into flat cells, and
 * CellEdgeMerger puts neighbours together again where nothing separates them, so that one frame
 * call draws a long edge. Segments pass through a LineMapping on the way to the canvas, while cell
 * edges go there with their coordinates unchanged. The DrawPenSpec functions work on their own,
 * each from a single PenSpec. Whatever pen, brush or mode a function selects it also restores
 * before it returns.
 */
#include "editor-control/rendering/ruled_line_drawing.h"

#include <algorithm>

namespace mavo::ovmavo {

namespace {

constexpr std::int32_t kCapLength = 200;
constexpr std::int32_t kLongSegment = 299;
constexpr int kLightenPercent = 60;
constexpr std::int32_t kCellEdgeFlags = 6;

}  // namespace

GciPoint IdentityMapping(GciPoint p) { return p; }

// The light kind is mixed toward the background for the screen; a printer gets the full colour.
COLORREF PenSpec::DrawingColour(bool printer) const {
  if (kind == kLineKindLight && !printer) return platform::MixColors(colour, background, kLightenPercent);
  return colour;
}

// Widens the light kind by a third in whole numbers, so 30 becomes 40 and 10 becomes 13. Unlike
// the colour, this does not depend on the printer.
std::int32_t PenSpec::DrawingWidth() const { return kind == kLineKindLight ? width * 4 / 3 : width; }

void DrawPenSpecLine(CGciCanvas& canvas, const PenSpec& spec, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2) {
  // Takes the kind, colour and width as they stand in the spec, without the adjustments that the
  // joined line and the box apply.
  const CGciExtPen pen(spec.kind, spec.colour, spec.width);
  canvas.SelectExtPen(&pen, 1);
  canvas.DrawExtLine(x1, y1, x2, y2, 1);
  canvas.RestoreExtPen(1);
}

void DrawPenSpecJoinedLine(CGciCanvas& canvas, const PenSpec& spec) {
  // With no neighbour at either end there is nothing to join, and the call draws nothing at all,
  // not even a plain line.
  if (spec.startNeighbour == 0 && spec.endNeighbour == 0) return;
  CGciExtPen pen(spec.JoinKind(), spec.DrawingColour(canvas.IsPrinterCanvas()), spec.DrawingWidth());
  pen.startJoin = pen.endJoin = kJoinNarrow;
  // The pen links to its own style at both ends, as if the neighbours had the same look.
  pen.startLink = pen.endLink = pen.StyleRecord();
  canvas.SelectExtPen(&pen, 1);
  canvas.DrawExtLine(spec.from.x, spec.from.y, spec.to.x, spec.to.y, 1);
  canvas.RestoreExtPen(1);
}

void DrawPenSpecBox(CGciCanvas& canvas, const PenSpec& spec, const GciRect& rect, std::uint32_t cornerFlags,
                    std::uint32_t sideFlags) {
  const COLORREF colour = spec.DrawingColour(canvas.IsPrinterCanvas());
  // A side whose flag is off still needs a pen for the frame call, so it gets one of kind 0.
  CGciExtPen sides[4] = {
      {(sideFlags & 1) ? spec.kind : 0, colour, spec.DrawingWidth()},
      {(sideFlags & 2) ? spec.kind : 0, colour, spec.DrawingWidth()},
      {(sideFlags & 4) ? spec.kind : 0, colour, spec.DrawingWidth()},
      {(sideFlags & 8) ? spec.kind : 0, colour, spec.DrawingWidth()},
  };
  const CGciExtPen join(spec.JoinKind(), colour, spec.DrawingWidth());
  // Corner i joins the end of side i to the start of side i+1 (top, right, bottom, left in turn).
  for (int corner = 0; corner < 4; ++corner) {
    if ((cornerFlags & (1u << corner)) == 0) continue;
    // Corner 0 ties the end of side 3 to the start of side 0, corner 1 the end of side 0 to the
    // start of side 1; adding 3 modulo 4 steps back one side without going negative.
    CGciExtPen& before = sides[(corner + 3) % 4];
    CGciExtPen& after = sides[corner];
    before.endJoin = after.startJoin = kJoinFull;
    before.endLink = after.startLink = join.StyleRecord();
  }
  canvas.DrawExtFrame(&rect, &sides[0], &sides[1], &sides[2], &sides[3], 0, 1);
}

namespace {

// The length of the corner piece at a crossed end. A segment of 300 gives 200, one of 299 gives
// 150; rounding the half up lets two pieces cover a short segment of odd length without a gap.
std::int32_t CapLength(const RuledSegment& s) {
  const std::int32_t length = s.end - s.start;
  return length > kLongSegment ? kCapLength : (length + 1) / 2;
}

// The cell beside a crossing: its side on the segment takes the segment's pen,
// its side on the crossing line the perpendicular pen.
CKeisenCell CornerCell(const RuledSegment& s, bool atStart, std::int32_t d) {
  CKeisenCell cell;
  const SegmentEnd& end = atStart ? s.atStart : s.atEnd;
  const std::int32_t x0 = atStart ? s.start : s.end - d;
  const std::int32_t x1 = atStart ? s.start + d : s.end;
  // The cell hangs from the segment: its top lies on the line and it reaches 200 units to the side
  // of growing positions, however short d is.
  cell.rect = {x0, s.position, x1, s.position + kCapLength};
  cell.sides[0] = s.pen;
  cell.sides[atStart ? 3 : 1] = end.perpendicular;
  std::int32_t join = end.join;
  // A piece shorter than the full cap takes the narrow join instead of the full one.
  if (join == kJoinFull && d < kCapLength) join = kJoinNarrow;
  cell.joins[atStart ? kCellCornerLeftTop : kCellCornerTopRight] = join;
  return cell;
}

GciRect MappedRect(const GciRect& r, const LineMapping& map) {
  const GciPoint a = map({r.left, r.top});
  const GciPoint b = map({r.right, r.bottom});
  // A mapping may turn or mirror the axes, so the mapped corners are put in order again.
  return platform::NormalizeRect({a.x, a.y, b.x, b.y});
}

// The cell comes by value, so mapping its rectangle leaves the caller's cell alone.
void DrawCornerMapped(CGciCanvas& canvas, CKeisenCell cell, const LineMapping& map, bool printer) {
  cell.rect = MappedRect(cell.rect, map);
  // Kind 15 is lightened toward the library's background colour.
  platform::GciColor background = kWhite;
  // A printer needs no background, since DrawCornerPiece lightens nothing there. When the canvas
  // cannot answer, white is set again in case the call wrote something.
  if (!printer && !platform::GciGetBkColor(canvas.GetHandle(), &background)) background = kWhite;
  DrawCornerPiece(canvas, cell, printer, background);
}

}  // namespace

// The segment's own pen must already be selected, as DrawSegmentList does. A crossed end is drawn
// as a corner piece and the plain line covers what remains: a segment from 0 to 1000 crossed at
// both ends gets pieces 0 to 200 and 800 to 1000 and a line from 200 to 800.
void DrawHorizontalSegment(CGciCanvas& canvas, const RuledSegment& s, const LineMapping& map, bool printer) {
  const std::int32_t d = CapLength(s);
  std::int32_t start = s.start;
  std::int32_t end = s.end;
  if (s.atStart.Crossed()) {
    DrawCornerMapped(canvas, CornerCell(s, true, d), map, printer);
    start += d;
  } else if (s.atStart.flags & kEndOnPerpendicular) {
    // An end that touches a perpendicular line without crossing it stops short by half of that
    // line's shortening.
    start += SideShortening(s.atStart.perpendicular.kind, s.atStart.perpendicular.width) / 2;
  }
  if (s.atEnd.Crossed()) {
    DrawCornerMapped(canvas, CornerCell(s, false, d), map, printer);
    end -= d;
  } else if (s.atEnd.flags & kEndOnPerpendicular) {
    end -= SideShortening(s.atEnd.perpendicular.kind, s.atEnd.perpendicular.width) / 2;
  }
  // At a length of 300 the two pieces already overlap, start being 200 and end 100, so no line is
  // left to draw.
  if (start >= end) return;
  const GciPoint a = map({start, s.position});
  const GciPoint b = map({end, s.position});
  canvas.DrawExtLine(a.x, a.y, b.x, b.y, 1);
}

// Draws no corner pieces of its own. A crossed end gives up a fixed 200 units whatever the length,
// so a segment of 400 or less that is crossed at both ends draws nothing. An uncrossed end is
// shortened without a look at its flags.
void DrawVerticalSegment(CGciCanvas& canvas, const RuledSegment& s, const LineMapping& map) {
  std::int32_t start = s.start;
  std::int32_t end = s.end;
  start += s.atStart.Crossed() ? kCapLength : SideShortening(s.atStart.perpendicular.kind, s.atStart.perpendicular.width) / 2;
  end -= s.atEnd.Crossed() ? kCapLength : SideShortening(s.atEnd.perpendicular.kind, s.atEnd.perpendicular.width) / 2;
  if (start >= end) return;
  GciPoint a = map({s.position, start});
  GciPoint b = map({s.position, end});
  if (a.x > b.x) std::swap(a.x, b.x);
  canvas.DrawExtLine(a.x, a.y, b.x, b.y, 1);
}

void DrawSegmentList(CGciCanvas& canvas, const std::vector<RuledSegment>& segments, const LineMapping& map,
                     bool printer) {
  int selected = 0;
  const LinePen* previous = nullptr;
  for (const RuledSegment& s : segments) {
    // A hidden segment is passed over before the pen check, so it does not interrupt a run of
    // equal pens.
    if (s.hidden) continue;
    // Neighbouring segments with equal pens share one selection: pens A, A, B, A lead to three
    // selections and so to three restores at the end.
    if (!previous || !(*previous == s.pen)) {
      const CGciExtPen pen = s.pen.MakePen();
      canvas.SelectExtPen(&pen, 1);
      ++selected;
    }
    previous = &s.pen;
    if (s.horizontal) {
      DrawHorizontalSegment(canvas, s, map, printer);
    } else {
      DrawVerticalSegment(canvas, s, map);
    }
  }
  // Each pen selected on the way is restored, the latest first.
  for (; selected > 0; --selected) canvas.RestoreExtPen(1);
}

namespace {

void JoinSides(CGciExtPen& before, CGciExtPen& after, std::int32_t code) {
  // A side of kind 0 leaves nothing to meet, so the corner loses its join whatever code the cell
  // asks for.
  if (before.kind == 0 || after.kind == 0) code = kJoinNone;
  before.endJoin = code;
  after.startJoin = code;
}

// Each side links to its own style record; consecutive sides are joined
// left-top, top-right, right-bottom, bottom-left; then the frame is drawn.
void DrawJoinedFrame(CGciCanvas& canvas, const GciRect& rect, CGciExtPen (&pens)[4], const std::int32_t (&joins)[4],
                     std::int32_t flags) {
  // The links are set before the joins, and for all four pens, so callers can hand over freshly
  // made ones.
  for (auto& pen : pens) pen.startLink = pen.endLink = pen.StyleRecord();
  JoinSides(pens[3], pens[0], joins[kCellCornerLeftTop]);
  JoinSides(pens[0], pens[1], joins[kCellCornerTopRight]);
  JoinSides(pens[1], pens[2], joins[kCellCornerRightBottom]);
  JoinSides(pens[2], pens[3], joins[kCellCornerBottomLeft]);
  canvas.DrawExtFrame(&rect, &pens[0], &pens[1], &pens[2], &pens[3], flags, 1);
}

}  // namespace

void DrawCellEdge(CGciCanvas& canvas, const CKeisenCell& cell) {
  CGciExtPen pens[4] = {cell.sides[0].MakePen(), cell.sides[1].MakePen(), cell.sides[2].MakePen(),
                        cell.sides[3].MakePen()};
  DrawJoinedFrame(canvas, cell.rect, pens, cell.joins, kCellEdgeFlags);
}

// Sides that meet in a full join are redrawn with the plain form of their kind, so the light look
// has to be worked into colour and width here. The other sides keep the pens their records make.
// The background matters only when printer is false.
void DrawCornerPiece(CGciCanvas& canvas, CKeisenCell cell, bool printer, COLORREF background) {
  CGciExtPen pens[4] = {cell.sides[0].MakePen(), cell.sides[1].MakePen(), cell.sides[2].MakePen(),
                        cell.sides[3].MakePen()};
  static constexpr int kCornerSides[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
  bool changed[4] = {};
  for (int corner = 0; corner < 4; ++corner) {
    if (cell.joins[corner] != kJoinFull) continue;
    for (int side : kCornerSides[corner]) {
      // A side between two full corners is reached twice; the second visit is skipped, and would
      // give the same pen since the source is the untouched cell.
      if (changed[side]) continue;
      changed[side] = true;
      const LinePen& source = cell.sides[side];
      COLORREF colour = source.colour;
      std::int32_t width = source.width;
      if (source.kind == kLineKindLight && !printer) {
        colour = platform::MixColors(colour, background, kLightenPercent);
        width = width * 4 / 3;
      }
      pens[side] = CGciExtPen(PlainLineKind(source.kind), colour, width);
    }
  }
  DrawJoinedFrame(canvas, cell.rect, pens, cell.joins, 0);
}

// Cuts a border into cells between neighbouring crossings. A border from 0 to 1000 with crossings
// at 400 and 1000 gives 0 to 400 and 400 to 1000, the latter ending in the pen and join of the
// crossing at 1000. Crossings must come in ascending order, as nothing sorts them here, and those
// outside the border are dropped.
std::vector<CKeisenCell> SplitBorder(const TableBorder& border, const std::vector<BorderCrossing>& crossings) {
  std::vector<CKeisenCell> out;
  std::vector<BorderCrossing> stops;
  // Until a crossing claims it, an end has a default pen and no join.
  stops.push_back({border.start, {}, kJoinNone});
  for (const auto& c : crossings) {
    if (c.position > border.start && c.position < border.end) stops.push_back(c);
  }
  stops.push_back({border.end, {}, kJoinNone});
  // Crossings exactly at the ends give those ends their pen and join.
  for (const auto& c : crossings) {
    // If several crossings sit on the same end, the last in the list wins.
    if (c.position == border.start) stops.front() = c;
    if (c.position == border.end) stops.back() = c;
  }
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    CKeisenCell cell;
    cell.horizontal = border.horizontal;
    cell.run = border.run;
    const BorderCrossing& a = stops[i];
    const BorderCrossing& b = stops[i + 1];
    if (border.horizontal) {
      // The cell is flat, with top equal to bottom; the crossing pens go on its left and right
      // sides.
      cell.rect = {a.position, border.position, b.position, border.position};
      cell.sides[0] = border.pen;
      cell.sides[3] = a.pen;
      cell.sides[1] = b.pen;
      cell.joins[kCellCornerLeftTop] = a.join;
      cell.joins[kCellCornerTopRight] = b.join;
    } else {
      cell.rect = {border.position, a.position, border.position, b.position};
      cell.sides[3] = border.pen;
      cell.sides[0] = a.pen;
      cell.sides[2] = b.pen;
      cell.joins[kCellCornerLeftTop] = a.join;
      cell.joins[kCellCornerBottomLeft] = b.join;
    }
    out.push_back(cell);
  }
  return out;
}

// Tells whether next can be swallowed by the held cell. Both must belong to the same run and
// direction and touch end to start on the same line, and a side of kind 7 on either rules it out.
bool CellEdgeMerger::Continues(const CKeisenCell& next) const {
  const CKeisenCell& old = previous_;
  if (old.run != next.run || old.horizontal != next.horizontal) return false;
  for (int i = 0; i < 4; ++i) {
    if (old.sides[i].kind == 7 || next.sides[i].kind == 7) return false;
  }
  const bool h = old.horizontal;
  const std::int32_t oldEnd = h ? old.rect.right : old.rect.bottom;
  const std::int32_t newStart = h ? next.rect.left : next.rect.top;
  const bool samePerpendicular = h ? (old.rect.top == next.rect.top && old.rect.bottom == next.rect.bottom)
                                   : (old.rect.left == next.rect.left && old.rect.right == next.rect.right);
  if (oldEnd != newStart || !samePerpendicular) return false;
  // The side along the line and the side across it at the meeting point.
  const int along = h ? 0 : 3;
  const int oldFar = h ? 1 : 2;
  const int newNear = h ? 3 : 0;
  const int meetOld = h ? kCellCornerTopRight : kCellCornerBottomLeft;
  const int meetNew = kCellCornerLeftTop;
  const bool allEqual = std::equal(std::begin(old.sides), std::end(old.sides), std::begin(next.sides));
  const bool noJoins = old.joins[meetOld] == kJoinNone && next.joins[meetNew] == kJoinNone;
  if (allEqual && noJoins) return true;
  // Otherwise the pens along the line must match and the cross side at the meeting point must be
  // of kind 0 on both cells, so that no line is lost there.
  return old.sides[along] == next.sides[along] && old.sides[oldFar] == next.sides[newNear] &&
         old.sides[oldFar].kind == 0;
}

// Holds one edge back until the next one shows whether it continues it, so the last edge reaches
// the canvas only through Finish.
void CellEdgeMerger::Add(const CKeisenCell& edge) {
  if (has_ && Continues(edge)) {
    const bool h = previous_.horizontal;
    if (h) {
      // Only the far end moves: the right side and its two corners come from the new edge, while
      // the left side stays that of the first edge in the chain.
      previous_.rect.right = edge.rect.right;
      previous_.sides[1] = edge.sides[1];
      previous_.joins[kCellCornerTopRight] = edge.joins[kCellCornerTopRight];
      previous_.joins[kCellCornerRightBottom] = edge.joins[kCellCornerRightBottom];
    } else {
      previous_.rect.bottom = edge.rect.bottom;
      previous_.sides[2] = edge.sides[2];
      previous_.joins[kCellCornerRightBottom] = edge.joins[kCellCornerRightBottom];
      previous_.joins[kCellCornerBottomLeft] = edge.joins[kCellCornerBottomLeft];
    }
    return;
  }
  Finish();
  previous_ = edge;
  has_ = true;
}

void CellEdgeMerger::Finish() {
  if (!has_) return;
  DrawCellEdge(canvas_, previous_);
  // Clearing the flag makes a repeated Finish do nothing.
  has_ = false;
}

CGciBrush ShadingBrush(const CellShading& shading, COLORREF charColour) {
  // Colour 0 stands for the character colour.
  const COLORREF colour = shading.colour == 0 ? charColour : shading.colour;
  // Density is counted in tenths of a percent, so 250 mixes by 25. Other kinds map to the brush
  // numbered one lower and ignore the density.
  if (shading.kind == 0) return CGciBrush(16, platform::MixColors(colour, kWhite, shading.density / 10), 0);
  return CGciBrush(shading.kind - 1, colour, 0);
}

void DrawCellGroups(CGciCanvas& canvas, const std::vector<CellGroup>& groups, COLORREF charColour) {
  for (const CellGroup& group : groups) {
    const CGciBrush brush = ShadingBrush(group.shading, charColour);
    canvas.SelectBrush(&brush, 1);
    CellEdgeMerger merger(canvas);
    for (std::size_t i = 0; i < group.borders.size(); ++i) {
      static const std::vector<BorderCrossing> kNone;
      // The crossings list may be shorter than the borders; a border beyond its end is drawn
      // uncut.
      const auto& crossings = i < group.crossings.size() ? group.crossings[i] : kNone;
      for (const CKeisenCell& edge : SplitBorder(group.borders[i], crossings)) merger.Add(edge);
      // Flushing after each border keeps it from merging with the next one, and gets its last edge
      // drawn while the group's brush is still selected.
      merger.Finish();
    }
    canvas.RestoreBrush(1);
  }
}

void DrawPendingCellEdges(CGciCanvas& canvas, const std::vector<CellGroup>& groups) {
  CellEdgeMerger merger(canvas);
  const CellGroup* previous = nullptr;
  for (const CellGroup& group : groups) {
    // Pending edges may merge across groups, but only while run and position stay the same.
    if (previous && (previous->run != group.run || previous->position != group.position)) merger.Finish();
    for (const CKeisenCell& edge : group.pendingEdges) merger.Add(edge);
    previous = &group;
  }
  merger.Finish();
}

namespace {

struct Limits {
  // While this is false, low and high mean nothing; the first Take sets both.
  bool any = false;
  std::int32_t low = 0;
  std::int32_t high = 0;
  void Take(std::int32_t lo, std::int32_t hi) {
    low = any ? std::min(low, lo) : lo;
    high = any ? std::max(high, hi) : hi;
    any = true;
  }
};

Limits ExtentOf(const std::vector<RuledSegment>& list) {
  Limits l;
  for (const RuledSegment& s : list) {
    if (!s.hidden) l.Take(s.start, s.end);
  }
  return l;
}

Limits PositionsOf(const std::vector<RuledSegment>& list) {
  Limits l;
  for (const RuledSegment& s : list) {
    if (!s.hidden) l.Take(s.position, s.position);
  }
  return l;
}

// Lengthens the segments that reach the outermost start or end until they meet the outermost
// crossing line. With horizontals spanning 0 to 1000 and verticals at -20 and 1020, a line from 0
// to 1000 becomes -20 to 1020, while one from 300 to 600 stays. Nothing gets shorter.
void Extend(std::vector<RuledSegment>& list, const Limits& extent, const Limits& crossings) {
  for (RuledSegment& s : list) {
    if (s.hidden) continue;
    if (s.start == extent.low) s.start = std::min(s.start, crossings.low);
    if (s.end == extent.high) s.end = std::max(s.end, crossings.high);
  }
}

}  // namespace

void TrimSegmentLists(std::vector<RuledSegment>& horizontals, std::vector<RuledSegment>& verticals) {
  const Limits hExtent = ExtentOf(horizontals), vExtent = ExtentOf(verticals);
  const Limits hPositions = PositionsOf(horizontals), vPositions = PositionsOf(verticals);
  // Without a visible line in both directions there is nothing to reach for. The position limits
  // need no check, as they skip the same hidden segments.
  if (!hExtent.any || !vExtent.any) return;
  Extend(horizontals, hExtent, vPositions);
  Extend(verticals, vExtent, hPositions);
}

void DrawAreaRuledLines(CGciCanvas& canvas, const RuledArea& area, COLORREF paperColour, COLORREF charColour,
                        const LineMapping& map, bool printer) {
  const CGciMode mode{kRopCopy, 1, 0, paperColour};
  canvas.SetMode(&mode, 1);
  DrawCellGroups(canvas, area.groups, charColour);
  DrawPendingCellEdges(canvas, area.groups);
  DrawSegmentList(canvas, area.segments, map, printer);
  // The area is const and the adjustment works in place, so it is made on copies; area.segments is
  // drawn as it stands.
  std::vector<RuledSegment> horizontals = area.horizontals;
  std::vector<RuledSegment> verticals = area.verticals;
  TrimSegmentLists(horizontals, verticals);
  DrawSegmentList(canvas, horizontals, map, printer);
  DrawSegmentList(canvas, verticals, map, printer);
  canvas.RestoreMode(1);
}

}  // namespace mavo::ovmavo
