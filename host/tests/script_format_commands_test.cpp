// The character decorations and the font and size commands as the user runs
// them: the command by name, the ranges designated ahead or with queued
// answers, the dialogs scripted to store their values, and the document's
// attributes read back character by character (and from the saved file),
// with the status bar's display and the recorded statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

class ScriptFormatCommands : public ScriptFormatTest {};

// The dialogs' first values: every key with its value and type, the groups
// stored twice each a copy of its own; the same arrays on every call.
TEST_F(ScriptFormatCommands, TheAttributeDialogsFirstValuesHoldTheirKeysWithTheirTypes) {
  const std::string out = RunFormat(R"LUA(
local function flat(v, prefix, t)
  if type(v) ~= 'table' then
    local kind = math.type(v) or type(v)
    t[#t + 1] = prefix .. '=' .. tostring(v) .. ':' .. kind
    return t
  end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  for _, k in ipairs(keys) do flat(v[k], prefix .. '.' .. tostring(k), t) end
  return t
end
local c = __INITDLGCHARATTR()
out(table.concat(flat(c, 'c', {}), ' '))
local p = __INITDLGPARAATTR(1, 'ignored')
out(table.concat(flat(p, 'p', {}), ' '))
out(table.concat(flat(__INITDLGCHARATTR(), 'c', {}), ' ') == table.concat(flat(c, 'c', {}), ' '),
    table.concat(flat(__INITDLGPARAATTR(), 'p', {}), ' ') == table.concat(flat(p, 'p', {}), ' '))
XOVSETMODALFLAG(5); out(XOVGETMODALFLAG())
XOVSETMODALFLAG(); out(XOVGETMODALFLAG())
XOVSETMODALFLAG(true); XOVSETMODALFLAG(0); out(XOVGETMODALFLAG())
)LUA");
  EXPECT_EQ(out,
            "c.ANSIFont.Face=変更しない:string c.ANSIFont.Style=変更しない:string c.Adjustment=2:integer "
            "c.AsideDot=1:integer c.BaseShift.Flag=0:integer c.BaseShift.Value.ABS=0:integer "
            "c.BaseShift.Value.REL=0:integer c.BaseShift.Value.UNT=4:integer c.CharBorder=1:integer "
            "c.CharColor.Flag=true:boolean c.CharColor.Value=0:integer c.CharSize.Flag=0:integer "
            "c.CharSize.Value.ABS=3.7:float c.CharSize.Value.UNT=2:integer c.CharSpace.Flag=0:integer "
            "c.CharSpace.Value.ABS=0.3:float c.CharSpace.Value.REL=10:integer c.CharSpace.Value.UNT=4:integer "
            "c.DecoColor.Flag=true:boolean c.DecoColor.Value=0:integer c.JapaneseFont.Face=変更しない:string "
            "c.JapaneseFont.Style=変更しない:string c.Mode=false:boolean c.Open=2:integer c.PATTERN=1:integer "
            "c.Ratio.Flag=0:integer c.Ratio.H=100:integer c.Ratio.V=100:integer c.Reverse=2:integer "
            "c.Rotate.Flag=0:integer c.Rotate.Value=90:integer c.Shadow=2:integer "
            "c.ShadowColor.Flag=true:boolean c.ShadowColor.Value=8421504:integer c.StrikeThrough=1:integer "
            "c.UnderLine=1:integer c.UpperLine=1:integer\n"
            "p.Alignment=1:integer p.BasePosition=1:integer p.ChainedLine=2:integer p.CharSize.Flag=0:integer "
            "p.CharSize.Value.ABS=3.7:float p.CharSize.Value.UNT=2:integer p.CommentLine=2:integer "
            "p.Content=1:integer p.Indent.1.ABS=7:integer p.Indent.1.REL=4:integer p.Indent.2.ABS=0:integer "
            "p.Indent.2.REL=0:integer p.Indent.3.ABS=0:integer p.Indent.3.REL=0:integer p.Indent.4.ABS=0:integer "
            "p.Indent.4.REL=0:integer p.Indent.Flag=0:integer p.Indent.UNT=4:integer p.LineEndType=1:integer "
            "p.LineLength.Flag=0:integer p.LineLength.Value=400:integer p.LineSpacing.Flag=0:integer "
            "p.LineSpacing.Value.ABS=8:integer p.LineSpacing.Value.REL=100:integer "
            "p.LineSpacing.Value.TYPE=1:integer p.LineSpacing.Value.UNT=0:integer p.ParaSpacing.1.ABS=0:integer "
            "p.ParaSpacing.1.REL=0:integer p.ParaSpacing.2.ABS=0:integer p.ParaSpacing.2.REL=0:integer "
            "p.ParaSpacing.Flag=0:integer p.ParaSpacing.UNT=4:integer p.Tab.Flag=0:integer "
            "p.Tab.Value.ABS=1:integer p.Tab.Value.REL=8:integer p.Tab.Value.UNT=4:integer\n"
            "true\ttrue\n"
            "true\n"
            "false\n"
            "false\n");
}

// Each decoration kind through its command with two ranges designated ahead
// and the values stored for it (the skip flag): exactly its attributes change
// on both ranges and nowhere else, or go again when the settings ask for the
// cancel; the statement recorded has the kind's number and elements.
TEST_F(ScriptFormatCommands, EachDecorationSetsOrTakesOffExactlyItsAttributesOnEveryRange) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえおかきく')
local cases = {
  {'UNDERLINE', 'Underline', {3, 255, true, false}, {'UnderLine', 'DecoColor'}},
  {'UPPERLINE', 'UpperLine', {2, nil, false, false}, {'UpperLine', 'DecoColor'}},
  {'STRIKETHROUGH', '取消Line', {4, 65280, false, false}, {'StrikeThrough', 'DecoColor'}},
  {'CHARBORDER', '文字囲', {5, nil, false, false}, {'CharBorder'}},
  {'XOVTLPATTERN', '塗潰し', {150, nil, false, false}, {'Pattern'}},
  {'XOVTLPATTERN', '塗潰し', {60, 255, true, false}, {'Pattern'}},
  {'ROTATEANGLE', '回転角', {90, 255, false, false}, {'RotateAngle', 'CharColor'}},
  {'XOVTLOPENFACE', '中抜き', {16711680, nil, false, false}, {'CharColor', 'OpenFaceEdge'}},
  {'XOVTLREVERSE', '反転', {nil, nil, false, false}, {'Reverse', 'CharColor'}},
  {'SHADOW', '影文字', {65280, nil, true, false}, {'Shadow', 'ShadowColor'}},
  {'CHARCOLOR', '文字色', {255, nil, false, false}, {'CharColor'}},
  {'ASIDEDOT', '傍点', {2, nil, false, false}, {'AsideDot'}},
  {'ASIDEDOT', '傍点', {3, nil, true, false}, {'AsideDot'}},
  {'XOVTLBOLD', '強調', {nil, nil, false}, {'Bold'}},
  {'ITALIC', '斜体', {nil, nil, false}, {'Italic'}},
  {'UNDERLINE', 'Underline', {3, 255, true, true}, {'UnderLine'}},
  {'XOVTLPATTERN', '塗潰し', {60, nil, false, true}, {'Pattern'}},
  {'ROTATEANGLE', '回転角', {90, 255, false, true}, {'RotateAngle', 'CharColor'}},
  {'SHADOW', '影文字', {65280, nil, false, true}, {'Shadow', 'ShadowColor'}},
  {'XOVTLREVERSE', '反転', {nil, nil, false, true}, {'Reverse'}},
  {'XOVTLBOLD', '強調', {nil, nil, true}, {'Bold'}},
  {'ITALIC', '斜体', {nil, nil, true}, {'Italic'}},
}
for _, c in ipairs(cases) do
  SETDIALOGDATA({c[2], c[3]})
  mark(2, 2, 6, 2)
  _G[c[1]]('飾り', 1)
  local t = {}
  for _, p in ipairs(c[4]) do t[#t + 1] = p .. '=' .. cols(p, 8) end
  out(c[1], table.concat(t, ' '), record(), Ranges.Count)
end
)LUA");
  EXPECT_EQ(out,
            "UNDERLINE\tUnderLine=0,3,3,0,0,3,3,0 DecoColor=0,255,255,0,0,255,255,0\tC828(3,R255G0B0,2)|\t0\n"
            "UPPERLINE\tUpperLine=0,2,2,0,0,2,2,0 DecoColor=0,255,255,0,0,255,255,0\tC614(2,[3]=1)|\t0\n"
            "STRIKETHROUGH\tStrikeThrough=0,4,4,0,0,4,4,0 DecoColor=0,65280,65280,0,0,65280,65280,0\tC1721(4,"
            "R0G255B0,1)|\t0\n"
            "CHARBORDER\tCharBorder=0,5,5,0,0,5,5,0\tC794(5,[3]=1)|\t0\n"
            "XOVTLPATTERN\tPattern=0,150,150,0,0,150,150,0\tC815(50,[3]=1)|\t0\n"
            "XOVTLPATTERN\tPattern=0,60,60,0,0,60,60,0\tC815(100,R255G0B0,2,60)|\t0\n"
            "ROTATEANGLE\tRotateAngle=0,90,90,0,0,90,90,0 CharColor=0,255,255,0,0,255,255,0\tC821(100,R255G0B0,1,"
            "90)|\t0\n"
            "XOVTLOPENFACE\tCharColor=0,16711680,16711680,0,0,16711680,16711680,0 OpenFaceEdge=0,20,20,0,0,20,20,"
            "0\tC813(R0G0B255,1)|\t0\n"
            "XOVTLREVERSE\tReverse=0,1,1,0,0,1,1,0 CharColor=0,16711680,16711680,0,0,16711680,16711680,"
            "0\tC819([2]=1)|\t0\n"
            "SHADOW\tShadow=0,1,1,0,0,1,1,0 ShadowColor=8421504,65280,65280,8421504,8421504,65280,65280,"
            "8421504\tC612(R0G255B0,2)|\t0\n"
            "CHARCOLOR\tCharColor=0,255,255,0,0,255,255,0\tC798(R255G0B0,1)|\t0\n"
            "ASIDEDOT\tAsideDot=0,2,2,0,0,2,2,0\tC606(2,[3]=1)|\t0\n"
            "ASIDEDOT\tAsideDot=0,0,0,0,0,0,0,0\tC606(0,[3]=2)|\t0\n"
            "XOVTLBOLD\tBold=0,1,1,0,0,1,1,0\tC792([2]=1)|\t0\n"
            "ITALIC\tItalic=0,1,1,0,0,1,1,0\tC823([2]=1)|\t0\n"
            "UNDERLINE\tUnderLine=0,0,0,0,0,0,0,0\tC828([3]=0)|\t0\n"
            "XOVTLPATTERN\tPattern=0,0,0,0,0,0,0,0\tC815([3]=0)|\t0\n"
            "ROTATEANGLE\tRotateAngle=0,0,0,0,0,0,0,0 CharColor=0,0,0,0,0,0,0,0\tC821([3]=0)|\t0\n"
            "SHADOW\tShadow=0,0,0,0,0,0,0,0 ShadowColor=8421504,8421504,8421504,8421504,8421504,8421504,8421504,"
            "8421504\tC612(R0G255B0,0)|\t0\n"
            "XOVTLREVERSE\tReverse=0,0,0,0,0,0,0,0\tC819([2]=0)|\t0\n"
            "XOVTLBOLD\tBold=0,0,0,0,0,0,0,0\tC792([2]=0)|\t0\n"
            "ITALIC\tItalic=0,0,0,0,0,0,0,0\tC823([2]=0)|\t0\n");
}

// The font and size kinds with a range designated ahead and their stored
// values: the Japanese font fills all four font slots, all fonts the first
// two with the Japanese and the last two with the Roman one, "和文ﾌｫﾝﾄ" the
// Roman ones with the Japanese font; sizes are recorded in points with one
// decimal; the cancel flags take the attributes off.
TEST_F(ScriptFormatCommands, TheFontAndSizeKindsSetTheirSlotsAndRecordTheirStatements) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいabcうえ')
local cases = {
  {'ALLFNT', '属性06', {'ＭＳ ゴシック', '標準', 'Arial', '標準', false}, 'FontName'},
  {'ROMANFNT', '属性06', {'ＭＳ 明朝', '標準', '和文ﾌｫﾝﾄ', '', false}, 'FontName'},
  {'JAPANFNT', '属性06', {'ＭＳ ゴシック', '標準', 'Arial', '標準', false}, 'FontName'},
  {'ALLFNT', '属性06', {'ＭＳ 明朝', '標準', '和文ﾌｫﾝﾄ', '', false}, 'FontName'},
  {'JAPANFNT', '属性06', {'ＭＳ ゴシック', '標準', 'Arial', '標準', true}, 'FontName'},
  {'FREESIZE', '属性07', {7.0, nil, true, false}, 'CharSize'},
  {'FREESIZE', '属性07', {25.4 / 72 * 12, nil, false, false}, 'CharSize'},
  {'FREESIZE', '属性07', {5.5, nil, false, false}, 'CharSize'},
  {'FREESIZE', '属性07', {5.5, nil, false, true}, 'CharSize'},
  {'CHARRATIO', '属性08', {50, 200, true, false}, 'CharVRatio'},
  {'CHARRATIO', '属性08', {50, 200, false, true}, 'CharHRatio'},
}
for _, c in ipairs(cases) do
  SETDIALOGDATA({c[2], c[3]})
  mark(2, 3)
  _G[c[1]]('書体', 1)
  out(c[1], cols(c[4], 6), record(), Ranges.Count)
end
)LUA");
  EXPECT_EQ(out,
            "ALLFNT\tＭＳ 明朝,ＭＳ ゴシック,Arial,Arial,Times New Roman,ＭＳ 明朝\tC1668(ＭＳ ゴシック,標準,Arial,標準)|\t0\n"
            "ROMANFNT\tＭＳ 明朝,ＭＳ ゴシック,ＭＳ 明朝,ＭＳ 明朝,Times New Roman,ＭＳ 明朝\tC1668([3]=10)|\t0\n"
            "JAPANFNT\tＭＳ 明朝,ＭＳ ゴシック,ＭＳ ゴシック,ＭＳ ゴシック,Times New Roman,ＭＳ 明朝\tC1668(ＭＳ ゴシック,標準)|\t0\n"
            "ALLFNT\tＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,Times New Roman,ＭＳ 明朝\tC1668(ＭＳ 明朝,標準,10)|\t0\n"
            "JAPANFNT\tＭＳ 明朝,ＭＳ 明朝,Times New Roman,Times New Roman,Times New Roman,ＭＳ 明朝\tC675(True)|\t0\n"
            "FREESIZE\t3.7,7.0,7.0,7.0,3.7,3.7\tC676([5]=19.8,[8]=1)|\t0\n"
            "FREESIZE\t3.7,4.23,4.23,4.23,3.7,3.7\tC676([5]=12.0,[8]=0)|\t0\n"
            "FREESIZE\t3.7,5.5,5.5,5.5,3.7,3.7\tC676([5]=15.6,[8]=0)|\t0\n"
            "FREESIZE\t3.7,3.7,3.7,3.7,3.7,3.7\tC675([2]=True)|\t0\n"
            "CHARRATIO\t100,50,50,50,100,100\tC676([6]=50,200,1)|\t0\n"
            "CHARRATIO\t100,100,100,100,100,100\tC675([3]=True,True)|\t0\n");
}

// A decoration designated over forty lines of a text of 30,000 characters
// on every kind of page: the underline and its colour are on exactly the
// designated characters in the saved file read back.
class ScriptLongDecoration : public ScriptFormatCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongDecoration, ADesignatedDecorationReadsBackFromTheSavedFile) {
  const std::string out = RunFormat(std::string(GetParam()) + R"LUA(
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
SETDIALOGDATA({'Underline', {3, 255, false, false}})
function LongEnd() cur:Down(39); cur:Right(2); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'LongEnd')
UNDERLINE('下線', 0)
out(record(), WorkPlace:PendingAnswers())
local path = FOLDER .. '/long.omd'
out(doc:SaveAs(path), doc:Load(path))
local function over(row, col, down, right)
  at(row, col); cur.OnSelectRange = 1; cur:Down(down); cur:Right(right); cur.OnSelectRange = 0
  local s = Ranges:Add().CharStyle
  local v = s.UnderLine .. '/' .. s.DecoColor
  Ranges:Release(2)
  return v
end
out(over(1, 1, 0, 1), over(1, 2, 0, 1), over(1, 2, 39, 0), over(1, 2, 39, 2), over(1, 2, 39, 3))
local t2 = text()
out(#t2 == 500 * 60 * 3 + 499)
)LUA");
  EXPECT_EQ(out,
            "C1699(1)|C1137()|C1135(1,1)|C828(3,R255G0B0,1)|\t0\n"
            "0\t0\n"
            "0/0\t3/255\t3/255\t3/255\t0/0\n"
            "true\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongDecoration, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

// Without ranges the status bar shows, while the user designates, what the
// stored values will do: the line, pattern, shading, angle or mark, the
// colour or that it stays, and add, overwrite or cancel; the command's end
// hides the display again. Bold has none.
TEST_F(ScriptFormatCommands, TheDesignationDisplayShowsWhatTheStoredValuesWillDo) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
local cases = {
  {'UNDERLINE', 'Underline', {0, nil, false, false}},
  {'UNDERLINE', 'Underline', {5, 255, true, false}},
  {'UNDERLINE', 'Underline', {0, 255, false, false}},
  {'UPPERLINE', 'UpperLine', {3, nil, false, true}},
  {'XOVTLPATTERN', '塗潰し', {103, nil, false, false}},
  {'XOVTLPATTERN', '塗潰し', {50, 255, true, false}},
  {'XOVTLPATTERN', '塗潰し', {0, 65280, false, false}},
  {'CHARCOLOR', '文字色', {255, nil, false, false}},
  {'SHADOW', '影文字', {nil, nil, true, false}},
  {'ROTATEANGLE', '回転角', {45, nil, true, true}},
  {'ASIDEDOT', '傍点', {1, nil, false, false}},
  {'ASIDEDOT', '傍点', {2, nil, true, false}},
  {'ASIDEDOT', '傍点', {3, nil, false, false}},
  {'XOVTLBOLD', '強調', {nil, nil, false}},
}
for _, c in ipairs(cases) do
  SETDIALOGDATA({c[2], c[3]})
  function Look() out(c[1], shown(journal())) end
  at(1, 1); WorkPlace:QueueAnswer('Look', 'Cancel')
  journal()
  _G[c[1]]('飾り', 0)
  out('', hidden(journal()), cols('UnderLine', 2))
end
)LUA");
  EXPECT_EQ(out,
            "UNDERLINE\tFUNC2_2.Caption=追加;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1,FUNC2_COL,LINE\t0,0\n"
            "UNDERLINE\tLINE.Control.LineStyle=5;LINE.Control.PatternType=5;LINE.Ambient=False;"
            "LINE.Control.COLOR=255;LINE.Visible=True;FUNC2_2.Caption=上書;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1,FUNC2_COL,LINE\t0,0\n"
            "UNDERLINE\tFUNC2_COL.Caption=色;FUNC2_COL.Ambient=False;FUNC2_COL.ForeColor=255;"
            "FUNC2_COL.Visible=True;FUNC2_2.Caption=追加;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1,FUNC2_COL,LINE\t0,0\n"
            "UPPERLINE\tLINE.Control.LineStyle=3;LINE.Control.PatternType=3;LINE.Ambient=True;LINE.Visible=True;"
            "FUNC2_1.Caption=色不変;FUNC2_1.Visible=True;FUNC2_2.Caption=解除;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1,FUNC2_COL,LINE\t0,0\n"
            "XOVTLPATTERN\tPATTERN.Control.LineStyle=3;PATTERN.Control.PatternType=3;PATTERN.Ambient=True;"
            "PATTERN.Visible=True;FUNC2_2.Caption=色不変;FUNC2_2.Visible=True;FUNC2_3.Caption=追加;"
            "FUNC2_3.Visible=True\n"
            "\tFUNC2_3,FUNC2_2,FUNC2_1,FUNC2_COL,PATTERN\t0,0\n"
            "XOVTLPATTERN\tFUNC2_COL.Caption=50%;FUNC2_COL.Ambient=False;FUNC2_COL.ForeColor=255;"
            "FUNC2_COL.Visible=True;FUNC2_3.Caption=上書;FUNC2_3.Visible=True\n"
            "\tFUNC2_3,FUNC2_2,FUNC2_1,FUNC2_COL,PATTERN\t0,0\n"
            "XOVTLPATTERN\tFUNC2_COL.Caption=色;FUNC2_COL.Ambient=False;FUNC2_COL.ForeColor=65280;"
            "FUNC2_COL.Visible=True;FUNC2_3.Caption=追加;FUNC2_3.Visible=True\n"
            "\tFUNC2_3,FUNC2_2,FUNC2_1,FUNC2_COL,PATTERN\t0,0\n"
            "CHARCOLOR\tFUNC2_COL.Caption=色;FUNC2_COL.Ambient=False;FUNC2_COL.ForeColor=255;"
            "FUNC2_COL.Visible=True;FUNC2_1.Caption=追加;FUNC2_1.Visible=True\n"
            "\tFUNC2_1,FUNC2_COL\t0,0\n"
            "SHADOW\tFUNC2_COL.Caption=色不変;FUNC2_COL.Ambient=True;FUNC2_COL.Visible=True;FUNC2_1.Caption=上書;"
            "FUNC2_1.Visible=True\n"
            "\tFUNC2_1,FUNC2_COL\t0,0\n"
            "ROTATEANGLE\tFUNC2_COL.Caption=45;FUNC2_COL.Ambient=True;FUNC2_COL.Visible=True;FUNC2_1.Caption=色不変;"
            "FUNC2_1.Visible=True;FUNC2_2.Caption=解除;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1,FUNC2_COL\t0,0\n"
            "ASIDEDOT\tFUNC2_1.Caption=、;FUNC2_1.Visible=True;FUNC2_2.Caption=追加;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1\t0,0\n"
            "ASIDEDOT\tFUNC2_1.Caption=・;FUNC2_1.Visible=True;FUNC2_2.Caption=上書;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1\t0,0\n"
            "ASIDEDOT\tFUNC2_1.Caption= ;FUNC2_1.Visible=True;FUNC2_2.Caption=追加;FUNC2_2.Visible=True\n"
            "\tFUNC2_2,FUNC2_1\t0,0\n"
            "XOVTLBOLD\t\n"
            "\t\t0,0\n");
}

// Without ranges no dialog opens: the designation runs in key mode 540, F10
// opens the decoration's dialog through its opener (the dialog's name is not
// the data's) and the display follows the values just stored, which are the
// ones applied; normal editing's key mode comes back with the designation's
// end (1001 in the key-operation style 2 these scripts set). Each kind
// offers the unit it ended in last, 1 at first.
TEST_F(ScriptFormatCommands, WithoutRangesF10OpensTheDialogAndEachKindKeepsItsUnit) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
dialogs({})
STORE['Undrline'] = function() SETDIALOGDATA({'Underline', {7, nil, true, false}}) end
SETDIALOGDATA({'Underline', {3, 255, false, false}})
function F10() out('keys', Keys.Mode, doc.UnitRange, opened()); journal(); FUNCTIONNAMECALL(); out('f10', opened(), shown(journal())) end
function Unit2() RANGEFUNC_LINE(); Start() end
at(1, 2); WorkPlace:QueueAnswer('F10', 'Start', 'End')
UNDERLINE('下線', 0)
out(cols('UnderLine', 6), record(), opened(), Keys.Mode)
function Unit() out('unit', doc.UnitRange) end
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Unit2', 'Cancel')
UNDERLINE('下線', 0)
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
UNDERLINE('下線', 0)
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
STRIKETHROUGH('取消線', 0)
out(WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "keys\t540\t1\t\n"
            "f10\tUndrline:0\tLINE.Control.LineStyle=7;LINE.Control.PatternType=7;LINE.Ambient=False;"
            "LINE.Control.COLOR=255;LINE.Visible=True;FUNC2_2.Caption=上書;FUNC2_2.Visible=True\n"
            "0,0,7,7,7,0\tC1699(1)|C1137()|C1135(1,1)|C828(7,R255G0B0,2)|\t\t1001\n"
            "unit\t1\n"
            "unit\t2\n"
            "unit\t1\n"
            "0\n");
}

// A designation ended with the Del key at the end point takes the
// decoration off instead of setting it: bold through element 3 of its
// settings, the underline through element 4.
TEST_F(ScriptFormatCommands, TheDelKeyAtTheEndPointTakesTheDecorationOff) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
mark(1, 8)
Ranges:Item(1).CharStyle:SetCharAttribute(nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, 3)
Ranges:Item(1).CharStyle.Bold = true
Ranges:Release(2)
SETDIALOGDATA({'強調', {nil, nil, false}})
SETDIALOGDATA({'Underline', {5, nil, false, false}})
function DelEnd() cur:Right(3); NOTICERANGESTATUSCHANGED(5) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'DelEnd')
XOVTLBOLD('強調', 0)
out(cols('Bold', 8), cols('UnderLine', 8), record())
at(1, 4); WorkPlace:QueueAnswer('Start', 'DelEnd')
UNDERLINE('下線', 0)
out(cols('Bold', 8), cols('UnderLine', 8), record(), GETDIALOGDATA({'Underline'})[2][4])
)LUA");
  // The settings stored for the dialog keep their cancel flag off.
  EXPECT_EQ(out,
            "1,0,0,0,1,1,1,1\t3,3,3,3,3,3,3,3\tC1699(1)|C1137()|C1135(1,0)|C792([2]=0)|\n"
            "1,0,0,0,1,1,1,1\t3,3,3,3,0,0,0,3\tC1699(1)|C1137()|C1135(1,0)|C828([3]=0)|\t0\n");
}

// With ranges the dialog comes first, the window in neutral mode while it
// is open: confirmed, the decoration goes on and the repeat command is the
// kind's; cancelled, nothing changes and the repeat command is emptied; any
// other answer changes nothing either. Every way gives the ranges back and
// closes the undo group, so that the next edit is undone alone.
TEST_F(ScriptFormatCommands, WithRangesTheDialogDecidesAndEveryAnswerGivesTheRangesBack) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
dialogs({0, 0, 1, 2})
local kind = 3
STORE['Undrline'] = function() SETDIALOGDATA({'Underline', {kind, nil, false, false}}) end
local function repeatOf(name) local r = __GETREPEATCOMMAND(); return r[name] and r[name][1] or '-' end
for _, answer in ipairs({0, 0, 1, 2}) do
  kind = kind + 1
  mark(2, 2)
  UNDERLINE('下線', 0)
  out(answer, opened(), Window.NeutralMode, cols('UnderLine', 4), repeatOf('下線'), Ranges.Count, record())
  at(1, 11); doc.Edit:Insert('さ'); doc.Edit:Insert('し')
  doc:Undo()
  out(text())
  doc:Undo()
end
)LUA");
  EXPECT_EQ(out,
            "0\tUndrline:1\t0\t0,4,4,0\tUnderLine\t0\tC828(4,[3]=1)|\n"
            "あいうえおかきくけこさ\n"
            "0\tUndrline:1\t0\t0,5,5,0\tUnderLine\t0\tC828(5,[3]=1)|\n"
            "あいうえおかきくけこさ\n"
            "1\tUndrline:1\t0\t0,5,5,0\t-\t0\t\n"
            "あいうえおかきくけこさ\n"
            "2\tUndrline:1\t0\t0,5,5,0\t-\t0\t\n"
            "あいうえおかきくけこさ\n");
}

// A failure while the user designates: the display goes, the ranges go and
// the undo group closes, and the window is back in its normal mode.
TEST_F(ScriptFormatCommands, AFailureDuringTheDesignationTakesTheDisplayDownAndGivesTheRangesBack) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
SETDIALOGDATA({'Underline', {3, 255, false, false}})
function Fails() error('no answer') end
at(1, 1); WorkPlace:QueueAnswer('Start', 'Continue', 'Fails')
journal()
UNDERLINE('下線', 0)
out(hidden(journal()), ranges(), GETTOLVFUNCTIONMODE(), Window.NeutralMode, Keys.Mode, cols('UnderLine', 4), record())
at(1, 11); doc.Edit:Insert('さ'); doc.Edit:Insert('し')
doc:Undo()
out(text())
)LUA");
  EXPECT_EQ(out,
            "FUNC2_2,FUNC2_1,FUNC2_COL,LINE,FUNC2_2,FUNC2_1,FUNC2_COL,LINE\t0:\t1\t0\t1001\t0,0,0,0\tC1699(1)|C1137()|"
            "C1135(2,1)|\n"
            "あいうえおかきくけこさ\n");
}

// A failure inside a callback (here the engine's rounding of the recorded
// size) ends it without a change or a statement and without passing the
// failure to the macro; the ranges go and the wait guidance ends.
TEST_F(ScriptFormatCommands, AFailingCallbackChangesNothingAndTheCommandEndsNormally) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいうえお')
SETDIALOGDATA({'属性07', {7.0, nil, false, false}})
function Round() error('no rounding') end
mark(2, 2)
journal()
out(err(FREESIZE, 'サイズ', 1))
local j = journal()
out(cols('CharSize', 4), record(), Ranges.Count, j:find('Guidance2%.Visible=False') ~= nil)
)LUA");
  EXPECT_EQ(out, "ok nil\n3.7,3.7,3.7,3.7\t\t0\ttrue\n");
}

// The decoration cancel takes off every decoration and keeps the size,
// ratios, spacing, shift, fonts, italic, bold and base position; the font
// cancel takes off the font, italic and bold alone; both read back from the
// saved file. Each remembers its own unit.
TEST_F(ScriptFormatCommands, TheCancelsTakeOffTheirAttributesAloneAndRememberTheirOwnUnits) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいabcうえ'); doc.Edit:InsertReturn(); doc.Edit:Insert('あいabcうえ')
local props = {'CharSize', 'CharVRatio', 'CharHRatio', 'RelCharSpace', 'RelBaseShift', 'FontName', 'Italic', 'Bold',
  'UnderLine', 'UpperLine', 'StrikeThrough', 'CharBorder', 'Pattern', 'CharColor', 'DecoColor', 'RotateAngle',
  'AsideDot', 'Reverse', 'OpenFaceEdge', 'Shadow', 'ShadowColor'}
local row = 1
local function select(c, n) at(row, c); cur.OnSelectRange = 1; cur:Right(n); cur.OnSelectRange = 0; return Ranges:Add() end
local function dress()
  select(2, 3)
  Ranges:Item(1).CharStyle:SetCharAttribute(5, nil, 50, 200, nil, 20, nil, 10, 'ＭＳ ゴシック,標準', 'ＭＳ ゴシック,標準',
    'Arial,標準', 'Arial,標準', 3, 2, 1, 4, 150, 255, 65280, 90, 1, true, 20, 16, 1, 255, nil, nil, false, true, true, 2)
  Ranges:Release(2)
end
local function state(c)
  local t = {}
  for _, p in ipairs(props) do
    t[#t + 1] = p .. '=' .. tostring(select(c, 1).CharStyle[p])
    Ranges:Release(2)
  end
  local values, states = ByRef(), ByRef()
  select(c, 1).CharStyle:GetCharAttribute(values, states)
  Ranges:Release(2)
  t[#t + 1] = 'BasePosition=' .. tostring(values.Value.BasePosition)
  return table.concat(t, ' ')
end
local path = FOLDER .. '/cancel.omd'
for _, command in ipairs({'DECODEL', 'DELFNT'}) do
  dress()
  out(command, 'before', state(3))
  select(2, 3)
  _G[command]('解除')
  out(record(), Ranges.Count)
  out(doc:SaveAs(path), doc:Load(path))
  out(command, 'after', state(3))
  out(command, 'outside', state(1))
  row = 2
end
function Unit() out('unit', doc.UnitRange) end
function Unit5() RANGEFUNC_BLOCK(); Cancel() end
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Unit5')
DECODEL('解除')
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
DELFNT('解除')
at(1, 1); WorkPlace:QueueAnswer('Unit', 'Cancel')
DECODEL('解除')
out(WorkPlace:PendingAnswers(), record())
)LUA");
  EXPECT_EQ(out,
            "DECODEL\tbefore\tCharSize=5.0 CharVRatio=50 CharHRatio=200 RelCharSpace=20 RelBaseShift=10 "
            "FontName=Arial Italic=1 Bold=1 UnderLine=3 UpperLine=2 StrikeThrough=1 CharBorder=4 Pattern=150 "
            "CharColor=255 DecoColor=65280 RotateAngle=90 AsideDot=1 Reverse=1 OpenFaceEdge=20 Shadow=1 "
            "ShadowColor=255 BasePosition=2\n"
            "C675(False,False,False,False,True,True,True,True,True,True,True,True,True,True,True,True,False,"
            "False,False,False)|\t0\n"
            "0\t0\n"
            "DECODEL\tafter\tCharSize=5.0 CharVRatio=50 CharHRatio=200 RelCharSpace=20 RelBaseShift=10 "
            "FontName=Arial Italic=1 Bold=1 UnderLine=0 UpperLine=0 StrikeThrough=0 CharBorder=0 Pattern=0 "
            "CharColor=0 DecoColor=0 RotateAngle=0 AsideDot=0 Reverse=0 OpenFaceEdge=0 Shadow=0 "
            "ShadowColor=8421504 BasePosition=2\n"
            "DECODEL\toutside\tCharSize=3.7 CharVRatio=100 CharHRatio=100 RelCharSpace=1 RelBaseShift=0 "
            "FontName=ＭＳ 明朝 Italic=0 Bold=0 UnderLine=0 UpperLine=0 StrikeThrough=0 CharBorder=0 Pattern=0 "
            "CharColor=0 DecoColor=0 RotateAngle=0 AsideDot=0 Reverse=0 OpenFaceEdge=0 Shadow=0 "
            "ShadowColor=8421504 BasePosition=0\n"
            "DELFNT\tbefore\tCharSize=5.0 CharVRatio=50 CharHRatio=200 RelCharSpace=20 RelBaseShift=10 "
            "FontName=Arial Italic=1 Bold=1 UnderLine=3 UpperLine=2 StrikeThrough=1 CharBorder=4 Pattern=150 "
            "CharColor=255 DecoColor=65280 RotateAngle=90 AsideDot=1 Reverse=1 OpenFaceEdge=20 Shadow=1 "
            "ShadowColor=255 BasePosition=2\n"
            "C847()|\t0\n"
            "0\t0\n"
            "DELFNT\tafter\tCharSize=5.0 CharVRatio=50 CharHRatio=200 RelCharSpace=20 RelBaseShift=10 "
            "FontName=Times New Roman Italic=0 Bold=0 UnderLine=3 UpperLine=2 StrikeThrough=1 CharBorder=4 "
            "Pattern=150 CharColor=255 DecoColor=65280 RotateAngle=90 AsideDot=1 Reverse=1 OpenFaceEdge=20 "
            "Shadow=1 ShadowColor=255 BasePosition=2\n"
            "DELFNT\toutside\tCharSize=3.7 CharVRatio=100 CharHRatio=100 RelCharSpace=1 RelBaseShift=0 "
            "FontName=ＭＳ 明朝 Italic=0 Bold=0 UnderLine=0 UpperLine=0 StrikeThrough=0 CharBorder=0 Pattern=0 "
            "CharColor=0 DecoColor=0 RotateAngle=0 AsideDot=0 Reverse=0 OpenFaceEdge=0 Shadow=0 "
            "ShadowColor=8421504 BasePosition=0\n"
            "unit\t1\n"
            "unit\t1\n"
            "unit\t5\n"
            "0\tC1699(1)|C1133(5)|C22()|C1699(1)|C22()|C1699(5)|C22()|\n");
}

// The font commands show their dialog first also without ranges, then ask
// for the ranges; the Japanese and Roman fonts show their own dialogs and
// apply what the all-fonts dialog stored. A cancelled dialog ends the
// command before any designation; the skip flag designates at once with the
// stored values; the Del key at the end point takes the attribute off.
TEST_F(ScriptFormatCommands, TheFontDialogsComeFirstAndTheFontKindsApplyTheAllFontsValues) {
  const std::string out = RunFormat(R"LUA(
doc.Edit:Insert('あいabcうえ')
SETDIALOGDATA({'属性06', {'ＭＳ 明朝', '標準', 'Century', '標準', false}})
dialogs({0, 0, 1, 0, 2})
STORE['属性03'] = function() SETDIALOGDATA({'属性06', {'ＭＳ ゴシック', '標準', 'Arial', '標準', false}}) end
STORE['属性04'] = function() SETDIALOGDATA({'属性06', {'ＭＳ 明朝', '標準', 'Arial', '標準', false}}) end
function Look() out('during', Window.NeutralMode, opened(), Keys.Mode); Start() end
at(1, 1); WorkPlace:QueueAnswer('Look', 'End')
JAPANFNT('和文', 0)
out(cols('FontName', 6), record(), Window.NeutralMode)
at(1, 3); WorkPlace:QueueAnswer('Look', 'End')
ROMANFNT('欧文', 0)
out(cols('FontName', 6), record())
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
FREESIZE('サイズ', 0)
out(opened(), WorkPlace:PendingAnswers(), cols('CharSize', 6), record(), __GETREPEATCOMMAND()['サイズ'] == nil)
drain()
SETDIALOGDATA({'属性07', {7.0, nil, false, false}})
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
FREESIZE('サイズ', 1)
out(opened(), cols('CharSize', 6), record())
function DelEnd() cur:Right(3); NOTICERANGESTATUSCHANGED(5) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'DelEnd')
FREESIZE('サイズ', 1)
out(cols('CharSize', 6), record())
at(1, 1); WorkPlace:QueueAnswer('Start', 'DelEnd')
ALLFNT('全部', 0)
out(opened(), cols('FontName', 6), record())
mark(2, 2)
CHARRATIO('比率', 0)
out(opened(), Ranges.Count, cols('CharVRatio', 4), record(), Window.NeutralMode)
)LUA");
  EXPECT_EQ(out,
            "during\t1\t属性03:1\t540\n"
            "ＭＳ 明朝,ＭＳ ゴシック,ＭＳ ゴシック,ＭＳ ゴシック,Times New Roman,ＭＳ 明朝\tC1699(1)|C1137()|C1135(1,1)|C1668(ＭＳ ゴシック,標準)|\t0\n"
            "during\t1\t属性04:1\t540\n"
            "ＭＳ 明朝,ＭＳ ゴシック,ＭＳ ゴシック,Arial,Arial,ＭＳ 明朝\tC1699(1)|C1137()|C1135(1,1)|C1668([3]=Arial,標準)|\n"
            "属性07:1\t2\t3.7,3.7,3.7,3.7,3.7,3.7\t\ttrue\n"
            "\t3.7,7.0,7.0,7.0,3.7,3.7\tC1699(1)|C1137()|C1135(1,1)|C676([5]=19.8,[8]=0)|\n"
            "3.7,3.7,3.7,3.7,3.7,3.7\tC1699(1)|C1137()|C1135(1,0)|C675([2]=True)|\n"
            "属性06:1\tＭＳ 明朝,ＭＳ 明朝,Times New Roman,Times New Roman,Arial,ＭＳ 明朝\tC1699(1)|C1137()|C1135(1,0)|"
            "C675(True)|\n"
            "属性08:1\t0\t100,100,100,100\t\t0\n");
}

}  // namespace
}  // namespace mavo::host
