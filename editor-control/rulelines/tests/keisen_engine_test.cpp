// The ruled-line edit engine: its states, workers, settings, the status
// flags and events it raises toward the control, and its error results.

#include "editor-control/rulelines/keisen_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor-control/rulelines/keisen_automation.h"
#include "editor-control/rulelines/keisen_stretch.h"
#include "editor-control/rulelines/keisen_commands.h"

namespace mavo::ovmavo {
namespace {

// The line half stays at its default; tests that need a lower half line set it on the result.
KeisenLocation At(std::int32_t line, std::int32_t column, std::int32_t half = 0) {
  KeisenLocation l;
  l.part = 1;
  l.line = line;
  l.column = column;
  l.columnHalf = half;
  return l;
}

// What the control was told, as lines of text.
struct RecordingHost final : KeisenEngineHost {
  // Being a set, it shows which flags stand at the moment, not how often they were raised.
  std::set<std::uint32_t> flags;
  std::vector<std::string> events;
  std::int32_t subMode = 0;
  bool caret = true;
  std::int32_t level = 0;
  std::int32_t refusal = 0;

  void SetStatusFlag(std::uint32_t n) override { flags.insert(n); }
  void ClearStatusFlag(std::uint32_t n) override { flags.erase(n); }
  void FireKeisenStatusChanged(std::int32_t status, std::int32_t operation) override {
    events.push_back("status " + std::to_string(status) + " " + std::to_string(operation));
  }
  void FireGuidance(std::int32_t message) override { events.push_back("guidance " + std::to_string(message)); }
  void FireLock(bool focus, bool menu) override {
    events.push_back(std::string("lock ") + (focus ? "1" : "0") + (menu ? "1" : "0"));
  }
  void FireWaitGuidance(std::int32_t flag) override { events.push_back("wait " + std::to_string(flag)); }
  std::int32_t InputSubMode() override { return subMode; }
  bool HasEditCaret() override { return caret; }
  // Begin and end must balance: the tests read this number to see whether an edit still holds the
  // document.
  void BeginDocumentOperation() override { ++level; }
  void EndDocumentOperation() override { --level; }
  void UpdateMousePointer() override { events.push_back("pointer"); }
  void Beep() override { events.push_back("beep"); }
  void TellSheetsKeisenEditing(bool begins) override { events.push_back(begins ? "sheets begin" : "sheets end"); }
  // The refusal doubles as the answer: 0 accepts the location, anything else is the error code the
  // engine passes on.
  std::int32_t CheckLocation(const KeisenLocation&) override { return refusal; }
  void FireModifyGuidance(std::int32_t direction, std::int32_t size) override {
    events.push_back("width " + std::to_string(direction) + " " + std::to_string(size));
  }
  bool HostAnswersQuery14() override { return query14; }
  // No column range can be had from this host, so starting a column change with it fails with this
  // error.
  bool ComputeColumnRange(CKeisenModifyEngine&, const KeisenLocation&, KeisenLocation&, KeisenLocation&,
                          std::int32_t& error) override {
    error = CKeisenEngine::kErrorNoObject;
    return false;
  }
  // Pages of linesPerPage lines each; 0: nothing is laid out.
  std::int32_t PageOfLine(std::uint32_t, std::int32_t line) override {
    return linesPerPage > 0 && line >= 0 ? line / linesPerPage : -1;
  }
  // The pieces the document holds, each found by its end at `at`; a failing
  // search answers -1 with error 4.
  struct Piece {
    KeisenLocation at;
    KeisenFoundPiece found;
  };
  std::vector<Piece> pieces;
  bool searchFails = false;
  std::vector<std::int32_t> searches;
  // The search begins at an index, not after a piece, so the engine resumes by passing the last
  // index plus one. Each starting index is recorded before the failure switch is looked at, so
  // failing searches are logged too.
  int FindPieceEnd(const KeisenLocation& at, std::int32_t typeMask, std::int32_t from,
                   KeisenFoundPiece& out) override {
    searches.push_back(from);
    if (searchFails) {
      out.error = CKeisenEngine::kErrorMemory;
      return -1;
    }
    // A piece must match both the place and the type mask; the index reported is its place in the
    // whole list, not among the matches.
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < pieces.size(); ++i) {
      if (!pieces[i].at.IsSame(at) || (pieces[i].found.type & typeMask) == 0) continue;
      out = pieces[i].found;
      out.index = static_cast<std::int32_t>(i);
      return 1;
    }
    return 0;
  }
  bool query14 = false;
  std::int32_t linesPerPage = 0;
  bool Has(std::uint32_t n) const { return flags.count(n) != 0; }
  // Reading the events also empties the list, so each check sees only what was raised since the
  // one before. Many tests call this just to discard the events of their preparation.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
};

using Events = std::vector<std::string>;

// This engine has no host, so the walk through the states does not depend on anyone listening.
// Stepping back goes from end set to start set with ResetEnd, and to no start with ResetPositions.
TEST(KeisenEngine, StartEndAndResetWalkTheThreeStates) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  EXPECT_EQ(engine.GetOperation(), CKeisenEngine::kRuledLines);
  EXPECT_EQ(engine.SetCurrent(At(1, 1), false), 0) << "no current position without a start";
  ASSERT_EQ(engine.SetStart(At(2, 3), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kStartSet);
  EXPECT_EQ(engine.SetStart(At(2, 4), 0, 0, 0, 1), 0) << "a second start is refused";
  EXPECT_EQ(engine.GetErrorCode(), 0) << "without an error";
  EXPECT_EQ(engine.GetStart().column, 3);
  ASSERT_EQ(engine.SetCurrent(At(2, 7), false), 1);
  ASSERT_EQ(engine.SetEnd(At(2, 9), 0, 0, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
  std::vector<KeisenLocation> points;
  ASSERT_TRUE(engine.GetStartEndList(points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].column, 3);
  EXPECT_EQ(points[1].column, 9);
  EXPECT_TRUE(engine.ResetEnd());
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kStartSet);
  EXPECT_FALSE(engine.ResetEnd()) << "only from state 3";
  engine.ResetPositions();
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  ASSERT_TRUE(engine.GetStartEndList(points));
  EXPECT_TRUE(points.empty()) << "no list in state 1";
}

// The mode in effect is worked out from the stored mode, the line-end and arrow flags, the
// operation and the state. That is why one engine can show 1, 4, 5, the corner switch or 2 here
// without the stored mode being the only thing that decides.
TEST(KeisenEngine, TheEffectiveExecutionModeFollowsFlagsStateAndOperation) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  EXPECT_EQ(engine.EffectiveExecMode(), 1);
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeLineEnd);
  EXPECT_EQ(engine.EffectiveExecMode(), 4);
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeLineEndArrow);
  EXPECT_EQ(engine.EffectiveExecMode(), 5);
  // Mode 5 is mode 4 with an arrow at the start: it adds a flag to the line-end state instead of
  // replacing it.
  EXPECT_TRUE(engine.LineEndMode()) << "5 after 4 keeps the line-end flag";
  EXPECT_EQ(engine.StartFlags()[1], 1) << "and sets the start arrow";
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeDraw);
  EXPECT_EQ(engine.StartFlags(), (std::array<std::int32_t, 3>{0, 0, 0})) << "1 clears all three";
  EXPECT_EQ(engine.EffectiveExecMode(), 1);

  // The corner switch: operation 5 started with its arrow flag.
  engine.SwitchOperation(CKeisenEngine::kChangeLines);
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 1, 0, 0), 1);
  EXPECT_EQ(engine.EffectiveExecMode(), CKeisenEngine::kModeCornerSwitch);
  engine.ResetPositions();
  EXPECT_EQ(engine.EffectiveExecMode(), 1) << "state 1 shows the stored mode";

  // A temporary erase while a drawing runs.
  engine.SwitchOperation(CKeisenEngine::kRuledLines);
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 0), 1);
  engine.SetTemporaryErase(true);
  EXPECT_EQ(engine.EffectiveExecMode(), 2);
}

TEST(KeisenEngine, SettingTheCurrentModeAnnouncesNothingAndAChangeAnnouncesTheStatus) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  // Initializing raises events of its own, which have to be discarded before the silence can be
  // tested.
  host.Take();
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeDraw);
  EXPECT_TRUE(host.Take().empty());
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeErase);
  EXPECT_EQ(host.Take(), (Events{"pointer", "status 10 1", "guidance 2"}));
  EXPECT_EQ(engine.ExecutionMode(), 2);
}

TEST(KeisenEngine, EnteringStateTwoRaisesItsFlagsEventsAndTheDocumentLevel) {
  const struct {
    bool modify;
    int operation;
    std::uint32_t flag;
    bool fourteen;
    const char* status;
  } cases[] = {
      {false, CKeisenEngine::kRuledLines, 13, false, "status 1 1"},
      {false, CKeisenEngine::kPolyline, 13, true, "status 1 2"},
      {false, CKeisenEngine::kLinePiece, 13, false, "status 1 4"},
      {true, CKeisenEngine::kRows, 27, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    RecordingHost host;
    std::unique_ptr<CKeisenEngine> engine;
    if (c.modify) {
      auto e = std::make_unique<CKeisenModifyEngine>();
      e->Initialize(&host, At(0, 0));
      engine = std::move(e);
    } else {
      auto e = std::make_unique<CKeisenMakeEngine>();
      e->Initialize(&host, At(0, 0));
      engine = std::move(e);
    }
    // Rows whose operation is already the engine's first one switch to the same operation, which
    // has no effect. The events of a real switch are thrown away before the start.
    engine->SwitchOperation(c.operation);
    host.Take();
    ASSERT_EQ(engine->SetStart(At(2, 2), 0, 0, 0, 1), 1);
    EXPECT_TRUE(host.Has(c.flag));
    EXPECT_EQ(host.Has(14), c.fourteen);
    Events expected;
    if (c.status) expected.push_back(c.status);
    expected.push_back("guidance 3");
    expected.push_back("lock 10");
    // Rows are counted inclusively, so a change that has just started already spans one line.
    if (c.modify) expected.push_back("width 1 1");
    EXPECT_EQ(host.Take(), expected) << "row changes fire no status with sub-mode 0, but their width";
    EXPECT_EQ(host.level, 1);
    // A second start is refused without an error and changes nothing.
    EXPECT_EQ(engine->SetStart(At(3, 3), 0, 0, 0, 0), 0);
    EXPECT_EQ(engine->GetErrorCode(), 0);
    EXPECT_TRUE(host.Take().empty());
    engine->ResetPositions();
    EXPECT_FALSE(host.Has(c.flag));
    EXPECT_FALSE(host.Has(14));
    EXPECT_EQ(host.level, 0);
    Events idle;
    // The first nine characters are the status word and its number, so cutting them leaves the
    // operation: status 1 4 turns into status 0 4.
    if (c.status) idle.push_back("status 0 " + std::string(c.status).substr(9));
    idle.push_back("guidance 2");
    idle.push_back("lock 00");
    EXPECT_EQ(host.Take(), idle);
  }
}

TEST(KeisenEngine, TheStatusEventNamesTheSubModeAndTheLineEndOperations) {
  // Sub-modes 3 and 4 report 8 and sub-mode 5 reports 9, whatever the operation. With sub-mode 0
  // the operation's own number is reported, except in modes 4 and 5, where a brace becomes 7 and a
  // line piece 6.
  const struct {
    std::int32_t subMode;
    int operation;
    int mode;
    std::int32_t reported;
  } cases[] = {
      {3, CKeisenEngine::kRuledLines, 1, 8}, {4, CKeisenEngine::kChangeLines, 1, 8},
      {5, CKeisenEngine::kBrace, 1, 9},      {0, CKeisenEngine::kBrace, 1, 3},
      {0, CKeisenEngine::kBrace, 4, 7},      {0, CKeisenEngine::kLinePiece, 5, 6},
      {0, CKeisenEngine::kChangeLines, 1, 5},
  };
  for (const auto& c : cases) {
    // The three values are packed into decimal places, sub-mode in the hundreds and mode in the
    // units, so a failure names its row.
    SCOPED_TRACE(c.subMode * 100 + c.operation * 10 + c.mode);
    RecordingHost host;
    CKeisenMakeEngine engine;
    engine.Initialize(&host, At(0, 0));
    engine.SwitchOperation(c.operation);
    // Setting the mode directly does not bring in the search for a piece: the host holds none, yet
    // the start below succeeds.
    engine.SetExecutionMode(c.mode);
    host.subMode = c.subMode;
    host.Take();
    ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 0), 1);
    const Events events = host.Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "status 1 " + std::to_string(c.reported));
  }
}

// The status still goes out and reports 9 for sub-mode 1; only the guidance is left out while
// there is an edit caret. Without a caret the guidance of the same sub-mode comes through again.
TEST(KeisenEngine, GuidanceIsHeldBackInSubModesOneAndTwoOnlyWithACaret) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  host.subMode = 1;
  host.Take();
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 0), 1);
  EXPECT_EQ(host.Take(), (Events{"status 1 9", "lock 10"}));
  host.caret = false;
  engine.ResetPositions();
  EXPECT_EQ(host.Take(), (Events{"status 0 9", "guidance 2", "lock 00"}));
}

// A refusal has a different effect at each end. A refused start leaves the engine where it was,
// while a refused end throws the started edit away, so a caller must begin again with a new start.
TEST(KeisenEngine, ALocationWhereNoLineMayGoRefusesTheStartAndTheEnd) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  host.refusal = CKeisenEngine::kErrorNotHere;
  EXPECT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 0);
  EXPECT_EQ(engine.GetErrorCode(), 5);
  EXPECT_EQ(KeisenErrorResult(engine.GetErrorCode()), 0x01011770);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  host.refusal = 0;
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  host.refusal = CKeisenEngine::kErrorNoObject;
  EXPECT_EQ(engine.SetEnd(At(1, 5), 0, 0, 0, 0), 0);
  EXPECT_EQ(engine.GetErrorCode(), 2);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart) << "a refused end cancels the edit";
}

TEST(KeisenEngine, SwitchingTheOperationMovesTheStatusFlagsAndPreparesTheNewOne) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  EXPECT_TRUE(host.Has(12));
  EXPECT_TRUE(host.Has(50));
  // Both flags are set away from their initial values first, otherwise their reset by the switch
  // to changing lines could not be seen.
  engine.SetChangeStyle(0);
  engine.SetChangeRoundCorner(1);
  engine.SwitchOperation(CKeisenEngine::kChangeLines);
  EXPECT_EQ(engine.ChangeStyle(), 1) << "operation 5 starts from its initial change flags";
  EXPECT_EQ(engine.ChangeRoundCorner(), 0);
  engine.SetLineColour(0x112233);
  // The back colour is set while lines are being changed, so the switch to a brace has something
  // to clear.
  engine.SetBackColour(1);
  EXPECT_EQ(engine.BackColour(), 1);
  engine.SwitchOperation(CKeisenEngine::kBrace);
  EXPECT_EQ(engine.BackColour(), 0) << "a brace takes no back colour";
  engine.SetBackColour(1);
  EXPECT_EQ(engine.BackColour(), 0) << "nor is given one";
  EXPECT_TRUE(host.Has(12));
  EXPECT_FALSE(host.Has(64));
  host.Take();
  engine.SwitchOperation(CKeisenEngine::kBrace);
  EXPECT_TRUE(host.Take().empty()) << "the same operation changes nothing";
}

// There are two separate sets of looks, and the mode selects the one the setters and getters work
// on. Style 3 is set in the ordinary set and 7 in the line-end set, so getting 3 back on return
// shows that they did not mix.
TEST(KeisenEngine, ColourSettingClearsTheBackFlagAndLineEndModeKeepsItsOwnLook) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  EXPECT_EQ(engine.LineStyle(), 1);
  // The order counts: choosing a line colour after the back colour clears the back flag.
  engine.SetBackColour(1);
  engine.SetLineColour(0xFF);
  EXPECT_EQ(engine.BackColour(), 0);
  engine.SetLineStyle(3);
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeLineEnd);
  EXPECT_EQ(engine.LineStyle(), 1) << "the line-end set has its own style";
  engine.SetLineStyle(7);
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeDraw);
  EXPECT_EQ(engine.LineStyle(), 3);
  EXPECT_EQ(engine.LineColour(), 0xFF);
}

// Type 1 divides into equal parts, type 2 by an interval and type 0 not at all. Choosing a type
// puts the other type's count back to 1 and keeps its own: type 2 turns the equal count 4 into 1
// and leaves the interval at 3. The base is taken from the current location and given up again
// with type 0.
TEST(KeisenEngine, DivisionTypesResetTheirCountsAndTakeABase) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(4, 6));
  engine.SetDivisionEqualCount(false, 4);
  engine.SetDivisionInterval(false, 3);
  engine.SetDivisionType(false, 2);
  EXPECT_EQ(engine.GetDivision(false).equalCount, 1) << "by interval resets the stored equal count";
  EXPECT_EQ(engine.GetDivision(false).interval, 3);
  EXPECT_EQ(engine.GetDivision(false).baseSet, 1);
  EXPECT_EQ(engine.GetDivision(false).base.line, 4) << "the base at the current location";
  engine.SetDivisionType(false, 1);
  EXPECT_EQ(engine.GetDivision(false).interval, 1);
  engine.SetDivisionType(false, 0);
  EXPECT_EQ(engine.GetDivision(false).baseSet, 0);
  EXPECT_EQ(engine.GetDivision(true).type, 0) << "columns keep their own";
}

TEST(KeisenEngine, AnEndOnTheStartCollapsesAndRestoresTheRememberedFigure) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  // A horizontal line is remembered for repeat; a rectangle is not.
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetEnd(At(1, 6), 0, 0, 0, 0), 1);
  EXPECT_TRUE(engine.RepeatAvailable());
  engine.ResetAll();
  // Drawing a rectangle also removes the repeat the horizontal line had offered, rather than
  // leaving the older line available.
  ASSERT_EQ(engine.SetStart(At(3, 2), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetEnd(At(5, 4), 0, 0, 0, 0), 1);
  EXPECT_FALSE(engine.RepeatAvailable());
  engine.ResetAll();
  // A vertical line, then an end on a new start.
  ASSERT_EQ(engine.SetStart(At(2, 3), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetEnd(At(7, 3), 0, 0, 0, 0), 1);
  ASSERT_TRUE(engine.RepeatAvailable());
  engine.ResetAll();
  ASSERT_EQ(engine.SetStart(At(9, 9), 0, 0, 0, 1), 1);
  // The point is added so that there is a partition for the collapse to remove.
  ASSERT_EQ(engine.TogglePoint(At(9, 9), 0), 1);
  host.Take();
  ASSERT_EQ(engine.SetEnd(At(9, 9), 0, 0, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  EXPECT_EQ(engine.PartitionCount(), 0);
  EXPECT_EQ(engine.GetStart().line, 2) << "the remembered figure is back";
  EXPECT_EQ(engine.GetCurrent().line, 7);
  EXPECT_TRUE(engine.RepeatAvailable());
  EXPECT_EQ(host.Take(), (Events{"status 0 1", "guidance 2", "lock 00"}));

  // Changing lines takes an end on its start.
  engine.SwitchOperation(CKeisenEngine::kChangeLines);
  // For changing lines a single place is a valid target, so the same end that dropped the drawing
  // above completes this edit.
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.SetEnd(At(1, 1), 0, 0, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
}

// Line-end mode: a start on a piece's end takes the piece up by that end
// (it runs from its other end, with its look); an end released on the same
// place without the toggle takes the next piece ending there, round to the
// first; with the toggle the edit is dropped; a failed search keeps the edit.
TEST(KeisenEngine, LineEndModeTakesUpThePiecesEndingAtThePressInTurn) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  engine.SwitchOperation(CKeisenEngine::kLinePiece);
  // The piece is described by the end opposite the press, its type bit and its line kind, which
  // becomes the style the engine shows.
  const auto piece = [](KeisenLocation other, std::uint16_t type, std::uint16_t kind) {
    KeisenFoundPiece p;
    p.other = other;
    p.type = type;
    p.lineKind = kind;
    return p;
  };
  host.pieces = {{At(3, 3), piece(At(1, 1), 1, 7)},
                 {At(5, 5), piece(At(6, 6), 1, 8)},
                 {At(3, 3), piece(At(8, 2), 2, 9)},
                 {At(3, 3), piece(At(4, 9), 1, 6)}};
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeLineEnd);
  EXPECT_EQ(engine.SetStart(At(2, 2), 0, 0, 1, 1), 0) << "no piece ends here";
  EXPECT_EQ(engine.GetErrorCode(), 0);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);

  // The refused start above has searched as well, so the log is cleared to hold only the turn that
  // follows.
  host.searches.clear();
  ASSERT_EQ(engine.SetStart(At(3, 3), 0, 0, 1, 1), 1);
  EXPECT_EQ(engine.GetStart().line, 1) << "the piece runs from its other end";
  EXPECT_EQ(engine.GetCurrent().line, 3);
  EXPECT_EQ(engine.FoundPiece().index, 0);
  EXPECT_EQ(engine.LineStyle(), 7) << "the piece's own look";
  // Released where it was pressed: the next free line ending there (the brace is of another type).
  ASSERT_EQ(engine.SetEnd(At(3, 3), 0, 0, 1, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kStartSet);
  EXPECT_EQ(engine.FoundPiece().index, 3);
  EXPECT_EQ(engine.GetStart().line, 4);
  EXPECT_EQ(engine.LineStyle(), 6);
  // Past the last one the search begins again at the first.
  ASSERT_EQ(engine.SetEnd(At(3, 3), 0, 0, 1, 0), 1);
  EXPECT_EQ(engine.FoundPiece().index, 0);
  // The start searches from 0 and finds 0; the first release searches from 1 and finds 3; the
  // second searches from 4, finds nothing and begins again from 0. Hence four searches for three
  // pieces taken up.
  EXPECT_EQ(host.searches, (std::vector<std::int32_t>{0, 1, 4, 0}));

  host.searchFails = true;
  EXPECT_EQ(engine.SetEnd(At(3, 3), 0, 0, 1, 0), 0);
  EXPECT_EQ(engine.GetErrorCode(), CKeisenEngine::kErrorMemory);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kStartSet) << "a failed search does not drop the edit";
  host.searchFails = false;

  // A drag elsewhere ends the edit there; the arrow asked for at the end goes to the start.
  ASSERT_EQ(engine.SetEnd(At(6, 1), 0, 1, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
  EXPECT_EQ(engine.EffectiveExecMode(), CKeisenEngine::kModeLineEndArrow);
  EXPECT_EQ(engine.GetStart().line, 1);
  EXPECT_EQ(engine.GetCurrent().line, 6);

  // With the toggle, a release where it was pressed drops the edit.
  engine.ResetAll();
  engine.SetExecModeWithLineEnd(CKeisenEngine::kModeLineEnd);
  ASSERT_EQ(engine.SetStart(At(5, 5), 0, 0, 1, 1), 1);
  EXPECT_EQ(engine.GetStart().line, 6);
  ASSERT_EQ(engine.SetEnd(At(5, 5), 0, 0, 1, 1), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  EXPECT_FALSE(engine.LineEndMode());
}

TEST(KeisenEngine, TheEndStateTellsTheHost) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  host.Take();
  ASSERT_EQ(engine.SetEnd(At(4, 4), 0, 0, 0, 0), 1);
  EXPECT_EQ(host.Take(), (Events{"status 2 1", "guidance 0"}));
  EXPECT_FALSE(host.Has(13));
  EXPECT_EQ(host.level, 1) << "the document stays in the operation until the edit ends";
  engine.ResetAll();
  EXPECT_EQ(host.level, 0);
}

// Two toggled ends are needed: the first is kept as the current position and leaves the start
// standing, the second completes the line. An end that merely moves still answers 1, so the state
// has to be read to tell the two apart.
TEST(KeisenEngine, APolylineEndWithTheToggleFirstOnlyMovesThenEnds) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  engine.SwitchOperation(CKeisenEngine::kPolyline);
  ASSERT_EQ(engine.SetStart(At(2, 2), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.WorkFlag(0), 1);
  ASSERT_EQ(engine.SetEnd(At(2, 8), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kStartSet) << "the first toggled end only moves";
  EXPECT_EQ(engine.GetCurrent().column, 8);
  // Snapped to the start: a point mostly across the lines goes vertical.
  ASSERT_EQ(engine.SetEnd(At(9, 3), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
  EXPECT_EQ(engine.GetCurrent().column, 2);
  EXPECT_EQ(engine.GetCurrent().line, 9);
}

TEST(KeisenEngine, APolylineCollectsItsCornersWhereItTurnsAndStepsBackOverThem) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  engine.SwitchOperation(CKeisenEngine::kPolyline);
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetCurrent(At(1, 5), false), 1);
  ASSERT_EQ(engine.SetCurrent(At(1, 3), false), 1);
  EXPECT_EQ(engine.CornerCount(), 0) << "back along the same line is no turn";
  ASSERT_EQ(engine.SetCurrent(At(1, 5), false), 1);
  ASSERT_EQ(engine.SetCurrent(At(4, 5), false), 1);
  ASSERT_EQ(engine.CornerCount(), 1);
  EXPECT_EQ(engine.Corners()[0].column, 5);
  ASSERT_EQ(engine.SetCurrent(At(4, 9), false), 1);
  ASSERT_EQ(engine.CornerCount(), 2);
  std::vector<KeisenLocation> points;
  ASSERT_TRUE(engine.GetFeedbackPoints(points));
  ASSERT_EQ(points.size(), 4u) << "start, both corners, end";
  EXPECT_EQ(points[1].line, 1);
  EXPECT_EQ(points[2].line, 4);
  EXPECT_EQ(points[3].column, 9);
  // A user's second start is a step: snapped to the end, a corner where it turns.
  ASSERT_EQ(engine.SetStart(At(7, 10), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.GetCurrent().column, 9) << "snapped vertical";
  EXPECT_EQ(engine.CornerCount(), 3);
  EXPECT_EQ(engine.SetStart(At(9, 9), 0, 0, 0, 0), 0) << "not without user input";
  // Cancelling steps back over the last corner.
  ASSERT_EQ(engine.Cancel(), 1);
  // The last corner becomes the current end again, so one cancel takes back one turn while the
  // start stands. With true as its argument Cancel drops the start and the remaining corners at
  // once.
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kStartSet);
  EXPECT_EQ(engine.CornerCount(), 2);
  EXPECT_EQ(engine.GetCurrent().column, 9);
  EXPECT_EQ(engine.GetCurrent().line, 4);
  ASSERT_EQ(engine.Cancel(true), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  EXPECT_EQ(engine.CornerCount(), 0);
}

TEST(KeisenEngine, SnappingGoesHorizontalOnlyWhenFarMoreAlongTheLine) {
  const KeisenLocation reference = At(5, 5);
  const KeisenLocation across = SnapToLine(reference, At(8, 9));
  EXPECT_EQ(across.column, 5) << "2 * 6 half lines is not less than 8 half columns";
  // One line down is 2 half lines, doubled 4, which is less than the 8 half columns across, so the
  // point keeps its column and takes the reference's line. Doubling the lines makes vertical the
  // usual outcome.
  const KeisenLocation along = SnapToLine(reference, At(6, 9));
  EXPECT_EQ(along.line, 5);
  EXPECT_EQ(along.column, 9);
  const KeisenLocation diagonal = SnapToLine(reference, At(7, 7));
  EXPECT_EQ(diagonal.column, 5) << "a tie goes vertical";
}

TEST(KeisenEngine, PartitionsToggleCarryTheLookAndJoinTheFeedbackPoints) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  EXPECT_EQ(engine.TogglePoint(At(1, 2), 0), 0) << "no point without a start";
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetCurrent(At(1, 8), false), 1);
  // A partition takes style and colour from the engine at the moment it is toggled, so the look
  // has to be set first.
  engine.SetLineStyle(4);
  engine.SetLineColour(0x00FF00);
  ASSERT_EQ(engine.TogglePoint(At(1, 4), 0), 1);
  ASSERT_EQ(engine.PartitionCount(), 1);
  EXPECT_EQ(engine.Partitions()[0].style, 4);
  EXPECT_EQ(engine.Partitions()[0].colour, 0x00FF00u);
  std::vector<KeisenLocation> points;
  ASSERT_TRUE(engine.GetFeedbackPoints(points));
  // Partitions follow the start and the current end in the list, so the point set at column 4 is
  // the third although it lies between them.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].column, 4);
  ASSERT_EQ(engine.TogglePoint(At(1, 4), 0), 1);
  EXPECT_TRUE(engine.Partitions().empty()) << "twice at one place leaves the list as it was";
  EXPECT_TRUE(engine.DivisionsBuilt());
}

// A pending point modifies the setting without overwriting it, so removing the point brings
// setting 1 back. A point of kind 1 swaps 1 for 0, one of kind 0 gives 2, and toggling the same
// point a second time removes it.
TEST(KeisenEngine, TheBraceSettingTurnsWithThePendingPoint) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  engine.SwitchOperation(CKeisenEngine::kBrace);
  engine.SetBraceSetting(1);
  EXPECT_EQ(engine.EffectiveBraceType(), 1);
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.TogglePoint(At(4, 1), 1), 1);
  EXPECT_EQ(engine.EffectiveBraceType(), 0) << "kind 1 turns the setting around";
  ASSERT_EQ(engine.TogglePoint(At(4, 1), 1), 1);
  EXPECT_EQ(engine.EffectiveBraceType(), 1) << "twice turns it back";
  ASSERT_EQ(engine.TogglePoint(At(3, 1), 0), 1);
  EXPECT_EQ(engine.EffectiveBraceType(), 2) << "a free point";
  ASSERT_EQ(engine.TogglePoint(At(3, 1), 0), 1);
  EXPECT_EQ(engine.EffectiveBraceType(), 1) << "the same point again drops it";
}

TEST(KeisenEngine, PositionSettersMoveTheCurrentLocationOnlyOutsideStateOne) {
  CKeisenModifyEngine engine;
  engine.Initialize(At(3, 3));
  EXPECT_EQ(engine.GetOperation(), CKeisenEngine::kRows);
  EXPECT_EQ(engine.ExecutionMode(), 3);
  // Before a start the setter succeeds and stores the position but leaves the current location at
  // its whole column. Once a start is set, the same call moves the current location by its half.
  ASSERT_EQ(engine.SetColumnPosition(1), 1);
  EXPECT_EQ(engine.GetCurrent().columnHalf, 0);
  ASSERT_EQ(engine.SetStart(At(3, 3), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetLinePosition(1), 1);
  EXPECT_EQ(engine.GetCurrent().lineHalf, 1);
  EXPECT_EQ(engine.LinePosition(), 1);
  KeisenLocation out;
  ASSERT_EQ(engine.SetColumnPosition(1), 1);
  // The sync hands out the current location and brings the stored positions into line with it, so
  // both show the half column afterwards.
  engine.GetCurrentAndSyncPositions(out);
  EXPECT_EQ(out.columnHalf, 1);
  EXPECT_EQ(engine.ColumnPosition(), 1);
}

TEST(KeisenEngine, TeardownGivesBackOnlyWhatTheEngineTook) {
  RecordingHost host;
  // Starting above 0 would expose an engine that reset the level instead of taking back its own
  // single step.
  host.level = 3;  // levels raised by others
  {
    CKeisenMakeEngine engine;
    engine.Initialize(&host, At(0, 0));
    ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
    EXPECT_EQ(host.level, 4);
    host.Take();
  }
  EXPECT_EQ(host.level, 3);
  EXPECT_FALSE(host.Has(50));
  EXPECT_FALSE(host.Has(12));
  EXPECT_TRUE(host.Has(64));
  // Destroying an engine in the middle of an edit ends the sheets' editing, takes the guidance
  // away and releases the lock, but sends no status event.
  EXPECT_EQ(host.Take(), (Events{"sheets end", "guidance 0", "lock 00"}));
  {
    CKeisenMakeEngine idle;
    idle.Initialize(&host, At(0, 0));
  }
  EXPECT_EQ(host.level, 3) << "an engine that never started leaves the level alone";
}

TEST(KeisenEngine, ErrorCodesTurnIntoResultCodes) {
  // Code 0 is success and stays 0. Codes 1 and 2 share the general result, and so do values
  // outside the table, such as 15 and -1, so an unknown code still comes out as a failure.
  const struct {
    std::int32_t code;
    std::int32_t result;
  } cases[] = {{0, 0},           {1, 0x01010001},  {2, 0x01010001},  {3, 0x0101000B},  {4, 0x0101000A},
               {5, 0x01011770},  {6, 0x01011771},  {7, 0x010117D6},  {8, 0x010117D7},  {9, 0x01011772},
               {10, 0x01011773}, {11, 0x010117D4}, {12, 0x010117D8}, {13, 0x010117D5}, {14, 0x01011775},
               {15, 0x01010001}, {-1, 0x01010001}};
  for (const auto& c : cases) EXPECT_EQ(KeisenErrorResult(c.code), c.result) << c.code;
}

TEST(KeisenEngine, TheRuledLinePartRefusesAnOperationWithoutTwoPoints) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  CKeisenCommands part(nullptr);
  // The engine has neither a start nor an end, so the part stops before it needs a control, which
  // is null here. The error is left in both objects, so either one can be asked for it.
  EXPECT_EQ(part.RunEngineOperation(engine), 0);
  EXPECT_EQ(engine.GetErrorCode(), CKeisenEngine::kErrorGeneral);
  EXPECT_EQ(part.LastError(), CKeisenEngine::kErrorGeneral);
}

// Success or failure comes from the return value; the message is then read separately and carries
// the same result code as the general error.
TEST(KeisenEngine, TheStretchWorkerReportsItsFailureAsAMessage) {
  CKeisenStretch stretch;
  EXPECT_EQ(stretch.GetMessageId(), 0) << "nothing before a failure";
  EXPECT_EQ(stretch.StretchLeft(At(0, 0)), 0);
  EXPECT_EQ(stretch.GetMessageId(), 0x01010001);
}

TEST(KeisenEngine, LatticeMovesAndDistancesCountHalfUnitsAcrossWholeOnes) {
  const struct {
    std::int32_t line, half, n, line2, half2;
  } cases[] = {{3, 0, 1, 3, 1}, {3, 1, 1, 4, 0}, {3, 0, -1, 2, 1}, {3, 1, -1, 3, 0},
               {3, 1, 4, 5, 1}, {0, 0, -1, -1, 1}, {2, 1, -5, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    KeisenLocation at = At(c.line, 7);
    at.lineHalf = c.half;
    const KeisenLocation from = at;
    MoveLines(at, c.n);
    EXPECT_EQ(at.line, c.line2);
    EXPECT_EQ(at.lineHalf, c.half2);
    // The distance is signed from the first location to the second; with true it becomes the size
    // alone, so the order no longer matters.
    EXPECT_EQ(LineDistance(from, at, false), c.n);
    EXPECT_EQ(LineDistance(at, from, true), c.n < 0 ? -c.n : c.n);
    // The same numbers are used again as columns, since both directions follow the same half-unit
    // rule.
    KeisenLocation across = At(7, c.line, c.half);
    MoveColumns(across, c.n);
    EXPECT_EQ(across.column, c.line2);
    EXPECT_EQ(across.columnHalf, c.half2);
  }
  // Corners ordered: a lower half on the same line counts as further down.
  KeisenLocation a = At(5, 9, 1);
  a.lineHalf = 1;
  KeisenLocation b = At(5, 2);
  OrderCorners(a, b);
  EXPECT_EQ(a.lineHalf, 0);
  EXPECT_EQ(b.lineHalf, 1);
  EXPECT_EQ(a.column, 2);
  EXPECT_EQ(a.columnHalf, 0);
  EXPECT_EQ(b.column, 9);
  EXPECT_EQ(b.columnHalf, 1);
}

// The lines of the division points a drawn rectangle's work list carries
// (after start, end and partitions), as grid rows y = 2 * line + half.
std::vector<std::string> DivisionPoints(CKeisenMakeEngine& engine) {
  std::vector<std::string> out;
  EXPECT_TRUE(engine.BuildWorkList());
  const auto& list = engine.WorkList();
  for (std::size_t i = 2 + static_cast<std::size_t>(engine.PartitionCount()); i < list.size(); ++i) {
    out.push_back(std::to_string(list[i].at.line) + "." + std::to_string(list[i].at.lineHalf) + "/" +
                  std::to_string(list[i].at.column) + "." + std::to_string(list[i].at.columnHalf));
  }
  return out;
}

TEST(KeisenEngine, DivisionPointsSplitTheBandOfTheRectangleTheBaseLiesIn) {
  const struct {
    const char* name;
    bool columns;
    std::int32_t type, equal, interval;
    KeisenLocation start, end;
    std::vector<std::string> points;
  } cases[] = {
      // Seven lines into three parts: whole-line steps of 2, the last part takes the rest.
      {"equal lines", false, 1, 2, 1, At(1, 2), At(8, 9), {"3.0/2.0", "5.0/2.0"}},
      {"from the lower corner", false, 1, 2, 1, At(8, 9), At(1, 2), {"3.0/2.0", "5.0/2.0"}},
      {"interval over four lines", false, 2, 1, 2, At(1, 2), At(5, 9), {"3.0/2.0"}},
      {"interval over an odd span", false, 2, 1, 1, At(1, 2), At(4, 9), {"2.0/2.0", "3.0/2.0"}},
      {"equal columns", true, 1, 2, 1, At(1, 2), At(6, 8), {"1.0/4.0", "1.0/6.0"}},
      {"too narrow to divide", false, 1, 4, 1, At(1, 2), At(3, 9), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKeisenMakeEngine engine;
    // Initializing at the start places the current location there, and the division type picks up
    // its base from it.
    engine.Initialize(c.start);
    // The type goes first because choosing it resets the count of the other type; set afterwards,
    // both counts keep the row's values.
    engine.SetDivisionType(c.columns, c.type);
    engine.SetDivisionEqualCount(c.columns, static_cast<std::uint16_t>(c.equal));
    engine.SetDivisionInterval(c.columns, static_cast<std::uint16_t>(c.interval));
    ASSERT_EQ(engine.SetStart(c.start, 0, 0, 0, 1), 1);
    ASSERT_EQ(engine.SetEnd(c.end, 0, 0, 0, 0), 1);
    EXPECT_EQ(DivisionPoints(engine), c.points);
    EXPECT_EQ(engine.DivisionsBuilt(), !c.points.empty());
  }
  // A partition on the left edge bounds the band below the base: two parts of
  // lines 1 to 4 put the division on line 2, not halfway down the box.
  CKeisenMakeEngine engine;
  engine.Initialize(At(1, 2));
  engine.SetDivisionType(false, 1);
  engine.SetDivisionEqualCount(false, 1);
  engine.SetLineStyle(4);
  ASSERT_EQ(engine.SetStart(At(1, 2), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.AddPartition(At(4, 2)), 1);
  ASSERT_EQ(engine.SetEnd(At(9, 9), 0, 0, 0, 0), 1);
  EXPECT_EQ(DivisionPoints(engine), (std::vector<std::string>{"2.0/2.0"}));
  EXPECT_EQ(engine.GetDivision(false).base.line, 4) << "the base moved to the band's lower bound";
  // Built again, the same; the divisions keep the look the base was set with.
  engine.SetLineStyle(6);
  EXPECT_EQ(DivisionPoints(engine), (std::vector<std::string>{"2.0/2.0"}));
  // The start entry takes the style now in force, while the divisions keep the style of the time
  // their base was set, so one work list can carry two looks.
  EXPECT_EQ(engine.WorkList().front().style, 6);
  EXPECT_EQ(engine.WorkList().back().style, 4);
  // Both ways at once: neither direction's divisions bound the other's.
  CKeisenMakeEngine both;
  both.Initialize(At(0, 1));
  both.SetDivisionType(false, 1);
  both.SetDivisionType(true, 1);
  ASSERT_EQ(both.SetStart(At(0, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(both.SetEnd(At(2, 5), 0, 0, 0, 0), 1);
  EXPECT_EQ(DivisionPoints(both), (std::vector<std::string>{"1.0/1.0", "0.0/3.0"}));
}

// A partition bounds the band only while it is nearer the base than the
// tracker's start: 0x7FFF half columns across, 0x7FFFFFFF half lines down.
TEST(KeisenEngine, APartitionTooFarAcrossIsNoBoundButOneAsFarDownIs) {
  // Column 16383 is 32766 half columns from the base, just under 0x7FFF, so the band ends there
  // and halves to 8191 whole columns. Column 16384 is 32768 away, is passed over, and the full
  // 20000 halves to 10000. For lines the same distance is far below the limit, so the band ends at
  // 16384 and halves to 8192.
  const struct {
    const char* name;
    bool columns;
    KeisenLocation end, partition;
    std::vector<std::string> points;
  } cases[] = {
      {"columns: 32766 half columns off bounds the band", true, At(3, 20000), At(1, 16383), {"0.0/8191.0"}},
      {"columns: 32768 half columns off is passed over", true, At(3, 20000), At(1, 16384), {"0.0/10000.0"}},
      {"lines: 32768 half lines off bounds the band", false, At(20000, 3), At(16384, 0), {"8192.0/0.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKeisenMakeEngine engine;
    engine.Initialize(At(0, 0));
    engine.SetDivisionType(c.columns, 1);
    engine.SetDivisionEqualCount(c.columns, 1);
    ASSERT_EQ(engine.SetStart(At(0, 0), 0, 0, 0, 1), 1);
    ASSERT_EQ(engine.AddPartition(c.partition), 1);
    ASSERT_EQ(engine.SetEnd(c.end, 0, 0, 0, 0), 1);
    EXPECT_EQ(DivisionPoints(engine), c.points);
  }
}

TEST(KeisenEngine, ABraceCarriesItsMiddleOrFreePointAsThirdEntry) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  engine.SwitchOperation(CKeisenEngine::kBrace);
  engine.SetBraceSetting(1);
  ASSERT_EQ(engine.SetStart(At(2, 3), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetCurrent(At(2, 8, 1), false), 1);
  ASSERT_TRUE(engine.BuildWorkList());
  ASSERT_EQ(engine.WorkList().size(), 3U);
  // Eleven half columns: five from the start, the odd one left nearer the start.
  EXPECT_EQ(engine.WorkList()[2].at.column, 5);
  EXPECT_EQ(engine.WorkList()[2].at.columnHalf, 1);
  // An end far off the line is snapped to the start's column first.
  ASSERT_EQ(engine.SetCurrent(At(9, 4), false), 1);
  ASSERT_TRUE(engine.BuildWorkList());
  EXPECT_EQ(engine.WorkList()[1].at.column, 3);
  EXPECT_EQ(engine.WorkList()[2].at.line, 5);
  EXPECT_EQ(engine.WorkList()[2].at.lineHalf, 1);
  // A free point is taken as it was set.
  engine.SetFreeBracePoint(At(4, 1));
  ASSERT_TRUE(engine.BuildWorkList());
  EXPECT_EQ(engine.WorkList()[2].at.line, 4);
  EXPECT_EQ(engine.WorkList()[2].at.column, 1);
}

TEST(KeisenEngine, ALineRepeatsAcrossItsSpanAndNowhereElse) {
  RecordingHost host;
  CKeisenMakeEngine engine;
  engine.Initialize(&host, At(0, 0));
  EXPECT_EQ(engine.Repeat(At(3, 3)), 0) << "nothing drawn yet";
  // The line is drawn from right to left on purpose: the repeated one comes back with its columns
  // in ascending order, 2 to 6.
  ASSERT_EQ(engine.SetStart(At(1, 6), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetEnd(At(1, 2), 0, 0, 0, 0), 1);
  engine.ResetAll();
  host.Take();
  // Inside the columns of the line: a new line at the new place.
  ASSERT_EQ(engine.Repeat(At(4, 3, 1)), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
  EXPECT_EQ(engine.GetStart().line, 4);
  EXPECT_EQ(engine.GetStart().column, 2);
  EXPECT_EQ(engine.GetCurrent().line, 4);
  EXPECT_EQ(engine.GetCurrent().column, 6);
  EXPECT_EQ(host.Take(), (Events{"status 2 1", "guidance 0"}));
  engine.ResetAll();
  // Right of its end: error 9, back to state 1.
  EXPECT_EQ(engine.Repeat(At(4, 6, 1)), 0);
  EXPECT_EQ(engine.GetErrorCode(), CKeisenEngine::kErrorNotInLine);
  EXPECT_EQ(KeisenErrorResult(engine.GetErrorCode()), 0x01011772);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  // A vertical line repeats within its lines, at the new column.
  ASSERT_EQ(engine.SetStart(At(2, 5), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetEnd(At(6, 5), 0, 0, 0, 0), 1);
  engine.ResetAll();
  ASSERT_EQ(engine.Repeat(At(3, 9)), 1);
  EXPECT_EQ(engine.GetStart().line, 2);
  EXPECT_EQ(engine.GetCurrent().line, 6);
  EXPECT_EQ(engine.GetCurrent().column, 9);
  engine.ResetAll();
  EXPECT_EQ(engine.Repeat(At(7, 9)), 0);
  // A line piece keeps its offset from the new start.
  engine.SwitchOperation(CKeisenEngine::kLinePiece);
  ASSERT_EQ(engine.SetStart(At(2, 2), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetEnd(At(4, 7), 0, 0, 0, 0), 1);
  engine.ResetAll();
  ASSERT_EQ(engine.Repeat(At(10, 1)), 1);
  EXPECT_EQ(engine.GetCurrent().line, 12);
  EXPECT_EQ(engine.GetCurrent().column, 6);
  // Repeated over a page's end, each end takes the page its line lies on.
  host.linesPerPage = 11;
  engine.ResetAll();
  KeisenLocation place = At(9, 1);
  place.page = 0;
  ASSERT_EQ(engine.Repeat(place), 1);
  EXPECT_EQ(engine.GetStart().page, 0);
  EXPECT_EQ(engine.GetCurrent().line, 11);
  EXPECT_EQ(engine.GetCurrent().page, 1);
  // Where the lines are not laid out the pages stay those of the place.
  host.linesPerPage = 0;
  engine.ResetAll();
  ASSERT_EQ(engine.Repeat(place), 1);
  EXPECT_EQ(engine.GetCurrent().page, 0);
}

TEST(KeisenEngine, TheModifyEngineReportsTheWidthItSpans) {
  RecordingHost host;
  CKeisenModifyEngine engine;
  engine.Initialize(&host, At(0, 0));
  EXPECT_EQ(engine.ChangeWidth(), 0) << "idle";
  ASSERT_EQ(engine.SetStart(At(3, 4), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetCurrent(At(6, 9), false), 1);
  EXPECT_EQ(engine.ChangeWidth(), 4) << "lines 3 to 6, both counted";
  ASSERT_EQ(engine.SetCurrent(At(1, 9), false), 1);
  EXPECT_EQ(engine.ChangeWidth(), 3);
  ASSERT_EQ(engine.SetEnd(At(1, 9), 0, 0, 0, 0), 1);
  const Events events = host.Take();
  std::vector<std::string> widths;
  // Status, guidance and lock events are mixed in with the widths, so only the width events are
  // kept, in their order.
  for (const std::string& e : events) {
    if (e.rfind("width", 0) == 0) widths.push_back(e);
  }
  EXPECT_EQ(widths, (std::vector<std::string>{"width 1 1", "width 1 4", "width 1 3", "width 1 0"}));
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
  engine.ResetAll();
  EXPECT_EQ(host.Take().back(), "width 1 0");
  EXPECT_EQ(engine.GetCurrent().line, 3) << "the end back on the start";
  // Columns: the column operation 2 frees the caret's column; a start cannot
  // be had while the column change that computes the range is missing.
  engine.SwitchOperation(CKeisenEngine::kColumns);
  EXPECT_EQ(engine.WorkFlag(0), 0);
  engine.ChangeColumnOperation(1);
  // The switch away and back is needed because the work flags follow the stored column operation
  // when the operation is entered.
  engine.SwitchOperation(CKeisenEngine::kRows);
  engine.SwitchOperation(CKeisenEngine::kColumns);
  EXPECT_EQ(engine.WorkFlag(0), 1);
  EXPECT_EQ(engine.WorkFlag(1), 0);
  engine.ChangeColumnOperation(0);
  // The host cannot compute the column range, so the start fails before it takes effect: the
  // host's error is passed on, the state stays without a start and the running flag is not left
  // raised.
  EXPECT_EQ(engine.SetStart(At(3, 4), 0, 0, 0, 1), 0);
  EXPECT_EQ(engine.GetErrorCode(), CKeisenEngine::kErrorNoObject);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  EXPECT_FALSE(host.Has(CKeisenEngine::kFlagColumnsRunning));
}

}  // namespace
}  // namespace mavo::ovmavo
