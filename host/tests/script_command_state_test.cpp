// Commands as a macro runs them through the library: the host's status object
// decides whether a command may run, the grey-out queues mark commands
// unavailable, commands run through the application's command set, the ESC
// menu, the slots macro commands hand each other, and the system macro
// libraries loaded and unloaded by age. Read back from the host's journal.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// lines(text): the journal's lines since the last look that hold the text.
constexpr char kLines[] =
    "local function lines(text)\n"
    "  local t = {}\n"
    "  for l in journal():gmatch('[^|]+') do if l:find(text, 1, true) then t[#t + 1] = l end end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptCommandState : public MacroScriptTest {
 protected:
  std::string RunCommands(const std::string& body) { return RunMacros(std::string(kLines) + body); }
};

// ---- Grey-out ------------------------------------------------------------------

TEST_F(ScriptCommandState, TheQueueIsCalledOncePerIdentifierInArgumentOrder) {
  const std::string out = RunCommands(
      "journal()\n"
      "SETGRAYOUTMODE()\n"
      "out(journal())\n"
      "SETGRAYOUTMODE(10, 20)\n"
      "out(journal())\n"
      "RESETGRAYOUTMODE(20, '10')\n"
      "out(journal())\n"
      // A failing queue call ends the function with the host's error.
      "MavoStatus:RaiseNext('SetGrayoutQueue')\n"
      "out(err(SETGRAYOUTMODE, 30, 40), journal())\n");
  EXPECT_EQ(out,
            "\n"
            "MavoStatus.SetGrayoutQueue(10)|MavoStatus.SetGrayoutQueue(20)\n"
            "MavoStatus.ResetGrayoutQueue(20)|MavoStatus.ResetGrayoutQueue(10)\n"
            "80004005\tMavoStatus.SetGrayoutQueue(30)\n");
}

// Each identifier goes to the window that is current when it is queued, and
// the function answers the handle it read last.
TEST_F(ScriptCommandState, TheWindowQueueTakesTheCurrentWindowsHandleForEachIdentifier) {
  const std::string out = RunCommands(
      "Windows:New('OV.MavoCtrl.1')\n"
      "local first = Window.WindowHandle\n"
      "journal()\n"
      "local answered = SETGRAYOUTMODEWIN(5, 6)\n"
      "local j = journal()\n"
      "out(answered == first, j == string.format('MavoStatus.SetWindowGrayoutQueue(%d,5)|MavoStatus.SetWindowGrayoutQueue(%d,6)', first, first))\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "local second = Window.WindowHandle\n"
      "journal()\n"
      "answered = RESETGRAYOUTMODEWIN(7)\n"
      "out(second ~= first, answered == second, journal() == string.format('MavoStatus.ResetWindowGrayoutQueue(%d,7)', second))\n"
      "out(SETGRAYOUTMODEWIN() == nil, journal())\n");
  EXPECT_EQ(out, "true\ttrue\ntrue\ttrue\ttrue\ntrue\t\n");
}

// The switch answers what it held; starting the status object puts it back
// to 0 even when the start itself fails.
TEST_F(ScriptCommandState, TheRefreshSwitchAnswersItsPreviousValueAndTheStartResetsIt) {
  const std::string out = RunCommands(
      "out(DISABLEGRAYOUT(true), DISABLEGRAYOUT(false), DISABLEGRAYOUT(1))\n"
      "journal()\n"
      "out(INITMAVOSTATUS(), DISABLEGRAYOUT(true), journal())\n"
      "MavoStatus:RaiseNext('InitializeGrayoutLibrary')\n"
      "out(INITMAVOSTATUS(), DISABLEGRAYOUT(false), journal())\n"
      "FREEMAVOSTATUS()\n"
      "DISABLEMENUBARGRAYOUT(1)\n"
      "DISABLEMENUBARGRAYOUT(false)\n"
      "out(journal())\n");
  EXPECT_EQ(out,
            "false\ttrue\tfalse\n"
            "true\tfalse\tMavoStatus.InitializeGrayoutLibrary()\n"
            "false\tfalse\tMavoStatus.InitializeGrayoutLibrary()\n"
            "MavoStatus.FreeGrayoutLibrary()|MavoStatus.DisableMenubarGrayout|MavoStatus.DisableMenubarGrayout=True|"
            "MavoStatus.DisableMenubarGrayout|MavoStatus.DisableMenubarGrayout=False\n");
}

// The session record reaches the control's EstablishSession as a buffer; a
// status object whose Interface raises binds nothing.
TEST_F(ScriptCommandState, AttachingHandsTheSessionRecordToTheControl) {
  const std::string out = RunCommands(
      "local control = MacroEngine:CreateObject('OV.AppStandardFunction.1')\n"
      "control:Learn('EstablishSession')\n"
      "journal()\n"
      "out(ATTACHMAVOSTATUS(control), journal())\n"
      "MavoStatus:RaiseNext('Interface')\n"
      "out(ATTACHMAVOSTATUS(control), journal())\n"
      "out(ATTACHMAVOSTATUS(5), journal())\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "journal()\n"
      "out(ATTACHMAVOSTATUS(w), journal())\n");
  EXPECT_EQ(out,
            "true\tMavoStatus.Interface|AppStandard.EstablishSession(buffer of 12)\n"
            "false\tMavoStatus.Interface\n"
            "false\tMavoStatus.Interface\n"
            "true\tMavoStatus.Interface\n");
}

// ---- Running commands ------------------------------------------------------------

// Status 0 beeps and runs nothing; 1, and the undecided 2, run the command by
// its command name; a queued command reads 0.
TEST_F(ScriptCommandState, ACommandRunsByNameOnlyWhileTheStatusObjectAllowsIt) {
  const std::string out = RunCommands(
      "TakenBeeps(); journal()\n"
      "for _, status in ipairs({0, 1, 2}) do\n"
      "  MavoStatus:SetCommandStatus('Copy', status)\n"
      "  COMMANDSETRUN('コピー')\n"
      "  out(status, TakenBeeps(), journal())\n"
      "end\n"
      "COMMANDSETRUNBYCID(193)\n"
      "out(TakenBeeps(), journal())\n"
      "SETGRAYOUTMODE(193); journal()\n"
      "COMMANDSETRUNBYCID(193)\n"
      "out(TakenBeeps(), journal())\n"
      "MACRORECORDSTARTEVENT()\n"
      "out(lines('CommandSet'))\n");
  EXPECT_EQ(out,
            "0\t0\tMavoStatus.ConvertName(コピー,1,2)|MavoStatus.GetGrayoutStatus(Copy,2)\n"
            "1\t\tMavoStatus.ConvertName(コピー,1,2)|MavoStatus.GetGrayoutStatus(Copy,2)|CommandSet.Run Copy\n"
            "2\t\tMavoStatus.ConvertName(コピー,1,2)|MavoStatus.GetGrayoutStatus(Copy,2)|CommandSet.Run Copy\n"
            "\tMavoStatus.GetName(193,2)|MavoStatus.GetGrayoutStatus(FileOpen,2)|CommandSet.Run FileOpen\n"
            "0\tMavoStatus.GetName(193,2)|MavoStatus.GetGrayoutStatus(FileOpen,2)\n"
            "CommandSet.Run MacroRecord\n");
}

TEST_F(ScriptCommandState, MacroCommandsHandEachOtherTheCommandIdDialogNameAndObject) {
  const std::string out = RunCommands(
      "out(GETCOMMANDID(), OPGETDIALOGNAME(), OPGETOBJECT() == nil)\n"
      "SETCOMMANDID(649); OPSETDIALOGNAME('段落スタイル')\n"
      "OPSETOBJECT(Dialogs:Add('FORM1'))\n"
      "out(GETCOMMANDID(), OPGETDIALOGNAME(), OPGETOBJECT().Name)\n"
      "OPSETOBJECT(5)\n"
      "out(OPGETOBJECT() == nil)\n"
      "out(ISRECORDING()); SETRECORDMACROFLG(true); out(ISRECORDING()); SETRECORDMACROFLG(false)\n");
  EXPECT_EQ(out, "0\t\ttrue\n649\t段落スタイル\tFORM1\ntrue\n0\n1\n");
}

// Only key 221 with shift 3 asks the question command.
TEST_F(ScriptCommandState, TheGateAsksTheQuestionCommandForItsOneKey) {
  const std::string out = RunCommands(
      "journal()\n"
      "YSGATEPROC({221, 3}); out(journal())\n"
      "YSGATEPROC({221, 2}); YSGATEPROC({220, 3}); out(journal())\n");
  EXPECT_EQ(out, "RecordCIDQuestion()\n\n");
}

// Outside a window (function mode 0, a normal one) the repeat record is
// kept, and handed out as a copy.
TEST_F(ScriptCommandState, StoringTheRepeatCommandKeepsItsRecordForRepeat) {
  const std::string out = RunCommands("out(err(SETREPEATCOMMAND, {1, 2}))\n"
                                      "local r = __GETREPEATCOMMAND()\n"
                                      "out(#r, r[1], r[2])\n");
  EXPECT_EQ(out, "ok nil\n2\t1\t2\n");
}

// The ESC menu opens only with its setting on and no macro running, the
// menu help emptied (one NUL) and hidden; with a window open the status
// bar's character summary follows (the window shows no character
// information, so the menu help stays empty) and the operation counter is
// put back.
TEST_F(ScriptCommandState, TheEscMenuOpensOnlyWithItsSettingAndNoMacroRunning) {
  const std::string out = RunCommands(
      "out(GETDISPLAYESCMENU())\n"
      "SETREGGENERALOPERATION('DisplayESCMenu', 0); journal()\n"
      "OPENESCMENU(); out(GETDISPLAYESCMENU(), lines('MavoStatus'))\n"
      "SETREGGENERALOPERATION('DisplayESCMenu', 1)\n"
      "function MAVO_IsMacroExecute() return 1 end\n"
      "OPENESCMENU(); out(lines('MavoStatus'))\n"
      "function MAVO_IsMacroExecute() return 0 end\n"
      "OPENESCMENU(); local j = journal()\n"
      "out(j:match('MavoStatus%.[^|]+'), j:match('StatusBar%.OV_MENU_HELP%.Visible=[^|]+'),\n"
      "    #j:match('OV_MENU_HELP%.Caption=([^|]*)'), GETOPERATIONCOUNT())\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(err(OPENESCMENU), GETOPERATIONCOUNT())\n");
  EXPECT_EQ(out, "true\nfalse\t\n\nMavoStatus.OpenESCMenu()\tStatusBar.OV_MENU_HELP.Visible=False\t1\t0\nok nil\t0\n");
}

// ---- System macro libraries ----------------------------------------------------------

// Three kinds acquired and released in turn unload the first of them on the
// third release; an idle library taken again loads nothing.
TEST_F(ScriptCommandState, TheTwoLibrariesReleasedLastStayLoadedAndTheOlderFallsOut) {
  const std::string out = RunCommands(
      "journal()\n"
      "for _, kind in ipairs({7, 13, 14}) do LOADCOMMANDLIBRARY(kind); UNLOADCOMMANDLIBRARY(kind) end\n"
      "out(lines('SystemCurrent'))\n"
      // 13 has the older idle place: taken again it loads nothing, and 14 keeps its place.
      "LOADCOMMANDLIBRARY(13); UNLOADCOMMANDLIBRARY(13)\n"
      "out(lines('SystemCurrent'))\n"
      // 14 is now the older one: a new kind's release drops it.
      "LOADCOMMANDLIBRARY(15); UNLOADCOMMANDLIBRARY(15)\n"
      "out(lines('SystemCurrent'))\n"
      // A kind outside the table counts and calls nothing.
      "LOADCOMMANDLIBRARY(5); UNLOADCOMMANDLIBRARY(5); UNLOADCOMMANDLIBRARY(99)\n"
      "out(journal())\n");
  EXPECT_EQ(out,
            "Projects.SystemCurrent.LoadLibrary Draw|Projects.SystemCurrent.LoadLibrary MenuTool|"
            "Projects.SystemCurrent.LoadLibrary Tool2|Projects.SystemCurrent.UnLoadLibrary Draw\n"
            "\n"
            "Projects.SystemCurrent.LoadLibrary Tool3|Projects.SystemCurrent.UnLoadLibrary Tool2\n"
            "\n");
}

// A library used twice stays in use after one release; a release without
// an acquisition only puts the count back and ages nothing.
TEST_F(ScriptCommandState, UsesAreCountedAndAnExtraReleaseAgesNothing) {
  const std::string out = RunCommands(
      "journal()\n"
      "LOADCOMMANDLIBRARY(16); LOADCOMMANDLIBRARY(16); UNLOADCOMMANDLIBRARY(16)\n"
      "LOADCOMMANDLIBRARY(4); UNLOADCOMMANDLIBRARY(4); LOADCOMMANDLIBRARY(6); UNLOADCOMMANDLIBRARY(6)\n"
      "out(lines('SystemCurrent'))\n"
      // 16 is still in use: two further idle ones drop 4, never 16.
      "LOADCOMMANDLIBRARY(8); UNLOADCOMMANDLIBRARY(8)\n"
      "out(lines('UnLoad'))\n"
      "UNLOADCOMMANDLIBRARY(16); UNLOADCOMMANDLIBRARY(16); UNLOADCOMMANDLIBRARY(8)\n"
      "out(lines('UnLoad'))\n"
      "LOADCOMMANDLIBRARY(13); UNLOADCOMMANDLIBRARY(13)\n"
      "out(lines('UnLoad'))\n");
  EXPECT_EQ(out,
            "Projects.SystemCurrent.LoadLibrary Macro|Projects.SystemCurrent.LoadLibrary GETATT|"
            "Projects.SystemCurrent.LoadLibrary HYO04\n"
            "Projects.SystemCurrent.UnLoadLibrary GETATT\n"
            "Projects.SystemCurrent.UnLoadLibrary HYO04\n"
            "Projects.SystemCurrent.UnLoadLibrary Tool1\n");
}

// "Qsf" falls out by its name like the others, so that taking it again
// loads it once.
TEST_F(ScriptCommandState, TheQuickLibraryIsUnloadedByNameWhenItFallsOut) {
  const std::string out = RunCommands(
      "journal()\n"
      "for _, kind in ipairs({17, 7, 13}) do LOADCOMMANDLIBRARY(kind); UNLOADCOMMANDLIBRARY(kind) end\n"
      "out(lines('Qsf'))\n"
      "LOADCOMMANDLIBRARY(17)\n"
      "out(lines('Qsf'))\n");
  EXPECT_EQ(out,
            "Projects.SystemCurrent.LoadLibrary Qsf|Projects.SystemCurrent.UnLoadLibrary Qsf\n"
            "Projects.SystemCurrent.LoadLibrary Qsf\n");
}

// The drawing pair holds the library at most once, however often it is
// called: one release of the pair leaves it idle.
TEST_F(ScriptCommandState, TheDrawingPairHoldsTheDrawingLibraryAtMostOnce) {
  const std::string out = RunCommands(
      "journal()\n"
      "LOADCOMMANDLIBRARY_DRAW(0); LOADCOMMANDLIBRARY_DRAW(1)\n"
      "out(lines('SystemCurrent'))\n"
      "UNLOADCOMMANDLIBRARY_DRAW(0); UNLOADCOMMANDLIBRARY_DRAW(0)\n"
      "LOADCOMMANDLIBRARY(13); UNLOADCOMMANDLIBRARY(13); LOADCOMMANDLIBRARY(14); UNLOADCOMMANDLIBRARY(14)\n"
      "out(lines('UnLoad'))\n");
  EXPECT_EQ(out, "Projects.SystemCurrent.LoadLibrary Draw\nProjects.SystemCurrent.UnLoadLibrary Draw\n");
}

}  // namespace
}  // namespace mavo::host
