#pragma once
// The window system's device context: pens, brushes, regions, the mix and
// background settings and the drawing calls the system's code makes on a
// window (or on a bitmap) in device pixels. The context does not own its
// target; it draws into the window's backing image through the target.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/graphics_types.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

class DrawTarget;
class PixelRegion;

// Pens, brushes and regions of the window system; 0 is none.
using GdiObject = std::uint32_t;

// Pen styles.
inline constexpr int kPenSolid = 0;
inline constexpr int kPenDash = 1;
inline constexpr int kPenDot = 2;
inline constexpr int kPenDashDot = 3;
inline constexpr int kPenDashDotDot = 4;
inline constexpr int kPenNull = 5;
// Stock objects.
inline constexpr int kStockWhiteBrush = 0;
inline constexpr int kStockBlackBrush = 4;
inline constexpr int kStockNullBrush = 5;
inline constexpr int kStockBlackPen = 7;
// Background modes.
inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;
// Fill modes of polygon regions.
inline constexpr int kFillAlternate = 1;
inline constexpr int kFillWinding = 2;
// Results of region calls.
inline constexpr int kRegionError = 0;
inline constexpr int kRegionNull = 1;
inline constexpr int kRegionSimple = 2;
inline constexpr int kRegionComplex = 3;
// Blit raster operation that copies the source.
inline constexpr std::uint32_t kBlitSourceCopy = 0x00CC0020;

GdiObject CreatePenObject(int style, int width, GciColor colour);
GdiObject CreateSolidBrushObject(GciColor colour);
GdiObject GetStockGdiObject(int index);
// Stock objects are never deleted; false for an unknown or stock object.
bool DeleteGdiObject(GdiObject object);
[[nodiscard]] bool IsGdiObject(GdiObject object);

GdiObject CreateRectRegion(const GciRect& rect);
GdiObject CreatePolyPolygonRegion(const std::vector<GciPoint>& points, const std::vector<int>& counts, int fillMode);
// Combines into dst, which must be a region; answers kRegion* (kRegionError on failure).
[[nodiscard]] int CombineRegions(GdiObject dst, GdiObject a, GdiObject b, int code);
const PixelRegion* RegionPixels(GdiObject region);
// What a pen was made with; false for anything else.
[[nodiscard]] bool GetPenInfo(GdiObject pen, int* style, int* width, GciColor* colour);

class DeviceContext {
 public:
  // Draws on the window's backing image, over its whole client area.
  static std::unique_ptr<DeviceContext> ForWindow(HWND hwnd);
  // Draws on target, which must outlive the context, at pixelsPerInch (0:
  // the screen's).
  explicit DeviceContext(DrawTarget* target, std::int32_t pixelsPerInch = 0);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  HWND Window() const { return window_; }
  DrawTarget* Target() const { return target_; }
  // The device's resolution, the same across and down.
  [[nodiscard]] std::int32_t PixelsPerInch() const;

  // Selects a pen or brush (or a region as the clip); answers the previous
  // object of its kind, 0 on failure.
  GdiObject SelectObject(GdiObject object);
  GdiObject CurrentPen() const { return pen_; }
  GdiObject CurrentBrush() const { return brush_; }
  int SetROP2(int mix);
  [[nodiscard]] int GetROP2() const { return mix_; }
  int SetBkMode(int mode);
  [[nodiscard]] int GetBkMode() const { return bkMode_; }
  GciColor SetBkColor(GciColor colour);
  GciColor GetBkColor() const { return bkColour_; }
  // Selects a logical palette of kPaletteEntries colours (null: the default
  // one); answers the previous. The context does not own it.
  static constexpr std::size_t kPaletteEntries = 256;
  const GciColor* SelectPalette(const GciColor* entries) { return std::exchange(palette_, entries); }
  const GciColor* Palette() const { return palette_; }
  GciPoint SetViewportOrg(GciPoint origin);
  GciPoint GetViewportOrg() const { return viewportOrg_; }

  bool MoveTo(std::int32_t x, std::int32_t y);
  bool LineTo(std::int32_t x, std::int32_t y);
  GciPoint CurrentPosition() const { return position_; }
  [[nodiscard]] bool Rectangle(const GciRect& rect);
  [[nodiscard]] bool FillRect(const GciRect& rect, GdiObject brush);
  [[nodiscard]] bool PaintRgn(GdiObject region);
  // Inverts every pixel of the rectangle; a second call gives them back.
  void InvertRect(const GciRect& rect);
  // Copies the clip (null: no clip); answers kRegion*.
  [[nodiscard]] int SelectClipRgn(GdiObject region);
  [[nodiscard]] int GetClipBox(GciRect& out) const;
  [[nodiscard]] bool RectVisible(const GciRect& rect) const;
  [[nodiscard]] bool BitBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, DeviceContext& source,
              std::int32_t sx, std::int32_t sy, std::uint32_t rop);
  // The source's sw x sh pixels from (sx, sy) stretched (or shrunk) into the
  // cx x cy rectangle at (x, y), each pixel the one it falls on.
  [[nodiscard]] bool StretchBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, DeviceContext& source,
                                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);

 private:
  std::unique_ptr<DrawTarget> owned_;
  DrawTarget* target_ = nullptr;
  std::int32_t pixelsPerInch_ = 0;
  HWND window_;
  GdiObject pen_;
  GdiObject brush_;
  std::unique_ptr<PixelRegion> clip_;
  int mix_ = kMixCopyPen;
  int bkMode_ = kBkOpaque;
  GciColor bkColour_ = 0x00FFFFFF;
  GciPoint viewportOrg_;
  GciPoint position_;
  const GciColor* palette_ = nullptr;
};

}  // namespace mavo::platform
