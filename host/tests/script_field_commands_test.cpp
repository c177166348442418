// Fields set, changed, cancelled and renewed as the user runs the commands:
// the field dialogs answered by the script's OpenDialog handlers (each sets
// the chain's next mode and stores its values, as the host's dialog macros
// do), blocks and positions designated by queued answers, the fields read
// back from the document and from the saved file, and the statements
// recorded.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

// first(row, a, b): the first field of a block from column a to b on the
// row as its description reads, "型" then the kind's keys in the dialog's
// order; '-' without one. data(name): a dialog's stored values, ','-joined.
// OnField/Plain/NoPoint: a point answered on the field at (1, 3), on a plain
// character, or cancelled. chain(name, values, mode): a handler that stores
// the values and sets the next mode.
constexpr char kFieldHelpers[] = R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
KEYS = {
  ['文字型'] = {'文字割付', '文字位置', '差込指定', '差込項目'},
  ['数字型'] = {'文字割付', '文字位置', '差込指定', '差込項目', '書式', '数字ﾀｲﾌﾟ', 'ｶﾝﾏ挿入', 'ｶﾝﾏﾋﾟﾘｵﾄﾞｻｲｽﾞ',
              '記号ｻｲｽﾞ', '正符号', '負符号', 'ｾﾞﾛｻﾌﾟﾚｽ', '整数部桁数', '小数部桁数'},
  ['日付型'] = {'文字割付', '文字位置', '差込指定', '差込項目', '書式', '年指定', '和暦', '月指定', '区切りﾀｲﾌﾟ',
              '区切りｻｲｽﾞ', '数字ﾀｲﾌﾟ', '数字ｻｲｽﾞ', '入力方法'},
  ['時間型'] = {'文字割付', '文字位置', '差込指定', '差込項目', '書式', '区切りﾀｲﾌﾟ', '区切りｻｲｽﾞ', '数字ﾀｲﾌﾟ',
              '数字ｻｲｽﾞ', '最大単位桁数', '入力方法'},
  ['ﾍﾟｰｼﾞ番号型'] = {'文字割付', '文字位置'},
  ['文書情報型'] = {'文字割付', '文字位置', '項目名'},
}
function sel(row, a, b)
  cur.Page = 1; cur.Row = row; cur.Column = a
  doc.RangeMode = 1; doc.UnitRange = 5; doc:StartRange(); cur:Right(b - a)
  local r = doc.Ranges:Add(); doc.RangeMode = 0
  return r
end
function describe(g)
  if type(g) ~= 'table' then return '-' end
  local t = {g['型']}
  for _, k in ipairs(KEYS[g['型']] or {}) do t[#t + 1] = tostring(g[k]) end
  return table.concat(t, ',')
end
function first(row, a, b)
  local r = sel(row, a, b)
  local g = r:GetFirstField()
  doc.Ranges:Release(2)
  return describe(g)
end
function data(name)
  local d = GETDIALOGDATA({name})
  if type(d) ~= 'table' or type(d[2]) ~= 'table' then return '-' end
  local t = {}
  for i = 1, #d[2] do t[#t + 1] = tostring(d[2][i]) end
  return table.concat(t, ',')
end
function OnField() at(1, 3); NOTICEPOINTSTATUSCHANGED(1) end
function Plain() at(2, 8); NOTICEPOINTSTATUSCHANGED(1) end
function NoPoint() NOTICEPOINTSTATUSCHANGED(0) end
function chain(name, values, mode)
  onOpen[name] = function()
    if values then SETDIALOGDATA({name, values}) end
    SETFIELDEXECUTIONMODE(mode)
  end
end
)LUA";

class ScriptFieldChain : public ElementScriptTest {
 protected:
  std::string RunFields(const std::string& body) { return RunElements(std::string(kFieldHelpers) + body); }
};

// "Field01" opens at mode 10, its macro choosing the character dialog;
// the window is neutral and modal while they are open and comes back; the
// last dialog's 1 ends as "execute" (false) and 0 as cancelled (true).
TEST_F(ScriptFieldChain, TheKindDialogLeadsToTheKindsDialogAndTheLastModeEndsTheChain) {
  const std::string out = RunFields(R"LUA(
onOpen['Field01'] = function() out('f01', Window.NeutralMode, Window.Modal, GETFIELDEXECUTIONMODE()); SETFIELDEXECUTIONMODE(11) end
for _, last in ipairs({1, 0}) do
  onOpen['Field02'] = function() out('f02', Window.NeutralMode); SETFIELDEXECUTIONMODE(last) end
  SETFIELDEXECUTIONMODE(10)
  out('end', OPENFIELDDIALOG(), dialogs(), Window.NeutralMode, Window.Modal, GETFIELDEXECUTIONMODE())
end
)LUA");
  EXPECT_EQ(out,
            "f01\t1\ttrue\t10\nf02\t1\nend\tfalse\tField01,Field02\t0\tfalse\t1\n"
            "f01\t1\ttrue\t10\nf02\t1\nend\ttrue\tField01,Field02\t0\tfalse\t0\n");
}

// A mode no dialog of the chain has ends it as cancelled at once: none of
// them loops or opens a dialog of its own.
TEST_F(ScriptFieldChain, AModeWithoutADialogEndsTheChainAsCancelled) {
  const std::string out = RunFields(R"LUA(
for _, mode in ipairs({2, 9, 17, 99, 107, 250, -1}) do
  chain('Field01', nil, mode)
  SETFIELDEXECUTIONMODE(10)
  local viaDialog = OPENFIELDDIALOG()
  local seen = dialogs()
  SETFIELDEXECUTIONMODE(mode)
  out(mode, viaDialog, seen, OPENFIELDDIALOG(), dialogs(), GETFIELDEXECUTIONMODE())
end
)LUA");
  EXPECT_EQ(out,
            "2\ttrue\tField01\ttrue\t\t0\n9\ttrue\tField01\ttrue\t\t0\n17\ttrue\tField01\ttrue\t\t0\n"
            "99\ttrue\tField01\ttrue\t\t0\n107\ttrue\tField01\ttrue\t\t0\n250\ttrue\tField01\ttrue\t\t0\n"
            "-1\ttrue\tField01\ttrue\t\t0\n");
}

// Mode 100: a position is pointed at until it holds a field; the date
// field's 13 values become "Field04"'s data, "Field01" holds 3 and the
// chain ends with 1 without a dialog. Mode 103 goes on to the found kind's
// dialog with the values taken over; a cancelled designation in mode 102
// opens "Field03" (mode - 90).
TEST_F(ScriptFieldChain, ADesignatedFieldsParametersAreTakenOver) {
  const std::string out = RunFields(R"LUA(
local r = sel(1, 3, 6)
out('set', r:SetDateField('DATE', 2, 1, 1, 3, 2, 1, 2, 3, 1, 2, 2, 1, 1)); doc.Ranges:Release(2)
SETDIALOGDATA({'Field04', {}})
WorkPlace:QueueAnswer('Plain', 'Plain', 'OnField')
SETFIELDEXECUTIONMODE(100)
out(100, OPENFIELDDIALOG(), dialogs(), GETFIELDEXECUTIONMODE(), data('Field01'), data('Field04'), WorkPlace:PendingAnswers())
onOpen['Field04'] = function() out('opened', data('Field04')); SETFIELDEXECUTIONMODE(0) end
WorkPlace:QueueAnswer('Plain', 'OnField')
SETFIELDEXECUTIONMODE(103)
out(103, OPENFIELDDIALOG(), dialogs(), WorkPlace:PendingAnswers())
chain('Field03', nil, 0)
WorkPlace:QueueAnswer('NoPoint')
SETFIELDEXECUTIONMODE(102)
out(102, OPENFIELDDIALOG(), dialogs(), data('Field01'))
)LUA");
  // Date values: assignment 2, position 1, merged (1) into item 1, format
  // 3, year 2, era 1, month 2, separator 3 of size 1, numerals 2 of size 2,
  // input 1.
  EXPECT_EQ(out,
            "set\ttrue\n"
            "100\tfalse\t\t1\t3\t2,1,1,1,3,2,1,2,3,1,2,2,1\t0\n"
            "opened\t2,1,1,1,3,2,1,2,3,1,2,2,1\n"
            "103\ttrue\tField04\t0\n"
            "102\ttrue\tField03\t3\n");
}

// A range's field description: "時間型" fills "Field05" with its 11
// values and sets mode 14; a text none of the kinds has is a character
// field (mode 11), taking the description's four keys.
TEST_F(ScriptFieldChain, ARangesDescriptionIsStoredByItsTypeText) {
  const std::string out = RunFields(R"LUA(
local r = sel(2, 2, 5)
out('set', r:SetTimeField('TIME', 1, 2, 0, 2, 1, 2, 1, 2, 3, 1, 4)); doc.Ranges:Release(2)
local g = sel(2, 2, 5):GetFirstField(); doc.Ranges:Release(2)
out('time', GETFIELDPARAMETERFORRANGE(g), GETFIELDEXECUTIONMODE(), data('Field01'), data('Field05'))
out('other', GETFIELDPARAMETERFORRANGE({['型'] = 'ﾅﾆｶ型', ['文字割付'] = 2, ['文字位置'] = 3, ['差込指定'] = true, ['差込項目'] = 7}),
    GETFIELDEXECUTIONMODE(), data('Field01'), data('Field02'))
out('full width', GETFIELDPARAMETERFORRANGE({['型'] = 'ページ番号型', ['文字割付'] = 1}), GETFIELDEXECUTIONMODE())
out('page', GETFIELDPARAMETERFORRANGE({['型'] = 'ﾍﾟｰｼﾞ番号型', ['文字割付'] = 1, ['文字位置'] = 2}), GETFIELDEXECUTIONMODE(), data('Field06'))
)LUA");
  // The time's values: assignment 1, position 2, not merged (the editor
  // keeps no item then: -1), format 2, separator 1 of size 2, numerals 1 of
  // size 2, at most 3 digits, input 1; truth values are kept as 0 and 1. A
  // full-width katakana text is no kind's text.
  EXPECT_EQ(out,
            "set\ttrue\n"
            "time\ttrue\t14\t4\t1,2,0,-1,2,1,2,1,2,3,1\n"
            "other\ttrue\t11\t1\t2,3,1,7\n"
            "full width\ttrue\t11\n"
            "page\ttrue\t15\t1,2\n");
}

// GETSASIKOMIFLAG is the kind's dialog's third value, 0 for kinds 5 and 6
// whatever their data holds, and "Field01"'s own third value for no kind.
TEST_F(ScriptFieldChain, TheMergeFlagFollowsTheChosenKind) {
  const std::string out = RunFields(R"LUA(
for _, n in ipairs({'Field02', 'Field03', 'Field04', 'Field05', 'Field06', 'Field08'}) do SETDIALOGDATA({n, {1, 1, 1, 1}}) end
SETDIALOGDATA({'Field03', {1, 1, 0, 1}})
local t = {}
for kind = 1, 6 do SETDIALOGDATA({'Field01', {kind}}); t[#t + 1] = GETSASIKOMIFLAG() end
SETDIALOGDATA({'Field01', {9, 0, 1}}); t[#t + 1] = GETSASIKOMIFLAG()
SETDIALOGDATA({'Field01', {0, 0, 0}}); t[#t + 1] = GETSASIKOMIFLAG()
out(table.concat(t, ','))
SETSASIKOMIENABLE(1); out(GETSASIKOMIENABLE()); SETSASIKOMIENABLE(0); out(GETSASIKOMIENABLE())
)LUA");
  EXPECT_EQ(out, "1,0,1,1,0,0,1,0\n1\n0\n");
}

// The entry functions open the chain at their kind's dialog with "Field01"
// holding the kind, and leave the window's neutral mode alone; the next
// chain switches it again.
TEST_F(ScriptFieldChain, AnEntryFunctionOpensItsKindsDialogWithoutTheNeutralMode) {
  const std::string out = RunFields(R"LUA(
local seen = {}
for i, n in ipairs({'Field02', 'Field03', 'Field04', 'Field05', 'Field06'}) do
  onOpen[n] = function() seen[#seen + 1] = n .. ':' .. data('Field01') .. ':' .. Window.NeutralMode; SETFIELDEXECUTIONMODE(0) end
end
OPENCHARACTERFIELDDIALOG(); OPENNUMERALFIELDDIALOG(); OPENDATEFIELDDIALOG(); OPENTIMEFIELDDIALOG(); OPENPAGENUMBERFIELDDIALOG()
out(table.concat(seen, ' '), dialogs())
SETFIELDEXECUTIONMODE(12); OPENFIELDDIALOG()
out(seen[#seen])
)LUA");
  EXPECT_EQ(out,
            "Field02:1:0 Field03:2:0 Field04:3:0 Field05:4:0 Field06:5:0\tField02,Field03,Field04,Field05,Field06\n"
            "Field03:5:1\n");
}

// A dialog that fails ends the chain as cancelled (true), so that no
// command sets a field from the data the dialogs held before; the window's
// neutral and modal states come back.
TEST_F(ScriptFieldChain, AFailingDialogEndsTheChainAsCancelled) {
  const std::string out = RunFields(R"LUA(
onOpen['Field01'] = function() SETDIALOGDATA({'Field01', {1}}); SETFIELDEXECUTIONMODE(11) end
onOpen['Field02'] = function() SETDIALOGDATA({'Field02', {0, 1, 0, 0}}); SETFIELDEXECUTIONMODE(1); error('the dialog went away') end
SETFIELDEXECUTIONMODE(10)
out('chain', OPENFIELDDIALOG(), dialogs(), Window.NeutralMode, Window.Modal)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
SETFIELD('フィールド', 0)
out('set', dialogs(), first(1, 1, 10), WorkPlace:PendingAnswers(), repeat_entry())
drain()
)LUA");
  EXPECT_EQ(out,
            "chain\ttrue\tField01,Field02\t0\tfalse\n"
            "set\tField01,Field02\t-\t2\t{}\n");
}

// SETFIELD on a designated block: "Field01" chooses the kind, the kind's
// dialog its values, and the editor gets them with the keyword first and the
// merge item last; the statement carries mode + 1 (1) and the values in that
// order, the page number's the document's decoration and the information's
// the item's name first. The field comes back from the saved file.
struct SetFieldCase {
  int kind;
  const char* dialog;
  const char* values;
  const char* field;
  const char* record;
};

class ScriptSetField : public ScriptFieldChain, public ::testing::WithParamInterface<SetFieldCase> {};

TEST_P(ScriptSetField, ABlockGetsTheKindsFieldWithTheDialogsValues) {
  const SetFieldCase& c = GetParam();
  const std::string k = std::to_string(c.kind);
  const std::string out = RunFields("chain('Field01', {" + k + "}, 1" + k + ")\nchain('" + c.dialog + "', {" + c.values +
                                    "}, 1)\n" + R"LUA(
doc.PageSetup.PageNumberDecoration = '- %P -'
-- The information field of a file name wants a document with a file.
doc:SaveAs(FOLDER .. '/named.omd')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
SETFIELD('フィールド', 0)
SETRECORDMACROFLG(0)
local set = first(1, 1, 3)
doc:SaveAs(FOLDER .. '/field.omd')
Windows:New('OV.MavoCtrl.1'); doc = Document; cur = doc.Cursor
doc:Load(FOLDER .. '/field.omd')
out(dialogs(), record(), repeat_entry(), WorkPlace:PendingAnswers())
out(set)
out(first(1, 1, 3))
)LUA");
  EXPECT_EQ(out, std::string("Field01,") + c.dialog + "\tC1699(5)|C1137()|C1135(1,1)|" + c.record +
                     "|\tフィールド=SetField\t0\n" + c.field + "\n" + c.field + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptSetField,
    ::testing::Values(
        SetFieldCase{1, "Field02", "1, 2, 1, 3", "文字型,1,2,true,3", "C1058(1,1,2,1,3)"},
        SetFieldCase{2, "Field03", "0, 2, 1, 4, 2, 1, 1, 2, 1, 1, 2, 1, 6, 3",
                     "数字型,0,2,true,4,2,1,true,2,1,true,2,1,6,3", "C1065(1,0,2,1,2,1,1,2,1,1,2,1,6,3,4)"},
        SetFieldCase{3, "Field04", "1, 3, 1, 2, 3, 2, 1, 2, 3, 1, 2, 2, 1", "日付型,1,3,true,2,3,2,1,2,3,1,2,2,1",
                     "C1060(1,1,3,1,3,2,1,2,3,1,2,2,1,2)"},
        SetFieldCase{4, "Field05", "2, 1, 1, 5, 2, 1, 2, 1, 2, 3, 1", "時間型,2,1,true,5,2,1,2,1,2,3,1",
                     "C1068(1,2,1,1,2,1,2,1,2,3,1,5)"},
        SetFieldCase{5, "Field06", "1, 2", "ﾍﾟｰｼﾞ番号型,1,2", "C1082(1,1,2,- %P -)"},
        SetFieldCase{6, "Field08", "0, 1, 'ﾌｧｲﾙ名'", "文書情報型,0,1,ﾌｧｲﾙ名", "C1049(1,ﾌｧｲﾙ名,0,1)"}));

// With the direct flag no dialog opens and nothing is checked: the field
// comes from what the dialogs hold. A cancelled "Field01" stores the empty
// repeat entry and designates nothing, the window's neutral mode switched on
// for the command and off after it.
TEST_F(ScriptFieldChain, TheDirectFlagSkipsTheDialogsAndACancelDesignatesNothing) {
  const std::string out = RunFields(R"LUA(
SETDIALOGDATA({'Field01', {1}}); SETDIALOGDATA({'Field02', {2, 3, 0, 0}})
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
SETFIELD('フィールド', 1)
out('direct', dialogs(), first(1, 1, 3), repeat_entry(), GETSASIKOMIENABLE())
onOpen['Field01'] = function() out('neutral', Window.NeutralMode, GETSASIKOMIENABLE()); SETFIELDEXECUTIONMODE(0) end
at(2, 1); WorkPlace:QueueAnswer('Start', 'End')
SETFIELD('フィールド', 0)
out('cancel', dialogs(), first(2, 1, 3), repeat_entry(), WorkPlace:PendingAnswers(), Window.NeutralMode)
drain()
)LUA");
  EXPECT_EQ(out,
            "direct\t\t文字型,2,3,false,-1\tフィールド=SetField\t0\n"
            "neutral\t1\t1\n"
            "cancel\tField01\t-\t{}\t2\t0\n");
}

// A caret selection becomes range 1 under SETFIELD's own undo group (the
// designation is told not to open one): one undo takes the field and
// nothing else away.
TEST_F(ScriptFieldChain, ACaretSelectionIsSetUnderTheCommandsOwnUndoGroup) {
  const std::string out = RunFields(R"LUA(
chain('Field01', {3}, 13); chain('Field04', {1, 2, 0, 0, 1, 2, 1, 1, 1, 1, 2, 1, 1}, 1)
at(2, 3); cur.OnSelectRange = 1; cur:Right(3); cur.OnSelectRange = 0
SETFIELD('フィールド', 0)
out(dialogs(), first(2, 1, 4), ranges(), WorkPlace:PendingAnswers())
doc:Undo()
out(first(2, 1, 4), text())
)LUA");
  EXPECT_EQ(out,
            "Field01,Field04\t日付型,1,2,false,-1,1,2,1,1,1,1,2,1,1\t0:\t0\n"
            "-\tあいうえおかきくけこ/さしすせそたちつてと\n");
}

// CHANGEFIELD on a range: its first field's description is taken over
// (the kind's dialog opens straight away), and the change goes to the range
// with record mode 2; a range without a field changes nothing. At the caret
// (no range designated) the field there is changed through the editor, the
// caret put back before the change, and recorded without the mode.
TEST_F(ScriptFieldChain, AChangeTakesTheFieldOverByRangeOrAtTheCaret) {
  const std::string out = RunFields(R"LUA(
local r = sel(1, 3, 5)
out('set', r:SetNumeralField('NUMERAL', 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 4, 0, 0)); doc.Ranges:Release(2)
onOpen['Field03'] = function()
  out('taken', data('Field03'), GETFIELDEXECUTIONMODE(), GETSASIKOMIENABLE())
  SETDIALOGDATA({'Field03', {2, 3, 0, 0, 2, 1, 0, 1, 1, 1, 2, 1, 6, 0}}); SETFIELDEXECUTIONMODE(1)
end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 2); WorkPlace:QueueAnswer('Start', 'End')
CHANGEFIELD('フィールド変更', 0)
out('range', dialogs(), first(1, 1, 4), record())
at(2, 2); WorkPlace:QueueAnswer('Start', 'End')
CHANGEFIELD('フィールド変更', 0)
out('no field', dialogs(), record(), ranges())
onOpen['Field03'] = function()
  at(2, 8)
  SETDIALOGDATA({'Field03', {1, 2, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 5, 0}}); SETFIELDEXECUTIONMODE(1)
end
SETSHORTCUTSELECTED(true)
at(1, 3); CHANGEFIELD('フィールド変更', 0)
SETSHORTCUTSELECTED(false)
SETRECORDMACROFLG(0)
out('caret', dialogs(), first(1, 1, 4), record())
)LUA");
  // The description's values (no merge item without the merge flag: -1);
  // the range's change takes the item last, the edit object's after the
  // merge flag, so the field at the caret gets each value in its place.
  EXPECT_EQ(out,
            "set\ttrue\n"
            "taken\t1,1,0,-1,1,1,1,1,1,0,1,1,4,0\t12\t1\n"
            "range\tField03\t数字型,2,3,false,-1,2,1,false,1,1,true,2,1,6,0\t"
            "C1699(5)|C1137()|C1135(1,1)|C1065(2,2,3,0,2,1,0,1,1,1,2,1,6,0,0)|\n"
            "no field\t\tC1699(5)|C1137()|C1135(1,1)|\t0:\n"
            "caret\tField03\t数字型,1,2,false,-1,1,1,true,1,1,false,1,1,5,0\tC1074(1,2,0,0,1,1,1,1,1,0,1,1,5,0)|\n");
}

// CANCELFIELD takes the fields of every range away and records 1047; a
// cancelled designation records nothing, so that a replayed macro cancels no
// field the user kept.
TEST_F(ScriptFieldChain, ACancelTakesTheRangesFieldsAwayAndACancelledOneRecordsNothing) {
  const std::string out = RunFields(R"LUA(
sel(1, 3, 5):SetCharacterField('CHARACTER', 0, 1, 0, 0); doc.Ranges:Release(2)
sel(2, 3, 5):SetCharacterField('CHARACTER', 0, 1, 0, 0); doc.Ranges:Release(2)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('Start', 'Cancel')
CANCELFIELD('フィールド解除', 0)
out('kept', first(1, 1, 4), record())
function Row2() at(2, 2); NOTICERANGESTATUSCHANGED(1) end
-- Ranges made before the command are its ranges.
sel(1, 2, 5); sel(2, 2, 5)
local before = doc.Ranges.Count
CANCELFIELD('フィールド解除', 0)
SETRECORDMACROFLG(0)
out('gone', before, first(1, 1, 4), first(2, 1, 4), record(), doc.Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "kept\t文字型,0,1,false,-1\tC1699(5)|C1137()|C22()|\n"
            "gone\t2\t-\t-\tC1047()|\t0\n");
}

// SWITCHFIELDMODE turns the document's field display over and records the
// new state; RENEWFIELD renews the fields and records 1085; GETFIRSTFIELD
// answers Nothing.
TEST_F(ScriptFieldChain, TheFieldDisplaySwitchesAndTheFieldsAreRenewed) {
  const std::string out = RunFields(R"LUA(
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
local before = doc.FieldMode
SWITCHFIELDMODE('フィールド表示', 0)
local after = doc.FieldMode
SWITCHFIELDMODE('フィールド表示', 1)
out(before, after, doc.FieldMode, record())
RENEWFIELD('フィールド更新')
SETRECORDMACROFLG(0)
out(record(), GETFIRSTFIELD() == nil, type(GETFIRSTFIELD()))
)LUA");
  EXPECT_EQ(out, "false\ttrue\tfalse\tC1064(1)|C1064(0)|\nC1085()|\ttrue\tnil\n");
}

// The setters called directly: with no range in modes 0 and 1 nothing is
// called and nothing fails; in mode 2 the field at the caret changes and the
// statement starts with the values.
TEST_F(ScriptFieldChain, TheSettersCalledDirectlyWorkOnlyWhereThereIsAField) {
  const std::string out = RunFields(R"LUA(
sel(1, 3, 5):SetTimeField('TIME', 1, 1, 0, 1, 1, 1, 1, 1, 2, 1, 0); doc.Ranges:Release(2)
SETDIALOGDATA({'Field05', {2, 3, 0, 0, 2, 1, 2, 1, 2, 3, 1}})
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
out('none', err(SETTIMEFIELD, 0), err(SETTIMEFIELD, 1), record())
at(1, 3); SETTIMEFIELD(2)
SETRECORDMACROFLG(0)
out('caret', first(1, 1, 4), record())
)LUA");
  EXPECT_EQ(out,
            "none\tok nil\tok nil\t\n"
            "caret\t時間型,2,3,false,-1,2,1,2,1,2,3,1\tC1075(2,3,0,0,2,1,2,1,2,3,1)|\n");
}

// CHANGEFIELDWIDTH asks a point until the character there holds a field,
// then runs the field's width designation.
TEST_F(ScriptFieldChain, AWidthChangeAsksUntilAFieldIsPointedAt) {
  const std::string out = RunFields(R"LUA(
sel(1, 3, 5):SetNumeralField('NUMERAL', 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 4, 0, 0); doc.Ranges:Release(2)
function Confirm() out('waiting', GETRECTCOMMAND(), type(GETRECTOBJECT())); NOTICERECTSTATUSCHANGED(1) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Plain', 'Plain', 'OnField', 'Confirm')
CHANGEFIELDWIDTH('フィールド幅', 0)
out('done', WorkPlace:PendingAnswers(), record())
WorkPlace:QueueAnswer('Plain', 'NoPoint')
CHANGEFIELDWIDTH('フィールド幅', 0)
SETRECORDMACROFLG(0)
out('cancelled', WorkPlace:PendingAnswers(), record())
)LUA");
  EXPECT_EQ(out,
            "waiting\t3\tuserdata\n"
            "done\t0\tC1123()|C1122()|C1123()|C1122()|C1123()|C1122()|C1062(0,1)|\n"
            "cancelled\t0\tC1123()|C1122()|C1123()|C22()|\n");
}

// SETFIELDSUB applies the kind "Field01" holds: in mode 1 to range 1 (the
// statement starting with 2), in mode 2 to the field at the caret (the
// statement starting with the values, under the caret's record id); a kind
// outside 1 to 6 does nothing.
struct SubCase {
  const char* make;
  int kind;
  const char* dialog;
  const char* values;
  const char* field;
  const char* records;
};

class ScriptFieldSub : public ScriptFieldChain, public ::testing::WithParamInterface<SubCase> {};

TEST_P(ScriptFieldSub, TheStoredKindsSetterChangesByRangeOrAtTheCaret) {
  const SubCase& c = GetParam();
  const std::string out = RunFields(std::string("sel(1, 3, 5):") + c.make + "; doc.Ranges:Release(2)\n" +
                                    "SETDIALOGDATA({'Field01', {" + std::to_string(c.kind) + "}}); SETDIALOGDATA({'" +
                                    c.dialog + "', {" + c.values + "}})\n" + R"LUA(
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 3); SETFIELDSUB(2)
local caret = first(1, 1, 4)
sel(1, 2, 5); SETFIELDSUB(1); doc.Ranges:Release(2)
SETDIALOGDATA({'Field01', {7}}); at(1, 3); SETFIELDSUB(2)
SETRECORDMACROFLG(0)
out(caret, first(1, 1, 4), record())
)LUA");
  EXPECT_EQ(out, std::string(c.field) + "\t" + c.field + "\t" + c.records + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptFieldSub,
    ::testing::Values(SubCase{"SetNumeralField('NUMERAL', 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 4, 0, 0)", 2, "Field03",
                              "0, 2, 1, 4, 2, 1, 1, 2, 1, 1, 2, 1, 6, 3", "数字型,0,2,true,4,2,1,true,2,1,true,2,1,6,3",
                              "C1074(0,2,1,4,2,1,1,2,1,1,2,1,6,3)|C1065(2,0,2,1,2,1,1,2,1,1,2,1,6,3,4)|"},
                      SubCase{"SetDateField('DATE', 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0)", 3, "Field04",
                              "2, 3, 1, 4, 3, 2, 1, 2, 3, 1, 2, 2, 1", "日付型,2,3,true,4,3,2,1,2,3,1,2,2,1",
                              "C1073(2,3,1,4,3,2,1,2,3,1,2,2,1)|C1060(2,2,3,1,3,2,1,2,3,1,2,2,1,4)|"}));

// A numeral field set on a block in line 451 of a text of 30,000
// characters, on every kind of page, is read back from the saved file with
// each value in its place.
class ScriptLongField : public ScriptFieldChain, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongField, AFieldDeepInALongTextComesBackFromTheSavedFile) {
  const std::string out = RunElements(std::string(GetParam()) + R"LUA(
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
onOpen['Field01'] = function() SETDIALOGDATA({'Field01', {2}}); SETFIELDEXECUTIONMODE(12) end
onOpen['Field03'] = function() SETDIALOGDATA({'Field03', {0, 2, 1, 4, 2, 1, 1, 2, 1, 1, 2, 1, 6, 3}}); SETFIELDEXECUTIONMODE(1) end
local function deep()
  cur:JumpStart(); cur:Down(450); cur:Right(3)
end
local function read()
  deep()
  doc.RangeMode = 1; doc.UnitRange = 5; doc:StartRange(); cur:Right(6)
  local g = doc.Ranges:Add():GetFirstField(); doc.Ranges:Release(2); doc.RangeMode = 0
  if type(g) ~= 'table' then return '-' end
  local v = {g['型']}
  for _, k in ipairs({'文字割付', '文字位置', '差込指定', '差込項目', '書式', '数字ﾀｲﾌﾟ', 'ｶﾝﾏ挿入', 'ｶﾝﾏﾋﾟﾘｵﾄﾞｻｲｽﾞ',
                      '記号ｻｲｽﾞ', '正符号', '負符号', 'ｾﾞﾛｻﾌﾟﾚｽ', '整数部桁数', '小数部桁数'}) do v[#v + 1] = tostring(g[k]) end
  return table.concat(v, ',')
end
deep(); WorkPlace:QueueAnswer('Start', 'End')
SETFIELD('フィールド', 0)
out(dialogs(), WorkPlace:PendingAnswers(), read())
local path = FOLDER .. '/long.omd'
out(doc:SaveAs(path), doc:Load(path))
out(read())
)LUA");
  const std::string field = "数字型,0,2,true,4,2,1,true,2,1,true,2,1,6,3";
  EXPECT_EQ(out, "Field01,Field03\t0\t" + field + "\n0\t0\n" + field + "\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongField, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

}  // namespace
}  // namespace mavo::host
