// The wheel, the scroll bars and the caret's blink on the live control: the
// messages a user's hand makes, on the queue of the control's window.

#include <string_view>

#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {
namespace {

class SheetInputTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  void TypeLines(int count, std::u16string_view line) {
    for (int i = 0; i < count; ++i) {
      for (char16_t c : line) {
        platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
        Pump();
      }
      Press(platform::VK_RETURN);
    }
  }
  CVantSheet* PageSheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? dynamic_cast<CVantSheet*>(pane->GetSheet()) : nullptr;
  }
};

TEST_F(SheetInputTest, AWheelNotchOnTheControlScrollsTheActiveSheetThreeLineFeeds) {
  TypeLines(50, u"行");
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet->GetVScrollInfo(min, max, pos, page);
  ASSERT_GT(max, page) << "more than a window of pages";
  sheet->SetScrollPosition(sheet->GetScrollPosition().x, 0, sheet);

  const auto wheel = [&](std::uint16_t keys, std::int16_t delta) {
    platform::SendMessage(hwnd_, platform::WM_MOUSEWHEEL,
                          platform::MAKEWPARAM(keys, static_cast<std::uint16_t>(delta)), platform::MAKELPARAM(50, 50));
    return sheet->GetScrollPosition().y;
  };
  const std::int32_t moved = wheel(0, -120);
  EXPECT_GT(sheet->WheelLineHeight(), 0) << "a line feed of the main text";
  EXPECT_EQ(moved, sheet->ToDeviceSize({0, 3 * sheet->WheelLineHeight()}).y);
  const std::int32_t down = sheet->GetScrollPosition().y;
  EXPECT_EQ(wheel(platform::MK_SHIFT, -120), down) << "Shift: no scroll";
  EXPECT_EQ(wheel(0, 120), 0) << "back up a notch";
}

TEST_F(SheetInputTest, TheScrollBarsLineAndPageStepsReachTheSheet) {
  TypeLines(50, u"行");
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet->GetVScrollInfo(min, max, pos, page);
  const std::int32_t line = sheet->ToDeviceSize({0, 4 * sheet->LineScrollUnit()}).y;
  sheet->SetScrollPosition(sheet->GetScrollPosition().x, 0, sheet);
  const std::int32_t top = sheet->GetScrollPosition().y;
  // The caret's scrolls while typing sped up; a bar ends each of its scrolls.
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_ENDSCROLL);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_LINEDOWN);
  EXPECT_EQ(sheet->GetScrollPosition().y, top + line);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_ENDSCROLL);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_PAGEDOWN);
  EXPECT_EQ(sheet->GetScrollPosition().y, top + line + page);
}

TEST_F(SheetInputTest, TheControlsBlinkTimerTogglesTheSoftCaret) {
  TypeLines(1, u"字");
  CViewCaret* caret = control_->GetViewCaret();
  ASSERT_TRUE(caret->IsCreated());
  ASSERT_TRUE(caret->IsShown());
  ASSERT_EQ(caret->UseSoftCaret(hwnd_), 1);
  ASSERT_NE(caret->SoftCaret(), nullptr);
  EXPECT_TRUE(caret->SoftCaret()->IsDrawn());
  platform::SendMessage(hwnd_, platform::WM_TIMER, kCaretBlinkTimerId, 0);
  EXPECT_FALSE(caret->SoftCaret()->IsDrawn());
  platform::SendMessage(hwnd_, platform::WM_TIMER, kCaretBlinkTimerId, 0);
  EXPECT_TRUE(caret->SoftCaret()->IsDrawn());
  caret->UseSystemCaret();
  EXPECT_EQ(caret->SoftCaret(), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo
