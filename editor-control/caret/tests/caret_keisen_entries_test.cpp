// The caret's ruled-line grid moves and its press and release with a one-shot pen.

#include "editor-control/caret/caret_keisen_entries.h"

#include "editor-control/caret/edit_caret.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Every line holds 10 columns (grid length 20); lines 0-9 exist.
std::int32_t TenColumns(std::int32_t line) { return line >= 0 && line < 10 ? 20 : -1; }

// A place on a line is counted in half columns from 1, so its number is 2 * column + halfCell + 1.
// Column 3, second half, is place 8; one half step gives 9, which is column 4, first half.
// TenColumns's grid length of 20 is therefore column 9, second half.
TEST(KeisenGridMoves, RightStepsByHalvesOrWholeColumns) {
  const struct {
    int unit;
    std::int32_t column, half;
    int v6, kind;
    std::int32_t toColumn, toHalf;
  } cases[] = {
      {2, 3, 0, 0, 1, 3, 1},  // first half to the second half of the same column
      {2, 3, 1, 0, 1, 4, 0},  // second half to the first of the next column
      {1, 3, 1, 0, 1, 4, 1},  // whole cells keep the half
      {1, 3, 1, 1, 1, 5, 1},  // V6 mode on a second half: two columns
      {1, 3, 1, 1, 4, 4, 1},  // ... one for operation 4
  };
  for (const auto& c : cases) {
    // A fresh caret for each case keeps the status and position of one move from reaching the
    // next.
    KeisenGridCaret caret;
    caret.grid.columnUnit = c.unit;
    caret.location.column = c.column;
    caret.location.halfCell = c.half;
    // V6 mode only changes the step together with the half: from place 8 the move goes four places
    // to 12 (column 5, second half), while operation 4 goes the usual two to 10.
    caret.v6Mode = c.v6;
    caret.operationKind = c.kind;
    ASSERT_EQ(KeisenGridRight(caret, TenColumns), 1);
    EXPECT_EQ(caret.location.column, c.toColumn) << c.unit << "/" << c.column << "/" << c.half;
    EXPECT_EQ(caret.location.halfCell, c.toHalf) << c.unit << "/" << c.column << "/" << c.half;
  }
}

// Two statuses tell refused moves apart: 100 when a bound alone stops the move, 101 when the
// constraint for that direction is set as well. A refused move must leave the location as it was.
TEST(KeisenGridMoves, AMoveBeyondTheBoundsFailsWithStatus100) {
  KeisenGridCaret caret;
  caret.grid.hasBounds = true;
  caret.grid.highColumn = 9;  // grid index 9: column 4, first half
  caret.grid.highLine = 2;
  caret.location.line = 2;
  caret.location.column = 4;
  caret.location.halfCell = 0;
  caret.stopLineEdge = true;
  EXPECT_EQ(KeisenGridRight(caret, TenColumns), 0);
  EXPECT_EQ(caret.status, 100);
  EXPECT_EQ(caret.location.column, 4);
  // The caret is at place 9, which is also highColumn. The extra column raises the limit to 10, so
  // one half step now fits and the caret ends on column 4, second half.
  caret.extraColumn = true;  // one more grid column with state bit 15
  EXPECT_EQ(KeisenGridRight(caret, TenColumns), 1);

  // Cleared so that the 101 below can only come from the next call. The caret stands at place 10
  // with the extra column still on, so a step to 11 is over the limit again.
  caret.status = 0;
  caret.constraint = CKeisenEditController::kKeepColumn;
  EXPECT_EQ(KeisenGridRight(caret, TenColumns), 0);
  EXPECT_EQ(caret.status, 101) << "while the constraint keeps the column";

  caret.grid.lineUnit = 1;
  caret.constraint = 0;
  EXPECT_EQ(KeisenGridDown(caret, TenColumns), 0) << "line 3 passes the highest line";
  EXPECT_EQ(caret.status, 100);
  caret.constraint = CKeisenEditController::kKeepLine;
  EXPECT_EQ(KeisenGridDown(caret, TenColumns), 0);
  EXPECT_EQ(caret.status, 101);
}

TEST(KeisenGridMoves, PastTheLineEndTheMoveGoesOnOnTheNextLineUnlessStopped) {
  KeisenGridCaret caret;
  caret.location.line = 1;
  caret.location.column = 9;
  caret.location.halfCell = 1;
  ASSERT_EQ(KeisenGridRight(caret, TenColumns), 1);
  EXPECT_EQ(caret.location.line, 2);
  EXPECT_EQ(caret.location.column, 0);
  caret.location.column = 9;
  caret.location.halfCell = 1;
  caret.stayOnLine = true;
  EXPECT_EQ(KeisenGridRight(caret, TenColumns), 0);
}

TEST(KeisenGridMoves, DownByHalfLinesOrWholeLines) {
  KeisenGridCaret caret;
  caret.location.line = 4;
  ASSERT_EQ(KeisenGridDown(caret, TenColumns), 1);
  EXPECT_EQ(caret.location.line, 4);
  EXPECT_EQ(caret.location.columnOffset, 1) << "the lower half of the same line";
  ASSERT_EQ(KeisenGridDown(caret, TenColumns), 1);
  EXPECT_EQ(caret.location.line, 5);
  EXPECT_EQ(caret.location.columnOffset, 0);
  caret.grid.lineUnit = 1;
  caret.location.columnOffset = 1;
  ASSERT_EQ(KeisenGridDown(caret, TenColumns), 1);
  EXPECT_EQ(caret.location.line, 6);
  EXPECT_EQ(caret.location.columnOffset, 1) << "whole lines keep the half";
  caret.location.line = 9;
  EXPECT_EQ(KeisenGridDown(caret, TenColumns), 0) << "no line 10";
}

// The same place numbers run backwards: from place 8, V6 mode goes back four to 4, which is column
// 1, second half. The operation that keeps the single column is 5 here, where it is 4 for the move
// right.
TEST(KeisenGridMoves, LeftAndUpMirrorRightAndDown) {
  const struct {
    int unit;
    std::int32_t column, half;
    int v6, kind;
    std::int32_t toColumn, toHalf;
  } cases[] = {
      {2, 3, 1, 0, 1, 3, 0},  // second half to the first half of the same column
      {2, 3, 0, 0, 1, 2, 1},  // first half to the second of the column before
      {1, 3, 1, 0, 1, 2, 1},  // whole cells keep the half
      {1, 3, 1, 1, 1, 1, 1},  // V6 mode on a second half: two columns
      {1, 3, 1, 1, 5, 2, 1},  // ... one for operation 5
  };
  for (const auto& c : cases) {
    KeisenGridCaret caret;
    // A line in the middle of the text, so a move that wrongly changed line would find one and
    // show up in the line check.
    caret.location.line = 4;
    caret.grid.columnUnit = c.unit;
    caret.location.column = c.column;
    caret.location.halfCell = c.half;
    caret.v6Mode = c.v6;
    caret.operationKind = c.kind;
    ASSERT_EQ(KeisenGridLeft(caret, TenColumns), 1);
    EXPECT_EQ(caret.location.line, 4);
    EXPECT_EQ(caret.location.column, c.toColumn) << c.unit << "/" << c.column << "/" << c.half;
    EXPECT_EQ(caret.location.halfCell, c.toHalf) << c.unit << "/" << c.column << "/" << c.half;
  }

  // Before the line's first place the move goes on at the end of the line above.
  KeisenGridCaret caret;
  caret.location.line = 4;
  caret.location.column = 0;
  caret.location.halfCell = 0;
  ASSERT_EQ(KeisenGridLeft(caret, TenColumns), 1);
  EXPECT_EQ(caret.location.line, 3);
  EXPECT_EQ(caret.location.column, 9);
  EXPECT_EQ(caret.location.halfCell, 1);
  caret.location.column = 0;
  caret.location.halfCell = 0;
  caret.stopLineEdge = true;
  EXPECT_EQ(KeisenGridLeft(caret, TenColumns), 0);
  EXPECT_EQ(caret.status, 100);
  EXPECT_EQ(caret.location.line, 3);
  // The lowest grid column bounds the move as the line's start does.
  caret.stopLineEdge = false;
  // Place 7 is both the caret's place and the lowest allowed, so a half step to 6 falls below it.
  // The line itself still has six places to the left, which leaves the bound as the only obstacle.
  caret.grid.hasBounds = true;
  caret.grid.lowColumn = 7;  // column 3, first half
  caret.grid.lowLine = 3;
  caret.location.column = 3;
  caret.location.halfCell = 0;
  caret.constraint = CKeisenEditController::kKeepColumn;
  EXPECT_EQ(KeisenGridLeft(caret, TenColumns), 0);
  EXPECT_EQ(caret.status, 101) << "while the constraint keeps the column";
  EXPECT_EQ(caret.location.column, 3);

  // Up: the upper half, then the lower half of the line above; never above the lowest line.
  KeisenGridCaret up;
  up.location.line = 4;
  up.location.columnOffset = 1;
  ASSERT_EQ(KeisenGridUp(up, TenColumns), 1);
  EXPECT_EQ(up.location.line, 4);
  EXPECT_EQ(up.location.columnOffset, 0);
  ASSERT_EQ(KeisenGridUp(up, TenColumns), 1);
  EXPECT_EQ(up.location.line, 3);
  EXPECT_EQ(up.location.columnOffset, 1);
  up.grid.lineUnit = 1;
  up.location.columnOffset = 0;
  ASSERT_EQ(KeisenGridUp(up, TenColumns), 1);
  EXPECT_EQ(up.location.line, 2);
  EXPECT_EQ(up.location.columnOffset, 0) << "whole lines keep the half";
  up.grid.lowLine = 2;
  EXPECT_EQ(KeisenGridUp(up, TenColumns), 0);
  EXPECT_EQ(up.status, 100);
  up.location.line = 0;
  // With the lower bound lifted, the refusal must come from the text: the step would lead to line
  // -1, for which TenColumns answers -1.
  up.grid.lowLine = KeisenCaretGrid::kUnboundedLow;
  EXPECT_EQ(KeisenGridUp(up, TenColumns), 0) << "no line above the first";
}

// Keeps the caret's state in plain fields, so a test can move the caret between press and release
// by writing to location. The display calls do nothing and the yes-or-no questions answer true.
struct MinimalCaret : KeisenCaretSide {
  CEditLocation location;
  std::uint16_t constraint = 0;
  bool edge = false;
  CEditLocation GetLocation() override { return location; }
  void PlaceOnGrid(const CEditLocation& at) override { location = at; }
  std::uint16_t GetConstraint() override { return constraint; }
  void SetConstraint(std::uint16_t f) override { constraint = f; }
  bool GetStopLineEdge() override { return edge; }
  void SetStopLineEdge(bool on) override { edge = on; }
  void SetExtraGridColumn(bool) override {}
  void SetGrid(const KeisenCaretGrid&) override {}
  void Redisplay() override {}
  void HideMark() override {}
  void ShowMark() override {}
  bool IsDraftScreen() override { return true; }
  // Maps the grid index straight to the horizontal coordinate and ignores the line, so points
  // differ only along the grid.
  bool GridPagePoint(const CEditLocation&, std::int32_t g, std::int32_t, Point& out) override {
    out = {g, 0};
    return true;
  }
  bool DrawRubberBand() override { return true; }
  int FinishOperation(int) override { return 1; }
  void FollowUpRelease() override {}
  bool AllowsBracePoint() override { return true; }
  void SetStartOption(int) override {}
};

// Plays the host for KeisenPress and KeisenRelease and logs the calls whose order or absence the
// tests check.
struct PenHost : KeisenPenHost {
  int pen = 0;
  int caretMode = 1;
  int functionMode = 1;
  int startOption = 1;
  // Declared before the controller that is built on it: members are destroyed in reverse order, so
  // the controller goes first.
  MinimalCaret caret;
  std::unique_ptr<CKeisenEditController> controller;
  std::vector<std::string> log;

  int GetPen() override { return pen; }
  void ResetPen() override { pen = 0; }
  int GetCaretMode() override { return caretMode; }
  void CancelRanges() override { log.push_back("cancel"); }
  void SetStartOption(int option) override { startOption = option; }
  // Any mode change drops the old controller, and only mode 2 builds a new one. startOption is
  // read at that moment, so a pen's option has to be set before the mode is changed.
  bool SetFunctionMode(int mode) override {
    functionMode = mode;
    caretMode = mode == 2 ? 2 : 1;
    controller.reset();
    if (mode == 2) controller = std::make_unique<CKeisenEditController>(caret, nullptr, startOption);
    log.push_back("mode " + std::to_string(mode));
    return true;
  }
  CKeisenEditController* GetController() override { return controller.get(); }
  std::int32_t SettingStyle() override { return 6; }
  std::int32_t SettingColour() override { return 0x00FF00; }
  std::int32_t SettingLinePosition() override { return 0; }
  std::int32_t SettingColumnPosition() override { return 1; }
  void RedisplayCaret() override { log.push_back("redisplay"); }
  void RefreshBars() override { log.push_back("bars"); }
  void ClearStatusFlag(std::uint32_t n) override { log.push_back("clear " + std::to_string(n)); }
  void FollowUpOperationTwo() override { log.push_back("follow-up"); }
};

TEST(KeisenPen, AOneShotPenDrawsOneOperationAndReturnsToTextEditing) {
  const struct {
    int pen;
    int option;
    int executionMode;
  } cases[] = {{1, 2, 1}, {2, 2, 2}, {3, 1, 1}, {4, 5, 2}};
  for (const auto& c : cases) {
    PenHost host;
    host.pen = c.pen;
    host.caret.location.line = 2;
    host.caret.location.column = 1;
    ASSERT_EQ(KeisenPress(host, 0), 1) << c.pen;
    EXPECT_EQ(host.functionMode, 2);
    EXPECT_EQ(host.startOption, c.option) << c.pen;
    ASSERT_NE(host.controller, nullptr);
    // The engine belongs to the controller, which the release destroys, so the pointer is used
    // only before that.
    auto* engine = dynamic_cast<CKeisenMakeEngine*>(host.controller->GetEngine());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->ExecutionMode(), c.executionMode) << c.pen;
    EXPECT_EQ(engine->LineStyle(), 6);
    EXPECT_EQ(engine->LineColour(), 0x00FF00);
    EXPECT_EQ(engine->LinePosition(), 0) << "the centre passes a clear flag";
    EXPECT_EQ(engine->ColumnPosition(), 1);
    EXPECT_TRUE(host.controller->IsActive());

    // Moves the caret from column 1 to 6 between press and release, so that the operation has an
    // extent.
    host.caret.location.column = 6;
    host.log.clear();
    EXPECT_EQ(KeisenRelease(host, 1, 0), 1);
    EXPECT_EQ(host.functionMode, 1) << c.pen;
    EXPECT_EQ(host.pen, 0);
    EXPECT_EQ(host.controller, nullptr);
    // Compares just the last four entries, in order; whatever the release logs before them is left
    // open. The log was cleared after the press, so they all stem from the release.
    const std::vector<std::string> tail(host.log.end() - 4, host.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"mode 1", "redisplay", "bars", "clear 1"})) << c.pen;
  }
}

TEST(KeisenPen, WithoutAPenThePressOnlyReachesAnExistingController) {
  PenHost host;
  EXPECT_EQ(KeisenPress(host, 0), 0) << "no controller in text editing";
  EXPECT_TRUE(host.log.empty());
  // Enters mode 2 by hand, which builds a controller without a pen. The log is then emptied of the
  // "mode 2" entry, so the check at the end covers the press and release alone.
  ASSERT_TRUE(host.SetFunctionMode(2));
  host.log.clear();
  EXPECT_EQ(KeisenPress(host, kKeisenModifierFlag1), 1);
  host.caret.location.column = 3;
  EXPECT_EQ(KeisenRelease(host, 1, 0), 1);
  EXPECT_EQ(host.functionMode, 2) << "without a pen the mode stays";
  EXPECT_TRUE(host.log.empty());
}

TEST(KeisenPen, TheCaretMakesItsControllerForItsRememberedOperationAndGetsItsFlagsBack) {
  CEditCaret caret;
  ASSERT_EQ(caret.SetMode(1), 1);
  caret.KeisenState().startOption = 3;
  // Two constraint bits are set before the mode change to show which survives: during the
  // operation the value is 19, with neither bit in it, and afterwards 0x20 returns but 0x4 does
  // not.
  caret.SetConstraint(0x20 | 0x4);
  caret.SetStateBits(CCaretKeisenSide::kStopLineEdge, true);
  ASSERT_EQ(caret.SetMode(2), 1);
  CKeisenEditController* controller = caret.GetKeisenController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->OperationKind(), 3);
  ASSERT_EQ(controller->Press(false, false, false), 1);
  EXPECT_EQ(caret.Constraint(), 19);
  EXPECT_NE(caret.StateWord() & CCaretKeisenSide::kExtraGridColumn, 0u) << "operation 3 reaches one more column";
  // Cleared while the controller is at work, so the set flag found after the return to mode 1 must
  // have been restored and not merely left alone.
  caret.SetStateBits(CCaretKeisenSide::kStopLineEdge, false);
  ASSERT_EQ(caret.SetMode(1), 1);
  EXPECT_EQ(caret.GetKeisenController(), nullptr);
  EXPECT_EQ(caret.Constraint(), 0x20);
  EXPECT_NE(caret.StateWord() & CCaretKeisenSide::kStopLineEdge, 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
