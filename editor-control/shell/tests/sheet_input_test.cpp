// The wheel, the scroll bars and the caret's blink on the live control: the
// messages a user's hand makes, on the queue of the control's window.

#include <string_view>

#include "editor-control/rendering/composition_view.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/ime/ime_library.h"
#include "platform/window/system_caret.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {
namespace {

// Sends the control the messages that a wheel, a blink timer, an input method or a focus change
// would cause, calls the tile manager for the scroll bar steps, and checks the sheet, caret, text
// and input method afterwards. Tests type their text first through TypeLines, which leaves the
// caret on an empty line after the last one. Wheel and timer messages go to the control's window,
// while the click beside a composition goes to the sheet's own window.
class SheetInputTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  void TypeLines(int count, std::u16string_view line) {
    for (int i = 0; i < count; ++i) {
      for (char16_t c : line) {
        // Each letter is pumped before the next is posted, so the control handles them one at a
        // time and in order.
        platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
        Pump();
      }
      Press(platform::VK_RETURN);
    }
  }
  CVantSheet* PageSheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    // Null without an active pane and also when its sheet is of another type, so tests assert the
    // result before using it.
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
  // Typing 50 lines may have scrolled the sheet to follow the caret, so it is put back to the top
  // and the distances below count from 0.
  sheet->SetScrollPosition(sheet->GetScrollPosition().x, 0, sheet);

  const auto wheel = [&](std::uint16_t keys, std::int16_t delta) {
    platform::SendMessage(hwnd_, platform::WM_MOUSEWHEEL,
                          platform::MAKEWPARAM(keys, static_cast<std::uint16_t>(delta)), platform::MAKELPARAM(50, 50));
    return sheet->GetScrollPosition().y;
  };
  const std::int32_t moved = wheel(0, -120);
  EXPECT_GT(sheet->WheelLineHeight(), 0) << "a line feed of the main text";
  // The line height is in page units and the scroll position in device units, so three line feeds
  // are converted before they are compared.
  EXPECT_EQ(moved, sheet->ToDeviceSize({0, 3 * sheet->WheelLineHeight()}).y);
  const std::int32_t down = sheet->GetScrollPosition().y;
  EXPECT_EQ(wheel(platform::MK_SHIFT, -120), down) << "Shift: no scroll";
  // The shifted notch moved nothing, so a single notch up must land exactly on 0 again.
  EXPECT_EQ(wheel(0, 120), 0) << "back up a notch";
}

TEST_F(SheetInputTest, TheScrollBarsLineAndPageStepsReachTheSheet) {
  TypeLines(50, u"行");
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet->GetVScrollInfo(min, max, pos, page);
  // One line step of the bar is four scroll units of the sheet, converted to device units like the
  // position.
  const std::int32_t line = sheet->ToDeviceSize({0, 4 * sheet->LineScrollUnit()}).y;
  sheet->SetScrollPosition(sheet->GetScrollPosition().x, 0, sheet);
  const std::int32_t top = sheet->GetScrollPosition().y;
  // The caret's scrolls while typing sped up; a bar ends each of its scrolls.
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_ENDSCROLL);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_LINEDOWN);
  EXPECT_EQ(sheet->GetScrollPosition().y, top + line);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_ENDSCROLL);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_PAGEDOWN);
  // The sheet is not put back to the top between the steps, so the page step adds to the line
  // step.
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
  // The timer message is sent directly, so no time has to pass. The caret starts drawn, and each
  // tick flips it: hidden after the first, drawn after the second.
  platform::SendMessage(hwnd_, platform::WM_TIMER, kCaretBlinkTimerId, 0);
  EXPECT_FALSE(caret->SoftCaret()->IsDrawn());
  platform::SendMessage(hwnd_, platform::WM_TIMER, kCaretBlinkTimerId, 0);
  EXPECT_TRUE(caret->SoftCaret()->IsDrawn());
  caret->UseSystemCaret();
  // Going back to the system caret drops the soft one, so a pointer to it must not be kept across
  // this call.
  EXPECT_EQ(caret->SoftCaret(), nullptr);
}

// The user composes with the input method: the composition shows in the
// active sheet, a conversion types its result at the caret, and a click
// beside the composition finishes it into the text.
TEST_F(SheetInputTest, TheInputMethodsResultsAreTypedAtTheCaretAndAClickBesideACompositionFinishesIt) {
  TypeLines(1, u"字");
  ASSERT_TRUE(platform::ImeCompose(hwnd_, u"にほん", {1, 1, 1}, 3));
  CImeContext* ime = control_->GetImeContext();
  ASSERT_TRUE(ime->HasComposition());
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(ime->CompositionView()->GetSheet(), sheet->Window());
  EXPECT_EQ(testing::MainTextOf(*control_), u"字\n") << "a composition is not text yet";
  ASSERT_TRUE(platform::ImeCommit(hwnd_, u"日本"));
  EXPECT_EQ(testing::MainTextOf(*control_), u"字\n日本");
  // Typing the result runs as an operation on the document; a depth of 0 shows that it was closed
  // again.
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 0);

  ASSERT_TRUE(platform::ImeCompose(hwnd_, u"ご", {0}, 1));
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet->Window(), client));
  // Two pixels in from the bottom right corner is still inside the client area but far from the
  // composition, which stands near the top on the second line.
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::MAKELPARAM(client.right - 2, client.bottom - 2));
  EXPECT_FALSE(ime->HasComposition());
  // The finished letter goes in where it was composed, right after the earlier result, and not
  // where the click fell.
  EXPECT_EQ(testing::MainTextOf(*control_), u"字\n日本ご");
}

// Leaving text editing switches the input method off and keeps its modes;
// coming back gives them back.
TEST_F(SheetInputTest, AModeWithoutTextSwitchesTheInputMethodOffAndTextEditingBringsItBack) {
  CImeContext* ime = control_->GetImeContext();
  const platform::HIMC own = ime->OwnContext();
  ASSERT_NE(own, 0u);
  // Gives the context recognisable modes before text editing is left, so that their return can be
  // told from a default.
  platform::ImeSetContextStateForTests(own, 1, 5, 1, 0);
  ASSERT_EQ(control_->SetEditMode(5), 1);
  EXPECT_FALSE(platform::ImeCompose(hwnd_, u"か", {0}, 1)) << "no context: nothing composes";
  // Wipes the context while the control is in the other mode. The values read back below can then
  // come only from what the control kept, not from a context nobody had touched.
  platform::ImeSetContextStateForTests(own, 0, 0, 0, 0);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  const platform::ImeContextState state = platform::ImeGetContextState(own);
  EXPECT_EQ(state.open, 1);
  EXPECT_EQ(state.conversion, 5);
  EXPECT_EQ(state.modeA, 1);
  EXPECT_TRUE(platform::ImeCompose(hwnd_, u"か", {0}, 1));
}

// Another window took the system caret while the focus was away: the focus
// coming back makes the caret in the sheet again and shows it there.
TEST_F(SheetInputTest, TheFocusComingBackMakesTheCaretAgainInTheSheet) {
  TypeLines(1, u"字");
  CViewCaret* caret = control_->GetViewCaret();
  ASSERT_TRUE(caret->IsShown());
  // Noted before the focus leaves, as the position the new caret has to match.
  const platform::WindowPoint at = caret->ClientPosition();
  const platform::HWND other = platform::CreateTestWindow("Other", {500, 0, 700, 100}, platform::WS_VISIBLE);
  platform::SetFocus(other);
  Pump();
  // There is one system caret to share, so creating it for the other window takes it from the
  // sheet.
  ASSERT_TRUE(platform::CreateCaret(other, 1, 10));
  platform::SetFocus(hwnd_);
  Pump();
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  // The focus is given to the control's window, yet the caret must belong to the sheet inside it,
  // because its position is in the sheet's client coordinates.
  EXPECT_EQ(info.owner, PageSheet()->Window());
  EXPECT_TRUE(info.shown);
  EXPECT_EQ((platform::WindowPoint{info.rect.left, info.rect.top}), at);
}

}  // namespace
}  // namespace mavo::ovmavo
