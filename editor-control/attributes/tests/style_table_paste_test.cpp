// A pasted fragment's styles taken into another document's table: by name,
// fonts translated, ranks onto the document's ranks, a differing namesake
// refused; and the font and rank helpers the paste shares.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_record_fonts.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/key_pair_list.h"
#include "editor-control/textstore/transfer_font_map.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

// Records made with the same arguments compare equal in a merge, and a different size alone makes
// namesakes differ. The tests build their equal and conflicting pairs on this. Fonts left at
// 0xFFFF name no table font.
StyleFormatRecord Format(std::int32_t size, std::uint16_t japaneseFont = 0xFFFF, std::uint16_t romanFont = 0xFFFF) {
  StyleFormatRecord record{};
  InitStyleFormatRecord(record);
  record.Type = 2;
  record.CharSize = size;
  record.JapaneseFont = japaneseFont;
  record.RomanFont = romanFont;
  return record;
}

// The fixture's table is the copied document; target is the one pasted into.
class StyleTablePasteTest : public testing::StyleTableFixture {
 protected:
  // Sets up two separate documents, each with its own owner and font table, so a font number from
  // one means nothing in the other until fontMap translates it.
  void SetUp() override {
    ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &fragment),
              platform::S_OK);
    ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
    ASSERT_TRUE(target.ReadStyleDefaults(&targetOwner, &targetFonts));
    // The fragment's font 3 is a font the target's table knows.
    std::int16_t id = -1;
    ASSERT_TRUE(targetFonts.FindOrRegisterBySpec(id, u"Arial,標準"));
    mapped = static_cast<std::uint16_t>(id);
    // If both numbers were 3, a font copied without translation would pass for a translated one.
    ASSERT_NE(mapped, 3);
    fontMap.Add(3, mapped);
  }
  // Returns the key the table reports. Callers that ignore it rely on a free wanted key being
  // honoured: a format added with 7 is later looked up under 7.
  std::uint16_t Add(CStyleTable& into, std::u16string_view name, const StyleFormatRecord& record,
                    std::uint16_t wanted = CStyleTable::kNoKey) {
    std::uint16_t key = CStyleTable::kNoKey;
    EXPECT_EQ(into.AddStyleFormat(record, name, &key, wanted), CStyleTable::kAdded);
    return key;
  }
  // Writes the table as it stands at the call, so a test adds its formats first; later additions
  // do not reach the fragment.
  void WriteFragment() { ASSERT_EQ(table.WriteTextLayoutStyle(*fragment, 6), 1); }

  std::shared_ptr<platform::Storage> fragment;
  testing::StateOwner targetOwner;
  CFontTable targetFonts;
  // Declared after its owner and font table because it is given pointers to both, and members are
  // destroyed in reverse order.
  CStyleTable target;
  CTransferFontMap fontMap;
  std::uint16_t mapped = 0;
};

TEST_F(StyleTablePasteTest, EachFormatComesInByItsNameWithItsFontsTranslated) {
  // Font 3 has an entry in the font map, while 0x8001 has its top bit set and must come through
  // unchanged.
  Add(table, u"New", Format(30, 3, 0x8001), 7);
  Add(table, u"Same", Format(10), 8);
  std::uint16_t rankKey = 0;
  ASSERT_EQ(table.EnsureRankFormat(3, nullptr, &rankKey, nullptr), 1);
  WriteFragment();
  // The target's key 7 is taken by another name; "Same" is there equal under 1.
  Add(target, u"Other", Format(12), 7);
  Add(target, u"Same", Format(10), 1);
  // Counted after the target's own two formats, so the difference later is what the merge added.
  const std::size_t before = target.StyleFormatCount();

  CKeyPairList keys;
  ASSERT_EQ(target.MergeStyleFormats(*fragment, keys, fontMap, 6, false), 1);
  const std::uint16_t fresh = keys.Lookup(7);
  ASSERT_NE(fresh, CKeyPairList::kNoKey);
  EXPECT_NE(fresh, 7) << "a key taken by another name is not reused";
  // The equal namesake is reused: the fragment's 8 maps to the target's 1 and no second "Same" is
  // made.
  EXPECT_EQ(keys.Lookup(8), 1);
  // A rank format keeps its key across documents, unlike "New", whose key 7 was taken.
  EXPECT_EQ(keys.Lookup(rankKey), rankKey);
  EXPECT_EQ(target.StyleFormatCount(), before + 2) << "New and the rank format";
  const CStyleEntry* made = target.FindStyleFormatByName(u"New");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->key, fresh);
  EXPECT_EQ(made->record.CharSize, 30);
  EXPECT_EQ(made->record.JapaneseFont, mapped) << "through the font map";
  EXPECT_EQ(made->record.RomanFont, 0x8001) << "a number with the top bit set names no font of a table";
  EXPECT_NE(target.FindStyleFormatByKey(rankKey), nullptr);
}

// Runs one "Same" format of size 10 through the merge under varying conditions. An equal or
// missing namesake is covered by the test above; here the stream is missing, the namesake has size
// 12, or the merge may only look up.
TEST_F(StyleTablePasteTest, WhatTheMergeAnswersBesidesTakingFormats) {
  struct Case {
    const char* what;
    bool writeFragment;
    std::int32_t targetSameSize;  // 0: no "Same" in the target
    bool lookupOnly;
    int result;
    std::uint16_t sameKey;  // what the fragment's key 8 maps to
    // Growth of the target's list, counted from just before the merge.
    std::size_t added;
  };
  const Case cases[] = {
      {"no stream: an empty map", false, 0, false, 1, CKeyPairList::kNoKey, 0},
      {"a namesake that differs refuses", true, 12, false, CStyleTable::kMergeDiffers, CKeyPairList::kNoKey, 0},
      {"lookup only finds the namesake", true, 12, true, 1, 1, 0},
      {"lookup only adds nothing", true, 0, true, 1, CKeyPairList::kNoKey, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new storage for each case; otherwise the stream written by an earlier case would still be
    // there when a case needs none.
    ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &fragment),
              platform::S_OK);
    // Emptying both tables frees the names and the keys 8 and 1 for the next case.
    table.DestroyStyleFormats();
    target.DestroyStyleFormats();
    Add(table, u"Same", Format(10), 8);
    if (c.writeFragment) WriteFragment();
    if (c.targetSameSize != 0) Add(target, u"Same", Format(c.targetSameSize), 1);
    const std::size_t before = target.StyleFormatCount();
    CKeyPairList keys;
    // Whatever the merge answers, refusal included, it must drop old pairs, or a stale key would
    // be translated as if it came from this fragment.
    ASSERT_TRUE(keys.Add(99, 99));  // left from an earlier use
    // With lookupOnly the contents are not compared: size 10 against 12 still maps 8 to 1, where
    // the full merge answers kMergeDiffers.
    EXPECT_EQ(target.MergeStyleFormats(*fragment, keys, fontMap, 6, c.lookupOnly), c.result);
    EXPECT_EQ(keys.Lookup(8), c.sameKey);
    EXPECT_EQ(keys.Lookup(99), CKeyPairList::kNoKey);
    EXPECT_EQ(target.StyleFormatCount(), before + c.added);
  }
}

TEST_F(StyleTablePasteTest, PageStylesComeInByNameAndANamesakeThatDiffersRefuses) {
  auto record = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*record, false, false, false);
  record->PageWidth = 21000;
  // The fragment's font 3, which must arrive as the mapped number.
  record->Attrs.JapaneseFont = 3;
  std::uint16_t key = 0;
  ASSERT_EQ(table.AddPageStyle(*record, u"Wide", &key), CStyleTable::kAdded);
  ASSERT_EQ(table.WritePageLayoutStyle(*fragment, 6), 1);

  CKeyPairList keys;
  ASSERT_EQ(target.MergePageStyles(*fragment, keys, fontMap), 1);
  const CPageStyleBuffer* made = target.FindPageStyleByName(u"Wide");
  ASSERT_NE(made, nullptr);
  // The map leads from the copied document's key to the key the style has in the target.
  EXPECT_EQ(keys.Lookup(key), made->key);
  EXPECT_EQ(made->record.PageWidth, 21000);
  EXPECT_EQ(made->record.Attrs.JapaneseFont, mapped);

  // Pasted again: the same style is found, nothing is added.
  ASSERT_EQ(target.MergePageStyles(*fragment, keys, fontMap), 1);
  // The fragment still says font 3 while the target's record holds the mapped number, so the two
  // are equal only because fonts are translated before the comparison.
  EXPECT_EQ(target.PageStyleCount(), 1u);
  // A namesake of another width refuses.
  auto other = std::make_unique<PageStyleRecord>(made->record);
  other->PageWidth = 10000;
  // The style must still be called "Wide" after this change, otherwise the next merge would add a
  // style instead of meeting a namesake.
  ASSERT_EQ(target.ChangePageStyle(made->key, other.get(), nullptr), 1);
  EXPECT_EQ(target.MergePageStyles(*fragment, keys, fontMap), CStyleTable::kMergeDiffers);
  // A refused merge leaves the map empty, although it held a pair from the merge before.
  EXPECT_EQ(keys.Count(), 0u);
}

TEST_F(StyleTablePasteTest, ARankNameOfTheFragmentGivesTheDocumentsRank) {
  // A fragment of the previous generation names its ranks.
  Add(table, MakeRankStyleName(3), Format(10), 40);
  Add(table, u"Plain", Format(10), 41);
  WriteFragment();
  // Receives the rank first and the target's key for that rank second.
  std::pair<int, std::uint16_t> pair{0, 0};
  EXPECT_EQ(target.RankFormatFromStorage(*fragment, 40, pair), 1);
  EXPECT_EQ(pair.first, 3);
  // The key is the target's own for rank 3, not the fragment's 40.
  EXPECT_EQ(pair.second, CStyleTable::RankFormatKey(3));
  EXPECT_NE(target.FindStyleFormatByKey(pair.second), nullptr) << "made when missing";
  EXPECT_EQ(target.RankFormatFromStorage(*fragment, 41, pair), 0) << "no rank name";
  EXPECT_EQ(target.RankFormatFromStorage(*fragment, 42, pair), 0) << "no such key";
  // The merge of that fragment maps the rank name onto the same rank.
  CKeyPairList keys;
  // Read as kind 5, where the rank is recognised by the format's name and not by its key.
  ASSERT_EQ(target.MergeStyleFormats(*fragment, keys, fontMap, 5, false), 1);
  EXPECT_EQ(keys.Lookup(40), CStyleTable::RankFormatKey(3));
}

TEST_F(StyleTablePasteTest, AnInsertedDocumentsPageStyleTakesTheDocumentsFonts) {
  // A local copy: changes count only after SetDocumentPageStyle, and results show only after
  // fetching it again. Font 3 is planted in the page, its format part and one decoration to check
  // that translation reaches all three places.
  DocumentPageStyleRecord page{};
  ASSERT_EQ(target.GetDocumentPageStyle(page), 1);
  page.JapaneseFont = 3;
  page.RomanFont = 0x8001;
  page.FormatPart.KanaFont = 3;
  page.Decorations[4].NumericFont = 3;
  ASSERT_EQ(target.SetDocumentPageStyle(page), 1);
  std::vector<std::uint16_t> handed;
  // Returning true lets the walk go on to the next store.
  const auto remember = [&](std::uint16_t store) {
    handed.push_back(store);
    return true;
  };
  EXPECT_EQ(target.FixUpInsertedDocumentStyle(*fragment, fontMap, 0, remember), 0) << "only mode 2 translates";
  ASSERT_EQ(target.GetDocumentPageStyle(page), 1);
  EXPECT_EQ(page.JapaneseFont, 3);
  // In another mode the reader is not called either, so no text is touched.
  EXPECT_TRUE(handed.empty());

  EXPECT_EQ(target.FixUpInsertedDocumentStyle(*fragment, fontMap, CStyleTable::kInsertedDocumentMode, remember), 1);
  ASSERT_EQ(target.GetDocumentPageStyle(page), 1);
  EXPECT_EQ(page.JapaneseFont, mapped);
  EXPECT_EQ(page.RomanFont, 0x8001);
  EXPECT_EQ(page.FormatPart.KanaFont, mapped);
  EXPECT_EQ(page.Decorations[4].NumericFont, mapped);
  // The expected list follows the order of the decoration entries and leaves out the tenth store,
  // so handing over that one or changing the order would fail.
  std::vector<std::uint16_t> stores;
  for (const PageDecorationEntry& entry : page.Decorations) {
    if (entry.StoreNumber != kNoTextStore) stores.push_back(entry.StoreNumber);
  }
  EXPECT_EQ(handed, stores) << "each decoration text goes to the reader";
  // A reader that returns false makes the whole call answer 0.
  EXPECT_EQ(target.FixUpInsertedDocumentStyle(*fragment, fontMap, CStyleTable::kInsertedDocumentMode,
                                              [](std::uint16_t) { return false; }),
            0);
}

}  // namespace
}  // namespace mavo::ovmavo
