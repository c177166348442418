#pragma once
// Where drawing lands: a window's backing image, an offscreen bitmap, a PDF
// page or a recorded picture. Pixel targets mix colours pixel by pixel, so
// the bitwise raster operations (XOR feedback, mask blits) are exact.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/graphics_types.h"
#include "platform/graphics/pixel_region.h"
#include "platform/graphics/shape.h"
#include "platform/window/window_image.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  // The device pixels the target holds.
  virtual GciRect Extent() const = 0;
  // Covers the shape's pixels with colour under mix, inside clip when given.
  virtual void Paint(const Shape& shape, GciColor colour, int mix, const PixelRegion* clip) = 0;
  virtual void PaintRegion(const PixelRegion& region, GciColor colour, int mix, const PixelRegion* clip) = 0;
  // Runs fn on the pixels; false for a target without pixels (PDF, picture).
  [[nodiscard]] virtual bool AccessPixels(const std::function<void(WindowPixels&)>& fn) {
    (void)fn;
    return false;
  }
  // Ends the output (a PDF page is finished); true when it was written.
  [[nodiscard]] virtual bool Finish() { return true; }
  // Ends the page and starts another of the given pixel size; false for a
  // target of one page.
  [[nodiscard]] virtual bool NextPage(std::int32_t width, std::int32_t height) {
    (void)width;
    (void)height;
    return false;
  }
};

// One painting step of a recorded picture, in the recording's device pixels.
struct PictureStep {
  std::optional<Shape> shape;
  PixelRegion region;  // when no shape
  GciColor colour = 0;
  int mix = kMixCopyPen;
  std::optional<PixelRegion> clip;
};
struct Picture {
  GciRect frame;
  std::vector<PictureStep> steps;
};

std::unique_ptr<DrawTarget> MakeWindowTarget(HWND hwnd);
std::unique_ptr<DrawTarget> MakeBitmapTarget(std::int32_t width, std::int32_t height, GciColor background);
// A PDF of the given pixel size at 96 pixels per inch; NextPage adds pages;
// written by Finish.
std::unique_ptr<DrawTarget> MakePdfTarget(const std::string& path, std::int32_t width, std::int32_t height);
// Records every step into picture, which must outlive the target.
std::unique_ptr<DrawTarget> MakePictureTarget(Picture* picture);

// Draws the picture's steps into destination, scaled from its frame.
void PlayPicture(const Picture& picture, DrawTarget& target, const GciRect& destination, const PixelRegion* clip);

// Writes the pixels as a PNG; false when the file cannot be written.
[[nodiscard]] bool WritePixelsPng(const std::string& path, const WindowPixels& pixels);
[[nodiscard]] bool WriteTargetPng(DrawTarget& target, const std::string& path);

}  // namespace mavo::platform
