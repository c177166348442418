// The keyboard stretch commands on a laid-out text: horizontal lines from
// the caret to the table's outer verticals, verticals carried a line up or
// down, the rows they read and write, and the refusals they report.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/keisen_operation_lines.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/keisen_sides.h"
#include "editor-control/rulelines/keisen_draw_defaults.h"
#include "editor-control/rulelines/keisen_draw_op.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_stretch.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// Runs the four stretch commands on a laid-out text and reads the stored rows back as maps from
// row position to side flags. A test opens a text, draws a line or a box through the draw
// operation, stretches from a caret location and compares the rows with the expected map. Open,
// Draw and the command share one engine and its undo log; the first two close their undo step, so
// whatever the command writes stands alone. The last test replaces the text source to see which
// areas are refused before a text is opened. V0 and V1 are the upper and lower half of a vertical.
constexpr std::uint16_t V0 = CKeisenGrid::kSide0;
constexpr std::uint16_t V1 = CKeisenGrid::kSide1;
// H2 is a horizontal line through the middle of a text line, H3 one on its lower boundary. All
// four are bits of one position's flags, so a crossing holds several at once.
constexpr std::uint16_t H2 = CKeisenGrid::kSide2;
constexpr std::uint16_t H3 = CKeisenGrid::kSide3;

using Sides = testing::KeisenSides;

// The sides are or-ed into the given map, so flags already there stay: Span(3, 10, H2, {{3, V1}})
// expects V1 | H2 at 3 and H2 alone at 4 to 10.
Sides Span(std::int32_t first, std::int32_t last, std::uint16_t sides, Sides more = {}) {
  return testing::SideRun(first, last, sides, std::move(more));
}

KeisenLocation At(std::int32_t line, std::int32_t column, std::int32_t lineHalf = 0, std::int32_t columnHalf = 0) {
  return testing::KeisenAt(line, column, lineHalf, columnHalf);
}

// The dialog's stored values, in order (a value may be left out by a shorter list).
void StoreDialogValues(const std::vector<std::uint32_t>& values) {
  // This writes below the current user's root, so a TempSettingsHome has to be in force before the
  // call.
  platform::RegistryKey key;
  const std::string path = "Software\\Orvane\\Mavo\\8.0\\USER\\Dialog\\" + platform::UnicodeToAnsi(u"罫線01");
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, path, key), platform::ERROR_SUCCESS);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Value names count from 1: the first list entry is stored as "1". A shorter list leaves the
    // later names absent, which is different from storing 0 there.
    ASSERT_EQ(key.SetDword(std::to_string(i + 1), values[i]), platform::ERROR_SUCCESS);
  }
}

class KeisenStretchTest : public EditEngineFixture {
 protected:
  // The fatal assertions in these helpers only leave the helper itself, so callers wrap them in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Open(const std::u16string& text) {
    Build(text);
    ASSERT_EQ(owner.log.EndStep(), 1);
    // Made from the engine just built, so after DropEngine a new Open must come before anything
    // uses the source again.
    source_ = std::make_unique<CEditKeisenTextSource>(engine, nullptr);
  }
  // A straight line drawn as the ruled-line mode draws it.
  void Draw(const KeisenLocation& a, const KeisenLocation& b, const std::vector<KeisenLocation>& partitions = {}) {
    // The maker takes its points in order: start, partitions, end. Points on one line give a
    // horizontal, points in one column a vertical, and points that differ in both a box, as At(0,
    // 1) and At(2, 7) do.
    CKeisenMakeEngine maker;
    maker.Initialize(a);
    ASSERT_EQ(maker.SetStart(a, 0, 0, 0, 1), 1);
    for (const KeisenLocation& p : partitions) ASSERT_EQ(maker.AddPartition(p), 1);
    ASSERT_EQ(maker.SetEnd(b, 0, 0, 0, 0), 1);
    CKeisenDrawOp op;
    ASSERT_EQ(op.Execute(source_.get(), &maker), 1) << op.GetError();
    // Closing the step keeps the drawing apart from the command that follows, so one undo cannot
    // take back both.
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  enum class Key { kLeft, kRight, kUp, kDown };
  int Stretch(Key key, const KeisenLocation& caret) {
    // A new worker for each command, so no error number is carried over from the one before.
    CKeisenStretch worker;
    EXPECT_EQ(worker.Bind(source_.get()), 1);
    int done = 0;
    switch (key) {
      case Key::kLeft: done = worker.StretchLeft(caret); break;
      case Key::kRight: done = worker.StretchRight(caret); break;
      case Key::kUp: done = worker.StretchUp(caret); break;
      case Key::kDown: done = worker.StretchDown(caret); break;
    }
    // Copied before the worker goes out of scope; the tests compare it after a refusal and print
    // it when a command fails unexpectedly.
    message_ = worker.GetMessageId();
    return done;
  }
  CKeisenGrid Row(std::int32_t line) { return testing::KeisenRowOf(engine, line); }
  Sides SidesOf(std::int32_t line) { return testing::KeisenSidesOf(engine, line); }
  bool HasRowRecord(std::int32_t line) {
    CEditText text(engine);
    // SetLine returns the line it reached. Any other number means the line does not exist, and the
    // record of a neighbour would be read instead.
    if (text.SetLine(line) != line) return false;
    // With null buffers the call only reports the stored length, so more than 0 means that a row
    // record exists.
    return GetParagraphText(*mainText(), text.GetLineStart(), nullptr, nullptr, 0) > 0;
  }
  std::int32_t Columns(std::int32_t line) { return flow->GetLineStyleValue(line); }

  platform::TempSettingsHome home_;
  std::int32_t count_ = 0;
  std::unique_ptr<CEditKeisenTextSource> source_;
  std::int32_t message_ = 0;
};

TEST_F(KeisenStretchTest, AHorizontalLineRunsFromTheCaretToTheRowsOuterVerticals) {
  struct Case {
    const char* name;
    std::int32_t right;  // the table's right column (0: no table)
    std::vector<KeisenLocation> partitions;
    Key key;
    // A line from position p to q sets p to q - 1. From the caret at 11 leftwards to the vertical
    // at 3 that is 3 to 10, running across the partition at 9. Rightwards to 15 it is 11 to 14.
    // With no vertical to the right it ends at the centre of column 9, position 19, so 18 is the
    // last one set.
    std::int32_t first, last;  // the centre line drawn on line 1
  };
  // Caret in column 5 (position 11) of line 1. A box over lines 0-2 from
  // column 1, with a partition at column 4: full verticals at 3, 9 and 15.
  const Case cases[] = {
      {"left: to the leftmost vertical", 7, {At(0, 4)}, Key::kLeft, 3, 10},
      {"right: to the rightmost vertical", 7, {At(0, 4)}, Key::kRight, 11, 14},
      {"left without verticals: from column 0", 0, {}, Key::kLeft, 1, 10},
      {"right without a vertical right of the caret: to the last column", 4, {}, Key::kRight, 11, 2 * 10 - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
    if (c.right > 0) {
      ASSERT_NO_FATAL_FAILURE(Draw(At(0, 1), At(2, c.right), c.partitions));
    }
    // The expected 2 * 10 - 2 rests on ten columns; another line width should fail here and not in
    // the comparison.
    ASSERT_EQ(Columns(1), 10);
    const Sides above = SidesOf(0);
    // Taken before the command because a boxed row already has verticals; the expected row is this
    // one with the new centre line added.
    const Sides row = SidesOf(1);
    const Sides below = SidesOf(2);
    ASSERT_EQ(Stretch(c.key, At(1, 5)), 1) << message_;
    // The verticals keep both halves: lines go on above and below them.
    EXPECT_EQ(SidesOf(1), Span(c.first, c.last, H2, row));
    EXPECT_EQ(SidesOf(0), above);
    EXPECT_EQ(SidesOf(2), below);
  }
}

TEST_F(KeisenStretchTest, TheDialogsStoredValuesGiveTheLinesLookAndItsRoomMark) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> values;
    std::int32_t first, last;
    // The column position decides both the room mark and the start. Caret column 2 is position 5
    // at its centre, so the line covers 1 to 4; at the boundary it is 6, and the line covers 2 to
    // 5 with room 0x20.
    std::uint16_t side, room, style;
    std::uint32_t colour;
  };
  // Caret in column 2 of line 1, no verticals: a run to column 0's start.
  const Case cases[] = {
      {"no section: style 1 at column centres", {}, 1, 4, H2, 0x10, 1, 0},
      {"style and colour only", {3, 0x00FF00}, 1, 4, H2, 0x10, 3, 0x00FF00},
      {"column position 2: from a column boundary", {2, 5, 0, 1, 2}, 2, 5, H2, 0x20, 2, 5},
      {"line position 2: the lower boundary", {4, 0, 1, 2, 1}, 1, 4, H3, 0x00, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    // A home for each case, made before the values are stored: otherwise a short list would find
    // later values left by the case before it.
    platform::TempSettingsHome home;
    if (!c.values.empty()) {
      ASSERT_NO_FATAL_FAILURE(StoreDialogValues(c.values));
    }
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
    ASSERT_EQ(Stretch(Key::kLeft, At(1, 2)), 1) << message_;
    EXPECT_EQ(SidesOf(1), Span(c.first, c.last, c.side));
    const CKeisenGrid row = Row(1);
    for (std::int32_t x = c.first; x <= c.last; ++x) {
      EXPECT_EQ(row.Flags(x) & CKeisenGrid::kRoom, c.room) << x;
      // StyleOf takes the number of the side, 2 or 3, not its flag bit, hence the translation from
      // H2 and H3.
      const KeisenStyle look = row.StyleOf(x, c.side == H2 ? 2 : 3);
      EXPECT_EQ(look.style, c.style) << x;
      EXPECT_EQ(look.colour, c.colour) << x;
      EXPECT_EQ(look.back, 0) << "the back colour is never drawn";
    }
  }
  // The homes made in the loop are gone by now, so the fixture's own is put in force again.
  home_.Use();
}

TEST_F(KeisenStretchTest, ADrawingDefaultsSectionReadsInOrderAndStopsAtTheFirstMissingValue) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> values;
    std::int32_t style, colour, back;
    // Stored positions are turned into 0 or 1: 1 reads as 0, while 2 and 3 read as 1. The back
    // colour is reduced as well, a stored 9 reading as 1. Values absent from the list read as 0
    // here, and only the style falls back to 1.
    std::int16_t line, column;
  };
  const Case cases[] = {
      {"no section", {}, 1, 0, 0, 0, 0},
      {"two values", {7, 0x123456}, 7, 0x123456, 0, 0, 0},
      {"positions 1: centre and column centre", {2, 3, 9, 1, 1}, 2, 3, 1, 0, 0},
      {"positions 2 and 3: boundary", {2, 3, 0, 2, 3}, 2, 3, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TempSettingsHome home;
    if (!c.values.empty()) {
      ASSERT_NO_FATAL_FAILURE(StoreDialogValues(c.values));
    }
    const KeisenDrawDefaults defaults;
    EXPECT_EQ(defaults.LineStyle(), c.style);
    EXPECT_EQ(defaults.LineColour(), c.colour);
    EXPECT_EQ(defaults.BackColour(), c.back);
    EXPECT_EQ(defaults.LinePosition(), c.line);
    EXPECT_EQ(defaults.ColumnPosition(), c.column);
  }
  home_.Use();
}

TEST_F(KeisenStretchTest, ANewCentreLineThroughAFullVerticalKeepsOnlyTheHalfThatMeetsALine) {
  struct Case {
    const char* name;
    KeisenLocation top, bottom;  // a vertical at column 3 (position 7) through line 1
    // A half is dropped only when exactly one end of the vertical is open. With nothing on either
    // side there is no end to prefer, and the vertical stays whole.
    std::uint16_t kept;
  };
  const Case cases[] = {
      {"nothing above: the upper half goes", At(0, 3, 1), At(2, 3), V1},
      {"nothing below: the lower half goes", At(0, 3), At(1, 3, 1), V0},
      {"lines on both sides: whole", At(0, 3), At(2, 3), V0 | V1},
      {"nothing on either side: whole", At(0, 3, 1), At(1, 3, 1), V0 | V1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Key key : {Key::kRight, Key::kLeft}) {
      DropEngine();
      ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
      ASSERT_NO_FATAL_FAILURE(Draw(c.top, c.bottom));
      ASSERT_EQ(SidesOf(1), (Sides{{7, V0 | V1}}));
      if (key == Key::kRight) {
        // From column 0 rightwards the line stops on the vertical.
        ASSERT_EQ(Stretch(key, At(1, 0)), 1) << message_;
        // The line runs from position 1 towards 7 and sets 1 to 6. Position 7 gets no horizontal
        // side, yet its vertical is trimmed.
        EXPECT_EQ(SidesOf(1), Span(1, 6, H2, {{7, c.kept}}));
      } else {
        // From column 6 leftwards it starts on it.
        ASSERT_EQ(Stretch(key, At(1, 6)), 1) << message_;
        // From column 6, position 13, the line covers 7 to 12. The vertical's own position is the
        // first one set, so H2 joins the half that is kept.
        EXPECT_EQ(SidesOf(1), Span(7, 12, H2, {{7, static_cast<std::uint16_t>(c.kept | H2)}}));
      }
    }
  }
}

TEST_F(KeisenStretchTest, VerticalsAndLineEndsGoOnIntoTheNextOrPreviousLine) {
  // A centre line over columns 1-5 (positions 3-10); its ends at 3 and 11.
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
  ASSERT_NO_FATAL_FAILURE(Draw(At(0, 1), At(0, 5)));
  ASSERT_EQ(Stretch(Key::kDown, At(0, 2)), 1) << message_;
  // The ends of the centre line, not the caret's column, decide where the verticals go: the caret
  // is at position 5, the verticals at 3 and 11. On the starting line they run from the middle
  // down, so only V1 is set; the line below gets both halves.
  EXPECT_EQ(SidesOf(0), Span(3, 10, H2, {{3, V1}, {11, V1}}));
  EXPECT_EQ(SidesOf(1), (Sides{{3, V0 | V1}, {11, V0 | V1}}));

  DropEngine();
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
  ASSERT_NO_FATAL_FAILURE(Draw(At(2, 1), At(2, 5)));
  ASSERT_EQ(Stretch(Key::kUp, At(2, 2)), 1) << message_;
  EXPECT_EQ(SidesOf(2), Span(3, 10, H2, {{3, V0}, {11, V0}}));
  EXPECT_EQ(SidesOf(1), (Sides{{3, V0 | V1}, {11, V0 | V1}}));
  EXPECT_TRUE(SidesOf(0).empty());

  // Up from line 1: line 0 is the first line and gets the lower halves only.
  DropEngine();
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
  ASSERT_NO_FATAL_FAILURE(Draw(At(1, 1), At(1, 5)));
  ASSERT_EQ(Stretch(Key::kUp, At(1, 2)), 1) << message_;
  EXPECT_EQ(SidesOf(1), Span(3, 10, H2, {{3, V0}, {11, V0}}));
  EXPECT_EQ(SidesOf(0), (Sides{{3, V1}, {11, V1}}));
}

TEST_F(KeisenStretchTest, UpOnTheFirstLineSucceedsAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nend"));
  ASSERT_NO_FATAL_FAILURE(Draw(At(0, 1), At(0, 5)));
  const std::u16string before = Text();
  EXPECT_EQ(Stretch(Key::kUp, At(0, 2)), 1);
  EXPECT_EQ(Text(), before);
}

TEST_F(KeisenStretchTest, RowsOfMissingEarlierAndPlainLinesLoadEmptyAndStoringMakesTheRecord) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nend"));
  CKeisenStretch worker;
  auto text = source_->OpenText(0, 0);
  ASSERT_NE(text, nullptr);
  const struct {
    const char* name;
    std::int32_t line;
    bool before, missing;
  } cases[] = {{"before the first line", -1, true, false}, {"a plain line", 1, false, false},
               {"past the text", 9, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKeisenRowBuffer row(*text);
    static_cast<void>(row.SetLine(c.line));  // the line reached does not matter here
    EXPECT_EQ(row.BeforeFirstLine(), c.before);
    EXPECT_EQ(row.LineMissing(), c.missing);
    // Loading succeeds even where there is no line, and gives a row of usable length without
    // flags. A caller can thus treat a neighbour outside the text as an empty row; only the two
    // queries above tell the difference.
    ASSERT_TRUE(row.Load());
    EXPECT_GT(row.Count(), 0);
    EXPECT_FALSE(row.HasLines());
    for (std::int32_t x = 0; x < row.Count(); ++x) ASSERT_EQ(row.Flags(x), 0) << x;
  }
  CKeisenRowBuffer row(*text);
  ASSERT_EQ(row.SetLine(1), 1);
  ASSERT_TRUE(row.Load());
  // Loading must not create a record by itself; otherwise just looking at a neighbouring line
  // would change the text.
  ASSERT_FALSE(HasRowRecord(1));
  // Drawing changes the buffer only, and Store writes it. Columns 1 to 3 are positions 3 to 7, so
  // 3 to 6 are set. The null arguments leave out the neighbouring rows.
  ASSERT_TRUE(row.DrawHorizontal(At(1, 1), At(1, 3), KeisenStyle{1, 0, 0}, nullptr, nullptr));
  ASSERT_TRUE(row.Store());
  EXPECT_TRUE(HasRowRecord(1));
  EXPECT_EQ(SidesOf(1), Span(3, 6, H2));
}

TEST_F(KeisenStretchTest, TheRowFindsFlagsBetweenItsEndsAndNeverAtPositionZero) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nend"));
  ASSERT_NO_FATAL_FAILURE(Draw(At(0, 0), At(0, 3)));  // a centre line over positions 1-6
  auto text = source_->OpenText(0, 0);
  ASSERT_NE(text, nullptr);
  CKeisenRowBuffer row(*text);
  ASSERT_EQ(row.SetLine(0), 0);
  ASSERT_TRUE(row.Load());
  // The start position is examined first, so 5 stepping left finds 5 itself. A step of 0 finds
  // nothing although position 3 carries the flag, and starts at -1 or at Count() are out of range
  // and answer -1.
  const struct {
    std::int32_t x;
    int step;
    std::int32_t found;
  } cases[] = {{0, 1, -1}, {1, 1, 1}, {5, -1, 5}, {7, 1, -1}, {3, 0, -1}, {-1, 1, -1}, {row.Count(), -1, -1}};
  for (const auto& c : cases) EXPECT_EQ(row.FindFlag(c.x, c.step, H2), c.found) << c.x << "/" << c.step;
  // Positions 9, 8 and 7 are empty, as the line from 1 to 7 sets no flag at its end, so the search
  // stops at 6.
  EXPECT_EQ(row.FindFlag(9, -1, H2), 6) << "stepping left onto the line's end";
}

TEST_F(KeisenStretchTest, ARefittedRowLosesItsLinesIndentRecordAndTheLineBelowKeepsItsOwn) {
  Insert(u"abcdefgh\nijklmnop\nqrstuvwx\nend");
  const char16_t indent[] = {0, 4, 0, 4, 0};
  std::int32_t delta = 0;
  // The later paragraph first, so that the earlier one's position holds.
  ASSERT_EQ(SetParagraphRecord(*mainText(), 18, 38, 5, indent, nullptr, delta), 1);
  ASSERT_EQ(SetParagraphRecord(*mainText(), 9, 38, 5, indent, nullptr, delta), 1);
  ASSERT_NO_FATAL_FAILURE(Open(u""));
  const auto hasIndent = [this](std::int32_t line) { return testing::HasIndentRecord(engine, *mainText(), line); };
  ASSERT_TRUE(hasIndent(1));
  ASSERT_TRUE(hasIndent(2));
  ASSERT_EQ(Stretch(Key::kRight, At(1, 1)), 1) << message_;
  EXPECT_FALSE(hasIndent(1));
  EXPECT_TRUE(HasRowRecord(1));
  EXPECT_TRUE(hasIndent(2));
}

TEST_F(KeisenStretchTest, PastTheTextsEndTheCommandFailsWithoutAMessage) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nend"));
  EXPECT_EQ(Stretch(Key::kDown, At(1, 1)), 0);
  EXPECT_EQ(message_, 0);
}

// A line that a frame at its end narrows has fewer columns than the one
// above: a vertical cannot be carried from one into the other.
TEST_F(KeisenStretchTest, LinesOfDifferentLengthsRefuseAVerticalWithErrorSix) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
  ASSERT_NO_FATAL_FAILURE(Draw(At(0, 1), At(0, 5)));
  const Sides drawn = SidesOf(0);
  CLayoutLine* narrowed = flow->GetLine(1);
  ASSERT_NE(narrowed, nullptr);
  ASSERT_GT(narrowed->columnWidth, 0);
  ASSERT_EQ(Columns(1), Columns(0));
  narrowed->SetIntervalSpan((Columns(0) - 4) * narrowed->columnWidth);
  ASSERT_LT(Columns(1), Columns(0));
  const std::u16string before = Text();
  EXPECT_EQ(Stretch(Key::kDown, At(0, 2)), 0);
  EXPECT_EQ(message_, 0x01011771);
  // The lengths are compared before either row is written, so a refusal leaves text and rows as
  // they were and needs no rollback here.
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(SidesOf(0), drawn);
  EXPECT_TRUE(SidesOf(1).empty());
  // The same two lines, the other way up.
  EXPECT_EQ(Stretch(Key::kUp, At(1, 2)), 0);
  EXPECT_EQ(message_, 0x01011771);
  EXPECT_EQ(SidesOf(0), drawn);
}

// Each command is one undo step: undo brings back every unit of the table's
// text, the cell texts the refit moved included, and redo the command's.
TEST_F(KeisenStretchTest, OneUndoTakesEachCommandBackWholeOverABoxedTable) {
  const struct {
    Key key;
    KeisenLocation caret;
  } cases[] = {{Key::kLeft, At(2, 2)}, {Key::kRight, At(2, 2)}, {Key::kUp, At(1, 2)}, {Key::kDown, At(3, 2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstuvwx\nyz"));
    ASSERT_NO_FATAL_FAILURE(Draw(At(1, 1), At(3, 4)));
    const std::u16string before = Text();
    ASSERT_EQ(Stretch(c.key, c.caret), 1) << message_;
    const std::u16string after = Text();
    // Without a real change the undo and redo comparisons below would prove nothing.
    ASSERT_NE(after, before);
    ASSERT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Text(), before);
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(Text(), after);
  }
}

// The areas a command may not work in are refused before any text is opened.
struct AreaSource final : KeisenOperationTextSource {
  KeisenAreaFacts facts;
  // Counts the attempts to open a text. As OpenText returns null, even a permitted area ends in a
  // failure, and this count shows whether the area check was passed.
  int opened = 0;
  std::unique_ptr<KeisenOperationText> OpenText(std::uint32_t, std::int32_t) override {
    ++opened;
    return nullptr;
  }
  KeisenAreaFacts AreaOf(std::uint32_t, std::int32_t) override { return facts; }
};

TEST(KeisenStretchArea, TheTextOfALinkedFrameOrAPageDecorationIsRefused) {
  const struct {
    const char* name;
    // After the area's kind come whether its frame facts are known and whether the frame is
    // linked. Kind 4 is opened only when they are known and not linked; kind 2 is opened with both
    // false.
    KeisenAreaFacts facts;
    std::int32_t message;
    int opened;
  } cases[] = {
      {"page decoration", {9, false, false}, 0x01011770, 0},
      {"linked frame text", {4, true, true}, 0x01011770, 0},
      {"frames not known", {4, false, false}, 0x01010001, 0},
      {"a frame of its own: the text is opened", {4, true, false}, 0x01010001, 1},
      {"body text: the text is opened", {2, false, false}, 0x01010001, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each direction is a separate entry point, so the area check has to hold for all four. The
    // source is made anew inside the loop, which starts the count at 0 for each key.
    for (int key = 0; key < 4; ++key) {
      AreaSource source;
      source.facts = c.facts;
      CKeisenStretch worker;
      ASSERT_EQ(worker.Bind(&source), 1);
      const KeisenLocation at = At(1, 1);
      const int done = key == 0   ? worker.StretchLeft(at)
                       : key == 1 ? worker.StretchRight(at)
                       : key == 2 ? worker.StretchUp(at)
                                  : worker.StretchDown(at);
      EXPECT_EQ(done, 0) << key;
      EXPECT_EQ(worker.GetMessageId(), c.message) << key;
      EXPECT_EQ(source.opened, c.opened) << key;
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
