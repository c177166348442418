// The check list control made by its ProgID from a macro and sited in a
// window: the user's clicks and keys on its rows, read back through the
// list-box messages its host uses and the events it fires.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

class ScriptCheckList : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), platform::S_OK);
  }
  std::string Run(const std::string& body) { return ScriptOutputTest::Run(kSited + body, "=checklist"); }

  // Rows added out of order, one of them locked (0x20) and one checked
  // (0x10); rows are 16 pixels high.
  static constexpr char kSited[] =
      "local c = CreateObject('OV.SGMLCheckListCtrl.1')\n"
      "local s = Screen:Site(c, 200, 120)\n"
      "for _, r in ipairs({{'type', 0x200}, {'ID', 0x230}, {'compact', 0x210}, {'名前', 0x200}}) do\n"
      "  c:AddItem(r[1], r[2])\n"
      "end\n"
      "local function row(name) for i, t in ipairs(s:Items(0)) do if t == name then return i - 1 end end end\n"
      "local function y(name) return row(name) * 16 + 8 end\n"
      "local function state() local t = {} for i = 0, #s:Items(0) - 1 do\n"
      "  t[#t + 1] = (s:Checked(0, i) and 'x' or '-') end return table.concat(t) end\n";
};

// Items show sorted without regard to case; a click in the box column
// (x = 12) toggles without selecting, one beside it (x = 13) selects
// without toggling; each toggle fires StatChanged with the row; a click in
// the box column below the last row toggles nothing.
TEST_F(ScriptCheckList, AClickOnTheBoxTogglesAndBesideItSelects) {
  const std::string out = Run(
      "out('items', table.concat(s:Items(0), ','), state())\n"
      "out('box', s:Click(0, 12, y('type')), state(), s:Selected(0), table.concat(s:Events(), ' '))\n"
      "out('text', s:Click(0, 13, y('type')), state(), s:Selected(0), table.concat(s:Events(), ' '))\n"
      "out('again', s:Click(0, 0, y('type')), state(), s:Data(0, 'type'), table.concat(s:Events(), ' '))\n"
      "out('below', s:Click(0, 6, 100), state(), #s:Events())\n");
  EXPECT_EQ(out,
            "items\tcompact,ID,type,名前\txx--\n"
            "box\ttrue\txxx-\t-1\t3(2)\n"
            "text\ttrue\txxx-\t2\t1()\n"
            "again\ttrue\txx--\t512\t3(2)\n"
            "below\ttrue\txx--\t0\n");
}

// A locked row never changes, by mouse or by Space, and fires nothing;
// Space toggles the selected unlocked row; Up and Down move the selection
// and stop at the ends.
TEST_F(ScriptCheckList, ALockedRowNeverChangesAndKeysMoveAndToggle) {
  const std::string out = Run(
      "out('mouse', s:Click(0, 6, y('ID')), state(), #s:Events())\n"
      "s:Select(0, 'ID'); s:Events()\n"
      "out('space', s:Key(0x20), state(), #s:Events())\n"
      "s:Key(0x28)\n"
      "out('down', s:Selected(0), table.concat(s:Events(), ' '))\n"
      "s:Key(0x20)\n"
      "out('toggled', state(), table.concat(s:Events(), ' '))\n"
      "s:Key(0x28); s:Key(0x28); s:Events()\n"
      "out('last', s:Selected(0), s:Key(0x28), s:Selected(0), #s:Events())\n"
      "s:Select(0, 0); s:Events()\n"
      "out('first', s:Key(0x26), s:Selected(0), #s:Events())\n");
  EXPECT_EQ(out,
            "mouse\ttrue\txx--\t0\n"
            "space\ttrue\txx--\t0\n"
            "down\t2\t1()\n"
            "toggled\txxx-\t3(2)\n"
            "last\t3\ttrue\t3\t0\n"
            "first\ttrue\t0\t0\n");
}

// A double click on a box toggles twice (two StatChanged, the check ends as
// it was) and fires DblClick between them, as its messages come; Clear empties the list.
TEST_F(ScriptCheckList, ADoubleClickOnTheBoxTogglesTwiceAndFiresDblClick) {
  const std::string out = Run(
      "out('double', s:DblClick(0, 4, y('名前')), state(), table.concat(s:Events(), ' '))\n"
      "c:Clear()\n"
      "out('cleared', #s:Items(0), c.ForeColor ~= nil)\n");
  EXPECT_EQ(out,
            "double\ttrue\txx--\t3(3) -601() 3(3)\n"
            "cleared\t0\ttrue\n");
}

// The about box is the module's dialog 2, answered as any other dialog.
TEST_F(ScriptCheckList, TheAboutBoxIsTheModulesDialog) {
  const std::string out = Run(
      "function about(d) out('about', d.Title, d:Close(1)) end\n"
      "Screen:OnDialog(2, 'about')\n"
      "c:AboutBox()\n"
      "local log = Screen:Dialogs()\n"
      "out('log', #log, log[1].id, log[1].result)\n");
  EXPECT_EQ(out, "about\tAbout ovCheckList Control\ttrue\nlog\t1\t2\t1\n");
}

}  // namespace
}  // namespace mavo::host
