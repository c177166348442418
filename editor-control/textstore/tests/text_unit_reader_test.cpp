#include "editor-control/textstore/text_unit_reader.h"

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

Units Numbered(int n) {
  Units u;
  for (int i = 0; i < n; ++i) u.push_back(static_cast<char16_t>(0x100 + i));
  return u;
}

TEST(TextUnitReaderTest, UnitsComeInOrderThenTheEndUnitForever) {
  for (int length : {0, 5, 128, 300}) {
    auto store = StoreWith(Numbered(length));
    for (int start : {0, length / 2}) {
      CTextUnitReader reader(store.get(), start);
      for (int i = start; i < length; ++i) {
        ASSERT_EQ(reader.PeekUnit(), 0x100 + i) << length << "@" << i;
        ASSERT_EQ(reader.NextUnit(), 0x100 + i) << length << "@" << i;
      }
      for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.NextUnit(), kEndUnit) << length;
    }
  }
  CTextUnitReader none(nullptr, 0);
  EXPECT_EQ(none.NextUnit(), kEndUnit);
  EXPECT_EQ(none.NextUnit(), kEndUnit);
  auto store = StoreWith(Numbered(3));
  CTextUnitReader past(store.get(), 50);
  EXPECT_EQ(past.NextUnit(), kEndUnit);
}

TEST(TextUnitReaderTest, SpansNeverCrossARefill) {
  auto store = StoreWith(Numbered(300));  // 301 units with the end unit
  const struct {
    int skip;  // units read one by one first
    int n;
    int first;  // first unit of the span, or -1 for none
  } cases[] = {
      {0, 128, 0x100},       // the whole first window
      {126, 4, 0x100 + 126}, // refilled from the position
      {0, 129, -1},          // more than a window
      {289, 11, 0x100 + 289},
      {290, 12, -1},         // beyond the end unit
      {300, 1, kEndUnit},
      {0, -1, -1},
  };
  for (const auto& c : cases) {
    CTextUnitReader reader(store.get(), 0);
    for (int i = 0; i < c.skip; ++i) reader.NextUnit();
    const char16_t* span = reader.ReadSpan(c.n);
    if (c.first < 0) {
      EXPECT_EQ(span, nullptr) << c.skip << "+" << c.n;
      continue;
    }
    ASSERT_NE(span, nullptr) << c.skip << "+" << c.n;
    EXPECT_EQ(span[0], c.first);
    if (c.first != kEndUnit) {
      EXPECT_EQ(span[c.n - 1], c.first + c.n - 1);
    }
    EXPECT_EQ(reader.Position(), c.skip + c.n);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
