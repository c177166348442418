/*
 * Places frames by hand in laid-out text columns and checks which of them CRectLineList picks up,
 * by a range of places or by a rectangle. The line a frame is anchored to decides whether it is
 * in, together with its kind and whether it is hidden. First and Next then walk the ids of the
 * collected frames, while GetCurrentPosition gives the anchor line of the current one.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/rect_line_list.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"

// Frames collected by the lines that anchor them.
namespace mavo::ovmavo {
namespace {

class RectLineListTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    InsertParagraphs(200);
    ASSERT_EQ(layout().FormatToPageIndex(2), 1);
  }
  // A frame area of the kind in the column that shows the line, anchored there.
  CLayoutArea* FrameAt(std::int32_t kind, std::int32_t id, std::int32_t line, const AreaRect& r) {
    // The column is looked up by line, so the line must already be laid out; SetUp formats through
    // page index 2 for this.
    CLayoutArea* column = layout().FindAreaOfLine(layout().GetMainFlow(), line);
    CLayoutArea* a = column->GetFrontList().Append(MakeArea(kind), column);
    a->SetAreaRef(AreaRef{kind, id, 0, 0, 0});
    a->SetAnchorLine(line);
    a->SetRect(r);
    return a;
  }
  CRectLineList::Place At(std::int32_t line, std::int32_t halfColumn = 0) {
    return CRectLineList::Place{0, layout().FindPageOfLine(layout().GetMainFlow(), line), line, halfColumn};
  }
};

TEST_F(RectLineListTest, AnEmptyListAnswersNothing) {
  CRectLineList list;
  EXPECT_EQ(list.First(), -1);
  EXPECT_EQ(list.Next(), -1);
  EXPECT_EQ(list.GetCurrentPosition(), -1);
  AreaRect r;
  EXPECT_EQ(list.GetBounds(r), 0);
  EXPECT_EQ(list.CollectBetween(nullptr, At(0), At(1), CLayoutArea::kFrameText), 0);
}

TEST_F(RectLineListTest, FramesOnTheRangesLinesAreCollectedAcrossPages) {
  // Three lines past the end of page 0, so the range has to continue onto page 1.
  const std::int32_t last = layout().GetLastLineOfPage(0) + 3;
  ASSERT_EQ(layout().FindPageOfLine(layout().GetMainFlow(), last), 1);
  FrameAt(CLayoutArea::kFrameText, 1, 3, {100, 200, 600, 700});
  FrameAt(CLayoutArea::kFrameText, 2, last, {300, 50, 400, 900});
  FrameAt(CLayoutArea::kFrameText, 3, last + 1, {0, 0, 10, 10});      // the line after the range
  FrameAt(CLayoutArea::kEmbedded, 4, 5, {0, 0, 10, 10});              // another kind
  FrameAt(CLayoutArea::kFrameText, 5, 6, {0, 0, 10, 10})->SetHidden(true);  // not shown
  CRectLineList list;
  ASSERT_EQ(list.CollectBetween(&layout(), At(2), At(last, 200), CLayoutArea::kFrameText), 1);
  EXPECT_EQ(list.First(), 1);
  EXPECT_EQ(list.GetCurrentPosition(), 3);
  EXPECT_EQ(list.Next(), 2);
  EXPECT_EQ(list.GetCurrentPosition(), last);
  EXPECT_EQ(list.Next(), -1);
  EXPECT_EQ(list.GetCurrentPosition(), -1);
  // The bounds join both frames even though the walk has ended: the smaller of each first pair
  // (100 from 100 and 300, 50 from 200 and 50) and the larger of each second pair (600 and 900).
  AreaRect bounds;
  ASSERT_EQ(list.GetBounds(bounds), 1);
  EXPECT_EQ(bounds, (AreaRect{100, 50, 600, 900}));
}

TEST_F(RectLineListTest, ARectangleWithoutTheModeCollectsNothing) {
  FrameAt(CLayoutArea::kFrameText, 1, 0, {0, 0, 10, 10});
  CRectLineList list;
  EXPECT_EQ(list.CollectInRect(&layout(), AreaRect{0, 0, 100000, 1000000}, 0, 0, CLayoutArea::kFrameText), 0);
  EXPECT_EQ(list.First(), -1);
  ASSERT_EQ(list.CollectInRect(&layout(), AreaRect{0, 0, 100000, 1}, 1, 0, CLayoutArea::kFrameText), 1);
  EXPECT_EQ(list.First(), 1) << "the frame of the rectangle's first line";
}

}  // namespace
}  // namespace mavo::ovmavo
