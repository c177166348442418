// The caret on the empty lines below the text: on the page screens the lines
// past the text's end fill the rest of the last page, the caret goes there by
// key and by mouse, shows where the layout puts each line, and typing there
// brings the text down to it.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_caret.h"

namespace mavo::ovmavo {
namespace {

constexpr int kTextLines = 83;  // 82 lines and the empty one after the last Enter

class CaretPagesTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
  }
  // Eighty-two lines of text, then the caret at the text's end by Ctrl+End.
  void TypeTextToTheLastPage() {
    std::u16string text;
    for (int i = 0; i < kTextLines - 1; ++i) text += u"line\n";
    testing::TypeAtCaret(*control_, text);
    Pump();
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    Press(platform::VK_END, kShiftStateCtrl);
    ASSERT_EQ(Caret().GetLine(), kTextLines - 1);
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CALayoutManager& Layout() { return *control_->GetLayoutManager(); }
  // How far the caret stands across the lines: down the page, or leftwards in vertical writing.
  std::int32_t Across(bool vertical) {
    const PagePoint p = Caret().CaretPagePoint();
    return vertical ? -p.x : p.y;
  }
  std::int32_t PageOfTextEnd() {
    const std::int32_t page = Caret().GetLocation().page;
    EXPECT_GE(Layout().FormatToExistingPage(page), 1);
    return page;
  }
  // Lines a page holds: the text fills the pages before the last one.
  std::int32_t LinesPerPage() { return Layout().GetFirstLineOfPage(1) - Layout().GetFirstLineOfPage(0); }
  // The lines a page holds, read off a text of several pages; the control is
  // then made again, empty.
  void MeasureLinesPerPageThenStartAgain(std::int32_t& perPage) {
    ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
    perPage = LinesPerPage();
    ASSERT_GT(perPage, 2);
    TearDown();
    SetUp();
  }
  // Typed text, the caret at its end (line, page) by Ctrl+End, then Down
  // until it stays: every step goes one line on, down page 1 to its last
  // line, and adds nothing to the text.
  void WalkDownBelowText(const std::u16string& text, std::int32_t endLine, std::int32_t endPage, std::int32_t perPage) {
    testing::TypeAtCaret(*control_, text);
    Pump();
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    Press(platform::VK_END, kShiftStateCtrl);
    ASSERT_EQ(Caret().GetLine(), endLine);
    EXPECT_EQ(Caret().GetLocation().page, endPage);
    std::int32_t line = endLine;
    for (;;) {
      Press(platform::VK_DOWN);
      if (Caret().GetLine() == line) break;
      ASSERT_EQ(Caret().GetLine(), line + 1);
      line = Caret().GetLine();
      EXPECT_EQ(Caret().GetLocation().page, 1) << "line " << line;
      ASSERT_LE(line, 2 * perPage);
    }
    EXPECT_EQ(line, 2 * perPage - 1) << "the next page's last line";
    EXPECT_EQ(testing::MainTextOf(*control_), text) << "moving adds nothing";
  }
};

// Up and Down cross from a page's last line to the next page's first and
// back, keeping the column; Home and End stay on the line; Ctrl+End and
// Ctrl+Home go to the text's ends on other pages and bring them into view.
TEST_F(CaretPagesTest, LineKeysAndTheTextEndsCrossPages) {
  ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
  const std::int32_t first = Layout().GetFirstLineOfPage(1);
  ASSERT_GT(first, 0);
  CTileChild* active = control_->GetTileManager()->ActivePane();
  ASSERT_NE(active, nullptr);
  CControlCaretPane pane(*control_, *active);
  const PageRect client = pane.ClientRect();
  const struct {
    const char* name;
    std::int32_t fromLine, fromColumn;
    std::uint16_t key;
    std::uint8_t shift;
    std::int32_t line, column, page;
  } cases[] = {
      {"Down off a page's last line", first - 1, 2, platform::VK_DOWN, 0, first, 2, 1},
      {"Up off a page's first line", first, 3, platform::VK_UP, 0, first - 1, 3, 0},
      {"End on the next page's first line", first, 1, platform::VK_END, 0, first, 4, 1},
      {"Home there", first, 3, platform::VK_HOME, 0, first, 0, 1},
      {"Ctrl+End from the first page", 0, 2, platform::VK_END, kShiftStateCtrl, kTextLines - 1, 0, 2},
      {"Ctrl+Home from the last page", kTextLines - 2, 2, platform::VK_HOME, kShiftStateCtrl, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Caret().SetLocation(c.fromColumn, c.fromLine, CEditCaret::kPlaceByMove), 1);
    Press(c.key, c.shift);
    EXPECT_EQ(Caret().GetLine(), c.line);
    EXPECT_EQ(Caret().GetColumn(), c.column);
    EXPECT_EQ(Caret().GetLocation().page, c.page);
    if (c.shift) {
      EXPECT_TRUE(client.Contains(Caret().PointInPane(pane))) << "the pane follows the jump";
    }
  }
}

// The key to the next line and back again, and the lines the last page
// holds below the text, each a line pitch further on.
TEST_F(CaretPagesTest, TheNextLineKeyWalksTheEmptyLinesToTheEndOfTheLastPage) {
  const struct {
    const char* name;
    std::uint8_t flow;
    std::uint16_t next;
    std::uint16_t previous;
  } cases[] = {
      {"horizontal: Down and Up", 0, platform::VK_DOWN, platform::VK_UP},
      {"vertical: Left and Right", 1, platform::VK_LEFT, platform::VK_RIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.flow) {
      ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, c.flow));
    }
    ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
    const bool vertical = c.flow != 0;
    const std::int32_t page = PageOfTextEnd();
    const std::int32_t perPage = LinesPerPage();
    ASSERT_GT(perPage, 1);
    const std::int32_t pageFirst = Layout().GetFirstLineOfPage(page);
    ASSERT_GT(kTextLines - 1, pageFirst) << "the text ends inside the page";
    // The text's own line pitch on that page.
    ASSERT_EQ(Caret().SetLocation(0, kTextLines - 2, CEditCaret::kPlaceByMove), 1);
    const std::int32_t before = Across(vertical);
    ASSERT_EQ(Caret().SetLocation(0, kTextLines - 1, CEditCaret::kPlaceByMove), 1);
    const std::int32_t pitch = Across(vertical) - before;
    ASSERT_GT(pitch, 0);
    const std::int32_t last = pageFirst + perPage - 1;
    for (std::int32_t line = kTextLines; line <= last; ++line) {
      const std::int32_t from = Across(vertical);
      Press(c.next);
      ASSERT_EQ(Caret().GetLine(), line);
      EXPECT_EQ(Caret().GetLocation().page, page);
      EXPECT_EQ(Across(vertical) - from, pitch) << "line " << line;
    }
    Press(c.next);
    EXPECT_EQ(Caret().GetLine(), last) << "the last page's last line is the end";
    Press(c.previous);
    EXPECT_EQ(Caret().GetLine(), last - 1);
    EXPECT_EQ(testing::MainTextOf(*control_).size(), static_cast<std::size_t>(5 * (kTextLines - 1)))
        << "moving adds nothing to the text";
    // Start again on a new document for the next case.
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    TearDown();
    SetUp();
  }
}

// On the empty lines below the text Left and Right step between them as
// between lines of text: Right at a line's end goes to the next line's start,
// Left at a line's start to the previous line's end, back into the text. The
// text's own steps end with it, and the last page's last line ends the walk.
// Typed after the steps, a character stands where the caret stood.
TEST_F(CaretPagesTest, LeftAndRightStepBetweenTheEmptyLinesBelowTheText) {
  ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
  const std::u16string before = testing::MainTextOf(*control_);
  const std::int32_t page = PageOfTextEnd();
  const std::int32_t last = Layout().GetFirstLineOfPage(page) + LinesPerPage() - 1;
  ASSERT_GT(last, kTextLines + 2);
  Press(platform::VK_DOWN);
  ASSERT_EQ(Caret().GetLine(), kTextLines);
  const struct {
    std::uint16_t key;
    std::int32_t line, column;
  } steps[] = {
      {platform::VK_RIGHT, kTextLines + 1, 0}, {platform::VK_RIGHT, kTextLines + 2, 0},
      {platform::VK_LEFT, kTextLines + 1, 0},  {platform::VK_LEFT, kTextLines, 0},
      {platform::VK_LEFT, kTextLines - 1, 0},  {platform::VK_LEFT, kTextLines - 2, 4},
      {platform::VK_RIGHT, kTextLines - 1, 0}, {platform::VK_RIGHT, kTextLines - 1, 0},
  };
  for (const auto& step : steps) {
    const std::int32_t from = Caret().GetLine();
    Press(step.key);
    EXPECT_EQ(Caret().GetLine(), step.line) << "from line " << from;
    EXPECT_EQ(Caret().GetColumn(), step.column) << "from line " << from;
    EXPECT_EQ(Caret().GetLocation().page, page);
  }
  // On to the page's last line, and no further.
  ASSERT_EQ(Caret().SetLocation(0, last, CEditCaret::kPlaceByMove), 1);
  Press(platform::VK_RIGHT);
  EXPECT_EQ(Caret().GetLine(), last);
  Press(platform::VK_LEFT);
  EXPECT_EQ(Caret().GetLine(), last - 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before) << "stepping adds nothing";

  ASSERT_EQ(Caret().SetLocation(0, kTextLines, CEditCaret::kPlaceByMove), 1);
  Press(platform::VK_RIGHT);
  ASSERT_EQ(Caret().GetLine(), kTextLines + 1);
  Chars(u"X");
  EXPECT_EQ(testing::MainTextOf(*control_), before + u"\n\nX");
}

// Text whose line end closes a page's last line: the empty line after it
// opens the next page, the lines below it fill that page, and Down walks
// them all to that page's last line.
TEST_F(CaretPagesTest, BelowTextThatFillsAPageDownWalksTheWholeNextPage) {
  std::int32_t perPage = 0;
  ASSERT_NO_FATAL_FAILURE(MeasureLinesPerPageThenStartAgain(perPage));
  std::u16string text;
  for (int i = 0; i < perPage; ++i) text += u"line\n";
  ASSERT_NO_FATAL_FAILURE(WalkDownBelowText(text, perPage, 1, perPage));
}

// Text that fills a page to its last line, without a line end after it:
// the next page is the text end's and Down walks all of its empty lines.
TEST_F(CaretPagesTest, BelowTextThatEndsOnAPagesLastLineDownWalksTheWholeNextPage) {
  std::int32_t perPage = 0;
  ASSERT_NO_FATAL_FAILURE(MeasureLinesPerPageThenStartAgain(perPage));
  std::u16string text;
  for (int i = 0; i < perPage - 1; ++i) text += u"line\n";
  text += u"last";
  ASSERT_NO_FATAL_FAILURE(WalkDownBelowText(text, perPage - 1, 0, perPage));
}

// Typed on the third empty line below the text, a character brings the
// text down with three line ends and stands where the caret stood.
TEST_F(CaretPagesTest, TypingOnAnEmptyLineBelowTheTextEndsTheTextThere) {
  ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
  const std::u16string before = testing::MainTextOf(*control_);
  for (int i = 0; i < 3; ++i) Press(platform::VK_DOWN);
  ASSERT_EQ(Caret().GetLine(), kTextLines + 2);
  const PagePoint empty = Caret().CaretPagePoint();
  Chars(u"X");
  EXPECT_EQ(testing::MainTextOf(*control_), before + u"\n\n\nX");
  EXPECT_EQ(Caret().GetLine(), kTextLines + 2);
  EXPECT_EQ(Caret().GetColumn(), 1);
  EXPECT_EQ(Caret().CaretPagePoint().y, empty.y) << "the typed line is laid out where the empty line was";
  ASSERT_EQ(Caret().SetLocation(0, kTextLines + 2, CEditCaret::kPlaceByMove), 1);
  EXPECT_EQ(Caret().CaretPagePoint().x, empty.x);
}

// A Return on an empty line below the text has no text to break: it takes
// the caret to the start of the next line, and the text stays as it was.
TEST_F(CaretPagesTest, AReturnBelowTheTextGoesToTheNextLine) {
  ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
  const std::u16string before = testing::MainTextOf(*control_);
  Press(platform::VK_DOWN);
  ASSERT_EQ(Caret().GetLine(), kTextLines);
  Press(platform::VK_RETURN);
  EXPECT_EQ(Caret().GetLine(), kTextLines + 1);
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  // Typed there, the text comes down to the line.
  Chars(u"Y");
  EXPECT_EQ(testing::MainTextOf(*control_), before + u"\n\nY");
}

// A click below the text (left of it in vertical writing) takes the empty
// line under the pointer.
TEST_F(CaretPagesTest, AClickBelowTheTextPutsTheCaretOnTheEmptyLineThere) {
  for (const std::uint8_t flow : {0, 1}) {
    SCOPED_TRACE(flow ? "vertical" : "horizontal");
    if (flow) {
      ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, flow));
    }
    ASSERT_NO_FATAL_FAILURE(TypeTextToTheLastPage());
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    ASSERT_NE(pane, nullptr);
    const platform::HWND sheet = pane->GetSheet()->Window();
    const platform::WindowPoint end = control_->GetViewCaret()->ClientPosition();
    ASSERT_EQ(Caret().SetLocation(0, kTextLines - 2, CEditCaret::kPlaceByMove), 1);
    const platform::WindowPoint before = control_->GetViewCaret()->ClientPosition();
    // Three and a half line pitches on from the text's last line.
    const std::int32_t pitch = flow ? before.x - end.x : end.y - before.y;
    ASSERT_GT(pitch, 2);
    const platform::WindowPoint click = flow ? platform::WindowPoint{end.x - 3 * pitch + pitch / 2, end.y + 1}
                                             : platform::WindowPoint{end.x + 1, end.y + 3 * pitch + pitch / 2};
    platform::SendMessage(sheet, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::PointToLParam(click));
    platform::SendMessage(sheet, platform::WM_LBUTTONUP, 0, platform::PointToLParam(click));
    Pump();
    EXPECT_EQ(Caret().GetLine(), kTextLines + 2);
    EXPECT_EQ(Caret().GetColumn(), 0);
    EXPECT_FALSE(Caret().HasRange());
    platform::AdvanceClockForTests(1000);  // the next press is no double click
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace mavo::ovmavo
