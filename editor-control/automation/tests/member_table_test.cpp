#include <gtest/gtest.h>

#include "editor-control/automation/member_table.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::automation {
namespace {

using namespace platform;

constexpr UvraEntry kAnyEntry{nullptr, &kMin0, &kNoParams, kTypesAny};

// A collection's table: its enumerator at -4, three numbers it does not use,
// then its item at 0 and the rest from 1; the longest name any class has.
constexpr MemberSpec kCollectionSpecs[] = {
    {u"_NEWENUM", &kAnyEntry, nullptr, kUvraKindProperty},
    {},
    {},
    {},
    {u"ITEM", &kAnyEntry, nullptr, kUvraKindMethod},
    {u"COUNT", &kAnyEntry, nullptr, kUvraKindProperty},
    {u"APLIB_TBXCHANGECTRLTABLE_LISTCAPTION", &kAnyEntry, nullptr, kUvraKindMethod},
};
constexpr IID kCollectionIid{0x11111111, 0x2222, 0x3333, {0, 1, 2, 3, 4, 5, 6, 7}};
using Collection = MemberClass<kCollectionSpecs, kCollectionIid, kNoSpecialMembers, -4>;

TEST(MemberTable, AClassMayNumberFromBelowOneAndHoldEmptyRecordsNoIndexNames) {
  const UvraClassInfo& info = Collection::info;
  EXPECT_EQ(info.base, -4);
  EXPECT_EQ(info.memberCount, 7u);
  ASSERT_EQ(info.indexCount, 4u);
  const struct {
    const char16_t* name;
    std::int32_t number;
  } cases[] = {{u"_NewEnum", -4}, {u"Item", 0}, {u"count", 1}, {u"aplib_tbxchangectrltable_listcaption", 2}};
  for (const auto& c : cases) {
    const std::int32_t number = UvraFindMember(info, c.name);
    EXPECT_EQ(number, c.number);
    UvraMemberView view;
    ASSERT_TRUE(UvraMemberOf(info, number, view));
    // Each index entry's number less the first number is its record's place.
    EXPECT_EQ(view.name, info.members[number - info.base].name);
  }
  for (std::int32_t empty = -3; empty <= -1; ++empty) {
    UvraMemberView view;
    EXPECT_FALSE(UvraMemberOf(info, empty, view)) << empty;
    EXPECT_EQ(info.members[empty - info.base].name, nullptr);
  }
  UvraMemberView past;
  EXPECT_FALSE(UvraMemberOf(info, 3, past));
  EXPECT_FALSE(UvraMemberOf(info, -5, past));
}

// The longest name leaves room for its terminator; one character more does not fit.
TEST(MemberTable, NamesUpToThirtySixCharactersFit) {
  constexpr MemberSpec fits[] = {{u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", &kAnyEntry, nullptr, kUvraKindMethod}};
  constexpr MemberSpec tooLong[] = {{u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789A", &kAnyEntry, nullptr, kUvraKindMethod}};
  constexpr MemberSpec emptyWithEntry[] = {{u"A", &kAnyEntry, nullptr, 0}, {u"", &kAnyEntry, nullptr, 0}};
  constexpr MemberSpec allEmpty[] = {{}, {}};
  static_assert(NamesFit(fits));
  static_assert(!NamesFit(tooLong));
  static_assert(!NamesFit(emptyWithEntry));
  static_assert(!NamesFit(allEmpty));
  EXPECT_EQ(kLongestMemberName, 37u);
}

}  // namespace
}  // namespace mavo::automation
