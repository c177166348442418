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
  for line in s:gmatch('[^\n]+') do doc.Edit:Insert(line); doc.Edit:InsertReturn() end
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


}  // namespace
}  // namespace mavo::host
