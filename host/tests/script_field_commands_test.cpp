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

}  // namespace
}  // namespace mavo::host
