// A ruled table drawn by a script and saved in both layouts of the older
// format: opened again, its rows carry the same lines and its cells the same
// texts.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// Each line's sides as the present position reports them: the upper and
// lower vertical halves, the centre and the lower boundary line.
const char* const kRowsAndCells =
    "local doc = Control.Document\n"
    "local ed, cur = doc.Edit, doc.Cursor\n"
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
    "end\n"
    "local function cells()\n"
    "  local t = {}\n"
    "  local list = doc.KeisenCellContents\n"
    "  for i = 1, list.Count do\n"
    "    local c = list:Item(i)\n"
    "    t[#t + 1] = string.format('%d,%d,%d:%s', c.Ldp, c.Index, c.Column, c.Text)\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class ScriptOldRuledRows : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string(kRowsAndCells) + script, "=oldruledrows");
  }
  platform::TempSettingsHome home_;
};

TEST_F(ScriptOldRuledRows, ABoxDrawnOverTextComesBackFromBothLayoutsWithItsLinesAndCellTexts) {
  const std::string folder = home_.folder();
  const std::string written = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 1; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw(), rows(4), cells())\n"
      "out('saved', doc:SaveAs('" + folder + "/table.obw', nil, nil, nil, 60), "
      "doc:SaveAs('" + folder + "/table.oaw', nil, nil, nil, 50))\n");
  // The box's top edge, its sides around "klmnop" and its bottom edge; the
  // cell right of the box runs down the three lines.
  EXPECT_EQ(written,
            "drawn\t0\t0110 1100 1010 -\t0,0,18: 1,0,2:klmnop\n"
            "saved\t0\t0\n");
  for (const char* name : {"table.obw", "table.oaw"}) {
    SCOPED_TRACE(name);
    const std::string read = Run("out('loaded', doc:Load('" + folder + "/" + name + "'), rows(4), cells())\n");
    EXPECT_EQ(read, "loaded\t0\t0110 1100 1010 -\t0,0,18: 1,0,2:klmnop\n");
  }
}

// A cell text wider than the room between the row's ruled cells cannot be
// written into the older row: the save says so rather than losing letters.
TEST_F(ScriptOldRuledRows, ACellTextWiderThanItsRoomStopsTheOlderSave) {
  const std::string folder = home_.folder();
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw(), cells())\n"
      "out('saved', string.format('%08X', doc:SaveAs('" + folder + "/narrow.obw', nil, nil, nil, 60)))\n");
  EXPECT_EQ(out,
            "drawn\t0\t0,0,0:abijqr 0,1,18: 1,1,4:mnop\n"
            "saved\t0101086F\n");
}

}  // namespace
}  // namespace mavo::host
