/*
 * Checks the page fonts' names against their numbers in both directions: PageFontName turns a
 * number into the shown name, and LookupPageFont finds or adds a font by name for a given kind.
 * Each test starts with an empty font table, so the counts tell which lookups added a face.
 */
#include <gtest/gtest.h>

#include "editor-control/styles/page_fonts.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

TEST(PageFontsTest, SpecialNumbersAndStyledFontsReadAsTheFontListsShowThem) {
  CFontTable fonts;
  const struct {
    std::uint16_t id;
    const char16_t* name;
  } special[] = {{0xFFFF, u"標準"}, {0xFFFE, u"和文ﾌｫﾝﾄ"}, {0xFFFD, u"欧文ﾌｫﾝﾄ"}};
  for (const auto& s : special) {
    EXPECT_EQ(PageFontName(&fonts, s.id), s.name);
    // 0 is none of the three numbers, so a match below proves that the lookup wrote it.
    std::uint16_t back = 0;
    ASSERT_TRUE(LookupPageFont(fonts, s.name, kPageFontRoman, back));
    EXPECT_EQ(back, s.id);
  }
  const struct {
    const char16_t* spec;
    const char16_t* shown;
  } styled[] = {{u"ＭＳ 明朝,太字 斜体", u"ＭＳ 明朝,太字 斜体"},
                {u"ＭＳ 明朝,斜体", u"ＭＳ 明朝,斜体"},
                {u"ＭＳ 明朝,太字", u"ＭＳ 明朝,太字"},
                {u"ＭＳ 明朝,標準", u"ＭＳ 明朝"}};
  // The four specs share one face, so the phrase shown must come from the registered style; the
  // regular style adds none.
  for (const auto& s : styled) {
    platform::TexFontBlock block;
    ASSERT_TRUE(platform::TexResolveFontSpec(s.spec, platform::kTexStyleByName, &block));
    std::int16_t id = -1;
    ASSERT_TRUE(fonts.RegisterFont(id, block));
    EXPECT_EQ(PageFontName(&fonts, static_cast<std::uint16_t>(id)), s.shown);
  }
  EXPECT_EQ(PageFontName(&fonts, 1234), u"") << "a number the table lacks";
}

TEST(PageFontsTest, ANewFaceIsAddedOnlyForAKindItCanServe) {
  CFontTable fonts;
  std::uint16_t id = 0;
  EXPECT_FALSE(LookupPageFont(fonts, u"Times New Roman", kPageFontJapanese, id)) << "no Japanese in a roman face";
  EXPECT_EQ(fonts.GetCount(), 0u);
  ASSERT_TRUE(LookupPageFont(fonts, u"Times New Roman", kPageFontRoman, id));
  EXPECT_EQ(fonts.GetCount(), 1u);
  // Held already: its number whatever the kind.
  std::uint16_t again = 0;
  // The kind refused at the start now succeeds, since the kind is weighed only when a face has to
  // be added.
  ASSERT_TRUE(LookupPageFont(fonts, u"Times New Roman", kPageFontJapanese, again));
  EXPECT_EQ(again, id);
  std::uint16_t none = 7;
  EXPECT_FALSE(LookupPageFont(fonts, u"Arial", 6, none)) << "kinds outside 1-5 suit nothing";
  EXPECT_EQ(none, 7);
}

}  // namespace
}  // namespace mavo::ovmavo
