/*
 * Fixes which differences between style records count, how copies and font merges behave, and
 * which values the default sets give. Comparisons resolve font ids through a font table and, for
 * document page styles, read the text of decoration entry 0 from a store table. The fixtures
 * supply both tables; a test then alters one field at a time in a copy and states whether the
 * records still count as equal. The last tests need no fixture and keep the built-in defaults, the
 * unset sets and the codec bases apart.
 */
#include "editor-control/attributes/style_record_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {
namespace {

class StyleCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control_ = NewVantorControl();
    // Copies the characters without a terminator, so the name has to be shorter than faceName and
    // the rest of the block keeps what its construction gave it.
    auto face = [](std::u16string_view name) {
      platform::TexFontBlock b;
      std::copy(name.begin(), name.end(), b.faceName);
      return b;
    };
    const platform::TexFontBlock mincho = face(u"ＭＳ 明朝");
    const platform::TexFontBlock gothic = face(u"ＭＳ ゴシック");
    ASSERT_TRUE(fonts_.RegisterAt(1, mincho, u"ＭＳ 明朝,標準"));
    ASSERT_TRUE(fonts_.RegisterAt(2, mincho, u"ＭＳ 明朝,標準"));  // the same face under a second id
    ASSERT_TRUE(fonts_.RegisterAt(3, gothic, u"ＭＳ ゴシック,標準"));
    control_->AttachFontTable(&fonts_);
    InitStyleFormatRecord(format_);
  }
  // The control was given the address of fonts_, so it is released here, while that member still
  // exists; gtest destroys the fixture after TearDown.
  void TearDown() override { control_->Release(); }

  CFontTable fonts_;
  CVantorControl* control_ = nullptr;
  StyleFormatRecord format_{};
};

TEST_F(StyleCompareTest, StyleFormatRules) {
  format_.TabCount = 3;
  struct Case {
    const char* name;
    void (*change)(StyleFormatRecord&);
    // With a count of 3, TabPositions[3] is the first slot past the end and is ignored, while
    // TabKinds[2] is the last one that counts. Font ids 1 and 2 differ as numbers but name the
    // same face, so they are equal; id 9 is not registered and cannot match.
    bool equal;
  } cases[] = {
      {"ExtByte1", [](StyleFormatRecord& r) { r.ExtByte1 = 0; }, true},
      {"tab position 4 with count 3", [](StyleFormatRecord& r) { r.TabPositions[3] = 99; }, true},
      {"tab kind 3 with count 3", [](StyleFormatRecord& r) { r.TabKinds[2] = 1; }, false},
      {"same face under another id", [](StyleFormatRecord& r) { r.JapaneseFont = 2; }, true},
      {"another face", [](StyleFormatRecord& r) { r.JapaneseFont = 3; }, false},
      {"unknown font", [](StyleFormatRecord& r) { r.JapaneseFont = 9; }, false},
      {"ids outside the table compare as numbers", [](StyleFormatRecord& r) { r.RomanFont = 0xFFFE; }, false},
      {"unit code", [](StyleFormatRecord& r) { r.TabUnit = 1; }, false},
  };
  format_.JapaneseFont = 1;
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the changes from adding up, so a result depends on that one
    // field alone.
    StyleFormatRecord other = format_;
    c.change(other);
    EXPECT_EQ(CompareStyleFormats(format_, other, control_->GetFontTable()), c.equal) << c.name;
  }
}

TEST_F(StyleCompareTest, CopiesTakeExtByte1FromWordwrap) {
  format_.Wordwrap = 0;
  format_.ExtByte1 = 1;
  StyleFormatRecord copy{};
  CopyStyleFormatRecord(copy, format_);
  // The source holds 1, but the copy gets the Wordwrap value 0. Comparison ignores ExtByte1, so
  // source and copy still count as equal.
  EXPECT_EQ(copy.ExtByte1, 0);
  EXPECT_TRUE(CompareStyleFormats(format_, copy, control_->GetFontTable()));
  CopyStyleFormatRecord(format_, format_);
  EXPECT_EQ(format_.ExtByte1, 1);  // a copy onto itself changes nothing

  auto page = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*page, true, true, true);
  page->Attrs.Wordwrap = 0;
  auto pageCopy = std::make_unique<PageStyleRecord>();
  CopyListPageStyleRecord(*pageCopy, *page);
  EXPECT_EQ(pageCopy->Attrs.ExtByte1, 0);
}

TEST_F(StyleCompareTest, ListPageStyleRules) {
  auto a = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*a, true, true, true);
  struct Case {
    const char* name;
    void (*change)(PageStyleRecord&);
    // These rules differ from those for document page styles further down: here decoration entry 0
    // is ignored, and the printer block counts by its printer, so a change from one paper to
    // another on the same printer leaves the records equal.
    bool equal;
  } cases[] = {
      {"decoration entry 0", [](PageStyleRecord& r) { r.Decorations[0].Distance = 1; }, true},
      {"decoration entry 1", [](PageStyleRecord& r) { r.Decorations[1].Distance = 1; }, false},
      {"entry font, other face", [](PageStyleRecord& r) { r.Decorations[4].RomanFont = 2; }, false},
      {"paper of the same printer",
       [](PageStyleRecord& r) {
         platform::SetPaper(std::span<std::uint8_t, kPrinterBlockSize>(r.PrinterBlock), u"Mavo PDF", u"B5", 13);
       },
       true},
      {"another printer",
       [](PageStyleRecord& r) {
         platform::SetPaper(std::span<std::uint8_t, kPrinterBlockSize>(r.PrinterBlock), u"Other", u"A4", 9);
       },
       false},
      {"series", [](PageStyleRecord& r) { r.PageSeries[9] = 1; }, false},
      {"format part font, other face", [](PageStyleRecord& r) { r.FormatPart.KanaFont = 3; }, false},
  };
  // Set before the copies are made, so that the case which changes this id to 2 compares two
  // different faces.
  a->Decorations[4].RomanFont = 3;
  for (const Case& c : cases) {
    auto b = std::make_unique<PageStyleRecord>(*a);
    c.change(*b);
    EXPECT_EQ(CompareListPageStyles(*a, *b, control_->GetFontTable()), c.equal) << c.name;
  }
}

// Two document page styles whose entry-0 texts live in stores the test makes.
class DocumentStyleCompareTest : public StyleCompareTest {
 protected:
  void SetUp() override {
    StyleCompareTest::SetUp();
    // The cache is set up before the first store is created, and TearDown goes the other way:
    // store contents first, then the cache.
    InitTextWindowCache();
    ASSERT_TRUE(owner_.table.CreateInitialStores());
    InitPageStyleRecord(*a_, true, true, true);
    a_->Decorations[0].StoreNumber = MakeStore(u"Page 1");
    *b_ = *a_;
    // Replaces the number copied from the first record. With a shared store number the two would
    // count as equal without their texts being compared.
    b_->Decorations[0].StoreNumber = MakeStore(u"Page 1");
  }
  void TearDown() override {
    owner_.table.DestroyContents();
    DeleteTextWindowCache();
    StyleCompareTest::TearDown();
  }

  std::uint16_t MakeStore(const std::u16string& text) {
    CTextStore* store = nullptr;
    std::uint16_t number = 0;
    EXPECT_TRUE(owner_.table.CreateStore(2, number, store));
    // The insert has to report the full number of units; a shorter text would make later
    // comparisons differ for the wrong reason.
    EXPECT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    return number;
  }
  CTextStore* Store(const DocumentPageStyleRecord& r) {
    CTextStore* store = nullptr;
    EXPECT_TRUE(owner_.table.FindStore(r.Decorations[0].StoreNumber, store));
    return store;
  }
  bool Equal() { return CompareDocumentPageStyles(*a_, *b_, &fonts_, &owner_.table); }

  testing::TestOwner owner_;
  std::unique_ptr<DocumentPageStyleRecord> a_ = std::make_unique<DocumentPageStyleRecord>();
  std::unique_ptr<DocumentPageStyleRecord> b_ = std::make_unique<DocumentPageStyleRecord>();
};

TEST_F(DocumentStyleCompareTest, FieldRules) {
  struct Case {
    const char* name;
    void (*change)(DocumentPageStyleRecord&);
    // Decoration entry 0 counts here and so does the paper, unlike in list page styles. Store
    // numbers as such do not: changing TenthStore or the number in entry 5 has no effect, and for
    // entry 0 it is the text behind the number that is compared.
    bool equal;
  } cases[] = {
      {"nothing", [](DocumentPageStyleRecord&) {}, true},
      {"ExtByte1", [](DocumentPageStyleRecord& r) { r.ExtByte1 = 0; }, true},
      {"tab position past the count", [](DocumentPageStyleRecord& r) { r.TabPositions[5] = 1; }, true},
      {"document tab past the count", [](DocumentPageStyleRecord& r) { r.DocTabPositions[0] = 1; }, true},
      {"document font, same face", [](DocumentPageStyleRecord& r) { r.JapaneseFont = 2; }, true},
      {"document font, other face", [](DocumentPageStyleRecord& r) { r.JapaneseFont = 3; }, false},
      {"tenth store number", [](DocumentPageStyleRecord& r) { r.TenthStore = 40; }, true},
      {"store number of entry 5", [](DocumentPageStyleRecord& r) { r.Decorations[5].StoreNumber = 41; }, true},
      {"decoration entry 0", [](DocumentPageStyleRecord& r) { r.Decorations[0].Distance = 1; }, false},
      {"decoration entry 8", [](DocumentPageStyleRecord& r) { r.Decorations[8].DecoSwitch2 = 1; }, false},
      {"footnote font, other face", [](DocumentPageStyleRecord& r) { r.FormatPart.RomanFont = 3; }, false},
      {"line-break list", [](DocumentPageStyleRecord& r) { r.LineEndForbidden[0] = u'x'; }, false},
      {"paper of the same printer",
       [](DocumentPageStyleRecord& r) {
         platform::SetPaper(std::span<std::uint8_t, kPrinterBlockSize>(r.PrinterBlock), u"Mavo PDF", u"B5", 13);
       },
       false},
      {"page value", [](DocumentPageStyleRecord& r) { r.PageValue13 = 5; }, false},
  };
  // Both ids start at face 1, so that 2 stands for the same face and 3 for another one in the
  // cases.
  a_->JapaneseFont = 1;
  a_->FormatPart.RomanFont = 1;
  for (const Case& c : cases) {
    auto b = std::make_unique<DocumentPageStyleRecord>(*a_);
    // The copy would otherwise share the first record's store. Its own store with the same text
    // makes each case go through the text comparison too.
    b->Decorations[0].StoreNumber = b_->Decorations[0].StoreNumber;
    c.change(*b);
    EXPECT_EQ(CompareDocumentPageStyles(*a_, *b, &fonts_, &owner_.table), c.equal) << c.name;
  }
}

TEST_F(DocumentStyleCompareTest, EntryZeroTextsCompareByUnitsAndRecords) {
  EXPECT_TRUE(Equal());  // two stores with the same text

  const char16_t x = u'X';
  // Index 2 of "Page 1" is the g, so the text becomes "PaXe 1". Writing the g back must restore
  // equality, which shows that the content decides and not the edit.
  ASSERT_EQ(Store(*b_)->WriteUnits(2, 1, &x), 1);
  EXPECT_FALSE(Equal());
  ASSERT_EQ(Store(*b_)->WriteUnits(2, 1, u"g"), 1);
  ASSERT_TRUE(Equal());

  // The units are the same here and the attribute record of the first character differs, which is
  // enough to make the texts unequal. Giving the other store the same record makes them equal
  // again.
  CharAttr bold = testing::RecordFor(7);
  ASSERT_EQ(Store(*b_)->WriteCharAttrs(0, 1, &bold), 1);
  EXPECT_FALSE(Equal());
  ASSERT_EQ(Store(*a_)->WriteCharAttrs(0, 1, &bold), 1);
  ASSERT_TRUE(Equal());

  // Index 6 is the end of the text, so the first six units still match and the length, 7 against
  // 6, makes the difference.
  ASSERT_EQ(Store(*b_)->InsertUnitsDefault(6, 1, u"!"), 1);
  EXPECT_FALSE(Equal());
}

TEST_F(DocumentStyleCompareTest, DifferenceInALaterRunCounts) {
  // 600 units split into runs of 256, 256 and 88. Index 598 lies in the short last run, so a
  // comparison that ended after the first run or skipped the remainder would miss it.
  const std::u16string longText(600, u'a');
  a_->Decorations[0].StoreNumber = MakeStore(longText);
  b_->Decorations[0].StoreNumber = MakeStore(longText);
  EXPECT_TRUE(Equal());
  ASSERT_EQ(Store(*b_)->WriteUnits(598, 1, u"b"), 1);  // in the third run of 256
  EXPECT_FALSE(Equal());
}

TEST_F(DocumentStyleCompareTest, StoresThatCannotBeReadMakeThemUnequal) {
  // Without a store table only the same store is known to hold the same text.
  EXPECT_FALSE(CompareDocumentPageStyles(*a_, *b_, &fonts_, nullptr));
  EXPECT_FALSE(CompareDocumentPageStyles(*a_, *b_, control_->GetFontTable(), control_->GetTextStoreTable()));  // the control has no document yet
  // Equal numbers mean the same store, so the answer is true even without a table to read from.
  b_->Decorations[0].StoreNumber = a_->Decorations[0].StoreNumber;
  EXPECT_TRUE(CompareDocumentPageStyles(*a_, *b_, &fonts_, nullptr));

  b_->Decorations[0].StoreNumber = 90;  // no such store
  EXPECT_FALSE(Equal());
  // kNoTextStore matches only itself: against a real store the records are unequal, and once both
  // hold it they are equal with nothing to read.
  b_->Decorations[0].StoreNumber = kNoTextStore;
  EXPECT_FALSE(Equal());
  a_->Decorations[0].StoreNumber = kNoTextStore;
  EXPECT_TRUE(Equal());
}

// An id of 0xFFFF leaves its slot as it was, and the second slot keeps its 2 whatever the change
// says. In {7, 8, 0xFFFE, 0xFFFD} the third slot takes the first one's 7, and the fourth takes the
// third slot after its own change, so it becomes 7 and not the old 3. 0x8001 is stored as a plain
// id, so a set high bit alone does not make a code.
TEST(FontIdMergeTest, ChangeCodesPickWhereEachIdComesFrom) {
  struct Case {
    std::uint16_t change[4];
    std::uint16_t expected[4];
  } cases[] = {
      {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {1, 2, 3, 4}},
      {{7, 8, 0xFFFF, 0xFFFF}, {7, 2, 3, 4}},
      {{7, 8, 0xFFFE, 0xFFFD}, {7, 2, 7, 7}},
      {{0xFFFF, 8, 9, 0xFFFE}, {1, 2, 9, 4}},
      {{0xFFFF, 8, 0xFFFF, 0xFFFD}, {1, 2, 3, 3}},
      {{5, 8, 6, 0x8001}, {5, 2, 6, 0x8001}},
  };
  for (const Case& c : cases) {
    std::uint16_t ids[4] = {1, 2, 3, 4};
    MergeFontIdChange(ids, c.change);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ids[i], c.expected[i]) << i;
  }
}

TEST(StyleDefaultsTest, DocumentBuiltInAndCodecBaseAreKeptApart) {
  auto doc = std::make_unique<DocumentPageStyleRecord>();
  InitPageStyleRecord(*doc, true, true, true);
  EXPECT_EQ(doc->PageWidth, 21000);
  EXPECT_EQ(doc->PageHeight, 29700);
  EXPECT_EQ(doc->PageCode, 0);
  EXPECT_EQ(doc->CharSize, 370);
  EXPECT_EQ(doc->PageMargins[0], 3000);
  EXPECT_EQ(doc->PageValue11, 40);
  EXPECT_EQ(doc->FormatPart.CharSize, 353);
  EXPECT_EQ(doc->Decorations[5].Distance, 1365);
  EXPECT_EQ(doc->LineStartForbidden[0], u'\u3001');
  EXPECT_EQ(doc->LineStartForbidden[26], u'\uFF9F');
  // The lists end with a zero unit: 27 characters fill indexes 0 to 26 here, and the line-end list
  // holds 13.
  EXPECT_EQ(doc->LineStartForbidden[27], u'\0');
  EXPECT_EQ(doc->LineEndForbidden[12], u'\uFF62');
  EXPECT_EQ(doc->LineEndForbidden[13], u'\0');
  platform::PaperInfo paper;
  EXPECT_TRUE(platform::GetPaperInfo(std::span<const std::uint8_t, kPrinterBlockSize>(doc->PrinterBlock), paper));

  // Starting from a filled record shows which fields the base overwrites: the margin goes from
  // 3000 to 3200 and CharSize from 370 to 353, while the marker 77 in entry 3 survives. A caller
  // that needs entries 1 to 8 defined has to fill them itself.
  auto base = std::make_unique<DocumentPageStyleRecord>(*doc);
  base->Decorations[3].Distance = 77;
  InitDocumentPageStyleBase(*base);
  EXPECT_EQ(base->Decorations[3].Distance, 77);  // entries 1 to 8 untouched
  EXPECT_EQ(base->Decorations[0].Distance, 500);
  EXPECT_EQ(base->PageMargins[0], 3200);
  EXPECT_EQ(base->PageValue11, 0);
  EXPECT_EQ(base->CharSize, 353);
  EXPECT_EQ(base->TabPairValue, 4);
  EXPECT_EQ(base->IndentKind, 0);
  EXPECT_EQ(base->HangingMode, 1);
  EXPECT_EQ(base->FormatPart.CharSize, kUnsetInt);

  // Unset document defaults: decorations keep their codes with unset formats.
  InitPageStyleRecord(*doc, true, false, false);
  EXPECT_EQ(doc->Decorations[1].Distance, 2000);
  EXPECT_EQ(doc->Decorations[3].PlacementCode, 3);
  EXPECT_EQ(doc->Decorations[3].Distance, 0);
  EXPECT_EQ(doc->Decorations[0].CharSize, kUnsetInt);
  EXPECT_EQ(doc->FormatPart.LineLength, 0x8000);
}

TEST(StyleDefaultsTest, StyleFormatAndListPageSets) {
  StyleFormatRecord unset;
  // The -1 is the expected answer and no sign of failure: the record is filled and compared below.
  EXPECT_EQ(InitStyleFormatRecord(unset), -1);
  StyleFormatRecord base;
  InitStyleFormatCodecBase(base);
  EXPECT_EQ(unset.CharSizeUnit, 2);
  EXPECT_EQ(base.CharSizeUnit, 0);
  // CharSizeUnit is the one field in which the two sets differ, 2 against 0. A record fresh from
  // InitStyleFormatRecord therefore does not match the codec base, and the encoder writes a group
  // for that field.
  unset.CharSizeUnit = 0;
  EXPECT_EQ(unset, base);
  EXPECT_EQ(base.ShadowColor, -1);
  // The cast gives -32768. The bare literal 0x8000 is the int 32768 and would not match a signed
  // 16-bit value.
  EXPECT_EQ(base.BaseShift, static_cast<std::int16_t>(0x8000));

  auto list = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*list, true, false, false);
  // The 9 and the 1 are markers set between the two calls. They survive the second one, so its
  // result depends on what the record held before.
  list->PageUnits[0] = 9;
  list->PageSwitch = 1;
  InitListPageStyleRecord(*list, false, false, false);
  EXPECT_EQ(list->PageUnits[0], 9);  // the unset page part keeps unit codes and the switch
  EXPECT_EQ(list->PageSwitch, 1);
  EXPECT_EQ(list->PageWidth, kUnsetInt);
  EXPECT_EQ(list->PageValue3, -1);

  auto codecBase = std::make_unique<PageStyleRecord>();
  // Unlike the unset page part above, this base sets the unit codes and the switch itself.
  InitListPageStyleCodecBase(*codecBase);
  EXPECT_EQ(codecBase->PageUnits[2], 2);
  EXPECT_EQ(codecBase->PageSwitch, 0);
  EXPECT_EQ(codecBase->Decorations[0].Distance, 500);
  EXPECT_EQ(codecBase->Decorations[0].OnFlag, 0);
  EXPECT_EQ(codecBase->Attrs.CharSize, kUnsetInt);
}

}  // namespace
}  // namespace mavo::ovmavo
