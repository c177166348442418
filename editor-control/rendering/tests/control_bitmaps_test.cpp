// The control's bitmap pictures are put down through their masks: the ink
// lands, everything around it keeps what was there.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/rendering/control_bitmaps.h"
#include "editor-control/rendering/window_link_mark.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"

namespace mavo::ovmavo {
namespace {

// Sorts the pixels of a target into black ink, untouched background and anything else; the three
// counts add up to the target's area.
struct Counts {
  int ink = 0;
  int kept = 0;
  int other = 0;
};

// Draws one picture at (5, 5) and tallies the whole 40 by 40 target. The background must not be 0:
// black is tested first, so a black background would be counted as ink.
Counts CountOver(std::uint32_t background, std::int32_t id, const platform::WindowRect& mask) {
  auto target = platform::MakeBitmapTarget(40, 40, background);
  platform::DeviceContext dc(target.get());
  EXPECT_TRUE(DrawBitmapPicture(dc, id, mask, 5, 5));
  Counts c;
  EXPECT_TRUE(target->AccessPixels([&](platform::WindowPixels& px) {
    for (std::int32_t y = 0; y < px.height; ++y) {
      for (std::int32_t x = 0; x < px.width; ++x) {
        // Rows are stride pixels apart, which need not equal the width, and the top byte is masked
        // off because only the colour is compared.
        const std::uint32_t v = px.pixels[y * px.stride + x] & 0xFFFFFF;
        if (v == 0) {
          ++c.ink;
        } else if (v == background) {
          ++c.kept;
        } else {
          ++c.other;
        }
      }
    }
  }));
  return c;
}

TEST(ControlBitmapTest, PicturesLandThroughTheirMasks) {
  struct Case {
    std::int32_t id;
    platform::WindowRect mask;
    std::int32_t width, height;
  } cases[] = {
      {kRulerUnitBitmap, {0, 0, 18, 11}, 36, 47},   {kRulerUnitBitmap, {0, 36, 18, 47}, 36, 47},
      {kWindowLinkBitmap, {0, 16, 15, 31}, 30, 48}, {kBarMenuBitmap, {0, 0, 10, 10}, 20, 21},
      {kBarMenuBitmap, {0, 11, 10, 21}, 20, 21},
  };
  for (const Case& c : cases) {
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(ControlBitmapSize(c.id, w, h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // Two backgrounds, because a picture that painted a fixed colour around its ink could match
    // one of them but would show up as other on the second.
    for (const std::uint32_t background : {0xC0C0C0u, 0x3366CCu}) {
      const Counts n = CountOver(background, c.id, c.mask);
      EXPECT_GT(n.ink, 4) << c.id << " " << c.mask.top;
      EXPECT_EQ(n.other, 0) << "the mask keeps the rest: " << c.id;
      EXPECT_EQ(n.ink + n.kept, 40 * 40);
    }
  }
  // The four ruler units are four different pictures.
  const auto inkOf = [](std::int32_t row) { return CountOver(0xFFFFFF, kRulerUnitBitmap, {0, row, 18, row + 11}).ink; };
  // The units are told apart by their amount of black alone; each strip is 11 rows high and starts
  // 12 below the one before.
  EXPECT_NE(inkOf(0), inkOf(12));
  EXPECT_NE(inkOf(24), inkOf(36));
  std::int32_t w = 0, h = 0;
  // For an id without a picture both the size query and the drawing report false.
  EXPECT_FALSE(ControlBitmapSize(224, w, h));
  auto target = platform::MakeBitmapTarget(4, 4, 0xFFFFFF);
  platform::DeviceContext dc(target.get());
  EXPECT_FALSE(DrawBitmapPicture(dc, 224, {0, 0, 2, 2}, 0, 0));
}

// The pixels of a 24 by 24 face after drawing on it.
template <class Draw>
std::vector<std::uint32_t> FaceAfter(Draw draw) {
  // The face starts in one grey and is read back row by row, so two results are equal only if
  // every pixel agrees.
  auto target = platform::MakeBitmapTarget(24, 24, 0xC0C0C0);
  platform::DeviceContext dc(target.get());
  draw(dc);
  std::vector<std::uint32_t> out;
  EXPECT_TRUE(target->AccessPixels([&](platform::WindowPixels& px) {
    for (std::int32_t y = 0; y < px.height; ++y) {
      for (std::int32_t x = 0; x < px.width; ++x) out.push_back(px.pixels[y * px.stride + x] & 0xFFFFFF);
    }
  }));
  return out;
}

TEST(ControlBitmapTest, TheLinkMarkTakesItsRowByState) {
  // Rows are 15 high and start 16 apart: 0, 16 and 32. Drawing at (3, 3) also pins the place where
  // DrawWindowLinkMark puts its mark.
  const auto row = [](std::int32_t top) {
    return FaceAfter([top](platform::DeviceContext& dc) {
      EXPECT_TRUE(DrawBitmapPicture(dc, kWindowLinkBitmap, {0, top, 15, top + 15}, 3, 3));
    });
  };
  const auto mark = [](std::int32_t state) {
    return FaceAfter([state](platform::DeviceContext& dc) { DrawWindowLinkMark(dc, state); });
  };
  const std::vector<std::uint32_t> plain = FaceAfter([](platform::DeviceContext&) {});
  // States 0 and 1 the first row, 2 the second, 3 the third; the rows differ.
  EXPECT_EQ(mark(0), row(0));
  EXPECT_EQ(mark(1), row(0));
  EXPECT_EQ(mark(2), row(16));
  EXPECT_EQ(mark(3), row(32));
  EXPECT_NE(row(0), row(16));
  EXPECT_NE(row(16), row(32));
  EXPECT_NE(row(0), plain);
  // A state outside 0 to 3 leaves the face as it was.
  EXPECT_EQ(mark(4), plain);
  EXPECT_EQ(mark(-1), plain);
}

}  // namespace
}  // namespace mavo::ovmavo
