// The ruled-line edit engine's states, workers and error results.

#include "editor-control/rulelines/keisen_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/rulelines/keisen_automation.h"
#include "editor-control/rulelines/keisen_commands.h"

namespace mavo::ovmavo {
namespace {

KeisenLocation At(std::int32_t line, std::int32_t column, std::int32_t half = 0) {
  KeisenLocation l;
  l.part = 1;
  l.line = line;
  l.column = column;
  l.columnHalf = half;
  return l;
}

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
  ASSERT_EQ(engine.SetCurrent(At(2, 7), false), 1);
  ASSERT_EQ(engine.SetEnd(At(2, 9), 0, 0, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
  std::vector<KeisenLocation> points;
  ASSERT_TRUE(engine.GetStartEndList(points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].column, 3);
  EXPECT_EQ(points[1].column, 9);
  engine.ResetPositions();
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);
  ASSERT_TRUE(engine.GetStartEndList(points));
  EXPECT_TRUE(points.empty()) << "no list in state 1";
}

TEST(KeisenEngine, AnEndOnTheStartCollapsesExceptWhenChangingLines) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.SetEnd(At(1, 1), 0, 0, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kNoStart);

  engine.SwitchOperation(CKeisenEngine::kChangeLines);
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  EXPECT_EQ(engine.SetEnd(At(1, 1), 0, 0, 0, 0), 1);
  EXPECT_EQ(engine.GetState(), CKeisenEngine::kEndSet);
}

TEST(KeisenEngine, PartitionsToggleAndJoinTheFeedbackPoints) {
  CKeisenMakeEngine engine;
  engine.Initialize(At(0, 0));
  EXPECT_EQ(engine.TogglePoint(At(1, 2), 0), 0) << "no point without a start";
  ASSERT_EQ(engine.SetStart(At(1, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetCurrent(At(1, 8), false), 1);
  ASSERT_EQ(engine.TogglePoint(At(1, 4), 0), 1);
  std::vector<KeisenLocation> points;
  ASSERT_TRUE(engine.GetFeedbackPoints(points));
  EXPECT_EQ(points.size(), 3u);
  ASSERT_EQ(engine.TogglePoint(At(1, 4), 0), 1);
  EXPECT_TRUE(engine.Partitions().empty()) << "twice at one place leaves the list as it was";
}

TEST(KeisenEngine, PositionSettersMoveTheCurrentLocationOnlyOutsideStateOne) {
  CKeisenModifyEngine engine;
  engine.Initialize(At(3, 3));
  EXPECT_EQ(engine.GetOperation(), CKeisenEngine::kRows);
  EXPECT_EQ(engine.ExecutionMode(), 3);
  ASSERT_EQ(engine.SetColumnPosition(1), 1);
  EXPECT_EQ(engine.GetCurrent().columnHalf, 0);
  ASSERT_EQ(engine.SetStart(At(3, 3), 0, 0, 0, 1), 1);
  ASSERT_EQ(engine.SetLinePosition(1), 1);
  EXPECT_EQ(engine.GetCurrent().lineHalf, 1);
  EXPECT_EQ(engine.LinePosition(), 1);
}

TEST(KeisenEngine, ErrorCodesTurnIntoResultCodes) {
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
  EXPECT_EQ(part.RunEngineOperation(engine), 0);
  EXPECT_EQ(engine.GetErrorCode(), CKeisenEngine::kErrorGeneral);
  EXPECT_EQ(part.LastError(), CKeisenEngine::kErrorGeneral);
}

TEST(KeisenEngine, TheStretchWorkerReportsItsFailureAsAMessage) {
  CKeisenStretch stretch;
  EXPECT_EQ(stretch.GetMessageId(), 0) << "nothing before a failure";
  EXPECT_EQ(stretch.StretchLeft(At(0, 0)), 0);
  EXPECT_EQ(stretch.GetMessageId(), 0x01010001);
}

}  // namespace
}  // namespace mavo::ovmavo
