/*
 * Checks the name hash, the compile-time name records and the two lookups over a class table. The
 * hash cases feed both the value test and the ordering test, and the lookups share kClass, a small
 * table whose index, members and stock record must agree with one another. A name goes through the
 * index to a member number, and a number goes to a member or stock record.
 */
#include "platform/macro/uvra_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

struct HashCase {
  std::u16string name;
  std::uint32_t hash;
};

// Worked by hand: low bytes summed per accumulator (position mod 4) without
// carry, then the length added with carry.
const HashCase kHashCases[] = {
    {u"X", 0x00000059},
    {u"ADD", 0x00444444},
    {u"PANES", 0x454E41A8},
    {u"COUNT", 0x4E554F9C},
    {u"ZZZZZ", 0x5A5A5AB9},                        // b0 = 0x5A + 0x5A
    {u"SCROLLNEXT", 0x94A0E401},                   // 0x94A0E3F7 + 10 carries into byte 1
    {u"XOVSTOCKPRINTERINFORMATION", 0xD0D70A54},  // every accumulator wraps
    {u"\u3042", 0x00000043},                       // only the low byte counts
};

// For ADD the accumulators hold 0x41, 0x44, 0x44 and 0, which reads 0x00444441; adding the length
// 3 gives 0x00444444.
TEST(UvraNameHash, MatchesHandComputedValues) {
  for (const auto& c : kHashCases) {
    EXPECT_EQ(UvraNameHash(c.name), c.hash) << std::string(c.name.begin(), c.name.end());
  }
}

TEST(UvraNameHash, IgnoresCaseOfLatinLetters) {
  EXPECT_EQ(UvraNameHash(u"panes"), 0x454E41A8u);
  EXPECT_EQ(UvraNameHash(u"ScrollNext"), 0x94A0E401u);
}

TEST(UvraNameHash, SignedOrderPutsTopBitHashesFirst) {
  std::vector<std::u16string> names;
  for (const auto& c : kHashCases) names.push_back(c.name);
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return UvraSortKey(UvraNameHash(a)) < UvraSortKey(UvraNameHash(b));
  });
  // 0x94A0E401 and 0xD0D70A54 are negative when read as signed, so they come before 0x00000043,
  // the smallest positive hash here.
  const std::vector<std::u16string> expected = {u"SCROLLNEXT", u"XOVSTOCKPRINTERINFORMATION", u"\u3042", u"X",
                                                u"ADD",        u"PANES",                      u"COUNT",  u"ZZZZZ"};
  EXPECT_EQ(names, expected);
}

TEST(UvraName, RecordHoldsUpperCaseNameCountAndNul) {
  constexpr auto name = MakeUvraName(u"xovCount");
  // 8 bytes of head and 9 characters of 2 bytes make 26, which the alignment rounds up to 32.
  static_assert(sizeof(name) % 8 == 0);
  EXPECT_EQ(name.head.count, 9u);
  EXPECT_EQ(name.head.View(), u"XOVCOUNT");
  EXPECT_EQ(name.head.Text()[8], u'\0');
  EXPECT_EQ(name.head.hash, UvraNameHash(u"XOVCOUNT"));
}

// A class with base 1: SCROLLNEXT 1, PANES 2, COUNT 3, and the stock member
// BORDERSTYLE with DISPID -504.
constexpr auto kScrollNext = MakeUvraName(u"ScrollNext");
constexpr auto kPanes = MakeUvraName(u"Panes");
constexpr auto kCount = MakeUvraName(u"Count");
constexpr auto kBorder = MakeUvraName(u"BorderStyle");
// A record's number is its position plus the base, so reordering these rows renumbers the members
// and the index has to follow.
constexpr UvraMember kMembers[] = {
    {&kScrollNext.head, 0, nullptr, nullptr, kUvraKindMethod},
    {&kPanes.head, 0, nullptr, nullptr, kUvraKindProperty},
    {&kCount.head, 0, nullptr, nullptr, kUvraKindProperty},
};
constexpr UvraStockMember kStock[] = {{-504, &kBorder.head, 0, nullptr, nullptr, kUvraKindProperty}};
// BORDERSTYLE hashes to 0x98EAEDEB, between SCROLLNEXT and PANES.
constexpr UvraIndexEntry kIndex[] = {
    {&kScrollNext.head, 1},
    {&kBorder.head, -504},
    {&kPanes.head, 2},
    {&kCount.head, 3},
};
// Equal hashes fail this check too, as it wants strictly rising keys.
static_assert(UvraIndexIsSorted(kIndex));
constexpr std::int32_t kSpecial[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
constexpr UvraClassInfo kClass{nullptr, 1, kIndex, 4, kSpecial, kUvraSpecialCount, kMembers, 3, kStock, 1};

TEST(UvraFindMember, FindsEveryIndexedNameInAnyCase) {
  EXPECT_EQ(UvraFindMember(kClass, u"ScrollNext"), 1);
  EXPECT_EQ(UvraFindMember(kClass, u"PANES"), 2);
  EXPECT_EQ(UvraFindMember(kClass, u"count"), 3);
  EXPECT_EQ(UvraFindMember(kClass, u"borderstyle"), -504);
}

TEST(UvraFindMember, UnknownNamesAnswerMinusOne) {
  EXPECT_EQ(UvraFindMember(kClass, u"Nothing"), kUvraNoMember);
  EXPECT_EQ(UvraFindMember(kClass, u""), kUvraNoMember);
  // Same hash as PANES, other characters.
  EXPECT_EQ(UvraNameHash(u"SANEP"), UvraNameHash(u"PANES"));
  // Characters 0 and 4 share an accumulator, so swapping P and S keeps the sum 0xA3; only
  // comparing the text tells the names apart.
  EXPECT_EQ(UvraFindMember(kClass, u"SANEP"), kUvraNoMember);
}

TEST(UvraMemberOf, NumberSelectsTablePositionFromTheBase) {
  UvraMemberView v;
  EXPECT_FALSE(UvraMemberOf(kClass, 0, v));  // base 1: no member 0
  ASSERT_TRUE(UvraMemberOf(kClass, 1, v));
  EXPECT_EQ(v.name, &kScrollNext.head);
  ASSERT_TRUE(UvraMemberOf(kClass, 3, v));
  EXPECT_EQ(v.name, &kCount.head);
  EXPECT_FALSE(UvraMemberOf(kClass, 4, v));
  ASSERT_TRUE(UvraMemberOf(kClass, -504, v));
  EXPECT_EQ(v.name, &kBorder.head);
  EXPECT_FALSE(UvraMemberOf(kClass, -1, v));

  // A copy with another base over the same tables: number 0 now leads to position 0.
  UvraClassInfo zeroBase = kClass;
  zeroBase.base = 0;
  ASSERT_TRUE(UvraMemberOf(zeroBase, 0, v));
  EXPECT_EQ(v.name, &kScrollNext.head);
}

}  // namespace
}  // namespace mavo::platform
