// The editing engine reads pages through the control: the lines of a flow
// on a page and the page style in force there come from the layout.

#include <string>

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

class EditHostPagesTest : public ControlWindowTest {
 protected:
  void SetUp() override { OpenControl(); }
  // Many short paragraphs, so that the text runs over several pages.
  void FillPages() {
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"あいうえお\n";
    CTextStore* store = control_->GetDocumentModel()->GetTextStore(TextId{});
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    control_->GetLayoutManager()->Reset();
  }
  EditEngineHost& Host() { return *control_; }
};

TEST_F(EditHostPagesTest, PageLinesAreTheLayoutsLinesOfEachPage) {
  FillPages();
  CALayoutManager* layout = control_->GetLayoutManager();
  ASSERT_EQ(layout->FormatToPage(0, 0), 1);
  CTextFlow* main = layout->GetMainFlow();
  ASSERT_NE(main, nullptr);
  std::int32_t first = -1, last = -1;
  // Page 2 is not laid out yet: asking for it lays it out.
  ASSERT_LT(layout->GetFrontierPage(), 2);
  ASSERT_TRUE(Host().GetPageLines(main, 2, first, last));
  EXPECT_GT(layout->GetFrontierPage(), 2);
  EXPECT_EQ(first, layout->GetFirstLineOfPage(2));
  EXPECT_EQ(last, layout->GetLastLineOfPage(2));
  std::int32_t before = -1, beforeLast = -1;
  ASSERT_TRUE(Host().GetPageLines(main, 1, before, beforeLast));
  EXPECT_GT(beforeLast, before);
  EXPECT_EQ(beforeLast + 1, first) << "page 2 goes on where page 1 ends";
  // 200 paragraphs end on a page of their own: nothing past it, and no
  // empty pages are made trying to reach a page from outside.
  EXPECT_FALSE(Host().GetPageLines(main, 0x7FFFFFFF, first, last));
  EXPECT_FALSE(Host().GetPageLines(main, -1, first, last));
  EXPECT_LT(layout->PageCount(), 40);
  EXPECT_FALSE(Host().GetPageLines(nullptr, 0, first, last));
}

TEST_F(EditHostPagesTest, PageStyleAnswersForEveryPageTheDocumentHas) {
  FillPages();
  // A page without a page style of its own has the document page style's settings.
  const DocumentPageStyleRecord& doc = control_->GetDocumentModel()->GetStyleTable()->DocumentPageStyle();
  const DocumentPageStyleRecord* first = Host().GetPageStyleOfPage(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(*first == doc);
  const DocumentPageStyleRecord* later = Host().GetPageStyleOfPage(3);
  ASSERT_NE(later, nullptr) << "a later page is laid out and answers";
  EXPECT_TRUE(*later == doc);
  EXPECT_EQ(Host().GetPageStyleOfPage(-1), nullptr);
  EXPECT_EQ(Host().GetPageStyleOfPage(100000), nullptr) << "no such page";
}

// The caret may stand on the lines below the text of its last page, but a
// line that no page reaches is refused and changes nothing.
TEST_F(EditHostPagesTest, TheCaretStandsBelowTheTextOnlyWhereAPageReaches) {
  std::u16string text;
  for (int i = 0; i < 29; ++i) text += u"abc\n";
  text += u"end";
  testing::TypeAtEnd(*control_, text);
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.SetLocation(1, 2, CEditCaret::kPlaceAgain), 1);
  CALayoutManager& layout = *control_->GetLayoutManager();
  const std::int32_t pages = layout.PageCount();
  // The last line of the area that holds the text's last line, below the text.
  CEditText lines(control_->GetEditPublic());
  ASSERT_TRUE(lines.SelectPart(0));
  ASSERT_EQ(lines.SetLine(29), 29);
  const std::int32_t pageEnd = lines.GetAreaLastLine();
  ASSERT_GT(pageEnd, 31) << "the fixture wants room below the text";
  struct Case {
    std::int32_t line;
    int placed;
    std::int32_t standsOn;
  } cases[] = {
      {pageEnd, 1, pageEnd},
      {500, 0, pageEnd},
      {0x7FFFFFFF, 0, pageEnd},
      {31, 1, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(caret.SetLocation(0, c.line, CEditCaret::kPlaceAgain), c.placed) << c.line;
    EXPECT_EQ(caret.GetLine(), c.standsOn) << c.line;
    if (!c.placed) {
      EXPECT_EQ(caret.GetStatus(), CEditCaret::kStatusRefused) << c.line;
    }
  }
  EXPECT_EQ(testing::MainTextOf(*control_), text);
  EXPECT_EQ(layout.PageCount(), pages);
}

}  // namespace
}  // namespace mavo::ovmavo
