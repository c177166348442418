/*
 * Checks text input from the bottom up: the buffer of deleted text by itself, then input at a
 * column, typed and control input, deleting and restoring, symbols by code, and lastly ruled rows
 * and value fields. Most tests build a text, place the caret, call a worker and compare the whole
 * text with the caret, the error code or the recorded macro call. Paragraph records and elements
 * have to be in the store before Build makes the engine over it. Refusals are checked twice over,
 * by their code and by a text that stayed as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/editing/deleted_text_buffer.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/symbol_input.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/element_header.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;
using testing::EngineHost;

// ---- The buffer of deleted text ------------------------------------------------------

CharAttr Sized(std::uint16_t size) {
  CharAttr a;
  a.charSize = size;
  return a;
}

// Hands the units over as one piece with one record for each unit, all of the given size. The size
// serves as a label: it shows later whether a record is still with the unit it came with.
void Append(CDeletedTextBuffer& b, std::u16string_view units, std::int32_t direction, std::uint16_t size = 0) {
  std::vector<CharAttr> records(units.size(), Sized(size));
  b.Append(units.data(), records.data(), static_cast<std::int32_t>(units.size()), direction);
}

std::u16string Units(const CDeletedTextBuffer::Piece& p) { return {p.units.begin(), p.units.end()}; }

// Forward pieces are joined at the back and backward ones at the front: "d", then "de", then
// "cde", then "bcde". The sizes 2 to 5 were given by place in the text and not by time of
// deletion, so reading them in rising order proves that the records were reordered along with the
// units.
TEST(DeletedTextBufferTest, RebuildsTheTextAsItStoodFromForwardAndBackwardPieces) {
  constexpr auto F = CDeletedTextBuffer::kForward;
  constexpr auto B = CDeletedTextBuffer::kBackward;
  // "abcdef" with the caret before d: Delete twice, BackSpace twice.
  CDeletedTextBuffer b;
  Append(b, u"d", F, 4);
  Append(b, u"e", F, 5);
  Append(b, u"c", B, 3);
  Append(b, u"b", B, 2);
  EXPECT_EQ(b.Count(), 4);
  EXPECT_EQ(b.Capacity(), 64);
  EXPECT_EQ(b.LastDirection(), B);
  CDeletedTextBuffer::Piece all;
  ASSERT_TRUE(b.TakeAll(all));
  EXPECT_EQ(Units(all), u"bcde");
  ASSERT_EQ(all.records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(all.records[i].charSize, i + 2) << "records travel with units";
  EXPECT_EQ(b.Count(), 4) << "rebuilding keeps the pieces";

  // TakeLast goes by time of deletion and removes what it returns, so the pieces leave as b, c, e,
  // d. The last direction follows the piece that is now on top: forward once both backward pieces
  // are gone, and -1 when nothing is left.
  CDeletedTextBuffer::Piece last;
  ASSERT_TRUE(b.TakeLast(last));
  EXPECT_EQ(Units(last), u"b");
  EXPECT_EQ(b.Count(), 3);
  ASSERT_TRUE(b.TakeLast(last));
  ASSERT_TRUE(b.TakeLast(last));
  EXPECT_EQ(Units(last), u"e");
  EXPECT_EQ(b.LastDirection(), F);
  ASSERT_TRUE(b.TakeLast(last));
  EXPECT_FALSE(b.TakeLast(last)) << "empty";
  EXPECT_EQ(b.LastDirection(), -1);
}

// The limit is 200 units. After 150 x, fifty y fill the buffer; the 51st y empties it and is
// itself lost, and the remaining nine stay. The last piece shows the same with a long run: 9 and
// 192 make 201, so the nine old units go and the new piece is not kept either.
TEST(DeletedTextBufferTest, APieceThatPassesTwoHundredUnitsEmptiesTheBuffer) {
  CDeletedTextBuffer b;
  for (int i = 0; i < 150; ++i) Append(b, u"x", CDeletedTextBuffer::kForward);
  EXPECT_EQ(b.Count(), 150);
  // Room grows ahead of the count: 4 units had a capacity of 64 above, and 150 units have 192,
  // which is three times 64.
  EXPECT_EQ(b.Capacity(), 192);
  for (int i = 0; i < 60; ++i) Append(b, u"y", CDeletedTextBuffer::kForward);
  EXPECT_EQ(b.Count(), 9) << "the 201st unit emptied it; what came after stays";
  CDeletedTextBuffer::Piece all;
  ASSERT_TRUE(b.TakeAll(all));
  EXPECT_EQ(Units(all), std::u16string(9, u'y'));
  Append(b, std::u16string(192, u'z'), CDeletedTextBuffer::kBackward);
  EXPECT_EQ(b.Count(), 0) << "a piece that does not fit is not kept";
}

// ---- Input at a column -------------------------------------------------------------------

class TextInputTest : public EditEngineFixture {
 protected:
  CTextInput& Input() { return *engine->GetTextInput(); }
  CEditCaret& Caret() { return *engine->GetCaret(); }
  // Returns void because gtest allows its fatal assertions only in such functions. A failed
  // placement ends this helper, and the test that called it runs on with the caret where it was.
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  CTextStoreAccess& Access() { return *Input().GetAccess(); }
  // Gives the words of one paragraph record, at most eight. An empty vector means that the read
  // failed or that the record holds no words, and the tests take it as "no such record".
  std::vector<char16_t> Record(std::int32_t position, std::uint16_t code) {
    char16_t words[8] = {};
    std::int32_t count = 0;
    if (!Access().ReadParagraphRecord(position, code, words, 8, count)) return {};
    return {words, words + count};
  }
};

TEST_F(TextInputTest, InputPastTheLineEndFillsWithSpaces) {
  Build(u"ab\ncd");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  EXPECT_EQ(text.GetInputPosition(5, 0), 5);
  EXPECT_EQ(Text(), u"ab   \ncd") << "three spaces before the line feed";
  CharAttr record;
  ASSERT_TRUE(Access().GetCharAttr(3, record));
  EXPECT_EQ(record, kDefaultCharAttr);
  EXPECT_EQ(Caret().PendingPosition(), 5);
  ASSERT_EQ(text.SetLine(1), 1);
  EXPECT_EQ(text.GetInputPosition(1, 0), 7) << "inside the text nothing is added";
  EXPECT_EQ(text.GetInputPosition(-1, 0), -1);
  EXPECT_EQ(Text(), u"ab   \ncd");
}

TEST_F(TextInputTest, InputBelowTheTextAddsLineFeedsFirst) {
  Build(u"ab");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(3), 3) << "lines below the text exist on the page";
  EXPECT_EQ(text.GetInputPosition(2, 0), 7);
  EXPECT_EQ(Text(), u"ab\n\n\n  ");
  EXPECT_EQ(text.GetCurrentLine(), 3);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 3, 4, 5}));
}

// The two settings work independently: a rank other than -1 gives the new paragraphs record 80,
// and pickOutContents gives them record 46. Rank 2 still yields a first word of 1, so the record
// does not copy the display's rank.
TEST_F(TextInputTest, UnderRankDisplayEachNewParagraphTakesRankOne) {
  struct Case {
    std::int32_t rank;
    bool pickOut;
    bool rankRecord, contentsRecord;
  } cases[] = {{-1, false, false, false}, {1, false, true, false}, {-1, true, false, true}, {2, true, true, true}};
  for (const Case& c : cases) {
    // Gives each case its own number in a failure message: -10, 10, -9 and 21.
    SCOPED_TRACE(c.rank * 10 + c.pickOut);
    DropEngine();
    host.rankLevel = c.rank;
    host.pickOutContents = c.pickOut;
    Build(u"ab");
    CEditText text(engine);
    ASSERT_EQ(text.SetLine(2), 2);
    ASSERT_GE(text.GetInputPosition(0, 0), 0);
    for (std::int32_t line : {1, 2}) {
      const std::int32_t start = text.Lines().LineStart(line);
      ASSERT_GE(start, 0);
      const std::vector<char16_t> rank = c.rankRecord ? std::vector<char16_t>{1, 0xFFFD} : std::vector<char16_t>{};
      const std::vector<char16_t> contents = c.contentsRecord ? std::vector<char16_t>{1} : std::vector<char16_t>{};
      EXPECT_EQ(Record(start, 80), rank);
      EXPECT_EQ(Record(start, 46), contents);
    }
  }
}

TEST_F(TextInputTest, RefusedInsertionsChangeNothing) {
  Build(u"ab");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  const char16_t x = u'x';
  EXPECT_EQ(text.InsertUnits(0, 0, &x, nullptr, false), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart);
  // The next call is expected to fail with the same code, so the old one has to go first;
  // otherwise the check would pass even if that call set nothing. The third call needs no
  // clearing, because its code differs.
  text.ClearError();
  EXPECT_EQ(text.InsertBreaks(0, 0, 4, 1, 0), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart) << "break type 4 does not exist";
  EXPECT_EQ(text.InsertBreaks(-1, 0, 1, 1, 0), 0);
  EXPECT_EQ(text.GetError(), CEditText::kPositionNotFound);
  EXPECT_EQ(Text(), u"ab");
}


// ---- Typed input ------------------------------------------------------------------------

TEST_F(TextInputTest, ATypedCharacterGoesInAtTheCaretAsOneStepAndOneMacroCall) {
  Build(u"abcd");
  // Closes the step that the setup may have opened. Without it the Undo at the end could take back
  // more than the typed character, and "abcd" would no longer prove that the input was a step of
  // its own.
  ASSERT_EQ(owner.log.EndStep(), 1);
  Place(2, 0);
  const char16_t x = u'X';
  EXPECT_EQ(engine->InputChars(&x, 1, 1), 1);
  EXPECT_EQ(Text(), u"abXcd");
  EXPECT_EQ(Caret().GetColumn(), 3);
  EXPECT_EQ(Caret().GetPositionOfLocation(), 3);
  ASSERT_EQ(host.macroCalls.size(), 1u);
  EXPECT_EQ(host.macroCalls[0].function, 1207);
  EXPECT_EQ(host.macroCalls[0].text, u"X");
  EXPECT_EQ(engine->InputFlags(), 0u) << "the single-key bit and the plan are gone";
  // Typed mid-line without a rewrap: the line from the column before the caret on.
  ASSERT_EQ(host.repaints.size(), 1u);
  EXPECT_EQ(host.repaints[0], (EngineHost::Repaint{0, 0, 0, 1}));
  EXPECT_EQ(host.indicators[20], 1);
  EXPECT_EQ(host.indicators[22], 1);
  EXPECT_EQ(host.indicators[24], 4);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), u"abcd") << "the input was one undo step";
}

TEST_F(TextInputTest, TypingThatRewrapsRepaintsTheLinesToTheEnd) {
  Build(std::u16string(10, u'あ') + u"\nい");
  Place(4, 0);
  const char16_t x = u'う';
  EXPECT_EQ(engine->InputChars(&x, 1, 1), 1);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 12}));
  ASSERT_EQ(host.repaints.size(), 1u);
  EXPECT_EQ(host.repaints[0], (EngineHost::Repaint{0, 0, -1, -1}));
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 5);
}

TEST_F(TextInputTest, KeysArrivingFasterThanTheyAreHandledGoInAsOneInput) {
  Build(u"");
  Place(0, 0);
  // A waiting key is what makes InputChars hold a typed unit back. The third call finds the queue
  // empty and puts in all three units at once, which is why there is one macro call with "abc"
  // instead of three.
  host.pendingKeys = {0x41};
  const std::u16string typed = u"abc";
  EXPECT_EQ(engine->InputChars(&typed[0], 1, 1), 1);
  EXPECT_EQ(engine->InputChars(&typed[1], 1, 1), 1);
  EXPECT_EQ(engine->TypeAheadCount(), 2);
  EXPECT_EQ(Text(), u"") << "buffered keys wait";
  host.pendingKeys.clear();
  EXPECT_EQ(engine->InputChars(&typed[2], 1, 1), 1);
  EXPECT_EQ(Text(), u"abc");
  EXPECT_EQ(engine->TypeAheadCount(), 0);
  ASSERT_EQ(host.macroCalls.size(), 1u);
  EXPECT_EQ(host.macroCalls[0].text, u"abc");

  // A key with a modifier held, or input from the input method, is never buffered.
  host.pendingKeys = {0x41};
  host.modifierHeld = true;
  EXPECT_EQ(engine->InputChars(&typed[0], 1, 1), 1);
  EXPECT_EQ(Text(), u"abca");
  host.modifierHeld = false;
  EXPECT_EQ(engine->InputChars(&typed[1], 1, 0), 1);
  EXPECT_EQ(Text(), u"abcab");
  // Nine units at most: the ninth key goes in with the eight buffered ones.
  const std::u16string nine = u"123456789";
  // The queue still holds a key here, so it is the count that lets the ninth unit through: eight
  // buffered and one new make nine, which go in together.
  for (char16_t c : nine.substr(0, 8)) EXPECT_EQ(engine->InputChars(&c, 1, 1), 1);
  EXPECT_EQ(engine->TypeAheadCount(), 8);
  EXPECT_EQ(engine->InputChars(&nine[8], 1, 1), 1);
  EXPECT_EQ(engine->TypeAheadCount(), 0);
  EXPECT_EQ(host.macroCalls.back().text, u"123456789");
  // Ten or more: the buffer goes in first, then the new units as an input of their own.
  for (char16_t c : nine.substr(0, 8)) EXPECT_EQ(engine->InputChars(&c, 1, 1), 1);
  // Eight buffered and two new units make ten, one too many for a single input. The buffered ones
  // must go in first to keep the order of typing, so the macro calls end with "12345678" and then
  // "xy".
  EXPECT_EQ(engine->InputChars(u"xy", 2, 0), 1);
  EXPECT_EQ(Text(), u"abcab12345678912345678xy");
  EXPECT_EQ(host.macroCalls.back().text, u"xy");
  EXPECT_EQ(host.macroCalls[host.macroCalls.size() - 2].text, u"12345678");
}

// Three separate grounds are tried: function mode 2, a document flag in mode 1, and another flag
// in mode 14. Their error codes differ while the result code is 500 for all three, so a caller
// that needs the reason has to read the error.
TEST_F(TextInputTest, RefusedInputSetsItsCodeBeepsAndCancelsTheComposition) {
  Build(u"ab");
  Place(1, 0);
  struct Case {
    int functionMode;
    std::uint32_t documentFlags;
    std::int32_t error, result;
  } cases[] = {{2, 0, 101, 500}, {1, 0x20000000u, 102, 500}, {14, 0x1, 103, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    host.functionMode = c.functionMode;
    host.documentFlags = c.documentFlags;
    const int beeps = host.beeps;
    const char16_t x = u'x';
    EXPECT_EQ(Input().Input(Caret(), &x, 1), 0);
    EXPECT_EQ(Input().GetError(), c.error);
    EXPECT_EQ(Input().GetResultCode(), c.result);
    EXPECT_GT(host.beeps, beeps);
    EXPECT_EQ(Text(), u"ab");
  }
  EXPECT_GT(host.compositionsCancelled, 0);
  // Puts mode and flags back to values that accept input, so that the held button is the only
  // ground left for the last refusal.
  host.functionMode = 1;
  host.documentFlags = 0;
  engine->GetMouse()->SetButtonDown(1, true);
  const char16_t x = u'x';
  EXPECT_EQ(Input().Input(Caret(), &x, 1), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kButtonDown);
}

// Several errors share a result, so the mapping cannot be reversed. Error 0 maps to 502 and not to
// 0, and 401 gives a value wider than 16 bits, so results have to stay in a 32-bit type.
TEST(TextInputResultTest, ErrorCodesMapToAutomationResults) {
  const struct {
    std::int32_t error, result;
  } cases[] = {{0, 502},   {1, 0},     {2, 502},   {3, 500},   {4, 501},        {5, 502},
               {100, 0},   {101, 500}, {200, 500}, {201, 501}, {300, 501},      {301, 502},
               {400, 502}, {401, 0x010101F6}};
  for (const auto& c : cases) EXPECT_EQ(CTextInput::MapResultCode(c.error), c.result) << c.error;
}

// The record passed in describes the control input at first and is rewritten only when the input
// turns into a caret move. Function 1727 therefore stays after a Return that inserts a unit, and
// becomes 1362 after a Return beyond the line's text. A null record is accepted too.
TEST_F(TextInputTest, ControlInputsInsertTheirUnitsAndBecomeMovesWhereTheyCannot) {
  Build(u"abcd");
  Place(2, 0);
  CMacroRecordInfo info = CMacroRecordInfo::ForControlInput(CTextInput::kReturn);
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kReturn, &info), 1);
  EXPECT_EQ(Text(), u"ab\ncd");
  EXPECT_EQ(info.function, 1727);
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(host.repaints.back(), (EngineHost::Repaint{0, 0, -1, -1})) << "a break repaints to the end";

  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kReturnSecond, nullptr), 1);
  // The literal is split because a hexadecimal escape takes in all the hex digits that follow:
  // written in one piece, c and d would become part of the number.
  EXPECT_EQ(Text(), u"ab\n\x10" u"cd");
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kTab, nullptr), 1);
  EXPECT_EQ(Text(), u"ab\n\x10\tcd");

  // Beyond the line's text a Tab becomes the left-cell move, which a line without ruled lines refuses:
  // nothing is input and the record stays the control input's.
  Place(8, 0);
  info = CMacroRecordInfo::ForControlInput(CTextInput::kTab);
  const CMacroRecordInfo tabInput = info;
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kTab, &info), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNoTextPosition);
  EXPECT_EQ(Caret().GetStatus(), CEditCaret::kStatusRefused);
  EXPECT_EQ(info.function, tabInput.function);
  EXPECT_EQ(Caret().GetColumn(), 8);
  EXPECT_EQ(Text(), u"ab\n\x10\tcd");
  // A Return there moves to the next line's start and is recorded as that move.
  info = CMacroRecordInfo::ForControlInput(CTextInput::kReturn);
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kReturn, &info), 1);
  EXPECT_EQ(info.function, 1362);
  EXPECT_EQ(info.count, 1);
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(Text(), u"ab\n\x10\tcd");
  host.functionMode = 2;
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kTab, nullptr), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kWrongFunctionMode);
}

// The line's end is exchanged in place, one unit for one, so "cd" keeps its position. Asking again
// finds a line feed already there and answers 0, meaning that nothing changed.
TEST_F(TextInputTest, ReleasePageBreakMakesThePageBreakALineFeed) {
  Build(u"ab\fcd");
  Place(2, 0);
  EXPECT_EQ(Input().SetLineEndBreak(Caret(), CEditText::kLineFeedBreak, true), 1);
  EXPECT_EQ(Text(), u"ab\ncd");
  EXPECT_EQ(Input().SetLineEndBreak(Caret(), CEditText::kLineFeedBreak, true), 0) << "a line feed stays";
  EXPECT_EQ(Text(), u"ab\ncd");
}

// ---- Deleting and restoring ---------------------------------------------------------------

TEST_F(TextInputTest, BackSpacesThenUndeleteAllPutTheTextBackWithTheCaretAfterIt) {
  Build(u"abcdef");
  Place(3, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Input().BackSpace(Caret(), 1), 1);
  EXPECT_EQ(Text(), u"def");
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(Input().BackSpace(Caret(), 1), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNothingBefore);
  EXPECT_EQ(Input().Undelete(Caret(), true), 1);
  EXPECT_EQ(Text(), u"abcdef");
  EXPECT_EQ(Caret().GetColumn(), 3);
  // A full restore has to leave the buffer empty, or the next Undelete would insert the same text
  // a second time.
  EXPECT_TRUE(Input().DeletedText().IsEmpty());
  EXPECT_EQ(Input().Undelete(Caret(), true), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNothingDeleted);
}

// A count of two still makes two pieces of one unit each: d and e forward, then c and b backward.
// Restoring one brings back b alone. The other three are rebuilt as "cde" at the caret, now
// between b and f, which gives "abcdef" again.
TEST_F(TextInputTest, DeletesAndBackSpacesAtOnePlaceComeBackInTheirOrder) {
  Build(u"abcdef");
  Place(3, 0);
  EXPECT_EQ(Input().Delete(Caret(), 2), 1);
  EXPECT_EQ(Text(), u"abcf");
  EXPECT_EQ(Input().BackSpace(Caret(), 2), 1);
  EXPECT_EQ(Text(), u"af");
  EXPECT_EQ(Caret().GetColumn(), 1);
  // Without the all flag only the last piece comes back.
  EXPECT_EQ(Input().Undelete(Caret(), false), 1);
  EXPECT_EQ(Text(), u"abf");
  EXPECT_EQ(Caret().GetColumn(), 2) << "backspaced text comes back before the caret";
  EXPECT_EQ(Input().Undelete(Caret(), true), 1);
  EXPECT_EQ(Text(), u"abcdef");
}

// The counterpart of the BackSpace case: a unit deleted forward stood behind the caret, so it is
// put back there and the column stays 1.
TEST_F(TextInputTest, DeletedTextComesBackWithTheCaretBeforeIt) {
  Build(u"abcdef");
  Place(1, 0);
  EXPECT_EQ(Input().Delete(Caret(), 1), 1);
  EXPECT_EQ(Input().Undelete(Caret(), false), 1);
  EXPECT_EQ(Text(), u"abcdef");
  EXPECT_EQ(Caret().GetColumn(), 1);
}

// The 60 deleted units must reach the buffer one at a time: the 51st empties it and nine remain,
// whereas a single piece of 60 would leave none. The limit does not stop the deletion itself: of
// 230 letters, 210 are gone.
TEST_F(TextInputTest, TheBufferEmptiesAtTheTwoHundredFirstUnit) {
  Build(std::u16string(230, u'a') + u"b");
  Place(0, 0);
  EXPECT_EQ(Input().Delete(Caret(), 150), 1);
  EXPECT_EQ(Input().DeletedText().Count(), 150);
  EXPECT_EQ(Input().Delete(Caret(), 60), 1);
  EXPECT_EQ(Input().DeletedText().Count(), 9);
  EXPECT_EQ(Text(), std::u16string(20, u'a') + u"b");
}

TEST_F(TextInputTest, UndeleteInOverwriteModeIsRefused) {
  Build(u"abc");
  Place(1, 0);
  // Something has to be in the buffer first, or the refusal could come from an empty buffer
  // instead of the overwrite mode.
  ASSERT_EQ(Input().Delete(Caret(), 1), 1);
  engine->GetSetup()->SetInsertMode(CEditSetup::kOverwrite);
  EXPECT_EQ(Input().Undelete(Caret(), false), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kUndeleteInOverwrite);
  EXPECT_EQ(Input().GetResultCode(), 501);
  EXPECT_EQ(Text(), u"ac");
}

TEST_F(TextInputTest, LineWorkersDeleteAndInsertWholeLinesAndSpans) {
  Build(u"abc\ndef\nghi");
  Place(1, 0);
  EXPECT_EQ(Input().DeleteRight(Caret()), 1);
  EXPECT_EQ(Text(), u"a\ndef\nghi") << "up to the line's break";
  EXPECT_EQ(Input().DeleteRight(Caret()), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNothingToDelete);
  Place(2, 1);
  EXPECT_EQ(Input().DeleteLeft(Caret()), 1);
  EXPECT_EQ(Text(), u"a\nf\nghi");
  EXPECT_EQ(Caret().GetColumn(), 0);
  EXPECT_EQ(Input().DeleteLine(Caret()), 1);
  EXPECT_EQ(Text(), u"a\nghi");
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Input().InsertLine(Caret(), true), 1);
  EXPECT_EQ(Text(), u"a\n\nghi");
  EXPECT_EQ(Caret().GetLine(), 1);
  // The text's page goes on below the text, so the caret may stand there.
  host.linesBeyondText = 3;
  Place(0, 4);
  EXPECT_EQ(Input().DeleteLine(Caret()), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNoTextPosition) << "an empty line below the text";
}

// A line ended by the break that must stay (unit 13) is not deleted whole:
// 208, beep, nothing changed; the line after it goes as any other.
TEST_F(TextInputTest, DeleteLineKeepsALineWhoseBreakMustStay) {
  Build(u"abc\rdef\nghi");
  const std::int32_t beeps = host.beeps;
  Place(1, 0);
  EXPECT_EQ(Input().DeleteLine(Caret()), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kFlaggedLine);
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(Text(), u"abc\rdef\nghi");
  Place(1, 1);
  EXPECT_EQ(Input().DeleteLine(Caret()), 1);
  EXPECT_EQ(Text(), u"abc\rghi");
}

TEST_F(TextInputTest, DeleteLeftAtTheLineStartRemovesTheIndent) {
  Insert(u"ab");
  SetRecord(38, {10, 0, 0, 0, 0});
  // An empty string adds no text: this makes the engine over the letters and the record that are
  // already in the store. The tests below use Build in the same way.
  Build(u"");
  Place(0, 0);
  ASSERT_EQ(Record(0, 38).size(), 5u);
  EXPECT_EQ(Input().DeleteLeft(Caret()), 1);
  EXPECT_TRUE(Record(0, 38).empty());
  EXPECT_EQ(Input().DeleteLeft(Caret()), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNothingToDelete);
}

// At a paragraph's start each DeleteLeft takes one of its marks: the indent
// first, then, with no indent left, the tab stops; the text stays.
TEST_F(TextInputTest, DeleteLeftAtTheLineStartTakesTheIndentThenTheTabStops) {
  Insert(u"ab");
  SetRecord(42, {0, 1, 0, 8});
  SetRecord(38, {10, 0, 0, 0, 0});
  Build(u"");
  Place(0, 0);
  const struct Step {
    int answer;
    bool indentLeft, tabsLeft;
  } steps[] = {{1, false, true}, {1, false, false}, {0, false, false}};
  for (const Step& step : steps) {
    EXPECT_EQ(Input().DeleteLeft(Caret()), step.answer);
    EXPECT_EQ(!Record(0, 38).empty(), step.indentLeft);
    EXPECT_EQ(!Record(0, 42).empty(), step.tabsLeft);
  }
  EXPECT_EQ(Input().GetError(), CTextInput::kNothingToDelete);
  // Searches for the letters instead of comparing the whole text, since the units of a paragraph's
  // block are part of what Text returns.
  EXPECT_NE(Text().find(u"ab"), std::u16string::npos);
}

// A footnote's text starts with its head element: deleting that line whole,
// or opening a line before it, would tear the note from its mark. The lines
// after it take whole-line edits as any line does.
TEST_F(TextInputTest, AFootnotesFirstLineKeepsItsHeadFromWholeLineEdits) {
  Build(u"body");
  CTextStore* notes = nullptr;
  ASSERT_TRUE(model().GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, notes));
  const std::u16string body = u"note\nmore\nend";
  ASSERT_EQ(notes->InsertUnitsDefault(0, static_cast<std::int32_t>(body.size()), body.data()),
            static_cast<std::int32_t>(body.size()));
  // The head element is put in front of the finished note text, so the first line holds the head
  // and "note". The count taken after this includes the head's units and serves as the measure for
  // the checks below.
  const char16_t id = 5;
  std::int32_t length = 0;
  std::int32_t delta = 0;
  ElementHeader head(notes);
  ASSERT_TRUE(head.Insert(0, element_type::kFootnoteText, 0, 0, &id, 1, nullptr, length));
  ASSERT_TRUE(head.SetPart(1, 1, &id, 1, nullptr, delta));
  const std::int32_t before = notes->Count();
  // The pagination context receives a plain pointer to this part, and the flow owns the context.
  // Declaring the part before the flow makes it outlive both, as locals are destroyed in reverse
  // order.
  std::unique_ptr<CTextPart> notePart = Open(TextId{TextId::kFootnote});
  ASSERT_NE(notePart, nullptr);
  CTextFlow noteFlow(&owner.layout);
  ASSERT_EQ(noteFlow.InitFlow(CTextFlow::kLargeLines), 1);
  noteFlow.SetPaginationContext(std::make_unique<CPaginationContext>(notePart.get(), kTen, 1000000));
  std::int32_t next = 0;
  ASSERT_EQ(noteFlow.GetComposer()->FormatLines(0, -1, next), 1);
  // The flow has to be known to the host before the caret moves to the footnote part, as the
  // caret's lines there come from it.
  host.flows[CTextStoreTable::kFootnoteText] = &noteFlow;
  ASSERT_EQ(Caret().MoveToPart(CTextStoreTable::kFootnoteText), 1);

  Place(2, 0);
  EXPECT_EQ(Input().DeleteLine(Caret()), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kFootnoteAreaLine);
  EXPECT_EQ(Input().InsertLine(Caret(), false), 0);
  // The refusal just above left kFootnoteAreaLine, so a 0 here also shows that InsertLine clears
  // the earlier code.
  EXPECT_EQ(Input().GetError(), 0) << "refused without a code";
  EXPECT_EQ(notes->Count(), before) << "the note is untouched";

  Place(1, 1);
  EXPECT_EQ(Input().DeleteLine(Caret()), 1) << "the note's second line";
  // Five units are gone: the four letters of "more" and the line feed after them.
  EXPECT_EQ(notes->Count(), before - 5);
  EXPECT_EQ(Input().InsertLine(Caret(), false), 1);
  // The host belongs to the fixture and outlives this test body, while the flow is a local; its
  // entry has to go before the pointer dangles.
  host.flows.erase(CTextStoreTable::kFootnoteText);
}

// BackSpace at a paragraph's start joins it to the one before only when the
// two paragraphs' indent and tab marks agree, or the second has none.
TEST_F(TextInputTest, BackSpaceJoinsParagraphsOnlyWhenTheirMarksAgree) {
  const struct Case {
    const char* name;
    // The vectors are compared by content and not by mere presence: the last case differs in a
    // single word of the indent, 1 against 2, and that is enough to refuse the join.
    std::vector<char16_t> firstIndent, secondIndent;  // record 38, empty for none
    std::vector<char16_t> secondTabs;                 // record 42, empty for none
    bool joins;
  } cases[] = {
      {"no marks", {}, {}, {}, true},
      {"same indent", {0, 2, 0, 1, 0}, {0, 2, 0, 1, 0}, {}, true},
      {"other indent", {0, 2, 0, 1, 0}, {0, 4, 0, 1, 0}, {}, false},
      {"indent only below", {}, {0, 2, 0, 0, 0}, {}, false},
      {"tabs only below", {}, {}, {0, 1, 0, 8}, false},
      {"first line differs", {0, 2, 0, 1, 0}, {0, 2, 0, 2, 0}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    Insert(u"ab\ncd");
    const auto set = [this](std::uint16_t code, const std::vector<char16_t>& data, std::int32_t at) {
      std::int32_t delta = 0;
      ASSERT_EQ(SetParagraphRecord(*mainText(), at, code, static_cast<std::int32_t>(data.size()), data.data(), nullptr,
                                   delta),
                1);
    };
    // The later paragraph first, so that the first one's position holds.
    if (!c.secondTabs.empty()) set(42, c.secondTabs, 3);
    if (!c.secondIndent.empty()) set(38, c.secondIndent, 3);
    if (!c.firstIndent.empty()) set(38, c.firstIndent, 0);
    Build(u"");
    const std::u16string before = Text();
    const std::int32_t secondLine = 1;
    Place(0, secondLine);
    EXPECT_EQ(Input().BackSpace(Caret(), 1), c.joins ? 1 : 0);
    if (!c.joins) {
      EXPECT_EQ(Input().GetError(), CTextInput::kNothingBefore);
      EXPECT_EQ(Text(), before) << "nothing changed";
      continue;
    }
    // One paragraph: the second one's block went with its break.
    const std::u16string after = Text();
    // Counts the paragraph blocks that are left. With equal indents on both paragraphs one
    // remains, the first one's; without marks there is none. A count of two would mean that the
    // second block stayed behind in the middle of the joined line.
    EXPECT_EQ(std::count(after.begin(), after.end(), tag::kOpen), c.firstIndent.empty() ? 0 : 1);
    EXPECT_NE(after.find(u"abcd"), std::u16string::npos);
    EXPECT_EQ(Caret().GetLine(), 0);
    EXPECT_EQ(Caret().GetColumn(), 2);
  }
}

// Deleting the break of a line that holds nothing else merges it into the
// next line, which keeps its own paragraph's block.
TEST_F(TextInputTest, DeletingAnEmptyLinesBreakKeepsTheNextParagraphsBlock) {
  Insert(u"\ncd");
  std::int32_t delta = 0;
  const char16_t indent[] = {0, 4, 0, 0, 0};
  ASSERT_EQ(SetParagraphRecord(*mainText(), 1, 38, 5, indent, nullptr, delta), 1);
  const char16_t other[] = {0, 2, 0, 0, 0};
  // Paragraph 0 is marked after paragraph 1, because its block pushes the later text along and
  // position 1 would no longer be the start of "cd".
  ASSERT_EQ(SetParagraphRecord(*mainText(), 0, 38, 5, other, nullptr, delta), 1);
  Build(u"");
  Place(0, 0);
  EXPECT_EQ(Input().Delete(Caret(), 1), 1);
  // The two indents differ, 2 above and 4 below, so the 4 now found at position 0 shows whose
  // block survived. If the empty line's block had been kept, this would read 2.
  EXPECT_EQ(Record(0, 38), (std::vector<char16_t>{0, 4, 0, 0, 0})) << "the text below keeps its indent";
  const std::u16string after = Text();
  EXPECT_EQ(std::count(after.begin(), after.end(), tag::kOpen), 1);
  EXPECT_EQ(after.substr(after.size() - 2), u"cd");
}

// Overwriting keeps the line's width in half cells: a full-width character
// takes the room of two half-width ones, a half-width one leaves a space.
TEST_F(TextInputTest, OverwriteAtColumnKeepsTheLineWidth) {
  const struct Case {
    std::u16string text;
    std::int32_t column;
    char16_t unit;
    std::u16string after;
  } cases[] = {
      {u"abcd", 0, u'\u65E5', u"\u65E5cd"},
      {u"\u6F22\u5B57", 0, u'x', u"x \u5B57"},
      {u"abcd", 1, u'x', u"axcd"},
      {u"\u6F22\u5B57", 1, u'\u65E5', u"\u6F22\u65E5"},
      {u"ab", 2, u'x', u"abx"},              // the line's end takes it before the break
      {u"ab\ncd", 2, u'x', u"abx\ncd"},
      {u"a", 0, u'\t', u"a"},               // a tab is no character: error 5
      {u"a", 5, u'x', u"a"},                 // beyond the line: error 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.after.begin(), c.after.end()));
    DropEngine();
    Build(c.text);
    CEditText text(engine);
    ASSERT_EQ(text.SetLine(0), 0);
    std::int32_t at = -1;
    const int done = text.OverwriteAtColumn(c.column, c.unit, kDefaultCharAttr, 0, &at, true);
    EXPECT_EQ(Text(), c.after);
    // A row whose text stays the same is a refused one, so the expected answer needs no column of
    // its own in the table.
    EXPECT_EQ(done, c.after != c.text ? 1 : 0);
    if (c.unit == u'\t') {
      EXPECT_EQ(text.GetError(), CEditText::kNoUsableLine);
    } else if (c.column == 5) {
      EXPECT_EQ(text.GetError(), CEditText::kPositionNotFound);
    }
  }
}

TEST_F(TextInputTest, SpecialUnitsAndEmptyLinesGoInAtTheLine) {
  Build(u"ab\ncd");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  EXPECT_EQ(text.InsertSpecialUnits(1, CEditText::kSpecialTab, kDefaultCharAttr, 0, 2, true), 2);
  EXPECT_EQ(Text(), u"a\t\tb\ncd");
  EXPECT_EQ(text.InsertSpecialUnits(0, 1, kDefaultCharAttr, 0, 1, true), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart) << "kind 1 is none of the three";
  ASSERT_EQ(text.SetLine(1), 1);
  EXPECT_EQ(text.InsertEmptyLines(true, true), 1);
  EXPECT_EQ(Text(), u"a\t\tb\n\ncd");
}

// ---- Symbols by character code --------------------------------------------------------

// The code a macro call replays a symbol by: three bytes only when led by 28.
TEST(SymbolInputTest, TheRecordedCodeKeepsOneOrTwoBytesAndThreeLedBy28) {
  const struct {
    std::uint32_t code;
    std::int32_t recorded;
  } cases[] = {{0x41, 0x41}, {0x82A0, 0x82A0}, {0xFFFF, 0xFFFF}, {0x1C8140, 0x1C8140},
               {0x7F1C8140, 0x1C8140}, {0x1D8140, -1}, {0x10000, -1}};
  for (const auto& c : cases) EXPECT_EQ(symbol_input::RecordedCode(c.code), c.recorded) << std::hex << c.code;
}

// SplitCode writes as few bytes as the code needs, at most three, and drops what lies above them:
// 0x1234567 gives 23, 45, 67. UnitOfBytes then depends on the character set. A Shift-JIS lead byte
// alone has no unit, symbol fonts join two bytes as they are, and a set it does not serve refuses
// even a plain letter.
TEST(SymbolInputTest, CodesSplitHighByteFirstAndBecomeUnitsOfTheFontsCharacterSet) {
  const struct {
    std::uint32_t code;
    std::vector<std::uint8_t> bytes;
  } splits[] = {{0x41, {0x41}}, {0xFF, {0xFF}}, {0x100, {0x01, 0x00}}, {0x82A0, {0x82, 0xA0}},
                {0x1234567, {0x23, 0x45, 0x67}}};
  for (const auto& c : splits) {
    std::array<std::uint8_t, 3> bytes{};
    const int n = symbol_input::SplitCode(c.code, bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n), c.bytes) << c.code;
  }
  constexpr std::uint8_t kSymbol = 2, kShiftJis = 128, kAnsi = 0, kHangul = 129;
  const struct {
    std::uint8_t charSet;
    std::vector<std::uint8_t> bytes;
    int unit;  // -1: none
  } units[] = {
      {kShiftJis, {0x82, 0xA0}, 0x3042}, {kShiftJis, {0x41}, 0x41},  {kShiftJis, {0x82}, -1},
      {kShiftJis, {0x23, 0x45, 0x67}, -1},
      {kAnsi, {0x80}, 0x20AC},           {kAnsi, {0xE9}, 0xE9},      {kAnsi, {0x81}, -1},
      {kAnsi, {0x82, 0xA0}, -1},
      {kSymbol, {0xF0}, 0xF0},           {kSymbol, {0xF0, 0xA1}, 0xF0A1}, {kSymbol, {0x01, 0x02, 0x03}, -1},
      {kHangul, {0x41}, -1},
  };
  for (const auto& c : units) {
    // The unit starts at 0, but the answer is what tells success from failure, and -1 lies outside
    // the range of a unit, so the two cannot be confused.
    char16_t unit = 0;
    const bool found = symbol_input::UnitOfBytes(c.charSet, c.bytes.data(), static_cast<int>(c.bytes.size()), unit);
    EXPECT_EQ(found ? static_cast<int>(unit) : -1, c.unit) << int(c.charSet) << " " << c.bytes.size();
  }
}

TEST_F(TextInputTest, ASymbolGoesInAtTheCaretInItsFont) {
  Build(u"ab");
  Place(1, 0);
  CFontTable& fonts = *owner.model.GetFontTable();
  std::int16_t mincho = 0;
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(mincho, u"ＭＳ 明朝"));
  EXPECT_EQ(symbol_input::InsertByFontId(Input(), Caret(), fonts, mincho, 0x82A0), 0);
  EXPECT_EQ(Text(), u"aあb");
  CharAttr record;
  ASSERT_TRUE(Access().GetCharAttr(1, record));
  EXPECT_EQ(record.fontId, static_cast<std::uint16_t>(mincho));
  EXPECT_EQ(Caret().GetPositionOfLocation(), 2) << "the caret follows the symbol";
  // The same kind of code is read by the font's own character set: 0x80 becomes the euro sign
  // here, while the two-byte code above was read as Shift-JIS. For the same reason 0x82A0 is
  // refused for this font further down.
  EXPECT_EQ(symbol_input::InsertByFontName(Input(), Caret(), fonts, u"Times New Roman", 0x80), 0);
  EXPECT_EQ(Text(), u"aあ€b");
  ASSERT_TRUE(Access().GetCharAttr(2, record));
  std::int16_t roman = 0;
  ASSERT_TRUE(fonts.FindFontBySpec(u"Times New Roman,標準", roman));
  EXPECT_EQ(record.fontId, static_cast<std::uint16_t>(roman));

  // No font, no unit in the font's set, or a font number out of range: nothing goes in.
  EXPECT_EQ(symbol_input::InsertByFontId(Input(), Caret(), fonts, 4000, 0x41), symbol_input::kNoSymbol);
  // Cut down to 16 bits this number would equal mincho and find a real font, so the range has to
  // be checked before the number is narrowed.
  EXPECT_EQ(symbol_input::InsertByFontId(Input(), Caret(), fonts, 0x10000 + mincho, 0x41), symbol_input::kNoSymbol);
  EXPECT_EQ(symbol_input::InsertByFontName(Input(), Caret(), fonts, u"No Such Face", 0x41), symbol_input::kNoSymbol);
  EXPECT_EQ(symbol_input::InsertByFontName(Input(), Caret(), fonts, u"Times New Roman", 0x82A0),
            symbol_input::kNoSymbol);
  EXPECT_EQ(Text(), u"aあ€b");

  // A refusal of the input answers its result code.
  host.functionMode = 2;
  // Both earlier grounds are out of the way, since the font and the code are valid; 500 is what
  // MapResultCode gives for the wrong function mode, error 101.
  EXPECT_EQ(symbol_input::InsertByFontId(Input(), Caret(), fonts, mincho, 0x41), 500);
  EXPECT_EQ(Text(), u"aあ€b");
}

TEST_F(TextInputTest, InOverwriteModeASymbolReplacesTheCharacterUnderTheCaret) {
  Build(u"abc");
  Place(1, 0);
  engine->GetSetup()->SetInsertMode(CEditSetup::kOverwrite);
  CFontTable& fonts = *owner.model.GetFontTable();
  std::int16_t mincho = 0;
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(mincho, u"ＭＳ 明朝"));
  EXPECT_EQ(symbol_input::InsertByFontId(Input(), Caret(), fonts, mincho, 0x41), 0);
  EXPECT_EQ(Text(), u"aAc");
  CharAttr record;
  ASSERT_TRUE(Access().GetCharAttr(1, record));
  EXPECT_EQ(record.fontId, static_cast<std::uint16_t>(mincho)) << "the symbol's font, not the replaced character's";
}

// ---- Ruled rows and value fields ------------------------------------------------------------

// Two row lines whose cells share their columns: the first cell holds
// "あい" over "えお" (two full-width characters fill it), the second "う"
// over nothing; the second row line ends with a page break, and "z" follows.
class RuledInputTest : public TextInputTest {
 protected:
  // Appends one row line: for each cell a ruled-line tag and then its text, and at the end the
  // unit that closes the line. Cells lie side by side without a gap, so a width of 4 gives half
  // columns 0 to 4 and 4 to 8. Count is read anew for each insertion, which keeps everything in
  // order before the store's last unit.
  void AppendRow(const std::vector<std::u16string>& cells, std::uint16_t cellHalves, char16_t end) {
    CKeisenTags tags(mainText());
    std::uint16_t first = 0;
    for (const std::u16string& text : cells) {
      const auto last = static_cast<std::uint16_t>(first + cellHalves);
      ASSERT_GT(tags.InsertTag(mainText()->Count() - 1, first, last, 255, 0, nullptr, 0), 0);
      first = last;
      Insert(text, mainText()->Count() - 1);
    }
    Insert(std::u16string(1, end), mainText()->Count() - 1);
  }
  void BuildRows() {
    // The half columns two full-width characters take on this grid.
    Build(u"");
    // The first Build exists only to learn the grid's column width, which the cell size depends
    // on. The engine is then dropped, so that the rows go into the store before lines are composed
    // over them.
    const std::int32_t column = flow->GetLine(0)->columnWidth;
    ASSERT_GT(column, 0);
    // Rounds up to whole columns and then doubles to half columns. With a character of 105 and a
    // column of 100, two characters need (210 + 99) / 100 = 3 columns, so 6 halves; rounding down
    // would leave the cell too narrow for its text.
    const auto halves = static_cast<std::uint16_t>(2 * ((2 * kCharacter + column - 1) / column));
    DropEngine();
    AppendRow({u"あい", u"う"}, halves, 14);
    AppendRow({u"えお", u""}, halves, 12);
    Insert(u"z", mainText()->Count() - 1);
    // One entry for each half column of the row: two cells of the same width, hence twice the
    // cell's halves.
    const std::u16string classes(2 * halves, char16_t{0x1});
    ASSERT_EQ(SetParagraphText(*mainText(), 0, classes.data(), nullptr, 2 * halves), 1);
    Build(u"");
    ASSERT_EQ(owner.log.EndStep(), 1);
    CEditText text(engine);
    // Guards the setup: both row lines must be recognised as ruled and the line with "z" must not,
    // or the tests below would pass or fail for other reasons.
    ASSERT_TRUE(text.Lines().IsKeisenLine(0) && text.Lines().IsKeisenLine(1));
    ASSERT_FALSE(text.Lines().IsKeisenLine(2));
    ASSERT_EQ(Caret().SetLocation(0, 0, 0), 1);
  }
  static constexpr std::int32_t kCharacter = kTen / 10;
  // A string that does not occur gives -1, the narrowed form of npos.
  std::int32_t PositionOf(std::u16string_view what) { return static_cast<std::int32_t>(Text().find(what)); }
  // The caret on the unit at a position.
  void PlaceAt(std::int32_t position) { ASSERT_EQ(Caret().JumpToPosition(position, CEditCaret::kPlaceAgain), 1); }
};

TEST_F(RuledInputTest, AReturnInARuledCellGoesOnToTheCellsNextLine) {
  BuildRows();
  const std::u16string before = Text();
  PlaceAt(PositionOf(u"い"));
  ASSERT_EQ(Caret().GetLine(), 0);
  CMacroRecordInfo info = CMacroRecordInfo::ForControlInput(CTextInput::kReturn);
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kReturn, &info), 1);
  EXPECT_EQ(Text(), before) << "nothing is inserted";
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetPositionOfLocation(), PositionOf(u"えお")) << "at the start of the cell's text below";

  // On the cell's last line the Return is input into the cell: the table
  // takes a row line more, and the text after it stays after it.
  ASSERT_EQ(before.find(u'\n'), std::u16string::npos);
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kReturn, nullptr), 1);
  EXPECT_NE(Text().find(u'\n'), std::u16string::npos) << ::testing::PrintToString(Text());
  // The unit right before "z" is now 14, the plain end of a row line, where the page break stood
  // at first. The escape needs no split here, as z is not a hex digit.
  EXPECT_EQ(Text().substr(Text().size() - 2), u"\x0Ez");
}

TEST_F(RuledInputTest, APageBreakEndingARowLineRefusesTypingAndJoiningAndDeletesIntoTheRowsOwnEnd) {
  BuildRows();
  const std::u16string before = Text();
  const auto pageBreak = static_cast<std::int32_t>(before.rfind(u'\f'));
  PlaceAt(pageBreak);
  ASSERT_EQ(Caret().GetLine(), 1);
  const char16_t x = u'x';
  EXPECT_EQ(Input().Input(Caret(), &x, 1), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kPageBreakInRuledLine);
  EXPECT_EQ(Input().GetResultCode(), 501);
  EXPECT_EQ(Text(), before);

  // BackSpace from the line after the rows would join it to the row line.
  PlaceAt(PositionOf(u"z"));
  ASSERT_EQ(Caret().GetLine(), 2);
  EXPECT_EQ(Input().BackSpace(Caret(), 1), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kPageBreakInRuledLine);
  EXPECT_EQ(Text(), before);

  // Delete on the break makes it the row line's own end (a line feed would
  // pull "z" into the table).
  PlaceAt(pageBreak);
  EXPECT_EQ(Input().Delete(Caret(), 1), 1);
  std::u16string ended = before;
  // One unit replaces another, 14 for 12, so the length is the same and "z" stays on a line
  // outside the table.
  ended[static_cast<std::size_t>(pageBreak)] = u'\x0E';
  EXPECT_EQ(Text(), ended);
}

TEST_F(RuledInputTest, APageBreakKeyOnARuledLineBreaksThePageAfterTheRowLineBefore) {
  BuildRows();
  const std::u16string before = Text();
  PlaceAt(PositionOf(u"えお"));
  ASSERT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Input().InsertControl(Caret(), CTextInput::kPageBreakInput, nullptr), 1);
  std::u16string broken = before;
  broken[before.find(u'\x0E')] = u'\f';
  EXPECT_EQ(Text(), broken) << "the first row line's end becomes a page break, nothing is inserted";
}

// Right after a numeral, date or time field only what the field takes may be typed.
TEST_F(TextInputTest, TypingRightAfterAValueFieldTakesOnlyWhatTheFieldTakes) {
  Insert(u"ab");
  CElementEditor editor(mainText(), &model());
  ASSERT_GT(editor.InsertElement(1, element_type::kDateField, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2,
                                 u"34", nullptr, nullptr),
            0);
  Build(u"");
  const std::u16string before = Text();
  // The caret just inside the field's cell, behind the field.
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  std::int32_t column = -1;
  // Looks for the first column that reports units of its own, which is taken as the field's cell.
  // The assertion after the loop fails if the line has none.
  for (std::int32_t c = 0; c <= text.GetLastColumn(false) && column < 0; ++c) {
    if (text.GetColumnUnitCount(c) > 0) column = c;
  }
  ASSERT_GE(column, 0);
  CEditLocation at = Caret().GetLocation();
  ASSERT_EQ(Caret().SetLocation(column, 0, 0), 1);
  at = Caret().GetLocation();
  // SetLocation reaches the column but takes no unit index from here, so the place behind the
  // field inside its cell is set directly on a copy of the location.
  at.unitIndex = 1;
  Caret().SetLocationForTests(at);

  const int beeps = host.beeps;
  const char16_t letter = u'x';
  EXPECT_EQ(Input().Input(Caret(), &letter, 1), 0);
  EXPECT_EQ(Input().GetError(), CTextInput::kNotFieldInput);
  EXPECT_EQ(Input().GetResultCode(), 501);
  EXPECT_GT(host.beeps, beeps);
  EXPECT_EQ(Text(), before);

  // Nothing but the mode changes, and the same letter now goes in, so the refusal above came from
  // the field's rule and not from the place.
  host.functionMode = 9;
  EXPECT_EQ(Input().Input(Caret(), &letter, 1), 1) << "only function mode 1 asks the field";
}

// Both lists and strictness matter. Type 50 takes a comma only when not strict, and a slash not
// even strictly, while 51 takes the slash and the colon but no plus sign. Type 52 refuses a letter
// even when not strict, and 54 accepts one when strict.
TEST(FieldInputRuleTest, EachFieldTypeTakesItsOwnUnits) {
  const struct {
    std::uint16_t type;
    char16_t unit;
    bool strict, fits;
  } cases[] = {{50, u'7', true, true},   {50, u'+', true, true},   {50, u',', true, false}, {50, u',', false, true},
               {50, u'/', true, false},  {51, u'/', true, true},   {51, u':', true, true},  {52, u' ', true, true},
               {51, u'+', true, false},  {52, u'a', false, false}, {54, u'a', true, true},  {51, u'0', true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(CTextInput::IsFieldInputChar(c.type, c.unit, c.strict), c.fits) << c.type << " " << char(c.unit);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
