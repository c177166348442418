// The paragraph attributes shown in their dialog, the attribute copies from
// a pointed reference position, and the small value dialogs as the user
// runs them: each command by name on ranges designated ahead or afterwards,
// the dialogs and the pointing answered by the script, the attributes read
// back by name and from the saved file, with the statements recorded.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_attribute_helpers.h"

namespace mavo::host {
namespace {

using testing::kCommandHelpers;
using testing::kConversionHelpers;
using testing::ScriptAttributeTest;

class ScriptAttributeValues : public ScriptAttributeTest {};

// pv(v) a paragraph value array with the given entries over agreed
// defaults; agree(keys) a reference array of 0 under every key but those
// named as mixed.
constexpr char kParagraphHelpers[] = R"LUA(
function pv(changes)
  local v = {Alignment = 0, LineEndType = 0, BasePosition = 0, Indent = {unit = 1, head = 5.0, ['end'] = 1.0,
             headshift = 2.0, endshift = 0.5}, LineSpacing = {type = 7, value = 6.0}, ParaTop = {unit = 1, value = 2.0},
             ParaBottom = {unit = 1, value = 3.0}, ContentLine = 0, ChainedLine = 1, CommentLine = 0, LineLength = 40.0,
             CharSize = 10.5, Tab = {unit = 1, value = {10.0, 20.0}}}
  for k, x in pairs(changes or {}) do v[k] = x end
  return v
end
function agree(mixed)
  local f = {}
  for _, k in ipairs({'Alignment', 'LineEndType', 'BasePosition', 'Indent', 'LineSpacing', 'ParaTop', 'ParaBottom',
                      'ContentLine', 'ChainedLine', 'CommentLine', 'LineLength', 'CharSize', 'Tab'}) do f[k] = 0 end
  for _, k in ipairs(mixed or {}) do f[k] = 1 end
  return f
end
function pd(v, f, changes)
  local d = __INITDLGPARAATTR()
  for k, x in pairs(changes or {}) do d[k] = x end
  local r = ByRef(d)
  CNVPARAATTRAPTODLG(r, v, f)
  return r.Value
end
)LUA";

// The editor's paragraph report by name into the dialog's values: agreed
// codes shifted, disagreeing ones unchanged with the amounts still written,
// each line-spacing kind's dialog type, the units of indents, spaces and
// tabs, the line length times ten, and the space above alone deciding the
// spacing flag.
TEST_F(ScriptAttributeValues, TheParagraphReportFillsTheDialogValuesByItsRules) {
  const std::string out = RunFormat(std::string(kParagraphHelpers) + R"LUA(
local d = pd(pv(), agree())
out(d.Alignment, d.LineEndType, d.BasePosition, d.Indent.Flag, d.Indent.UNT, d.Indent[1].ABS, d.Indent[2].ABS,
    d.Indent[3].ABS, d.Indent[4].ABS, d.Indent[1].REL, d.LineSpacing.Flag, d.LineSpacing.Value.TYPE,
    d.LineSpacing.Value.UNT, d.LineSpacing.Value.ABS, d.ParaSpacing.Flag, d.ParaSpacing.UNT, d.ParaSpacing[1].ABS,
    d.ParaSpacing[2].ABS, d.Content, d.ChainedLine, d.CommentLine, d.LineLength.Flag, d.LineLength.Value,
    d.CharSize.Flag, d.CharSize.Value.ABS, d.Tab.Flag, d.Tab.Value.UNT, table.concat(d.Tab.List.ABS, ';'))
local m = pd(pv({Alignment = 2, ContentLine = 3}), agree({'Alignment', 'LineEndType', 'BasePosition', 'Indent',
  'LineSpacing', 'ParaTop', 'ContentLine', 'ChainedLine', 'CommentLine', 'LineLength', 'CharSize', 'Tab'}))
out(m.Alignment, m.LineEndType, m.BasePosition, m.Content, m.ChainedLine, m.CommentLine, m.Indent.Flag,
    m.LineSpacing.Flag, m.ParaSpacing.Flag, m.LineLength.Flag, m.CharSize.Flag, m.Tab.Flag, m.Indent[1].ABS,
    m.LineLength.Value, m.CharSize.Value.ABS)
local kinds = {}
for _, t in ipairs({0, 5, 6, 7, 8, 9}) do
  local k = pd(pv({LineSpacing = {type = t, value = 5.0}}), agree())
  kinds[#kinds + 1] = t .. ':' .. k.LineSpacing.Value.TYPE .. '/' .. k.LineSpacing.Value.UNT .. '/' ..
                      k.LineSpacing.Value.ABS .. '/' .. k.LineSpacing.Value.REL
end
out(table.concat(kinds, ' '))
local rel = pd(pv({Indent = {unit = 0, head = 3, ['end'] = 0, headshift = 1, endshift = 0},
                   ParaTop = {unit = 0, value = 50}, ParaBottom = {unit = 0, value = 25},
                   Tab = {unit = 0, value = {4, 8}}}), agree())
out(rel.Indent.UNT, rel.Indent[1].REL, rel.Indent[3].REL, rel.Indent[1].ABS, rel.ParaSpacing.UNT,
    rel.ParaSpacing[1].REL, rel.ParaSpacing[2].REL, rel.ParaSpacing[1].ABS, rel.Tab.Value.UNT,
    table.concat(rel.Tab.List.REL, ';'))
local kept = pd(pv(), agree(), {Indent = {Flag = 0, UNT = 2, {ABS = 0, REL = 4}, {ABS = 0, REL = 0}, {ABS = 0, REL = 0},
                                          {ABS = 0, REL = 0}}})
out(kept.Indent.UNT, kept.Indent[1].REL, pd(pv(), agree({'ParaBottom'})).ParaSpacing.Flag,
    pd(pv(), agree({'ParaTop'})).ParaSpacing.Flag, pd(pv({ContentLine = 4}), agree()).Content)
local f = agree()
f.Alignment = nil
out(pd(pv(), f).Alignment)
)LUA");
  EXPECT_EQ(out,
            "2\t2\t2\t1\t0\t5.0\t1.0\t2.0\t0.5\t4\t1\t7\t0\t6.0\t1\t0\t2.0\t3.0\t8\t1\t0\t1\t400.0\t1\t10.5\t1\t0\t"
            "10.0;20.0\n"
            "1\t1\t1\t1\t2\t2\t0\t0\t0\t0\t0\t0\t5.0\t400.0\t10.5\n"
            "0:6/0/8/100 5:1/0/8/100 6:8/0/8/100 7:7/0/5.0/100 8:7/4/8/5.0 9:7/0/8/100\n"
            "4\t3.0\t1.0\t7\t4\t50.0\t25.0\t0\t4\t4;8\n"
            "2\t4\t1\t0\t5\n"
            "1\n");
}

// For paragraphs whose attributes agree, their report shown in the dialog
// and the dialog confirmed unchanged leaves each paragraph as it was.
TEST_F(ScriptAttributeValues, AgreedParagraphsGoThroughTheDialogAndStayAsTheyWere) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそ')
local setups = {
  {2, nil, 5.0, nil, 2.0, nil, nil, nil, nil, nil, nil, 6.5, nil, 2.0, 3.0},
  {1, nil, nil, nil, nil, nil, nil, nil, nil, nil, 3},
  {3, nil, 1.0, 1.0, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 10, 20},
}
local props = {'Alignment', 'AbsIndentHead', 'AbsIndentEnd', 'AbsIndentHeadShift', 'LineSpacingType',
               'AbsLineSpacing', 'AbsParaTopSpace', 'AbsParaBottomSpace', 'LineLength', 'RelParaTopSpace'}
local function look(row)
  at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  local p = Ranges:Add().Paragraph
  local t = {}
  for _, k in ipairs(props) do t[#t + 1] = tostring(p[k]) end
  Ranges:Release(2)
  return table.concat(t, ',')
end
for row, args in ipairs(setups) do
  at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  Ranges:Add().Paragraph:SetParaAttribute(table.unpack(args, 1, 17))
  Ranges:Release(2)
end
for row = 1, 3 do
  local before = look(row)
  at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  local r = Ranges:Add()
  local v, f = ByRef(), ByRef()
  r.Paragraph:GetParaAttribute(v, f)
  local d = ByRef(__INITDLGPARAATTR())
  CnvParaAttrApToDlg(d, v.Value, f.Value)
  dialog(d.Value)
  PARAATTRSET('段落属性', 1)
  out(row, look(row) == before, before)
end
log()
)LUA");
  EXPECT_EQ(out,
            "1\ttrue\t2,5.0,0.0,2.0,nil,6.5,2.0,3.0,80.0,nil\n"
            "2\ttrue\t1,nil,nil,nil,3,1.85,0.0,0.0,80.0,nil\n"
            "3\ttrue\t3,1.0,1.0,-1.0,nil,5.92,nil,nil,80.0,10\n");
}

// The indent dialog by kind 1: shown with the switch 0, skipped with 1
// (the stored values applied), a cancel storing an empty repeat argument;
// absolute and relative indents each in their own parameters, recorded.
TEST_F(ScriptAttributeValues, IndentSetAppliesTheDialogsIndentsAndStoresTheRepeatCommand) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ')
local function repeatOf(name) local r = __GETREPEATCOMMAND(); return r[name] and (r[name][1] or 'empty') or '-' end
local function one(row)
  at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  Ranges:Add()
end
dialog({5.04, 1.0, 2.0, 0, 0})
one(1)
INDENTSET('字下げ', 0)
out(log(), paras('AbsIndentHead', 2), paras('AbsIndentHeadShift', 2), repeatOf('字下げ'), record(), Ranges.Count)
dialog({10, 0, 4, 0, 4})
one(2)
INDENTSET('字下げ', 0)
out(log(), paras('RelIndentHead', 2), paras('RelIndentHeadShift', 2), paras('AbsIndentHead', 2), record())
SETDIALOGDATA({'Indent', {3.0, 0, 0, 0, 0}})
one(1)
INDENTSET('字下げ', 1)
out(log(), paras('AbsIndentHead', 2), record())
dialog({7.0, 0, 0, 0, 0}, nil, {1})
one(1)
INDENTSET('字下げ', 0)
out(log(), paras('AbsIndentHead', 2), repeatOf('字下げ'), record(), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "empty(2) Indent:1:nil,nil,nil\t5.04,nil\t2.0,nil\tIndentSet\tC722(1,5,1,2,0,1)|\t0\n"
            "empty(2) Indent:1:nil,nil,nil\tnil,10\tnil,4\t5.04,nil\tC722(1,10,0,4,0,101)|\n"
            "empty(2)\t3.0,nil\tC722(1,3,0,0,0,1)|\n"
            "empty(2) Indent:1:nil,nil,nil\t3.0,nil\t-\t\t0\n");
}

// The character spacing and base shift dialogs open whatever the switch
// says, store an empty repeat argument and set the absolute or relative
// parameter by the unit; the free line spacing and the total line spacing
// go to the paragraphs, each with its statement.
TEST_F(ScriptAttributeValues, TheSpacingAndLineSpacingDialogsSetTheirValueByItsUnit) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそ')
local function repeatOf(name) local r = __GETREPEATCOMMAND(); return r[name] and (r[name][1] or 'empty') or '-' end
local cases = {
  {'CHARSPACESET', '属性09', {0.5, 0}, 'AbsCharSpace', 'RelCharSpace'},
  {'CHARSPACESET', '属性09', {20, 4}, 'RelCharSpace', 'AbsCharSpace'},
  {'BASESHIFTSET', '属性10', {1.25, 2}, 'AbsBaseShift', 'RelBaseShift'},
  {'BASESHIFTSET', '属性10', {30, 4}, 'RelBaseShift', 'AbsBaseShift'},
}
for _, c in ipairs(cases) do
  dialog(c[3])
  mark(2, 3)
  _G[c[1]]('間隔', 1)
  out(c[1], log(), cols(c[4], 5), cols(c[5], 5), repeatOf('間隔'), record())
end
dialog({5, nil, nil, 0})
at(1, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
LINESPACINGFREE('行間', 0)
out(log(), paras('AbsLineSpacing', 2), repeatOf('行間'), record())
-- The total line spacing refuses a range inside one paragraph line: all
-- refuse, its message and no change; some refuse, the others change and
-- the message of some comes after.
dialog({12.34})
at(2, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
boxes()
LINESPACINGSUM('行間', 0)
out(log(), repeatOf('行間'), record(), boxes())
doc.Edit:InsertReturn(); doc.Edit:Insert('たちつてと'); doc.Edit:InsertReturn(); doc.Edit:Insert('なにぬねの')
local lines = paras('AbsLineSpacing', 4)
at(1, 1); cur.OnSelectRange = 1; cur:Down(1); cur.OnSelectRange = 0; Ranges:Add()
at(3, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
LINESPACINGSUM('行間', 0)
out(log(), repeatOf('行間'), record(), boxes(), lines, paras('AbsLineSpacing', 4))
)LUA");
  EXPECT_EQ(out,
            "CHARSPACESET\tempty(1) 属性09:1:nil,nil,nil\tnil,0.5,0.5,nil,nil\t1,nil,nil,1,1\t-\tC1662(1,0.5,1)|\n"
            "CHARSPACESET\tempty(1) 属性09:1:nil,nil,nil\t1,20,20,1,1\tnil,nil,nil,nil,nil\t-\tC1662(1,20,100)|\n"
            "BASESHIFTSET\tempty(1) 属性10:1:nil,nil,nil\tnil,1.25,1.25,1.25,nil\t0,nil,nil,nil,0\t-\tC1663(1,1.25,1)|\n"
            "BASESHIFTSET\tempty(1) 属性10:1:nil,nil,nil\t0,30,30,30,0\tnil,nil,nil,nil,nil\t-\tC1663(1,30,100)|\n"
            "empty(2) 改行01:1:nil,nil,nil\t5.0,5.92\tLineSpacingFree\tC550(8,5.0,1)|\n"
            "empty(2)\tLineSpacingFree\t\t行間を設定できる範囲がありません。\n"
            "empty(2) 改行02:1:nil,nil,nil\tLineSpacingSum\tC550(8,12.3,2)|\t設定できなかった範囲があります。\t"
            "5.0,5.92,5.92,5.92\t3.64,3.64,5.92,5.92\n");
}

// The line length: nothing designated, the designation comes first and
// "行文字" opens only after it; the size is put too when the dialog says
// so, recorded in points.
TEST_F(ScriptAttributeValues, TheLineLengthDesignatesFirstAndPutsTheSizeWhenAsked) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ')
dialog({30.0, 5.0, nil, true})
function Look() note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange); cur:Right(1); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Look', 'End')
XOVTLLINELENGTH('行長')
out(log(), paras('LineLength', 2), cols('CharSize', 3, 1), cols('CharSize', 3, 2), record())
dialog({25.0, 7.0, nil, false})
at(2, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
XOVTLLINELENGTH('行長')
out(log(), paras('LineLength', 2), cols('CharSize', 3, 2), record(), Ranges.Count)
at(1, 1); WorkPlace:QueueAnswer('Cancel')
XOVTLLINELENGTH('行長')
out(log(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "designate:706:3 行文字:1:nil,nil,nil\t30.0,80.0\t5.0,5.0,5.0\t3.7,3.7,3.7\t"
            "C1699(3)|C1137()|C1135(1,1)|C1698(1,30,14.173228346456693)|\n"
            "empty(2) 行文字:1:nil,nil,nil\t30.0,25.0\t3.7,3.7,3.7\tC1698(1,25)|\t0\n"
            "\t0\n");
}

// The line spacing type and the base position: set or taken off on every
// paragraph of the ranges, with their statements; the empty-range question
// is asked also with nothing designated, before the designation.
TEST_F(ScriptAttributeValues, TheLineSpacingTypeAndBasePositionSetOrTakeOffTheirAttribute) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ')
local function both()
  at(1, 2); cur.OnSelectRange = 1; cur:Down(1); cur.OnSelectRange = 0; Ranges:Add()
end
both(); __LINESPACING('行間', 0)
out(log(), paras('LineSpacingType', 2), record())
both(); __LINESPACING('行間', 3)
out(log(), paras('LineSpacingType', 2), record())
both(); __LINESPACING('行間', 7)
out(log(), paras('LineSpacingType', 2), record())
both(); __BASEPOSITIONSET('基準', 1)
out(log(), paras('BasePosition', 2), record())
both(); __BASEPOSITIONSET('基準', 3)
out(log(), paras('BasePosition', 2), record())
function Look() note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange); cur:Right(1); NOTICERANGESTATUSCHANGED(1) end
at(2, 1); WorkPlace:QueueAnswer('Look', 'End')
__BASEPOSITIONSET('基準', 2)
out(log(), paras('BasePosition', 2), record())
_G['Exist_EnptyRange?'] = function(...) note('empty(' .. table.concat({...}, ',') .. ')'); return true end
at(1, 1); WorkPlace:QueueAnswer('Look', 'End')
__LINESPACING('行間', 1)
out(log(), WorkPlace:PendingAnswers(), paras('LineSpacingType', 2), record())
drain()
)LUA");
  EXPECT_EQ(out,
            "empty(2)\t0,0\tC550(6)|\n"
            "empty(2)\t3,3\tC550(3)|\n"
            "empty(2)\tnil,nil\tC550(0)|\n"
            "empty(2)\t1,1\tC1666(2)|\n"
            "empty(2)\t0,0\tC1666(0)|\n"
            "empty(2) designate:706:3\t0,2\tC1699(3)|C1137()|C1135(1,1)|C1666(3)|\n"
            "empty(2)\t2\tnil,nil\t\n");
}

// The character copy with nothing designated: the reference position is
// pointed at first, its attributes parked in the dialog's data, then the
// targets designated in key mode 512 with the options function; each
// target loses its own attributes and gets the reference's, in the saved
// file too. With the options dialog confirmed during the designation the
// targets keep theirs. A cancelled pointing changes and parks nothing.
TEST_F(ScriptAttributeValues, TheCharacterCopyPutsTheReferencesAttributesOnTheTargets) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
MacroEngine:PinFontFaces(true)
doc.Edit:Insert('あいうえおかきくけこ')
mark(1, 2)
Ranges:Item(1).CharStyle:SetCharAttribute(6.0, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 3)
Ranges:Release(2)
mark(6, 3)
Ranges:Item(1).CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 2)
Ranges:Release(2)
SETDIALOGDATA({'属性01', dv({})})
dialog(dv({}))
function PointAt()
  note('point:' .. GETPOINTMESSAGE() .. ':' .. GETCOMMANDTYPE()); at(1, 1); NOTICEPOINTSTATUSCHANGED(1)
end
function Look() note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange); at(1, 6); NOTICERANGESTATUSCHANGED(1) end
at(1, 5); WorkPlace:QueueAnswer('PointAt', 'Look', 'End')
CHARATTRIBUTECOPY('書式複写')
local parked = (GETDIALOGDATA({'属性01'})[3] or {})[3] or {CharSize = {Value = {}}}
out(log(), parked.UnderLine, parked.CharSize.Value.ABS, parked.CharSize.Flag)
out(cols('UnderLine', 10), cols('StrikeThrough', 10), cols('CharSize', 10), record(), Ranges.Count)
local path = FOLDER .. '/copy.omd'
out(doc:SaveAs(path), doc:Load(path))
out(cols('UnderLine', 10), cols('StrikeThrough', 10), cols('CharSize', 10))
function Options() FUNCTIONNAMECALL(); at(1, 6); NOTICERANGESTATUSCHANGED(1) end
mark(6, 1)
Ranges:Item(1).CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 2)
Ranges:Release(2)
at(1, 5); WorkPlace:QueueAnswer('PointAt', 'Options', 'End')
CHARATTRIBUTECOPY('書式複写')
out(log(), cols('UnderLine', 10), cols('StrikeThrough', 10), cols('CharSize', 10), GETDIALOGDATA({'属性01'})[3][2])
function NoPoint() NOTICEPOINTSTATUSCHANGED(0) end
mark(1, 1)
Ranges:Item(1).CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 5)
Ranges:Release(2)
WorkPlace:QueueAnswer('NoPoint')
CHARATTRIBUTECOPY('書式複写')
out(log(), GETDIALOGDATA({'属性01'})[3][3].UnderLine, cols('UnderLine', 10), WorkPlace:PendingAnswers())
drain()
)LUA");
  EXPECT_EQ(out,
            "point:参照位置を指定して下さい:200 designate:512:1\t4\t6.0\t1\n"
            "3,3,0,0,0,3,3,3,0,0\t0,0,0,0,0,0,0,0,0,0\t6.0,6.0,3.7,3.7,3.7,6.0,6.0,6.0,3.7,3.7\t"
            "C1123()|C1122()|C1699(1)|C1137()|C1135(1,1)|\t0\n"
            "0\t0\n"
            "3,3,0,0,0,3,3,3,0,0\t0,0,0,0,0,0,0,0,0,0\t6.0,6.0,3.7,3.7,3.7,6.0,6.0,6.0,3.7,3.7\n"
            "point:参照位置を指定して下さい:200 属性01:0:nil,2,false\t3,3,0,0,0,3,3,3,0,0\t0,0,0,0,0,2,0,0,0,0\t"
            "6.0,6.0,3.7,3.7,3.7,6.0,6.0,6.0,3.7,3.7\t2\n"
            "\t4\t5,3,0,0,0,3,3,3,0,0\t0\n");
}

// The paragraph copy: pointing with 201, the designation in key mode 515
// with unit 3 and 254; the target paragraphs get the reference's
// attributes, and the statement recorded is made of the values applied,
// not of what the dialog kept last.
TEST_F(ScriptAttributeValues, TheParagraphCopyAppliesAndRecordsTheCopiedValues) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそ')
at(1, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
Ranges:Add().Paragraph:SetParaAttribute(2, nil, 4.0)
Ranges:Release(2)
local kept = __INITDLGPARAATTR()
kept.Alignment = 5
SETDIALOGDATA({'属性02', kept})
function PointAt() note('point:' .. GETPOINTMESSAGE() .. ':' .. GETCOMMANDTYPE()); at(1, 2); NOTICEPOINTSTATUSCHANGED(1) end
function Look()
  note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange .. ':' .. GETCOMMANDTYPE())
  at(2, 1); NOTICERANGESTATUSCHANGED(1)
end
function EndDown() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
at(2, 1); WorkPlace:QueueAnswer('PointAt', 'Look', 'EndDown')
PARAATTRIBUTECOPY('段落複写')
out(log(), paras('Alignment', 3), paras('AbsIndentHead', 3), GETDIALOGDATA({'属性02'})[2].Alignment)
out(record())
)LUA");
  // Statement 642 carries alignment 3 (the copied paragraph's), not 10 (the
  // dialog's own kept 5).
  EXPECT_EQ(out,
            "point:参照位置を指定して下さい:201 designate:515:3:254\t2,2,2\t4.0,4.0,4.0\t5\n"
            "C1123()|C1122()|C1699(3)|C1137()|C1135(1,1)|C642(3,[3]=4.0,0.0,-4.0,0.0,1)|\n");
}

// The paragraph dialog's end: the character size of the current
// paragraph's style goes to the tool box's size boxes (command 222) in
// points with "(標準)", whatever the designation answered.
class ScriptAttributeToolBox : public testing::ScriptFormatToolBoxTest {};

TEST_F(ScriptAttributeToolBox, ParaAttrSetShowsTheParagraphsCharacterSizeInTheToolBox) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
local bar = ToolBars:DemandAdd('テスト', ToolBars:GetEnableIndex())
MavoStatus:DefineCommand(222, 'C222')
bar.Controls:Add('COMBO', 'C222', 24, 22)
err(MAVOINITCOMPLETE); INITTBXCTRLTABLE()
local size = bar.Controls(bar.Controls.Count)
doc.Edit:Insert('あいうえお')
local d = __INITDLGPARAATTR()
d.CharSize = {Flag = 1, Value = {ABS = 5.0}}
dialog(d)
size.Text = ''
at(1, 2); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0; Ranges:Add()
PARAATTRSET('段落属性', 1)
out(log(), size.Text, paras('Alignment', 1))
size.Text = ''
at(1, 1); WorkPlace:QueueAnswer('Cancel')
PARAATTRSET('段落属性', 1)
out(log(), size.Text)
)LUA");
  EXPECT_EQ(out,
            "empty(2) 属性02:1:1,nil,nil\t14.2(標準)\t0\n"
            "属性02:1:1,nil,nil\t14.2(標準)\n");
}

}  // namespace
}  // namespace mavo::host
