/*
 * Runs the commands that set, end, break and read columns through the engine's ExecuteCommand and
 * checks the text, the caret and the result codes. A command gives two answers, whether it was
 * done and a result in its record, and the helpers hand back the second. The host decides the
 * surroundings: columnCounts gives the number of columns at a line, and areaKind says whether the
 * caret is in the body. Column settings are lines of their own in the text and are shown as tags
 * such as <0:2>.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/table_workers.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

constexpr std::int32_t kFailed = 0x01010001;

class ColumnCommandTest : public EditEngineFixture {
 protected:
  CEditCaret& Caret() { return *engine->GetCaret(); }
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  std::int32_t InsertColumns(std::int16_t type, int expectDone) {
    ColumnsCommandRecord r;
    r.type = type;
    // No expected result is -1, so a command that never writes its result is noticed.
    r.result = -1;
    EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertColumns, &r), expectDone) << type;
    return r.result;
  }
  std::int32_t InsertBreak() {
    std::int32_t result = -1;
    static_cast<void>(engine->ExecuteCommand(edit_command::kInsertColumnBreak, &result));  // the result tells
    return result;
  }
  std::int32_t Check(std::uint32_t code) {
    CommandCheckRecord r;
    r.code = code;
    EXPECT_EQ(engine->ExecuteCommand(edit_command::kCheck, &r), 1);
    return r.result;
  }
  std::u16string Shown() { return testing::WithPageControls(Text(), mainText(), true); }
};

TEST_F(ColumnCommandTest, ATypeOutsideZeroToEightFailsAndChangesNothing) {
  Build(u"abc\ndef\n");
  Place(0, 1);
  // 9 is the first value past the range and -1 the first before it.
  for (std::int16_t type : {9, -1, 100}) EXPECT_EQ(InsertColumns(type, 0), kFailed);
  EXPECT_EQ(Text(), u"abc\ndef\n");
}

TEST_F(ColumnCommandTest, ASettingBeyondTheTextExtendsItAndStandsOnTheTargetLine) {
  Build(u"abc\n");
  host.linesBeyondText = 4;
  Place(0, 3);
  EXPECT_EQ(InsertColumns(2, 1), 0);
  // Two columns: the layout reads the value as the columns beside the first.
  EXPECT_EQ(Shown(), u"abc\n\n\n<0:1>\n");
  EXPECT_EQ(Caret().GetLine(), 4);
  CEditText text(engine);
  EXPECT_EQ(text.GetPageControlKind(3), 0);
  EXPECT_EQ(text.GetPageControlKind(2), -1);
}

TEST_F(ColumnCommandTest, EndingColumnsRemovesASettingLineOrEndsAMultiColumnArea) {
  Build(u"abc\ndef\nghi\n");
  Place(0, 1);
  // Type 3 is stored as 2, the columns beside the first, hence <0:2>.
  ASSERT_EQ(InsertColumns(3, 1), 0);
  ASSERT_EQ(Shown(), u"abc\n<0:2>\ndef\nghi\n");
  // A setting line is a place the check refuses for a new setting.
  Place(0, 1);
  // Code 100 asks about a new setting and 101 about ending one; on a setting line only the second
  // is possible.
  EXPECT_EQ(Check(100), CColumnsText::kNotHere);
  EXPECT_EQ(Check(101), 0);
  Place(0, 1);
  EXPECT_EQ(InsertColumns(0, 1), 0);
  EXPECT_EQ(Text(), u"abc\ndef\nghi\n");
  EXPECT_EQ(Caret().GetLine(), 1) << "no end line was put in";

  // A plain line of a single-column area: nothing to end.
  Place(0, 2);
  EXPECT_EQ(InsertColumns(0, 1), 0);
  EXPECT_EQ(Text(), u"abc\ndef\nghi\n");

  // In an area of two columns an end line goes in.
  host.columnCounts[2] = 2;
  Place(0, 2);
  EXPECT_EQ(InsertColumns(0, 1), 0);
  EXPECT_EQ(Shown(), u"abc\ndef\n<1:0>\nghi\n");
  EXPECT_EQ(Caret().GetLine(), 3);
}

TEST_F(ColumnCommandTest, ColumnBreaksGoOnlyIntoMultiColumnAreasAndNotTwice) {
  Build(u"abcdef\nghi\n");
  Place(2, 0);
  // The check and the command have to give the same code, so that what the check allows is what
  // the command does.
  EXPECT_EQ(Check(102), CColumnsText::kBreakInSingleColumn);
  EXPECT_EQ(InsertBreak(), CColumnsText::kBreakInSingleColumn);
  EXPECT_EQ(Text(), u"abcdef\nghi\n");

  host.columnCounts[0] = 2;
  Place(2, 0);
  EXPECT_EQ(Check(102), 0);
  EXPECT_EQ(InsertBreak(), 0);
  // The literal is in two parts because c, d, e and f are hex digits and would otherwise be read
  // into \x0B.
  EXPECT_EQ(Text(), u"ab\x0B" u"cdef\nghi\n");

  // Where unit 11 stands already nothing changes.
  CEditLocation at = Caret().GetLocation();
  // Puts the caret directly in front of the unit 11 that was just inserted, which is position 2,
  // after "ab".
  at.line = 0;
  at.column = 2;
  at.position = 2;
  Caret().SetLocationForTests(at);
  EXPECT_EQ(InsertBreak(), 0);
  EXPECT_EQ(Text(), u"ab\x0B" u"cdef\nghi\n");
}

TEST_F(ColumnCommandTest, OutsideTheBodyColumnsCannotBeSetReadOrBroken) {
  Build(u"abc\n");
  host.columnCounts[0] = 3;
  Place(1, 0);
  std::int16_t count = 0;
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kGetColumns, &count), 1);
  EXPECT_EQ(count, 3);

  host.areaKind = AreaRef::kFrameText;
  // Reset, so that a refused command that leaves the value alone cannot be mistaken for the 3 read
  // before.
  count = 0;
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kGetColumns, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Check(100), CColumnsText::kNotHere);
  EXPECT_EQ(Check(101), CColumnsText::kNotHere);
  // A break outside the body has a code of its own, unlike setting and ending columns, which share
  // kNotHere.
  EXPECT_EQ(Check(102), CColumnsText::kBreakInCell);
  EXPECT_EQ(InsertColumns(2, 0), CColumnsText::kNotHere);
  EXPECT_EQ(Text(), u"abc\n");
}

TEST_F(ColumnCommandTest, AColumnSettingIsOneUndoStep) {
  Build(u"abc\ndef\n");
  Place(0, 1);
  ASSERT_EQ(InsertColumns(4, 1), 0);
  // Makes sure the command changed something; otherwise the undo check below would prove nothing.
  ASSERT_NE(Text(), u"abc\ndef\n");
  CUndoManager& log = owner.log;
  static_cast<void>(log.EndStep());  // closes the command's step
  EXPECT_EQ(log.Undo(), 1);
  EXPECT_EQ(Text(), u"abc\ndef\n");
}

}  // namespace
}  // namespace mavo::ovmavo
