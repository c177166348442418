// How far a tab reaches on a laid-out line, and the tabs of a wrapped span
// turned into blanks: a stop nearer than 10 counts the one after it, and a
// tab whose distance is under half a character leaves no blank at all.

#include <gtest/gtest.h>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/elements/tab_distance.h"

namespace mavo::ovmavo::testing {
namespace {

// "ab", a tab, "c": the tab stands after two half-width characters, at 370.
class TabDistanceTest : public EditEngineFixture {
 protected:
  static constexpr std::int32_t kTabX = 370;

  void Lay(std::int32_t interval) {
    doc().TabPairKind = 1;  // hundredths of a millimetre
    doc().TabPairValue = interval;
    ASSERT_NO_FATAL_FAILURE(Build(u"ab\tc"));
    text = std::make_unique<CEditText>(engine);
    ASSERT_EQ(text->SetLine(0), 0);
    column = text->FindColumnOfPosition(2, false, false);
    ASSERT_GE(column, 0);
    ASSERT_EQ(text->Lines().ColumnX(0, column), kTabX);
  }

  std::unique_ptr<CEditText> text;
  std::int32_t column = -1;
};

TEST_F(TabDistanceTest, AStopNearerThanTenCountsTheOneAfterIt) {
  const struct {
    std::int32_t interval, distance;
  } cases[] = {
      {400, 30},   // 30 away: taken
      {375, 380},  // 5 away: the stop after it, at 750
      {380, 10},   // 10 away: taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Lay(c.interval));
    std::int32_t distance = -1;
    ASSERT_TRUE(tab_distance::ToNextStop(*engine, *text, 0, column, distance));
    EXPECT_EQ(distance, c.distance);
  }
}

TEST_F(TabDistanceTest, TheDistanceNeverRunsPastTheEndOfTheTextBody) {
  host.areaWidth = kTabX + 100;
  ASSERT_NO_FATAL_FAILURE(Lay(2000));
  std::int32_t distance = -1;
  ASSERT_TRUE(tab_distance::ToNextStop(*engine, *text, 0, column, distance));
  EXPECT_EQ(distance, 100);
}

TEST_F(TabDistanceTest, ATabThatReachesLessThanHalfACharacterLeavesNoBlank) {
  // The body ends 30 after the tab: not half of a 370 pitch.
  host.areaWidth = kTabX + 30;
  ASSERT_NO_FATAL_FAILURE(Lay(2000));
  std::int32_t growth = 0;
  ASSERT_TRUE(tab_distance::ExpandTabs(*engine, *text, 0, 4, growth));
  EXPECT_EQ(growth, -1);
  EXPECT_EQ(Text(), u"abc");
}

TEST_F(TabDistanceTest, ATabBecomesTheBlanksThatFillItsDistanceRounded) {
  // 1110 to the stop at 1480: three pitches of 370.
  ASSERT_NO_FATAL_FAILURE(Lay(1480));
  std::int32_t growth = 0;
  ASSERT_TRUE(tab_distance::ExpandTabs(*engine, *text, 0, 4, growth));
  EXPECT_EQ(growth, 2);
  EXPECT_EQ(Text(), u"ab   c");
}

}  // namespace
}  // namespace mavo::ovmavo::testing
