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

// Each row is drawn into the list's window: the box at the row's left,
// centred on the row (white with a blue tick when checked, grey when
// locked, grey tick when both), the text beside it in ForeColor on the
// window colour; the selected row on the highlight colour with the focus
// frame dotted along its top.
TEST_F(ScriptCheckList, RowsAreDrawnWithTheirBoxesAndTexts) {
  const std::string out = Run(
      "local function px(x, y) return string.format('%06X', s:Pixel(x, y)) end\n"
      "local function inked(row, like) local n = 0\n"
      "  for y = row * 16, row * 16 + 15 do for x = 12, 80 do if like(s:Pixel(x, y)) then n = n + 1 end end end\n"
      "  return n > 0 end\n"
      "local function dark(p) return (p & 0xFF) < 0x60 and ((p >> 8) & 0xFF) < 0x60 and (p >> 16) < 0x60 end\n"
      "local function red(p) return (p & 0xFF) > 0xE0 and ((p >> 8) & 0xFF) < 0x60 and (p >> 16) < 0x60 end\n"
      "local function light(p) return (p & 0xFF) > 0xE0 and ((p >> 8) & 0xFF) > 0xE0 and (p >> 16) > 0xE0 end\n"
      "out('frame', px(0, 2), px(10, 12), px(0, 18))\n"
      "out('face', px(1, 3), px(1, 19), px(1, 35))\n"
      "out('tick', px(2, 6), px(2, 22), px(2, 38), px(5, 8))\n"
      "out('beside', px(150, 8), inked(0, dark), inked(0, red))\n"
      "c.ForeColor = 0x0000FF\n"
      "out('fore', inked(0, red), inked(2, red), inked(0, dark))\n"
      "s:Select(0, 'type')\n"
      "out('selected', px(150, 40), px(151, 32), px(150, 32), inked(2, light), inked(2, red), px(150, 8))\n");
  EXPECT_EQ(out,
            "frame\t808080\t808080\t808080\n"
            "face\tFFFFFF\tC0C0C0\tFFFFFF\n"
            "tick\tFF0000\t808080\tFFFFFF\tFF0000\n"
            "beside\tFFFFFF\ttrue\tfalse\n"
            "fore\ttrue\ttrue\tfalse\n"
            "selected\t800000\t800000\t7FFFFF\ttrue\tfalse\tFFFFFF\n");
}

// ForeColor and BackColor are the properties the control keeps: its
// property set is the version 0x00010000 and the two colours, little-endian;
// a set of another version or a short one is refused and changes nothing.
TEST_F(ScriptCheckList, TheColoursAreKeptInThePropertySet) {
  const std::string out = Run(
      "out('new', Screen:Save(c))\n"
      "c.ForeColor = 0x0000FF; c.BackColor = 0x00FF00\n"
      "local kept = Screen:Save(c)\n"
      "local d = CreateObject('OV.SGMLCheckListCtrl.1')\n"
      "out('kept', kept, Screen:Load(d, kept), d.ForeColor, d.BackColor)\n"
      "out('other', Screen:Load(d, '00000200080000800500008000'), d.ForeColor)\n"
      "out('short', Screen:Load(d, '00000100FF00'), d.ForeColor)\n");
  EXPECT_EQ(out,
            "new\t000001000800008005000080\n"
            "kept\t00000100FF00000000FF0000\t0\t255\t65280\n"
            "other\t-2147467259\t255\n"
            "short\t-2147287010\t255\n");
}

}  // namespace
}  // namespace mavo::host
