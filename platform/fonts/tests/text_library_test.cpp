/*
 * Checks the text library through its public calls: startup, resolving faces and styles,
 * enumeration, the conversion mark and the fixed grid. The expected names, counts and capability
 * bits come from the library's table of six faces, so a change to that table shows up here. An
 * injected startup failure is process-wide state, and the test that arms one also uses it up
 * before it ends.
 */
#include "platform/fonts/text_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace mavo::platform {
namespace {

TEST(TextLibrary, StartupFillsBothFontBlocks) {
  TexFontBlock def, alt;
  ASSERT_TRUE(TexInitialize(&def, nullptr, nullptr));
  ASSERT_TRUE(TexStartup(1, &alt));
  EXPECT_EQ(std::u16string(def.faceName), u"IPA明朝");
  EXPECT_EQ(std::u16string(alt.faceName), u"IPAゴシック");
  EXPECT_EQ(std::u16string(def.styleName), u"標準");
  EXPECT_GT(def.height, 0);
}

TEST(TextLibrary, InjectedFailureHitsOnlyTheNextCallOfThatStep) {
  TexFontBlock b;
  // Step 2 belongs to TexStartup. TexInitialize asks for step 1, so it succeeds and leaves the
  // failure armed; the first TexStartup takes it and the second succeeds.
  TexFailNextStartupForTests(2);
  EXPECT_TRUE(TexInitialize(&b, nullptr, nullptr));
  EXPECT_FALSE(TexStartup(1, &b));
  EXPECT_TRUE(TexStartup(1, &b));
  EXPECT_FALSE(TexStartup(2, &b)) << "only mode 1 is known";
}

TEST(TextLibrary, SpecificationsResolveByNameOrByStyleCode) {
  struct Case {
    std::u16string_view spec;
    std::uint32_t code;
    bool ok;
    std::int32_t weight;
    std::uint8_t italic;
    std::u16string_view style;
  } cases[] = {
      {u"Arial,標準", kTexStyleByName, true, 400, 0, u"標準"},
      {u"Arial", kTexStyleByName, true, 400, 0, u"標準"},
      {u"Arial,太字 斜体", kTexStyleByName, true, 700, 1, u"太字 斜体"},
      {u"Arial,太字", kTexStylePlain, true, 400, 0, u"標準"},
      {u"Arial,標準", kTexStyleBold | kTexStyleItalic, true, 700, 1, u"太字 斜体"},
      {u"Arial,Oblique", kTexStyleByName, false, 0, 0, u""},
      {u"NoSuchFace,標準", kTexStylePlain, false, 0, 0, u""},
  };
  // A code other than kTexStyleByName overrides the style in the text: "Arial,太字" with the plain
  // code gives weight 400. By name, an unknown style such as "Oblique" fails.
  for (const auto& c : cases) {
    TexFontBlock b;
    ASSERT_EQ(TexResolveFontSpec(c.spec, c.code, &b), c.ok) << std::string(c.spec.begin(), c.spec.end());
    if (!c.ok) continue;
    EXPECT_EQ(b.weight, c.weight);
    EXPECT_EQ(b.italic, c.italic);
    EXPECT_EQ(std::u16string(b.styleName), c.style);
    EXPECT_EQ(b.attributes2, kTexRomanCapable);
  }
}

TEST(TextLibrary, ResolvingABlockKeepsItsSizeAndFillsTheFace) {
  TexFontBlock in;
  in.height = 250;
  // Any weight from 600 up resolves to the bold style, so 800 yields 太字 though no style name is
  // set.
  in.weight = 800;
  std::u16string_view face = u"ＭＳ 明朝";
  std::copy(face.begin(), face.end(), in.faceName);
  TexFontBlock out;
  ASSERT_TRUE(TexResolveFont(in, 1, &out));
  EXPECT_EQ(out.height, 250);
  EXPECT_EQ(out.charSet, 128);
  EXPECT_EQ(out.attributes2, kTexRomanCapable | kTexJapaneseCapable);
  EXPECT_EQ(std::u16string(out.styleName), u"太字");
  EXPECT_FALSE(TexResolveFont(in, 0, &out));
  in.faceName[0] = u'?';
  EXPECT_FALSE(TexResolveFont(in, 1, &out));
}

TEST(TextLibrary, EnumerationFiltersAndPages) {
  TexFontBlock batch[8];
  // The four Japanese faces can serve as Roman too, hence four here and all six for the Roman
  // filter.
  EXPECT_EQ(TexEnumFonts(kTexEnumFaces | kTexEnumJapanese, 0, batch, 8), 4);
  EXPECT_EQ(TexEnumFonts(kTexEnumFaces | kTexEnumRoman, 0, batch, 8), 6);
  ASSERT_EQ(TexEnumFonts(kTexEnumFaces | kTexEnumRoman, 4, batch, 8), 2);
  EXPECT_EQ(std::u16string(batch[0].faceName), u"Times New Roman");
  // Without a capability bit all six faces qualify, so the capacity of 3 is what ends the batch.
  EXPECT_EQ(TexEnumFonts(kTexEnumFaces, 0, batch, 3), 3);
  EXPECT_EQ(TexEnumFonts(0, 0, batch, 8), 0);
}

TEST(TextLibrary, ConversionClearsOnlyAMarkedBlock) {
  TexFontBlock b;
  EXPECT_FALSE(TexConvertFontNames(&b));
  b.orientation = 1;
  EXPECT_TRUE(TexConvertFontNames(&b));
  EXPECT_EQ(b.orientation, 0);
}

TEST(TextLibrary, FixedGridGivesHalfAnEmToHalfWidthUnits) {
  struct Case {
    char16_t unit;
    int advance;
  } cases[] = {{u'A', 50}, {u' ', 50}, {u'~', 50}, {u'\uFF71', 50}, {u'\u3042', 100}, {u'\uFF21', 100}, {u'\u65E5', 100}};
  for (auto c : cases) EXPECT_EQ(TexFixedGridAdvance(c.unit, 100), c.advance) << int(c.unit);
}

}  // namespace
}  // namespace mavo::platform
