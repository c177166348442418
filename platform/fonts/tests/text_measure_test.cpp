#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

TEST_F(TextMeasureTest, FaceNamesMapToOneFamilyForMeasuringAndDrawing) {
  struct Case {
    std::u16string_view face;
    const char* family;
  } cases[] = {
      {u"ＭＳ 明朝", "IPAMincho"},       {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"ＭＳ Ｐ明朝", "IPAPMincho"},
      {u"@ＭＳ ゴシック", "IPAGothic"},  {u"@OrvaEditMark", "IPAGothic"},   {u"", "IPAMincho"},
      {u"Arial", "Arial"},
  };
  for (const auto& c : cases) EXPECT_EQ(TexFamilyOfFace(c.face), c.family);
  EXPECT_TRUE(TexIsEditMarkFace(u"@OrvaEditMark"));
  EXPECT_TRUE(TexIsEditMarkFace(u"OrvaEditMark"));
  EXPECT_FALSE(TexIsEditMarkFace(u"ＭＳ 明朝"));
  EXPECT_EQ(TexEditMarkSymbol(112), u'▶');
  EXPECT_EQ(TexEditMarkSymbol(65), u'↙');
  EXPECT_EQ(TexEditMarkSymbol(u'Z'), u'Z');
}

TEST_F(TextMeasureTest, ProportionalFacesAreFoundAndMeasuredAsSuch) {
  TexSetMetric(TexMetric::kOutline);
  TexFontBlock fixed;
  TexFontBlock proportional;
  const std::u16string_view fixedName = u"ＭＳ ゴシック", propName = u"ＭＳ Ｐゴシック";
  std::copy(fixedName.begin(), fixedName.end(), fixed.faceName);
  std::copy(propName.begin(), propName.end(), proportional.faceName);
  TexFaceFile fixedFile, propFile;
  ASSERT_TRUE(TexFindFaceFile(fixed, &fixedFile));
  ASSERT_TRUE(TexFindFaceFile(proportional, &propFile));
  EXPECT_NE(fixedFile.path, propFile.path);
  const char16_t narrow = u'i';
  std::int32_t fixedWidth = 0, propWidth = 0;
  ASSERT_TRUE(TexMeasureRun(fixed, &narrow, 1, &fixedWidth));
  ASSERT_TRUE(TexMeasureRun(proportional, &narrow, 1, &propWidth));
  EXPECT_EQ(fixedWidth, 512);
  EXPECT_LT(propWidth, 512);
  // The IPA faces have one weight and no slant: drawing makes them.
  proportional.weight = 700;
  proportional.italic = 1;
  ASSERT_TRUE(TexFindFaceFile(proportional, &propFile));
  EXPECT_TRUE(propFile.emboldened);
  EXPECT_TRUE(propFile.slanted);
  EXPECT_FALSE(TexFindFaceFile(fixed, nullptr));
}

// The tests' font configuration holds the IPA faces alone, so a Latin face a
// document names is set in the IPA face of its kind even where the machine
// has metric-compatible Latin faces installed (the bootstrap installs some,
// so that this holds on every machine that runs the suite).
TEST_F(TextMeasureTest, TheTestsSeeThePinnedFacesWhateverTheMachineHas) {
  const char* config = std::getenv("FONTCONFIG_FILE");
  ASSERT_NE(config, nullptr) << "the test environment names its own font configuration";
  EXPECT_NE(std::string(config).find("test-fonts"), std::string::npos) << config;
  struct Case {
    std::u16string_view face;
    const char* file;
  } cases[] = {
      {u"Times New Roman", "/ipafont-mincho/ipam.ttf"}, {u"Times", "/ipafont-mincho/ipam.ttf"},
      {u"Arial", "/ipafont-gothic/ipag.ttf"},           {u"Courier New", "/ipafont-gothic/ipag.ttf"},
      {u"DejaVu Sans", "/ipafont-gothic/ipag.ttf"},     {u"Liberation Serif", "/ipafont-gothic/ipag.ttf"},
      {u"ＭＳ 明朝", "/ipafont-mincho/ipam.ttf"},       {u"ＭＳ Ｐゴシック", "/ipafont-gothic/ipagp.ttf"},
  };
  for (const Case& c : cases) {
    TexFontBlock block;
    std::copy(c.face.begin(), c.face.end(), block.faceName);
    TexFaceFile file;
    ASSERT_TRUE(TexFindFaceFile(block, &file));
    EXPECT_TRUE(file.path.ends_with(c.file)) << std::string(TexFamilyOfFace(c.face)) << " -> " << file.path;
  }
}

// A character outside the 16-bit range is one character of two units: its
// width on the first, nothing on the second, on the grid and in outlines.
TEST_F(TextMeasureTest, ASurrogatePairIsOneCharacter) {
  const std::u16string codes = u"あ\U0001F600a\U00020BB7";
  ASSERT_EQ(codes.size(), 6u);
  for (const TexMetric metric : {TexMetric::kFixedGrid, TexMetric::kOutline}) {
    SCOPED_TRACE(metric == TexMetric::kFixedGrid ? "grid" : "outline");
    TexSetMetric(metric);
    std::vector<std::int32_t> widths(codes.size(), -1);
    bool full[6] = {};
    ASSERT_TRUE(TexMeasureRun(Face(u"IPA明朝"), codes.data(), 6, widths.data(), full));
    EXPECT_EQ(widths[0], 1024);
    EXPECT_GT(widths[1], 0) << "the emoji takes room";
    EXPECT_EQ(widths[2], 0) << "its second unit none";
    EXPECT_EQ(widths[3], 512);
    EXPECT_EQ(widths[4], 1024) << "a character no face has takes a full square";
    EXPECT_EQ(widths[5], 0);
    EXPECT_EQ(full[2], full[1]) << "the second unit is set as the first is";
  }
  // A lone half is measured as it stands.
  TexSetMetric(TexMetric::kOutline);
  const char16_t lone[] = {0xD83D, u'a'};
  std::int32_t loneWidths[2] = {};
  ASSERT_TRUE(TexMeasureRun(Face(u"IPA明朝"), lone, 2, loneWidths));
  EXPECT_EQ(loneWidths[0], 1024);
  EXPECT_EQ(loneWidths[1], 512);
}

// A character the face has no glyph for is lent by the first face of
// fontconfig's order that covers it, and measured there; the test fonts
// hold DejaVu (Greek with accents, signs, emoji) and the Alee faces (Hangul).
TEST_F(TextMeasureTest, ACharacterTheFaceLacksIsLentByAFaceThatHasIt) {
  TexSetMetric(TexMetric::kOutline);
  struct Case {
    char32_t character;
    const char* lender;  // a part of the lending file's path; empty: the face's own
  } cases[] = {
      {U'あ', ""},  {U'髙', ""},  {U'€', ""},  {U'ά', "/dejavu/"}, {U'™', "/dejavu/"},
      {U'한', "/alee/"}, {U'\U0001F600', "/dejavu/"},
  };
  for (std::u16string_view face : {u"IPA明朝", u"ＭＳ ゴシック"}) {
    std::vector<char32_t> characters;
    for (const Case& c : cases) characters.push_back(c.character);
    std::vector<int> faceOf(characters.size(), -2);
    std::vector<TexFaceFile> faces;
    TexFallbackFaces(Face(face), characters.data(), static_cast<int>(characters.size()), faceOf.data(), &faces);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(static_cast<unsigned>(cases[i].character));
      if (*cases[i].lender == '\0') {
        EXPECT_EQ(faceOf[i], -1);
        continue;
      }
      ASSERT_GE(faceOf[i], 0);
      ASSERT_LT(static_cast<std::size_t>(faceOf[i]), faces.size());
      EXPECT_NE(faces[static_cast<std::size_t>(faceOf[i])].path.find(cases[i].lender), std::string::npos)
          << faces[static_cast<std::size_t>(faceOf[i])].path;
    }
  }
  // Measured in the lending face: the accented Greek letter is narrower than
  // the full square the grid would give it.
  const std::u16string greek = u"ά";
  std::int32_t width = 0;
  ASSERT_TRUE(TexMeasureRun(Face(u"IPA明朝"), greek.data(), 1, &width));
  EXPECT_GT(width, 300);
  EXPECT_LT(width, 900);
  // The grid lends nothing: its layouts stay the machine's own.
  TexSetMetric(TexMetric::kFixedGrid);
  const char32_t hangul = U'한';
  int faceOfHangul = -2;
  std::vector<TexFaceFile> none;
  TexFallbackFaces(Face(u"IPA明朝"), &hangul, 1, &faceOfHangul, &none);
  EXPECT_EQ(faceOfHangul, -1);
  EXPECT_TRUE(none.empty());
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

namespace mavo::platform {
namespace {

// The window system's text metrics of a logical font: cell height and
// average width, from the grid or from the face the name maps to.
TEST_F(TextMeasureTest, TextMetricsGiveTheCellHeightAndTheAverageWidth) {
  struct Case {
    TexMetric metric;
    std::u16string_view face;
    std::int32_t height;
    std::int32_t expectedHeight, expectedWidth;
  } cases[] = {
      {TexMetric::kFixedGrid, u"ＭＳ ゴシック", -12, 12, 6},
      {TexMetric::kFixedGrid, u"ＭＳ ゴシック", 0, 12, 6},
      {TexMetric::kFixedGrid, u"IPA明朝", -25, 25, 12},
      // The IPA faces' ascent and descent make an em; Latin letters half of it.
      {TexMetric::kOutline, u"ＭＳ ゴシック", -12, 12, 6},
      {TexMetric::kOutline, u"ＭＳ ゴシック", -24, 24, 12},
      {TexMetric::kOutline, u"ＭＳ ゴシック", 16, 16, 8},
  };
  for (const Case& c : cases) {
    TexSetMetric(c.metric);
    TexFontBlock font = Face(c.face);
    font.height = c.height;
    TexTextMetricsRecord metrics;
    EXPECT_TRUE(TexTextMetrics(font, &metrics)) << c.height;
    EXPECT_EQ(metrics.height, c.expectedHeight) << c.height;
    EXPECT_EQ(metrics.aveCharWidth, c.expectedWidth) << c.height;
  }
  EXPECT_FALSE(TexTextMetrics(Face(u"ＭＳ ゴシック"), nullptr));
}

}  // namespace
}  // namespace mavo::platform
