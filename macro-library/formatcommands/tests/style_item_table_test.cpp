// The style formats' item table as data: SetStyleItem's 51 parameters, the
// property each is copied from, and the detail dialog's key of each.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "macro-library/formatcommands/style_format_commands.h"

namespace mavo::mavolib {
namespace {

TEST(StyleItemTable, EveryItemHasItsOwnDetailKeyAndNoneTakesAUnitNameOrSwitchKey) {
  ASSERT_EQ(std::size(kStyleItems), 51u);
  // Written out from the dialog's layout: the keys the items skip are the
  // units, the name and the switch.
  const std::int32_t keys[] = {1,  3,  4,  5,  6,  7,  9,  10, 12, 13, 14, 15, 16, 18, 17, 19, 20,
                               21, 23, 24, 25, 26, 27, 28, 29, 22, 30, 31, 32, 33, 34, 35, 36, 37,
                               38, 39, 41, 42, 43, 44, 45, 46, 47, 49, 50, 51, 52, 53, 54, 55, 59};
  std::set<std::int32_t> seen;
  for (std::size_t i = 0; i < std::size(kStyleItems); ++i) {
    EXPECT_EQ(kStyleItems[i].detailKey, keys[i]) << i;
    EXPECT_TRUE(seen.insert(kStyleItems[i].detailKey).second);
  }
  std::set<std::int32_t> others{kDetailNameKey, kDetailNoRecordKey};
  for (const StyleUnitRow& unit : kStyleUnits) others.insert(unit.detailKey);
  EXPECT_EQ(others, (std::set<std::int32_t>{2, 8, 11, 40, 48, 56, 57, 58, 200}));
  for (const std::int32_t key : others) EXPECT_EQ(seen.count(key), 0u) << key;
}

TEST(StyleItemTable, TheSourcePropertiesDifferFromTheItemsOnlyWhereTheMembersNameThemOtherwise) {
  const std::set<std::u16string> renamed{u"Size",         u"Adjustment",  u"VRatio",    u"HRatio",
                                         u"JapaneseFont", u"KanaFont",    u"RomanFont", u"NumericFont",
                                         u"Rotate",       u"RelIndentEndShirt"};
  for (const StyleItemRow& row : kStyleItems) {
    EXPECT_EQ(std::u16string(row.item) == row.source, renamed.count(row.item) == 0) << row.detailKey;
  }
  EXPECT_EQ(std::u16string(kStyleItems[35].item), u"RelIndentEndShirt");
  EXPECT_EQ(std::u16string(kStyleItems[35].source), u"RelIndentEndShift");
}

}  // namespace
}  // namespace mavo::mavolib
