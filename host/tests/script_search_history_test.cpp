// The search dialogs' support as their macros call it by name: marked texts
// turned into the editor's pattern syntax and checked, the search and
// replace histories kept as rings of ten in the "Search" dialog data, the
// dialogs' lists, marks typed and chosen into the text box, the pattern
// sub-dialogs, the buttons greyed outside the normal function mode and the
// dialog's enabling rules.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// The marks as Lua writes them, and a dialog with its list and text box.
constexpr char kSearchPrelude[] = R"LUA(
ANY, TAB, OR, LF, OPEN, CLOSE, SEP = '\u{FA7B}', '\u{FA7A}', '\u{FA77}', '\u{FA73}', '\u{FA74}', '\u{FA75}', '\u{FA79}'
AMP, STAR = '\u{FA76}', '\u{FA7C}'
function show(s)
  return (s:gsub(ANY, '<?>'):gsub(TAB, '<t>'):gsub(OR, '<|>'):gsub(LF, '<n>'):gsub(OPEN, '<{>'):gsub(CLOSE, '<}>')
           :gsub(SEP, '<:>'):gsub(AMP, '<&>'):gsub(STAR, '<*>'))
end
function entries(list)
  local t = {}
  for i = 1, list:GetCount() do t[i] = show(list:Entry(i)) end
  return table.concat(t, ',')
end
function history(prefix)
  local v = GETDIALOGDATA({'Search'})[2] or {}
  local t = {}
  for i = 1, 10 do t[i] = v[prefix .. 'StringHistory' .. i] or '' end
  return (v[prefix .. 'StringHistoryNum'] or 0) .. ':' .. table.concat(t, ',')
end
)LUA";

class ScriptSearchHistory : public DesignationScriptTest {
 protected:
  std::string RunSearch(const std::string& body) { return RunEdit(std::string(kSearchPrelude) + body); }
};

// Each row: the call as a macro writes it, and its answer as show() gives it.
TEST_F(ScriptSearchHistory, MarkedTextsConvertCutAndCheckAsTheRulesSay) {
  const struct {
    const char* call;
    const char* answer;
  } cases[] = {
      {"CONVERTFORMULA('')", ""},
      {"CONVERTFORMULA('a\\\\b')", "a\\\\b"},
      {"CONVERTFORMULA('あ' .. ANY .. 'い' .. TAB .. OR .. LF .. OPEN .. CLOSE .. SEP)", "あ\\?い\\t\\|\\n\\{\\}\\:"},
      {"CONVERTFORMULA(AMP .. '\\u{FA78}' .. STAR .. '\\u{FA7D}\\u{FA7E}\\u{FA7F}')", "\\&\\~\\*\\,\\(\\)"},
      {"CONVERTFORMULA('\\u{FA72}\\u{FA80}')", "\uFA72\uFA80"},
      {"SRC_DEL_FUNCTION('ab' .. LF .. 'cd', 2)", "ab"},
      {"SRC_DEL_FUNCTION('ab' .. LF .. 'cd', 3)", "ab<n>cd"},
      {"SRC_DEL_FUNCTION('ab' .. ANY .. 'cd', 0)", "ab"},
      {"SRC_DEL_FUNCTION('ab' .. ANY .. 'c' .. TAB .. 'd', 1)", "ab<?>c"},
      {"SRC_DEL_FUNCTION('ab' .. STAR .. 'cd', 3)", "ab"},
      {"SRC_DEL_FUNCTION('abcd', 0)", "abcd"},
      {"SRC_CNV_2UNI('a\\nb\\tc')", "a<n>b<t>c"},
      {"SRC_CNV_2UNI('\\n\\n')", "<n><n>"},
      {"tostring(SRC_CHK_RSTRING('a' .. ANY, 'b' .. ANY .. ANY))", "false"},
      {"tostring(SRC_CHK_RSTRING('a' .. ANY .. ANY, 'b' .. ANY .. ANY))", "true"},
      {"tostring(SRC_CHK_RSTRING('abc', 'b' .. ANY))", "false"},
      {"tostring(SRC_CHK_RSTRING('a' .. ANY, 'bcd'))", "true"},
      {"SRC_INSERTSTRING('abc', 'X', 0)", "Xabc"},
      {"SRC_INSERTSTRING('abc', 'X', -3)", "Xabc"},
      {"SRC_INSERTSTRING('abc', 'X', 2)", "abXc"},
      {"SRC_INSERTSTRING('abc', 'X', 3)", "abcX"},
      {"SRC_INSERTSTRING('abc', 'X', 99)", "abcX"},
  };
  std::string body;
  std::string expected;
  for (const auto& c : cases) {
    body += std::string("out(show(") + c.call + "))\n";
    expected += std::string(c.answer) + "\n";
  }
  EXPECT_EQ(RunSearch(body), expected);
}

// Twelve texts through a ring of ten: full, it overwrites position 1 and
// keeps the rest in order; a text used again moves to the newest slot; an
// empty search text is not kept, an empty replace text is.
TEST_F(ScriptSearchHistory, TheHistoryRingKeepsTenTextsWithoutRepeats) {
  const std::string out = RunSearch(R"LUA(
out(history('Search'))
for _, t in ipairs({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}) do ADDSTRINGHISTORY(t, 0) end
out(history('Search'))
ADDSTRINGHISTORY('k', 0)
out(history('Search'))
ADDSTRINGHISTORY('l', 0)
out(history('Search'))
ADDSTRINGHISTORY('e', 0)
out(history('Search'))
ADDSTRINGHISTORY('', 0)
out(history('Search'))
ADDSTRINGHISTORY('置換', 1); ADDSTRINGHISTORY('', 1)
out(history('Replace'))
ADDSTRINGHISTORY('置換', 1)
out(history('Replace'))
)LUA");
  EXPECT_EQ(out,
            "0:,,,,,,,,,\n"
            "10:a,b,c,d,e,f,g,h,i,j\n"
            "1:k,b,c,d,e,f,g,h,i,j\n"
            "1:l,c,d,e,f,g,h,i,j,k\n"
            "10:c,d,f,g,h,i,j,k,l,e\n"
            "10:c,d,f,g,h,i,j,k,l,e\n"
            "2:置換,,,,,,,,,\n"
            "1:置換,,,,,,,,,\n");
}

// The newest in slot 3: the list runs 3, 2, 1, 10 ... 4 and skips the
// empty slots; mode 2 cuts each text at its first mark above level 2, mode
// 1 lists the replace history. The slots come back from the settings as
// the dialog data keeps them across runs.
TEST_F(ScriptSearchHistory, TheHistoryListsNewestFirstAndWrapsPastSlotOne) {
  const std::string out = RunSearch(R"LUA(
local d = GETDIALOGDATA({'Search'})
local v = {SearchStringHistoryNum = 3, SearchStringHistory1 = 'one', SearchStringHistory2 = 'two' .. LF .. 'x',
           SearchStringHistory3 = 'three' .. OR, SearchStringHistory4 = 'four', SearchStringHistory10 = 'ten',
           ReplaceStringHistoryNum = 1, ReplaceStringHistory1 = 'r1', ReplaceStringHistory2 = 'r2'}
SETDIALOGDATA({'Search', v})
local dialog = Dialogs:Add('検索01')
local list = dialog:GetControls('ComboBox1')
list:AddTail('stale')
SRC_ENTRY_HISTRY('検索01', 'ComboBox1', 3)
out(entries(list))
SRC_ENTRY_HISTRY('検索01', 'ComboBox1', 2)
out(entries(list))
SRC_ENTRY_HISTRY('検索01', 'ComboBox1', 1)
out(entries(list))
ADDSTRINGHISTORY('five', 0)
out(show(history('Search')))
)LUA");
  EXPECT_EQ(out,
            "three<|>,two<n>x,one,ten,four\n"
            "three<|>,two,one,ten,four\n"
            "r1,r2\n"
            "6:four,ten,one,two<n>x,three<|>,five,,,,\n");
}

TEST_F(ScriptSearchHistory, TheListsOfStylesDirectionsAndMarksByLevel) {
  const std::string out = RunSearch(R"LUA(
local list = Dialogs:Add('検索11'):GetControls('ComboBox2')
SRC_ENTRY_STYLE('検索11', 'ComboBox2')
out(list:GetCount(), list:Entry(1), list:Entry(15), list:Entry(20))
SRC_ENTRY_DIRE('検索11', 'ComboBox2')
out(entries(list))
for level = 0, 4 do
  SRC_ENTRY_MARK('検索11', 'ComboBox2', level)
  out(level, entries(list))
end
SRC_SAVE_DIRE(3, '検索11')
out(GETDIALOGDATA({'Search'})[2].Direction, Dialogs('検索11').Direction)
SRC_SAVE_DIRE(1, '')
out(GETDIALOGDATA({'Search'})[2].Direction, Dialogs('検索11').Direction)
)LUA");
  EXPECT_EQ(out,
            "20\tｱﾝﾀﾞｰﾗｲﾝ\t太字\tﾍﾞｰｽ位置ｼﾌﾄ\n"
            "文書末,文書頭,全文書\n"
            "0\t<?>  任意の1文字\n"
            "1\t<?>  任意の1文字\n"
            "2\t<?>  任意の1文字,<t>  ﾀﾌﾞ,<|>  OR\n"
            "3\t<?>  任意の1文字,<t>  ﾀﾌﾞ,<|>  OR,<n>  改行,<{>  機能開き括弧,<}>  機能閉じ括弧,<:>  機能区切り\n"
            "4\t<?>  任意の1文字,<t>  ﾀﾌﾞ,<|>  OR,<n>  改行,<{>  機能開き括弧,<}>  機能閉じ括弧,<:>  機能区切り\n"
            "2\t2\n"
            "0\t2\n");
}

// A typed key inserts its mark at the caret only with shift state 2 and
// within the dialog's level; a chosen mark is inserted with the focus given
// back. The caret follows the mark.
TEST_F(ScriptSearchHistory, ATypedKeyInsertsOnlyAMarkWithinTheLevel) {
  const std::string out = RunSearch(R"LUA(
local box = Dialogs:Add('Jump06'):GetControls('UnicodeCombo1')
local function reset() box:SetUnicodeText('あいう'); box:SetCaretPosition(0, 1) end
local function caret() local a, b = ByRef(), ByRef(); box:GetCaretPosition(a, b); return b.Value end
local cases = {{222, 2, 1}, {84, 2, 1}, {84, 2, 2}, {221, 2, 2}, {82, 2, 2}, {82, 2, 3}, {79, 2, 3}, {79, 2, 4},
               {222, 1, 4}, {65, 2, 4}}
for _, c in ipairs(cases) do
  reset(); journal()
  SRC_SHORT_MARK('Jump06', 'UnicodeCombo1', c[1], c[2], c[3])
  out(c[1], c[3], show(box:GetUnicodeText()), caret(), journal():find('WorkPlace%.Dispel') ~= nil)
end
for n = 0, 8 do
  reset()
  SRC_SELECT_MARK('Jump06', 'UnicodeCombo1', n, 1)
  out(n, show(box:GetUnicodeText()), caret(), box.Focused)
end
reset(); box.SelLength = 2
SRC_SELECT_MARK('Jump06', 'UnicodeCombo1', 1, 0)
out(show(box:GetUnicodeText()), box.SelLength)
SRC_SELECT_MARK('Jump06', 'UnicodeCombo1', 1, 1)
out(show(box:GetUnicodeText()), box.SelLength)
)LUA");
  EXPECT_EQ(out,
            "222\t1\tあ<?>いう\t2\ttrue\n"
            "84\t1\tあいう\t1\tfalse\n"
            "84\t2\tあ<t>いう\t2\ttrue\n"
            "221\t2\tあ<|>いう\t2\ttrue\n"
            "82\t2\tあいう\t1\tfalse\n"
            "82\t3\tあ<n>いう\t2\ttrue\n"
            "79\t3\tあいう\t1\tfalse\n"
            "79\t4\tあ\uFA7Eいう\t2\ttrue\n"
            "222\t4\tあいう\t1\tfalse\n"
            "65\t4\tあいう\t1\tfalse\n"
            "0\tあいう\t1\t0\n"
            "1\tあ<?>いう\t2\t1\n"
            "2\tあ<t>いう\t2\t2\n"
            "3\tあ<|>いう\t2\t3\n"
            "4\tあ<n>いう\t2\t4\n"
            "5\tあ<{>いう\t2\t5\n"
            "6\tあ<}>いう\t2\t6\n"
            "7\tあ<:>いう\t2\t7\n"
            "8\tあいう\t1\t7\n"
            "あいう\t2\n"
            "あ<?>いう\t0\n");
}

// The sub-dialog's result replaces the selection the parent remembers (its
// text handed to "検索05" cut before its first mark), or goes in at the
// caret; a cancelled sub-dialog changes nothing. "検索02" starts with
// element 3's first value 0.
TEST_F(ScriptSearchHistory, TheSubDialogResultReplacesTheRememberedSelection) {
  const std::string out = RunSearch(R"LUA(
local parent = Dialogs:Add('検索01')
local box = parent:GetControls('UnicodeCombo1')
local function caret() local a, b = ByRef(), ByRef(); box:GetCaretPosition(a, b); return b.Value end
function Compose()
  local sub = Dialogs(current)
  out('composing', sub.ParentDialogName, show(sub:GetControls('EditText1').Text), parent.TextBack == '')
  sub:GetControls('EditText1').Text = ''
  parent.TextBack = '[' .. ANY .. ']'
end
Dialogs:Add('検索05').OnModal = 'Compose'
Dialogs:Add('検索02').OnModal = 'Compose'
box:SetUnicodeText('abcdefgh'); box:SetCaretPosition(0, 6); box.SelStart = 2
parent.M_SelLength = 3; parent.M_SelText = 'cd' .. ANY .. 'e'
current = '検索05'
Screen:Answer(1)
SRC_RUKINO_OPEN('検索01', '検索05')
out(show(box:GetUnicodeText()), caret(), box.SelLength, box.Focused)
parent.M_SelText = ''
box:SetUnicodeText('abcdefgh'); box:SetCaretPosition(0, 6); box.SelStart = 2
Screen:Answer(1)
SRC_RUKINO_OPEN('検索01', '検索05')
out(show(box:GetUnicodeText()), caret())
box:SetUnicodeText('abcdefgh'); box:SetCaretPosition(0, 1)
Screen:Answer(2)
SRC_RUKINO_OPEN('検索01', '検索05')
out(show(box:GetUnicodeText()), caret())
SETDIALOGDATA({'Search', {}, {7, 8}})
current = '検索02'
Dialogs('検索02'):GetControls('EditText1').Text = 'kept'
Screen:Answer(1)
SRC_RUKINO_OPEN('検索01', '検索02')
out(show(box:GetUnicodeText()), caret(), GETDIALOGDATA({'Search'})[3][1], GETDIALOGDATA({'Search'})[3][2])
)LUA");
  EXPECT_EQ(out,
            "composing\t検索01\tcd\ttrue\n"
            "ab[<?>]fgh\t5\t0\t1\n"
            "composing\t検索01\t\ttrue\n"
            "abcdef[<?>]gh\t9\n"
            "composing\t検索01\t\ttrue\n"
            "abcdefgh\t1\n"
            "composing\t検索01\tkept\ttrue\n"
            "a[<?>]bcdefgh\t4\t0\t8\n");
}

// Outside the normal function mode the three buttons grey, the second
// one's state kept in P_Enabled; back in mode 1 they come back, the second
// as it was. While an error dialog is open nothing changes.
TEST_F(ScriptSearchHistory, TheButtonsGreyAndComeBackWithTheirKeptState) {
  const std::string out = RunSearch(R"LUA(
local d = Dialogs:Add('検索01')
local b1, b2, b3 = d:GetControls('CommandButton1'), d:GetControls('CommandButton4'), d:GetControls('CommandButton5')
local function states() return tostring(b1.Enabled) .. tostring(b2.Enabled) .. tostring(b3.Enabled) end
b2.Enabled = false
local modes = {}
local function mode() modes[#modes + 1] = Window.FunctionMode end
doc.RangeMode = 0; mode()
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states())
doc.RangeMode = 1; mode()
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states(), d.P_Enabled)
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states(), d.P_Enabled)
doc.RangeMode = 0; mode()
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states())
b2.Enabled = true
doc.RangeMode = 1; mode()
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states(), d.P_Enabled)
doc.RangeMode = 0; mode()
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states())
function GetErrorDialogOpened() return true end
doc.RangeMode = 1; mode()
out(SRC_BTN_ENABLED('検索01', 1, 4, 5), states())
doc.RangeMode = 0
out(table.concat(modes, ','))
)LUA");
  EXPECT_EQ(out,
            "false\ttruefalsetrue\n"
            "true\tfalsefalsefalse\tfalse\n"
            "true\tfalsefalsefalse\tfalse\n"
            "false\ttruefalsetrue\n"
            "true\tfalsefalsefalse\ttrue\n"
            "false\ttruetruetrue\n"
            "false\ttruetruetrue\n"
            "1,4,1,4,1,4\n");
}

// The six rules in their order: a search of kind 3 needs text at the caret,
// field mode leaves only kind 2, another function mode none, and the
// correction mode takes kind 1 away.
TEST_F(ScriptSearchHistory, TheSearchDialogsAreEnabledByTheSixRulesInOrder) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('あいうえお')
local function kinds() return tostring(SRC_ISENABLED(1)) .. tostring(SRC_ISENABLED(2)) .. tostring(SRC_ISENABLED(3)) end
at(1, 2)
out('text', cur:GetText(), kinds())
doc.FieldMode = true
out('field', kinds())
doc.FieldMode = false
doc.RangeMode = 1
out('range', kinds())
doc.RangeMode = 0
doc.CorrectionMode = true
out('correction', kinds())
doc.CorrectionMode = false
out('back', kinds())
Windows:New('OV.MavoCtrl.1')
out('empty', Cursor:GetText(), kinds())
)LUA");
  EXPECT_EQ(out,
            "text\t1\ttruetruetrue\n"
            "field\tfalsetruefalse\n"
            "range\tfalsefalsefalse\n"
            "correction\tfalsetruetrue\n"
            "back\ttruetruetrue\n"
            "empty\t1\ttruetruetrue\n");
}

// The first two rules, which need the caret outside the main text and the
// outline screen: kind 3 searches text, so a caret in a footnote's text
// takes it away while 1 and 2 stay; the outline screen showing ranks or a
// pick-out of contents opens all three before field mode is looked at.
TEST_F(ScriptSearchHistory, AFootnoteCaretTakesKindThreeAndAnOutlineWithRanksOpensAll) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('abcd\nefgh')
local function kinds() return tostring(SRC_ISENABLED(1)) .. tostring(SRC_ISENABLED(2)) .. tostring(SRC_ISENABLED(3)) end
at(1, 1)
out('main', cur:GetText(), kinds())
doc.FieldMode = true
out('field', kinds())
Panes.ScreenType = 3
out('outline', Panes.ScreenType, kinds())
Panes.RankDisplay = 2
out('ranks', kinds())
Panes.RankDisplay = 0
Panes.PickOutContents = true
out('pick out', kinds())
Panes.PickOutContents = false
Panes.ScreenType = 1
out('page', kinds())
doc.FieldMode = false
at(1, 3)
doc.Edit:InsertFootnote('', -1)
at(1, 3)
cur:JumpFootnote()
doc.Edit:Insert('note')
out('footnote', cur:GetText() ~= 1, kinds())
)LUA");
  EXPECT_EQ(out,
            "main\t1\ttruetruetrue\n"
            "field\tfalsetruefalse\n"
            "outline\t3\tfalsetruefalse\n"
            "ranks\ttruetruetrue\n"
            "pick out\ttruetruetrue\n"
            "page\tfalsetruefalse\n"
            "footnote\ttrue\ttruetruefalse\n");
}

}  // namespace
}  // namespace mavo::host
