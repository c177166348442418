#pragma once
// Small drawing routines the view units, painters and tile windows run on
// the canvas: the between-line rule, frame borders and marks, grid
// preparation, line-object handles, text-area sides and corner marks, the
// arrow head, blits and the draft view's coordinate mapping.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor-control/rendering/control_palette.h"
#include "editor-control/rendering/gci_canvas.h"

namespace mavo::ovmavo {

// ---- Between-line rule ----------------------------------------------------
struct RuleGap {
  std::int32_t start = 0;
  std::int32_t end = 0;
};
struct BaseRuleArea {
  bool displayBetweenLine = false;  // bit 1 of the display word 14
  bool layoutAllows = true;
  bool vertical = false;
  bool inset = false;  // the settings' code-2 flag or the unit's own inset flag
  GciRect rect;        // the area; the rule lies on its bottom (left in vertical writing)
  COLORREF colour = 0;
  std::vector<RuleGap> gaps;  // in the rule's direction
};
inline constexpr std::int32_t kBaseRuleInset = 200;
void DrawAreaBaseRule(CGciCanvas& canvas, const BaseRuleArea& area);

// ---- Frames -----------------------------------------------------------------
// Frame border style codes: 0 dotted, 1 solid, 2 dashed.
[[nodiscard]] std::int32_t FramePenLineType(std::int32_t borderStyle);

// Side bits of a text-area frame and corner-mark bits.
inline constexpr std::uint32_t kSideTop = 1, kSideLeft = 2, kSideBottom = 4, kSideRight = 8;
inline constexpr std::uint32_t kCornerTopLeft = 0x030, kCornerTopRight = 0x0C0, kCornerBottomRight = 0xC00,
                               kCornerBottomLeft = 0x300;
inline constexpr std::uint32_t kAllSides = 0xF;
inline constexpr std::uint32_t kAllCorners = 0xFF0;

// The sides of rect (flag bits) that do not lie on outer's edges and meet
// clip, drawn as one path each run of consecutive sides.
void DrawTextAreaSides(CGciCanvas& canvas, const GciRect& rect, const GciRect& outer, const GciRect& clip,
                       std::uint32_t sideFlags, const CGciPen& pen);
// The corner bits whose corner rectangle between inner and outer is not empty
// and visible.
[[nodiscard]] std::uint32_t VisibleCornerMarks(std::uint32_t cornerBits, const GciRect& inner, const GciRect& outer,
                                 const std::function<bool(const GciRect&)>& visible);

struct FrameUnitDrawing {
  std::optional<GciRect> enclosing;  // the enclosing unit's rectangle
  GciRect rect;
  GciRect inner;
  std::int32_t borderStyle = 1;
  COLORREF borderColour = 0;
  COLORREF paperColour = kWhite;
  bool beingEdited = false;
  GciRect pane;                 // clip of the edited frame's border
  GciPoint linkOffset;          // linked frames move by their link
  // Marks from the frame store; drawing them is the frame unit's.
  std::function<bool(CGciCanvas&, int which)> drawMark;  // false when the mark does not exist
  bool hasMark[2] = {false, false};
  std::int32_t markLineType = 0;
  COLORREF markColour = 0;
  bool overflowArea = false;  // layout area kind 4 with text after its last line
  std::function<void(CGciCanvas&)> drawOverflowMark;
  bool showSides = false;
  bool showCorners = false;
  std::int32_t innerLineType = 0;
  COLORREF innerColour = 0;
};
void DrawFrameUnit(CGciCanvas& canvas, const FrameUnitDrawing& frame);

// The figure library's drawing entry and the block it is handed.
struct FigureDrawBlock {
  GciHandle context = 0;
  GciRect source;
  GciRect target;
  std::int32_t mode = 0;
  std::int32_t kind = 2;
};
using FigureDrawEntry = std::function<void(const FigureDrawBlock&)>;
void DrawFrameFigures(CGciCanvas& canvas, const GciRect& frame, std::int32_t mode, COLORREF paperColour,
                      const FigureDrawEntry& draw);

// ---- Grid -------------------------------------------------------------------
struct GridLines {
  std::int32_t firstX = 0, firstY = 0;  // at or before the rectangle's left and top
  std::int32_t lastX = 0, lastY = 0;    // at or after its right and bottom
  std::int32_t minorX = 0, minorY = 0;  // 0 when there are no minor lines
};
GridLines GridFrame(const GciRect& rect, std::int32_t originX, std::int32_t originY, std::int32_t stepX,
                    std::int32_t stepY, std::int32_t subX, std::int32_t subY);

// ---- Line objects and arrows ---------------------------------------------
struct LineObjectDrawing {
  GciPoint from, to;
  COLORREF background = kWhite;
  CGciPen pen{0, 0, 0};
  std::int32_t handleSize = 0;
  COLORREF handleColour = 0;
};
void DrawLineObject(CGciCanvas& canvas, const LineObjectDrawing& object, bool drawShape, bool drawHandles);
// The point length away from from at angle (tenths of a degree, clockwise
// from the x axis on the page), the length taken at scale (thousandths).
GciPoint PointAtAngle(GciPoint from, std::int64_t angle, std::int32_t length, std::int32_t scale);
// A filled triangle: the tip and two points at length in the directions
// angle ± spread (tenths of a degree).
void DrawArrowHead(CGciCanvas& canvas, std::int32_t angle, std::int32_t spread, std::int32_t length, std::int32_t x,
                   std::int32_t y);
[[nodiscard]] bool BlitFromDC(platform::DeviceContext& dc, platform::DeviceContext& source, std::int32_t x, std::int32_t y,
                std::int32_t cx, std::int32_t cy);

// ---- Painter preparation -------------------------------------------------
// What a painter brings to the start of its paint.
struct PainterDevice {
  CGciCanvas* canvas = nullptr;
  const CControlPalette* palette = nullptr;  // the control's palette, when it has one
  bool ownBuffer = false;       // the sheet paints through its own offscreen buffer
  bool fillBackground = false;  // the painter's background flag
  std::function<void(const GciRect&)> fillRegion;  // the painter's own region routine
};
inline constexpr std::int32_t kPainterBackgroundMargin = 500;
// Puts dc on the painter's canvas (a different one held is detached first,
// unless the sheet paints through its own buffer), selects the palette and
// sets the copy mode on both paths; with the background flag the region
// routine gets rect grown by the margin. RestorePainterModes undoes the modes.
void PreparePainter(PainterDevice& painter, platform::DeviceContext* dc, const GciRect& rect);
// The page text painter's form: the two copy modes only.
void PreparePageTextPainter(CGciCanvas& canvas);
void RestorePainterModes(CGciCanvas& canvas);

// ---- Draft mapping ------------------------------------------------------------
struct DraftMapping {
  bool rotatedA = false;  // both flags set: the draft view is turned
  bool rotatedB = false;
  bool pageLayoutCursor = false;  // a page layout cursor is never turned
  bool draftCursor = false;
  std::int32_t right = 0;
  std::int32_t leftOffset = 0;
  std::int32_t topOffset = 0;
  // Line positions and the targets they move to (the pair of tables).
  std::vector<std::int32_t> positions;
  std::vector<std::int32_t> targets;
  [[nodiscard]] bool Rotated() const { return rotatedA && rotatedB; }
};
GciPoint MapDraftPoint(const DraftMapping& map, GciPoint p);
GciRect MapDraftRect(const DraftMapping& map, GciRect itemRect);

}  // namespace mavo::ovmavo
