// A ruled table drawn by a script and saved in both layouts of the older
// format: opened again, its rows carry the same lines and its cells the same
// texts.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// cells(): the ruled cells as the document lists them, each with its line,
// index, column and text.
const char* const kRowsAndCells =
    "local doc = Control.Document\n"
    "local ed, cur = doc.Edit, doc.Cursor\n"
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
    return ScriptOutputTest::Run(std::string(kRowsAndCells) + testing::kRuledRowsOf + script, "=oldruledrows");
  }
  platform::TempSettingsHome home_;
};

// A box drawn over text (lines through the middle of its rows) and a
// ready-made table (lines on the rows' lower boundaries, which the older
// rows keep as their vertical-side item): each saved in both layouts and
// opened in a fresh control.
TEST_F(ScriptOldRuledRows, DrawnTablesComeBackFromBothLayoutsWithTheirLinesAndCellTexts) {
  const struct {
    const char* what;
    const char* drawing;
    int lines;
    const char* drawn;
  } cases[] = {
      {"a box over text",
       "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nend')\n"
       "local mk = ed:CreateKeisenMake(1)\n"
       "cur.Row = 1; cur.Column = 1; mk:SetStartPosition()\n"
       "cur.Row = 3; cur.Column = 9; mk:SetEndPosition()\n"
       "local drew = mk:Draw()\n",
       4,
       // Its top edge, its sides around "klmnop" and its bottom edge; the
       // cell right of the box runs down the three lines.
       "0110 1100 1010 -\t0,0,18: 1,0,2:klmnop"},
      {"a ready-made table",
       "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
       "local mk = ed:CreateKeisenMake(1)\n"
       "cur.Row = 1; cur.Column = 1\n"
       "local drew = mk:DrawRegularForm(1, 3, 2, 255)\n",
       6, "0001 1101 1101 1101 - -\t0,0,0: 1,0,2: 1,1,40: 2,0,2: 2,1,40: 3,0,2: 3,1,40:"},
  };
  const std::string folder = home_.folder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string n = std::to_string(c.lines);
    const std::string written = Run(std::string(c.drawing) +
                                    "out('drawn', rows(" + n + "), cells())\n"
                                    "out('saved', doc:SaveAs('" + folder + "/table.obw', nil, nil, nil, 60), "
                                    "doc:SaveAs('" + folder + "/table.oaw', nil, nil, nil, 50))\n");
    EXPECT_EQ(written, std::string("drawn\t") + c.drawn + "\nsaved\t0\t0\n");
    for (const char* name : {"table.obw", "table.oaw"}) {
      SCOPED_TRACE(name);
      const std::string read =
          Run("out('loaded', doc:Load('" + folder + "/" + name + "'), rows(" + n + "), cells())\n");
      EXPECT_EQ(read, std::string("loaded\t0\t") + c.drawn + "\n");
    }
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
