/*
 * Inserts, looks up and deletes tables of contents through the engine's commands, with entries and
 * level formats held in memory. The entries come either from the host's workers, which makes an
 * automatic table between the markers <48> and <49>, or from an object given with the command,
 * which makes plain lines. The bit kContentsFlag in owner.state records that an automatic table
 * exists, and both the lookup and the deletion are checked against it. TableWorkers notes each
 * leader and space it is asked for and can refuse or fail on demand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/content_table.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/table_workers.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/page_control_tags.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;
using testing::TableWorkers;

// Entries are counted from 0 but levels from 1 to 6, so level 1 reads formats[0]. Outside those
// ranges the answer is false and out is left as it was.
class Contents final : public ContentTableSource {
 public:
  std::int32_t CountContentEntries() override { return static_cast<std::int32_t>(entries.size()); }
  bool ReadContentEntry(std::int32_t index, ContentEntryLine& out) override {
    if (index < 0 || index >= CountContentEntries()) return false;
    out = entries[static_cast<std::size_t>(index)];
    return true;
  }
  bool ReadContentFormat(std::int32_t level, ContentLevelFormat& out) override {
    if (level < 1 || level > 6) return false;
    out = formats[level - 1];
    return true;
  }
  std::vector<ContentEntryLine> entries;
  ContentLevelFormat formats[6];
};

class ContentTableTest : public EditEngineFixture {
 protected:
  void Make(const std::u16string& text) {
    workers.contents = &contents;
    workers.model = &model();
    host.workers = &workers;
    Build(text);
    // All six levels are shown at first; a test turns off the ones it wants hidden.
    for (ContentLevelFormat& f : contents.formats) f.displayContent = 1;
  }
  CEditCaret& Caret() { return *engine->GetCaret(); }
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  // A null entries pointer asks for the automatic table, whose entries come from the fixture's
  // contents through the workers.
  std::int32_t Insert(ContentTableSource* entries, int expectDone) {
    ContentsCommandRecord r;
    r.entries = entries;
    r.result = -1;
    EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertTableOfContents, &r), expectDone);
    return r.result;
  }
  std::u16string Shown() { return testing::WithPageControls(Text(), mainText(), false); }
  Contents contents;
  TableWorkers workers;
};

TEST_F(ContentTableTest, AnAutomaticTableStandsBetweenItsMarkersWithEntryZeroFirst) {
  Make(u"abc\ndef\n");
  // Each entry is a text, a page number and a level. Level 3 is not displayed, so "Hidden" is
  // missing from the result. Level 4 has page number position 3, which writes no number, so "Bare"
  // stands without its 7.
  contents.entries = {{u"Intro", 3, 1}, {u"Hidden", 4, 3}, {u"Sub", 12, 2}, {u"Bare", 7, 4}};
  contents.formats[0].pageNumberPosition = 2;  // with a leader
  contents.formats[0].rightSpace = 500;
  contents.formats[0].leaderKind = 4;
  contents.formats[0].leaderPosition = 1;
  contents.formats[0].leaderColor = 0xFF;
  contents.formats[1].pageNumberPosition = 1;
  // Size 2 writes the page number in full-width digits, so 12 appears as １２.
  contents.formats[1].pageNumberSize = 2;
  contents.formats[2].displayContent = 0;
  contents.formats[3].pageNumberPosition = 3;
  // The caret is inside "def", yet the table goes in front of the whole line instead of splitting
  // it.
  Place(1, 1);
  EXPECT_EQ(Insert(nullptr, 1), 0);
  EXPECT_EQ(Shown(), u"abc\n<48>\nIntro3\nSub１２\nBare\n<49>\ndef\n");
  EXPECT_EQ(owner.state & CGeneratedTable::kContentsFlag, CGeneratedTable::kContentsFlag);
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kHasContents, nullptr), 1);
  // Only the line with page kind 2 has a leader; both have their space, in front of the leader.
  EXPECT_EQ(workers.spacings, (std::vector<std::string>{"leader(4,1,255)", "space(0,2,0) 500"}));
  EXPECT_EQ(Caret().GetLine(), 2);
}

TEST_F(ContentTableTest, AGivenEntriesObjectWritesNoMarkersAndNoSpaceWithoutWidth) {
  Make(u"abc\n");
  Contents other;
  other.entries = {{u"One", 1, 1}};
  for (ContentLevelFormat& f : other.formats) f.displayContent = 1;
  // rightSpace is not set here, so a leader is asked for but no space, and the leader keeps its
  // zero defaults.
  other.formats[0].pageNumberPosition = 2;
  Place(0, 0);
  EXPECT_EQ(Insert(&other, 1), 0);
  EXPECT_EQ(Text(), u"One1\nabc\n");
  EXPECT_EQ(owner.state & CGeneratedTable::kContentsFlag, 0u);
  EXPECT_EQ(workers.spacings, (std::vector<std::string>{"leader(0,0,0)"}));
}

// Each obstacle is removed before the next one is set, so every refusal has a single cause: first
// no entries, then a place outside the body, then a worker that cannot be attached. The check with
// code 300 has to agree with the command about the place.
TEST_F(ContentTableTest, RefusalsLeaveTheTextAlone) {
  Make(u"abc\n");
  Place(0, 0);
  EXPECT_EQ(Insert(nullptr, 0), CGeneratedTable::kNoEntries);
  contents.entries = {{u"One", 1, 1}};
  host.areaKind = AreaRef::kFrameText;
  EXPECT_EQ(Insert(nullptr, 0), CGeneratedTable::kNotInBody);
  CommandCheckRecord check;
  check.code = 300;
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kCheck, &check), 1);
  EXPECT_EQ(check.result, CGeneratedTable::kNotInBody);
  host.areaKind = AreaRef::kBodyColumn;
  workers.refuseAttach = true;
  EXPECT_EQ(Insert(nullptr, 0), CGeneratedTable::kFailed);
  EXPECT_EQ(Text(), u"abc\n");
}

TEST_F(ContentTableTest, ALevelStyleGivesEachShownLineItsStyleKey) {
  Make(u"abc\n");
  constexpr std::uint16_t key = 12;
  AddStyleFormat(key).Type = 0;
  styles->FindStyleFormatByKey(key)->name = u"Head";
  contents.formats[0].paragraphStyle = u"Head";
  // Position 3 leaves the page number out, so the lines are just "A" and "B".
  contents.formats[0].pageNumberPosition = 3;
  contents.formats[1].paragraphStyle = u"Missing";
  contents.formats[1].pageNumberPosition = 3;
  contents.entries = {{u"A", 1, 1}, {u"B", 1, 2}};
  Place(0, 0);
  ASSERT_EQ(Insert(nullptr, 1), 0);
  CEditText edit(engine);
  CTextStoreAccess* access = edit.GetAccess();
  ASSERT_NE(access, nullptr);
  const std::u16string text = Text();
  // Each paragraph starts after the line feed before its text.
  const auto a = static_cast<std::int32_t>(text.rfind(u'\n', text.find(u'A')) + 1);
  const auto b = static_cast<std::int32_t>(text.rfind(u'\n', text.find(u'B')) + 1);
  char16_t got = 0;
  std::int32_t count = 0;
  // The answer tells whether the paragraph has a style record: 1 with the key for "Head", 0 for
  // the line whose style name was not found.
  EXPECT_EQ(access->ReadParagraphRecord(a, 0, &got, 1, count), 1);
  EXPECT_EQ(got, key);
  EXPECT_EQ(access->ReadParagraphRecord(b, 0, &got, 1, count), 0) << "no style has that name";
}

TEST_F(ContentTableTest, DeletionRemovesTheFirstPairFoundAndNeedsTheFlag) {
  Make(u"abc\ndef\n");
  std::int32_t result = 0;
  // With the flag clear the deletion is refused.
  EXPECT_EQ(CTocBuilder(engine, Caret().GetLocation(), nullptr).Delete(result), 0);
  EXPECT_EQ(result, CGeneratedTable::kFailed);

  contents.entries = {{u"One", 1, 1}};
  contents.formats[0].pageNumberPosition = 3;
  Place(0, 1);
  ASSERT_EQ(Insert(nullptr, 1), 0);
  contents.entries = {{u"Two", 1, 1}};
  Place(0, 0);
  ASSERT_EQ(Insert(nullptr, 1), 0);
  ASSERT_EQ(Shown(), u"<48>\nTwo\n<49>\nabc\n<48>\nOne\n<49>\ndef\n");
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kDeleteTableOfContents, nullptr), 1);
  EXPECT_EQ(Shown(), u"abc\n<48>\nOne\n<49>\ndef\n");
  // The flag is one bit for the whole text and goes with the deletion, so kHasContents answers 0
  // from here on, although the pair around "One" is still in the text.
  EXPECT_EQ(owner.state & CGeneratedTable::kContentsFlag, 0u);
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kHasContents, nullptr), 0);
}

TEST_F(ContentTableTest, AFailedInsertionThenAnUndoLeavesTheTextAsItWas) {
  Make(u"abc\ndef\n");
  ASSERT_EQ(owner.log.EndStep(), 1);  // the log records from its first step on
  CEditText text(engine);
  ASSERT_EQ(text.InsertPlainUnits(0, 1, u"X", true), 1);
  static_cast<void>(owner.log.EndStep());  // the typed X is a step of its own
  const std::u16string before = Text();
  contents.entries = {{u"One", 1, 1}, {u"Two", 2, 1}};
  contents.formats[0].pageNumberPosition = 2;
  // Entries are written from last to first, so "Two" is already in the text when this failure
  // comes. The insertion has to take that line out again before it answers kFailed.
  workers.failSpacingAt = 1;  // entry 0's leader, written after entry 1's line
  Place(0, 1);
  EXPECT_EQ(Insert(nullptr, 0), CGeneratedTable::kFailed);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(owner.state & CGeneratedTable::kContentsFlag, 0u);
  // The undo takes the X back, and nothing else.
  EXPECT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), u"abc\ndef\n");
}

}  // namespace
}  // namespace mavo::ovmavo
