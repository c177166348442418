/*
 * Covers a table of strings that each carry a number: after Init has accepted an owner, a lookup
 * either reports the number kept with a known string or adds the string with number 0.
 */
#include <gtest/gtest.h>

#include "editor-control/attributes/string_link_table.h"
#include "editor-control/textstore/tests/test_owner.h"

namespace mavo::ovmavo {
namespace {

TEST(StringLinkTable, LookupAddsANewStringWithValueZeroAndFindsAKnownOne) {
  testing::TestOwner owner;
  CStringLinkTable links;
  ASSERT_FALSE(links.Init(nullptr));
  ASSERT_TRUE(links.Init(&owner));
  const std::uint16_t known = links.AddString({42, u"http://a"});
  ASSERT_NE(known, 0);

  // The 7 passed in is replaced by 42, taken from the entry with the same text.
  CStringLinkTable::StringRecord lookup{7, u"http://a"};
  ASSERT_TRUE(links.LookupString(lookup));
  EXPECT_EQ(lookup.value, 42);
  EXPECT_EQ(links.Count(), 1u);

  CStringLinkTable::StringRecord fresh{7, u"http://b"};
  ASSERT_TRUE(links.LookupString(fresh));
  EXPECT_EQ(fresh.value, 0);
  ASSERT_EQ(links.Count(), 2u);
  // Numbers are given out in sequence, so the second string sits at known + 1.
  const CStringLinkTable::StringRecord* added = links.GetString(known + 1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text, u"http://b");
  EXPECT_EQ(added->value, 0);

  EXPECT_TRUE(links.FindOrAddString({9, u"http://b"}));
  EXPECT_EQ(links.Count(), 2u);
  EXPECT_TRUE(links.FindOrAddString({9, u"http://c"}));
  // The 9 passed in is not stored; a new string starts at 0.
  EXPECT_EQ(links.GetString(known + 2)->value, 0);
  links.ClearStrings();
  EXPECT_EQ(links.Count(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
