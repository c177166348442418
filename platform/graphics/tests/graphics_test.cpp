/*
 * Draws known shapes, text and pictures, then reads the outcome back and compares it with values
 * worked out by hand or with a second way of getting the same result. Bitmap drawing is read
 * through GciGetPixel or AccessPixels, PNG files through cairo's reader and PDF pages through
 * their extracted words. The handle-based calls, DeviceContext, the regions and the rasteriser are
 * each driven directly, so a failure points at one layer. Tests on BitmapContextTest share its
 * fresh white context; the others build their own targets and remove the files they write.
 */
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/graphics/gci_library.h"
#include "platform/graphics/pixel_region.h"
#include "platform/graphics/shape.h"
#include "platform/print/tests/pdf_words.h"
#include "platform/storage/tests/scratch_path.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace mavo::platform {
namespace {

// Colours are 0x00BBGGRR, so red is the lowest byte.
constexpr GciColor kRed = 0x0000FF;
constexpr GciColor kWhitePixel = 0xFFFFFF;

// With 0x123456 as the pixel, each mix works bit by bit: inverting all bits gives 0xEDCBA9,
// masking with 0x0F0F0F keeps the low half of each byte (0x020406), and merging sets those halves
// (0x1F3F5F).
TEST(PixelMixTest, EachMixCombinesTheDrawnColourWithThePixel) {
  struct Case {
    int mix;
    std::uint32_t dst, colour, want;
  } cases[] = {
      {kMixCopyPen, 0x123456, 0x00FF00, 0x00FF00}, {kMixXorPen, 0x123456, 0xFFFFFF, 0xEDCBA9},
      {kMixMaskPen, 0x123456, 0x0F0F0F, 0x020406}, {kMixMergePen, 0x123456, 0x0F0F0F, 0x1F3F5F},
  };
  for (const auto& c : cases) EXPECT_EQ(MixPixel(c.dst, c.colour, c.mix), c.want) << c.mix;
  // Two raster codes stand for the same AND and must both map to the mask mix.
  EXPECT_EQ(MixOfRasterOp(kRopAnd), kMixMaskPen);
  EXPECT_EQ(MixOfRasterOp(kRopAndAlias), kMixMaskPen);
  EXPECT_EQ(MixOfRasterOp(kRopOr), kMixMergePen);
  EXPECT_EQ(MixOfRasterOp(kRopXor), kMixXorPen);
}

// Copying at partial cover blends with what the pixel holds (an unpainted
// pixel reads as white), at full cover takes the colour, at none leaves the
// pixel; the same through a clip region and with a rectangle's full cover.
TEST(PixelMixTest, CoverageCopiesBlendWithThePixelOrReplaceIt) {
  // At cover 64 the pixel keeps 191 of 255 parts: green falls to 0xBF while red rises to 0x40,
  // giving 0x00BF40. Over an unpainted pixel the base is white, so red stays full and the other
  // two channels fall to 0xBF, giving 0xBFBFFF.
  constexpr std::uint32_t kGreen = 0x00FF00;
  const struct {
    std::uint8_t cover;
    std::uint32_t before;
    std::uint32_t after;
  } cases[] = {
      {0, kGreen, kGreen},          {64, kGreen, 0x00BF40},         {255, kGreen, kRed},
      {0, kUnpaintedPixel, kUnpaintedPixel}, {64, kUnpaintedPixel, 0xBFBFFF}, {255, kUnpaintedPixel, kRed},
  };
  // Each case has its own column, so one paint call covers them all. Row 0 is painted with the
  // case's cover, row 1 by a plain rectangle.
  constexpr std::int32_t kWidth = static_cast<std::int32_t>(std::size(cases));
  for (const bool clipped : {false, true}) {
    auto target = MakeBitmapTarget(kWidth, 2, kGreen);
    PixelRegion cover = PixelRegion::Blank({0, 0, kWidth, 1});
    ASSERT_TRUE(target->AccessPixels([&](WindowPixels& px) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        px.pixels[x] = cases[x].before;
        px.pixels[px.stride + x] = cases[x].before;
        cover.SetCoverage(x, 0, cases[x].cover);
      }
    }));
    // A clip with a pixel of its own outside the row keeps coverage per pixel.
    PixelRegion clip = PixelRegion::Blank({0, 0, kWidth, 2});
    for (std::int32_t x = 0; x < kWidth; ++x) clip.SetCoverage(x, 0, 255);
    target->PaintRegion(cover, kRed, kMixCopyPen, clipped ? &clip : nullptr);
    // A rectangle region covers each of its pixels fully, so row 1 must turn red whatever it held
    // before, unpainted pixels included.
    target->PaintRegion(PixelRegion::FromRect({0, 1, kWidth, 2}), kRed, kMixCopyPen, nullptr);
    ASSERT_TRUE(target->AccessPixels([&](WindowPixels& px) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        EXPECT_EQ(px.pixels[x], cases[x].after) << "cover " << int{cases[x].cover} << (clipped ? ", clipped" : "");
        EXPECT_EQ(px.pixels[px.stride + x], kRed) << x;
      }
    }));
  }
}

// The two squares overlap in 2..4. The points stand for the four places a pixel can be: (3, 3) in
// both, (1, 1) only in a, (5, 5) only in b, and (1, 5) in neither, though inside the box around
// both.
TEST(PixelRegionTest, CombineCodesGiveTheSetOperations) {
  const PixelRegion a = PixelRegion::FromRect({0, 0, 4, 4});
  const PixelRegion b = PixelRegion::FromRect({2, 2, 6, 6});
  struct Case {
    int code;
    GciPoint p;
    bool in;
  } cases[] = {
      {PixelRegion::kAnd, {3, 3}, true},  {PixelRegion::kAnd, {1, 1}, false}, {PixelRegion::kOr, {5, 5}, true},
      {PixelRegion::kOr, {1, 5}, false},  {PixelRegion::kXor, {3, 3}, false}, {PixelRegion::kXor, {1, 1}, true},
      {PixelRegion::kDiff, {1, 1}, true}, {PixelRegion::kDiff, {3, 3}, false}, {PixelRegion::kDiff, {5, 5}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PixelRegion::Combine(a, b, c.code).Contains(c.p.x, c.p.y), c.in) << c.code << " " << c.p.x;
  }
  // An unknown combine code gives an empty region, not one of the operands.
  EXPECT_TRUE(PixelRegion::Combine(a, b, 99).IsEmpty());
  EXPECT_EQ(PixelRegion::Combine(a, b, PixelRegion::kAnd).Box(), (GciRect{2, 2, 4, 4}));
}

// Gives each test a 40 x 30 bitmap context that starts white and is destroyed afterwards, so state
// set by one test, such as the raster op, clip or scale, cannot reach the next.
class BitmapContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = GciCreateBitmapContext({{0, 0}, 40, 30, 24, kWhitePixel}, &bitmap_);
    ASSERT_NE(context_, 0u);
  }
  void TearDown() override { EXPECT_TRUE(GciDestroyContext(context_)); }
  GciColor Pixel(int x, int y) {
    // The start value has its top byte set, which no 0x00BBGGRR colour has, so a read that leaves
    // it alone cannot pass for a pixel.
    GciColor c = 0xDEADBEEF;
    EXPECT_TRUE(GciGetPixel(context_, x, y, &c));
    return c;
  }
  // Rows follow each other from the top, so pixel (x, y) is at y * 40 + x. Whole drawings can then
  // be compared with one ==.
  std::vector<GciColor> All() {
    std::vector<GciColor> out;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) out.push_back(Pixel(x, y));
    }
    return out;
  }
  void SelectSolidBrush(GciColor colour) {
    const GciHandle brush = GciCreateBrush(context_, {colour, 0, 1, 0, 0});
    ASSERT_TRUE(GciSelectObject(context_, brush, nullptr));
  }
  GciHandle context_ = 0;
  GciHandle bitmap_ = 0;
};

// At 100 units to the millimetre 2540 units are an inch, which comes to 96 pixels. The scale is
// applied first and the origin is then taken off in pixels: 96 - 10 = 86.
TEST_F(BitmapContextTest, LayoutUnitsMapToPixelsWithScaleAndOrigin) {
  ASSERT_TRUE(GciSetResolution(context_, {{100, 1, 100, 1, kUnitKindMetric, 0, 0, 0}}));
  struct Case {
    std::int32_t scaleNum, origin, logical, device;
  } cases[] = {
      {1000, 0, 2540, 96},   // one inch
      {1000, 0, 13, 0},      // (13 × 96 + 1270) / 2540 rounds down
      {1000, 0, 14, 1},      // and up
      {500, 0, 2540, 48},    // half scale
      {1000, 10, 2540, 86},  // origin in device pixels
      {1000, 0, -2540, -96},
      {1000, 0, -13, 0},     // rounds to nearest below zero too
      {1000, 0, -14, -1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(GciSetScale(context_, c.scaleNum, 1000, c.scaleNum, 1000, 0));
    ASSERT_TRUE(GciSetOrigin(context_, c.origin, 0, 0));
    GciPoint p{c.logical, 0};
    ASSERT_TRUE(GciLogicalToDevice(context_, &p, 1));
    EXPECT_EQ(p.x, c.device) << c.logical << " at " << c.scaleNum;
  }
  // The loop's last case left the scale at 1000/1000, so the way back is (86 + 10) * 2540 / 96 =
  // 2540.
  ASSERT_TRUE(GciSetOrigin(context_, 10, 0, 0));
  GciPoint back{86, 0};
  ASSERT_TRUE(GciDeviceToLogical(context_, &back, 1));
  EXPECT_EQ(back.x, 2540);
}

TEST_F(BitmapContextTest, MappingAtTheEndsOfTheRangeIsHeldThere) {
  // The largest scale and resolution a caller can give, both ways.
  ASSERT_TRUE(GciSetResolution(context_, {{1, INT32_MAX, 1, INT32_MAX, kUnitKindMetric, 0, 0, 0}}));
  // Together with the resolution above, a single unit comes to about 1.7e19 pixels, more than a
  // signed 64-bit integer holds. The mapping must therefore hold the result at the int32 ends, not
  // let it wrap.
  ASSERT_TRUE(GciSetScale(context_, INT32_MAX, 1, INT32_MAX, 1, 0));
  // The origin is subtracted, so these values push x further up and y further down; neither brings
  // a point back into range.
  ASSERT_TRUE(GciSetOrigin(context_, INT32_MIN, INT32_MAX, 0));
  GciPoint p[2] = {{INT32_MAX, INT32_MIN}, {1, -1}};
  ASSERT_TRUE(GciLogicalToDevice(context_, p, 2));
  EXPECT_EQ(p[0], (GciPoint{INT32_MAX, INT32_MIN}));
  EXPECT_EQ(p[1], (GciPoint{INT32_MAX, INT32_MIN}));
  // The ratios are turned round, so now the way from pixels to units is the one that overflows.
  // The origin set above still applies and again pushes both coordinates outwards.
  ASSERT_TRUE(GciSetResolution(context_, {{INT32_MAX, 1, INT32_MAX, 1, kUnitKindMetric, 0, 0, 0}}));
  ASSERT_TRUE(GciSetScale(context_, 1, INT32_MAX, 1, INT32_MAX, 0));
  GciPoint q{INT32_MIN, INT32_MAX};
  ASSERT_TRUE(GciDeviceToLogical(context_, &q, 1));
  EXPECT_EQ(q, (GciPoint{INT32_MIN, INT32_MAX}));
}

TEST_F(BitmapContextTest, FillOutlineAndClip) {
  SelectSolidBrush(kRed);
  ASSERT_TRUE(GciSetOutline(context_, 0));
  ASSERT_TRUE(GciBeginFill(context_));
  // The clip cuts the rectangle's right part, x 20 to 24. Pixels are read only after GciEndFill,
  // so the checks do not depend on when within the fill they are painted.
  ASSERT_TRUE(GciSetClipRect(context_, {0, 0, 20, 30}, 0));
  ASSERT_TRUE(GciDrawRectangle(context_, {5, 5, 25, 10}));
  ASSERT_TRUE(GciEndFill(context_));
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(19, 9), kRed);
  EXPECT_EQ(Pixel(20, 9), kWhitePixel);  // clipped
  EXPECT_EQ(Pixel(5, 10), kWhitePixel);  // bottom lies outside
  EXPECT_EQ(Pixel(4, 5), kWhitePixel);
}

// XOR undoes itself only if both passes touch exactly the same pixels the same number of times. A
// line, an outline and a fill that overlap each other and the earlier rectangle would show any
// difference between the passes.
TEST_F(BitmapContextTest, XorDrawnTwiceGivesThePixelsBack) {
  SelectSolidBrush(0x336699);
  ASSERT_TRUE(GciDrawRectangle(context_, {3, 3, 30, 20}));
  const auto before = All();
  ASSERT_TRUE(GciSetRasterOp(context_, kRopXor));
  const GciHandle pen = GciCreatePen(context_, {kWhitePixel, 0, 2, 0});
  ASSERT_TRUE(GciSelectObject(context_, pen, nullptr));
  SelectSolidBrush(0xFBFFFF);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(GciDrawLine(context_, 0, 0, 39, 29));
    ASSERT_TRUE(GciDrawRectangle(context_, {10, 10, 35, 25}));
    // Without this check a raster op that drew nothing would pass as well.
    if (i == 0) {
      EXPECT_NE(All(), before);
    }
  }
  EXPECT_EQ(All(), before);
}

// Between GciBeginPath and GciEndPathToRegion the polygons are gathered instead of painted. Both
// end up in one region, whose gap from x 10 to 19 must stay white when the region is painted.
TEST_F(BitmapContextTest, PathsBecomeRegionsThatPaintAndCombine) {
  ASSERT_TRUE(GciBeginPath(context_));
  const GciPoint a[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const GciPoint b[] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
  ASSERT_TRUE(GciDrawPolygon(context_, a, 4, 0));
  ASSERT_TRUE(GciDrawPolygon(context_, b, 4, 0));
  GciHandle region = 0;
  ASSERT_TRUE(GciEndPathToRegion(context_, &region));
  SelectSolidBrush(kRed);
  ASSERT_TRUE(GciPaintRegion(context_, region));
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(25, 5), kRed);
  EXPECT_EQ(Pixel(15, 5), kWhitePixel);  // nothing of the path was drawn between them
  EXPECT_TRUE(GciDeleteRegion(context_, region));
  // The handle is dead once the region is deleted, and using it again is refused.
  EXPECT_FALSE(GciPaintRegion(context_, region));
}

// The same lambda draws once through a recording and once directly, and the two bitmaps must agree
// at every pixel. The picture is played into a rectangle of its recorded size, so no scaling comes
// in.
TEST_F(BitmapContextTest, RecordedPictureReplaysTheSameDrawing) {
  const GciHandle rec = GciCreateRecordingContext({{0, 0, 40, 30}, 0, 0, 0, 0});
  ASSERT_NE(rec, 0u);
  auto draw = [](GciHandle c) {
    const GciHandle brush = GciCreateBrush(c, {0x00AA00, 0, 1, 0, 0});
    ASSERT_TRUE(GciSelectObject(c, brush, nullptr));
    ASSERT_TRUE(GciDrawRectangle(c, {4, 4, 16, 12}));
    ASSERT_TRUE(GciDrawLine(c, 0, 20, 39, 20));
  };
  draw(rec);
  GciHandle picture = 0;
  ASSERT_TRUE(GciEndRecording(rec, &picture, nullptr));
  // Creating and selecting the brush adds no step; the rectangle counts as two, its fill and its
  // outline.
  EXPECT_EQ(GciPictureSteps(picture), 3u);  // fill, outline, line
  // The picture outlives the context that recorded it and is freed by itself further down; a
  // second free of the same handle is refused.
  ASSERT_TRUE(GciDestroyContext(rec));
  ASSERT_TRUE(GciDrawPicture(context_, {0, 0, 40, 30}, picture));
  const auto played = All();
  const GciHandle direct = GciCreateBitmapContext({{0, 0}, 40, 30, 24, kWhitePixel}, nullptr);
  draw(direct);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      GciColor c = 0;
      ASSERT_TRUE(GciGetPixel(direct, x, y, &c));
      ASSERT_EQ(played[static_cast<std::size_t>(y * 40 + x)], c) << x << "," << y;
    }
  }
  EXPECT_TRUE(GciDestroyContext(direct));
  EXPECT_TRUE(GciFreePicture(picture));
  EXPECT_FALSE(GciFreePicture(picture));
}

TEST(GciLibraryTest, RefusesUnknownHandlesAndEmptyShapes) {
  EXPECT_FALSE(GciDrawLine(12345678, 0, 0, 1, 1));
  EXPECT_EQ(GciCreateBitmapContext({{0, 0}, 0, 10, 24, 0}, nullptr), 0u);
  // Left and right are both 5, so the frame has no width.
  EXPECT_EQ(GciCreateRecordingContext({{5, 5, 5, 9}, 0, 0, 0, 0}), 0u);
  const GciHandle c = GciCreateContext({});
  // A refused selection must leave the caller's variable as it was; 77 would show any write to it.
  GciHandle previous = 77;
  EXPECT_FALSE(GciSelectObject(c, 999999, &previous));
  EXPECT_EQ(previous, 77u);
  // A numerator of zero would map every point to the same place and leave no way back, so it is
  // refused.
  EXPECT_FALSE(GciSetScale(c, 0, 1000, 1000, 1000, 0));
  EXPECT_TRUE(GciDestroyContext(c));
}

TEST(GciLibraryTest, PdfContextWritesAPage) {
  const auto path = platform::testing::ScratchFile("mavo_graphics_test.pdf");
  const GciHandle c = GciCreatePdfContext(path.string(), 200, 100);
  ASSERT_NE(c, 0u);
  const GciHandle pen = GciCreatePen(c, {0, 2, 0, 0});
  ASSERT_TRUE(GciSelectObject(c, pen, nullptr));
  ASSERT_TRUE(GciDrawLine(c, 10, 10, 190, 90));
  // The page is finished and the context destroyed before the file is opened for reading; a PDF
  // begins with the four bytes checked below.
  ASSERT_TRUE(GciFinish(c));
  EXPECT_TRUE(GciDestroyContext(c));
  std::ifstream in(path, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  std::filesystem::remove(path);
}

// A page's runs are given their font only when it changes; a run drawn
// through a clip sets its font inside a saved state, which the clip's end
// takes back, so the next run of that font must set it again.
TEST(GciLibraryTest, PdfRunsKeepTheirOwnSizesAroundAClippedRun) {
  const auto path = platform::testing::ScratchFile("mavo_graphics_sizes.pdf");
  const GciHandle c = GciCreatePdfContext(path.string(), 800, 400);
  ASSERT_NE(c, 0u);
  // Fonts differ only in height, so the size of an extracted word tells which font its run was
  // really drawn in.
  const auto font = [&](std::int32_t height) {
    GciFontRecord record;
    const std::u16string face = u"ＭＳ 明朝";
    std::copy(face.begin(), face.end(), record.font.faceName);
    record.font.height = height;
    return GciCreateFont(c, record);
  };
  const GciHandle small = font(20), large = font(40);
  // The third run is the telling one: it uses the large font straight after a clipped run in that
  // font. If the writer took the font as still set, "cccc" would come out in the size of "aaaa".
  // The fifth run clips without a change of font, and the sixth changes font after a clip.
  const struct {
    GciHandle font;
    std::u16string text;
    bool clipped;
  } runs[] = {{small, u"aaaa", false}, {large, u"bbbb", true}, {large, u"cccc", false},
              {small, u"dddd", false}, {small, u"eeee", true}, {large, u"ffff", false}};
  std::int32_t y = 10;
  for (const auto& r : runs) {
    ASSERT_TRUE(GciSelectObject(c, r.font, nullptr));
    // The clip hides ink but does not take letters out of the page's text, so the full word is
    // still expected below.
    const GciRect half{0, y, 40, y + 60};  // cuts the run after its first letters
    ASSERT_TRUE(GciDrawText(c, 10, y, 0, r.clipped ? &half : nullptr, r.text.data(), r.text.size(), nullptr,
                            nullptr, 0));
    y += 60;
  }
  ASSERT_TRUE(GciFinish(c));
  EXPECT_TRUE(GciDestroyContext(c));
  const std::vector<testing::PdfWord> words = testing::ReadPdfWords(path);
  std::filesystem::remove(path);
  // The file is already removed here, so skipping leaves nothing behind.
  if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(words.size(), std::size(runs));
  // The first word serves as the measure, so the test needs no knowledge of how a font's height
  // relates to the box the reader reports. The 40 runs must be twice as tall, within a tenth.
  const double smallHeight = words[0].yMax - words[0].yMin;
  ASSERT_GT(smallHeight, 0);
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(words[i].text);
    EXPECT_EQ(words[i].text, std::string(runs[i].text.begin(), runs[i].text.end()));
    const double expected = runs[i].font == large ? 2 * smallHeight : smallHeight;
    EXPECT_NEAR(words[i].yMax - words[i].yMin, expected, smallHeight * 0.1);
  }
}

// With the text at x 2 and offsets 0 and 24 the cells span 2..26 and 26..50, so the clip at 30
// leaves four columns of the second character.
TEST_F(BitmapContextTest, JapaneseTextLandsInsideItsCells) {
  GciFontRecord font;
  const std::u16string face = u"ＭＳ 明朝";
  std::copy(face.begin(), face.end(), font.font.faceName);
  font.font.height = 24;
  const GciHandle handle = GciCreateFont(context_, font);
  ASSERT_TRUE(GciSelectObject(context_, handle, nullptr));
  const std::u16string text = u"日本";
  const std::int32_t offsets[] = {0, 24};
  // Out of 40 pixels wide only the first cell and a half fit; clip at 30.
  const GciRect clip{0, 0, 30, 30};
  ASSERT_TRUE(GciDrawText(context_, 2, 2, 0x80000000u, &clip, text.data(), text.size(), offsets, nullptr, 0));
  int inked = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const GciColor c = Pixel(x, y);
      if (c == kWhitePixel) continue;
      ++inked;
      EXPECT_LT(x, 30) << "ink past the clip";
      EXPECT_GE(y, 2);
    }
  }
  // The loop's checks hold for a blank bitmap too, so a fair amount of ink is asked for here.
  EXPECT_GT(inked, 40);
}

TEST_F(BitmapContextTest, BoldIsMadeFromTheOneWeightFaceAndEditMarksDrawTheirSymbols) {
  // Draws one character on a bitmap of its own and returns its pixels row by row. It uses EXPECT
  // because ASSERT returns without a value, which a lambda returning a vector cannot do.
  auto draw = [&](std::u16string_view face, std::int32_t weight, char16_t code) {
    GciHandle blank = 0;
    const GciHandle context = GciCreateBitmapContext({{0, 0}, 40, 30, 24, kWhitePixel}, &blank);
    GciFontRecord font;
    std::copy(face.begin(), face.end(), font.font.faceName);
    font.font.height = 24;
    font.font.weight = weight;
    EXPECT_TRUE(GciSelectObject(context, GciCreateFont(context, font), nullptr));
    EXPECT_TRUE(GciDrawText(context, 2, 2, 0x80000000u, nullptr, &code, 1, nullptr, nullptr, 0));
    std::vector<GciColor> pixels;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        // A read that fails leaves white, which counts as no ink.
        GciColor c = kWhitePixel;
        EXPECT_TRUE(GciGetPixel(context, x, y, &c));
        pixels.push_back(c);
      }
    }
    EXPECT_TRUE(GciDestroyContext(context));
    return pixels;
  };
  auto ink = [](const std::vector<GciColor>& pixels) {
    return std::count_if(pixels.begin(), pixels.end(), [](GciColor c) { return c != kWhitePixel; });
  };
  const auto regular = ink(draw(u"ＭＳ 明朝", 400, u'漢'));
  const auto bold = ink(draw(u"ＭＳ 明朝", 700, u'漢'));
  EXPECT_GT(regular, 40);
  // Bold has to ink over a tenth more than regular: 200 pixels regular need at least 221 bold.
  EXPECT_GT(bold, regular * 11 / 10);
  // Code 112 of the edit-mark face (turned or not) is the right-pointing
  // triangle of the Gothic face; as a plain code it is "p".
  const auto triangle = draw(u"ＭＳ ゴシック", 400, u'▶');
  EXPECT_GT(ink(triangle), 20);
  EXPECT_EQ(draw(u"OrvaEditMark", 400, 112), triangle);
  EXPECT_NE(draw(u"ＭＳ ゴシック", 400, 112), triangle);
}

// The PNG file read through cairo's reader holds the pixels, the unpainted
// ones as the window colour.
void ExpectPngHolds(const std::string& path, const WindowPixels& px) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), px.width);
  EXPECT_EQ(cairo_image_surface_get_height(image), px.height);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Cairo's stride counts bytes, while WindowPixels counts its stride in pixels.
  const int stride = cairo_image_surface_get_stride(image);
  int wrong = 0;
  // A file of the wrong size has already been reported above; the smaller of the two sizes keeps
  // the loops inside both buffers.
  for (std::int32_t y = 0; y < std::min(px.height, cairo_image_surface_get_height(image)); ++y) {
    for (std::int32_t x = 0; x < std::min(px.width, cairo_image_surface_get_width(image)); ++x) {
      std::uint32_t want = px.pixels[y * px.stride + x];
      if (want == kUnpaintedPixel) want = kWhitePixel;
      // Red and blue change places and the alpha byte is dropped: 0xFF4080FF from cairo becomes
      // 0x00FF8040.
      const std::uint32_t got = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      // cairo's 0xAARRGGBB against our 0x00BBGGRR.
      const std::uint32_t asOurs = ((got & 0xFF) << 16) | (got & 0xFF00) | ((got >> 16) & 0xFF);
      // The count goes up for each differing pixel, but only the first five are reported one by
      // one, so a badly broken file does not flood the log.
      if (asOurs != want && ++wrong <= 5) ADD_FAILURE() << x << "," << y << ": " << asOurs << " for " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  cairo_surface_destroy(image);
}

// Pixels written as a PNG come back the same through another reader, the
// unpainted ones as the window colour: a few rows, and a page tall enough to be
// deflated in strips apart (one row's pixels differ from the next's so that a
// strip out of place or a row lost shows); a file that cannot be made is refused.
TEST(PngWriterTest, PixelsComeBackThroughCairosReader) {
  // Strips are 64 rows: 64 fills one exactly, 65 leaves a single row for the second, and 1001
  // makes sixteen with 41 rows in the last. Two sizes have a stride wider than the row, which
  // shows whether the writer steps by stride.
  const struct {
    std::int32_t width, height, stride;
  } sizes[] = {{7, 3, 9}, {13, 1001, 13}, {1, 64, 1}, {5, 65, 6}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const std::int32_t kWidth = size.width, kHeight = size.height, kStride = size.stride;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kStride * kHeight), 0xDEADBEEF);  // past the width: never read
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        // Neighbours differ both ways: (1, 0) is 0x030010 and (0, 1) is 0x031000.
        pixels[y * kStride + x] = static_cast<std::uint32_t>((0x10 * x + 0x1000 * y + 0x030000 * (x + y)) & 0xFFFFFF);
      }
    }
    // This lands on column 2 of row 1, or on row 3 when the bitmap is one pixel wide; the minimum
    // keeps the index inside the buffer.
    pixels[std::min(kStride + 2, kStride * kHeight - 1)] = kUnpaintedPixel;
    const WindowPixels px{pixels.data(), kWidth, kHeight, kStride};
    const auto path = platform::testing::ScratchFile("mavo_png_writer_test.png").string();
    ASSERT_TRUE(WritePixelsPng(path, px));
    ExpectPngHolds(path, px);
    std::filesystem::remove(path);
  }
  std::vector<std::uint32_t> pixels(27, 0);
  const WindowPixels px{pixels.data(), 7, 3, 9};
  const auto path = platform::testing::ScratchFile("mavo_png_writer_test.png").string();
  // The folder does not exist, and the writer must neither create it nor leave a file.
  const auto missing = platform::testing::ScratchFile("mavo-no-such-folder") / "page.png";
  EXPECT_FALSE(WritePixelsPng(missing.string(), px));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(WritePixelsPng(path, WindowPixels{pixels.data(), 0, 3, 9}));
}

// Pages as printing leaves them: rows of white only (as the bitmap starts,
// as nothing painted yet, or both), greys, and a page with one coloured pixel,
// at widths about the longest copy of a byte the file's stream can say in one
// step; read back through cairo's reader, a page without colour as greys.
TEST(PngWriterTest, WhiteRowsAndGreyPagesComeBackThroughCairosReader) {
  constexpr std::uint32_t kPageWhite = 0x00FFFFFF;
  // Deflate copies at most 258 bytes in one step. A grey row takes one byte a pixel, so 259 is one
  // byte plus a full copy and 517 one byte plus two; 260 and 261 leave a remainder too short for
  // another copy, whose least length is 3. Colour takes three bytes a pixel, so 87 pixels are 261
  // bytes.
  const struct {
    std::int32_t width;
    bool colour;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {259, false}, {260, false}, {261, false},
               {517, false}, {1240, false}, {1, true}, {2, true}, {87, true}, {88, true}, {300, true}};
  constexpr std::int32_t kHeight = 150;  // three strips, the last short
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.colour ? " colour" : " grey"));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * kHeight, kPageWhite);
    for (std::int32_t y = 0; y < kHeight; ++y) {
      std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * c.width;
      // The patterns overlap in some rows, and the ink written last wins, so white, unpainted and
      // inked pixels also meet within one row.
      if (y % 7 == 1) std::fill(row, row + c.width, kUnpaintedPixel);
      if (y % 11 == 2) row[c.width / 2] = kUnpaintedPixel;        // white, though not all alike
      if (y % 5 == 3 || y == 63 || y == 64 || y == kHeight - 1) {  // ink, here and about the strips' edges
        // Multiplying by 0x010101 puts the same value in all three channels, which makes a grey: x
        // 3 in row 3 gives 24, or 0x181818.
        for (std::int32_t x = y % 3; x < c.width; x += 3) row[x] = 0x010101u * static_cast<std::uint32_t>((x * 7 + y) % 256);
      }
    }
    // The one coloured pixel is the last of row 75, in the middle strip. A search for colour that
    // stops early, or looks at the first strip only, would miss it. Its three channels differ, so
    // a swap shows too.
    if (c.colour) pixels[static_cast<std::size_t>(kHeight / 2) * c.width + static_cast<std::size_t>(c.width - 1)] = 0x00FF8040;
    const auto path = platform::testing::ScratchFile("mavo_png_writer_grey_test.png").string();
    ASSERT_TRUE(WritePixelsPng(path, WindowPixels{pixels.data(), c.width, kHeight, c.width}));
    std::ifstream in(path, std::ios::binary);
    // Eight bytes of signature, eight of chunk length and name, four each of width and height and
    // one of bit depth come first, so the colour type is byte 25: 2 for colour, 0 for grey.
    std::vector<char> head(26);
    ASSERT_TRUE(in.read(head.data(), 26));
    EXPECT_EQ(head[25], c.colour ? 2 : 0);  // the image header's colour type
    in.close();
    ExpectPngHolds(path, WindowPixels{pixels.data(), c.width, kHeight, c.width});
    std::filesystem::remove(path);
  }
}

// Painting takes a shape's coverage cut to the pixels it inks: the same
// coverage at every pixel as over the shape's whole box, and bounds that hold
// exactly the pixels with any; a shape inking nothing inside the limit has none.
TEST(RasterizerTest, InkedCoverageIsTheWholeCoverageCutToItsInk) {
  Shape text;
  text.kind = Shape::Kind::kText;
  text.family = "ＭＳ 明朝";
  text.pixelHeight = 24;
  text.codes = U"漢字 ag";
  // One origin per character, the space included, set a cell of 24 pixels apart.
  for (int i = 0; i < 5; ++i) text.origins.push_back({20.0 + 24 * i, 30});
  Shape triangle;
  // Corners off the pixel grid give the edges partial cover, so the comparison goes beyond full
  // and empty pixels.
  triangle.contours = {{{10.5, 10}, {60, 14.25}, {30, 50.5}}};
  triangle.closed = true;
  const Shape line = PixelStroke({{5, 70}, {90, 75}}, false, 3, kDashSolid);
  const Shape box = RectFill({12, 8, 40, 30});
  Shape boxUpward = box;  // the same corners the other way round
  std::reverse(boxUpward.contours[0].begin(), boxUpward.contours[0].end());
  Shape halfPixels = box;
  // Two corners now lie off the grid, so the shape can no longer be treated as a block of fully
  // covered pixels.
  halfPixels.contours[0][1].x += 0.5;
  halfPixels.contours[0][2].x += 0.5;
  Shape folded = box;  // four corners on whole pixels around no area
  // The contour now runs from corner 0 to 1, to 2, back to 1 and home, retracing its own lines.
  // Its bounding box is still that of a rectangle, so taking the box for the area would ink it
  // wrongly.
  folded.contours[0][3] = folded.contours[0][1];
  const struct {
    const char* name;
    Shape shape;
    GciRect limit;
    bool inks;
  } cases[] = {{"text", text, {0, 0, 200, 100}, true},         {"text cut by the limit", text, {40, 20, 70, 40}, true},
               {"fill", triangle, {0, 0, 100, 100}, true},     {"stroke", line, {0, 0, 100, 100}, true},
               {"outside the limit", triangle, {70, 60, 90, 90}, false},
               {"rectangle", box, {0, 0, 100, 100}, true},
               {"rectangle the other way round", boxUpward, {0, 0, 100, 100}, true},
               {"rectangle cut by the limit", box, {20, 0, 30, 10}, true},
               {"rectangle outside the limit", box, {50, 50, 60, 60}, false},
               {"rectangle on half pixels", halfPixels, {0, 0, 100, 100}, true},
               {"folded corners", folded, {0, 0, 100, 100}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelRegion whole = RasterizeShape(c.shape, c.limit);
    const PixelRegion inked = RasterizeShapeInk(c.shape, c.limit);
    // Starts empty and grows by one pixel at a time, which gives the tightest box from the full
    // coverage, independently of RasterizeShapeInk.
    GciRect ink;
    for (std::int32_t y = whole.Bounds().top; y < whole.Bounds().bottom; ++y) {
      for (std::int32_t x = whole.Bounds().left; x < whole.Bounds().right; ++x) {
        if (whole.Coverage(x, y) != 0) ink = UnionRects(ink, {x, y, x + 1, y + 1});
        // The loop runs over the larger bounds, so it also asks the cut region about pixels
        // outside its own box, where it must answer zero.
        ASSERT_EQ(inked.Coverage(x, y), whole.Coverage(x, y)) << x << "," << y;
      }
    }
    EXPECT_EQ(!ink.IsEmpty(), c.inks);
    EXPECT_EQ(inked.Bounds(), ink);
  }
}

// A region and a clip that both keep coverage per pixel and start away from
// the target's corner: each pixel is painted exactly where both cover it.
TEST(DeviceContextTest, RegionsPaintThroughAClipPixelForPixel) {
  // A frame with a hole at 6..12 by 5..10, so its bounds alone do not say which pixels are in.
  const PixelRegion ring = PixelRegion::Combine(PixelRegion::FromRect({3, 2, 17, 15}), PixelRegion::FromRect({6, 5, 12, 10}),
                                                PixelRegion::kDiff);
  // Two separate bars that begin left of the target and run past its right edge at 20, so painting
  // has to cut them to the bitmap.
  const PixelRegion bars = PixelRegion::Combine(PixelRegion::FromRect({-4, 1, 8, 19}), PixelRegion::FromRect({10, 4, 30, 12}),
                                                PixelRegion::kOr);
  const struct {
    const PixelRegion* region;
    const PixelRegion* clip;
  } cases[] = {{&ring, &bars}, {&ring, nullptr}, {&bars, &ring}};
  for (const auto& c : cases) {
    auto target = MakeBitmapTarget(20, 20, kWhitePixel);
    target->PaintRegion(*c.region, kRed, kMixCopyPen, c.clip);
    ASSERT_TRUE(target->AccessPixels([&](WindowPixels& px) {
      for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 20; ++x) {
          const bool in = c.region->Contains(x, y) && (!c.clip || c.clip->Contains(x, y));
          ASSERT_EQ(px.pixels[y * px.stride + x], in ? kRed : kWhitePixel) << x << "," << y;
        }
      }
    }));
  }
}

// A stretched copy: each pixel of the 8 x 4 rectangle takes the source pixel
// it falls on, (x / 2, y / 4) of the 4 x 1 source row; a shrunk copy takes
// every other pixel; a clip keeps its part; an empty size is refused.
TEST(DeviceContextTest, StretchBltTakesTheSourcePixelEachPixelFallsOn) {
  constexpr std::uint32_t kRow[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00000000};
  auto source = MakeBitmapTarget(4, 1, kWhitePixel);
  ASSERT_TRUE(source->AccessPixels([&](WindowPixels& px) {
    for (int x = 0; x < 4; ++x) px.pixels[x] = kRow[x];
  }));
  // A DeviceContext is given a bare pointer to its target, so each target is declared before its
  // context and is destroyed after it.
  DeviceContext from(source.get());
  auto target = MakeBitmapTarget(12, 6, kWhitePixel);
  DeviceContext dc(target.get());
  ASSERT_TRUE(dc.StretchBlt(1, 1, 8, 4, from, 0, 0, 4, 1, kBlitSourceCopy));
  // Four source pixels go into two, so columns 9 and 10 take source pixels 0 and 2.
  ASSERT_TRUE(dc.StretchBlt(9, 0, 2, 1, from, 0, 0, 4, 1, kBlitSourceCopy));
  EXPECT_FALSE(dc.StretchBlt(0, 0, 0, 4, from, 0, 0, 4, 1, kBlitSourceCopy));
  EXPECT_FALSE(dc.StretchBlt(0, 0, 4, 4, from, 0, 0, 4, 0, kBlitSourceCopy));
  ASSERT_TRUE(target->AccessPixels([&](WindowPixels& px) {
    for (int y = 0; y < 6; ++y) {
      // Stops before column 9, where the shrunk copy lies; that one is checked after the loop.
      for (int x = 0; x < 9; ++x) {
        const bool inside = x >= 1 && x < 9 && y >= 1 && y < 5;
        EXPECT_EQ(px.pixels[y * px.stride + x], inside ? kRow[(x - 1) / 2] : kWhitePixel) << x << "," << y;
      }
    }
    EXPECT_EQ(px.pixels[9], kRow[0]);
    EXPECT_EQ(px.pixels[10], kRow[2]);
  }));
}

TEST(DeviceContextTest, PenStylesMixesAndRegionsOnABitmap) {
  auto target = MakeBitmapTarget(20, 20, kWhitePixel);
  DeviceContext dc(target.get());
  const GdiObject pen = CreatePenObject(kPenSolid, 1, kRed);
  // The former pen is kept so that the new one can be taken out of the context before it is
  // deleted at the end.
  const GdiObject old = dc.SelectObject(pen);
  ASSERT_NE(old, 0u);
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  auto pixel = [&](int x, int y) {
    std::uint32_t v = 0;
    // A target without pixels leaves 0, which no check below expects.
    EXPECT_TRUE(target->AccessPixels([&](WindowPixels& px) { v = px.pixels[y * px.stride + x]; }));
    return v;
  };
  EXPECT_EQ(pixel(0, 5), kRed);
  EXPECT_EQ(pixel(9, 5), kRed);
  EXPECT_EQ(pixel(10, 5), kWhitePixel);  // the end point is left out
  EXPECT_EQ(pixel(5, 4), kWhitePixel);
  dc.SetROP2(kMixXorPen);
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  // The line is drawn a second time over its own red, so XOR brings the pixel to black, not back
  // to white.
  EXPECT_EQ(pixel(5, 5), kRed ^ kRed);
  const GdiObject a = CreateRectRegion({0, 0, 10, 10});
  const GdiObject b = CreateRectRegion({5, 5, 15, 15});
  // An empty region made first, because CombineRegions writes its result into an existing object.
  const GdiObject both = CreateRectRegion({});
  EXPECT_EQ(CombineRegions(both, a, b, PixelRegion::kAnd), kRegionComplex);
  EXPECT_EQ(dc.SelectClipRgn(both), kRegionComplex);
  GciRect box;
  EXPECT_TRUE(dc.GetClipBox(box));
  EXPECT_EQ(box, (GciRect{5, 5, 10, 10}));
  // Visibility needs only an overlap: the first rectangle shares 8..10 with the clip, while the
  // second starts beyond its edge at 10.
  EXPECT_TRUE(dc.RectVisible({8, 8, 30, 30}));
  EXPECT_FALSE(dc.RectVisible({11, 11, 30, 30}));
  // Stock objects belong to the library, and a caller's delete is refused.
  EXPECT_FALSE(DeleteGdiObject(GetStockGdiObject(kStockWhiteBrush)));
  // Selecting the old pen hands back the red one, so it is out of the context before the loop
  // deletes it.
  for (GdiObject o : {dc.SelectObject(old), a, b, both}) EXPECT_TRUE(DeleteGdiObject(o));
}

}  // namespace
}  // namespace mavo::platform

namespace mavo::platform {
namespace {

TEST(GciPaletteTest, TwoHundredFiftySixDistinctEntriesWithTheWindowColours) {
  GciColor entries[kGciPaletteEntries];
  GciFillPalette(entries);
  std::vector<GciColor> sorted(std::begin(entries), std::end(entries));
  // std::unique drops only equal neighbours, so the copy has to be sorted for the count to mean
  // distinct colours.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()) - sorted.begin(), 256);
  EXPECT_EQ(entries[0], 0x000000u);
  EXPECT_EQ(entries[15], 0xFFFFFFu);
  for (GciColor c : entries) EXPECT_EQ(c & 0xFF000000u, 0u);
}

}  // namespace
}  // namespace mavo::platform

namespace mavo::platform {
namespace {

TEST(PixelRegionTest, HugeRectanglesAreHeldToTheRasterLimit) {
  // The width, 4,000,000,000, does not fit in 32 bits, so the corners must be held to the limit
  // before a size is taken from them.
  const PixelRegion r = PixelRegion::FromRect({-2000000000, -2000000000, 2000000000, 2000000000});
  EXPECT_EQ(r.Bounds(), kRasterLimit);
  EXPECT_TRUE(r.Contains(0, 0));
  const GciHandle c = GciCreateBitmapContext({{0, 0}, 10, 10, 24, 0xFFFFFF}, nullptr);
  ASSERT_TRUE(GciSetClipRect(c, {0, 0, 1000000000, 1000000000}, 0));
  const GciHandle brush = GciCreateBrush(c, {0x0000FF, 0, 1, 0, 0});
  ASSERT_TRUE(GciSelectObject(c, brush, nullptr));
  // The same holding is checked through the public calls, for a clip and a fill together. The
  // rectangle's edges lie far outside the bitmap, so the pixel read below can only have its colour
  // from the fill.
  ASSERT_TRUE(GciDrawRectangle(c, {-1000000000, -1000000000, 1000000000, 1000000000}));
  GciColor pixel = 0;
  ASSERT_TRUE(GciGetPixel(c, 9, 9, &pixel));
  EXPECT_EQ(pixel, 0x0000FFu);
  EXPECT_TRUE(GciDestroyContext(c));
}

}  // namespace
}  // namespace mavo::platform
