// Columns inserted at a pointed position and one alignment for every
// paragraph of the designated ranges, as the user runs them by name: the
// document's text and paragraphs read back, with the recorded statements,
// the repeat entry and the undo steps.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// repeatOf(name): the repeat entry's first element, 'empty' for an entry
// emptied, '-' for none. depth(): the undo group's depth a new group would
// open at (1 when none is left open). aligns(n): the alignment of the first
// n paragraphs.
constexpr char kColumnHelpers[] = R"LUA(
function repeatOf(name)
  local r = __GETREPEATCOMMAND()
  if type(r) ~= 'table' then return '-' end
  local e = r[name]
  if type(e) == 'table' then return tostring(e[1]) end
  return e == nil and 'empty' or tostring(e)
end
function depth() local d = doc:GroupUndoStorage(1); doc:GroupUndoStorage(0); return d end
function aligns(n)
  local t = {}
  for row = 1, n do at(row, 1); t[#t + 1] = tostring(doc.CurrentParagraph.Style.Alignment) end
  return table.concat(t, ',')
end
function paragraphs(n)
  for i = 1, n do
    doc.Edit:Insert('あいうえおかきくけこ' .. i)
    if i < n then doc.Edit:InsertReturn() end
  end
end
)LUA";

class ScriptColumnAlignment : public ScriptFormatTest {
 protected:
  std::string RunColumns(const std::string& body) { return RunFormat(std::string(kColumnHelpers) + body); }
};

// The dialog's column count goes in at the caret as one step that one undo
// takes back, recorded with the count alone; an insertion the editor
// raises on passes its error on and leaves no undo group open.
TEST_F(ScriptColumnAlignment, ColumnsGoInAtTheCaretAsOneUndoStep) {
  const std::string out = RunColumns(R"LUA(
paragraphs(2)
at(2, 1)
EXECUTECOLUMNSET({'段組01', {3}})
out(text(), record(), depth())
local path = FOLDER .. '/columns.omd'
out(doc:SaveAs(path), doc:Load(path), text())
doc = Document; cur = doc.Cursor
at(3, 1)
EXECUTECOLUMNSET({'段組01', {2, 5}, {}})
out(text(), record())
doc:Undo()
out(text(), depth())
at(2, 1)
out(err(EXECUTECOLUMNSET, {'段組01', {70000}}), text(), record(), depth())
at(1, 3); doc.Edit:Insert('さ'); doc.Edit:Insert('し'); doc:Undo()
out(text())
)LUA");
  EXPECT_EQ(out,
            "あいうえおかきくけこ1//あいうえおかきくけこ2\tC625(3)|\t1\n"
            "0\t0\tあいうえおかきくけこ1//あいうえおかきくけこ2\n"
            "あいうえおかきくけこ1///あいうえおかきくけこ2\tC625(2)|\n"
            "あいうえおかきくけこ1//あいうえおかきくけこ2\t1\n"
            "8002000A\tあいうえおかきくけこ1//あいうえおかきくけこ2\t\t1\n"
            "あいさうえおかきくけこ1//あいうえおかきくけこ2\n");
}

// COLUMNSET releases the designated ranges before its dialog, keeps the
// repeat entry, points in key mode 704 and inserts the count the dialog
// stored; a cancelled dialog empties the entry (the ranges released all
// the same); the switch skips the dialog; a cancelled pointing changes
// nothing but keeps the entry. COLUMNSET2 differs only by its dialog.
TEST_F(ScriptColumnAlignment, ColumnSetReleasesRangesAsksThenPointsAndInserts) {
  const std::string out = RunColumns(R"LUA(
paragraphs(3)
dialogs({0, 1, 0})
STORE['段組01'] = function() out('dialog', Ranges.Count, WorkPlace:PendingAnswers()); SETDIALOGDATA({'段組01', {2}}) end
STORE['段組01_2'] = function() SETDIALOGDATA({'段組01_2', {4}}) end
function Here() out('point', Keys.Mode, GETCOMMANDTYPE(), Ranges.Count); at(2, 1); NOTICEPOINTSTATUSCHANGED(1) end
function NoPoint() NOTICEPOINTSTATUSCHANGED(0) end
mark(2, 2)
WorkPlace:QueueAnswer('Here')
COLUMNSET('段組', 0)
out(opened(), text(), record(), repeatOf('段組'), Ranges.Count)
doc:Undo()
mark(2, 2)
COLUMNSET('段組', 0)
out(opened(), text(), record(), repeatOf('段組'), Ranges.Count)
WorkPlace:QueueAnswer('NoPoint')
COLUMNSET2('段組2', 1)
out(opened(), text(), record(), repeatOf('段組2'))
WorkPlace:QueueAnswer('Here')
COLUMNSET2('段組2', 0)
out(opened(), text(), record(), repeatOf('段組2'))
)LUA");
  EXPECT_EQ(out,
            "dialog\t0\t1\n"
            "point\t704\t100\t0\n"
            "段組01:0\tあいうえおかきくけこ1//あいうえおかきくけこ2/あいうえおかきくけこ3\tC1123()|C1122()|C625(2)|\tColumnSet\t0\n"
            "dialog\t0\t0\n"
            "段組01:0\tあいうえおかきくけこ1/あいうえおかきくけこ2/あいうえおかきくけこ3\t\tempty\t0\n"
            "\tあいうえおかきくけこ1/あいうえおかきくけこ2/あいうえおかきくけこ3\tC1123()|C22()|\tColumnSet\n"
            "point\t704\t100\t0\n"
            "段組01_2:0\tあいうえおかきくけこ1//あいうえおかきくけこ2/あいうえおかきくけこ3\tC1123()|C1122()|C625(4)|\tColumnSet\n");
}

// Nothing designated: the designation starts in key mode 532 with the
// paragraph and page units alone, in the paragraph unit the first time and
// in the unit the last one ended in afterwards; every paragraph of the
// ranges takes the alignment, recorded by its statement.
TEST_F(ScriptColumnAlignment, WholeAlignmentDesignatesInTheLastUnitAndAlignsEveryParagraph) {
  const std::string out = RunColumns(R"LUA(
paragraphs(4)
function Down() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
function Probe()
  out('probe', Keys.Mode, doc.UnitRange)
  RANGEFUNC_MOJI(); out('moji', doc.UnitRange)
  RANGEFUNC_PAGE(); out('page', doc.UnitRange)
  RANGEFUNC_BLOCK(); out('block', doc.UnitRange)
  RANGEFUNC_PARA(); Start()
end
at(1, 1); WorkPlace:QueueAnswer('Probe', 'Down')
YOSEALL('揃え', 2)
out(aligns(4), record(), Ranges.Count)
function Unit() out('unit', doc.UnitRange); RANGEFUNC_BLOCK(); Start() end
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
YOSEALL('揃え', 1)
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
YOSEALL('揃え', 1)
out(aligns(4), record(), depth())
)LUA");
  EXPECT_EQ(out,
            "probe\t532\t3\n"
            "moji\t3\n"
            "page\t3\n"
            "block\t5\n"
            "2,2,0,0\tC1699(3)|C1133(1)|C1133(4)|C1133(5)|C1133(3)|C1137()|C1135(1,1)|C682()|\t0\n"
            "unit\t3\n"
            "unit\t5\n"
            "2,2,0,0\tC1699(3)|C1133(5)|C1137()|C22()|C1699(5)|C1133(5)|C1137()|C22()|\t1\n");
}

// Ranges that stand are taken: every paragraph of each gets the alignment,
// two or more at once; each alignment has its statement (none of its own
// for another). One range that refuses changes nothing: its message once,
// the ranges handed back and the undo group closed.
TEST_F(ScriptColumnAlignment, WholeAlignmentOnStandingRangesOrNoneWhenOneRefuses) {
  const std::string out = RunColumns(R"LUA(
paragraphs(60)
for _, a in ipairs({2, 1, 0, 5}) do
  at(1, 2); cur.OnSelectRange = 1; cur:Down(1); cur.OnSelectRange = 0; Ranges:Add()
  at(4, 2); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
  YOSEALL('揃え', a)
  out(a, aligns(5), record(), Ranges.Count, Window.AutoRedraw, Ranges.Lump)
end
at(1, 2); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
doc.UnitRange = 5
at(30, 1); cur.OnSelectRange = 1; for i = 1, 30 do cur:Down(1) end; cur:Right(2); cur.OnSelectRange = 0; Ranges:Add()
doc.UnitRange = 1
boxes()
YOSEALL('揃え', 2)
out(aligns(5), record(), boxes(), Ranges.Count, depth())
)LUA");
  EXPECT_EQ(out,
            "2\t2,2,0,2,0\tC682()|\t0\ttrue\t0\n"
            "1\t1,1,0,1,0\tC678()|\t0\ttrue\t0\n"
            "0\t0,0,0,0,0\tC680()|\t0\ttrue\t0\n"
            "5\t5,5,0,5,0\tC0()|\t0\ttrue\t0\n"
            "5,5,0,5,0\t\t段組をまたぐブロックには設定できません。\t0\t1\n");
}


// Where users are: 30,000 characters in 300 paragraphs on the default page,
// a page of 30 columns and a vertical page; the whole text given a
// paragraph format and then aligned at once, read back over the text from
// the saved file.
TEST_F(ScriptColumnAlignment, WholeTextOfThirtyThousandCharactersOnEachPage) {
  const std::string out = RunColumns(R"LUA(
local line = string.rep('あいうえおかきくけこ', 10)
local function whole(read)
  doc.Edit:SelectAll(1, false)
  local r = Ranges:Add()
  local v = read(r)
  Ranges:Release(2)
  return tostring(v)
end
local function align(r) return r.Paragraph.Alignment end
local function style(r) return r.Paragraph.StyleFormatName end
for _, p in ipairs({{1, 0}, {1, 30}, {2, 0}}) do
  doc.Edit:SelectAll(1, false); doc.Edit:Delete(); Ranges:Release(2)
  page(p[1], p[2])
  for i = 1, 300 do doc.Edit:Insert(line); if i < 300 then doc.Edit:InsertReturn() end end
  doc.StyleFormats:Add('本文' .. p[1] .. p[2], 2)
  local before = whole(align)
  doc.Edit:SelectAll(1, false); Ranges:Add()
  EXECUTESETCHARPARASTYLE('本文' .. p[1] .. p[2])
  doc.Edit:SelectAll(1, false); Ranges:Add()
  YOSEALL('揃え', 2)
  Ranges:Release(2)
  local path = FOLDER .. '/whole.omd'
  doc:SaveAs(path); doc:Load(path)
  out(#text(), before, whole(align), whole(style), record())
end
)LUA");
  EXPECT_EQ(out,
            "90299\t0\t2\t本文10\tC682()|\n"
            "90299\t0\t2\t本文130\tC682()|\n"
            "90299\t0\t2\t本文20\tC682()|\n");
}

}  // namespace
}  // namespace mavo::host
