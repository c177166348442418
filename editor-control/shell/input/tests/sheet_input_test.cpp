// The wheel, the scroll bars and the caret's blink on the live control: the
// messages a user's hand makes, on the queue of the control's window.

#include <string_view>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/rendering/composition_view.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/ime/ime_library.h"
#include "platform/window/registered_messages.h"
#include "platform/window/system_caret.h"
#include "platform/window/tests/test_frame.h"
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
  EXPECT_EQ(control_->GetDocument()->OperationDepth(), 0);

  ASSERT_TRUE(platform::ImeCompose(hwnd_, u"ご", {0}, 1));
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet->Window(), client));
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::MAKELPARAM(client.right - 2, client.bottom - 2));
  EXPECT_FALSE(ime->HasComposition());
  EXPECT_EQ(testing::MainTextOf(*control_), u"字\n日本ご");
}

// The conversion the input method holds open at the caret: the apply command
// (33070) makes its reading text where it stands, the drop command (32775)
// takes it away and leaves the text; either returns to text editing.
TEST_F(SheetInputTest, TheHeldConversionIsAppliedOrDroppedByItsCommands) {
  TypeLines(1, u"字");
  CImeContext* ime = control_->GetImeContext();
  const struct {
    std::uint16_t command;
    std::u16string_view text;
  } cases[] = {{33070, u"字\nにほん"}, {32775, u"字\nにほん"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::ImeCompose(hwnd_, u"にほん", {1, 1, 1}, 3));
    ASSERT_TRUE(ime->HasComposition());
    platform::SendMessage(hwnd_, platform::WM_COMMAND, c.command, 0);
    EXPECT_FALSE(ime->HasComposition()) << c.command;
    EXPECT_EQ(testing::MainTextOf(*control_), c.text) << c.command;
    EXPECT_EQ(control_->EditMode(), 1);
  }
}

// Leaving text editing switches the input method off and keeps its modes;
// coming back gives them back.
TEST_F(SheetInputTest, AModeWithoutTextSwitchesTheInputMethodOffAndTextEditingBringsItBack) {
  CImeContext* ime = control_->GetImeContext();
  const platform::HIMC own = ime->OwnContext();
  ASSERT_NE(own, 0u);
  platform::ImeSetContextStateForTests(own, 1, 5, 1, 0);
  ASSERT_EQ(control_->SetEditMode(5), 1);
  EXPECT_FALSE(platform::ImeCompose(hwnd_, u"か", {0}, 1)) << "no context: nothing composes";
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
  const platform::WindowPoint at = caret->ClientPosition();
  const platform::HWND other = platform::CreateTestWindow("Other", {500, 0, 700, 100}, platform::WS_VISIBLE);
  platform::SetFocus(other);
  Pump();
  ASSERT_TRUE(platform::CreateCaret(other, 1, 10));
  platform::SetFocus(hwnd_);
  Pump();
  platform::SystemCaretInfo info;
  ASSERT_TRUE(platform::GetSystemCaret(info));
  EXPECT_EQ(info.owner, PageSheet()->Window());
  EXPECT_TRUE(info.shown);
  EXPECT_EQ((platform::WindowPoint{info.rect.left, info.rect.top}), at);
}

// The line scroll unit is the main text's character cell plus line feed while
// the text runs across the page; once the user turns the text to run down the
// page it is -1, and a line step of the bar is the pane's quarter step.
TEST_F(SheetInputTest, TheLineScrollUnitFollowsTheMainTextAndItsWritingDirection) {
  TypeLines(40, u"字字");
  CEditCaret& caret = *control_->GetEditPublic()->GetCaret();
  const auto at = [&](std::int32_t column, std::int32_t line) {
    EXPECT_EQ(caret.SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    return caret.CaretPagePoint();
  };
  const PagePoint first = at(0, 0);
  const std::int32_t cell = at(1, 0).x - first.x;
  const std::int32_t feed = at(0, 1).y - first.y;
  ASSERT_GT(cell, 0);
  ASSERT_GT(feed, cell) << "a line feed holds the character and the gap after it";
  // The default 10.5-point character is 370 hundredths of a millimetre wide;
  // the caret's column step adds the grid's spacing to it.
  constexpr std::int32_t kCharacterCell = 370;
  ASSERT_GE(cell, kCharacterCell);
  ASSERT_LT(cell - kCharacterCell, 10);
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->LineScrollUnit(), kCharacterCell + feed);

  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 1));
  sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->LineScrollUnit(), -1);
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet->Window(), client));
  sheet->SetScrollPosition(sheet->GetScrollPosition().x, 0, sheet);
  const std::int32_t top = sheet->GetScrollPosition().y;
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_ENDSCROLL);
  control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_LINEDOWN);
  EXPECT_EQ(sheet->GetScrollPosition().y, top + client.Height() / 4);

  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 0));
  EXPECT_EQ(PageSheet()->LineScrollUnit(), kCharacterCell + feed) << "across the page again";
}

// A paper step (the wheel set to a screen a notch, or the bar's own codes)
// moves the sheet one paper and its gap, finishes an open composition first
// and raises status flag 41; a line step finishes it too but leaves the flag.
TEST_F(SheetInputTest, APaperStepMovesOnePaperFinishesTheCompositionAndRaisesFlag41) {
  TypeLines(120, u"行");
  CVantSheet* sheet = PageSheet();
  ASSERT_NE(sheet, nullptr);
  CViewPositionMap* map = sheet->PositionMap();
  ASSERT_NE(map, nullptr);
  platform::WindowRect paper;
  ASSERT_TRUE(map->GetPageRect(0, paper, nullptr));
  const std::int32_t step = sheet->ToDeviceSize({0, paper.Height() + map->Parameters().yGap}).y;
  const std::int32_t line = sheet->ToDeviceSize({0, 4 * sheet->LineScrollUnit()}).y;
  ASSERT_GT(step, line);
  std::int32_t min = 0, max = 0, pos = 0, page = 0;
  sheet->GetVScrollInfo(min, max, pos, page);
  ASSERT_GT(max - page, 2 * step) << "room for two papers' steps";
  constexpr std::uint16_t kWheel = 0;
  const struct {
    const char* name;
    std::uint16_t code;
    std::int32_t from;
    std::int32_t moved;
    bool flag;
  } cases[] = {
      {"a wheel notch toward the end", kWheel, 0, step, true},
      {"code 257 on the bar", 257, 0, step, true},
      {"code 256 on the bar", 256, 2 * step, -step, true},
      {"a line step", platform::SB_LINEDOWN, 0, line, false},
  };
  const auto scroll = [&](std::uint16_t code) {
    if (code == kWheel) {
      platform::SetWheelScrollLinesForTests(-1);
      platform::SendMessage(hwnd_, platform::WM_MOUSEWHEEL,
                            platform::MAKEWPARAM(0, static_cast<std::uint16_t>(-120)), platform::MAKELPARAM(50, 50));
      platform::SetWheelScrollLinesForTests(3);
    } else {
      platform::SendMessage(sheet->Window(), platform::WM_VSCROLL, platform::MAKEWPARAM(code, 0), 0);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    control_->ClearStatusFlag(41);
    control_->GetTileManager()->ScrollPanesVertically(2, platform::SB_ENDSCROLL);
    sheet->SetScrollPosition(sheet->GetScrollPosition().x, c.from, sheet);
    const std::int32_t from = sheet->GetScrollPosition().y;
    scroll(c.code);
    EXPECT_EQ(sheet->GetScrollPosition().y, from + c.moved);
    EXPECT_EQ(control_->IsStatusFlagSet(41) != 0, c.flag);
  }

  // A composition at the text's start is finished before the paper moves.
  Press(platform::VK_HOME, kShiftStateCtrl);
  sheet->SetScrollPosition(sheet->GetScrollPosition().x, 0, sheet);
  CImeContext* ime = control_->GetImeContext();
  ASSERT_TRUE(platform::ImeCompose(hwnd_, u"ご", {0}, 1));
  ASSERT_TRUE(ime->HasComposition());
  scroll(257);
  EXPECT_FALSE(ime->HasComposition());
  EXPECT_EQ(testing::MainTextOf(*control_).substr(0, 2), u"ご行");
  EXPECT_EQ(sheet->GetScrollPosition().y, step);
}

// The input method takes back its previous result while a composition is
// open: the characters go one by one under the composition, which keeps its
// text and shows again at the caret where the deletions left it.
TEST_F(SheetInputTest, TakingBackAResultUnderAnOpenCompositionShowsItAgainAtTheNewCaret) {
  TypeLines(1, u"字");
  for (char16_t c : std::u16string_view(u"日本語")) {
    platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
    Pump();
  }
  ASSERT_EQ(testing::MainTextOf(*control_), u"字\n日本語");
  ASSERT_TRUE(platform::ImeCompose(hwnd_, u"にほん", {1, 1, 1}, 3));
  CImeContext* ime = control_->GetImeContext();
  const CAWmesegBase* view = ime->CompositionView();
  ASSERT_NE(view, nullptr);
  const platform::WindowPoint before = view->Origin();
  const std::int32_t cell = view->CharWidth();

  const std::uint32_t takeBack = platform::RegisterWindowMessage(kUndoResultStringName);
  EXPECT_EQ(platform::SendMessage(hwnd_, takeBack, 2, 0), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), u"字\n日");
  ASSERT_EQ(ime->CompositionView(), view) << "the same composition stays open";
  EXPECT_FALSE(view->IsSuspended());
  EXPECT_EQ(view->Text(), u"にほん");
  EXPECT_EQ(view->Rows(), 1);
  EXPECT_LT(view->Origin().x, before.x) << "it moved back with the caret";
  EXPECT_EQ(view->Origin().y, before.y);
  EXPECT_GE(before.x - view->Origin().x, cell) << "two characters' cells back";

  ASSERT_TRUE(platform::ImeCommit(hwnd_, u"日本"));
  EXPECT_EQ(testing::MainTextOf(*control_), u"字\n日日本");
}

}  // namespace
}  // namespace mavo::ovmavo
