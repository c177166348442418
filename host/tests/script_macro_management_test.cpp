// The macro dialogs' small functions: adding macros with the name check's
// answer as a code, the automatic macros' one spelling, the format names,
// the settings switch, the form names and the document buttons.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptMacroManagement : public MacroScriptTest {};

constexpr char kLoaded[] =
    "site({'Old', Old = ''})\n"
    "local sys = GETSYSTEMMACROS()\n"
    "sys:Load(FOLDER .. '/macros.omf')\n";

TEST_F(ScriptMacroManagement, ARejectedNameIsStillAddedAndAnswersTheChecksCode) {
  const std::string out = RunMacros(std::string(kLoaded) +
                                    "function MAVO_CheckMacroName(c, name) if name == 'Rejected' then error('no') end end\n"
                                    "out(MAVO_ADDSMAC('Fine', 'out(1)', 'a comment'))\n"
                                    "out(string.format('%08X', MAVO_ADDSMAC('Rejected', 'x', 'y') & 0xFFFFFFFF), sys('Rejected').Comments)\n"
                                    "out(string.format('%X', MAVO_ADDSMAC('Old', 'x', 'y')), sys.Count)\n"
                                    "out(string.format('%08X', MAVO_CHECKSMACNAME('Rejected') & 0xFFFFFFFF), MAVO_CHECKSMACNAME('Any'))\n"
                                    "out(sys('Fine').Script, sys('Fine').Comments)\n");
  EXPECT_EQ(out,
            "nil\n"
            "80020009\ty\n"
            "103240B\t3\n"
            "80020009\tnil\n"
            "out(1)\ta comment\n");
}

TEST_F(ScriptMacroManagement, AddMacWritesItsCodeIntoTheSixthArgument) {
  const std::string out = RunMacros(std::string(kLoaded) +
                                    "local code = ByRef(7)\n"
                                    "local m = MAVO_ADDMAC('New', 1, 1, 'out(2)', 'c', code)\n"
                                    "out(m.Name, m.Script, code.Value)\n"
                                    "m = MAVO_ADDMAC('New', 1, 1, 'x', 'c', code)\n"
                                    "out(m, string.format('%X', code.Value))\n"
                                    "Windows:New('OV.MavoCtrl.1')\n"
                                    "m = MAVO_ADDMAC('InDoc', 2, 1, 's', 'c', code)\n"
                                    "out(m.Name, code.Value, Document.DocumentMacros('InDoc').Script)\n"
                                    "out(string.format('%X', MAVO_ADDDMAC('InDoc', 'x', 'y')), MAVO_ADDDMAC('Two', 'x', 'y'))\n");
  EXPECT_EQ(out,
            "New\tout(2)\tnil\n"
            "nil\t103240B\n"
            "InDoc\tnil\ts\n"
            "103240B\tnil\n");
}

TEST_F(ScriptMacroManagement, TheAutomaticNamesGetTheirOneSpelling) {
  const std::string out = RunMacros(
      "for _, name in ipairs({'autoexec', 'AUTONEW', 'AutoQuit', 'aUtOeXiT', 'ａｕｔｏｌｏａｄ', 'AutoExec2', 'Mine'}) do\n"
      "  local r = ByRef(name)\n"
      "  MAVO_CORRECTMACNAME(r)\n"
      "  out(name, r.Value)\n"
      "end\n"
      "local n = ByRef(5)\n"
      "MAVO_CORRECTMACNAME(n)\n"
      "out(n.Value)\n");
  EXPECT_EQ(out,
            "autoexec\tAutoExec\n"
            "AUTONEW\tAutoNew\n"
            "AutoQuit\tAutoQuit\n"
            "aUtOeXiT\tAutoExit\n"
            "ａｕｔｏｌｏａｄ\tAutoLoad\n"
            "AutoExec2\tAutoExec2\n"
            "Mine\tMine\n"
            "5\n");
}

TEST_F(ScriptMacroManagement, FormatNamesAndCodesConvertBothWays) {
  const std::string out = RunMacros(
      "out(MAVO_CONVERTTYPETOMACRONAME(20), MAVO_CONVERTTYPETOMACRONAME(99) == '', MAVO_CONVERTTYPETOMACRONAME(0))\n"
      "out(MAVO_CONVERTMACRONAMETOTYPE('UnicodeText'), MAVO_CONVERTMACRONAMETOTYPE('MSWordV5.0'),\n"
      "    MAVO_CONVERTMACRONAMETOTYPE('mtx'), MAVO_CONVERTMACRONAMETOTYPE('KEB'))\n");
  EXPECT_EQ(out, "MSWordRTF\ttrue\tMavoV8.0\n32768\t20\t-1\t4\n");
}

TEST_F(ScriptMacroManagement, ASettingsKindOutsideTheThreeLoadsNothing) {
  const std::string out = RunMacros(
      "journal()\n"
      "MAVO_CHANGESETTING(3)\n"
      "out(journal())\n");
  EXPECT_EQ(out, "DebugMsgBox 不正なセッティングＩＤです\n");
}

TEST_F(ScriptMacroManagement, TheDocumentButtonParameterIsKeptBeforeTheCommandRuns) {
  const std::string out = RunMacros(
      // The parameter is kept before the command runs through the command
      // set, which the host's status object allows.
      "journal()\n"
      "local r = err(DOCBUTCLICK, 'Button', 3, true)\n"
      "out(r, journal():match('CommandSet%.Run [^|]+'))\n"
      "local p = GETCSTBT()\n"
      "out(p[1], p[2])\n"
      "r = err(DOCBUTCLICK, 'Button', 3, false)\n"
      "out(r, journal():match('CommandSet%.Run [^|]+'))\n"
      "p = GETCSTBT()\n"
      "out(p[1], p[2])\n"
      "SETCSTBT({'a', 'b'})\n"
      "p = GETCSTBT(); p[1] = 'changed'\n"
      "out(GETCSTBT()[1])\n");
  EXPECT_EQ(out,
            "ok nil\tCommandSet.Run DocButtonChange\n"
            "2\tnil\n"
            "ok nil\tCommandSet.Run DocButtonRun\n"
            "Button\t3\n"
            "a\n");
}

TEST_F(ScriptMacroManagement, FormNamesAndTheSystemFilesSaveAndCheck) {
  const std::string out = RunMacros(
      "out(XOVCHECKESCORTNAME('名刺'), XOVCHECKESCORTNAME('ｶｾｯﾄ･ﾋﾞﾃﾞｵｲﾝﾃﾞｯｸｽ'), XOVCHECKESCORTNAME('名刺２'))\n"
      "out(MAVO_SAVESYSTEMMACRO(true))\n"
      "GETSYSTEMMACROS()\n"
      "out(err(MAVO_SAVESYSTEMMACRO, true), err(MAVO_CHECKMACROFILEVERSION), MAVO_CHECKMACTOOL())\n");
  // The tool check answers True when the settings cannot be read, as on a
  // store without the file-group key. A made collection has changes, and
  // without a configured macro file its save fails (0x1032402); the version
  // check asks the macro site for the list of a macro file the store does
  // not name, and answers the site's failure (0x103213C).
  EXPECT_EQ(out, "true\ttrue\tfalse\n0\nok 16983042\tok 16982332\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
