// The error list control made by its ProgID from a macro and sited in a
// window: its rows by kind, the order of errors and warnings, the events of
// a double click on a row and of a click on the header.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

class ScriptErrorList : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), platform::S_OK);
  }
  std::string Run(const std::string& body) {
    return ScriptOutputTest::Run(
        "local c = CreateObject('OV.SGMLErrorListCtrl.1')\n"
        "local s = Screen:Site(c, 300, 120)\n"
        "local function row(level, line) return level * 65536 + line end\n" + body,
        "=errorlist");
  }
};

// Kind 1 puts errors (level 1000 and up) before warnings, each in the order
// added; kind 2 keeps the order added; setting Kind again empties the list;
// other kinds add nothing; before any Kind there is no list.
TEST_F(ScriptErrorList, ErrorsComeFirstInKindOneAndKindEmptiesTheList) {
  const std::string out = Run(
      "out('none', c:AddItem('x', 0), c.CurSel, #s:Items(4))\n"
      "c.Kind = 1\n"
      "for _, r in ipairs({{'A', 999, 1}, {'B', 1000, 2}, {'C', 5, 3}, {'D', 2001, 70000 & 0xFFFF}}) do\n"
      "  c:AddItem(r[1], row(r[2], r[3]))\n"
      "end\n"
      "out('kind1', table.concat(s:Items(4), ','), s:Data(4, 0) >> 16, s:Data(4, 1) & 0xFFFF, c.CurSel)\n"
      "c.CurSel = 2\n"
      "out('cursel', c.CurSel)\n"
      "c.Kind = 2\n"
      "out('again', #s:Items(4), c.Kind)\n"
      "for _, r in ipairs({{'A', 999}, {'B', 1000}, {'C', 5}}) do c:AddItem(r[1], row(r[2], 1)) end\n"
      "out('kind2', table.concat(s:Items(4), ','))\n"
      "c.Kind = 5\n"
      "out('other', c:AddItem('x', 0), #s:Items(4))\n");
  EXPECT_EQ(out,
            "none\t-1\t-1\t0\n"
            "kind1\tB,D,A,C\t1000\t4464\t-1\n"
            "cursel\t2\n"
            "again\t0\t2\n"
            "kind2\tA,B,C\n"
            "other\t-1\t0\n");
}

// A double click on a row fires DblClick once (its first click selected the
// row); a click on the header fires Click; the header shows its columns'
// frames, white at the top left and black at the bottom right.
TEST_F(ScriptErrorList, ADoubleClickOnARowAndAClickOnTheHeaderFireTheirEvents) {
  const std::string out = Run(
      "c.Kind = 1\n"
      "c:AddItem('first', row(1001, 3)); c:AddItem('second', row(1002, 9))\n"
      "s:Events()\n"
      "out('double', s:DblClick(4, 120, 16 + 8), c.CurSel, table.concat(s:Events(), ' '))\n"
      "out('header', s:Click(0, 20, 8), table.concat(s:Events(), ' '))\n"
      "out('frames', string.format('%06X %06X %06X %06X', s:Pixel(0, 5), s:Pixel(46, 16), s:Pixel(48, 0), s:Pixel(94, 10)))\n");
  EXPECT_EQ(out,
            "double\ttrue\t1\t-601()\n"
            "header\ttrue\t-600()\n"
            "frames\tFFFFFF 000000 FFFFFF 000000\n");
}

}  // namespace
}  // namespace mavo::host
