// The chart macros' services by name that answer without a chart: the kind
// table by name, code and column, the element kinds, the host's name, and
// the wait cursor shown once however often it is asked for.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptChartServices : public MacroScriptTest {
 protected:
  // The status bar's gadgets, once built, stay for the process's later cases.
  void TearDown() override {
    testing::LoadedLibrary library;
    void (*reset)() = nullptr;
    if (library.Open() && library.Find(reset, "_ZN4mavo7mavolib22ResetStatusBarForTestsEv")) reset();
    library.Close();
    MacroScriptTest::TearDown();
  }
};

TEST_F(ScriptChartServices, TheKindTableAnswersByNameCodeAndColumn) {
  const std::string out = RunMacros(
      "for _, f in ipairs({GPH_GETTYPEINFO, CVL_GPH_GETTYPEINFO}) do\n"
      "  out(f('株価', 2), f(15, 7), f(12, 2), f('多重円', 2), f(7, 1), f(16, 4), f(3, 4), f(8, 4), f(7, 10),\n"
      "      f(7, 0), f(true, 1), f('棒', 9), f('３D棒', 1))\n"
      "end\n"
      "local t = CVL_GPH_GETTYPETABLE()\n"
      "out(#t, #t[1], t[6][2], t[7][2], t[17][1], t[17][7], t[13][6], t[12][4])\n");
  EXPECT_EQ(out,
            "15\tk_株\tnil\t6\t円\t1\t2\t0\tnil\tnil\tnil\t2\tnil\n"
            "15\tk_株\tnil\t6\t円\t1\t2\t0\tnil\tnil\tnil\t2\tnil\n"
            "17\t9\t7\t6\t3D散布図\tk_散\t4\t2\n");
}

// Without a chart edited in place the chart's kind and text direction are 0;
// an element that is no object, or has no kind, has no name; this host is
// not the spreadsheet application.
TEST_F(ScriptChartServices, WithoutAChartTheChartQuestionsAnswerNothing) {
  const std::string out = RunMacros(
      "out(CVL_GETSELECTGRAPHTYPE(), CVL_GETGRAPHTEXTORIENTATION(), '[' .. GPH_GETOBJECTINFO(5, 2) .. ']',\n"
      "    '[' .. GPH_GETOBJECTINFO(Application, 3) .. ']', GPH_IS_CORVEL())\n");
  EXPECT_EQ(out, "0\t0\t[]\t[]\tfalse\n");
}

TEST_F(ScriptChartServices, TheWaitCursorIsHeldOnceHoweverOftenItIsShown) {
  const std::string out = RunMacros(
      "local c = StatusBar.Controls\n"
      "for _, n in ipairs({'InputMode', 'Guidance', 'Guidance2'}) do c:Add('', n, ' ', -1, 3, -1, -1) end\n"
      "local function shown()\n"
      "  return tostring(IsWaitCursorShown()) .. ' ' .. tostring(c('Guidance2').Visible) .. ' ' ..\n"
      "         tostring(c('Guidance').Visible) .. ' ' .. c('Guidance2').Caption\n"
      "end\n"
      "out(shown())\n"
      "CVL_DISPLAYWAITCURSOR(true)\n"
      "CVL_DISPLAYWAITCURSOR(true)\n"
      "out(shown())\n"
      "CVL_DISPLAYWAITCURSOR(false)\n"
      "out(shown())\n");
  EXPECT_EQ(out,
            "false nil nil  \n"
            "true true false しばらくお待ちください\n"
            "false false true しばらくお待ちください\n");
}

// The drawing mode display goes: the guidance emptied, the second text
// hidden before the first.
TEST_F(ScriptChartServices, TheDrawingModeDisplayIsHiddenSecondTextFirst) {
  const std::string out = RunMacros(
      "XOVTLDISPLAYMODE('FUNC2_1', '直線')\n"
      "XOVTLDISPLAYMODE('FUNC2_2', '追加')\n"
      "local c = StatusBar.Controls\n"
      "out(c('FUNC2_1').Visible, c('FUNC2_2').Visible)\n"
      "journal()\n"
      "HIDEMODE_SAKUZU()\n"
      "local j = journal()\n"
      "out(c('FUNC2_1').Visible, c('FUNC2_2').Visible, j:find('FUNC2_2.Visible=False', 1, true) <\n"
      "    j:find('FUNC2_1.Visible=False', 1, true))\n");
  EXPECT_EQ(out, "true\ttrue\nfalse\tfalse\ttrue\n");
}

// The chart project's file dialog opens with or without a chart, and the
// object it works with is the argument's, or none.
TEST_F(ScriptChartServices, TheFileDialogOpensWithTheArgumentsObjectOrNone) {
  const std::string out = RunMacros(
      "function OpenDialog(name, ...) out('OpenDialog', name, select('#', ...)) return 0 end\n"
      "local parent = Application\n"
      "GPH_OPENDIALOGZUKEI(parent)\n"
      "out(MAVO_GETDIALOGOBJECT() ~= nil)\n"
      "GPH_OPENDIALOGUSER(ByRef(parent))\n"
      "out(MAVO_GETDIALOGOBJECT() ~= nil)\n"
      "GPH_OPENDIALOGUSER(5)\n"
      "out(MAVO_GETDIALOGOBJECT() == nil)\n");
  EXPECT_EQ(out,
            "OpenDialog\tFileS01\t1\ntrue\n"
            "OpenDialog\tFileS01\t1\ntrue\n"
            "OpenDialog\tFileS01\t1\ntrue\n");
}

// The tab order turns so that the control comes first and the others keep
// their cycle; a form with a control lacking a tab index is left as it was;
// a control whose form is gone has no Parent.
TEST_F(ScriptChartServices, TheTabOrderTurnsToPutTheControlFirst) {
  const std::string out = RunMacros(
      "local f = Dialogs:Add('タブ順')\n"
      "local c = {}\n"
      "for i = 1, 5 do c[i] = f:AddControl('c' .. i, ''); c[i].TabIndex = i end\n"
      "CVL_CHANGETABINDEX(c[3])\n"
      "out(c[1].TabIndex, c[2].TabIndex, c[3].TabIndex, c[4].TabIndex, c[5].TabIndex)\n"
      "CVL_CHANGETABINDEX(c[5])\n"
      "out(c[1].TabIndex, c[2].TabIndex, c[3].TabIndex, c[4].TabIndex, c[5].TabIndex)\n"
      "local g = Dialogs:Add('二')\n"
      "local a = g:AddControl('a', ''); a.TabIndex = 2\n"
      "local b = g:AddControl('b', ''); b.TabIndex = 1\n"
      "g:AddControl('list', 'list')\n"
      "CVL_CHANGETABINDEX(a)\n"
      "out(a.TabIndex, b.TabIndex, a.Parent ~= nil)\n"
      "g = nil\n"
      "Dialogs:Remove('二')\n"
      "collectgarbage()\n"
      "out(a.Parent == nil)\n"
      "CVL_CHANGETABINDEX(a)\n"
      "out(a.TabIndex)\n");
  EXPECT_EQ(out,
            "4\t5\t1\t2\t3\n"
            "2\t3\t4\t5\t1\n"
            "2\t1\ttrue\n"
            "true\n"
            "2\n");
}

}  // namespace
}  // namespace mavo::host
