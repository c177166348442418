/*
 * Asks two checks, one for applying a page style to a range of lines and one for taking it off,
 * whether a ruled-line row 20 columns wide fits the resulting line length. SetUp builds that row,
 * lays the text out and keeps the flow and the row's line index, from which the tests form their
 * ranges. A range includes its last line, so ending at row - 1 or at row decides whether the row
 * counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/page_style_lines.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

// Lines passing under another page style: their ruled-line rows must fit the
// lines the style gives.
namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kKey = 3;

class PageStyleLinesTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    InsertParagraphs(3);
    // A row of 20 full-width columns as its own paragraph, then a plain one.
    CTextStore* store = mainText();
    const std::int32_t at = store->Count() - 1;
    CKeisenTags tags(store);
    const std::int32_t tag = tags.InsertTag(at, 0, 40, 255, 0, nullptr, 0);
    ASSERT_GT(tag, 0);
    // The hex escape stops at あ, which is no hex digit, so the string holds six units. They go in
    // directly behind the tag, whose length InsertTag returned.
    const std::u16string text = u"表\x0eあいう\n";
    const auto n = static_cast<std::int32_t>(text.size());
    ASSERT_EQ(store->InsertUnitsDefault(at + tag, n, text.data()), n);
    // One unit for each of the 40 half-width columns. With this text on the row's paragraph
    // MeasureRowWidth can answer 20, the width the tests choose their limits around.
    const std::u16string classes(40, char16_t{0x1});
    ASSERT_EQ(SetParagraphText(*store, at, classes.data(), nullptr, 40), 1);
    ASSERT_EQ(layout().IsLayoutEmpty(), 1);
    flow = layout().GetMainFlow();
    for (std::int32_t i = 0; flow && i < flow->GetLastLineIndex(); ++i) {
      if (!flow->GetLine(i)->keisenCells.empty()) row = i;
    }
    ASSERT_GE(row, 3);
    ASSERT_EQ(layout().MeasureRowWidth(flow, row), 20);
    stored = &AddPageStyle(kKey);
  }
  static PageStyleRecord WithLineLength(std::uint16_t chars) {
    PageStyleRecord r{};
    InitListPageStyleRecord(r, false, false, false);
    // Set after the defaults are filled in, so that these two values are the ones tested.
    r.Attrs.LineLengthKind = 0;
    r.Attrs.LineLength = chars;
    return r;
  }

  CTextFlow* flow = nullptr;
  std::int32_t row = -1;
  PageStyleRecord* stored = nullptr;
};

TEST_F(PageStyleLinesTest, AStyleIsRefusedOnlyOverARowWiderThanItsLines) {
  const PageStyleRecord narrow = WithLineLength(10);
  EXPECT_NE(CanApplyPageStyleToLines(layout(), flow, 0, row - 1, kKey, narrow), 0) << "no row among the lines";
  EXPECT_EQ(CanApplyPageStyleToLines(layout(), flow, 0, row, kKey, narrow), 0) << "20 columns against 10";
  // The limit is exact: 19 is one column short, 20 just holds the row.
  EXPECT_EQ(CanApplyPageStyleToLines(layout(), flow, row, row + 1, kKey, WithLineLength(19)), 0);
  EXPECT_NE(CanApplyPageStyleToLines(layout(), flow, row, row + 1, kKey, WithLineLength(20)), 0);
  *stored = narrow;
  EXPECT_NE(CanApplyPageStyleToLines(layout(), flow, 0, row, kKey, WithLineLength(24)), 0)
      << "the record given is tested, not the one stored";
}

TEST_F(PageStyleLinesTest, LinesGoBackToTheDocumentsStyleWhenItsLinesHoldTheirRows) {
  doc().LineLengthKind = 0;
  doc().LineLength = 40;
  EXPECT_NE(CanRemovePageStylesFromLines(layout(), flow, 0, row), 0);
  // 12 is below 20, so the range with the row is refused; the same length passes when the range
  // stops one line earlier.
  doc().LineLength = 12;
  EXPECT_EQ(CanRemovePageStylesFromLines(layout(), flow, 0, row), 0);
  EXPECT_NE(CanRemovePageStylesFromLines(layout(), flow, 0, row - 1), 0);
  EXPECT_EQ(CanRemovePageStylesFromLines(layout(), nullptr, 0, row), 0) << "no flow";
}

}  // namespace
}  // namespace mavo::ovmavo
