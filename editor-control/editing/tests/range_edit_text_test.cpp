/*
 * Edits page controls in a text of three short lines and compares the text before and after. The
 * first test puts a style line in, asks for its key and kind and deletes it again; the second puts
 * a paragraph block, a page control and a line feed before a line and removes the last two. Lines
 * are addressed by their number in the layout, so the text is laid out again after an insertion
 * before its lines are asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/table_workers.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_store.h"

// Style lines of the page-style change and the removal of a line's page control.
namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

constexpr std::uint16_t kRankRecord = 80;

class RangeEditTextTest : public EditEngineFixture {
 protected:
  // Here a page control shows as its two numbers, as "<16:5>" for a style line with key 5.
  std::u16string Shown() { return testing::WithPageControls(Text(), mainText(), true); }
  void Relayout(CEditText& text) {
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutLineSpan(0, CEditText::kToTextEnd), 1);
  }
};

TEST_F(RangeEditTextTest, StyleLinesGoInAreToldByTheirPlaceOnThePageAndComeOutOnce) {
  Build(u"abc\ndef\nghi\n");
  host.linesPerPage = 2;
  {
    CRangeEditText text(engine);
    ASSERT_EQ(text.SelectPart(0), 1);
    EXPECT_EQ(text.InsertStyleLine(1, 5), 1);
    EXPECT_EQ(Shown(), u"abc\n<16:5>\ndef\nghi\n");
    Relayout(text);
  }
  CRangeEditText text(engine);
  ASSERT_EQ(text.SelectPart(0), 1);
  EXPECT_EQ(text.StyleLineKey(1), 5);
  EXPECT_EQ(text.StyleLineKey(2), -1) << "a line of text";
  EXPECT_EQ(text.StyleLineKind(1, 0), CRangeEditText::kStyleLineInPage);
  EXPECT_EQ(text.StyleLineKind(2, 1), CRangeEditText::kNoStyleLine);
  host.linesPerPage = 1;
  EXPECT_EQ(text.StyleLineKind(1, 1), CRangeEditText::kStyleLineAtPageTop);

  EXPECT_EQ(text.DeleteStyleLine(2), 0) << "not a style line";
  EXPECT_EQ(text.DeleteStyleLine(1), 1);
  EXPECT_EQ(Text(), u"abc\ndef\nghi\n");
  // The lines are those laid out before the change: the line is gone, what now starts there is not taken.
  EXPECT_EQ(text.StyleLineKey(1), -1);
  EXPECT_EQ(text.DeleteStyleLine(1), 0);
  EXPECT_EQ(Text(), u"abc\ndef\nghi\n");
}

TEST_F(RangeEditTextTest, RemovingAPageControlSkipsTheParagraphBlockAndTakesTheLineFeed) {
  Build(u"abc\ndef\nghi\n");
  CEditText text(engine);
  ASSERT_EQ(text.SelectPart(0), 1);
  ASSERT_EQ(text.SetLine(1), 1);
  const std::int32_t start = text.GetLineStart();
  const char16_t rank[2] = {1, 7};
  const std::int32_t block = text.SetParagraphRecordAt(start, kRankRecord, 2, rank, 1);
  ASSERT_GT(block, 0);
  // The text with the block alone is what must remain once the control and its line feed are gone.
  const std::u16string withBlock = Text();
  std::int32_t tagLength = 0;
  // The control goes in behind the block, so the line starts with block, control and line feed,
  // then "def". The removal has to step over the block to find the control.
  ASSERT_EQ(text.GetAccess()->InsertPageControlTag(start + block, 16, 9, 0, nullptr, 0, tagLength), 1);
  const char16_t feed = 10;
  ASSERT_EQ(mainText()->InsertUnitsDefault(start + block + tagLength, 1, &feed), 1);
  ASSERT_EQ(text.SetLine(0), 0);
  ASSERT_EQ(text.RelayoutLineSpan(0, CEditText::kToTextEnd), 1);
  ASSERT_EQ(text.SetLine(1), 1);
  EXPECT_EQ(text.RemovePageControl(), 1);
  EXPECT_EQ(Text(), withBlock);

  // A line without a page control at its start: nothing goes.
  ASSERT_EQ(text.SetLine(0), 0);
  // The old error is cleared so that the code read below can only come from the refused removal.
  text.ClearError();
  EXPECT_EQ(text.RemovePageControl(), 0);
  EXPECT_EQ(text.GetError(), CEditText::kChangeFailed);
  EXPECT_EQ(Text(), withBlock);
}

}  // namespace
}  // namespace mavo::ovmavo
