#include <gtest/gtest.h>

#include <string>

#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_small_services.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

class EditTextServicesTest : public EditEngineFixture {
 protected:
  // The column of the current line one of whose units is the position; -1 when none.
  std::int32_t ColumnHolding(CEditText& text, std::int32_t position) {
    for (std::int32_t column = 0; column <= text.GetLastColumn(true); ++column) {
      for (std::int32_t i = 0; i < text.GetColumnUnitCount(column); ++i) {
        if (text.GetColumnPosition(column, i, false) == position) return column;
      }
    }
    return -1;
  }
};

TEST_F(EditTextServicesTest, AParagraphStartsOnlyOnItsFirstLine) {
  // Ten full-width characters fill a line: the first paragraph takes two lines.
  Build(std::u16string(13, u'\u3042') + u"\nxy\nz");
  CEditText text(engine);
  const struct {
    std::int32_t line;
    bool start;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, true}};
  for (const auto& c : cases) {
    ASSERT_EQ(text.SetLine(c.line), c.line);
    EXPECT_EQ(text.IsParagraphStart(), c.start) << c.line;
  }
}

TEST_F(EditTextServicesTest, LineMetricsComeFromTheLinesGeometryRecord) {
  Build(u"ab\ncd\nef");
  CEditText text(engine);
  CLayoutLine* line = flow->GetLine(1);
  ASSERT_NE(line, nullptr);
  CLineTable::LineGeometry g{};
  ASSERT_TRUE(text.Lines().GetLineGeometry(1, g));
  EXPECT_EQ(g[0], 1);
  EXPECT_EQ(g[2], line->top);
  EXPECT_GE(g[4], g[2] + line->height - 1) << "the bottom lies at least a line's height below the top";
  EXPECT_EQ(text.Lines().GetLineMetric(1, 0), g[4]);
  EXPECT_EQ(text.Lines().GetLineMetric(1, 1), line->draftPosition + line->GetDraftAdvance() + 50 - 1);
  EXPECT_EQ(text.Lines().GetLineMetric(-1, 0), 0) << "no line";
  // While an operation runs the record is kept and answered again.
  engine->BeginEditOperation();
  ASSERT_TRUE(text.Lines().GetLineGeometry(1, g));
  const std::int32_t bottom = g[4];
  line->top += 1000;
  EXPECT_EQ(text.Lines().GetLineMetric(1, 0), bottom);
  engine->EndEditOperation();
}

TEST_F(EditTextServicesTest, TheHyperlinkNearestTheColumnsStartGivesItsAddresses) {
  Insert(u"ab");
  CElementEditor editor(mainText(), &model());
  // The link's shown text, then its address and sub-address.
  ASSERT_GT(editor.InsertElement(1, 72, 0, 0, nullptr, 0, 0, 1, 4, u"link", nullptr, nullptr), 0);
  ASSERT_GT(editor.InsertPart(1, 1, 0, 7, u"http://", nullptr, nullptr), 0);
  ASSERT_GT(editor.InsertPart(1, 2, 0, 3, u"top", nullptr, nullptr), 0);
  const std::int32_t shown = editor.GetPartContentStart(editor.GetFirstPartPos(1));
  Build(u"");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  // The column of the link's first shown unit, taken as one inside the element.
  CLineBox* box = flow->GetLineBox();
  std::int32_t column = -1;
  for (std::int32_t i = 0; i <= text.GetLastCell() && column < 0; ++i) {
    if (box->GetCell(i)->position == shown) column = i;
  }
  ASSERT_GE(column, 0) << "a cell shows the link";
  box->GetCell(column)->flags &= ~LayoutCell::kElementStart;
  box->GetCell(column)->depth = 1;  // the link's one level of nesting
  ASSERT_EQ(ColumnHolding(text, 1), column);
  CEditText::HyperlinkAtColumn link;
  ASSERT_TRUE(text.GetHyperlinkAtColumn(column, link));
  EXPECT_EQ(link.position, 1);
  EXPECT_EQ(link.address, u"http://");
  EXPECT_EQ(link.subAddress, u"top");
  CEditText::HyperlinkAtColumn none;
  EXPECT_FALSE(text.GetHyperlinkAtColumn(0, none)) << "the plain character before it";
  EXPECT_EQ(none.position, -1);
  // The caret standing in the column hands the same to the control's event.
  ASSERT_EQ(engine->GetCaret()->SetLocation(column, 0, 2), 1);
  std::u16string address, sub;
  ASSERT_TRUE(engine->HyperlinkInCaretColumn(address, sub));
  EXPECT_EQ(address, u"http://");
  EXPECT_EQ(sub, u"top");
}

TEST_F(EditTextServicesTest, AMarkupClickFiresOnlyWithTheDocumentsClickBit) {
  Build(u"ab");
  owner.state = 0;
  EXPECT_EQ(FireSgmlTagClicked(*engine), 0);
  EXPECT_TRUE(host.sgmlClicks.empty());
  owner.state = 0x40;
  EXPECT_EQ(FireSgmlTagClicked(*engine), 1);
  ASSERT_EQ(host.sgmlClicks.size(), 1u);
  EXPECT_EQ(host.sgmlClicks[0], (std::array<std::int32_t, 3>{3, 8, 8}));
}

}  // namespace
}  // namespace mavo::ovmavo
