// The ruled-line edit controller against a scripted caret, control and engine.

#include "editor-control/editing/keisen_edit_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/rulelines/keisen_commands.h"

namespace mavo::ovmavo {
namespace {

// Tests play the pointer by assigning location between controller calls. Setters store what the
// controller pushes, so constraint, stopLineEdge, extraColumn, grid and startOption can be read
// back after a call, while drawing requests are accepted and ignored.
struct ScriptedCaret : KeisenCaretSide {
  CEditLocation location;
  std::uint16_t constraint = 0;
  bool stopLineEdge = false;
  bool extraColumn = false;
  KeisenCaretGrid grid;
  int startOption = 0;
  int finishes = 0;
  int finishResult = 1;
  std::vector<CEditLocation> placed;

  CEditLocation GetLocation() override { return location; }
  void PlaceOnGrid(const CEditLocation& at) override {
    location = at;
    placed.push_back(at);
  }
  std::uint16_t GetConstraint() override { return constraint; }
  void SetConstraint(std::uint16_t flags) override { constraint = flags; }
  bool GetStopLineEdge() override { return stopLineEdge; }
  void SetStopLineEdge(bool on) override { stopLineEdge = on; }
  void SetExtraGridColumn(bool on) override { extraColumn = on; }
  void SetGrid(const KeisenCaretGrid& g) override { grid = g; }
  void Redisplay() override {}
  void HideMark() override {}
  void ShowMark() override {}
  bool IsDraftScreen() override { return false; }
  // Page coordinates depend on the grid index, the inset and the line; the column of the location
  // is not used. The outline test expects x 500 for column 2 and 900 for column 4, which fits grid
  // index 2 * column + 1 without an inset.
  bool GridPagePoint(const CEditLocation& at, std::int32_t gridIndex, std::int32_t inset, Point& out) override {
    out = {gridIndex * 100 + inset, at.line * 400};
    return true;
  }
  bool DrawRubberBand() override { return false; }
  // Counts the call and answers with finishResult, but leaves the location alone, so an operation
  // finished this way ends where it started unless the test moves the caret.
  int FinishOperation(int) override {
    ++finishes;
    return finishResult;
  }
  void FollowUpRelease() override {}
  bool AllowsBracePoint() override { return true; }
  void SetStartOption(int option) override { startOption = option; }
};

// Writes its drawing calls to a log it does not own. ScriptedControl declares outlineLog before
// outlines, so the log is destroyed after the outlines that point to it.
struct ScriptedOutline : KeisenOutline {
  std::vector<std::string>* log;
  // DrawLine and DrawRectangle replace these; DrawPointArray and DrawBrace only log, so after one
  // of those calls the points are still those of an earlier line or rectangle.
  std::vector<KeisenOutlinePoint> points;  // of the last shape
  std::vector<KeisenOutlineArea> areas;
  explicit ScriptedOutline(std::vector<std::string>* l) : log(l) {}
  void SetAlternateStyle(bool) override {}
  void SetClip(const std::vector<KeisenOutlineArea>& a) override { areas = a; }
  bool DrawLine(const std::vector<KeisenOutlinePoint>& p, bool) override {
    log->push_back("line " + std::to_string(p.size()));
    points = p;
    return true;
  }
  bool DrawPointArray(const std::vector<KeisenOutlinePoint>&) override {
    log->push_back("points");
    return true;
  }
  bool DrawRectangle(KeisenOutlinePoint a, KeisenOutlinePoint b) override {
    log->push_back("rect");
    points = {a, b};
    return true;
  }
  bool DrawBrace(KeisenOutlinePoint, KeisenOutlinePoint) override {
    log->push_back("brace");
    return true;
  }
  void Show() override { log->push_back("show"); }
};

// The ruled-line part: takes the operation or refuses it with an engine error.
struct ScriptedPart : CKeisenCommands {
  // Zero lets the operation through. Another value is put on the engine as its error code and the
  // call answers 0, so the controller learns of the failure from the return value and of its cause
  // from the engine.
  std::int32_t refuseWith = 0;
  std::vector<std::vector<KeisenLocation>>* applied;
  // The base gets null because RunEngineOperation is replaced here and uses nothing but the engine
  // passed to it and the applied list, which belongs to the control.
  explicit ScriptedPart(std::vector<std::vector<KeisenLocation>>* a) : CKeisenCommands(nullptr), applied(a) {}
  int RunEngineOperation(CKeisenEngine& engine) override {
    if (refuseWith != 0) {
      engine.SetErrorCode(refuseWith);
      return 0;
    }
    std::vector<KeisenLocation> points;
    // An engine without a start and end list also answers 0, but no error code is set here, unlike
    // the refusal above.
    if (!engine.GetStartEndList(points)) return 0;
    applied->push_back(points);
    return 1;
  }
};

struct ScriptedControl : KeisenControlSide {
  // Many tests compare this log as a whole, so an extra entry or another order fails them. Status
  // flags and outline calls are kept in flags and outlineLog so that they do not disturb those
  // comparisons.
  std::vector<std::string> log;  // undo, macro and error calls in order
  std::vector<std::string> outlineLog;
  std::vector<std::vector<KeisenLocation>> applied;
  // The part keeps the address of this object's own applied list, so a control has to stay where
  // it was built for as long as the part is used.
  ScriptedPart part{&applied};
  bool havePart = true;
  bool pendingError = false;
  std::vector<std::uint32_t> flags;
  // Owns the outlines handed out as raw pointers. RemoveOutline logs the call without destroying
  // anything, so a test can still read the points of an outline the controller has given up.
  std::vector<std::unique_ptr<ScriptedOutline>> outlines;
  int outlineKind = 0;

  bool HasPendingErrorDisplay() override { return pendingError; }
  void ReportError(std::int32_t result) override { log.push_back("error " + std::to_string(result)); }
  void SetStatusFlag(std::uint32_t n) override { flags.push_back(n); }
  // Erases all entries equal to n, so one clear is enough even if the flag was set twice.
  void ClearStatusFlag(std::uint32_t n) override { std::erase(flags, n); }
  void BeginMacroGroup() override { log.push_back("group"); }
  void EndMacroGroup() override { log.push_back("end"); }
  void RecordMacroCancel() override { log.push_back("cancel"); }
  void RecordMacro(std::int32_t function, const std::vector<std::int32_t>& args) override {
    std::string s = std::to_string(function);
    for (std::int32_t a : args) s += " " + std::to_string(a);
    log.push_back(s);
  }
  void EndUndoStep() override { log.push_back("endstep"); }
  void RollbackUndoStep() override { log.push_back("rollback"); }
  // Null stands for a part that cannot be opened; AFailedApplyRollsTheStepBack uses this to reach
  // the failure that carries no engine error.
  CKeisenCommands* OpenRuledLinePart() override { return havePart ? &part : nullptr; }
  void ReleaseRuledLinePart(CKeisenCommands*) override {}
  KeisenOutline* MakeOutline(int kind) override {
    outlineKind = kind;
    outlines.push_back(std::make_unique<ScriptedOutline>(&outlineLog));
    return outlines.back().get();
  }
  void RemoveOutline(KeisenOutline*) override { outlineLog.push_back("remove"); }
  // After the rectangle come the page, the first line and the last line. This default puts all
  // lines from 0 up on page 0, so tests that do not care about pages need not set areas.
  std::vector<KeisenOutlineArea> areas{{Rect{0, 0, 1000, 1000}, 0, 0, 0x7FFFFFFF, false}};
  std::int32_t askedFirst = -1, askedLast = -1;
  // Notes the range asked for but returns all areas whatever the range is. The controller
  // therefore has to match lines to areas itself, which the page test relies on.
  void GetLineAreas(std::uint32_t, std::int32_t first, std::int32_t last, std::vector<KeisenOutlineArea>& out) override {
    askedFirst = first;
    askedLast = last;
    out = areas;
  }
  [[nodiscard]] bool HasFlag(std::uint32_t n) const { return std::find(flags.begin(), flags.end(), n) != flags.end(); }
};

// An engine whose answers a test sets: refusals with an error code.
struct ScriptedEngine : CKeisenMakeEngine {
  // A nonzero value makes the matching call fail with that code before the real engine sees it;
  // with zero the call goes on to CKeisenMakeEngine, so normal behaviour is that of the real
  // engine.
  std::int32_t refuseStart = 0;
  std::int32_t refuseMove = 0;
  std::int32_t refuseEnd = 0;
  int moves = 0;
  int SetStart(const KeisenLocation& at, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t u) override {
    if (refuseStart) {
      errorCode_ = refuseStart;
      return 0;
    }
    return CKeisenMakeEngine::SetStart(at, a, b, c, u);
  }
  int SetCurrent(const KeisenLocation& at, bool snap) override {
    // Counted before the refusal check, so refused moves count too.
    ++moves;
    if (refuseMove) {
      errorCode_ = refuseMove;
      return 0;
    }
    return CKeisenMakeEngine::SetCurrent(at, snap);
  }
  int SetEnd(const KeisenLocation& at, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t t) override {
    if (refuseEnd) {
      errorCode_ = refuseEnd;
      // A refused end also cancels the operation in the engine, whereas a refused start or move
      // just returns 0 with the code set.
      Cancel();
      return 0;
    }
    return CKeisenMakeEngine::SetEnd(at, a, b, c, t);
  }
};

// Lines and columns count from 0 here; macro records add 1, so At(5, 2) shows up as 6 3 in a
// repeat record.
CEditLocation At(std::int32_t line, std::int32_t column, std::int32_t half = 0) {
  CEditLocation l;
  l.part = 1;
  l.line = line;
  l.column = column;
  l.halfCell = half;
  return l;
}

// GoogleTest builds a new fixture for each test, so no log or caret state carries over.
// Controllers are locals of the test body and are destroyed before the caret and control they
// refer to.
class KeisenControllerTest : public ::testing::Test {
 protected:
  ScriptedCaret caret;
  ScriptedControl control;
};

TEST_F(KeisenControllerTest, EachRequestedOperationMakesItsEngineKindAndOutline) {
  // The requested number, the engine's operation and the kind are three different things: 7 gives
  // the same engine, kind and outline as 1, while 10 and 11 run as engine operations 6 and 7 but
  // keep 10 and 11 as their kind.
  const struct {
    int requested;
    int engineOperation;
    int kind;
    int outline;
    bool modify;
  } cases[] = {
      {1, 1, 1, 4, false},  {2, 2, 2, 5, false},  {3, 3, 3, 2, false},  {4, 4, 4, 1, false},
      {5, 5, 5, 8, false},  {7, 1, 1, 4, false},  {10, 6, 10, 3, true}, {11, 7, 11, 3, true},
  };
  for (const auto& c : cases) {
    CKeisenEditController controller(caret, &control, c.requested);
    ASSERT_TRUE(controller.Valid());
    EXPECT_EQ(controller.GetEngine()->GetOperation(), c.engineOperation) << c.requested;
    EXPECT_EQ(controller.OperationKind(), c.kind) << c.requested;
    EXPECT_EQ(CKeisenEditController::OutlineKindOf(controller.OperationKind()), c.outline) << c.requested;
    EXPECT_EQ(dynamic_cast<CKeisenModifyEngine*>(controller.GetEngine()) != nullptr, c.modify) << c.requested;
    // The caret is shared by the whole loop, so for the modifying cases startOption is not
    // compared; it could still hold the value of an earlier case.
    if (!c.modify) {
      EXPECT_EQ(caret.startOption, c.kind) << "a drawing operation is the caret's start option";
    }
  }
}

TEST_F(KeisenControllerTest, ADrawnLineReachesTheRuledLinePartInOneStepWithItsRecords) {
  caret.location = At(3, 2);
  CKeisenEditController controller(caret, &control, 1);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  EXPECT_TRUE(controller.IsActive());
  EXPECT_TRUE(control.HasFlag(CKeisenEditController::kFlagOperationActive));
  EXPECT_EQ(control.outlineKind, 4);
  caret.location = At(3, 8);
  ASSERT_EQ(controller.Move(), 1);
  ASSERT_EQ(controller.Release(false, false, false, 1), 1);

  ASSERT_EQ(control.applied.size(), 1u);
  ASSERT_EQ(control.applied[0].size(), 2u);
  EXPECT_EQ(control.applied[0][0].column, 2);
  EXPECT_EQ(control.applied[0][1].column, 8);
  // One step: the open step is closed at the press and nothing is rolled back.
  const std::vector<std::string> expected{"endstep", "group", "412", "407", "403 1 1 -1", "end"};
  // The press gives the first three entries and the release adds the rest. The absence of
  // "rollback" matters as much as the records, since it shows the step was kept.
  EXPECT_EQ(control.log, expected);
  EXPECT_FALSE(controller.IsActive());
  EXPECT_FALSE(control.HasFlag(CKeisenEditController::kFlagOperationActive));
  EXPECT_EQ(controller.GetEngine()->GetState(), CKeisenEngine::kNoStart) << "reset for the next operation";
  EXPECT_TRUE(std::find(control.outlineLog.begin(), control.outlineLog.end(), "line 2") != control.outlineLog.end());
}

// A free line from a line on one page to a line on the next: the outline
// spans the areas of the lines between, each end on its own area's page.
TEST_F(KeisenControllerTest, TheOutlinesPointsLieOnThePagesOfTheAreasHoldingTheirLines) {
  control.areas = {{Rect{100, 100, 900, 900}, 0, 0, 1, false}, {Rect{100, 100, 900, 900}, 1, 2, 5, false}};
  caret.location = At(1, 2);
  CKeisenEditController controller(caret, &control, 4);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  caret.location = At(3, 4);
  ASSERT_EQ(controller.Move(), 1);
  ASSERT_FALSE(control.outlines.empty());
  const ScriptedOutline& outline = *control.outlines.back();
  EXPECT_EQ(control.askedFirst, 1);
  EXPECT_EQ(control.askedLast, 3);
  ASSERT_EQ(outline.areas.size(), 2u);
  // The scripted caret puts grid index g of line l at (100 g, 400 l).
  EXPECT_EQ(outline.points, (std::vector<KeisenOutlinePoint>{{500, 400, 0}, {900, 1200, 1}}));

  // A line no area holds (not laid out) lies on no page.
  control.areas.pop_back();
  caret.location = At(4, 4);
  ASSERT_EQ(controller.Move(), 1);
  EXPECT_EQ(control.outlines.back()->points, (std::vector<KeisenOutlinePoint>{{500, 400, 0}, {900, 1600, -1}}));
}

TEST_F(KeisenControllerTest, PressRecordsByOperationAfterTheGroupStart) {
  const struct {
    int requested;
    std::string record;
  } cases[] = {{1, "412"}, {2, "402"}, {3, "396 1"}, {4, "437 1"}, {5, "444"}, {10, "433"}};
  for (const auto& c : cases) {
    // A new control per case makes the fixed positions valid: entry 0 is written before the group,
    // entry 1 opens it and entry 2 is the record of the operation.
    ScriptedControl fresh;
    CKeisenEditController controller(caret, &fresh, c.requested);
    ASSERT_EQ(controller.Press(true, false, false), 1) << c.requested;
    ASSERT_GE(fresh.log.size(), 3u);
    EXPECT_EQ(fresh.log[1], "group") << c.requested;
    EXPECT_EQ(fresh.log[2], c.record) << c.requested;
  }
  // A column change cannot start while its range cannot be computed: the
  // refusal is shown and nothing is recorded.
  ScriptedControl fresh;
  CKeisenEditController controller(caret, &fresh, 11);
  // The press answers 1 although it was refused, because showing the error counts as handling it.
  // The log holds just the error, so the refusal comes before the undo step is closed or a macro
  // group is opened.
  ASSERT_EQ(controller.Press(true, false, false), 1);
  EXPECT_EQ(fresh.log, (std::vector<std::string>{"error " + std::to_string(0x01010001)}));
  EXPECT_FALSE(controller.IsActive());
}

TEST_F(KeisenControllerTest, FinishedLineRecordsArrowsAndColourAndNothingWhileAnErrorIsPending) {
  auto engine = std::make_unique<ScriptedEngine>();
  engine->Initialize({});
  engine->startArrow = {1, 2};
  engine->endArrow = {2, 5};
  engine->SetLineSettings(4, 3, 0xFF);
  CKeisenEditController controller(caret, &control, std::move(engine));
  caret.location = At(1, 1);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  caret.location = At(1, 5);
  ASSERT_EQ(controller.Release(false, false, false, 1), 1);
  // Skips what the press wrote and keeps the last five entries. Arrows are recorded between 407
  // and 403, and the last two values of 403 are the style 3 and the colour 0xFF in decimal, 255.
  const std::vector<std::string> tail(control.log.end() - 5, control.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"407", "413 3", "406 5", "403 2 3 255", "end"}));

  ScriptedControl quiet;
  quiet.pendingError = true;
  CKeisenEditController silent(caret, &quiet, 1);
  caret.location = At(1, 1);
  EXPECT_EQ(silent.Press(false, false, false), 1);
  caret.location = At(1, 4);
  EXPECT_EQ(silent.Release(false, false, false, 1), 1);
  // Closing the undo step does not depend on the pending error, so "endstep" remains while the
  // group, its records and its end all drop out.
  EXPECT_EQ(quiet.log, (std::vector<std::string>{"endstep"})) << "no macro records with an error display pending";
}

TEST_F(KeisenControllerTest, ADragOnTheSameGridPlaceDoesNotCallTheEngine) {
  auto engine = std::make_unique<ScriptedEngine>();
  engine->Initialize({});
  ScriptedEngine* e = engine.get();
  CKeisenEditController controller(caret, &control, std::move(engine));
  caret.location = At(2, 4, 1);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  EXPECT_EQ(controller.Move(), 1);
  EXPECT_EQ(e->moves, 0);
  // From the second half of column 4 to the first half of column 5 is the smallest step forward,
  // and it must reach the engine once. The repeated Move at the same place answers 1 without
  // another call, so the count stays at 1.
  caret.location = At(2, 5, 0);
  EXPECT_EQ(controller.Move(), 1);
  EXPECT_EQ(e->moves, 1);
  EXPECT_EQ(controller.Move(), 1);
  EXPECT_EQ(e->moves, 1);
}

TEST_F(KeisenControllerTest, OperationFiveWithTheSecondModifierFinishesOnThePress) {
  CKeisenEditController controller(caret, &control, 5);
  caret.location = At(4, 4);
  // There is no Release and the caret does not move, yet the operation is applied. This differs
  // from operation 1, where an end on the start abandons the step.
  ASSERT_EQ(controller.Press(false, true, false), 1);
  EXPECT_EQ(caret.finishes, 1) << "the caret engine finishes operation 5";
  EXPECT_EQ(control.applied.size(), 1u) << "and it is applied";
  EXPECT_EQ(controller.GetEngine()->GetState(), CKeisenEngine::kNoStart);
  EXPECT_NE(std::find_if(control.log.begin(), control.log.end(),
                         [](const std::string& s) { return s.starts_with("664 "); }),
            control.log.end())
      << "the line change is recorded";
}

// The line change's record carries what the maker changes, and only that.
TEST_F(KeisenControllerTest, ALineChangeIsRecordedWithTheValuesItChanges) {
  // The record is 664, the range, then style and colour if they are changed, the back colour as 1
  // for off or 2 for on, and, if changed, the corner as 1 for square or 2 for round. Values not
  // changed are left out, not padded: "664 2 1 2" is range 2, back colour off, round corners.
  // Colour 0 is written as -1, and 0x00FF00 as 65280.
  struct Case {
    const char* name;
    std::int32_t range, style, colour, round, back, roundCorner;
    std::int32_t lineStyle, lineColour;
    std::string record;
  } cases[] = {
      {"style and colour, black", 1, 1, 1, 0, 0, 0, 3, 0, "664 1 3 -1 1"},
      {"within the range, colour only, in red", 2, 0, 1, 0, 0, 0, 4, 0x0000FF, "664 2 255 1"},
      {"style only, back colour on", 1, 1, 0, 0, 1, 0, 5, 0, "664 1 5 2"},
      {"round corners changed to round", 2, 0, 0, 1, 0, 1, 1, 0, "664 2 1 2"},
      {"round corners changed to square", 1, 1, 1, 1, 0, 0, 2, 0x00FF00, "664 1 2 65280 1 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control.log.clear();
    CKeisenEditController controller(caret, &control, 5);
    auto* make = dynamic_cast<CKeisenMakeEngine*>(controller.GetEngine());
    ASSERT_NE(make, nullptr);
    make->SetChangeRange(c.range);
    make->SetChangeStyle(c.style);
    make->SetChangeColour(c.colour);
    make->SetChangeRoundCorner(c.round);
    make->SetRoundCorner(c.roundCorner);
    make->SetBackColour(c.back);
    // The current line type is passed back in because the call sets all three settings at once;
    // just the style and colour of the case should differ.
    make->SetLineSettings(make->LineType(), c.lineStyle, c.lineColour);
    caret.location = At(1, 1);
    ASSERT_EQ(controller.Press(false, false, false), 1);
    caret.location = At(3, 5);
    ASSERT_EQ(controller.Move(), 1);
    ASSERT_EQ(controller.Release(false, false, false, 1), 1);
    std::vector<std::string> records;
    // Keeps the records starting with 66 or 44, which drops "endstep", "group" and "end" and
    // leaves the press record 444, then 442 and 664.
    for (const std::string& s : control.log) {
      if (s.starts_with("66") || s.starts_with("44")) records.push_back(s);
    }
    EXPECT_EQ(records, (std::vector<std::string>{"444", "442", c.record}));
  }
  control.log.clear();
  control.pendingError = true;
  CKeisenEditController controller(caret, &control, 5);
  // Called directly, with no operation started, so the pending error is the condition under test
  // and not the course of a drag.
  controller.RecordModify(1, 1, 1);
  EXPECT_TRUE(control.log.empty()) << "nothing while an error waits to be shown";
}

TEST_F(KeisenControllerTest, WhileActiveTheCaretTakesTheLocksAndTheLimits) {
  caret.constraint = 0x20;
  caret.stopLineEdge = false;
  auto engine = std::make_unique<ScriptedEngine>();
  engine->Initialize({});
  ScriptedEngine* e = engine.get();
  CKeisenEditController controller(caret, &control, std::move(engine));
  ASSERT_EQ(controller.Press(false, false, false), 1);
  // The engine is changed behind the controller's back, so nothing reaches the caret until
  // SyncCaret copies it over.
  e->SetWorkFlag(1, 1);  // keep the column
  e->SetLimits({2, 9, -1, 40, 3});
  e->SetUnits(1, 2);
  e->SetStopsAtLineEdge(true);
  controller.SyncCaret();
  // 19 is the constraint during an operation and 8 is added for the kept column, giving 27. The
  // caret's own 0x20 is replaced, not merged.
  EXPECT_EQ(caret.constraint, 19 | 8);
  EXPECT_TRUE(caret.grid.hasBounds);
  EXPECT_EQ(caret.grid.lowLine, 2);
  EXPECT_EQ(caret.grid.highLine, 9);
  // A limit of -1 means free on that side. As the other three are set, the grid still has bounds,
  // and the free side becomes the unbounded value instead of -1.
  EXPECT_EQ(caret.grid.lowColumn, KeisenCaretGrid::kUnboundedLow);
  EXPECT_EQ(caret.grid.highColumn, 40);
  EXPECT_EQ(caret.grid.lineUnit, 2) << "engine unit 1 steps by halves";
  // The units are turned round: engine unit 1 gives a grid unit of 2, and engine unit 2 gives 1.
  EXPECT_EQ(caret.grid.columnUnit, 1);
  EXPECT_TRUE(caret.stopLineEdge) << "the engine's edge flag while the saved one is clear";

  e->SetLimits({});
  controller.SyncCaret();
  EXPECT_FALSE(caret.grid.hasBounds) << "all four free clears the bounds";
}

TEST_F(KeisenControllerTest, LeavingTheModeRestoresLineEdgeAndConstraint) {
  caret.constraint = 0x20 | 0x4 | 0x8;
  caret.stopLineEdge = true;
  {
    CKeisenEditController controller(caret, &control, 3);
    ASSERT_EQ(controller.Press(false, false, false), 1);
    EXPECT_EQ(caret.constraint, 19);
    EXPECT_TRUE(caret.extraColumn) << "operation 3 reaches one more grid column";
    // Changed while the controller exists, so the check after the block can tell a restored value
    // from one that was never touched. The destructor at the end of the block does the restoring,
    // although the operation is still active.
    caret.stopLineEdge = false;
  }
  EXPECT_TRUE(caret.stopLineEdge);
  // The caret had 0x20 | 0x4 | 0x8 = 0x2C before, so this is not a plain restore: 0x20 comes back
  // and the two lower flags do not.
  EXPECT_EQ(caret.constraint, 0x20) << "flags 4 and 8 are cleared";
}

TEST_F(KeisenControllerTest, RefusalsReportTheEngineErrorAndRollBack) {
  auto engine = std::make_unique<ScriptedEngine>();
  engine->Initialize({});
  ScriptedEngine* e = engine.get();
  CKeisenEditController controller(caret, &control, std::move(engine));
  // Engine codes are not shown as they are. Code 5 from the start appears as 0x01011770 and code 9
  // from the end as 0x01011772; the part's code 6 in the next test appears as 0x01011771.
  e->refuseStart = 5;
  EXPECT_EQ(controller.Press(false, false, false), 1);
  EXPECT_EQ(control.log, (std::vector<std::string>{"error " + std::to_string(0x01011770)}));
  control.pendingError = true;
  EXPECT_EQ(controller.Press(false, false, false), 0) << "0 while an error display is pending";
  control.pendingError = false;

  e->refuseStart = 0;
  control.log.clear();
  ASSERT_EQ(controller.Press(false, false, false), 1);
  caret.location = At(0, 3);
  e->refuseEnd = 9;
  EXPECT_EQ(controller.Release(false, false, false, 1), 1);
  // The step is rolled back and the cancel recorded before the error is shown. The first three
  // entries come from the press, which had succeeded.
  EXPECT_EQ(control.log, (std::vector<std::string>{"endstep", "group", "412", "rollback", "cancel",
                                                   "error " + std::to_string(0x01011772)}));
  EXPECT_FALSE(controller.HasOutline());
}

TEST_F(KeisenControllerTest, AFailedApplyRollsTheStepBack) {
  const struct {
    bool havePart;
    std::int32_t partError;
    std::int32_t shown;
  } cases[] = {{true, 6, 0x01011771}, {false, 0, 0x01010001}};
  // In the first case the part sets an error on the engine. In the second there is no part to run,
  // so the general result 0x01010001 is shown, the same one a refused column change gives.
  for (const auto& c : cases) {
    ScriptedControl ctl;
    ctl.havePart = c.havePart;
    ctl.part.refuseWith = c.partError;
    CKeisenEditController controller(caret, &ctl, 1);
    caret.location = At(0, 0);
    ASSERT_EQ(controller.Press(false, false, false), 1);
    caret.location = At(0, 6);
    EXPECT_EQ(controller.Release(false, false, false, 1), 1);
    EXPECT_TRUE(ctl.applied.empty());
    const auto rollback = std::find(ctl.log.begin(), ctl.log.end(), "rollback");
    // Has to stop the test here, since the next line reads the entry after the found one.
    ASSERT_NE(rollback, ctl.log.end());
    EXPECT_EQ(*(rollback + 1), "error " + std::to_string(c.shown));
  }
}

TEST_F(KeisenControllerTest, AnEndOnTheStartAbandonsTheStep) {
  CKeisenEditController controller(caret, &control, 1);
  caret.location = At(5, 5);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  EXPECT_EQ(controller.Release(false, false, false, 1), 1);
  EXPECT_TRUE(control.applied.empty());
  // Here the cancel is recorded before the rollback, the reverse of a refused end, and no error is
  // reported because an empty line is not a failure.
  EXPECT_EQ(control.log, (std::vector<std::string>{"endstep", "group", "412", "cancel", "rollback"}));
  EXPECT_FALSE(controller.IsTracking());
}

// The scripted start sets status flag 42 and the end clears it; an end on
// the start leaves no operation: its undo step goes and the cancel is recorded.
TEST_F(KeisenControllerTest, ScriptedPositionsSetAndClearTheActiveFlagAndAnEmptyOperationIsDropped) {
  CKeisenEditController controller(caret, &control, 1);
  caret.location = At(2, 2);
  ASSERT_EQ(controller.SetStartPosition(0, 0, 0, 0), 1);
  EXPECT_TRUE(control.HasFlag(42));
  caret.location = At(2, 6);
  ASSERT_EQ(controller.SetEndPosition(0, 0, 0, 0), 1);
  EXPECT_FALSE(control.HasFlag(42));
  EXPECT_EQ(std::count(control.log.begin(), control.log.end(), "rollback"), 0) << "a line to draw";

  CKeisenEditController empty(caret, &control, 1);
  caret.location = At(4, 4);
  ASSERT_EQ(empty.SetStartPosition(0, 0, 0, 0), 1);
  ASSERT_TRUE(control.HasFlag(42));
  // Drops what the start wrote, so the comparison covers the end alone. The flag was checked just
  // before to show that it is the end that clears it.
  control.log.clear();
  ASSERT_EQ(empty.SetEndPosition(0, 0, 0, 0), 1);
  EXPECT_EQ(control.log, (std::vector<std::string>{"rollback", "cancel"}));
  EXPECT_FALSE(control.HasFlag(42));
  EXPECT_FALSE(empty.IsTracking());
}

// The last line drawn again at the caret is recorded as 390 with five
// integers: the result, the caret's line and column (1-based), 1 without a
// column offset and 2 without a half cell. A modifying kind (10 and up) has
// nothing to repeat: nothing is drawn or recorded.
TEST_F(KeisenControllerTest, ARepeatIsRecordedWithFiveIntegersAndAModifyingKindRepeatsNothing) {
  CKeisenEditController controller(caret, &control, 1);
  caret.location = At(3, 2);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  caret.location = At(3, 8);
  // A finished line has to exist first, as it is what Repeat draws again; it accounts for the
  // first of the two applied entries.
  ASSERT_EQ(controller.Release(false, false, false, 1), 1);
  ASSERT_EQ(control.applied.size(), 1u);
  control.log.clear();
  caret.location = At(5, 2);
  ASSERT_EQ(controller.Repeat(), 1);
  EXPECT_EQ(control.applied.size(), 2u);
  EXPECT_NE(std::find(control.log.begin(), control.log.end(), "390 1 6 3 1 2"), control.log.end());

  CKeisenEditController modify(caret, &control, 10);
  ASSERT_EQ(modify.OperationKind(), 10);
  control.log.clear();
  EXPECT_EQ(modify.Repeat(), 0);
  EXPECT_TRUE(control.log.empty());
  EXPECT_EQ(control.applied.size(), 2u);
}

// The control's step at the caret: a started line ends there as a pointer
// release ends it and the next starts there; nothing under way starts one;
// a refused end stops the step (shown, no new start); the modifying kinds
// take no step at all.
TEST_F(KeisenControllerTest, TheStepAtTheCaretEndsTheLineThereAndStartsTheNext) {
  const struct {
    const char* name;
    int requested;
    bool started;
    std::int32_t refuseEnd;
    int answer;
    std::size_t applied;
    bool activeAfter;
  } cases[] = {
      {"a started line", 1, true, 0, 1, 1, true},
      {"nothing under way", 1, false, 0, 1, 0, true},
      {"a refused end", 1, true, 9, 1, 0, false},
      {"the row modifier", CKeisenEditController::kModifyRows, false, 0, 0, 0, false},
      {"the column modifier", CKeisenEditController::kModifyColumns, false, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedControl ctl;
    std::unique_ptr<CKeisenEditController> controller;
    ScriptedEngine* scripted = nullptr;
    // Drawing cases need an engine that can refuse its end, so they bring a scripted one; the
    // modifying cases are built from their number. The scripted pointer does not own the engine,
    // which lives as long as the controller holds it.
    if (c.requested < CKeisenEditController::kModifyRows) {
      auto engine = std::make_unique<ScriptedEngine>();
      engine->Initialize({});
      scripted = engine.get();
      controller = std::make_unique<CKeisenEditController>(caret, &ctl, std::move(engine));
    } else {
      controller = std::make_unique<CKeisenEditController>(caret, &ctl, c.requested);
    }
    caret.location = At(2, 1);
    if (c.started) {
      ASSERT_EQ(controller->Press(false, false, false), 1);
    }
    // Set after the press, so the line starts normally and the refusal hits the end made by
    // Continue.
    if (scripted) scripted->refuseEnd = c.refuseEnd;
    caret.location = At(2, 5);
    ctl.log.clear();
    EXPECT_EQ(controller->Continue(), c.answer);
    EXPECT_EQ(ctl.applied.size(), c.applied);
    EXPECT_EQ(controller->IsActive(), c.activeAfter);
    if (c.refuseEnd == 0) {
      EXPECT_EQ(ctl.HasFlag(42), c.activeAfter);
    }
    if (c.activeAfter) {
      ASSERT_NE(controller->GetEngine(), nullptr);
      EXPECT_EQ(controller->GetEngine()->GetStart().column, 5) << "the next line starts at the caret";
    }
    if (c.refuseEnd != 0) {
      EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), "rollback"), ctl.log.end());
      // rfind with position 0 tests for the prefix "error". Exactly one match shows that the
      // refused end is reported once and that no second error follows from an attempt to start
      // again.
      EXPECT_EQ(std::count_if(ctl.log.begin(), ctl.log.end(), [](const std::string& e) { return e.rfind("error", 0) == 0; }),
                1);
    }
    if (c.answer == 0) {
      EXPECT_TRUE(ctl.log.empty()) << "nothing asked of anyone";
    }
  }
}

TEST_F(KeisenControllerTest, BendPointsOfALineAreRecordedWithTheirIndex) {
  CKeisenEditController controller(caret, &control, 1);
  caret.location = At(1, 1);
  ASSERT_EQ(controller.Press(false, false, false), 1);
  caret.location = At(1, 4);
  // The same call adds a bend or takes it away. The first one at column 4 is recorded with index
  // 0; repeating it at the same place finds that bend, removes it and records -1, and both answer
  // 1.
  EXPECT_EQ(controller.AddPoint(0), 1);
  EXPECT_EQ(control.log.back(), "411 1 0");
  EXPECT_EQ(controller.AddPoint(0), 1);
  EXPECT_EQ(control.log.back(), "411 1 -1") << "the second toggle removes it";
}

TEST_F(KeisenControllerTest, PositionMembersPassTheFlagAndWithoutAnEngineEverythingAnswersZero) {
  CKeisenEditController controller(caret, &control, 1);
  EXPECT_TRUE(controller.SetLinePosition(true));
  EXPECT_EQ(controller.GetEngine()->LinePosition(), 1);
  EXPECT_TRUE(controller.SetColumnPosition(false));
  EXPECT_EQ(controller.GetEngine()->ColumnPosition(), 0);

  // A null engine is accepted by the constructor, so the controller's members have to check for
  // one: they answer 0 or false instead of reaching through the pointer.
  CKeisenEditController none(caret, &control, std::unique_ptr<CKeisenEngine>{});
  EXPECT_FALSE(none.Valid());
  EXPECT_EQ(none.Press(false, false, false), 0);
  EXPECT_EQ(none.Move(), 0);
  EXPECT_EQ(none.Release(false, false, false, 1), 0);
  EXPECT_FALSE(none.SetLinePosition(true));
}

}  // namespace
}  // namespace mavo::ovmavo
