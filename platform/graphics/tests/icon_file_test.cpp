/*
 * Checks that icon files and picture records survive being written and read back, and that damaged
 * bytes are refused. The icon tests build a file with EncodeIconFile, overwrite single fields at
 * fixed offsets and hand the result to ReadIcon. The last test sends a text and a comment record
 * through the metafile encoder and decoder, then plays the decoded records onto a bitmap and
 * counts where pixels changed.
 */
#include "platform/graphics/icon_file.h"
#include "platform/graphics/picture_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fonts/tests/fixed_grid_metric.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// One flat colour, so a test can tell from a single pixel which icon it was given. The width is
// widened to size_t before multiplying, so the product isn't formed in 32 bits.
Bitmap Filled(std::int32_t w, std::int32_t h, std::uint32_t rgb) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.pixels.assign(static_cast<std::size_t>(w) * h, rgb);
  return b;
}

// The two icons differ in size and colour, so a wrong index shows. Entry 1 is read first and entry
// 0 then goes into the same icon, so the second read has to replace the first one's pixels.
TEST(IconFileTest, EachEntryIsOneIconAndItsMaskLeavesTheGround) {
  std::vector<std::uint8_t> file = EncodeIconFile({Filled(4, 2, 0xFF0000), Filled(3, 3, 0x0000FF)});
  IconImage icon;
  ASSERT_TRUE(ReadIcon(file, 1, icon));
  EXPECT_EQ(icon.colours.width, 3);
  EXPECT_EQ(icon.colours.height, 3);
  EXPECT_EQ(icon.colours.pixels, std::vector<std::uint32_t>(9, 0x0000FF));
  EXPECT_EQ(std::count(icon.transparent.begin(), icon.transparent.end(), true), 0);
  ASSERT_TRUE(ReadIcon(file, 0, icon));
  EXPECT_EQ(icon.colours.pixels.front(), 0xFF0000u);

  // Mask bit of the first icon's top-left pixel: rows run bottom-up, so the
  // top row's mask is the last; each is 4 bytes.
  std::vector<std::uint8_t> masked = EncodeIconFile({Filled(4, 2, 0x00FF00)});
  masked[masked.size() - 4] = 0x80;
  ASSERT_TRUE(ReadIcon(masked, 0, icon));
  EXPECT_TRUE(icon.transparent[0]);
  EXPECT_FALSE(icon.transparent[1]);
  EXPECT_FALSE(icon.transparent[4]);
}

TEST(IconFileTest, NoIconThereOrAnEntryPastTheBytesGivesNone) {
  const std::vector<std::uint8_t> good = EncodeIconFile({Filled(2, 2, 0x123456)});
  std::vector<std::uint8_t> offsetPast = good;
  // The directory head is 6 bytes and an entry 16, with the size at 8 and the offset at 12. An
  // offset equal to the file's length leaves no byte for the image.
  PutLe32(&offsetPast[6 + 12], static_cast<std::uint32_t>(good.size()));
  std::vector<std::uint8_t> sizePast = good;
  // Added to the image's offset of 22 in 32 bits this would wrap round to 6 and look in range, so
  // the bound has to be checked without overflow.
  PutLe32(&sizePast[6 + 8], 0xFFFFFFF0u);
  std::vector<std::uint8_t> noMask = good;
  noMask.resize(noMask.size() - 4);
  // The entry's size shrinks along with the file. The image then still ends inside the bytes, and
  // only the missing mask row is left to refuse it.
  PutLe32(&noMask[6 + 8], GetLe32(&noMask[6 + 8]) - 4);
  std::vector<std::uint8_t> oddHeight = good;
  // The image starts at 6 + 16 = 22 and its height is 8 bytes in. It counts colour and mask rows
  // together, so 2 rows are stored as 4, and 3 can't be halved.
  PutLe32(&oddHeight[22 + 8], 3);
  // The head alone, still claiming one entry.
  std::vector<std::uint8_t> countPast(good.begin(), good.begin() + 6);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::int32_t index;
  } cases[] = {
      {"index past the count", good, 1},    {"negative index", good, -1},      {"image offset past the end", offsetPast, 0},
      {"image size past the end", sizePast, 0}, {"mask cut off", noMask, 0}, {"odd doubled height", oddHeight, 0},
      {"entry past the end", countPast, 0}, {"no directory", {0, 0, 2, 0, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    IconImage icon;
    EXPECT_FALSE(ReadIcon(c.bytes, c.index, icon)) << c.what;
  }
  IconImage icon;
  EXPECT_FALSE(ExtractIcon("/nonexistent/icons.ico", 0, icon));
}

TEST(PictureTextTest, TextAndCommentRecordsTravelInEveryContainerAndTextIsDrawn) {
  FixedGridMetric grid;
  PictureRecord text;
  text.type = kRecordText;
  text.rect = {10, 10, 70, 30};
  text.at = {40, 10};
  text.align = kTextAlignCentreTop;
  text.font = {-16, 8, 400, 128, u"標準ゴシック"};
  const std::string bytes = UnicodeToAnsi(u"ab漢字");
  // Six bytes: one each for a and b, two for each kanji.
  text.bytes.assign(bytes.begin(), bytes.end());
  PictureRecord comment;
  comment.type = kRecordComment;
  comment.bytes = {'I', 'c', 'o', 'n', 0};
  MetafileBits bits{80, 40, {text, comment}};
  MetafileBits read;
  ASSERT_TRUE(DecodeMetafileBits(EncodeMetafileBits(bits), read));
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].at.x, 40);
  EXPECT_EQ(read.records[0].align, kTextAlignCentreTop);
  EXPECT_EQ(read.records[0].font, text.font);
  EXPECT_EQ(read.records[0].bytes, text.bytes);
  EXPECT_EQ(read.records[1].bytes, comment.bytes);

  // "ab" half, the kanji full: 6 half cells of 8 pixels, centred on x 40.
  EXPECT_EQ(MeasureTextLine(text.font, u"ab漢字").width, 48);
  EXPECT_EQ(MeasureTextLine(text.font, u"ab漢字").height, 16);
  Bitmap out;
  ASSERT_TRUE(PlayRecords(read.records, {0, 0, 80, 40}, 160, 80, out));
  std::int32_t inked = 0;
  std::int32_t outside = 0;
  for (std::int32_t y = 0; y < out.height; ++y) {
    for (std::int32_t x = 0; x < out.width; ++x) {
      if (out.pixels[static_cast<std::size_t>(y) * out.width + x] == 0x00FFFFFF) continue;
      // At twice the size: the line spans x 32..128, its box y 20..60.
      (x >= 28 && x < 132 && y >= 20 && y < 60 ? inked : outside) += 1;
    }
  }
  // A low bound, enough to show that glyphs were drawn without fixing their exact shape.
  EXPECT_GT(inked, 40);
  EXPECT_EQ(outside, 0);

  // A text record whose counts run past its bytes is refused.
  std::vector<std::uint8_t> damaged = EncodeMetafileBits(bits);
  // Container head 16, record head 8, box 16, point 8, alignment and colour 8,
  // font 16, face count and units 4 + 12.
  const std::size_t countAt = 16 + 8 + 16 + 8 + 8 + 16 + 4 + 12;
  // The offset comes to 88, where the text's byte count stands after the face name's 6 units of 2
  // bytes.
  PutLe32(&damaged[countAt], 0x7FFFFFFF);
  EXPECT_FALSE(DecodeMetafileBits(damaged, read));
}

}  // namespace
}  // namespace mavo::platform
