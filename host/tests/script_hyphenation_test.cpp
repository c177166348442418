// Hyphenation by name through `mavo script`: the command's choice dialog
// scripted, the spell checker's stand-in breaking words by the patterns
// the test pins (hy-phe-na-tion, no-ta-ble, sta-tion, com-pu-ta-tion), the
// positions read back through the document's proofreading interface, the
// candidate dialog answered through the WorkPlace's queue.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// choose(range, running, oomoji): what "Hyphen1" answers. points(): each
// paragraph's hyphen positions, '/' between paragraphs. lines(pattern):
// the journal's lines since the last call that hold the text.
constexpr char kHyphenPrelude[] = R"LUA(
GETSPELLCHECKDIC(); SETSPELLCHECKDIC({EWordDic = DIC})
local choice
function choose(range, running, oomoji) choice = {range, running, oomoji} end
function OpenDialog(name, flag)
  if name ~= 'Hyphen1' then return 1 end
  if not choice then return 1 end
  SETHYPHENATIONRANGEMODE(choice[1]); SETHYPHENATIONRUNNINGMODE(choice[2]); SETHYPHENATIONOPTIONOOMOJI(choice[3])
  return 0
end
function points()
  local k = doc.Proofread
  local all = {}
  local p = k:Item('Start')
  while p do
    local f = p.Focus
    f.Offset = 0; f.Length = p.Length
    local t = {}
    for i = 1, f.Hyphenations.Count do t[#t + 1] = f.Hyphenations:Item(i) end
    all[#all + 1] = table.concat(t, ',')
    if k.IsEndOfRange then break end
    p = k:Item('Next')
  end
  k:Delete()
  return table.concat(all, '/')
end
local taken = ''
function take() taken = journal() end
function lines(pattern)
  local t = {}
  for line in taken:gmatch('[^|]+') do
    if line:find(pattern, 1, true) then t[#t + 1] = line end
  end
  return table.concat(t, '|')
end
function caret() return cur.Page .. ',' .. cur.Row .. ',' .. cur.Column .. ',' .. tostring(cur.Visible) end
function write(s)
  for line, ret in s:gmatch('([^\n]*)(\n?)') do
    if line ~= '' then doc.Edit:Insert(line) end
    if ret ~= '' then doc.Edit:InsertReturn() end
  end
end
)LUA";

class ScriptHyphenation : public DesignationScriptTest {
 protected:
  std::string RunHyphen(const std::string& body) {
    dic_ = CopyOfStored("hyph_test.dic");
    return RunEdit("DIC = '" + dic_ + "'\n" + std::string(kHyphenPrelude) + body);
  }
  std::string dic_;
};

TEST_F(ScriptHyphenation, AnAutomaticRangeRunPutsEachWordsBreaksIntoTheDocument) {
  const std::string out = RunHyphen(R"LUA(
write('hyphenation notable cat\nstation computation, the well-known\n')
at(1, 3)
local before = caret()
journal()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
choose(1, 1, 1)
COMMANDHYPHENATION()
SETRECORDMACROFLG(0)
take()
out(points())
out(lines('Kelmo進捗'))
out(lines('Spell.'))
out(caret() == before, before, record())
)LUA");
  EXPECT_EQ(out,
            // "well-known" is offered a break after its hyphen, which the
            // document refuses: a break stands between letters only.
            "2,5,7,14,16/3,13,15/\n"
            "Dialogs.Add Kelmo進捗 4|Kelmo進捗.Caption=ﾊｲﾌﾈｰｼｮﾝ|Kelmo進捗.Static1.Caption=ハイフン情報を設定中...|"
            "Kelmo進捗.Static2.Caption=ﾊｲﾌﾈｰｼｮﾝ|Kelmo進捗.Meter1.Value=0|Kelmo進捗.Lock=True|"
            "Kelmo進捗.Meter1.Value=45|Kelmo進捗.Meter1.Value=100|Kelmo進捗.Meter1.Value=100|Kelmo進捗.Lock=False|"
            "Kelmo進捗.Close\n"
            "MacroEngine.CreateObject OV.Spell.2|Spell.Hyphenation.EWordDic=" + dic_ + "|"
            "Spell.Hyphenation.Init ready|Spell.Option.Oomoji=1|Spell.Option.Number=0|Spell.Option.Repeat=0|"
            "Spell.Option.Zenkaku=0|Spell.Option.JpnDic=0|Spell.Option.SplKind=0|Spell.Hyphenation.Term\n"
            "true\t1,1,3,true\tC738(1,1,1)|\n");
}


// Range mode 2 without a range designated asks for one: the run covers
// only the designated word and is recorded with the range mode 2; a
// cancelled designation ends the command with nothing done.
TEST_F(ScriptHyphenation, ARangeDesignatedForTheRunBoundsItAndACancelledOneDoesNothing) {
  const std::string out = RunHyphen(R"LUA(
write('notable hyphenation\nstation\n')
function StartHere() NOTICERANGESTATUSCHANGED(1) end
function EndWord() cur:Right(11); NOTICERANGESTATUSCHANGED(1) end
at(1, 9)
WorkPlace:QueueAnswer('StartHere', 'EndWord')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
choose(2, 1, 1); COMMANDHYPHENATION()
SETRECORDMACROFLG(0)
out(points(), record(), Ranges.Count, WorkPlace:PendingAnswers())
WorkPlace:QueueAnswer('Cancel')
choose(2, 3, 0); boxes(); COMMANDHYPHENATION()
out(points(), boxes(), Ranges.Count, tostring(cur.Visible))
)LUA");
  // The designation records its own statements before the command's.
  EXPECT_EQ(out, "10,13,15//\tC1699(1)|C1137()|C1135(1,1)|C738(1,2,1)|\t0\t0\n10,13,15//\t\t0\ttrue\n");
}

// Clearing asks first (0x20D0): only "yes" removes the positions; the run
// is recorded with 0 as its running mode.
TEST_F(ScriptHyphenation, ClearingRemovesThePositionsOnlyAfterYes) {
  const std::string out = RunHyphen(R"LUA(
write('hyphenation notable\nstation\n')
choose(1, 1, 0); COMMANDHYPHENATION()
out(points())
choose(1, 3, 0)
Screen:Answer(2); COMMANDHYPHENATION()
out(points(), boxes())
journal()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
Screen:Answer(1); COMMANDHYPHENATION()
SETRECORDMACROFLG(0)
take()
out(points(), boxes(), record())
out(lines('Kelmo進捗.Static1'))
)LUA");
  EXPECT_EQ(out,
            "2,5,7,14,16/3/\n"
            "2,5,7,14,16/3/\t文書のハイフン情報を解除しますか。\n"
            "//\t文書のハイフン情報を解除しますか。\tC738(0,1,0)|\n"
            "Kelmo進捗.Static1.Caption=ハイフン情報を解除中...\n");
}

// The candidate dialog's macros read the word and the merged positions
// while it is shown (status D0) and answer: D1 sets the chosen positions,
// D2 leaves the word; at the range's end after candidates the dialog closes.
TEST_F(ScriptHyphenation, AManualRunDrivesTheCandidateDialogThroughItsStatusCodes) {
  const std::string out = RunHyphen(R"LUA(
write('hyphenation cat notable\nstation\n')
local seen = {}
local function look()
  local p = {}
  for i = 0, GETHYPHENNUM() - 1 do p[#p + 1] = GETHYPHENARRAY(i) end
  seen[#seen + 1] = GETHYPHENATIONWORD() .. ':' .. GETHYPHENATIONSTATUS() .. ':' .. table.concat(p, ',')
end
function ChooseTwo() look(); SETHYPHENNUM(2); SETHYPHENARRAY(0, 2); SETHYPHENARRAY(1, 7); SETHYPHENATIONSTATUS('D1'); WorkPlace.Revolve = 1 end
function Leave() look(); SETHYPHENATIONSTATUS('D2'); WorkPlace.Revolve = 1 end
function ChooseOne() look(); SETHYPHENNUM(1); SETHYPHENARRAY(0, 3); SETHYPHENATIONSTATUS('D1'); WorkPlace.Revolve = 1 end
WorkPlace:QueueAnswer('ChooseTwo', 'Leave', 'ChooseOne')
choose(1, 2, 0)
journal()
COMMANDHYPHENATION()
take()
out(table.concat(seen, '|'), GETHYPHENATIONSTATUS(), WorkPlace:PendingAnswers())
out(points())
out(lines('Hyphen2'))
out(tostring(cur.Visible))
)LUA");
  EXPECT_EQ(out,
            "hyphenation:D0:2,5,7|notable:D0:2,4|station:D0:3\tR4\t0\n"
            "2,7/3/\n"
            "Dialogs.Add Hyphen2 12|Hyphen2.Lock=True|Hyphen2.DispResult|Hyphen2.DispResult|Hyphen2.DispResult|"
            "Hyphen2.Lock=False|Hyphen2.Close\n"
            "true\n");
}

// Each row: the text, the answers queued, and the status, the positions
// and the boxes after the run.
TEST_F(ScriptHyphenation, AManualRunEndsAsItsStatusSays) {
  const struct {
    const char* text;
    const char* answers;
    const char* expected;
  } cases[] = {
      // D9 at the first candidate: the run ends, no message, the dialog stays.
      {"hyphenation\\nstation\\n", "'End'", "R9\t//\t\tfalse"},
      // the candidate in the range's last paragraph ends it at P9.
      {"cat\\nstation", "'End'", "P9\t/\t\tfalse"},
      // no answer at all reads as D0: the run ends.
      {"hyphenation\\n", "", "R9\t/\t\tfalse"},
      // no candidate anywhere: "Hyphen2" never opens, 0x20D1 is shown.
      {"cat dog\\nthe\\n", "", "R5\t//\tハイフネーションする単語がありません。\tfalse"},
  };
  std::string body = "function End() SETHYPHENATIONSTATUS('D9'); WorkPlace.Revolve = 1 end\n";
  std::string expected;
  for (const auto& c : cases) {
    body += std::string("doc.Edit:SelectAll(1, false); doc.Edit:Delete(); write('") + c.text + "')\n";
    body += std::string("WorkPlace:QueueAnswer(") + c.answers + ")\nchoose(1, 2, 0); journal(); boxes()\n";
    body += "COMMANDHYPHENATION(); take()\n";
    body += "out(GETHYPHENATIONSTATUS(), points(), boxes(), lines('Hyphen2.Close') ~= '')\n";
    expected += std::string(c.expected) + "\n";
  }
  EXPECT_EQ(RunHyphen(body), expected);
}

// The procedures by name with the slots filled by hand: the word at the
// cursor, its candidates merged with the positions it has (ascending, each
// once, none after a hyphen of the word), set, chosen or cleared.
TEST_F(ScriptHyphenation, TheCursorWordProceduresMergeSetAndClearItsPositions) {
  const std::string out = RunHyphen(R"LUA(
write('the notable-cat hyphenation\n')
local spell = MacroEngine:CreateObject('OV.Spell.2')
SETKELMOIF(doc.Proofread); SETSPELLOCX(spell); SETHYPHENOCX(spell.Hyphenation)
out(tostring(HYPHENATIONINITIALIZEOCX()))
local function here()
  local t = {}
  for i = 0, GETHYPHENNUM() - 1 do t[#t + 1] = GETHYPHENARRAY(i) end
  return GETHYPHENATIONWORD() .. ':' .. table.concat(t, ',')
end
at(1, 20)
local f = doc.Proofread:Item('Cursor').Focus
f.Offset = 16; f.Length = 11; f.Hyphenations:Add(3); f.Hyphenations:Add(5)
at(1, 20); HYPHENATIONPOSITIONAUTO()
out(here(), points())
at(1, 7); HYPHENATIONPOSITIONAUTO()
out(here(), points())
at(1, 2); boxes(); HYPHENATIONPOSITIONAUTO()
out(here(), boxes())
function Pick() SETHYPHENNUM(1); SETHYPHENARRAY(0, 7); SETHYPHENATIONSTATUS('D11'); WorkPlace.Revolve = 1 end
WorkPlace:QueueAnswer('Pick')
at(1, 20); HYPHENATIONPOSITIONMANUAL()
out(GETHYPHENATIONSTATUS(), points())
at(1, 6); HYPHENATIONPOSITIONCLEAR()
out(points())
at(1, 2); HYPHENATIONPOSITIONCLEAR(); boxes()
out(points(), boxes())
)LUA");
  EXPECT_EQ(out,
            "true\n"
            "hyphenation:2,3,5,7\t18,19,21,23/\n"
            "notable-cat:2,4\t6,8,18,19,21,23/\n"
            "notable-cat:2,4\tハイフネーションする単語がありません。\n"
            "D11\t6,8,23/\n"
            "23/\n"
            "23/\t\n");
}

// The cancel button sets 1: the dialog closes after the paragraph; any
// other value ends the run at once and leaves the dialog open.
TEST_F(ScriptHyphenation, TheProgressDialogsCancelFlagClosesItOrLeavesItOpen) {
  const std::string out = RunHyphen(R"LUA(
write('hyphenation\nnotable\nstation\n')
for _, flag in ipairs({1, 2}) do
  function Cancel(v) if v ~= 0 then SETHYPHENATIONCANCEL(flag) end end
  Dialogs:Add('Kelmo進捗').OnMeter = 'Cancel'
  choose(1, 1, 0); journal(); COMMANDHYPHENATION(); take()
  out(flag, points(), lines('Kelmo進捗.Close') ~= '')
  choose(1, 3, 0); Dialogs:Add('Kelmo進捗').OnMeter = nil; Screen:Answer(1); COMMANDHYPHENATION()
  out('cleared', points())
end
)LUA");
  EXPECT_EQ(out, "1\t2,5,7///\ttrue\ncleared\t///\n2\t2,5,7///\tfalse\ncleared\t///\n");
}

TEST_F(ScriptHyphenation, AnEmptyDocumentOrAWordWithoutCandidatesShowsThatThereIsNothingToHyphenate) {
  const std::string out = RunHyphen(R"LUA(
choose(1, 1, 0); journal(); boxes(); COMMANDHYPHENATION(); take()
out(boxes(), lines('OV.Spell.2'), tostring(cur.Visible))
)LUA");
  EXPECT_EQ(out, "ハイフネーションする単語がありません。\t\ttrue\n");
}

// An error the spell checker reports is shown as a hyphenation message
// (kind 1) and nothing is hyphenated.
TEST_F(ScriptHyphenation, AnErrorCodeOfTheSpellCheckerIsShownAndTheRunDoesNothing) {
  const std::string out = RunHyphen(R"LUA(
write('hyphenation\n')
local function shown()
  for line in journal():gmatch('[^|]+') do
    local d = line:match('^DebugMsgBox .-【(%d+)】')
    if d then return string.format('%08X', tonumber(d)) end
  end
  return 'none'
end
journal()
for _, c in ipairs({{'Init', 7}, {'Option', 20}, {'GetHypho', 1}}) do
  MacroEngine:CreateObject('OV.Spell.2'):ForceErrorCode(c[1], c[2])
  choose(1, 1, 0); COMMANDHYPHENATION()
  out(c[1], shown(), points())
end
)LUA");
  EXPECT_EQ(out, "Init\t01032014\t/\nOption\t01032008\t/\nGetHypho\t0103201A\t/\n");
}

// An error raised inside the command once ended it with the undo group
// open and the caret hidden; now the run's objects go, the group closes and
// the caret is shown again.
TEST_F(ScriptHyphenation, AnErrorInsideTheCommandLeavesTheCaretShownAndTheSlotsEmpty) {
  const std::string out = RunHyphen(R"LUA(
write('hyphenation\n')
MacroEngine:RefuseObject('OV.Spell.2')
choose(1, 1, 0); COMMANDHYPHENATION()
MacroEngine:RefuseObject('OV.Spell.2', false)
out(tostring(cur.Visible), GETKELMOIF(), GETSPELLOCX(), GETHYPHENOCX(), points())
)LUA");
  EXPECT_EQ(out, "true\tnil\tnil\tnil\t/\n");
}

TEST_F(ScriptHyphenation, ThePositionArrayKeepsThirtySixSlotsAndWritesNothingOutside) {
  const std::string out = RunHyphen(R"LUA(
out(GETHYPHENARRAY(0), GETHYPHENNUM(), GETHYPHENATIONRANGEMODE(), GETHYPHENATIONSTATUS() == '')
SETHYPHENARRAY(36, 9); SETHYPHENARRAY(-1, 9); SETHYPHENARRAY(35, 4); SETHYPHENARRAY(0, 2)
out(GETHYPHENARRAY(36), GETHYPHENARRAY(-1), GETHYPHENARRAY(35), GETHYPHENARRAY(0), GETHYPHENARRAY(1))
)LUA");
  EXPECT_EQ(out, "0\t-1\t-1\ttrue\n0\t0\t4\t2\t0\n");
}

// Tens of thousands of units (250 paragraphs of ten words) on a 30-column
// page: every word gets its breaks, each paragraph its own.
TEST_F(ScriptHyphenation, ALongDocumentIsHyphenatedWordByWord) {
  const std::string out = RunHyphen(R"LUA(
page(1, 30)
for i = 1, 250 do doc.Edit:Insert(string.rep('hyphenation ', 10)); doc.Edit:InsertReturn() end
choose(1, 1, 0); COMMANDHYPHENATION()
local p = points()
local n, paragraphs = 0, 0
for v in p:gmatch('%d+') do n = n + 1 end
for para in p:gmatch('[^/]+') do
  paragraphs = paragraphs + 1
  if para ~= '2,5,7,14,17,19,26,29,31,38,41,43,50,53,55,62,65,67,74,77,79,86,89,91,98,101,103,110,113,115' then
    out('paragraph', paragraphs, para)
  end
end
out(n, paragraphs)
)LUA");
  EXPECT_EQ(out, "7500\t250\n");
}

}  // namespace
}  // namespace mavo::host
