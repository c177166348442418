/*
 * Runs the paragraph engine over a real laid-out text with a table row in it. Build makes the
 * text, the layout and the editing engine and must run first in a test, as Apply and Record depend
 * on them. Apply sends one value over a span of lines, and Record reads back what a paragraph
 * stored. The recording fitter shows which rows were refitted and to how many characters, and the
 * owner's inquiries show which refusals were announced.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/common/work_journal.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/tests/recording_fitter.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

// Paragraph values over a span that holds a ruled-line table row: the row's
// paragraph changes only as far as the layout lets the row fit its new line.
namespace mavo::ovmavo {
namespace {

class NoJournal final : public WorkJournal {
 public:
  // It answers 0, the refusing answer, so the successes seen in these tests come from work done
  // through the editing engine.
  int Note(std::string_view, std::string) override { return 0; }
  std::int32_t Value(std::string_view) override { return 0; }
};

using Units = std::vector<char16_t>;
using Pair = std::pair<std::int32_t, std::int32_t>;
// Message numbers expected in the owner's inquiries: the first when a row refuses a rank, the
// second when it refuses a spacing or combined values.
constexpr std::int32_t kRowsRefusedStyle = 0x0101129A;
constexpr std::int32_t kRowsRefusedChange = 0x01011131;

// Two short paragraphs, a row of 20 full-width columns as the third, one more
// paragraph after it; laid out, with the editing engine over the main flow.
class ParagraphRowValuesTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    // The fitter has to be in place before Build lays the text out and the tests change rows.
    layout().SetTableFitter(&fitter);
  }
  void TearDown() override {
    // The engine works over the fixture's model and layout, so it goes before the base class takes
    // them down. A test that never reached its creation has none.
    if (engine) CEditPublic::Destroy(engine);
    engine = nullptr;
    LaidOutFixture::TearDown();
  }
  // rowLineLength: the row paragraph's own characters a line (0: none).
  void Build(std::uint16_t rowLineLength = 0, std::u16string_view cell = u"表") {
    InsertParagraphs(2);
    CTextStore* store = mainText();
    // Inserting before the store's last unit leaves one more paragraph after the row.
    const std::int32_t at = store->Count() - 1;
    CKeisenTags tags(store);
    const std::int32_t tag = tags.InsertTag(at, 0, 40, 255, 0, nullptr, 0);
    ASSERT_GT(tag, 0);
    // The cell's text ends with unit 14, and the paragraph that follows the row ends with the line
    // feed.
    const std::u16string text = std::u16string(cell) + u"\x0e" u"あいう\n";
    const auto n = static_cast<std::int32_t>(text.size());
    // InsertTag answers the tag's length, so the text starts right behind the tag.
    ASSERT_EQ(store->InsertUnitsDefault(at + tag, n, text.data()), n);
    const std::u16string classes(40, char16_t{0x1});
    ASSERT_EQ(SetParagraphText(*store, at, classes.data(), nullptr, 40), 1);
    if (rowLineLength != 0) {
      const char16_t length[] = {0, rowLineLength, 0};
      std::int32_t delta = 0;
      ASSERT_EQ(SetParagraphRecord(*store, at, 2, 3, length, nullptr, delta), 1);
    }
    ASSERT_EQ(layout().IsLayoutEmpty(), 1);
    flow = layout().GetMainFlow();
    ASSERT_NE(flow, nullptr);
    // The search stops at the first line that has table cells; row keeps that index for the tests.
    for (std::int32_t i = 0; i <= flow->GetLastLineIndex() && row < 0; ++i) {
      if (!flow->GetLine(i)->keisenCells.empty()) row = i;
    }
    ASSERT_GE(row, 2) << "the row is the third paragraph";
    last = flow->GetLastLineIndex();
    // The host needs the flow before the engine is created over it.
    host.flows[0] = flow;
    engine = CEditPublic::Create(host);
    ASSERT_NE(engine, nullptr);
  }
  // A rank format whose lines hold `chars` characters.
  void AddRank(int level, std::uint16_t chars) {
    StyleFormatRecord style{};
    static_cast<void>(InitStyleFormatRecord(style));  // the unset record whatever it answers
    style.Type = 2;
    style.LineLengthKind = 0;
    // The row is 20 characters wide, so the tests use 12 for a format that is too short and 30 for
    // one with room.
    style.LineLength = chars;
    // Rank keys count down as levels go up: level 2 has 0xFFFC, level 3 has 0xFFFB and level 5 has
    // 0xFFF9.
    const std::uint16_t key = CStyleTable::RankFormatKey(level);
    ASSERT_EQ(styles->AddStyleFormat(style, CStyleTable::RankFormatName(level), nullptr, key), CStyleTable::kAdded);
  }
  static std::int32_t Rank(std::int32_t level) {
    // Level 2 gives 0xFFFC0002. The shift is done unsigned because the key fills the sign bit.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(CStyleTable::RankFormatKey(level)) << 16) |
                                     static_cast<std::uint32_t>(level));
  }
  // The answer is the span's first line when all of it took the value, and -1 when a row did not.
  std::int32_t Apply(std::int32_t code, std::int32_t first, std::int32_t to, std::int32_t value) {
    CEditParagraph paragraphs(journal, engine);
    return paragraphs.ApplyValue(code, 0, first, to, value);
  }
  Units Record(std::int32_t line, std::uint16_t code) {
    CEditText text(engine);
    EXPECT_TRUE(text.SelectPart(0));
    // Paragraph records are read at the paragraph's start, so a line further down is first taken
    // back to the paragraph's first line.
    EXPECT_GE(text.SetLine(text.GetParagraphFirstLine(line)), 0);
    char16_t units[8] = {};
    std::int32_t count = 0;
    // A paragraph without the record gives an empty list, which the tests use to say that a value
    // was not set. At most 8 units are read.
    if (ReadParagraphRecord(*mainText(), text.GetLineStart(), code, units, 8, count) != 1) return {};
    return {units, units + count};
  }

  testing::RecordingFitter fitter;
  testing::EngineHost host{owner.model, owner.layout};
  CEditPublic* engine = nullptr;
  NoJournal journal;
  CTextFlow* flow = nullptr;
  std::int32_t row = -1;
  std::int32_t last = -1;
};

TEST_F(ParagraphRowValuesTest, ARankWhoseLinesAreTooShortForTheRowLeavesTheRowAndSaysSo) {
  Build();
  AddRank(2, 12);
  // The answer is -1 although the plain paragraphs take the rank; only the row is left out.
  EXPECT_EQ(Apply(CEditParagraph::kSetRankCode, 0, last, Rank(2)), -1);
  EXPECT_EQ(Record(row, 80), Units{}) << "the row keeps no rank";
  for (std::int32_t line : {std::int32_t{0}, std::int32_t{1}}) EXPECT_EQ(Record(line, 80), (Units{2, 0xFFFC})) << line;
  EXPECT_EQ(owner.inquiries, (std::vector<std::int32_t>{kRowsRefusedStyle}));
  EXPECT_TRUE(fitter.calls.empty());

  // A rank with room for the row: every paragraph takes it, the row refitted.
  AddRank(3, 30);
  // Emptied so that the check at the end speaks for the second rank alone.
  owner.inquiries.clear();
  EXPECT_EQ(Apply(CEditParagraph::kSetRankCode, 0, last, Rank(3)), 0);
  EXPECT_EQ(Record(row, 80), (Units{3, 0xFFFB}));
  EXPECT_EQ(fitter.calls, (std::vector<Pair>{{row, 30}}));
  EXPECT_TRUE(owner.inquiries.empty());
}

TEST_F(ParagraphRowValuesTest, AStyleByNameReachesARowOnlyWhenTheRowFitsItsLines) {
  Build();
  StyleFormatRecord style{};
  static_cast<void>(InitStyleFormatRecord(style));  // the unset record whatever it answers
  style.Type = 2;
  style.LineLengthKind = 0;
  style.LineLength = 12;
  std::uint16_t narrow = 0;
  ASSERT_EQ(styles->AddStyleFormat(style, u"Narrow", &narrow), CStyleTable::kAdded);
  style.LineLength = 30;
  std::uint16_t wide = 0;
  ASSERT_EQ(styles->AddStyleFormat(style, u"Wide", &wide), CStyleTable::kAdded);
  // The record still has room for 30 characters, so a refusal of this format is due to its type
  // and not to its length.
  style.Type = 1;
  ASSERT_EQ(styles->AddStyleFormat(style, u"Letters", nullptr), CStyleTable::kAdded);
  CEditParagraph paragraphs(journal, engine);
  EXPECT_EQ(paragraphs.ApplyStyleByName(u"Narrow", 0, row), 0) << "too short for the row";
  EXPECT_EQ(Record(row, 0), Units{});
  EXPECT_TRUE(fitter.calls.empty());
  EXPECT_EQ(paragraphs.ApplyStyleByName(u"Narrow", 0, 0), 1) << "no row: no question";
  EXPECT_EQ(Record(0, 0), Units{narrow});
  EXPECT_EQ(paragraphs.ApplyStyleByName(u"Wide", 0, row), 1);
  EXPECT_EQ(Record(row, 0), Units{wide});
  EXPECT_EQ(fitter.calls, (std::vector<Pair>{{row, 30}}));
  EXPECT_EQ(paragraphs.ApplyStyleByName(u"Letters", 0, 1), 0) << "a character format";
  EXPECT_EQ(paragraphs.ApplyStyleByName(u"Nobody", 0, 1), 0);
  EXPECT_EQ(Record(1, 0), Units{});
  // In contrast to a refused rank, a refused style shows only in the answer 0.
  EXPECT_TRUE(owner.inquiries.empty()) << "the caller tells";
}

TEST_F(ParagraphRowValuesTest, AlignmentTakesThePlainBlanksAtTheEndOfARowsCell) {
  // An ordinary space and a full-width one follow the character; both must go when the alignment
  // is set.
  Build(0, u"表 \u3000");
  CEditParagraph paragraphs(journal, engine);
  // The change holds the values and the flags say which of them count, so alignment is the only
  // one applied.
  ParaChange change;
  change.alignment = 2;
  ParaChangeFlags given;
  given.set(kParaAlignment);
  ASSERT_GE(paragraphs.ApplyParaChange(change, given, 0, row, row), 0);
  // The record written before the cell moves it: it is found by its text.
  std::u16string all(static_cast<std::size_t>(mainText()->Count()), u'\0');
  ASSERT_EQ(mainText()->ReadUnits(0, mainText()->Count(), all.data()), mainText()->Count());
  const std::size_t cell = all.find(u'表');
  ASSERT_NE(cell, std::u16string::npos);
  EXPECT_EQ(all.substr(cell, 3), u"表\x0e" u"あ") << "the cell's text ends at its last character";
  EXPECT_EQ(Record(row, 36), Units{2});
}

TEST_F(ParagraphRowValuesTest, ARankIsGivenItsFormatWhenTheDocumentLacksIt) {
  Build();
  ASSERT_EQ(styles->FindStyleFormatByKey(CStyleTable::RankFormatKey(4)), nullptr);
  CEditParagraph paragraphs(journal, engine);
  ASSERT_EQ(COutlineRank::SetRangeRank(paragraphs, 0, 0, 0, 4), 1);
  // 65530 is 0xFFFA, the key of level 4.
  const CStyleEntry* made = styles->FindStyleFormatByKey(65530);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, CStyleTable::RankFormatName(4));
  EXPECT_EQ(Record(0, 80), (Units{4, 65530}));
  EXPECT_EQ(owner.log.UndoCount(), 0u) << "making the format is no step of its own";
}

TEST_F(ParagraphRowValuesTest, AShiftAsksForEachRowWithItsNewLevelAndPastTheLastLevelTakesTheRank) {
  Build();
  AddRank(2, 30);
  // Level 3 is too short for the row and level 2 is not, so a shift by one separates the row from
  // the plain paragraphs.
  AddRank(3, 12);
  ASSERT_EQ(Apply(CEditParagraph::kSetRankCode, 0, last, Rank(2)), 0);
  fitter.calls.clear();
  // The plain paragraphs go from 2 to 3 while the row stays at 2.
  EXPECT_EQ(Apply(CEditParagraph::kShiftRankCode, 0, last, 1), -1);
  EXPECT_EQ(Record(0, 80), (Units{3, 0xFFFB}));
  EXPECT_EQ(Record(row, 80), (Units{2, 0xFFFC})) << "level 3 is too short for the row";
  EXPECT_EQ(owner.inquiries, (std::vector<std::int32_t>{kRowsRefusedStyle}));
  // Level 5 is made flush with the text: room for the row.
  owner.inquiries.clear();
  // The row goes from 2 to 5, a level whose format does not exist yet.
  EXPECT_EQ(Apply(CEditParagraph::kShiftRankCode, row, row, 3), row);
  EXPECT_EQ(Record(row, 80), (Units{5, 0xFFF9}));
  EXPECT_NE(styles->FindStyleFormatByKey(0xFFF9), nullptr);
  EXPECT_EQ(Apply(CEditParagraph::kShiftRankCode, 0, last, 5), 0);
  for (std::int32_t line : {std::int32_t{0}, row}) EXPECT_EQ(Record(line, 80), Units{}) << "past 7 the rank goes";
  EXPECT_TRUE(owner.inquiries.empty());
}

TEST_F(ParagraphRowValuesTest, ASpacingIsRefusedOnARowThatDoesNotFitItsOwnLine) {
  // The row's own paragraph allows 12 characters for its 20, so even a spacing, which does not
  // alter the width, is refused there.
  Build(12);
  EXPECT_EQ(Apply(CEditParagraph::kLineSpacingValue, 0, last, 700), -1);
  EXPECT_EQ(Record(row, 32), Units{});
  // The pair of type 8 and value 700 is stored twice in one record.
  EXPECT_EQ(Record(0, 32), (Units{8, 700, 8, 700}));
  EXPECT_EQ(owner.inquiries, (std::vector<std::int32_t>{kRowsRefusedChange}));
}

TEST_F(ParagraphRowValuesTest, ASpacingOnARowThatFitsRefitsItAndTakingRanksAwayAsksOnce) {
  Build();
  EXPECT_EQ(Apply(CEditParagraph::kLineSpacingValue, row, row, 700), row);
  EXPECT_EQ(Record(row, 32), (Units{8, 700, 8, 700})) << "the row's unit 14 ends its paragraph: the line is its last";
  ASSERT_EQ(fitter.calls.size(), 1u);
  EXPECT_EQ(fitter.calls[0].first, row);
  // The rank goes from the row when the row fits the line without it.
  AddRank(2, 30);
  ASSERT_EQ(Apply(CEditParagraph::kSetRankCode, row, row, Rank(2)), row);
  fitter.calls.clear();
  // Unlike setting a rank, the cancel is given no level; the row is measured against the line it
  // has without one.
  EXPECT_EQ(Apply(CEditParagraph::kCancelRankCode, 0, last, 0), 0);
  EXPECT_EQ(Record(row, 80), Units{});
  EXPECT_EQ(fitter.calls.size(), 1u) << "one refit of the one row";
  // A refit that fails keeps the rows' ranks, without a word.
  ASSERT_EQ(Apply(CEditParagraph::kSetRankCode, row, row, Rank(2)), row);
  static_cast<void>(owner.log.EndStep());  // the failed refit rolls back its own step only
  // From here on the fitter reports failure, which must keep the rank although the line is long
  // enough.
  fitter.answer = 0;
  EXPECT_EQ(Apply(CEditParagraph::kCancelRankCode, 0, last, 0), -1);
  EXPECT_EQ(Record(row, 80), (Units{2, 0xFFFC}));
  EXPECT_TRUE(owner.inquiries.empty());
}

// The combined writer and the cancels ask the layout once for the span's rows.
TEST_F(ParagraphRowValuesTest, CombinedValuesAndCancelsOnRowsAskTheLayoutAndSaySoWhenRefused) {
  Build(12);
  CEditParagraph paragraphs(journal, engine);
  ParaChange change;
  ParaChangeFlags given;
  change.alignment = 2;
  given.set(kParaAlignment);
  // The row's own 12 characters a line cannot hold it: the row keeps its values.
  change.spacingType = 8;
  change.spacingValue = 700;
  given.set(kParaAbsSpacing);
  // The combined writer does not answer -1 for a refused row; LastMessage and the inquiry carry
  // the refusal.
  EXPECT_GE(paragraphs.ApplyParaChange(change, given, 0, 0, last), 0);
  EXPECT_EQ(Record(0, 36), Units{2});
  EXPECT_EQ(Record(row, 36), Units{});
  EXPECT_EQ(paragraphs.LastMessage(), kRowsRefusedChange);
  // Two values were refused on the row, but the owner is told once.
  EXPECT_EQ(owner.inquiries, (std::vector<std::int32_t>{kRowsRefusedChange}));
  // Taking the row's line length away lets it fit again; the cancel asks once and removes it.
  const ParaPlace rowPlace{0, row, row, 1};
  fitter.calls.clear();
  // Removing the 12 is judged by the line that results, so the row that refused values above now
  // passes.
  EXPECT_EQ(paragraphs.CancelAttr(rowPlace, false, 128), 1);
  EXPECT_EQ(Record(row, 2), Units{});
  EXPECT_EQ(fitter.calls.size(), 1u);
}

TEST_F(ParagraphRowValuesTest, AHeadIndentIsNeverGivenToARow) {
  // The row has no line length of its own here, so the refusal below is not a matter of room.
  Build();
  CEditParagraph paragraphs(journal, engine);
  ParaChange indent;
  ParaChangeFlags head;
  indent.head = 2;
  head.set(kParaRelHead);
  EXPECT_GE(paragraphs.ApplyParaChange(indent, head, 0, 0, last), 0);
  EXPECT_EQ(Record(row, 38), Units{});
  EXPECT_EQ(Record(0, 38), (Units{0, 2, 0, 0, 0}));
  // The indent has its own message, different from the one for rows that do not fit.
  EXPECT_EQ(paragraphs.LastMessage(), 0x01011137);
  EXPECT_EQ(owner.inquiries, (std::vector<std::int32_t>{0x01011137}));
}

}  // namespace
}  // namespace mavo::ovmavo
