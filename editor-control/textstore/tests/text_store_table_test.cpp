/*
 * Checks how a CTextStoreTable makes, numbers, finds, removes and walks its stores, using the
 * table inside a TestOwner. Each test sets up the text window cache and the initial stores before
 * it asks for more.
 */
#include "editor-control/textstore/text_store_table.h"

#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_elements.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

TEST(TextStoreTableTest, FootnoteStoreIsMadeOnFirstUseWithItsElement) {
  InitTextWindowCache();
  testing::TestOwner owner;
  ASSERT_TRUE(owner.table.CreateInitialStores());
  CTextStore* found = nullptr;
  EXPECT_FALSE(owner.table.FindStore(1, found));
  CTextStore* footnotes = nullptr;
  // FindStore only looks, whereas GetStore makes store 1 when it is absent. The later call must
  // return the same pointer and not a second store.
  ASSERT_TRUE(owner.table.GetStore(1, footnotes));
  EXPECT_EQ(footnotes->Owner(), &owner);
  CTextElements elements(footnotes);
  EXPECT_EQ(elements.GetElementType(0), 15);
  std::uint32_t flags = 0;
  ASSERT_TRUE(elements.GetElementFlags(0, flags));
  EXPECT_EQ(flags, 0x300D87u);
  const std::int32_t part = elements.FindPart(0, 1);
  ASSERT_GE(part, 0);
  char16_t text[4];
  // The text begins after the seven units of the part's open tag.
  ASSERT_EQ(footnotes->ReadUnits(part + 7, 4, text), 4);
  EXPECT_EQ(std::u16string(text, 4), u"Note");
  CTextStore* again = nullptr;
  ASSERT_TRUE(owner.table.GetStore(1, again));
  EXPECT_EQ(again, footnotes);
  DeleteTextWindowCache();
}

TEST(TextStoreTableTest, NumbersAreTheSmallestFree) {
  InitTextWindowCache();
  testing::TestOwner owner;
  ASSERT_TRUE(owner.table.CreateInitialStores());
  CTextStore* s = nullptr;
  std::uint16_t n = 0;
  owner.table.GetStore(1, s);
  ASSERT_TRUE(owner.table.CreateStore(0, n, s));
  ASSERT_TRUE(owner.table.CreateStore(0, n, s));
  // The initial store has 0 and GetStore made 1, so the two new ones get 2 and 3. Once 2 is
  // removed it is given out again before 4.
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(owner.table.RemoveStore(2));
  ASSERT_TRUE(owner.table.CreateStore(0, n, s));
  EXPECT_EQ(n, 2);
  // Secondary stores count from 0x8000 in a range of their own, and are made with undo recording
  // off.
  for (std::uint16_t expected : {0x8000, 0x8001}) {
    ASSERT_TRUE(owner.table.CreateStore(CTextStoreTable::kSecondaryKind, n, s));
    EXPECT_EQ(n, expected);
    EXPECT_EQ(s->Flags() & CTextStore::kFlagRecordUndo, 0);
  }
  ASSERT_TRUE(owner.table.RemoveStore(0x8000));
  EXPECT_FALSE(owner.table.FindStore(0x8000, s));
  std::size_t it = 0;
  int stores = 0;
  // it carries the place in the table from call to call; a null pointer ends the walk.
  for (CTextStore* p = owner.table.FirstStore(it); p; p = owner.table.NextStore(it)) ++stores;
  EXPECT_EQ(stores, 5);  // 0, 1, 2, 3 and 0x8001
  DeleteTextWindowCache();
}

}  // namespace
}  // namespace mavo::ovmavo
