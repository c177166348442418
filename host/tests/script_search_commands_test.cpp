// The search run of the host's dialogs and commands on a real document: a
// text found and selected, the whole document searched from its head, a
// miss putting the caret back with the direction's message, the repeat of
// the last search from the open dialog or the newest history text with its
// recording, the rule settings handed to the document, the wild-card
// warning, the range checks and the marks.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

constexpr char kSearchPrelude[] = R"LUA(
ANY = '\u{FA7B}'
function place() return cur.Page .. '/' .. cur.Row .. '/' .. cur.Column .. (cur.AsSelectRange and '*' or '') end
function search(text, direction, hilite)
  local d = ByRef(direction)
  local code = SRC_STRING_STYLE(0, text, d, false, hilite or 1, false, 0, 0, 0, 0, 0)
  return code .. ':' .. d.Value .. ':' .. place() .. ':' .. tostring(doc.SearchResult.Status) .. ':' .. selected()
end
-- The selection's text, left as it was.
function selected()
  if not cur.AsSelectRange then return '' end
  local r = Ranges:Add()
  local s = r and table.concat(r:GetString(5), '/') or '-'
  Ranges:RestoreSelectRange()
  return s
end
function useData(values) SETDIALOGDATA({'Search', values}) end
)LUA";

class ScriptSearchCommands : public DesignationScriptTest {
 protected:
  std::string RunSearch(const std::string& body) { return RunEdit(std::string(kSearchPrelude) + body); }
};

// Two lines holding かき: the whole document finds the first from the head
// and answers direction 0; the search on towards the end finds the second,
// then misses with its message and the caret back at the match it left;
// towards the head it finds the first again; the quiet whole search shows
// nothing when it misses.
TEST_F(ScriptSearchCommands, ATextIsFoundSelectedAndAMissPutsTheCaretBack) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそかきたちつ')
at(2, 9); boxes()
out(search('かき', 2), boxes())
out(search('かき', 0), boxes())
out(search('かき', 0), boxes())
out(search('かき', 1), boxes())
at(2, 3)
out(search('ない', 3), boxes())
out(search('ない', 2), boxes())
at(1, 3)
out(search('ない', 1, 0), boxes())
SRC_ERR_FOUND(0); SRC_ERR_FOUND(1); SRC_ERR_FOUND(2); SRC_ERR_FOUND(3); SRC_ERR_FOUND(-1)
out(boxes())
local page, row, column = ByRef(), ByRef(), ByRef()
at(2, 4); SRC_GETCURSOR(page, row, column)
out(page.Value, row.Value, column.Value)
)LUA");
  EXPECT_EQ(out,
            "0:0:1/1/1*:true:かき\t\n"
            "0:0:1/1/8*:true:かき\t\n"
            "0:0:1/2/6*:false:かき\t文書の末尾まで検索しましたが、見つかりませんでした。\n"
            "0:1:1/2/6*:true:かき\t\n"
            "0:0:1/2/3:false:\t\n"
            "0:0:1/2/3:false:\t文書全体を検索しましたが、見つかりませんでした。\n"
            "0:1:1/1/3:false:\t文書の先頭まで検索しましたが、見つかりませんでした。\n"
            "文書の末尾まで検索しましたが、見つかりませんでした。|文書の先頭まで検索しましたが、見つかりませんでした。|"
            "文書全体を検索しましたが、見つかりませんでした。\n"
            "1\t2\t4\n");
}

// The repeat takes the open dialog's text, else the newest history text,
// converts its marks, and records the step with direction + 1; with neither
// it does nothing and records nothing. A style search repeats backwards.
TEST_F(ScriptSearchCommands, TheRepeatSearchesTheDialogOrHistoryTextAndRecordsIt) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('あいかきう\\かきえかきお')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1)
useData({LastCommand = 1, UseTovro = 0})
SETSEARCHSTRING(1)
out(tostring(doc.SearchResult.Status), selected(), record())
ADDSTRINGHISTORY('か' .. ANY, 0)
useData({LastCommand = 1, UseTovro = 0})
at(1, 1); SETSEARCHSTRING(1)
out(tostring(doc.SearchResult.Status), selected(), record())
SETSEARCHSTRING(1)
out(tostring(doc.SearchResult.Status), selected(), record())
SETSEARCHSTRING(2)
out(tostring(doc.SearchResult.Status), selected(), record())
SETSEARCHSTRING(4)
out(tostring(doc.SearchResult.Status), selected(), record())
SETSEARCHSTRING(5)
out(tostring(doc.SearchResult.Status), selected(), record(), boxes())
Dialogs:Add('検索01'):GetControls('UnicodeCombo1'):SetUnicodeText('\\か')
at(1, 1); SETSEARCHSTRING(1)
out(tostring(doc.SearchResult.Status), selected(), record())
useData({LastCommand = 7})
SETSEARCHSTRING(1)
out(tostring(doc.SearchResult.Status), selected(), record())
SETRECORDMACROFLG(0)
)LUA");
  EXPECT_EQ(out,
            "false\t\t\n"
            "true\tかき\tC472(か\\?,1,0)|\n"
            "true\tかき\tC472(か\\?,1,0)|\n"
            "true\tかき\tC472(か\\?,2,0)|\n"
            "false\t\tC487(か\\?,2,0)|\n"
            "true\tかき\tC472(か\\?,1,0)|\t文書の先頭まで検索しましたが、見つかりませんでした。\n"
            "true\t\\か\tC472(\\\\か,1,0)|\n"
            "true\t\\か\t\n");
}

// The last search a style search: the repeat searches the style forwards
// or backwards and records 473, or 489 with the previous result selected.
TEST_F(ScriptSearchCommands, AStyleSearchRepeatsAndRecordsItsStyleAndDirection) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('あいうえお')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
useData({LastCommand = 2, Style = 15})
at(1, 1); SETSEARCHSTRING(1)
out(record())
SETSEARCHSTRING(2)
out(record())
useData({LastCommand = 4, Style = 3})
SETSEARCHSTRING(4)
out(record())
SETSEARCHSTRING(5)
out(record())
SETRECORDMACROFLG(0)
)LUA");
  EXPECT_EQ(out, "C473(15,0,1)|\nC473(15,0,2)|\nC489(3,0,2)|\nC473(3,0,1)|\n");
}

// The stored rules reach the document's flags, the two differently spelt
// keys included.
TEST_F(ScriptSearchCommands, TheStoredRulesReachTheDocumentsTwentyTwoFlags) {
  const std::string out = RunSearch(R"LUA(
local keys = {'MatchCase', 'MatchCode', 'MatchKanaHiraKata', 'MatchKanaMinTyo', 'MatchKanjNewOld', 'MatchKanaSmlLrg',
              'MatchKanaDiZi', 'MatchKanaVaBa', 'MatchKanaTliti', 'MatchKanaDliZi', 'MatchRepeat', 'IgnoreKanaTyouon',
              'IgnoreDelimiter', 'IgnoreSpace', 'MatchKanaNewOld', 'MatchKanaFyuHyu', 'MatchKanaSheSe', 'MatchKanaEiyaEia',
              'MatchKanaKusaKisa', 'MatchKanaFoHo', 'MatchAlphKatuyou', 'MatchAlphEiBei'}
local props = {}
for i, k in ipairs(keys) do props[i] = k end
props[9] = 'MatchKanaTliTi'; props[10] = 'MatchDliZi'
local function flags()
  local t = {}
  for i, p in ipairs(props) do t[i] = doc[p] and '1' or '0' end
  return table.concat(t)
end
for _, pattern in ipairs({'1111111111111111111111', '0000000000000000000000', '1010101010101010101010', '0000000011000000000000'}) do
  local rules = {}
  for i, k in ipairs(keys) do rules[k] = tonumber(pattern:sub(i, i)) end
  SETREGDATATOVRORULE(rules)
  SETTOVRORULEDATA()
  out(pattern == flags(), flags())
end
)LUA");
  EXPECT_EQ(out,
            "true\t1111111111111111111111\n"
            "true\t0000000000000000000000\n"
            "true\t1010101010101010101010\n"
            "true\t0000000011000000000000\n");
}

// Each of the nine rules alone makes the any-character mark warn, once per
// newest text while the dialog's Last_Tovro stays set; without the mark,
// without UseTovro or without a dialog nothing is said.
TEST_F(ScriptSearchCommands, TheWildCardWarningComesOncePerNewestTextForEachOfItsNineRules) {
  const std::string out = RunSearch(R"LUA(
local nine = {'MatchRepeat', 'MatchKanaSmlLrg', 'MatchKanaDiZi', 'MatchKanaVaBa', 'MatchKanaTliti', 'MatchKanaDliZi',
              'IgnoreKanaTyouon', 'IgnoreDelimiter', 'IgnoreSpace'}
local function only(key)
  local rules = {MatchCase = 1, MatchCode = 1, MatchKanaHiraKata = 1}
  for _, k in ipairs(nine) do rules[k] = (k == key) and 1 or 0 end
  SETREGDATATOVRORULE(rules)
end
local text = 'あ' .. ANY
useData({UseTovro = 1})
only('MatchRepeat')
out(SRC_MSG_WILD(text), boxes())
local d = Dialogs:Add('検索11')
ADDSTRINGHISTORY(text, 0)
out(SRC_MSG_WILD('あい'), SRC_MSG_WILD(text), d.Last_Tovro, boxes())
out(SRC_MSG_WILD(text), boxes())
out(SRC_MSG_WILD('い' .. ANY), boxes())
for _, k in ipairs(nine) do
  only(k); d.Last_Tovro = 0
  out(k, SRC_MSG_WILD(text))
end
only('none'); d.Last_Tovro = 0
out(SRC_MSG_WILD(text))
only('MatchRepeat'); d.Last_Tovro = 0
useData({UseTovro = 0})
out(SRC_MSG_WILD(text), boxes())
)LUA");
  EXPECT_EQ(out,
            "false\t\n"
            "false\ttrue\t1\t任意の1文字と一緒には使えないあいまい検索の設定があります。\n"
            "false\t\n"
            "true\t任意の1文字と一緒には使えないあいまい検索の設定があります。\n"
            "MatchRepeat\ttrue\n"
            "MatchKanaSmlLrg\ttrue\n"
            "MatchKanaDiZi\ttrue\n"
            "MatchKanaVaBa\ttrue\n"
            "MatchKanaTliti\ttrue\n"
            "MatchKanaDliZi\ttrue\n"
            "IgnoreKanaTyouon\ttrue\n"
            "IgnoreDelimiter\ttrue\n"
            "IgnoreSpace\ttrue\n"
            "false\n"
            "false\t任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。|任意の1文字と一緒には使えないあいまい検索の設定があります。\n");
}

// The range question comes only with a range or a selection, and goes on
// with its answer 21 (the first button); a selection that is no block
// passes the block check and is given back.
TEST_F(ScriptSearchCommands, TheRangeChecksAskOnlyWhenARangeOrSelectionExists) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
at(1, 1)
out(SRC_CHK_RANGE(), SRC_MSG_BLOCK(), boxes())
doc.Edit:SelectAll(1, false)
Screen:Answer(1)
out(SRC_CHK_RANGE(), boxes())
Screen:Answer(2)
out(SRC_CHK_RANGE(), SRC_MSG_BLOCK(), Ranges.Count, cur.AsSelectRange, boxes())
)LUA");
  EXPECT_EQ(out,
            "true\tfalse\t\n"
            "true\t指定した範囲や選択を解除して検索しますか。\n"
            "false\tfalse\t0\ttrue\t指定した範囲や選択を解除して検索しますか。\n");
}

// A block selection is refused: it is made a range only to be looked at,
// the message says why, and the selection is the user's again afterwards;
// a designated block range is refused as it stands, and a character
// selection passes. The block is two columns of two lines of a 30,000-unit
// text.
TEST_F(ScriptSearchCommands, ABlockSelectionOrRangeIsRefusedAndTheSelectionComesBack) {
  const std::string out = RunSearch(R"LUA(
local line = string.rep('あいうえおかきくけこ', 300)
doc.Edit:Insert(line); doc.Edit:InsertReturn(); doc.Edit:Insert(line); doc.Edit:InsertReturn(); doc.Edit:Insert(line)
at(1, 2)
doc.UnitRange = 5
cur.OnSelectRange = 1
cur:Right(2); cur:Down(1)
out('block', cur.AsSelectRange, Ranges.Count, SRC_MSG_BLOCK(), Ranges.Count, cur.AsSelectRange, boxes())
cur.OnSelectRange = 0
at(1, 2)
cur.OnSelectRange = 1
cur:Right(3); cur:Down(1)
Ranges:Add()
out('designated', Ranges.Count, Ranges:Item(1).Unit, SRC_MSG_BLOCK(), Ranges.Count, boxes())
Ranges:Release(2)
doc.UnitRange = 1
at(1, 2)
cur.OnSelectRange = 1
cur:Right(2)
out('characters', cur.AsSelectRange, SRC_MSG_BLOCK(), Ranges.Count, cur.AsSelectRange, boxes())
)LUA");
  EXPECT_EQ(out,
            "block\ttrue\t0\ttrue\t0\ttrue\tブロックの範囲では検索できません。\n"
            "designated\t1\t5\ttrue\t1\tブロックの範囲では検索できません。\n"
            "characters\ttrue\tfalse\t0\ttrue\t\n");
}

// A mark made is recorded with its comment; a refused one shows its code
// and records nothing.
TEST_F(ScriptSearchCommands, AMarkIsRecordedOnlyWhenItWasMade) {
  const std::string out = RunSearch(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 3)
EXECUTEMARKSET({'ﾏｰｸ', {}, {2, 'ここ'}})
out(record(), boxes())
EXECUTEMARKSET({'ﾏｰｸ', {}, {0, 'だめ'}})
out(record(), boxes())
SETRECORDMACROFLG(0)
)LUA");
  EXPECT_EQ(out,
            "C1396(2,ここ)|\t\n"
            "\t\n");
}

// 500 lines of 60 characters with one line unlike the others near the end:
// the whole-document search finds it from the head, on the default page, a
// page of 30 columns and a vertical page.
class ScriptLongSearch : public ScriptSearchCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongSearch, AWholeDocumentSearchFindsALateLineOfALongText) {
  const std::string out = RunSearch(std::string(GetParam()) + R"LUA(
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
t[480] = string.rep('さ', 30) .. '目印の語' .. string.rep('し', 26)
doc.Edit:Insert(table.concat(t, '\n'))
at(1, 1)
local d = ByRef(2)
out(SRC_STRING_STYLE(0, CONVERTFORMULA('目印' .. ANY .. '語'), d, false, 1, false, 0, 0, 0, 0, 0), d.Value, selected())
out(Cursor.AsSelectRange)
d.Value = 0
out(SRC_STRING_STYLE(0, CONVERTFORMULA('目印' .. ANY .. '語'), d, false, 1, false, 0, 0, 0, 0, 0), tostring(doc.SearchResult.Status), boxes())
)LUA");
  EXPECT_EQ(out,
            "0\t0\t目印の語\n"
            "true\n"
            "0\tfalse\t文書の末尾まで検索しましたが、見つかりませんでした。\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongSearch, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

}  // namespace
}  // namespace mavo::host
