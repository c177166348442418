// The detail dialog of the ruled-line mode as the user confirms or cancels
// it: a drawing mode started when none runs, the dialog of the operation
// opened, its values put on the drawing object and the caret in their
// order, the "leave unchanged" codes switching the change flags off, and a
// statement only when the positions changed.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/keisen_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::KeisenScriptTest;

class ScriptKeisenDetails : public KeisenScriptTest {};

constexpr char kObjectValues[] = R"LUA(
doc.Edit:Insert(string.rep('あいうえお\n', 6))
function values()
  local mk = Window.KeisenMakeObject
  return table.concat({mk.Operation, mk.LineStyle, mk.LineColor, tostring(mk.LineBackColor), tostring(mk.RoundCorner),
                       mk.ExecMode, tostring(mk.ChangeLineStyle), tostring(mk.ChangeLineColor),
                       tostring(mk.ChangeRoundCorner), mk.ChangeRange}, ' ')
end
function stored(name)
  local d = GETDIALOGDATA({name})
  local function list(l) local t = {} for i = 1, #l do t[i] = tostring(l[i]) end return table.concat(t, ',') end
  return list(d[2]) .. '/' .. list(d[3])
end
SETDIALOGDATA({'罫線01', {1, 0, 0, 1, 1}, {0, 0, 0, 0, 1}})
SETDIALOGDATA({'罫線06', {}, {1, 0, 0, 1, 1, 1, 1, 1}})
)LUA";

// Without a drawing object and with no operation started before, the
// command starts "罫線" and opens its dialog; the confirmed values go on the
// object and the display, and are stored back.
TEST_F(ScriptKeisenDetails, WithoutAModeItStartsTheFirstOperationAndAppliesTheConfirmedValues) {
  const std::string out = RunKeisen(std::string(kObjectValues) + R"LUA(
onOpen['罫線01'] = function()
  out('open', doc.Edit.KeisenMakeExist, Window.KeisenMakeObject.Operation)
  SETDIALOGDATA({'罫線01', {5, 16711680, 0, 1, 1}, {1, 0, 0, 0, 2}})
end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
KEISENDETAILSET()
SETRECORDMACROFLG(0)
out('applied', dialogs(), values(), bar('Kei_1', 'Kei_2', 'FUNC2_1', 'FUNC2_2', 'RIGHT'), record())
out('stored', stored('罫線01'))
)LUA");
  EXPECT_EQ(out,
            "open\ttrue\t1\n"
            // Style 5, red, no background, corners rounded, erasing.
            // (The change flags of a new drawing object are the editor's.)
            "applied\t罫線01\t1 5 16711680 false true 2 true true false 1\t罫線,消去,-,面取, \tC1679(2,1)|\n"
            // The values come back from the registry (false as 0), the extra list as kept.
            "stored\t5,16711680,0,1,1/true,0,false,false,2\n");
}

// The statement follows a change of the line position, or a column
// position that goes to or from half width, with the new positions.
TEST_F(ScriptKeisenDetails, AStatementIsRecordedOnlyWhenThePositionsChange) {
  struct Case {
    int line, column;
    const char* record;
  };
  const Case cases[] = {{1, 1, ""}, {2, 1, "C1679(2,2)|"}, {1, 2, "C1679(1,1)|"}, {2, 2, "C1679(1,2)|"}};
  std::string script = std::string(kObjectValues) + "KEISENDRAW(1)\n";
  for (const Case& c : cases) {
    script += "onOpen['罫線01'] = function() SETDIALOGDATA({'罫線01', {1, 0, 0, " + std::to_string(c.line) + ", " +
              std::to_string(c.column) +
              "}, {0, 0, 0, 0, 1}}) end\n"
              "KEISENLCOPERATION(1); KEISENDRAW(1)\n"
              "SETDIALOGDATA({'罫線01', {1, 0, 0, 1, 1}, {0, 0, 0, 0, 1}}); KEISENDRAW(1)\n"
              "RESETRECORDMACRO(); SETRECORDMACROFLG(1); KEISENDETAILSET(); SETRECORDMACROFLG(0)\n"
              "out(record())\n";
  }
  const std::string out = RunKeisen(script);
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.record) + "\n";
  EXPECT_EQ(out, expected);
}

// A cancelled dialog changes neither the object nor the stored values and
// records nothing; the hint is shown again all the same.
TEST_F(ScriptKeisenDetails, ACancelledDialogChangesNothing) {
  const std::string out = RunKeisen(std::string(kObjectValues) + R"LUA(
KEISENDRAW(2)
local before, kept = values(), stored('罫線01')
answer['罫線01'] = 1
onOpen['罫線01'] = function() SETDIALOGDATA({'罫線01', {7, 255, 1, 2, 2}, {1, 1, 1, 1, 2}}) end
StatusBar.Controls('RIGHT').Caption = 'x'
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
KEISENDETAILSET()
SETRECORDMACROFLG(0)
out(dialogs(), values() == before, record(), bar('RIGHT'))
)LUA");
  // The dialog's handler stored its values; the command put none of them on
  // the object and stored nothing of its own.
  EXPECT_EQ(out, "罫線01\ttrue\t\t \n");
}

// Changing line types opens "罫線06": style 1 and corner 1 leave them alone
// with their change flags off while a colour is changed; other codes set
// them, the style less one. (A script cannot store an empty colour: the
// dialog data keep the 0 of their defaults.)
TEST_F(ScriptKeisenDetails, TheLineTypeDialogsLeaveUnchangedCodesSwitchTheChangeFlagsOff) {
  const std::string out = RunKeisen(std::string(kObjectValues) + R"LUA(
KEISENDRAW(5)
local mk = Window.KeisenMakeObject
mk.LineStyle = 6; mk.LineColor = 65280
onOpen['罫線06'] = function() SETDIALOGDATA({'罫線06', {}, {1, 0, 0, 1, 1, 1, 1, 1}}) end
KEISENDETAILSET()
out('unchanged', dialogs(), values(), bar('Kei_5', 'FUNC2_1', 'FUNC2_COL', 'FUNC2_2'))
onOpen['罫線06'] = function() SETDIALOGDATA({'罫線06', {}, {4, 255, 1, 2, 2, 2, 1, 1}}) end
KEISENDETAILSET()
out('changed', dialogs(), values(), bar('Kei_2', 'Kei_5', 'FUNC2_1', 'FUNC2_2'))
)LUA");
  EXPECT_EQ(out,
            "unchanged\t罫線06\t5 6 0 false false 1 false true false 1\t範囲掛,-,色,-\n"
            "changed\t罫線06\t5 3 255 true true 2 true true true 2\t消去,範囲内,背景色,面取\n");
}

}  // namespace
}  // namespace mavo::host
