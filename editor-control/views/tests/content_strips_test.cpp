#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/views/content_strips.h"
#include "editor-control/views/view_settings.h"

// The strips of an outline-filtered print screen: each page's body takes the
// next run of the main flow's visible lines, as long as the body is.
namespace mavo::ovmavo {
namespace {

class ContentStripsTest : public testing::TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    owner.layout.Attach(&model());
  }
  void TearDown() override {
    owner.layout.Attach(nullptr);
    TextPartFixture::TearDown();
  }
  CALayoutManager& Layout() { return owner.layout; }
  CTextFlow& Flow() { return *Layout().GetMainFlow(); }
  CLayoutLine& Line(std::int32_t i) { return *Flow().GetLine(i); }
  // Where the line's strip length ends: the next line's draft position.
  std::int32_t EndOf(std::int32_t i) { return Line(i).GetNextDraftPosition(); }
  std::int32_t StepOf(std::int32_t i) { return EndOf(i) - Line(i).draftPosition; }
  // Lines of one letter each, laid out to the third paper.
  void Lines(int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) text += u"あ\n";
    Insert(text);
    ASSERT_EQ(Layout().FormatToPage(2, 0), 1);
  }
};

// A body as long as k lines and their offsets holds k lines; a unit less
// holds one fewer; shorter than one line holds none.
TEST_F(ContentStripsTest, ABodyTakesTheLinesWhoseLengthsFitAndNoneGivesMinusOne) {
  Lines(12);
  CContentStripTable table(Layout(), true);
  const std::int32_t offset = 100;
  const std::int32_t step = StepOf(0);
  ASSERT_GT(step, 0);
  ASSERT_EQ(StepOf(1), step) << "lines of one letter";
  struct Case {
    std::int32_t start, along, end;
  } cases[] = {
      {0, 3 * (offset + step), EndOf(2)},
      {0, 3 * (offset + step) - 1, EndOf(1)},
      {0, offset + step, EndOf(0)},
      {0, offset + step - 1, -1},
      {EndOf(1), 2 * (offset + step), EndOf(3)},  // a strip starting after line 1 skips lines 0 and 1
      {EndOf(10) + 5000, 100000, -1},             // past the text's last line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.WalkLines({0, c.start, 10000, c.start + c.along}, offset), c.end) << c.start << " " << c.along;
  }
}

TEST_F(ContentStripsTest, CommentLinesTakeLengthOnlyWhileTheyAreShown) {
  Lines(12);
  Line(1).flags |= CLayoutLine::kComment;
  const std::int32_t offset = 0;
  const std::int32_t two = 2 * StepOf(0);
  struct Case {
    bool shown;
    std::int32_t end;
  } cases[] = {{true, EndOf(1)}, {false, EndOf(2)}};
  for (const Case& c : cases) {
    CContentStripTable table(Layout(), c.shown);
    EXPECT_EQ(table.WalkLines({0, 0, 10000, two}, offset), c.end) << c.shown;
  }
  // The screen's comment-line bit is what the painter passes.
  ViewSettings settings;
  settings.SetDisplayCommentLine(1, kSelectCurrent);
  EXPECT_TRUE(CContentStripTable::CommentLinesShown(settings));
  settings.SetDisplayCommentLine(0, kSelectCurrent);
  EXPECT_FALSE(CContentStripTable::CommentLinesShown(settings));
}

// Painting paper 2 first computes papers 0 and 1; each page's strip starts
// where the one before ended; painting paper 1 afterwards computes nothing.
TEST_F(ContentStripsTest, PapersPaintedOutOfOrderComputeThoseBetweenFirst) {
  Lines(200);
  ASSERT_GE(Layout().PaperCount(), 3);
  CContentStripTable table(Layout(), true);
  table.ComputeStripsUpTo(2);
  EXPECT_EQ(table.NextPaper(), 3);
  ASSERT_EQ(table.EntryCount(), 3);
  std::int32_t start = 0;
  for (std::int32_t paper = 0; paper < 3; ++paper) {
    std::vector<AreaRect> sources, destinations;
    ASSERT_TRUE(table.GetStrips(paper, sources, destinations)) << paper;
    ASSERT_EQ(sources.size(), destinations.size());
    ASSERT_EQ(sources.size(), 1u) << "one page a paper";
    AreaRect body;
    ASSERT_TRUE(Layout().GetBodyRect(Layout().GetPaperFirstPage(paper), body));
    EXPECT_EQ(sources[0], body);
    EXPECT_EQ(destinations[0].top, start) << paper;
    EXPECT_EQ(destinations[0].right, body.right - body.left) << "across: the body's width";
    EXPECT_GT(destinations[0].bottom, start);
    EXPECT_LE(destinations[0].bottom - start, body.bottom - body.top + StepOf(0)) << "no more than the body holds";
    start = destinations[0].bottom;
    EXPECT_EQ(table.GetStripVertical(paper), 0);
  }
  table.ComputeStripsUpTo(1);
  EXPECT_EQ(table.EntryCount(), 3);
  EXPECT_EQ(table.NextPaper(), 3);
  std::vector<AreaRect> s, d;
  EXPECT_FALSE(table.GetStrips(3, s, d));
  EXPECT_EQ(table.GetStripLineOffset(3), 0);
}

// The outline filter hides every line after the first ten: the first page
// shows them, and no later paper gets a strip, however far one asks.
TEST_F(ContentStripsTest, APageWithNoLineLeftEndsTheStripsForItAndEveryLaterPaper) {
  Lines(200);
  for (std::int32_t i = 10; i < Flow().GetLastLineIndex(); ++i) Line(i).flags |= CLayoutLine::kDraftHidden;
  CContentStripTable table(Layout(), true);
  table.ComputeStripsUpTo(2);
  ASSERT_EQ(table.EntryCount(), 1);
  std::vector<AreaRect> sources, destinations;
  ASSERT_TRUE(table.GetStrips(0, sources, destinations));
  ASSERT_EQ(destinations.size(), 1u);
  EXPECT_EQ(destinations[0].top, 0);
  EXPECT_EQ(destinations[0].bottom, EndOf(9));
  EXPECT_FALSE(table.GetStrips(1, sources, destinations));
  EXPECT_FALSE(table.GetStrips(2, sources, destinations));
  EXPECT_EQ(table.NextPaper(), 3);
}

}  // namespace
}  // namespace mavo::ovmavo
