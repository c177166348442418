// The frame unit's handles: hit codes and corner numbers of the handle bits,
// their points on a rectangle, the turn of the active handle and when it may
// turn, and the state a fresh unit starts in.

#include <gtest/gtest.h>

#include "editor-control/caret/frame_unit.h"

namespace mavo::ovmavo {
namespace {

// Handles are single bits from 1 to 128, hit codes run from 4 to 11 and corners from 1 to 8. The
// conversions are checked in both directions, so a new handle needs an entry in each of them.
TEST(FrameUnitTest, EachHandleHasItsHitCodeCornerAndPoint) {
  // The sides are odd, 601 by 401, so the middle points show the rounding: (1000 + 1601) / 2 gives
  // 1300 and (2000 + 2401) / 2 gives 2200.
  const PageRect r{1000, 2000, 1601, 2401};
  const struct {
    int bit, hitCode, corner;
    PagePoint point;
  } cases[] = {
      {1, 4, 4, {1000, 2200}},   {2, 5, 6, {1300, 2000}},   {4, 6, 8, {1601, 2200}},  {8, 7, 2, {1300, 2401}},
      {16, 8, 5, {1000, 2000}},  {32, 9, 7, {1601, 2000}},  {64, 10, 3, {1000, 2401}}, {128, 11, 1, {1601, 2401}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFrameUnit::HitCodeOfHandle(c.bit), c.hitCode) << c.bit;
    EXPECT_EQ(CFrameUnit::HandleOfHitCode(c.hitCode), c.bit) << c.bit;
    EXPECT_EQ(CFrameUnit::CornerOfHandle(c.bit), c.corner) << c.bit;
    EXPECT_EQ(CFrameUnit::HandleOfCorner(c.corner), c.bit) << c.bit;
    EXPECT_EQ(CFrameUnit::HandlePoint(r, c.bit), c.point) << c.bit;
    // The corners given the other way round make the same rectangle.
    EXPECT_EQ(CFrameUnit::HandlePoint({r.right, r.bottom, r.left, r.top}, c.bit), c.point) << c.bit;
  }
  // 3 and 9 have two bits set and 256 lies past the last handle; none of them names a single
  // handle, so the answer is 0.
  for (int none : {0, 3, 9, 256}) EXPECT_EQ(CFrameUnit::CornerOfHandle(none), 0) << none;
  for (int none : {0, 9}) EXPECT_EQ(CFrameUnit::HandleOfCorner(none), 0) << none;
  for (int code : {0, 1, 3, 12}) EXPECT_EQ(CFrameUnit::HandleOfHitCode(code), 0) << code;
}

// Direction 0 goes one corner number up, with 8 wrapping to 1, and direction 1 goes one down:
// handle 8 is corner 2 and turns back to 128, corner 1. A value that is not a single handle starts
// over at 128 in either direction.
TEST(FrameUnitTest, TheActiveHandleTurnsRoundTheRectangle) {
  const struct {
    int from, direction, to;
  } cases[] = {
      {128, 0, 8}, {8, 0, 64}, {64, 0, 1}, {1, 0, 16}, {16, 0, 2}, {2, 0, 32}, {32, 0, 4}, {4, 0, 128},
      {8, 1, 128}, {16, 1, 1}, {0, 0, 128}, {3, 1, 128}, {256, 0, 128},
  };
  for (const auto& c : cases) EXPECT_EQ(CFrameUnit::NextHandle(c.from, c.direction), c.to) << c.from;
}

TEST(FrameUnitTest, AFreshUnitHoldsTheBottomLeftHandleAndTurnsItOnlyWhileWaiting) {
  CFrameUnit unit;
  EXPECT_EQ(unit.GetActiveHandle(), 64);
  EXPECT_EQ(CFrameUnit::CornerOfHandle(unit.GetActiveHandle()), 3);
  EXPECT_EQ(unit.GetState(), CFrameUnit::kIdle);
  EXPECT_EQ(unit.GetOperation(), CFrameUnit::kNone);
  const struct {
    int state, operation, turns;
  } cases[] = {
      {CFrameUnit::kPointerEdit, CFrameUnit::kPending, 1}, {CFrameUnit::kPointerEdit, CFrameUnit::kMove, 0},
      {CFrameUnit::kOperation, CFrameUnit::kResize, 1},    {CFrameUnit::kOperation, CFrameUnit::kZoom, 1},
      {CFrameUnit::kOperation, CFrameUnit::kMove, 0},      {CFrameUnit::kPointSelect, CFrameUnit::kPending, 0},
  };
  for (const auto& c : cases) {
    // Set again for each case, because a case that turned leaves the handle at 8.
    unit.SetActiveHandle(128);
    unit.SetState(c.state);
    unit.SetOperation(c.operation);
    EXPECT_EQ(unit.RotateActiveHandle(0), c.turns) << c.state << "/" << c.operation;
    EXPECT_EQ(unit.GetActiveHandle(), c.turns ? 8 : 128) << c.state << "/" << c.operation;
  }
}

TEST(FrameUnitTest, WithoutAFrameControllerNothingBegins) {
  CFrameUnit unit;
  unit.SetOperation(CFrameUnit::kMove);
  // Enter answers 1 even without a controller; it is Begin that refuses, and the unit stays
  // inactive.
  EXPECT_EQ(unit.Enter(CFrameUnit::kOperation), 1);
  EXPECT_EQ(unit.Begin({100, 100}, 0, false, false, false), 0);
  EXPECT_FALSE(unit.IsActive());
  EXPECT_EQ(unit.Reflect(false, false, false), 0);
  unit.SetState(CFrameUnit::kPointSelect);
  EXPECT_EQ(unit.Begin({100, 100}, 0, false, false, false), 1) << "point selection has nothing to begin";
}

// Pages follow each other downwards, or from right to left in vertical writing, and a step turns
// the page along that axis alone. Valid coordinates run from 0 to size - 1, so y 29700 is already
// off the page. The overshoot is dropped: y -300 on page 1 lands on 29699 of page 0, not 29400.
// The other coordinate is held to the page landed on, as with x 25000, which becomes 20999 on page
// 2.
TEST(FrameUnitTest, AKeyStepOffThePageLandsOnTheNextOrStays) {
  // Three pages of 21000 x 29700, the middle one wider.
  const auto size = [](std::int32_t page) { return page == 1 ? PagePoint{30000, 29700} : PagePoint{21000, 29700}; };
  const struct {
    const char* name;
    bool vertical;
    PagePoint point;
    std::int32_t page;
    PagePoint wantPoint;
    std::int32_t wantPage;
  } cases[] = {
      {"off the bottom", false, {500, 29700}, 0, {500, 0}, 1},
      {"off the top of page 0", false, {500, -300}, 0, {500, 0}, 0},
      {"off the top of page 1", false, {500, -300}, 1, {500, 29699}, 0},
      {"off the bottom of the last page", false, {500, 29800}, 2, {500, 29699}, 2},
      {"off the right side", false, {25000, 100}, 0, {20999, 100}, 0},
      {"off the left side", false, {-5, 100}, 0, {0, 100}, 0},
      {"wide page's x kept on the next", false, {25000, 29700}, 1, {20999, 0}, 2},
      {"vertical off the left", true, {-1, 100}, 0, {29999, 100}, 1},
      {"vertical off the right", true, {30000, 100}, 1, {0, 100}, 0},
      {"vertical off the right of page 0", true, {21000, 100}, 0, {20999, 100}, 0},
      {"vertical off the bottom", true, {100, 40000}, 0, {100, 29699}, 0},
  };
  for (const auto& c : cases) {
    const CFrameUnit::PagePlace got = CFrameUnit::ClampPointToPage(c.point, c.page, 3, c.vertical, size);
    EXPECT_EQ(got.point, c.wantPoint) << c.name;
    EXPECT_EQ(got.page, c.wantPage) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
