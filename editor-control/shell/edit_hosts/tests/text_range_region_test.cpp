// A hit shown as a reverse region of its own: the runs from its start to
// its end, brought into the caret's pane first when asked.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

class TextRangeRegionTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    ASSERT_EQ(control_->SetEditMode(1), 1);
    FocusControl();
  }
  CEditPublic& Engine() { return *control_->GetEditPublic(); }
  CTileSheet& Sheet() { return *control_->GetTileManager()->ActivePane()->GetSheet(); }
  // Lines "line 0000 ..." to "line <n-1> ...", each one paragraph.
  std::u16string Lines(int n) {
    std::u16string text;
    for (int i = 0; i < n; ++i) {
      const std::string digits = "000" + std::to_string(i);
      const std::u16string number(digits.end() - 4, digits.end());
      text += u"line " + number + u" of the long text that fills its row";
      if (i + 1 < n) text += u"\n";
    }
    return text;
  }
  // The position of the first unit of a line's paragraph text.
  std::int32_t LineStart(std::int32_t line) {
    CEditText text(&Engine());
    EXPECT_TRUE(text.SelectPart(0));
    EXPECT_EQ(text.SetLine(line), line);
    return text.GetLineStart();
  }

  platform::TempSettingsHome home_;
};

// Far down a long text: with a scroll option the pane comes to the hit,
// without one it stays; either way the hit shows as one run a line.
TEST_F(TextRangeRegionTest, AHitFarDownIsBroughtIntoThePaneOnlyWithAScrollOption) {
  testing::TypeAtCaret(*control_, Lines(400));
  ASSERT_EQ(Engine().GetCaret()->SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  Pump();
  const platform::WindowPoint top = Sheet().GetScrollPosition();
  const std::int32_t at = LineStart(300) + 5;

  CReverseRegion stay(&Engine());
  ASSERT_EQ(stay.SetTextRange(0, at, at + 4, 0), 1);
  EXPECT_EQ(stay.Rects().GetCount(), 1) << "one line, one run";
  EXPECT_EQ(Sheet().GetScrollPosition(), top);

  CReverseRegion shown(&Engine());
  ASSERT_EQ(shown.SetTextRange(0, at, at + 4, 1), 1);
  EXPECT_EQ(shown.Rects().GetCount(), 1);
  const platform::WindowPoint moved = Sheet().GetScrollPosition();
  EXPECT_GT(moved.y, top.y) << "the pane went down to the hit";
  // Shown already: a second call leaves the pane where it is.
  ASSERT_EQ(shown.SetTextRange(0, at, at + 4, 1), 1);
  EXPECT_EQ(Sheet().GetScrollPosition(), moved);

  // Over three lines: a run each.
  CReverseRegion longer(&Engine());
  ASSERT_EQ(longer.SetTextRange(0, at, LineStart(302) + 3, 1), 1);
  EXPECT_EQ(longer.Rects().GetCount(), 3);
  // A position on no line shows nothing and leaves the pane.
  CReverseRegion none(&Engine());
  const platform::WindowPoint before = Sheet().GetScrollPosition();
  EXPECT_EQ(none.SetTextRange(0, -1, 4, 1), 0);
  EXPECT_EQ(Sheet().GetScrollPosition(), before);
}

// On a vertical page the lines stand right to left and the pages follow
// each other across: the pane goes across to a hit pages on.
TEST_F(TextRangeRegionTest, OnAVerticalPageTheHitIsBroughtInAcross) {
  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 1));
  testing::TypeAtCaret(*control_, Lines(150));
  ASSERT_EQ(Engine().GetCaret()->SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  Pump();
  const platform::WindowPoint first = Sheet().GetScrollPosition();
  const std::int32_t at = LineStart(120) + 5;
  CReverseRegion shown(&Engine());
  ASSERT_EQ(shown.SetTextRange(0, at, at + 4, 1), 1);
  EXPECT_EQ(shown.Rects().GetCount(), 1);
  EXPECT_NE(Sheet().GetScrollPosition(), first) << "the pane went to the hit";
  const platform::WindowPoint there = Sheet().GetScrollPosition();
  ASSERT_EQ(shown.SetTextRange(0, at, at + 4, 1), 1);
  EXPECT_EQ(Sheet().GetScrollPosition(), there);
}

}  // namespace
}  // namespace mavo::ovmavo
