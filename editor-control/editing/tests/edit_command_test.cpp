/*
 * Runs engine commands against a worker double that writes each call into a list of strings, so
 * that a test can compare what was asked, where and in what order. Make puts the workers on the
 * fixture's host and then builds text and engine. A test places the caret or queues targets, sets
 * switches on the workers or the host, calls the engine and reads the return value, the call list
 * and the host's counters. The call list and the switches last through a test, so one with several
 * rounds clears or resets them itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/command_check_text.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/note_table.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// Workers that keep what they were asked, as "Kind.Op@line:column(which, first, second)".
class RecordingWorkers final : public EditCommandWorkers {
 public:
  struct Access final : EditElementAccess {
    // Keeps a reference to the workers and a copy of the location, so an accessor must not outlive
    // the workers that made it.
    Access(RecordingWorkers& w, int kind, CEditLocation at) : w(w), kind(kind), at(at) {}
    int Run(AccessorOperation op, void* record) override {
      std::string call = std::to_string(kind) + "." + std::to_string(static_cast<int>(op)) + "@" +
                         std::to_string(at.line) + ":" + std::to_string(at.column);
      // The record is untyped; only for a test operation is it read as an AccessorTestRecord.
      // Other operations, and a test with a null record, get neither arguments in the log nor an
      // answer.
      if (op == AccessorOperation::kTest && record) {
        auto& t = *static_cast<AccessorTestRecord*>(record);
        call += "(" + std::to_string(t.which) + ", " + std::to_string(t.first) + ", " + std::to_string(t.second) + ")";
        t.result = w.testAnswer;
      }
      w.calls.push_back(call);
      if (w.throwOnRun) throw std::runtime_error("worker");
      return w.failAtLine == at.line ? 0 : 1;
    }
    RecordingWorkers& w;
    int kind;
    CEditLocation at;
  };

  // The attach request is noted before it can be refused, while the call list stays untouched
  // until Run. A refusal applies only when attach is true, so accessors made without attaching
  // still work under refuseAttach.
  std::unique_ptr<EditElementAccess> MakeAccessor(AccessorKind kind, const CEditLocation& at, bool attach) override {
    attaches.push_back(attach);
    if (attach && refuseAttach) return nullptr;
    return std::make_unique<Access>(*this, static_cast<int>(kind), at);
  }
  // The record is only read here. Any result a caller finds in it afterwards was stored by the
  // engine from the return value.
  std::int32_t ReadFragment(std::int32_t command, const CEditLocation&, FragmentCommandRecord& record) override {
    calls.push_back("fragment " + std::to_string(command) + " " + std::to_string(record.format));
    return readerResult;
  }
  // Adding 7000 makes the answer recognisable as this worker's: code 504 comes back as 7504.
  std::int32_t FragmentTest(std::int32_t code) override { return 7000 + code; }
  // Anchors are keyed by position, so a second note at the same position replaces the first. A
  // refusal leaves the map as it was.
  int PlaceComment(std::int16_t note, const CEditLocation& at) override {
    if (refusePlace) return 0;
    anchors[at.position] = note;
    return 1;
  }
  // Gives back the number of the note that was anchored there and forgets the anchor, or -1 when
  // the position holds none.
  std::int32_t RemoveCommentAt(std::uint16_t, std::int32_t position) override {
    auto it = anchors.find(position);
    if (it == anchors.end()) return -1;
    const std::int32_t note = it->second;
    anchors.erase(it);
    return note;
  }

  std::vector<std::string> calls;
  std::vector<bool> attaches;
  std::map<std::int32_t, std::int16_t> anchors;
  bool refuseAttach = false;
  bool refusePlace = false;
  bool throwOnRun = false;
  // Compared with the line of each call; -1 matches none of the lines used here, so every run
  // succeeds by default.
  std::int32_t failAtLine = -1;
  std::int32_t readerResult = 1;
  std::int32_t testAnswer = 0;
};

constexpr int kNumbering = static_cast<int>(AccessorKind::kNumbering);
constexpr int kInsert = static_cast<int>(AccessorOperation::kInsert);

class EditCommandTest : public EditEngineFixture {
 protected:
  void Make(const std::u16string& text) {
    host.workers = &workers;
    Build(text);
  }
  CEditCaret& Caret() { return *engine->GetCaret(); }
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  // The range list takes ownership of the target, and targets run in the order they were added.
  void AddTarget(std::int32_t line, std::int32_t column) {
    auto target = std::make_unique<CEditTarget>(engine);
    CEditLocation at;
    at.line = line;
    at.column = column;
    target->SetLocation(at);
    ASSERT_EQ(engine->GetRangeList()->AddTarget(std::move(target)), 1);
  }
  // The result starts at -1, so a 0 from here was written by the engine and is not just a field
  // left alone.
  std::int32_t Check(std::uint32_t code) {
    CommandCheckRecord r;
    r.code = code;
    r.result = -1;
    EXPECT_EQ(engine->ExecuteCommand(edit_command::kCheck, &r), 1) << code;
    return r.result;
  }
  RecordingWorkers workers;
};

TEST_F(EditCommandTest, WithoutPreparedTargetsTheCommandRunsOnceAtTheCaretInsideOneBracket) {
  Make(u"abcdef\nghij\n");
  Place(2, 1);
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kInsertNumbering, nullptr), 1);
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"0.0@1:2"}));
  EXPECT_EQ(engine->GetRangeList()->TargetCount(), 0u);
  // The host adds one at each begin and takes one off at each end, so zero means that the two were
  // balanced.
  EXPECT_EQ(host.operationDepth, 0);
  EXPECT_EQ(host.compositionsCompleted, 1);
}

TEST_F(EditCommandTest, PreparedTargetsRunInOrderAndTheFirstFailureStopsTheRest) {
  Make(u"abc\ndef\nghi\n");
  AddTarget(0, 1);
  AddTarget(2, 0);
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertNumbering, nullptr), 1);
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"0.0@0:1", "0.0@2:0"}));

  workers.calls.clear();
  workers.failAtLine = 0;
  AddTarget(0, 1);
  AddTarget(2, 0);
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kInsertNumbering, nullptr), 0);
  EXPECT_EQ(workers.calls, (std::vector<std::string>{"0.0@0:1"})) << "the second target never ran";
  EXPECT_EQ(engine->GetRangeList()->TargetCount(), 0u);
}

TEST_F(EditCommandTest, OnlyTheChecksRunOutsideFunctionModesZeroAndOne) {
  Make(u"abc\n");
  for (int mode = 0; mode <= 16; ++mode) {
    SCOPED_TRACE(mode);
    host.functionMode = mode;
    workers.calls.clear();
    const int ran = engine->ExecuteCommand(edit_command::kInsertNumbering, nullptr);
    EXPECT_EQ(ran, mode <= 1 ? 1 : 0);
    EXPECT_EQ(workers.calls.size(), mode <= 1 ? 1u : 0u);
    // The call count is compared before this check runs, because code 1 asks the numbering worker
    // and would add a call of its own.
    CommandCheckRecord r;
    r.code = 1;
    EXPECT_EQ(engine->ExecuteCommand(edit_command::kCheck, &r), 1);
  }
}

TEST_F(EditCommandTest, CommandsWithoutAWorkerAndAccessorsThatCannotAttachFail) {
  Make(u"abc\n");
  for (std::int32_t command : {18, 19, 20, 46, 100, -1}) {
    EXPECT_EQ(engine->ExecuteCommand(command, nullptr), 0) << command;
  }
  EXPECT_TRUE(workers.calls.empty());
  // This switch affects attaching accessors only, so the failure that follows also shows that
  // cancelling a hyperlink asks to attach.
  workers.refuseAttach = true;
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kCancelHyperlink, nullptr), 0);
  EXPECT_TRUE(workers.calls.empty());
  // The accessor operations 43 and 44 run without attaching.
  EXPECT_EQ(engine->ExecuteCommand(edit_command::kAccessorFirstOperation, nullptr), 1);
  EXPECT_FALSE(workers.attaches.back());
}

TEST_F(EditCommandTest, FragmentCommandsSucceedOnlyOnTheReadersResultOne) {
  Make(u"abc\n");
  // Every reader result but 1 makes the command return 0, yet the record keeps the raw value: with
  // {0, 2, 0} the command returns 0 and r.result is 2.
  struct Case {
    std::int32_t command;
    std::int32_t reader;
    int done;
  } cases[] = {{0, 1, 1}, {0, 2, 0}, {3, 0, 0}, {6, 1, 1}, {6, -7, 0}};
  for (const Case& c : cases) {
    workers.readerResult = c.reader;
    FragmentCommandRecord r;
    r.format = 42;
    EXPECT_EQ(engine->ExecuteCommand(c.command, &r), c.done) << c.command << " " << c.reader;
    EXPECT_EQ(r.result, c.reader);
  }
  EXPECT_EQ(workers.calls.front(), "fragment 0 42");
}

TEST_F(EditCommandTest, AWorkersExceptionPassesAfterTheTargetsAndTheBracketAreCleared) {
  Make(u"abc\n");
  workers.throwOnRun = true;
  EXPECT_THROW(static_cast<void>(engine->ExecuteCommand(edit_command::kInsertNumbering, nullptr)), std::runtime_error);
  EXPECT_EQ(engine->GetRangeList()->TargetCount(), 0u);
  EXPECT_EQ(host.operationDepth, 0);
}

TEST_F(EditCommandTest, CheckCodesAskTheirWorkersAndUnknownCodesLeaveZero) {
  Make(u"abc\n");
  workers.testAnswer = 0x01010001;
  EXPECT_EQ(Check(1), 0x01010001);
  EXPECT_EQ(Check(8), 0x01010001);
  EXPECT_EQ(Check(103), 0x01010001);
  EXPECT_EQ(Check(106), 0x01010001);
  const auto numbering = std::to_string(kNumbering) + "." + std::to_string(static_cast<int>(AccessorOperation::kTest));
  EXPECT_EQ(workers.calls[0], numbering + "@0:0(1, 0, 0)");
  EXPECT_EQ(workers.calls[1], "3.3@0:0(8, 1, 0)") << "variable space with argument 1";
  EXPECT_EQ(workers.calls[2], "14.3@0:0(103, 2, 0)") << "field with arguments 2 and 0";
  EXPECT_EQ(workers.calls[3], "3.3@0:0(106, 3, 0)");
  EXPECT_EQ(Check(401), 0x01011163) << "a plain line has no ruled cell";
  EXPECT_EQ(Check(402), 0x01011164);
  EXPECT_EQ(Check(504), 7504);
  EXPECT_EQ(Check(501), 0) << "the clipboard offers nothing: no refusal";
  EXPECT_EQ(Check(500), 0);
  // The frame controller's host refers to this field instead of copying it, so a change takes
  // effect although the engine is already built.
  host.framePlacement = 0x0101138F;  // a page frame where the caret is
  EXPECT_EQ(Check(500), 0x0101138F);
  EXPECT_EQ(Check(506), 0x0101138F);
  EXPECT_EQ(Check(502), 0) << "a paste without frames has nothing to place";
  host.framePlacement = 0;
  for (std::uint32_t code : {0u, 10u, 105u, 107u, 999u, 100u, 104u, 300u}) EXPECT_EQ(Check(code), 0) << code;
  EXPECT_EQ(Check(508), 0x01012932) << "line stuffing finds no room in areas of no height";
  // Only the low 16 bits are the code.
  EXPECT_EQ(Check(0x10000 + 401), 0x01011163);
}

TEST_F(EditCommandTest, RuledLineCommandsRunOnlyInTheTextOfARuledCell) {
  Make(u"abc\ndef");
  Place(1, 0);
  // Asked directly, without a check record, so the codes 2 and 3 are seen as the method returns
  // them.
  CCommandCheckText check(engine);
  EXPECT_EQ(check.CheckCommand(400), 2) << "a plain text line";
  // One default cell is enough to make the line count as ruled: code 400 goes from 2 to 0 without
  // a new layout.
  flow->GetLine(0)->keisenCells.emplace_back();
  EXPECT_EQ(check.CheckCommand(400), 0);
  EXPECT_EQ(check.CheckCommand(401), 0);
  EXPECT_EQ(check.CheckCommand(402), 0);
  EXPECT_EQ(check.CheckCommand(450), 0x01011162) << "without a range nothing is checked";
  EXPECT_EQ(check.CheckCommand(403), 3);
  Place(1, 1);
  EXPECT_EQ(check.CheckCommand(401), 0x01011163) << "the next line is plain";
}

TEST_F(EditCommandTest, CommentPlaceAnswersInItsTableOrder) {
  Make(u"abc\ndef");
  Place(1, 0);
  EXPECT_EQ(engine->CheckCommentPlace(true), 0);
  // Beyond a line that ends with a line feed there is no place.
  Place(5, 0);
  EXPECT_EQ(engine->CheckCommentPlace(true), 0x01010FFC);
  Place(5, 1);
  EXPECT_EQ(engine->CheckCommentPlace(true), 0) << "the last line ends without a break";
  Place(1, 0);
  flow->GetLine(0)->keisenCells.emplace_back();
  EXPECT_EQ(engine->CheckCommentPlace(true), 0x01010FFD);
  EXPECT_EQ(engine->CheckCommentPlace(false), 0) << "removing is allowed on a ruled line";
  flow->GetLine(0)->flags |= CLayoutLine::kPageControl;
  EXPECT_EQ(engine->CheckCommentPlace(true), 0x01010FFF) << "a border line is tested first";
  flow->GetLine(0)->flags |= CLayoutLine::kDraftHidden;
  EXPECT_EQ(engine->CheckCommentPlace(false), 0x01011003);
  CommandCheckRecord r;
  r.code = 109;
  ASSERT_EQ(engine->ExecuteCommand(edit_command::kCheck, &r), 1);
  EXPECT_EQ(r.result, 0x01011003);
}

TEST_F(EditCommandTest, ACommentIsANoteNamedAfterItsAnnotatorAnchoredAtTheCaret) {
  Make(u"abc\ndef\n");
  Place(1, 1);
  CNoteTable* notes = model().GetNotes(1);
  ASSERT_NE(notes, nullptr);
  const std::u16string text(600, u'x');
  const std::u16string name(70, u'n');
  // Here 0 means success, while DeleteComment returns 1 for it. The note's number is not returned,
  // so it is read from the anchor the worker stored.
  ASSERT_EQ(engine->InsertComment(text, name), 0);
  ASSERT_EQ(workers.anchors.size(), 1u);
  const std::int16_t note = workers.anchors.begin()->second;
  std::u16string stored;
  ASSERT_EQ(notes->GetText(note, stored), 1);
  EXPECT_EQ(stored.size(), CNoteTable::kMaxTextUnits) << "the note table holds fewer units than the 511 taken";
  ASSERT_EQ(notes->GetName(note, stored), 1);
  EXPECT_EQ(stored, name.substr(0, 64));

  EXPECT_EQ(engine->DeleteComment(), 1);
  EXPECT_EQ(engine->DeleteComment(), 0) << "none is anchored there any more";

  // An anchor that cannot be placed takes its note back.
  workers.refusePlace = true;
  EXPECT_EQ(engine->InsertComment(u"t", u"a"), 0x01010001);
  // Only the first note is found: deleting the comment dropped its anchor but left the note in the
  // table, while the refused insertion left no second one.
  for (std::int16_t n = 0; n < 20; ++n) EXPECT_EQ(notes->HasNote(n), n == note) << n;

  // On a ruled line nothing is added.
  workers.refusePlace = false;
  flow->GetLine(1)->keisenCells.emplace_back();
  EXPECT_EQ(engine->InsertComment(u"t", u"a"), 0x01010FFD);
  EXPECT_TRUE(workers.anchors.empty());
}

}  // namespace
}  // namespace mavo::ovmavo
