/*
 * Checks the system caret through a hide count that shows must work off, and through replacement
 * by a later CreateCaret. Both tests read the state back with GetSystemCaret, which returns false
 * once no caret exists.
 */
#include "platform/window/system_caret.h"

#include "platform/window/window_system.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

TEST_F(WindowTest, TheCaretIsShownOnlyOnceShowsCatchUpWithHides) {
  HWND top = Make();
  HWND other = Make(top, 7, {0, 0, 50, 50});
  ASSERT_TRUE(CreateCaret(top, 2, 16));
  ASSERT_TRUE(SetCaretPos(10, 20));
  SystemCaretInfo info;
  ASSERT_TRUE(GetSystemCaret(info));
  EXPECT_EQ(info.owner, top);
  // Position plus size: 10 + 2 gives the right edge 12, and 20 + 16 the bottom 36.
  EXPECT_EQ(info.rect, (WindowRect{10, 20, 12, 36}));
  EXPECT_FALSE(info.shown) << "a new caret starts hidden";
  EXPECT_FALSE(ShowCaret(other)) << "only the owner shows it";
  EXPECT_TRUE(ShowCaret(top));
  ASSERT_TRUE(GetSystemCaret(info));
  EXPECT_TRUE(info.shown);
  // A null owner is accepted here and still counts as a hide, so the next line makes two.
  EXPECT_TRUE(HideCaret(HWND()));
  EXPECT_TRUE(HideCaret(top));
  EXPECT_TRUE(ShowCaret(top));
  ASSERT_TRUE(GetSystemCaret(info));
  EXPECT_FALSE(info.shown) << "two hides need two shows";
  EXPECT_TRUE(ShowCaret(top));
  ASSERT_TRUE(GetSystemCaret(info));
  EXPECT_TRUE(info.shown);
}

TEST_F(WindowTest, ANewCaretReplacesTheOldOneAndGoesWithItsOwner) {
  HWND top = Make();
  HWND pane = Make(top, 7, {0, 0, 50, 50});
  ASSERT_TRUE(CreateCaret(top, 2, 16));
  ASSERT_TRUE(ShowCaret(top));
  EXPECT_FALSE(CreateCaret(pane, 0, 16)) << "a caret has a size";
  ASSERT_TRUE(CreateCaret(pane, 30, 2));
  SystemCaretInfo info;
  ASSERT_TRUE(GetSystemCaret(info));
  EXPECT_EQ(info.owner, pane);
  EXPECT_EQ(info.rect, (WindowRect{0, 0, 30, 2}));
  EXPECT_FALSE(info.shown);
  // The caret goes with the pane, and the replaced caret of top does not come back.
  ASSERT_TRUE(DestroyWindow(pane));
  EXPECT_FALSE(GetSystemCaret(info));
  EXPECT_FALSE(SetCaretPos(1, 1));
  EXPECT_FALSE(DestroyCaret());
}

}  // namespace
}  // namespace mavo::platform
