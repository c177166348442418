// The tool box's font-size and font-name boxes and the font information
// objects behind the name box, as the user meets them: a size or a name
// typed into the box and Enter, a pick from the list, Escape; the ranges
// designated ahead and the input style read back, the boxes' texts and the
// recorded statements. The font information lists the text library's own
// faces (pinned), so that no font the machine has decides a result.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatToolBoxTest;

// name, size: the tool box's font-name and font-size boxes. enter(box, t):
// t typed into the box and Enter. input(): the input style's size (or
// "std" while standard) and font name. journalOf(prefix): the journal's
// lines since the last call that start with prefix, ';' between them.
constexpr char kBoxHelpers[] = R"LUA(
MacroEngine:PinFontFaces(true)
local bar = ToolBars:DemandAdd('テスト', ToolBars:GetEnableIndex())
for _, id in ipairs({221, 222}) do
  MavoStatus:DefineCommand(id, 'C' .. id)
  bar.Controls:Add('COMBO', 'C' .. id, 24, 22)
end
err(MAVOINITCOMPLETE); INITTBXCTRLTABLE()
local function control(id)
  for i = 1, bar.Controls.Count do if bar.Controls(i).Name == 'C' .. id then return bar.Controls(i) end end
end
name, size = control(221), control(222)
function enter(box, t)
  if box == name then name.TextString = t; TBX_TBOXCOMBOKEYPRESS2(13, name) else size.Text = t; TBX_TBOXCOMBOKEYPRESS3(13, size) end
end
function input()
  local st = doc.EditSetup.InputStyle
  local s = st:GetCharSize(2) == 0 and tostring(st.CharSize) or 'std'
  return s .. '/' .. tostring(st:GetFontName(3))
end
function journalOf(prefix)
  local t = {}
  for line in journal():gmatch('[^|]+') do if line:sub(1, #prefix) == prefix then t[#t + 1] = line end end
  return table.concat(t, ';')
end
)LUA";

class ScriptFontBoxes : public ScriptFormatToolBoxTest {
 protected:
  std::string RunBoxes(const std::string& body) { return RunFormat(std::string(kBoxHelpers) + body); }
};

// A size typed into the box goes to the input style in millimetres when it
// lies within the editor's limits, compared on the product with 25.4 / 72
// (2.98 and 500 points pass, 2.97 and 500.1 do not); a refused size changes
// nothing and the box shows the current size again; any text with "標準" in
// it is the standard size. Each change records its statement.
TEST_F(ScriptFontBoxes, TheSizeBoxTakesSizesWithinTheLimitsAndTheStandardOnTheInputStyle) {
  const std::string out = RunBoxes(R"LUA(
doc.Edit:Insert('あいうえおか')
at(1, 1)
journal()
for _, v in ipairs({'12', '2', '501', '3', '2.98', '2.97', '500', '500.1', ' 10.5 ', '10.5(標準)', '標準'}) do
  size.Text = 'x'
  enter(size, v)
  out(v, size.Text, input(), record(), journalOf('MavoStatus'))
end
)LUA");
  EXPECT_EQ(out,
            "12\t12\t4.23/nil\tC839(12.0)|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "2\t12.0\t4.23/nil\t\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "501\t12.0\t4.23/nil\t\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "3\t3\t1.05/nil\tC839(3.0)|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "2.98\t2.98\t1.05/nil\tC839(3.0)|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "2.97\t3.0\t1.05/nil\t\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "500\t500\t176.38/nil\tC839(500.0)|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "500.1\t500.0\t176.38/nil\t\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            " 10.5 \t 10.5 \t3.7/nil\tC839(10.5)|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "10.5(標準)\t10.5(標準)\tstd/nil\tC839()|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n"
            "標準\t標準\tstd/nil\tC839()|\tMavoStatus.GetCommandGuidance(ﾌｫﾝﾄｻｲｽﾞ)\n");
}

// With ranges designated the size goes to them and to the input style, both
// recorded, and the ranges are given back; the saved file holds the sizes.
// Ranges the empty-range check refuses are left alone and not recorded, so
// that a replay does not change them, while the input style still takes the
// size and is recorded.
TEST_F(ScriptFontBoxes, WithRangesTheSizeGoesToThemAndToTheInputStyleAndOnlyWhatChangedIsRecorded) {
  const std::string out = RunBoxes(R"LUA(
doc.Edit:Insert('あいうえおかきく')
mark(2, 2, 5, 2)
enter(size, '12')
out(cols('CharSize', 8), input(), record(), Ranges.Count)
mark(2, 2)
enter(size, '標準')
out(cols('CharSize', 8), input(), record(), Ranges.Count)
local path = FOLDER .. '/sizes.omd'
out(doc:SaveAs(path), doc:Load(path), cols('CharSize', 8))
mark(7, 2)
_G['Exist_ENPTYRANGE?'] = function() return true end
enter(size, '20')
_G['Exist_ENPTYRANGE?'] = nil
out(cols('CharSize', 8), input(), record(), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "3.7,4.23,4.23,3.7,4.23,4.23,3.7,3.7\tstd/nil\tC840(6,12.0)|C839(12.0)|\t0\n"
            "3.7,3.7,3.7,3.7,4.23,4.23,3.7,3.7\tstd/nil\tC840(0)|C839()|\t0\n"
            "0\t0\t3.7,3.7,3.7,3.7,4.23,4.23,3.7,3.7\n"
            "3.7,3.7,3.7,3.7,4.23,4.23,3.7,3.7\tstd/nil\tC839(20.0)|\t0\n");
}

// Picking "標準" from the list with the commit flag 0 shows the input
// style's size (or font) with the standard mark and hands the focus to the
// document window; Escape puts back only its own box from the character at
// the caret.
TEST_F(ScriptFontBoxes, TheStandardPickShowsTheMarkedValueAndEscapeRefreshesOnlyItsBox) {
  const std::string out = RunBoxes(R"LUA(
doc.Edit:Insert('あいうえおか')
at(1, 1)
enter(size, '12'); enter(name, 'ＭＳ ゴシック')
record(); journal()
size:AddTail('標準'); size:AddTail('9')
TBX_DOFONTSIZECLOSELIST(1, false, size)
out(size.Text, record(), journalOf('MavoStatus.SetFocus '))
enter(name, '標準')
name:AddTail('標準')
TBX_DOFONTNAMECLOSELIST(1, '標準', false, name)
out(name.TextString, journalOf('MavoStatus.SetFocus '))
name.TextString = 'junk'; size.Text = 'junk'
TBX_TBOXCOMBOKEYPRESS2(27, name)
out(name.TextString, size.Text)
TBX_TBOXCOMBOKEYPRESS3(27, size)
out(name.TextString, size.Text, record())
)LUA");
  EXPECT_EQ(out,
            "12.0(標準)\t\tMavoStatus.SetFocus window\n"
            "(標準)\tMavoStatus.SetFocus window\n"
            "(標準)\tjunk\n"
            "(標準)\t12.0\tC650()|\n");
}

// A name typed into the name box: a Japanese face, a face only the Roman
// list has, the standard, a name neither list has (refused: the box shows
// the current font again). On ranges the font goes to them and to the input
// style; a Roman-only face is recorded by its name in element 3, a Japanese
// one by 10.
TEST_F(ScriptFontBoxes, TheNameBoxTakesListedFacesAndRecordsWhichListHadThem) {
  const std::string out = RunBoxes(R"LUA(
doc.Edit:Insert('あいabcうえ')
at(1, 1)
for _, v in ipairs({'ＭＳ ゴシック', 'Arial', 'NoSuchFace', '標準', ' IPA明朝 '}) do
  name.TextString = 'x'
  enter(name, v)
  out(v, name.TextString, input(), record())
end
mark(2, 3)
enter(name, 'Arial')
out(cols('FontName', 6), input(), record(), Ranges.Count)
mark(2, 3)
enter(name, 'ＭＳ ゴシック')
out(cols('FontName', 6), input(), record(), Ranges.Count)
mark(2, 3)
enter(name, '標準')
out(cols('FontName', 6), input(), record(), Ranges.Count)
)LUA");
  EXPECT_EQ(out,
            "ＭＳ ゴシック\tＭＳ ゴシック\tstd/ＭＳ ゴシック,標準\tC650(ＭＳ ゴシック)|\n"
            "Arial\tArial\tstd/Arial,標準\tC650(Arial)|\n"
            "NoSuchFace\tArial,標準\tstd/Arial,標準\t\n"
            "標準\t標準\tstd/nil\tC650()|\n"
            " IPA明朝 \t IPA明朝 \tstd/IPA明朝,標準\tC650(IPA明朝)|\n"
            "ＭＳ 明朝,ＭＳ 明朝,Arial,Arial,Times New Roman,ＭＳ 明朝\tstd/nil\tC1668(Arial,[3]=Arial)|C650(Arial)|\t0\n"
            "ＭＳ 明朝,ＭＳ ゴシック,ＭＳ ゴシック,ＭＳ ゴシック,Times New Roman,ＭＳ 明朝\tstd/nil\tC1668(ＭＳ ゴシック,[3]=10)|C650(ＭＳ ゴシック)|\t0\n"
            "ＭＳ 明朝,ＭＳ 明朝,Times New Roman,Times New Roman,Times New Roman,ＭＳ 明朝\tstd/nil\tC1668(標準,[3]=10)|C650()|\t0\n");
}

// The font information objects: one factory for the three lists, each list
// made once and the same object on every call until the fonts change; then
// every window hears of it, the next call makes a new list, and the tool
// box fills its font list again. A face's styles fill a list in their
// order; a place outside the list has none.
TEST_F(ScriptFontBoxes, TheFontListsAreMadeOnceUntilTheFontsChangeAndEveryWindowHearsOfIt) {
  const std::string out = RunBoxes(R"LUA(
local function entries(combo)
  local t = {}
  local i = 1
  while pcall(function() t[#t + 1] = combo:GetCells(i).Caption end) do i = i + 1 end
  return table.concat(t, ',')
end
journal()
local j, a, all = GETJFONTINFOBJ(), GETAFONTINFOBJ(), GETFONTINFOBJ()
out(j == GETJFONTINFOBJ(), a == APLIB_DLGGETAFONTINFOOBJECT(), j == APLIB_DLGGETJFONTINFOOBJECT(), j == a)
local function faces(list)
  local t = {}
  for i = 1, list:GetFontCount() do t[#t + 1] = list:GetFaceName(i) end
  return table.concat(t, ',')
end
out(faces(j)); out(faces(a)); out(faces(all))
out(j:GetFontIndex('IPAゴシック'), j:GetFontIndex('Arial'), a:GetFontIndex('Arial'), a:GetFontIndex('ＭＳ 明朝'))
local lines = journal()
out((lines:gsub('[^|]*Guidance[^|]*|', '')))
TBX_DOFONTPREOPEN(name)
out(entries(name))
name:DeleteAll(); TBX_DOFONTPREOPEN(name)
out('[' .. entries(name) .. ']')
Windows:New('OV.MavoCtrl.1')
journal()
ONFONTCHANGED()
out(journal())
local k = GETJFONTINFOBJ()
out(k == j, journal())
TBX_DOFONTPREOPEN(name)
out(entries(name))
name:DeleteAll()
ENTRYFONTSTYLELIST(k, 2, name); out(entries(name))
name:DeleteAll()
APLIB_DLGENTRYFONTSTYLELIST(a, 9, name); out('[' .. entries(name) .. ']')
)LUA");
  EXPECT_EQ(out,
            "true\ttrue\ttrue\tfalse\n"
            "ＭＳ 明朝,ＭＳ ゴシック,IPA明朝,IPAゴシック\n"
            "Times New Roman,Arial\n"
            "ＭＳ 明朝,ＭＳ ゴシック,IPA明朝,IPAゴシック,Times New Roman,Arial\n"
            "4\t0\t2\t0\n"
            "MacroEngine.CreateObject OV.FontInformation|FontInformation.CreateFontInfo 59935 0 0|"
            "FontInformation.CreateFontInfo 5151 0 0|FontInformation.CreateFontInfo 65055 0 0\n"
            "標準,和文,欧文\n"
            "[]\n"
            "Window1.InformFontChanged|Window2.InformFontChanged\n"
            "false\tFontInformation.CreateFontInfo 59935 0 0\n"
            "標準,和文,欧文\n"
            "標準,斜体,太字,太字 斜体\n"
            "[]\n");
}

// A font information component the host cannot make: the getter's caller
// gets the error ("not available"), and the name box changes nothing,
// records nothing and gives the ranges back.
TEST_F(ScriptFontBoxes, WithoutTheFontInformationTheNameBoxChangesNothing) {
  const std::string out = RunBoxes(R"LUA(
doc.Edit:Insert('あいうえ')
MacroEngine:RefuseObject('OV.FontInformation')
out(err(GETJFONTINFOBJ))
mark(2, 2)
enter(name, 'Arial')
out(cols('FontName', 4), input(), record(), Ranges.Count)
MacroEngine:RefuseObject('OV.FontInformation', false)
enter(name, 'Arial')
out(input(), record())
)LUA");
  EXPECT_EQ(out,
            "80040111\n"
            "ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝\tstd/nil\t\t0\n"
            "std/Arial,標準\tC650(Arial)|\n");
}

}  // namespace
}  // namespace mavo::host
