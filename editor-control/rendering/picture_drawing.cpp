#include "editor-control/rendering/picture_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor-control/rendering/gci_text.h"
#include "platform/graphics/picture_objects.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

namespace {

// Pictures hold 0x00RRGGBB; the canvas takes 0x00BBGGRR.
COLORREF CanvasColour(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

std::int32_t Along(std::int32_t from, std::int32_t length, std::int64_t step, std::int64_t steps) {
  return from + static_cast<std::int32_t>(length * step / steps);
}

// The bitmap as rectangles of one colour, a run of equal pixels of a row
// each; a bitmap finer than the device is sampled at the device's pixels,
// so that the cost follows what can be seen.
void DrawBitmap(CGciCanvas& canvas, const platform::PictureRecord& r) {
  platform::Bitmap source;
  if (!platform::DibPixels(r.dib, source) || source.width <= 0 || source.height <= 0) return;
  const GciRect dest = platform::NormalizeRect(r.rect);
  GciRect device = dest;
  canvas.LPtoDPRect(&device);
  const std::int64_t columns = std::clamp<std::int64_t>(std::abs(device.Width()), 1, source.width);
  const std::int64_t rows = std::clamp<std::int64_t>(std::abs(device.Height()), 1, source.height);
  const auto pixel = [&](std::int64_t column, std::int64_t row) {
    const std::int64_t sx = column * source.width / columns;
    const std::int64_t sy = row * source.height / rows;
    return source.pixels[static_cast<std::size_t>(sy * source.width + sx)];
  };
  for (std::int64_t row = 0; row < rows; ++row) {
    const std::int32_t top = Along(dest.top, dest.Height(), row, rows);
    const std::int32_t bottom = Along(dest.top, dest.Height(), row + 1, rows);
    for (std::int64_t start = 0; start < columns;) {
      const std::uint32_t colour = pixel(start, row);
      std::int64_t end = start + 1;
      while (end < columns && pixel(end, row) == colour) ++end;
      const GciRect run{Along(dest.left, dest.Width(), start, columns), top,
                        Along(dest.left, dest.Width(), end, columns), bottom};
      static_cast<void>(canvas.FillRect(&run, CanvasColour(colour), 1, 0));  // a run the canvas refuses stays blank
      start = end;
    }
  }
}

void DrawLabel(CGciCanvas& canvas, const platform::PictureRecord& r) {
  const std::u16string codes =
      platform::AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
  const std::int32_t height = std::abs(r.font.height);
  if (codes.empty() || height == 0) return;
  CGciText text;
  // Kind 2 is the library's own face, replaced by the record's when it names one.
  if (!text.InitKind(r.font.face.empty() ? 0 : 2, height)) return;
  if (!r.font.face.empty()) text.SetFaceName(r.font.face);
  text.SetTextColour(CanvasColour(r.colour));
  std::int32_t x = r.at.x;
  if (r.align == platform::kTextAlignCentreTop) x -= platform::MeasureTextLine(r.font, codes).width / 2;
  const GciRect clip = platform::NormalizeRect(r.rect);
  canvas.SelectFont(&text, 1);
  canvas.DrawText(x, r.at.y, 0, clip.IsEmpty() ? nullptr : &clip, codes.data(), codes.size(), nullptr, nullptr, 0, 1);
  canvas.RestoreFont(1);
}

}  // namespace

void DrawPictureRecords(CGciCanvas& canvas, const platform::PictureRecords& records) {
  for (const platform::PictureRecord& r : records) {
    if (r.type == platform::kRecordFillRect) {
      const GciRect rect = platform::NormalizeRect(r.rect);
      // A fill the canvas refuses leaves the frame empty.
      static_cast<void>(canvas.FillRect(&rect, CanvasColour(r.colour), 1, 0));
    } else if (r.type == platform::kRecordStretchDib) {
      DrawBitmap(canvas, r);
    } else if (r.type == platform::kRecordText) {
      DrawLabel(canvas, r);
    }
  }
}

}  // namespace mavo::ovmavo
