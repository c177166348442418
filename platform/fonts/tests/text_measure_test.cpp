#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fonts/text_library.h"

namespace mavo::platform {
namespace {

class TextMeasureTest : public ::testing::Test {
 protected:
  void TearDown() override { TexSetMetric(TexMetric::kOutline); }
  static TexFontBlock Face(std::u16string_view name) {
    TexFontBlock block;
    EXPECT_TRUE(TexResolveFontSpec(name, kTexStylePlain, &block));
    return block;
  }
};

TEST_F(TextMeasureTest, FixedGridGivesFullAndHalfSquares) {
  TexSetMetric(TexMetric::kFixedGrid);
  const std::u16string codes = u"あA ｱ、1";
  std::vector<std::int32_t> widths(codes.size());
  bool full[6] = {};
  ASSERT_TRUE(TexMeasureRun(Face(u"IPA明朝"), codes.data(), 6, widths.data(), full));
  EXPECT_EQ(widths, (std::vector<std::int32_t>{1024, 512, 512, 512, 1024, 512}));
  EXPECT_TRUE(full[0]);
  EXPECT_FALSE(full[1]);
  EXPECT_FALSE(full[3]) << "half-width katakana";
  EXPECT_TRUE(full[4]);
}

// The outline fonts the Japanese faces map to are installed with the build
// tools; their kana fill the square and their Latin letters half of it.
TEST_F(TextMeasureTest, OutlineFacesMeasureTheirGlyphs) {
  TexSetMetric(TexMetric::kOutline);
  for (std::u16string_view face : {u"IPA明朝", u"ＭＳ ゴシック"}) {
    const std::u16string codes = u"あ漢Aa";
    std::vector<std::int32_t> widths(codes.size());
    bool full[4] = {};
    ASSERT_TRUE(TexMeasureRun(Face(face), codes.data(), 4, widths.data(), full));
    EXPECT_EQ(widths[0], 1024);
    EXPECT_EQ(widths[1], 1024);
    EXPECT_EQ(widths[2], 512);
    EXPECT_EQ(widths[3], 512);
    EXPECT_TRUE(full[0]);
    EXPECT_FALSE(full[2]);
  }
}

TEST_F(TextMeasureTest, EmptyAndMissingRuns) {
  std::int32_t width = -1;
  EXPECT_TRUE(TexMeasureRun(Face(u"IPA明朝"), nullptr, 0, &width));
  EXPECT_EQ(width, -1);
  const char16_t code = u'a';
  EXPECT_FALSE(TexMeasureRun(Face(u"IPA明朝"), &code, 1, nullptr));
}

}  // namespace
}  // namespace mavo::platform
