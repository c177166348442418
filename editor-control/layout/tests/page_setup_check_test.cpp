/*
 * Runs UpdatePageSetup over a text of 60 paragraphs, once without a ruled-line row and once with
 * one, and checks both its answer and the refit calls it makes. The fixture installs a recording
 * fitter, so an empty call list shows that no row was refitted. The row test lays the text out
 * before it looks for the row's line, because the search reads finished lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/tests/recording_fitter.h"
#include "editor-control/textstore/keisen_tags.h"

// New page settings against the ruled-line tables on the pages they change.
namespace mavo::ovmavo {
namespace {

using testing::RecordingFitter;

class PageSetupCheckTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    InsertParagraphs(60);
    layout().SetTableFitter(&fitter);
  }
  // A row of 20 full-width columns as its own paragraph after the text.
  void InsertRow() {
    // Each insertion goes in front of the store's last unit, so the tag, the text and the closing
    // unit 12 end up in that order.
    CKeisenTags tags(mainText());
    ASSERT_GT(tags.InsertTag(mainText()->Count() - 1, 0, 40, 255, 0, nullptr, 0), 0);
    Insert(u"表", mainText()->Count() - 1);
    Insert(std::u16string(1, char16_t{12}), mainText()->Count() - 1);
  }
  std::int32_t RowLine() {
    CTextFlow* flow = layout().GetMainFlow();
    for (std::int32_t i = 0; flow && i < flow->GetLastLineIndex(); ++i) {
      if (!flow->GetLine(i)->keisenCells.empty()) return i;
    }
    return -1;
  }
  DocumentPageStyleRecord WithLineLength(std::uint16_t chars) {
    DocumentPageStyleRecord r = doc();
    r.LineLength = chars;
    return r;
  }
  RecordingFitter fitter;
};

TEST_F(PageSetupCheckTest, NewSettingsWithoutTablesAreAcceptedWithoutRefitting) {
  const std::uint16_t stored = doc().LineLength;
  // Five characters could not hold the 20 columns of InsertRow, but this text has no row to
  // measure.
  const DocumentPageStyleRecord narrow = WithLineLength(5);
  EXPECT_EQ(layout().UpdatePageSetup(0, nullptr, &narrow), 1);
  EXPECT_TRUE(fitter.calls.empty());
  EXPECT_EQ(doc().LineLength, stored) << "the stored settings are the caller's to change";

}

TEST_F(PageSetupCheckTest, ARowWhoseWidthCannotBeMeasuredRefusesTheChange) {
  InsertRow();
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  const std::int32_t row = RowLine();
  ASSERT_GE(row, 0);
  ASSERT_EQ(layout().MeasureRowWidth(layout().GetMainFlow(), row), -1) << "the row's paragraph keeps no template";
  // 60 characters would hold 20 columns with ease, so the refusal comes from the unknown width
  // alone.
  const DocumentPageStyleRecord wide = WithLineLength(60);
  EXPECT_EQ(layout().UpdatePageSetup(0, nullptr, &wide), 0);
  EXPECT_TRUE(fitter.calls.empty()) << "nothing is changed";
  // Another page style's pages are not walked.
  PageStyleRecord other{};
  EXPECT_EQ(layout().UpdatePageSetup(3, &other, nullptr), 1);
  EXPECT_TRUE(fitter.calls.empty());
}

}  // namespace
}  // namespace mavo::ovmavo
