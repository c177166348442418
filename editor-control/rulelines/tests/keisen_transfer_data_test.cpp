// The ruled-line row a fragment's transfer object keeps: sizing, the line
// queries by mask, and a line's row read from the text store.

#include "editor-control/rulelines/keisen_transfer_data.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Covers the row in three states: fresh, sized by Resize and filled by hand, and loaded from a
// store paragraph. The tests write flag words straight through Flags() and then query them by
// position and mask, so each answer is checked against known bits. The last test takes the whole
// route instead: SetParagraphText writes the flags and Load reads them back.
TEST(KeisenTransferData, AnEmptyRowAnswersFalseEverywhere) {
  CKeisenTransferData row;
  EXPECT_EQ(row.Count(), 0);
  EXPECT_EQ(row.Flags(), nullptr);
  for (int mask : {1, 2, 3}) {
    EXPECT_FALSE(row.HasVertical(0, mask));
    EXPECT_FALSE(row.HasHorizontal(0, mask));
  }
}

TEST(KeisenTransferData, ResizingKeepsOrRenewsTheArraysAndAlwaysClearsThem) {
  CKeisenTransferData row;
  ASSERT_EQ(row.Resize(4), 1);
  std::uint16_t* flags = row.Flags();
  ASSERT_NE(flags, nullptr);
  flags[1] = 0x000F;
  // Records() reaches well past the count: index 40 is used with a count of 4.
  row.Records()[40] = 7;
  ASSERT_EQ(row.Resize(4), 1);
  EXPECT_EQ(row.Flags(), flags) << "the same count keeps the arrays";
  EXPECT_EQ(row.Flags()[1], 0) << "and clears them";
  EXPECT_EQ(row.Records()[40], 0);
  ASSERT_EQ(row.Resize(6), 1);
  EXPECT_EQ(row.Count(), 6);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(row.Flags()[x], 0) << x;
  row.Flags()[2] = 0x0004;
  EXPECT_EQ(row.Resize(0), 0) << "count 0 answers 0";
  EXPECT_EQ(row.Count(), 0);
  // Position 2 held 0x0004 just before, so a false answer shows the old flags are gone.
  EXPECT_FALSE(row.HasHorizontal(2, 1)) << "nothing is held";
  EXPECT_EQ(row.Resize(-3), 0);
}

TEST(KeisenTransferData, MasksOneAndTwoAskForTheirSides) {
  CKeisenTransferData row;
  ASSERT_EQ(row.Resize(5), 1);
  row.Flags()[1] = 0x0001;
  row.Flags()[2] = 0x0002;
  row.Flags()[3] = 0x0004;
  // The 0x0030 bits belong to neither query: position 4 answers only horizontal with mask 2.
  row.Flags()[4] = 0x0008 | 0x0030;
  const struct {
    std::int32_t x;
    int mask;
    bool vertical, horizontal;
  } cases[] = {
      {1, 1, true, false},  {1, 2, false, false}, {1, 3, true, false},  {2, 1, false, false}, {2, 2, true, false},
      {3, 1, false, true},  {3, 2, false, false}, {4, 2, false, true},  {4, 1, false, false}, {4, 3, false, true},
      {0, 3, false, false}, {5, 3, false, false}, {-1, 3, false, false}, {1, 0, false, false},
  };
  // Positions 5 and -1 lie outside the row, and mask 0 asks for no side, so all answer false.
  for (const auto& c : cases) {
    EXPECT_EQ(row.HasVertical(c.x, c.mask), c.vertical) << c.x << "/" << c.mask;
    EXPECT_EQ(row.HasHorizontal(c.x, c.mask), c.horizontal) << c.x << "/" << c.mask;
  }
}

TEST(KeisenTransferData, ALinesRowIsReadFromItsRecordAndALineWithoutOneHoldsNothing) {
  CTextStore store(nullptr, 0, false);
  // "abc" and its line feed take positions 0 to 3, so the second line starts at 4.
  ASSERT_EQ(store.InsertUnitsDefault(0, 8, u"abc\ndef\n"), 8);
  const std::u16string flags = {0, 0x0001, 0x0004, 0x0008 | 0x0002, 0};
  ASSERT_EQ(SetParagraphText(store, 4, flags.data(), nullptr, static_cast<std::int32_t>(flags.size())), 1);
  CKeisenTransferData row;
  // Load answers 1 for a line without a row too; only Count tells the two apart.
  ASSERT_EQ(row.Load(store, 0), 1);
  EXPECT_EQ(row.Count(), 0) << "the first line has no row";
  EXPECT_FALSE(row.HasVertical(1, 3));
  ASSERT_EQ(row.Load(store, 4), 1);
  ASSERT_EQ(row.Count(), 5);
  EXPECT_TRUE(row.HasVertical(1, 1));
  EXPECT_TRUE(row.HasHorizontal(2, 1));
  EXPECT_TRUE(row.HasHorizontal(3, 2));
  EXPECT_TRUE(row.HasVertical(3, 2));
  EXPECT_FALSE(row.HasVertical(3, 1));
}

}  // namespace
}  // namespace mavo::ovmavo
