// The host's events by name: the application's activation, the window-event
// delegate's rows (exact names, the first match, nothing without a window,
// no error back to the host), key events of a window and of the
// application reaching the key handling, and the status handlers: the
// operation guidance, range units, message slots, the password question,
// an unknown tag and the progress meter.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_startup_fixture.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::StartupScriptTest;
namespace stubs = testing::startup_stubs;

// window(): a window of the host's, current.
constexpr char kWindow[] = "local w = Windows:New('OV.MavoCtrl.1')\n";

class ScriptHostEvents : public StartupScriptTest {
 protected:
  // The boxes an entry point shows answer as the test says, whatever an
  // earlier test of the process left queued or set as the answer.
  void SetUp() override {
    StartupScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
  }
};

TEST_F(ScriptHostEvents, TheApplicationCountsAsActiveUntilItIsDeactivated) {
  const std::string out = RunStartup(
      "out(GETAPLACTIVATE())\n"
      "EVENT_APLDEACTIVATE(); out(GETAPLACTIVATE())\n"
      "EVENT_APLACTIVATE(); out(GETAPLACTIVATE())\n"
      "out(journal():match('InformActivate%(1,0%)') ~= nil)\n");
  EXPECT_EQ(out, "true\nfalse\ntrue\ntrue\n");
}

// Without a window every event is ignored, also the ones whose rows need
// none; with one, the row runs.
TEST_F(ScriptHostEvents, WithoutAWindowTheDelegateIgnoresEveryEvent) {
  const std::string out = RunStartup(
      "for _, e in ipairs({'Load', 'xovGuidance', 'xovFunctionOut', 'xovKeyEvent', 'Error', 'xovProgress'}) do\n"
      "  ONWINDOWSDELEGATE(nil, e, 1, EventArguments(3))\n"
      "end\n"
      "out(calls())\n" +
      std::string(kWindow) +
      "ONWINDOWSDELEGATE(w, 'xovGuidance', 1, EventArguments(3))\n"
      "ONWINDOWSDELEGATE(w, 'xovFunctionOut', 1, {10})\n"
      "out(calls())\n");
  EXPECT_EQ(out, "\nShowGuidanceMessage(3)|LeaveFunctionMode(10)\n");
}

struct NameCase {
  const char* event;
  const char* calls;
};

class ScriptDelegateNames : public ScriptHostEvents, public ::testing::WithParamInterface<NameCase> {};

// Names compare exactly: case and blanks count, and a name of no row (the
// control's events the library leaves alone) runs nothing.
TEST_P(ScriptDelegateNames, OnlyTheExactNameRunsItsRow) {
  const std::string out =
      RunStartup(std::string(kWindow) + "calls()\nONWINDOWSDELEGATE(w, '" + GetParam().event +
               "', 1, EventArguments(7))\nout(calls())\n");
  EXPECT_EQ(out, std::string(GetParam().calls) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Names, ScriptDelegateNames,
                         ::testing::Values(NameCase{"xovWaitGuidance", "ShowWaitGuidance(7)"},
                                           NameCase{"xovwaitguidance", ""}, NameCase{"xovWaitGuidance ", ""},
                                           NameCase{"Load", "LoadEditorWindow"}, NameCase{"Load ", ""},
                                           NameCase{"xovEscape", ""}, NameCase{"xovDemandJob", ""},
                                           NameCase{"Unload", "ONUNLOADDOC(object)"}));

// A window argument that is not an object gives the handler no window: the
// Load handling and the resize report ignore the call; making no window
// current hands the empty object to Windows.Current, which refuses it.
TEST_F(ScriptHostEvents, AWindowArgumentThatIsNoObjectIsIgnored) {
  const std::string out = RunStartup(std::string(kWindow) +
                                     "calls(); journal()\n"
                                     "ONLOADDOC(nil); ONLOADDOC(5); EVENT_RESIZE('w', 1, 2, 3)\n"
                                     "out(calls(), journal():match('InformActivate') == nil)\n"
                                     "ONLOADDOC(w)\n"
                                     "out(calls())\n"
                                     "out(err(EVENT_DEMANDACTIVATE, nil), Windows.Count)\n");
  EXPECT_EQ(out, "\ttrue\nLoadEditorWindow\n8002000B\t1\n");
}

// "QueryUnload" takes its argument only when it has one; with two the
// question is asked with 1.
TEST_F(ScriptHostEvents, QueryUnloadWithTwoArgumentsAsksWithOne) {
  const std::string out = RunStartup(std::string(kWindow) +
                                   "calls()\n"
                                   "ONWINDOWSDELEGATE(w, 'QueryUnload', 1, EventArguments(4))\n"
                                   "ONWINDOWSDELEGATE(w, 'QueryUnload', 2, EventArguments(4, 5))\n"
                                   "out(calls())\n");
  EXPECT_EQ(out, "ONQUERYUNLOADDOC(object,4)|ONQUERYUNLOADDOC(object,1)\n");
}

// A row whose owner is not built answers "not done" to the delegate, which
// keeps it from the host; the same entry point called directly raises it.
TEST_F(ScriptHostEvents, ARowThatRaisesNeverReachesTheHost) {
  stubs::K().hooks->services().showGuidanceMessage = nullptr;
  const std::string out = RunStartup(std::string(kWindow) +
                                   "out(err(ONWINDOWSDELEGATE, w, 'xovGuidance', 1, EventArguments(2)))\n"
                                   "out(err(EVENT_GUIDANCE, 2))\n"
                                   "ONWINDOWSDELEGATE(w, 'xovOperationGuidance', 1, EventArguments(1))\n"
                                   "out(calls())\n");
  EXPECT_EQ(out, "ok nil\n80004001\nSetRightStatusText(DEL:解除)\n");
}

// The sixteen flags of the input style reach the character display in its
// order: 1-10, then colour (14), shadow (15), rotation (13), reverse (12),
// open face (11), aside dot (16).
TEST_F(ScriptHostEvents, TheInputStyleFlagsAreReordered) {
  const std::string out = RunStartup(std::string(kWindow) +
                                   "calls()\n"
                                   "local flags = {}\n"
                                   "for i = 1, 16 do flags[i] = false end\n"
                                   "flags[11] = true; flags[14] = true; flags[16] = true\n"
                                   "ONWINDOWSDELEGATE(w, 'xovInputStyleChanged', 16, flags)\n"
                                   "out(calls())\n");
  EXPECT_EQ(out, "ShowCharacterInformation(0000000000100011)\n");
}

// Row 42 both ways: shown, the scale goes to "Zudozu" before the gadgets;
// hidden, the gadgets go first and then "Zudozu".
TEST_F(ScriptHostEvents, TheRuredScaleShowsAndHidesInItsOrder) {
  const std::string out = RunStartup(std::string(kWindow) +
                                   "calls()\n"
                                   "ONWINDOWSDELEGATE(w, 'xovRuredCharScaleChanged', 2, EventArguments(true, '1.5倍'))\n"
                                   "out(calls())\n"
                                   "ONWINDOWSDELEGATE(w, 'xovRuredCharScaleChanged', 2, EventArguments(false, ''))\n"
                                   "out(calls())\n");
  EXPECT_EQ(out,
            "SetStatusControlText(Zudozu,1.5倍)|ShowRuredKeisenGadgets(1)\n"
            "ShowRuredKeisenGadgets(0)|HideStatusBarControl(Zudozu)\n");
}

// While loading key tables is forbidden, the control's key event is looked
// up and nothing it is assigned runs.
TEST_F(ScriptHostEvents, AKeyEventWhileKeyTablesAreForbiddenRunsNothing) {
  const std::string out = RunStartup(std::string(kWindow) +
                                     "FORBID_KEYTABLEFILELOAD(true)\n"
                                     "Keys:SetKey(70, 2, 'コピー', 10)\n"
                                     "journal()\n"
                                     "ONWINDOWSDELEGATE(w, 'xovKeyEvent', 2, EventArguments(70, 2))\n"
                                     "local j = journal()\n"
                                     "out(j:match('Keys.GetKey 70 2') ~= nil, j:match('CommandSet') == nil)\n"
                                     "FORBID_KEYTABLEFILELOAD(false)\n");
  EXPECT_EQ(out, "true\ttrue\n");
}

struct KeyCase {
  int key;
  const char* journal;  // what the press asked of the host, settings reads left out
};

class ScriptKeyKinds : public ScriptHostEvents, public ::testing::WithParamInterface<KeyCase> {};

// A key pressed in a window reaches its assignment through the window's
// key event: a command (kind 10) runs by its name when the status object
// allows it, a system macro (kind 1) asks the gate first, a global function
// (kind 20) runs with the host queueing events meanwhile, also when it
// raises; another kind or no assignment runs nothing.
TEST_P(ScriptKeyKinds, AWindowsKeyRunsItsAssignmentByKind) {
  const std::string out = RunStartup(std::string(kWindow) +
                                     "function MAVO_IsMacroExecute() return false end\n"
                                     // An earlier case of the process may have barred key tables.
                                     "FORBID_KEYTABLEFILELOAD(false)\n"
                                     "_G['ESCﾒﾆｭｰ'] = function() Application.Active = true end\n"
                                     "_G['失敗'] = function() error('no') end\n"
                                     // The process's one load of the key table happens here.
                                     "ONWINDOWSDELEGATE(w, 'xovKeyEvent', 2, EventArguments(99, 0))\n"
                                     "Keys:SetKey(1, 0, '繰り返し', 10)\n"
                                     "Keys:SetKey(2, 0, 'コピー', 10)\n"
                                     "Keys:SetKey(3, 0, '繰り返し', 1)\n"
                                     "Keys:SetKey(4, 0, 'ESCﾒﾆｭｰ', 20)\n"
                                     "Keys:SetKey(5, 0, '失敗', 20)\n"
                                     "Keys:SetKey(6, 0, 'ESCﾒﾆｭｰ', 7)\n"
                                     "journal()\n"
                                     "ONWINDOWSDELEGATE(w, 'xovKeyEvent', 2, EventArguments(" +
                                     std::to_string(GetParam().key) +
                                     ", 0))\n"
                                     "local t = {}\n"
                                     "for line in (journal() .. '|'):gmatch('([^|]*)|') do\n"
                                     "  if not line:match('^Registry') and not line:match('Lib_irgs') and\n"
                                     "     not line:match('Repair') and not line:match('^InitRegistry') then t[#t + 1] = line end\n"
                                     "end\n"
                                     "out(table.concat(t, '|'))\n");
  EXPECT_EQ(out, std::string(GetParam().journal) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptKeyKinds,
    ::testing::Values(
        KeyCase{1, "Keys.GetKey 1 0|MavoStatus.ConvertName(繰り返し,1,2)|MavoStatus.GetGrayoutStatus(Repeat,2)|"
                   "CommandSet.Run Repeat"},
        KeyCase{2, "Keys.GetKey 2 0|MavoStatus.ConvertName(コピー,1,2)|MavoStatus.GetGrayoutStatus(Copy,2)|"
                   "CommandSet.Run Copy"},
        KeyCase{3, "Keys.GetKey 3 0|MavoStatus.GetGrayoutStatus(649,3)"},
        KeyCase{4, "Keys.GetKey 4 0|WorkPlace.QueueMode=1|Application.Active=True|WorkPlace.QueueMode=0"},
        KeyCase{5, "Keys.GetKey 5 0|WorkPlace.QueueMode=1|WorkPlace.QueueMode=0"},
        KeyCase{6, "Keys.GetKey 6 0"}, KeyCase{7, "Keys.GetKey 7 0"}));

// The application's own key: without a window (or while serving an
// embedded object) it goes to the key handling; with a window only Enter
// does something, the window back to its normal state.
TEST_F(ScriptHostEvents, AnApplicationKeyGoesToTheKeyHandlingOnlyWithoutAWindow) {
  const std::string out = RunStartup(
      "FORBID_KEYTABLEFILELOAD(true)\n"
      "journal()\n"
      "EVENT_KEYEVENTAPL(70, 2)\n"
      "out(journal():match('Keys.GetKey 70 2') ~= nil)\n" +
      std::string(kWindow) +
      "w.WindowState = 2\n"
      "journal()\n"
      "EVENT_KEYEVENTAPL(70, 2)\n"
      "out(journal():match('Keys.GetKey') == nil, w.WindowState)\n"
      "EVENT_KEYEVENTAPL(13, 0)\n"
      "out(w.WindowState)\n"
      "FORBID_KEYTABLEFILELOAD(false)\n");
  EXPECT_EQ(out, "true\ntrue\t2\n0\n");
}

struct GuidanceCase {
  int number;
  const char* calls;
};

class ScriptOperationGuidance : public ScriptHostEvents, public ::testing::WithParamInterface<GuidanceCase> {};

TEST_P(ScriptOperationGuidance, ShowsItsTextOrHidesTheRightControl) {
  const std::string out =
      RunStartup("EVENT_OPERATIONGUIDANCE(" + std::to_string(GetParam().number) + ")\nout(calls())\n");
  EXPECT_EQ(out, std::string(GetParam().calls) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Numbers, ScriptOperationGuidance,
                         ::testing::Values(GuidanceCase{0, "SetRightStatusText()"},
                                           GuidanceCase{3, "SetRightStatusText(SHIFT:対称 CTRL:ズーム(縦横独立))"},
                                           GuidanceCase{31, "SetRightStatusText(SHIFT:線移動 CTRL:線コピー)"},
                                           GuidanceCase{4, "HideRightStatusControl"},
                                           GuidanceCase{32, "HideRightStatusControl"}));

// Range units: unit 5 has no designation command and no text, so nothing
// runs, shows or records; a unit with a text shows it in "RANGE" while that
// control is visible, else in "Bef_Range2", records it while a macro is
// recorded (1133 in range mode, else 1119) and becomes the current unit.
TEST_F(ScriptHostEvents, RangeUnitsShowRecordAndStore) {
  const std::string out = RunStartup(
      "function MAVO_IsMacroExecute() return false end\n"
      "local c = StatusBar.Controls\n"
      "local range = c:Add('', 'RANGE', ' ', -1, -1, -1, -1)\n"
      "c:Add('', 'Bef_Range2', ' ', -1, -1, -1, -1)\n" +
      std::string(kWindow) +
      "local ed = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
      "RESETRECORDMACRO(); SETRECORDMACROFLG(1)\n"
      "calls(); journal()\n"
      "EVENT_ENTERRANGEMODE(5); EVENT_RANGEUNITCHANGED(5)\n"
      "out(calls(), journal(), ed.Text)\n"
      "range.Visible = false\n"
      "EVENT_RANGEUNITCHANGED(3)\n"
      "out(calls(), ed.Text)\n"
      "range.Visible = true; w.Document.RangeMode = 1\n"
      "ONWINDOWSDELEGATE(w, 'xovRangeUnitChanged', 1, EventArguments(2))\n"
      "SETRECORDMACROFLG(0)\n"
      "out(calls(), ed.Text)\n");
  EXPECT_EQ(out,
            "\t\t\n"
            "SetStatusControlText(Bef_Range2,単位3)|SetRangeUnit(3)\tC1119(3)\n\n"
            "SetStatusControlText(RANGE,単位2)|SetRangeUnit(2)\tC1119(3)\nC1133(2)\n\n");
}

// Message slots: 1 beeps and records nothing while the selection list may
// not be cancelled, 2 does nothing, 10 leaves the compatibility mode (and
// leaves it off when it is off already).
TEST_F(ScriptHostEvents, MessageSlotsRunTheirCommands) {
  const std::string out = RunStartup(
      "TakenBeeps()\n"
      "EVENT_MESSAGESLOTCLICKED(1)\n"
      "out(calls(), TakenBeeps())\n"
      "EVENT_MESSAGESLOTCLICKED(2); EVENT_MESSAGESLOTCLICKED(9)\n"
      "out(calls())\n"
      "FORBID_KEYTABLEFILELOAD(true)\n"
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "SETREGGENERALOPERATION('RuredState', 1)\n"
      "w.RuredMode = true\n"
      "EVENT_MESSAGESLOTCLICKED(10)\n"
      "out(calls(), GETREGGENERALOPERATION('RuredState'), w.RuredMode)\n"
      "EVENT_MESSAGESLOTCLICKED(10)\n"
      "out(GETREGGENERALOPERATION('RuredState'), w.RuredMode)\n"
      "FORBID_KEYTABLEFILELOAD(false)\n");
  EXPECT_EQ(out, "SRC_ISENABLED(3)\t0\n\n\t0\tfalse\n0\tfalse\n");
}

// A password question the user cancels leaves the document's check result
// false without changing its password; one answered changes it, and the
// result is whether the change succeeded.
TEST_F(ScriptHostEvents, APasswordInquiryGivesTheDocumentsCheckResult) {
  const std::string body = std::string(kWindow) +
                           "fakePasswordDocument(0)\n"
                           "Document.xovCheckPasswordResult = true\n"
                           "ONWINDOWSDELEGATE(w, 'xovInquirePassword', 1, EventArguments(Document))\n"
                           "out(calls(), Document.xovCheckPasswordResult)\n"
                           "fakePasswordDocument(5)\n"
                           "ONWINDOWSDELEGATE(w, 'xovInquirePassword', 1, EventArguments(Document))\n"
                           "out(calls(), Document.xovCheckPasswordResult)\n";
  EXPECT_EQ(RunStartup(body), "InquirePassword\tfalse\nInquirePassword\tfalse\n");
  stubs::K().password = u"ひみつ";
  EXPECT_EQ(RunStartup(body),
            "InquirePassword|Document.ChangePassword(ひみつ)\ttrue\n"
            "InquirePassword|Document.ChangePassword(ひみつ)\tfalse\n");
}

TEST_F(ScriptHostEvents, AnUnknownTagIsShownInTheMenuHelpArea) {
  const std::string out = RunStartup(std::string(kWindow) +
                                   "journal()\n"
                                   "ONWINDOWSDELEGATE(w, 'xovCursorOnUnknownTag', 1, EventArguments('<見出し>'))\n"
                                   "out(journal())\n");
  EXPECT_EQ(out, "StatusBar.OV_MENU_HELP.Caption=<見出し>|StatusBar.OV_MENU_HELP.Visible=True\n");
}

// The meter goes after "Guidance2" one pixel below the input-mode gadget's
// top and two pixels shorter; a second report only updates it; the end
// removes it, and a second end asks again.
TEST_F(ScriptHostEvents, TheProgressMeterIsInsertedOnceAndRemovedAtTheEnd) {
  const std::string out = RunStartup(
      "StatusBar.RowHeight = 24\n"
      "local c = StatusBar.Controls\n"
      "for _, n in ipairs({'InputMode', 'Guidance', 'Guidance2', 'OV_KEY_MARK'}) do c:Add('', n, ' ', -1, 3, -1, -1) end\n" +
      std::string(kWindow) +
      "journal()\n"
      "ONWINDOWSDELEGATE(w, 'xovProgress', 2, EventArguments(1, 10))\n"
      "ONWINDOWSDELEGATE(w, 'xovProgress', 2, EventArguments(1, 55))\n"
      "local t = {} for i = 1, c.Count do t[#t + 1] = c(i).Name end\n"
      "local p = c('Progress')\n"
      "out(table.concat(t, ','), p.Top, p.Height, p.Width, p.Control.Value)\n"
      "out(journal())\n"
      "ONWINDOWSDELEGATE(w, 'xovProgress', 2, EventArguments(0, 100))\n"
      "ONWINDOWSDELEGATE(w, 'xovProgress', 2, EventArguments(0, 100))\n"
      "ONWINDOWSDELEGATE(w, 'xovProgress', 2, EventArguments(2, 100))\n"
      "out(c.Count, journal())\n");
  EXPECT_EQ(out,
            "InputMode,Guidance,Guidance2,Progress,OV_KEY_MARK\t4\t22\t107\t55\n"
            "StatusBar.Controls.InsertAfter Progress Guidance2|StatusBar.Progress.Visible=True|"
            "StatusBar.Progress.BorderStyle=0|StatusBar.Progress.Link=1|StatusBar.Progress.LinkSpace=5|"
            "StatusBar.Progress.VariableSize=False|StatusBar.Progress.Control.Appearance=1|"
            "StatusBar.Progress.Control.BorderStyle=0|StatusBar.Progress.Control.DrawPercentage=False|"
            "StatusBar.Progress.Control.Value=10|StatusBar.Progress.Control.Appearance=1|"
            "StatusBar.Progress.Control.BorderStyle=0|StatusBar.Progress.Control.DrawPercentage=False|"
            "StatusBar.Progress.Control.Value=55\n"
            "4\tStatusBar.Controls.Remove(Progress)|StatusBar.Refresh|StatusBar.Controls.Remove(Progress)|"
            "StatusBar.Refresh\n");
}

struct FitCase {
  const char* text;
  int rule;
  int limit;
  bool ampersands;
  const char* fitted;
};

class ScriptTextFitting : public ScriptHostEvents, public ::testing::WithParamInterface<FitCase> {};

// On the host's grid a half-width character is 8 pixels and "..." 24: a
// text below the limit stays, one exactly at it is cut and gets "...", a
// long one is cut five characters at a time and then one at a time; a
// limit not above the width of "..." leaves "..." alone; ampersands double.
TEST_P(ScriptTextFitting, TextsAreFittedToTheirWidth) {
  const FitCase& c = GetParam();
  const std::string out = RunStartup(std::string("out(fitText('") + c.text + "', " + std::to_string(c.rule) + ", " +
                                     std::to_string(c.limit) + ", " + (c.ampersands ? "true" : "false") + "))\n");
  EXPECT_EQ(out, std::string(c.fitted) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScriptTextFitting,
    ::testing::Values(FitCase{"abcd", 1, 40, false, "abcd"},          // 32 < 40: fits
                      FitCase{"abcde", 1, 40, false, "a..."},         // 40 = 40: cut until 8 + 24 < 40
                      FitCase{"文書の名前", 1, 96, false, "文書の名前"},  // 80 < 96
                      FitCase{"文書の名前", 1, 80, false, "文書の..."},    // 48 + 24 < 80
                      FitCase{"0123456789012345678901234567890123456789", 1, 100, false, "012345678..."},
                      FitCase{"abcdef", 1, 20, false, "..."},          // the limit is below "..."
                      FitCase{"a&b&&c", 1, 300, true, "a&&b&&&&c"}, FitCase{"a&b", 1, 300, false, "a&b"},
                      FitCase{"", 1, 10, true, ""}, FitCase{"abcdef", 7, 10, true, "abcdef"}));

// A menu shows a file by its name alone, however long its folders.
TEST_F(ScriptHostEvents, AMenuShowsAFileByItsNameAlone) {
  const std::string out = RunStartup(
      "out(menuFileName('/home/利用者/とても長いフォルダの名前/さらに長いフォルダ/報告&計画.omd'))\n"
      "out(menuFileName('/srv/a/' .. string.rep('長', 40) .. '.omd'))\n");
  // 17 full-width characters and "..." are 296 pixels, below the menu's 300.
  EXPECT_EQ(out, "報告&&計画.omd\n" + [] {
    std::string s;
    for (int i = 0; i < 17; ++i) s += "長";
    return s;
  }() + "...\n");
}

struct EntryCase {
  const char* call;     // the entry point as the host calls it
  const char* calls;    // what the rooms not built yet were asked
  const char* journal;  // the host's lines it must give, or ""
};

class ScriptEntryPoints : public ScriptHostEvents, public ::testing::WithParamInterface<EntryCase> {};

// The small entry points: a demanded job runs its command when enabled, the
// help viewer's message reaches the help command, drawing mode 11 pops the
// help id, an instruction asked is answered with the pressed button, the
// caret's move status becomes the query result and the work area's
// revolve; numbers outside their tables do nothing.
TEST_P(ScriptEntryPoints, EachEntryPointRunsItsHandler) {
  const EntryCase& c = GetParam();
  const std::string out = RunStartup(std::string("journal(); calls()\n") + c.call +
                                     "\n"
                                     "local j = journal()\n"
                                     "out(calls(), j:find('" + c.journal + "', 1, true) ~= nil)\n");
  EXPECT_EQ(out, std::string(c.calls) + "\ttrue\n");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ScriptEntryPoints,
    ::testing::Values(EntryCase{"EVENT_DEMANDJOB(1)", "", "MavoStatus.ConvertName(ﾘﾝｸの設定,1,2)"},
                      EntryCase{"EVENT_DEMANDJOB(2)", "", "MavoStatus.ConvertName(ｵﾌﾞｼﾞｪｸﾄの変換,1,2)"},
                      EntryCase{"EVENT_DEMANDJOB(3)", "", ""},
                      EntryCase{"EVENT_RECEIVEMESSAGE('OVHelpCommand', 1, 2, 3)", "RunHelpCommandMessage(2,3)", ""},
                      EntryCase{"EVENT_RECEIVEMESSAGE('ovhelpcommand', 1, 2, 3)", "", ""},
                      EntryCase{"EVENT_DRAWEDITMODECHANGED(11)", "PopHelpId", ""},
                      EntryCase{"EVENT_DRAWEDITMODECHANGED(10)", "", ""},
                      EntryCase{"EVENT_INQUIREINSTRUCTION(16982331, 1, 77)", "",
                                "MavoStatus.SetInquireInstructionResult(1,77)"},
                      EntryCase{"EVENT_MESSAGESLOTCLICKED(3)", "", "MavoStatus.ConvertName(注釈行表示切替,1,2)"},
                      EntryCase{"STOPCLEARHELPID(4)", "SetStopClearHelpId(4)", ""},
                      EntryCase{"EVENT_LOCK(true, false)", "SetWindowModal(1)", ""},
                      EntryCase{"FORBIDCHANGEDOCUMENT(false)", "SetWindowModal(0)", ""},
                      EntryCase{"EVENT_RANGESTATUSCHANGED(2, 3)", "OnRangeStatusChanged(2,3)", ""},
                      EntryCase{"EVENT_FUNCTIONOUT(10)", "LeaveFunctionMode(10)", ""}));

// The caret's move status: 0 asks the query result 1 and stops the work
// area's revolve, any other status the reverse.
TEST_F(ScriptHostEvents, TheMoveCursorStatusBecomesTheQueryResultAndTheRevolve) {
  const std::string out = RunStartup(std::string(kWindow) +
                                     "journal()\n"
                                     "ONWINDOWSDELEGATE(w, 'xovMoveCursorStatusChanged', 1, EventArguments(0))\n"
                                     "out(GETXOVQFUNCRESULT(), journal())\n"
                                     "ONWINDOWSDELEGATE(w, 'xovMoveCursorStatusChanged', 1, EventArguments(2))\n"
                                     "out(GETXOVQFUNCRESULT(), journal())\n");
  EXPECT_EQ(out, "1\tWorkPlace.Revolve=0\n0\tWorkPlace.Revolve=2\n");
}

TEST_F(ScriptHostEvents, GuidanceEventsCanBeSuppressed) {
  const std::string out = RunStartup("GUIDANCEEVENTDISAPPEAR(true)\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(startup_.guidanceSuppressed(), 1);
}

}  // namespace
}  // namespace mavo::host
