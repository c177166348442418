/*
 * Builds small texts in an editing engine, lays ranges over them with the caret and checks what
 * range checks, operations, accessors and piece walks make of them. Open sets up host, workers and
 * engine, Range turns two caret places into a closed range, and Check sends a command code for it
 * through the dispatcher. Results are read back from the filled records, from the element marks in
 * the text store and from the calls the table workers noted down. Many tests change line flags,
 * page size, area kind or worker answers after a range is made, so the order of steps within a
 * test matters. The two rule tests call plain functions and need no engine.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/command_check_text.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_convert.h"
#include "editor-control/editing/range_elements.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_page_ops.h"
#include "editor-control/editing/range_spacing.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/table_workers.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// Ranges are made by moving the caret, not by filling in positions, so they start from places the
// layout really gives. Tests that need a corner the caret helper cannot express change the range
// afterwards with SetFromLocations.
class RangeOpsTest : public EditEngineFixture {
 protected:
  // Host settings go in before Build, and the caret pointer is fetched after it because it belongs
  // to the engine just built. A test that opens a second text first calls DropEngine. Twenty lines
  // a page keeps these short texts on one page until a test asks for less.
  void Open(const std::u16string& text) {
    host.linesPerPage = 20;
    host.workers = &workers;
    Build(text);
    caret = engine->GetCaret();
  }
  // A range of the unit from one place to another, closed into the list.
  CRangeUnit& Range(int unit, std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to) {
    // Earlier ranges are cancelled first, so that LastRange below is the one made here. Tests use
    // a returned reference only until their next call of Range.
    caret->CancelRanges(false, 4);
    EXPECT_EQ(caret->SetLocation(from, line, CEditCaret::kPlaceAgain), 1);
    caret->FollowOpenRange();
    EXPECT_EQ(caret->StartRange(unit), 1);
    EXPECT_EQ(caret->SetLocation(to, toLine, CEditCaret::kPlaceAgain), 1);
    // The caret has moved while the range is open, so the range has to follow it before EndRange
    // closes it; otherwise the end place would not be the one asked for.
    caret->FollowOpenRange();
    EXPECT_EQ(caret->EndRange(0), 1);
    CRangeUnit* range = engine->GetRangeList()->LastRange();
    EXPECT_NE(range, nullptr);
    return *range;
  }
  std::int32_t Check(CRangeUnit& range, std::uint32_t code) {
    CommandCheckRecord record;
    record.code = code;
    // No check here expects -1, so a 0 in the result proves that the dispatcher wrote an answer
    // and did not just leave the record alone.
    record.result = -1;
    EXPECT_EQ(CheckRangeExecutable(range, record), 0) << "the dispatcher answers in the record";
    return record.result;
  }

  testing::TableWorkers workers;  // accessors that attach unless told not to
  CEditCaret* caret = nullptr;
};

TEST_F(RangeOpsTest, CrossingChecksCountTheCharactersOfAPiece) {
  Open(u"123456789\nxy");
  // The limit lies between eight and nine characters: columns 0 to 9 hold nine digits and are
  // refused, columns 0 to 8 hold eight and pass.
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 0, 0, 9), 262), range_check::kCrossTooLong);
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 0, 0, 8), 262), 0);
}

TEST_F(RangeOpsTest, SpacingAndParagraphChecksLookAtTheRangesLines) {
  Open(u"abc\ndef\nghi");
  EXPECT_EQ(Check(Range(kUnitLine, 0, 0, 0, 1), 1), range_check::kSpacingWrongUnit) << "a line range";
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 1, 1, 1), 1), range_check::kSpacingWrongUnit) << "two lines";
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 0, 0, 2), 1), 0);
  EXPECT_EQ(Check(Range(kUnitCharacter, 1, 0, 1, 2), 250), range_check::kOneParagraphLine);
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 1, 1, 1), 250), 0) << "two paragraphs";
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 0, 0, 2), 254), 0);
  // A code with no check behind it still gets an answer written: the result turns from -1 to 0,
  // the same as for a command that may run.
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 0, 0, 2), 999), 0);
}

TEST_F(RangeOpsTest, ChecksWhoseAccessorCannotAttachAnswerZero) {
  Open(u"123456789\nxy");
  // This line range is one that code 1 refuses, so a 0 for that code further down can only come
  // from a worker that did not attach.
  CRangeUnit& range = Range(kUnitLine, 0, 0, 0, 1);
  workers.refuseAttach = true;
  for (std::uint32_t code : {2u, 4u, 257u, 701u}) EXPECT_EQ(Check(range, code), 0) << code;
  // The spacing and crossing workers attach wherever the caret stands in text,
  // whatever the element accessors answer; on a line that is not there they do not.
  EXPECT_EQ(Check(range, 1), range_check::kSpacingWrongUnit);
  const CEditLocation kept = caret->GetLocation();
  CEditLocation nowhere = kept;
  nowhere.line = 99;
  caret->SetLocationForTests(nowhere);
  for (std::uint32_t code : {1u, 262u}) EXPECT_EQ(Check(range, code), 0) << code;
  // The caret goes back before the last check, which shows that the refusal returns once the
  // worker can attach again and that nothing of the failed tries is kept.
  caret->SetLocationForTests(kept);
  workers.refuseAttach = false;
  EXPECT_EQ(Check(range, 1), range_check::kSpacingWrongUnit);
}

// The range holds four digits and one kanji. With length 2 the run of four is left as it is and
// SetCross answers 0; with length 4 the digits become one crossing element and the kanji stays
// outside it.
TEST_F(RangeOpsTest, SetCrossCrossesOnlyRunsNoLongerThanLength) {
  Open(u"1234\u6F22\nxy");
  CrossRecord record;
  record.numeral = 1;
  record.length = 2;
  {
    // The block ends this accessor's life before the next Range call cancels the range it points
    // to.
    CRangeElementAccessor cross(engine, &Range(kUnitCharacter, 0, 0, 0, 5));
    EXPECT_EQ(cross.SetCross(record), 0);
  }
  EXPECT_EQ(Text(), u"1234\u6F22\nxy") << "four digits are longer than 2";
  record.length = 4;
  CRangeElementAccessor cross(engine, &Range(kUnitCharacter, 0, 0, 0, 5));
  EXPECT_EQ(cross.SetCross(record), 1);
  CTextElements elements(mainText());
  ASSERT_TRUE(elements.IsElementAt(0));
  EXPECT_EQ(elements.GetElementType(0), cross::kKind);
  std::uint32_t flags = 0;
  ASSERT_TRUE(elements.GetElementFlags(0, flags));
  EXPECT_EQ(flags, 0x2100005u);
  std::u16string first;
  const std::int32_t open0 = elements.FindPart(0, 0);
  const std::int32_t open1 = elements.FindPart(0, 1);
  // A part that is not found gives a negative position. Cast to size_t it would become a huge
  // offset and substr would throw, so the test stops here first.
  ASSERT_GE(open0, 0);
  ASSERT_GE(open1, 0);
  const std::u16string all = Text();
  // The element has two parts, and the characters of each begin 7 units behind the part's own
  // position: part 0 holds the single unit U+0006, part 1 the four digits.
  EXPECT_EQ(all.substr(static_cast<std::size_t>(open0 + 7), 1), u"\x06");
  EXPECT_EQ(all.substr(static_cast<std::size_t>(open1 + 7), 4), u"1234");
  std::uint16_t partFlags = 0;
  ASSERT_TRUE(elements.GetPartFlags(open1, -1, partFlags));
  EXPECT_EQ(partFlags, 257);
  EXPECT_EQ(all.substr(static_cast<std::size_t>(elements.GetElementEnd(0))), u"\u6F22\nxy");
}

TEST_F(RangeOpsTest, CorrectionDeleteMarksTheRangesTextAndCancelTakesItBack) {
  Open(u"abcd\nxy");
  // Success is 0 for marking but 1 for taking the marks back, so the two return values must not be
  // tested the same way.
  EXPECT_EQ(CorrectionDeleteOverRange(Range(kUnitCharacter, 0, 1, 0, 3)), 0);
  CTextElements elements(mainText());
  ASSERT_TRUE(elements.IsElementAt(1));
  EXPECT_EQ(elements.GetElementType(1), 66);
  // The cancelling range is wider than the marked one, columns 0 to 3 against 1 to 3. The mark
  // only has to lie within it.
  EXPECT_EQ(CancelCorrectionOverRange(Range(kUnitCharacter, 0, 0, 0, 3)), 1);
  EXPECT_EQ(Text(), u"abcd\nxy") << "the deletion mark was taken back";
}

// A block right of the lines' ends holds no text.
TEST_F(RangeOpsTest, CorrectionDeleteMarksOnlyTheTextABlockReaches) {
  // The lines start at positions 0, 3 and 6. The first block spans columns 3 to 5 of two lines
  // with two characters each and meets nothing; the second reaches column 3 of "efgh", which is
  // position 6 + 3 = 9, the last character.
  Open(u"ab\ncd\nefgh");
  EXPECT_EQ(Range(kUnitBlock, 0, 3, 1, 5).RunOperation(range_op::kCorrectionDelete, nullptr),
            range_page_op::kNothingToMark);
  EXPECT_EQ(Text(), u"ab\ncd\nefgh");
  EXPECT_EQ(Range(kUnitBlock, 1, 3, 2, 5).RunOperation(range_op::kCorrectionDelete, nullptr), 0)
      << "the block reaches past the text's end: its one unit there is marked";
  CTextElements elements(mainText());
  ASSERT_TRUE(elements.IsElementAt(9));
  EXPECT_EQ(elements.GetElementType(9), 66);
  EXPECT_EQ(elements.GetElementEnd(9), static_cast<std::int32_t>(Text().size())) << "the end mark stays out";
}

TEST_F(RangeOpsTest, ConvertCodeChangesTheRangesCharactersInOneUndoStep) {
  Open(u"\uFF76\uFF9E\uFF71ab\nxy");
  // Closes the step that put the text in. Without it the Undo below could take back the text
  // together with the conversion.
  ASSERT_EQ(owner.log.EndStep(), 1);
  ConvertCodeOptions options;
  options.kana = 2;
  CCharClassText text(engine);
  // The range covers four units. The half-width ka and its voiced mark join into one full-width
  // character, the next kana is widened and the letter a stays, so the text gets one unit shorter.
  EXPECT_EQ(text.Run(Range(kUnitCharacter, 0, 0, 0, 4), options), 1);
  EXPECT_EQ(Text(), u"\u30AC\u30A2ab\nxy");
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), u"\uFF76\uFF9E\uFF71ab\nxy");
}

// The range operations by number reach the same workers: their records are
// the members' own, turned into the workers'.
TEST_F(RangeOpsTest, NumberedOperationsReachTheWorkers) {
  Open(u"123456789\n\uFF76\uFF9E\uFF71ab\n1234\u6F22");
  RangeCheckRecord check;
  // The record carries the command in and the answer out. RunOperation returning 0 only says that
  // the check ran; the refusal stands in result.
  check.command = 262;
  EXPECT_EQ(Range(kUnitCharacter, 0, 0, 0, 9).RunOperation(range_op::kIsExecutable, &check), 0);
  EXPECT_EQ(check.result, range_check::kCrossTooLong);
  RangeCodeConversionRecord convert;
  convert.kana = 2;
  EXPECT_EQ(Range(kUnitCharacter, 1, 0, 1, 4).RunOperation(range_op::kConvertCode, &convert), 1);
  EXPECT_EQ(Text(), u"123456789\n\u30AC\u30A2ab\n1234\u6F22");
  RangeCrossRecord cross;
  cross.numeral = 1;
  cross.length = 4;
  EXPECT_EQ(Range(kUnitCharacter, 2, 0, 2, 5).RunOperation(range_op::kSetCross, &cross), 1);
  CTextElements elements(mainText());
  // The first line feed is at 9, so the search starts behind it. The converted line takes
  // positions 10 to 13 and its line feed 14, which puts the third line at 15.
  const std::int32_t third = static_cast<std::int32_t>(Text().find(u"\n", 10)) + 1;
  ASSERT_TRUE(elements.IsElementAt(third));
  EXPECT_EQ(elements.GetElementType(third), cross::kKind);
  EXPECT_EQ(Range(kUnitCharacter, 2, 0, 2, 5).RunOperation(range_op::kCancelCross, nullptr), 1);
  EXPECT_EQ(Text(), u"123456789\n\u30AC\u30A2ab\n1234\u6F22") << "the crossing was taken off";
}

TEST_F(RangeOpsTest, WholeLineSpacingSetsTheFormulasValueOverTheParagraphsLines) {
  Open(u"abc\x0E" u"def\nghi");
  RangeLineSpacingRecord one;
  one.totalTimes100 = 5000;
  EXPECT_EQ(Range(kUnitCharacter, 2, 0, 2, 2).RunOperation(range_op::kWholeLineSpacing, &one), 0);
  EXPECT_EQ(one.result, range_check::kOneParagraphLine) << "one line's paragraph";
  // The refusal has to come before the worker is called: no value may have been set for the
  // paragraph.
  EXPECT_TRUE(workers.paragraphValues.empty());

  RangeLineSpacingRecord two;
  two.totalTimes100 = 5000;
  CRangeUnit& range = Range(kUnitCharacter, 0, 1, 1, 1);
  CTextFlow* flow = range.Text()->GetFlow();
  ASSERT_NE(flow, nullptr);
  const CLayoutLine* first = flow->GetLine(0);
  const CLayoutLine* second = flow->GetLine(1);
  ASSERT_TRUE(first && second);
  // The expected value is worked out before the operation runs, so line feeds or heights changed
  // by it cannot slip into the comparison. Two lines leave one gap, the last argument, and the
  // height is that of the paragraph's last line.
  const std::int32_t expected =
      WholeLineSpacingValue(5000, first->GetLineFeed() + second->GetLineFeed(),
                            first->GetSpacingExtra() + second->GetSpacingExtra(), second->height, 0, 1);
  EXPECT_EQ(range.RunOperation(range_op::kWholeLineSpacing, &two), 1);
  EXPECT_EQ(two.result, 0);
  // One entry means that the paragraph got its value in a single call and not once for each of its
  // lines.
  ASSERT_EQ(workers.paragraphValues.size(), 1u);
  EXPECT_EQ(workers.paragraphValues[0], "8(0,0-1)=" + std::to_string(expected));
}

// Pages of two lines; the test layout keeps every page on its first paper,
// so every page but the first stands behind its paper's first page.
TEST_F(RangeOpsTest, PrintingARangeBreaksItOffPrintsAndTakesTheBreaksBack) {
  Open(u"a\nb\nc\nd\ne");
  // Open writes 20 into this field, so the smaller page can only be set after it.
  host.linesPerPage = 2;
  // Makes sure that the log holds a finished step before printing. The later count of 0 then shows
  // that printing drops older steps too, not just those of its own breaks.
  ASSERT_EQ(owner.log.EndStep(), 1);
  RangePrintRecord first;
  first.simplePrint = 1;
  first.fieldPrint = 3;
  EXPECT_EQ(Range(kUnitCharacter, 0, 0, 0, 1).RunOperation(range_op::kPrintOut, &first), 1);
  ASSERT_EQ(workers.prints.size(), 1u);
  EXPECT_EQ(workers.prints[0].firstPage, 1) << "the range's line stays on the first page";
  EXPECT_EQ(workers.prints[0].lastPage, 1);
  EXPECT_EQ(workers.prints[0].simplePrint, 1);
  EXPECT_EQ(workers.prints[0].fieldPrint, 3);
  EXPECT_EQ(Text(), u"a\nb\nc\nd\ne");
  EXPECT_EQ(owner.log.UndoCount(), 0u) << "the undo log is emptied";

  // Line 2 moves to line 3 behind its break: page 1, the second of its paper.
  RangePrintRecord second;
  CRangeUnit& third = Range(kUnitCharacter, 2, 0, 2, 1);
  EXPECT_EQ(third.RunOperation(range_op::kPrintOut, &second), 1);
  EXPECT_EQ(third.NormalizedStart().line, 2) << "the range is back on its line";
  ASSERT_EQ(workers.prints.size(), 2u);
  // The page numbers in the record count from 1. Page index 1 would be number 2, and the extra
  // break makes it 3; the first range, at index 0 with nothing added, gave 1.
  EXPECT_EQ(workers.prints[1].firstPage, 3) << "one page further for the extra break";
  EXPECT_EQ(workers.prints[1].lastPage, 3);
  EXPECT_EQ(Text(), u"a\nb\nc\nd\ne") << "the breaks were taken back";
  EXPECT_EQ(owner.log.UndoCount(), 0u);

  workers.printError = 0x1010A28;
  RangePrintRecord failed;
  // A failed print must still take the breaks out again, so the text is compared here just as
  // after a successful one.
  EXPECT_EQ(Range(kUnitCharacter, 0, 0, 0, 1).RunOperation(range_op::kPrintOut, &failed), 0);
  EXPECT_EQ(failed.result, 0x1010A28) << "the queue's error goes into the record";
  EXPECT_EQ(Text(), u"a\nb\nc\nd\ne");

  // With the undo log switched off the breaks could not be taken back: nothing is touched or printed.
  owner.log.EnableUndoStorage(false);
  workers.printError = 0;
  RangePrintRecord unrecorded;
  EXPECT_EQ(Range(kUnitCharacter, 2, 0, 2, 1).RunOperation(range_op::kPrintOut, &unrecorded), 0);
  // Two good prints and the failed one make three. The call without undo storage returned 0 before
  // it reached the print queue, so it adds no entry.
  EXPECT_EQ(workers.prints.size(), 3u);
  EXPECT_EQ(Text(), u"a\nb\nc\nd\ne");
  owner.log.EnableUndoStorage(true);
}

TEST_F(RangeOpsTest, PageStyleCheckRefusesAMarkedPaperWithoutItsBreak) {
  Open(u"abc\ndef");
  CRangeUnit& range = Range(kUnitCharacter, 0, 0, 1, 2);
  EXPECT_EQ(Check(range, 256), 0);
  ASSERT_EQ(owner.layout.AppendPaper(0, 0), 1);
  LayoutPaper* paper = owner.layout.GetPaper(0);
  ASSERT_NE(paper, nullptr);
  // The same range is checked before, during and after this change, so the check has to read the
  // paper's state on each call and may not keep an earlier answer.
  paper->groupState = 1;
  EXPECT_EQ(Check(range, 256), range_check::kPaperControl);
  paper->groupState = 0;
  EXPECT_EQ(Check(range, 256), 0);
}

TEST_F(RangeOpsTest, BlockAndRankChecks) {
  Open(u"abcd\nefgh\nijkl");
  EXPECT_EQ(Check(Range(kUnitBlock, 0, 1, 2, 3), 253), 0) << "lines of one column";
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 1, 2, 3), 253), 0) << "not a block";
  EXPECT_EQ(Check(Range(kUnitCharacter, 0, 1, 2, 3), 700), 0) << "in the body";
  CRangeUnit& overPages = Range(kUnitBlock, 1, 1, 2, 3);
  host.linesPerPage = 2;
  EXPECT_EQ(Check(overPages, 253), range_check::kBlockColumns) << "over a page's end";
  host.linesPerPage = 20;
  CRangeUnit& inFrame = Range(kUnitCharacter, 0, 1, 0, 3);
  // The area is switched only after the range was made in the body, so the refusal comes from the
  // area the host reports at the time of the check.
  host.areaKind = AreaRef::kFrameText;
  EXPECT_EQ(Check(inFrame, 700), range_check::kRankNotInBody);
}

// A width of -1 means that no absolute width is given and the relative one counts: 70000 does not
// fit into 16 bits and is capped at 65535. With 1200 given the relative width is ignored. The
// flags differ by 541 - 525 = 16, the bit that marks a relative width.
TEST(RangeWorkerRulesTest, EvenSpacingWidthsAndCrossCandidates) {
  std::uint32_t flags = 0;
  EXPECT_EQ(EvenSpacingWidth(-1, 70000, flags), 0xFFFF);
  EXPECT_EQ(flags, 541u);
  EXPECT_EQ(EvenSpacingWidth(1200, 70000, flags), 1200);
  EXPECT_EQ(flags, 525u);
  CrossRecord numeral;
  numeral.numeral = 1;
  CrossRecord japanese = numeral;
  japanese.japanese = 1;
  // With no class switched on, a kanji still counts as a candidate while a line feed does not.
  CrossRecord none;
  EXPECT_TRUE(IsCrossCandidate(u'7', numeral));
  EXPECT_FALSE(IsCrossCandidate(0xFF17, numeral)) << "full-width digits only with Japanese";
  EXPECT_TRUE(IsCrossCandidate(0xFF17, japanese));
  EXPECT_TRUE(IsCrossCandidate(0x300C, japanese));
  EXPECT_FALSE(IsCrossCandidate(u'a', numeral));
  EXPECT_TRUE(IsCrossCandidate(u'\t', numeral));
  EXPECT_FALSE(IsCrossCandidate(10, none));
  EXPECT_TRUE(IsCrossCandidate(0x6F22, none));
}

// The first result is 10000 - 3000 + 600 - 1000 = 6600 for one gap, and two gaps share it as 3300
// each. The third call comes to 100 - 3000 - 1000 = -3900, which may not be set as a spacing and
// is raised to 0.
TEST(RangeWorkerRulesTest, WholeLineSpacingSpreadsTheRestOverTheGaps) {
  EXPECT_EQ(WholeLineSpacingValue(10000, 3000, 600, 1000, 0, 1), 6600);
  EXPECT_EQ(WholeLineSpacingValue(10000, 3000, 600, 1000, 0, 2), 3300);
  EXPECT_EQ(WholeLineSpacingValue(100, 3000, 0, 1000, 0, 1), 0) << "negative values become 0";
}

// Each piece as (line, start position, line, end position).
std::vector<std::array<std::int32_t, 4>> Walk(CRangeUnit& range, std::uint32_t flags) {
  std::vector<std::array<std::int32_t, 4>> out;
  CEditLocation s, e;
  // The walk starts with -1 and hands each returned index back to get the next piece; a negative
  // index ends it. The count runs up from 0 in both directions, so when walking backward index 0
  // is the last piece of the text.
  for (std::int32_t i = range.GetNextPiece(-1, s, e, flags), n = 0; i >= 0; i = range.GetNextPiece(i, s, e, flags)) {
    EXPECT_EQ(i, n++) << "pieces are counted from 0";
    out.push_back({s.line, s.position, e.line, e.position});
  }
  return out;
}

TEST_F(RangeOpsTest, ATextRangeIsWalkedInRunsOfItsMemberLines) {
  Open(u"abc\ndef\nghi\njkl");
  using P = std::vector<std::array<std::int32_t, 4>>;
  CRangeUnit& oneLine = Range(kUnitCharacter, 1, 1, 1, 3);
  EXPECT_EQ(Walk(oneLine, 0), (P{{1, 5, 1, 7}})) << "a single piece";
  CRangeUnit& range = Range(kUnitCharacter, 0, 1, 3, 2);
  EXPECT_EQ(Walk(range, 0), (P{{0, 1, 3, 14}})) << "consecutive lines make one piece";
  // A comment line splits it; the lines around keep the range's own ends.
  flow->GetLine(2)->flags |= CLayoutLine::kComment;
  EXPECT_EQ(Walk(range, 0), (P{{0, 1, 1, 8}, {3, 12, 3, 14}}));
  EXPECT_EQ(Walk(range, CRangeUnit::kPieceBackward), (P{{3, 12, 3, 14}, {0, 1, 1, 8}}));
  flow->GetLine(0)->flags |= CLayoutLine::kComment;
  flow->GetLine(1)->flags |= CLayoutLine::kComment;
  flow->GetLine(3)->flags |= CLayoutLine::kComment;
  EXPECT_TRUE(Walk(range, 0).empty()) << "no member line, no piece";
}

// Every text unit is walked by runs of its member lines from the ends its
// unit gives; a comment line in the middle splits each run in two.
TEST_F(RangeOpsTest, EachTextUnitIsWalkedFromTheEndsItsUnitGives) {
  // Each line takes six units with its line feed, so the lines start at 0, 6, 12, 18 and 24 and
  // the text ends at 29.
  Open(u"ab cd\nef gh\nij kl\nmn op\nqr st");
  using P = std::vector<std::array<std::int32_t, 4>>;
  const struct {
    int unit;
    std::int32_t line, from, toLine, to;
    P whole, split;  // (line, start position, line, end position); then line 2 a comment line
  } cases[] = {
      {kUnitCharacter, 1, 1, 3, 2, {{1, 7, 3, 20}}, {{1, 7, 1, 12}, {3, 18, 3, 20}}},
      {kUnitWord, 1, 1, 3, 1, {{1, 6, 3, 20}}, {{1, 6, 1, 12}, {3, 18, 3, 20}}},  // "ef" .. "mn"
      {kUnitLine, 1, 1, 3, 1, {{1, 6, 3, 24}}, {{1, 6, 1, 12}, {3, 18, 3, 24}}},
      {kUnitParagraph, 1, 1, 3, 1, {{1, 6, 3, 24}}, {{1, 6, 1, 12}, {3, 18, 3, 24}}},
      {kUnitPage, 1, 1, 3, 1, {{0, 0, 4, 29}}, {{0, 0, 1, 12}, {3, 18, 4, 29}}},  // one page of text
      {kUnitToEnd, 1, 2, 1, 2, {{1, 6, 4, 29}}, {{1, 6, 1, 12}, {3, 18, 4, 29}}},
      {kUnitWholeText, 1, 1, 1, 1, {{0, 0, 4, 29}}, {{0, 0, 1, 12}, {3, 18, 4, 29}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unit " << c.unit);
    CRangeUnit& range = Range(c.unit, c.line, c.from, c.toLine, c.to);
    EXPECT_EQ(Walk(range, 0), c.whole);
    flow->GetLine(2)->flags |= CLayoutLine::kComment;
    EXPECT_EQ(Walk(range, 0), c.split);
    // Only the order of the pieces is turned round. Each piece still runs from its lower to its
    // higher position.
    EXPECT_EQ(Walk(range, CRangeUnit::kPieceBackward), (P(c.split.rbegin(), c.split.rend()))) << "backward";
    // All cases share one text, so the flag is taken off again; otherwise the next case would
    // already find its range split.
    flow->GetLine(2)->flags &= ~CLayoutLine::kComment;
  }
}

TEST_F(RangeOpsTest, ABlockIsWalkedLineByLineFromEitherSide) {
  Open(u"abcdef\nab\nabcdef");
  CRangeUnit& block = Range(kUnitBlock, 0, 3, 2, 5);
  using P = std::vector<std::array<std::int32_t, 4>>;
  // Line 1 is shorter than the block's left edge: its piece stands at its
  // end, before its line feed.
  const P forward{{0, 3, 0, 5}, {1, 9, 1, 9}, {2, 13, 2, 15}};
  // A block walks backward unless told to go forward, while a text range walks forward unless told
  // to go backward. Callers that depend on the order have to pass the flag that suits the unit.
  EXPECT_EQ(Walk(block, CRangeUnit::kPieceForward), forward);
  EXPECT_EQ(Walk(block, 0), (P{forward[2], forward[1], forward[0]})) << "backward starts at the last line";
  CEditLocation s, e;
  EXPECT_EQ(block.GetPieceOfLine(2, s, e, 0), 1);
  EXPECT_EQ(s.column, 3);
  EXPECT_EQ(e.position, 15);
  EXPECT_EQ(block.GetPieceOfLine(3, s, e, 0), 0) << "outside the block";
  EXPECT_EQ(Range(kUnitCharacter, 0, 0, 0, 2).GetPieceOfLine(0, s, e, 0), 0) << "no block";
}

TEST_F(RangeOpsTest, GridFlagGivesBlockPiecesInHalfWidthColumns) {
  Open(u"あいうえお\nあいうえお");
  CRangeUnit& block = Range(kUnitBlock, 0, 1, 1, 3);
  CEditLocation s, e;
  ASSERT_EQ(block.GetPieceOfLine(0, s, e, 0), 1);
  EXPECT_EQ(s.column, 1);
  EXPECT_EQ(e.column, 3);
  // Both ends are saved here because the next call overwrites s and e.
  const std::int32_t start = s.position, end = e.position;
  // Only the column numbers are doubled, 1 to 2 and 3 to 6. Code that takes text out by position
  // gets the same characters with or without the flag.
  ASSERT_EQ(block.GetPieceOfLine(0, s, e, CRangeUnit::kPieceGridColumns), 1);
  EXPECT_EQ(s.column, 2) << "a full-width column is two half-width ones";
  EXPECT_EQ(e.column, 6);
  EXPECT_EQ(s.position, start) << "the positions stay";
  EXPECT_EQ(e.position, end);
}

// A block whose corners stand in the right halves of full-width columns 2
// and 5: each corner's column rounds down unless its flag rounds it up; a
// line shorter than the block's left edge gives its piece at its end.
TEST_F(RangeOpsTest, BlockCornersInsideAColumnRoundByTheWalkFlags) {
  Open(u"あいうえおかきく\nあいうえおかきく\nあい");
  // Range places the corners by whole columns, so the half-cell corners and the longer reach are
  // set on copies of its ends and given back through SetFromLocations.
  CRangeUnit& block = Range(kUnitBlock, 0, 2, 1, 5);
  CEditLocation a = block.GetStart(), b = block.GetEnd();
  a.halfCell = b.halfCell = 1;
  b.line = 2;  // the short line's columns end before the corner's
  ASSERT_EQ(block.SetFromLocations(a, b, kUnitBlock, 0), 1);
  const struct {
    std::uint32_t flags;
    std::int32_t line;
    std::array<std::int32_t, 4> piece;  // start column and position, end column and position
  } cases[] = {
      {0, 0, {2, 2, 5, 5}},
      {CRangeUnit::kPieceRoundStartUp, 0, {3, 3, 5, 5}},
      {CRangeUnit::kPieceRoundEndUp, 0, {2, 2, 6, 6}},
      {CRangeUnit::kPieceRoundStartUp | CRangeUnit::kPieceRoundEndUp, 1, {3, 12, 6, 15}},
      {0, 2, {2, 20, 2, 20}},  // past the line's end, before its break
      {CRangeUnit::kPieceRoundStartUp | CRangeUnit::kPieceRoundEndUp, 2, {2, 20, 2, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << " line " << c.line);
    CEditLocation s, e;
    ASSERT_EQ(block.GetPieceOfLine(c.line, s, e, c.flags), 1);
    EXPECT_EQ((std::array<std::int32_t, 4>{s.column, s.position, e.column, e.position}), c.piece);
    EXPECT_EQ(s.line, c.line);
    EXPECT_EQ(e.line, c.line);
  }
  EXPECT_FALSE(engine->PageAreas().IsOpen()) << "the walk closes the bracket it opened";
  ASSERT_EQ(engine->PageAreas().Begin(), 1);
  CEditLocation s, e;
  ASSERT_EQ(block.GetPieceOfLine(0, s, e, 0), 1);
  // The depth is still that of the Begin above, so the walk neither nested a bracket of its own
  // nor closed the caller's. The End below belongs to that Begin.
  EXPECT_EQ(engine->PageAreas().Depth(), 1) << "inside the caller's bracket the walk opens none";
  engine->PageAreas().End();
}

// The flags that move a piece's ends, over "ab" + an element shown as "xy"
// (positions 2-27, its first column 2) + "cdef": a range starting inside the
// element, at a unit of its column, keeps that unit only with 0x02, and goes
// to the element's head otherwise (0x01 snaps it there, keeping or not); a block whose end column is the element's first
// ends before it, unless 0x80 takes the element whole.
TEST_F(RangeOpsTest, WalkFlagsTrimSnapOrTakeTheElementAtAPiecesEnds) {
  // The text and its element are put into the store before the engine is built, so the layout has
  // the element from the start. Open is then given an empty text, which adds nothing.
  Insert(u"abcdef\nabcdef");
  CElementEditor editor(mainText(), &model());
  ASSERT_EQ(editor.InsertElement(2, 3, 5, 0, nullptr, 0, 0, 1, 2, u"xy", nullptr, nullptr), 26);
  Open(u"");
  CRangeUnit& range = Range(kUnitCharacter, 0, 0, 1, 2);
  CEditLocation a = range.GetStart(), b = range.GetEnd();
  a.position = 10;  // inside the element: its column and the unit there
  b.position = 36;  // line 1, column 3
  ASSERT_EQ(range.SetFromLocations(a, b, kUnitCharacter, 0), 1);
  ASSERT_EQ(range.NormalizedStart().column, 2);
  ASSERT_EQ(range.NormalizedStart().unitIndex, 1);
  // The place is read back from the range and not taken as 10, because the range settles the
  // location on a unit of its column. The table below writes -1 where this position is expected.
  const std::int32_t inside = range.NormalizedStart().position;
  ASSERT_GT(inside, 2);
  ASSERT_LT(inside, 28);
  const struct {
    std::uint32_t flags;
    std::int32_t start, unitIndex;
  } text[] = {
      {0, 2, 0},                                                            // trimmed to the column's start
      {CRangeUnit::kPieceSnapElements, 2, 0},                               // snapped to the element's head
      {CRangeUnit::kPieceKeepUnitIndex, -1, 1},                             // kept where it stood
      {CRangeUnit::kPieceKeepUnitIndex | CRangeUnit::kPieceSnapElements, 2, 0},  // to the element's head
  };
  for (const auto& c : text) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags);
    CEditLocation s, e;
    ASSERT_EQ(range.GetNextPiece(-1, s, e, c.flags), 0);
    EXPECT_EQ(s.position, c.start < 0 ? inside : c.start);
    EXPECT_EQ(s.unitIndex, c.unitIndex);
    EXPECT_EQ(s.column, 2);
    EXPECT_EQ((std::array<std::int32_t, 2>{e.line, e.position}), (std::array<std::int32_t, 2>{1, 36}))
        << "an end on a plain column stays";
    EXPECT_EQ(range.GetNextPiece(0, s, e, c.flags), -1) << "one piece";
  }
  // The block's right edge is column 2, the element's first. Left out, the piece ends at position
  // 2; taken whole, it ends one column further at 2 + 26 = 28.
  CRangeUnit& block = Range(kUnitBlock, 0, 0, 1, 2);
  const struct {
    std::uint32_t flags;
    std::int32_t endColumn, end;
  } box[] = {
      {0, 2, 2},
      {CRangeUnit::kPieceSnapElements, 2, 2},      // an end at the element's head is not inside it
      {CRangeUnit::kPieceWholeEndElement, 3, 28},  // the element at the end column, whole
      {CRangeUnit::kPieceSnapElements | CRangeUnit::kPieceWholeEndElement, 3, 28},
  };
  for (const auto& c : box) {
    SCOPED_TRACE(::testing::Message() << "block flags " << c.flags);
    CEditLocation s, e;
    ASSERT_EQ(block.GetPieceOfLine(0, s, e, c.flags), 1);
    EXPECT_EQ((std::array<std::int32_t, 2>{s.column, s.position}), (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ((std::array<std::int32_t, 2>{e.column, e.position}), (std::array<std::int32_t, 2>{c.endColumn, c.end}));
  }
}

TEST_F(RangeOpsTest, TheStaleTestFollowsTheUnit) {
  Open(u"abc\ndef\nghi\njkl");
  const struct {
    int unit;
    std::int32_t line, from, toLine, to;
    std::int32_t commentLine;  // -1 none
    int stale;
  } cases[] = {
      {kUnitCharacter, 1, 1, 2, 2, -1, 0},
      {kUnitCharacter, 1, 1, 2, 2, 1, 1},  // its start line
      {kUnitCharacter, 1, 1, 2, 2, 2, 1},  // the line before its end
      {kUnitCharacter, 1, 1, 2, 2, 3, 0},
      {kUnitLine, 1, 0, 1, 1, 1, 1},
      {kUnitBlock, 0, 1, 2, 2, -1, 1},  // always
      {kUnitToEnd, 1, 1, 1, 1, 2, 0},   // only its start line counts
      {kUnitToEnd, 1, 1, 1, 1, 1, 1},
      {kUnitWholeText, 0, 0, 0, 0, 0, 0},  // never
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.unit << " comment " << c.commentLine);
    CRangeUnit& range = Range(c.unit, c.line, c.from, c.toLine, c.to);
    // The range is made on plain lines and the flag is set afterwards, so the answer shows what a
    // change to the lines does to a range that already exists. The flag is taken off again after
    // the test because the cases share the text.
    if (c.commentLine >= 0) flow->GetLine(c.commentLine)->flags |= CLayoutLine::kComment;
    EXPECT_EQ(range.IsStale(), c.stale);
    if (c.commentLine >= 0) flow->GetLine(c.commentLine)->flags &= ~CLayoutLine::kComment;
  }
}

TEST_F(RangeOpsTest, ATransferFormIsMadeOnceAndABlockOnlyFromOneLineOfCharacters) {
  Open(u"abcdef\nghijkl");
  {
    // The range is drawn from right to left, from column 4 back to column 1, so its form must come
    // out with the ends exchanged.
    CRangeUnit& range = Range(kUnitCharacter, 0, 4, 0, 1);
    ASSERT_EQ(range.MakeTransferForm(kUnitBlock), 1);
    const CRangeUnit::TransferForm& form = range.GetTransferForm();
    EXPECT_EQ(form.kind, kUnitBlock);
    EXPECT_TRUE(form.converted);
    EXPECT_EQ(form.start.column, 1) << "ordered by x";
    EXPECT_EQ(form.end.column, 4);
    EXPECT_EQ(range.MakeTransferForm(kUnitBlock), 0) << "converted already";
  }
  {
    CRangeUnit& range = Range(kUnitCharacter, 0, 1, 1, 2);
    EXPECT_EQ(range.MakeTransferForm(kUnitBlock), 0) << "two lines make no block";
    // The refused block leaves the range as it was, so a form of another kind can still be made.
    // The line form keeps the exact positions 1 and 7 + 2 = 9 and is not widened to whole lines.
    ASSERT_EQ(range.MakeTransferForm(kUnitLine), 1);
    EXPECT_EQ(range.GetTransferForm().kind, kUnitLine);
    EXPECT_EQ(range.GetTransferForm().start.position, 1);
    EXPECT_EQ(range.GetTransferForm().end.position, 9);
  }
  {
    CRangeUnit& range = Range(kUnitBlock, 0, 1, 1, 3);
    EXPECT_EQ(range.MakeTransferForm(kUnitLine), 0) << "a block gives no lines";
    // Asking for the range's own kind succeeds without converting anything. The return value alone
    // therefore does not tell whether a conversion took place; converted does.
    EXPECT_EQ(range.MakeTransferForm(kUnitBlock), 1);
    EXPECT_FALSE(range.GetTransferForm().converted) << "already of that kind";
  }
  {
    CRangeUnit& range = Range(kUnitParagraph, 0, 1, 0, 1);
    EXPECT_EQ(range.MakeTransferForm(kUnitParagraph), 1);
    EXPECT_FALSE(range.GetTransferForm().converted);
  }
}

TEST_F(RangeOpsTest, EvenSpacingWrapsEachPieceAndReadsAndChangesItsWidth) {
  Open(u"abcd\nxy");
  CRangeUnit& range = Range(kUnitCharacter, 0, 1, 0, 3);
  {
    // The accessor gets -1 as absolute width, so the relative 70000 is used and the run is stored
    // with the capped value.
    CRectUnitAccessor spread(engine, &range, -1, 70000);
    EXPECT_EQ(spread.Reflect(), 1);
  }
  CTextElements elements(mainText());
  ASSERT_TRUE(elements.IsElementAt(1));
  EXPECT_EQ(elements.GetElementType(1), even_spacing::kKind);
  EXPECT_EQ(elements.GetElementSubtype(1), 0xFFFF) << "the relative width is capped";
  std::uint32_t flags = 0;
  ASSERT_TRUE(elements.GetElementFlags(1, flags));
  EXPECT_EQ(flags, 541u);
  const std::int32_t open = elements.GetFirstPartPos(1);
  ASSERT_GE(open, 0);
  std::uint16_t partFlags = 0;
  ASSERT_TRUE(elements.GetPartFlags(open, -1, partFlags));
  EXPECT_EQ(partFlags, 3);
  const std::u16string all = Text();
  EXPECT_EQ(all.substr(static_cast<std::size_t>(elements.GetPartContentStart(open)), 2), u"bc");
  // The element starts at position 1 and wraps "bc". The text right behind its end is the rest of
  // the line, so no character was lost or doubled.
  EXPECT_EQ(all.substr(static_cast<std::size_t>(elements.GetElementEnd(1))), u"d\nxy");

  // The width read and changed through the element's column.
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  CEditLocation at = range.NormalizedStart();
  at.column = -1;
  // The element's control units take up positions but not columns of their own, so its column
  // cannot be worked out from position 1. The loop looks for the first column that has a unit
  // standing there; -1 means none was found yet.
  for (std::int32_t c = 0; c <= text.GetLastColumn(true) && at.column < 0; ++c) {
    for (std::int32_t i = 0; i < text.GetColumnUnitCount(c); ++i) {
      if (text.GetColumnPosition(c, i, false) == 1) at.column = c;
    }
  }
  ASSERT_GE(at.column, 0) << "a column holds the run's element";
  std::int32_t absolute = 0, relative = 0;
  CRectUnitAccessor reader(engine, &range, 0, 0);
  // Only one of the two widths is given, the other comes back as -1. After ChangeWidth the roles
  // are exchanged: 1200 absolute and -1 relative.
  ASSERT_EQ(reader.GetWidthAt(at, absolute, relative), 1);
  EXPECT_EQ(absolute, -1);
  EXPECT_EQ(relative, 0xFFFF);
  // This accessor is made from a place instead of a range: it changes the run found at that
  // column.
  CRectUnitAccessor change(engine, at, 1200, 0);
  EXPECT_EQ(change.ChangeWidth(), 1);
  ASSERT_TRUE(elements.GetElementFlags(1, flags));
  EXPECT_EQ(flags, 525u) << "an absolute width clears the relative bit";
  EXPECT_EQ(elements.GetElementSubtype(1), 1200);
  EXPECT_EQ(caret->GetPositionOfLocation(), elements.GetElementEnd(1)) << "the caret goes to the run's end";
  ASSERT_EQ(reader.GetWidthAt(at, absolute, relative), 1);
  EXPECT_EQ(absolute, 1200);
  EXPECT_EQ(relative, -1);
  CEditLocation plain = at;
  // Column 0 holds the plain letter a. There is no run to read there, so one call answers 0 and
  // the other gives -1 as the width.
  plain.column = 0;
  EXPECT_EQ(reader.GetWidthAt(plain, absolute, relative), 0);
  EXPECT_EQ(reader.GetShownWidthAt(plain), -1);

  // Cancelling over the range takes the run out again.
  CRectUnitAccessor cancel(engine, &range, -1, 0);
  EXPECT_EQ(cancel.Cancel(), 1);
  EXPECT_EQ(Text(), u"abcd\nxy");
  // The column is the one where the run stood, but only plain text is left there now, so a second
  // cancel finds nothing to do.
  CRectUnitAccessor atNothing(engine, at, -1, 0);
  EXPECT_EQ(atNothing.Cancel(), 0) << "no run at the target";
}

// Wrapping a run makes its line longer and moves the lines below it. Each line's piece must still
// be found at its own place, so the test looks at what both elements hold and not just at the
// return value.
TEST_F(RangeOpsTest, CrossingAllPiecesOfABlockKeepsEachLinesRun) {
  Open(u"a12b\na34b");
  CrossRecord record;
  record.numeral = 1;
  record.length = 2;
  CRangeElementAccessor cross(engine, &Range(kUnitBlock, 0, 1, 1, 3));
  EXPECT_EQ(cross.SetCross(record), 1);
  // Both runs became the second part of their own element.
  CTextElements elements(mainText());
  const std::u16string all = Text();
  std::vector<std::u16string> runs;
  for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(all.size()); ++pos) {
    if (!elements.IsElementAt(pos) || elements.GetElementType(pos) != cross::kKind) continue;
    const std::int32_t part = elements.FindPart(pos, 1);
    ASSERT_GE(part, 0);
    const std::int32_t start = elements.GetPartContentStart(part);
    runs.push_back(all.substr(static_cast<std::size_t>(start),
                              static_cast<std::size_t>(elements.GetPartLength(part) - 12)));
  }
  EXPECT_EQ(runs, (std::vector<std::u16string>{u"12", u"34"}));
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

TEST_F(RangeOpsTest, TheRuledLineCheckAsksWhetherTheRangeTouchesTheTextOfARuledCell) {
  constexpr std::int32_t kRefused = 0x01011162;
  struct Case {
    const char* name;
    int unit;
    std::int32_t line, from, toLine, to;
    std::int32_t ruledLine;  // -1: none
    std::int32_t answer;
  };
  const Case cases[] = {
      {"plain lines only", kUnitCharacter, 0, 1, 1, 3, -1, kRefused},
      {"the rest plain, one ruled line touched", kUnitCharacter, 0, 1, 1, 3, 1, 0},
      {"the range ends before the ruled line's first column", kUnitCharacter, 0, 1, 1, 0, 1, kRefused},
      {"a block over a ruled line", kUnitBlock, 0, 1, 1, 3, 1, 0},
      {"a block over plain lines", kUnitBlock, 0, 1, 1, 3, -1, kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a text without cells left over from the one before, so the engine is dropped
    // and built anew.
    DropEngine();
    Open(u"abcdef\nghijkl\nmnop");
    CRangeUnit& range = Range(c.unit, c.line, c.from, c.toLine, c.to);
    // One default-made cell is enough to make the line a ruled one. It is added after the range
    // was made, so the check has to look at the lines as they are when it runs.
    if (c.ruledLine >= 0) flow->GetLine(c.ruledLine)->keisenCells.emplace_back();
    EXPECT_EQ(Check(range, 450), c.answer);
  }
}

// The caret's check: a text area (kinds 2, 3, 4, 17) looks at the caret's
// line and column, any other area answers 1 for 400 and the refusals for 401
// and 402; a command that is not a ruled-line one answers 3.
TEST_F(RangeOpsTest, TheRuledLineCaretCheckAnswersByTheCaretsAreaLineAndColumn) {
  constexpr std::int32_t k401 = 0x01011163;
  constexpr std::int32_t k402 = 0x01011164;
  struct Case {
    const char* name;
    std::int32_t areaKind;
    bool ruled;
    std::int32_t c400, c401, c402;
  };
  const Case cases[] = {
      {"a ruled line in the body", AreaRef::kBodyColumn, true, 0, 0, 0},
      {"a plain line in the body", AreaRef::kBodyColumn, false, 2, k401, k402},
      {"a ruled line in a frame's text", AreaRef::kFrameText, true, 0, 0, 0},
      {"a ruled line in area 3", 3, true, 0, 0, 0},
      {"a ruled line in a page decoration", AreaRef::kPageDecoration, true, 1, k401, k402},
      {"a ruled line in area 5", 5, true, 1, k401, k402},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    // Set before Open, so that the engine is already built with this area kind.
    host.areaKind = c.areaKind;
    Open(u"abcdef\nghijkl\nmnop");
    if (c.ruled) flow->GetLine(1)->keisenCells.emplace_back();
    ASSERT_EQ(caret->SetLocation(2, 1, CEditCaret::kPlaceAgain), 1);
    CCommandCheckText check(engine);
    EXPECT_EQ(check.CheckCommand(400), c.c400);
    EXPECT_EQ(check.CheckCommand(401), c.c401);
    EXPECT_EQ(check.CheckCommand(402), c.c402);
    EXPECT_EQ(check.CheckCommand(7), 3);
    // Code 450 is about a range, and none is open or closed here. It is refused in every case,
    // even with the caret on a ruled line in the body.
    EXPECT_EQ(check.CheckCommand(450), 0x01011162) << "no range to touch a cell";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
