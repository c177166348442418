#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/model/element_editor.h"

// Vertical writing on the fixed grid (characters of 370). The page is
// 21000 x 29700 with a body from x 3000 to 18000 and y 2500 to 27200: lines
// run 24700 down the page, 40 characters on the grid of 80 half columns;
// forty lines share the body's 15000 across it, a line feed of 375, the
// first line at the right.
namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kChar = 370;
constexpr std::int32_t kFeed = 375;

class VerticalLayoutTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    doc().PageByte6 = 1;
    doc().PageMargins[0] = doc().PageMargins[1] = 2500;
  }
  CLayoutArea* Body(std::int32_t page) { return layout().FindAreaOnPageByKind(page, CLayoutArea::kBody, 0); }
  // Paragraphs of n characters each.
  void InsertParagraphs(int count, int n) {
    std::u16string text;
    for (int i = 0; i < count; ++i) text += std::u16string(static_cast<std::size_t>(n), u'あ') + u"\n";
    Insert(text);
  }
  // The page rectangles of the body's lines on a paper, in painting order:
  // each the line's band across the column and the column's whole length.
  std::vector<AreaRect> LineRects(std::int32_t paper) {
    CALayoutInterface cursor(&layout(), paper, nullptr, 1);
    std::vector<AreaRect> out;
    Collect(cursor, out);
    return out;
  }
  static void Collect(CALayoutInterface& c, std::vector<AreaRect>& out) {
    do {
      AreaRect r;
      const bool inBody = c.GetArea() && c.GetArea()->Kind() == CLayoutArea::kTextColumn;
      if (c.GetItemKind() == kItemLine && inBody && c.GetItemRect(r)) out.push_back(r);
      if (c.Down()) Collect(c, out);
    } while (c.Next());
  }
};

TEST_F(VerticalLayoutTest, LinesRunDownThePageAndStandFromTheRight) {
  InsertParagraphs(30, 100);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(body, (AreaRect{3000, 2500, 18000, 27200}));
  CTextFlow* flow = layout().GetMainFlow();
  // 100 characters: the grid's 80 half columns make 40 a line, whatever
  // the 66 characters of 370 the 24700 would hold side by side.
  EXPECT_EQ(flow->GetLine(0)->endPosition, 40);
  EXPECT_EQ(flow->GetLine(1)->endPosition, 80);
  EXPECT_EQ(flow->GetLine(2)->endPosition, 101) << "with the paragraph end";
  EXPECT_EQ(flow->GetLine(1)->top, kFeed);
  EXPECT_EQ(layout().GetLastLineOfPage(0), 39) << "15000 across holds forty feeds of 375";
  const std::vector<AreaRect> lines = LineRects(0);
  ASSERT_GE(lines.size(), 40u);
  // A band is the feed less one wide, from the right edge leftwards.
  for (std::size_t i : {0u, 1u, 39u}) {
    const std::int32_t right = 18000 - static_cast<std::int32_t>(i) * kFeed;
    EXPECT_EQ(lines[i], (AreaRect{right - (kFeed - 1), 2500, right, 27200})) << "line " << i;
  }
  EXPECT_EQ(layout().GetFirstLineOfPage(1), 40);
}

TEST_F(VerticalLayoutTest, TheBodyOffsetIsMeasuredFromThePageTop) {
  doc().PageMargins[2] = 3200;
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  EXPECT_EQ(layout().GetBodyOffset(0), 2500) << "body top - page top";
  doc().PageByte6 = 0;
  layout().Reset();
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  EXPECT_EQ(layout().GetBodyOffset(0), 3200) << "horizontal: body left - page left";
}

TEST_F(VerticalLayoutTest, ColumnsDivideTheBodyDownThePage) {
  doc().PageValue7 = 700;  // the gap of two columns
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* body = Body(0);
  ASSERT_NE(body, nullptr);
  layout().BuildColumns(0, *body, 1);
  std::vector<AreaRect> rects;
  std::vector<std::int32_t> kinds;
  body->GetFrontList().ForEach([&](CLayoutArea* a) {
    rects.push_back(a->GetRect());
    kinds.push_back(a->Kind());
  });
  // L = 24700 - 700, w = 12000; columns span the body's 15000 across.
  const std::vector<AreaRect> expected = {{0, 0, 15000, 12000}, {0, 12000, 15000, 12700}, {0, 12700, 15000, 24700}};
  EXPECT_EQ(rects, expected);
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{CLayoutArea::kTextColumn, CLayoutArea::kColumnGap, CLayoutArea::kTextColumn}));
  body->GetFrontList().ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kTextColumn) {
      EXPECT_TRUE(a->IsVerticalArea());
    }
    if (a->Kind() == CLayoutArea::kColumnGap) {
      EXPECT_EQ(a->GetRuleOrientation(), 0) << "the gap's rule runs across";
    }
  });
}

TEST_F(VerticalLayoutTest, TheFirstPageOfAPairIsTheRightHalf) {
  doc().PageByte3 = 1;  // two pages side by side
  doc().PageMargins[2] = 1000;
  doc().PageMargins[4] = 2000;  // the gap between the halves
  InsertParagraphs(120, 60);
  ASSERT_EQ(layout().FormatToPageIndex(1), 1);
  AreaRect first, second, firstBody, secondBody;
  ASSERT_TRUE(layout().GetPageRect(0, first));
  ASSERT_TRUE(layout().GetPageRect(1, second));
  ASSERT_TRUE(layout().GetBodyRect(0, firstBody));
  ASSERT_TRUE(layout().GetBodyRect(1, secondBody));
  EXPECT_EQ(layout().GetPaperOfPage(1), layout().GetPaperOfPage(0)) << "one paper holds both";
  EXPECT_EQ(first, (AreaRect{10500, 0, 21000, 29700}));
  EXPECT_EQ(second, (AreaRect{0, 0, 10500, 29700}));
  // The right margin reads the left one; each half gives the gap 1000.
  EXPECT_EQ(firstBody, (AreaRect{11500, 2500, 20000, 27200}));
  EXPECT_EQ(secondBody, (AreaRect{1000, 2500, 9500, 27200}));
  const std::vector<AreaRect> lines = LineRects(0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().right, 20000) << "the text starts at the right page's right edge";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A leader down a vertical line: "目次", the leader, "12". Its fill cell
// takes the room the characters leave, so that the number ends where the
// line's text ends, at the foot of the column, as across a horizontal one.
TEST_F(VerticalLayoutTest, ALeaderFillsItsLineDownToTheNumberAtTheFoot) {
  Insert(u"目次12\n");
  // Kind 100, position 2, the colour 0x000000FF.
  const std::array<char16_t, 6> payload{100, 2, 0, 0xFF, 0, 0};
  const char16_t fill = 3;
  CElementEditor editor(mainText(), &model());
  ASSERT_GT(editor.InsertElement(2, 21, 0x00900017, 0, payload.data(), 6, 0, 1, 1, &fill, nullptr, nullptr), 0);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow* flow = layout().GetMainFlow();
  ASSERT_EQ(flow->GetLine(1)->StartPosition(), mainText()->Count() - 1) << "one line, then the end";
  CLineBox& box = *flow->GetComposer()->GetLineBox();
  ASSERT_EQ(box.LoadLine(0, 0, 0), 1);
  const CLineSegment& segment = flow->GetLine(0)->segments.front();
  std::u16string codes;
  std::vector<std::int32_t> xs, widths;
  for (std::int32_t i = 0; i < 5; ++i) {
    codes += static_cast<char16_t>(box.GetCell(i)->code);
    xs.push_back(box.GetCell(i)->x);
    widths.push_back(box.GetCell(i)->width);
  }
  EXPECT_EQ(codes, std::u16string(u"目次\x03" u"12"));
  // On the grid a character advances 616 down the line, a half-width digit
  // its own width and its share of the pitch: half a column, 308, the
  // leader's widening counted once.
  EXPECT_EQ(xs, (std::vector<std::int32_t>{0, 616, 1232, 24083, 24392}));
  EXPECT_EQ(widths, (std::vector<std::int32_t>{370, 370, 22851, 185, 185}));
  EXPECT_EQ(xs[2] + box.GetCell(2)->FullAdvance(), xs[3]) << "the number follows the fill";
  EXPECT_EQ(xs[4] + box.GetCell(4)->FullAdvance(), segment.textRight) << "and ends at the foot";
  for (std::int32_t i = 1; i < 5; ++i) EXPECT_EQ(box.GetCell(i)->glyphTop, box.GetCell(0)->glyphTop) << i;
  // Drawn, the fill is the leader its element describes, over the fill's room.
  const std::unique_ptr<ComposedLine> line = ComposeFlowLine(flow, 0, true, 0);
  ASSERT_NE(line, nullptr);
  ASSERT_GE(line->segments.size(), 5u);
  std::vector<std::int32_t> kinds;
  for (std::size_t i = 0; i < 5; ++i) kinds.push_back(line->segments[i].kind);
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{0, 0, 3, 0, 0}));
  const ComposedSegment& leader = line->segments[2];
  EXPECT_EQ(leader.leaderCode, 100);
  EXPECT_EQ(leader.leaderType, 2);
  EXPECT_EQ(leader.colour, 0x000000FFu);
  EXPECT_EQ(leader.x, xs[2]);
  EXPECT_EQ(leader.width, widths[2]);
  EXPECT_EQ(codes, std::u16string(u"目次\x03" u"12"));
}

}  // namespace
}  // namespace mavo::ovmavo
