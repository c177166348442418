// Date and time fields of older records, made straight in a store.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

class InsertInStoreTest : public testing::TextPartFixture {};

TEST_F(InsertInStoreTest, OlderDateAndTimeRecordsBecomeFieldsThatShowTheirValue) {
  const CFieldValueFormatter::Now now{{1998, 1, 5}, {9, 5, 3}};
  const struct {
    int recordKind;
    std::uint16_t kind;
    const char16_t* shown;
    const char16_t* keyWord;
    bool followsClock;
  } cases[] = {
      {2, 51, u"98/01/05", u"%D", true},
      {4, 52, u"09:05", u"%T", true},
      {1, 51, u"00/00/00", u"%D", false},  // the last printing is not known
      {3, 52, u"00:00", u"%T", false},
  };
  for (const auto& c : cases) {
    const std::int32_t before = mainText()->Count();
    std::int32_t length = -1;
    bool followsClock = !c.followsClock;
    ASSERT_EQ(InsertInStore(*mainText(), 0, c.recordKind, now, length, followsClock), 1) << c.recordKind;
    EXPECT_EQ(mainText()->Count() - before, length);
    EXPECT_EQ(followsClock, c.followsClock);
    CElementEditor editor(mainText(), &model());
    ASSERT_TRUE(editor.IsElementAt(0));
    EXPECT_EQ(editor.GetElementType(0), c.kind);
    EXPECT_EQ(editor.GetElementSubtype(0), 0);
    std::uint32_t flags = 0;
    ASSERT_TRUE(editor.GetElementFlags(0, flags));
    EXPECT_EQ(flags, 0x0198000Fu);
    std::u16string shown, keyWord;
    ASSERT_GE(editor.GetPartText(0, 0, shown), 0);
    ASSERT_GE(editor.GetPartText(0, 1, keyWord), 0);
    EXPECT_EQ(shown, c.shown) << c.recordKind;
    EXPECT_EQ(keyWord, c.keyWord);
  }
  for (int other : {0, 5, -1}) {
    std::int32_t length = -1;
    bool followsClock = true;
    const std::int32_t before = mainText()->Count();
    EXPECT_EQ(InsertInStore(*mainText(), 0, other, now, length, followsClock), 0) << other;
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(followsClock);
    EXPECT_EQ(mainText()->Count(), before);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
