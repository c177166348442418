/*
 * Checks how the walker moves through a text item by item, where an item is a plain unit, a tag or
 * a whole element. The cases build a text from units with known lengths, put the cursor on a
 * position and compare where each move lands. Other cases cover what is read from the tag under
 * the cursor, the stack of saved positions, and what a refused or unsuccessful move does to the
 * cursor.
 */
#include "editor-control/converters/text_item_walker.h"

#include <gtest/gtest.h>

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// A page-control tag of 12 units: subtype, then the 32-bit value.
Units PageControl(char16_t subtype, std::uint32_t value) {
  return Units{28, 32, 12, 0, subtype, static_cast<char16_t>(value), static_cast<char16_t>(value >> 16), 0, 12, 0, 32, 31};
}

// store has to be declared before walker: members are built in this order and the walker is
// constructed from *store.
struct Walk {
  explicit Walk(const Units& u) : store(StoreWith(u)), walker(*store, nullptr) {}
  std::unique_ptr<CTextStore> store;
  CTextItemWalker walker;
};

TEST(TextItemWalker, PositionsOutsideTheTextAreRefusedAndTheCursorStays) {
  Walk w(Text(5));  // five units and the end unit: length 6
  ASSERT_EQ(w.walker.SetPosition(2), 1);
  const struct {
    std::int32_t to;
    int result;
    // The cases share one cursor and run in order, so a refused move must leave the position of
    // the case before it. That is why 6 and -1 expect 5, and 7 expects 0.
    std::int32_t after;
  } cases[] = {{5, 1, 5}, {6, 0, 5}, {-1, 0, 5}, {0, 1, 0}, {7, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(w.walker.SetPosition(c.to), c.result) << c.to;
    EXPECT_EQ(w.walker.GetPosition(), c.after) << c.to;
  }
}

// A ruby element (65) is entered: the step lands on its first part's text.
// Any other element is stepped over whole, parts and all.
TEST(TextItemWalker, StepsIntoRubyElementsAndOverOthers) {
  const Units ruby = Header(65, 4, {1, 2}) + Part(0, {u'b', u'c'}) + Part(1, {u'r'});
  const Units other = Header(5, 4, {1, 2}) + Part(0, {u'b', u'c'}) + Part(1, {u'r'});
  for (const auto& [element, landing, type] :
       {std::tuple{ruby, 1 + 14 + 7, 65}, std::tuple{other, 1 + static_cast<int>(other.size()), 5}}) {
    Walk w(Units{u'a'} + element + Units{u'z'});
    ASSERT_EQ(w.walker.SetPosition(1), 1);
    EXPECT_TRUE(w.walker.IsElementTag());
    EXPECT_EQ(w.walker.GetElementType(), type);
    EXPECT_EQ(w.walker.GetPayloadLength(), 2);
    ASSERT_EQ(w.walker.MoveNext(), 1);
    EXPECT_EQ(w.walker.GetPosition(), landing) << type;
    EXPECT_EQ(w.walker.GetUnitCode(), type == 65 ? u'b' : u'z');
  }
}

TEST(TextItemWalker, TagsAreReadByTheirKinds) {
  // The tags lie end to end from position 1: 12, 9, 8 and 5 units. A wrong item length would put a
  // later MoveNext in the middle of a tag, and the kind checks there would fail.
  const Units text = Units{u'a'} + PageControl(16, 0x20003) + LongTag(16, 9) + LongTag(48, 8) + Units{30, 5, 0, 1, 31};
  Walk w(text);
  ASSERT_EQ(w.walker.SetPosition(1), 1);
  EXPECT_TRUE(w.walker.IsPageControlTag());
  EXPECT_EQ(w.walker.GetItemLength(), 12);
  EXPECT_EQ(w.walker.GetPayloadLength(), 0);
  EXPECT_EQ(w.walker.GetControlSubtype(), 16);
  // The value is put together again from its two units, 3 and 2.
  EXPECT_EQ(w.walker.GetControlValue(), 0x20003);
  ASSERT_EQ(w.walker.MoveNext(), 1);
  EXPECT_TRUE(w.walker.IsParaRecordTag());
  // A tag that is no page control has no subtype, and 255 says so.
  EXPECT_EQ(w.walker.GetControlSubtype(), 255);
  EXPECT_EQ(w.walker.GetItemLength(), 9);
  ASSERT_EQ(w.walker.MoveNext(), 1);
  EXPECT_TRUE(w.walker.IsRuledLineTag());
  ASSERT_EQ(w.walker.MoveNext(), 1);
  EXPECT_EQ(w.walker.GetUnitCode(), 30);
  EXPECT_EQ(w.walker.GetTagKind(), 1) << "a close tag's kind is its unit 3";
  EXPECT_EQ(w.walker.GetItemLength(), 5);
  ASSERT_EQ(w.walker.MoveNext(), 1);
  // This is the end unit: the walk may land on it but not go past it.
  EXPECT_FALSE(w.walker.IsTag());
  EXPECT_EQ(w.walker.MoveNext(), 0) << "the end unit is the last item";
}

TEST(TextItemWalker, NextParagraphStopsOnItsFirstItem) {
  // a, line end, b | line end, a kind-30 tag, c | page control, d.
  const Units text = Units{u'a', 10, u'b', 13} + LongTag(30, 8) + Units{u'c'} + PageControl(0, 2) + Units{u'd'};
  const struct {
    const char* what;
    std::int32_t from;
    std::int32_t to;
  } cases[] = {
      {"from a break before a plain unit", 1, 2},
      {"from a plain unit: past the break", 0, 2},
      {"past a break and the kind-30 tag after it", 3, 12},
      {"a page-control tag stops the walk", 12, 13},
      {"from a page-control tag: past it and its first item", 13, 26},
  };
  for (const auto& c : cases) {
    // Each case gets a walker of its own, so no case depends on where another ended.
    Walk w(text);
    ASSERT_EQ(w.walker.SetPosition(c.from), 1) << c.what;
    EXPECT_EQ(w.walker.MoveToNextParagraph(), 1) << c.what;
    EXPECT_EQ(w.walker.GetPosition(), c.to) << c.what;
  }
}

TEST(TextItemWalker, NextBlockStopsOnParagraphRecords) {
  // The record tag covers 2 to 9, c is at 10, the line end at 11 and d at 12. The second move
  // starts on the record tag itself and must not stop there again.
  const Units text = Units{u'a', u'b'} + LongTag(16, 8) + Units{u'c', 10, u'd'};
  Walk w(text);
  ASSERT_EQ(w.walker.SetPosition(0), 1);
  ASSERT_EQ(w.walker.MoveToNextBlock(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 2);
  ASSERT_EQ(w.walker.MoveToNextBlock(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 12) << "past the line end";
}

TEST(TextItemWalker, FindsStopOnTheLastItemWhenNoneFollows) {
  // The page break is at 1, the ruled line tag covers 3 to 10 and the end unit is at 12.
  Walk w(Units{u'a', 12, u'b'} + LongTag(48, 8) + Units{u'c'});
  ASSERT_EQ(w.walker.SetPosition(0), 1);
  ASSERT_EQ(w.walker.FindNextPageBreak(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 1);
  ASSERT_EQ(w.walker.FindNextRuledLineTag(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 3);
  // The search starts after the current item, so the tag under the cursor is not found again. The
  // failed search leaves the cursor on the end unit, not where it began.
  EXPECT_EQ(w.walker.FindNextRuledLineTag(), 0);
  EXPECT_EQ(w.walker.GetPosition(), w.store->Count() - 1);
  EXPECT_EQ(w.walker.FindNextParaRecordTag(), 0);
}

TEST(TextItemWalker, ThePositionStackComesBack) {
  Walk w(Text(4));
  ASSERT_EQ(w.walker.SetPosition(3), 1);
  // Popping an empty stack answers 0 and does not move the cursor.
  EXPECT_EQ(w.walker.PopPosition(), 0);
  EXPECT_EQ(w.walker.GetPosition(), 3);
  ASSERT_EQ(w.walker.PushPosition(), 1);
  ASSERT_EQ(w.walker.SetPosition(0), 1);
  ASSERT_EQ(w.walker.PushPosition(), 1);
  ASSERT_EQ(w.walker.MoveNext(), 1);
  // Positions come back last in, first out: 0 was pushed after 3, so it returns first.
  EXPECT_EQ(w.walker.PopPosition(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 0);
  EXPECT_EQ(w.walker.PopPosition(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 3);
  EXPECT_EQ(w.walker.PopPosition(), 0);
}

// A tag whose length unit is 0 (a damaged text) still lets the walk go on.
TEST(TextItemWalker, ADamagedTagLengthDoesNotHoldTheWalk) {
  // The tag starts at 1 and its length unit is the 0 at position 3. Stepping by that length would
  // stay in place for ever, so reaching the break at 6 shows that the walk advances anyway.
  Walk w(Units{u'a', 28, 16, 0, 0, u'b', 12, u'c'});
  ASSERT_EQ(w.walker.SetPosition(0), 1);
  EXPECT_EQ(w.walker.FindNextPageBreak(), 1);
  EXPECT_EQ(w.walker.GetPosition(), 6);
}

}  // namespace
}  // namespace mavo::ovmavo
