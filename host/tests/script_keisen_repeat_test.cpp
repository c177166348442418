// Ruled lines from a script beyond one box: a rectangle divided equally or
// by interval, the last line repeated at the caret (and refused where it
// cannot go), and a polyline stepped back over its corners.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

// The sides each row carries at the first column, as the present position
// reports them: upper and lower vertical halves, centre and lower boundary
// line; '-' for a line without ruled lines.
const char* const kRows =
    "local p = doc.Present\n"
    "local function rows(n)\n"
    "  local t = {}\n"
    "  for r = 1, n do\n"
    "    cur.Row = r; cur.Column = 1\n"
    "    local s = p.KeisenLineStatus\n"
    "    if type(s) ~= 'table' then t[#t + 1] = '-' else\n"
    "      local d = ''\n"
    "      for i = 1, 4 do d = d .. (s[i] and '1' or '0') end\n"
    "      t[#t + 1] = d\n"
    "    end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class ScriptKeisenRepeat : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string("local doc = Control.Document\n"
                                             "local ed, cur = doc.Edit, doc.Cursor\n") +
                                     kRows + script,
                                 "=keisenrepeat");
  }
};

TEST_F(ScriptKeisenRepeat, ARectangleIsDividedEquallyOrByInterval) {
  const std::string out = Run(
      "ed:Insert('a\\nb\\nc\\nd\\ne\\nf\\ng\\nh\\ni\\nj')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "local function box(r0, r1)\n"
      "  cur.Row = r0; cur.Column = 1; mk:SetStartPosition()\n"
      "  cur.Row = r1; cur.Column = 9; mk:SetEndPosition()\n"
      "  return mk:Draw()\n"
      "end\n"
      // Rows 1 to 8 in three parts: lines every two rows, the last part the longest.
      "mk.LineDivideType = 1\n"
      "mk.LineDivideEqually = 3\n"
      "out('equal', box(1, 8), rows(9))\n"
      "out('reset', mk.LineDivideType, mk.LineDivideEqually)\n"
      "doc:Undo()\n"
      "out('undone', rows(9))\n"
      // Every second row over four rows: one line between.
      "mk.LineDivideType = 2\n"
      "mk.LineDivideInterval = 2\n"
      "out('interval', box(2, 6), rows(9))\n");
  EXPECT_EQ(out,
            "equal\t0\t0110 1100 1110 1100 1110 1100 1100 1010 -\n"
            "reset\t0\t2\n"
            "undone\t- - - - - - - - -\n"
            "interval\t0\t- 0110 1100 1110 1100 1010 - - -\n");
}

TEST_F(ScriptKeisenRepeat, TheLastLineRepeatsAtTheCaretWithinItsSpan) {
  const std::string out = Run(
      "ed:Insert('a\\nb\\nc\\nd\\ne\\nf')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 1\n"
      // An end on the start is no figure: nothing to draw, nothing to repeat.
      "mk:SetStartPosition(); mk:SetEndPosition()\n"
      "out('one point', mk.State, mk:Draw(), rows(6))\n"
      "out('nothing yet', mk:Repeat(), mk.State)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 1; cur.Column = 8\n"
      "mk:SetEndPosition()\n"
      "out('line', mk:Draw(), rows(6))\n"
      "cur.Row = 3; cur.Column = 4\n"
      "out('repeat', mk:Repeat(), mk.State, rows(6))\n"
      "doc:Undo()\n"
      "out('undone', rows(6))\n"
      "cur.Row = 5; cur.Column = 12\n"
      "out('outside', mk:Repeat(), mk.State, rows(6))\n"
      // A rectangle is not repeated.
      "cur.Row = 2; cur.Column = 1; mk:SetStartPosition()\n"
      "cur.Row = 4; cur.Column = 5; mk:SetEndPosition(); mk:Draw()\n"
      "cur.Row = 6; cur.Column = 1\n"
      "out('box', mk:Repeat(), rows(6))\n");
  EXPECT_EQ(out,
            "one point\t1\t0\t- - - - - -\n"
            "nothing yet\t16842753\t1\n"
            "line\t0\t0010 - - - - -\n"
            "repeat\t0\t1\t0010 - 0010 - - -\n"
            "undone\t0010 - - - - -\n"
            // 0x01011772: the place is not on the line's columns.
            "outside\t16848754\t1\t0010 - - - - -\n"
            "box\t16842753\t0010 0110 1100 1010 - -\n");
}

}  // namespace
}  // namespace mavo::host
