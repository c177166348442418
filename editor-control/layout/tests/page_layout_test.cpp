/*
 * Lays out small documents and checks where lines, columns, pages and frames end up. A test sets
 * margins, inserts paragraphs and control tags ahead of the text's final unit, then asks the
 * layout manager for a page; lines are composed on demand, and the test reads back pages, areas
 * and flow lines. Margins and text have to be in place before the layout call that is to use them.
 * Some tests then rebuild columns or add frame areas by hand to reach the pagination context
 * directly. The parameterised suite at the end repeats its tests for text lengths around a page's
 * capacity.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/tests/model_links_fixture.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/frames/tests/layout_box_values.h"

// The new document's text on the fixed grid (characters of 370, every line
// feed 592), laid out on pages whose body height the tests choose.
namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kFeed = 592;

class PageLayoutTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because model() and layout() are used right after it. The
    // fixture keeps ownership of the frames object; the layout gets a raw pointer.
    LaidOutFixture::SetUp();
    frames = std::make_unique<testing::TableFrames>(*FrameTableOf(model()));
    layout().SetFrames(frames.get());
  }
  // A body that holds `lines` line feeds.
  void BodyOfLines(std::int32_t lines, std::int32_t extra = 0) {
    // The top margin is fixed and the bottom margin takes up the rest, so the body is lines * 592
    // + extra high: 10 lines give 5920, and an extra of -1 gives 5919.
    doc().PageMargins[0] = 1000;
    doc().PageMargins[1] = doc().PageHeight - 1000 - lines * kFeed - extra;
  }
  static std::u16string Paragraphs(int n) {
    std::u16string text;
    // Five characters and a line feed are 6 units and fill one line, so paragraph i starts 6 * i
    // units into this text. The break unit test computes its start positions from that.
    for (int i = 0; i < n; ++i) text += u"あいうえお\n";
    return text;
  }
  CLayoutArea* Body(std::int32_t page) { return layout().FindAreaOnPageByKind(page, CLayoutArea::kBody, 0); }
  std::vector<CLayoutArea*> Columns(std::int32_t page) {
    std::vector<CLayoutArea*> out;
    if (CLayoutArea* body = Body(page)) {
      // The body's front list also holds the gap areas between columns, hence the test of the
      // kind. A page without a body gives an empty vector. BuildColumns replaces the columns, so
      // call this again after it instead of keeping the pointers.
      body->GetFrontList().ForEach([&](CLayoutArea* a) {
        if (a->Kind() == CLayoutArea::kTextColumn) out.push_back(a);
      });
    }
    return out;
  }
  // The tag and its line end; the tag's length.
  std::int32_t InsertPageControl(std::int32_t at, std::uint16_t subtype, std::uint32_t value) {
    CPageControlTags tags(mainText());
    std::int32_t length = 0;
    EXPECT_TRUE(tags.InsertTag(at, subtype, value, 0, nullptr, 0, length));
    // The line feed makes the tag a line of its own. It is not counted in the returned length, so
    // the text after it starts at at + length + 1.
    Insert(u"\n", at + length);
    return length;
  }
  // Where the next line would stand below the last line of a column.
  static std::int32_t BottomOf(const CLayoutLine& line) { return line.top + line.SpaceBefore() + line.height; }

  std::unique_ptr<testing::TableFrames> frames;
};

TEST_F(PageLayoutTest, PaperZeroOfAnEmptyDocumentIsOnePageWithOneColumn) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  ASSERT_NE(Body(0), nullptr);
  EXPECT_EQ(Columns(0).size(), 1u);
  EXPECT_GT(layout().GetFrontierPage(), 0) << "the page was closed";
  EXPECT_EQ(layout().GetPaperOfPage(0), 0);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(Body(0)->GetRect(), body);
  EXPECT_EQ(Columns(0)[0]->GetAbsoluteRect(), (AreaRect{body.left, body.top, body.right, body.bottom}));
}

TEST_F(PageLayoutTest, PaperZeroComposesOnlyItsLinesAndTheOneThatOpensTheNext) {
  BodyOfLines(10);
  Insert(Paragraphs(200));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow* flow = layout().GetMainFlow();
  ASSERT_NE(flow, nullptr);
  // k is the number of lines one page takes, read from the outcome and not worked out from the
  // body height. Since each paragraph is one line and the pages are alike, page p starts at line p
  // * k.
  const std::int32_t k = layout().GetLastLineOfPage(0) + 1;
  ASSERT_GT(k, 1);
  EXPECT_EQ(flow->GetComposer()->LinesComposed(), k) << "page 0's lines and nothing after them";
  ASSERT_NE(flow->GetLine(k), nullptr);
  EXPECT_TRUE(flow->GetLine(k)->Has(CLayoutLine::kAreaTop)) << "the line that did not fit opens the next area";
  EXPECT_EQ(flow->GetLine(k)->state, CLayoutLine::kToCompose) << "and is still to be composed";
  // The frontier page is the one to be filled next. It already has its areas and its column knows
  // its first line, although the last line placed is still k - 1.
  EXPECT_EQ(layout().GetFrontierPage(), 1);
  ASSERT_EQ(Columns(1).size(), 1u) << "page 1 exists with its body and column";
  EXPECT_EQ(Columns(1)[0]->GetFirstLine(), k);
  EXPECT_EQ(flow->GetLastPlacedLine(), k - 1) << "nothing is placed on page 1";
  EXPECT_EQ(layout().FindPageOfLine(flow, k), 1);

  ASSERT_EQ(layout().FormatToPageIndex(3), 1);
  EXPECT_EQ(layout().GetFirstLineOfPage(3), 3 * k);
  EXPECT_EQ(layout().GetFrontierPage(), 4);
  EXPECT_EQ(flow->GetComposer()->LinesComposed(), 4 * k);
  // The lines are picked at page edges: k - 1 is the last of page 0, k the first of page 1, and 4
  // * k - 1 the last line composed so far, on page 3.
  for (std::int32_t line : {0, k - 1, k, 2 * k + 3, 4 * k - 1}) {
    EXPECT_EQ(layout().FindPageOfLine(flow, line), line / k) << line;
  }
  EXPECT_FALSE(layout().IsLayoutComplete());
  // Each call lays out one more page and answers true once the text is used up, so the loop needs
  // no body.
  while (!layout().LayoutNextPage()) {
  }
  std::int32_t last = 0;
  EXPECT_EQ(layout().IsMainFlowComplete(last), 1);
  EXPECT_EQ(last, 200) << "200 paragraphs of one line and the line of the final end unit";
}

TEST_F(PageLayoutTest, AColumnTakesLinesUpToItsContentBottom) {
  // The heights are 5920, 5919, 5957 and 6068, so the column's bottom falls at different places
  // relative to the line grid and the rule is not tested only where both coincide.
  for (std::int32_t extra : {0, -1, 37, 148}) {
    SCOPED_TRACE(extra);
    layout().Reset();
    BodyOfLines(10, extra);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));
    Insert(Paragraphs(60));
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    CTextFlow* flow = layout().GetMainFlow();
    const std::int32_t h = Columns(0)[0]->GetRect().bottom - Columns(0)[0]->GetRect().top;
    const std::int32_t last = layout().GetLastLineOfPage(0);
    const CLayoutLine& l = *flow->GetLine(last);
    const CLayoutLine& next = *flow->GetLine(last + 1);
    EXPECT_LE(BottomOf(l), h) << "the last line ends inside the column";
    // GetLineFeed gives the offset at which the next line would start. With the check above it
    // states the rule: a line goes in when its space before and its height fit, whether or not the
    // rest of its feed does.
    EXPECT_GT(l.GetLineFeed() + next.SpaceBefore() + next.height, h) << "the next would not";
    EXPECT_EQ(layout().GetFirstLineOfPage(1), last + 1);
  }
}

TEST_F(PageLayoutTest, FitLineClosesTheColumnIntoTheNextOne) {
  Insert(Paragraphs(3));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* body = Body(0);
  // Replaces the page's single column by two, as the argument is the column count minus one. The
  // column list must be read after this call.
  layout().BuildColumns(0, *body, 1);
  std::vector<CLayoutArea*> columns = Columns(0);
  ASSERT_EQ(columns.size(), 2u);
  columns[0]->SetFirstLine(0);
  columns[0]->SetLastLine(10);
  CPaginationContext* context = layout().GetMainFlow()->GetComposer()->GetPaginationContext();
  ASSERT_EQ(context->EnterArea(layout().GetMainFlow(), 3, 0), 1);
  EXPECT_EQ(context->GetCurrentArea(), columns[0]);
  const std::int32_t h = context->GetContentSize().bottom;
  EXPECT_EQ(context->FitLine(LineRange{h - 300, h}), 1);
  EXPECT_EQ(context->FitLine(LineRange{h - 300, h + 1}), -1);
  EXPECT_EQ(context->GetSideMode(), CPaginationContext::kSideContinues);
  EXPECT_EQ(columns[0]->GetLastLine(), 2);
  EXPECT_EQ(columns[1]->GetFirstLine(), 3);
}

TEST_F(PageLayoutTest, ColumnsOfABodyTwoHundredWide) {
  doc().PageMargins[2] = 1000;
  doc().PageMargins[3] = doc().PageWidth - 1000 - 200;
  doc().PageValue8 = 120;  // the gap of three columns
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* body = Body(0);
  ASSERT_EQ(body->GetRect().right - body->GetRect().left, 200);
  // Three columns with gaps of 120 would need 240 of the 200 available, so the gap drops to 20 and
  // each column gets 160 / 3 = 53. The last one ends at 3 * 53 + 2 * 20 = 199, one short of the
  // body's edge. The positions count from the body's left edge, not the page's.
  layout().BuildColumns(0, *body, 2);
  std::vector<AreaRect> rects;
  for (CLayoutArea* a = body->GetFrontList().Front(); a; a = body->GetFrontList().After(a)) {
    const AreaRect r = a->GetRect();
    rects.push_back(AreaRect{r.left, 0, r.right, 0});
  }
  const std::vector<AreaRect> expected = {{0, 0, 53, 0},  {53, 0, 73, 0},   {73, 0, 126, 0},
                                          {126, 0, 146, 0}, {146, 0, 199, 0}};
  EXPECT_EQ(rects, expected) << "columns and gaps alternate, the gap given way to 20";
  CLayoutArea* first = body->GetFrontList().Front();
  // The links within a set lead from column to column and skip the gap areas that lie between them
  // in the front list.
  EXPECT_EQ(first->GetNextColumnInSet(), Columns(0)[1]);
  EXPECT_EQ(Columns(0)[2]->GetNextColumnInSet(), nullptr);
  EXPECT_EQ(Columns(0)[2]->GetFirstColumnOfSet(), first);
  EXPECT_EQ(first->GetLastColumnOfSet(), Columns(0)[2]);
}

TEST_F(PageLayoutTest, FiguresFindTheColumnUnderAPointAndWhereFramesStand) {
  Insert(Paragraphs(200));
  doc().PageMargins[2] = 1000;
  doc().PageMargins[3] = doc().PageWidth - 1000 - 2000;
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  // Below a break line nothing more goes into the column.
  CLayoutArea* whole = Columns(0)[0];
  CLayoutLine* last = layout().GetMainFlow()->GetLine(whole->GetLastLine());
  ASSERT_NE(last, nullptr);
  const std::int32_t x = whole->GetAbsoluteRect().left + 100;
  // The bottom of the last line in page coordinates: the column's top, the line's offset in the
  // column and its span. It is the first y that is refused once the line counts as a break.
  const std::int32_t end = whole->GetAbsoluteRect().top + last->top + last->GetLineSpan();
  EXPECT_TRUE(layout().AcceptsFrameAt(*whole, x, end + 10));
  last->flags |= CLayoutLine::kBreak12;
  EXPECT_TRUE(layout().AcceptsFrameAt(*whole, x, end - 1));
  EXPECT_FALSE(layout().AcceptsFrameAt(*whole, x, end));
  // The flag is taken back so that the checks below run on a line without a break.
  last->flags &= ~CLayoutLine::kBreak12;

  CLayoutArea* body = Body(0);
  layout().BuildColumns(0, *body, 1);
  ASSERT_EQ(Columns(0).size(), 2u);
  CLayoutArea* left = Columns(0)[0];
  CLayoutArea* right = Columns(0)[1];
  const AreaRect b = body->GetAbsoluteRect();
  const std::int32_t gapLeft = left->GetAbsoluteRect().right;
  const std::int32_t gapRight = right->GetAbsoluteRect().left;
  ASSERT_LT(gapLeft, gapRight) << "a gap between the columns";
  const std::int32_t y = b.top + 100;
  const struct {
    std::int32_t x, y;
    CLayoutArea* column;
  } points[] = {
      {gapLeft - 50, y, left},  {(gapLeft + gapRight) / 2, y, left},  // a gap gives the column before it
      {gapRight + 50, y, right}, {99999, 99999, right},               // beyond the body: held inside it
      {-5, -5, left},
  };
  for (const auto& p : points) EXPECT_EQ(layout().FindColumnAtPoint(0, p.x, p.y), p.column) << p.x;
  EXPECT_EQ(layout().FindColumnAtPoint(7, 1500, y), nullptr) << "no such page";

  AreaRect content;
  ASSERT_EQ(layout().GetKindAreaContentRect(0, CLayoutArea::kBody, 0, content), 1);
  EXPECT_EQ(content, b);
  EXPECT_EQ(layout().GetKindAreaContentRect(0, CLayoutArea::kFigure, 0, content), 0);
}

TEST_F(PageLayoutTest, ATextRangeIsClearOfFramesUnlessOneMeetsItsRectangle) {
  Insert(Paragraphs(3));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = Columns(0)[0];
  const AreaRect c = column->GetAbsoluteRect();
  testing::LayoutBoxValues frame;
  // The id links the two halves of a frame: the entry in the frame table carries the margin, and
  // the area on the page, whose reference names 7 as well, carries the rectangle.
  frame.id = 7;
  frame.mode = 2;
  frame.textMargin = 50;
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), frame) != nullptr);
  LayoutPage* page = layout().GetPage(0);
  CLayoutArea* area = page->areas->Append(layout().CreateArea(CLayoutArea::kFrameText), nullptr);
  area->SetAreaRef(AreaRef{CLayoutArea::kFrameText, 7, 0, 0, 0});
  area->SetRect(AreaRect{c.left + 1000, c.top + 1000, c.left + 2000, c.top + 2000});
  const AreaRef ref = column->GetAreaRef();
  const std::int32_t top = c.top + 1000;
  // The frame spans 1000 to 2000 both ways from the column's corner, and its margin of 50 moves
  // the right limit to 2050: a range from 2030 is blocked, one from 2060 is clear. The margin does
  // not count upwards: the second range ends at 990, only 10 above the frame, and is still clear.
  const struct {
    const char* name;
    std::int32_t x1, y1, x2, y2;
    int answer;
  } ranges[] = {
      {"over the frame", c.left, top, c.left + 1500, top + 100, 0},
      {"above it", c.left, c.top, c.left + 3000, top - 10, 1},
      {"beside it, within its text margin", c.left + 2030, top, c.left + 2500, top + 100, 0},
      {"beside it, past the margin", c.left + 2060, top, c.left + 2500, top + 100, 1},
  };
  for (const auto& r : ranges) {
    EXPECT_EQ(layout().IsRangeClearOfFrames(ref, 0, r.x1, r.y1, 0, r.x2, r.y2), r.answer) << r.name;
  }
  // Same place and same id, but another kind of area: the range that was blocked above is now
  // clear.
  area->SetAreaRef(AreaRef{CLayoutArea::kFigure, 7, 0, 0, 0});
  EXPECT_EQ(layout().IsRangeClearOfFrames(ref, 0, c.left, top, 0, c.left + 1500, top + 100), 1)
      << "figures never block";
}

TEST_F(PageLayoutTest, FramesOverALineLeaveItsFreeIntervals) {
  Insert(Paragraphs(3));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = Columns(0)[0];
  const AreaRect c = column->GetAbsoluteRect();
  const std::int32_t width = c.right - c.left;
  // Positions count from the column's left edge, and an owner of -1 marks a free interval. The
  // answer is 1 when at least one free interval is left and 0 when the frame takes the whole
  // width. Frame intervals are cut to the column, so -100 becomes 0. A margin of 200 widens 1000
  // to 2000 into 800 to 2200. With wrap kinds 0 and 2 the side closed to text is added to the
  // frame's own interval.
  const struct {
    const char* name;
    std::int32_t mode;
    bool pending;
    std::int32_t left, right;
    int answer;
    std::vector<std::int32_t> bounds;  // left, right, owner of each interval
    std::int16_t wrapKind = 1;
    std::int32_t margin = 0;
  } cases[] = {
      {"a frame over the middle", 1, false, 1000, 2000, 1, {0, 1000, -1, 1000, 2000, 7, 2000, width, -1}},
      {"a pending frame is no obstacle", 1, true, 1000, 2000, 1, {0, width, -1}},
      {"a frame set in the text is no obstacle", 0, false, 1000, 2000, 1, {0, width, -1}},
      {"a frame wider than the column", 2, false, -100, width + 100, 0, {0, width, 7}},
      {"a frame at the left edge", 2, false, -100, 500, 1, {0, 500, 7, 500, width, -1}},
      {"text keeps the margin off the frame", 1, false, 1000, 2000, 1, {0, 800, -1, 800, 2200, 7, 2200, width, -1}, 1,
       200},
      {"text goes to the side with more room", 1, false, 1000, 2000, 1, {0, 2000, 7, 2000, width, -1}, 0},
      {"text only before the frame", 1, false, 1000, 2000, 1, {0, 1000, -1, 1000, width, 7}, 2},
      {"text runs through the frame", 1, false, 1000, 2000, 1, {0, width, -1}, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts with an empty frame table and deletes its area at the end; a frame left
    // behind would stand over the line in the next case too.
    FrameTableOf(model())->ResetFrames();
    testing::LayoutBoxValues frame;
    frame.id = 7;
    frame.mode = k.mode;
    frame.width = k.right - k.left;
    frame.height = 1000;
    frame.textMargin = k.margin;
    CLayoutBoxFrame* box = testing::PutLayoutBox(*FrameTableOf(model()), frame);
    ASSERT_NE(box, nullptr);
    box->SetWrapKind(k.wrapKind);
    LayoutPage* page = layout().GetPage(0);
    CLayoutArea* area = page->areas->Append(layout().CreateArea(CLayoutArea::kFrameText), nullptr);
    area->SetAreaRef(AreaRef{CLayoutArea::kFrameText, 7, 0, 0, 0});
    // Measured from the column's top the area lies at 500 to 1500, so the line range 800 to 1200
    // is inside it and the later range 1600 to 2000 is below it.
    area->SetRect(AreaRect{c.left + k.left, c.top + 500, c.left + k.right, c.top + 1500});
    area->SetPending(k.pending);
    CPaginationContext* context = layout().GetMainFlow()->GetComposer()->GetPaginationContext();
    ASSERT_EQ(context->EnterArea(layout().GetMainFlow(), 1, 0), 1);
    std::vector<LineInterval> out;
    EXPECT_EQ(context->GetLineIntervalsFresh(1, LineRange{800, 1200}, LineRange{800, 1200}, out), k.answer);
    std::vector<std::int32_t> got;
    for (const LineInterval& i : out) got.insert(got.end(), {i.left, i.right, i.owner});
    EXPECT_EQ(got, k.bounds);
    std::vector<LineInterval> below;
    // This must hold for the case with a margin of 200 as well, although 1500 + 200 reaches past
    // 1600: the margin keeps text off sideways only.
    EXPECT_EQ(context->GetLineIntervalsFresh(1, LineRange{1600, 2000}, LineRange{1600, 2000}, below), 1);
    EXPECT_EQ(below.size(), 1u) << "a line below the frame is free";
    page->areas->Delete(area);
  }
}

TEST_F(PageLayoutTest, APageBreakEndsThePage) {
  BodyOfLines(10);
  Insert(Paragraphs(3));
  const std::int32_t at = mainText()->Count() - 1;
  const std::int32_t length = InsertPageControl(at, 16, 0);
  Insert(Paragraphs(2), mainText()->Count() - 1);
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  CTextFlow* flow = layout().GetMainFlow();
  EXPECT_EQ(flow->GetPageControlValue(3), 16) << "the break is a line of its own";
  EXPECT_EQ(layout().GetLastLineOfPage(0), 3);
  EXPECT_EQ(layout().GetFirstLineOfPage(1), 4);
  EXPECT_EQ(flow->GetLine(4)->top, 0) << "the line after the break opens page 1";
  EXPECT_EQ(flow->GetLine(4)->StartPosition(), at + length + 1) << "the break's line end is its own";
  EXPECT_TRUE(layout().GetPage(0)->flags & LayoutPage::kEndsSideRun);
}

// A plain break right after another break line is refused where it stands
// and taken at the top of the next page.
TEST_F(PageLayoutTest, APlainBreakAfterABreakLineOpensTheNextPage) {
  constexpr std::uint16_t kStyle = 3;
  struct Case {
    std::uint16_t first;
    std::int32_t pageOfBreak;  // where the second break line stands
  };
  // A style line opens a page of its own, which the break after it leaves
  // empty; a plain break ends its page, so nothing stands between the two.
  for (const Case c : {Case{kStyle, 2}, Case{0, 1}}) {
    SCOPED_TRACE(c.first);
    layout().Reset();
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));  // set-up
    if (c.first != 0) AddPageStyle(kStyle);
    BodyOfLines(10);
    Insert(Paragraphs(2));
    InsertPageControl(mainText()->Count() - 1, CPageControlTags::kPageBreak, c.first);
    InsertPageControl(mainText()->Count() - 1, CPageControlTags::kPageBreak, 0);
    Insert(Paragraphs(2), mainText()->Count() - 1);
    // Bounded: the fault was a layout that never ended.
    bool complete = false;
    for (int guard = 0; guard < 20 && !complete; ++guard) complete = layout().LayoutNextPage();
    ASSERT_TRUE(complete);
    ASSERT_EQ(layout().IsLayoutEmpty(), 1);
    CTextFlow* flow = layout().GetMainFlow();
    ASSERT_EQ(flow->GetPageControlValue(2), CPageControlTags::kPageBreak);
    ASSERT_EQ(flow->GetPageControlValue(3), CPageControlTags::kPageBreak);
    EXPECT_EQ(layout().GetLastLineOfPage(0), c.first != 0 ? 1 : 2);
    if (c.first != 0) {
      EXPECT_EQ(layout().GetFirstLineOfPage(1), 2) << "the style line opens the page it styles";
      EXPECT_EQ(layout().GetLastLineOfPage(1), 2);
      EXPECT_EQ(layout().GetPageStyleNumber(1), kStyle);
    }
    EXPECT_EQ(layout().GetFirstLineOfPage(c.pageOfBreak), 3);
    EXPECT_EQ(layout().GetPageStyleNumber(c.pageOfBreak), 0) << "the break at its top gives the page its style";
    EXPECT_EQ(flow->GetLine(3)->top, 0);
    EXPECT_EQ(layout().FindPageOfLine(flow, 5), c.pageOfBreak) << "the text follows the break on its page";
    EXPECT_EQ(layout().GetLastTextPage(), c.pageOfBreak) << "no page after the text";
  }
}

TEST_F(PageLayoutTest, AStyleLineAtTheTopOfAPageGivesThatPageItsStyle) {
  constexpr std::uint16_t kStyle = 3;
  AddPageStyle(kStyle);
  BodyOfLines(10);
  InsertPageControl(0, CPageControlTags::kPageBreak, kStyle);
  Insert(Paragraphs(2), mainText()->Count() - 1);
  // No page has been asked for up to here, yet the checks below read finished pages: despite its
  // name, this call carries the layout through to the end of the text. Leaving it out would leave
  // them nothing to read.
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  CTextFlow* flow = layout().GetMainFlow();
  ASSERT_EQ(flow->GetPageControlValue(0), CPageControlTags::kPageBreak);
  EXPECT_EQ(layout().GetPageStyleNumber(0), kStyle);
  EXPECT_EQ(layout().FindPageOfLine(flow, 2), 0) << "the text stays on the page the line styles";
  EXPECT_EQ(layout().GetLastTextPage(), 0);
  ASSERT_EQ(Columns(0).size(), 1u);
  EXPECT_EQ(Columns(0)[0]->GetFirstLine(), 0);
}

TEST_F(PageLayoutTest, AColumnCountLineStartsAColumnSetBelowTheText) {
  BodyOfLines(10);
  Insert(Paragraphs(2));
  // The value is the column count minus one, so 1 asks for two columns.
  InsertPageControl(mainText()->Count() - 1, 0, 1);
  // 150 lines are far more than both columns of a ten-line body can hold, so the set fills up and
  // the change is carried on to page 1.
  Insert(Paragraphs(150), mainText()->Count() - 1);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  const std::vector<CLayoutArea*> columns = Columns(0);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0]->GetLastLine(), 1) << "the single column ends before the change";
  EXPECT_EQ(layout().GetMainFlow()->GetLine(2)->top, 0) << "the change line opens the set";
  EXPECT_EQ(columns[1]->GetFirstLine(), 2);
  EXPECT_EQ(columns[1]->GetLastColumnIndex(), 1);
  const std::int32_t top = layout().GetMainFlow()->GetLine(1)->GetLineFeed();
  ASSERT_GT(top, 0);
  EXPECT_EQ(columns[1]->GetRect().top, top) << "the set starts below the text placed";
  EXPECT_EQ(columns[2]->GetRect().top, top);
  EXPECT_LT(columns[1]->GetRect().right, columns[2]->GetRect().left);
  EXPECT_EQ(columns[2]->GetFirstLine(), columns[1]->GetLastLine() + 1) << "the set's first column filled first";
  EXPECT_EQ(layout().GetMainFlow()->GetLine(columns[2]->GetFirstLine())->top, 0);
  EXPECT_EQ(layout().GetColumnCountOfLine(5), 2);
  EXPECT_EQ(layout().GetColumnCountOfLine(0), 1);
  EXPECT_EQ(layout().GetPage(1)->columnsMinusOne, 1) << "the next page goes on in two columns";
}

TEST_F(PageLayoutTest, AColumnCountPastWhatAPageKeepsIsTakenAtThatLimit) {
  // A damaged tag's count once made columns without end.
  const std::uint32_t counts[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x10000u};
  for (const std::uint32_t count : counts) {
    SCOPED_TRACE(count);
    layout().Reset();
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));  // set-up
    BodyOfLines(10);
    Insert(Paragraphs(2));
    InsertPageControl(mainText()->Count() - 1, CPageControlTags::kColumnCount, count);
    Insert(Paragraphs(3), mainText()->Count() - 1);
    bool complete = false;
    for (int guard = 0; guard < 20 && !complete; ++guard) complete = layout().LayoutNextPage();
    ASSERT_TRUE(complete);
    const std::vector<CLayoutArea*> columns = Columns(0);
    ASSERT_EQ(columns.size(), 1u + 256u) << "the single column, then a set of 256";
    EXPECT_EQ(columns[1]->GetLastColumnIndex(), 255);
    EXPECT_EQ(layout().GetMainFlow()->GetPageControlValue(2), CPageControlTags::kColumnCount);
  }
}

TEST_F(PageLayoutTest, TheTagOfInsertPageBreakTagIsTakenAsTheColumnChangeItsSubtypeMeans) {
  BodyOfLines(10);
  Insert(Paragraphs(2));
  // With the value 1 this call writes a column change for two columns, not a break that ends the
  // page, which is what its name suggests.
  ASSERT_TRUE(CPageControlTags::InsertPageBreakTag(mainText()->Count() - 1, mainText(), 1));
  Insert(Paragraphs(150), mainText()->Count() - 1);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  EXPECT_EQ(layout().GetMainFlow()->GetPageControlValue(2), CPageControlTags::kColumnCount);
  EXPECT_EQ(Columns(0).size(), 3u) << "one column, then a set of two";
  EXPECT_EQ(layout().GetColumnCountOfLine(5), 2);
}

// Break units in the text: a column break opens the next column of a set,
// and in its last column the next page; a page break ends the page even
// in the set's first column, and the next page keeps the set's columns.
TEST_F(PageLayoutTest, BreakUnitsOpenTheNextColumnOrPage) {
  // Two columns from the text's start, then paragraphs of one line each
  // (paragraph i is line i + 1), one of them ended by the break unit.
  const auto layOut = [&](char16_t unit, int breaksAt) {
    const std::int32_t old = mainText()->Count() - 1;
    EXPECT_EQ(mainText()->DeleteUnits(0, old), old);
    layout().Reset();
    BodyOfLines(10);
    const std::int32_t tag = InsertPageControl(0, CPageControlTags::kColumnCount, 1);
    std::u16string text;
    // The break unit takes the place of the line feed, so the paragraph keeps its 6 units and the
    // start positions are the same in every run.
    for (int i = 0; i < 90; ++i) text += i == breaksAt ? std::u16string(u"あいうえお") + unit : u"あいうえお\n";
    Insert(text, tag + 1);
    EXPECT_EQ(layout().FormatToPage(2, 0), 1);
    return tag;
  };
  // An index of -1 matches no paragraph, so this run has no break. It shows at which line the
  // second column starts, and the cases below place their breaks by it.
  layOut(u'\n', -1);
  const std::vector<CLayoutArea*> columns = Columns(0);
  ASSERT_EQ(columns.size(), 2u);
  const std::int32_t second = columns[1]->GetFirstLine();
  ASSERT_GT(second, 3);
  struct Case {
    const char* what;
    char16_t unit;
    int breaksAt;  // the paragraph that ends with the unit
    std::int32_t page;
    std::int32_t column;
  } cases[] = {
      {"a column break in the first column", 11, 2, 0, 1},
      {"a column break in the last column", 11, second + 2, 1, 0},
      {"a page break in the first column", 12, 2, 1, 0},
  };
  for (const Case& c : cases) {
    const std::int32_t tag = layOut(c.unit, c.breaksAt);
    CTextFlow* flow = layout().GetMainFlow();
    const std::int32_t after = c.breaksAt + 2;
    ASSERT_EQ(flow->GetLine(after)->StartPosition(), tag + 1 + 6 * (c.breaksAt + 1)) << c.what;
    CLayoutArea* area = layout().FindAreaOfLine(flow, after);
    ASSERT_NE(area, nullptr) << c.what;
    EXPECT_EQ(layout().GetPageIndexOfArea(area), c.page) << c.what;
    EXPECT_EQ(area->GetColumnIndex(), c.column) << c.what;
    EXPECT_EQ(area->GetFirstLine(), after) << c.what << ": the line after the break opens it";
    EXPECT_EQ(area->GetLastColumnIndex(), 1) << c.what << ": two columns";
  }
}

TEST_F(PageLayoutTest, TheSingleColumnTagEndsAColumnSet) {
  BodyOfLines(20);
  Insert(Paragraphs(2));
  InsertPageControl(mainText()->Count() - 1, CPageControlTags::kColumnCount, 1);
  Insert(Paragraphs(4), mainText()->Count() - 1);
  // The form a page break written with the value 0 takes.
  ASSERT_TRUE(CPageControlTags::InsertPageBreakTag(mainText()->Count() - 1, mainText(), 0));
  Insert(Paragraphs(30), mainText()->Count() - 1);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow* flow = layout().GetMainFlow();
  const std::int32_t change = 7;
  ASSERT_EQ(flow->GetPageControlValue(change), CPageControlTags::kSingleColumn);
  EXPECT_EQ(layout().GetColumnCountOfLine(4), 2) << "inside the set";
  EXPECT_EQ(layout().GetColumnCountOfLine(change + 2), 1) << "one column again after the tag";
  const CLayoutArea* single = layout().FindAreaOfLine(flow, change + 2);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetFirstLine(), change) << "the change line opens the single column";
  EXPECT_GT(single->GetRect().top, 0) << "below the set";
}

TEST_F(PageLayoutTest, FlowLinesOnAPageLayOutUpToItAndStopAtTheTextsEnd) {
  BodyOfLines(10);
  Insert(Paragraphs(100));
  std::int32_t first = -1, last = -1;
  EXPECT_FALSE(layout().GetFlowLinesOnPage(nullptr, 0, first, last));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow* flow = layout().GetMainFlow();
  // Only page 0 was asked for so far; this query lays out page 1 by itself before it answers.
  ASSERT_TRUE(layout().GetFlowLinesOnPage(flow, 1, first, last));
  EXPECT_EQ(first, layout().GetLastLineOfPage(0) + 1);
  EXPECT_EQ(last, layout().GetLastLineOfPage(1));
  // Page after page, each going on where the one before ended, up to the
  // last paragraph's line.
  std::int32_t page = 0, previousLast = -1;
  // A page without text ends the loop and leaves first at -1, so the last line found has to be
  // kept in previousLast. The limit of 50 pages inside stops a query that would go on answering
  // true.
  while (layout().GetFlowLinesOnPage(flow, page, first, last)) {
    EXPECT_EQ(first, previousLast + 1) << page;
    previousLast = last;
    ++page;
    ASSERT_LT(page, 50);
  }
  EXPECT_EQ(previousLast, flow->GetLastLineIndex() - 1) << "the text's last line";
  EXPECT_GE(previousLast, 99);
  EXPECT_EQ(first, -1);
  // Even the largest page index must come back without text, and the page count checked next shows
  // that no pages were created on the way to it.
  EXPECT_FALSE(layout().GetFlowLinesOnPage(flow, 0x7FFFFFFF, first, last));
  EXPECT_LE(layout().PageCount(), page + 2) << "no empty pages made on the way";
}

TEST(PageLayoutWithoutDocumentTest, ALayoutWithNoTextToPlaceIsCompleteAtOnce) {
  // This manager is built without the fixture, so it has no text at all. It still has to close its
  // first page and report completion, or a caller that loops until LayoutNextPage answers true
  // would never stop.
  CALayoutManager layout;
  ASSERT_EQ(layout.FormatToPage(0, 0), 1);
  EXPECT_GT(layout.GetFrontierPage(), 0);
  EXPECT_TRUE(layout.IsLayoutComplete()) << "the background layout stops";
  EXPECT_TRUE(layout.LayoutNextPage());
}

// The walk every painter makes: Down, then Next until the level ends.
void Walk(CALayoutInterface& cursor, std::vector<std::int32_t>& kinds) {
  kinds.push_back(cursor.GetItemKind());
  // There is no step back up: when Next answers false the cursor stands on the parent again, so
  // the recursion can go on with the parent's neighbour. The cursor test relies on this when it
  // finds the paper as the current item after the walk.
  if (!cursor.Down()) return;
  do {
    Walk(cursor, kinds);
  } while (cursor.Next());
}

TEST_F(PageLayoutTest, ACursorWalksPaperPagesAreasAndLines) {
  // One decoration is switched off and the other put at the top, so exactly one text area with one
  // line comes before the body in the expected order.
  doc().Decorations[0].OnFlag = 0;
  doc().Decorations[1].OnFlag = 1;
  doc().Decorations[1].PlacementCode = 0;
  // The text does not end in a line feed, so the final end unit stays on the second line and the
  // body has two lines, not three.
  Insert(u"あいう\nえお");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CALayoutInterface* cursor = layout().CreateLayoutInterface(0, nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  std::vector<std::int32_t> kinds;
  Walk(*cursor, kinds);
  const std::vector<std::int32_t> expected = {kItemPaper,   kItemPage, kItemTextArea, kItemLine, kItemBody,
                                              kItemTextArea, kItemLine, kItemLine};
  EXPECT_EQ(kinds, expected) << "the header, then the body's column and its two lines";
  EXPECT_EQ(cursor->GetItemKind(), kItemPaper);
  // A cursor created by the layout is handed back to it, not deleted directly.
  layout().DeleteLayoutInterface(cursor);
}

TEST_F(PageLayoutTest, APaperOfTwoPagesYieldsTwoPageItems) {
  // This setting puts two pages on one paper, side by side, so asking for paper 0 has to lay out
  // both pages 0 and 1.
  doc().PageByte3 = 1;
  Insert(Paragraphs(3));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  EXPECT_EQ(layout().GetPaperPageCount(0), 2);
  CALayoutInterface* cursor = layout().CreateLayoutInterface(0, nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  std::vector<std::int32_t> kinds;
  Walk(*cursor, kinds);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kItemPage), 2);
  AreaRect first, second;
  ASSERT_TRUE(layout().GetPageRect(0, first));
  ASSERT_TRUE(layout().GetPageRect(1, second));
  EXPECT_EQ(first.right, second.left) << "the second page lies beside the first";
  layout().DeleteLayoutInterface(cursor);
}

TEST_F(PageLayoutTest, LookupsOutsideTheRecordsAnswerNothing) {
  Insert(Paragraphs(3));
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  EXPECT_EQ(layout().GetPage(-1), nullptr);
  EXPECT_EQ(layout().GetPage(100), nullptr);
  EXPECT_EQ(layout().GetPaperFirstPage(50), 50) << "no record: the paper index itself";
  // For a page without a record the answer is the paper after the frontier paper, whatever the
  // page number, so it does not tell such pages apart.
  EXPECT_EQ(layout().GetPaperOfPage(50), layout().GetFrontierPaper() + 1);
  EXPECT_EQ(layout().GetPaperPageCount(50), 1);
  EXPECT_EQ(layout().GetFirstLineOfPage(100), -1);
  EXPECT_EQ(layout().HitTestPage(0, -5000, -5000), nullptr);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  EXPECT_EQ(layout().HitTestPage(0, body.left + 10, body.top + 10), Columns(0)[0]);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Lines of text against a body of 40: the text's last page is filled with
// empty lines and closed, and the frontier page after it shows no text.
class TextEndPageTest : public PageLayoutTest, public ::testing::WithParamInterface<std::array<int, 4>> {};

TEST_P(TextEndPageTest, TheTextsLastPageIsClosedAndThePageAfterItShowsNoText) {
  const auto [paragraphs, lastTextPage, pages, allPages] = GetParam();
  BodyOfLines(40);
  Insert(Paragraphs(paragraphs));
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  CTextFlow* flow = layout().GetMainFlow();
  EXPECT_EQ(layout().GetLastTextPage(), lastTextPage);
  EXPECT_EQ(layout().PageCount(), pages);
  const std::int32_t frontier = layout().GetFrontierPage();
  EXPECT_EQ(frontier, pages - 1);
  for (std::int32_t p = 0; p < frontier; ++p) EXPECT_EQ(layout().GetLastLineOfPage(p), 40 * p + 39) << "filled to the end";
  std::int32_t first = -1, last = -1;
  EXPECT_FALSE(layout().GetFlowLinesOnPage(flow, frontier, first, last));
  ASSERT_EQ(Columns(frontier).size(), 1u);
  EXPECT_EQ(Columns(frontier)[0]->GetFirstLine(), 40 * frontier) << "where the next line would go";
}

// {paragraphs, last text page, pages, pages once every page is asked for};
// the empty line after the last line feed shows no text of its own. Text
// ending on a page's last line leaves the next page to the end record: laid
// out, it holds the empty lines below the text.
INSTANTIATE_TEST_SUITE_P(Lines, TextEndPageTest,
                         ::testing::Values(std::array<int, 4>{0, 0, 2, 2}, std::array<int, 4>{30, 0, 2, 2},
                                           std::array<int, 4>{39, 0, 2, 3}, std::array<int, 4>{40, 0, 3, 3},
                                           std::array<int, 4>{41, 1, 3, 3}, std::array<int, 4>{80, 1, 4, 4}));

// Pages asked for far past the text (a caret's stale line, a scroll's count)
// end at the page after the text: nothing more can ever be placed.
TEST_P(TextEndPageTest, PagesAskedForPastTheTextEndAtThePageAfterIt) {
  // The instantiation above covers this test too, as the parameters belong to the suite and not to
  // a single test. Here the fourth number counts: with 39 paragraphs the layout grows from 2 to 3
  // pages when more are asked for, and with 40 it stays at 3.
  const auto [paragraphs, lastTextPage, pages, allPages] = GetParam();
  BodyOfLines(40);
  Insert(Paragraphs(paragraphs));
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  EXPECT_EQ(layout().FormatPagesUpTo(100000), 1);
  EXPECT_EQ(layout().PageCount(), allPages);
  EXPECT_EQ(layout().GetFrontierPage(), allPages - 1);
  // Each page takes 40 lines, so this line lies at least 1000 lines behind the last page. The call
  // has to give up with 0 and must not add pages in search of it.
  EXPECT_EQ(layout().FormatToLine(layout().GetMainFlow(), 40 * allPages + 1000), 0) << "a line past the text is not reached";
  EXPECT_EQ(layout().PageCount(), allPages);
  EXPECT_EQ(layout().GetLastTextPage(), lastTextPage);
}

}  // namespace
}  // namespace mavo::ovmavo

