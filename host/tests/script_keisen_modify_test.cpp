// Lines and columns of a ruled table inserted and deleted through the
// modification object the line and column commands make, the mode's
// switches flipped from commands and status-bar clicks with what they
// record, the guidance the editor asks for, and a rectangle divided equally
// or by interval while it is drawn.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/keisen_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::KeisenScriptTest;

class ScriptKeisenModify : public KeisenScriptTest {};

// Two boxes one above the other, drawn in the mode, on a page of blank lines.
constexpr char kTwoBoxes[] = R"LUA(
doc.Edit:Insert(string.rep('\n', 12))
SETDIALOGDATA({'罫線01', {1, 0, 0, 1, 1}, {0, 0, 0, 0, 1}})
KEISENDRAW(1)
out('boxes', grid(1, 1, 3, 9), grid(3, 1, 5, 9), rows(9))
)LUA";

TEST_F(ScriptKeisenModify, LinesInsertedThroughTheModificationObjectReachTheSavedFile) {
  const std::string out = RunKeisen(std::string(kTwoBoxes) + R"LUA(
SETDIALOGDATA({'罫線01', {1, 0, 0, 2, 1}, {0, 0, 0, 0, 1}})
journal()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
KEISENLCOPERATION(1)
SETRECORDMACROFLG(0)
local set = {}
for l in journal():gmatch('[^|]+') do if l:match('^Window%.Keisen') then set[#set + 1] = l end end
out('objects', doc.Edit.KeisenMakeExist, doc.Edit.KeisenModifyExist, table.concat(set, ';'))
local md = Window.KeisenModifyObject
out('modify', md.Operation, md.ExecMode, md.ColumnOperation, Keys.Mode, pressed(), record())
out('bar', bar('Kei_1', 'Kei_2', 'Kei_LCO', 'Kei_3', 'Kei_4'))
cur.Row = 2; cur.Column = 3; md:SetStartPosition()
cur.Row = 4; cur.Column = 3; md:SetEndPosition()
out('insert', md:Modify())
out('saved', doc:SaveAs(FOLDER .. '/lines.omd'), doc:Load(FOLDER .. '/lines.omd'), rows(9))
)LUA");
  EXPECT_EQ(out,
            "boxes\t0\t0\t0110 1100 1110 1100 1010 - - - -\n"
            // The drawing object goes first (the editor's end of its mode
            // empties both on the way), then the new one is handed over.
            "objects\tfalse\ttrue\tWindow.KeisenMakeObject Set Empty;Window.KeisenModifyObject Set Empty;"
            "Window.KeisenMakeObject Set Empty;Window.KeisenModifyObject Set object\n"
            // Lines (1), insert (1), the column operation 1; the line
            // position stored (2) recorded with the insert, "Kei_3" showing
            // the position the caret reads back (the editor keeps the
            // second line position only while drawing).
            "modify\t1\t1\t1\t523\t392\tC432(1,2)|\n"
            "bar\t-,行挿入,-,通常,-\n"
            "insert\t0\n"
            // Three rows more in the table.
            "saved\t0\t0\t0110 1100 1100 1100 1100 1110 1100 1010 -\n");
}

// Each type: its key mode, button, "Kei_2" text, the column operation and
// column position shown for columns, and its statement (the column value 2
// for half width).
TEST_F(ScriptKeisenModify, EachLineAndColumnOperationShowsAndRecordsItself) {
  const std::string out = RunKeisen(std::string(kTwoBoxes) + R"LUA(
for type = 1, 4 do
  RESETRECORDMACRO(); SETRECORDMACROFLG(1)
  KEISENLCOPERATION(type)
  SETRECORDMACROFLG(0)
  local md = Window.KeisenModifyObject
  out(type, md.Operation, md.ExecMode, Keys.Mode, pressed(), bar('Kei_2', 'Kei_LCO', 'Kei_3', 'Kei_4'), record())
end
)LUA");
  EXPECT_EQ(out,
            "boxes\t0\t0\t0110 1100 1110 1100 1010 - - - -\n"
            "1\t1\t1\t523\t392\t行挿入,-,通常,-\tC432(1,1)|\n"
            "2\t1\t2\t523\t393\t行削除,-,通常,-\tC432(2,1)|\n"
            "3\t2\t1\t524\t395\t列挿入,行固定,-,半角\tC459(1,2)|\n"
            "4\t2\t2\t524\t396\t列削除,行固定,-,半角\tC459(2,2)|\n");
}

// The switches flipped while lines or columns are modified: draw/erase
// flips the operation and records it with the position, the column
// operation is kept for the next start, and the positions record with the
// operation's statement.
TEST_F(ScriptKeisenModify, TheSwitchesFlipAndRecordAsTheOperationRuns) {
  const std::string out = RunKeisen(std::string(kTwoBoxes) + R"LUA(
StatusBar.Controls:SetDisplayType(2, 99)
local function click(n) EVENT_CLICKGADGET(StatusBar.Controls(n), 1) end
KEISENLCOPERATION(3)
local md = Window.KeisenModifyObject
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
FUNCSWDRAWDEL()
out('erase', md.ExecMode, bar('Kei_2'), pressed(), record())
click('Kei_2')
out('draw', md.ExecMode, bar('Kei_2'), record())
click('Kei_LCO')
out('column operation', md.ColumnOperation, bar('Kei_LCO'), record())
click('Kei_4')
out('column position', bar('Kei_4'), record())
FUNCLINEPOSI()
out('line position', cur.KeisenLinePosition, bar('Kei_3'), record())
SETRECORDMACROFLG(0)
KEISENLCOPERATION(4)
out('kept', Window.KeisenModifyObject.ColumnOperation, bar('Kei_LCO'))
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
KEISENDRAW(2)
FUNCLINEPOSI()
click('Kei_4')
SETRECORDMACROFLG(0)
out('drawing', record())
)LUA");
  EXPECT_EQ(out,
            "boxes\t0\t0\t0110 1100 1110 1100 1010 - - - -\n"
            // The buttons stay as the operation's start set them.
            "erase\t2\t列削除\t395\tC459(2,2)|\n"
            "draw\t1\t列挿入\tC459(1,2)|\n"
            "column operation\t2\t行指定\t\n"
            "column position\t全角\tC459(1,1)|\n"
            // The new position is shown and recorded; the caret reads 1 back
            // outside drawing.
            "line position\t1\t行間\tC432(1,2)|\n"
            "kept\t2\t行指定\n"
            // The start of the trace, then the line position alone (the
            // recorder leaves the empty first argument out) and the column
            // position's value 1 for full width.
            "drawing\tC1680(2,1)|C1680(2)|C1680(1)|\n");
}

// Changing line types: a click on "Kei_5" flips the change range and keeps
// it for the next start; the jumps ask the caret for the next vertical line
// on either side and record 391 and 389.
TEST_F(ScriptKeisenModify, TheChangeRangeFlipsAndTheJumpsRecordTheirStatements) {
  const std::string out = RunKeisen(std::string(kTwoBoxes) + R"LUA(
StatusBar.Controls:SetDisplayType(2, 99)
KEISENDRAW(5)
local mk = Window.KeisenMakeObject
local before = mk.ChangeRange
EVENT_CLICKGADGET(StatusBar.Controls('Kei_5'), 1)
out('range', before, mk.ChangeRange, bar('Kei_5'), GETDIALOGDATA({'罫線06'})[3][5])
FUNCSWRANGE()
out('again', mk.ChangeRange, bar('Kei_5'), GETDIALOGDATA({'罫線06'})[3][5])
XOVTLKEISENEND()
cur.Row = 2; cur.Column = 4
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
JUMPRIGHTKEISEN(); JUMPLEFTKEISEN()
SETRECORDMACROFLG(0)
out('jumps', record())
)LUA");
  EXPECT_EQ(out,
            "boxes\t0\t0\t0110 1100 1110 1100 1010 - - - -\n"
            "range\t1\t2\t範囲内\t2\n"
            "again\t1\t範囲掛\t1\n"
            "jumps\tC391(0)|C389(0)|\n");
}

// The editor's guidance while a table is modified: the size with its unit
// on the right, the F6 and F9 captions only at size 0.
TEST_F(ScriptKeisenModify, TheModifyGuidanceShowsTheSizeAndTheCaptionsByIt) {
  const std::string out = RunKeisen(std::string(kTwoBoxes) + R"LUA(
KEISENLCOPERATION(1)
local function captions()
  local t = {}
  for l in journal():gmatch('[^|]+') do
    local c = l:match('^StatusBar%.SetFunctionKeyCaption%((.*)%)$')
    if c then t[#t + 1] = c end
  end
  return table.concat(t, ';')
end
journal()
KEISENMODIFYGUIDANCE(2, 0); out('[' .. bar('RIGHT') .. ']', captions())
KEISENMODIFYGUIDANCE(1, 12); out('[' .. bar('RIGHT') .. ']', captions())
KEISENMODIFYGUIDANCE(2, 3); out('[' .. bar('RIGHT') .. ']', captions())
)LUA");
  EXPECT_EQ(out,
            "boxes\t0\t0\t0110 1100 1110 1100 1010 - - - -\n"
            // The key's own captions under Shift, Ctrl and both stay.
            "[ ]\t挿・削,六s,,,6,10;列位置,,九c,,9,10\n"
            "[12行]\t,六s,,,6,10;,,九c,,9,10\n"
            "[3列]\t,六s,,,6,10;,,九c,,9,10\n");
}

// While a rectangle is drawn the division commands count parts from 2 or
// intervals from 1, switch kind, end at their minimum with their
// statements, and the undo of divisions clears both; the column position is
// refused with a beep. The divided box is drawn with its parts.
TEST_F(ScriptKeisenModify, ARectangleBeingDrawnIsDividedEquallyOrByInterval) {
  const std::string out = RunKeisen(R"LUA(
doc.Edit:Insert(string.rep('\n', 12))
SETDIALOGDATA({'罫線01', {2, 255, 0, 1, 1}, {0, 0, 0, 0, 1}})
KEISENDRAW(1)
local mk = Window.KeisenMakeObject
local function division() return mk.LineDivideType .. ':' .. mk.LineDivideEqually .. '/' .. mk.LineDivideInterval ..
  ' ' .. mk.ColumnDivideType .. ':' .. mk.ColumnDivideEqually .. '/' .. mk.ColumnDivideInterval end
FUNCLINEEQUALLYPLUS()
out('idle', division())
cur.Row = 1; cur.Column = 1; mk:SetStartPosition()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
FUNCLINEEQUALLYPLUS(); out('equal', division(), record())
FUNCLINEEQUALLYPLUS(); out('three', division(), record())
FUNCLINEEQUALLYMINUS(); FUNCLINEEQUALLYMINUS(); out('ended', division(), record())
FUNCLINEEQUALLYPLUS(); FUNCLINEINTERVALPLUS(); out('interval', division(), record())
FUNCLINEINTERVALMINUS(); out('interval ended', division(), record())
FUNCLINEEQUALLYPLUS(); FUNCLINEEQUALLYPLUS(); FUNCCOLINTERVALPLUS(); FUNCCOLINTERVALPLUS()
out('both', division(), record())
beeps()
FUNCCOLPOSI()
out('column position', beeps(), cur.KeisenColumnPosition, record())
FUNCLCUNDO(); out('undone', division(), record())
FUNCLINEEQUALLYPLUS(); FUNCLINEEQUALLYPLUS()
SETRECORDMACROFLG(0)
cur.Row = 7; cur.Column = 9; mk:SetEndPosition()
out('drawn', mk:Draw(), rows(9))
)LUA");
  EXPECT_EQ(out,
            "idle\t0:2/1 0:2/1\n"
            // Style 2 and colour 255 go with the start of a division.
            "equal\t1:2/1 0:2/1\tC408(2,255)|\n"
            "three\t1:3/1 0:2/1\t\n"
            "ended\t0:2/1 0:2/1\tC413(0)|\n"
            "interval\t2:2/1 0:2/1\tC408(2,255)|C408(2,255)|\n"
            "interval ended\t0:2/1 0:2/1\tC409(0)|\n"
            "both\t1:3/1 2:2/2\tC408(2,255)|C404(2,255)|\n"
            "column position\t1\t1\t\n"
            "undone\t0:3/1 0:2/2\tC413(0)|C406(0)|\n"
            // Three equal parts of the six rows.
            "drawn\t0\t0110 1100 1110 1100 1110 1100 1010 - -\n");
}

}  // namespace
}  // namespace mavo::host
