#pragma once
// Drawing of ruled lines: pen descriptions of frame and grid painters,
// single segments with their corner pieces, cell edges and the splitting and
// merging of the borders of a ruled table. The ruled-line view object that
// collects a page's segments and cells hands them over in these records.

#include <cstdint>
#include <functional>
#include <vector>

#include "editor-control/rendering/ext_pen.h"
#include "editor-control/rendering/gci_canvas.h"

namespace mavo::ovmavo {

// Maps a layout point to the canvas (rotated for vertical writing).
using LineMapping = std::function<GciPoint(GciPoint)>;
GciPoint IdentityMapping(GciPoint p);

// A pen of the ruled-line set: line kind, base width and colour.
struct LinePen {
  std::int32_t kind = 0;
  COLORREF colour = 0;
  std::int32_t width = 0;
  friend bool operator==(const LinePen&, const LinePen&) = default;
  CGciExtPen MakePen() const { return CGciExtPen(kind, colour, width); }
};

// The pen description of frame and grid painters.
struct PenSpec {
  std::int32_t kind = 0;
  std::int32_t width = 0;
  COLORREF colour = 0;
  COLORREF background = kWhite;
  std::int32_t startNeighbour = 0;  // the joined line has a neighbour at its start
  std::int32_t endNeighbour = 0;
  GciPoint from, to;                // the stored line of the joined-line routine

  // Kind 15 is lightened on screens only.
  COLORREF DrawingColour(bool printer) const;
  [[nodiscard]] std::int32_t DrawingWidth() const;
  [[nodiscard]] std::int32_t JoinKind() const { return PlainLineKind(kind); }
};

void DrawPenSpecLine(CGciCanvas& canvas, const PenSpec& spec, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2);
void DrawPenSpecJoinedLine(CGciCanvas& canvas, const PenSpec& spec);
// Corner flags 1, 2, 4, 8 join left-top, top-right, right-bottom, bottom-left;
// side flags 1, 2, 4, 8 show top, right, bottom, left.
void DrawPenSpecBox(CGciCanvas& canvas, const PenSpec& spec, const GciRect& rect, std::uint32_t cornerFlags,
                    std::uint32_t sideFlags);

// Where a segment's end meets another line.
inline constexpr std::uint32_t kEndOnPerpendicular = 0x1;
inline constexpr std::uint32_t kCrossedBefore = 0x2;  // a crossing line goes on on one side
inline constexpr std::uint32_t kCrossedAfter = 0x4;   // and on the other

struct SegmentEnd {
  std::uint32_t flags = 0;
  LinePen perpendicular;
  std::int32_t join = kJoinNone;  // join code of the segment at this end
  [[nodiscard]] bool Crossed() const { return (flags & (kCrossedBefore | kCrossedAfter)) != 0; }
};

struct RuledSegment {
  bool horizontal = true;
  std::int32_t position = 0;  // y of a horizontal segment, x of a vertical one
  std::int32_t start = 0;
  std::int32_t end = 0;
  LinePen pen;
  SegmentEnd atStart;
  SegmentEnd atEnd;
  bool hidden = false;
};

void DrawHorizontalSegment(CGciCanvas& canvas, const RuledSegment& segment, const LineMapping& map, bool printer);
void DrawVerticalSegment(CGciCanvas& canvas, const RuledSegment& segment, const LineMapping& map);
// Draws the visible segments, selecting a pen only where it changes.
void DrawSegmentList(CGciCanvas& canvas, const std::vector<RuledSegment>& segments, const LineMapping& map,
                     bool printer);

// Corner joins of a cell edge: left-top, top-right, right-bottom, bottom-left.
enum CellCorner { kCellCornerLeftTop = 0, kCellCornerTopRight = 1, kCellCornerRightBottom = 2, kCellCornerBottomLeft = 3 };

// One cell edge (a box of up to four sides) of a ruled table.
struct CKeisenCell {
  GciRect rect;
  LinePen sides[4];  // top, right, bottom, left
  std::int32_t joins[4] = {};
  bool horizontal = true;
  std::int32_t run = 0;  // the line run it lies on
};
void DrawCellEdge(CGciCanvas& canvas, const CKeisenCell& cell);
// A corner piece: like a cell edge, with the double-line corners turned to
// their plain kinds and kind 15 lightened on screens.
void DrawCornerPiece(CGciCanvas& canvas, CKeisenCell cell, bool printer, COLORREF background);

// A crossing line met while a border is walked.
struct BorderCrossing {
  std::int32_t position = 0;
  LinePen pen;
  std::int32_t join = kJoinNone;
};
struct TableBorder {
  bool horizontal = true;
  std::int32_t position = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  LinePen pen;
  std::int32_t run = 0;
};
// The cell edges of a border split at its crossings (sorted by position).
std::vector<CKeisenCell> SplitBorder(const TableBorder& border, const std::vector<BorderCrossing>& crossings);

// Merges consecutive cell edges that continue each other and draws the rest.
class CellEdgeMerger {
 public:
  explicit CellEdgeMerger(CGciCanvas& canvas) : canvas_(canvas) {}
  void Add(const CKeisenCell& edge);
  // Draws the edge still held.
  void Finish();

 private:
  [[nodiscard]] bool Continues(const CKeisenCell& next) const;
  CGciCanvas& canvas_;
  bool has_ = false;
  CKeisenCell previous_;
};

// A cell group's shading: kind 0 is a tint of the colour by density/10 percent.
struct CellShading {
  std::int32_t kind = 0;
  std::int32_t density = 0;
  COLORREF colour = 0;  // 0: the view's character colour
};
CGciBrush ShadingBrush(const CellShading& shading, COLORREF charColour);

struct CellGroup {
  CellShading shading;
  std::vector<TableBorder> borders;
  std::vector<std::vector<BorderCrossing>> crossings;  // one list per border
  // Edges held back until the groups after it on the same line run and at
  // the same position are known, so that they can continue them.
  std::vector<CKeisenCell> pendingEdges;
  std::int32_t run = 0;
  std::int32_t position = 0;
};
void DrawCellGroups(CGciCanvas& canvas, const std::vector<CellGroup>& groups, COLORREF charColour);
// The groups' pending edges: consecutive groups on one run at one position
// merge theirs; the rest are drawn as they come.
void DrawPendingCellEdges(CGciCanvas& canvas, const std::vector<CellGroup>& groups);

// Extends the outermost ends of each list to the outermost crossing positions
// of the other, so that an area's horizontal and vertical lines meet.
void TrimSegmentLists(std::vector<RuledSegment>& horizontals, std::vector<RuledSegment>& verticals);

struct RuledArea {
  std::vector<CellGroup> groups;
  std::vector<RuledSegment> segments;
  std::vector<RuledSegment> horizontals;
  std::vector<RuledSegment> verticals;
};
void DrawAreaRuledLines(CGciCanvas& canvas, const RuledArea& area, COLORREF paperColour, COLORREF charColour,
                        const LineMapping& map, bool printer);

}  // namespace mavo::ovmavo
