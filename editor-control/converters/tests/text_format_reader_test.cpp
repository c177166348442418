#include "editor-control/converters/text_format_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

struct Document {
  Document() { EXPECT_TRUE(styles.ReadStyleDefaults(nullptr, &fonts, &stores)); }
  std::uint16_t AddStyle(std::uint8_t type, const std::function<void(StyleFormatRecord&)>& fill, const char16_t* name) {
    StyleFormatRecord r{};
    static_cast<void>(InitStyleFormatRecord(r));  // answers -1 for the unset record
    r.Type = type;
    fill(r);
    std::uint16_t key = 0xFFFF;
    EXPECT_EQ(styles.AddStyleFormat(r, name, &key), CStyleTable::kAdded);
    return key;
  }
  std::int16_t Font(const char16_t* face, bool bold) {
    std::int16_t id = -1;
    static_cast<void>(RegisterHtmlFont(fonts, face, bold, false, id));  // the plain face when unresolved
    EXPECT_GE(id, 0);
    return id;
  }
  CTextStoreTable stores{nullptr};
  CFontTable fonts;
  CStyleTable styles;
};

// A paragraph whose block names style key.
std::unique_ptr<CTextStore> ParagraphOfStyle(std::uint16_t key, const Units& text) {
  auto store = StoreWith(text);
  CParaRecordBlock block(store.get());
  std::int32_t length = 0, delta = 0;
  EXPECT_EQ(block.InsertEmptyBlock(0, length), 1);
  const char16_t unit = key;
  EXPECT_EQ(block.SetRecord(0, &unit, 1, delta), 1);
  return store;
}

TEST(TextFormatReader, ACellsBoldSwitchOverridesTheStylesBoldFace) {
  Document doc;
  const std::int16_t bold = doc.Font(u"ＭＳ ゴシック", true);
  const std::uint16_t key = doc.AddStyle(2, [&](StyleFormatRecord& r) {
    r.JapaneseFont = static_cast<std::uint16_t>(bold);
    r.KanaFont = r.RomanFont = r.NumericFont = 0xFFFE;
  }, u"Heading");
  auto text = ParagraphOfStyle(key, Text(3));
  const std::int32_t cell = text->Count() - 2;
  CharAttr off;
  ASSERT_TRUE(text->GetCharAttr(cell, off));
  CharAttrRef(off).SetSwitch26(false);
  ASSERT_EQ(text->WriteCharAttrs(cell, 1, &off), 1);

  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(text.get()), 1);
  bool hasRecord = false;
  ASSERT_EQ(reader.ReadParagraph(0, hasRecord), 1);
  EXPECT_TRUE(hasRecord);
  EXPECT_EQ(reader.ParagraphStyleName(), u"Heading");
  bool on = false;
  ASSERT_EQ(reader.GetParaBold(on), 1);
  EXPECT_TRUE(on) << "the style's face is bold";
  std::uint16_t font = 0;
  ASSERT_EQ(reader.GetParaFont(font), 1) << "one face on every script";
  EXPECT_EQ(font, static_cast<std::uint16_t>(bold));
  ASSERT_EQ(reader.ReadCellAttr(cell), 1);
  ASSERT_EQ(reader.GetParaBold(on), 1);
  EXPECT_FALSE(on) << "the cell switches bold off";
  ASSERT_EQ(reader.ReadCellAttr(-1), 1);
  ASSERT_EQ(reader.GetParaBold(on), 1);
  EXPECT_TRUE(on);
}

TEST(TextFormatReader, AStylesSecondScriptFontMinus2IsTheFirstScripts) {
  Document doc;
  const std::int16_t mincho = doc.Font(u"ＭＳ 明朝", false);
  const std::int16_t roman = doc.Font(u"Times New Roman", false);
  const std::uint16_t key = doc.AddStyle(1, [&](StyleFormatRecord& r) {
    r.JapaneseFont = static_cast<std::uint16_t>(mincho);
    r.KanaFont = 0xFFFE;
    r.RomanFont = static_cast<std::uint16_t>(roman);
    r.NumericFont = 0xFFFD;
  }, u"Mixed");
  auto text = StoreWith(Units{u'か', u'a', u'1'});
  std::vector<CharAttr> attrs(3);
  ASSERT_EQ(text->ReadCharAttrs(0, 3, attrs.data()), 3);
  for (CharAttr& a : attrs) a.charStyleKey = key;
  ASSERT_EQ(text->WriteCharAttrs(0, 3, attrs.data()), 3);
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(text.get()), 1);
  const struct {
    std::int32_t at;
    std::int16_t font;
  } cases[] = {{0, mincho}, {1, roman}, {2, roman}};
  for (const auto& c : cases) {
    ASSERT_EQ(reader.ReadChar(c.at), 1);
    std::uint16_t font = 0;
    ASSERT_EQ(reader.GetCharFont(font), 1) << c.at;
    EXPECT_EQ(font, static_cast<std::uint16_t>(c.font)) << c.at;
  }
  EXPECT_EQ(reader.CharStyleName(), u"Mixed");
  EXPECT_EQ(reader.CharHtmlKind(), -1);
}

TEST(TextFormatReader, AChosenPageStyleGivesItsOwnTextWidth) {
  Document doc;
  PageStyleRecord narrow{};
  ASSERT_EQ(doc.styles.GetDocumentPageStyleListForm(narrow, false), 1);
  narrow.PageWidth = 15000;
  narrow.PageMargins[2] = narrow.PageMargins[3] = 1000;
  narrow.PageByte3 = 0;
  narrow.PageByte6 = 0;
  std::uint16_t key = 0;
  ASSERT_EQ(doc.styles.AddPageStyle(narrow, u"Narrow", &key), CStyleTable::kAdded);
  const DocumentPageStyleRecord& d = doc.styles.DocumentPageStyle();
  auto text = StoreWith(Text(2));
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(text.get()), 1);
  const std::int32_t documentWidth = reader.GetTextWidth();
  EXPECT_EQ(documentWidth, d.PageByte6 == 1 ? d.PageHeight - d.PageMargins[0] - d.PageMargins[1]
                                            : d.PageWidth - d.PageMargins[2] - d.PageMargins[3]);
  ASSERT_EQ(reader.SetPageStyle(key), 1);
  EXPECT_EQ(reader.GetTextWidth(), 13000);
  ASSERT_EQ(reader.SetColumn(1), 1);
  const std::int32_t gap = narrow.PageSeries[0] == 0x7FFFFFFF ? 0 : narrow.PageSeries[0];
  EXPECT_EQ(reader.GetTextWidth(), (13000 - gap) / 2);
  ASSERT_EQ(reader.SetColumn(0), 1);
  ASSERT_EQ(reader.SetPageStyle(-1), 1);
  EXPECT_EQ(reader.GetTextWidth(), documentWidth);
}

TEST(TextFormatReader, PhraseTagsAndScriptPositionsAreRecognised) {
  Document doc;
  ASSERT_EQ(CreateHtmlTagStyles(doc.styles, doc.fonts), 1);
  const CStyleEntry* kbd = doc.styles.GetStyleFormatByName(u"KBD");
  ASSERT_NE(kbd, nullptr);
  auto text = StoreWith(Text(3));
  std::vector<CharAttr> attrs(3);
  ASSERT_EQ(text->ReadCharAttrs(0, 3, attrs.data()), 3);
  attrs[0].charStyleKey = kbd->key;
  attrs[1].horzRatio = attrs[1].vertRatio = 50;
  CharAttrRef(attrs[1]).SetSwitch10(2);
  attrs[2] = attrs[1];
  attrs[2].charSize = 300;
  ASSERT_EQ(text->WriteCharAttrs(0, 3, attrs.data()), 3);
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(text.get()), 1);
  ASSERT_EQ(reader.ReadChar(0), 1);
  EXPECT_EQ(reader.CharHtmlKind(), 5);
  EXPECT_FALSE(reader.IsSuperscript());
  ASSERT_EQ(reader.ReadChar(1), 1);
  EXPECT_EQ(reader.CharHtmlKind(), -1);
  EXPECT_TRUE(reader.CharHasAttributes());
  std::int32_t mode = -1, kind = 0, offset = 0;
  bool hasOffset = true;
  ASSERT_EQ(reader.GetCharPosition(mode, hasOffset, kind, offset), 1);
  EXPECT_EQ(mode, 2);
  EXPECT_FALSE(hasOffset);
  EXPECT_TRUE(reader.IsSubscript()) << "position mode 2 without an offset";
  ASSERT_EQ(reader.ReadChar(2), 1);
  EXPECT_FALSE(reader.IsSubscript()) << "an explicit size is no subscript";
}

TEST(TextFormatReader, VisibleTextSkipsBreaksAndMarkup) {
  const Units text = Units{10, 13} + LongTag(16, 8) + LongTag(32, 12) + Units{30, 5, 0, 1, 31} + Units{u'x', 12};
  auto store = StoreWith(text);
  Document doc;
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(store.get()), 1);
  const std::int32_t x = static_cast<std::int32_t>(text.size()) - 2;
  EXPECT_EQ(reader.HasVisibleText(0, x - 1), 0);
  EXPECT_EQ(reader.HasVisibleText(0, x), 1);
  EXPECT_EQ(reader.HasVisibleText(x + 1, x + 1), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
