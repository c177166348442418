// The option popup: where its list goes for a field on the screen, how the
// list's loop answers the input queued for it, and the menu's answer.

#include <gtest/gtest.h>

#include <string>

#include "platform/window/system_colors.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "sgml-library/options/option_popup_list.h"

namespace mavo::sgml {
namespace {

using platform::WindowRect;

PopupListMetrics Screen1024() {
  PopupListMetrics m;
  m.screen = {0, 0, 1024, 768};
  m.borderWidth = 1;
  m.borderHeight = 1;
  m.scrollBarWidth = 16;
  m.fontHeight = 12;
  return m;
}

// Lines of 12 + 2 pixels, two border pixels, at most ten lines.
TEST(OptionPopupPlacement, TheListGoesUnderOrOverTheFieldByTheRoomThere) {
  struct Case {
    const char* what;
    WindowRect field;
    std::int32_t entries;
    WindowRect rect;
    std::int32_t lines;
    bool above;
  };
  const Case cases[] = {
      {"few entries, room below: exactly the entries", {100, 100, 200, 120}, 5, {100, 120, 200, 192}, 5, false},
      {"25 entries: ten lines", {100, 100, 200, 120}, 25, {100, 120, 200, 262}, 10, false},
      {"near the bottom: above the field", {100, 700, 200, 720}, 25, {100, 558, 200, 700}, 10, true},
      {"a narrow field: two scroll bars wide", {100, 100, 110, 120}, 3, {100, 120, 132, 164}, 3, false},
      {"past the right edge: moved left", {1000, 100, 1100, 120}, 2, {924, 120, 1024, 150}, 2, false},
      {"one entry at least one line", {100, 100, 200, 120}, 0, {100, 120, 200, 136}, 1, false},
  };
  for (const Case& c : cases) {
    const PopupListPlacement p = PlaceList(c.field, c.entries, 10, 2, Screen1024(), nullptr);
    EXPECT_EQ(p.lineHeight, 14) << c.what;
    EXPECT_EQ(p.rect, c.rect) << c.what;
    EXPECT_EQ(p.visibleLines, c.lines) << c.what;
    EXPECT_EQ(p.above, c.above) << c.what;
    EXPECT_TRUE(p.shown) << c.what;
  }
}

// A field given as a point: the list is as wide as its widest entry (up to
// two thirds of the screen), its border and scroll bar.
TEST(OptionPopupPlacement, AtAPointTheListIsAsWideAsItsWidestEntry) {
  std::int32_t asked = 0;
  const PopupListPlacement p = PlaceList({300, 300, 300, 300}, 3, 10, 2, Screen1024(), [&](std::int32_t limit) {
    asked = limit;
    return 120;
  });
  EXPECT_EQ(asked, 682);
  EXPECT_EQ(p.rect, (WindowRect{300, 300, 300 + 2 + 16 + 120, 344}));
  const PopupListPlacement none = PlaceList({300, 300, 300, 300}, 3, 10, 2, Screen1024(), [](std::int32_t) { return 0; });
  EXPECT_EQ(none.rect.Width(), 2 + 16 + 14);
}

class OptionPopupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    platform::UseManualClockForTests(1000);
    ASSERT_TRUE(platform::RegisterWindowClass("OptionPopupField", platform::DefWindowProc));
    platform::CreateWindowParams params;
    params.className = "OptionPopupField";
    params.rect = {0, 0, 1024, 768};
    params.style = platform::WS_VISIBLE;
    field_ = platform::CreateWindow(params);
    ASSERT_TRUE(field_);
    list_.SetMetricsForTests(Screen1024());
    for (int i = 0; i < 25; ++i) ASSERT_EQ(list_.AddEntry(u"項目" + std::u16string(1, u'A' + i), std::nullopt, i), i);
  }
  void TearDown() override {
    platform::ResetKeyStateForTests();
    platform::UseSystemClock();
  }
  platform::HWND field_;
  COptionPopupList list_;
};

TEST_F(OptionPopupRun, ReturnAcceptsTheCurrentEntryAndTheListShowsTenLinesWithAScrollBar) {
  ASSERT_EQ(list_.SetCurrent(3), 1);
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_DOWN, 0));
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_RETURN, 0));
  EXPECT_EQ(list_.RunList({100, 100, 200, 120}), 4);
  EXPECT_EQ(list_.visibleLines(), 10);
  EXPECT_TRUE(list_.scrollBarShown());
  EXPECT_FALSE(platform::IsWindowVisible(list_.window()));
}

TEST_F(OptionPopupRun, NearTheBottomTheCurrentEntryIsTheLastLine) {
  ASSERT_EQ(list_.SetCurrent(15), 1);
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_RETURN, 0));
  EXPECT_EQ(list_.RunList({100, 700, 200, 720}), 15);
  EXPECT_TRUE(list_.shownAbove());
  EXPECT_EQ(list_.top(), 6);
}

TEST_F(OptionPopupRun, AClickOutsideClosesTheListWithNothing) {
  ASSERT_EQ(list_.SetCurrent(2), 1);
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(5, 5)));
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_RETURN, 0));
  EXPECT_EQ(list_.RunList({100, 100, 200, 120}), -1);
  // The right button's press stays queued for the window under the pointer.
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_RBUTTONDOWN, 0, 0));
  EXPECT_EQ(list_.RunList({100, 100, 200, 120}), -1);
  platform::MSG msg;
  EXPECT_TRUE(platform::PeekMessage(msg, field_, platform::WM_RBUTTONDOWN, platform::WM_RBUTTONDOWN, platform::PM_REMOVE));
}

TEST_F(OptionPopupRun, ReleasingTheOpeningButtonBeforeMovingAcceptsNothing) {
  ASSERT_EQ(list_.SetCurrent(1), 1);
  platform::SetKeyStateForTests(platform::VK_LBUTTON, true);
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_LBUTTONUP, 0, 0));
  // The release neither closed nor chose: the list is still open and Return
  // takes the entry that was current.
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_RETURN, 0));
  EXPECT_EQ(list_.RunList({100, 100, 200, 120}), 1);
  // A second release, after the first, is a click outside.
  platform::SetKeyStateForTests(platform::VK_LBUTTON, true);
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_LBUTTONUP, 0, 0));
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_LBUTTONUP, 0, 0));
  ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_RETURN, 0));
  EXPECT_EQ(list_.RunList({100, 100, 200, 120}), -1);
}

TEST_F(OptionPopupRun, KeysMoveWithinTheEntries) {
  struct Case {
    std::int32_t current;
    std::uint16_t key;
    std::int32_t chosen;
  };
  const Case cases[] = {
      {24, platform::VK_NEXT, 24}, {-1, platform::VK_UP, 0}, {5, platform::VK_HOME, 0},
      {5, platform::VK_END, 24},   {12, platform::VK_PRIOR, 3},
  };
  for (const Case& c : cases) {
    list_.Clear();
    for (int i = 0; i < 25; ++i) ASSERT_EQ(list_.AddEntry(u"x", std::nullopt, i), i);
    if (c.current >= 0) {
      ASSERT_EQ(list_.SetCurrent(c.current), 1);
    }
    ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, c.key, 0));
    ASSERT_TRUE(platform::PostMessage(field_, platform::WM_KEYDOWN, platform::VK_RETURN, 0));
    EXPECT_EQ(list_.RunList({100, 100, 200, 120}), c.chosen) << c.current << " " << c.key;
  }
}

TEST_F(OptionPopupRun, TheMenuAnswersItsQueuedChoiceOrNothingWithinItsWait) {
  ASSERT_EQ(list_.SetCurrent(2), 1);
  const std::uint32_t before = platform::GetTickCount();
  EXPECT_EQ(list_.ShowMenu({10, 10}), -1);
  EXPECT_LE(platform::GetTickCount() - before, 100u);
  EXPECT_EQ(list_.menuChecked(), 2);
  EXPECT_EQ(list_.menuItems().size(), 25u);
  ASSERT_TRUE(platform::PostMessage(list_.window(), platform::WM_COMMAND, 100 + 7, 0));
  EXPECT_EQ(list_.ShowMenu({10, 10}), 7);
  // An id past the entries is no choice.
  ASSERT_TRUE(platform::PostMessage(list_.window(), platform::WM_COMMAND, 100 + 25, 0));
  EXPECT_EQ(list_.ShowMenu({10, 10}), -1);
}

// Shown, the list paints its lines: the current entry's (scrolled to the
// first line) in the selection's colour, the others in the window's, each
// with its label drawn half the extra spacing below the line's top.
TEST_F(OptionPopupRun, TheCurrentEntrysLineIsPaintedSelected) {
  ASSERT_EQ(list_.SetCurrent(2), 1);
  EXPECT_EQ(list_.RunList({100, 100, 200, 120}), -1);
  platform::COLORREF color = 0;
  ASSERT_TRUE(platform::GetWindowPixel(list_.window(), {5, 0}, color));
  EXPECT_EQ(color, platform::GetSysColor(platform::COLOR_HIGHLIGHT));
  EXPECT_EQ(list_.top(), 2);
  ASSERT_TRUE(platform::GetWindowPixel(list_.window(), {5, 14}, color));
  EXPECT_EQ(color, platform::GetSysColor(platform::COLOR_WINDOW));
  // the second line's label: ink of its own colour in the line, none in its top row
  std::int32_t ink = 0;
  for (std::int32_t y = 14; y < 28; ++y) {
    for (std::int32_t x = 0; x < 80; ++x) {
      if (platform::GetWindowPixel(list_.window(), {x, y}, color) && color != platform::GetSysColor(platform::COLOR_WINDOW))
        ++ink;
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_NE(platform::GetSysColor(platform::COLOR_HIGHLIGHT), platform::GetSysColor(platform::COLOR_WINDOW));
}

}  // namespace
}  // namespace mavo::sgml
