// The one-step toggles and the input attribute as the user runs them: bold
// and italic by name, the tool box's decoration icons clicked, the input
// attribute dialog's values handed over; the designated ranges and the input
// style read back (and the saved file), with the recorded statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatToolBoxTest;

// click(n): the tool box's icon of command n clicked (its icon part).
// style(p): the input style's property p, or "std" while it is standard.
constexpr char kToggleHelpers[] = R"LUA(
local bar = ToolBars:DemandAdd('テスト', ToolBars:GetEnableIndex())
local icons = {}
for _, id in ipairs({219, 220, 588, 589, 590, 591, 592, 593, 594, 595, 596, 597, 598}) do
  MavoStatus:DefineCommand(id, 'C' .. id)
  icons[id] = bar.Controls:Add('BUTTON', 'C' .. id, 24, 22)
end
function click(n) TBX_DODELEGATE(icons[n], 'IconClick', 0, nil) end
function style(p)
  local st = doc.EditSetup.InputStyle
  return st['Get' .. p](st, 2) == 0 and tostring(st[p]) or 'std'
end
)LUA";

class ScriptFormatToggles : public ScriptFormatToolBoxTest {
 protected:
  std::string RunToggles(const std::string& body) { return RunFormat(std::string(kToggleHelpers) + body); }
};

// One range flips; several are one: any without the attribute and all get
// it, all with it and all lose it; without ranges the input style flips.
// Each way records its statement with the new value; an index other than
// bold's and italic's changes and records nothing.
TEST_F(ScriptFormatToggles, BoldAndItalicFlipTheRangesAsOneOrTheInputStyle) {
  const std::string out = RunToggles(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
mark(2, 2)
Ranges:Item(1).CharStyle.Bold = true
Ranges:Release(2)
mark(2, 2)
BOLITAIN('太字', 1)
out(cols('Bold', 10), record(), Ranges.Count)
mark(1, 2, 4, 2, 7, 2)
Ranges:Item(1).CharStyle.Italic = true
Ranges:Item(3).CharStyle.Italic = true
Ranges:Release(2)
mark(1, 2, 4, 2, 7, 2)
BOLITAIN('斜体', 2)
out(cols('Italic', 10), record(), Ranges.Count)
mark(1, 2, 4, 2, 7, 2)
BOLITAIN('斜体', 2)
out(cols('Italic', 10), record(), Ranges.Count)
at(1, 3)
BOLITAIN('太字', 1)
out(style('Bold'), record())
BOLITAIN('太字', 1)
out(style('Bold'), record())
BOLITAIN('斜体', 2)
out(style('Italic'), record())
mark(1, 2)
BOLITAIN('何か', 3)
out(cols('Bold', 10), record(), Ranges.Count)
mark(4, 3)
BOLITAIN('太字', 1)
local path = FOLDER .. '/bold.omd'
out(doc:SaveAs(path), doc:Load(path), cols('Bold', 10), cols('Italic', 10))
)LUA");
  EXPECT_EQ(out,
            "0,0,0,0,0,0,0,0,0,0\tC792([2]=False)|\t0\n"
            "1,1,0,1,1,0,1,1,0,0\tC823([2]=True)|\t0\n"
            "0,0,0,0,0,0,0,0,0,0\tC823([2]=False)|\t0\n"
            "1\tC649(True)|\n"
            "0\tC649(False)|\n"
            "1\tC651(True)|\n"
            "0,0,0,0,0,0,0,0,0,0\t\t0\n"
            "0\t0\t0,0,0,1,1,1,0,0,0,0\t0,0,0,0,0,0,0,0,0,0\n");
}

// The dialog's values reach the input style: an explicit size, adjustment,
// ratios and faces with their styles, then the standards (the size's flag
// true means standard, the ratios' flag true means set); an adjustment
// outside 1 to 3 leaves it alone; the text does not change. The statement
// is made from what the dialog stored, not from the values given, its faces
// read under "face" whatever the spelling they were stored under.
TEST_F(ScriptFormatToggles, TheInputAttributeWritesTheInputStyleAndRecordsTheStoredValues) {
  const std::string out = RunToggles(R"LUA(
local function read()
  local t = {}
  for _, n in ipairs({'CharSize', 'CharAdjustment', 'CharVRatio', 'CharHRatio', 'JapaneseFontName', 'KanaFontName', 'RomanFontName', 'NumericFontName'}) do
    local st = doc.EditSetup.InputStyle
    local state = st['Get' .. n](st, 2)
    t[#t + 1] = n .. '=' .. (state == 0 and tostring(st[n]) or ('std' .. tostring(state)))
  end
  return table.concat(t, ' ') .. ' hold=' .. tostring(doc.EditSetup.HoldInputStyle)
end
local given = {CharSize = {Flag = false, Value = {ABS = 5.5}}, Adjustment = 1, Ratio = {Flag = true, V = 50, H = 200},
  JapaneseFont = {Face = 'ＭＳ ゴシック', Style = '標準'}, ANSIFont = {Face = 'Arial', Style = '太字'}, Cursor = true}
SETDIALOGDATA({'入力属性', {}, {CharSize = {Flag = 0, Value = {ABS = 4.2333333}}, Adjustment = 2, Ratio = {Flag = 1, V = 80, H = 90},
  JapaneseFont = {Face = 'IPA明朝', Style = '太字'}, ANSIFont = {face = '和文ﾌｫﾝﾄ', Style = '標準'}, Cursor = 1}})
out(EXECUTEINPUTATTRIBUTE({'入力属性', 0, given}))
out(read(), record())
local standard = {CharSize = {Flag = true, Value = {ABS = 5.5}}, Adjustment = 3, Ratio = {Flag = false, V = 50, H = 200},
  JapaneseFont = {Face = '標準', Style = '標準'}, ANSIFont = {Face = '和文ﾌｫﾝﾄ', Style = '標準'}, Cursor = false}
EXECUTEINPUTATTRIBUTE({'入力属性', 0, standard})
out(read(), record())
local odd = {CharSize = {Flag = true}, Adjustment = 7, Ratio = {Flag = false}, JapaneseFont = {Face = '標準', Style = '標準'},
  ANSIFont = {Face = '標準', Style = '標準'}, Cursor = false}
doc.EditSetup.InputStyle.CharAdjustment = 1
EXECUTEINPUTATTRIBUTE({'入力属性', 0, odd})
out(read(), text())
)LUA");
  EXPECT_EQ(out,
            "nil\n"
            "CharSize=5.5 CharAdjustment=1 CharVRatio=50 CharHRatio=200 JapaneseFontName=ＭＳ ゴシック KanaFontName=stdnil RomanFontName=Arial NumericFontName=stdnil hold=true\tC652(IPA明朝,太字,10,[5]=12.0,80,90,0,True)|\n"
            "CharSize=std1 CharAdjustment=std1 CharVRatio=std1 CharHRatio=std1 JapaneseFontName=std1 KanaFontName=stdnil RomanFontName=std1 NumericFontName=stdnil hold=false\tC652(IPA明朝,太字,10,[5]=12.0,80,90,0,True)|\n"
            "CharSize=std1 CharAdjustment=1 CharVRatio=std1 CharHRatio=std1 JapaneseFontName=std1 KanaFontName=stdnil RomanFontName=std1 NumericFontName=stdnil hold=false\t\n");
}

// Every icon on one range and then on the input style, twice each: the
// decoration goes on with the kind and colour its dialog stored and comes
// off again; the range statement by the decoration's class, the input
// statement 1713 by its input index ("R0G0B0" as it comes off). A pattern
// kind below 100 is recorded as 100 with the kind in element 4, one of 100
// or more as the kind less 100.
TEST_F(ScriptFormatToggles, EachIconTogglesItsDecorationWithTheStoredKindAndColour) {
  const std::string out = RunToggles(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
local cases = {
  {219, '強調', {}, {'Bold'}},
  {220, '斜体', {}, {'Italic'}},
  {588, 'UnderLine', {3, 255}, {'UnderLine', 'DecoColor'}},
  {589, 'UpperLine', {2}, {'UpperLine', 'DecoColor'}},
  {590, '取消Line', {4, 65280}, {'StrikeThrough', 'DecoColor'}},
  {591, '文字囲', {5, 255}, {'CharBorder', 'DecoColor'}},
  {592, '塗潰し', {60, 255}, {'Pattern', 'DecoColor'}},
  {592, '塗潰し', {103}, {'Pattern', 'DecoColor'}},
  {593, '傍点', {2, 255}, {'AsideDot'}},
  {594, '中抜き', {16711680}, {'OpenFaceEdge', 'OpenFacePattern', 'CharColor'}},
  {595, '反転', {255}, {'Reverse', 'CharColor'}},
  {596, '回転角', {90, 255}, {'RotateAngle', 'CharColor'}},
  {597, '文字色', {255}, {'CharColor'}},
  {598, '影文字', {65280}, {'Shadow', 'ShadowColor'}},
}
for _, c in ipairs(cases) do
  SETDIALOGDATA({c[2], c[3]})
  local function show(where)
    local t = {}
    for _, p in ipairs(c[4]) do t[#t + 1] = p .. '=' .. (where == 'range' and cols(p, 4) or style(p)) end
    return table.concat(t, ' ')
  end
  mark(2, 2); click(c[1]); local a = show('range') .. ' ' .. record()
  mark(2, 2); click(c[1]); local b = show('range') .. ' ' .. record()
  at(1, 1); click(c[1]); local d = show('input') .. ' ' .. record()
  click(c[1]); local e = show('input') .. ' ' .. record()
  out(c[1], a, b); out('', d, e)
end
)LUA");
  EXPECT_EQ(out,
            "219\tBold=0,1,1,0 C792([2]=True)|\tBold=0,0,0,0 C792([2]=False)|\n"
            "\tBold=1 C649(True)|\tBold=0 C649(False)|\n"
            "220\tItalic=0,1,1,0 C823([2]=True)|\tItalic=0,0,0,0 C823([2]=False)|\n"
            "\tItalic=1 C651(True)|\tItalic=0 C651(False)|\n"
            "588\tUnderLine=0,3,3,0 DecoColor=0,255,255,0 C828(3,R255G0B0,1)|\tUnderLine=0,0,0,0 DecoColor=0,255,255,0 C828([3]=0)|\n"
            "\tUnderLine=3 DecoColor=255 C1713([2]=R255G0B0,3)|\tUnderLine=std DecoColor=255 C1713([2]=R0G0B0,0)|\n"
            "589\tUpperLine=0,2,2,0 DecoColor=0,255,255,0 C614(2,[3]=1)|\tUpperLine=0,0,0,0 DecoColor=0,255,255,0 C614([3]=0)|\n"
            "\tUpperLine=2 DecoColor=std C1713([5]=2)|\tUpperLine=std DecoColor=std C1713([2]=R0G0B0,[5]=0)|\n"
            "590\tStrikeThrough=0,4,4,0 DecoColor=0,65280,65280,0 C1721(4,R0G255B0,1)|\tStrikeThrough=0,0,0,0 DecoColor=0,65280,65280,0 C1721([3]=0)|\n"
            "\tStrikeThrough=4 DecoColor=65280 C1713([2]=R0G255B0,[4]=4)|\tStrikeThrough=std DecoColor=65280 C1713([2]=R0G0B0,[4]=0)|\n"
            "591\tCharBorder=0,5,5,0 DecoColor=0,255,255,0 C794(5,R255G0B0,1)|\tCharBorder=0,0,0,0 DecoColor=0,255,255,0 C794([3]=0)|\n"
            "\tCharBorder=5 DecoColor=255 C1713([2]=R255G0B0,[6]=5)|\tCharBorder=std DecoColor=255 C1713([2]=R0G0B0,[6]=0)|\n"
            "592\tPattern=0,60,60,0 DecoColor=0,255,255,0 C815(100,R255G0B0,1,60)|\tPattern=0,0,0,0 DecoColor=0,255,255,0 C815([3]=0)|\n"
            "\tPattern=60 DecoColor=255 C1713([2]=R255G0B0,[7]=60)|\tPattern=std DecoColor=255 C1713([2]=R0G0B0,[7]=0)|\n"
            "592\tPattern=0,103,103,0 DecoColor=0,255,255,0 C815(3,R255G0B0,1)|\tPattern=0,0,0,0 DecoColor=0,255,255,0 C815([3]=0)|\n"
            "\tPattern=103 DecoColor=255 C1713([2]=R255G0B0,[7]=103)|\tPattern=std DecoColor=255 C1713([2]=R0G0B0,[7]=0)|\n"
            "593\tAsideDot=0,2,2,0 C606(2,R255G0B0,1)|\tAsideDot=0,0,0,0 C606([3]=0)|\n"
            "\tAsideDot=2 C1713(R255G0B0,[11]=1)|\tAsideDot=std C1713(R0G0B0,[11]=0)|\n"
            "594\tOpenFaceEdge=0,20,20,0 OpenFacePattern=0,160,160,0 CharColor=0,16711680,16711680,0 C813(R0G0B255,1)|\tOpenFaceEdge=0,0,0,0 OpenFacePattern=0,0,0,0 CharColor=0,0,0,0 C813([2]=0)|\n"
            "\tOpenFaceEdge=20 OpenFacePattern=16 CharColor=16711680 C1713(R0G0B255,[8]=1)|\tOpenFaceEdge=std OpenFacePattern=std CharColor=std C1713(R0G0B0,[8]=0)|\n"
            "595\tReverse=0,1,1,0 CharColor=0,255,255,0 C819(R255G0B0,1)|\tReverse=0,0,0,0 CharColor=0,0,0,0 C819([2]=0)|\n"
            "\tReverse=1 CharColor=255 C1713(R255G0B0,[9]=1)|\tReverse=std CharColor=std C1713(R0G0B0,[9]=0)|\n"
            "596\tRotateAngle=0,90,90,0 CharColor=0,255,255,0 C821(100,R255G0B0,1,90)|\tRotateAngle=0,0,0,0 CharColor=0,0,0,0 C821([3]=0)|\n"
            "\tRotateAngle=90 CharColor=255 C1713(R255G0B0,[10]=90)|\tRotateAngle=std CharColor=std C1713(R0G0B0,[10]=0)|\n"
            "597\tCharColor=0,255,255,0 C798(R255G0B0,1)|\tCharColor=0,0,0,0 C798([2]=0)|\n"
            "\tCharColor=255 C1713(R255G0B0)|\tCharColor=std C1713(0)|\n"
            "598\tShadow=0,1,1,0 ShadowColor=8421504,65280,65280,8421504 C612(R0G255B0,1)|\tShadow=0,0,0,0 ShadowColor=8421504,65280,65280,8421504 C612([2]=0)|\n"
            "\tShadow=1 ShadowColor=65280 C1713([12]=1,R0G255B0)|\tShadow=std ShadowColor=65280 C1713([12]=0,R0G0B0)|\n");
}

// Three ranges of which the second lacks the underline: all three get it;
// when all have it, all lose it (the colour stays). A greyed icon does
// nothing at all, not even the guidance.
TEST_F(ScriptFormatToggles, AnIconTogglesTheRangesAsOneAndAGreyedIconDoesNothing) {
  const std::string out = RunToggles(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
SETDIALOGDATA({'UnderLine', {3, 255}})
mark(1, 2, 4, 2, 7, 2)
Ranges:Item(1).CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 2)
Ranges:Item(3).CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 2)
Ranges:Release(2)
mark(1, 2, 4, 2, 7, 2)
click(588)
out(cols('UnderLine', 10), cols('DecoColor', 10), record(), Ranges.Count)
mark(1, 2, 4, 2, 7, 2)
click(588)
out(cols('UnderLine', 10), cols('DecoColor', 10), record(), Ranges.Count)
at(1, 1)
click(588)
out(style('UnderLine'), style('DecoColor'), record())
click(588)
out(style('UnderLine'), style('DecoColor'), record())
MavoStatus:SetCommandStatus('C588', 0)
mark(1, 2)
journal()
click(588)
out(cols('UnderLine', 10), record(), journal(), Ranges.Count)
Ranges:Release(2)
)LUA");
  EXPECT_EQ(out,
            "3,3,0,3,3,0,3,3,0,0\t255,255,0,255,255,0,255,255,0,0\tC828(3,R255G0B0,1)|\t0\n"
            "0,0,0,0,0,0,0,0,0,0\t255,255,0,255,255,0,255,255,0,0\tC828([3]=0)|\t0\n"
            "3\t255\tC1713([2]=R255G0B0,3)|\n"
            "std\t255\tC1713([2]=R0G0B0,0)|\n"
            "0,0,0,0,0,0,0,0,0,0\t\tMavoStatus.GetCommandID(C588,2)|MavoStatus.GetGrayoutStatus(588,3)\t0\n");
}

}  // namespace
}  // namespace mavo::host
