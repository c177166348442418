// The scroll-bar control: presses on its arrows, its track and its thumb
// reach the parent as scroll messages with the bar's window.

#include <gtest/gtest.h>

#include <vector>

#include "platform/window/scroll_bar_control.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct Heard {
  std::uint32_t message;
  std::uint16_t code;
  // Read while the parent handles the message, as an owner would; after the drag the value would
  // be gone.
  std::int32_t trackPos;
  bool fromBar;
};

class ScrollBarControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    // The window procedure is a lambda without captures, so it reaches the fixture through static
    // pointers. They are set anew in each SetUp because every test has its own fixture object.
    static std::vector<Heard>* heard = nullptr;
    heard = &heard_;
    static HWND* bar = nullptr;
    bar = &bar_;
    RegisterWindowClass("ScrollParent", [](HWND h, std::uint32_t m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_HSCROLL || m == WM_VSCROLL) {
        heard->push_back({m, LOWORD(w), ScrollBarTrackPosition(*bar), HWND::FromParam(l) == *bar});
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    });
    CreateWindowParams p;
    p.className = "ScrollParent";
    p.rect = {0, 0, 300, 300};
    p.style = WS_VISIBLE;
    parent_ = CreateWindow(p);
    ASSERT_TRUE(parent_);
  }
  void TearDown() override { ResetWindowSystemForTests(); }
  // Points are in the bar's client coordinates, not the parent's.
  void Press(WindowPoint p) { SendMessage(bar_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  void Release(WindowPoint p) { SendMessage(bar_, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  std::vector<std::uint16_t> Codes() const {
    std::vector<std::uint16_t> codes;
    for (const Heard& h : heard_) codes.push_back(h.code);
    return codes;
  }

  HWND parent_;
  HWND bar_;
  std::vector<Heard> heard_;
};

TEST_F(ScrollBarControlTest, ArrowsTrackAndThumbSendTheirCodes) {
  // 16 wide, 216 high: arrows of 16 at both ends, a track of 184.
  bar_ = CreateScrollBarControl(WS_VISIBLE | SBS_VERT, {0, 0, 16, 216}, parent_, 100);
  ASSERT_TRUE(IsScrollBarControl(bar_));
  ASSERT_TRUE(SetScrollBarRange(bar_, 0, 999, false));
  ASSERT_TRUE(SetScrollBarPage(bar_, 250));
  // Beyond the range on purpose, and the one smooth change that is counted below.
  ASSERT_TRUE(SetScrollBarPosition(bar_, 5000, true));
  ScrollBarState s;
  ASSERT_TRUE(GetScrollBarState(bar_, s));
  EXPECT_EQ(s.pos, 999) << "clamped to the range";
  EXPECT_EQ(ScrollBarSmoothChanges(bar_), 1);
  // Puts the thumb back at the track's top, from 16 to 62, which the presses below rely on.
  SetScrollBarPosition(bar_, 0, false);
  struct Case {
    WindowPoint at;
    std::uint16_t code;
  } cases[] = {{{8, 5}, SB_LINEUP}, {{8, 210}, SB_LINEDOWN}, {{8, 150}, SB_PAGEDOWN}};
  // 5 lies in the upper arrow, 210 is past 200 where the lower arrow starts, and 150 is on the
  // track below the thumb.
  for (const Case& c : cases) {
    heard_.clear();
    Press(c.at);
    // No drag is under way, so the release adds no message.
    Release(c.at);
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{c.code, SB_ENDSCROLL})) << c.at.y;
    EXPECT_EQ(heard_[0].message, WM_VSCROLL);
    EXPECT_TRUE(heard_[0].fromBar);
  }
  // The thumb (46 long at the track's top) dragged half the free track down.
  heard_.clear();
  // Takes the thumb 4 pixels below its start and sends nothing by itself.
  Press({8, 20});
  // The pointer at 89 less the grab of 4 puts the thumb at 85, which is 69 of its 138 free pixels.
  SendMessage(bar_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 20 + 69));
  Release({8, 20 + 69});
  EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  ASSERT_EQ(heard_.size(), 3u);
  EXPECT_EQ(heard_[0].trackPos, 375) << "half of the 750 the thumb can stand at";
  // The drag still counts as running while this message is handled.
  EXPECT_EQ(heard_[1].trackPos, 375);
  ASSERT_TRUE(GetScrollBarState(bar_, s));
  EXPECT_EQ(s.pos, 0) << "the owner sets the position it scrolled to";
  // A range within one page has no thumb: the track does nothing.
  SetScrollBarRange(bar_, 0, 100, false);
  heard_.clear();
  Press({8, 100});
  EXPECT_TRUE(heard_.empty());
}

TEST_F(ScrollBarControlTest, AHorizontalBarSendsHorizontalScrolls) {
  bar_ = CreateScrollBarControl(WS_VISIBLE, {0, 0, 200, 16}, parent_, 100);
  SetScrollBarRange(bar_, 0, 999, false);
  SetScrollBarPage(bar_, 100);
  // The bar is 200 long with arrows of 16, so the right arrow starts at 184.
  Press({195, 8});
  ASSERT_FALSE(heard_.empty());
  EXPECT_EQ(heard_[0].message, WM_HSCROLL);
  EXPECT_EQ(heard_[0].code, SB_LINEDOWN);
  ScrollBarState none;
  // The parent is a real window, but no bar record exists for it.
  EXPECT_FALSE(GetScrollBarState(parent_, none)) << "no bar";
}

}  // namespace
}  // namespace mavo::platform
