// The named style formats as the commands change them: one format copied
// into another item by item, a format set from the detail dialog's numbered
// values (and recorded as the dialog's statement), and a format given by name
// to the designated ranges; read back by name and from the saved file.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatTest;

// ITEMS: SetStyleItem's parameters with the property each reads back as and
// the detail dialog's key that holds it, written out here from the dialog's
// layout. set(f, given): SetStyleItem by parameter name. props(f): every
// property that holds a value, "name=value" joined by ' '. units(f): the
// format's Unit list in its order.
constexpr char kStyleHelpers[] = R"LUA(
ITEMS = {
  {'Size', 'CharSize', 1}, {'Adjustment', 'CharAdjustment', 3}, {'VRatio', 'CharVRatio', 4},
  {'HRatio', 'CharHRatio', 5}, {'AbsCharSpace', 'AbsCharSpace', 6}, {'RelCharSpace', 'RelCharSpace', 7},
  {'AbsBaseShift', 'AbsBaseShift', 9}, {'RelBaseShift', 'RelBaseShift', 10},
  {'JapaneseFont', 'JapaneseFontName', 12}, {'KanaFont', 'KanaFontName', 13},
  {'RomanFont', 'RomanFontName', 14}, {'NumericFont', 'NumericFontName', 15},
  {'UnderLine', 'UnderLine', 16}, {'UpperLine', 'UpperLine', 18}, {'StrikeThrough', 'StrikeThrough', 17},
  {'CharBorder', 'CharBorder', 19}, {'Pattern', 'Pattern', 20}, {'CharColor', 'CharColor', 21},
  {'DecoColor', 'DecoColor', 23}, {'Rotate', 'RotateAngle', 24}, {'AsideDot', 'AsideDot', 25},
  {'Reverse', 'Reverse', 26}, {'OpenFaceEdge', 'OpenFaceEdge', 27}, {'OpenFacePattern', 'OpenFacePattern', 28},
  {'Shadow', 'Shadow', 29}, {'ShadowColor', 'ShadowColor', 22}, {'Alignment', 'Alignment', 30},
  {'LineEndType', 'LineEndType', 31}, {'AbsIndentHead', 'AbsIndentHead', 32}, {'AbsIndentEnd', 'AbsIndentEnd', 33},
  {'AbsIndentHeadShift', 'AbsIndentHeadShift', 34}, {'AbsIndentEndShift', 'AbsIndentEndShift', 35},
  {'RelIndentHead', 'RelIndentHead', 36}, {'RelIndentEnd', 'RelIndentEnd', 37},
  {'RelIndentHeadShift', 'RelIndentHeadShift', 38}, {'RelIndentEndShirt', 'RelIndentEndShift', 39},
  {'LineSpacingType', 'LineSpacingType', 41}, {'AbsLineSpacing', 'AbsLineSpacing', 42},
  {'RelLineSpacing', 'RelLineSpacing', 43}, {'AbsParaTopSpace', 'AbsParaTopSpace', 44},
  {'AbsParaBottomSpace', 'AbsParaBottomSpace', 45}, {'RelParaTopSpace', 'RelParaTopSpace', 46},
  {'RelParaBottomSpace', 'RelParaBottomSpace', 47}, {'BasePosition', 'BasePosition', 49},
  {'ContentLine', 'ContentLine', 50}, {'ChainedLine', 'ChainedLine', 51}, {'CommentLine', 'CommentLine', 52},
  {'LineLength', 'LineLength', 53}, {'AbsFreeTab', 'AbsFreeTab', 54}, {'RelFreeTab', 'RelFreeTab', 55},
  {'RankLevel', 'RankLevel', 59},
}
UNITS = {'CharSize', 'CharSpace', 'BaseShift', 'Indent', 'LineSpacing', 'ParaSpace', 'Tab'}
function set(f, given)
  local a = {}
  for i, row in ipairs(ITEMS) do a[i] = given[row[1]] end
  return f:SetStyleItem(table.unpack(a, 1, #ITEMS))
end
local function show(v)
  if type(v) ~= 'table' then return tostring(v) end
  local t = {}
  for _, x in ipairs(v) do t[#t + 1] = tostring(x) end
  return '{' .. table.concat(t, ',') .. '}'
end
function props(f)
  local t = {}
  for _, row in ipairs(ITEMS) do
    local v = f[row[2]]
    if v ~= nil then t[#t + 1] = row[2] .. '=' .. show(v) end
  end
  return table.concat(t, ' ')
end
function units(f)
  local u, t = f.Unit, {}
  if u == nil then return 'nil' end
  for _, n in ipairs(UNITS) do t[#t + 1] = tostring(u[n]) end
  return table.concat(t, ',')
end
SF = doc.StyleFormats
-- A paragraph format whose items all differ where two could be swapped.
GIVEN = {Size = 4.5, Adjustment = 2, VRatio = 80, HRatio = 120, RelCharSpace = 10, RelBaseShift = 5,
  JapaneseFont = 'IPA明朝', RomanFont = 'IPAゴシック', UnderLine = 3, UpperLine = 2, StrikeThrough = 4,
  CharBorder = 5, Pattern = 60, CharColor = 255, DecoColor = 65280, Rotate = 90, AsideDot = 2, Reverse = 1,
  Shadow = 1, ShadowColor = 16711680, Alignment = 2, LineEndType = 1, AbsIndentHead = 10, AbsIndentEnd = 3,
  AbsIndentEndShift = 1, LineSpacingType = 2, RelLineSpacing = 150, AbsParaTopSpace = 2, RelParaBottomSpace = 3,
  BasePosition = 1, ContentLine = 1, ChainedLine = 1, CommentLine = 1, AbsFreeTab = {10, 20.5}, RankLevel = 3}
)LUA";

class ScriptStyleFormatCommands : public ScriptFormatTest {
 protected:
  std::string RunStyles(const std::string& body) { return RunFormat(std::string(kStyleHelpers) + body); }
};

// Every item the source holds reaches the target, and the source's units
// after them; a target that refuses the items answers its code and keeps
// its units.
TEST_F(ScriptStyleFormatCommands, CopyTakesEveryItemAndTheUnitsIntoTheTarget) {
  const std::string out = RunStyles(R"LUA(
SF:Add('元', 2); SF:Add('先', 2); SF:Add('消', 2)
local src, dst = SF:Item('元'), SF:Item('先')
out(set(src, GIVEN))
src.Unit = {CharSize = 1, CharSpace = 4, BaseShift = 1, Indent = 1, LineSpacing = 1, ParaSpace = 4, Tab = 1}
out(units(dst), props(dst))
out(COPYCHARPARASTYLE(src, dst))
out(props(src))
out(props(dst) == props(src), units(src), units(dst))
local gone = SF:Item('消')
out(set(gone, {Size = 3}), units(gone))
gone:Delete()
out(string.format('%08X', COPYCHARPARASTYLE(src, gone)), units(gone), props(gone))
local path = FOLDER .. '/styles.omd'
out(doc:SaveAs(path), doc:Load(path))
local again = doc.StyleFormats:Item('先')
out(props(again) == props(src), units(again))
)LUA");
  EXPECT_EQ(out,
            "0\n"
            "2,4,4,4,0,4,4\t\n"
            "0\n"
            "CharSize=4.5 CharAdjustment=1 CharVRatio=80 CharHRatio=120 RelCharSpace=10 RelBaseShift=5 "
            "JapaneseFontName=IPA明朝 RomanFontName=IPAゴシック UnderLine=3 UpperLine=2 StrikeThrough=4 CharBorder=5 "
            "Pattern=60 CharColor=255 DecoColor=65280 RotateAngle=90 AsideDot=2 Reverse=1 Shadow=1 ShadowColor=16711680 "
            "Alignment=2 LineEndType=1 AbsIndentHead=10.0 AbsIndentEnd=3.0 AbsIndentEndShift=1.0 LineSpacingType=2 "
            "AbsParaTopSpace=2.0 RelParaBottomSpace=3 BasePosition=1 ContentLine=1 ChainedLine=1 CommentLine=1 "
            "AbsFreeTab={10.0,20.5} RankLevel=3\n"
            "true\t1,4,1,1,1,4,1\t1,4,1,1,1,4,1\n"
            "0\t2,4,4,4,0,4,4\n"
            "0101000A\t2,4,4,4,0,4,4\tCharSize=3.0 RelCharSpace=0\n"
            "0\t0\n"
            "true\t1,4,1,1,1,4,1\n");
}

// Each item is taken from its key of the detail values and the units from
// theirs: a detail made of a source format's values by the keys above sets
// the named target to what the source holds.
TEST_F(ScriptStyleFormatCommands, DetailKeysFillEveryItemAndTheUnits) {
  const std::string out = RunStyles(R"LUA(
SF:Add('元', 2); SF:Add('先', 2)
local src = SF:Item('元')
out(set(src, GIVEN))
local d = {[57] = '先', [200] = true, [2] = 1, [8] = 4, [11] = 1, [40] = 1, [58] = 2, [48] = 4, [56] = 1}
for _, row in ipairs(ITEMS) do d[row[3]] = src[row[2]] end
out(EXECUTESETCHARPARASTYLEDETAIL(d, SF), record())
local dst = SF:Item('先')
out(props(dst) == props(src), units(dst))
d[57] = 2
d[2] = 2
out(EXECUTESETCHARPARASTYLEDETAIL(d), units(dst), record())
)LUA");
  EXPECT_EQ(out,
            "0\n"
            "0\t\n"
            "true\t1,4,1,1,2,4,1\n"
            "0\t2,4,1,1,2,4,1\t\n");
}

// With recording on the detail is written as the dialog's statement: the
// rename first when the name dialog kept another name, then the elements
// of the values given, the character ones one place lower in a paragraph
// format; the switch 200 keeps it all out.
TEST_F(ScriptStyleFormatCommands, DetailIsRecordedAsTheStatementOfItsFormatsType) {
  const std::string out = RunStyles(R"LUA(
SF:Add('文字', 1); SF:Add('段落', 2)
local chars = {[57] = '文字', [12] = 'IPA明朝,太字', [14] = 'IPA明朝,標準', [1] = 4.2333333, [4] = 80, [5] = 90,
  [3] = 2, [21] = 255, [24] = 90, [25] = 2, [26] = 1, [27] = 20, [29] = 1, [22] = 65280, [16] = 3, [17] = 4,
  [18] = 2, [19] = 5, [20] = 60, [23] = 255, [8] = 4, [7] = 50, [6] = 1.5, [11] = 1, [9] = 1.24, [10] = 20,
  [2] = 1, [40] = 1, [58] = 1, [48] = 1, [56] = 1}
SETDIALOGDATA({'文段01', {}, {[2] = '旧名'}})
out(EXECUTESETCHARPARASTYLEDETAIL(chars), record())
SETDIALOGDATA({'文段01', {}, {[2] = '文字'}})
chars[14] = 'IPAゴシック,標準'
chars[8] = 1
out(EXECUTESETCHARPARASTYLEDETAIL(chars), record())
local para = {[57] = '段落', [1] = 3.5, [4] = 100, [5] = 100, [3] = 1, [21] = 0, [30] = 3, [31] = 1, [40] = 1,
  [32] = 10, [33] = 5, [34] = 2, [35] = 1, [43] = 150, [48] = 4, [46] = 2, [47] = 3, [49] = 1, [50] = 1,
  [51] = 2, [52] = 0, [53] = 40, [56] = 1, [54] = {10, 20.5}, [59] = 3, [2] = 1, [8] = 1, [11] = 1, [58] = 1}
SETDIALOGDATA({'文段01', {}, {[2] = '旧段'}})
out(EXECUTESETCHARPARASTYLEDETAIL(para), record())
para[200] = true
out(EXECUTESETCHARPARASTYLEDETAIL(para), record())
para[200] = false
para[43] = nil; para[41] = 6; para[40] = 4; para[36] = 2; para[37] = 1; para[56] = 4; para[55] = {4, 8}
SETDIALOGDATA({'文段01', {}, {[2] = ''}})
out(EXECUTESETCHARPARASTYLEDETAIL(para), record())
)LUA");
  EXPECT_EQ(out,
            "0\tC667(旧名,文字)|C663(文字,IPA明朝,太字,10,[6]=12,80,90,2,255,90,2,1,1,1,65280,3,4,2,5,60,255,50,100,1.2,1)|\n"
            "0\tC663(文字,IPA明朝,太字,IPAゴシック,標準,12,80,90,2,255,90,2,1,1,1,65280,3,4,2,5,60,255,1.5,1,1.2,1)|\n"
            "0\tC630(旧段,段落)|C1674(段落,[6]=9.9,100,100,0,[26]=10,1,10,5,2,1,1,100,150,100,2,3,100,2,1,2,0,40,{10;20.5},"
            "1,3)|\n"
            "0\t\n"
            "0\tC1674(段落,[6]=9.9,100,100,0,[26]=10,1,2,1,[32]=101,7,[36]=2,3,100,2,1,2,0,40,{4;8},101,3)|\n");
}

// The format's name goes on every designated range: on the characters for
// a character format, on the paragraphs for a paragraph one; the format is
// looked up once, before the ranges. A name no format has changes nothing.
TEST_F(ScriptStyleFormatCommands, ApplyNamesTheFormatOnEachRangeByTheFormatsType) {
  const std::string out = RunStyles(R"LUA(
SF:Add('強', 1); SF:Add('本文', 2)
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
doc.Edit:InsertReturn(); doc.Edit:Insert('なにぬねのはひふへほ')
local function chars(row)
  local t = {}
  for c = 1, 10 do at(row, c); t[#t + 1] = tostring(doc.CurrentCharacter.Style.StyleFormatName) end
  return table.concat(t, ',')
end
local function paras()
  local t = {}
  for row = 1, 3 do at(row, 1); t[#t + 1] = tostring(doc.CurrentParagraph.Style.StyleFormatName) end
  return table.concat(t, ',')
end
mark(2, 2, 6, 3)
EXECUTESETCHARPARASTYLE('強')
out(ranges(), chars(1), paras())
Ranges:Release(2)
at(1, 2); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
at(3, 2); cur.OnSelectRange = 1; cur:Right(1); cur.OnSelectRange = 0; Ranges:Add()
EXECUTESETCHARPARASTYLE('本文')
out(ranges(), paras(), chars(3))
Ranges:Release(2)
local path = FOLDER .. '/apply.omd'
out(doc:SaveAs(path), doc:Load(path), chars(1), paras())
mark(1, 1)
EXECUTESETCHARPARASTYLE('無い')
out(chars(1), boxes())
)LUA");
  EXPECT_EQ(out,
            "2:いう,かきく\tnil,強,強,nil,nil,強,強,強,nil,nil\tnil,nil,nil\n"
            "2:い,に\t本文,nil,本文\t本文,本文,本文,本文,本文,本文,本文,本文,本文,本文\n"
            "0\t0\t本文,強,強,本文,本文,強,強,強,本文,本文\t本文,nil,本文\n"
            "本文,強,強,本文,本文,強,強,強,本文,本文\t\n");
}

}  // namespace
}  // namespace mavo::host
