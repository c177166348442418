/*
 * Draws the module's small pictures in code and puts them on a device context through masks.
 * MakeTagLSBitmap builds the whole strip for an id, and the Put functions build such a strip
 * afresh on every call, blit from it and let it go, so no bitmap is kept between calls. Where a
 * mask is white the target survives the and; where it is black the target is cleared for the or
 * that follows. A picture must therefore be black wherever its mask is white.
 */
#include "sgml-lists/common/tagls_bitmaps.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/graphics/blit_ops.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"

namespace mavo::tagls {
namespace {

using platform::WindowPixels;

constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::int32_t kCell = 11;

// The tick inside a box, '#' inked.
constexpr std::string_view kTick[] = {
    "...........", "...........", "........#..", ".......##..", "..#...##...", "..##.##....",
    "...###.....", "....#......", "...........", "...........", "..........."};

// The two pictures of bitmap 201 ('#' inked, '.' the background the mask keeps).
constexpr std::string_view kPictureOn[] = {
    "....................", "..############......", "..#..........##.....", "..#.########.#.#....",
    "..#..........#####..", "..#.########.....#..", "..#...............#.", "..#.############..#.",
    "..#...............#.", "..#################.."};
constexpr std::string_view kPictureOff[] = {
    "....................", "..############......", "..#..........##.....", "..#..........#.#....",
    "..#..........#####..", "..#..............#..", "..#...............#.", "..#...............#.",
    "..#...............#.", "..#################.."};

// Writes outside the bitmap are dropped. Rows are stride pixels apart, which need not equal width.
void Put(WindowPixels& px, std::int32_t x, std::int32_t y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= px.width || y >= px.height) return;
  px.pixels[static_cast<std::ptrdiff_t>(y) * px.stride + x] = colour;
}

// The frame wins over the tick and the tick over the face, so a checked and a clear box of the
// same face differ in the kTick pixels alone.
void DrawBox(WindowPixels& px, std::int32_t left, std::uint32_t face, std::uint32_t tick, bool checked) {
  for (std::int32_t y = 0; y < kCell; ++y) {
    for (std::int32_t x = 0; x < kCell; ++x) {
      const bool edge = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
      const bool inked = checked && kTick[y][static_cast<std::size_t>(x)] == '#';
      Put(px, left + x, y, edge ? kBoxFrame : inked ? tick : face);
    }
  }
}

// Takes 40 columns from left: 20 of picture, then 20 of mask. The two-state strip thus has its
// pictures at 0 and 40 and their masks at 20 and 60.
void DrawPicture(WindowPixels& px, std::int32_t left, const std::string_view (&rows)[10]) {
  for (std::int32_t y = 0; y < 10; ++y) {
    for (std::int32_t x = 0; x < 20; ++x) {
      const bool inked = rows[y][static_cast<std::size_t>(x)] == '#';
      Put(px, left + x, y, kBlack);  // the ink is what the mask cleared; the rest ors in nothing
      Put(px, left + 20 + x, y, inked ? kBlack : kWhite);  // its mask keeps what is not inked
    }
  }
}

// A kind's picture: a frame of w x 10 in its colour around a letter-like
// bar pattern of its own, the mask inked where the picture is.
constexpr std::uint32_t kKindColours[] = {0x00800000, 0x00008000, 0x00000080, 0x00808000, 0x00800080, 0x00008080,
                                          0x00FF0000, 0x0000A000, 0x000000FF, 0x00C08000, 0x00FF00FF, 0x00008CFF,
                                          0x00404040, 0x00A00000, 0x00006000, 0x00000060, 0x00606000};

void DrawKindCell(WindowPixels& px, std::int32_t left, std::int32_t w, std::int32_t kind) {
  // The modulo keeps the lookup inside the table; the 17 declared kinds use each colour once.
  const std::uint32_t colour = kKindColours[static_cast<std::size_t>(kind) % std::size(kKindColours)];
  for (std::int32_t y = 0; y < 10; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const bool frame = (y == 1 || y == 8) ? x >= 1 && x <= w - 2 : (x == 1 || x == w - 2) && y > 1 && y < 8;
      // the kind's number as bars inside the frame: bit i lights column 3 + i
      const std::int32_t bar = x - 3;
      // Bars stand on even offsets, which leaves a gap between them, and show bit bar % 5 of kind.
      // At w = 10 offsets 0 to 3 are in range, so bits 0 and 2 can show: kind 5 lights columns 3
      // and 5, while kind 2 lights none and is told apart by its colour. At w = 20 the offsets run
      // to 13, and offset 6 shows bit 1.
      const bool lit = y >= 3 && y <= 6 && bar >= 0 && bar < w - 6 && ((kind >> (bar % 5)) & 1) && bar % 2 == 0;
      const bool inked = frame || lit;
      Put(px, left + x, y, inked ? colour : kBlack);
      Put(px, left + x, y + 10, inked ? kBlack : kWhite);
    }
  }
}

// Cells lie side by side, pictures in the top 10 rows and masks in the 10 below: 10 cells of width
// 20 make a 200 x 20 bitmap. A failed pixel access gives null, not a half-drawn strip.
std::unique_ptr<platform::DrawTarget> MakeKindBitmap(std::int32_t cells, std::int32_t w) {
  auto target = platform::MakeBitmapTarget(cells * w, 20, kBlack);
  if (!target) return nullptr;
  const bool drawn = target->AccessPixels([&](WindowPixels& px) {
    for (std::int32_t i = 0; i < cells; ++i) DrawKindCell(px, i * w, w, i);
  });
  return drawn ? std::move(target) : nullptr;
}

}  // namespace

std::unique_ptr<platform::DrawTarget> MakeTagLSBitmap(std::int32_t id) {
  if (id == kCheckBoxBitmap) {
    auto target = platform::MakeBitmapTarget(5 * kCell, kCell, kBlack);
    if (!target) return nullptr;
    const bool drawn = target->AccessPixels([](WindowPixels& px) {
      DrawBox(px, kCheckCellClear, kBoxFace, kTickBlue, false);
      DrawBox(px, kCheckCellChecked, kBoxFace, kTickBlue, true);
      DrawBox(px, kCheckCellLocked, kLockedFace, kTickGrey, false);
      DrawBox(px, kCheckCellLockedChecked, kLockedFace, kTickGrey, true);
      // the mask cell stays black: the box covers what lies under it
    });
    return drawn ? std::move(target) : nullptr;
  }
  if (id == kPictureBitmap) {
    auto target = platform::MakeBitmapTarget(80, 10, kBlack);
    if (!target) return nullptr;
    const bool drawn = target->AccessPixels([](WindowPixels& px) {
      DrawPicture(px, 0, kPictureOn);
      DrawPicture(px, 40, kPictureOff);
    });
    return drawn ? std::move(target) : nullptr;
  }
  if (id == kDeclaredKindBitmap) return MakeKindBitmap(17, 10);
  if (id == kDefaultKindBitmap) return MakeKindBitmap(7, 10);
  if (id == kEntityTypeBitmap) return MakeKindBitmap(10, 20);
  return nullptr;
}

bool PutMaskedPicture(platform::DeviceContext& dc, std::int32_t bitmap, std::int32_t cellX, std::int32_t cellY, std::int32_t maskX,
                      std::int32_t maskY, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y) {
  std::unique_ptr<platform::DrawTarget> strip = MakeTagLSBitmap(bitmap);
  if (!strip) return false;
  platform::DeviceContext source(strip.get());
  // The mask has to go first: it clears the inked pixels, and the or then sets them without mixing
  // in what was there. If the and fails, the or is not tried.
  return dc.BitBlt(x, y, w, h, source, maskX, maskY, platform::kBlitSourceAnd) &&
         dc.BitBlt(x, y, w, h, source, cellX, cellY, platform::kBlitSourcePaint);
}

bool PutMaskedCell(platform::DeviceContext& dc, std::int32_t bitmap, std::int32_t maskX, std::int32_t cellX,
                   std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y) {
  // Both cells are read from row 0, which fits strips 201 and 203. The kind strips have their
  // masks at row 10 and need PutMaskedPicture.
  return PutMaskedPicture(dc, bitmap, cellX, 0, maskX, 0, w, h, x, y);
}

bool PutStretchedCell(platform::DeviceContext& dc, std::int32_t bitmap, std::int32_t sx, std::int32_t sw, std::int32_t sh,
                      std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, StretchPut put) {
  // w and h are divisors below, so zero must not get through.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
  std::unique_ptr<platform::DrawTarget> strip = MakeTagLSBitmap(bitmap);
  auto stretched = platform::MakeBitmapTarget(w, h, kWhite);
  if (!strip || !stretched) return false;
  std::vector<std::uint32_t> from;
  std::int32_t fromWidth = 0, fromHeight = 0;
  static_cast<void>(strip->AccessPixels([&](WindowPixels& px) {
    fromWidth = px.width;
    fromHeight = px.height;
    for (std::int32_t v = 0; v < px.height; ++v) {
      for (std::int32_t u = 0; u < px.width; ++u) from.push_back(px.pixels[static_cast<std::ptrdiff_t>(v) * px.stride + u]);
    }
  }));
  // Black on white: of the source pixels that fall on one, black wins.
  const bool drawn = stretched->AccessPixels([&](WindowPixels& px) {
    for (std::int32_t j = 0; j < h; ++j) {
      for (std::int32_t i = 0; i < w; ++i) {
        // Marks a pixel that has met no source pixel yet: the first one is taken as it is, later
        // ones are anded in.
        std::uint32_t value = platform::kUnpaintedPixel;
        // A target pixel covers the source span from j * sh / h up to (j + 1) * sh / h, at least
        // one pixel long; columns work the same way. Shrinking 11 columns to 5 gives spans of 2,
        // 2, 2, 2 and 3, so none is skipped; enlarging 11 to 22 reads each column twice.
        for (std::int32_t v = j * sh / h; v < std::max((j + 1) * sh / h, j * sh / h + 1); ++v) {
          for (std::int32_t u = sx + i * sw / w; u < sx + std::max((i + 1) * sw / w, i * sw / w + 1); ++u) {
            if (u < 0 || v < 0 || u >= fromWidth || v >= fromHeight) continue;
            const std::uint32_t p = from[static_cast<std::size_t>(v) * static_cast<std::size_t>(fromWidth) + static_cast<std::size_t>(u)];
            value = value == platform::kUnpaintedPixel ? p : (value & p);
          }
        }
        px.pixels[static_cast<std::ptrdiff_t>(j) * px.stride + i] = value;
      }
    }
  });
  if (!drawn) return false;
  platform::DeviceContext source(stretched.get());
  // kOr skips this blit and kAnd stops after it. With kAndThenOr both blits use the same pixels,
  // and (d & s) | s is s, so the rectangle ends up as an opaque copy.
  if (put != StretchPut::kOr && !dc.BitBlt(x, y, w, h, source, 0, 0, platform::kBlitSourceAnd)) return false;
  return put == StretchPut::kAnd || dc.BitBlt(x, y, w, h, source, 0, 0, platform::kBlitSourcePaint);
}

}  // namespace mavo::tagls
