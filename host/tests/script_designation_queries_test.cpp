// What commands and dialogs read of the last designation, the marked texts
// of the format boxes, the leader codes, the restore after a command with
// and without its undo group, and the launch of a command chosen in the
// help.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

class ScriptDesignationQueries : public DesignationScriptTest {};

// Every field function after a designation that set each field.
TEST_F(ScriptDesignationQueries, TheStateFunctionsReadTheLastDesignation) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Look()
  out('during', GETRANGESTARTPOINTFLAG(), GETINVALIDATECONTINUATION(), GETDELKEYENABLED(), GETFORCEDRANGEMODE(),
      GETNOUNDO(), GETOUTOFDOCUMENT(), GETKEISENLINEENABLED(), GETRANGECOUNT(), GETADVANCEDRANGE())
  Start()
end
at(1, 1); WorkPlace:QueueAnswer('Look', 'End')
out(PLURALRANGEQ(1, nil, 1, 0, 2, 1, {7, 8}, 1, 1, '', 0, 0, {'ここから', 'ここまで'}))
local t = GETCOMMANDTYPE()
out('after', GETRANGEMESSAGE(1), GETRANGEMESSAGE(2), GETRANGEMESSAGE(3), type(t) == 'table' and t[1] .. ',' .. t[2],
    GETRANGECOUNT(), GETADVANCEDRANGE())
PLURALRANGEEND(true)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
out(PLURALRANGEQ(1, nil, 1), GETRANGEMESSAGE(1), GETRANGEMESSAGE(2), GETCOMMANDTYPE(), GETNOUNDO(), GETOUTOFDOCUMENT())
PLURALRANGEEND(true)
SETRANGESTARTPOINTFLAG(0); SETEXECUTEPOINTFLAG(0)
out('flags', GETRANGESTARTPOINTFLAG(), GETEXECUTEPOINTFLAG())
function Point() cur:Right(2); NOTICEPOINTSTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Point')
out(XOVTLPOINTQQ('位置は', 1, 1, 263, '', 1), GETPOINTMESSAGE(), GETBSKEYENABLED(), GETCOMMANDTYPE(), GETEXECUTEPOINTFLAG(),
    ISRECORDINGFORPOINTING())
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
out('recording', ISRECORDINGFORPOINTING())
at(1, 1); WorkPlace:QueueAnswer('Point')
out(XOVTLPOINTQQ('', 1, 0, nil, '', 0), ISRECORDINGFORPOINTING())
SETRECORDMACROFLG(0)
out('exist', EXISTRANGE())
at(1, 2); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0
out('selection', EXISTRANGE(), ISADVANCEDRANGE(), Ranges.Count)
SETCOMMANDSTATUS(17); SETSHORTCUTSELECTED(true)
out('kept', GETCOMMANDSTATUS(), GETCURRENTRANGENUMBER(), CHECKRANGE(501, 1, 1))
)LUA");
  EXPECT_EQ(out,
            "during\t1\t2\t1\t1\t1\t0\t0\t0\t0\n"
            "1\n"
            "after\tここから\tここまで\t\t7,8\t1\t0\n"
            "1\t始点を指定してください\t終点を指定してください\t0\t0\t1\n"
            "flags\t0\t0\n"
            "1\t位置は\t1\t263\t1\t0\n"
            "recording\t1\n"
            "1\t0\n"
            "exist\tfalse\n"
            "selection\ttrue\ttrue\t0\n"
            "kept\t17\t0\t0\n");
}

struct MarkedCase {
  const char* text;      // the box's text
  const char* marks;     // '1' for each marked character
  const char* expected;  // the answer and the format string
};

class ScriptMarkedText : public ScriptDesignationQueries, public ::testing::WithParamInterface<MarkedCase> {};

// The box's marked text becomes a format string, and that string puts the
// same text and marks back.
TEST_P(ScriptMarkedText, AMarkedTextIsReadAsAFormatAndWrittenBack) {
  const MarkedCase& c = GetParam();
  const std::string out = RunEdit(std::string("local text, marks = '") + c.text + "', '" + c.marks + R"LUA('
local box = MacroEngine:CreateObject('OV.EditText.1')
box.Text = text
local i = 0
for p, ch in utf8.codes(text) do
  if marks:sub(i + 1, i + 1) == '1' then box:SetUnderLine(0, i, true) end
  i = i + 1
end
local format = ByRef('untouched')
local ok = GETSTRINGWITHATTR(box, text, format, true)
local back = MacroEngine:CreateObject('OV.EditText.1')
local put = ok and SETSTRINGWITHATTR(back, format.Value, true)
local m = ''
if put then
  for j = 0, utf8.len(back.Text) - 1 do m = m .. (back:GetCharAttribute(0, j) and '1' or '0') end
end
out(ok, format.Value, put, put and back.Text == text and m == marks)
)LUA");
  EXPECT_EQ(out, std::string(c.expected) + "\n") << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMarkedText,
    ::testing::Values(MarkedCase{"第1章", "010", "true\t第%1章\ttrue\ttrue"},
                      MarkedCase{"{2}1", "1111", "true\t%{2}%1\ttrue\ttrue"},
                      MarkedCase{"{14}ア-{1}あ", "1111101111", "true\t%{14}%ア-%{1}%あ\ttrue\ttrue"},
                      MarkedCase{"100%\\\\", "00000", "true\t100\\%\\\\\ttrue\ttrue"},
                      // A group past 14, a group that ends the text, a group
                      // without its kind, an unknown kind: false, the part so far kept.
                      MarkedCase{"{15}1", "11111", "false\t%{15}\tfalse\tfalse"},
                      MarkedCase{"a{1}", "0111", "false\ta%{1}\tfalse\tfalse"},
                      MarkedCase{"{1}x", "1110", "false\t%{1}\tfalse\tfalse"},
                      MarkedCase{"第x章", "010", "false\t第\tfalse\tfalse"},
                      // An empty box reads nothing and leaves the format alone.
                      MarkedCase{"", "", "false\tuntouched\tfalse\tfalse"}));

// Format strings put into the box: literal "%" and "\", a group with and
// without groups allowed; a string that does not decode, or decodes to more
// than 256 characters, leaves the box as it was.
TEST_F(ScriptDesignationQueries, AFormatStringPutsItsMarksOrLeavesTheBoxAlone) {
  const std::string out = RunEdit(R"LUA(
local box = MacroEngine:CreateObject('OV.EditText.1')
local function shown()
  local m = ''
  for j = 0, utf8.len(box.Text) - 1 do m = m .. (box:GetCharAttribute(0, j) and '1' or '0') end
  return box.Text .. ':' .. m
end
for _, c in ipairs({{'100\\%', true}, {'%{3}%a', true}, {'%{3}%a', false}, {'%%', true}, {'%{0}%1', true},
                    {'%{3}x', true}, {'%{3}%', true}, {'ab%', true}, {'ab\\', true}, {'', true},
                    {string.rep('あ', 256), true}, {string.rep('あ', 257), true}, {string.rep('あ', 300) .. '%1', true}}) do
  box.Text = '元'; box:SetUnderLine(0, 0, true)
  local r = SETSTRINGWITHATTR(box, c[1], c[2])
  local s = shown()
  if #s > 40 then s = utf8.len(box.Text) .. ' characters' end
  out(r, s)
end
box.Text = '第章'; box:SetCaretCharIndex(1)
INSERTNUMERALKIND(box, 3)
out(shown())
box:SetCaretCharIndex(0)
INSERTNUMERALKIND(box, 13)
out(shown())
)LUA");
  EXPECT_EQ(out,
            "true\t100%:0000\n"
            "true\t{3}a:1111\n"
            "true\t{3}a:1001\n"
            "true\t%:1\n"
            "false\t元:1\n"
            "false\t元:1\n"
            "false\t元:1\n"
            "false\t元:1\n"
            "false\t元:1\n"
            "false\t元:1\n"
            "true\t256 characters\n"
            "false\t元:1\n"
            "false\t元:1\n"
            "第一章:010\n"
            "1第一章:1010\n");
}

// The leader dialog's list indexes and the document's leader codes, over
// the whole of both tables.
TEST_F(ScriptDesignationQueries, LeaderCodesAndListIndexesConvertOverTheirWholeTables) {
  const std::string out = RunEdit(R"LUA(
local kinds, indexes = {}, {}
for i = 0, 21 do kinds[#kinds + 1] = CONVERTLEADERKIND(i) end
for _, k in ipairs({0, 1, 15, 16, 99, 100, 101, 102, 150, 199, 200, 201, -1}) do indexes[#indexes + 1] = k .. '>' .. CONVERTLEADERLINETYPE(k) end
out(table.concat(kinds, ','))
out(table.concat(indexes, ','))
)LUA");
  EXPECT_EQ(out,
            "0,0,100,101,102,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,200,0\n"
            "0>1,1>5,15>19,16>20,99>103,100>2,101>3,102>4,150>52,199>101,200>20,201>1,-1>1\n");
}

// With its undo group the command's edits are undone as one; without it
// (NoUndo) each is undone alone.
TEST_F(ScriptDesignationQueries, TheRestoreClosesTheDesignationsUndoGroupUnlessNoUndo) {
  const std::string out = RunEdit(R"LUA(
for _, noUndo in ipairs({0, 1}) do
  Windows:New('OV.MavoCtrl.1'); doc = Document; cur = doc.Cursor
  doc.Edit:Insert('あいうえお')
  at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
  PLURALRANGEQ(1, nil, 1, 0, 0, 0, nil, 0, noUndo)
  at(1, 6); doc.Edit:Insert('か'); doc.Edit:Insert('き')
  PLURALRANGEEND(true)
  doc:Undo()
  out(noUndo, text(), ranges())
end
)LUA");
  EXPECT_EQ(out, "0\tあいうえお\t0:\n1\tあいうえおか\t0:\n");
}

// A command chosen in the help: of kind 0 it runs at once by its name; of
// kind 7 the ranges go and the designation dialog asks for the point; a
// command the status object greys out is refused after one cancel.
TEST_F(ScriptDesignationQueries, AHelpCommandRunsAtOnceOrAsksForItsDesignation) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
MavoStatus:DefineCommand(901, 'ヘルプの命令')
local viewer = HelpViewerWindow()
STARTHELP()
local function lines(p)
  local t = {}
  for line in journal():gmatch('[^|]+') do if line:find(p) then t[#t + 1] = line end end
  return table.concat(t, '|')
end
journal()
QueueHelpCommand(901, 0); EVENT_RECEIVEMESSAGE('OVHelpCommand', 0, 5, viewer)
out(lines('ヘルプの命令'))
at(1, 1); doc.RangeMode = 1; doc:StartRange(); cur:Right(2); Ranges:Add(); doc.RangeMode = 0
at(1, 5); doc.RangeMode = 1; doc:StartRange(); cur:Right(2); Ranges:Add(); doc.RangeMode = 0
QueueHelpCommand(901, 7); EVENT_RECEIVEMESSAGE('OVHelpCommand', 0, 5, viewer)
out(ranges(), lines('HCmdRng'))
MAVOLIB_HCMDRANGEDLGCANCEL(0)
MavoStatus:SetCommandStatus('ヘルプの命令', 0)
journal()
QueueHelpCommand(901, 0); EVENT_RECEIVEMESSAGE('OVHelpCommand', 0, 5, viewer)
local _, asked = lines('GetGrayoutStatus%(901,3%)'):gsub('GetGrayoutStatus', '')
out(asked, boxes(), lines('CommandSet'))
)LUA");
  EXPECT_EQ(out,
            "MavoStatus.GetGrayoutStatus(ヘルプの命令,2)|CommandSet.Run ヘルプの命令\n"
            "0:\tDialogs.Add HCmdRng      4 |HCmdRng.Static1.Caption=実行位置を指定した後、[OK]を押してください。\n"
            "2\tヘルプを表示できませんでした。\t\n");
}

}  // namespace
}  // namespace mavo::host
