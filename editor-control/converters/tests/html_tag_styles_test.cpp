/*
 * Checks how HTML size codes, tag names and tag settings turn into the editor's sizes, styles and
 * records, and how a style is recognised again as the look of a tag. The tests begin with plain
 * lookups, go on to the styles that CreateHtmlTagStyles puts into a style table, and end with
 * settings applied to the units and paragraphs of a short text. A test that needs styles builds
 * its own Styles, so it starts from fresh tables. Results are read back through the text store or
 * through a paragraph record block.
 */
#include "editor-control/converters/html_tag_styles.h"

#include <gtest/gtest.h>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

TEST(HtmlTagStyles, SizeCodesBothWays) {
  // Codes 0 and 8 lie outside the seven sizes and fall back to 370, the size of code 3.
  const std::int32_t sizes[] = {370, 222, 296, 370, 494, 617, 741, 1111, 370};
  for (std::int32_t code = 0; code <= 8; ++code) EXPECT_EQ(HtmlSizeOfCode(code), sizes[code]) << code;
  // The pairs stand on both sides of each change of code, which lies about midway between two
  // sizes. Codes 2 and 3 are 296 and 370 with 333 in the middle: 333 still gives 2, and 334 gives
  // 3.
  const struct {
    std::int32_t size, code;
  } thresholds[] = {{259, 1}, {260, 2}, {333, 2}, {334, 3}, {432, 3}, {433, 4}, {556, 4},
                    {557, 5}, {679, 5}, {680, 6}, {926, 6}, {927, 7}, {222, 1}, {1111, 7}};
  for (const auto& t : thresholds) EXPECT_EQ(HtmlCodeOfSize(t.size), t.code) << t.size;
}

TEST(HtmlTagStyles, TagNamesGiveTheirCodes) {
  EXPECT_EQ(GetHtmlParaKindOfName(u"H1"), 3);
  EXPECT_EQ(GetHtmlParaKindOfName(u"H2"), 4);
  EXPECT_EQ(GetHtmlParaKindOfName(u"DT"), 11);
  EXPECT_EQ(GetHtmlParaKindOfName(u"P"), std::nullopt) << "P is not looked up";
  // Case counts in the lookup, so a caller has to pass the name in capitals.
  EXPECT_EQ(GetHtmlParaKindOfName(u"h1"), std::nullopt);
  EXPECT_EQ(GetHtmlPhraseKindOfName(u"CITE"), 1);
  EXPECT_EQ(GetHtmlPhraseKindOfName(u"KBD"), 5);
  EXPECT_EQ(GetHtmlPhraseKindOfName(u"VAR"), 9);
  EXPECT_EQ(GetHtmlPhraseKindOfName(u"B"), std::nullopt);
  for (const int kind : {1, 12, 19}) EXPECT_TRUE(IsHtmlPlainParaKind(kind)) << kind;
  for (const int kind : {3, 11, 20}) EXPECT_FALSE(IsHtmlPlainParaKind(kind)) << kind;
}

// A style table of its own with the fonts and stores it needs.
struct Styles {
  // The body runs once all three members exist. The style table gets the addresses of the other
  // two, and as it is declared last it is destroyed first, so both outlive it.
  Styles() { EXPECT_TRUE(styles.ReadStyleDefaults(nullptr, &fonts, &stores)); }
  CTextStoreTable stores{nullptr};
  CFontTable fonts;
  CStyleTable styles;
  std::uint16_t KeyOf(const char16_t* name) {
    const CStyleEntry* e = styles.GetStyleFormatByName(name);
    return e ? e->key : 0xFFFF;
  }
};

TEST(HtmlTagStyles, TheImportMakesEveryTagStyleOnceWithItsLook) {
  Styles s;
  ASSERT_EQ(CreateHtmlTagStyles(s.styles, s.fonts), 1);
  const std::size_t made = s.styles.StyleFormatCount();
  EXPECT_EQ(made, 18u);
  const CStyleEntry* h2 = s.styles.GetStyleFormatByName(u"H2");
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(h2->record.Type, 2);
  // The same size as code 5 in the first test. The look of H2 depends on it, as the resized copy
  // below shows.
  EXPECT_EQ(h2->record.CharSize, 617);
  EXPECT_TRUE(HasHtmlParaLook(4, h2->record, s.fonts));
  const CStyleEntry* kbd = s.styles.GetStyleFormatByName(u"KBD");
  ASSERT_NE(kbd, nullptr);
  EXPECT_NE(kbd->record.Type, 2);
  EXPECT_TRUE(HasHtmlPhraseLook(5, kbd->record, s.fonts));
  EXPECT_FALSE(HasHtmlPhraseLook(7, kbd->record, s.fonts)) << "a Gothic face is no STRONG";
  // The second run finds all its styles in place and still has to report success.
  ASSERT_EQ(CreateHtmlTagStyles(s.styles, s.fonts), 1);
  EXPECT_EQ(s.styles.StyleFormatCount(), made) << "nothing made twice";

  // A heading whose size was changed is a plain paragraph to the export.
  StyleFormatRecord resized = h2->record;
  resized.CharSize = 600;
  EXPECT_FALSE(HasHtmlParaLook(4, resized, s.fonts));
  EXPECT_TRUE(HasHtmlParaLook(10, resized, s.fonts)) << "DD is DD whatever it looks like";
}

TEST(HtmlTagStyles, PhraseTagsTakeTheFirstInTheirOrder) {
  const struct {
    const char* what;
    HtmlCharStyle chars;
    const char16_t* style;
    bool bold;
  } cases[] = {
      {"TT with STRONG", {.strong = 1, .tt = 1}, u"TT", true},
      {"KBD with STRONG", {.kbd = 1, .strong = 1}, u"STRONG", false},
      {"VAR alone", {.var = 1}, u"VAR", false},
      {"CITE and EM", {.cite = 1, .em = 1}, u"EM", false},
  };
  for (const auto& c : cases) {
    // Fresh tables for each case, so a style made for one tag cannot be found by the next.
    Styles s;
    auto text = testing::StoreWith(testing::Text(3));
    ASSERT_EQ(ApplyHtmlCharStyle(*text, s.styles, s.fonts, c.chars, 1, u"P"), 1) << c.what;
    CharAttr a;
    ASSERT_TRUE(text->GetCharAttr(1, a));
    EXPECT_EQ(a.charStyleKey, s.KeyOf(c.style)) << c.what;
    // Bits 26 and 27 hold bold, 1 meaning on. When TT wins the style, STRONG survives as bold set
    // on the unit; when STRONG is the style itself, the unit's own bits do not say bold.
    EXPECT_EQ(((a.flags >> 26) & 3) == 1, c.bold) << c.what;
    CharAttr neighbour;
    ASSERT_TRUE(text->GetCharAttr(2, neighbour));
    EXPECT_EQ(neighbour, kDefaultCharAttr) << c.what << ": one unit only";
  }
}

TEST(HtmlTagStyles, CharacterRecordsSetSizeColourAndPosition) {
  Styles s;
  auto text = testing::StoreWith(testing::Text(2));
  HtmlCharStyle chars;
  chars.sizeCode = 6;
  chars.colour = 0x0000FF;
  chars.superscript = 1;
  chars.underline = 1;
  ASSERT_EQ(ApplyHtmlCharStyle(*text, s.styles, s.fonts, chars, 0, u"P"), 1);
  CharAttr a;
  ASSERT_TRUE(text->GetCharAttr(0, a));
  EXPECT_EQ(a.charSize, 741);
  EXPECT_EQ(a.charColor, 0x0000FFu);
  // The underline takes the colour given for the text, though the record names no colour for it.
  EXPECT_EQ(a.decoColor, 0x0000FFu);
  // Superscript halves the character both ways, on top of the position bits checked below.
  EXPECT_EQ(a.horzRatio, 50);
  EXPECT_EQ(a.vertRatio, 50);
  EXPECT_EQ((a.flags >> 10) & 3, 3u) << "superscript";
  EXPECT_EQ(CharAttrRef::GivenDecoration(a, 0), 1);
  // An empty record changes nothing.
  ASSERT_EQ(ApplyHtmlCharStyle(*text, s.styles, s.fonts, HtmlCharStyle{}, 1, u"P"), 1);
  ASSERT_TRUE(text->GetCharAttr(1, a));
  EXPECT_EQ(a, kDefaultCharAttr);
}

// The first face the text library resolves is the run's; a heading's own
// face keeps the heading bold.
TEST(HtmlTagStyles, TheFirstResolvedFaceOfTheListIsTaken) {
  Styles s;
  auto text = testing::StoreWith(testing::Text(2));
  HtmlCharStyle chars;
  chars.faces = u"No Such Face Anywhere,ＭＳ 明朝";
  // The last argument names the paragraph tag around the run. H3 is bold by itself, so the bits
  // must still say bold after the face is replaced.
  ASSERT_EQ(ApplyHtmlCharStyle(*text, s.styles, s.fonts, chars, 0, u"H3"), 1);
  CharAttr a;
  ASSERT_TRUE(text->GetCharAttr(0, a));
  std::u16string face;
  ASSERT_TRUE(s.fonts.GetFaceName(static_cast<std::int16_t>(a.fontId), face));
  EXPECT_EQ(face, u"ＭＳ 明朝");
  EXPECT_EQ((a.flags >> 26) & 3, 1u);
}

TEST(HtmlTagStyles, ParagraphRecordsGoIntoANewBlock) {
  Styles s;
  // CreateHtmlTagStyles was not called here, so this lookup has to make the H1 style itself.
  const std::uint16_t h1 = GetHtmlParaStyleKey(s.styles, s.fonts, {.kind = 3});
  ASSERT_NE(h1, 0xFFFF);
  EXPECT_EQ(GetHtmlParaStyleKey(s.styles, s.fonts, {.kind = 3}), h1) << "made once";
  EXPECT_EQ(GetHtmlParaStyleKey(s.styles, s.fonts, {.kind = 15}), 0xFFFF);

  auto plain = testing::StoreWith(testing::Text(4));
  std::int32_t inserted = -1;
  ASSERT_EQ(ApplyHtmlParagraphFormat(*plain, 0xFFFF, {.kind = 1}, 0, inserted), 1);
  EXPECT_EQ(inserted, 0) << "a plain left paragraph gets no block";
  EXPECT_EQ(plain->Count(), 5);

  auto text = testing::StoreWith(testing::Text(4));
  ASSERT_EQ(ApplyHtmlParagraphFormat(*text, h1, {.kind = 3, .alignment = 5, .leftIndent = 2, .wideSpacing = 1}, 0,
                                     inserted),
            1);
  // The count reports how many units the block added, so a caller can move its later positions by
  // that amount. The 5 are the four letters and the end unit.
  EXPECT_EQ(text->Count(), 5 + inserted);
  CParaRecordBlock block(text.get());
  ASSERT_EQ(block.AttachAt(0), 1);
  char16_t data[5];
  std::int32_t count = 0;
  ASSERT_EQ(block.ReadRecord(0, data, 1, count), 1);
  EXPECT_EQ(data[0], h1);
  // Record 36 holds the alignment in numbers of its own: the tag's 5 arrives as 1.
  ASSERT_EQ(block.ReadRecord(36, data, 1, count), 1);
  EXPECT_EQ(data[0], 1) << "centred";
  ASSERT_EQ(block.ReadRecord(38, data, 5, count), 1);
  // Units 1 to 3 are the left indent, the right indent and the start of the first line. The first
  // line starts at the left indent too, so 1850 appears twice.
  EXPECT_EQ(data[1], 1850);
  EXPECT_EQ(data[2], 0);
  EXPECT_EQ(data[3], 1850);
}

}  // namespace
}  // namespace mavo::ovmavo
