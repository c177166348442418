/*
 * Opens the page and text layout style streams and checks when the caller's loader runs and whose
 * answer comes back. Without the style stream the opener makes an empty list and answers 1; with
 * it, the loader's result and list are passed on. The last test covers the growth of the list
 * itself.
 */
#include "editor-control/layout/layout_style_streams.h"

#include <gtest/gtest.h>

#include "editor-control/textstore/streams/tests/compound_fixture.h"

namespace mavo::ovmavo {
namespace {

class LayoutStyleStreamsTest : public testing::CompoundFixture {};

TEST_F(LayoutStyleStreamsTest, MissingStylesGiveAnEmptyListWithoutTheLoader) {
  // The loaders would answer 5, so a call that should not happen shows in the result as well as in
  // the counter.
  int calls = 0;
  std::unique_ptr<CLayoutIntList> list;
  EXPECT_EQ(OpenPageLayoutStyleStreams(*root_, list,
                                       [&](platform::Stream&, platform::Stream*, std::unique_ptr<CLayoutIntList>&) {
                                         ++calls;
                                         return 5;
                                       }),
            1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 0u);
  // Emptied so that the second opener has to make a list of its own.
  list.reset();
  EXPECT_EQ(OpenTextLayoutStyleStream(*root_, list, [&](platform::Stream&, std::unique_ptr<CLayoutIntList>&) {
              ++calls;
              return 5;
            }),
            1);
  EXPECT_NE(list, nullptr);
  EXPECT_EQ(calls, 0);
}

TEST_F(LayoutStyleStreamsTest, TheLoaderGetsTheStreamsAndGivesTheAnswer) {
  NewStream(u"PageLayoutStyle");
  NewStream(u"TextLayoutStyle");
  std::unique_ptr<CLayoutIntList> list;
  // Starts as true, so the false seen below proves that the loader ran and was given no header.
  bool hadHeader = true;
  auto page = [&](platform::Stream&, platform::Stream* header, std::unique_ptr<CLayoutIntList>&) {
    hadHeader = header != nullptr;
    return -2;
  };
  EXPECT_EQ(OpenPageLayoutStyleStreams(*root_, list, page), -2);
  EXPECT_FALSE(hadHeader) << "the header stream may be missing";
  NewStream(u"PageLayoutStyleHeader");
  EXPECT_EQ(OpenPageLayoutStyleStreams(*root_, list, page), -2);
  EXPECT_TRUE(hadHeader);
  EXPECT_EQ(OpenTextLayoutStyleStream(*root_, list, [](platform::Stream&, std::unique_ptr<CLayoutIntList>&) { return 1; }),
            1);
  // Even after an answer of 1 the opener adds no list where the loader made none.
  EXPECT_EQ(list, nullptr) << "the loader makes the list";
}

TEST(LayoutIntList, GrowsSixteenAtATimeAndShrinksToItsCount) {
  CLayoutIntList list(7);
  EXPECT_EQ(list.Tag(), 7);
  // The first sixteen values fill one block; the seventeenth forces the second, which gives room
  // for 32.
  for (int i = 0; i < 17; ++i) ASSERT_TRUE(list.Append(i));
  EXPECT_EQ(list.Capacity(), 32u);
  list.ShrinkToCount();
  EXPECT_EQ(list.Capacity(), 17u);
  EXPECT_EQ(list.Values().back(), 16);
}

}  // namespace
}  // namespace mavo::ovmavo
