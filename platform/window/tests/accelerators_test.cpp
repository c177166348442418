/*
 * Checks accelerators in two steps: first the search for an entry that fits a message, then the
 * sending of its command to a window. Both tests share one table. The modifiers come from the key
 * state set through Hold, since the message itself carries just the key.
 */
#include "platform/window/accelerators.h"

#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace mavo::platform {
namespace {

// The order of the rows is part of the test, because the first two differ in their command alone.
// The commands lie above 32767, so a signed 16-bit value on the way would turn them negative.
constexpr std::array<ACCEL, 6> kEntries{{
    {FVIRTKEY | FSHIFT | FCONTROL, VK_OEM_4, 32892},
    {FVIRTKEY | FSHIFT | FCONTROL, VK_OEM_4, 33125},  // never reached: the first one wins
    {FVIRTKEY | FCONTROL, VK_S, 32770},
    {FVIRTKEY | FALT, VK_DOWN, 33050},
    {FVIRTKEY, VK_ESCAPE, 32892},
    {0, 27, 33040},  // the Esc character
}};

MSG Key(std::uint32_t message, WPARAM key) {
  MSG m;
  m.message = message;
  m.wParam = key;
  return m;
}

class AcceleratorTest : public WindowTest {
 protected:
  // Sets all three keys, so no modifier is left over from the case before.
  void Hold(bool shift, bool ctrl, bool alt) {
    SetKeyStateForTests(VK_SHIFT, shift);
    SetKeyStateForTests(VK_CONTROL, ctrl);
    SetKeyStateForTests(VK_MENU, alt);
  }
};

TEST_F(AcceleratorTest, ModifiersMustMatchExactlyAndTheFirstEntryWins) {
  struct Case {
    bool shift, ctrl, alt;
    std::uint32_t message;
    WPARAM key;
    int want;  // 0: no entry
  };
  // Refused rows have a modifier missing or one too many: Ctrl+S is found, while Ctrl+Shift+S and
  // Ctrl+Alt+S are not.
  const Case cases[] = {
      {true, true, false, WM_KEYDOWN, VK_OEM_4, 32892},
      {false, true, false, WM_KEYDOWN, VK_OEM_4, 0},
      {false, true, false, WM_KEYDOWN, VK_S, 32770},
      {true, true, false, WM_KEYDOWN, VK_S, 0},
      {false, true, true, WM_SYSKEYDOWN, VK_S, 0},
      {false, false, true, WM_SYSKEYDOWN, VK_DOWN, 33050},
      {false, false, false, WM_KEYDOWN, VK_DOWN, 0},
      {false, false, false, WM_KEYUP, VK_ESCAPE, 0},
      {false, false, false, WM_KEYDOWN, VK_ESCAPE, 32892},
      // The character entry takes WM_CHAR whatever the modifiers, never a key message.
      {false, false, false, WM_CHAR, 27, 33040},
      {true, true, false, WM_CHAR, 27, 33040},
      {false, false, false, WM_SYSCHAR, 27, 0},
  };
  for (const Case& c : cases) {
    Hold(c.shift, c.ctrl, c.alt);
    auto got = FindAcceleratorCommand(kEntries, Key(c.message, c.key));
    // 0 can stand for no entry because no row of the table has that command.
    EXPECT_EQ(got.value_or(0), c.want) << c.message << " " << c.key;
  }
}

TEST_F(AcceleratorTest, TranslationSendsTheCommandToTheTarget) {
  HWND control = Make();
  HWND sheet = Make(control, 404);
  HACCEL table = CreateAcceleratorTable(kEntries);
  ASSERT_TRUE(table);
  EXPECT_EQ(AcceleratorTableSize(table), kEntries.size());
  // Forgets what was recorded while the windows were made, so the counts below concern the
  // translation.
  seen.clear();
  Hold(false, true, false);
  MSG m = Key(WM_KEYDOWN, VK_S);
  // The key is aimed at the child, but the command must arrive at the window passed to
  // TranslateAccelerator.
  m.hwnd = sheet;
  EXPECT_EQ(TranslateAccelerator(control, table, m), 1);
  auto commands = Seen(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].hwnd, control);
  // The high word 1 marks a command that came from an accelerator; 32770 is 0x8002, so the whole
  // value is 0x18002.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(32770, 1));
  EXPECT_EQ(commands[0].lParam, 0);

  m.wParam = VK_T;
  EXPECT_EQ(TranslateAccelerator(control, table, m), 0);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // Ctrl is still held and the key matches again, so the 0 must come from the destroyed table.
  m.wParam = VK_S;
  EXPECT_EQ(TranslateAccelerator(control, table, m), 0);
  EXPECT_EQ(AcceleratorTableSize(table), 0u);
  EXPECT_FALSE(CreateAcceleratorTable({}));
  DestroyWindow(control);
  // Here the entries are valid and the target window is gone.
  EXPECT_EQ(TranslateAccelerator(control, std::span<const ACCEL>(kEntries), m), 0);
  // Still the one command from the first translation; the later calls sent nothing.
  EXPECT_EQ(Seen(WM_COMMAND).size(), 1u);
}

}  // namespace
}  // namespace mavo::platform
