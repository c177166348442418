// Macros debugged through the library: the run repeated while the debugger
// asks, the stop position handed on, the debugger's activation put back,
// command 209 greyed only meanwhile, and the re-run through the short timer.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// Each test hands a Lua script to RunMacros and compares the text written by the script's out
// calls with an exact transcript, tabs and line ends included. The script drives the library
// through its global functions, and journal() returns the calls recorded since it was last read,
// joined by "|". A bare journal() therefore discards what the setup recorded. Debugger answers
// have to be queued through dbg before the run that asks for them.
class ScriptMacroDebugging : public MacroScriptTest {};

// M writes the activation value it sees while running; Broken is not valid Lua. count keeps gsub's
// second result, the number of replacements, so its argument is a Lua pattern and literal dots and
// brackets need a % in front.
constexpr char kDebugSite[] =
    "local s = site({'M', 'Broken', M = 'out(\"run\", MacroEngine.DebuggerActivation)', Broken = 'if then'})\n"
    "local dbg = DebugDialogs('DBG_Main')\n"
    "local function count(j, pattern) return select(2, j:gsub(pattern, '')) end\n";

// One answer, 1, is queued, so the first run is repeated; the second query finds nothing queued
// and debugging ends. Hence two runs with flag 236 and two GetDebugState calls. The activation
// reads 18 inside both runs and 1 afterwards, because it was set to true beforehand.
TEST_F(ScriptMacroDebugging, ARepeatStateRunsAgainAndAFinishedOneEndsWithoutTheEditor) {
  const std::string out = RunMacros(std::string(kDebugSite) +
                                    "MacroEngine.DebuggerActivation = true\n"
                                    "dbg:QueueDebugState(1)\n"
                                    "journal()\n"
                                    "MAVO_DODEBUG(s('M'), 1)\n"
                                    "local j = journal()\n"
                                    "out(count(j, 'Macro%.Run M 236'), count(j, 'SetDialogDataMac'), count(j, 'GetDebugState'))\n"
                                    "out(j:match('MavoStatus%.SetGrayoutQueue%(209%)') ~= nil, j:match('[^|]+$'))\n"
                                    "out(MacroEngine.DebuggerActivation, count(j, 'MAVO_RemoveDebugger'))\n");
  EXPECT_EQ(out,
            "run\t18\n"
            "run\t18\n"
            "2\t0\t2\n"
            "true\tMavoStatus.ResetGrayoutQueue(209)\n"
            "1\t1\n");
}

TEST_F(ScriptMacroDebugging, AStopHandsTheMacroLineAndColumnToTheEditor) {
  const std::string out = RunMacros(std::string(kDebugSite) +
                                    "dbg:QueueDebugState(2, s('M'), 12, 4)\n"
                                    "journal()\n"
                                    "MAVO_DEBUGSMAC(s('M'))\n"
                                    "local j = journal()\n"
                                    "out(j:match('SetDialogDataMac%b()'), count(j, 'Macro%.Run'))\n"
                                    "out(MacroEngine.DebuggerActivation, MacroStacks())\n");
  EXPECT_EQ(out,
            "run\t18\n"
            "SetDialogDataMac(2,object,1,True,12,4,empty)\t1\n"
            "0\t0 0 0\n");
}

// Counting Grayout catches both the set and the reset call, so zero shows that a failed
// preparation ends before command 209 is touched.
TEST_F(ScriptMacroDebugging, AFrameThatCannotBePreparedIsShownAndNothingIsDebugged) {
  const std::string out = RunMacros(std::string(kDebugSite) +
                                    "journal()\n"
                                    "MAVO_DODEBUG(s('Broken'), 1)\n"
                                    "local j = journal()\n"
                                    "out(j:match('ShowErrMsgBox%b()'), count(j, 'Macro%.Run'), count(j, 'Grayout'))\n");
  EXPECT_EQ(out, "ShowErrMsgBox()\t0\t0\n");
}

// The stub raises, yet err reports "ok nil": the error does not leave MAVO_DODEBUG. Matching is
// case-sensitive, so SetGrayoutQueue is not also found inside ResetGrayoutQueue and the two counts
// stay separate.
TEST_F(ScriptMacroDebugging, AnErrorBeforeTheDebuggerStartsStillTakesCommand209OffTheQueue) {
  const std::string out = RunMacros(std::string(kDebugSite) +
                                    "function MAVO_MakeDebugger() error('no debugger') end\n"
                                    "journal()\n"
                                    "out(err(MAVO_DODEBUG, s('M'), 1))\n"
                                    "local j = journal()\n"
                                    "out(count(j, 'SetGrayoutQueue%(209%)'), count(j, 'ResetGrayoutQueue%(209%)'),\n"
                                    "    count(j, 'MAVO_RemoveDebugger'), count(j, 'Macro%.Run'))\n"
                                    // With the debug project still held the debugger is removed too.
                                    "Projects.DebugProject.RefCount = 1\n"
                                    "out(err(MAVO_DODEBUG, s('M'), 1))\n"
                                    "j = journal()\n"
                                    "out(count(j, 'ResetGrayoutQueue%(209%)'), count(j, 'MAVO_RemoveDebugger'))\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "1\t1\t0\t0\n"
            "ok nil\n"
            "1\t1\n");
}

// The three stack counts are 1 while the macro runs and 0 again afterwards. Called without a
// macro, both debug functions return without an error.
TEST_F(ScriptMacroDebugging, ADocumentMacroIsDebuggedWithTheStacksAsTheyWere) {
  const std::string out = RunMacros(std::string(kDebugSite) +
                                    "Windows:New('OV.MavoCtrl.1')\n"
                                    "Document.DocumentMacros:Add('D').Script = 'out(\"doc\", MacroStacks())'\n"
                                    "MAVO_DEBUGDMAC('D')\n"
                                    "out(MacroStacks(), err(MAVO_DEBUGDMAC), err(MAVO_DEBUGSMAC))\n");
  EXPECT_EQ(out, "doc\t1 1 1\n0 0 0\tok nil\tok nil\n");
}

// The handler ends with 80004001 after recording its two dialog calls, yet the timer is disabled
// and gone from Timers, so a failing run leaves none behind. The local t keeps the object readable
// after its removal.
TEST_F(ScriptMacroDebugging, ThePostedRunRemovesItsOwnTimer) {
  const std::string out = RunMacros(std::string(kDebugSite) +
                                    "local sys = GETSYSTEMMACROS()\n"
                                    "sys:Load(FOLDER .. '/macros.omf')\n"
                                    "MAVO_POSTRUNMAC(sys('M'))\n"
                                    "local t = Timers('DebugPost')\n"
                                    "out(Timers.Count, t.Interval, t.Enable, t.Tag[2])\n"
                                    "journal()\n"
                                    // The selection dialog's stored data come with the dialog helpers.
                                    "out(err(ONDEBUGPOSTTIMER, t), Timers.Count, t.Enable)\n"
                                    "out(journal())\n");
  EXPECT_EQ(out,
            "1\t10\ttrue\t1\n"
            "80004001\t0\tfalse\n"
            "SetDialogDataMac(1,M,1,False,empty,empty,empty)|DoSelectMacro(0)\n");
}

TEST_F(ScriptMacroDebugging, TheViewerOpensThroughTheExecutionLibrary) {
  const std::string out = RunMacros(
      "journal()\n"
      "XOVOPENVISER()\n"
      "out(journal())\n"
      "out(err(MAVO_REPEATRUNMAC))\n");
  EXPECT_EQ(out, "MacroExecLibrary.MACLIB_OpenMacroVisor(object,1,2)\n80004001\n");
}

}  // namespace
}  // namespace mavo::host
