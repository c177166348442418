// The numbering, page-reference, footnote and index formats moved between
// the user's settings and the document as the user's commands move them:
// the saved groups read back from the settings, the loaded formats read back
// from the document, and the statements recorded.

#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

// The editor reports its formats as set from the start, so no command of a
// session reaches the numbering and page-reference loaders through their
// first-use test: LoadNumbering(apply) and LoadPageRefer(apply) call them.
class ScriptElementFormats : public ElementScriptTest {
 protected:
  std::string RunFormats(const std::string& body) {
    void (*numbering)(bool) = nullptr;
    void (*pageRefer)(bool) = nullptr;
    EXPECT_TRUE(library_.Find(numbering, "_ZN4mavo7mavolib20InitNumberingFormatsEb"));
    EXPECT_TRUE(library_.Find(pageRefer, "_ZN4mavo7mavolib19InitPageReferFormatEb"));
    return RunElementsWith(body, [numbering, pageRefer](lua_State* L) {
      lua_pushlightuserdata(L, reinterpret_cast<void*>(numbering));
      lua_pushcclosure(L, Loader, 1);
      lua_setglobal(L, "LoadNumbering");
      lua_pushlightuserdata(L, reinterpret_cast<void*>(pageRefer));
      lua_pushcclosure(L, Loader, 1);
      lua_setglobal(L, "LoadPageRefer");
    });
  }

 private:
  static int Loader(lua_State* L) {
    auto* load = reinterpret_cast<void (*)(bool)>(lua_touserdata(L, lua_upvalueindex(1)));
    if (load) load(lua_toboolean(L, 1) != 0);
    return 0;
  }
};

// group(g): a settings group's values as "name=value", sorted.
constexpr char kGroupOf[] = R"LUA(
local function group(g)
  if type(g) ~= 'table' then return tostring(g) end
  local t = {}
  for k, v in pairs(g) do t[#t + 1] = k .. '=' .. tostring(v) end
  table.sort(t)
  return table.concat(t, ',')
end
)LUA";

// Every group saved from one document and loaded into a new one; the
// numbering group holds all 14 formats, the numbers past 9 in decimal.
TEST_F(ScriptElementFormats, EveryGroupSavedFromOneDocumentLoadsIntoAnother) {
  const std::string out = RunFormats(std::string(kGroupOf) + R"LUA(
local f = doc.NumberingFormats
f:Item(2).Format = '(%1)'; f:Item(12).Format = '[%1]'; f:Item(12).ParentNumber = 11
doc.PageReferFormat.Format = 'p.%1'; doc.FootnoteFormat.Format = '注%1'
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
SAVENUMBERINGFORMAT(); SAVENUMBERINGREFERFORMAT(); SAVEPAGEREFERFORMAT(); SAVEFOOTNOTEFORMAT()
SETRECORDMACROFLG(0)
out(record())
local n = GETREGNUMBERING('', 0)
out(n.Format2, n.Format10, n.Format12, n.ParentNumber12, n.Format14, n.Format15, n.Format1_0)
out(group(GETREGNUMBERINGREFER('', 0)), group(GETREGPAGEREFER('', 0)), group(GETREGFOOTNOTE('', 0)))
local file = io.open(FOLDER .. '/current_user.json'); local json = file and file:read('a') or ''; if file then file:close() end
out(json:find('Numbering', 1, true) ~= nil, json:find('"Format14"', 1, true) ~= nil, json:find('p.%1', 1, true) ~= nil)
Windows:New('OV.MavoCtrl.1'); doc = Document
doc.NumberingFormats:Item(2).Format = 'x'; doc.NumberingFormats:Item(12).Format = 'y'
doc.PageReferFormat.Format = 'x'; doc.FootnoteFormat.Format = 'x'
out(tostring(Window.FormatInitialized), doc.NumberingFormats:Item(2).Format, doc.PageReferFormat.Format, doc.FootnoteFormat.Format)
LoadNumbering(false); out(Window.FormatInitialized)
LOADFOOTNOTEFORMAT(false); out(Window.FormatInitialized)
LoadPageRefer(false); out(Window.FormatInitialized)
LOADINDEXOPTION(); out(Window.FormatInitialized)
out(doc.NumberingFormats.Count, doc.NumberingFormats:Item(2).Format, doc.NumberingFormats:Item(12).Format,
    doc.NumberingFormats:Item(12).ParentNumber, doc.PageReferFormat.Format, doc.FootnoteFormat.Format)
)LUA");
  // A new document takes its own defaults from the same settings; the
  // test changes them before loading. Its footnote format keeps the
  // settings' value through a put.
  EXPECT_EQ(out,
            "C993()|C940(p.%1,標準)|C906(注%1,脚注(標準),脚注ｴﾘｱ(標準))|\n"
            "(%1)\t%{8}%1.%{9}%1.%1\t[%1]\t11\t§%１\tnil\tnil\n"
            "StyleSheetName=標準\tFormat=p.%1,StyleSheetName=標準\t"
            "Format=注%1,StyleSheetName=脚注(標準),StyleSheetNameInFootnote=脚注ｴﾘｱ(標準)\n"
            "true\ttrue\ttrue\n"
            "nil\tx\tx\t注%1\n"
            "1\n5\n7\n15\n"
            "14\t(%1)\t[%1]\t11\tp.%1\t注%1\n");
}

// A group written by hand: the table stops at the first missing format;
// a parent number kept as text arrives as a number; a style the document
// lacks becomes the standard one.
TEST_F(ScriptElementFormats, ALoadedTableStopsAtTheFirstMissingFormatAndTakesNumbers) {
  const std::string out = RunFormats(R"LUA(
SETREGNUMBERING('', {Format1 = 'A%1', ParentNumber1 = -1, StyleSheetName1 = '標準',
                     Format2 = 'B%1', ParentNumber2 = '1', StyleSheetName2 = '無い書式',
                     Format4 = 'D%1', ParentNumber4 = -1, StyleSheetName4 = '標準'})
SETREGNUMBERINGREFER('', {StyleSheetName = '標準'})
LoadNumbering(false)
local f = doc.NumberingFormats
out(f.Count, f:Item(1).Format, f:Item(2).Format, f:Item(4).Format ~= 'D%1', f:Item(2).ParentNumber, math.type(f:Item(2).ParentNumber), f:Item(2).StyleSheetName)
)LUA");
  // The editor keeps its 14 formats and replaces the rows given.
  EXPECT_EQ(out, "14\tA%1\tB%1\ttrue\t1\tinteger\t標準\n");
}

// The loaded footnote and numbering formats reach the document's
// existing elements, which grow with their marks.
TEST_F(ScriptElementFormats, TheLoadedFormatsReachTheExistingElements) {
  const std::string out = RunFormats(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 3); doc.Edit:InsertFootnote('*%1', -1)
at(1, 7); doc.Edit:InsertNumbering(1, -1)
local function last() doc.Edit:SelectAll(1, false); local r = Ranges:Add(); local c = r.EndColumn; Ranges:Release(2); return c end
out(last())
SETFOOTNOTEFORMATVALUE({{'注記%1', '脚注(標準)', '脚注ｴﾘｱ(標準)'}})
SETREGNUMBERING('', {Format1 = '第%１部の章', ParentNumber1 = -1, StyleSheetName1 = '標準'})
LOADFOOTNOTEFORMAT(false); LoadNumbering(false)
out(last(), doc.FootnoteFormat.Format, doc.NumberingFormats:Item(1).Format)
LOADFOOTNOTEFORMAT(true); LoadNumbering(true)
out(last(), text())
)LUA");
  // This editor makes the marks from the format whenever they are laid out:
  // the stored formats show at once, with either mode.
  EXPECT_EQ(out,
            "17\n"
            "20\t注記%1\t第%１部の章\n"
            "20\tあい注記1うえ第１部の章おかきくけこ\n");
}

// The index dialog's stored values go into the index setup, both levels.
TEST_F(ScriptElementFormats, TheIndexOptionsTakeTheIndexDialogsValues) {
  const std::string out = RunFormats(R"LUA(
SETDIALOGDATA({'索引02', {2, 2, 2, false, 2, '【%あ】', '<%A>', '#%1', '*', '?', '標準',
                          2, 3, 4, 0, '標準', 101, 255, 2,
                          1, 2, 6, 0, '標準', 5, 65280, 1}})
LOADINDEXOPTION()
local s = doc.IndexEntries.IndexTableSetup
local l = s.FirstLetter
out(s.SortOrder, s.SortCategory, s.Page, l.HasFirstLetter, l.Arrangement, l.KanaFormat, l.AlphabetFormat,
    l.NumeralFormat, l.SymbolFormat, l.OtherCodeFormat, l.StyleSheetName)
for level = 1, 2 do
  local w = s.IndexWords:Item(level)
  out(level, w.PageNumbers, w.PageNumberSize, w.LeftMargin, w.StyleSheetName, w.LeaderFormat.Kind, w.LeaderFormat.Color,
      w.LeaderFormat.Position)
end
out(Window.FormatInitialized)
)LUA");
  EXPECT_EQ(out,
            "2\t2\t2\tfalse\t2\t【%あ】\t<%A>\t#%1\t*\t?\t標準\n"
            "1\t2\t3\t4\t標準\t101\t255\t2\n"
            "2\t1\t2\t6\t標準\t5\t65280\t1\n"
            "8\n");
}

// The value writers touch only the settings; the question answers the
// button minus 4, and -5 when no box could be shown; the initial numbers
// start at 0 and false and keep what they are given.
TEST_F(ScriptElementFormats, TheValueWritersTheQuestionAndTheInitialNumbers) {
  const std::string out = RunFormats(std::string(kGroupOf) + R"LUA(
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
SETPAGEREFERFORMATVALUE({{'頁%1', '標準'}})
SETFOOTNOTEFORMATVALUE({{'※%1', '脚注(標準)', '脚注ｴﾘｱ(標準)'}})
SETRECORDMACROFLG(0)
out(record(), group(GETREGPAGEREFER('', 0)), group(GETREGFOOTNOTE('', 0)))
local answers = {}
for _, button in ipairs({1, 2, 3, 0}) do Screen:Answer(button); answers[#answers + 1] = OPENSYSTEMREGISTRYDIALOG() end
out(table.concat(answers, ' '), boxes():match('^[^|]*'))
out(GETINITNUMBERINGFLAG(), GETINITNUMBERINGVALUE(), GETINITFOOTNOTENUMBERINGFLAG(), GETINITFOOTNOTENUMBERINGVALUE())
SETINITNUMBERINGFLAG(true); SETINITNUMBERINGVALUE(7); SETINITFOOTNOTENUMBERINGFLAG(1); SETINITFOOTNOTENUMBERINGVALUE(9)
out(GETINITNUMBERINGFLAG(), GETINITNUMBERINGVALUE(), GETINITFOOTNOTENUMBERINGFLAG(), GETINITFOOTNOTENUMBERINGVALUE())
)LUA");
  EXPECT_EQ(out,
            "\tFormat=頁%1,StyleSheetName=標準\t"
            "Format=※%1,StyleSheetName=脚注(標準),StyleSheetNameInFootnote=脚注ｴﾘｱ(標準)\n"
            "1 2 0 -5\t登録されている書式を使いますか。\n"
            "false\t0\tfalse\t0\n"
            "true\t7\ttrue\t9\n");
}

// The index dialog's symbol kinds go into its first or second edit box
// (on its tab form's tab) at the caret, marked; a kind outside 1-7 puts "1".
TEST_F(ScriptElementFormats, TheIndexDialogsSymbolKindsGoIntoItsEditBoxesMarked) {
  const std::string out = RunFormats(R"LUA(
local form = Dialogs:Add('索引02')
local tab = form:AddControl('TabForm1', 'form'):AddControl('Tab1', 'form')
local first, second = tab:AddControl('EditText1', 'OV.EditText.1'), tab:AddControl('EditText2', 'OV.EditText.1')
first.Text = '見出し'; second.Text = ''
first:SetCaretCharIndex(1)
INSERTSYMBOLKIND(2, 0)
INSERTSYMBOLKIND(5, 1); INSERTSYMBOLKIND(9, 1)
local a, b = ByRef(''), ByRef('')
GETSTRINGWITHATTR(first, first.Text, a, true); GETSTRINGWITHATTR(second, second.Text, b, true)
out(first.Text, second.Text, a.Value, b.Value)
)LUA");
  // A marked kind character reads back after "%".
  EXPECT_EQ(out, "見ｱ出し\tＡ1\t見%ｱ出し\t%Ａ%1\n");
}

}  // namespace
}  // namespace mavo::host
