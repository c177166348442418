// The small value dialogs' checks and choices as the user meets them: ranges
// lying only on ruled lines refused with the command's message, a range
// set left empty by the dialog still recorded, each dialog's designation
// in its own unit and command type, the switch that skips the dialog, and
// the statement codes of the line spacing type and the base position.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_attribute_helpers.h"

namespace mavo::host {
namespace {

using testing::kCommandHelpers;
using testing::kConversionHelpers;
using testing::kRuledTextHelpers;
using testing::ScriptAttributeTest;

class ScriptValueDialogChecks : public ScriptAttributeTest {};

// rows(r1, r2): a range from the head of row r1 to the first
// character of row r2, designated ahead in character units. para(p, list): the paragraph property p of each
// listed row. repeatOf(name): the repeat argument stored for the command.
constexpr char kValueDialogCheckHelpers[] = R"LUA(
function rows(r1, r2)
  doc.UnitRange = 1
  at(r1, 1); cur.OnSelectRange = 1; cur:Down(r2 - r1); cur:Right(1); cur.OnSelectRange = 0
  Ranges:Add()
end
function para(p, list)
  local t = {}
  for _, row in ipairs(list) do
    at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
    t[#t + 1] = tostring(Ranges:Add().Paragraph[p])
    Ranges:Release(2)
  end
  return table.concat(t, ',')
end
function repeatOf(name) local r = __GETREPEATCOMMAND(); return r[name] and (r[name][1] or 'empty') or '-' end
)LUA";

// A range that lies only on ruled lines cannot take an indent: alone, the
// command stops with its message before the dialog and changes nothing;
// beside a range of text, the text is indented, in the saved file too, and
// the message that some ranges could not be set comes after the work.
TEST_F(ScriptValueDialogChecks, TheIndentRefusesRangesOnRuledLinesAndWarnsWhenOnlySomeAreRuled) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kRuledTextHelpers +
                                    kValueDialogCheckHelpers + R"LUA(
out(ruledText())
dialog({5.0, 1.0, 2.0, 0, 0})
boxes()
rows(3, 4)
INDENTSET('字下げ', 0)
out(log(), boxes(), record(), Ranges.Count, repeatOf('字下げ'), para('AbsIndentHead', {1, 2, 6}))
rows(3, 4)
at(6, 1); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0; Ranges:Add()
INDENTSET('字下げ', 0)
out(log(), boxes(), record(), Ranges.Count, repeatOf('字下げ'), para('AbsIndentHead', {1, 2, 6}),
    para('AbsIndentHeadShift', {1, 2, 6}))
local path = FOLDER .. '/ruled.omd'
out(doc:SaveAs(path), doc:Load(path), para('AbsIndentHead', {1, 2, 6}))
)LUA");
  EXPECT_EQ(out,
            "0\n"
            "empty(2)\tインデントを設定できる範囲がありません。\t\t0\t-\tnil,nil,nil\n"
            "empty(2) Indent:1:nil,nil,nil\t設定できなかった範囲があります。\tC722(1,5,1,2,0,1)|\t0\tIndentSet\t"
            "nil,nil,5.0\tnil,nil,2.0\n"
            "0\t0\tnil,nil,5.0\n");
}

// With nothing designated each dialog opens first; the designation then
// runs in key mode 706 with the kind's unit and command type, and the
// repeat entry is the kind's: a name for the indent and the line
// spacings, empty for the character spacing and the base shift.
TEST_F(ScriptValueDialogChecks, EachValueDialogOpensFirstThenDesignatesInItsOwnUnit) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそたちつてと'); doc.Edit:InsertReturn()
doc.Edit:Insert('なにぬねの')
function Look()
  note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange .. ':' .. tostring(GETCOMMANDTYPE()))
  cur:Right(1); NOTICERANGESTATUSCHANGED(1)
end
function Down() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
local kinds = {
  {'INDENTSET', {4.0, 0, 0, 0, 0}, function() return para('AbsIndentHead', {1, 2, 3}) end},
  {'CHARSPACESET', {0.5, 0}, function() return cols('AbsCharSpace', 4) end},
  {'BASESHIFTSET', {1.25, 2}, function() return cols('AbsBaseShift', 4) end},
  {'LINESPACINGFREE', {5, nil, nil, 0}, function() return para('AbsLineSpacing', {1, 2, 3}) end},
  {'LINESPACINGSUM', {12.0}, function() return para('AbsLineSpacing', {1, 2, 3}) end},
}
for _, k in ipairs(kinds) do
  dialog(k[2])
  at(1, 2); WorkPlace:QueueAnswer('Look', 'Down')
  _G[k[1]]('設定', 0)
  out(k[1], log(), repeatOf('設定'), k[3](), record(), WorkPlace:PendingAnswers())
end
)LUA");
  EXPECT_EQ(out,
            "INDENTSET\tIndent:1:nil,nil,nil designate:706:3:252\tIndentSet\t4.0,4.0,nil\t"
            "C1699(3)|C1137()|C1135(1,1)|C722(1,4,0,0,0,1)|\t0\n"
            "CHARSPACESET\t属性09:1:nil,nil,nil designate:706:1:263\t-\tnil,nil,0.5,0.5\t"
            "C1699(1)|C1137()|C1135(1,1)|C1662(1,0.5,1)|\t0\n"
            "BASESHIFTSET\t属性10:1:nil,nil,nil designate:706:1:263\t-\tnil,nil,1.25,1.25\t"
            "C1699(1)|C1137()|C1135(1,1)|C1663(1,1.25,1)|\t0\n"
            "LINESPACINGFREE\t改行01:1:nil,nil,nil designate:706:3:0\tLineSpacingFree\t5.0,5.0,5.92\t"
            "C1699(3)|C1137()|C1135(1,1)|C550(8,5.0,1)|\t0\n"
            "LINESPACINGSUM\t改行02:1:nil,nil,nil designate:706:3:250\tLineSpacingSum\t3.3,3.3,5.92\t"
            "C1699(3)|C1137()|C1135(1,1)|C550(8,12,2)|\t0\n");
}

// The switch 1 applies the dialog's stored values without showing it for
// the indent and the two line spacings; the character spacing and the base
// shift show their dialog whatever the switch says.
TEST_F(ScriptValueDialogChecks, TheSwitchSkipsTheDialogOnlyForTheIndentAndTheLineSpacings) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそたちつてと'); doc.Edit:InsertReturn()
doc.Edit:Insert('なにぬねの')
local kinds = {
  {'INDENTSET', 'Indent', {3.0, 0, 0, 0, 0}, function() return para('AbsIndentHead', {1, 2, 3}) end},
  {'CHARSPACESET', '属性09', {0.5, 0}, function() return cols('AbsCharSpace', 3) end},
  {'BASESHIFTSET', '属性10', {1.25, 2}, function() return cols('AbsBaseShift', 3) end},
  {'LINESPACINGFREE', '改行01', {5, nil, nil, 0}, function() return para('AbsLineSpacing', {1, 2, 3}) end},
  {'LINESPACINGSUM', '改行02', {12.0}, function() return para('AbsLineSpacing', {1, 2, 3}) end},
}
for _, k in ipairs(kinds) do
  SETDIALOGDATA({k[2], k[3]})
  dialog(k[3])
  rows(1, 2)
  _G[k[1]]('設定', 1)
  out(k[1], log(), repeatOf('設定'), k[4](), record())
end
)LUA");
  EXPECT_EQ(out,
            "INDENTSET\tempty(2)\tIndentSet\t3.0,3.0,nil\tC722(1,3,0,0,0,1)|\n"
            "CHARSPACESET\tempty(1) 属性09:1:nil,nil,nil\t-\t0.5,0.5,0.5\tC1662(1,0.5,1)|\n"
            "BASESHIFTSET\tempty(1) 属性10:1:nil,nil,nil\t-\t1.25,1.25,1.25\tC1663(1,1.25,1)|\n"
            "LINESPACINGFREE\tempty(2)\tLineSpacingFree\t5.0,5.0,5.92\tC550(8,5.0,1)|\n"
            "LINESPACINGSUM\tempty(2)\tLineSpacingSum\t3.3,3.3,5.92\tC550(8,12,2)|\n");
}

// A dialog whose own macro gives the ranges back before it is confirmed
// leaves the worker an empty range set: nothing changes, and the statement
// is recorded all the same.
TEST_F(ScriptValueDialogChecks, AWorkerOnAnEmptyRangeSetChangesNothingAndStillRecords) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそたちつてと')
local kinds = {
  {'INDENTSET', {4.0, 0, 0, 0, 0}, function() return para('AbsIndentHead', {1, 2}) end},
  {'CHARSPACESET', {0.5, 0}, function() return cols('AbsCharSpace', 3) end},
  {'BASESHIFTSET', {1.25, 2}, function() return cols('AbsBaseShift', 3) end},
  {'LINESPACINGFREE', {5, nil, nil, 0}, function() return para('AbsLineSpacing', {1, 2}) end},
  {'LINESPACINGSUM', {12.0}, function() return para('AbsLineSpacing', {1, 2}) end},
  {'XOVTLLINELENGTH', {30.0, 5.0, nil, true}, function() return para('LineLength', {1, 2}) .. ';' .. cols('CharSize', 3) end},
}
for _, k in ipairs(kinds) do
  dialog(k[2])
  local confirm = OpenDialog
  function OpenDialog(...) Ranges:Release(2); note('given back:' .. Ranges.Count); return confirm(...) end
  local before = k[3]()
  rows(1, 2)
  _G[k[1]]('設定', 0)
  out(k[1], log(), k[3]() == before, record(), Ranges.Count)
end
)LUA");
  EXPECT_EQ(out,
            "INDENTSET\tempty(2) given back:0 Indent:1:nil,nil,nil\ttrue\tC722(1,4,0,0,0,1)|\t0\n"
            "CHARSPACESET\tempty(1) given back:0 属性09:1:nil,nil,nil\ttrue\tC1662(1,0.5,1)|\t0\n"
            "BASESHIFTSET\tempty(1) given back:0 属性10:1:nil,nil,nil\ttrue\tC1663(1,1.25,1)|\t0\n"
            "LINESPACINGFREE\tempty(2) given back:0 改行01:1:nil,nil,nil\ttrue\tC550(8,5.0,1)|\t0\n"
            "LINESPACINGSUM\tempty(2) given back:0 改行02:1:nil,nil,nil\ttrue\tC550(8,12,2)|\t0\n"
            "XOVTLLINELENGTH\tempty(2) given back:0 行文字:1:nil,nil,nil\ttrue\tC1698(1,30,14.173228346456693)|\t0\n");
}

// Every line spacing type and base position the commands take, with the
// code each records; 7 and 3 take the attribute off.
TEST_F(ScriptValueDialogChecks, TheLineSpacingTypeAndBasePositionRecordTheCodeOfEachValue) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえお'); doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ')
local t = {}
for _, v in ipairs({1, 2, 3, 4, 5, 6, 0, 7, 8}) do
  rows(1, 2); __LINESPACING('行間', v)
  log()
  t[#t + 1] = v .. ':' .. para('LineSpacingType', {1, 2}) .. ':' .. record()
end
out(table.concat(t, ' '))
t = {}
for _, v in ipairs({0, 1, 2, 3}) do
  rows(1, 2); __BASEPOSITIONSET('基準', v)
  log()
  t[#t + 1] = v .. ':' .. para('BasePosition', {1, 2}) .. ':' .. record()
end
out(table.concat(t, ' '))
)LUA");
  // The type 8 is no type the commands name: the editor keeps what the
  // paragraphs had, and the code is 0.
  EXPECT_EQ(out,
            "1:1,1:C550(5)| 2:2,2:C550(4)| 3:3,3:C550(3)| 4:4,4:C550(2)| 5:5,5:C550(1)| 6:6,6:C550(7)| "
            "0:0,0:C550(6)| 7:nil,nil:C550(0)| 8:nil,nil:C550(0)|\n"
            "0:0,0:C1666(1)| 1:1,1:C1666(2)| 2:2,2:C1666(3)| 3:0,0:C1666(0)|\n");
}

// Each worker by the unit kind its dialog gives: 4 sends the relative
// parameter alone, every other kind the absolute one alone, and the
// statement says which. Each case works on the first three characters of
// a row of its own.
TEST_F(ScriptValueDialogChecks, TheUnitKindChoosesTheRelativeOrTheAbsoluteParameter) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
for _ = 1, 11 do doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn() end
doc.Edit:Insert('あいうえおかきくけこ')
local function chars(row, a, b) return cols(a, 4, row) .. '|' .. cols(b, 4, row) end
local cases = {
  {'INDENTSET', {3.0, 1.0, 2.0, 0.5, 4}, function(r) return para('RelIndentHead', {r}) .. ',' ..
     para('RelIndentEnd', {r}) .. ',' .. para('RelIndentHeadShift', {r}) .. '|' .. para('AbsIndentHead', {r}) end},
  {'INDENTSET', {3.0, 1.0, 2.0, 0.5, 3}, function(r) return para('AbsIndentHead', {r}) .. ',' ..
     para('AbsIndentEnd', {r}) .. ',' .. para('AbsIndentHeadShift', {r}) .. '|' .. para('RelIndentHead', {r}) end},
  {'INDENTSET', {3.0, 1.0, 2.0, 0.5, 7}, function(r) return para('AbsIndentHead', {r}) .. '|' ..
     para('RelIndentHead', {r}) end},
  {'CHARSPACESET', {25, 4}, function(r) return chars(r, 'RelCharSpace', 'AbsCharSpace') end},
  {'CHARSPACESET', {0.75, 1}, function(r) return chars(r, 'AbsCharSpace', 'RelCharSpace') end},
  {'BASESHIFTSET', {40, 4}, function(r) return chars(r, 'RelBaseShift', 'AbsBaseShift') end},
  {'BASESHIFTSET', {1.25, 3}, function(r) return chars(r, 'AbsBaseShift', 'RelBaseShift') end},
  {'BASESHIFTSET', {1.25, 9}, function(r) return chars(r, 'AbsBaseShift', 'RelBaseShift') end},
  {'LINESPACINGFREE', {150, nil, nil, 4}, function(r) return para('RelLineSpacing', {r}) .. '|' ..
     para('AbsLineSpacing', {r}) end},
  {'LINESPACINGFREE', {4.26, nil, nil, 2}, function(r) return para('AbsLineSpacing', {r}) .. '|' ..
     para('RelLineSpacing', {r}) end},
}
for row, c in ipairs(cases) do
  dialog(c[2])
  doc.UnitRange = 1
  at(row, 1); cur.OnSelectRange = 1; cur:Right(3); cur.OnSelectRange = 0; Ranges:Add()
  _G[c[1]]('設定', 0)
  log()
  out(c[1], c[2][#c[2]], c[3](row), record())
end
)LUA");
  // The spacing after a range's last character is not the range's; the
  // line spacing not set is reported from the one set.
  EXPECT_EQ(out,
            "INDENTSET\t4\t3,1,2|nil\tC722(1,3,1,2,0.5,101)|\n"
            "INDENTSET\t3\t3.0,1.0,2.0|nil\tC722(1,3,1,2,0.5,1)|\n"
            "INDENTSET\t7\t3.0|nil\tC722(1,3,1,2,0.5,1)|\n"
            "CHARSPACESET\t4\t25,25,1,1|nil,nil,nil,nil\tC1662(1,25,100)|\n"
            "CHARSPACESET\t1\t0.75,0.75,nil,nil|nil,nil,1,1\tC1662(1,0.75,1)|\n"
            "BASESHIFTSET\t4\t40,40,40,0|nil,nil,nil,nil\tC1663(1,40,100)|\n"
            "BASESHIFTSET\t3\t1.25,1.25,1.25,nil|nil,nil,nil,0\tC1663(1,1.25,1)|\n"
            "BASESHIFTSET\t9\t1.25,1.25,1.25,nil|nil,nil,nil,0\tC1663(1,1.25,1)|\n"
            "LINESPACINGFREE\t4\t150|5.55\tC550(9,150.0,1)|\n"
            "LINESPACINGFREE\t2\t4.26|115\tC550(8,4.3,1)|\n");
}

// The designation's key mode 706 lasts as long as the designation: after
// each command, whether the user designated or cancelled, the keys are
// back in the mode they were in before.
TEST_F(ScriptValueDialogChecks, TheKeysAreBackInTheirModeAfterTheDesignation) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそたちつてと')
INITSL2()
out(Keys.Mode)
function Look() note('designate:' .. Keys.Mode); cur:Right(1); NOTICERANGESTATUSCHANGED(1) end
local cases = {
  {'INDENTSET', {4.0, 0, 0, 0, 0}, 0, {'Look', 'End'}},
  {'CHARSPACESET', {0.5, 0}, 0, {'Look', 'End'}},
  {'BASESHIFTSET', {1.25, 0}, 0, {'Cancel'}},
  {'LINESPACINGFREE', {5, nil, nil, 0}, 0, {'Look', 'End'}},
  {'LINESPACINGSUM', {12.0}, 0, {'Cancel'}},
  {'XOVTLLINELENGTH', {30.0, 5.0, nil, false}, nil, {'Look', 'End'}},
  {'XOVTLLINELENGTH', {30.0, 5.0, nil, false}, nil, {'Cancel'}},
  {'__LINESPACING', nil, 1, {'Look', 'End'}},
  {'__BASEPOSITIONSET', nil, 2, {'Cancel'}},
}
for _, c in ipairs(cases) do
  dialog(c[2] or {})
  at(1, 1); WorkPlace:QueueAnswer(table.unpack(c[4]))
  _G[c[1]]('設定', c[3])
  out(c[1], c[4][1], log(), Keys.Mode, WorkPlace:PendingAnswers())
end
)LUA");
  EXPECT_EQ(out,
            "1001\n"
            "INDENTSET\tLook\tIndent:1:nil,nil,nil designate:706\t1001\t0\n"
            "CHARSPACESET\tLook\t属性09:1:nil,nil,nil designate:706\t1001\t0\n"
            "BASESHIFTSET\tCancel\t属性10:1:nil,nil,nil\t1001\t0\n"
            "LINESPACINGFREE\tLook\t改行01:1:nil,nil,nil designate:706\t1001\t0\n"
            "LINESPACINGSUM\tCancel\t改行02:1:nil,nil,nil\t1001\t0\n"
            "XOVTLLINELENGTH\tLook\tdesignate:706 行文字:1:nil,nil,nil\t1001\t0\n"
            "XOVTLLINELENGTH\tCancel\t\t1001\t0\n"
            "__LINESPACING\tLook\tempty(2) designate:706\t1001\t0\n"
            "__BASEPOSITIONSET\tCancel\tempty(2)\t1001\t0\n");
}

// The recorded values are rounded by the engine's own "Round", to one
// decimal place, while the editor gets them as the dialog gave them: an
// engine rounding 12.35 and 0.05 its own way is what the statements show.
TEST_F(ScriptValueDialogChecks, TheEnginesRoundDecidesTheRecordedValues) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + kValueDialogCheckHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそたちつてと')
local asked = {}
-- Only the dialog's own values are noted: the status bar rounds others.
function Round(v, places)
  if math.abs(v - 12.35) < 1e-9 then asked[#asked + 1] = '12.35/' .. places; return 12.4 end
  if math.abs(v - 0.05) < 1e-9 then asked[#asked + 1] = '0.05/' .. places; return 0.1 end
  return math.floor(v * 10 ^ places + 0.5) / 10 ^ places
end
dialog({12.35})
rows(1, 2)
LINESPACINGSUM('行間', 0)
out(log(), record(), table.concat(asked, ' '))
asked = {}
dialog({12.35, 0.05, 0, 0, 0})
rows(1, 2)
INDENTSET('字下げ', 0)
out(log(), record(), table.concat(asked, ' '), para('AbsIndentHead', {1}), para('AbsIndentEnd', {1}))
Round = nil
)LUA");
  EXPECT_EQ(out,
            "empty(2) 改行02:1:nil,nil,nil\tC550(8,12.4,2)|\t12.35/1\n"
            "empty(2) Indent:1:nil,nil,nil\tC722(1,12.4,0.1,0,0,1)|\t12.35/1 0.05/1\t12.35\t0.05\n");
}

// The indent over forty paragraphs of a text of 30,000 characters on every
// kind of page, nothing designated ahead: the dialog first, then the
// designation of paragraphs; the saved file read back has the indent on
// the paragraphs designated and no other, and the statement is made.
class ScriptLongValueDialog : public ScriptValueDialogChecks, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongValueDialog, TheIndentReadsBackFromTheSavedFileOnTheDesignatedParagraphs) {
  const std::string out = RunFormat(std::string(GetParam()) + kConversionHelpers + kCommandHelpers + R"LUA(
-- Paragraphs short enough to stay one line each with the indent.
local line = string.rep('あいうえおかきくけこ', 2)
local t = {}
for i = 1, 1500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
local function spot(down) at(1, 1); cur:Down(down) end
local function indent(down)
  doc.UnitRange = 1
  spot(down); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  local v = tostring(Ranges:Add().Paragraph.AbsIndentHead)
  Ranges:Release(2)
  return v
end
dialog({6.5, 0, 1.5, 0, 0})
function Begin() spot(0); NOTICERANGESTATUSCHANGED(1) end
function LongEnd() cur:Down(39); NOTICERANGESTATUSCHANGED(1) end
WorkPlace:QueueAnswer('Begin', 'LongEnd')
INDENTSET('字下げ', 0)
out(log(), record(), WorkPlace:PendingAnswers())
local path = FOLDER .. '/longindent.omd'
out(doc:SaveAs(path), doc:Load(path))
out(indent(0), indent(20), indent(39), indent(40), indent(1499))
out(#text() == 1500 * 20 * 3 + 1499)
)LUA");
  EXPECT_EQ(out,
            "Indent:1:nil,nil,nil\tC1699(3)|C1137()|C1135(1,1)|C722(1,6.5,0,1.5,0,1)|\t0\n"
            "0\t0\n"
            "6.5\t6.5\t6.5\tnil\tnil\n"
            "true\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongValueDialog, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

}  // namespace
}  // namespace mavo::host
