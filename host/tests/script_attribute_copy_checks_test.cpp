// The attribute copies where they give up or give back: a block designated
// ahead is released and the targets designated anew in the unit last
// chosen, a reference position without a character parks and changes
// nothing, and the reference's base position goes to the targets only
// where the reference has one.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_attribute_helpers.h"

namespace mavo::host {
namespace {

using testing::kCommandHelpers;
using testing::kConversionHelpers;
using testing::ScriptAttributeTest;

class ScriptAttributeCopyChecks : public ScriptAttributeTest {};

// PointAt(row, column): an answer pointing at that position. set(c, n,
// slot, value): one character attribute put on n characters of row 1 from
// column c. based(n): each of the first n characters' base position as
// "value/state" (state 0 set there, 1 set nowhere).
constexpr char kCopyCheckHelpers[] = R"LUA(
function PointAt(row, column)
  return function()
    note('point:' .. GETPOINTMESSAGE() .. ':' .. GETCOMMANDTYPE()); at(row, column); NOTICEPOINTSTATUSCHANGED(1)
  end
end
function set(c, n, slot, value)
  mark(c, n)
  local a = {}
  a[slot] = value
  Ranges:Item(1).CharStyle:SetCharAttribute(table.unpack(a, 1, 32))
  Ranges:Release(2)
end
function based(n)
  local t = {}
  for c = 1, n do
    at(1, c); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
    local v, f = ByRef(), ByRef()
    Ranges:Add().CharStyle:GetCharAttribute(v, f)
    t[#t + 1] = tostring(v.Value.BasePosition) .. '/' .. tostring(f.Value.BasePosition)
    Ranges:Release(2)
  end
  return table.concat(t, ',')
end
)LUA";

// One block designated ahead is no target: it is released, the reference
// pointed at, and the targets designated anew (character unit the first
// time); the block's characters keep their own attributes. The line unit
// chosen in that designation is offered by the next character copy. The
// paragraph copy releases a block the same way.
TEST_F(ScriptAttributeCopyChecks, ABlockDesignatedAheadIsReleasedAndTheTargetsDesignatedAnew) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kCopyCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそたちつてと'); doc.Edit:InsertReturn()
doc.Edit:Insert('なにぬねの')
set(1, 1, 13, 3)
SETDIALOGDATA({'属性01', dv({})})
local function block()
  doc.UnitRange = 5
  at(1, 2); cur.OnSelectRange = 1; cur:Right(2); cur:Down(1); cur.OnSelectRange = 0
  Ranges:Add()
  local unit = Ranges:Item(1).Unit
  doc.UnitRange = 1
  return unit
end
Where = PointAt(1, 1)
function Line()
  note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange); RANGEFUNC_LINE(); at(2, 1); NOTICERANGESTATUSCHANGED(1)
end
out(block(), Ranges.Count)
WorkPlace:QueueAnswer('Where', 'Line', 'End')
CHARATTRIBUTECOPY('書式複写')
-- The line unit stays the document's; the characters are read one by one.
local unit = doc.UnitRange
doc.UnitRange = 1
out(log(), unit, Ranges.Count, cols('UnderLine', 10), cols('UnderLine', 10, 2), cols('UnderLine', 5, 3), record())
function Look() note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange); Cancel() end
WorkPlace:QueueAnswer('Where', 'Look')
CHARATTRIBUTECOPY('書式複写')
out(log(), WorkPlace:PendingAnswers())
at(1, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
Ranges:Add().Paragraph:SetParaAttribute(2)
Ranges:Release(2)
out(block())
function Second() note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange); at(2, 1); NOTICERANGESTATUSCHANGED(1) end
function Third() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
WorkPlace:QueueAnswer('Where', 'Second', 'Third')
PARAATTRIBUTECOPY('段落複写')
out(log(), Ranges.Count, paras('Alignment', 3), record())
)LUA");
  EXPECT_EQ(out,
            "5\t1\n"
            "point:参照位置を指定して下さい:200 designate:512:1\t2\t0\t3,0,0,0,0,0,0,0,0,0\t3,3,3,3,3,3,3,3,3,3\t0,0,0,0,0\t"
            "C1123()|C1122()|C1699(1)|C1133(2)|C1137()|C1135(1,1)|\n"
            "point:参照位置を指定して下さい:200 designate:512:2\t0\n"
            "5\n"
            "point:参照位置を指定して下さい:201 designate:515:3\t0\t2,2,2\t"
            "C1123()|C1122()|C1699(2)|C22()|C1123()|C1122()|C1699(3)|C1137()|C1135(1,1)|C642(3)|\n");
}

// A reference position without a character (a line's end) cannot be
// read: nothing is parked, nothing designated, nothing changed; ranges
// designated ahead are given back as they were.
TEST_F(ScriptAttributeCopyChecks, AReferenceThatCannotBeReadParksAndChangesNothing) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kCopyCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそ')
set(1, 2, 13, 3)
set(6, 2, 15, 2)
SETDIALOGDATA({'属性01', dv({})})
local before = cols('UnderLine', 10) .. ';' .. cols('StrikeThrough', 10)
LineEnd = PointAt(1, 11)
function Look() note('designate'); at(1, 6); NOTICERANGESTATUSCHANGED(1) end
WorkPlace:QueueAnswer('LineEnd', 'Look', 'End')
CHARATTRIBUTECOPY('書式複写')
out(log(), WorkPlace:PendingAnswers(), tostring(GETDIALOGDATA({'属性01'})[3]), Ranges.Count,
    cols('UnderLine', 10) .. ';' .. cols('StrikeThrough', 10) == before, record())
drain()
log()
mark(6, 3)
WorkPlace:QueueAnswer('LineEnd')
CHARATTRIBUTECOPY('書式複写')
out(log(), WorkPlace:PendingAnswers(), tostring(GETDIALOGDATA({'属性01'})[3]), Ranges.Count,
    cols('UnderLine', 10) .. ';' .. cols('StrikeThrough', 10) == before, record())
)LUA");
  EXPECT_EQ(out,
            "point:参照位置を指定して下さい:200\t2\tnil\t0\ttrue\tC1123()|C1122()|\n"
            "point:参照位置を指定して下さい:200\t0\tnil\t0\ttrue\tC1123()|C1122()|\n");
}

// The reference's base position goes to the targets only where the
// reference has one set; a reference without one takes the targets' off,
// also when the options dialog confirmed during the designation keeps the
// targets' other attributes. The saved file keeps what the copies left.
TEST_F(ScriptAttributeCopyChecks, TheBasePositionGoesToTheTargetsOnlyWhereTheReferenceHasOne) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kCopyCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
set(1, 1, 32, 2)
set(6, 3, 32, 1)
SETDIALOGDATA({'属性01', dv({})})
dialog(dv({}))
out(based(10))
function Targets() at(1, 6); NOTICERANGESTATUSCHANGED(1) end
First, Second = PointAt(1, 1), PointAt(1, 2)
WorkPlace:QueueAnswer('First', 'Targets', 'End')
CHARATTRIBUTECOPY('書式複写')
out(log(), based(10))
WorkPlace:QueueAnswer('Second', 'Targets', 'End')
CHARATTRIBUTECOPY('書式複写')
out(log(), based(10))
set(6, 3, 32, 1)
set(6, 3, 15, 2)
function Options() FUNCTIONNAMECALL(); at(1, 6); NOTICERANGESTATUSCHANGED(1) end
WorkPlace:QueueAnswer('Second', 'Options', 'End')
CHARATTRIBUTECOPY('書式複写')
out(log(), based(10), cols('StrikeThrough', 10))
local path = FOLDER .. '/based.omd'
out(doc:SaveAs(path), doc:Load(path), based(10), cols('StrikeThrough', 10))
)LUA");
  EXPECT_EQ(out,
            "2/0,0/1,0/1,0/1,0/1,1/0,1/0,1/0,0/1,0/1\n"
            "point:参照位置を指定して下さい:200\t2/0,0/1,0/1,0/1,0/1,2/0,2/0,2/0,0/1,0/1\n"
            "point:参照位置を指定して下さい:200\t2/0,0/1,0/1,0/1,0/1,0/1,0/1,0/1,0/1,0/1\n"
            "point:参照位置を指定して下さい:200 属性01:0:nil,2,false\t2/0,0/1,0/1,0/1,0/1,0/1,0/1,0/1,0/1,0/1\t"
            "0,0,0,0,0,2,2,2,0,0\n"
            "0\t0\t2/0,0/1,0/1,0/1,0/1,0/1,0/1,0/1,0/1,0/1\t0,0,0,0,0,2,2,2,0,0\n");
}

// A copy that raises on the way: nothing reaches the macro, the window is
// no longer modal and redraws, the ranges go and their undo group closes,
// so that the next edit is undone alone. A conversion that fails after the
// pointing, a pointing that fails while the window is modal, and a
// designation that fails after it opened its group.
TEST_F(ScriptAttributeCopyChecks, ACopyThatRaisesLeavesTheWindowNormalAndClosesTheUndoGroup) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kCopyCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
SETDIALOGDATA({'属性01', dv({})})
Where = PointAt(1, 1)
local function after(typed)
  at(1, 1); doc.Edit:Insert(typed); doc.Edit:Insert('ん')
  doc:Undo()
  return text()
end
local cases = {
  {'CHARATTRIBUTECOPY', 'CnvCharAttrApToDlg', true, {'Where'}},
  {'PARAATTRIBUTECOPY', 'CnvParaAttrApToDlg', true, {'Where'}},
  {'CHARATTRIBUTECOPY', 'Where', false, {'Where'}},
  {'CHARATTRIBUTECOPY', 'Look', false, {'Where', 'Look'}},
}
for i, c in ipairs(cases) do
  -- The library's own functions are no globals of the script's: rawget
  -- leaves them out, so that the library's function answers again after.
  local keep = rawget(_G, c[2])
  _G[c[2]] = function() note('raise'); error('it fails') end
  if c[3] then mark(2, 3) end
  WorkPlace:QueueAnswer(table.unpack(c[4]))
  out(c[1], err(function() return _G[c[1]]('書式複写') end), log(), Window.Modal, Window.AutoRedraw, Ranges.Count,
      WorkPlace:PendingAnswers(), after(tostring(i)))
  _G[c[2]] = keep
end
)LUA");
  EXPECT_EQ(out,
            "CHARATTRIBUTECOPY\tok nil\tpoint:参照位置を指定して下さい:200 raise\tfalse\ttrue\t0\t0\t1あいうえおかきくけこ\n"
            "PARAATTRIBUTECOPY\tok nil\tpoint:参照位置を指定して下さい:201 raise\tfalse\ttrue\t0\t0\t21あいうえおかきくけこ\n"
            "CHARATTRIBUTECOPY\tok nil\traise\tfalse\ttrue\t0\t0\t321あいうえおかきくけこ\n"
            "CHARATTRIBUTECOPY\tok nil\tpoint:参照位置を指定して下さい:200 raise\tfalse\ttrue\t0\t0\t4321あいうえおかきくけこ\n");
}

// The paragraph copy: without the options dialog each target paragraph
// first loses its own attributes and character size, then takes the
// reference's; with the options dialog confirmed during the designation
// (its element 1 preset to 2) the targets keep theirs and take the
// reference's on top. The saved file keeps both.
TEST_F(ScriptAttributeCopyChecks, TheParagraphCopyKeepsTheTargetsOwnOnlyWithTheOptionsDialog) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kCopyCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそ')
local function paragraph(row) at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; return Ranges:Add() end
paragraph(1).Paragraph:SetParaAttribute(2)
Ranges:Release(2)
local function own()
  for row = 2, 3 do
    local r = paragraph(row)
    r.Paragraph:SetParaAttribute(nil, nil, 4.0)
    r.Paragraph.CharStyle.CharSize = 6.0
    Ranges:Release(2)
  end
end
local function look()
  doc.UnitRange = 1
  return paras('Alignment', 3) .. ';' .. paras('AbsIndentHead', 3) .. ';' .. cols('CharSize', 2, 2) .. ';' ..
         cols('CharSize', 2, 3)
end
own()
SETDIALOGDATA({'属性02', __INITDLGPARAATTR()})
dialog(__INITDLGPARAATTR())
out(look())
Where = PointAt(1, 2)
function Targets() at(2, 1); NOTICERANGESTATUSCHANGED(1) end
function Options() FUNCTIONNAMECALL(); at(2, 1); NOTICERANGESTATUSCHANGED(1) end
function Down() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
WorkPlace:QueueAnswer('Where', 'Targets', 'Down')
PARAATTRIBUTECOPY('段落複写')
out(log(), look())
own()
WorkPlace:QueueAnswer('Where', 'Options', 'Down')
PARAATTRIBUTECOPY('段落複写')
out(log(), look())
local path = FOLDER .. '/paragraphs.omd'
out(doc:SaveAs(path), doc:Load(path), look())
)LUA");
  EXPECT_EQ(out,
            "2,0,0;nil,4.0,4.0;6.0,6.0;6.0,6.0\n"
            "point:参照位置を指定して下さい:201\t2,2,2;nil,nil,nil;3.7,3.7;3.7,3.7\n"
            "point:参照位置を指定して下さい:201 属性02:0:2,nil,nil\t2,2,2;nil,4.0,4.0;6.0,6.0;6.0,6.0\n"
            "0\t0\t2,2,2;nil,4.0,4.0;6.0,6.0;6.0,6.0\n");
}

// The pointing's key mode lasts as long as the pointing: however the copy
// ends (the pointing cancelled or failing, a reference that cannot be
// read, ranges designated ahead, targets designated afterwards) the keys
// are back in the mode they were in before.
TEST_F(ScriptAttributeCopyChecks, TheKeysAreBackInTheirModeHoweverTheCopyEnds) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kCopyCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
SETDIALOGDATA({'属性01', dv({})})
INITSL2()
out(Keys.Mode)
local function pointing(row, column, answer)
  return function() note('keys:' .. Keys.Mode); at(row, column); NOTICEPOINTSTATUSCHANGED(answer) end
end
Where, LineEnd, NoPoint = pointing(1, 1, 1), pointing(1, 11, 1), pointing(1, 1, 0)
function Fails() note('keys:' .. Keys.Mode); error('the pointing fails') end
function Look() note('designate:' .. Keys.Mode); at(1, 6); NOTICERANGESTATUSCHANGED(1) end
local cases = {
  {'CHARATTRIBUTECOPY', false, {'NoPoint'}},
  {'CHARATTRIBUTECOPY', false, {'LineEnd'}},
  {'CHARATTRIBUTECOPY', true, {'Where'}},
  {'CHARATTRIBUTECOPY', false, {'Where', 'Look', 'End'}},
  {'CHARATTRIBUTECOPY', true, {'Fails'}},
  {'PARAATTRIBUTECOPY', false, {'NoPoint'}},
  {'PARAATTRIBUTECOPY', true, {'Where'}},
}
for _, c in ipairs(cases) do
  if c[2] then mark(2, 3) end
  WorkPlace:QueueAnswer(table.unpack(c[3]))
  _G[c[1]]('書式複写')
  out(c[1], c[3][1], log(), Keys.Mode, WorkPlace:PendingAnswers())
end
)LUA");
  EXPECT_EQ(out,
            "1001\n"
            "CHARATTRIBUTECOPY\tNoPoint\tkeys:704\t1001\t0\n"
            "CHARATTRIBUTECOPY\tLineEnd\tkeys:704\t1001\t0\n"
            "CHARATTRIBUTECOPY\tWhere\tkeys:704\t1001\t0\n"
            "CHARATTRIBUTECOPY\tWhere\tkeys:704 designate:512\t1001\t0\n"
            "CHARATTRIBUTECOPY\tFails\tkeys:704\t1001\t0\n"
            "PARAATTRIBUTECOPY\tNoPoint\tkeys:704\t1001\t0\n"
            "PARAATTRIBUTECOPY\tWhere\tkeys:704\t1001\t0\n");
}

// The character copy over forty lines of a text of 30,000 characters on
// every kind of page, the reference pointed at near the end: the targets
// lose their own attributes and carry the reference's exactly over the
// designated characters, in the saved file read back.
class ScriptLongAttributeCopy : public ScriptAttributeCopyChecks, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongAttributeCopy, TheReferencesAttributesReadBackFromTheSavedFile) {
  const std::string out = RunFormat(std::string(GetParam()) + kConversionHelpers + kCommandHelpers + kCopyCheckHelpers + R"LUA(
SETRECORDMACROFLG(0)
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
-- spot(down, right): the caret that many lines below the head and
-- characters right, across pages.
local function spot(down, right) at(1, 1); cur:Down(down); cur:Right(right) end
local function over(down, right, lines, n)
  doc.UnitRange = 1
  spot(down, right); cur.OnSelectRange = 1; cur:Down(lines); cur:Right(n); cur.OnSelectRange = 0
  local r = Ranges:Add()
  local s = r.CharStyle
  local v = s.UnderLine .. '/' .. s.StrikeThrough
  Ranges:Release(2)
  return v
end
local function put(down, right, n, slot, value)
  doc.UnitRange = 1
  spot(down, right); cur.OnSelectRange = 1; cur:Right(n); cur.OnSelectRange = 0
  local a = {}
  a[slot] = value
  Ranges:Add().CharStyle:SetCharAttribute(table.unpack(a, 1, 32))
  Ranges:Release(2)
end
put(470, 4, 1, 13, 3)
put(19, 9, 20, 15, 2)
SETDIALOGDATA({'属性01', dv({})})
function Where()
  note('point:' .. GETCOMMANDTYPE()); spot(470, 4); NOTICEPOINTSTATUSCHANGED(1)
end
function Begin() spot(0, 1); NOTICERANGESTATUSCHANGED(1) end
function LongEnd() cur:Down(39); cur:Right(2); NOTICERANGESTATUSCHANGED(1) end
WorkPlace:QueueAnswer('Where', 'Begin', 'LongEnd')
CHARATTRIBUTECOPY('書式複写')
out(log(), WorkPlace:PendingAnswers())
local path = FOLDER .. '/longcopy.omd'
out(doc:SaveAs(path), doc:Load(path))
out(over(0, 0, 0, 1), over(0, 1, 0, 1), over(0, 1, 39, 2), over(0, 1, 39, 3), over(19, 9, 0, 20), over(470, 4, 0, 1),
    over(470, 5, 0, 1))
out(#text() == 500 * 60 * 3 + 499)
)LUA");
  EXPECT_EQ(out,
            "point:200\t0\n"
            "0\t0\n"
            "0/0\t3/0\t3/0\t0/0\t3/0\t3/0\t0/0\n"
            "true\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongAttributeCopy, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

}  // namespace
}  // namespace mavo::host
