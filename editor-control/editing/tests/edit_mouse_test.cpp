/*
 * Checks how the mouse tracker reads the modifier keys and how it gives up the mouse capture. The
 * capture cases run on two windows made anew for each test, so a capture held by the tracker's
 * window can be told from one held by another.
 */
#include <gtest/gtest.h>

#include "editor-control/editing/edit_children.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;

TEST(EditMouseTest, ModifierBitsComeFromShiftCtrlAndTheAltKeyNow) {
  const struct {
    std::uint32_t keyFlags;
    bool alt;
    std::uint32_t bits;
  } cases[] = {{0, false, 0},
               {MK_SHIFT, false, 1},
               {MK_CONTROL, false, 2},
               {MK_SHIFT | MK_CONTROL | MK_LBUTTON, true, 7},
               {MK_LBUTTON, true, 4}};
  for (const auto& c : cases) {
    // The key flags carry no Alt bit, so Alt is scripted as key state: Shift 1 + Ctrl 2 + Alt 4
    // gives 7, and the held left button adds nothing.
    SetKeyStateForTests(VK_MENU, c.alt);
    EXPECT_EQ(CEditMouse::GetModifierBits(c.keyFlags), c.bits) << c.keyFlags;
  }
  ResetKeyStateForTests();
}

class EditMouseCaptureTest : public ::testing::Test {
 protected:
  static LRESULT Proc(HWND w, std::uint32_t m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }
  void SetUp() override {
    ASSERT_TRUE(RegisterWindowClass("EditMouseTestWindow", &Proc));
    CreateWindowParams params;
    params.className = "EditMouseTestWindow";
    params.rect = {0, 0, 100, 100};
    ours = CreateWindow(params);
    other = CreateWindow(params);
    ASSERT_TRUE(ours);
    ASSERT_TRUE(other);
  }
  void TearDown() override {
    static_cast<void>(ReleaseCapture());  // whatever a case left
    static_cast<void>(DestroyWindow(ours));
    static_cast<void>(DestroyWindow(other));
    static_cast<void>(UnregisterWindowClass("EditMouseTestWindow"));
  }
  HWND ours, other;
};

TEST_F(EditMouseCaptureTest, TheLastButtonUpReleasesOurCaptureButKeepsAnotherWindows) {
  CEditMouse mouse;
  mouse.SetButtonDown(1, true);
  mouse.SetButtonDown(3, true);
  static_cast<void>(SetCapture(ours));
  mouse.RememberCaptureWindow(ours);
  mouse.ReleaseButtons(CEditMouse::ButtonBit(1));
  EXPECT_EQ(GetCapture(), ours) << "a button is still held";
  mouse.ReleaseButtons(CEditMouse::ButtonBit(3));
  EXPECT_FALSE(GetCapture());
  EXPECT_FALSE(mouse.CaptureWindow());

  mouse.SetButtonDown(1, true);
  mouse.RememberCaptureWindow(ours);
  // The capture passes to the other window while the tracker still remembers ours. The last
  // release then leaves that capture alone and keeps the remembered window, though the pressed
  // mask still drops to 0.
  static_cast<void>(SetCapture(other));
  mouse.ReleaseButtons(CEditMouse::ButtonBit(1));
  EXPECT_EQ(GetCapture(), other);
  EXPECT_EQ(mouse.CaptureWindow(), ours);
  EXPECT_EQ(mouse.PressedButtons(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
