/*
 * Tests page and paper sizes, the checks for overlay ranges and locations, the records a caret
 * keeps per window, and the bottom bar's items. The overlay checks need no engine: each case fills
 * the fake view's page, paper and style maps by hand. The other tests run on the caret fixture,
 * whose SetUp hands the same fake view to the engine's caret, so a change to the view's fields
 * shows in the next answer. Records go in as one kind of position and come out as another, and bar
 * items are read from the host.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/caret/caret_records.h"
#include "editor-control/caret/caret_support.h"
#include "editor-control/caret/tests/caret_test_fixture.h"
#include "editor-control/editing/edit_parts.h"
#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;
using testing::FakeCaretView;

TEST_F(CaretFixture, PageSizeComesFromThePageStyleAndIsZeroWithoutOne) {
  DocumentPageStyleRecord style{};
  style.PageWidth = 21000;
  style.PageHeight = 29700;
  host.pageStyle = &style;
  host.styledPage = 1;
  CEditParts parts(engine);
  const CEditParts::PageSize sized = parts.GetPageSize(1);
  EXPECT_EQ(sized.width, 21000);
  EXPECT_EQ(sized.height, 29700);
  const CEditParts::PageSize none = parts.GetPageSize(2);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  // A paper answers with its first page.
  view.paperOf = {{0, 0}, {1, 1}, {2, 1}};
  // Paper 1 holds pages 1 and 2, and page 2 has no style, so a width of 21000 can come from page 1
  // alone. Paper 9 has no pages and gives 0.
  EXPECT_EQ(GetPaperSize(parts, view, 1).width, 21000);
  EXPECT_EQ(GetPaperSize(parts, view, 9).width, 0);
}

TEST(OverlayChecksTest, RangesAndLocationsAnswerTheirMessageIds) {
  FakeCaretView view;
  view.pages = 8;
  // Papers of two pages each: 0-1, 2-3, 4-5, 6-7.
  for (int p = 0; p < 8; ++p) view.paperOf[p] = p / 2;
  const struct {
    std::int32_t kind, first, last;
    std::uint32_t expected;
  } cases[] = {
      {AreaRef::kBodyColumn, 0, 1, kOverlayOnePaper},
      {AreaRef::kBodyColumn, 1, 3, kOverlayNotWholePapers},
      {AreaRef::kBodyColumn, 0, 2, kOverlayNotWholePapers},
      {AreaRef::kBodyColumn, 0, 3, 0},
      {AreaRef::kFrameText, 0, 3, kOverlayRangeOutsideMainText},
  };
  // Range 1-3 starts on the second page of paper 0, and 0-2 stops on the first page of paper 1, so
  // both cut a paper. Range 0-1 is whole but covers a single paper.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first * 10 + c.last);
    EXPECT_EQ(CheckOverlayRange(view, c.kind, c.first, c.last), c.expected);
  }
  view.overlayPapers = {1};
  // Pages 0 to 5 lie on papers 0 to 2, which leaves overlay paper 1 strictly between the ends.
  EXPECT_EQ(CheckOverlayPages(view, 0, 5), kOverlayPaperInBetween);
  EXPECT_EQ(CheckOverlayPages(view, 2, 3), 0u);  // the ends themselves may be overlay papers
  view.overlayPapers.clear();
  view.styleOf[4] = 1;
  EXPECT_EQ(CheckOverlayPages(view, 2, 5), kOverlayMixedPageStyles);
  view.overlayPapers = {2};
  // Page 5 is on overlay paper 2 and page 3 on plain paper 1. A location has to be on an overlay
  // paper, where a range must not have one between its ends.
  EXPECT_EQ(CheckOverlayLocation(view, AreaRef::kBodyColumn, 5), 0u);
  EXPECT_EQ(CheckOverlayLocation(view, AreaRef::kBodyColumn, 3), kOverlayNotOverlayPaper);
  EXPECT_EQ(CheckOverlayLocation(view, AreaRef::kFrameText, 5), kOverlayOutsideMainText);
}

TEST_F(CaretFixture, StoringARecordForAWindowTwiceKeepsOne) {
  const platform::HWND a(7), b(9);
  ASSERT_TRUE(caret->StorePaneRecord(a, kRecordTextColumn, 1, 2, 3));
  ASSERT_TRUE(caret->StorePaneRecord(b, kRecordTextColumn, 4, 5, 6));
  ASSERT_TRUE(caret->StorePaneRecord(a, kRecordTextColumn, 8, 9, 0x12345));
  EXPECT_EQ(caret->PaneRecordCount(), 2u);
  CaretPaneRecordValue v;
  ASSERT_TRUE(caret->LoadPaneRecord(a, kRecordTextColumn, v));
  EXPECT_EQ(v.column, 8);
  EXPECT_EQ(v.line, 9);
  EXPECT_EQ(v.extra, 0x2345);  // read back as 16 bits
  // The rewritten record of the first window is still found ahead of the second window's.
  ASSERT_TRUE(caret->LoadFirstRecord(kRecordTextColumn, v));
  EXPECT_EQ(v.column, 8);
  EXPECT_FALSE(caret->LoadPaneRecord(platform::HWND(11), kRecordTextColumn, v));
}

TEST_F(CaretFixture, RecordsConvertBetweenPositionKinds) {
  // Columns 370 wide: text column 2 starts at 740, the fifth half-cell boundary.
  const struct {
    int stored;
    std::int32_t column;
    int wanted;
    std::int32_t expectColumn, expectHalf;
  } cases[] = {
      {kRecordTextColumn, 2, kRecordGridColumn, 5, 0},
      {kRecordHalfCell, 2, kRecordGridColumn, 5, 0},
      {kRecordGridColumn, 5, kRecordTextColumn, 2, 0},
      {kRecordHalfCell, 3, kRecordTextColumn, 3, 0},
      {kRecordGridColumn, 5, kRecordHalfCell, 2, 0},
      {kRecordGridColumn, 4, kRecordHalfCell, 2, 0},  // a boundary is made odd first
      {kRecordTextColumn, 1, kRecordHalfCell, 1, 0},
      {kRecordGridColumn, 6, kRecordGridColumn, 6, 0},
  };
  const platform::HWND w(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored * 100 + c.column * 10 + c.wanted);
    // The window is the same in each case, so the latest store has to decide the answer: the
    // fourth case wants 3 although the first one stored text column 2.
    ASSERT_TRUE(caret->StorePaneRecord(w, c.stored, c.column, 4, 0));
    CaretPaneRecordValue v;
    ASSERT_TRUE(caret->LoadPaneRecord(w, c.wanted, v));
    EXPECT_EQ(v.column, c.expectColumn);
    EXPECT_EQ(v.half, c.expectHalf);
    EXPECT_EQ(v.line, 4);
  }
}

TEST_F(CaretFixture, BottomBarItemsCarryTheirIdsWidthsAndTexts) {
  caret->SetPage(2);
  caret->ShowBarItems(false);
  const std::vector<CaretBarItem> page{{20, 25, 2, 0}, {21, 20, 0, kStrPage}};
  EXPECT_EQ(host.barItems, page);
  // Pages count from 0 inside and from 1 on the bar, so page 2 is shown as 3.
  EXPECT_EQ(host.indicators[20], 3);
  caret->SetCaretKindForTests(CEditCaret::kGridCaret);
  caret->ShowBarItems(true);
  const std::vector<CaretBarItem> grid{
      {35, 40, 0, kStrFootnote}, {22, 25, 2, 0}, {23, 20, 0, kStrLine}, {24, 25, 2, 0}, {25, 20, 0, kStrGridColumn}};
  // The second call replaces the page items; it does not add to them.
  EXPECT_EQ(host.barItems, grid);
  caret->SetCaretKindForTests(CEditCaret::kTextCaret);
  caret->ShowBarItems(true);
  EXPECT_EQ(host.barItems.back().stringId, kStrTextColumn);
  EXPECT_EQ(CaretBarString(152), u"頁");
  EXPECT_EQ(CaretBarString(153), u"行");
  EXPECT_EQ(CaretBarString(154), u"列");
  EXPECT_EQ(CaretBarString(155), u"字");
  EXPECT_EQ(CaretBarString(156), u"脚注");
  EXPECT_TRUE(CaretBarString(157).empty());
}

}  // namespace
}  // namespace mavo::ovmavo
