#include <gtest/gtest.h>

#include <algorithm>

#include "editor-control/caret/caret_pane.h"
#include "editor-control/caret/tests/caret_test_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::CaretFixture;

// Pages 3000 high stacked from the top; the pane shows 1000 of them.
class FakePane : public CaretPane {
 public:
  bool holds = true;
  std::int32_t scrollY = 0;
  std::int32_t maxY = 6 * 3000 - 1000;
  int messages = 0;
  bool HoldsCaret() override { return holds; }
  PagePoint ScrollPosition() override { return {0, scrollY}; }
  void Scroll(bool vertical, int code) override {
    ++messages;
    if (!vertical) return;
    const std::int32_t step = code == kScrollLineUp || code == kScrollLineDown ? 400 : 1000;
    const bool down = code == kScrollLineDown || code == kScrollPageDown;
    scrollY = std::clamp(scrollY + (down ? step : -step), 0, maxY);
  }
  PageRect ClientRect() override { return {0, 0, 2000, 1000}; }
  PagePoint PageToWindow(std::int32_t page, PagePoint p) override { return {p.x, page * 3000 + p.y - scrollY}; }
  bool WindowToPage(PagePoint w, std::int32_t& page, PagePoint& p) override {
    const std::int32_t y = w.y + scrollY;
    if (y < 0) return false;
    page = y / 3000;
    p = {w.x, y % 3000};
    return true;
  }
  bool IsHorizontalPageFlow() override { return false; }
};

class CaretScrollTest : public CaretFixture {
 protected:
  void SetUp() override {
    CaretFixture::SetUp();
    ASSERT_EQ(caret->SetMode(1), 1);
  }
  FakePane pane;
};

TEST_F(CaretScrollTest, AnUnchangedScrollPositionAnswersZeroAndLeavesTheCaret) {
  ASSERT_EQ(caret->SetLocation(1, 0, 0), 1);
  EXPECT_EQ(caret->ScrollPaneByLine(&pane, 0), 0);
  EXPECT_EQ(pane.messages, 1);
  EXPECT_EQ(caret->GetLine(), 0);
  EXPECT_EQ(caret->ScrollPaneByLine(&pane, 7), 0);  // no such kind: not even a message
  EXPECT_EQ(pane.messages, 1);
}

TEST_F(CaretScrollTest, ALineScrollCarriesTheCaretOnlyWhenItLeftTheView) {
  ASSERT_EQ(caret->SetLocation(1, 2, 0), 1);
  EXPECT_EQ(caret->ScrollPaneByLine(&pane, 1), 1);
  EXPECT_EQ(caret->GetLine(), 2);  // still in view at 400
  EXPECT_EQ(caret->ScrollPaneByLine(&pane, 1), 1);
  EXPECT_EQ(caret->ScrollPaneByLine(&pane, 1), 1);
  // Scrolled by 1200 the caret's line (top 800) is out: it lands on the first whole line in view, line 4.
  EXPECT_EQ(caret->GetLine(), 4);
  EXPECT_EQ(caret->GetColumn(), 1);  // the column under the caret's x
  EXPECT_EQ(host.operationDepth, 0);
}

TEST_F(CaretScrollTest, PageScrollsCarryTheCaretInItsOwnPaneOnly) {
  ASSERT_EQ(caret->SetLocation(0, 0, 0), 1);
  pane.holds = false;
  EXPECT_EQ(caret->ScrollPageByCaret(&pane, 1, 0), 1);
  EXPECT_EQ(pane.scrollY, 1000);
  EXPECT_EQ(caret->GetLine(), 0);
  pane.holds = true;
  EXPECT_EQ(caret->ScrollPageByCaret(&pane, 1, 0), 1);
  EXPECT_EQ(pane.scrollY, 2000);
  // Page 0's lines end at 2000: the first line whose top lies below the view's top is page 1's first.
  EXPECT_EQ(caret->GetLine(), 5);
  EXPECT_EQ(caret->GetPage(), 1);
  // Back up: the view's top is at 1000 again; the caret goes to the first whole line there.
  EXPECT_EQ(caret->ScrollPageByCaret(&pane, 0, 0), 1);
  EXPECT_EQ(caret->GetLine(), 3);
  // At the top a previous-page scroll that moves neither the pane nor the caret answers 0.
  pane.scrollY = 0;
  ASSERT_EQ(caret->SetLocation(0, 0, 0), 1);
  EXPECT_EQ(caret->ScrollPageByCaret(&pane, 0, 0), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
