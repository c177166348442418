// What the library keeps about the tool boxes, through its names as the
// system project's tool-box macros call them: the records, the read table,
// the image count and the flags, in a fresh program and after a reset.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/macro_script_fixture.h"
#include "host/tests/run_mavo.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptToolBoxState : public MacroScriptTest {
 protected:
  // The script run by the program itself, so that the library starts from
  // its load-time values.
  std::string RunFresh(const std::string& body) {
    {
      std::ofstream f(Folder() + "/fresh.lua");
      f << body;
    }
    EXPECT_EQ(testing::RunMavo(Folder(), "register").exitCode, 0);
    const auto r = testing::RunMavo(Folder(), "script fresh.lua");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
  }
};

// Before the first reset the image count is -1 and a decrement leaves it;
// after it 0, where a decrement marks the read-in done; from 1 the decrement
// reaches 0 and marks it too.
TEST_F(ScriptToolBoxState, TheImageCountStartsBelowZeroAndItsDecrementMarksTheReadInAtZero) {
  const std::string out = RunFresh(
      "print(TBX_GETIMGTBXCOUNT(), TBX_GETTBTNAUTOSIZE(), TBX_GETTBTNWIDTH(), TBX_GETREADFLAG())\n"
      "TBX_DECIMGTBXCOUNT()\n"
      "print(TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG())\n"
      "TBX_SETTBTNAUTOSIZE(0); TBX_SETMODIFY(true); TBX_SETICONOPENFLG(true); TBX_SETFNTLSTENTRYFLG(true)\n"
      "TBX_SETSTDLSTINDEX(4); TBX_SETREADTABLE('標準', true); ADDTOOLBOXTABLE('描画', true)\n"
      "TBX_INFOINIT()\n"
      // The reset leaves the items the macros own (auto-size, list index).
      "print(TBX_GETIMGTBXCOUNT(), TBX_GETMODIFY(), TBX_GETICONOPENFLG(), TBX_GETFNTLSTENTRYFLG(), "
      "TBX_GETTBTNAUTOSIZE(), TBX_GETSTDLSTINDEX(), GETTOOLBOXGROUPCOUNT(), TBX_GETREADTBLVALUE('標準'))\n"
      "TBX_DECIMGTBXCOUNT()\n"
      "print(TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG())\n"
      "TBX_SETREADFLAG(false); TBX_INCIMGTBXCOUNT(); TBX_INCIMGTBXCOUNT()\n"
      "TBX_DECIMGTBXCOUNT()\n"
      "print(TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG())\n"
      "TBX_DECIMGTBXCOUNT()\n"
      "print(TBX_GETIMGTBXCOUNT(), TBX_GETREADFLAG(), GETTBXCSTMMODE(), TBX_GETFDROP())\n");
  EXPECT_EQ(out,
            "-1\t1\t0\tfalse\n"
            "-1\tfalse\n"
            "0\tfalse\tfalse\tfalse\t0\t4\t0\tfalse\n"
            "0\ttrue\n"
            "1\tfalse\n"
            "0\ttrue\tfalse\tfalse\n");
}

// Records appended, set whole and changed in place; the fixed value of an
// unknown name is -1; removing the second of three closes the gap.
TEST_F(ScriptToolBoxState, RecordsAreAddedFoundAndRemovedWithTheGapClosed) {
  const std::string out = RunMacros(
      "TBX_INFOINIT()\n"
      "out(ADDTOOLBOXTABLE('標準', true), ADDTOOLBOXTABLE('描画', false))\n"
      "TBX_SETTOOLBOXTABLE(3, {Name = 'グラフ', Visible = true, Fixed = true, ID = 7})\n"
      "TBX_SETIDTOTABLE(1, 1); TBX_SETIDTOTABLE(2, 4); TBX_SETORGNAMETOTABLE(2, '作図')\n"
      "out(GETTOOLBOXGROUPCOUNT(), GETTOOLBOXGROUPNAME(2), GETTOOLBOXGROUPVISIBLE(1), GETTOOLBOXGROUPVISIBLE(2))\n"
      "out(TBX_GETFIXEDVALUE('グラフ'), TBX_GETFIXEDVALUE('標準'), TBX_GETFIXEDVALUE('ない'), TBX_GETFIXEDVALUE(''))\n"
      "SETTOOLBOXGROUPNAME(2, '作図2'); SETTOOLBOXGROUPVISIBLE(2, true)\n"
      "out(GETTOOLBOXINDEX('作図2'), TBX_GETIDFROMNAME('作図2'), TBX_GETIDFROMNAME('グラフ'), TBX_GETIDFROMNAME('ない'))\n"
      "local t = TBX_GETTEST()\n"
      "out(t[2].Name, t[2].ORG, t[2].ID, t[2].Visible)\n"
      "TBX_TABLEREMOVE(2)\n"
      "t = TBX_GETTEST()\n"
      "out(GETTOOLBOXGROUPCOUNT(), t[1].Name, t[2].Name, t[2].ID, t[3] == nil)\n"
      // The copy handed out is the caller's: changing it leaves the table.
      "t[1].Name = 'x'\n"
      "out(GETTOOLBOXGROUPNAME(1))\n"
      "TBX_SETTEST({{Name = 'a'}, {Name = 'b'}})\n"
      "out(GETTOOLBOXGROUPCOUNT(), GETTOOLBOXGROUPNAME(2), GETTOOLBOXGROUPNAME(9))\n");
  EXPECT_EQ(out,
            "1\t2\n"
            "3\t描画\ttrue\tfalse\n"
            "1\t0\t-1\t-1\n"
            "2\t4\t7\t0\n"
            "作図2\t作図\t4\ttrue\n"
            "2\t標準\tグラフ\t7\ttrue\n"
            "標準\n"
            "2\tb\t\n");
}

// The index lookup takes the name exactly; the existence test takes a
// Latin letter's cases as one.
TEST_F(ScriptToolBoxState, TheIndexLookupIsExactAndTheExistenceTestIgnoresCase) {
  const std::string out = RunMacros(
      "TBX_SETTEST({{Name = 'Web', ID = 3}, {Name = 'ＷＥＢ', ID = 5}})\n"
      "out(GETTOOLBOXINDEX('Web'), GETTOOLBOXINDEX('WEB'), GETTOOLBOXINDEX('ＷＥＢ'), GETTOOLBOXINDEX('ｗｅｂ'))\n"
      "out(TBX_GETEXISTNAME('WEB'), TBX_GETEXISTNAME('web'), TBX_GETEXISTNAME('Webs'), TBX_GETEXISTNAME('ｗｅｂ'))\n"
      "out(TBX_GETIDFROMNAME('WEB'), TBX_GETIDFROMNAME('ＷＥＢ'))\n");
  EXPECT_EQ(out, "1\t0\t2\t0\ntrue\ttrue\tfalse\tfalse\n0\t5\n");
}

TEST_F(ScriptToolBoxState, TheReadTableAnswersFalseForANameNeverReadIn) {
  const std::string out = RunMacros(
      "TBX_INFOINIT()\n"
      "out(TBX_GETREADTBLVALUE('標準'), TBX_GETREADTBLVALUE(''))\n"
      "TBX_SETREADTABLE('標準', true); TBX_SETREADTBLVALUE('描画', false); TBX_SETREADTABLE('図形', 1)\n"
      "local r = TBX_GETREADTABLE()\n"
      "out(TBX_GETREADTBLVALUE('標準'), TBX_GETREADTBLVALUE('描画'), TBX_GETREADTBLVALUE('図形'), r['標準'], r['描画'])\n"
      "r['描画'] = true\n"
      "out(TBX_GETREADTBLVALUE('描画'))\n"
      "TBX_INFOINIT()\n"
      "out(TBX_GETREADTBLVALUE('標準'))\n");
  EXPECT_EQ(out, "false\tfalse\ntrue\tfalse\ttrue\ttrue\tfalse\nfalse\nfalse\n");
}

// A name is refused when the text check refuses it or when it holds a
// separator, a full stop, a colon, an exclamation mark or a half-width
// katakana unit anywhere.
TEST_F(ScriptToolBoxState, ANameWithASeparatorOrAHalfWidthKatakanaIsRefused) {
  struct Case {
    const char* name;
    const char* refused;
  };
  const Case cases[] = {
      {"Standard", "false"},   {"ツールボックス", "false"}, {"描画 2", "false"},     {"a\\\\b", "true"},
      {"a/b", "true"},         {"C:", "true"},              {"v1.2", "true"},        {"急げ!", "true"},
      {"ﾂｰﾙ", "true"},         {"abｦ", "true"},             {"ﾟ", "true"},           {"･", "false"},
      {"", "true"},            {"tab\\t", "true"},          {"ＡＢ．", "false"},
  };
  std::string script, expected;
  for (const Case& c : cases) {
    script += std::string("out(TBX_GETEXISTKANA('") + c.name + "'))\n";
    expected += std::string(c.refused) + "\n";
  }
  EXPECT_EQ(RunMacros(script), expected);
}

// The operation count is the shell's nesting count; the customise target
// and its mode are held until set again.
TEST_F(ScriptToolBoxState, TheCustomiseTargetAndModeAreHeldUntilSetAgain) {
  const std::string out = RunMacros(
      "out(GETOPERATIONCOUNT())\n"
      "local bar = ToolBars:DemandAdd('描画', 3)\n"
      "SETTBXCSTMMODE(true); SETCSTMTGTBTN(bar)\n"
      "out(GETTBXCSTMMODE(), GETCSTMTGTBTN().Name)\n"
      "SETTBXCSTMMODE(false); SETCSTMTGTBTN(nil)\n"
      "out(GETTBXCSTMMODE(), GETCSTMTGTBTN() == nil)\n"
      "TBX_SETTBTNWIDTH(27); TBX_SETFDROP(true); TBX_SETSRCNEW(true)\n"
      "out(TBX_GETTBTNWIDTH(), TBX_GETFDROP(), TBX_GETDROPOBJ() == nil)\n"
      "TBX_SETTBTNWIDTH(0); TBX_SETFDROP(false)\n");
  EXPECT_EQ(out, "0\ntrue\t描画\nfalse\ttrue\n27\ttrue\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
