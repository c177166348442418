/*
 * Checks how the style table returns to its starting state and how the defaults block for page
 * decorations is filled from settings. A reset has to delete the document's and the page styles'
 * text stores from the owner's store table, empty both style lists, and read the settings again.
 * The tests therefore compare the set of live stores before and after, and change settings in
 * between. Settings and text helpers come from the shared fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

class StyleTableResetTest : public testing::StyleTableFixture {
 protected:
  // Collects the numbers of the stores in the owner's table. FirstStore sets the cursor, NextStore
  // moves it on, and a null pointer ends the walk.
  std::set<std::uint16_t> LiveStores() {
    std::set<std::uint16_t> live;
    std::size_t it = 0;
    for (CTextStore* s = owner.table.FirstStore(it); s; s = owner.table.NextStore(it)) live.insert(s->Number());
    return live;
  }
  // Asks the table for the document's own store numbers; stores of page styles are not part of
  // this list.
  std::vector<std::uint16_t> DocumentStores() {
    std::uint16_t stores[CStyleTable::kDocumentStoreCount];
    table.GetDecorationStores(stores);
    return {std::begin(stores), std::end(stores)};
  }
};

TEST_F(StyleTableResetTest, ResetDeletesEveryDecorationStoreAndTakesTheSettingsAgain) {
  ASSERT_TRUE(owner.table.CreateInitialStores());  // the main text keeps number 0
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  // Holds the main text and the document's stores, before any page style brings its own.
  const std::set<std::uint16_t> before = LiveStores();
  // Old text goes into every document store, so finding them empty after the reset means
  // something.
  for (std::uint16_t s : DocumentStores()) SetText(s, u"old");

  PageStyleRecord page{};
  InitListPageStyleRecord(page, true, true, true);
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(page.Decorations, &owner.table, kDecorationCount));
  for (const auto& e : page.Decorations) SetText(e.StoreNumber, u"page");
  ASSERT_EQ(table.AddPageStyle(page, u"A", nullptr), CStyleTable::kAdded);
  StyleFormatRecord format{};
  InitStyleFormatRecord(format);
  ASSERT_EQ(table.AddStyleFormat(format, u"F", nullptr), CStyleTable::kAdded);
  // The page style accounts for nine more stores and the text format for none.
  ASSERT_EQ(LiveStores().size(), before.size() + kDecorationCount);

  // Changed after the first read, so the values can reach the table only if the reset reads the
  // settings again.
  SetString("System\\Document", "DocRFont", u"和文ﾌｫﾝﾄ");
  SetString("System\\Document", "PgDeco", u"#");
  ASSERT_EQ(table.ResetStyleTable(&owner, &fonts, &owner.table), 1);

  // Ten stores again, all empty: nothing of the old document's is left.
  EXPECT_EQ(LiveStores().size(), before.size());
  // Must come before GetPageDecoStore below, because the first request fills in the default
  // decoration text and clears the pending flag.
  for (std::uint16_t s : DocumentStores()) {
    EXPECT_NE(s, kNoTextStore);
    EXPECT_EQ(TextOf(s), u"");
  }
  EXPECT_EQ(table.PageStyleCount(), 0u);
  EXPECT_EQ(table.StyleFormatCount(), 0u);
  EXPECT_EQ(table.StateFlags(), CStyleTable::kDefaultDecorationTextPending);
  EXPECT_EQ(table.DocumentPageStyle().RomanFont, kSameAsJapaneseFont);
  EXPECT_EQ(table.DocumentPageStyle().PageWidth, 21000);
  // The page-number field shows the entry's format "#".
  EXPECT_NE(TextOf(table.GetPageDecoStore(CStyleTable::kNoKey, CStyleTable::kPageNumberEntry)).find(u"#"),
            std::u16string::npos);
  EXPECT_EQ(TextOf(table.DocumentPageStyle().Decorations[CStyleTable::kPageNumberEntry].StoreNumber), u"#");
  // A page style added afterwards starts again at key 1.
  PageStyleRecord again{};
  // The name "A" is free again as well, so adding it is not refused as a duplicate.
  InitListPageStyleRecord(again, true, true, true);
  std::uint16_t key = 0;
  ASSERT_EQ(table.AddPageStyle(again, u"A", &key), CStyleTable::kAdded);
  EXPECT_EQ(key, 1);
}

TEST_F(StyleTableResetTest, ResetFailsWhenAStoreCannotBeDeleted) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  // Index 3, picked from the middle of the list; any store the table still believes it has would
  // do.
  const std::uint16_t third = DocumentStores()[3];
  ASSERT_TRUE(owner.table.DeleteStore(third));  // gone behind the table's back
  // Deleting a store that no longer exists makes the reset answer 0.
  EXPECT_EQ(table.ResetStyleTable(&owner, &fonts, &owner.table), 0);
}

// Works on a bare record without a table, so the store numbers 40 to 48 and 99 need no real
// stores. The numbers must survive, as they are the record's link to its texts; the other checked
// fields go back to their defaults.
TEST_F(StyleTableResetTest, ResetDocumentPageStyleKeepsTheTenStoreNumbers) {
  DocumentPageStyleRecord record{};
  record.PageWidth = 1;
  for (int i = 0; i < kDecorationCount; ++i) record.Decorations[i].StoreNumber = static_cast<std::uint16_t>(40 + i);
  record.TenthStore = 99;
  CStyleTable::ResetDocumentPageStyle(record);
  EXPECT_EQ(record.PageWidth, 21000);
  EXPECT_EQ(record.FormatPart.CharSize, 0x7FFFFFFF);
  for (int i = 0; i < kDecorationCount; ++i) EXPECT_EQ(record.Decorations[i].StoreNumber, 40 + i);
  EXPECT_EQ(record.TenthStore, 99);
}

TEST_F(StyleTableResetTest, PageDecoDefaultsFillTheFortyEightBytes) {
  // Forty distinct byte values from 1 to 40, so a shifted copy would be noticed.
  std::vector<std::uint8_t> attrs(40);
  for (std::size_t i = 0; i < attrs.size(); ++i) attrs[i] = static_cast<std::uint8_t>(i + 1);
  struct Case {
    const char* what;
    std::u16string j, r, n;  // empty: value absent
    bool withAttrs;
    bool fontsExpected;
  };
  const Case cases[] = {
      {"all there", u"ＭＳ ゴシック", u"和文ﾌｫﾝﾄ", u"標準", true, true},
      {"special names", u"標準", u"標準", u"欧文ﾌｫﾝﾄ", true, true},
      {"numeral font missing", u"ＭＳ ゴシック", u"Arial", u"", true, false},
      {"attributes missing", u"ＭＳ ゴシック", u"Arial", u"Arial", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // set-up; the checks below read the outcome
    for (const char* v : {"JFont", "RFont", "NFont", "AttrInfo"}) static_cast<void>(Section("System\\Document\\PageDeco").DeleteValue(v));
    if (!c.j.empty()) SetString("System\\Document\\PageDeco", "JFont", c.j);
    if (!c.r.empty()) SetString("System\\Document\\PageDeco", "RFont", c.r);
    if (!c.n.empty()) SetString("System\\Document\\PageDeco", "NFont", c.n);
    if (c.withAttrs) SetBytes("System\\Document\\PageDeco", "AttrInfo", attrs);
    std::uint8_t block[kPageDecoDefaultsSize];
    // Filled with 0x5A to tell bytes that were left alone from bytes that were written.
    std::memset(block, 0x5A, sizeof block);
    // Answers 1 even when values are missing, so the outcome has to be read from the block.
    EXPECT_EQ(ReadPageDecoDefaults(&fonts, block), 1);
    if (c.withAttrs) {
      EXPECT_EQ(std::vector<std::uint8_t>(block, block + 40), attrs);
    } else {
      // Without AttrInfo the first 40 bytes stay exactly as the caller had them.
      EXPECT_EQ(std::vector<std::uint8_t>(block, block + 40), std::vector<std::uint8_t>(40, 0x5A));
    }
    // Reads a 16-bit number with its low byte first.
    const auto at = [&block](int off) { return static_cast<std::uint16_t>(block[off] | (block[off + 1] << 8)); };
    if (!c.fontsExpected) {
      // Fonts come all or not at all: one missing font or missing attributes leaves the last 8
      // bytes at 0xFF, even for the fonts that were found.
      EXPECT_EQ(std::vector<std::uint8_t>(block + 40, block + 48), std::vector<std::uint8_t>(8, 0xFF));
      continue;
    }
    // The second of the four font numbers has no setting here and follows the Japanese font.
    EXPECT_EQ(at(42), kSameAsJapaneseFont);
    // A special name must give its fixed id without entering the font table; any other name must
    // give a table number whose spec is the name plus ",標準". In the first case offset 40 holds a
    // table number, 44 kSameAsJapaneseFont and 46 kStandardFont.
    const auto expect = [&](int off, const std::u16string& name) {
      const std::pair<std::u16string_view, std::uint16_t> special[] = {
          {u"標準", kStandardFont}, {u"和文ﾌｫﾝﾄ", kSameAsJapaneseFont}, {u"欧文ﾌｫﾝﾄ", kSameAsRomanFont}};
      for (const auto& [specialName, id] : special) {
        if (name != specialName) continue;
        EXPECT_EQ(at(off), id);
        return;
      }
      std::u16string spec;
      ASSERT_TRUE(fonts.GetFontSpec(static_cast<std::int16_t>(at(off)), spec));
      EXPECT_EQ(spec, name + u",標準");
    };
    expect(40, c.j);
    expect(44, c.r);
    expect(46, c.n);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
