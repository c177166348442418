// The character and paragraph attribute dialogs as the user runs them: the
// conversions between the dialogs' values and the editor's codes by name,
// the two dialog commands on ranges designated ahead or after the dialog,
// the dialogs answered by the script, and the attributes read back by name
// and from the saved file, with the statements recorded.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_attribute_helpers.h"

namespace mavo::host {
namespace {

using testing::kCommandHelpers;
using testing::kConversionHelpers;
using testing::ScriptAttributeTest;

class ScriptAttributeDialogs : public ScriptAttributeTest {};

// Each rule of the replacement by name: one dialog array per row, the
// entries it decides read back (Empty where the attribute stays).
TEST_F(ScriptAttributeDialogs, TheReplacementMapsEachDialogValueToTheEditorsCode) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + R"LUA(
local rows = {
  {{}, {'JapaneseFont', 'ANSIFont', 'CharSize', 'CharSpace', 'BaseShift', 'CharVRatio', 'CharHRatio', 'Adjustment',
        'Shadow', 'Reverse', 'CharColor', 'ShadowColor', 'DecoColor', 'UnderLine', 'StrikeThrough', 'UpperLine',
        'CharBorder', 'PATTERN', 'RotateAngle', 'AsideDot', 'OpenFaceEdge', 'OpenFacePat', 'Mode'}},
  {{['JapaneseFont.Face'] = 'ＭＳ ゴシック', ['JapaneseFont.Style'] = '太字', ['ANSIFont.Face'] = '和文ﾌｫﾝﾄ',
    ['ANSIFont.Style'] = '斜体'}, {'JapaneseFont', 'ANSIFont'}},
  {{['ANSIFont.Face'] = 'Arial', ['ANSIFont.Style'] = '標準'}, {'JapaneseFont', 'ANSIFont'}},
  {{['CharSize.Flag'] = 1, ['CharSize.Value.ABS'] = 4.5}, {'CharSize'}},
  {{['CharSpace.Flag'] = 1, ['CharSpace.Value.ABS'] = 0.5, ['CharSpace.Value.REL'] = 25, ['CharSpace.Value.UNT'] = 4},
   {'CharSpace'}},
  {{['CharSpace.Flag'] = 1, ['CharSpace.Value.ABS'] = 0.5, ['CharSpace.Value.REL'] = 25, ['CharSpace.Value.UNT'] = 0},
   {'CharSpace'}},
  {{['BaseShift.Flag'] = 1, ['BaseShift.Value.ABS'] = 1.25, ['BaseShift.Value.REL'] = 30, ['BaseShift.Value.UNT'] = 4},
   {'BaseShift'}},
  {{['BaseShift.Flag'] = 0, ['BaseShift.Value.UNT'] = 0}, {'BaseShift'}},
  {{['Ratio.Flag'] = 1, ['Ratio.V'] = 50.0, ['Ratio.H'] = 200}, {'CharVRatio', 'CharHRatio'}},
  {{['Ratio.Flag'] = 0, ['Ratio.V'] = 50}, {'CharVRatio', 'CharHRatio'}},
  {{Adjustment = 1, Shadow = 0, Reverse = 1}, {'Adjustment', 'Shadow', 'Reverse'}},
  {{['CharColor.Flag'] = false, ['CharColor.Value'] = 255, ['ShadowColor.Flag'] = false, ['ShadowColor.Value'] = 65280,
    ['DecoColor.Flag'] = true, ['DecoColor.Value'] = 7}, {'CharColor', 'ShadowColor', 'DecoColor'}},
  {{Shadow = 1, ['ShadowColor.Flag'] = false, ['ShadowColor.Value'] = 65280}, {'Shadow', 'ShadowColor'}},
  {{UnderLine = 17, StrikeThrough = 2, UpperLine = 16, CharBorder = 1}, {'UnderLine', 'StrikeThrough', 'UpperLine',
    'CharBorder'}},
  {{PATTERN = 2}, {'PATTERN'}}, {{PATTERN = 8}, {'PATTERN'}}, {{PATTERN = 9}, {'PATTERN'}},
  {{PATTERN = 18}, {'PATTERN'}}, {{PATTERN = 19}, {'PATTERN'}},
  {{['Rotate.Flag'] = 1, ['Rotate.Value'] = 270}, {'RotateAngle'}},
  {{AsideDot = 4}, {'AsideDot'}}, {{AsideDot = 3}, {'AsideDot'}}, {{AsideDot = 2}, {'AsideDot'}},
  {{Open = 1}, {'OpenFaceEdge', 'OpenFacePat'}}, {{Open = 0}, {'OpenFaceEdge', 'OpenFacePat'}},
  {{Mode = true}, {'Mode'}},
  {{['JapaneseFont.Face'] = '不変', ['JapaneseFont.Style'] = '不変', ['ANSIFont.Face'] = '不変',
    ['ANSIFont.Style'] = '不変'}, {'JapaneseFont', 'ANSIFont'}},
}
for _, row in ipairs(rows) do out(show(__REPLACECHARATTR(dv(row[1])), row[2])) end
-- By its call name too, and a missing sub-array raises to the caller.
out(show(__ReplaceCharAttr(dv({PATTERN = 10})), {'PATTERN'}))
local broken = dv({})
broken.Ratio = nil
broken['Ratio.Flag'] = nil
out(err(function() return __REPLACECHARATTR(broken) end))
)LUA");
  EXPECT_EQ(out,
            "JapaneseFont=変更しない,変更しない ANSIFont=変更しない,変更しない CharSize=- CharSpace={- - -} "
            "BaseShift={- - -} CharVRatio=- CharHRatio=- Adjustment=- Shadow=- Reverse=- CharColor=- ShadowColor=- "
            "DecoColor=- UnderLine=- StrikeThrough=- UpperLine=- CharBorder=- PATTERN=- RotateAngle=- AsideDot=- "
            "OpenFaceEdge=- OpenFacePat=- Mode=0\n"
            "JapaneseFont=ＭＳ ゴシック,太字 ANSIFont=ＭＳ ゴシック,太字\n"
            "JapaneseFont=変更しない,変更しない ANSIFont=Arial,標準\n"
            "CharSize=4.5f\n"
            "CharSpace={- 25 4}\n"
            "CharSpace={0.5f - 0}\n"
            "BaseShift={- 30 4}\n"
            "BaseShift={- - -}\n"
            "CharVRatio=50 CharHRatio=200\n"
            "CharVRatio=- CharHRatio=-\n"
            "Adjustment=1 Shadow=0 Reverse=1\n"
            "CharColor=255 ShadowColor=- DecoColor=-\n"
            "Shadow=1 ShadowColor=65280\n"
            "UnderLine=0 StrikeThrough=1 UpperLine=15 CharBorder=-\n"
            "PATTERN=101\nPATTERN=107\nPATTERN=10\nPATTERN=100\nPATTERN=0\n"
            "RotateAngle=270\n"
            "AsideDot=0\nAsideDot=2\nAsideDot=1\n"
            "OpenFaceEdge=20 OpenFacePat=16\nOpenFaceEdge=0 OpenFacePat=0\n"
            "Mode=1\n"
            "JapaneseFont=不変,不変 ANSIFont=不変,不変\n"
            "PATTERN=20\n"
            "8002000B\n");
}

// The editor's report turned into the dialog's values by name, the
// dialog's array passed by reference: mixed attributes show their
// unchanged markers, the fonts go by which font list knows the face, the
// sub-arrays keep their other entries, and the spacing unit follows the
// unit rule.
TEST_F(ScriptAttributeDialogs, TheEditorsReportFillsTheDialogValuesWithUnchangedMarkersWhereMixed) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + R"LUA(
MacroEngine:PinFontFaces(true)
local function report(font, extra)
  local v = {Font = font, Italic = 0, Bold = 0, CharSize = 3.5, CharSpace = {unit = 1, Value = 0.25},
             BaseShift = {unit = 0, Value = 20}, CharVRatio = 80, CharHRatio = 120, CharColor = 255, ShadowColor = 7,
             DecoColor = 65280, RotateAngle = 90, AsideDot = 1, Adjustment = 1, Reverse = 0, Shadow = 1,
             OpenEdge = 1, UnderLine = 3, StrikeThrough = 0, UpperLine = 15, CharBorder = 1, Pattern = 50}
  for k, x in pairs(extra or {}) do v[k] = x end
  return v
end
local agreed = {}
for _, k in ipairs({'Font', 'Italic', 'Bold', 'CharSize', 'CharSpace', 'BaseShift', 'CharVRatio', 'CharHRatio',
                    'CharColor', 'ShadowColor', 'DecoColor', 'RotateAngle', 'AsideDot', 'Adjustment', 'Reverse',
                    'Shadow', 'OpenEdge', 'UnderLine', 'StrikeThrough', 'UpperLine', 'CharBorder', 'Pattern'}) do
  agreed[k] = 0
end
local function fonts(d)
  return d.JapaneseFont.Face .. '/' .. d.JapaneseFont.Style .. '|' .. d.ANSIFont.Face .. '/' .. d.ANSIFont.Style
end
local function dialog(v, f, changes)
  local d = ByRef(dv(changes))
  CNVCHARATTRAPTODLG(d, v, f)
  return d.Value
end
-- Agreed everywhere.
local d = dialog(report('ＭＳ ゴシック,太字'), agreed)
out(fonts(d), d.CharSize.Flag, d.CharSize.Value.ABS, d.CharSize.Value.UNT, d.CharSpace.Flag, d.CharSpace.Value.UNT,
    d.CharSpace.Value.ABS, d.CharSpace.Value.REL, d.BaseShift.Value.UNT, d.BaseShift.Value.REL, d.BaseShift.Value.ABS)
out(d.Ratio.Flag, d.Ratio.V, math.type(d.Ratio.V), d.Ratio.H, d.CharColor.Flag, d.CharColor.Value, d.ShadowColor.Value,
    d.DecoColor.Value, d.Rotate.Flag, d.Rotate.Value, d.AsideDot, d.Adjustment, d.Reverse, d.Shadow, d.Open,
    d.UnderLine, d.StrikeThrough, d.UpperLine, d.CharBorder, d.PATTERN, d.Mode)
-- The faces by the lists that know them; no comma leaves the style unchanged.
out(fonts(dialog(report('Arial,斜体'), agreed)), fonts(dialog(report('Nowhere,標準'), agreed)),
    fonts(dialog(report('ＭＳ 明朝'), agreed)))
-- A mixed font: the style from the agreed Italic and Bold alone.
local mixed = {}
for k, x in pairs(agreed) do mixed[k] = x end
mixed.Font = 1
local styles = {}
for _, ib in ipairs({{1, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}}) do
  local f = {}
  for k, x in pairs(mixed) do f[k] = x end
  if ib[3] ~= 0 then f.Italic = nil end
  styles[#styles + 1] = fonts(dialog(report('ＭＳ ゴシック,標準', {Italic = ib[1], Bold = ib[2]}), f))
end
out(table.concat(styles, ' '))
-- Everything mixed (the reference array empty): the markers.
local m = dialog(report('ＭＳ ゴシック,太字'), {})
out(fonts(m), m.CharSize.Flag, m.CharSpace.Flag, m.Ratio.Flag, m.CharColor.Flag, m.Rotate.Flag, m.AsideDot,
    m.Adjustment, m.Reverse, m.Shadow, m.Open, m.UnderLine, m.StrikeThrough, m.UpperLine, m.CharBorder, m.PATTERN)
-- One ratio mixed; an absolute spacing after a relative one turns unit 4
-- into 0, another unit chosen stays.
local one = {}
for k, x in pairs(agreed) do one[k] = x end
one.CharHRatio = 2
out(dialog(report('x'), one).Ratio.Flag,
    dialog(report('x'), agreed, {['CharSpace.Value.UNT'] = 4}).CharSpace.Value.UNT,
    dialog(report('x'), agreed, {['CharSpace.Value.UNT'] = 2}).CharSpace.Value.UNT)
-- The codes one by one.
local codes = {}
for _, c in ipairs({{'Pattern', 0}, {'Pattern', 50}, {'Pattern', 105}, {'Pattern', 100}, {'Pattern', 5},
                    {'AsideDot', 3}, {'AsideDot', 0}, {'AsideDot', 2}, {'UnderLine', 0}, {'UnderLine', 3}}) do
  local r = dialog(report('x', {[c[1]] = c[2]}), agreed)
  codes[#codes + 1] = c[1] .. c[2] .. '=' .. r[c[1]:upper() == 'PATTERN' and 'PATTERN' or c[1]]
end
out(table.concat(codes, ' '))
-- By its call name, and the in-place writes keep the others.
local kept = ByRef(dv({['CharSize.Value.UNT'] = 3}))
CnvCharAttrApToDlg(kept, report('x'), agreed)
out(kept.Value.CharSize.Value.UNT, kept.Value.CharSize.Value.ABS, kept.Value.Mode)
)LUA");
  EXPECT_EQ(out,
            "ＭＳ ゴシック/太字|和文ﾌｫﾝﾄ/和文ﾌｫﾝﾄ\t1\t3.5\t2\t1\t0\t0.25\t10\t4\t20.0\t0\n"
            "1\t80.0\tfloat\t120.0\tfalse\t255\t7\t65280\t1\t90.0\t2\t1\t0\t1\t1\t4\t17\t16\t2\t13\t0\n"
            "不変/不変|Arial/斜体\t不変/不変|不変/不変\tＭＳ 明朝/不変|和文ﾌｫﾝﾄ/和文ﾌｫﾝﾄ\n"
            "不変/太字 斜体|不変/太字 斜体 不変/斜体|不変/斜体 不変/太字|不変/太字 不変/太字|不変/太字 不変/不変|不変/不変\n"
            "不変/不変|不変/不変\t0\t0\t0\ttrue\t0\t1\t2\t2\t2\t2\t1\t1\t1\t1\t1\n"
            "0\t0\t2\n"
            "Pattern0=19 Pattern50=13 Pattern105=6 Pattern100=18 Pattern5=8 AsideDot3=1 AsideDot0=4 AsideDot2=3 "
            "UnderLine0=17 UnderLine3=4\n"
            "3\t3.5\t0\n");
}

// For attributes set alike over a range, the editor's report through the
// dialog's values and back through the replacement gives the editor's own
// codes again.
TEST_F(ScriptAttributeDialogs, AgreedAttributesGoThroughTheDialogAndBackToTheEditorsCodes) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + R"LUA(
MacroEngine:PinFontFaces(true)
doc.Edit:Insert('あいうえおかきくけこ')
local cases = {
  {5.0, 3, 7, 105, 1, 255, 1, 1},
  {2.5, 0, 15, 40, 2, 65280, 0, 1},
  {8.0, 12, 1, 0, 0, 0, 1, 0},
}
for _, c in ipairs(cases) do
  mark(2, 4)
  local s = Ranges:Item(1).CharStyle
  s:SetCharAttribute(c[1], nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, c[2], c[3], nil, nil, c[4], c[6],
                     nil, nil, c[5], c[7], nil, nil, c[8])
  local v, f = ByRef(), ByRef()
  s:GetCharAttribute(v, f)
  local d = ByRef(__INITDLGCHARATTR())
  CNVCHARATTRAPTODLG(d, v.Value, f.Value)
  local r = __REPLACECHARATTR(d.Value)
  out(r.CharSize, r.UnderLine, r.UpperLine, r.PATTERN, r.AsideDot, r.CharColor, r.Reverse, r.Shadow)
  Ranges:Release(2)
end
)LUA");
  EXPECT_EQ(out,
            "5.0\t3\t7\t105\t1\t255\t1\t1\n"
            "2.5\t0\t15\t40\t2\t65280\t0\t1\n"
            "8.0\t12\t1\t0\t0\t0\t1\t0\n");
}

// With one range designated ahead: the guidance, the taking of the range
// with the selection's command type, the empty-range question without an
// argument, the preset, the dialog in neutral mode, the values set with one
// statement, the window back to normal and the range handed back; the
// characters keep the values in the saved file. A face left unchanged
// makes no font.
TEST_F(ScriptAttributeDialogs, CharAttrSetOnOneRangeSetsTheDialogsValuesAndRecordsThem) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
dialog(dv({UnderLine = 4, ['CharColor.Flag'] = false, ['CharColor.Value'] = 255, ['CharSize.Flag'] = 1,
           ['CharSize.Value.ABS'] = 5.0, ['JapaneseFont.Face'] = '不変', ['JapaneseFont.Style'] = '不変',
           ['ANSIFont.Face'] = '不変', ['ANSIFont.Style'] = '不変', PATTERN = 9}), {'True'})
local fonts = cols('FontName', 6)
mark(2, 3)
journal()
CHARATTRSET('文字属性')
local j = journal()
out(log(), j:match('ComHistory') ~= nil, Ranges.Count, Window.NeutralMode)
out(cols('UnderLine', 6), cols('CharColor', 6), cols('CharSize', 6), cols('Pattern', 6), cols('FontName', 6) == fonts)
out(record())
local path = FOLDER .. '/attrs.omd'
out(doc:SaveAs(path), doc:Load(path))
out(cols('UnderLine', 6), cols('CharColor', 6), cols('CharSize', 6))
-- The caret's selection alone is the one range the command takes.
dialog(dv({UnderLine = 7}), {'True'})
at(1, 5); cur.OnSelectRange = 1; cur:Right(2)
CHARATTRSET('文字属性')
cur.OnSelectRange = 0
out(log(), cols('UnderLine', 8), record())
)LUA");
  EXPECT_EQ(out,
            "empty() 属性01:1:nil,0,false\ttrue\t0\t0\n"
            "0,3,3,3,0,0\t0,255,255,255,0,0\t3.7,5.0,5.0,5.0,3.7,3.7\t0,10,10,10,0,0\ttrue\n"
            "C676([5]=14.2,[9]=1,R255G0B0,[17]=3,[21]=10)|\n"
            "0\t0\n"
            "0,3,3,3,0,0\t0,255,255,255,0,0\t3.7,5.0,5.0,5.0,3.7,3.7\n"
            "empty() 属性01:1:True,0,false\t0,3,3,3,6,6,0,0\tC676(変更しない,変更しない,変更しない,変更しない,[9]=1,[17]=6)|\n");
}

// Two ranges: no empty-range question; both get the values, the window
// redraws again.
TEST_F(ScriptAttributeDialogs, CharAttrSetOnTwoRangesChangesBothAndRedrawsAgain) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
dialog(dv({StrikeThrough = 3, ['Ratio.Flag'] = 1, ['Ratio.V'] = 50, ['Ratio.H'] = 200}), {'1'})
mark(2, 2, 7, 2)
CHARATTRSET('文字属性')
out(log(), cols('StrikeThrough', 10), cols('CharHRatio', 10), Window.AutoRedraw, Ranges.Count, record())
)LUA");
  // The faces of the dialog's first values are no "不変": they are recorded.
  EXPECT_EQ(out,
            "属性01:1:nil,0,false\t0,2,2,0,0,0,2,2,0,0\t100,200,200,100,100,100,200,200,100,100\ttrue\t0\t"
            "C676(変更しない,変更しない,変更しない,変更しない,[6]=50,200,[9]=1,[18]=2)|\n");
}

// Nothing designated: the dialog first, then the designation in key mode
// 540 with the plain F10 caption blank; the unit the designation ended in
// is offered next time. A cancelled dialog prompts for nothing.
TEST_F(ScriptAttributeDialogs, CharAttrSetWithoutRangesOpensTheDialogFirstAndRemembersTheUnit) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
dialog(dv({UnderLine = 2}), {'True'})
function Look()
  note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange .. ':' .. GETCOMMANDTYPE() .. ':' ..
       tostring(journal():match('SetFunctionKeyCaption%(([^|]-)%)')))
  cur:Right(1); NOTICERANGESTATUSCHANGED(1)
end
at(1, 2); WorkPlace:QueueAnswer('Look', 'End')
CHARATTRSET('文字属性')
out(log(), cols('UnderLine', 6), record(), Keys.Mode)
function Unit2() note('unit:' .. doc.UnitRange); RANGEFUNC_LINE(); Start() end
at(1, 1); WorkPlace:QueueAnswer('Unit2', 'Cancel')
CHARATTRSET('文字属性')
function Unit() note('unit:' .. doc.UnitRange) end
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
CHARATTRSET('文字属性')
out(log())
dialog(dv({UnderLine = 5}), {'True'}, {1})
local before = cols('UnderLine', 6)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
CHARATTRSET('文字属性')
out(log(), WorkPlace:PendingAnswers(), cols('UnderLine', 6) == before, record())
drain()
)LUA");
  EXPECT_EQ(out,
            "属性01:1:nil,0,false designate:540:1:263:,,,,1,10\t0,0,1,1,1,0\tC1699(1)|C1137()|C1135(1,1)|"
            "C676(変更しない,変更しない,変更しない,変更しない,[9]=1,[17]=1)|\t1001\n"
            "属性01:1:True,0,false unit:1 属性01:1:True,0,false unit:2\n"
            "属性01:1:True,0,false\t2\ttrue\tC1699(1)|C1133(2)|C1137()|C22()|C1699(2)|C22()|\n");
}

// A designation ended with the Del key takes every character attribute
// off instead; the attribute list's button comes back to the dialog and
// loads its library once however often it is pressed.
TEST_F(ScriptAttributeDialogs, CharAttrSetDelKeyCancelsAllAndTheListButtonLoadsItsLibraryOnce) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
mark(1, 8)
Ranges:Item(1).CharStyle:SetCharAttribute(6.0, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 3)
Ranges:Item(1).CharStyle.Bold = true
Ranges:Release(2)
dialog(dv({UnderLine = 9}), {'True'}, {3, 3, 0})
function DelEnd() cur:Right(3); NOTICERANGESTATUSCHANGED(5) end
at(1, 2); WorkPlace:QueueAnswer('Start', 'DelEnd')
journal()
CHARATTRSET('文字属性')
local loads = 0
for _ in journal():gmatch('LoadLibrary GETATT') do loads = loads + 1 end
out(log(), loads)
out(cols('UnderLine', 8), cols('Bold', 8), cols('CharSize', 8), record())
)LUA");
  EXPECT_EQ(out,
            "属性01:1:nil,0,false list2 属性01:1:True,0,false list2 属性01:1:True,0,false\t1\n"
            "3,3,0,0,0,3,3,3\t1,1,0,0,0,1,1,1\t6.0,6.0,3.7,3.7,3.7,6.0,6.0,6.0\tC1699(1)|C1137()|C1135(1,0)|"
            "C675(True,True,True,True,True,True,True,True,True,True,True,True,True,True,True,True,True,True,True,True)|\n");
}

// A dialog that raises: nothing reaches the macro, the window leaves its
// neutral mode, the ranges go and their undo group closes, so that the next
// edit is undone alone.
TEST_F(ScriptAttributeDialogs, ADialogThatRaisesLeavesTheWindowNormalAndClosesTheUndoGroup) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function OpenDialog() error('the dialog fails') end
mark(2, 3)
out(err(function() return CHARATTRSET('文字属性') end), Window.NeutralMode, Ranges.Count, Window.AutoRedraw)
at(1, 11); doc.Edit:Insert('さ'); doc.Edit:Insert('し')
doc:Undo()
out(text())
mark(2, 3)
out(err(function() return PARAATTRSET('段落属性', 1) end), Window.NeutralMode, Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "ok nil\t0\t0\ttrue\n"
            "あいうえおかきくけこさ\n"
            "ok nil\t0\t0\n");
}

// A worker that fails keeps what it changed, records nothing and shows
// the window's last error; the command returns normally.
TEST_F(ScriptAttributeDialogs, AFailingWorkerRecordsNothingAndTheCommandReturnsNormally) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
dialog(dv({UnderLine = 4}), {'True'})
__ReplaceCharAttr = function() error('no replacement') end
mark(2, 2, 6, 2, 9, 1)
out(err(function() return CHARATTRSET('文字属性') end), cols('UnderLine', 10), record(), Window.AutoRedraw,
    Ranges.Count)
__ReplaceCharAttr = nil
)LUA");
  EXPECT_EQ(out, "ok nil\t0,0,0,0,0,0,0,0,0,0\t\ttrue\t0\n");
}

// The paragraph command: its second argument reaches the preset even when
// a check stops the command, and no dialog opens then.
TEST_F(ScriptAttributeDialogs, ParaAttrSetPresetsItsArgumentEvenWhenACheckStops) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお')
dialog(__INITDLGPARAATTR())
_G['Exist_EnptyRange?'] = function(...) note('empty(' .. table.concat({...}, ',') .. ')'); return true end
mark(1, 2)
PARAATTRSET('段落属性', 7)
out(log(), GETDIALOGDATA({'属性02'})[3][1], Ranges.Count)
)LUA");
  EXPECT_EQ(out, "empty(2)\t7\t0\n");
}

// The paragraph dialog's values on the paragraphs of a designated range:
// alignment, indents, a given line spacing, both paragraph spaces, the line
// length, the free tabs and the character size, read back by name and from
// the saved file, with the statement recorded (its tab list stopping at the
// first 0); a dialog left unconfirmed changes nothing.
TEST_F(ScriptAttributeDialogs, ParaAttrSetSetsTheParagraphsAndRecordsTheValuesApplied) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお')
doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ')
doc.Edit:InsertReturn()
doc.Edit:Insert('さしすせそ')
local d = __INITDLGPARAATTR()
d.Alignment = 4
d.Indent = {Flag = 1, UNT = 0, {ABS = 5.0, REL = 0}, {ABS = 0, REL = 0}, {ABS = 2.0, REL = 0}, {ABS = 0, REL = 0}}
d.LineSpacing = {Flag = 1, Value = {TYPE = 7, UNT = 0, ABS = 8.0, REL = 100}}
d.ParaSpacing = {Flag = 1, UNT = 0, {ABS = 2.0, REL = 0}, {ABS = 3.0, REL = 0}}
d.LineLength = {Flag = 1, Value = 300}
d.Tab = {Flag = 1, Value = {UNT = 0}, List = {ABS = {10.04, 20.0, 0, 40.0}}}
d.CharSize = {Flag = 1, Value = {ABS = 4.0}}
dialog(d)
at(1, 2); cur.OnSelectRange = 1; cur:Down(1); cur.OnSelectRange = 0
Ranges:Add()
PARAATTRSET('段落属性', 1)
local function look()
  return paras('Alignment', 3) .. ' ' .. paras('AbsIndentHead', 3) .. ' ' .. paras('AbsIndentHeadShift', 3) .. ' ' ..
         paras('AbsLineSpacing', 3) .. ' ' .. paras('AbsParaTopSpace', 3) .. ' ' .. paras('AbsParaBottomSpace', 3) ..
         ' ' .. paras('LineLength', 3)
end
out(log(), look())
out(record())
local path = FOLDER .. '/paras.omd'
out(doc:SaveAs(path), doc:Load(path))
out(look())
local tabs = {}
for row = 1, 3 do
  at(row, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
  local r = Ranges:Add()
  local list = r.Paragraph.AbsFreeTab
  tabs[#tabs + 1] = (type(list) == 'table' and table.concat(list, ';') or tostring(list)) .. '/' .. r.CharStyle.CharSize
  Ranges:Release(2)
end
out(table.concat(tabs, ' '))
dialog(d, nil, {1})
at(3, 2); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
Ranges:Add()
PARAATTRSET('段落属性', 1)
out(log(), paras('Alignment', 3), record(), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "empty(2) 属性02:1:1,nil,nil\t2,2,0 5.0,5.0,nil 2.0,2.0,nil 8.0,8.0,5.92 2.0,2.0,0.0 3.0,3.0,0.0 "
            "30.0,30.0,80.0\n"
            "C642(3,[3]=5.0,0.0,2.0,0.0,1,100,8.0,1,2.0,3.0,1,[18]=30,11.3,{10;20},1)|\n"
            "0\t0\n"
            "2,2,0 5.0,5.0,nil 2.0,2.0,nil 8.0,8.0,5.92 2.0,2.0,0.0 3.0,3.0,0.0 30.0,30.0,80.0\n"
            "10.04;20.0;0.0;40.0/4.0 10.04;20.0;0.0;40.0/4.0 nil/3.7\n"
            "empty(2) 属性02:1:1,nil,nil\t2,2,0\t\t0\n");
}

// Nothing designated: the dialog first, then the paragraph designation; a
// designation ended with the Del key takes every paragraph attribute off,
// both paragraph spaces and the character size among them.
TEST_F(ScriptAttributeDialogs, ParaAttrSetDelKeyCancelsEveryParagraphAttribute) {
  const std::string out = RunFormat(std::string(kConversionHelpers) + kCommandHelpers + R"LUA(
doc.Edit:Insert('あいうえお')
doc.Edit:InsertReturn()
doc.Edit:Insert('かきくけこ')
at(1, 2); cur.OnSelectRange = 1; cur:Down(1); cur.OnSelectRange = 0
local p = Ranges:Add().Paragraph
p:SetParaAttribute(2, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 2.0, 3.0)
p.CharStyle.CharSize = 6.0
Ranges:Release(2)
dialog(__INITDLGPARAATTR())
function Look()
  note('designate:' .. Keys.Mode .. ':' .. doc.UnitRange .. ':' .. GETCOMMANDTYPE())
  cur:Right(1); NOTICERANGESTATUSCHANGED(1)
end
function DelEnd() cur:Down(1); NOTICERANGESTATUSCHANGED(5) end
at(1, 1); WorkPlace:QueueAnswer('Look', 'DelEnd')
PARAATTRSET('段落属性', 1)
out(log(), paras('Alignment', 2), paras('AbsParaTopSpace', 2), paras('AbsParaBottomSpace', 2), record())
at(1, 1); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0
out(Ranges:Add().CharStyle.CharSize)
Ranges:Release(2)
)LUA");
  EXPECT_EQ(out,
            "属性02:1:1,nil,nil designate:706:3:254\t0,0\t0.0,0.0\t0.0,0.0\tC1699(3)|C1137()|C1135(1,0)|"
            "C640(True,True,True,True,True,True,True,True,True,True,True,True)|\n"
            "3.7\n");
}

// The character dialog's values over forty designated lines of a text of
// 30,000 characters on every kind of page, nothing designated ahead: the
// dialog first, then the designation; the saved file read back carries the
// values on exactly the designated characters. While recording is off no
// statement is made.
class ScriptLongAttributeDialog : public ScriptAttributeDialogs, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongAttributeDialog, TheDialogsValuesReadBackFromTheSavedFile) {
  const std::string out = RunFormat(std::string(GetParam()) + kConversionHelpers + kCommandHelpers + R"LUA(
SETRECORDMACROFLG(0)
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
dialog(dv({UnderLine = 4, ['CharColor.Flag'] = false, ['CharColor.Value'] = 255}), {'True'})
function LongEnd() cur:Down(39); cur:Right(2); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'LongEnd')
CHARATTRSET('文字属性')
out(log(), record(), WorkPlace:PendingAnswers())
local path = FOLDER .. '/long.omd'
out(doc:SaveAs(path), doc:Load(path))
local function over(row, col, down, right)
  at(row, col); cur.OnSelectRange = 1; cur:Down(down); cur:Right(right); cur.OnSelectRange = 0
  local s = Ranges:Add().CharStyle
  local v = s.UnderLine .. '/' .. s.CharColor
  Ranges:Release(2)
  return v
end
out(over(1, 1, 0, 1), over(1, 2, 0, 1), over(1, 2, 39, 0), over(1, 2, 39, 2), over(1, 2, 39, 3))
out(#text() == 500 * 60 * 3 + 499)
)LUA");
  EXPECT_EQ(out,
            "属性01:1:nil,0,false\t\t0\n"
            "0\t0\n"
            "0/0\t3/255\t3/255\t3/255\t0/0\n"
            "true\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongAttributeDialog, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

}  // namespace
}  // namespace mavo::host
