/*
 * Makes the two pattern pictures, each a column of equal strips with pattern n in strip n - 1. The
 * line kinds are drawn by the graphics library in a bitmap of its own and then copied into the
 * target, while the fill patterns are computed pixel by pixel in the target itself. A failure at
 * any step gives null, not a partly drawn picture.
 */
#include "sgml-ui/dsf/pattern_pictures.h"

#include <vector>

#include "platform/graphics/draw_target.h"
#include "platform/graphics/gci_library.h"

namespace mavo::sgml {
namespace {

using platform::WindowPixels;

constexpr std::uint32_t kInk = 0x00000000;
constexpr std::uint32_t kPaper = 0x00FFFFFF;

// Line kind k is the line the document shows for a decoration of that kind:
// the graphics library's extended pen of line kind k across the strip's middle.
std::unique_ptr<platform::DrawTarget> MakeLineStrips() {
  const std::int32_t height = kLinePatternCount * kPatternStripHeight;
  platform::GciBitmapRecord record;
  record.width = kPatternStripWidth;
  record.height = height;
  record.background = kPaper;
  platform::GciHandle bitmap = 0;
  const platform::GciHandle context = platform::GciCreateBitmapContext(record, &bitmap);
  if (!context) return nullptr;
  bool drawn = true;
  for (std::int32_t k = 1; k <= kLinePatternCount && drawn; ++k) {
    platform::GciExtPenRecord pen;
    pen.colour = kInk;
    pen.width = kPatternLineWidth;
    pen.kind = k;
    const platform::GciHandle object = platform::GciCreateExtPen(context, pen);
    platform::GciHandle previous = 0;
    // Kinds count from 1 and strips from 0: kind 1 is drawn at y = 6 and kind 2 at y = 13 + 6 =
    // 19.
    const std::int32_t y = (k - 1) * kPatternStripHeight + kPatternStripHeight / 2;
    // The order matters: the previous object is selected back before the pen is deleted, so the
    // context no longer holds the pen at that moment. The first failing call ends the loop.
    drawn = object && platform::GciSelectObject(context, object, &previous) &&
            platform::GciDrawExtLine(context, 1, y, kPatternStripWidth - 2, y) &&
            platform::GciSelectObject(context, previous, nullptr) && platform::GciDeleteObject(context, object);
  }
  std::vector<std::uint32_t> pixels;
  std::int32_t w = 0, h = 0;
  // The pixels are fetched before the context is destroyed, and the size is compared because the
  // copy below indexes the pixels by it.
  drawn = drawn && platform::GciReadBitmapPixels(bitmap, &w, &h, &pixels) && w == kPatternStripWidth && h == height;
  static_cast<void>(platform::GciDestroyContext(context));
  if (!drawn) return nullptr;
  auto target = platform::MakeBitmapTarget(w, h, kPaper);
  if (!target) return nullptr;
  const bool copied = target->AccessPixels([&](WindowPixels& px) {
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        // Source rows lie w pixels apart, target rows a stride apart. The mask clears the top
        // byte, so the pixels have the same form as kInk and kPaper.
        px.pixels[static_cast<std::ptrdiff_t>(y) * px.stride + x] = pixels[static_cast<std::size_t>(y) * w + x] & 0x00FFFFFFu;
      }
    }
  });
  return copied ? std::move(target) : nullptr;
}

// Fill pattern p is the brush of kind p - 1 the document fills with: kind 0
// solid, then lines across, lines down, falling and rising diagonals, the
// cross of the first two and the cross of the diagonals.
bool Inked(std::int32_t pattern, std::int32_t x, std::int32_t y) {
  // With a step of 4 the lines fall on rows 2, 6 and 10 of a strip.
  const bool across = y % kPatternHatchStep == kPatternHatchStep / 2;
  const bool down = x % kPatternHatchStep == kPatternHatchStep / 2;
  // x - y can go down to -12. The added 13 * 4 = 52 is a multiple of the step, so it keeps the sum
  // positive without moving the pattern.
  const bool falling = (x - y + kPatternStripHeight * kPatternHatchStep) % kPatternHatchStep == 0;
  const bool rising = (x + y) % kPatternHatchStep == 0;
  switch (pattern) {
    case 1: return true;
    case 2: return across;
    case 3: return down;
    case 4: return falling;
    case 5: return rising;
    case 6: return across || down;
    case 7: return falling || rising;
    default: return false;
  }
}

std::unique_ptr<platform::DrawTarget> MakeFillStrips() {
  auto target = platform::MakeBitmapTarget(kPatternStripWidth, kFillPatternCount * kPatternStripHeight, kPaper);
  if (!target) return nullptr;
  const bool drawn = target->AccessPixels([](WindowPixels& px) {
    for (std::int32_t p = 1; p <= kFillPatternCount; ++p) {
      for (std::int32_t y = 0; y < kPatternStripHeight; ++y) {
        for (std::int32_t x = 0; x < kPatternStripWidth; ++x) {
          const std::int32_t row = (p - 1) * kPatternStripHeight + y;
          // The pattern is asked for with y inside the strip, not with the bitmap row. Since 13 is
          // not a multiple of 4, using the row would shift the hatch from strip to strip.
          px.pixels[static_cast<std::ptrdiff_t>(row) * px.stride + x] = Inked(p, x, y) ? kInk : kPaper;
        }
      }
    }
  });
  return drawn ? std::move(target) : nullptr;
}

}  // namespace

std::unique_ptr<platform::DrawTarget> MakePatternBitmap(std::int32_t id) {
  if (id == kLinePatternBitmap) return MakeLineStrips();
  if (id == kFillPatternBitmap) return MakeFillStrips();
  return nullptr;
}

}  // namespace mavo::sgml
