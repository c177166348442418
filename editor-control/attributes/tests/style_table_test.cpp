/*
 * Covers what a style table holds for a new document: built-in values, settings that override
 * them, and the text stores for page decorations. Most tests write settings through the fixture,
 * call ReadStyleDefaults, and then look at the document page style and its stores. Settings are
 * read at that call, so a test that changes one afterwards makes a second table. Default
 * decoration texts arrive later, on request, and must leave no trace in the undo log or the
 * owner's state.
 */
#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

#include <gtest/gtest.h>


#include <array>

#include <cstring>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Lowest byte first: 777 = 0x309 gives 09 03 00 00, and -1 gives four FF bytes. The cast to
// unsigned keeps the shifts free of sign bits.
std::vector<std::uint8_t> Le32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// Takes the bit pattern of a float instead of its value, so the stored bytes are exact: 0x40200000
// is 2.5.
std::vector<std::uint8_t> FloatBytes(std::uint32_t bits) { return Le32(static_cast<std::int32_t>(bits)); }

class StyleTableTest : public testing::StyleTableFixture {
 protected:
  // Writes one tab or indent section: unit, count, width and 32 positions.
  void Grid(const std::string& section, std::uint16_t unit, std::uint32_t widthBits, bool withPositions = true) {
    SetBytes(section, "Unit", {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
    SetBytes(section, "Pcount", {3, 0});
    SetBytes(section, "Width", FloatBytes(widthBits));
    if (!withPositions) return;
    std::vector<std::uint8_t> positions;
    for (int i = 0; i < 32; ++i) {
      // Adding 0x00800000 raises the float's exponent by one, which doubles the value.
      const auto p = FloatBytes(0x3F800000u + static_cast<std::uint32_t>(i) * 0x00800000u);  // 1, 2, 4, 8, ...
      positions.insert(positions.end(), p.begin(), p.end());
    }
    SetBytes(section, "Position", positions);
  }
};

TEST_F(StyleTableTest, NewDocumentWithoutSettingsTakesTheBuiltInsAndTenStores) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  const DocumentPageStyleRecord& d = table.DocumentPageStyle();
  EXPECT_EQ(d.PageWidth, 21000);
  EXPECT_EQ(d.PageHeight, 29700);
  EXPECT_EQ(std::u16string(d.LineStartForbidden), u"、。，．？！）〕］｝〉》」』】､｡,.?!)]}｣ﾞﾟ");
  EXPECT_EQ(std::u16string(d.LineEndForbidden), u"（〔［｛〈《「『【([{｢");
  EXPECT_EQ(d.FormatPart.CharSize, 0x7FFFFFFF) << "format part unset";
  EXPECT_EQ(d.TabPairValue, 8);
  // The built-in stops are 4 apart, so the last of the 32 is 4 * 32 = 128.
  EXPECT_EQ(d.TabPositions[31], 128);
  EXPECT_EQ(table.StateFlags(), CStyleTable::kDefaultDecorationTextPending);
  EXPECT_EQ(table.RankCount(), 7);

  std::u16string spec;
  // Page fonts are real entries of the font table, so they are checked by spec and not by number,
  // which depends on registration.
  ASSERT_TRUE(fonts.GetFontSpec(static_cast<std::int16_t>(d.JapaneseFont), spec));
  EXPECT_EQ(spec, u"ＭＳ 明朝,標準");
  ASSERT_TRUE(fonts.GetFontSpec(static_cast<std::int16_t>(d.RomanFont), spec));
  EXPECT_EQ(spec, u"Times New Roman,標準");
  // Special ids instead of table entries: 0xFFFE follows the Japanese font and 0xFFFD the Roman
  // one.
  EXPECT_EQ(d.KanaFont, 0xFFFE);
  EXPECT_EQ(d.NumericFont, 0xFFFD);
  const PageFormatRecord& f = d.FormatPart;
  EXPECT_EQ((std::vector<std::uint16_t>{f.JapaneseFont, f.KanaFont, f.RomanFont, f.NumericFont}),
            (std::vector<std::uint16_t>{0xFFFF, 0xFFFE, 0xFFFF, 0xFFFF}));

  // Gathers the tenth store and the nine decoration stores.
  std::vector<std::uint16_t> stores{d.TenthStore};
  for (const auto& e : d.Decorations) stores.push_back(e.StoreNumber);
  for (std::size_t i = 0; i < stores.size(); ++i) {
    EXPECT_NE(stores[i], kNoTextStore);
    EXPECT_EQ(TextOf(stores[i]), u"");
    // Two entries sharing a store would show each other's text, so each number is compared with
    // the ones before it.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(stores[i], stores[j]);
  }
}

// The four slots are Japanese, kana, Roman and numeral font. The kana slot has no setting and is
// 0xFFFE throughout; a missing value gives 0xFFFF. The last case shows that an ordinary face name
// for page numbers also leaves 0xFFFF in the numeral slot.
TEST_F(StyleTableTest, FontNameValuesGiveTheirSpecialIds) {
  struct Case {
    const char* prefix;
    FontSetKind kind;
    std::u16string j, r, n;  // empty: value absent
    std::uint16_t expected[4];
  };
  const Case cases[] = {
      {"Doc", FontSetKind::kDocument, u"標準", u"和文ﾌｫﾝﾄ", u"欧文ﾌｫﾝﾄ", {0xFFFF, 0xFFFE, 0xFFFE, 0xFFFD}},
      {"Doc", FontSetKind::kDocument, u"標準", u"標準", u"和文ﾌｫﾝﾄ", {0xFFFF, 0xFFFE, 0xFFFF, 0xFFFE}},
      {"Fnote", FontSetKind::kFootnote, u"", u"", u"", {0xFFFF, 0xFFFE, 0xFFFF, 0xFFFF}},
      {"Pnum", FontSetKind::kPageNumber, u"", u"和文ﾌｫﾝﾄ", u"欧文ﾌｫﾝﾄ", {0xFFFF, 0xFFFE, 0xFFFE, 0xFFFD}},
      {"Pnum", FontSetKind::kPageNumber, u"", u"", u"Some Face", {0xFFFF, 0xFFFE, 0xFFFF, 0xFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    // a value from an earlier case may be there or not
    static_cast<void>(Section("System\\Document").DeleteValue(std::string(c.prefix) + "JFont"));
    // a value from an earlier case may be there or not
    static_cast<void>(Section("System\\Document").DeleteValue(std::string(c.prefix) + "RFont"));
    // a value from an earlier case may be there or not
    static_cast<void>(Section("System\\Document").DeleteValue(std::string(c.prefix) + "NFont"));
    if (!c.j.empty()) SetString("System\\Document", std::string(c.prefix) + "JFont", c.j);
    if (!c.r.empty()) SetString("System\\Document", std::string(c.prefix) + "RFont", c.r);
    if (!c.n.empty()) SetString("System\\Document", std::string(c.prefix) + "NFont", c.n);
    // Starting values that no case expects, so a slot left unwritten would fail.
    std::uint16_t set[4] = {1, 2, 3, 4};
    // The result depends on the numeral font alone: it is 0 whenever that value is there, even
    // with the Japanese or Roman one missing.
    EXPECT_EQ(ReadDocumentFontSet(&fonts, c.prefix, set, c.kind) == 0, !c.n.empty());
    EXPECT_EQ((std::vector<std::uint16_t>(set, set + 4)),
              (std::vector<std::uint16_t>(c.expected, c.expected + 4)));
  }
}

TEST_F(StyleTableTest, StyleValueIsReadAsTheLittleEndianImage) {
  // Exactly the size of the record's image; bytes not set below stay zero.
  std::vector<std::uint8_t> image(5280, 0);
  image[8] = 0xD0;  // PageWidth 14800 = 0x39D0
  image[9] = 0x39;
  image[160 + 372] = 0x34;  // decoration entry 0's store number, replaced by a new store
  image[4010] = 40;         // LineLength
  image[4360] = 0x01;       // LineStartForbidden "、" U+3001
  image[4361] = 0x30;
  SetBytes("System\\Document", "Style", image);
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  const DocumentPageStyleRecord& d = table.DocumentPageStyle();
  EXPECT_EQ(d.PageWidth, 14800);
  // Zero and not the built-in 29700: an image of the right size is taken whole and not merged with
  // the defaults.
  EXPECT_EQ(d.PageHeight, 0);
  EXPECT_EQ(d.LineLength, 40);
  EXPECT_EQ(std::u16string(d.LineStartForbidden), u"、");
  // A saved store number means nothing in the new document, so a new empty store takes its place.
  EXPECT_NE(d.Decorations[0].StoreNumber, 0x34);
  EXPECT_EQ(TextOf(d.Decorations[0].StoreNumber), u"");

  image.pop_back();  // 5279 bytes is not the record: the built-in one is used
  SetBytes("System\\Document", "Style", image);
  // A second table, because the first one has already taken its defaults from the full image.
  CStyleTable other;
  ASSERT_TRUE(other.ReadStyleDefaults(&owner, &fonts));
  EXPECT_EQ(other.DocumentPageStyle().PageWidth, 21000);
}

// Each checked byte fixes an offset of the stored format, so moving a field breaks images saved
// earlier even if writing and reading still agree.
TEST_F(StyleTableTest, ImageRoundTripPutsFieldsAtTheirOffsets) {
  DocumentPageStyleRecord d{};
  InitPageStyleRecord(d, true, true, true);
  std::array<std::uint8_t, kDocumentStyleImageSize> image{};
  WriteDocumentStyleImage(d, image);
  EXPECT_EQ(image[8], 0x08);  // 21000 = 0x5208
  EXPECT_EQ(image[9], 0x52);
  EXPECT_EQ(image[4204], 0x72);  // CharSize 370 = 0x172
  EXPECT_EQ(image[4205], 0x01);
  // The colour takes four bytes, low byte first, with a zero on top.
  EXPECT_EQ(image[4256], 0x80);  // ShadowColor 0x808080
  EXPECT_EQ(image[4259], 0x00);
  EXPECT_EQ(image[5276], 8);  // DocTabPairValue
  DocumentPageStyleRecord back{};
  ASSERT_TRUE(ReadDocumentStyleImage(image, back));
  // The second record starts zeroed, so a field with a value other than zero that either direction
  // skips makes the two differ.
  EXPECT_EQ(back, d);
}

TEST_F(StyleTableTest, IndentAndTabGridsNeedAllFourValues) {
  Grid("System\\Document\\Tab", 1, 0x40200000u);     // 2.5 with unit 1: 250
  Grid("System\\Document\\Indent", 0, 0x40200000u);  // 2.5 with unit 0: 2
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  const DocumentPageStyleRecord& d = table.DocumentPageStyle();
  // Unit 1 stores hundredths: 2.5 * 100 = 250, and the first position 1.0 becomes 100.
  EXPECT_EQ(d.TabPairValue, 250);
  EXPECT_EQ(d.TabPairKind, 1);
  EXPECT_EQ(d.TabPositionKind, 1);
  EXPECT_EQ(d.TabCount, 3);
  EXPECT_EQ(d.TabPositions[0], 100);
  // Index 3 lies beyond the count of 3 and is converted all the same: 8.0 gives 800.
  EXPECT_EQ(d.TabPositions[3], 800);
  // Unit 0 stores whole numbers and drops the fraction, so 2.5 becomes 2. The third position, 4.0,
  // stays 4.
  EXPECT_EQ(d.DocTabPairValue, 2);
  EXPECT_EQ(d.DocTabPositions[2], 4);

  // Three of the four values remain, yet the table goes back to the built-in grid entirely and
  // does not use the width on its own.
  ASSERT_EQ(Section("System\\Document\\Tab").DeleteValue("Position"), platform::ERROR_SUCCESS);
  CStyleTable other;
  ASSERT_TRUE(other.ReadStyleDefaults(&owner, &fonts));
  EXPECT_EQ(other.DocumentPageStyle().TabPairValue, 8);
  EXPECT_EQ(other.DocumentPageStyle().TabPositions[0], 4);
}

TEST_F(StyleTableTest, DefaultDecorationTextComesOnFirstRequestWithoutUndoOrModifiedMark) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  // Arbitrary state bits, which the table must put back after inserting the text.
  owner.state = 0x00000005;
  const std::uint16_t tenth = table.GetPageDecoStore(0, 0);
  // For the document's entry 0 the request answers the tenth store, which holds the ready-made
  // text; the entry's own store holds just the format.
  EXPECT_EQ(tenth, table.DocumentPageStyle().TenthStore);
  // The entry holds the format; the default decoration text one page-number
  // field that shows it, as wide as its five characters.
  EXPECT_EQ(TextOf(table.DocumentPageStyle().Decorations[0].StoreNumber), u"- ? -");
  CTextStore* store = nullptr;
  ASSERT_TRUE(owner.table.GetStore(tenth, store));
  // Reads the element at the start of the store and checks it as a page-number field.
  ElementHeader field(store);
  ASSERT_TRUE(field.ReadAt(0));
  EXPECT_EQ(field.Type(), 53);
  EXPECT_EQ(field.Flags(), 0x0190048Du);
  EXPECT_EQ(field.Subtype(), 50);
  // Preset to values the field does not hold, so a payload that was not read is noticed.
  char16_t payload[3] = {9, 9, 9};
  ASSERT_EQ(field.PayloadLength(), 3);
  ASSERT_TRUE(field.ReadPayload(0, 3, payload));
  EXPECT_EQ(std::u16string(payload, 3), (std::u16string{0, 0, 2})) << "the format, or kanji where the page asks";
  const std::u16string units = TextOf(tenth);
  EXPECT_NE(units.find(u"- ? -"), std::u16string::npos);
  EXPECT_NE(units.find(u"%P"), std::u16string::npos) << "its keyword";
  // The field ends on the last unit of the store, so no stray text or paragraph follows it.
  EXPECT_EQ(field.GetEnd(), store->Count() - 1) << "nothing but the field";
  // The text is made once: the first request clears the flag that ReadStyleDefaults set.
  EXPECT_EQ(table.StateFlags() & CStyleTable::kDefaultDecorationTextPending, 0u);
  EXPECT_EQ(owner.state, 0x00000005u);
  // The log is enabled after the insertion and holds no undo step, so the user cannot undo a text
  // they did not type.
  EXPECT_TRUE(owner.log.IsEnabled());
  EXPECT_EQ(owner.log.UndoCount(), 0u);

  SetString("System\\Document", "PgDeco", u"第1頁");
  // The first table has already made its text, so the new format needs a table that still has it
  // pending.
  CStyleTable other;
  ASSERT_TRUE(other.ReadStyleDefaults(&owner, &fonts));
  // Key 0xFFFF stands for the document's page style just as key 0 does.
  EXPECT_NE(TextOf(other.GetPageDecoStore(0xFFFF, 0)).find(u"第1頁"), std::u16string::npos);
  EXPECT_EQ(TextOf(other.DocumentPageStyle().Decorations[0].StoreNumber), u"第1頁");
}

TEST_F(StyleTableTest, DecorationStoresByPageStyleKeyAndIndex) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  auto style = std::make_unique<CPageStyleBuffer>();
  style->key = 3;
  // Made-up numbers 100 to 108: the lookup hands back what the record says and needs no real
  // stores.
  for (int i = 0; i < kDecorationCount; ++i) style->record.Decorations[i].StoreNumber = static_cast<std::uint16_t>(100 + i);
  table.AppendLoadedPageStyle(std::move(style));
  EXPECT_EQ(table.GetPageDecoStore(3, 5), 105);
  // An unknown key gives no store and does not fall back to the document's.
  EXPECT_EQ(table.GetPageDecoStore(4, 5), kNoTextStore);
  // Entries other than 0 answer their own store, not the tenth one.
  EXPECT_EQ(table.GetPageDecoStore(0, 2), table.DocumentPageStyle().Decorations[2].StoreNumber);
  // Valid indexes are 0 to 8, so 9 and -1 lie just outside.
  EXPECT_EQ(table.GetPageDecoStore(0, 9), kNoTextStore);
  EXPECT_EQ(table.GetPageDecoStore(0, -1), kNoTextStore);
}

TEST_F(StyleTableTest, DecorationDefaultsFromSettings) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  EXPECT_EQ(table.LoadDecoDefaults(0), 1) << "no CommonInfo: nothing changes";

  SetBytes("System\\Document\\PageDeco", "CommonInfo", {1, 1, 0});
  // HFInfo is 14 bytes: text length in bytes, distance and a third value in four bytes each, then
  // one byte each for enabled and alignment.
  std::vector<std::uint8_t> info = Le32(4);                  // 4 text bytes
  // A distance of -1 means keep the present one, while 777 is taken over.
  for (auto v : {Le32(-1), Le32(777)}) info.insert(info.end(), v.begin(), v.end());
  info.push_back(1);  // enabled
  info.push_back(2);  // alignment
  SetBytes("System\\Document\\PageDeco\\OddTop", "HFInfo", info);
  // Two UTF-16 units with the low byte first, matching the 4 text bytes announced in HFInfo.
  SetBytes("System\\Document\\PageDeco\\OddTop", "HFText", {u'a', 0, u'b', 0});
  std::vector<std::uint8_t> off = Le32(0);
  for (auto v : {Le32(900), Le32(-1)}) off.insert(off.end(), v.begin(), v.end());
  off.push_back(0);
  off.push_back(0);
  SetBytes("System\\Document\\PageDeco\\EvenTop", "HFInfo", off);
  owner.state = 0x40000000;
  // Remembered before loading, to prove that -1 left it alone.
  const std::int32_t distance = table.DocumentPageStyle().Decorations[1].Distance;
  ASSERT_EQ(table.LoadDecoDefaults(0), 1);
  const DocumentPageStyleRecord& d = table.DocumentPageStyle();
  // The setting only says enabled; the value 2 comes from the entry being the one for odd pages.
  EXPECT_EQ(d.Decorations[1].OnFlag, 2) << "odd pages";
  EXPECT_EQ(d.Decorations[1].Distance, distance);
  EXPECT_EQ(d.Decorations[1].DecoValue3, 777);
  EXPECT_EQ(d.Decorations[1].Alignment, 2);
  EXPECT_EQ(TextOf(d.Decorations[1].StoreNumber), u"ab");
  EXPECT_EQ(d.Decorations[2].OnFlag, 0);
  // The distance is taken even though the decoration is switched off.
  EXPECT_EQ(d.Decorations[2].Distance, 900);
  EXPECT_EQ(d.Decorations[3].OnFlag, 0) << "OddRight has no settings and was off";
  // Loading inserts text as well, and it too must leave the state bits and the undo log as they
  // were.
  EXPECT_EQ(owner.state, 0x40000000u);
  EXPECT_EQ(owner.log.UndoCount(), 0u);
  EXPECT_EQ(table.LoadDecoDefaults(1), 1) << "no field renewal bound: nothing to renew";
}

}  // namespace
}  // namespace mavo::ovmavo
