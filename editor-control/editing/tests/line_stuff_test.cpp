/*
 * Checks how a paragraph's line feed is scaled so that its lines fill the room of an area. The
 * first tests feed CLineStuffScale with hand-made measures: Compute derives the room, then Scale
 * turns one line's extent into an amount. The others run CLineStuffer on laid-out text, work out
 * the expected amount from the live layout by the same formula, and read back the paragraph record
 * it writes. Host values such as the area's extent must be set before Run or Query, and often come
 * from a line's extent, so the text is opened first.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/line_stuff.h"
#include "editor-control/editing/line_stuff_scale.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// In one column the amount is extent x (room - last extent) / (total - last extent - last
// spacing). The last line keeps its own extent, so it is taken off both sides.
TEST(LineStuffScale, OneColumnScalesIntoTheRoomLessTheLastLine) {
  LineStuffMeasures m;
  m.lineCount = 4;
  m.totalExtent = 4 * 500;
  m.lastExtent = 500;
  m.lastSpacing = 100;
  m.measuredRoom = 3000;
  CLineStuffScale scale;
  ASSERT_TRUE(scale.Compute(m));
  EXPECT_EQ(scale.Room(), 3000);
  std::int32_t amount = 0;
  ASSERT_TRUE(scale.Scale(500, amount));
  // 1250000 / 1400 is 892.86; the division drops the fraction, so scaled lines do not add up to
  // more than the room.
  EXPECT_EQ(amount, 500 * (3000 - 500) / (2000 - 500 - 100));  // 892
  // Across two pages a line's worth per page is kept back: max(2000/4, 3000/4) = 750.
  m.caretPage = 1;
  // Changed measures take effect through another Compute. With page 1 one reserve of 750 is kept
  // back and 2250 remains.
  ASSERT_TRUE(scale.Compute(m));
  EXPECT_EQ(scale.Room(), 3000 - 750);
}

TEST(LineStuffScale, SeveralColumnsKeepBackAColumnBreakEach) {
  LineStuffMeasures m;
  m.columns = 3;
  m.lineCount = 5;
  m.totalExtent = 5 * 400;
  m.measuredRoom = 4000;
  CLineStuffScale scale;
  ASSERT_TRUE(scale.Compute(m));
  // Three columns have two breaks, each costing the larger of the average line (2000 / 5 = 400)
  // and the room per line (4000 / 5 = 800). That leaves 2400, and an extent of 400 becomes 480.
  EXPECT_EQ(scale.Room(), 4000 - 2 * 800);
  std::int32_t amount = 0;
  ASSERT_TRUE(scale.Scale(400, amount));
  EXPECT_EQ(amount, 400 * 2400 / 2000);
}

TEST(LineStuffScale, AmountsAreCappedAndNoRoomGivesZero) {
  LineStuffMeasures m;
  m.lineCount = 2;
  m.totalExtent = 2000;
  m.lastExtent = 1000;
  m.lastSpacing = 999;  // leaves a divisor of 1
  m.measuredRoom = 1000000;
  CLineStuffScale scale;
  ASSERT_TRUE(scale.Compute(m));
  std::int32_t amount = 0;
  ASSERT_TRUE(scale.Scale(1000, amount));
  // Uncapped, this would be 1000 x 999000 / 1 = 999000000, far beyond the 16-bit values the
  // paragraph record holds.
  EXPECT_EQ(amount, 65534);
  m.measuredRoom = 0;
  ASSERT_TRUE(scale.Compute(m));
  ASSERT_TRUE(scale.Scale(1000, amount));
  // The formula alone would give 1000 x (0 - 1000) / 1, a negative amount; it is held at 0. The
  // same extent answered 65534 before, so Compute must also drop the cached answers.
  EXPECT_EQ(amount, 0);
}

TEST(LineStuffScale, DivisorsOfZeroOrLessAreRefused) {
  LineStuffMeasures m;
  m.lineCount = 1;
  m.totalExtent = 600;
  m.lastExtent = 500;
  m.lastSpacing = 100;  // divisor 0
  m.measuredRoom = 3000;
  CLineStuffScale scale;
  ASSERT_TRUE(scale.Compute(m));
  std::int32_t amount = 0;
  // Compute can succeed while Scale refuses: the divisor matters only once an extent is scaled.
  EXPECT_FALSE(scale.Scale(500, amount));
  // No line that is not a comment: the reserve cannot be averaged.
  m.lineCount = 0;
  m.caretPage = 2;
  // On a later page the reserve needs an average over the lines, which a count of 0 would turn
  // into a division by zero.
  EXPECT_FALSE(scale.Compute(m));
}

TEST(LineStuffScale, TheCacheMovesAHitForwardAndTheSeventeenthPairTakesTheLastSlot) {
  LineStuffMeasures m;
  m.columns = 2;
  m.lineCount = 4;
  m.totalExtent = 100;
  m.measuredRoom = 400;  // 300 after the column break
  CLineStuffScale scale;
  ASSERT_TRUE(scale.Compute(m));
  std::int32_t amount = 0;
  // Fills slots 0 to 15 with the extents 1 to 16, in that order.
  for (std::int32_t e = 1; e <= 16; ++e) ASSERT_TRUE(scale.Scale(e, amount));
  EXPECT_EQ(scale.CacheCount(), 16u);
  ASSERT_TRUE(scale.Scale(3, amount));
  EXPECT_EQ(amount, 3 * 300 / 100);
  // The hit on 3 in slot 2 trades places with its neighbour in slot 1, so a value asked for often
  // works its way to the front step by step.
  EXPECT_EQ(scale.CacheEntry(1).first, 3);
  EXPECT_EQ(scale.CacheEntry(2).first, 2);
  ASSERT_TRUE(scale.Scale(17, amount));
  ASSERT_TRUE(scale.Scale(18, amount));
  EXPECT_EQ(scale.CacheCount(), 16u);
  // 17 replaced 16 in the last slot, and 18 then replaced 17. Slot 14 still holds 15, so a
  // newcomer pushes out nothing but the last entry.
  EXPECT_EQ(scale.CacheEntry(15).first, 18);
  EXPECT_EQ(scale.CacheEntry(14).first, 15);
}

// Fixture for stuffing the paragraph at the caret. Open does not drop an earlier engine, so tests
// that open more than one text call DropEngine first.
class LineStuffTest : public EditEngineFixture {
 protected:
  void Open(const std::u16string& text, std::int32_t linesPerPage = 40) {
    host.linesPerPage = linesPerPage;
    Build(text);
    caret = engine->GetCaret();
    ASSERT_NE(caret, nullptr);
  }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(caret->SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
  }
  // Reads the line feed record of the paragraph at a text position, up to four values. An empty
  // vector means that the paragraph has no such record. In the expected values the second entry is
  // the scaled amount, and the fourth is the value for the last line.
  std::vector<char16_t> Record32(std::int32_t position) {
    CEditText text(engine);
    EXPECT_EQ(text.SelectPart(0), 1);
    std::array<char16_t, 4> data{};
    std::int32_t count = 0;
    if (!text.GetAccess()->ReadParagraphRecord(position, CLineStuffer::kLineFeedRecord, data.data(), 4, count)) return {};
    return std::vector<char16_t>(data.begin(), data.begin() + count);
  }
  std::int32_t Extent(std::int32_t line) {
    const CLayoutLine* r = flow->GetLine(line);
    // What a line takes beyond its character size; this is the quantity that is scaled.
    return r->height + r->GetSpacingExtra() - r->charSize;
  }

  CEditCaret* caret = nullptr;
};

TEST_F(LineStuffTest, AParagraphOfThreeLinesGetsTheHandComputedAmounts) {
  const std::u16string first(25, u'\u3042');
  Open(first + u"\n" + u"\u3044\n");
  const std::int32_t e = Extent(0);
  ASSERT_GT(e, 0);
  const std::int32_t spacing = flow->GetLine(0)->SpaceBefore() + flow->GetLine(0)->SpaceAfter();
  // The area can be sized only now, because its extent is a multiple of the laid-out line's. Ten
  // times e gives three lines ample room.
  host.areaExtent = 10 * e;
  Place(1, 0);
  CLineStuffer stuffer(*engine);
  ASSERT_EQ(stuffer.Run(0), 0);
  EXPECT_EQ(stuffer.FirstLine(), 0);
  EXPECT_EQ(stuffer.LastLine(), 2);
  // Room: the area less the lines' spacing; one column: e x (room - e) / (3e - e - spacing).
  const std::int64_t room = 10 * e - 3 * spacing;
  // With a spacing of 0 this would be e x 9e / 2e, four and a half times e. The product is
  // computed in 64 bits before it is narrowed.
  const auto amount = static_cast<char16_t>(std::int64_t{e} * (room - e) / (3 * e - e - spacing));
  ASSERT_GT(amount, e) << "the lines spread out";
  EXPECT_EQ(Record32(0), (std::vector<char16_t>{8, amount, 8, static_cast<char16_t>(e)}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), first + u"\n" + u"\u3044\n");
  // Undo has to remove the record altogether, not leave one holding the old values.
  EXPECT_TRUE(Record32(0).empty());
}

TEST_F(LineStuffTest, AParagraphThatAlreadyFitsKeepsItsLineFeed) {
  const std::u16string first(25, u'\u3042');
  Open(first + u"\n" + u"\u3044\n");
  const std::int32_t e = Extent(0);
  const std::int32_t spacing = flow->GetLine(0)->SpaceBefore() + flow->GetLine(0)->SpaceAfter();
  // The room the three lines take as they stand: the last line and two
  // lines' worth less the last spacing.
  host.areaExtent = 3 * e + 2 * spacing;
  Place(0, 0);
  CLineStuffer stuffer(*engine);
  ASSERT_EQ(stuffer.Run(0), 0);
  ASSERT_EQ(stuffer.LastLine(), 2);
  EXPECT_EQ(Record32(0), (std::vector<char16_t>{8, static_cast<char16_t>(e), 8, static_cast<char16_t>(e)}));
}

TEST_F(LineStuffTest, TwoColumnsScaleEveryParagraphAlikeAndPageTopStartsAtThePageParagraph) {
  const std::u16string a(15, u'\u3042');
  Open(a + u"\n" + a + u"\n", 2);
  host.areaColumns = 2;
  const std::int32_t e = Extent(0);
  host.areaExtent = 8 * e;
  Place(3, 0);  // second page, on the second paragraph's second line
  CLineStuffer stuffer(*engine);
  ASSERT_EQ(stuffer.Run(CLineStuffer::kFromPageTop), 0);
  EXPECT_EQ(stuffer.FirstLine(), 2);
  const std::int32_t spacing = flow->GetLine(2)->SpaceBefore() + flow->GetLine(2)->SpaceAfter();
  const std::int64_t measured = 8 * e - flow->GetLine(2)->top - 2 * spacing;
  // One column break is kept back: the larger of the average line and half of the measured room.
  const std::int64_t room = measured - std::max<std::int64_t>(2 * e / 2, measured / 2);
  const auto amount = static_cast<char16_t>(std::int64_t{e} * room / (2 * e));
  ASSERT_GT(amount, e) << "the lines spread out";
  // With several columns the last line is not set apart: it is in the divisor and gets the same
  // amount. The position skips the first paragraph's characters and its newline.
  EXPECT_EQ(Record32(static_cast<std::int32_t>(a.size()) + 1), (std::vector<char16_t>{8, amount, 8, amount}));
  EXPECT_TRUE(Record32(0).empty()) << "the first paragraph stays as it was";
}

TEST_F(LineStuffTest, AOneLineParagraphWritesOnlyTheEmptyRecord) {
  Open(u"\u3042\u3044\n");
  host.areaExtent = 5000;
  EXPECT_EQ(owner.log.EndStep(), 1);  // the log records from its first step on
  const std::size_t size = owner.log.UndoStreamData().Size();
  CLineStuffer stuffer(*engine);
  // One line leaves nothing to spread, which counts as success: Run answers 0 and logs an empty
  // record.
  ASSERT_EQ(stuffer.Run(0), 0);
  EXPECT_EQ(NewestUndoType(), undo::kEcho125);
  EXPECT_EQ(owner.log.UndoStreamData().Size(), size + 4);
  EXPECT_TRUE(Record32(0).empty());
}

TEST_F(LineStuffTest, QueryAnswersWhetherTheParagraphCanBeStuffed) {
  const std::u16string a(15, u'\u3042');
  // With one line to a page, the fifteen characters put the paragraph's two lines on two pages.
  Open(a + u"\n", 1);
  Place(1, 0);
  host.areaExtent = 0;
  {
    CLineStuffer q(*engine);
    EXPECT_EQ(q.Query(), CLineStuffer::kCannotStuff) << "a paragraph starting on another page";
  }
  Place(0, 0);
  host.areaExtent = 5000;
  {
    CLineStuffer q(*engine);
    // The case that passes. The cases after it change one setting at a time and put it back, so
    // each refusal has a single cause.
    EXPECT_EQ(q.Query(), 0);
  }
  host.areaColumns = 2;
  {
    CLineStuffer q(*engine);
    // Query refuses several columns here, although Run from the page top accepts two.
    EXPECT_EQ(q.Query(), CLineStuffer::kCannotStuff) << "several columns";
  }
  host.areaColumns = 1;
  host.anchoredFramePages.insert(1);
  {
    CLineStuffer q(*engine);
    EXPECT_EQ(q.Query(), CLineStuffer::kCannotStuff) << "a frame on a page of the paragraph";
  }
  host.anchoredFramePages.clear();
  host.areaExtent = 0;
  {
    CLineStuffer q(*engine);
    EXPECT_EQ(q.Query(), CLineStuffer::kCannotStuff) << "no room";
  }
  // The executability check 508 answers the query.
  CommandCheckRecord check;
  check.code = 508;
  // The command's own return tells that the check ran; the answer itself is in check.result.
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kCheck, &check), 1);
  EXPECT_EQ(check.result, CLineStuffer::kCannotStuff);
  flow->GetLine(0)->flags |= CLayoutLine::kPageControl;
  {
    CLineStuffer q(*engine);
    // The area still has no room, so the special line must be tested before the room for this code
    // to come back.
    EXPECT_EQ(q.Query(), CLineStuffer::kSpecialLine);
  }
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kCheck, &check), 1);
  EXPECT_EQ(check.result, CLineStuffer::kSpecialLine);
}

TEST_F(LineStuffTest, ARuledAreaCountsItsLinesFromTheCharactersPerLine) {
  // A line full of letters broken by a line break, then a line of one
  // character: laid out as two lines; in a ruled area the letters count as
  // many lines as their number over the line's columns gives.
  struct Case {
    const char* name;
    std::int32_t areaKind;
    bool ruled;
  } cases[] = {{"a body column", AreaRef::kBodyColumn, false}, {"a ruled area", AreaRef::kFrameText, true}};
  // Letters side by side at a spacing of their own, so that a line holds
  // more of them than its columns count and not a whole multiple.
  doc().CharSpace = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    host.areaKind = c.areaKind;
    Open(std::u16string(100, u'a') + u"\n");
    const std::int32_t perLine = flow->GetLineStyleValue(0);
    // Where the second line starts equals the number of letters on the first, so the fit is
    // measured instead of assumed.
    const std::int32_t fit = flow->GetLine(1)->StartPosition();
    ASSERT_GT(perLine, 0);
    ASSERT_GT(fit, perLine) << "more letters fit a line than it has columns";
    // A whole multiple would hide whether the line count is rounded up.
    ASSERT_NE(fit % perLine, 0);
    DropEngine();
    const std::u16string letters(static_cast<std::size_t>(fit), u'a');
    Open(letters + u"\x10\u3044\n" + u"\u3046\n");
    // The line break character takes a position too, hence fit + 1.
    ASSERT_EQ(flow->GetLine(1)->StartPosition(), fit + 1) << "the letters take one laid-out line";
    const std::int32_t e0 = Extent(0);
    const std::int32_t e1 = Extent(1);
    const std::int32_t spacing = flow->GetLine(1)->SpaceBefore() + flow->GetLine(1)->SpaceAfter();
    const std::int32_t spacings = flow->GetLine(0)->SpaceBefore() + flow->GetLine(0)->SpaceAfter() + spacing;
    host.areaExtent = 12 * e0;
    Place(0, 0);
    CLineStuffer stuffer(*engine);
    ASSERT_EQ(stuffer.Run(0), 0);
    EXPECT_EQ(stuffer.LastLine(), 1);
    // Rounds up: 30 letters at 20 to a line would count as (30 + 19) / 20 = 2 lines. In a body
    // column the laid-out line counts once.
    const std::int64_t firstRunLines = c.ruled ? (fit + perLine - 1) / perLine : 1;
    const std::int64_t total = firstRunLines * e0 + e1;
    EXPECT_EQ(stuffer.Measures().totalExtent, total);
    const std::int64_t room = 12 * e0 - spacings;
    const std::int32_t widest = std::max(e0, e1);
    // The wider of the two extents is scaled, while the last line keeps e1. The spacings taken
    // from the room are those of the two laid-out lines, even where the letters count as several.
    const auto amount = static_cast<char16_t>(std::int64_t{widest} * (room - e1) / (total - e1 - spacing));
    EXPECT_EQ(Record32(0), (std::vector<char16_t>{8, amount, 8, static_cast<char16_t>(e1)}));
  }
}

TEST_F(LineStuffTest, ADivisorOfZeroRefusesAndLeavesTheText) {
  // Of the paragraph's two lines the first is a comment line: the whole extent is the last line's, and
  // the divisor (total less the last extent and spacing) is 0 or less.
  const std::u16string a(15, u'\u3042');
  Open(a + u"\n");
  host.areaExtent = 5000;
  flow->GetLine(0)->flags |= CLayoutLine::kComment;
  const std::u16string before = Text();
  CLineStuffer stuffer(*engine);
  // With the comment line left out, total and last extent are equal and the divisor is minus the
  // spacing. Run answers a failure before any record is written.
  EXPECT_EQ(stuffer.Run(0), CLineStuffer::kFailed);
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(Record32(0).empty());
}

TEST_F(LineStuffTest, RefusalsOfTheCaretsPlaceAnswerTheirCodesAndChangeNothing) {
  // Long enough to make two lines by its characters in a ruled area too.
  const std::u16string a(25, u'\u3042');
  const std::u16string before = a + u"\n" + a + u"\n";
  // The two frame rows differ only in anchored, so the refusal comes from the anchoring and not
  // from the kind of area.
  struct Case {
    const char* name;
    std::int32_t areaKind;
    bool anchored;
    bool placed;
    std::int32_t expected;
  } cases[] = {
      {"a page decoration", AreaRef::kPageDecoration, false, true, CLineStuffer::kWrongArea},
      {"an area of an anchored frame", AreaRef::kFrameText, true, true, CLineStuffer::kAnchoredFrame},
      {"a line not yet on a page", AreaRef::kBodyColumn, false, false, CLineStuffer::kNotPlaced},
      {"a frame on the page", AreaRef::kFrameText, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    // The host is shared by all rows, so each row sets every value it relies on.
    host.areaKind = c.areaKind;
    host.anchoredFrameAreas = c.anchored;
    host.areaExtent = 5000;
    Open(before);
    Place(1, 0);
    if (!c.placed) flow->SetLastPlacedLine(0);
    CLineStuffer query(*engine);
    // Query and Run must agree on the code. Query goes first, on an object of its own, and must
    // leave the paragraph as Run expects it.
    EXPECT_EQ(query.Query(), c.expected);
    CLineStuffer stuffer(*engine);
    EXPECT_EQ(stuffer.Run(0), c.expected);
    if (c.expected != 0) {
      EXPECT_EQ(Text(), before);
      EXPECT_TRUE(Record32(0).empty());
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
