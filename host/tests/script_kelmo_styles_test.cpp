// The proofreading styles as the settings dialogs' macros keep them, by name
// through `mavo script`: the list, the current style and each style's check
// items in the user's settings (read back from the settings folder), their
// repair and completion, the cache every change merges into, the snapshot a
// cancelled dialog goes back to and the confirmation flag.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// reg(key): the key's values as the host's registry gives them (nil when
// missing). items(t): the 43 check items in their written order. list(t):
// slots 1-7, '_' for a free one. json(): the user's settings file.
constexpr char kKelmoPrelude[] = R"LUA(
ITEMS = {'Yomiyasusa', 'CheckStyle', 'MissCheck', 'UseOfKana', 'OmissionRA', 'MissDependency', 'JosiRepeat',
  'AmbiguousDependency', 'NegativeExpression', 'PassiveVoice', 'DemonstrativePronoun', 'Style', 'OkuriGana',
  'KanjiRange', 'Haito', 'Official', 'UserWord', 'KoyuRuby', 'Homophone', 'SpellCheck', 'PunctuationMark',
  'CharKatakana', 'CharNumber', 'CharMark', 'CharAlpha', 'LimitSentence', 'LimitSentenceEnabled',
  'LimitPunctuation', 'LimitPunctuationEnabled', 'LimitHiragana', 'LimitHiraganaEnabled', 'LimitKatakana',
  'LimitKatakanaEnabled', 'LimitKanji', 'LimitKanjiEnabled', 'Kasane', 'Heiretu', 'Saire', 'Kanyou', 'Nankai',
  'Kyuji', 'Syohyo', 'Tani'}
HEAD = '\\Common\\Kelmo\\KelmoStyle'
function reg(key)
  local ok, v = pcall(function() return Registry:OVRegGetAArrayBin(key) end)
  if not ok then return nil end
  return v[key]
end
function styleKey(name) return HEAD .. '\\' .. name .. '\\Current' end
function items(t)
  if t == nil then return 'nil' end
  local s, n = {}, 0
  for _, name in ipairs(ITEMS) do s[#s + 1] = t[name] == nil and '_' or tostring(t[name]) end
  for _ in pairs(t) do n = n + 1 end
  return n .. ':' .. table.concat(s, ',')
end
function list(t)
  if t == nil then return 'nil' end
  local s = {}
  for i = 1, 7 do s[i] = (t[i] == nil or t[i] == '') and '_' or t[i] end
  return table.concat(s, ',')
end
function json()
  local f = io.open(FOLDER .. '/current_user.json'); local s = f and f:read('a') or ''; if f then f:close() end
  return s
end
)LUA";

// The defaults by hand from the table: 論文・報告書, 手紙, 公用文, 全部, any other name.
constexpr char kReport[] = "43:0,0,1,1,1,0,0,0,0,0,0,2,1,0,0,0,0,0,0,1,0,0,0,0,0,140,0,60,0,12,0,12,0,12,0,0,0,1,1,0,0,1,0";
constexpr char kLetter[] = "43:0,0,1,1,1,0,0,0,0,0,0,1,1,0,0,0,0,0,0,1,1,2,0,0,0,140,0,60,0,12,0,12,0,12,0,0,0,1,1,0,0,0,0";
constexpr char kOfficial[] = "43:0,0,1,1,1,0,0,0,0,0,0,0,2,1,0,1,0,0,0,1,3,2,0,0,0,140,0,60,0,12,0,12,0,12,0,0,0,1,1,1,1,1,0";
constexpr char kAll[] = "43:1,0,1,1,1,1,1,1,1,1,1,2,1,1,0,1,1,1,1,1,1,2,1,2,1,140,1,60,1,12,1,12,1,12,1,1,1,1,1,1,1,1,1";
constexpr char kZero[] = "43:0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

class ScriptKelmoStyles : public DesignationScriptTest {
 protected:
  std::string RunKelmo(const std::string& body) { return RunEdit(std::string(kKelmoPrelude) + body); }
};

TEST_F(ScriptKelmoStyles, AnEmptyRegistryGivesTheFourBuiltInStylesEachKeyFilledFromItsColumn) {
  const std::string out = RunKelmo(R"LUA(
out(reg(HEAD), reg(HEAD .. '\\Styles'))
local l = GETKELMOSTYLES()
out(list(l))
local keys, others = 0, 0
for k in pairs(l) do if math.type(k) == 'integer' then keys = keys + 1 else others = others + 1 end end
out(keys, others)
out(list(reg(HEAD .. '\\Styles')))
local ks = reg(HEAD)
out(GETKELMOSTYLE(), ks.Style, ks['論文・報告書'], ks['公用文'], ks['手紙'], ks['全部'])
for _, name in ipairs({'論文・報告書', '手紙', '公用文', '全部'}) do out(name, items(reg(styleKey(name)))) end
for _, name in ipairs({'論文・報告書', 'その他', 'Default', 'mine'}) do out(name, items(GETKELMOSTYLEDEFAULTDATA(name))) end
local j = json()
out(j:find('KelmoStyle', 1, true) ~= nil, j:find('LimitKanjiEnabled', 1, true) ~= nil)
)LUA");
  EXPECT_EQ(out, std::string("nil\tnil\n") +
                     "論文・報告書,公用文,手紙,全部,_,_,_\n"
                     "7\t0\n"
                     "論文・報告書,公用文,手紙,全部,_,_,_\n"
                     "論文・報告書\t論文・報告書\t0\t0\t0\t0\n"
                     "論文・報告書\t" + kReport + "\n手紙\t" + kLetter + "\n公用文\t" + kOfficial + "\n全部\t" + kAll +
                     "\n論文・報告書\t" + kReport + "\nその他\t" + kZero + "\nDefault\t" + kZero + "\nmine\t" + kZero +
                     "\ntrue\ttrue\n");
}

// Each row: a call and its answer, run in order on one list.
TEST_F(ScriptKelmoStyles, AddSetAndDeleteAnswerAsTabledAndDeletingShiftsTheListUp) {
  const struct {
    const char* call;
    const char* answer;
  } cases[] = {
      {"SETKELMOSTYLE('mine')", "-1"},
      {"SETKELMOSTYLES('mine')", "0"},
      {"list(GETKELMOSTYLES())", "論文・報告書,公用文,手紙,全部,mine,_,_"},
      {"items(reg(styleKey('mine')))", kZero},
      {"SETKELMOSTYLES('mine')", "-1"},
      {"ADDKELMOSTYLES('論文・報告書')", "-1"},
      {"ADDKELMOSTYLES('second')", "0"},
      {"SETKELMOSTYLES('third')", "0"},
      {"SETKELMOSTYLES('eighth')", "-2"},
      {"ADDKELMOSTYLES('eighth')", "-2"},
      {"list(reg(HEAD .. '\\\\Styles'))", "論文・報告書,公用文,手紙,全部,mine,second,third"},
      {"SETKELMOSTYLE('second')", "0"},
      {"GETKELMOSTYLE() .. ' ' .. reg(HEAD).Style", "second second"},
      {"KELMOSTYLESDEL('nothere')", "-2"},
      {"KELMOSTYLESDEL('論文・報告書')", "0"},
      {"list(reg(HEAD .. '\\\\Styles'))", "公用文,手紙,全部,mine,second,third,_"},
      {"tostring(reg(styleKey('論文・報告書')))", "nil"},
      {"tostring(reg(HEAD .. '\\\\論文・報告書'))", "nil"},
      {"KELMOSTYLESDEL('third')", "0"},
      {"KELMOSTYLESDEL('公用文')", "0"},
      {"KELMOSTYLESDEL('全部')", "0"},
      {"KELMOSTYLESDEL('手紙')", "0"},
      {"list(GETKELMOSTYLES())", "mine,second,_,_,_,_,_"},
      {"KELMOSTYLESDEL('mine')", "0"},
      {"KELMOSTYLESDEL('second')", "-3"},
      {"list(reg(HEAD .. '\\\\Styles'))", "second,_,_,_,_,_,_"},
  };
  std::string body = "GETKELMOSTYLES()\n";
  std::string expected;
  for (const auto& c : cases) {
    body += std::string("out(") + c.call + ")\n";
    expected += std::string(c.answer) + "\n";
  }
  EXPECT_EQ(RunKelmo(body), expected);
}

// A name becomes a path of the style's keys: the empty name once matched a
// free slot and deleted the styles' own key; a separator or a neighbour
// key's name reached other keys. Each is refused and nothing is written.
TEST_F(ScriptKelmoStyles, NamesThatWouldReachOtherKeysAreRefusedAndWriteNothing) {
  const std::string out = RunKelmo(R"LUA(
GETKELMOSTYLES()
local before = json()
local answers = {}
for _, name in ipairs({'', 'a\\b', '..\\Flags', 'Styles', 'styles', 'Current', 'KelmoStyle'}) do
  answers[#answers + 1] = table.concat({KELMOSTYLESDEL(name), SETKELMOSTYLES(name), ADDKELMOSTYLES(name),
    SETKELMOSTYLE(name), SETKELMOSTYLEDATA(name, {Tani = 1}), tostring(GETKELMOSTYLEDATA(name))}, ' ')
end
out(table.concat(answers, '|'))
out(json() == before, list(reg(HEAD .. '\\Styles')), items(reg(styleKey('全部'))):sub(1, 8))
)LUA");
  const std::string row = "-2 -1 -1 -1 -1 nil";
  EXPECT_EQ(out, row + "|" + row + "|" + row + "|" + row + "|" + row + "|" + row + "|" + row +
                     "\ntrue\t論文・報告書,公用文,手紙,全部,_,_,_\t43:1,0,1\n");
}

// A key written by an older version lacks items: the first read answers
// the data as read and completes the key; the next read gives it whole. A
// missing key is rebuilt from the name's column.
TEST_F(ScriptKelmoStyles, APartialStyleKeyIsCompletedAndTheCompletedDataReachesTheNextRead) {
  const std::string out = RunKelmo(R"LUA(
GETKELMOSTYLES()
local key = styleKey('手紙')
Registry:OVRegSetAArrayBin(key, {[key] = {MissCheck = 0, Tani = 5}})
out(items(GETKELMOSTYLEDATA('手紙')))
out(items(reg(key)))
out(items(GETKELMOSTYLEDATA('手紙')))
Registry:OVRegDelKey(styleKey('公用文'))
out(items(GETKELMOSTYLEDATA('公用文')))
out(tostring(GETKELMOSTYLEDATA('nothere')), json():find('nothere', 1, true))
)LUA");
  EXPECT_EQ(out, std::string("2:_,_,0,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,_,5\n") +
                     "43:0,0,0,1,1,0,0,0,0,0,0,1,1,0,0,0,0,0,0,1,1,2,0,0,0,140,0,60,0,12,0,12,0,12,0,0,0,1,1,0,0,0,5\n" +
                     "43:0,0,0,1,1,0,0,0,0,0,0,1,1,0,0,0,0,0,0,1,1,2,0,0,0,140,0,60,0,12,0,12,0,12,0,0,0,1,1,0,0,0,5\n" +
                     kOfficial + "\nnil\tnil\n");
}

TEST_F(ScriptKelmoStyles, ABuiltInNameDeletedAndAddedAgainGetsAllZeroItemsAndItsFlag) {
  const std::string out = RunKelmo(R"LUA(
GETKELMOSTYLES()
out(KELMOSTYLESDEL('手紙'), ADDKELMOSTYLES('手紙'), list(reg(HEAD .. '\\Styles')))
out(items(reg(styleKey('手紙'))), reg(HEAD)['手紙'], reg(HEAD)['公用文'], reg(HEAD).Style)
out(items(GETKELMOSTYLEDATA('手紙')))
out(items(GETKELMOSTYLEDEFAULTDATA('手紙')))
out(items(GETKELMOSTYLEDEFAULTDATA('公用文')))
)LUA");
  EXPECT_EQ(out, std::string("0\t0\t論文・報告書,公用文,全部,手紙,_,_,_\n") + kZero + "\t1\t0\t論文・報告書\n" + kZero +
                     "\n" + kZero + "\n" + kOfficial + "\n");
}

TEST_F(ScriptKelmoStyles, UndoAfterKeepRestoresTheListTheCurrentStyleAndEveryItem) {
  const std::string out = RunKelmo(R"LUA(
GETKELMOSTYLES()
SETKELMOSTYLES('mine')
GETKELMOSTYLEDATA('mine'); SETKELMOSTYLEDATA('mine', {Tani = 4, Style = 3})
SETKELMOSTYLE('公用文')
KELMOSTYLEKEEP()
SETKELMOSTYLE('手紙')
KELMOSTYLESDEL('論文・報告書')
SETKELMOSTYLES('other')
GETKELMOSTYLEDATA('全部'); SETKELMOSTYLEDATA('全部', {Tani = 7, Yomiyasusa = 0})
GETKELMOSTYLEDATA('mine'); SETKELMOSTYLEDATA('mine', {Tani = 0})
out(list(reg(HEAD .. '\\Styles')), reg(HEAD).Style, reg(styleKey('全部')).Tani)
KELMOSTYLEUNDO()
out(list(reg(HEAD .. '\\Styles')), reg(HEAD).Style, GETKELMOSTYLE())
for _, name in ipairs({'論文・報告書', '公用文', '手紙', '全部', 'mine'}) do out(name, items(reg(styleKey(name)))) end
out(tostring(reg(styleKey('other'))))
)LUA");
  EXPECT_EQ(out, std::string("公用文,手紙,全部,mine,other,_,_\t手紙\t7\n") +
                     "論文・報告書,公用文,手紙,全部,mine,_,_\t公用文\t公用文\n" + "論文・報告書\t" + kReport +
                     "\n公用文\t" + kOfficial + "\n手紙\t" + kLetter + "\n全部\t" + kAll +
                     "\nmine\t43:0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4\n"
                     "nil\n");
}

// The cache is the merge's base: a write without a read of its own style
// first merges into the style read last.
TEST_F(ScriptKelmoStyles, AWriteMergesIntoTheStyleDataReadLast) {
  const std::string out = RunKelmo(R"LUA(
GETKELMOSTYLES()
GETKELMOSTYLEDATA('全部')
out(SETKELMOSTYLEDATA('手紙', {Tani = 9}), items(reg(styleKey('手紙'))))
GETKELMOSTYLEDATA('手紙')
out(SETKELMOSTYLEDATA('手紙', {Tani = 2}), items(reg(styleKey('手紙'))):sub(-6))
out(SETKELMOSTYLEDATA('nothere', {Tani = 2}))
)LUA");
  EXPECT_EQ(out, "0\t43:1,0,1,1,1,1,1,1,1,1,1,2,1,1,0,1,1,1,1,1,1,2,1,2,1,140,1,60,1,12,1,12,1,12,1,1,1,1,1,1,1,1,9\n"
                 "0\t,1,1,2\n"
                 "-1\n");
}

TEST_F(ScriptKelmoStyles, TheConfirmFlagIsWrittenAndAMissingFlagsKeyIsRepairedToOne) {
  const std::string out = RunKelmo(R"LUA(
local key = '\\Common\\Kelmo\\Flags'
out(GETKELMOCONFIRM(1), reg(key).Confirm)
SETKELMOCONFIRM(0)
out(GETKELMOCONFIRM(0), reg(key).Confirm, GETKELMOCONFIRM(1))
Registry:OVRegDelKey(key)
REPAIRKELMOFLAGSREGKEY(key)
out(reg(key).Confirm)
)LUA");
  EXPECT_EQ(out, "1\t1\n0\t0\t0\n1\n");
}

}  // namespace
}  // namespace mavo::host
