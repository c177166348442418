#pragma once
// Simple drawing objects (straight lines with arrow heads, elbow connectors)
// and the link lines between chained frames: one line drawer for both.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"

namespace mavo::ovmavo {

// The stroke record filled for each drawn line before it is drawn.
struct LineStroke {
  std::int32_t kind = 0;
  std::int32_t width = 0;
  COLORREF colour = 0;
  COLORREF paper = kWhite;
};

struct EndPointMarker {
  COLORREF colour = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct ArrowSettings {
  bool start = false;
  bool end = false;
  std::int32_t angle = 300;  // tenths of a degree
  std::int32_t length = -1;  // -1: half the line width
};

class CDrawnLine {
 public:
  CDrawnLine(GciPoint from, GciPoint to, const LineStroke& stroke, const EndPointMarker& marker)
      : from_(from), to_(to), stroke_(stroke), marker_(marker) {}
  virtual ~CDrawnLine() = default;

  void Draw(CGciCanvas& canvas, bool drawShape, bool drawMarkers);
  // Draw with the line and marker colours left to the canvas.
  void DrawWithoutColour(CGciCanvas& canvas, bool drawShape, bool drawMarkers);
  GciPoint From() const { return from_; }
  GciPoint To() const { return to_; }

 protected:
  virtual void DrawShape(CGciCanvas& canvas) = 0;
  void StrokeLine(CGciCanvas& canvas, GciPoint a, GciPoint b);

  GciPoint from_, to_;
  LineStroke stroke_;
  EndPointMarker marker_;
};

class CStraightLineShape final : public CDrawnLine {
 public:
  CStraightLineShape(GciPoint from, GciPoint to, const LineStroke& stroke, const EndPointMarker& marker,
                     const ArrowSettings& arrows)
      : CDrawnLine(from, to, stroke, marker), arrows_(arrows) {}
  // End points of a rectangle by direction code 0-3 (turned one step in vertical writing).
  static void EndPoints(const GciRect& rect, std::int32_t direction, bool vertical, GciPoint& from, GciPoint& to);
  [[nodiscard]] std::int32_t ArrowLength() const { return arrows_.length == -1 ? stroke_.width / 2 : arrows_.length; }

 protected:
  void DrawShape(CGciCanvas& canvas) override;

 private:
  ArrowSettings arrows_;
};

struct ConnectorBend {
  bool hasBend = false;
  bool atGivenPoint = false;
  GciPoint point;
};

class CConnectorShape final : public CDrawnLine {
 public:
  CConnectorShape(const GciRect& rect, std::int32_t direction, bool vertical, const ConnectorBend& bend,
                  const LineStroke& stroke, const EndPointMarker& marker);
  // The elbows drawn: 1 or 2; the radius of each.
  [[nodiscard]] std::int32_t ElbowCount() const { return elbows_; }
  [[nodiscard]] std::int32_t Radius(int elbow) const { return radius_[elbow]; }

 protected:
  void DrawShape(CGciCanvas& canvas) override;

 private:
  void DrawElbow(CGciCanvas& canvas, GciPoint a, GciPoint b, bool horizontalFirst, std::int32_t radius);

  GciRect rect_;
  std::int32_t direction_;
  ConnectorBend bend_;
  std::int32_t elbows_ = 1;
  std::int32_t radius_[2] = {};
  GciPoint bendPoint_;
};

// The shape of a drawing object as its table hands it over.
struct DiagramShape {
  std::int32_t kind = 0;  // 1 straight line, 2 connector
  GciRect rect;
  std::int32_t direction = 0;
  std::int32_t lineKind = 1;
  COLORREF colour = 0;
  bool startArrow = false;
  bool endArrow = false;
  ConnectorBend bend;
};

// The drawing-object table and what the cursor says of the item.
class DiagramSource {
 public:
  virtual ~DiagramSource() = default;
  // False when the table cannot deliver the shape.
  [[nodiscard]] virtual bool ReadDiagramShape(std::int32_t id, DiagramShape& out) const = 0;
};

struct DiagramItem {
  std::int32_t id = 0;
  bool excluded = false;          // left out by bit 4 of the second flag word
  bool inCommentParagraph = false;
  bool vertical = false;
  std::int32_t lineWidth = 0;
};

struct DiagramRequest {
  std::int32_t mode = 1;  // 1 all objects, else only the one whose id is given
  std::int32_t id = 0;
  bool withColours = true;
  bool drawShape = true;
  bool drawMarkers = false;
};

// 1 when the object was skipped or drawn, 0 when its shape could not be read.
[[nodiscard]] int DrawDiagramObject(CGciCanvas& canvas, const DiagramSource* source, const DiagramItem& item,
                                    const PaintSettings& settings);
[[nodiscard]] int DrawDiagramObjectFor(CGciCanvas& canvas, const DiagramSource* source, const DiagramItem& item,
                                       const PaintSettings& settings, const DiagramRequest& request);

// A free line or brace of a ruled-line area, on the canvas: its two ends
// as the line runs (the start on the earlier row) and, for a brace with its
// tip placed, the tip.
struct RuledPieceShape {
  std::int32_t type = 1;  // 1 free line, 2 brace
  GciPoint start;
  GciPoint end;
  bool hasTip = false;
  GciPoint tip;
  std::int32_t direction = 0;  // how a line was drawn; which way a brace faces
  std::int32_t braceKind = 0;  // 0 a bow, 1 tip midway, 2 tip placed
  bool startArrow = false;
  bool endArrow = false;
  std::int32_t lineKind = 1;
  COLORREF colour = 0;
};

class CBraceShape final : public CDrawnLine {
 public:
  // orientation: 0 and 2 stand over the rows and open to the right and the
  // left, 1 and 3 lie along a row and open downwards and upwards (already
  // turned for vertical writing).
  CBraceShape(const RuledPieceShape& piece, std::int32_t orientation, const LineStroke& stroke);
  // How far the arms reach from the spine.
  [[nodiscard]] std::int32_t Depth() const { return depth_; }
  [[nodiscard]] const std::vector<GciPoint>& Outline() const { return outline_; }

 protected:
  void DrawShape(CGciCanvas& canvas) override;

 private:
  std::int32_t depth_ = 0;
  std::vector<GciPoint> outline_;
};

// How far a brace over a span of this length reaches sideways.
[[nodiscard]] std::int32_t BraceDepth(std::int32_t span);

// The piece in the settings' look: its line kind (a plain line when the
// settings show every rule plainly), its colour or the character colour.
void DrawRuledPiece(CGciCanvas& canvas, const RuledPieceShape& piece, bool vertical, std::int32_t lineWidth,
                    const PaintSettings& settings);

// The line of a drawn-line area: direction 0 and 1 plain rules, 2 to 5 frame
// links with an arrow at the end; false when nothing is drawn.
[[nodiscard]] bool DrawFrameLinkLine(CGciCanvas& canvas, const GciRect& rect, std::int32_t direction, std::int32_t lineKind,
                       std::int32_t width, const PaintSettings& settings);

}  // namespace mavo::ovmavo
