// Help as macros and the help viewer reach it: the help-id stack, the help
// file switched per dialog and back, the help opened at its places, and help
// commands read from the help-command library. The viewer's message reaches
// the library through its receiving event, whose room is not built yet: the
// test hands it over (helpCommand), and stands in for the editing commands
// that run a help command with Lua functions of the script.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/tests/journal_lines.h"
#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"
#include "macro-library/core/help.h"
#include "macro-library/core/help_services.h"
#include "macro-library/core/message_functions.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// The library's help state and slots, in the one library the scripts load.
struct HelpLibraryHooks {
  testing::LoadedLibrary library;
  decltype(&mavolib::HelpServices) helpServices = nullptr;
  decltype(&mavolib::RunHelpCommandMessage) runHelpCommandMessage = nullptr;
  decltype(&mavolib::OpenHelpRangeDialog) openHelpRangeDialog = nullptr;
  decltype(&mavolib::SetHelpCommandRunning) setHelpCommandRunning = nullptr;
  decltype(&mavolib::ShowHelpCommandRefused) showHelpCommandRefused = nullptr;
  decltype(&mavolib::ResetHelpForTests) resetHelp = nullptr;
  decltype(&mavolib::SetMessageBoxShowing) setMessageBoxShowing = nullptr;
  mavolib::HelpServiceSlots saved;

  template <typename F>
  bool Find(F& f, const char* symbol) {
    return library.Find(f, symbol);
  }
  bool Open() {
    return library.Open() && Find(helpServices, "_ZN4mavo7mavolib12HelpServicesEv") &&
           Find(runHelpCommandMessage, "_ZN4mavo7mavolib21RunHelpCommandMessageEi") &&
           Find(openHelpRangeDialog, "_ZN4mavo7mavolib19OpenHelpRangeDialogEi") &&
           Find(setHelpCommandRunning, "_ZN4mavo7mavolib21SetHelpCommandRunningEi") &&
           Find(showHelpCommandRefused, "_ZN4mavo7mavolib22ShowHelpCommandRefusedEv") &&
           Find(resetHelp, "_ZN4mavo7mavolib17ResetHelpForTestsEv") &&
           Find(setMessageBoxShowing, "_ZN4mavo7mavolib20SetMessageBoxShowingEi");
  }
  void Close() { library.Close(); }
};

HelpLibraryHooks& Hooks() {
  static HelpLibraryHooks hooks;
  return hooks;
}

// Calls the script's function of the name with the longs; a failure raises.
void CallScript(const char16_t* name, std::initializer_list<std::int32_t> values) {
  platform::MacroValueRecord args[2] = {};
  std::uint32_t n = 0;
  for (const std::int32_t v : values) {
    args[n] = platform::MacroValueRecord{platform::kTagLong, 0, {}};
    args[n++].payload.i32 = v;
  }
  platform::MacroValueRecord answer{platform::kTagEmpty, 0, {}};
  const platform::HRESULT hr = platform::MacroCallGlobal(name, args, n, answer);
  platform::MacroResetValue(answer);
  if (platform::Failed(hr)) platform::MacroRaise(hr);
}

// The editing commands' part: a command starts (and so runs) in the script's
// HelpCommandRun; one that needs a designation asks in HelpCommandDesignate.
void StandInRunHelpCommand(std::int32_t id) {
  Hooks().setHelpCommandRunning(1);
  CallScript(u"HelpCommandRun", {id});
}
void StandInRunWithDesignation(std::int32_t id, std::int32_t kind) { CallScript(u"HelpCommandDesignate", {id, kind}); }

// A hook's call from the script; a raised error comes back as its code.
template <typename F>
int Guarded(lua_State* L, F f) {
  try {
    f();
  } catch (const platform::MacroRuntimeError& e) {
    return luaL_error(L, "%08X", static_cast<unsigned>(e.code()));
  }
  return 0;
}

int HelpCommandHook(lua_State* L) {
  const auto window = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
  return Guarded(L, [&] { Hooks().runHelpCommandMessage(window); });
}
int OpenRangeHook(lua_State* L) {
  const auto kind = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
  return Guarded(L, [&] { Hooks().openHelpRangeDialog(kind); });
}
int BoxOpenHook(lua_State* L) {
  Hooks().setMessageBoxShowing(static_cast<std::int32_t>(luaL_checkinteger(L, 1)));
  return 0;
}
int RefusedHook(lua_State* L) {
  return Guarded(L, [] { Hooks().showHelpCommandRefused(); });
}
int ModalHook(lua_State* L) {
  const bool on = lua_toboolean(L, 1) != 0;
  Hooks().helpServices().isApplicationModal = on ? +[] { return true; } : Hooks().saved.isApplicationModal;
  return 0;
}
int SuspendHook(lua_State* L) {
  const bool on = lua_toboolean(L, 1) != 0;
  Hooks().helpServices().functionModeSuspended = on ? +[]() -> std::int32_t { return 1; } : Hooks().saved.functionModeSuspended;
  return 0;
}

class ScriptHelp : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_TRUE(Hooks().Open());
    Hooks().saved = Hooks().helpServices();
    Hooks().resetHelp();
    mavolib::HelpServiceSlots& slots = Hooks().helpServices();
    slots.runHelpCommand = &StandInRunHelpCommand;
    slots.runHelpCommandWithDesignation = &StandInRunWithDesignation;
  }
  void TearDown() override {
    Hooks().resetHelp();
    Hooks().setMessageBoxShowing(0);
    Hooks().helpServices() = Hooks().saved;
    Hooks().Close();
    MacroScriptTest::TearDown();
  }
  std::string RunHelp(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) + testing::kJournalLines + body,
               "help", [](lua_State* L) {
                 const std::pair<const char*, lua_CFunction> hooks[] = {
                     {"helpCommand", HelpCommandHook}, {"openRange", OpenRangeHook}, {"boxOpen", BoxOpenHook},
                     {"refused", RefusedHook},         {"suspend", SuspendHook}, {"modal", ModalHook},
                 };
                 for (const auto& [name, fn] : hooks) {
                   lua_pushcfunction(L, fn);
                   lua_setglobal(L, name);
                 }
               });
  }
};

// ---- The help-id stack --------------------------------------------------------------

TEST_F(ScriptHelp, TheStackKeepsTenIdsAndATenthPushOverwritesTheTopWithADiagnostic) {
  const std::string out = RunHelp(
      "for i = 1, 10 do SETHELPID(100 + i) end\n"
      "out(GETHELPID('NEW'), GETHELPID(''), lines('DebugMsgBox'))\n"
      "mark(); SETHELPID(111)\n"
      "out(GETHELPID('NEW'), lines('DebugMsgBox') ~= '')\n"
      "RESETHELPID(); out(GETHELPID('NEW'))\n"
      "for i = 1, 8 do RESETHELPID() end; out(GETHELPID('NEW'), GETHELPID(''))\n"
      // Popping the empty stack keeps its top at 0: the next push lands in slot 1.
      "RESETHELPID(); RESETHELPID(); SETHELPID(5); out(GETHELPID('NEW'))\n"
      "RESETHELPID(); out(GETHELPID('NEW'), GETHELPID(''))\n"
      "SETHELPID(6); CLEARHELPID(); out(GETHELPID('NEW'), GETHELPID(''))\n");
  EXPECT_EQ(out,
            "110\t110\tDebugMsgBox HelpIDが異常その３　LIB_MHLP.MTX, SetHelpID\n"
            "111\ttrue\n"
            "108\n"
            "0\t111\n"
            "5\n"
            "0\t5\n"
            "0\t6\n");
}

TEST_F(ScriptHelp, TheStackIsFrozenWhileAFunctionModeIsSuspended) {
  const std::string out = RunHelp(
      "SETHELPID(7); SETHELPID(8)\n"
      "suspend(true)\n"
      "SETHELPID(9); RESETHELPID(); RESETHELPID()\n"
      "out(GETHELPID('NEW'), GETHELPID(''))\n"
      "suspend(false)\n"
      "RESETHELPID(); out(GETHELPID('NEW'))\n");
  EXPECT_EQ(out, "8\t8\n7\n");
}

// ---- Help files ------------------------------------------------------------------------

TEST_F(ScriptHelp, ASecondSwitchForADialogIsUndoneToTheFileBeforeIt) {
  const std::string out = RunHelp(
      "Registry:OVRegSetString('\\\\COMMON\\\\Setup\\\\Folder', 'Ovlib32', '/opt/共有')\n"
      "Application.helpFile = 'A.HLP'\n"
      "SETHELPFILE('検索', 'B.HLP'); SETHELPFILE('検索', 'C.HLP'); out(Application.helpFile)\n"
      "RESTOREHELPFILE('検索'); out(Application.helpFile)\n"
      // The entry went with the restore: a second one changes nothing.
      "RESTOREHELPFILE('検索'); out(Application.helpFile)\n"
      "local d = Dialogs:Add('置換')\n"
      "SETHELPFILE(d, 1); out(Application.helpFile)\n"
      "SETHELPFILE(d, 2); out(Application.helpFile)\n"
      "SETHELPFILE(d, 9); out(Application.helpFile == Application.Path .. 'MAVO.HLP')\n"
      "APLIB_HLPCONTROLSELFDIALOG(d); out(Application.helpFile)\n"
      "RESTOREHELPFILE('置換'); out(Application.helpFile)\n");
  EXPECT_EQ(out,
            "C.HLP\nB.HLP\nB.HLP\n/opt/共有/OVFFIND.HLP\n/opt/共有/OVMISC.TBL\ntrue\n/opt/共有/OVMISC.TBL\n"
            "/opt/共有/OVMISC.TBL\n");
}

// Each call and the help it asks of the application.
TEST_F(ScriptHelp, TheHelpOpensAtItsContentsSearchTabAndContexts) {
  struct Case {
    const char* call;
    const char* shown;
  } cases[] = {
      {"OPENHELPCONTENTS()", "Application.Help MAVO.HLP 258 NS()|Application.Help MAVO.HLP 1 6024"},
      {"OPENHELPSEARCHSTRING('罫線の引き方')", "Application.Help MAVO.HLP 261 罫線の引き方"},
      {"OPENHELPSEARCHSTRING('a', 'b')", "Application.Help MAVO.HLP 261 "},
      {"OPENHELPSEARCHSTRING()", "Application.Help MAVO.HLP 261 "},
      {"OPENHELPTROUBLE()", "Application.Help MAVO.HLP 15 0"},
      {"OPENMAVOVIEWERHELP(77, 3)", "Application.Help MAVO.HLP>proc1 1 77"},
      {"OPENMAVOVIEWERHELP(77, 1)", "Application.Help /opt/共有/OVFFIND.HLP>proc1 1 77"},
      {"APLIB_HLPOPENVIEWERHELP(78, 2)", "Application.Help /opt/共有/OVMISC.TBL>proc1 1 78"},
      {"OPENMAVOVIEWERHELP(79, 'X.HLP')", "Application.Help X.HLP>proc1 1 79"},
      {"OPENMAVOVIEWERHELP(80)", "Application.Help MAVO.HLP>proc1 1 80"},
      {"OPENMAVOVIEWERHELP(81, 2.5)", "Application.Help MAVO.HLP>proc1 1 81"},
      {"OPENMAVOPOPUPHELP(82, 0)", "Application.Help P.HLP 8 82"},
  };
  std::string script =
      "Registry:OVRegSetString('\\\\COMMON\\\\Setup\\\\Folder', 'Ovlib32', '/opt/共有')\n"
      "Application.helpFile = 'P.HLP'\n";
  std::string expected;
  for (const Case& c : cases) {
    script += "mark(); " + std::string(c.call) + "; out(lines('Application.Help '))\n";
    expected += std::string(c.shown) + "\n";
  }
  // The help commander is made once and told the main window; the message
  // is registered each time.
  script += "out(#lines('DebugMsgBox'), select(2, HostJournal():gsub('CreateObject OV.HelpCommander.1', '')),\n"
            "    select(2, HostJournal():gsub('RegisterMessage OVHelpCommand', '')),\n"
            "    HostJournal():find('HLPCMD_SetHWND 1 ' .. Application.hWnd, 1, true) ~= nil)\n";
  expected += "0\t1\t12\ttrue\n";
  // A search text of twenty thousand characters reaches the help whole.
  script += "mark(); OPENHELPSEARCHSTRING(string.rep('罫線', 10000)); local l = lines('Application.Help ')\n"
            "out(utf8.len(l), l:sub(-6))\n";
  expected += std::to_string(std::string("Application.Help MAVO.HLP 261 ").size() + 20000) + "\t罫線\n";
  EXPECT_EQ(RunHelp(script), expected);
}

// ---- Help commands ---------------------------------------------------------------------

TEST_F(ScriptHelp, AHelpCommandRunsTellsTheViewerAndOneArrivingMeanwhileIsToldToWait) {
  const std::string out = RunHelp(
      "local ran = {}\n"
      "function HelpCommandRun(id) ran[#ran + 1] = 'run ' .. id end\n"
      "function HelpCommandDesignate(id, kind) ran[#ran + 1] = 'designate ' .. id .. ' ' .. kind end\n"
      "local viewer = HelpViewerWindow(); mark()\n"
      // Before the help started there is no commander: nothing happens.
      "QueueHelpCommand(300, 0); helpCommand(viewer); out(lines(), #ran)\n"
      "STARTHELP(); mark()\n"
      // The viewer's message comes as the application's event, its window third.
      "EVENT_RECEIVEMESSAGE('OVHelpCommand', 0, 5, viewer); out(lines(), table.concat(ran, ','))\n"
      // A command needing a position is pending until it is designated.
      "mark(); QueueHelpCommand(301, 7); helpCommand(viewer); out(lines(), table.concat(ran, ','))\n"
      "mark(); QueueHelpCommand(302, 0); helpCommand(viewer)\n"
      "out(lines('WM_COMMAND'), lines('MsgBox%.Static1%.Caption'), table.concat(ran, ','))\n"
      // While a message box is open only a beep tells.
      "mark(); TakenBeeps(); boxOpen(1); helpCommand(viewer); boxOpen(0); out(lines('MsgBox'), TakenBeeps())\n"
      "mark(); MAVOLIB_HCMDRANGEDLGCANCEL(0); out(lines('WM_COMMAND'))\n"
      "mark(); helpCommand(viewer); out(lines('WM_COMMAND'), table.concat(ran, ','))\n"
      // No command queued: the viewer is told the end at once.
      "mark(); helpCommand(viewer); out(lines('WM_COMMAND'), #ran)\n");
  EXPECT_EQ(out,
            "\t0\n"
            "HelpViewer WM_COMMAND 1472|Application.Active=True|HelpViewer WM_COMMAND 1470\trun 300\n"
            "HelpViewer WM_COMMAND 1472|Application.Active=True\trun 300,designate 301 7\n"
            "\tMsgBox.Static1.Caption=ほかのヘルプの表示を待っています。\trun 300,designate 301 7\n"
            "\t0\n"
            "HelpViewer WM_COMMAND 1470\n"
            "HelpViewer WM_COMMAND 1472|HelpViewer WM_COMMAND 1470\trun 300,designate 301 7,run 302\n"
            "HelpViewer WM_COMMAND 1472|HelpViewer WM_COMMAND 1470\t3\n");
}

// A modal application refuses the command with the busy message; a missing
// help-command library reads no command; the refusal has its own message.
TEST_F(ScriptHelp, AModalApplicationOrAMissingLibraryRunsNoCommand) {
  const std::string out = RunHelp(
      "local ran = {}\n"
      "function HelpCommandRun(id) ran[#ran + 1] = 'run ' .. id end\n"
      "STARTHELP(); local viewer = HelpViewerWindow()\n"
      "mark(); HideHelpCommandLibrary(true); QueueHelpCommand(310, 0); helpCommand(viewer)\n"
      "out(lines('WM_COMMAND'), #ran)\n"
      "mark(); HideHelpCommandLibrary(false); modal(true); helpCommand(viewer); modal(false)\n"
      "out(lines('WM_COMMAND'), lines('MsgBox%.Static1%.Caption'), #ran)\n"
      "mark(); helpCommand(viewer); out(table.concat(ran, ','))\n"
      "mark(); refused(); out(lines('MsgBox%.Static1%.Caption'))\n");
  EXPECT_EQ(out,
            "HelpViewer WM_COMMAND 1472|HelpViewer WM_COMMAND 1470\t0\n"
            "HelpViewer WM_COMMAND 1472|HelpViewer WM_COMMAND 1470\tMsgBox.Static1.Caption=ほかのヘルプの表示を待っています。\t0\n"
            "run 310\n"
            "MsgBox.Static1.Caption=ヘルプを表示できませんでした。\n");
}

// A position command: OK with a range designated beeps and asks again;
// without one the command runs with the execute-point type switched to 2. A
// frame-or-range command: OK without one beeps and asks again.
TEST_F(ScriptHelp, TheRangeDialogRunsThePendingCommandOnceWhatItNeedsIsDesignated) {
  const std::string out = RunHelp(
      std::string(testing::kMakeRange) +
      "local ran = {}\n"
      "function HelpCommandRun(id) ran[#ran + 1] = 'run ' .. id .. ' type ' .. GETEXECUTEPOINTTYPE() end\n"
      "function HelpCommandDesignate(id, kind) openRange(kind) end\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "doc = w.Document; cur = doc.Cursor\n"
      "doc.Edit:Insert('範囲を指定して実行するコマンドの説明です。')\n"
      "SETEXECUTEPOINTTYPE(1)\n"
      "STARTHELP(); local viewer = HelpViewerWindow()\n"
      "mark(); QueueHelpCommand(320, 7); helpCommand(viewer); out(lines('HCmdRng'))\n"
      "local d = Dialogs('HCmdRng')\n"
      "range(2, 1, 1, 1, 5)\n"
      "mark(); TakenBeeps(); MAVOLIB_HCMDRANGEDLGOK(d); out(lines('HCmdRng'), TakenBeeps(), #ran)\n"
      "doc.Ranges:Release(2)\n"
      "mark(); MAVOLIB_HCMDRANGEDLGOK(d)\n"
      "out(lines('HCmdRng'), lines('WM_COMMAND'), table.concat(ran, ','), GETEXECUTEPOINTTYPE())\n"
      "mark(); QueueHelpCommand(321, 9); helpCommand(viewer); out(lines('Caption'))\n"
      "mark(); TakenBeeps(); MAVOLIB_HCMDRANGEDLGOK(d); out(lines('HCmdRng'), TakenBeeps(), #ran)\n"
      "range(2, 1, 1, 1, 5)\n"
      "mark(); MAVOLIB_HCMDRANGEDLGOK(d); out(lines('HCmdRng'), lines('WM_COMMAND'), table.concat(ran, ','))\n"
      // A cancelled dialog ends the command unrun.
      "doc.Ranges:Release(2)\n"
      "QueueHelpCommand(322, 7); helpCommand(viewer)\n"
      "mark(); MAVOLIB_HCMDRANGEDLGCANCEL(d); out(lines('WM_COMMAND'), #ran)\n"
      // With nothing pending an OK only closes the dialog.
      "mark(); range(2, 1, 1, 1, 5); MAVOLIB_HCMDRANGEDLGOK(d); out(lines('HCmdRng'), #ran); doc.Ranges:Release(2)\n"
      "mark(); QueueHelpCommand(323, 0); helpCommand(viewer); out(lines('MsgBox'), ran[#ran])\n");
  EXPECT_EQ(out,
            "Dialogs.Add HCmdRng      4 |HCmdRng.Static1.Caption=実行位置を指定した後、[OK]を押してください。\n"
            "HCmdRng.Hide|HCmdRng.Show\t0\t0\n"
            "HCmdRng.Hide|HCmdRng.Close\tHelpViewer WM_COMMAND 1470\trun 320 type 2\t1\n"
            "HCmdRng.Static1.Caption=枠または範囲を指定した後、[OK]を押してください。\n"
            "HCmdRng.Hide|HCmdRng.Show\t0\t1\n"
            "HCmdRng.Hide|HCmdRng.Close\tHelpViewer WM_COMMAND 1470\trun 320 type 2,run 321 type 1\n"
            "HelpViewer WM_COMMAND 1470\t2\n"
            "HCmdRng.Hide|HCmdRng.Close\t2\n"
            "\trun 323 type 1\n");
}

// A dialog the running command opens is stacked and operated with the
// records of the command's parameters, one record a dialog; an all-zero
// record ends the command.
TEST_F(ScriptHelp, DialogsOfARunningCommandAreOperatedRecordByRecord) {
  const std::string out = RunHelp(
      "local dialogs = {}\n"
      "for i = 1, 8 do dialogs[i] = Dialogs:Add('D' .. i) end\n"
      "function HelpCommandRun(id)\n"
      "  CONTROLME(dialogs[1]); STARTOPERATEDLG()\n"
      "  CONTROLME(dialogs[2]); STARTOPERATEDLG()\n"
      "  CONTROLME(dialogs[3]); STARTOPERATEDLG()\n"
      "end\n"
      "STARTHELP(); mark()\n"
      "QueueHelpCommand(330, 0, 5, '置換する文字', 1, 12, 6, '', 0, 3)\n"
      "helpCommand(0); out(lines('CheckHCmdDlg'))\n"
      "out(lines('HLPCMD_OperateDialog'))\n"
      // Outside a command a dialog is not taken.
      "mark(); CONTROLME(dialogs[4]); STARTOPERATEDLG(); out(lines('HLPCMD') == '')\n");
  EXPECT_EQ(out,
            "Dialogs.CheckHCmdDlg=true|Dialogs.CheckHCmdDlg=false|Dialogs.CheckHCmdDlg=true|"
            "Dialogs.CheckHCmdDlg=false|Dialogs.CheckHCmdDlg=true\n"
            "HelpCommander.HLPCMD_OperateDialog D1 true 12 [置換する文字] 5|"
            "HelpCommander.HLPCMD_OperateDialog D2 false 3 [] 6\n"
            "true\n");
}

// Seven dialogs stacked by one command: the seventh is refused, not written
// past the stack.
TEST_F(ScriptHelp, ASeventhStackedDialogIsRefused) {
  const std::string out = RunHelp(
      "local dialogs = {}\n"
      "for i = 1, 7 do dialogs[i] = Dialogs:Add('S' .. i) end\n"
      "function HelpCommandRun(id)\n"
      "  for i = 1, 7 do CONTROLME(dialogs[i]) end\n"
      "  for i = 1, 7 do STARTOPERATEDLG() end\n"
      "end\n"
      "STARTHELP(); mark()\n"
      "QueueHelpCommand(340, 0, 1, 'a', 0, 1, 2, 'b', 0, 2, 3, 'c', 0, 3)\n"
      "helpCommand(0)\n"
      "out(select(2, lines('CheckHCmdDlg=true'):gsub('true', '')), lines('HLPCMD_OperateDialog'))\n");
  EXPECT_EQ(out,
            "6\tHelpCommander.HLPCMD_OperateDialog S6 false 1 [a] 1|"
            "HelpCommander.HLPCMD_OperateDialog S5 false 2 [b] 2|"
            "HelpCommander.HLPCMD_OperateDialog S4 false 3 [c] 3\n");
}

// The first range of unit 5 where the command can run: the index's message
// and true; anything else false.
TEST_F(ScriptHelp, AnEmptyRangeQuestionShowsItsMessageOnlyForARangeOfUnitFive) {
  const std::string out = RunHelp(
      std::string(testing::kMakeRange) +
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "doc = w.Document; cur = doc.Cursor\n"
      "doc.Edit:Insert('一行目の文章です。')\n"
      "mark(); out(EXIST_ENPTYRANGEQ(1), EXIST_ENPTYRANGEQ(2), EXIST_ENPTYRANGEQ(3), lines('MsgBox%.Static1%.Caption'))\n"
      "local r = range(2, 1, 1, 1, 4)\n"
      "mark(); out(r.Unit, EXIST_ENPTYRANGEQ(1), EXIST_ENPTYRANGEQ(2), lines('MsgBox%.Static1%.Caption'))\n");
  EXPECT_EQ(out, "false\tfalse\tfalse\t\n2\tfalse\tfalse\t\n");
}

}  // namespace
}  // namespace mavo::host
