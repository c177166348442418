/*
 * Checks how an index table is made, from sorting a reading into a group to the finished text in
 * the document. The first two tests call CIndexTableBuilder directly; the others send commands to
 * the engine, which reads entries and formats from an in-memory source reached through the host's
 * workers. Make connects the source and builds the text, then a test fills in entries, places the
 * caret and runs the insert command. The results are read from the document's text, the table flag
 * in the owner's state and the undo log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/index_table.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/table_workers.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;
using testing::EngineHost;
using testing::TableWorkers;

// Keeps the page text ready-made beside the entry, so the expected table does not depend on any
// page calculation.
struct Entry {
  IndexEntryLine line;
  std::u16string pages;
};

// Index numbers out of range are refused with false and leave the output as it was. The page
// format passed to FormatIndexPages is ignored, because the stored text is handed back unchanged.
class Index final : public IndexTableSource {
 public:
  std::int32_t CountIndexEntries() override { return static_cast<std::int32_t>(entries.size()); }
  bool ReadIndexEntry(std::int32_t i, IndexEntryLine& out) override {
    if (i < 0 || i >= CountIndexEntries()) return false;
    out = entries[static_cast<std::size_t>(i)].line;
    return true;
  }
  bool FormatIndexPages(std::int32_t i, std::int32_t, std::u16string& out) override {
    if (i < 0 || i >= CountIndexEntries()) return false;
    out = entries[static_cast<std::size_t>(i)].pages;
    return true;
  }
  bool ReadHeadingSetup(IndexHeadingSetup& out) override {
    out = setup;
    return true;
  }
  bool ReadIndexWord(std::int32_t level, IndexWordFormat& out) override {
    // Levels count from 1 while the array counts from 0, and there are formats for two levels.
    if (level < 1 || level > 2) return false;
    out = words[level - 1];
    return true;
  }
  std::vector<Entry> entries;
  IndexHeadingSetup setup;
  IndexWordFormat words[2];
};

Entry Word(std::u16string text, std::u16string reading, std::u16string pages, std::int32_t level = 1) {
  Entry e;
  e.line.text = std::move(text);
  e.line.reading = std::move(reading);
  e.line.level = level;
  e.pages = std::move(pages);
  return e;
}

// For kana the index is the distance from ぁ in Unicode, after katakana, half-width, small and
// voiced forms are reduced to the plain hiragana. Arrangement 1 groups by single kana: ぐ becomes
// く, U+304F - U+3041 = 14. Arrangement 2 groups by row: ぐ goes to か, U+304B - U+3041 = 10. ヴ is
// not reduced to う and falls under the other group.
TEST(IndexHeadingTest, ReadingsFallIntoTheirGroups) {
  struct Case {
    char16_t unit;
    std::int32_t arrangement;
    IndexGroup::Kind kind;
    std::int32_t index;
  } cases[] = {
      {u'ぐ', 2, IndexGroup::kKana, 10},  {u'ぐ', 1, IndexGroup::kKana, 14},  {u'ョ', 1, IndexGroup::kKana, 71},
      {u'ョ', 2, IndexGroup::kKana, 67},  {u'を', 1, IndexGroup::kKana, 81},  {u'ヲ', 2, IndexGroup::kKana, 78},
      {u'ｦ', 1, IndexGroup::kKana, 81},   {u'ん', 2, IndexGroup::kKana, 78},  {u'ﾎ', 2, IndexGroup::kKana, 46},
      {u'ﾎ', 1, IndexGroup::kKana, 58},   {u'Ｂ', 1, IndexGroup::kLetter, 1}, {u'z', 1, IndexGroup::kLetter, 25},
      {u'ｂ', 1, IndexGroup::kLetter, 1},  {u'７', 1, IndexGroup::kNumeral, 0}, {u'（', 1, IndexGroup::kSymbol, 0},
      {u'%', 1, IndexGroup::kSymbol, 0},  {u'漢', 1, IndexGroup::kOther, 0},  {u'ヴ', 1, IndexGroup::kOther, 0},
  };
  for (const Case& c : cases) {
    const IndexGroup g = CIndexTableBuilder::ClassifyReading(c.unit, c.arrangement);
    EXPECT_EQ(g.kind, c.kind) << static_cast<int>(c.unit);
    // The remaining kinds have one group each, so their index is not compared and the 0 in the
    // table is a filler.
    if (g.kind == IndexGroup::kKana || g.kind == IndexGroup::kLetter) {
      EXPECT_EQ(g.index, c.index) << static_cast<int>(c.unit);
    }
  }
  // Groups apart have slots apart; a row shares the slot of its first kana.
  EXPECT_EQ(CIndexTableBuilder::ClassifyReading(u'ご', 2).Slot(), CIndexTableBuilder::ClassifyReading(u'き', 2).Slot());
  EXPECT_NE(CIndexTableBuilder::ClassifyReading(u'ご', 1).Slot(), CIndexTableBuilder::ClassifyReading(u'き', 1).Slot());
  // ん ends the range of slots, so an array with kGroupSlots places has room for it but for nothing
  // beyond.
  EXPECT_EQ(CIndexTableBuilder::ClassifyReading(u'ん', 1).Slot(), CIndexTableBuilder::kGroupSlots - 1);
}

TEST(IndexHeadingTest, TemplatesMakeTheGroupsLetter) {
  IndexHeadingSetup s;
  // The sign behind the percent mark chooses the script in which the group's kana is written; the
  // brackets around it are copied as they are.
  s.kana = u"【%あ】";
  s.alphabet = u"%a";
  s.numeral = u"数字";
  s.symbol = u"記号";
  s.other = u"その他";
  // Holds the setup by reference, so the templates assigned further down take effect in the later
  // calls.
  auto heading = [&](char16_t u, std::int32_t arrangement) {
    return CIndexTableBuilder::HeadingText(CIndexTableBuilder::ClassifyReading(u, arrangement), s);
  };
  EXPECT_EQ(heading(u'が', 1), u"【か】");
  EXPECT_EQ(heading(u'ご', 2), u"【か】");
  EXPECT_EQ(heading(u'B', 1), u"b");
  EXPECT_EQ(heading(u'ｂ', 1), u"b");
  EXPECT_EQ(heading(u'1', 1), u"数字");
  EXPECT_EQ(heading(u'（', 1), u"記号");
  s.kana = u"%ア%ア";
  EXPECT_EQ(heading(u'く', 1), u"クク");
  s.kana = u"%ｱ";
  EXPECT_EQ(heading(u'く', 1), u"ｸ");
  EXPECT_EQ(heading(u'を', 1), u"ｦ");
  s.kana = u"かな%";
  EXPECT_EQ(heading(u'く', 1), u"かな%") << "a lone mark stays as written";
}

class IndexTableTest : public EditEngineFixture {
 protected:
  void Make(const std::u16string& text) {
    // The workers keep a pointer to the fixture's source, so entries and formats a test changes
    // after Make are seen when the command runs. The connection is made before Build, which sets
    // up the engine.
    workers.index = &index;
    workers.model = &model();
    host.workers = &workers;
    Build(text);
    index.setup.headings = true;
    index.setup.arrangement = 2;
    index.setup.kana = u"%あ";
    index.setup.alphabet = u"%Ａ";
    index.setup.numeral = u"数字";
    index.setup.symbol = u"記号";
    index.setup.other = u"その他";
  }
  CEditCaret& Caret() { return *engine->GetCaret(); }
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  std::u16string Shown() { return testing::WithPageControls(Text(), mainText(), false); }
  // The command reports 1 when the check was carried out, even if something is in the way; the
  // obstacle itself comes back in the record's result.
  std::int32_t Check() {
    CommandCheckRecord r;
    r.code = 104;
    EXPECT_EQ(engine->ExecuteCommand(edit_command::kCheck, &r), 1);
    return r.result;
  }
  Index index;
  TableWorkers workers;
};

TEST_F(IndexTableTest, AnAutomaticTableHeadsEachGroupOnceBetweenItsMarkers) {
  Make(u"abc\n");
  // かき and きく share the か row, so one heading serves both. The level 2 entry between them starts
  // with し but gets no heading of its own. Bee has no reading and is grouped by its text, and the
  // alphabet template turns its letter into a full-width Ｂ.
  index.entries = {Word(u"柿", u"かき", u"3"), Word(u"渋柿", u"しぶがき", u"4", 2), Word(u"菊", u"きく", u"5,9"),
                   Word(u"Bee", u"", u"7"), Word(u"(x)", u"(x)", u"")};
  index.entries[2].line.enabled = true;
  index.words[0].pageNumbers = 1;
  index.words[1].pageNumbers = 2;
  index.words[1].leftMargin = 3;
  index.words[1].leader = {5, 1, 0x80};
  Place(0, 0);
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kInsertIndexTable, nullptr), 1);
  EXPECT_EQ(Shown(), u"<64>\nか\n柿3\n渋柿4\n菊5,9\nＢ\nBee7\n記号\n(x)\n<65>\nabc\n");
  EXPECT_EQ(owner.state & CGeneratedTable::kIndexFlag, CGeneratedTable::kIndexFlag);
  // Level 2: a space of the margin with the word's leader format, then the fixed leader.
  EXPECT_EQ(workers.spacings, (std::vector<std::string>{"leader(0,2,0)", "space(5,1,128) 300"}));
  // A second automatic table is refused.
  const std::u16string before = Text();
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertIndexTable, nullptr), 0);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kDeleteIndexTable, nullptr), 1);
  EXPECT_EQ(Text(), u"abc\n");
  EXPECT_EQ(owner.state & CGeneratedTable::kIndexFlag, 0u);
}

TEST_F(IndexTableTest, DisabledEntriesAndPageKindZeroWriteNothingOfThem) {
  Make(u"abc\n");
  index.setup.headings = false;
  index.entries = {Word(u"One", u"one", u"1"), Word(u"Two", u"two", u"2")};
  index.entries[0].line.enabled = false;
  index.words[0].pageNumbers = 0;
  // Passes a copy of the source with the command instead of relying on the one the workers hold.
  // Only Two is written: One is disabled, and page kind 0 leaves out the page number 2.
  Index given = index;
  Place(0, 0);
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kInsertIndexTable, static_cast<IndexTableSource*>(&given)), 1);
  EXPECT_EQ(Shown(), u"Two\nabc\n") << "a given setup writes no markers";
  EXPECT_EQ(owner.state & CGeneratedTable::kIndexFlag, 0u);
}

TEST_F(IndexTableTest, HeadingAndEntryLinesTakeTheirStyles) {
  Make(u"abc\n");
  AddStyleFormat(21).Type = 0;
  AddStyleFormat(22).Type = 0;
  styles->FindStyleFormatByKey(21)->name = u"Letters";
  styles->FindStyleFormatByKey(22)->name = u"Words";
  index.setup.styleSheetName = u"Letters";
  index.words[0].styleSheetName = u"Words";
  index.words[0].pageNumbers = 0;
  index.entries = {Word(u"亜", u"あ", u""), Word(u"井", u"い", u"")};
  Place(0, 0);
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kInsertIndexTable, nullptr), 1);
  const std::u16string text = Text();
  CEditText edit(engine);
  auto keyOf = [&](char16_t u) {
    char16_t key = 0;
    std::int32_t count = 0;
    // Finds the start of the paragraph that holds the character by going back to the line feed
    // before it. In the first paragraph rfind returns npos, and adding 1 wraps that to 0, the
    // start of the text.
    const auto start = static_cast<std::int32_t>(text.rfind(u'\n', text.find(u)) + 1);
    return edit.GetAccess()->ReadParagraphRecord(start, 0, &key, 1, count) == 1 ? key : char16_t(0);
  };
  EXPECT_EQ(keyOf(u'あ'), 21);
  EXPECT_EQ(keyOf(u'亜'), 22);
  EXPECT_EQ(keyOf(u'井'), 22);
}

TEST_F(IndexTableTest, ThePlaceCheckNamesWhatStandsInTheWay) {
  Make(u"abc\n");
  Place(0, 0);
  struct Case {
    std::int32_t kind;
    std::int32_t answer;
  } cases[] = {{3, CIndexTableBuilder::kInObject},           {17, CIndexTableBuilder::kInObject},
               {4, CIndexTableBuilder::kInFrameText},        {9, CIndexTableBuilder::kInDecoration},
               {12, CIndexTableBuilder::kInKind12},          {2, 0}};
  // The draft screen shows excluded areas too.
  host.screenType = EngineHost::kDraftScreen;
  // The screen type was changed after the engine was set up, so the view state is refreshed before
  // the checks.
  engine->RefreshViewState();
  for (const Case& c : cases) {
    host.areaKind = c.kind;
    EXPECT_EQ(Check(), c.answer) << c.kind;
  }
  // Outside the body no table goes in.
  host.areaKind = AreaRef::kFrameText;
  index.entries = {Word(u"One", u"one", u"1")};
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertIndexTable, nullptr), 0);
  EXPECT_EQ(Text(), u"abc\n");
}

TEST_F(IndexTableTest, AFailedTableLeavesTheTextAndItsUndoAsTheyWere) {
  Make(u"abc\n");
  ASSERT_EQ(owner.log.EndStep(), 1);  // the log records from its first step on
  CEditText text(engine);
  ASSERT_EQ(text.InsertPlainUnits(0, 1, u"X", true), 1);
  static_cast<void>(owner.log.EndStep());  // the typed X is a step of its own
  index.entries = {Word(u"One", u"one", u"1"), Word(u"Two", u"two", u"2", 2)};
  // The margin makes the level 2 entry ask for a space, which the worker then refuses. By that
  // time the first entry has been handled, so the failure comes in the middle of the table.
  index.words[1].leftMargin = 1;
  workers.failSpacingAt = 1;  // the second entry's space
  Place(0, 0);
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertIndexTable, nullptr), 0);
  EXPECT_EQ(Text(), u"Xabc\n");
  EXPECT_EQ(owner.state & CGeneratedTable::kIndexFlag, 0u);
  // A single Undo removes the typed X, which shows that the failed table left no step of its own
  // on top of it.
  EXPECT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), u"abc\n");
}

}  // namespace
}  // namespace mavo::ovmavo
