#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/layout/tests/line_composer_fixture.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/font_table.h"

// Breaking and fitting at a character size of 1000 in one segment 10000
// wide: ten full-width characters a line. Latin letters and digits come
// from a face the text part calls proportional and are 500 wide, as is the space
// between Latin words. "。」" may not start a line, "「" may not end one.
namespace mavo::ovmavo {
namespace {

using testing::kS;
using testing::kWidth;
using testing::LineComposerTest;
using testing::Repeat;

// The settings a case changes; the rest stay as the fixture sets them.
struct Rules {
  int hanging = 0;
  int packing = 0;
  int wordwrap = 0;
  int hyphenation = 0;
  std::int32_t zone = 0;
  int pairMode = 3;
  int handling = 0;
};

class JapaneseBreakingTest : public LineComposerTest {
 protected:
  void SetUp() override {
    LineComposerTest::SetUp();
    std::int16_t latin = 0;
    ASSERT_TRUE(model().GetFontTable()->FindOrRegisterBySpec(latin, u"Arial"));
    doc().RomanFont = static_cast<std::uint16_t>(latin);
    doc().FormatPart.RomanFont = static_cast<std::uint16_t>(latin);
    doc().NumericFont = static_cast<std::uint16_t>(latin);
    doc().FormatPart.NumericFont = static_cast<std::uint16_t>(latin);
    Defaults();
  }
  void Defaults() {
    SetList(doc().LineStartForbidden, u"。」");
    SetList(doc().LineEndForbidden, u"「");
    doc().ForbiddenMode = 1;
    doc().HangingMode = 0;
    doc().PackingMode = 0;
    doc().Wordwrap = 0;
    doc().Hyphnation = 0;
    UseLargeCharacters();
    typesetting = TypesettingSettings{};
    typesetting.pairMode = 3;
  }
  void Apply(const Rules& r) {
    doc().HangingMode = static_cast<std::uint8_t>(r.hanging);
    doc().PackingMode = static_cast<std::uint8_t>(r.packing);
    doc().Wordwrap = static_cast<std::uint8_t>(r.wordwrap);
    doc().Hyphnation = static_cast<std::uint8_t>(r.hyphenation);
    doc().HyphnationMargin = r.zone;
    typesetting.pairMode = r.pairMode;
    for (int& h : typesetting.punctuationHandling) h = r.handling;
  }
  template <std::size_t N>
  static void SetList(char16_t (&list)[N], const std::u16string& text) {
    std::fill(std::begin(list), std::end(list), 0);
    std::copy(text.begin(), text.end(), list);
  }
  void ComposeText(const std::u16string& text, std::int32_t width = kWidth) {
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));
    Insert(text);
    Compose(width);
  }
  // The work line holds the last line composed; this brings line 0 back.
  const CLineBox& FirstLineCells() {
    EXPECT_GT(composer->FormatLine(0), 0);
    return *composer->GetLineBox();
  }
  std::int32_t SecondLineStart() { return composer->GetLine(1)->StartPosition(); }
};

TEST_F(JapaneseBreakingTest, LatinLettersAreProportionalAndSpacesBetweenWordsAreInterWordSpaces) {
  ComposeText(u"あab cd");
  const CLineBox& box = *composer->GetLineBox();
  EXPECT_EQ(box.GetCell(0)->width, kS);
  EXPECT_EQ(box.GetCell(1)->width, kS / 2);
  EXPECT_TRUE(box.GetCell(1)->flags & LayoutCell::kProportional);
  EXPECT_TRUE(box.GetCell(3)->flags & LayoutCell::kInterWordSpace);
  EXPECT_EQ(box.GetCell(3)->width, kS / 2);
  EXPECT_TRUE(part->MetProportional());
}

TEST_F(JapaneseBreakingTest, BreaksFollowForbiddenCharactersHangingAndWords) {
  const std::u16string a7 = Repeat(u'あ', 7), a8 = Repeat(u'あ', 8), a9 = Repeat(u'あ', 9), a10 = Repeat(u'あ', 10);
  const struct {
    const char* name;
    std::u16string text;
    Rules rules;
    std::int32_t secondLine;
  } cases[] = {
      {"a plain break", a10 + u"い", {}, 10},
      {"the period hangs", a10 + u"。い", {.hanging = 1}, 11},
      {"no hanging, no packing: a character goes down with the period", a10 + u"。", {}, 9},
      {"a closing bracket never hangs", a10 + u"」", {.hanging = 1}, 9},
      {"an opening bracket goes down with its character", a9 + u"「い", {}, 9},
      {"the bracket is squeezed in by compressing punctuation", a8 + u"「い」う",
       {.packing = 7, .pairMode = 0, .handling = 3}, 11},
      {"an inter-word space is taken past the limit", a9 + u"ab cd", {.wordwrap = 1}, 12},
      {"a word goes down whole", a8 + u"abcde", {.wordwrap = 1}, 8},
      {"a word longer than the line breaks at the overflow", u"abcdefghijklmnopqrstuvwxyz", {.wordwrap = 1}, 20},
      {"without word wrap a word breaks anywhere", a8 + u"abcde", {}, 12},
      {"word wrap 1 keeps a comma in its word", a8 + u"ab,cde", {.wordwrap = 1}, 8},
      {"word wrap 2 ends a word at a comma after a letter", a8 + u"ab,cde", {.wordwrap = 2}, 11},
      {"word wrap 2 keeps a number with its comma", a8 + u"12,345", {.wordwrap = 2}, 8},
      {"word wrap 2 parts letters from digits", a8 + u"ab12cd", {.wordwrap = 2}, 12},
      {"word wrap 1 keeps letters and digits together", a8 + u"ab12cd", {.wordwrap = 1}, 8},
      {"a word is hyphenated at its hyphenation point", a7 + u"abc\x04" u"defgh",
       {.wordwrap = 1, .hyphenation = 1, .zone = 3000}, 11},
      {"a word starting inside the hyphenation zone is not hyphenated", a8 + u"ab\x04" u"cdefgh",
       {.wordwrap = 1, .hyphenation = 1, .zone = 1000}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Apply(c.rules);
    ComposeText(c.text);
    ASSERT_GE(composer->GetLastLineIndex(), 2);
    EXPECT_EQ(SecondLineStart(), c.secondLine);
  }
}

TEST_F(JapaneseBreakingTest, WhatStandsBeyondTheLimitCountsAsHung) {
  const struct {
    const char* name;
    std::u16string text;
    int wordwrap;
    std::int32_t extent;
    std::int32_t hungSpaceAfter;  // of the eleventh cell, the one beyond the limit
  } cases[] = {
      // A Japanese stop hangs with only its glyph's half: the other half
      // of its width is taken off as space after it; a Latin comma keeps all.
      {"a hung period", Repeat(u'あ', 10) + u"。い", 0, kWidth + kS, -kS / 2},
      {"a hung comma", Repeat(u'あ', 10) + u"、い", 0, kWidth + kS, -kS / 2},
      {"a hung Latin comma", Repeat(u'あ', 10) + u",い", 0, kWidth + kS / 2, 0},
      {"a trailing space", Repeat(u'あ', 9) + u"ab cd", 1, kWidth + kS / 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc().HangingMode = 1;
    doc().Wordwrap = static_cast<std::uint8_t>(c.wordwrap);
    // Only what may not start a line hangs.
    SetList(doc().LineStartForbidden, u"。」、,");
    ComposeText(c.text);
    const CLayoutLine& line = *composer->GetLine(0);
    EXPECT_TRUE(line.segments[0].flags & CLineSegment::kFitted);
    EXPECT_EQ(line.segments[0].textEnd, kWidth);
    EXPECT_EQ(line.widestExtent, c.extent);
    const LayoutCell* hung = FirstLineCells().GetCell(10);
    ASSERT_NE(hung, nullptr);
    EXPECT_EQ(hung->spaceAfter, c.hungSpaceAfter);
  }
}

TEST_F(JapaneseBreakingTest, SqueezedBracketsGiveUpTheirHalfSpaces) {
  doc().PackingMode = 7;
  typesetting.pairMode = 0;
  for (int& h : typesetting.punctuationHandling) h = 3;
  ComposeText(Repeat(u'あ', 8) + u"「い」う");
  const CLineBox& box = FirstLineCells();
  EXPECT_EQ(box.GetCell(8)->spaceBefore, -kS / 2);
  EXPECT_EQ(box.GetCell(10)->spaceAfter, -kS / 2);
  EXPECT_EQ(box.GetCell(10)->x + box.GetCell(10)->FullAdvance(), kWidth);
  EXPECT_TRUE(composer->GetLine(0)->segments[0].flags & CLineSegment::kFitted);
}

TEST_F(JapaneseBreakingTest, HyphenationEndsTheLineWithAHyphen) {
  doc().Wordwrap = 1;
  doc().Hyphnation = 1;
  doc().HyphnationMargin = 3000;
  ComposeText(Repeat(u'あ', 7) + u"abc\x04" u"defgh");
  const CLineBox& box = FirstLineCells();
  const CLayoutLine& line = *composer->GetLine(0);
  EXPECT_TRUE(line.segments[0].flags & CLineSegment::kHyphenated);
  EXPECT_EQ(box.GetCell(9)->code, u'c');
  EXPECT_TRUE(box.GetCell(9)->flags & LayoutCell::kHyphenPointAfter);
  EXPECT_EQ(box.GetCell(10)->code, u'-');
  EXPECT_EQ(box.GetCell(10)->position, 10) << "the hyphenation point shows as the hyphen";
  EXPECT_EQ(box.GetCell(10)->width, kS / 2);
  EXPECT_EQ(box.GetCell(10)->x, 8500);
}

// あ×5 「ab cdef。 overflows by the period's 500; 「 and 。 may give up 500
// each, the space 250 down to its minimum.
TEST_F(JapaneseBreakingTest, PackingModesCompressInTheirOrder) {
  const std::u16string text = Repeat(u'あ', 5) + u"「ab cdef。";
  const struct {
    int mode;
    bool squeezed;
    std::int32_t bracket;
    std::int32_t period;
    std::int32_t space;
  } cases[] = {
      {0, false, 0, 0, 0},          {1, true, -250, -250, 500}, {2, true, -125, -125, 250},
      {3, true, -250, -250, 500},   {4, true, -125, -125, 250}, {5, true, -250, -250, 500},
      {6, false, 0, 0, 0},          {7, true, -250, -250, 500}, {8, false, 0, 0, 0},
      {9, false, 0, 0, 0},
  };
  typesetting.pairMode = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    doc().PackingMode = static_cast<std::uint8_t>(c.mode);
    ComposeText(text);
    if (!c.squeezed) {
      EXPECT_EQ(SecondLineStart(), 12) << "the period takes f down";
      continue;
    }
    ASSERT_EQ(composer->GetLastLineIndex(), 1) << "one line holds it all";
    const CLineBox& box = *composer->GetLineBox();
    EXPECT_EQ(box.GetCell(5)->spaceBefore, c.bracket);
    EXPECT_EQ(box.GetCell(13)->spaceAfter, c.period);
    EXPECT_EQ(box.GetCell(8)->width, c.space);
    EXPECT_EQ(box.GetCell(13)->x + box.GetCell(13)->FullAdvance(), kWidth);
  }
}

// The spacing between scripts goes before the cell where the class changes,
// a share of the Latin letter's size; Latin letters and digits of the Latin
// face both count as Latin text. Punctuation and the ideographic space are
// no Japanese text for it, and the paragraph's switch turns it off.
TEST_F(JapaneseBreakingTest, SpacingBetweenScriptsGoesBeforeTheCellWhereTheScriptChanges) {
  typesetting.japaneseLatinSpacing = 250;
  typesetting.japaneseDigitSpacing = 100;
  const struct {
    const char* what;
    std::u16string text;
    std::uint8_t on;
    std::vector<std::int32_t> before;
  } cases[] = {
      {"Japanese, then Latin", u"あab", 1, {0, 250, 0}},
      {"Latin, then Japanese", u"abあ", 1, {0, 0, 250}},
      {"a digit of the Latin face", u"あ1", 1, {0, 250}},
      {"after a period", u"。a", 1, {0, 0}},
      {"after the ideographic space", u"\x3000" u"a", 1, {0, 0}},
      {"switched off", u"あaあ", 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    doc().JESpace = c.on;
    ComposeText(c.text);
    std::vector<std::int32_t> before;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      const LayoutCell& cell = *composer->GetLineBox()->GetCell(static_cast<std::int32_t>(i));
      before.push_back(cell.spaceBefore);
      EXPECT_EQ((cell.flags & LayoutCell::kClassSpacingAdded) != 0, cell.spaceBefore > 0) << c.what << " " << i;
    }
    EXPECT_EQ(before, c.before) << c.what;
  }
}

// After a tab (3000 wide, to the stop at 4000) only the cells after it
// share the leftover; with alignment 4 the segment's ends still take their
// halves of a share.
TEST_F(JapaneseBreakingTest, EvenDistributionSharesTheLeftover) {
  const struct {
    int alignment;
    std::u16string text;
    std::vector<std::int32_t> before;
    std::vector<std::int32_t> after;
  } cases[] = {
      {3, u"あいうえ", {0, 0, 0, 0}, {2000, 2000, 2000, 0}},
      {4, u"あいうえ", {750, 0, 0, 0}, {1500, 1500, 1500, 750}},
      {3, u"あ\tいうえ", {0, 0, 0, 0, 0}, {0, 0, 1500, 1500, 0}},
      {4, u"あ\tいうえ", {500, 0, 0, 0, 0}, {0, 0, 1000, 1000, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    SCOPED_TRACE(c.text.size());
    doc().Alignment = static_cast<std::uint8_t>(c.alignment);
    ComposeText(c.text);
    std::vector<std::int32_t> before, after;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.before.size()); ++i) {
      before.push_back(composer->GetLineBox()->GetCell(i)->spaceBefore);
      after.push_back(composer->GetLineBox()->GetCell(i)->spaceAfter);
    }
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, c.after);
  }
}

// The work line counts its header cell: 509 letters and the end unit make
// 511 cells.
TEST_F(JapaneseBreakingTest, ALineOfTooManyCellsIsNotDistributed) {
  doc().Alignment = 3;
  for (int letters : {508, 509}) {
    SCOPED_TRACE(letters);
    ComposeText(Repeat(u'a', letters), 300000);
    ASSERT_EQ(composer->GetLastLineIndex(), 1);
    const CLineSegment& segment = composer->GetLine(0)->segments[0];
    const bool fitted = letters == 508;
    EXPECT_EQ((segment.flags & CLineSegment::kFitted) != 0, fitted);
    EXPECT_EQ(composer->GetLineBox()->GetCell(0)->spaceAfter > 0, fitted);
  }
}

TEST_F(JapaneseBreakingTest, JustifiedLineWidensItsGapsButNeverTheTrailingSpace) {
  doc().Wordwrap = 1;
  doc().LineEndType = 1;
  doc().Justification = 1;
  ComposeText(Repeat(u'あ', 8) + u"ab cde");
  ASSERT_EQ(SecondLineStart(), 11);
  const CLineBox& box = FirstLineCells();
  const CLayoutLine& line = *composer->GetLine(0);
  EXPECT_EQ(line.justification, 1);
  // 1000 left over after the space: 125 after each of the eight あ.
  for (std::int32_t i = 0; i < 8; ++i) EXPECT_EQ(box.GetCell(i)->spaceAfter, 125) << i;
  EXPECT_EQ(box.GetCell(9)->x + box.GetCell(9)->FullAdvance(), kWidth);
  EXPECT_EQ(box.GetCell(10)->FullAdvance(), kS / 2) << "the space stays as wide as it was";
  EXPECT_TRUE(line.segments[0].flags & CLineSegment::kFitted);
}

TEST_F(JapaneseBreakingTest, JustificationWithoutWideningSpacesLeavesALineWithSpaces) {
  doc().LineEndType = 2;
  doc().Justification = 2;
  ComposeText(Repeat(u'あ', 7) + u"ab cd" + Repeat(u'い', 3));
  const CLineBox& box = FirstLineCells();
  EXPECT_FALSE(composer->GetLine(0)->segments[0].flags & CLineSegment::kFitted);
  for (std::int32_t i = 0; i < 7; ++i) EXPECT_EQ(box.GetCell(i)->spaceAfter, 0) << i;
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A tab that overflows is shrunk to the room before the limit, but never
// below one column: then the fit fails and the tab keeps its width.
TEST_F(JapaneseBreakingTest, TrailingTabShrinksButNotBelowAColumn) {
  ComposeText(Repeat(u'あ', 9) + u"\tい");
  ASSERT_EQ(SecondLineStart(), 10);
  const CLineBox& box = FirstLineCells();
  const std::int32_t column = composer->GetLine(0)->columnWidth;
  ASSERT_GT(column, 1);
  EXPECT_EQ(box.GetCell(9)->width, kS);
  EXPECT_TRUE(composer->GetLine(0)->segments[0].flags & CLineSegment::kFitted);

  ComposeText(u"\tあ", column / 2);
  // set-up; the checks below read the outcome
  static_cast<void>(part->SelectParagraph(0));
  const std::int32_t stop = part->GetNextTabStop(0);
  ASSERT_GT(stop, kS);
  const CLineBox& narrow = FirstLineCells();
  EXPECT_EQ(narrow.GetCell(0)->width, stop);
  EXPECT_FALSE(composer->GetLine(0)->segments[0].flags & CLineSegment::kFitted);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Justification may widen the gaps after Japanese characters without bound:
// they take the whole leftover before the gaps between Latin letters get any.
TEST_F(JapaneseBreakingTest, JustificationGivesTheGapsAfterJapaneseTheWholeLeftover) {
  doc().Wordwrap = 1;
  doc().LineEndType = 1;
  doc().Justification = 1;
  ComposeText(Repeat(u'あ', 3) + u"abc " + Repeat(u'd', 17));
  ASSERT_EQ(SecondLineStart(), 7);
  const CLineBox& box = FirstLineCells();
  // 3000 + 1500 leave 5500 for the three gaps after あ; the trailing space
  // stands past the limit.
  const std::int32_t expected[] = {1834, 1833, 1833, 0, 0};
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(box.GetCell(i)->spaceAfter, expected[i]) << i;
  EXPECT_EQ(box.GetCell(5)->x + box.GetCell(5)->FullAdvance(), kWidth);
}

// Characters kept from division hold together: the line breaks before the
// run instead of inside it, and the run's cells are fixed and marked.
TEST_F(JapaneseBreakingTest, TextKeptFromDivisionMovesToTheNextLineWhole) {
  const auto compose = [&](bool kept) {
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));
    Insert(Repeat(u'あ', 8) + Repeat(u'い', 4));
    if (kept) {
      CharAttr keep = kDefaultCharAttr;
      keep.flags |= (2u << part_rules::kProhibitDivideBits) | kCharAttrMayDiffer;
      const CharAttr run[3] = {keep, keep, keep};
      EXPECT_EQ(mainText()->WriteCharAttrs(7, 3, run), 3);
    }
    Compose(kWidth);
  };
  compose(false);
  EXPECT_EQ(SecondLineStart(), 10);
  compose(true);
  EXPECT_EQ(SecondLineStart(), 7) << "the kept run 7-9 goes down whole";
  const CLineBox& box = *composer->GetLineBox();
  constexpr std::uint32_t kKept = LayoutCell::kNoSpacingAfter | LayoutCell::kFixed | LayoutCell::kNoBreakAfter |
                                  LayoutCell::kFormatStart | LayoutCell::kFormatEnd;
  ASSERT_GT(composer->FormatLine(1), 0);
  EXPECT_EQ(box.GetCell(0)->flags & kKept, kKept);
  EXPECT_EQ(box.GetCell(3)->flags & kKept, 0u) << "past the run";
}

// A full-width character that starts before the limit but ends past it never
// stays on the line, even in the line's last text segment.
TEST_F(JapaneseBreakingTest, AFullWidthCharacterStartingBeforeTheLimitGoesDown) {
  ComposeText(u"a" + Repeat(u'あ', 11));
  EXPECT_EQ(SecondLineStart(), 10) << "the tenth あ would start at 9500";
  const CLineBox& box = FirstLineCells();
  EXPECT_EQ(box.GetCell(9)->x + box.GetCell(9)->FullAdvance(), kWidth - kS / 2);
}

// A character whose first format switch is off stands on the line's
// character size: a double-size one no longer makes its line taller.
TEST_F(JapaneseBreakingTest, ACharacterWithItsHeightSwitchOffLeavesTheLineHeight) {
  for (int off : {0, 1}) {
    SCOPED_TRACE(off);
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));
    Insert(u"あいう");
    CharAttr wide = kDefaultCharAttr;
    wide.charSize = 2 * kS;
    wide.flags |= kCharAttrMayDiffer | (off ? (1u << part_rules::kSwitch18Bits) : 0u);
    ASSERT_EQ(mainText()->WriteCharAttrs(1, 1, &wide), 1);
    Compose(kWidth);
    EXPECT_EQ(composer->GetLine(0)->height, off ? kS : 2 * kS);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
