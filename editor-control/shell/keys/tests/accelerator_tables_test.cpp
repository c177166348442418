/*
 * Checks the accelerator tables at three levels: the generated entries against a hand-written
 * list, the choice of table for a caret state, and the command that a key message yields from the
 * chosen table. The first two need no window state; the last sets the test key state, which its
 * fixture resets after each test.
 */
#include "editor-control/shell/keys/accelerator_tables.h"

#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mavo::ovmavo {
namespace {

using namespace mavo::platform;

// FVIRTKEY makes an entry match a virtual key; a row with flags 0, such as {0, 27, 33040}, matches
// a character instead.
constexpr std::uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr std::uint8_t kShift = FVIRTKEY | FSHIFT;
constexpr std::uint8_t kShiftCtrl = FVIRTKEY | FSHIFT | FCONTROL;
constexpr std::uint8_t kPlain = FVIRTKEY;

// The count and both end entries catch a table that is cut short or shifted, and the inside entry
// samples its middle.
struct TableCase {
  std::uint16_t id;
  std::size_t count;
  ACCEL first;
  ACCEL inside;  // anywhere in the table
  ACCEL last;
};

// Written out from the tables as the control's documentation lists them.
const TableCase kTables[] = {
    {205, 98, {kCtrl, VK_OEM_1, 32790}, {kCtrl, VK_CANCEL, 33018}, {kShiftCtrl, VK_Z, 32966}},
    {206, 50, {kCtrl, VK_OEM_1, 32790}, {kShiftCtrl, VK_OEM_4, 33125}, {kShiftCtrl, VK_Z, 32966}},
    {207, 31, {kCtrl, VK_OEM_1, 32790}, {kShiftCtrl, VK_OEM_6, 33167}, {kCtrl, VK_W, 33111}},
    {208, 66, {kCtrl, VK_OEM_1, 32790}, {kCtrl, VK_OEM_102, 33145}, {kShiftCtrl, VK_Z, 32966}},
    {209, 65, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_F10, 33142}, {kCtrl, VK_Z, 33067}},
    {210, 49, {kCtrl, VK_OEM_1, 32790}, {kCtrl, VK_RETURN, 33092}, {kCtrl, VK_W, 32780}},
    {211, 59, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_INSERT, 33136}, {kShiftCtrl, VK_Y, 33044}},
    {212, 21, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_ESCAPE, 33070}, {kPlain, VK_UP, 32775}},
    {213, 18, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_ESCAPE, 33021}, {kPlain, VK_UP, 32821}},
    {214, 33, {kCtrl, VK_OEM_4, 33020}, {kShift, VK_DOWN, 32906}, {kShift, VK_UP, 32909}},
    {227, 35, {0, 27, 33040}, {kPlain, VK_F3, 33036}, {kCtrl, VK_X, 33023}},
    {228, 86, {kCtrl, VK_OEM_COMMA, 33151}, {kShiftCtrl, VK_F6, 30724}, {kCtrl, VK_Z, 33138}},
    {236, 35, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_DELETE, 33100}, {kShiftCtrl, VK_Z, 32966}},
    {237, 25, {kCtrl, VK_OEM_1, 32790}, {kCtrl, VK_E, 32775}, {kCtrl, VK_X, 32775}},
    {238, 45, {kCtrl, VK_OEM_4, 32875}, {kCtrl, VK_H, 33137}, {kCtrl, VK_Z, 33046}},
    {239, 66, {kCtrl, VK_OEM_COMMA, 33010}, {kShiftCtrl, VK_OEM_4, 32892}, {kCtrl, VK_Z, 33046}},
    {240, 64, {kCtrl, VK_OEM_COMMA, 33010}, {kShift, VK_F10, 33112}, {kCtrl, VK_Z, 33046}},
    {242, 68, {kCtrl, VK_OEM_COMMA, 33010}, {kCtrl, VK_U, 33067}, {kCtrl, VK_Z, 33046}},
    {243, 35, {kCtrl, VK_OEM_4, 33020}, {kShiftCtrl, VK_O, 33110}, {kCtrl, VK_X, 32820}},
    {244, 41, {kCtrl, VK_OEM_PERIOD, 33102}, {kPlain, VK_F9, 33107}, {kCtrl, VK_W, 33119}},
    {245, 69, {kCtrl, VK_OEM_PERIOD, 33102}, {kCtrl, VK_Q, 33140}, {kCtrl, VK_Z, 33141}},
    {246, 34, {0, 27, 33040}, {kPlain, VK_F4, 33035}, {kCtrl, VK_X, 33023}},
    {247, 70, {kCtrl, VK_A, 32978}, {kCtrl, VK_TAB, 32977}, {kCtrl, VK_Z, 33046}},
    {248, 18, {kCtrl, VK_OEM_1, 32790}, {kShiftCtrl, VK_F6, 33112}, {kPlain, VK_UP, 32821}},
    {283, 30, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_F6, 33160}, {kCtrl, VK_W, 32780}},
    {284, 40, {kCtrl, VK_A, 32978}, {kCtrl, VK_Q, 33074}, {kCtrl, VK_Z, 33138}},
    {297, 98, {kCtrl, VK_OEM_1, 32790}, {kPlain, VK_NEXT, 33178}, {kShiftCtrl, VK_Z, 32966}},
    {298, 20, {kCtrl, VK_K, 33180}, {kPlain, VK_ESCAPE, 33194}, {kShiftCtrl, VK_UP, 33192}},
};

TEST(AcceleratorTables, EachTableHasItsEntries) {
  // The ids in the list all differ and each must be found below, so equal sizes mean no table
  // exists that the list leaves out.
  ASSERT_EQ(AcceleratorTables().size(), std::size(kTables));
  for (const TableCase& c : kTables) {
    auto entries = FindAcceleratorTable(c.id);
    // Must stop the test on a mismatch, because front() and back() on an empty span are undefined.
    ASSERT_EQ(entries.size(), c.count) << c.id;
    EXPECT_EQ(entries.front(), c.first) << c.id;
    EXPECT_EQ(entries.back(), c.last) << c.id;
    // Compares whole entries, so the flags and the command must match as well as the key.
    EXPECT_NE(std::find(entries.begin(), entries.end(), c.inside), entries.end()) << c.id;
  }
  EXPECT_TRUE(FindAcceleratorTable(0).empty());
  // 241 lies in a gap between existing ids, so a lookup that took the nearest table would fail
  // here.
  EXPECT_TRUE(FindAcceleratorTable(241).empty());
}

TEST(AcceleratorTables, TableFollowsCaretModeKeyAssignmentAndState) {
  struct Case {
    AcceleratorState state;
    std::uint16_t want;
  };
  // Values follow the member order of AcceleratorState, and those left out keep their defaults.
  // The mixed rows pin the precedence: {1, 1, true, false, true} gives 283 because the move-cursor
  // state outranks compatibility, and {2, 1, true, true} gives 298 because compatibility counts
  // only in mode 1.
  const Case cases[] = {
      {{1, 1}, 205},
      {{1, 2}, 228},
      {{15, 1}, 212},
      {{15, 2}, 237},
      {{13, 2}, 246},
      {{1, 1, true}, 297},
      {{1, 2, true}, 297},
      {{2, 1, true, true}, 298},
      {{2, 2, false, false}, 239},
      {{3, 1, false, true}, 207},  // a sub-mode changes only the ruled-line mode's table
      {{1, 1, true, false, true}, 283},
      {{0, 2, false, false, true}, 284},
      {{0, 1}, 0},
      {{4, 1}, 0},  // edit mode 7
      {{8, 2}, 0},
      {{9, 1}, 0},
      {{16, 1}, 0},
      {{-1, 1}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectAcceleratorTable(c.state), c.want)
        << c.state.caretMode << " " << c.state.keyAssign << " " << c.state.compatibilityMode << " "
        << c.state.subModeActive << " " << c.state.moveCursorState;
  }
}

class AcceleratorKeys : public ::testing::Test {
 protected:
  // The key state lives outside the fixture, so a Shift or Ctrl left down would carry over into
  // later tests.
  void TearDown() override { ResetKeyStateForTests(); }

  // Returns the command for one key message, or 0 when no entry matches. The message itself
  // carries no modifiers, so both are set on every call, which also clears what the previous call
  // held down.
  int Command(std::uint16_t table, std::uint32_t message, WPARAM key, bool shift, bool ctrl) {
    SetKeyStateForTests(VK_SHIFT, shift);
    SetKeyStateForTests(VK_CONTROL, ctrl);
    MSG m;
    m.message = message;
    m.wParam = key;
    return FindAcceleratorCommand(FindAcceleratorTable(table), m).value_or(0);
  }
};

TEST_F(AcceleratorKeys, KeysBecomeTheCommandsOfTheSelectedTable) {
  const std::uint16_t assign1 = SelectAcceleratorTable({1, 1});
  const std::uint16_t assign2 = SelectAcceleratorTable({1, 2});
  // Ctrl+S runs a command in table 228 but has no entry in 205, so the key assignment alone
  // decides the result.
  EXPECT_EQ(Command(assign2, WM_KEYDOWN, VK_S, false, true), 32770);
  EXPECT_EQ(Command(assign1, WM_KEYDOWN, VK_S, false, true), 0);

  const std::uint16_t subMode = SelectAcceleratorTable({2, 1, true, true});
  EXPECT_EQ(Command(subMode, WM_KEYDOWN, VK_UP, true, true), 33192);
  EXPECT_EQ(Command(subMode, WM_KEYDOWN, VK_DOWN, true, true), 33193);
  EXPECT_EQ(Command(subMode, WM_KEYDOWN, VK_LEFT, true, true), 33186);
  EXPECT_EQ(Command(subMode, WM_KEYDOWN, VK_RIGHT, true, true), 33189);
  // The sub-mode's table replaces the mode's own and is not added to it: Ctrl+A, bound in tables
  // such as 247, does nothing here.
  EXPECT_EQ(Command(subMode, WM_KEYDOWN, VK_A, false, true), 0);

  // Listed twice in table 239: the first entry answers.
  EXPECT_EQ(Command(239, WM_KEYDOWN, VK_OEM_4, true, true), 32892);
  // The Esc character of table 227 comes through WM_CHAR.
  EXPECT_EQ(Command(227, WM_CHAR, 27, false, false), 33040);
  // The key-down message must give the same command as the character does.
  EXPECT_EQ(Command(227, WM_KEYDOWN, VK_ESCAPE, false, false), 33040);
}

}  // namespace
}  // namespace mavo::ovmavo
