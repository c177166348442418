/*
 * Drives the range selection of an edit engine through its caret and checks the result from
 * outside: character positions, the list of closed ranges, host events, command flags and undo
 * records. A test builds a short text, opens a range at the caret, moves the caret so the range
 * follows, and may close the range, which hands it over to the list. Positions count through the
 * whole text with a line break as one unit, so the second line of "abc\ndef" starts at 4. The host
 * keeps its function mode and events until a test changes them, so events are cleared just before
 * the action under test. The undo tests close a step, undo it, and then call
 * RefreshRangesAfterUndo before reading the ranges.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "editor-control/caret/caret_undo_replay.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;
using testing::EngineHost;

// The host function mode with rules of its own: a range may open beside a listed block, and the
// event for ranges that lost their text carries 2 instead of 1.
constexpr int kRangeMode = 4;

// Open has to run first in a test, because caret and list are null until then. The ASSERT macros
// inside these helpers return only from the helper, so after a failure the test body itself
// carries on.
class RangeTest : public EditEngineFixture {
 protected:
  // The caret and the range list are borrowed from the engine of the fixture and are not released
  // here.
  void Open(const std::u16string& text) {
    host.linesPerPage = 20;
    Build(text);
    caret = engine->GetCaret();
    list = engine->GetRangeList();
    ASSERT_NE(caret, nullptr);
    ASSERT_NE(list, nullptr);
  }
  // The caret moves there and an open range follows it.
  void Place(std::int32_t line, std::int32_t column) {
    // SetLocation takes the column before the line, the reverse of Place.
    ASSERT_EQ(caret->SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    caret->FollowOpenRange();
  }
  // A character range from one place to another, closed into the list.
  void AddCharacterRange(std::int32_t line, std::int32_t from, std::int32_t to) {
    // The two columns must differ: a character range whose ends meet is not valid, so the
    // HasOpenRange check below would fail. Closing may also merge the new range with listed ones
    // it overlaps, so the list does not necessarily grow by one.
    Place(line, from);
    ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
    Place(line, to);
    ASSERT_TRUE(caret->HasOpenRange());
    ASSERT_EQ(caret->EndRange(0), 1);
  }
  // Low end first even for a range made backwards. The end is exclusive: the word "defg" in
  // columns 4 to 7 gives {4, 8}.
  std::pair<std::int32_t, std::int32_t> Span(const CRangeUnit& r) const {
    return {r.NormalizedStart().position, r.NormalizedEnd().position};
  }
  bool Flag(std::uint32_t n) const { return host.flags.count(n) != 0; }

  CEditCaret* caret = nullptr;
  CEditRange* list = nullptr;
};

// The mask bit is 1 shifted by the internal number (5 gives 0x20), but the external numbers follow
// no such formula: internal 1 is external 6, and 6 and 7 are 20 and 30. The mapping therefore has
// to be checked row by row in both directions.
TEST(RangeUnitCodeTest, InternalAndExternalNumbersAndMaskBitsCorrespond) {
  const struct {
    int internal;
    std::int32_t external;
    std::uint16_t bit;
  } table[] = {{0, 1, 0x01}, {1, 6, 0x02}, {2, 2, 0x04}, {3, 3, 0x08},
               {4, 4, 0x10}, {5, 5, 0x20}, {6, 20, 0x40}, {7, 30, 0x80}};
  for (const auto& row : table) {
    EXPECT_EQ(ExternalRangeUnit(row.internal), row.external);
    EXPECT_EQ(InternalRangeUnit(row.external), row.internal);
    EXPECT_EQ(RangeUnitMaskBit(row.internal), row.bit);
  }
  // Numbers in the gaps and outside the external numbering give an empty optional, not some
  // default unit.
  for (std::int32_t unnamed : {0, 7, 8, 21, -1}) EXPECT_FALSE(InternalRangeUnit(unnamed).has_value()) << unnamed;
  // Internal numbers run from 0 to 7, so these two are the nearest misses on either side.
  EXPECT_FALSE(ExternalRangeUnit(8).has_value());
  EXPECT_FALSE(ExternalRangeUnit(-1).has_value());
}

// The caret stands at column 5, inside "defg", and does not move after the start. A character
// range then has both ends at 5 and covers nothing, while the word range snaps to 4 to 8 and the
// line range to 0 to 9, line break included.
TEST_F(RangeTest, MeetingEndsMakeNoCharacterRangeButAWordOrLineRangeCoversItsWordOrLine) {
  Open(u"abc defg\nxyz");
  const struct {
    int unit;
    bool valid;
    std::int32_t start, end;
  } cases[] = {
      {kUnitCharacter, false, 0, 0},
      {kUnitWord, true, 4, 8},
      {kUnitLine, true, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    Place(0, 5);
    ASSERT_EQ(caret->StartRange(c.unit), 1);
    // A range object exists as soon as StartRange succeeds, valid or not; HasOpenRange asks in
    // addition for a range that covers something.
    EXPECT_TRUE(caret->HasBuiltRange());
    EXPECT_EQ(caret->HasOpenRange(), c.valid);
    if (c.valid) {
      EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(c.start, c.end));
    }
    // Leaves nothing behind, so the next unit starts without a range being made.
    caret->CancelRanges(false, 4);
  }
}

// The anchor is column 3. LastSides tells which ends the latest caret move recomputed, so the
// steps build on one another: each expected value depends on where the step before left the caret,
// and the rows cannot be reordered.
TEST_F(RangeTest, ACharacterRangeRecomputesBothEndsOnTheFirstStepAndAtADirectionFlipThenOnlyTheMovingEnd) {
  Open(u"abcdefgh\nxyz");
  Place(0, 3);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  // One pointer serves the whole walk, since moving the caret changes the same range object and
  // does not replace it.
  const CRangeUnit* range = caret->GetOpenRange();
  const struct {
    std::int32_t column;
    int sides;
    std::int32_t start, end;
  } steps[] = {
      {5, CRangeUnit::kLowSide | CRangeUnit::kHighSide, 3, 5},  // first extension
      {6, CRangeUnit::kHighSide, 3, 6},
      {1, CRangeUnit::kLowSide | CRangeUnit::kHighSide, 1, 3},  // back past the start
      {0, CRangeUnit::kLowSide, 0, 3},
      {2, CRangeUnit::kLowSide, 2, 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.column);
    Place(0, s.column);
    EXPECT_TRUE(range->IsValid());
    EXPECT_EQ(range->LastSides(), s.sides);
    EXPECT_EQ(Span(*range), std::make_pair(s.start, s.end));
  }
  // The walk ends at column 2, before the anchor at 3, so the range still runs backwards although
  // Span reports 2 to 3.
  EXPECT_TRUE(range->Flags() & CRangeUnit::kBackwards);
}

// The range is the stretch from the anchor word to the word at the caret, both whole. With "cd" as
// the anchor at 3 to 5, its far edge has to switch sides when the caret crosses it, or half of the
// selection would be lost.
TEST_F(RangeTest, AWordRangeKeepsItsFirstWordWhileGrowingEitherWay) {
  Open(u"ab cd ef\nxyz");
  Place(0, 3);
  ASSERT_EQ(caret->StartRange(kUnitWord), 1);
  const CRangeUnit* range = caret->GetOpenRange();
  // Covered before any caret move: the start alone selects the word under the caret.
  EXPECT_EQ(Span(*range), std::make_pair(3, 5));
  Place(0, 6);  // into "ef": the anchor word "cd" is kept at the start
  EXPECT_EQ(Span(*range), std::make_pair(3, 8));
  Place(0, 0);  // back into "ab": the anchor word "cd" is kept at the end
  EXPECT_EQ(Span(*range), std::make_pair(0, 5));
}

// A block is listed first and stays listed through all the cases. In function mode 1 it stands in
// the way of a new range; in range mode the same start is accepted.
TEST_F(RangeTest, OpeningIsRefusedInFunctionMode9WhenProtectedAndBesideAListedBlockOutsideRangeMode) {
  Open(u"abcdef\nxyz\n");
  Place(0, 1);
  ASSERT_EQ(caret->StartRange(kUnitBlock), 1);
  Place(1, 2);
  ASSERT_EQ(caret->EndRange(0), 1);
  ASSERT_EQ(list->Count(), 1);
  const struct {
    int mode;
    std::uint32_t documentFlags;
    // The answer expected from StartRange, and also whether a range object exists afterwards: a
    // refused start leaves none.
    int started;
  } cases[] = {
      {9, 0, 0},
      {1, 0x20000000, 0},
      {1, 0, 0},  // a block is listed
      {kRangeMode, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    host.functionMode = c.mode;
    host.documentFlags = c.documentFlags;
    EXPECT_EQ(caret->StartRange(kUnitCharacter), c.started);
    EXPECT_EQ(caret->GetOpenRange() != nullptr, c.started == 1);
    // Drops the range of the accepted case; the refused ones have nothing to drop.
    if (caret->GetOpenRange()) caret->CancelRanges(true, 4);
  }
}

// ReleaseAll empties the list but keeps its ranges aside, where Revive can fetch them back. That
// lasts only until the next StartRange, which throws the released ranges away.
TEST_F(RangeTest, ANewRangeDiscardsTheReleasedRangesSoTheyCannotBeRevived) {
  Open(u"abcdef\nxyz");
  AddCharacterRange(0, 1, 3);
  ASSERT_EQ(list->ReleaseAll(), 0);
  ASSERT_EQ(list->ReleasedCount(), 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  EXPECT_EQ(list->ReleasedCount(), 0);
  // The new range is dropped too, so Revive is asked with no range being made and still finds
  // nothing to bring back.
  caret->CancelRanges(false, 4);
  EXPECT_FALSE(list->Revive());

  // Without a new range the released one comes back, tracked as before.
  AddCharacterRange(0, 2, 4);
  ASSERT_EQ(list->ReleaseAll(), 0);
  EXPECT_TRUE(list->Revive());
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(Span(*list->GetRange(0, true)), std::make_pair(2, 4));
}

// With no range being made, a unit change is stored on the caret and told to the host as event 21
// with the external number, not the internal one.
TEST_F(RangeTest, ChangingTheUnitFiresTheExternalCodeAndAClearedMaskBitRefusesSilently) {
  Open(u"abcdef\nxyz");
  host.functionMode = kRangeMode;
  // Only these two units are allowed from here on, so the line unit below is refused with no event
  // and no change of the move mode.
  caret->SetEnabledRangeUnits(RangeUnitMaskBit(kUnitCharacter) | RangeUnitMaskBit(kUnitToEnd));
  EXPECT_EQ(caret->SetRangeUnit(kUnitLine), 0);
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(caret->RangeMoveMode(), 0u);
  EXPECT_EQ(caret->SetRangeUnit(kUnitToEnd), 1);
  // 20 is the external number of internal unit 6.
  EXPECT_EQ(host.events, (std::vector<EngineHost::Event>{{21, 20, 0}}));
  EXPECT_EQ(caret->RangeStartUnit(), kUnitToEnd);

  // With an open range the range changes its unit.
  host.events.clear();
  // An empty mask lifts the restriction instead of forbidding every unit: the word unit, not among
  // the two allowed before, is accepted below.
  caret->SetEnabledRangeUnits(0);
  Place(0, 2);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  // The range has just started and its ends meet, so it is not valid yet, but its unit can already
  // be changed. The word unit is told as 6, its external number.
  EXPECT_EQ(caret->SetRangeUnit(kUnitWord), 1);
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitWord);
  EXPECT_EQ(caret->RangeMoveMode(), 3u);
  EXPECT_EQ(host.events, (std::vector<EngineHost::Event>{{21, 6, 0}}));
  // One past the last unit; the refusal leaves the word unit in force.
  EXPECT_FALSE(caret->SetRangeUnit(8));
  EXPECT_EQ(caret->GetRangeUnit(), kUnitWord);
}

// The display follows the unit without any range being made. Word, paragraph and page each set
// their own move mode, the other units shown leave it at 0, and only the block changes the caret
// kind.
TEST_F(RangeTest, UnitDisplaySetsTheMoveModeAndABlockTakesTheGridCaret) {
  Open(u"abc");
  const struct {
    int unit;
    std::uint32_t moveMode;
    int kind;
  } cases[] = {{kUnitCharacter, 0, CEditCaret::kTextCaret}, {kUnitWord, 3, CEditCaret::kTextCaret},
               {kUnitParagraph, 1, CEditCaret::kTextCaret}, {kUnitPage, 2, CEditCaret::kTextCaret},
               {kUnitBlock, 0, CEditCaret::kGridCaret},     {kUnitWholeText, 0, CEditCaret::kTextCaret}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(caret->SetUnitDisplay(c.unit), 1);
    EXPECT_EQ(caret->RangeMoveMode(), c.moveMode);
    EXPECT_EQ(caret->GetCaretKind(), c.kind);
    EXPECT_TRUE(caret->PlacementFlags() & CEditCaret::kFixedCaretWidth);
    // Takes back all three effects of SetUnitDisplay: the move mode, the caret kind and the fixed
    // width. Each case thus starts from the plain text caret.
    EXPECT_EQ(caret->ClearRangeMarks(), 1);
    EXPECT_EQ(caret->RangeMoveMode(), 0u);
    EXPECT_EQ(caret->GetCaretKind(), CEditCaret::kTextCaret);
    EXPECT_FALSE(caret->PlacementFlags() & CEditCaret::kFixedCaretWidth);
  }
}

// Ranges merge only when they share at least one unit. 0 to 4 and 4 to 6 meet at 4 and share none;
// 3 to 5 shares unit 3 with the first and unit 4 with the second, so the three become 0 to 6.
TEST_F(RangeTest, OverlappingRangesOfOneStoreMergeWhileTouchingOnesStayApart) {
  Open(u"abcdefghij\nxyz");
  AddCharacterRange(0, 0, 4);
  AddCharacterRange(0, 4, 6);  // touches the first
  ASSERT_EQ(list->Count(), 2);
  AddCharacterRange(0, 3, 5);  // overlaps both
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(Span(*list->GetRange(0, true)), std::make_pair(0, 6));
  EXPECT_EQ(list->ReleasedCount(), 0) << "absorbed ranges are deleted, not released";
  EXPECT_FALSE(list->Revive());
  // The tracked ranges behind the absorbed ones have to go as well, or the table would go on
  // following spans that no listed range owns.
  EXPECT_EQ(model().GetTrackedRanges(1)->GetCount(), 1u);
}

// The text is 11 units long, so either way of closing ends the range at position 11. The flag
// decides which line is stored with that end.
TEST_F(RangeTest, AToTheEndRangeKeepsItsEndOnlyWhenClosedWithFlag4) {
  Open(u"abc\ndef\nghi");
  for (const int flags : {0, CEditCaret::kEndKeepEnd}) {
    SCOPED_TRACE(flags);
    Place(0, 1);
    ASSERT_EQ(caret->StartRange(kUnitToEnd), 1);
    Place(1, 2);  // a range to the end does not follow the caret
    ASSERT_TRUE(caret->HasOpenRange());
    ASSERT_EQ(caret->EndRange(flags), 1);
    // The list is not emptied between the two passes, so the range just closed is taken from its
    // end and not by index 0.
    const CRangeUnit* range = list->LastRange();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetStart().position, 0) << "the start of the start line";
    EXPECT_EQ(range->GetEnd().position, 11);
    EXPECT_EQ(range->GetEnd().line, flags ? 0 : 2);
    EXPECT_EQ((range->Flags() & CRangeUnit::kEndKept) != 0, flags != 0);
  }
}

TEST_F(RangeTest, SelectAllTakesTheWholeTextOrFromTheCaretToTheEnd) {
  Open(u"abc\ndef\nghi");
  const struct {
    int mode;
    int unit;
    std::int32_t start;
  } cases[] = {{1, kUnitWholeText, 0}, {0, kUnitWholeText, 0}, {2, kUnitToEnd, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Place(1, 2);
    host.events.clear();
    ASSERT_EQ(caret->SelectAll(c.mode), 1);
    ASSERT_TRUE(caret->HasOpenRange());
    EXPECT_EQ(caret->GetRangeUnit(), c.unit);
    ASSERT_EQ(caret->EndRange(CEditCaret::kEndKeepEnd), 1);
    const CRangeUnit* range = list->LastRange();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetStart().position, c.start) << "a range to the end starts at its line's start";
    EXPECT_EQ(range->GetEnd().position, 11);
    // One event for the selecting and the closing together: closing with kEndKeepEnd adds none of
    // its own.
    EXPECT_EQ(host.events, (std::vector<EngineHost::Event>{{9, 1, 1}}));
    // Empties the list so that LastRange in the next case is that case's own range.
    caret->CancelRanges(false, CEditCaret::kCancelQuiet);
  }
}

// Only the range being made goes. The listed range from 0 to 2 stays, while the caret's move mode
// returns to 0.
TEST_F(RangeTest, DroppingTheRangeBeingMadeLeavesTheListAndTheMarks) {
  Open(u"abc\ndef\nghi");
  EXPECT_EQ(caret->DropRangeBeingMade(), 0) << "none";
  AddCharacterRange(0, 0, 2);
  Place(1, 0);
  ASSERT_EQ(caret->StartRange(kUnitWord), 1);
  ASSERT_NE(caret->RangeMoveMode(), 0u) << "a word range moves the caret by words";
  EXPECT_EQ(caret->DropRangeBeingMade(), 1);
  // HasRange speaks of the range being made alone; it is false here although one range is still
  // listed.
  EXPECT_FALSE(caret->HasRange());
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(caret->RangeMoveMode(), 0u) << "the marks are cleared";
}

// A range that has lost its text is not removed by the deletion itself but when the list is next
// revalidated without a lock. The second pass repeats this in range mode, where the event differs.
TEST_F(RangeTest, ARangeWhoseTextWasDeletedGoesAtTheNextUnlockedRevalidationWithEvent9) {
  Open(u"abcdefghij\nxyz");
  for (const int mode : {1, kRangeMode}) {
    SCOPED_TRACE(mode);
    // Both ranges are added in mode 1 in either pass; the mode under test is set only afterwards.
    host.functionMode = 1;
    AddCharacterRange(0, 2, 5);
    AddCharacterRange(0, 7, 9);
    ASSERT_EQ(list->Count(), 2);
    host.functionMode = mode;
    host.events.clear();
    // The text of the first range goes; the control tells the tracked ranges.
    CEditText text(engine);
    ASSERT_EQ(text.SetLine(0), 0);
    // Removes "cde", exactly the text of the first range. The second range, 7 to 9, moves down by
    // three to 4 to 6.
    ASSERT_EQ(text.DeleteSpan(2, 3, true), 3);
    // Deleting from the text does not move the tracked ranges, so they have to be told separately,
    // with the same position and count.
    model().GetTrackedRanges(1)->OnUnitsDeleted(0, 2, 3);

    list->SetLock(1);
    // Under the lock the call still answers 1, but it neither takes a range out nor fires an
    // event.
    EXPECT_EQ(list->DeleteMarkedRanges(nullptr), 1);
    EXPECT_EQ(list->Count(), 2) << "locked";
    EXPECT_TRUE(host.events.empty());
    // Releasing the lock carries out the removal that was held back; no further call is needed
    // before the count drops.
    list->SetLock(0);
    ASSERT_EQ(list->Count(), 1);
    // The range is released, not deleted, unlike ranges absorbed by a merge.
    EXPECT_EQ(list->ReleasedCount(), 1);
    EXPECT_EQ(Span(*list->GetRange(0, true)), std::make_pair(4, 6)) << "the other range followed the edit";
    EXPECT_EQ(host.events, (std::vector<EngineHost::Event>{{9, mode == kRangeMode ? 2 : 1, 2}}));
    caret->CancelRanges(false, 4);
    // Puts the deleted letters back, so the second pass meets the same text and positions as the
    // first.
    ASSERT_EQ(text.InsertPlainUnits(2, 3, u"cde", true), 3);
  }
}

// After a change, the listed ranges over it are found again from their
// tracked spans and those beside it wait for their next revalidation; a
// range whose text went leaves the list. The range being made that starts
// in the change holds the span its tracked range followed.
TEST_F(RangeTest, RetrackingAfterAChangeRevalidatesOnlyTheRangesOverIt) {
  Open(u"abcdefghij\nxyz");
  host.functionMode = 1;
  AddCharacterRange(0, 2, 5);
  AddCharacterRange(0, 7, 9);
  ASSERT_EQ(list->Count(), 2);
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  // Takes one unit out of the middle of the first range: 2 to 5 becomes 2 to 4. The second range
  // lies behind the change, and its tracked span moves from 7 to 9 down to 6 to 8.
  ASSERT_EQ(text.DeleteSpan(3, 1, true), 1);
  model().GetTrackedRanges(1)->OnUnitsDeleted(0, 3, 1);
  EXPECT_EQ(caret->RetrackRanges(0, 4, 3), 0) << "no range lost its text";
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(Span(*list->GetRange(0, false)), std::make_pair(2, 4)) << "over the change: found again";
  // Asking with false reads the span as it was last found, so the old positions show although the
  // tracked span has already moved.
  EXPECT_EQ(Span(*list->GetRange(1, false)), std::make_pair(7, 9)) << "beside it: as it was";
  // Another part's change touches neither.
  EXPECT_EQ(caret->RetrackRanges(1, 9, 0), 0);
  EXPECT_EQ(Span(*list->GetRange(1, false)), std::make_pair(7, 9));

  // The first range's text goes whole: it leaves the list.
  ASSERT_EQ(text.DeleteSpan(2, 2, true), 2);
  model().GetTrackedRanges(1)->OnUnitsDeleted(0, 2, 2);
  // The answer counts the ranges that left the list.
  EXPECT_EQ(caret->RetrackRanges(0, 2, 2), 1);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(Span(*list->GetRange(0, false)), std::make_pair(7, 9)) << "beside the change it waits";
  // Revalidation carries over both deletions at once: 7 to 9, less one and less two, is 4 to 6.
  ASSERT_EQ(list->GetRange(0, false)->Revalidate(1), 1);
  EXPECT_EQ(Span(*list->GetRange(0, false)), std::make_pair(4, 6)) << "its tracked span followed both changes";
}

TEST_F(RangeTest, TheCommandFlagsFollowTheRangeState) {
  Open(u"abcdef\nxyz\nuvw");
  // Only these flags are compared, so others set by the host do not disturb the cases.
  const std::set<std::uint32_t> watched{2, 8, 9, 10, 11, 34, 35, 41, 42, 130};
  const auto flags = [&] {
    std::set<std::uint32_t> out;
    for (std::uint32_t f : host.flags) {
      if (watched.count(f)) out.insert(f);
    }
    return out;
  };
  // In the rows, 2 appears wherever there is a range, listed or open, and 8 with 41 wherever there
  // is none. A block gives 9 and text ranges give 10; 11 comes with two listed ranges, and 35 in
  // the two range mode rows, both with the block unit.
  const struct {
    const char* name;
    std::function<void()> setUp;
    std::set<std::uint32_t> expected;
  } cases[] = {
      {"nothing", [] {}, {8, 41}},
      {"open range on one line", [&] { Place(0, 1), void(caret->StartRange(kUnitCharacter)), Place(0, 3); }, {2, 10}},
      {"open range over lines", [&] { Place(0, 1), void(caret->StartRange(kUnitCharacter)), Place(1, 2); }, {2, 10, 34}},
      {"open block in range mode",
       [&] {
         host.functionMode = kRangeMode;
         Place(0, 1), void(caret->StartRange(kUnitBlock)), Place(1, 2);
       },
       {2, 9, 35, 42, 130}},
      {"one listed block", [&] { Place(0, 1), void(caret->StartRange(kUnitBlock)), Place(1, 2), void(caret->EndRange(0)); }, {2, 9}},
      {"two listed, one open",
       [&] {
         AddCharacterRange(0, 0, 2);
         AddCharacterRange(0, 3, 4);
         Place(2, 0), void(caret->StartRange(kUnitLine));
       },
       {2, 10, 11}},
      {"two listed", [&] { AddCharacterRange(0, 0, 2), AddCharacterRange(1, 0, 1); }, {2, 10, 11, 34}},
      {"range mode, unit block, none", [&] { host.functionMode = kRangeMode, caret->SetRangeUnitForTests(kUnitBlock); }, {8, 35, 41}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ranges, mode and unit all go back to plain values, because every one of them influences the
    // flags and the cases change them freely.
    caret->CancelRanges(false, 4);
    host.functionMode = 1;
    caret->SetRangeUnitForTests(kUnitCharacter);
    c.setUp();
    ASSERT_EQ(caret->UpdateRangeCommands(1), 1);
    EXPECT_EQ(flags(), c.expected);
    // With 0 the flags are those of no range at all, even though the ranges of the case still
    // stand and the mode is still set.
    ASSERT_EQ(caret->UpdateRangeCommands(0), 1);
    EXPECT_EQ(flags(), (std::set<std::uint32_t>{8, 41}));
  }
}

// The records of the undo stream, oldest first: type and data.
struct UndoEntry {
  // A type word follows its data in the stream, so an entry is complete only once the type has
  // been read.
  std::uint32_t type;
  std::vector<std::uint8_t> data;
};
// Walks the stream from the front. A data block is a marker word, a length word, the payload and
// eight closing bytes, and the length counts the whole block; the next plain word is the type the
// payload belongs to. A type with no block before it gets empty data.
std::vector<UndoEntry> UndoEntries(const CUndoManager& log) {
  const std::vector<std::uint8_t> bytes = log.UndoStreamData().Bytes();
  std::vector<UndoEntry> out;
  std::vector<std::uint8_t> data;
  // Stops when fewer than four bytes are left, so no word is read past the end.
  for (std::size_t at = 0; at + 4 <= bytes.size();) {
    const std::uint32_t word = GetLE32(&bytes[at]);
    if (word == undo::kDataMarker) {
      const std::uint32_t length = GetLE32(&bytes[at + 4]);
      // For a payload of 80 bytes the length is 96: the payload starts 8 bytes into the block and
      // ends at 88, 8 before its end.
      data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), bytes.begin() + static_cast<std::ptrdiff_t>(at + length - 8));
      at += length;
      continue;
    }
    out.push_back({word, std::move(data)});
    // A vector that was moved from has no certain content, so it is cleared before the next entry;
    // otherwise stale data could be attached to a type that has none.
    data.clear();
    at += 4;
  }
  return out;
}

// Closing a step writes the selection into the stream as the opening records of the step that
// follows. Clearing the log and closing once more therefore leaves just those records to look at.
TEST_F(RangeTest, AClosedStepRecordsTheOpenRangeTheListedRangesLastFirstAndThenRecord74) {
  Open(u"abcdefghij\nxyz");
  // The caret is handed over through a function, so it is looked up when needed and not fixed at
  // registration.
  RegisterCaretReplay(owner.log, [this] { return caret; });
  ASSERT_EQ(owner.log.EndStep(), 1);
  owner.log.Clear();
  ASSERT_EQ(owner.log.EndStep(), 1);
  std::vector<UndoEntry> entries = UndoEntries(owner.log);
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[entries.size() - 2].type, undo::kStepState);
  EXPECT_EQ(entries.back().type, undo::kCaretLast);

  AddCharacterRange(0, 0, 1);
  AddCharacterRange(0, 2, 4);
  AddCharacterRange(1, 0, 2);
  Place(0, 6);
  ASSERT_EQ(caret->StartRange(kUnitWord), 1);
  caret->SetRangePick(true);
  owner.log.Clear();
  ASSERT_EQ(owner.log.EndStep(), 1);
  entries = UndoEntries(owner.log);
  std::vector<UndoEntry> selection;
  for (const UndoEntry& e : entries) {
    // The step state and other records in the stream are left out; only the types of the caret's
    // own span of numbers are compared.
    if (e.type >= undo::kCaretFirst && e.type <= undo::kCaretLast) selection.push_back(e);
  }
  ASSERT_EQ(selection.size(), 5u);
  const std::uint32_t types[] = {71, 72, 72, 72, 74};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(selection[i].type, types[i]) << i;
  // type, start (reserved word, part, page, position, ...), end, flags.
  const auto word = [](const UndoEntry& e, std::size_t i) { return static_cast<std::int32_t>(GetLE32(&e.data[i * 4])); };
  // Indices in 4-byte words: the unit is word 0, the start takes words 1 to 9 and the end 10 to
  // 18. The position is the fourth word of each end, hence 4 and 13, and the flags in word 19
  // complete the 80 bytes.
  constexpr std::size_t kStartPosition = 4, kEndPosition = 13, kFlags = 19;
  ASSERT_EQ(selection[0].data.size(), 80u);
  EXPECT_EQ(word(selection[0], 0), kUnitWord);
  EXPECT_EQ(word(selection[0], kStartPosition), 0) << "a word range records its snapped ends";
  EXPECT_EQ(word(selection[0], kEndPosition), 10);
  EXPECT_TRUE(word(selection[0], kFlags) & 0x8) << "the range-pick flag";
  const std::pair<std::int32_t, std::int32_t> listed[] = {{11, 13}, {2, 4}, {0, 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(selection[i + 1].data.size(), 80u);
    EXPECT_EQ(word(selection[i + 1], 0), kUnitCharacter);
    EXPECT_EQ(word(selection[i + 1], kStartPosition), listed[i].first);
    EXPECT_EQ(word(selection[i + 1], kEndPosition), listed[i].second);
  }
  EXPECT_TRUE(selection[4].data.empty());
}

// The code depends on both the mode and the caret kind: mode 6 gives 0 with the text caret here,
// but the grid code once a block has been started.
TEST_F(RangeTest, TheUndoStateGivesTheCaretCodeByKindAndMode) {
  Open(u"abc\ndef");
  Place(1, 2);
  const struct {
    int mode;
    std::int32_t code;
  } cases[] = {{1, 0}, {2, 2}, {6, 0}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(caret->SetMode(c.mode), 1);
    CaretUndoState state;
    caret->GetUndoState(state);
    EXPECT_EQ(state.caretCode, c.code);
    // Back to mode 1 before the next case, so each mode is entered from the same state.
    ASSERT_EQ(caret->SetMode(1), 1);
  }
  // The grid caret of a block outside ruled-line drawing.
  ASSERT_EQ(caret->StartRange(kUnitBlock), 1);
  ASSERT_EQ(caret->SetMode(6), 1);
  CaretUndoState state;
  caret->GetUndoState(state);
  EXPECT_EQ(state.caretCode, CaretUndoState::kGridCaret);
  EXPECT_EQ(state.location.line, 1);
  std::uint8_t bytes[CaretUndoState::kSize] = {};
  state.Write(bytes);
  EXPECT_EQ(GetLE32(bytes), 1u);
  EXPECT_EQ(GetLE32(bytes + 4), 0u) << "reserved";
  // The location begins after the 4-byte caret code with a reserved word, part, page, position and
  // column, so the line is its sixth word, at byte 24.
  EXPECT_EQ(GetLE32(bytes + 4 + 4 * 5), 1u) << "line";
}

// ---- Ranges through the undo log ------------------------------------------------------------

// An 80-byte range record: unit, start and end (reserved word, part, page,
// position, column, line, half cell, column offset, unit index), flags.
std::vector<std::uint8_t> RangeRecord(std::int32_t unit, std::array<std::int32_t, 3> start,
                                      std::array<std::int32_t, 3> end, std::uint32_t flags) {
  // Words not filled in below, such as part, page and the reserved word, stay zero.
  std::vector<std::uint8_t> out(80, 0);
  const auto put = [&out](std::size_t word, std::int32_t v) { PutLE32(&out[word * 4], static_cast<std::uint32_t>(v)); };
  put(0, unit);
  // position, column, line of each end.
  for (std::size_t i = 0; i < 3; ++i) {
    put(4 + i, start[i]);
    put(13 + i, end[i]);
  }
  put(19, static_cast<std::int32_t>(flags));
  return out;
}

// Adds two ways to feed the undo log by hand, so that replay can be tested with records no real
// selection would have written.
class RangeUndoTest : public RangeTest {
 protected:
  // Only the replay: the records a test writes are the step's.
  void ReplayOnly() {
    // A replay that returns false becomes kFailed, which makes Undo answer 0. The bytes passed to
    // the callback are ignored, because ReplayRangeRecord is given the log itself.
    owner.log.RegisterReplay(undo::kCaretFirst, undo::kCaretLast,
                             [this](CUndoManager& log, std::uint32_t type, const std::uint8_t*) {
                               return caret->ReplayRangeRecord(type, log) ? UndoReplay::kDone : UndoReplay::kFailed;
                             });
    // Starts a fresh step, so the records a test writes next are undone together.
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  void Record(std::uint32_t type, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(owner.log.Record(type, bytes.data(), bytes.size()), 1);
  }
};

// The selection has two listed ranges and an open hidden one, of differing units. All of them are
// cancelled after the step has recorded them, so what is found after the undo can only come from
// the records.
TEST_F(RangeUndoTest, UndoBringsTheRangesBackWithUnitEndsAndFlags) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  RegisterCaretReplay(owner.log, [this] { return caret; });
  AddCharacterRange(0, 1, 3);
  Place(1, 0);
  ASSERT_EQ(caret->StartRange(kUnitLine), 1);
  Place(1, 2);
  ASSERT_EQ(caret->EndRange(0), 1);
  Place(2, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(2, 4);
  // Hidden shows as kHoldDisplay in the flags and as a held region; both are checked again after
  // the undo.
  static_cast<void>(caret->GetOpenRange()->SetHidden(true));
  ASSERT_EQ(owner.log.EndStep(), 1);  // the step records the selection as it opens
  // The step drops the selection (the text stays: this engine's lines are not
  // laid out again by an undo; typing through the control shows that case).
  ASSERT_EQ(owner.log.Record(undo::kFullRepaint), 1);
  caret->CancelRanges(false, CEditCaret::kCancelQuiet);
  ASSERT_EQ(list->Count(), 0);
  host.events.clear();

  ASSERT_EQ(owner.log.Undo(), 1);
  caret->RefreshRangesAfterUndo();
  ASSERT_EQ(list->Count(), 2);
  // The records hold the listed ranges last first, yet the list comes back in its old order with
  // the character range at index 0.
  EXPECT_EQ(list->GetRange(0, false)->GetUnit(), kUnitCharacter);
  EXPECT_EQ(Span(*list->GetRange(0, false)), std::make_pair(1, 3));
  EXPECT_EQ(list->GetRange(1, false)->GetUnit(), kUnitLine);
  EXPECT_EQ(Span(*list->GetRange(1, false)), std::make_pair(11, 22));
  ASSERT_TRUE(caret->HasOpenRange());
  const CRangeUnit& open = *caret->GetOpenRange();
  EXPECT_EQ(open.GetUnit(), kUnitCharacter);
  EXPECT_EQ(Span(open), std::make_pair(23, 26));
  EXPECT_TRUE(open.Flags() & CRangeUnit::kHoldDisplay) << "the hidden flag came back";
  EXPECT_TRUE(open.Region()->IsHeld());
  ASSERT_FALSE(host.events.empty());
  EXPECT_EQ(host.events.back().a, 1);
  EXPECT_EQ(host.events.back().b, 1) << "a range is open";
}

// Automation objects find their range by its serial: the ranges an undo
// cancels and makes again from the step's records are still theirs.
TEST_F(RangeUndoTest, TheRangesAnUndoMakesAgainKeepTheirSerials) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  RegisterCaretReplay(owner.log, [this] { return caret; });
  AddCharacterRange(0, 1, 3);
  AddCharacterRange(1, 2, 5);
  Place(2, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(2, 4);
  // Serials are noted and not pointers, since the undo makes new range objects and the old
  // pointers would no longer be usable.
  const std::uint32_t first = list->GetRange(0, false)->Serial();
  const std::uint32_t second = list->GetRange(1, false)->Serial();
  const std::uint32_t open = caret->GetOpenRange()->Serial();
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Record(undo::kFullRepaint), 1);

  // Nothing is cancelled beforehand: the ranges still stand when the undo begins, so it has both
  // the old ranges and the records to match up.
  ASSERT_EQ(owner.log.Undo(), 1);
  caret->RefreshRangesAfterUndo();
  ASSERT_EQ(list->Count(), 2);
  ASSERT_NE(list->FindBySerial(first), nullptr);
  EXPECT_EQ(Span(*list->FindBySerial(first)), std::make_pair(1, 3));
  ASSERT_NE(list->FindBySerial(second), nullptr);
  EXPECT_EQ(Span(*list->FindBySerial(second)), std::make_pair(13, 16));
  ASSERT_TRUE(caret->HasOpenRange());
  EXPECT_EQ(caret->GetOpenRange()->Serial(), open);
}

// A range the step dropped comes back as a new one; the one that stayed keeps
// its serial rather than passing it to the range recorded before it.
TEST_F(RangeUndoTest, ARangeTheStepDroppedComesBackNewAndTheOtherKeepsItsOwn) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  RegisterCaretReplay(owner.log, [this] { return caret; });
  AddCharacterRange(0, 1, 3);
  AddCharacterRange(1, 2, 5);
  const std::uint32_t first = list->GetRange(0, false)->Serial();
  const std::uint32_t second = list->GetRange(1, false)->Serial();
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Record(undo::kFullRepaint), 1);
  // Removed after the step recorded both ranges, so the undo meets two records but only one
  // standing range.
  ASSERT_EQ(list->RemoveRangeAt(0, false), 1);

  ASSERT_EQ(owner.log.Undo(), 1);
  caret->RefreshRangesAfterUndo();
  ASSERT_EQ(list->Count(), 2);
  ASSERT_NE(list->FindBySerial(second), nullptr);
  EXPECT_EQ(Span(*list->FindBySerial(second)), std::make_pair(13, 16));
  EXPECT_EQ(list->FindBySerial(first), nullptr) << "a gone range's object stays without one";
  // The returning range must not share a serial with the one that stayed, or FindBySerial could
  // not tell them apart.
  EXPECT_NE(list->GetRange(0, false)->Serial(), list->GetRange(1, false)->Serial());
}

// A failed operation rolls its step back while it may still run on one of
// the ranges: the selection records are passed over, the ranges stay, and
// the step opened again records them.
TEST_F(RangeUndoTest, ARollbackLeavesTheRangesStandingAndRecordedAgain) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  RegisterCaretReplay(owner.log, [this] { return caret; });
  AddCharacterRange(0, 1, 3);
  AddCharacterRange(1, 2, 5);
  const std::uint32_t second = list->GetRange(1, false)->Serial();
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Record(undo::kFullRepaint), 1);

  // The address is kept for comparison: an equal span would not show whether the range had been
  // made again.
  CRangeUnit* const running = list->GetRange(1, false);
  // The ranges are read straight away, without RefreshRangesAfterUndo, because a rollback does not
  // remake them.
  ASSERT_EQ(owner.log.RollbackStep(false), 1);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->GetRange(1, false), running) << "the same range, not one made again";
  ASSERT_NE(list->FindBySerial(second), nullptr);
  EXPECT_EQ(Span(*list->FindBySerial(second)), std::make_pair(13, 16));

  // The next step is cancelled away; its undo brings both back.
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Record(undo::kFullRepaint), 1);
  caret->CancelRanges(false, CEditCaret::kCancelQuiet);
  ASSERT_EQ(owner.log.Undo(), 1);
  caret->RefreshRangesAfterUndo();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(Span(*list->GetRange(0, false)), std::make_pair(1, 3));
}

// A block never comes back as the range being made. Even from record 71, which otherwise restores
// the open range, it goes directly to the list.
TEST_F(RangeUndoTest, ABlockRecordedAsTheRangeBeingMadeIsListedAtOnce) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  ReplayOnly();
  Record(71, RangeRecord(kUnitBlock, {-1, 1, 0}, {-1, 4, 2}, 0));
  ASSERT_EQ(owner.log.Undo(), 1);
  caret->RefreshRangesAfterUndo();
  EXPECT_EQ(caret->GetOpenRange(), nullptr);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->GetRange(0, false)->GetUnit(), kUnitBlock);
}

// One byte short of the 80 that a range record needs. The failure reaches Undo's answer, and no
// half-read range appears.
TEST_F(RangeUndoTest, AShortRecordFailsAndChangesNothing) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  ReplayOnly();
  std::vector<std::uint8_t> record = RangeRecord(kUnitCharacter, {1, 1, 0}, {3, 3, 0}, 0);
  record.pop_back();
  Record(71, record);
  EXPECT_EQ(owner.log.Undo(), 0);
  caret->RefreshRangesAfterUndo();
  EXPECT_EQ(caret->GetOpenRange(), nullptr);
  EXPECT_EQ(list->Count(), 0);
}

// In function mode 2 both records are still consumed and the undo succeeds; failing here would
// stop the undo over records that merely do not apply.
TEST_F(RangeUndoTest, InRuledLineEditingARecordIsReadButMakesNoRange) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  host.functionMode = 2;
  ReplayOnly();
  Record(71, RangeRecord(kUnitCharacter, {1, 1, 0}, {3, 3, 0}, 0));
  Record(72, RangeRecord(kUnitCharacter, {5, 5, 0}, {7, 7, 0}, 0));
  EXPECT_EQ(owner.log.Undo(), 1);
  caret->RefreshRangesAfterUndo();
  EXPECT_EQ(caret->GetOpenRange(), nullptr);
  EXPECT_EQ(list->Count(), 0);
}

// The records handled are 71 to 74, and 70 and 75 are the neighbours on either side. Types 73 and
// 74 are replayed directly here, with no undo under way and no data recorded for them.
TEST_F(RangeUndoTest, RecordsOtherThanTheRangeRecordsAreNotReplayed) {
  Open(u"abc");
  EXPECT_FALSE(caret->ReplayRangeRecord(75, owner.log));
  EXPECT_FALSE(caret->ReplayRangeRecord(70, owner.log));
  AddCharacterRange(0, 0, 2);
  Place(0, 1);
  ASSERT_EQ(caret->StartRange(kUnitWord), 1);
  EXPECT_TRUE(caret->ReplayRangeRecord(73, owner.log));
  EXPECT_EQ(caret->GetOpenRange(), nullptr) << "73 drops the range being made";
  EXPECT_EQ(list->Count(), 1);
  EXPECT_TRUE(caret->ReplayRangeRecord(74, owner.log));
  EXPECT_EQ(list->Count(), 0) << "74 cancels every range";
}

// The arguments are the start and end positions and the unit. A refused call must leave the range
// being made as it was, while an accepted one replaces it without listing it.
TEST_F(RangeTest, SelectingByPositionsOpensARangeOfTheUnitAndTheBlockKindChangesNothing) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  host.events.clear();
  ASSERT_EQ(caret->SelectRange(2, 5, kUnitCharacter), 1);
  ASSERT_TRUE(caret->HasOpenRange());
  EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(2, 5));
  ASSERT_FALSE(host.events.empty());
  EXPECT_EQ(host.events.back(), (EngineHost::Event{9, 1, 1}));
  // The same serial afterwards proves the range was left alone and not rebuilt with an equal span.
  const std::uint32_t serial = caret->GetOpenRange()->Serial();

  EXPECT_EQ(caret->SelectRange(0, 3, kUnitBlock), 0);
  ASSERT_TRUE(caret->HasOpenRange());
  EXPECT_EQ(caret->GetOpenRange()->Serial(), serial) << "kind 5 leaves the range being made";

  // Another selection takes the place of the range being made; a line unit
  // widens to its line.
  ASSERT_EQ(caret->SelectRange(13, 15, kUnitLine), 1);
  EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(11, 22));
  EXPECT_EQ(list->Count(), 0);
  // The text is 28 units long: two lines of 10 with their breaks and a last line of 6.
  EXPECT_EQ(caret->SelectRange(5, 40, kUnitCharacter), 0) << "an end past the text";
  EXPECT_EQ(caret->SelectRange(5, 3, kUnitCharacter), 0) << "ends the wrong way round";
}

TEST_F(RangeTest, AnEndAtALineStartClosesTheLineBefore) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  ASSERT_EQ(caret->SelectRange(2, 11, kUnitCharacter), 1);
  EXPECT_EQ(caret->GetOpenRange()->NormalizedEnd().line, 0);
  EXPECT_TRUE(caret->GetOpenRange()->IsSingleLine());
}

// Takes a position, a length and flags. A length selects that stretch as a character range, shown
// or held back by the flag; a length of 0 drops the range being made and only moves the caret.
TEST_F(RangeTest, AFoundStretchIsSelectedShownOrHiddenAndWithoutALengthTheCaretGoesThere) {
  Open(u"abcdefghij\nklmnopqrst\nuvwxyz");
  host.events.clear();
  ASSERT_EQ(caret->SelectByPosition(3, 4, CEditCaret::kSelectShown), 1);
  ASSERT_TRUE(caret->HasOpenRange());
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitCharacter);
  EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(3, 7));
  EXPECT_FALSE(caret->GetOpenRange()->Flags() & CRangeUnit::kHoldDisplay);
  ASSERT_FALSE(host.events.empty());
  EXPECT_EQ(host.events.back(), (EngineHost::Event{9, 1, 51}));

  host.events.clear();
  // Without kSelectShown the range is made but held from display, and the host hears nothing.
  ASSERT_EQ(caret->SelectByPosition(12, 3, 0), 1);
  EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(12, 15));
  EXPECT_TRUE(caret->GetOpenRange()->Flags() & CRangeUnit::kHoldDisplay) << "a find shown later";
  EXPECT_TRUE(host.events.empty());

  // 25 plus 4 is 29, one past the text length of 28.
  EXPECT_EQ(caret->SelectByPosition(25, 4, CEditCaret::kSelectShown), 0) << "the end is past the text";

  ASSERT_EQ(caret->SelectByPosition(24, 0, 0), 1);
  EXPECT_FALSE(caret->HasBuiltRange());
  ASSERT_FALSE(host.events.empty());
  EXPECT_EQ(host.events.back(), (EngineHost::Event{9, 1, 0})) << "the dropped range is told";
  EXPECT_EQ(caret->GetLine(), 2);
  EXPECT_EQ(caret->GetColumn(), 2);
}

TEST_F(RangeTest, ARangeInANoteAreaIsFoundWhetherOpenOrListed) {
  Open(u"abcdefghij\nklmnopqrst");
  AddCharacterRange(0, 1, 3);
  EXPECT_EQ(caret->HasRangeInArea3(), 0) << "body text";
  // The host now reports the other area for the range already listed, so the answer changes
  // without a new range.
  host.areaKind = 3;  // the notes' area
  EXPECT_EQ(caret->HasRangeInArea3(), 1) << "listed";
  caret->CancelRanges(false, CEditCaret::kCancelQuiet);
  EXPECT_EQ(caret->HasRangeInArea3(), 0) << "none";
  Place(1, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(1, 4);
  EXPECT_EQ(caret->HasRangeInArea3(), 1) << "being made";
}

// CanStartRange only answers whether a start would be possible. It is asked both without a range
// and during one, and in neither case may it create, replace or resize anything.
TEST_F(RangeTest, WhetherARangeCanStartAtTheCaretLeavesTheRangeBeingMadeAlone) {
  Open(u"abcdefghij\nklmnopqrst");
  EXPECT_EQ(caret->CanStartRange(kUnitWord), 1);
  EXPECT_EQ(caret->CanStartRange(kUnitBlock), 1);
  EXPECT_EQ(caret->CanStartRange(9), 0) << "no such unit";
  EXPECT_FALSE(caret->HasBuiltRange()) << "the question makes no range";
  Place(0, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(0, 4);
  EXPECT_EQ(caret->CanStartRange(kUnitLine), 1);
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitCharacter);
  EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(1, 4));
}

// The argument acts like the current unit and the result is the next one, with 6 skipped and 7
// leading back to 0. Block, 5, follows 4 only while the list is empty, given as true; with ranges
// listed it is passed over for 7. An argument of -1 gives 7.
TEST(RangeUnitCommandTest, TheCommandMapsItsArgumentToAUnit) {
  const struct {
    int argument;
    int emptyList, withRanges;
  } table[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}, {4, 5, 7}, {5, 7, 7}, {6, 7, 7}, {7, 0, 0}, {-1, 7, 7}};
  for (const auto& row : table) {
    EXPECT_EQ(CEditCaret::MapRangeUnitCommand(row.argument, true), row.emptyList) << row.argument;
    EXPECT_EQ(CEditCaret::MapRangeUnitCommand(row.argument, false), row.withRanges) << row.argument;
  }
}

TEST_F(RangeTest, TheUnitCommandSetsTheUnitSettingWithoutARangeAndTheRangesUnitWithOne) {
  Open(u"abc def\nxyz");
  ASSERT_EQ(caret->SetRangeUnitByCommand(4), 1);
  EXPECT_EQ(caret->GetRangeUnit(), kUnitBlock);
  ASSERT_EQ(caret->SetRangeUnitByCommand(5), 1);
  EXPECT_EQ(caret->GetRangeUnit(), kUnitWholeText);
  Place(0, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(0, 3);
  // Passing the current unit moves on by one, from character to word, and with a range being made
  // it is that range that changes.
  ASSERT_EQ(caret->SetRangeUnitByCommand(caret->GetRangeUnit()), 1);
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitWord);
}

TEST_F(RangeTest, ChoosingTheBlockKeepsAnAnchorThatLeavingItReturnsTheCaretTo) {
  Open(u"abcdefgh\nabcdefgh\nabcdefgh");
  Place(0, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(1, 3);
  ASSERT_EQ(caret->SetRangeUnit(kUnitBlock), 1);
  Place(2, 6);
  ASSERT_EQ(caret->GetLine(), 2);
  ASSERT_EQ(caret->SetRangeUnit(kUnitCharacter), 1);
  EXPECT_EQ(caret->GetLine(), 1);
  EXPECT_EQ(caret->GetColumn(), 3);
  EXPECT_EQ(caret->SetRangeUnit(kUnitCharacter), 1) << "the same unit";
  // This mask belongs to the range itself, so the unit is refused even though the caret's own mask
  // was never set.
  caret->GetOpenRange()->SetEnabledUnits(RangeUnitMaskBit(kUnitCharacter));
  EXPECT_EQ(caret->SetRangeUnit(kUnitLine), 0) << "a unit the range does not allow";
  EXPECT_EQ(caret->GetOpenRange()->GetUnit(), kUnitCharacter);
}

// Reopening takes the last range out of the list and makes it the range being made again, the
// reverse of closing. It is refused while another range is being made and when the list is empty.
TEST_F(RangeTest, ReopeningTakesTheLastListedRangeAndAnEmptyListCancels) {
  Open(u"abcdefghij\nklmnopqrst");
  AddCharacterRange(0, 1, 3);
  AddCharacterRange(1, 2, 5);
  host.events.clear();
  ASSERT_EQ(caret->ReopenLastRange(), 1);
  ASSERT_TRUE(caret->HasOpenRange());
  EXPECT_EQ(Span(*caret->GetOpenRange()), std::make_pair(13, 16));
  EXPECT_EQ(list->Count(), 1);
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].a, 1);
  EXPECT_EQ(host.events[0].b, 51);
  EXPECT_EQ(caret->ReopenLastRange(), 0) << "a range is being made";

  // Clears the reopened range and the one still listed, which leaves the empty list the next call
  // needs.
  caret->CancelRanges(false, CEditCaret::kCancelQuiet);
  host.events.clear();
  EXPECT_EQ(caret->ReopenLastRange(), 0);
  EXPECT_FALSE(caret->HasBuiltRange());
  EXPECT_TRUE(host.events.empty());
}

TEST_F(RangeTest, HidingAndShowingTheRangesTellsTheHostWhatIsShown) {
  Open(u"abcdefghij\nklmnopqrst");
  host.events.clear();
  caret->HideReverseRanges();
  caret->ShowReverseRanges();
  EXPECT_TRUE(host.events.empty()) << "no ranges, nothing to tell";

  AddCharacterRange(0, 1, 3);
  // The host's latest feedback belongs to the range just added, and the host keeps owning it.
  testing::RecordingFeedback* listed = host.feedbacks.back().get();
  ASSERT_TRUE(listed->shown);
  caret->HideReverseRanges();
  EXPECT_FALSE(listed->shown);
  // Hiding may have fired events of its own, so they are cleared to count only what showing tells.
  host.events.clear();
  caret->ShowReverseRanges();
  EXPECT_TRUE(listed->shown);
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].a, 1) << "text ranges";
  EXPECT_EQ(host.events[0].b, 2) << "ranges remain, none is open";

  Place(1, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(1, 4);
  // The open range is already hidden by its own flag before all ranges are hidden. Showing lifts
  // both, so it does not return to its former hidden state.
  static_cast<void>(caret->GetOpenRange()->SetHidden(true));
  caret->HideReverseRanges();
  host.events.clear();
  caret->ShowReverseRanges();
  EXPECT_FALSE(caret->GetOpenRange()->Flags() & CRangeUnit::kHoldDisplay) << "showing clears the hidden flag";
  EXPECT_TRUE(host.feedbacks.back()->shown);
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].a, 1) << "text ranges";
  EXPECT_EQ(host.events[0].b, 1) << "a range is open";
}

}  // namespace
}  // namespace mavo::ovmavo
