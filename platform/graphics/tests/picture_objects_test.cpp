#include "platform/graphics/picture_objects.h"
#include "platform/graphics/picture_records.h"

#include "platform/memory/byte_order.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

// A DIB written by hand: 40-byte header, the table, the rows bottom-up.
std::vector<std::uint8_t> HandDib(std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t colorsUsed,
                                  const std::vector<std::uint8_t>& table, const std::vector<std::uint8_t>& rows) {
  std::vector<std::uint8_t> dib(40, 0);
  PutLe32(&dib[0], 40);
  PutLe32(&dib[4], static_cast<std::uint32_t>(w));
  PutLe32(&dib[8], static_cast<std::uint32_t>(h));
  PutLe16(&dib[12], 1);
  PutLe16(&dib[14], bits);
  PutLe32(&dib[32], colorsUsed);
  dib.insert(dib.end(), table.begin(), table.end());
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

TEST(PictureObjectsTest, DibRowsReadAtEveryDepth) {
  // Table entries are blue, green, red, 0.
  const std::vector<std::uint8_t> twoColours = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  const struct {
    const char* what;
    std::vector<std::uint8_t> dib;
    std::vector<std::uint32_t> pixels;  // top row first
  } cases[] = {
      // 2 x 2, 1 bit: bottom row 10, top row 01; rows padded to 4 bytes.
      {"1 bit", HandDib(2, 2, 1, 0, twoColours, {0x80, 0, 0, 0, 0x40, 0, 0, 0}), {0, 0xFFFFFF, 0xFFFFFF, 0}},
      // 4 bits with 2 colours used: indices 1, 0 on one row.
      {"4 bits", HandDib(2, 1, 4, 2, twoColours, {0x10, 0, 0, 0}), {0xFFFFFF, 0}},
      // 16 bits, 5-5-5: pure red 0x7C00 and pure blue 0x001F.
      {"16 bits", HandDib(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), {0xF80000, 0x0000F8}},
      // 24 bits: blue, green, red bytes.
      {"24 bits", HandDib(1, 1, 24, 0, {}, {0x30, 0x20, 0x10, 0}), {0x102030}},
      // Negative height: rows top-down.
      {"top-down", HandDib(1, -2, 24, 0, {}, {1, 0, 0, 0, 2, 0, 0, 0}), {0x000001, 0x000002}},
  };
  for (const auto& c : cases) {
    Bitmap b;
    ASSERT_TRUE(DibPixels(c.dib, b)) << c.what;
    EXPECT_EQ(b.pixels, c.pixels) << c.what;
  }
}

TEST(PictureObjectsTest, DibsThatClaimMoreThanTheyHoldAreRefused) {
  const std::vector<std::uint8_t> row = {1, 2, 3, 0};
  std::vector<std::uint8_t> imageSize = HandDib(1, 1, 24, 0, {}, row);
  PutLe32(&imageSize[20], 5);
  std::vector<std::uint8_t> header41 = HandDib(1, 1, 24, 0, {}, row);
  PutLe32(&header41[0], 41);
  const struct {
    const char* what;
    std::vector<std::uint8_t> dib;
  } cases[] = {
      {"rows missing", HandDib(1, 2, 24, 0, {}, row)},
      {"table missing", HandDib(1, 1, 8, 0, {}, row)},
      {"colours used above the depth", HandDib(1, 1, 4, 17, std::vector<std::uint8_t>(68, 0), row)},
      {"image size", imageSize},
      {"header size", header41},
      {"depth", HandDib(1, 1, 7, 0, {}, row)},
      {"no width", HandDib(0, 1, 24, 0, {}, row)},
      {"short header", std::vector<std::uint8_t>(imageSize.begin(), imageSize.begin() + 20)},
  };
  for (const auto& c : cases) {
    DibInfo info;
    EXPECT_FALSE(ParseDib(c.dib, info)) << c.what;
    Bitmap b;
    EXPECT_FALSE(DibPixels(c.dib, b)) << c.what;
  }
}

TEST(PictureObjectsTest, PicturesPlayOntoPixelsOnAWhiteGround) {
  Bitmap red;
  red.width = red.height = 1;
  red.pixels = {0xFF0000};
  PictureRecord fill;
  fill.type = kRecordFillRect;
  fill.rect = {0, 0, 50, 100};
  fill.colour = 0x00FF00;
  PictureRecord stretch;
  stretch.rect = {50, 50, 100, 100};
  stretch.dib = MakeDib(red, 24, {}, 0);
  Bitmap out;
  // Logical 100 x 100 onto 4 x 4 pixels.
  ASSERT_TRUE(PlayRecords({fill, stretch}, {0, 0, 100, 100}, 4, 4, out));
  const std::vector<std::uint32_t> expected = {
      0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF,  //
      0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF,  //
      0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000,  //
      0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000};
  EXPECT_EQ(out.pixels, expected);
  // A record whose picture is damaged fails the play.
  stretch.dib.resize(20);
  EXPECT_FALSE(PlayRecords({stretch}, {0, 0, 100, 100}, 4, 4, out));
}

TEST(PictureObjectsTest, ContainersRefuseTrailingOrMissingBytes) {
  GraphicsStream stream;
  stream.bounds = {0, 0, 10, 10};
  PictureRecord fill;
  fill.type = kRecordFillRect;
  stream.records = {fill};
  std::vector<std::uint8_t> bytes = EncodeGraphicsStream(stream);
  GraphicsStream back;
  ASSERT_TRUE(DecodeGraphicsStream(bytes, back));
  EXPECT_EQ(back.records.size(), 1u);
  bytes.push_back(0);
  EXPECT_FALSE(DecodeGraphicsStream(bytes, back));
  bytes.resize(bytes.size() - 2);
  EXPECT_FALSE(DecodeGraphicsStream(bytes, back));
  // A record count far beyond the bytes present is refused before anything is allocated.
  std::vector<std::uint8_t> many = EncodeLegacyStream({});
  PutLe32(&many[12], 0xFFFFFFFF);
  LegacyStream legacy;
  EXPECT_FALSE(DecodeLegacyStream(many, legacy));
}

}  // namespace
}  // namespace mavo::platform
