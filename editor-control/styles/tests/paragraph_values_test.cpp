/*
 * Types three paragraphs on four lines into the fixture's engine, changes paragraph values over
 * spans of lines, and reads the stored records back. The tests speak of lines, while records are
 * looked up by text position, so the fixture turns a line into the start of its paragraph. Changes
 * go through CEditParagraph and checks through ReadParagraphRecord, which keeps a result from
 * being judged by the code that made it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

// Counts the notes and discards them, so a test can show that a change was made without a single
// Note call.
class NoJournal final : public WorkJournal {
 public:
  int Note(std::string_view, std::string) override {
    ++notes;
    return 0;
  }
  std::int32_t Value(std::string_view) override { return 0; }
  int notes = 0;
};

// Three paragraphs: the first wraps onto a second line, then one line each. The second
// carries a line spacing record of its own, closing pair included.
class ParagraphValuesTest : public testing::EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    Insert(u"あいうえおかきくけこさしすせ\nなにぬ\nたちつ");
    // Two pairs of a tag and an amount. The amounts differ so that a test can tell the opening
    // pair from the closing one after a change.
    const char16_t relative[] = {9, 1200, 9, 1300};
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(*mainText(), Start(1), 32, 4, relative, nullptr, delta), 1);
    Build(u"");
  }
  // Where each paragraph starts in the text as first typed.
  static std::int32_t Start(int paragraph) { return paragraph == 0 ? 0 : paragraph == 1 ? 15 : 19; }
  std::int32_t HeadOf(std::int32_t line) {
    CEditText text(engine);
    EXPECT_TRUE(text.SelectPart(0));
    const std::int32_t head = text.GetParagraphFirstLine(line);
    EXPECT_GE(text.SetLine(head), 0);
    return text.GetLineStart();
  }
  std::vector<char16_t> Record(std::int32_t line, std::uint16_t code) {
    char16_t units[8] = {};
    std::int32_t count = 0;
    // An absent record and a failed read both come back as an empty vector, which the tests write
    // as Units{}.
    if (ReadParagraphRecord(*mainText(), HeadOf(line), code, units, 8, count) != 1) return {};
    return {units, units + count};
  }
  std::int32_t Apply(std::int32_t code, std::int32_t first, std::int32_t last, std::int32_t value) {
    CEditParagraph paragraphs(journal, engine);
    return paragraphs.ApplyValue(code, 0, first, last, value);
  }
  NoJournal journal;
};

using Units = std::vector<char16_t>;

TEST_F(ParagraphValuesTest, AbsoluteLineSpacingKeepsWhatFollowsTheSpansLastParagraph) {
  ASSERT_EQ(HeadOf(1), HeadOf(0)) << "lines 0 and 1 are one paragraph";
  EXPECT_EQ(Apply(CEditParagraph::kLineSpacingValue, 1, 1, 700), 0) << "the span's first line";
  EXPECT_EQ(Record(0, 32), (Units{8, 700, 0, 0})) << "a last paragraph without a full record closes with nothing";
  EXPECT_EQ(Apply(CEditParagraph::kLineSpacingValue, 0, 2, 600), 0);
  EXPECT_EQ(Record(0, 32), (Units{8, 600, 8, 600})) << "not the span's last: both pairs";
  EXPECT_EQ(Record(2, 32), (Units{8, 600, 9, 1300})) << "its closing pair stays";
  EXPECT_EQ(Record(3, 32), Units{}) << "outside the span";
  EXPECT_EQ(Apply(CEditParagraph::kLineSpacingValue, 3, 3, 40000), 3);
  EXPECT_EQ(Record(3, 32), (Units{8, 32767, 8, 32767})) << "one line: both pairs; the field holds 15 bits";
  EXPECT_EQ(Apply(CEditParagraph::kLineSpacingValue, 3, 3, -5), 3);
  EXPECT_EQ(Record(3, 32), (Units{8, 0, 8, 0}));
  EXPECT_EQ(journal.notes, 0) << "the engine did the work";
}

TEST_F(ParagraphValuesTest, RanksAreSetShiftedAndRemovedOnEveryParagraphOfTheSpan) {
  // Packs a level with 0xFFFE minus that level: level 2 gives 0xFFFC0002, read back as the low
  // unit 2 and then the high unit 0xFFFC.
  const auto rank = [](std::int32_t level) {
    return static_cast<std::int32_t>(((0xFFFEu - static_cast<std::uint32_t>(level)) << 16) |
                                     static_cast<std::uint32_t>(level));
  };
  EXPECT_EQ(Apply(CEditParagraph::kSetRankCode, 1, 3, rank(2)), 0);
  for (std::int32_t line : {0, 2, 3}) EXPECT_EQ(Record(line, 80), (Units{2, 0xFFFC})) << line;
  EXPECT_EQ(Apply(CEditParagraph::kSetRankCode, 2, 2, rank(6)), 2);
  EXPECT_EQ(Apply(CEditParagraph::kCancelRankCode, 3, 3, 0), 3);
  EXPECT_EQ(Record(3, 80), Units{});
  // Before this shift the three paragraphs hold level 2, level 6 and no rank. Adding 3 gives 5, a
  // 9 that is dropped, and still no rank.
  EXPECT_EQ(Apply(CEditParagraph::kShiftRankCode, 0, 3, 3), 0);
  EXPECT_EQ(Record(0, 80), (Units{5, 0xFFF9}));
  EXPECT_EQ(Record(2, 80), Units{}) << "past the last level the rank goes";
  EXPECT_EQ(Record(3, 80), Units{}) << "no rank, none made";
  EXPECT_EQ(Apply(CEditParagraph::kShiftRankCode, 0, 0, -5), 0);
  EXPECT_EQ(Record(0, 80), (Units{1, 0xFFFD})) << "never below the first level";
  EXPECT_EQ(Record(2, 32), (Units{9, 1200, 9, 1300})) << "other records stay";
}

TEST_F(ParagraphValuesTest, WhatTheEngineCannotDoIsNotDone) {
  EXPECT_EQ(Apply(5, 0, 3, 1), -1) << "no such value";
  EXPECT_EQ(Apply(CEditParagraph::kSetRankCode, 2, 1, 1), -1) << "no lines";
  EXPECT_EQ(Apply(CEditParagraph::kSetRankCode, 40, 41, 1), -1) << "past the text";
  CEditParagraph paragraphs(journal, engine);
  // Called directly because Apply fixes the part at 0.
  EXPECT_EQ(paragraphs.ApplyValue(CEditParagraph::kSetRankCode, 9, 0, 0, 1), -1) << "no such part";
  EXPECT_EQ(journal.notes, 0);
}

}  // namespace
}  // namespace mavo::ovmavo
