// The small style switches and the style cancels as the user runs them by
// name: the ranges' paragraphs and characters read back before and after,
// with the recorded statements and the messages shown.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// fresh(): the three paragraphs anew. para(p): property p of the three paragraphs' styles at their starts;
// paraSize(): their own character size.
// chars(p): property p of the characters of row 1 at the caret. even(c, n):
// n characters from column c of row 1 spread evenly. two(): ranges of two
// characters from row 1 column 2 and one from row 3 column 2. depth(): the
// depth a new undo group opens at (1 when none is left open).
constexpr char kSwitchHelpers[] = R"LUA(
function fresh()
  doc.Edit:SelectAll(1, false); doc.Edit:Delete(); Ranges:Release(2)
  -- A paragraph kind leaves the paragraph unit; the marks are characters.
  doc.UnitRange = 1
  doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
  doc.Edit:InsertReturn(); doc.Edit:Insert('なにぬねのはひふへほ')
end
fresh()
SF = doc.StyleFormats
SF:Add('字', 1); SF:Add('段', 2)
function para(p)
  local t = {}
  for row = 1, 3 do at(row, 1); t[#t + 1] = tostring(doc.CurrentParagraph.Style[p]) end
  return table.concat(t, ',')
end
function chars(p)
  local t = {}
  for c = 1, 10 do at(1, c); t[#t + 1] = tostring(doc.CurrentCharacter.Style[p]) end
  return table.concat(t, ',')
end
function even(c, n)
  mark(c, n)
  local m = Ranges:Item(1):CreateEvenlySpacingManager()
  m.RelWidth = n + 2; m:Reflect(); m:Delete()
  Ranges:Release(2)
end
function two()
  mark(2, 2)
  at(3, 2); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
end
function paraSize()
  local t = {}
  for row = 1, 3 do at(row, 1); t[#t + 1] = tostring(doc.CurrentParagraph.Style.CharStyle.CharSize) end
  return table.concat(t, ',')
end
function depth() local d = doc:GroupUndoStorage(1); doc:GroupUndoStorage(0); return d end
function each(p, value)
  for i = 1, Ranges.Count do Ranges:Item(i)[p[1]][p[2]] = value end
end
)LUA";

class ScriptStyleSwitches : public ScriptFormatTest {
 protected:
  std::string RunSwitches(const std::string& body) { return RunFormat(std::string(kSwitchHelpers) + body); }
};

// Every kind on two ranges (the character switches on one): its member set
// or taken off the ranges' paragraphs or characters (a cancel only of its
// own attribute), the other paragraph left alone, and the kind's statement
// recorded.
TEST_F(ScriptStyleSwitches, EachKindChangesItsMemberOnTheRangesAndRecordsItsStatement) {
  const std::string out = RunSwitches(R"LUA(
local cases = {
  {1, function() end, function() return para('ChainedLine') end},
  {2, function() each({'Paragraph', 'ChainedLine'}, 1) end, function() return para('ChainedLine') end},
  {3, function() each({'CharStyle', 'StyleFormatName'}, '字') end, function() return chars('StyleFormatName') end},
  {4, function() each({'Paragraph', 'StyleFormatName'}, '段') end, function() return para('StyleFormatName') end},
  {5, function() end, function() return cols('Closeness', 10) end, one},
  {6, function() each({'CharStyle', 'Closeness'}, 1) end, function() return cols('Closeness', 10) end, one},
  {7, function() each({'CharStyle', 'AbsCharSpace'}, 1); each({'CharStyle', 'UnderLine'}, 2) end,
      function() return cols('AbsCharSpace', 10) .. ' ' .. cols('UnderLine', 10) end},
  {8, function() each({'Paragraph', 'AbsIndentHead'}, 10); each({'Paragraph', 'Alignment'}, 2) end,
      function() return para('AbsIndentHead') .. ' ' .. para('Alignment') end},
  {9, function()
        each({'Paragraph', 'LineLength'}, 30)
        for i = 1, Ranges.Count do Ranges:Item(i).Paragraph.CharStyle.CharSize = 5 end
      end,
      function() return para('LineLength') .. ' ' .. paraSize() end},
  {10, function() each({'CharStyle', 'AbsBaseShift'}, 1); each({'CharStyle', 'AbsCharSpace'}, 2) end,
      function() return cols('AbsBaseShift', 10) .. ' ' .. cols('AbsCharSpace', 10) end},
  {11, function() end, function() return para('CommentLine') end},
  {12, function() each({'Paragraph', 'CommentLine'}, 1) end, function() return para('CommentLine') end},
  {13, function() end, function() return cols('ProhibitDivide', 10) end, one},
  {14, function() each({'CharStyle', 'ProhibitDivide'}, 1) end, function() return cols('ProhibitDivide', 10) end, one},
}
local function one() mark(2, 2) end
for _, c in ipairs(cases) do
  local designate = c[4] or two
  fresh()
  designate(); c[2](); Ranges:Release(2)
  local before = c[3]()
  record()
  designate()
  SETSTYLESOTHER('その他', c[1])
  out(c[1], before, c[3](), record(), Ranges.Count, boxes())
end
)LUA");
  EXPECT_EQ(out,
            "1\t0,0,0\t1,0,1\tC568(1)|\t0\t\n"
            "2\t1,0,1\t0,0,0\tC568(0)|\t0\t\n"
            "3\tnil,字,字,nil,nil,nil,nil,nil,nil,nil\tnil,nil,nil,nil,nil,nil,nil,nil,nil,nil\tC658()|\t0\t\n"
            "4\t段,nil,段\tnil,nil,nil\tC628()|\t0\t\n"
            "5\t0,0,0,0,0,0,0,0,0,0\t0,1,1,0,0,0,0,0,0,0\tC691(1)|\t0\t\n"
            "6\t0,1,1,0,0,0,0,0,0,0\t0,0,0,0,0,0,0,0,0,0\tC691(0)|\t0\t\n"
            "7\tnil,1.0,nil,nil,nil,nil,nil,nil,nil,nil 0,2,2,0,0,0,0,0,0,0\tnil,nil,nil,nil,nil,nil,nil,nil,nil,nil 0,2,2,0,0,0,0,0,0,0\tC1662(0)|\t0\t\n"
            "8\t10.0,nil,10.0 2,0,2\tnil,nil,nil 2,0,2\tC722(0)|\t0\t\n"
            "9\t30.0,80.0,30.0 5.0,3.7,5.0\t80.0,80.0,80.0 3.7,3.7,3.7\tC1698(0)|\t0\t\n"
            "10\tnil,1.0,1.0,nil,nil,nil,nil,nil,nil,nil nil,2.0,nil,nil,nil,nil,nil,nil,nil,nil\tnil,nil,nil,nil,nil,nil,nil,nil,nil,nil nil,2.0,nil,nil,nil,nil,nil,nil,nil,nil\tC1663(0)|\t0\t\n"
            "11\t0,0,0\t1,0,1\tC645(1)|\t0\t\n"
            "12\t1,0,1\t0,0,0\tC645(0)|\t0\t\n"
            "13\t0,0,0,0,0,0,0,0,0,0\t0,1,1,0,0,0,0,0,0,0\tC668(1)|\t0\t\n"
            "14\t0,1,1,0,0,0,0,0,0,0\t0,0,0,0,0,0,0,0,0,0\tC668(0)|\t0\t\n");
}

// Nothing designated: the user designates in key mode 706 in the kind's
// unit (paragraphs or characters), no dialog coming first; a cancelled
// designation changes nothing. A kind outside 1 to 14 changes nothing.
TEST_F(ScriptStyleSwitches, WithoutRangesTheKindsUnitIsDesignatedAndAnUnknownKindChangesNothing) {
  const std::string out = RunSwitches(R"LUA(
function Probe() out('probe', Keys.Mode, doc.UnitRange); Start() end
function Down() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Probe', 'Down')
SETSTYLESOTHER('その他', 11)
out(para('CommentLine'), record(), Ranges.Count)
at(1, 1); WorkPlace:QueueAnswer('Probe', 'End')
SETSTYLESOTHER('その他', 13)
out(chars('ProhibitDivide'), record(), Ranges.Count)
at(1, 1); WorkPlace:QueueAnswer('Probe', 'Cancel')
SETSTYLESOTHER('その他', 12)
out(para('CommentLine'), record())
mark(1, 3)
SETSTYLESOTHER('その他', 15)
out(chars('ProhibitDivide'), para('CommentLine'), record(), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "probe\t706\t3\n"
            "1,1,0\tC1699(3)|C1137()|C1135(1,1)|C645(1)|\t0\n"
            "probe\t706\t1\n"
            "0,1,1,1,0,0,0,0,0,0\tC1699(1)|C1137()|C1135(1,1)|C668(1)|\t0\n"
            "probe\t706\t3\n"
            "1,1,0\tC1699(3)|C1137()|C22()|\n"
            "0,1,1,1,0,0,0,0,0,0\t1,1,0\t\t0\n");
}

// The character cancel with nothing designated: its dialog first, in the
// window's neutral mode; confirmed, the designation in key mode 540 with F10
// blank without modifier (the three others kept), in the unit used last
// time among characters, lines and blocks; the chosen attributes come off
// and nothing else does. Cancelled, nothing is designated or finished.
TEST_F(ScriptStyleSwitches, CharacterCancelAsksFirstThenDesignatesInTheLastUnit) {
  const std::string out = RunSwitches(R"LUA(
mark(1, 10)
each({'CharStyle', 'UnderLine'}, 2); each({'CharStyle', 'AbsCharSpace'}, 1)
Ranges:Release(2)
dialogs({0, 0, 0, 1})
STORE['文属解除'] = function() SETDIALOGDATA({'文属解除', {[3] = true}}) end
function Probe()
  out('probe', Keys.Mode, doc.UnitRange, Window.NeutralMode,
      journal():match('SetFunctionKeyCaption%(([^|]-),10,10%)') or 'no F10')
  RANGEFUNC_PARA(); out('para', doc.UnitRange)
  RANGEFUNC_BLOCK(); out('block', doc.UnitRange)
  RANGEFUNC_LINE(); out('line', doc.UnitRange)
  RANGEFUNC_MOJI(); Start()
end
at(1, 1); WorkPlace:QueueAnswer('Probe', 'End'); journal()
CHARSTYLECANCEL('文字解除', 0)
out(opened(), chars('AbsCharSpace'), chars('UnderLine'), record(), Ranges.Count, depth())
function Unit() out('unit', doc.UnitRange); RANGEFUNC_LINE(); Cancel() end
at(1, 1); WorkPlace:QueueAnswer('Unit')
CHARSTYLECANCEL('文字解除', 7)
out(opened(), record())
at(1, 1); WorkPlace:QueueAnswer('Unit')
CHARSTYLECANCEL('文字解除', 0)
out(opened(), record())
at(1, 1); WorkPlace:QueueAnswer('Unit')
CHARSTYLECANCEL('文字解除', 0)
out(opened(), WorkPlace:PendingAnswers(), record(), depth())
drain()
_G['Exist_EnptyRange?'] = function(...) out('empty', select('#', ...)); return true end
mark(3, 2)
CHARSTYLECANCEL('文字解除', 0)
_G['Exist_EnptyRange?'] = nil
out(opened(), record(), Ranges.Count, depth())
)LUA");
  EXPECT_EQ(out,
            "probe\t540\t1\t1\t,,,\n"
            "para\t1\n"
            "block\t5\n"
            "line\t2\n"
            "文属解除:1\t1.0,nil,nil,nil,1.0,1.0,1.0,1.0,1.0,nil\t2,2,2,2,2,2,2,2,2,2\tC1699(1)|C1133(3)|C1133(5)|C1133(2)|C1133(1)|C1137()|C1135(1,1)|"
            "C675(False,False,False,False,False,False,False,False,False,False,False,False,False,False,False,False,True,"
            "False,False,False)|\t0\t1\n"
            "unit\t1\n"
            "文属解除:1\tC1699(1)|C1133(2)|C22()|\n"
            "unit\t2\n"
            "文属解除:1\tC1699(2)|C1133(2)|C22()|\n"
            "文属解除:1\t1\t\t1\n"
            "unit\t2\n"
            "empty\t0\n"
            "\t\t0\t1\n");
}

// The paragraph cancel takes standing ranges without a prompt: the chosen
// paragraph attributes come off the ranges' paragraphs, redrawing held
// back even for one range. One range the empty-range question rejects opens
// no dialog; a cancelled dialog changes nothing and hands the ranges back.
TEST_F(ScriptStyleSwitches, ParagraphCancelTakesStandingRangesAndStopsOnAnEmptyRange) {
  const std::string out = RunSwitches(R"LUA(
two(); each({'Paragraph', 'AbsIndentHead'}, 10); each({'Paragraph', 'Alignment'}, 2); Ranges:Release(2)
dialogs({0, 1})
STORE['段属解除'] = function() SETDIALOGDATA({'段属解除', {[3] = true}}) end
two()
PARAGRAPHSTYLECANCEL('段落解除', 0)
out(opened(), para('AbsIndentHead'), para('Alignment'), record(), Ranges.Count)
two()
PARAGRAPHSTYLECANCEL('段落解除', 0)
out(opened(), para('Alignment'), record(), Ranges.Count)
_G['Exist_EnptyRange?'] = function(...) out('empty', ...); return true end
mark(3, 2)
PARAGRAPHSTYLECANCEL('段落解除', 0)
_G['Exist_EnptyRange?'] = nil
out(opened(), record(), Ranges.Count, depth())
)LUA");
  EXPECT_EQ(out,
            "段属解除:1\tnil,nil,nil\t2,0,2\tC640(False,False,True,False,False,False,False,False,False,False,False,False)|\t0\n"
            "段属解除:1\t2,0,2\t\t0\n"
            "empty\t2\n"
            "\t\t0\t1\n");
}

// A macro's own undo group around the character cancel stays open after
// it: the command's two ends close only the group its designation opened.
TEST_F(ScriptStyleSwitches, TheCancelsSecondEndClosesNoGroupOfTheCaller) {
  const std::string out = RunSwitches(R"LUA(
mark(1, 4); each({'CharStyle', 'AbsCharSpace'}, 1); Ranges:Release(2)
dialogs({0})
STORE['文属解除'] = function() SETDIALOGDATA({'文属解除', {[3] = true}}) end
out(doc:GroupUndoStorage(1))
mark(1, 2)
CHARSTYLECANCEL('文字解除', 0)
out(chars('AbsCharSpace'), doc:GroupUndoStorage(1), doc:GroupUndoStorage(0), doc:GroupUndoStorage(0))
)LUA");
  EXPECT_EQ(out,
            "1\n"
            "nil,nil,1.0,nil,nil,nil,nil,nil,nil,nil\t2\t1\t0\n");
}

// A dialog that fails while ranges stand: the window leaves its neutral
// mode, the ranges go with their undo group, and nothing changes.
TEST_F(ScriptStyleSwitches, AFailingCancelDialogLeavesTheWindowNormalAndNoGroupOpen) {
  const std::string out = RunSwitches(R"LUA(
mark(1, 4); each({'CharStyle', 'UnderLine'}, 2); Ranges:Release(2)
function OpenDialog(name) error('dialog broke') end
mark(1, 2)
CHARSTYLECANCEL('文字解除', 0)
out(Window.NeutralMode, Ranges.Count, depth(), cols('UnderLine', 5))
two()
PARAGRAPHSTYLECANCEL('段落解除', 0)
out(Window.NeutralMode, Ranges.Count, depth())
)LUA");
  EXPECT_EQ(out,
            "0\t0\t1\t2,2,2,2,0\n"
            "0\t0\t1\n");
}

}  // namespace
}  // namespace mavo::host
