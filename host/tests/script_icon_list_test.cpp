// The icon list box made by its ProgID from a macro and sited in a window:
// its store in insertion order shown sorted, the translation between rows
// and insertion indexes, check boxes, Unique, Freeze and its snapped height.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

class ScriptIconList : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), platform::S_OK);
  }
  // Rows are 12 pixels high (the 12-pixel font), the first at y = 3.
  std::string Run(const std::string& body, int height = 100) {
    return ScriptOutputTest::Run(
        "local c = CreateObject('OV.TagLSCtrl.1')\n"
        "local s = Screen:Site(c, 200, " + std::to_string(height) + ")\n"
        "local function y(row) return 3 + row * 12 + 6 end\n"
        "local function shown() local t = {} s:Key(0x24) for i = 1, c.Count do t[#t + 1] = c.Text .. '=' .. c.ListIndex\n"
        "  s:Key(0x28) end s:Events() return table.concat(t, ',') end\n" + body,
        "=iconlist");
  }
};

// Texts b, a, b show a, b, b; ListIndex takes and gives insertion indexes,
// FindItem a text position; TopItem 0 shows the first row and reads back
// its item's insertion index; out of range GetItem, ItemDataX and ItemTypeX
// give "", 0 and -1.
TEST_F(ScriptIconList, SortedRowsShowInTextOrderAndIndexesStayInsertion) {
  const std::string out = Run(
      "out('empty', c.ListIndex, c.TopItem, c:ItemTypeX(0), c:FindItem('a'))\n"
      "out('add', c:AddItem('b', 0, 10), c:AddItem('a', 0, 20), c:AddItem('b', 0, 30), c.Count)\n"
      "out('rows', shown())\n"
      "c.ListIndex = 0\n"
      "out('index0', c.Text, c.ListIndex, c:ItemDataX(c.ListIndex), c:FindItem('a'), c:FindItem('zz'))\n"
      "c.TopItem = 0\n"
      "out('top', c.TopItem)\n"
      "out('outside', '[' .. c:GetItem(3) .. ']', c:ItemDataX(-1), c:ItemTypeX(7), c:GetItem(1))\n"
      "out('bytext', c:ItemData('a'), c:ItemType('b'), c:ItemType('x'), c:ItemData('x'))\n"
      "c.Sorted = false\n"
      "out('unsorted', shown())\n");
  EXPECT_EQ(out,
            "empty\t-1\t-1\t0\t-1\n"
            "add\t0\t1\t2\t3\n"
            "rows\ta=1,b=0,b=2\n"
            "index0\tb\t0\t10\t0\t-1\n"
            "top\t1\n"
            "outside\t[]\t0\t-1\ta\n"
            "bytext\t20\t0\t-1\t0\n"
            "unsorted\tb=0,a=1,b=2\n");
}

// A check box (0x0200) toggles between clear and checked by a click on the
// selected row or by Space; a locked one (0x0231) never changes; Freeze
// stops every toggle but Click still fires; Unique refuses a second equal
// text, and cannot be switched on once the list holds items.
TEST_F(ScriptIconList, CheckBoxesToggleUnlessLockedOrFrozen) {
  const std::string out = Run(
      "c.Sorted = false\n"
      "c.Unique = true\n"
      "c:AddItem('free', 0x200, 0); c:AddItem('locked', 0x231, 0); c:AddItem('on', 0x210, 0)\n"
      "out('unique', c:AddItem('free', 0, 0), c.Count)\n"
      "s:Click(0, 40, y(0)); s:Events()\n"
      "out('first', c.ListIndex, c:ItemTypeX(0))\n"
      "s:Click(0, 40, y(0))\n"
      "out('again', c:ItemTypeX(0), table.concat(s:Events(), ' '))\n"
      "c.ListIndex = 1; s:Events()\n"
      "s:Key(0x20); s:Click(0, 40, y(1))\n"
      "out('locked', c:ItemTypeX(1), #s:Events() > 0)\n"
      "c.ListIndex = 2; s:Key(0x20)\n"
      "out('space', c:ItemTypeX(2))\n"
      "c.Freeze = true; s:Events()\n"
      "s:Key(0x20)\n"
      "out('frozen', c:ItemTypeX(2), s:Events()[1])\n"
      "c:Clear(); c.Unique = false; c:AddItem('x', 0, 0); c.Unique = true\n"
      "out('later', c.Unique, c:AddItem('x', 0, 0))\n");
  EXPECT_EQ(out,
            "unique\t-1\t3\n"
            "first\t0\t512\n"
            "again\t528\t-605(1,0,40,9) -607(1,0,40,9) -600()\n"
            "locked\t561\ttrue\n"
            "space\t512\n"
            "frozen\t512\t-600()\n"
            "later\tfalse\t1\n");
}

// A control 50 pixels high with the 12-pixel font takes 54 (four rows and
// the frame's 6); a check box row shows its box at the row's left.
TEST_F(ScriptIconList, TheHeightSnapsToWholeRowsAndTheBoxIsDrawn) {
  const std::string out = Run(
      "c:AddItem('one', 0x210, 0)\n"
      "out('height', s:Height(), string.format('%06X %06X', s:Pixel(3, 3), s:Pixel(5, 7)))\n",
      50);
  EXPECT_EQ(out, "height\t54\t808080 FF0000\n");
}

// Twenty items in five visible rows: TopItem past the end stops where one
// empty row shows at the end (16), and Down from the last row stays there.
TEST_F(ScriptIconList, TopItemLeavesOneEmptyRowAtTheEnd) {
  const std::string out = Run(
      "c.Sorted = false\n"
      "for i = 1, 20 do c:AddItem(string.format('%02d', i), 0, i) end\n"
      "c.TopItem = 100\n"
      "out('top', s:Height(), c.TopItem)\n"
      "c.ListIndex = 19; s:Key(0x28)\n"
      "out('last', c.ListIndex, c.Text)\n",
      66);
  EXPECT_EQ(out, "top\t66\t16\nlast\t19\t20\n");
}

}  // namespace
}  // namespace mavo::host
