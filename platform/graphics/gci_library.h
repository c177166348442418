#pragma once
// The maker's graphics library: drawing contexts with their own coordinate
// mapping (scale, origin, resolution), library pens, brushes, fonts and
// extended pens selected with a previous-object answer, clip rectangles and
// regions, paths, text, recordings (pictures) and offscreen bitmaps. A context
// draws on its own bitmap, PDF page or recording, or on the target of the
// device context attached to it. Every call on a context can be written to a
// call log, which the tests read as a recording back-end.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fonts/text_library.h"
#include "platform/graphics/graphics_types.h"

namespace mavo::platform {

class DeviceContext;

// Contexts, objects, regions, pictures and bitmaps; 0 is none.
using GciHandle = std::uint32_t;

// Pixels per inch of the screen, and of a device that reports none of its own.
inline constexpr std::int32_t kScreenDpi = 96;

struct GciCreateRecord {
  std::int32_t flags = 0;  // bit 0 point given, bit 1 rectangle given
  GciPoint point;
  GciRect rect;
};

struct GciBitmapRecord {
  GciPoint origin;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t depth = 24;
  GciColor background = 0x00FFFFFF;
};

struct GciRecordingRecord {
  GciRect rect;
  std::int32_t kind = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
};

// Logical units per device pixel: {x units, x per, y units, y per, unit kind, 0, 0, 0};
// unit kind 4 counts x units per millimetre, kind 1 per pixel; all zero is one unit a pixel.
struct GciResolution {
  std::int32_t values[8] = {};
  friend bool operator==(const GciResolution&, const GciResolution&) = default;
};
inline constexpr std::int32_t kUnitKindPixel = 1;
inline constexpr std::int32_t kUnitKindMetric = 4;

struct GciPenRecord {
  GciColor colour = 0;
  std::int32_t width = 0;     // logical units; 0 is one pixel
  std::int32_t lineType = 0;  // 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot
  std::int32_t nullPen = 0;
};

struct GciBrushRecord {
  GciColor colour = 0;
  std::int32_t second = 0;
  std::int32_t style = 0;
  std::int32_t kind = 0;
  std::int32_t nullBrush = 0;
};

// Font record: colours, kind, the logical font and the blocks built from the format.
struct GciFontGeometry {
  std::int32_t size = 0;
  std::int32_t xScale = 1024;  // of 1024
  std::int32_t yScale = 1024;
  std::int32_t offset1 = 0;
  std::int32_t offset2 = 0;
  std::int32_t angle = 0;  // tenths of a degree
  std::int32_t effect1 = 0;
  std::int32_t effect2 = 0;
  std::int32_t mode = 2;
  friend bool operator==(const GciFontGeometry&, const GciFontGeometry&) = default;
};
// The turn of the second part of a combined face: cos and sin of its angle
// times its size.
struct GciFontRotation {
  std::int32_t cosPart = 0;
  std::int32_t sinPart = 0;
  std::int32_t reserved[2] = {};
  friend bool operator==(const GciFontRotation&, const GciFontRotation&) = default;
};
// How a decorated face's glyphs are drawn: their edge line (colour, width)
// and their fill.
struct GciFontLineBlock {
  GciColor colour = 0;
  std::int32_t style = 0;  // -1 the edge, 1 the fill
  std::int32_t reserved1 = 0;
  std::int32_t width = 0;
  std::int32_t fillKind = 0;
  std::int32_t reserved2[2] = {};
  friend bool operator==(const GciFontLineBlock&, const GciFontLineBlock&) = default;
};
// Font kinds: plain, decorated (offsets, effects or a free angle), combined of two parts.
inline constexpr std::int32_t kFontPlain = 0;
inline constexpr std::int32_t kFontDecorated = 1;
inline constexpr std::int32_t kFontTwoPart = 2;
struct GciFontRecord {
  GciColor colour = 0;
  GciColor secondColour = 0x00FFFFFF;
  std::int32_t kind = kFontPlain;
  TexFontBlock font;
  std::int32_t vertical = 0;
  std::int32_t sizeValue = 0;
  std::int32_t placement = 0;  // 8: y is the baseline; otherwise the cell top
  GciFontGeometry geometry;
  // Combined faces only: the second part's geometry and its turn.
  GciFontGeometry secondGeometry;
  GciFontRotation rotation;
  // Not plain: the edge and fill of each part (the second only when combined).
  GciFontLineBlock edge[2];
  GciFontLineBlock fill[2];
  [[nodiscard]] int Parts() const { return kind == kFontTwoPart ? 2 : 1; }
  friend bool operator==(const GciFontRecord&, const GciFontRecord&) = default;
};
inline constexpr std::int32_t kPlacementBaseline = 8;

// Extended pen: a line kind of the ruled-line set with its joins.
struct GciExtPenRecord {
  std::int32_t startJoin = 0;
  std::int32_t endJoin = 0;
  const void* startLink = nullptr;
  const void* endLink = nullptr;
  GciColor colour = 0;
  std::int32_t width = 0;
  std::int32_t kind = 0;  // 0 draws nothing
};

// Attribute of the fifth kind: values the library keeps for the context.
struct GciAuxRecord {
  std::int32_t values[4] = {};
};

// Contexts.
GciHandle GciCreateContext(const GciCreateRecord& record);
// Answers the context; the bitmap it draws on goes to bitmapOut.
GciHandle GciCreateBitmapContext(const GciBitmapRecord& record, GciHandle* bitmapOut);
GciHandle GciCreateRecordingContext(const GciRecordingRecord& record);
// A context drawing on one PDF page of the given size in pixels.
GciHandle GciCreatePdfContext(const std::string& path, std::int32_t width, std::int32_t height);
[[nodiscard]] bool GciDestroyContext(GciHandle context);
[[nodiscard]] bool GciIsContext(GciHandle context);
DeviceContext* GciAttachedDevice(GciHandle context);
[[nodiscard]] bool GciAttachDevice(GciHandle context, DeviceContext* device);
[[nodiscard]] bool GciDetachDevice(GciHandle context);
// Every later call on the context appends a line to log (null: none).
void GciSetCallLog(GciHandle context, std::vector<std::string>* log);

// Objects; select answers the previous object of the same kind through previous.
GciHandle GciCreatePen(GciHandle context, const GciPenRecord& record);
GciHandle GciCreateBrush(GciHandle context, const GciBrushRecord& record);
GciHandle GciCreateFont(GciHandle context, const GciFontRecord& record);
GciHandle GciCreateExtPen(GciHandle context, const GciExtPenRecord& record);
GciHandle GciCreateAux(GciHandle context, const GciAuxRecord& record);
[[nodiscard]] bool GciSelectObject(GciHandle context, GciHandle object, GciHandle* previous);
[[nodiscard]] bool GciDeleteObject(GciHandle context, GciHandle object);

// Mapping: device = logical × scale × resolution − origin (origin in device pixels).
[[nodiscard]] bool GciSetScale(GciHandle context, std::int32_t xNum, std::int32_t xDen, std::int32_t yNum, std::int32_t yDen,
                 std::int32_t flag);
[[nodiscard]] bool GciGetScale(GciHandle context, std::int32_t out[4]);
[[nodiscard]] bool GciSetOrigin(GciHandle context, std::int32_t x, std::int32_t y, std::int32_t flag);
[[nodiscard]] bool GciGetOrigin(GciHandle context, GciPoint* out);
[[nodiscard]] bool GciGetResolution(GciHandle context, GciResolution* out);
[[nodiscard]] bool GciSetResolution(GciHandle context, const GciResolution& record);
[[nodiscard]] bool GciLogicalToDevice(GciHandle context, GciPoint* points, std::size_t count);
[[nodiscard]] bool GciDeviceToLogical(GciHandle context, GciPoint* points, std::size_t count);

// Drawing mode values.
[[nodiscard]] bool GciGetRasterOp(GciHandle context, std::int32_t* out);
[[nodiscard]] bool GciSetRasterOp(GciHandle context, std::int32_t rop);
[[nodiscard]] bool GciGetBkTransparent(GciHandle context, std::int32_t* out);
[[nodiscard]] bool GciSetBkTransparent(GciHandle context, std::int32_t transparent);
[[nodiscard]] bool GciGetModeValue(GciHandle context, std::int32_t* out);
[[nodiscard]] bool GciSetModeValue(GciHandle context, std::int32_t value);
[[nodiscard]] bool GciGetBkColor(GciHandle context, GciColor* out);
[[nodiscard]] bool GciSetBkColor(GciHandle context, GciColor colour);

// Clip, in device pixels; combine 0 replaces, 1 intersects with the current clip.
[[nodiscard]] bool GciGetClipRect(GciHandle context, GciRect* out);
[[nodiscard]] bool GciSetClipRect(GciHandle context, const GciRect& rect, std::int32_t combine);
[[nodiscard]] bool GciSetClipRegion(GciHandle context, GciHandle region);
[[nodiscard]] bool GciGetClipRegion(GciHandle context, GciHandle* out);

// Fill state: shapes drawn in it are filled with the brush and outlined only
// with the outline flag set. Fill mode 1 alternate, 2 winding.
[[nodiscard]] bool GciSetOutline(GciHandle context, std::int32_t outline);
[[nodiscard]] bool GciSetPolyFillMode(GciHandle context, std::int32_t mode);
[[nodiscard]] bool GciBeginFill(GciHandle context);
[[nodiscard]] bool GciEndFill(GciHandle context);

// Drawing, in logical units.
[[nodiscard]] bool GciDrawPixels(GciHandle context, const GciPoint* points, std::size_t count, GciColor colour);
[[nodiscard]] bool GciDrawPoints(GciHandle context, const GciPoint* points, std::size_t count);
[[nodiscard]] bool GciDrawLine(GciHandle context, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
[[nodiscard]] bool GciDrawPolyline(GciHandle context, const GciPoint* points, std::size_t count, std::int32_t flag);
[[nodiscard]] bool GciDrawPolygon(GciHandle context, const GciPoint* points, std::size_t count, std::int32_t flag);
[[nodiscard]] bool GciDrawRectangle(GciHandle context, const GciRect& rect);
// Three parallelogram points (x, y each), then start and sweep angle in tenths of a degree and three more.
[[nodiscard]] bool GciDrawArc(GciHandle context, const std::int32_t values[11]);
[[nodiscard]] bool GciDrawPicture(GciHandle context, const GciRect& rect, GciHandle picture);
// Character i goes at x + offsets[i] (y in vertical text); without offsets at whole cells.
[[nodiscard]] bool GciDrawText(GciHandle context, std::int32_t x, std::int32_t y, std::uint32_t options, const GciRect* clip,
                 const char16_t* codes, std::size_t count, const std::int32_t* offsets, const std::int32_t* second,
                 std::int32_t value);
[[nodiscard]] bool GciDrawExtLine(GciHandle context, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Sides top, right, bottom, left.
[[nodiscard]] bool GciDrawExtFrame(GciHandle context, const GciRect& rect, const GciExtPenRecord* const sides[4],
                     std::int32_t flags);
[[nodiscard]] bool GciMoveTo(GciHandle context, std::int32_t x, std::int32_t y);
[[nodiscard]] bool GciPathStep(GciHandle context, std::int32_t value);
[[nodiscard]] bool GciLineTo(GciHandle context, std::int32_t x, std::int32_t y);
[[nodiscard]] bool GciGetCurrentPosition(GciHandle context, GciPoint* out);

// Paths and regions.
[[nodiscard]] bool GciBeginPath(GciHandle context);
[[nodiscard]] bool GciEndPathToRegion(GciHandle context, GciHandle* region);
[[nodiscard]] bool GciCombineRegion(GciHandle context, GciHandle a, GciHandle b, GciHandle* out, std::int32_t code);
[[nodiscard]] bool GciPaintRegion(GciHandle context, GciHandle region);
[[nodiscard]] bool GciDeleteRegion(GciHandle context, GciHandle region);

// Recordings.
[[nodiscard]] bool GciEndRecording(GciHandle context, GciHandle* picture, std::int32_t* extra);
[[nodiscard]] bool GciSetRotation(GciHandle context, std::int32_t a, std::int32_t b, std::int32_t c);
[[nodiscard]] bool GciPlayRecording(GciHandle context, const GciRect& rect, GciHandle picture, std::int32_t x, std::int32_t y,
                      std::int32_t kind);
[[nodiscard]] bool GciFreePicture(GciHandle picture);
[[nodiscard]] std::size_t GciPictureSteps(GciHandle picture);

// The library's logical palette: the sixteen window colours, a 6×6×6 colour
// cube and grey steps, 256 entries.
inline constexpr std::size_t kGciPaletteEntries = 256;
void GciFillPalette(GciColor (&entries)[kGciPaletteEntries]);

// Pixels of a bitmap or of a context's own target.
[[nodiscard]] bool GciGetPixel(GciHandle context, std::int32_t x, std::int32_t y, GciColor* out);
[[nodiscard]] bool GciWriteBitmapPng(GciHandle bitmap, const std::string& path);
// A bitmap's pixels row by row, each 0x00RRGGBB; false for an unknown bitmap.
[[nodiscard]] bool GciReadBitmapPixels(GciHandle bitmap, std::int32_t* width, std::int32_t* height,
                                       std::vector<std::uint32_t>* out);
// Finishes a PDF context's page.
[[nodiscard]] bool GciFinish(GciHandle context);

}  // namespace mavo::platform
