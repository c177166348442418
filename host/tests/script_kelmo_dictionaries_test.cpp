// The proofreading and spell-check dictionaries, the folder a file choice
// opens in, the component slots and the error messages, by name through
// `mavo script`, with the user's settings read back.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// reg(key): the key's values (nil when missing). setFolder(path): the
// shared setup folder list's "OVDIC". dic(t): the eleven spell-check values.
constexpr char kDicPrelude[] = R"LUA(
function reg(key)
  local ok, v = pcall(function() return Registry:OVRegGetAArrayBin(key) end)
  if not ok then return nil end
  return v[key]
end
SETUP = '\\COMMON\\Setup\\Folder'
function setFolder(path) Registry:OVRegSetAArray(SETUP, {[SETUP] = {OVDIC = path}}) end
NAMES = {'EWordDic', 'JWordDicUse', 'JWordDic', 'UserDic1Use', 'UserDic1', 'UserDic2Use', 'UserDic2', 'UserDic3Use',
         'UserDic3', 'DicTgtNo', 'DicSelect'}
function dic(t)
  if t == nil then return 'nil' end
  local s, n = {}, 0
  for _, name in ipairs(NAMES) do s[#s + 1] = t[name] == nil and '_' or tostring(t[name]) end
  for _ in pairs(t) do n = n + 1 end
  return n .. ':' .. table.concat(s, ',')
end
function touch(path) local f = io.open(path, 'w'); f:write('x'); f:close() end
)LUA";

class ScriptKelmoDictionaries : public DesignationScriptTest {
 protected:
  std::string RunDic(const std::string& body) { return RunEdit(std::string(kDicPrelude) + body); }
};

TEST_F(ScriptKelmoDictionaries, GettersRepairAMissingKeyFromTheDictionaryFolder) {
  const std::string out = RunDic(R"LUA(
local app = Application.Path
out(GETKELMODIC() == app .. 'OKelmo2s.dic', GETKELMOUSERDIC() == app .. 'OKelmo2u.dic')
Registry:OVRegDelKey('\\Common\\Kelmo\\COptionDic2')
setFolder('/dictionaries')
out(GETKELMODIC(), reg('\\Common\\Kelmo\\COptionDic2').JUserDicFile)
local key = '\\Common\\Kelmo\\COptionDic2'
Registry:OVRegSetAArrayBin(key, {[key] = {JDicFile = '/elsewhere/s.dic'}})
out(GETKELMOUSERDIC(), reg(key).JDicFile, reg(key).JUserDicFile)
out(dic(GETSPELLCHECKDIC()))
out(dic(reg('\\Common\\SpellCheck\\EDicUT\\DicSelect')))
)LUA");
  EXPECT_EQ(out,
            "true\ttrue\n"
            "/dictionaries/OKelmo2s.dic\t/dictionaries/OKelmo2u.dic\n"
            "/dictionaries/OKelmo2u.dic\t/elsewhere/s.dic\t/dictionaries/OKelmo2u.dic\n"
            "11:/dictionaries/OVEng2.dss,1,/dictionaries/OVJpnnm.dss,1,/dictionaries/OVEng2u.dss,0,,0,,0,25\n"
            "11:/dictionaries/OVEng2.dss,1,/dictionaries/OVJpnnm.dss,1,/dictionaries/OVEng2u.dss,0,,0,,0,25\n");
}

// A folder or a missing file is no dictionary; the system dictionary is
// written alone, the user dictionary with the key's other values.
TEST_F(ScriptKelmoDictionaries, SettersRefuseAFolderOrAMissingFileAndWriteNothing) {
  const std::string out = RunDic(R"LUA(
setFolder('/dictionaries')
local key = '\\Common\\Kelmo\\COptionDic2'
GETKELMODIC()
local answers = {}
for _, path in ipairs({FOLDER, FOLDER .. '/', FOLDER .. '/missing.dic', ''}) do
  answers[#answers + 1] = SETKELMODIC(path) .. ' ' .. SETKELMOUSERDIC(path)
end
out(table.concat(answers, '|'), reg(key).JDicFile, reg(key).JUserDicFile)
touch(FOLDER .. '/mine.dic'); touch(FOLDER .. '/辞書.dic')
out(SETKELMOUSERDIC(FOLDER .. '/辞書.dic'), reg(key).JDicFile, reg(key).JUserDicFile == FOLDER .. '/辞書.dic')
out(SETKELMODIC(FOLDER .. '/mine.dic'), reg(key).JDicFile == FOLDER .. '/mine.dic', reg(key).JUserDicFile)
out(GETKELMOUSERDIC(), GETKELMODIC() == FOLDER .. '/mine.dic')
)LUA");
  EXPECT_EQ(out,
            "-1 -1|-1 -1|-1 -1|-1 -1\t/dictionaries/OKelmo2s.dic\t/dictionaries/OKelmo2u.dic\n"
            "0\t/dictionaries/OKelmo2s.dic\ttrue\n"
            "0\ttrue\tnil\n"
            "/dictionaries/OKelmo2u.dic\ttrue\n");
}

// The cache is the merge's base: after a read the eleven values are
// written, ten unchanged; a write before any read has only what it gives.
TEST_F(ScriptKelmoDictionaries, TheSpellCheckWriteMergesOverWhatWasReadLast) {
  const std::string out = RunDic(R"LUA(
setFolder('/d')
local key = '\\Common\\SpellCheck\\EDicUT\\DicSelect'
out(SETSPELLCHECKDIC({DicSelect = 1}), dic(reg(key)))
Registry:OVRegDelKey(key)
GETSPELLCHECKDIC()
out(SETSPELLCHECKDIC({DicSelect = 1}), dic(reg(key)))
out(SETSPELLCHECKDIC({UserDic2 = '/d/u2.dss', UserDic2Use = 1}), dic(reg(key)))
out(dic(GETSPELLCHECKDIC()))
)LUA");
  EXPECT_EQ(out,
            "0\t1:_,_,_,_,_,_,_,_,_,_,1\n"
            "0\t11:/d/OVEng2.dss,1,/d/OVJpnnm.dss,1,/d/OVEng2u.dss,0,,0,,0,1\n"
            "0\t11:/d/OVEng2.dss,1,/d/OVJpnnm.dss,1,/d/OVEng2u.dss,1,/d/u2.dss,0,,0,1\n"
            "11:/d/OVEng2.dss,1,/d/OVJpnnm.dss,1,/d/OVEng2u.dss,1,/d/u2.dss,0,,0,1\n");
}

// Each row: the path, the first and the second folder, and the answer
// ('cwd' for the current directory).
TEST_F(ScriptKelmoDictionaries, TheFileChoiceOpensInTheFolderTheRulesPick) {
  const std::string out = RunDic(R"LUA(
local cwd = GetCurrentDirectory(0)
local missing = FOLDER .. '/none'
touch(FOLDER .. '/a.dic')
local function show(s)
  if s == cwd then return 'cwd' end
  local at = s:find(FOLDER, 1, true)
  return at == 1 and 'F' .. s:sub(#FOLDER + 1) or s
end
local cases = {
  {'', '', FOLDER}, {'', '', missing}, {'', FOLDER, missing}, {'', missing, FOLDER}, {'', missing, missing},
  {FOLDER .. '/a.dic', missing, missing}, {missing .. '/a.dic', FOLDER, FOLDER},
}
local t = {}
for _, c in ipairs(cases) do t[#t + 1] = show(KELMOFILESELECTFOLDERGET(c[1], c[2], c[3])) end
out(table.concat(t, '|'))
)LUA");
  EXPECT_EQ(out, "F|cwd|F|F|F/none|F/|cwd\n");
}

// The number each code is shown as (the message module's debug box names
// it when the module lacks the text; 0x103000A is a text of the module's,
// answered OK), 0 for a code neither table lists and
// for another kind.
TEST_F(ScriptKelmoDictionaries, ErrorCodesAreShownAsTheirTablesSay) {
  const struct {
    const char* call;
    const char* number;
  } cases[] = {
      {"KELMOERRORMESSAGE(0, 3)", "01031F41"},    {"KELMOERRORMESSAGE(0, 1)", "01031F53"},
      {"KELMOERRORMESSAGE(1, 1)", "0103000A"},    {"KELMOERRORMESSAGE(0, 1001)", "0103000A"},
      {"KELMOERRORMESSAGE(0, 1014)", "01031F8E"}, {"KELMOERRORMESSAGE(1, 46)", "01031F9A"},
      {"KELMOERRORMESSAGE(1, 1002)", "00000000"}, {"KELMOERRORMESSAGE(0, 47)", "00000000"},
      {"KELMOERRORMESSAGE(2, 1)", "00000000"},    {"SPELLCHECKERRORMESSAGE(0, 35)", "00000000"},
      {"SPELLCHECKERRORMESSAGE(0, 1)", "01032066"}, {"SPELLCHECKERRORMESSAGE(0, 52)", "01032059"},
      {"SPELLCHECKERRORMESSAGE(0, 37)", "0103202A"}, {"SPELLCHECKERRORMESSAGE(1, 14)", "00000000"},
      {"SPELLCHECKERRORMESSAGE(1, 36)", "0103202F"}, {"SPELLCHECKERRORMESSAGE(1, 23)", "0103000A"},
      {"SPELLCHECKERRORMESSAGE(-1, 1)", "00000000"},
  };
  std::string body = R"LUA(
function shown()
  local n
  for line in journal():gmatch('[^|]+') do
    local d = line:match('^DebugMsgBox .-【(%d+)】')
    if d then n = string.format('%08X', tonumber(d)) end
    if line:find('MsgBox.Static1.Caption=キー割り当ての詳細', 1, true) == 1 then n = '0103000A' end
  end
  return n or 'none'
end
journal()
)LUA";
  std::string expected;
  for (const auto& c : cases) {
    body += std::string("local a = ") + c.call + "; out(shown(), a)\n";
    expected += std::string(c.number) + (std::string(c.number) == "0103000A" ? "\t1\n" : "\t-1\n");
  }
  EXPECT_EQ(RunDic(body), expected);
}

TEST_F(ScriptKelmoDictionaries, SlotsHoldOneCountedReferenceAndANonObjectEmptiesThem) {
  const std::string out = RunDic(R"LUA(
doc.Edit:Insert('slot text')
out(GETSPELLOCX(), GETKELMOIF(), GETHYPHENOCX())
SETKELMOIF(doc.Proofread)
collectgarbage()
out(GETKELMOIF():Item('Start').Strings)
SETHYPHENOCX(doc.Proofread); SETSPELLOCX(doc.Proofread)
out(GETHYPHENOCX().IsEndOfRange, GETSPELLOCX() ~= nil)
SETHYPHENOCX(5); SETSPELLOCX('text'); SETKELMOIF(nil)
out(GETHYPHENOCX(), GETSPELLOCX(), GETKELMOIF())
)LUA");
  EXPECT_EQ(out, "nil\tnil\tnil\nslot text\ntrue\ttrue\nnil\tnil\tnil\n");
}

}  // namespace
}  // namespace mavo::host
