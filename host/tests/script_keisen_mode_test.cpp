// The ruled-line drawing mode as the user runs it: KEISENDRAW and the
// status-bar clicks start and switch operations, the drawing object takes the
// stored dialog values, lines drawn with the mouse keep their style and
// colour in the saved file, the key hints and F9 caption follow the mode, and
// the mode's end forgets both objects.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/keisen_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::KeisenScriptTest;

class ScriptKeisenMode : public KeisenScriptTest {};

// Line style 3, colour 255 and the background on, corners rounded, the half
// width column; the change range 2 of the line-type dialog.
constexpr char kStoredValues[] =
    "SETDIALOGDATA({'罫線01', {3, 255, 1, 1, 1}, {1, 0, 0, 0, 1}})\n"
    "SETDIALOGDATA({'罫線06', {}, {1, 0, 0, 1, 2, 1, 1, 1}})\n";

TEST_F(ScriptKeisenMode, DrawingTakesTheStoredValuesAndTheLineKeepsItsStyleInTheSavedFile) {
  const std::string out = RunKeisen(std::string(kStoredValues) + R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ\n', 8))
journal()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
KEISENDRAW(1)
SETRECORDMACROFLG(0)
local mk = Window.KeisenMakeObject
out('made', journal():match('Window.KeisenMakeObject Set object') or 'no put by reference', doc.Edit.KeisenMakeExist)
out('object', mk.Operation, mk.LineStyle, mk.LineColor, mk.LineBackColor, mk.RoundCorner, mk.ExecMode, mk.ChangeRange)
out('mode', Keys.Mode, pressed(), record())
out('bar', bar('Kei_1', 'Kei_2', 'Kei_3', 'Kei_4', 'Kei_5', 'FUNC2_1', 'FUNC2_2', 'RIGHT'))
drag(2, 3, 5, 9)
out('drawn', rows(7), piece(1, 5, '行間右'), piece(3, 9, '半角下'), piece(3, 5, '半角下'))
out('saved', doc:SaveAs(FOLDER .. '/drawn.omd'), doc:Load(FOLDER .. '/drawn.omd'))
out('read', rows(7), piece(1, 5, '行間右'), piece(3, 9, '半角下'))
)LUA");
  EXPECT_EQ(out,
            "made\tWindow.KeisenMakeObject Set object\ttrue\n"
            "object\t1\t3\t255\ttrue\ttrue\t1\t2\n"
            // Half width (1) records 2, the normal line position 1.
            "mode\t520\t384,385\tC1679(2,1)|\n"
            // The operation, draw, normal, half width; no change range for
            // operation 1; the background and the rounded corner; the idle
            // hint of one blank.
            "bar\t罫線,描画,通常,半角,-,背景色,面取, \n"
            // The box's top runs between rows 1 and 2, its sides down columns
            // 3 and 9, in the stored style and colour; inside it nothing.
            "drawn\t0001 1100 1100 1101 - - -\t3/255\t3/255\t0/0\n"
            "saved\t0\t0\n"
            "read\t0001 1100 1100 1101 - - -\t3/255\t3/255\n");
}

// Each operation: its key mode, its button with the mode's, its name and
// execution text, the background turned off for brackets and diagonals
// whatever is stored, and its statement.
TEST_F(ScriptKeisenMode, EachOperationSetsItsKeyModeButtonTextsAndStatement) {
  const std::string out = RunKeisen(R"LUA(
doc.Edit:Insert(string.rep('あいうえお\n', 4))
for op = 1, 5 do
  SETDIALOGDATA({'罫線01', {2, 65280, 1, 2, 2}, {0, 1, 1, 0, 1}})
  SETDIALOGDATA({'罫線06', {}, {1, 0, 0, 1, 2, 1, 1, 1}})
  RESETRECORDMACRO(); SETRECORDMACROFLG(1)
  KEISENDRAW(op)
  SETRECORDMACROFLG(0)
  local mk = Window.KeisenMakeObject
  out(op, Keys.Mode, pressed(), bar('Kei_1', 'Kei_2', 'Kei_5', 'FUNC2_1'), tostring(mk.LineBackColor), record())
end
KEISENDRAW(7)
out('outside', Window.KeisenMakeObject.Operation, Keys.Mode)
)LUA");
  EXPECT_EQ(out,
            // Full width (2) records 1, between lines 2.
            "1\t520\t384,385\t罫線,描画,-,背景色\ttrue\tC1679(1,2)|\n"
            "2\t521\t384,386\t軌跡,描画,-,背景色\ttrue\tC1680(1,2)|\n"
            "3\t521\t384,387\t括弧,描画,-,-\tfalse\tC1681(1,2)|\n"
            "4\t521\t384,388\t斜線,描画,-,-\tfalse\tC1677(1,2)|\n"
            "5\t522\t384,389\t線種変更,変更,範囲内,背景色\ttrue\tC1678(1,2)|\n"
            "outside\t5\t522\n");
}

}  // namespace
}  // namespace mavo::host
