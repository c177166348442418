// A recorded picture drawn on a canvas: its bitmap's pixels land in the
// quarter of the rectangle they stand in, a bitmap finer than the device
// costs what the device shows, and a label is drawn as text.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/rendering/picture_drawing.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "platform/graphics/picture_objects.h"
#include "platform/graphics/picture_records.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kPictureWhite = 0xFFFFFF;

platform::PictureRecord Stretched(const platform::Bitmap& pixels, const GciRect& onto) {
  platform::PictureRecord r;
  r.type = platform::kRecordStretchDib;
  r.rect = onto;
  r.dib = platform::MakeDib(pixels, 24, {}, 0);
  return r;
}

TEST(PictureDrawingTest, ABitmapLandsPixelByPixelInItsRectangle) {
  LoggedCanvas t(200, 100);
  platform::Bitmap four;
  four.width = 2;
  four.height = 2;
  four.pixels = {kRed, kGreen, kBlue, kPictureWhite};
  DrawPictureRecords(t.canvas, {Stretched(four, {10, 10, 110, 60})});
  const struct {
    std::int32_t x, y;
    COLORREF seen;
  } cases[] = {
      {20, 20, 0x0000FF},   // red, as the canvas writes it
      {100, 20, 0x00FF00},  // green
      {20, 50, 0xFF0000},   // blue
      {100, 50, kWhite},
      {150, 50, kWhite},  // outside the rectangle: untouched
      {59, 34, 0x0000FF},
      {60, 35, kWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(t.Pixel(c.x, c.y), c.seen);
  }
}

// A stripe picture of 400 x 300 pixels shown on 40 x 30: the runs drawn are
// at most the device's rows, not the picture's.
TEST(PictureDrawingTest, ABitmapFinerThanTheDeviceCostsWhatTheDeviceShows) {
  LoggedCanvas t(100, 100);
  platform::Bitmap fine;
  fine.width = 400;
  fine.height = 300;
  for (std::int32_t y = 0; y < fine.height; ++y) {
    for (std::int32_t x = 0; x < fine.width; ++x) fine.pixels.push_back(x < 200 ? kRed : kBlue);
  }
  t.log.clear();
  DrawPictureRecords(t.canvas, {Stretched(fine, {0, 0, 40, 30})});
  const std::size_t fills = t.Count("DrawRectangle");
  EXPECT_GT(fills, 0u);
  EXPECT_LE(fills, 2u * 30u);
  EXPECT_EQ(t.Pixel(10, 10), 0x0000FFu);
  EXPECT_EQ(t.Pixel(30, 10), 0xFF0000u);
}

TEST(PictureDrawingTest, ALabelIsDrawnAsText) {
  LoggedCanvas t(200, 100);
  platform::PictureRecord label;
  label.type = platform::kRecordText;
  label.rect = {0, 0, 200, 100};
  label.at = {100, 30};
  label.align = platform::kTextAlignCentreTop;
  label.font.height = -20;
  const std::string name = "file.txt";
  label.bytes.assign(name.begin(), name.end());
  t.log.clear();
  DrawPictureRecords(t.canvas, {label});
  EXPECT_EQ(t.Count("DrawText"), 1u);
  // Centred on its point: ink on both sides of x 100, none at the edges.
  bool left = false, right = false;
  for (std::int32_t y = 30; y < 50; ++y) {
    for (std::int32_t x = 60; x < 140; ++x) {
      if (t.Pixel(x, y) == kWhite) continue;
      left = left || x < 100;
      right = right || x > 100;
    }
  }
  EXPECT_TRUE(left && right);
  EXPECT_EQ(t.Pixel(5, 40), kWhite);
}

}  // namespace
}  // namespace mavo::ovmavo
