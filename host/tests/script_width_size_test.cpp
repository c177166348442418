// The width conversion and the character size kinds as the user runs them:
// the command by name on ranges designated ahead or with queued answers,
// the conversion dialog scripted, and the document's text and shapes read
// back character by character and from the saved file, with the recorded
// statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// reset(t): the document holds t alone. base(n): the base position of each
// of the first n characters of row 1.
constexpr char kShapeHelpers[] = R"LUA(
function reset(t) doc.Edit:SelectAll(1, false); doc.Edit:Delete(); doc.Edit:Insert(t); Ranges:Release(2); doc.UnitRange = 1 end
function base(n)
  local t = {}
  for c = 1, n do
    at(1, c); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
    local values, states = ByRef(), ByRef()
    Ranges:Add().CharStyle:GetCharAttribute(values, states)
    t[#t + 1] = tostring(values.Value.BasePosition)
    Ranges:Release(2)
  end
  return table.concat(t, ',')
end
)LUA";

class ScriptWidthConversion : public ScriptFormatTest {
 protected:
  std::string RunShapes(const std::string& body) { return RunFormat(std::string(kShapeHelpers) + body); }
};

// The dialog's six values reach the editor's conversion permuted: its
// element 2 converts the kana and its element 5 the spaces (a straight
// order would convert the space and leave the kana). The statement keeps
// the conversion's order; the converted text is what the saved file holds.
TEST_F(ScriptWidthConversion, TheDialogsValuesReachTheConversionPermutedAndTheSavedTextIsConverted) {
  const std::string out = RunShapes(R"LUA(
local cases = {
  {'ＡＢ　カナ１２', {1, 1, 0, 0, 0, 0}},
  {'ＡＢ　カナ１２', {0, 0, 1, 0, 1, 0}},
  {'ab ｶﾅ12!', {2, 2, 2, 2, 2, 2}},
  {'ＡＢ ｶﾅ１２', {0, 2, 0, 0, 0, 0}},
}
dialogs({0, 0, 0, 0})
for _, c in ipairs(cases) do
  reset(c[1])
  STORE['全半変換'] = function() SETDIALOGDATA({'全半変換', c[2]}) end
  mark(1, 7)
  ZENHANCONVERT('全角半角')
  out(text(), opened(), record(), Ranges.Count, Window.NeutralMode)
end
reset('ＡＢ　カナ１２')
STORE['全半変換'] = function() SETDIALOGDATA({'全半変換', {1, 1, 0, 0, 0, 0}}) end
mark(1, 7)
ZENHANCONVERT('全角半角')
local path = FOLDER .. '/width.omd'
out(doc:SaveAs(path), doc:Load(path), text())
)LUA");
  EXPECT_EQ(out,
            "AB　ｶﾅ１２\t全半変換:1\tC846(1,0,0,0,1,0)|\t0\t0\n"
            "ＡＢ カナ12\t全半変換:1\tC846(0,1,1,0,0,0)|\t0\t0\n"
            "ａｂ　カナ１２!\t全半変換:1\tC846(2,2,2,2,2,2)|\t0\t0\n"
            "ＡＢ カナ１２\t全半変換:1\tC846(0,0,0,0,2,0)|\t0\t0\n"
            "0\t0\tAB　ｶﾅ１２\n");
}

// Several ranges are converted one by one, each recorded; a range the
// editor refuses (a block) shows its error once and ends the loop there:
// the ranges before it stay converted, those after it are left.
TEST_F(ScriptWidthConversion, TheFirstRangeTheEditorRefusesStopsTheLoopAndShowsItsErrorOnce) {
  const std::string out = RunShapes(R"LUA(
reset('ＡＢＣＤＥＦＧＨＩＪ')
dialogs({0, 0})
STORE['全半変換'] = function() SETDIALOGDATA({'全半変換', {1, 0, 0, 0, 0, 0}}) end
mark(1, 2, 4, 2)
ZENHANCONVERT('全角半角')
out(text(), record(), boxes())
doc:Undo()
out(text())
mark(1, 2)
doc.UnitRange = 5; mark(4, 2); doc.UnitRange = 1
mark(8, 2)
local shown = {}
function ErrorMsgBoxEx(code) shown[#shown + 1] = string.format('%X', code) end
ZENHANCONVERT('全角半角')
out(text(), record(), table.concat(shown, ','), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "ABＣDEＦＧＨＩＪ\tC846(1,0,0,0,0,0)|C846(1,0,0,0,0,0)|\t\n"
            "ＡＢＣＤＥＦＧＨＩＪ\n"
            "ABＣＤＥＦＧＨＩＪ\tC846(1,0,0,0,0,0)|C846(1,0,0,0,0,0)|\t1011004\t0\n");
}

// Without ranges the dialog comes first; once it is confirmed the user
// designates in key mode 512 with the character and line units only (a
// paragraph is refused), and the next designation starts in the unit the
// last one ended in. A cancelled dialog starts no designation. A failure
// while the dialog is open puts the window's neutral mode back, so that the
// caret and the next commands work.
TEST_F(ScriptWidthConversion, WithoutRangesTheDialogComesFirstThenTheDesignationAndAFailureLeavesNoNeutralMode) {
  const std::string out = RunShapes(R"LUA(
reset('ＡＢＣＤＥＦ')
SETDIALOGDATA({'全半変換', {1, 0, 0, 0, 0, 0}})
function OpenDialog(name) out('dialog', name, Window.NeutralMode, WorkPlace:PendingAnswers()); return 0 end
function Probe()
  out('probe', Keys.Mode, doc.UnitRange, Window.NeutralMode)
  RANGEFUNC_PARA(); out('para', doc.UnitRange)
  RANGEFUNC_LINE(); out('line', doc.UnitRange)
  RANGEFUNC_MOJI(); Start()
end
at(1, 2); WorkPlace:QueueAnswer('Probe', 'End')
ZENHANCONVERT('全角半角')
out(text(), record(), Window.NeutralMode, Ranges.Count)
function Unit() out('unit', doc.UnitRange); RANGEFUNC_LINE(); Start() end
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
ZENHANCONVERT('全角半角')
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
ZENHANCONVERT('全角半角')
record()
function OpenDialog(name) return 1 end
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
ZENHANCONVERT('全角半角')
out(text(), record(), WorkPlace:PendingAnswers()); drain()
function OpenDialog(name) error('dialog broke') end
mark(1, 2)
ZENHANCONVERT('全角半角')
out(text(), Window.NeutralMode, Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "dialog\t全半変換\t1\t2\n"
            "probe\t512\t1\t1\n"
            "para\t1\n"
            "line\t2\n"
            "ＡＢCDEＦ\tC1699(1)|C1133(3)|C1133(2)|C1133(1)|C1137()|C1135(1,1)|C846(1,0,0,0,0,0)|\t0\t0\n"
            "dialog\t全半変換\t1\t2\n"
            "unit\t1\n"
            "dialog\t全半変換\t1\t2\n"
            "unit\t2\n"
            "ＡＢCDEＦ\t\t2\n"
            "ＡＢCDEＦ\t0\t0\n");
}

class ScriptCharSizeKinds : public ScriptWidthConversion {};

// Each kind on a range that had an explicit size and base position: the
// ratios of the kind (kind 5 is 67 and 67), the size kept by kinds 1 to 5
// and taken off by the small kinds, the base position taken off or set (2
// raised, 0 lowered), kind 8 the standard shape again; only the range's
// characters change, in the document and in the saved file. Kind 1 records
// its ratios, the others their code.
TEST_F(ScriptCharSizeKinds, EachKindGivesItsShapeAndRecordsItsStatement) {
  const std::string out = RunShapes(R"LUA(
reset('あいうえお')
for kind = 1, 8 do
  mark(2, 2)
  local a = {}
  a[1] = 7.0; a[3] = 150; a[32] = 1
  Ranges:Item(1).CharStyle:SetCharAttribute(table.unpack(a, 1, 32))
  Ranges:Release(2)
  out('before', base(5))
  record()
  mark(2, 2)
  __CHARSIZESET('倍角', kind)
  out(kind, cols('CharSize', 5), cols('CharVRatio', 5), cols('CharHRatio', 5), base(5), record(), Ranges.Count)
end
mark(2, 2)
__CHARSIZESET('倍角', 5)
local path = FOLDER .. '/shapes.omd'
out(doc:SaveAs(path), doc:Load(path), cols('CharVRatio', 5), cols('CharHRatio', 5), cols('CharSize', 5))
)LUA");
  EXPECT_EQ(out,
            "before\t0,1,1,0,0\n"
            "1\t3.7,7.0,7.0,3.7,3.7\t100,100,100,100,100\t100,50,50,100,100\t0,0,0,0,0\tC676([6]=100,50)|\t0\n"
            "before\t0,1,1,0,0\n"
            "2\t3.7,7.0,7.0,3.7,3.7\t100,200,200,100,100\t100,100,100,100,100\t0,0,0,0,0\tC840(4)|\t0\n"
            "before\t0,1,1,0,0\n"
            "3\t3.7,7.0,7.0,3.7,3.7\t100,100,100,100,100\t100,200,200,100,100\t0,0,0,0,0\tC840(3)|\t0\n"
            "before\t0,1,1,0,0\n"
            "4\t3.7,7.0,7.0,3.7,3.7\t100,200,200,100,100\t100,200,200,100,100\t0,0,0,0,0\tC840(5)|\t0\n"
            "before\t0,1,1,0,0\n"
            "5\t3.7,7.0,7.0,3.7,3.7\t100,67,67,100,100\t100,67,67,100,100\t0,0,0,0,0\tC840(7)|\t0\n"
            "before\t0,1,1,0,0\n"
            "6\t3.7,3.7,3.7,3.7,3.7\t100,50,50,100,100\t100,50,50,100,100\t0,2,2,0,0\tC840(9)|\t0\n"
            "before\t0,1,1,0,0\n"
            "7\t3.7,3.7,3.7,3.7,3.7\t100,50,50,100,100\t100,50,50,100,100\t0,0,0,0,0\tC840(8)|\t0\n"
            "before\t0,1,1,0,0\n"
            "8\t3.7,3.7,3.7,3.7,3.7\t100,100,100,100,100\t100,100,100,100,100\t0,0,0,0,0\tC840(0)|\t0\n"
            "0\t0\t100,67,67,100,100\t100,67,67,100,100\t3.7,3.7,3.7,3.7,3.7\n");
}

// Without ranges the kinds designate in key mode 512 over characters and
// lines, kind 8 in key mode 540 with blocks too; the Del key at the end
// point takes the shape off for any kind (recorded as kind 8's). A failure
// inside leaves no error behind: the next command works.
TEST_F(ScriptCharSizeKinds, WithoutRangesTheKindsDesignateAndTheDelKeyTakesTheShapeOff) {
  const std::string out = RunShapes(R"LUA(
reset('あいうえおかきく')
function Probe()
  out('probe', Keys.Mode, doc.UnitRange)
  RANGEFUNC_BLOCK(); out('block', doc.UnitRange)
  RANGEFUNC_LINE(); out('line', doc.UnitRange)
  RANGEFUNC_MOJI(); Start()
end
at(1, 1); WorkPlace:QueueAnswer('Probe', 'End')
__CHARSIZESET('縦倍', 2)
out(cols('CharVRatio', 8), record(), Keys.Mode)
function DelEnd() cur:Right(3); NOTICERANGESTATUSCHANGED(5) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'DelEnd')
__CHARSIZESET('縦倍', 3)
out(cols('CharVRatio', 8), cols('CharHRatio', 8), record())
at(1, 1); WorkPlace:QueueAnswer('Probe', 'End')
__CHARSIZESET('標準', 8)
out(cols('CharVRatio', 8), record(), Keys.Mode)
function SetRangeUnit() error('unit refused') end
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
__CHARSIZESET('縦倍', 2)
SetRangeUnit = nil
out(cols('CharVRatio', 8), Ranges.Count); drain()
mark(1, 2)
__CHARSIZESET('縦倍', 4)
out(cols('CharVRatio', 8), record())
)LUA");
  EXPECT_EQ(out,
            "probe\t512\t1\n"
            "block\t1\n"
            "line\t2\n"
            "100,200,200,200,100,100,100,100\tC1699(1)|C1133(5)|C1133(2)|C1133(1)|C1137()|C1135(1,1)|C840(4)|\t1001\n"
            "100,100,100,100,100,100,100,100\t100,100,100,100,100,100,100,100\tC1699(1)|C1137()|C1135(1,0)|C840(0)|\n"
            "probe\t540\t1\n"
            "block\t5\n"
            "line\t2\n"
            "100,100,100,100,100,100,100,100\tC1699(1)|C1133(5)|C1133(2)|C1133(1)|C1137()|C1135(1,1)|C840(0)|\t1001\n"
            "100,100,100,100,100,100,100,100\t0\n"
            "200,200,100,100,100,100,100,100\tC840(5)|\n");
}

// A text of 30,000 characters on every kind of page: the shape of one
// designated stretch, forty lines long, reads back from the saved file on
// exactly its characters. The shape is double height, which leaves every
// line its characters, so that the probes find the same places.
class ScriptLongShapes : public ScriptCharSizeKinds, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongShapes, AShapeOverFortyLinesReadsBackFromTheSavedFile) {
  const std::string out = RunShapes(std::string(GetParam()) + R"LUA(
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
function LongEnd() cur:Down(39); cur:Right(2); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'LongEnd')
__CHARSIZESET('縦倍', 2)
out(record(), WorkPlace:PendingAnswers())
local path = FOLDER .. '/long.omd'
out(doc:SaveAs(path), doc:Load(path))
-- The one character at that many lines down and characters right of (1, 2).
local function over(down, right)
  at(1, 2); cur:Down(down)
  if right < 0 then cur:Left(-right) else cur:Right(right) end
  cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  local s = Ranges:Add().CharStyle
  local v = s.CharVRatio .. '/' .. s.CharHRatio
  Ranges:Release(2)
  return v
end
out(over(0, -1), over(0, 0), over(20, 10), over(39, 0), over(39, 1), over(39, 2), over(39, 3), over(39, 10))
out(#text() == 500 * 60 * 3 + 499)
)LUA");
  EXPECT_EQ(out,
            "C1699(1)|C1137()|C1135(1,1)|C840(4)|\t0\n"
            "0\t0\n"
            "100/100\t200/100\t200/100\t200/100\t200/100\t100/100\t100/100\t100/100\n"
            "true\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongShapes, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

}  // namespace
}  // namespace mavo::host
