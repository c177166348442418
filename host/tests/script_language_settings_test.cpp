// The thesaurus and search-rule settings as macros keep them: read whole with
// this library's own repair, merged and written back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/tests/script_settings_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

using testing::kUserCommon;
using testing::ScriptSettingsTest;

const std::string kThesaurus = std::string(kUserCommon) + "\\Thesaurus";
const std::string kRules = std::string(kUserCommon) + "\\TovroRule";

// A missing key is written with this library's defaults by its repair, reached
// by name, and read again; the host's repair library is not involved.
TEST_F(ScriptSettingsTest, AMissingThesaurusKeyIsRepairedByTheLibrarysOwnRepairFunction) {
  PutString(std::string(kUserCommon) + "\\Setup\\Folder", "OVDic", "/opt/辞書");
  const std::string out = RunSettings(
      "local t = GETTHESAURUSREG()\n"
      "out(t.REGDIC1, t.USEDIC, t.REGDICCOUNT, math.type(t.REGDICCOUNT), t.REGDIC10 == '', t.REGDIC11 == nil)\n"
      "out(GETTHESAURUSUSEDIC())\n"
      "out(journal('Lib_irg', 'Repair') == '')\n");
  EXPECT_EQ(out, "/opt/辞書/Qdsame3.dsi\tREGDIC1\t10\tinteger\ttrue\ttrue\n/opt/辞書/Qdsame3.dsi\ntrue\n");
  EXPECT_EQ(StoredValue(kThesaurus, "REGDIC1"), "S:/opt/辞書/Qdsame3.dsi");
  EXPECT_EQ(StoredValue(kThesaurus, "USEDIC"), "S:REGDIC1");
  EXPECT_EQ(StoredValue(kThesaurus, "REGDICCOUNT"), "D:10");
  // Without the dictionary folder the program's folder stands in.
  const std::string program = platform::ProgramFolder() + "/Qdsame3.dsi";
  EXPECT_EQ(RunSettings("REPAIRTHESAURUSREGKEY('\\\\Common\\\\Other')\nout(READREGDATABYSPRDATA('\\\\Common\\\\Other', '').REGDIC1)\n"),
            "/opt/辞書/Qdsame3.dsi\n");
  ASSERT_TRUE(Stored(std::string(kUserCommon) + "\\Setup\\Folder"));
  ASSERT_EQ(Key(std::string(kUserCommon) + "\\Setup\\Folder").DeleteValue("OVDic"), platform::ERROR_SUCCESS);
  EXPECT_EQ(RunSettings("REPAIRTHESAURUSREGKEY('\\\\Common\\\\Other')\nout(READREGDATABYSPRDATA('\\\\Common\\\\Other', '').REGDIC1)\n"),
            program + "\n");
}

TEST_F(ScriptSettingsTest, TheSearchRuleRepairWritesTwentyTwoOptionsSeventeenOfThemOn) {
  const std::string out = RunSettings(
      "REPAIRREGKEYTOVRO('\\\\Common\\\\RuleCopy')\n"
      "local t = READREGDATABYSPRDATA('\\\\Common\\\\RuleCopy', '')\n"
      "local n, on = 0, 0\n"
      "for k, v in pairs(t) do n = n + 1; if v == 1 then on = on + 1 end end\n"
      "out(n, on, t.IgnoreSpace, t.MatchAlphEiBei, t.MatchKanaFoHo)\n");
  EXPECT_EQ(out, "22\t17\t0\t0\t1\n");
  // The runtime's arrays keep their keys in order, so the values stand sorted.
  EXPECT_EQ(StoredNames(std::string(kUserCommon) + "\\RuleCopy"),
            "IgnoreDelimiter IgnoreKanaTyouon IgnoreSpace MatchAlphEiBei MatchAlphKatuyou MatchCase MatchCode "
            "MatchKanaDiZi MatchKanaDliZi MatchKanaEiyaEia MatchKanaFoHo MatchKanaFyuHyu MatchKanaHiraKata "
            "MatchKanaKusaKisa MatchKanaMinTyo MatchKanaNewOld MatchKanaSheSe MatchKanaSmlLrg MatchKanaTliti "
            "MatchKanaVaBa MatchKanjNewOld MatchRepeat");
}

// A setter merges into what its getter read and writes the whole key back.
TEST_F(ScriptSettingsTest, ASearchRuleSetterAfterItsGetterChangesOneOptionAndKeepsTheOthers) {
  const std::string out = RunSettings(
      "local before = GETREGDATATOVRORULE()\n"
      "SETREGDATATOVRORULE({MatchCase = 0})\n"
      "local after = GETREGDATATOVRORULE()\n"
      "local n, same = 0, 0\n"
      "for k, v in pairs(after) do n = n + 1; if before[k] == v then same = same + 1 end end\n"
      "out(n, same, before.MatchCase, after.MatchCase)\n");
  EXPECT_EQ(out, "22\t21\t1\t0\n");
  EXPECT_EQ(StoredValue(kRules, "MatchCase"), "D:0");
  EXPECT_EQ(StoredValue(kRules, "MatchCode"), "D:1");
}

// A setter before any getter of the process keeps the stored values it does
// not mention.
TEST_F(ScriptSettingsTest, ASetterBeforeItsGetterKeepsTheStoredValues) {
  RunSettings("GETREGDATATOVRORULE(); SETREGDATATOVRORULE({IgnoreSpace = 1})\nGETTHESAURUSREG()\n");
  const std::string out = RunSettings(
      "SETREGDATATOVRORULE({MatchCode = 0})\n"
      "SETTHESAURUSREG({USEDIC = 'REGDIC2', REGDIC2 = '/home/u/類語.dsi'})\n"
      "out(GETTHESAURUSUSEDIC())\n");
  EXPECT_EQ(out, "/home/u/類語.dsi\n");
  const std::string names = StoredNames(kRules);
  EXPECT_EQ(std::count(names.begin(), names.end(), ' ') + 1, 22) << names;
  EXPECT_EQ(StoredValue(kRules, "MatchCode"), "D:0");
  EXPECT_EQ(StoredValue(kRules, "IgnoreSpace"), "D:1");
  EXPECT_EQ(StoredValue(kRules, "MatchCase"), "D:1");
  EXPECT_EQ(StoredValue(kThesaurus, "REGDICCOUNT"), "D:10");
  EXPECT_EQ(StoredValue(kThesaurus, "REGDIC2"), "S:/home/u/類語.dsi");
}

// "USEDIC" naming a value the key lacks gives an empty path.
TEST_F(ScriptSettingsTest, TheDictionaryInUseIsEmptyWhenItsValueIsMissing) {
  PutString(kThesaurus, "USEDIC", "REGDIC7");
  PutString(kThesaurus, "REGDIC1", "/opt/a.dsi");
  EXPECT_EQ(RunSettings("out('[' .. GETTHESAURUSUSEDIC() .. ']')\n"), "[]\n");
  PutString(kThesaurus, "REGDIC7", "/opt/七.dsi");
  EXPECT_EQ(RunSettings("out(GETTHESAURUSUSEDIC())\n"), "/opt/七.dsi\n");
}

}  // namespace
}  // namespace mavo::host
