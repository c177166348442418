/*
 * Runs the format reader over small texts built in memory from plain units and tags. The style and
 * font tables are filled with defaults first, because a text names its styles by key and the
 * reader looks them up while reading. Cases about resolved looks attach a reader, read a
 * paragraph, character or cell position, and then ask for bold, font or position, since those
 * getters answer from what was read last. Others set a page style and columns, scan a range, or
 * strip an element's markup and compare the units left in the store with the returned count.
 */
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

// The tables one text needs. styles is declared last, so it is destroyed before the fonts and
// stores whose addresses its defaults were read with.
struct Document {
  Document() { EXPECT_TRUE(styles.ReadStyleDefaults(nullptr, &fonts, &stores)); }
  // fill runs after the type is set and may set any field of the record. The key starts as 0xFFFF,
  // the value the reader takes for no style, so an add that gives none is not mistaken for a real
  // key.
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
  // The block has to be in the text before a record can be put in it. Record 0 is a single unit
  // holding the style key, which ReadParagraph later resolves to the style's name and look.
  auto store = StoreWith(text);
  CParaRecordBlock block(store.get());
  std::int32_t length = 0, delta = 0;
  EXPECT_EQ(block.InsertEmptyBlock(0, length), 1);
  const char16_t unit = key;
  EXPECT_EQ(block.SetRecord(0, &unit, 1, delta), 1);
  return store;
}

// Bold has two sources here: the face of the style's font, and a switch on one unit that stands
// for a cell. The cell's switch wins while it is read in, and the style's answer returns once it
// is dropped.
TEST(TextFormatReader, ACellsBoldSwitchOverridesTheStylesBoldFace) {
  Document doc;
  const std::int16_t bold = doc.Font(u"ＭＳ ゴシック", true);
  const std::uint16_t key = doc.AddStyle(2, [&](StyleFormatRecord& r) {
    r.JapaneseFont = static_cast<std::uint16_t>(bold);
    // 0xFFFE stands for the first script's font, so the four scripts resolve to the same face and
    // GetParaFont can give one answer.
    r.KanaFont = r.RomanFont = r.NumericFont = 0xFFFE;
  }, u"Heading");
  auto text = ParagraphOfStyle(key, Text(3));
  // Count includes the end unit, so Count() - 2 is the last unit of the text proper.
  const std::int32_t cell = text->Count() - 2;
  CharAttr off;
  ASSERT_TRUE(text->GetCharAttr(cell, off));
  // Switching off is an answer of its own: the two-bit switch then holds 3, while 0 would mean not
  // given and let the style's bold face through.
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
  // Position -1 drops the cell and still answers 1, so bold comes from the style's font again.
  ASSERT_EQ(reader.ReadCellAttr(-1), 1);
  ASSERT_EQ(reader.GetParaBold(on), 1);
  EXPECT_TRUE(on);
}

// The numeric font 0xFFFD points at the Roman font and the kana font 0xFFFE at the Japanese one.
// Which font applies depends on the script of the unit that was read.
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
  // The units share one style key, so the differences between the cases come from the units'
  // scripts alone.
  for (CharAttr& a : attrs) a.charStyleKey = key;
  ASSERT_EQ(text->WriteCharAttrs(0, 3, attrs.data()), 3);
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(text.get()), 1);
  const struct {
    std::int32_t at;
    // The digit at 2 expects the Roman font because its numeric entry refers there.
    std::int16_t font;
  } cases[] = {{0, mincho}, {1, roman}, {2, roman}};
  for (const auto& c : cases) {
    ASSERT_EQ(reader.ReadChar(c.at), 1);
    std::uint16_t font = 0;
    ASSERT_EQ(reader.GetCharFont(font), 1) << c.at;
    EXPECT_EQ(font, static_cast<std::uint16_t>(c.font)) << c.at;
  }
  // The name is still that of the style loaded at the first unit: the key did not change between
  // the reads.
  EXPECT_EQ(reader.CharStyleName(), u"Mixed");
  EXPECT_EQ(reader.CharHtmlKind(), -1);
}

// A page style replaces the document's page for the width, and the column count then divides it.
// The steps run on one reader, so each setting stays until it is set back.
TEST(TextFormatReader, AChosenPageStyleGivesItsOwnTextWidth) {
  Document doc;
  PageStyleRecord narrow{};
  ASSERT_EQ(doc.styles.GetDocumentPageStyleListForm(narrow, false), 1);
  narrow.PageWidth = 15000;
  // Margins 2 and 3 are the ones taken from the width when PageByte6 is not 1: 15000 - 1000 - 1000
  // = 13000. PageByte3 = 0 keeps that from being halved.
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
  // The expected value follows the same choice as the reader: height less margins 0 and 1 when
  // PageByte6 is 1, otherwise width less margins 2 and 3. It has no halving, so it holds for a
  // document page whose PageByte3 is not 1.
  EXPECT_EQ(documentWidth, d.PageByte6 == 1 ? d.PageHeight - d.PageMargins[0] - d.PageMargins[1]
                                            : d.PageWidth - d.PageMargins[2] - d.PageMargins[3]);
  ASSERT_EQ(reader.SetPageStyle(key), 1);
  EXPECT_EQ(reader.GetTextWidth(), 13000);
  // The column index counts from 0, so 1 means two columns with one gap between them. A gap of 500
  // would give (13000 - 500) / 2 = 6250.
  ASSERT_EQ(reader.SetColumn(1), 1);
  const std::int32_t gap = narrow.PageSeries[0] == 0x7FFFFFFF ? 0 : narrow.PageSeries[0];
  EXPECT_EQ(reader.GetTextWidth(), (13000 - gap) / 2);
  ASSERT_EQ(reader.SetColumn(0), 1);
  // Key -1 goes back to the document's own page.
  ASSERT_EQ(reader.SetPageStyle(-1), 1);
  EXPECT_EQ(reader.GetTextWidth(), documentWidth);
}

// Three units with three looks: one with a tag style, one placed as a subscript by its own
// attributes, and one like it but with a size of its own.
TEST(TextFormatReader, PhraseTagsAndScriptPositionsAreRecognised) {
  Document doc;
  ASSERT_EQ(CreateHtmlTagStyles(doc.styles, doc.fonts), 1);
  const CStyleEntry* kbd = doc.styles.GetStyleFormatByName(u"KBD");
  ASSERT_NE(kbd, nullptr);
  auto text = StoreWith(Text(3));
  std::vector<CharAttr> attrs(3);
  ASSERT_EQ(text->ReadCharAttrs(0, 3, attrs.data()), 3);
  attrs[0].charStyleKey = kbd->key;
  // Half size in both directions is what both script position checks ask for first.
  attrs[1].horzRatio = attrs[1].vertRatio = 50;
  CharAttrRef(attrs[1]).SetSwitch10(2);
  attrs[2] = attrs[1];
  // The size is the single difference from the unit before, so it alone must turn the subscript
  // answer round.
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
  // mode and hasOffset start with values other than the expected ones, so a getter that left them
  // untouched would fail the checks.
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
  // Two breaks, an 8-unit paragraph record tag, a 12-unit page control tag and a 5-unit close tag
  // fill positions 0 to 26. The letter x is at 27 and a page break at 28.
  const Units text = Units{10, 13} + LongTag(16, 8) + LongTag(32, 12) + Units{30, 5, 0, 1, 31} + Units{u'x', 12};
  auto store = StoreWith(text);
  Document doc;
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(store.get()), 1);
  const std::int32_t x = static_cast<std::int32_t>(text.size()) - 2;
  // Both ends of the range are inclusive, so x - 1 stops just before the letter.
  EXPECT_EQ(reader.HasVisibleText(0, x - 1), 0);
  EXPECT_EQ(reader.HasVisibleText(0, x), 1);
  EXPECT_EQ(reader.HasVisibleText(x + 1, x + 1), 0);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// What is left depends on the element: its type can decide by itself, or the parts flag in the
// header together with each part's shown flag. The count returned must match the units that are
// gone.
TEST(TextFormatReader, ElementMarkupLeavesTheShownText) {
  // Header flag 4 says the element has parts, and a third argument of 0 makes a part hidden. 39
  // units go down to one: 13 of header, 12 of tags around p and the whole 13-unit second part make
  // 38 removed.
  const Units shownAndHidden = Header(10, 4, {7}) + Part(0, {u'p'}) + Part(1, {u'q'}, 0);
  const Units stacked = Header(71, 0, {}) + Part(0, {u'a', u'b'}) + Part(1, {u'c'});
  // Both parts lack the shown flag and the header lacks the parts flag. Type 74 overrides both.
  const Units html = Header(74, 0, {}) + Part(0, {u'h'}, 0) + Part(1, {u'i'}, 0);
  const Units partsUnflagged = Header(5, 0, {1}) + Part(0, {u'x'});
  const struct {
    const char* what;
    Units element;
    Units left;
  } cases[] = {
      {"a hidden part goes whole", shownAndHidden, {u'p'}},
      {"stacked text keeps its first part", stacked, {u'a', u'b'}},
      {"every part of an HTML element is shown", html, {u'h', u'i'}},
      {"an element without the parts flag loses its header only", partsUnflagged, Part(0, {u'x'})},
  };
  for (const auto& c : cases) {
    // The brackets show that nothing outside the element is touched, and they put the element at
    // position 1.
    auto store = StoreWith(Units{u'<'} + c.element + Units{u'>'});
    Document doc;
    CTextFormatReader reader(doc.styles, doc.fonts);
    ASSERT_EQ(reader.Attach(store.get()), 1);
    const std::int32_t removed = reader.StripElementMarkup(1);
    EXPECT_EQ(UnitsOf(*store), Units{u'<'} + c.left + Units{u'>'}) << c.what;
    EXPECT_EQ(removed, static_cast<std::int32_t>(c.element.size() - c.left.size())) << c.what;
  }
  auto plain = StoreWith(Text(3));
  Document doc;
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(plain.get()), 1);
  EXPECT_EQ(reader.StripElementMarkup(1), 0) << "no element there";
  // Three units and the end unit: the text is as it was.
  EXPECT_EQ(plain->Count(), 4);
}

// A field's text takes the field's size and bold where it has none of its own.
TEST(TextFormatReader, AFieldsTextTakesTheFieldsLook) {
  auto store = StoreWith(Header(49, 4, {}) + Part(0, {u'1', u'2'}));
  std::vector<CharAttr> records(static_cast<std::size_t>(store->Count() - 1));
  ASSERT_EQ(store->ReadCharAttrs(0, store->Count() - 1, records.data()), store->Count() - 1);
  // The element's look is read from the attributes of its first header unit, so the size and bold
  // are set on record 0.
  records[0].charSize = 500;
  CharAttrRef(records[0]).SetSwitch26(true);
  // The text is 12 header units, 7 of the open tag, the two digits and 5 of the close tag, 26 in
  // all. 26 - 6 = 20 is the second digit.
  const std::size_t second = records.size() - 6;  // "2", before the close tag
  records[second].charSize = 300;
  ASSERT_EQ(store->WriteCharAttrs(0, store->Count() - 1, records.data()), store->Count() - 1);
  Document doc;
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(store.get()), 1);
  EXPECT_EQ(reader.StripElementMarkup(0), 12 + 12);
  ASSERT_EQ(UnitsOf(*store), (Units{u'1', u'2'}));
  CharAttr one, two;
  ASSERT_TRUE(store->GetCharAttr(0, one));
  ASSERT_TRUE(store->GetCharAttr(1, two));
  EXPECT_EQ(one.charSize, 500);
  EXPECT_EQ(two.charSize, 300) << "its own size stays";
  // The bold switch is stored as 1, and both digits had none of their own. Bold therefore spreads
  // to the second digit although its size does not change.
  EXPECT_EQ((one.flags >> 26) & 3, 1u);
  EXPECT_EQ((two.flags >> 26) & 3, 1u);
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/textstore/keisen_tags.h"

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// Two cell marks on a line: the first centred and shaded 30 % in green with
// text after it, the second without alignment or shading and empty.
struct CellLine {
  CellLine() : store(StoreWith(Units{u'a', u'b', 14})) {
    CKeisenTags tags(store.get());
    CharAttr shaded = kDefaultCharAttr;
    // The shading is carried by the character attributes of the mark's own units, not by the text
    // after it.
    shaded.decoColor = 0x00FF00;
    shaded.pattern = 30;
    // The later mark goes in first. Inserting at 0 first would shift the text and make offset 2
    // wrong.
    EXPECT_EQ(tags.InsertTag(2, 22, 40, 255, 0, nullptr, 0), CKeisenTags::kBareLength);
    EXPECT_EQ(tags.InsertTag(0, 2, 20, 1, 0, nullptr, 0, &shaded), CKeisenTags::kBareLength);
  }
  std::unique_ptr<CTextStore> store;
  // The first mark, its text "ab", the second mark, the line's end.
  std::int32_t first = 0;
  std::int32_t firstEnd = CKeisenTags::kBareLength + 2;
  std::int32_t second = CKeisenTags::kBareLength + 2;
  std::int32_t secondEnd = 2 * CKeisenTags::kBareLength + 2;
};

TEST(TextFormatReader, ACellsFormatComesFromItsMark) {
  CellLine line;
  Document doc;
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(line.store.get()), 1);
  std::uint8_t alignment = 0, shading = 0;
  std::uint32_t colour = 0;
  ASSERT_EQ(reader.GetCellFormat(line.first, alignment, colour, shading), 1);
  EXPECT_EQ(alignment, 1);
  EXPECT_EQ(colour, 0x00FF00u);
  EXPECT_EQ(shading, 30);
  ASSERT_EQ(reader.GetCellFormat(line.second, alignment, colour, shading), 1);
  EXPECT_EQ(alignment, 255) << "a filler mark has no alignment";
  EXPECT_EQ(shading, 255) << "nor shading";
  EXPECT_EQ(reader.GetCellFormat(line.firstEnd - 1, alignment, colour, shading), 0) << "text is no mark";

  // Over several paragraphs the first with text decides; without text, the first.
  using P = CTextFormatReader::CellParagraph;
  // The empty paragraph is listed first, so an alignment of 1 shows that text takes precedence
  // over order.
  ASSERT_EQ(reader.GetCellsFormat({P{line.second, line.secondEnd}, P{line.first, line.firstEnd}}, alignment, colour,
                                  shading),
            1);
  EXPECT_EQ(alignment, 1);
  EXPECT_EQ(shading, 30);
  ASSERT_EQ(reader.GetCellsFormat({P{line.second, line.secondEnd}, P{line.second, line.secondEnd}}, alignment,
                                  colour, shading),
            1);
  EXPECT_EQ(alignment, 255);
  // With no paragraphs there is no mark to read, and the answer is 0.
  EXPECT_EQ(reader.GetCellsFormat({}, alignment, colour, shading), 0);
}

// Placeholders name their item's kind, key and index; only kind 1 is an object.
TEST(TextFormatReader, PlaceholdersAndVariableSpacesAreReadFromTheirElements) {
  // The payload is three 32-bit values, low unit first: 1,0 is kind 1, 7,0 is key 7 and 3,0 is
  // index 3.
  const Units object = Header(73, 2, {1, 0, 7, 0, 3, 0});
  const Units table = Header(73, 2, {0, 0, 9, 0, 1, 0});
  const Units text = Text(2) + table + Text(1) + object + Text(2);
  auto store = StoreWith(text);
  Document doc;
  CTextFormatReader reader(doc.styles, doc.fonts);
  ASSERT_EQ(reader.Attach(store.get()), 1);
  const auto tableAt = 2;
  // The table's element is 12 header units and 6 payload units, so the object is at 2 + 18 + 1 =
  // 21.
  const auto objectAt = static_cast<std::int32_t>(2 + table.size() + 1);
  std::int32_t payload[3] = {};
  ASSERT_EQ(reader.IsPlaceholderAt(objectAt, payload), 1);
  EXPECT_EQ(payload[0], 1);
  EXPECT_EQ(payload[1], 7);
  EXPECT_EQ(payload[2], 3);
  ASSERT_EQ(reader.IsPlaceholderAt(tableAt, payload), 1);
  EXPECT_EQ(payload[0], 0);
  EXPECT_EQ(reader.IsPlaceholderAt(0, payload), 0);
  EXPECT_EQ(reader.HasObjectPlaceholder(0, static_cast<std::int32_t>(text.size()) - 1), 1);
  EXPECT_EQ(reader.HasObjectPlaceholder(0, objectAt - 1), 0) << "only the table's placeholder lies before it";

  // A variable space: a stored width in tenths of a character, or with flag
  // 0x10 a length over the pitch; an element without flag 8 is none.
  const struct {
    std::uint32_t flags;
    char16_t stored;
    int found;
    std::int32_t width;
  } spaces[] = {{0x8, 935, 1, 93}, {0x18, 1870, 1, 10}, {0x10, 1870, 0, 0}};
  for (const auto& c : spaces) {
    auto space = StoreWith(Text(1) + Header(9, c.flags, {0, 0, 0, 0, 0}, c.stored) + Text(1));
    // The reader holds a plain pointer to the store, so it is attached again for the store made in
    // each round.
    ASSERT_EQ(reader.Attach(space.get()), 1);
    std::int32_t width = 0;
    EXPECT_EQ(reader.GetVariableSpaceWidth(1, 187, width), c.found) << c.flags;
    EXPECT_EQ(width, c.width) << c.flags;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
