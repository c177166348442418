#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/layout/tests/line_composer_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::LineComposerTest;
using testing::Repeat;
using testing::kFeed;
using testing::kSize;
using testing::kTen;
using testing::kTall;

TEST_F(LineComposerTest, LinesBreakWhereTheColumnIsFull) {
  const struct {
    const char* name;
    std::u16string text;
    std::int32_t width;
    // The last entry is no text line but the end record, one past the final end unit: 13
    // characters and a paragraph end make 14, three more and the end unit make 18. A surrogate
    // pair counts two units here, though it takes the width of one character.
    std::vector<std::int32_t> starts;
  } cases[] = {
      {"paragraph end stays on its line", u"あいうえおかきくけこさしす\nたちつ", kTen, {0, 10, 14, 18}},
      {"twenty half-width characters a line", u"abcdefghijklmnopqrstuvwxy", kTen, {0, 20, 26}},
      {"end unit that starts inside and ends beyond goes on", u"あいうえおかきくけa", 3600, {0, 10, 11}},
      {"end unit that fits stays", u"あいうえおかきくけa", kTen, {0, 11}},
      {"end unit at the very edge stays", u"あいうえおかきくけこ", kTen, {0, 11}},
      {"a column narrower than a character takes one", u"あいう", 200, {0, 1, 2, 4}},
      // A space the line breaks at stays at its end, however many; one typed
      // at a paragraph's start starts its line.
      {"a space at the break ends the line", u"あいうえおかきくけこ さしす", kTen, {0, 11, 15}},
      {"spaces at the break end the line", u"あいうえおかきくけこ  さしす", kTen, {0, 12, 16}},
      {"a space at a paragraph's start stays", u"あ\n いう", kTen, {0, 2, 6}},
      {"a surrogate pair is one character", u"あいうえおかきくけ\U0001F600こ", kTen, {0, 11, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The final end unit is left out of the count, as it has to stay in the store; the cases share
    // one document, so all other units go before the next text is inserted.
    const std::int32_t whole = mainText()->Count() - 1;
    ASSERT_EQ(mainText()->DeleteUnits(0, whole), whole);
    Insert(c.text);
    Compose(c.width);
    EXPECT_EQ(Starts(), c.starts);
    // One start fewer than the list holds is the number of text lines, and the end record's top is
    // checked with them: three lines give 0, 592, 1184 and 1776.
    EXPECT_EQ(Tops(), EveryFeed(static_cast<int>(c.starts.size()) - 1));
  }
}

TEST_F(LineComposerTest, LineRecordsTellParagraphsAndWidths) {
  Insert(u"あいうえおかきくけこさしす\nたち");
  Compose(kTen);
  // Three text lines of 10, 3 and 2 characters, and the end record as the fourth.
  ASSERT_EQ(composer->GetLineCount(), 4);
  const CLayoutLine& first = *composer->GetLine(0);
  const CLayoutLine& ending = *composer->GetLine(1);
  const CLayoutLine& next = *composer->GetLine(2);
  EXPECT_TRUE(first.flags & CLayoutLine::kAreaTop);
  EXPECT_FALSE(first.HasParagraphEnd());
  EXPECT_TRUE(ending.HasParagraphEnd());
  EXPECT_TRUE(ending.segments[0].flags & CLineSegment::kExplicitEnd);
  EXPECT_FALSE(ending.flags & CLayoutLine::kParagraphStart);
  EXPECT_TRUE(next.flags & CLayoutLine::kParagraphStart);
  EXPECT_EQ(first.height, kSize);
  EXPECT_EQ(first.segments[0].intervalWidth, kTen);
  EXPECT_EQ(first.segments[0].textEnd, kTen);
  EXPECT_EQ(ending.segments[0].textEnd, 3 * kSize) << "the paragraph end takes no room";
  EXPECT_EQ(next.segments[0].textEnd, 2 * kSize) << "nor does the final end unit";
  EXPECT_EQ(composer->GetLine(3)->top, 3 * kFeed) << "the end record stands at the last line's feed";

  // The work line holds the last line composed: two characters and the
  // final end unit, half a character wide.
  const CLineBox& box = *composer->GetLineBox();
  EXPECT_EQ(box.GetCell(1)->x, kSize);
  EXPECT_EQ(box.GetCell(2)->code, 0xFFFF);
  EXPECT_EQ(box.GetCell(2)->x, 2 * kSize);
  // The end unit has a width of 185 in its cell although textEnd above stops before it at 740, so
  // the cells' widths may not be added up to get the text's end.
  EXPECT_EQ(box.GetCell(2)->width, kSize / 2);
}

// The first line of a paragraph keeps its style's key; later lines and
// paragraphs without a style keep none.
TEST_F(LineComposerTest, FirstLinesKeepTheirParagraphsStyle) {
  constexpr std::uint16_t kKey = 7;
  AddStyleFormat(kKey);
  Insert(u"あいうえおかきくけこさしす\nたち");
  SetRecord(0, {kKey});
  Compose(kTen);
  ASSERT_EQ(composer->GetLineCount(), 4);
  EXPECT_EQ(composer->GetLine(0)->ParagraphValue(), kKey);
  EXPECT_EQ(composer->GetLine(1)->ParagraphValue(), CLayoutLine::kNone16) << "not a first line";
  EXPECT_EQ(composer->GetLine(2)->ParagraphValue(), CLayoutLine::kNone16) << "a paragraph without a style";
}

// One paragraph of two lines with a gap of 100 (s = 470), space before 60
// and after 40: line 0 feeds at 60 + extra, line 1 at its top + 40 + extra.
TEST_F(LineComposerTest, LineTopsFollowTheParagraphsSpacingMode) {
  const struct {
    char16_t mode;
    char16_t value;
    // Modes 0 to 6 take a fixed share of s, cut to whole units: all, none, a half, a third, a
    // quarter, two thirds and three quarters of 470. Mode 9 reads its value as per mille, so 1500
    // gives 705.
    std::int32_t extra;
  } cases[] = {
      {0, 0, 470}, {1, 0, 0}, {2, 0, 235}, {3, 0, 156}, {4, 0, 117}, {5, 0, 313}, {6, 0, 352}, {9, 1500, 705},
      // A fixed pitch: the feed is top + space before + space after + value.
      {8, 800, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const std::int32_t whole = mainText()->Count() - 1;
    ASSERT_EQ(mainText()->DeleteUnits(0, whole), whole);
    Insert(Repeat(u'あ', 13));
    SetRecord(32, {c.mode, c.value, c.mode, c.value});
    SetAbsolute(33, 100);
    SetAbsolute(34, 60);
    SetAbsolute(35, 40);
    Compose(kTen);
    ASSERT_EQ(composer->GetLineCount(), 3);
    const std::int32_t second = 60 + c.extra;
    // For mode 0 the tops are 0, 60 + 470 = 530 and 530 + 40 + 470 = 1040; the last is the end
    // record's, which shows that the space after the paragraph counts in its last line's feed.
    EXPECT_EQ(Tops(), (std::vector<std::int32_t>{0, second, second + 40 + c.extra}));
    EXPECT_EQ(composer->GetLine(0)->SpaceBefore(), 60);
    EXPECT_EQ(composer->GetLine(1)->SpaceBefore(), 0);
    EXPECT_EQ(composer->GetLine(0)->SpaceAfter(), 0);
    EXPECT_EQ(composer->GetLine(1)->SpaceAfter(), 40);
  }
}

// The paragraph's last line takes the second rule.
TEST_F(LineComposerTest, LastLineOfAParagraphTakesItsOwnSpacing) {
  Insert(Repeat(u'あ', 13) + u"\nい");
  SetRecord(32, {8, 700, 8, 1000});
  Compose(kTen);
  ASSERT_EQ(composer->GetLineCount(), 4);
  EXPECT_EQ(composer->GetLine(0)->SpacingValue(), 700);
  EXPECT_EQ(composer->GetLine(1)->SpacingValue(), 1000);
  EXPECT_EQ(composer->GetLine(2)->top, 700 + 1000);
}

// A line fits by its height, not by its feed: the third starts at 2 * 592 = 1184 and ends at 1184
// + 370 = 1554, so the line space below it needs no room. At a height of 1200 it would start
// inside the column but end outside, and is left out.
TEST_F(LineComposerTest, FlowThatNoLongerFitsEndsAtItsLastFittingLine) {
  const struct {
    std::int32_t height;
    std::int32_t lastLine;
  } cases[] = {
      {1554, 2},  // three lines end exactly on the bottom
      {1553, 1},
      {1200, 1},
      {300, 0},  // a line taller than the empty column stays in it
  };
  Insert(Repeat(u'あ', 25));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    Compose(kTen, c.height);
    ASSERT_EQ(composer->GetLastLineIndex(), c.lastLine + 1);
    const bool full = c.lastLine < 2;
    EXPECT_EQ((composer->GetLine(c.lastLine)->flags & CLayoutLine::kOverflow) != 0, full);
    EXPECT_EQ(composer->GetLine(c.lastLine + 1)->StartPosition(), 26) << "one past the final end unit";
    for (std::int32_t i = 0; i < c.lastLine; ++i) EXPECT_FALSE(composer->GetLine(i)->flags & CLayoutLine::kOverflow);
  }
}

// Three paragraphs of two lines each: 13 characters and a paragraph end.
class RecompositionTest : public LineComposerTest {
 protected:
  void SetUp() override {
    LineComposerTest::SetUp();
    Insert(Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13) + u"\n" + Repeat(u'う', 13));
    Compose(kTen);
  }
  // LinesComposed runs on over the composer's whole life, so the work of one pass is the
  // difference around it. The caller must have told the flow of an edit first, as InsertAt and
  // DeleteAt do.
  int Recompose(std::int32_t from, std::int32_t to, std::int64_t& composed) {
    const std::int64_t before = composer->LinesComposed();
    std::int32_t next = 0;
    const int result = composer->FormatLines(from, to, next);
    composed = composer->LinesComposed() - before;
    return result;
  }
};

TEST_F(RecompositionTest, OneCharacterEditRecomposesOnlyItsParagraph) {
  ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 14, 24, 28, 38, 42}));
  EXPECT_EQ(composer->LinesComposed(), 6);

  InsertAt(3, u"え");
  std::int64_t composed = 0;
  EXPECT_EQ(Recompose(0, 0, composed), 1);
  EXPECT_EQ(composed, 2) << "the next paragraph starts where and as high as it did";
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 15, 25, 29, 39, 43}));
  EXPECT_EQ(Tops(), EveryFeed(6));

  EXPECT_EQ(Recompose(0, -1, composed), 1);
  EXPECT_EQ(composed, 6) << "to -1 recomposes to the end";
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 15, 25, 29, 39, 43}));
}

TEST_F(RecompositionTest, ParagraphThatGrowsALineMovesTheLinesAfterIt) {
  // The first paragraph grows to 21 characters and its end, 22 units on three lines. Each later
  // line then stands one feed lower, so matching starts alone are not enough to leave the records
  // as they are.
  InsertAt(5, Repeat(u'え', 8));
  std::int64_t composed = 0;
  EXPECT_EQ(Recompose(0, 0, composed), 1);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 20, 22, 32, 36, 46, 50}));
  EXPECT_EQ(Tops(), EveryFeed(7));
  EXPECT_TRUE(composer->GetLine(2)->HasParagraphEnd());
  EXPECT_TRUE(composer->GetLine(3)->flags & CLayoutLine::kParagraphStart);
  EXPECT_TRUE(composer->GetLine(5)->flags & CLayoutLine::kParagraphStart);
  EXPECT_LE(composed, 5) << "the last paragraph is only moved";
}

TEST_F(RecompositionTest, JoiningParagraphsDropsTheVanishedLines) {
  // Position 13 holds the first paragraph's end. Without it the two paragraphs become one of 27
  // units on three lines where four stood, so one record has to go and the last paragraph moves up
  // by a feed.
  DeleteAt(13, 1);
  std::int64_t composed = 0;
  EXPECT_EQ(Recompose(0, 0, composed), 1);
  // 26 characters and a paragraph end, then the last paragraph.
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 20, 27, 37, 41}));
  EXPECT_EQ(Tops(), EveryFeed(5));
  EXPECT_EQ(composed, 3);
  EXPECT_TRUE(composer->GetLine(3)->flags & CLayoutLine::kParagraphStart);
}

TEST_F(RecompositionTest, ParagraphThatLosesALineKeepsTheRecordsAfterIt) {
  DeleteAt(2, 4);
  std::int64_t composed = 0;
  EXPECT_EQ(Recompose(0, 0, composed), 1);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 20, 24, 34, 38}));
  EXPECT_EQ(Tops(), EveryFeed(5));
  EXPECT_EQ(composed, 1);
}

TEST_F(LineComposerTest, PunctuationGivesUpItsHalfSpaceBeforeABracket) {
  Insert(u"あ、「い");
  Compose(kTen);
  const CLineBox& box = *composer->GetLineBox();
  // The minus applies before the division, but both forms cut towards zero: -371 / 2 is -185 and
  // 371 / 2 is 185. The bracket therefore stands at 740 - 185 = 555 and the character after it at
  // 925, the bracket keeping its own full width.
  EXPECT_EQ(box.GetCell(1)->spaceAfter, -(kSize + 1) / 2) << "the comma released its half space";
  EXPECT_EQ(box.GetCell(1)->punctuationState, LayoutCell::kPunctuationReleased);
  EXPECT_EQ(box.GetCell(2)->x, kSize + kSize - (kSize + 1) / 2);
  EXPECT_EQ(box.GetCell(2)->punctuationState, LayoutCell::kPunctuationSpaced);
  EXPECT_EQ(box.GetCell(3)->x, 3 * kSize - (kSize + 1) / 2);
}

// A run of characters alike is laid out from what the one before read: a
// character with a record, a font or a letter spacing of its own, one whose
// record is rewritten after a layout and one after an element are each laid
// out by their own.
TEST_F(LineComposerTest, EachCharacterOfARunOfAlikeOnesIsLaidOutByItsOwnRecord) {
  Insert(u"ああああああ");
  CharAttr wide = kDefaultCharAttr;
  wide.charSize = 2 * kSize;
  wide.flags |= kCharAttrMayDiffer;
  ASSERT_EQ(mainText()->WriteCharAttrs(2, 1, &wide), 1);
  CharAttr spaced = kDefaultCharAttr;
  spaced.charSpace = 100;
  spaced.flags |= (2u << 8) | kCharAttrMayDiffer;  // the spacing given in page units
  ASSERT_EQ(mainText()->WriteCharAttrs(4, 1, &spaced), 1);
  Compose(kTen);
  const struct {
    std::int32_t width;
    std::int32_t letterSpacing;
  } expected[] = {{kSize, 0}, {kSize, 0}, {2 * kSize, 0}, {kSize, 0}, {kSize, 100}, {kSize, 0}};
  const CLineBox* box = composer->GetLineBox();
  // Cells 3 and 5 follow the wide and the spaced character and must be back at the plain values,
  // so nothing of a special record may carry over to its neighbour.
  for (std::int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(box->GetCell(i)->width, expected[i].width);
    EXPECT_EQ(box->GetCell(i)->letterSpacing, expected[i].letterSpacing);
  }

  // The records rewritten under a part standing on the first of two: the
  // step to the second reads it as the text now holds it.
  part->SetPosition(0);
  part->SetPosition(1);
  // This reading comes before the write on purpose. Positions 1 and 2 then get equal records, and
  // a step that took the width over from position 1 as read here would answer 370 instead of 740.
  EXPECT_EQ(part->GetCharCellWidth(), kSize);
  const CharAttr both[2] = {wide, wide};
  ASSERT_EQ(mainText()->WriteCharAttrs(1, 2, both), 2);
  part->SetPosition(2);
  EXPECT_EQ(part->GetCharCellWidth(), 2 * kSize);

  // And the same composer lays the line out again from them.
  ASSERT_EQ(mainText()->WriteCharAttrs(2, 1, &kDefaultCharAttr), 1);
  std::int32_t next = 0;
  // Only attributes changed and no position moved, so the flow needs no shift before this pass.
  // The wide cell is now 1 and cell 2 is plain, the reverse of the first layout's cell 2.
  ASSERT_EQ(composer->FormatLines(0, -1, next), 1);
  box = composer->GetLineBox();
  EXPECT_EQ(box->GetCell(1)->width, 2 * kSize);
  EXPECT_EQ(box->GetCell(2)->width, kSize);
  EXPECT_EQ(box->GetCell(2)->x, box->GetCell(1)->x + 2 * kSize);
}

TEST_F(LineComposerTest, ColumnsAndPositionsConvertBothWays) {
  Insert(u"あいう");
  Compose(kTen);
  const std::int32_t d = composer->GetLine(0)->columnWidth;
  ASSERT_GT(d, 0);
  for (std::int32_t n : {0, 1, 5, 17}) {
    EXPECT_EQ(composer->ColumnToPosition(0, n), n * d);
    EXPECT_EQ(composer->PositionToColumn(0, composer->ColumnToPosition(0, n)), n);
  }
  EXPECT_EQ(composer->HalfColumnsToWidth(0, 3), d + d / 2);
  // The answer counts half columns and carries half a unit of width on top: two columns are four
  // halves, and (2 * 2d + 1) / d gives 4 + 1/d. Code that wants whole halves has to cut the
  // fraction off.
  EXPECT_DOUBLE_EQ(composer->GetColumnsOfWidth(0, 2 * d), 4.0 + 1.0 / d);
  EXPECT_EQ(composer->GetCharPitchX2(0), 2 * d);
}

TEST_F(LineComposerTest, FlowFindsLinesAndAnswersForMissingOnes) {
  Insert(Repeat(u'あ', 25));
  Compose(kTen);
  const struct {
    std::int32_t start;
    std::int32_t position;
    bool backwards;
    std::int32_t line;
  } cases[] = {{0, 0, false, 0}, {0, 19, false, 1}, {0, 25, false, 2}, {2, 3, true, 0}, {1, 3, false, -1},
               {0, 26, false, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(flow->FindLineOfPosition(c.start, c.position, c.backwards), c.line) << c.position;
  }
  EXPECT_EQ(flow->GetLastLineIndex(), 3);
  EXPECT_EQ(flow->GetLine(4), nullptr);
  std::int32_t value = 0;
  EXPECT_EQ(flow->GetSpacingMode(9, value), 255);
  EXPECT_EQ(flow->GetPageControlValue(9), 0xFFFF);
  EXPECT_EQ(flow->GetSpaceBefore(9), 0);
  EXPECT_EQ(flow->GetLineHeight(0), kSize);
  EXPECT_EQ(flow->GetDraftPosition(1), kSize + 50);
  std::int32_t first = 0, last = 0;
  flow->FindParagraphRange(0, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 25);
}

// Draft lines are 370 + 50 apart; beyond the text every empty line too.
TEST_F(LineComposerTest, DraftPositionsFindTheirLinesInsideAndBeyondTheText) {
  Insert(Repeat(u'あ', 25));
  Compose(kTen);
  const std::int32_t pitch = kSize + 50;
  const struct {
    std::int32_t y;
    std::int32_t hint;
    std::int32_t line;
  } cases[] = {{0, 0, 0},          {pitch - 1, 0, 0},      {pitch, 0, 1},
               {2 * pitch + 5, 2, 2}, {10, 2, 0},          {3 * pitch, 0, 3},
               {8 * pitch + 10, 0, 8}};
  for (const auto& c : cases) EXPECT_EQ(composer->FindLineAtDraftPosition(c.y, c.hint), c.line) << c.y;
  EXPECT_EQ(composer->GetDraftPosition(6), 6 * pitch);
  EXPECT_EQ(composer->GetDraftPitch(1), pitch);

  // A hidden line keeps the next one at its own draft position.
  composer->GetLine(1)->flags |= CLayoutLine::kDraftHidden;
  composer->RecomputeDraftPositions();
  EXPECT_EQ(composer->GetLine(2)->draftPosition, pitch);
  EXPECT_EQ(composer->GetLine(3)->draftPosition, 2 * pitch);
}

// Breaking on the fixed grid: ten full-width characters a line, "。」ゃ"
// may not start a line, "「＄" may not end one.
class LineBreakingTest : public LineComposerTest {
 protected:
  void SetUp() override {
    LineComposerTest::SetUp();
    SetList(doc().LineStartForbidden, u"。」ゃ");
    SetList(doc().LineEndForbidden, u"「＄");
    doc().ForbiddenMode = 1;
    doc().HangingMode = 0;
    doc().PackingMode = 0;
    doc().Wordwrap = 0;
  }
  template <std::size_t N>
  static void SetList(char16_t (&list)[N], const std::u16string& text) {
    // The whole array is cleared first, so characters of a longer earlier list cannot stay behind
    // the new ones. The text may hold at most N characters, as the copy has no bound of its own.
    std::fill(std::begin(list), std::end(list), 0);
    std::copy(text.begin(), text.end(), list);
  }
  void ComposeText(const std::u16string& text) {
    const std::int32_t whole = mainText()->Count() - 1;
    ASSERT_EQ(mainText()->DeleteUnits(0, whole), whole);
    Insert(text);
    Compose(kTen);
  }
};

TEST_F(LineBreakingTest, ForbiddenCharactersAndHangingPunctuationChooseTheBreak) {
  const std::u16string ten = Repeat(u'あ', 10);
  const std::u16string nine = Repeat(u'あ', 9);
  const struct {
    const char* name;
    std::u16string text;
    int hanging;
    int forbidden;
    std::int32_t secondLine;
  } cases[] = {
      {"plain break before the cell", ten + u"い", 0, 1, 10},
      {"period hangs beyond the margin", ten + u"。い", 1, 1, 11},
      {"without hanging the period takes a character down", ten + u"。", 0, 1, 9},
      {"a closing bracket never hangs", ten + u"」", 1, 1, 9},
      {"an opening bracket goes down with its character", nine + u"「い", 0, 1, 9},
      {"rules off: the period starts the line", ten + u"。", 0, 0, 10},
      {"two forbidden in a row go down with a character", Repeat(u'あ', 9) + u"。」い", 0, 1, 8},
      {"a line of forbidden characters breaks at the overflow", Repeat(u'ゃ', 12), 0, 1, 10},
      {"a line of line-end forbidden characters breaks at the overflow", Repeat(u'＄', 12), 0, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc().HangingMode = static_cast<std::uint8_t>(c.hanging);
    doc().ForbiddenMode = static_cast<std::uint8_t>(c.forbidden);
    ComposeText(c.text);
    ASSERT_GE(composer->GetLastLineIndex(), 1);
    EXPECT_EQ(composer->GetLine(1)->StartPosition(), c.secondLine);
  }
}

TEST_F(LineBreakingTest, HungPeriodLeavesTheTextWidthAndWidensTheExtent) {
  doc().HangingMode = 1;
  ComposeText(Repeat(u'あ', 10) + u"。い");
  const CLayoutLine& line = *composer->GetLine(0);
  const CLineSegment& segment = line.segments.front();
  EXPECT_TRUE(segment.flags & CLineSegment::kFitted);
  // The hung period is left out of textEnd, which stays at 3700, and shows only in widestExtent,
  // 3700 + 370 = 4070; whoever needs the room the line really covers has to read the latter.
  EXPECT_EQ(segment.textEnd, kTen);
    // The period is a plain full cell here; all of it stands outside.
  EXPECT_EQ(line.widestExtent, kTen + kSize);
}

TEST_F(LineBreakingTest, AlignmentPlacesTheLeftoverOfAShortLine) {
  // Four characters in a column of ten leave six characters' width.
  constexpr std::int32_t kLeft = kTen - 4 * kSize;
  const struct {
    int alignment;
    // The leftover is 3700 - 1480 = 2220. Alignment 3 adds 740 to each of three gaps; alignment 4
    // has shares of 555 and puts 277, half of one cut to whole units, before the first character.
    std::vector<std::int32_t> xs;
  } cases[] = {
      {0, {0, kSize, 2 * kSize, 3 * kSize}},
      {1, {kLeft / 2, kLeft / 2 + kSize, kLeft / 2 + 2 * kSize, kLeft / 2 + 3 * kSize}},
      {2, {kLeft, kLeft + kSize, kLeft + 2 * kSize, kLeft + 3 * kSize}},
      // Three gaps of a third each; the last character ends at the margin.
      {3, {0, kSize + kLeft / 3, 2 * (kSize + kLeft / 3), 3 * (kSize + kLeft / 3)}},
      // Four shares: half of one before the first, half after the last.
      {4, {kLeft / 8, kLeft / 8 + kSize + kLeft / 4, kLeft / 8 + 2 * (kSize + kLeft / 4),
           kLeft / 8 + 3 * (kSize + kLeft / 4)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    doc().Alignment = static_cast<std::uint8_t>(c.alignment);
    ComposeText(u"あいうえ");
    std::vector<std::int32_t> xs;
    for (std::int32_t i = 0; i < 4; ++i) {
      const LayoutCell& cell = *composer->GetLineBox()->GetCell(i);
      // The space before a cell is not part of its x, so the sum is where the character itself
      // begins; x alone would miss the half share that alignment 4 puts before the first one.
      xs.push_back(cell.x + cell.spaceBefore);
    }
    EXPECT_EQ(xs, c.xs);
    const CLineSegment& segment = composer->GetLine(0)->segments.front();
    // Alignments 0 to 2 only move the text, which stays 1480 wide; 3 and 4 spread it, and the
    // outer half shares of 4 count as text, so both fill the 3700.
    EXPECT_EQ(segment.textEnd - segment.textStart, c.alignment >= 3 ? kTen : 4 * kSize);
  }
}

TEST(TextFlowTest, FlowWithoutContextOrTextComposesNothing) {
  CTextFlow flow(nullptr);
  ASSERT_EQ(flow.InitFlow(CTextFlow::kSmallLines), 1);
  EXPECT_EQ(flow.GetLineBox()->Capacity(), 16);
  std::int32_t next = -5;
  EXPECT_EQ(flow.FormatFlowLines(0, -1, next), 0);
  // Nothing was composed, yet the last index is 1, so this index alone does not tell that a flow
  // holds text; the 0 returned by FormatFlowLines does.
  EXPECT_EQ(flow.GetLastLineIndex(), 1);
  flow.DestroyFlow();
  // Destroying is final: the flow refuses a second set-up with 0, and asking it for a line gives
  // null.
  EXPECT_EQ(flow.InitFlow(CTextFlow::kLargeLines), 0);
  EXPECT_EQ(flow.GetLine(0), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo
