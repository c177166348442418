/*
 * Measures and paints one line of text from the same per-unit advances, so a width from
 * TextLineWidth matches where DrawTextLine puts its characters. The font's height is turned into a
 * pixel size first, and the measured advances are scaled by it. Drawing gathers the line into a
 * single text Shape and paints it once through the device context's target.
 */
#include "platform/graphics/window_text.h"

#include <algorithm>
#include <vector>

#include "platform/fonts/text_library.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/graphics/pixel_region.h"
#include "platform/graphics/shape.h"

namespace mavo::platform {
namespace {

// A negative height counts by its magnitude, so -16 gives 16, and 0 takes the default. The 64-bit
// step lets the lowest 32-bit value be negated without overflow.
std::int32_t CharacterHeight(const TexFontBlock& font) {
  const std::int64_t h = font.height < 0 ? -static_cast<std::int64_t>(font.height) : font.height;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(h == 0 ? kTexDefaultTextHeight : h, 1, kTexLongestTextHeight));
}

// Each unit's advance in pixels (a surrogate pair's second unit 0).
std::vector<std::int32_t> Advances(const TexFontBlock& font, std::u16string_view text) {
  std::vector<std::int32_t> widths(text.size(), 0);
  if (!text.empty()) {
    static_cast<void>(TexMeasureRun(font, text.data(), static_cast<int>(text.size()), widths.data()));
  }
  const std::int64_t em = CharacterHeight(font);
  // Advances arrive as parts of kTexFullSquare. Adding half of it rounds to the nearest pixel:
  // half a square at height 16 gives 8.
  for (std::int32_t& w : widths) w = static_cast<std::int32_t>((w * em + kTexFullSquare / 2) / kTexFullSquare);
  return widths;
}

}  // namespace

// Sums in 64 bits and caps the result, so a very long line can't turn negative.
std::int32_t TextLineWidth(const TexFontBlock& font, std::u16string_view text) {
  std::int64_t width = 0;
  for (const std::int32_t w : Advances(font, text)) width += w;
  return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

bool DrawTextLine(DeviceContext& dc, const TexFontBlock& font, std::int32_t x, std::int32_t y, std::u16string_view text,
                  GciColor colour, const GciRect& clip) {
  DrawTarget* target = dc.Target();
  if (!target) return false;
  Shape s;
  s.kind = Shape::Kind::kText;
  s.family = TexFamilyOfFace(font.faceName);
  s.bold = font.weight >= 700;
  s.italic = font.italic != 0;
  TexFaceFile file;
  // With a face file found, bold and italic come from what the file reports, replacing the values
  // taken from the font's weight and italic flag.
  if (TexFindFaceFile(font, &file)) {
    s.fontFile = file.path;
    s.fontIndex = file.index;
    s.bold = file.emboldened;
    s.italic = file.slanted;
  }
  s.pixelHeight = CharacterHeight(font);
  const std::vector<std::int32_t> advances = Advances(font, text);
  std::int64_t at = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Each origin is the sum of the advances before it: from x 10, advances 8, 8 and 16 give 10,
    // 18 and 26.
    const std::int64_t here = at;
    at += advances[i];
    if (TexIsHighSurrogate(text[i]) && i + 1 < text.size() && TexIsLowSurrogate(text[i + 1])) {
      c = TexCodePoint(text[i], text[i + 1]);
      // A pair becomes one code at one origin. Its second unit is skipped without adding an
      // advance, which agrees with TextLineWidth only because that advance is 0.
      ++i;
    }
    s.codes.push_back(c);
    s.origins.push_back({static_cast<double>(here), static_cast<double>(y)});
  }
  // Nothing to draw counts as success, but only after the target check above.
  if (s.codes.empty()) return true;
  const PixelRegion region = PixelRegion::FromRect(clip);
  target->Paint(s, colour, kMixCopyPen, &region);
  return true;
}

}  // namespace mavo::platform
