// Numbered messages as a macro meets them: message modules added to the
// message-file object by name, the message objects they hand out, the
// library's message boxes with their automatic answers, and the alert and
// confirmation boxes laid out on the host's work area. The modules are the
// library's own MAVO_QEM.TBL and the test modules the writer builds beside it.

#include <gtest/gtest.h>

#include <lua.h>

#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

// new(): a message-file object of its own; M the test modules' folder, T the
// test's folder; copy/read/write move file bytes; list joins an array; lines
// gives the host journal's lines since the last mark() that match a pattern.
constexpr char kMessageHelpers[] =
    "local function new() return MacroEngine:CreateObject('OV.ErrorMessage.1') end\n"
    "local function read(p) local f = assert(io.open(p, 'rb')) local b = f:read('a') f:close() return b end\n"
    "local function write(p, b) local f = assert(io.open(p, 'wb')) f:write(b) f:close() end\n"
    "local function copy(a, b) write(b, read(a)) end\n"
    "local function list(t) if t == nil then return 'nil' end return table.concat(t, ',') end\n"
    "local seen = 0\n"
    "local function journal(pattern)\n"
    "  local t, n = {}, 0\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do\n"
    "    n = n + 1\n"
    "    if n > seen and (not pattern or l:find(pattern)) then t[#t + 1] = l end\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function mark() local n = 0 for _ in HostJournal():gmatch('[^\\n]+') do n = n + 1 end seen = n end\n";

// ask(n, mode): ERRORMSGBOX of message n with the warning mode set, as
// "number mode answer query-result box|none".
constexpr char kAsk[] =
    "local function ask(n, mode)\n"
    "  SETXOVWARNINGMODE(mode); SETXOVQFUNCRESULT(9); mark()\n"
    "  local r = ERRORMSGBOX(n, nil, 1, false)\n"
    "  return string.format('%X %d %d %d %s', n, mode, r, GETXOVQFUNCRESULT(), journal('DoModal') ~= '' and 'box' or 'none')\n"
    "end\n";

class ScriptMessages : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
    platform::ResetMessageBoxesForTests();
  }
  void TearDown() override {
    platform::ResetMessageBoxesForTests();
    ScriptOutputTest::TearDown();
  }
  std::string RunMessages(const std::string& body) {
    const std::string modules = platform::ProgramFolder() + "/test-messages/";
    const std::string folder = Folder() + "/";
    return Run(std::string(kMessageHelpers) + body, "messages", [modules, folder](lua_State* L) {
      lua_pushstring(L, modules.c_str());
      lua_setglobal(L, "M");
      lua_pushstring(L, folder.c_str());
      lua_setglobal(L, "T");
    });
  }
};

// ---- Message modules -----------------------------------------------------------

TEST_F(ScriptMessages, AddFileKeepsSevenNamesCaseMattersAndFileNameCannotBePut) {
  const std::string out = RunMessages(
      "local f = new()\n"
      "out(f:AddFile(M .. 'alpha.tbl'), f:AddFile(M .. 'alpha.tbl'), f:AddFile(''), f:AddFile(M .. 'ALPHA.tbl'))\n"
      "local r = {}\n"
      "for i = 1, 5 do r[#r + 1] = f:AddFile(T .. 'f' .. i .. '.tbl') end\n"
      "out(list(r), f:AddFile(T .. 'eighth.tbl'), f:AddFile(M .. 'alpha.tbl'))\n"
      "local names = f.FileName\n"
      "out(#names, names[1] == M .. 'alpha.tbl', names[2] == M .. 'ALPHA.tbl', names[7] == T .. 'f5.tbl')\n"
      "f.FileName = {'x'}\n"
      "out(#f.FileName, f.FileName[1] == M .. 'alpha.tbl')\n"
      "out(f:GetErrorMessage(0x2010002).Message[1])\n");
  EXPECT_EQ(out,
            "0\t0\t1\t0\n"
            "0,0,0,0,0\t2\t0\n"
            "7\ttrue\ttrue\ttrue\n"
            "7\ttrue\n"
            "日本<X>語の文\n");
}

TEST_F(ScriptMessages, OnlyTheFirstModuleOfAGroupKeyIsSearchedAndBadHeadersNeverMatch) {
  const std::string out = RunMessages(
      "local f = new()\n"
      "f:AddFile(M .. 'zero_keys.tbl'); f:AddFile(M .. 'bad_header.tbl')\n"
      "out(f:GetErrorMessage(0x2020001) == nil, f:GetErrorMessage(0x2030001) == nil)\n"
      "f:AddFile(M .. 'alpha.tbl'); f:AddFile(M .. 'beta.tbl')\n"
      "out(f:GetErrorMessage(0x2010001).Message[1], f:GetErrorMessage(0x2040001).Message[1])\n"
      "out(f:GetErrorMessage(0x2020001) == nil, f:GetErrorMessage(0x2030001) == nil)\n"
      "local g = new(); g:AddFile(M .. 'beta.tbl'); g:AddFile(M .. 'alpha.tbl')\n"
      "out(g:GetErrorMessage(0x2010001).Message[1], g:GetErrorMessage(0x2010002) == nil)\n"
      // A number no module holds: in a held group, and in no group at all.
      "out(f:GetErrorMessage(0x2019999) == nil, f:GetErrorMessage(0x2050001) == nil, f:GetErrorMessage(0) == nil)\n");
  EXPECT_EQ(out,
            "true\ttrue\n"
            "abc<NAME><KIND>def<END>\tbeta only\n"
            "true\ttrue\n"
            "beta\ttrue\n"
            "true\ttrue\ttrue\n");
}

// A module added before its file exists is read once it appears; a file cut
// short or that is no module is passed over, never read past its end.
TEST_F(ScriptMessages, AModuleIsReadOnceItsFileAppearsAndADamagedOneIsPassedOver) {
  const std::string out = RunMessages(
      "local f = new()\n"
      "out(f:AddFile(T .. 'late.tbl'), f:GetErrorMessage(0x2010002) == nil)\n"
      "copy(M .. 'alpha.tbl', T .. 'late.tbl')\n"
      "out(f:GetErrorMessage(0x2010002).Message[1])\n"
      "local bytes = read(M .. 'alpha.tbl')\n"
      "write(T .. 'short.tbl', bytes:sub(1, 700))\n"
      "write(T .. 'text.tbl', string.rep('MZ not a module ', 64))\n"
      "local head = bytes:sub(1, 0x3C) .. '\\255\\255\\0\\0' .. bytes:sub(0x41)\n"
      "write(T .. 'far.tbl', head)\n"
      "local g = new()\n"
      "for _, n in ipairs({'short.tbl', 'text.tbl', 'far.tbl'}) do g:AddFile(T .. n) end\n"
      "out(g:GetErrorMessage(0x2010002) == nil)\n"
      "g:AddFile(M .. 'alpha.tbl')\n"
      "out(g:GetErrorMessage(0x2010002).Message[1])\n");
  EXPECT_EQ(out, "0\ttrue\n日本<X>語の文\ntrue\n日本<X>語の文\n");
}

// ---- The message object ------------------------------------------------------------

TEST_F(ScriptMessages, PlaceholdersStandAtTheirBytePositionsUntilValuesArePut) {
  const std::string out = RunMessages(
      "local f = new(); f:AddFile(M .. 'alpha.tbl')\n"
      "local m = f:GetErrorMessage(0x2010001)\n"
      "out(m.PlaceFolderCount, list(m.Message))\n"
      "out(f:GetErrorMessage(0x2010002).Message[1])\n"
      "out(list(f:GetErrorMessage(0x2010003).Message), list(f:GetErrorMessage(0x2010004).Message))\n"
      "m.PlaceFolder = {}\n"
      "out(m.Message[1])\n"
      "m.PlaceFolder = {NAME = '名前', KIND = 'k', ['END'] = 'e'}\n"
      "out(m.Message[1])\n"
      "m.PlaceFolder = {}\n"
      "local p = m.PlaceFolder\n"
      "out(m.Message[1], p.NAME, p.KIND, p['END'])\n"
      "m.PlaceFolder = {NAME = 'only'}\n"
      "out(m.Message[1])\n");
  EXPECT_EQ(out,
            "3\tabc<NAME><KIND>def<END>\n"
            "日本<X>語の文\n"
            "A,B\tA\n"
            "abc<NAME><KIND>def<END>\n"
            "abc名前kdefe\n"
            "abc名前kdefe\t名前\tk\te\n"
            "abconly<KIND>def<END>\n");
}

// A line is cut at the screen's width / 16 (at most 60) characters, the cut
// moved back before an opening bracket and on over closing punctuation.
TEST_F(ScriptMessages, LongLinesBreakAtTheScreensWidthKeepingBracketsWithTheirText) {
  const std::string out = RunMessages(
      "local f = new(); f:AddFile(M .. 'alpha.tbl')\n"
      "local function sizes(t) local s = {} for i, l in ipairs(t) do s[i] = utf8.len(l) end return list(s) end\n"
      "for _, w in ipairs({1024, 800, 640}) do\n"
      "  SetScreenSize(w, 768)\n"
      "  local a = f:GetErrorMessage(0x2010005).Message\n"
      "  local b = f:GetErrorMessage(0x2010006).Message\n"
      "  out(w, sizes(a), sizes(b), b[2]:sub(1, 6))\n"
      "end\n");
  EXPECT_EQ(out,
            "1024\t61\t59,6\tう（\n"
            "800\t50,11\t50,15\tいい\n"
            "640\t40,21\t40,25\tいい\n");
}

// A template is read into 1,024 bytes with its terminator: 600 double-byte
// characters keep 511, never half of one, in lines of 60.
TEST_F(ScriptMessages, ATemplateLongerThanItsBufferIsCutOnACharacterBoundary) {
  const std::string out = RunMessages(
      "local f = new(); f:AddFile(M .. 'alpha.tbl')\n"
      "local t = f:GetErrorMessage(0x2010009).Message\n"
      "local n = 0 for _, l in ipairs(t) do n = n + utf8.len(l) end\n"
      "out(#t, n, utf8.len(t[1]), utf8.len(t[#t]))\n");
  EXPECT_EQ(out, "9\t511\t60\t31\n");
}

TEST_F(ScriptMessages, ButtonRowsFocusIdsHelpAndCodesComeFromTheModule) {
  const std::string out = RunMessages(
      "local f = new(); f:AddFile(M .. 'alpha.tbl')\n"
      "local m = f:GetErrorMessage(0x2010007)\n"
      "out(list(m.Buttons), list(m:GetButtons(1)), list(m:GetButtons(0)), list(m:GetButtons(2)),\n"
      "    list(m:GetButtons(3)), list(m:GetButtons(4)))\n"
      "out(m.Focus, m:GetFocus(3), m:GetFocus(2), m:GetFocus(4))\n"
      "out(m:GetButtonID(2), m:GetButtonID(2, 3), m:GetButtonID(3, 1), m:GetButtonID(1, 2), m:GetButtonID(6), m:GetButtonID(1, 4))\n"
      "local h = f:GetErrorMessage(0x2010008)\n"
      "out(m.Type, h.Type, h.HelpContextID, h.HelpFileName, h.HelpWindowName, h.Category)\n"
      "out(h.ErrorCode, h.OVErrorCode, string.format('%X', h.InnerErrorCode), m.HelpFileName, m.Category, m.HelpContextID)\n");
  EXPECT_EQ(out,
            "Xabc,Yyes\tXabc,Yyes\tnil\tnil\tPone,Qtwo,Rthree\tnil\n"
            "1\t2\t0\tnil\n"
            "5\t12\tnil\tnil\tnil\tnil\n"
            "3\t2\t77\talpha.hlp\tmain\t試験\n"
            "-2147024882\t42\t120034\tnil\tnil\t0\n");
}

// ---- The library's message box -----------------------------------------------------

// The pressed button gives the message's id and the query result follows it:
// yes 0, no 0 after yes/no/cancel (else 5), cancel 5, closed 1, OK unchanged.
// An empty row 2 shows row 1, and the press is read through row 1.
TEST_F(ScriptMessages, APressedButtonAnswersItsIdAndSetsTheQueryResult) {
  for (int pressed : {1, 2, 3, 0, 2, 2, 1}) platform::QueueMessageBoxAnswer(pressed);
  const std::string out = RunMessages(
      "local cases = {{0x103086A, 1}, {0x103086A, 1}, {0x103086A, 1}, {0x103086A, 1}, {0x1030851, 1},\n"
      "               {0x1030851, 2}, {0x10307DA, 100}}\n"
      "for _, c in ipairs(cases) do\n"
      "  SETXOVQFUNCRESULT(9)\n"
      "  out(string.format('%X', c[1]), c[2], ERRORMSGBOX(c[1], nil, c[2], false), GETXOVQFUNCRESULT())\n"
      "end\n"
      "out(journal('CommandButton1.Caption'))\n");
  EXPECT_EQ(out,
            "103086A\t1\t5\t0\n"
            "103086A\t1\t6\t0\n"
            "103086A\t1\t4\t5\n"
            "103086A\t1\t-1\t1\n"
            "1030851\t1\t6\t5\n"
            "1030851\t2\t6\t5\n"
            "10307DA\t100\t1\t9\n"
            "MsgBox.CommandButton1.Caption=はい(&Y)|MsgBox.CommandButton1.Caption=はい(&Y)|"
            "MsgBox.CommandButton1.Caption=はい(&Y)|MsgBox.CommandButton1.Caption=はい(&Y)|"
            "MsgBox.CommandButton1.Caption=はい(&Y)|MsgBox.CommandButton1.Caption=はい(&Y)|"
            "MsgBox.CommandButton1.Caption=確認(&C)\n");
}

TEST_F(ScriptMessages, WhileAMacroRunsSomeQuestionsAreAnsweredWithoutABox) {
  const std::string out = RunMessages(
      std::string("function MAVO_IsMacroExecute() return true end\n") + kAsk +
      "out(ask(0x101138A, 0)); out(ask(0x10113EE, 1)); out(ask(0x10113CE, 0)); out(ask(0x101141F, 1))\n"
      "out(ask(0x1011400, 0)); out(ask(0x1030034, 0)); out(ask(0x1030872, 0))\n"
      "SETXOVWARNINGMODE(1)\n");
  EXPECT_EQ(out,
            "101138A 0 4 5 none\n"
            "10113EE 1 4 5 none\n"
            "10113CE 0 1 0 none\n"
            "101141F 1 1 0 none\n"
            "1011400 0 5 0 none\n"
            "1030034 0 1 0 none\n"
            "1030872 0 6 9 none\n");
}

// The warning mode starts at 1, so that nothing is answered from its first
// button until it is set to 0; class 1 is never; the forced flag shows all.
TEST_F(ScriptMessages, ShownQuestionsWhileAMacroRunsAndTheForcedBox) {
  for (int pressed : {1, 2, 1, 3}) platform::QueueMessageBoxAnswer(pressed);
  const std::string out = RunMessages(
      "out(GETXOVWARNINGMODE())\n"
      "running = true\n"
      "function MAVO_IsMacroExecute() return running end\n" + std::string(kAsk) +
      "out(ask(0x1030034, 1)); out(ask(0x1010A31, 0))\n"
      "SETXOVFORCESHOWWARNMSG(1)\n"
      "out(ask(0x101138A, 0))\n"
      "SETXOVFORCESHOWWARNMSG(0)\n"
      "running = false\n"
      "out(ask(0x101141E, 0))\n"
      "SETXOVWARNINGMODE(1)\n"
      "out(GETXOVWARNINGMODE())\n");
  EXPECT_EQ(out,
            "1\n"
            "1030034 1 1 9 box\n"
            "1010A31 0 6 5 box\n"
            "101138A 0 5 0 box\n"
            "101141E 0 4 5 box\n"
            "1\n");
}

// What the user is told instead of a box: a message that needs values, a
// number no module holds, a code that is no message number.
TEST_F(ScriptMessages, DiagnosticBoxesTellWhyNoMessageCouldBeShown) {
  const std::string out = RunMessages(
      "SETXOVQFUNCRESULT(9)\n"
      "out(ERRORMSGBOX(0x1032403, nil, 1, false), GETXOVQFUNCRESULT(), journal()); mark()\n"
      "SETXOVQFUNCRESULT(9)\n"
      "out(QUERYMSGBOX(0x1039999, nil, 1, false), GETXOVQFUNCRESULT(), journal()); mark()\n"
      "out(ERRORMSGBOXEX(65535), journal()); mark()\n"
      "out(ERRORMSGBOXEX(65536), journal('DebugMsgBox')); mark()\n"
      "out(ERRORMSGBOXEXCEPTION(), journal()); mark()\n"
      "out(ERRORMESSAGE(0x1039999), journal('DebugMsgBox') ~= ''); mark()\n"
      "out(ERRORMSGBOX(0x1032403, {FILE = 'a.mac'}, 1, false), journal('Static1.Caption'))\n");
  EXPECT_EQ(out,
            "-1\t1\tDebugMsgBox {プレースフォルダを埋めるために引数の設定が必要です,"
            "マクロファイル「<FILE>」を新しく作成します。}\n"
            "-1\t1\tDebugMsgBox {エラーメッセージが取得できませんでした。,"
            "メッセージ番号がずれているまたは間違っている恐れがあります,表示しようとしたエラー番号は【17013145】です。}\n"
            "0\t\n"
            "-1\tDebugMsgBox {エラーメッセージが取得できませんでした。,"
            "メッセージ番号がずれているまたは間違っている恐れがあります,表示しようとしたエラー番号は【65536】です。}\n"
            "0\t\n"
            "nil\ttrue\n"
            "1\tMsgBox.Static1.Caption=マクロファイル「a.mac」を新しく作成します。\n");
}

// A box that fails while it is shown says so through the diagnostic box and
// leaves the operation counter and the function-key bar as they were.
TEST_F(ScriptMessages, ABoxThatFailsLowersTheCounterAndRestoresTheBar) {
  const std::string out = RunMessages(
      "StatusBar:ShowFunctionKey(true, 10); Keys.Mode = 2\n"
      "function StringPixelSize(t) error('no font') end\n"
      "mark()\n"
      "SETXOVQFUNCRESULT(9)\n"
      "out(ERRORMSGBOX(0x10307DA, nil, 1, false), GETXOVQFUNCRESULT(), GETOPERATIONCOUNT())\n"
      "out(journal('DebugMsgBox'))\n"
      "out(journal('StatusBar'))\n");
  EXPECT_EQ(out,
            "-1\t1\t0\n"
            "DebugMsgBox {GetMsgArg()内で例外が発生したため,エラーメッセージが取得できませんでした。,"
            "表示しようとしたエラー番号は【16975834】です。}\n"
            "StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey false 10|StatusBar.SetUseFunctionKey 0 -1|"
            "StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey true 10|StatusBar.SetUseFunctionKey 10 10\n");
}

// The compatible names take the button set before the placeholders; the
// message object and the box's size are there for a macro to read.
TEST_F(ScriptMessages, TheCompatibleNamesAndTheMessageObjectAndSizeFunctions) {
  const std::string out = RunMessages(
      "WorkPlace:SetDialogUnit(3, 6); WorkPlace:SetDialogUnit(4, 11)\n"
      "mark()\n"
      "out(CVL_WARNINGMSGBOX(0x1032403, 1, {FILE = 'b.mac'}), journal('Static1%.Caption'))\n"
      "mark()\n"
      "CVL_GUIDANCEMSGBOX(0x1032403, 0, {FILE = 'c.mac'})\n"
      "out(journal('MsgCfm%.Static1%.Caption'))\n"
      "mark(); TakenBeeps()\n"
      "CVL_MSGBEEP(); CVL_DLGOK(); CVL_DLGCANCEL()\n"
      "out(TakenBeeps(), journal())\n"
      "local m = ERRORMESSAGE(0x1030994, {File = 'a.omd'})\n"
      "out(m.Message[1], m.Type, m:GetButtonID(3))\n"
      "local s = GETMSGBOX(0x10307DA, nil, 100)\n"
      "out(s.Width, s.Height, s.Left, s.Top)\n"
      "out(GETMSGBOX(0x1039999, nil, 1))\n");
  EXPECT_EQ(out,
            "1\tMsgBox.Static1.Caption=マクロファイル「b.mac」を新しく作成します。\n"
            "MsgCfm.Static1.Caption=マクロファイル「c.mac」を新しく作成します。\n"
            "0\tDialogOK|DialogCancel\n"
            "「a.omd」への変更を上書き保存しますか。\t3\t4\n"
            "270\t87\t377\t341\n"
            "nil\n");
}

// The function-key bar is hidden while the box is open and shown again in
// the current key mode's layout when it was visible.
TEST_F(ScriptMessages, TheFunctionKeyBarIsHiddenAroundTheBoxAndRestored) {
  const std::string out = RunMessages(
      "for _, mode in ipairs({0, 531, 700}) do\n"
      "  Keys.Mode = mode\n"
      "  StatusBar:ShowFunctionKey(true, 5)\n"
      "  mark()\n"
      "  ERRORMSGBOX(0x10307DA, nil, 100, true)\n"
      "  out(mode, journal('StatusBar'), journal('CanClose'))\n"
      "end\n"
      "mark()\n"
      "out(ERRORMSGBOX(0x10307DA, nil, 100, false), journal('StatusBar'), journal('CanClose'))\n");
  const std::string hide = "StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey false 10|StatusBar.SetUseFunctionKey 0 -1";
  const std::string noClose = "\tMsgBox.CanClose=False\n";
  EXPECT_EQ(out, "0\t" + hide + "|StatusBar.ShowFunctionKey false 10|StatusBar.ShowFunctionKey true 5|StatusBar.SetUseFunctionKey 5 5" + noClose +
                     "531\t" + hide + "|StatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey true 10|StatusBar.SetUseFunctionKey 10 10" + noClose +
                     "700\t" + hide + "|" + hide + noClose +
                     "1\t" + hide + "\t\n");
}

// ---- The alert and confirmation boxes ------------------------------------------------

// The sizes are those the box would take: text edge 3 ux + 32, a button
// widened only past 12 ux; placed over the work area's centre, or the
// screen's when it would stick out (a left of -1 becomes 0 and stays).
TEST_F(ScriptMessages, GetMsgBoxSizeLaysTheBoxOutOnTheWorkArea) {
  const std::string out = RunMessages(
      "WorkPlace:SetDialogUnit(3, 6); WorkPlace:SetDialogUnit(4, 11)\n"
      "local function area(l, t, w, h) WorkPlace.Left = l; WorkPlace.Top = t; WorkPlace.Width = w; WorkPlace.Height = h end\n"
      "local long = string.rep('x', 25)\n"
      "local help = {helpID = 5, helpFile = 'a.hlp', helpCmd = 1}\n"
      "local cases = {\n"
      "  {{100, 50, 800, 600}, {message = {'ab', 'cdef', 'g'}, button = {{'OK', 'O'}, {'キャンセル', 'C'}}}},\n"
      "  {{0, 0, 1024, 768}, {message = long, button = 'ABCDEF'}},\n"
      "  {{-382, 0, 1024, 768}, {message = long, button = 'ABCDEF'}},\n"
      "  {{-383, 0, 1024, 768}, {message = long, button = 'ABCDEF'}},\n"
      "  {{0, 700, 1024, 100}, {message = long, button = 'ABCDEF'}},\n"
      "  {{0, 0, 1024, 768}, {message = 'x', button = {'a', 'b', 'c', 'd', 'e'}, helpID = 5, helpFile = 'a.hlp', helpCmd = 1}},\n"
      "  {{0, 0, 1024, 768}, {message = {'1', '2', '3', '4', '5', '6'}, button = {'OK'}}},\n"
      "}\n"
      "for _, c in ipairs(cases) do\n"
      "  area(table.unpack(c[1]))\n"
      "  local s = GETMSGBOXSIZE(c[2])\n"
      "  out(s.Width, s.Height, s.Left, s.Top)\n"
      "end\n"
      "out(journal('Dialogs'))\n");
  EXPECT_EQ(out,
            "228\t88\t386\t306\n"
            "262\t87\t381\t341\n"
            "262\t87\t0\t341\n"
            "262\t87\t381\t331\n"
            "262\t87\t381\t331\n"
            "486\t87\t269\t341\n"
            "174\t99\t425\t335\n"
            "\n");
}

// Widths a host answers past any screen are taken as a million pixels, so
// that the sums stay whole numbers; the box then goes to the screen's centre.
TEST_F(ScriptMessages, AHostsHugeTextWidthsAreHeldToAMillionPixels) {
  const std::string out = RunMessages(
      "WorkPlace:SetDialogUnit(3, 1); WorkPlace:SetDialogUnit(4, 1)\n"
      "function StringPixelSize(t) return {Width = 2147483647} end\n"
      "local s = GETMSGBOXSIZE({message = 'x', button = 'OK'})\n"
      "out(s.Width, s.Height, s.Left, s.Top)\n");
  EXPECT_EQ(out, "1048613\t37\t-523793\t361\n");
}

TEST_F(ScriptMessages, TheAlertBoxShowsFourLinesKeysTabOrderIconAndSound) {
  platform::QueueMessageBoxAnswer(2);
  const std::string out = RunMessages(
      "WorkPlace:SetDialogUnit(3, 6); WorkPlace:SetDialogUnit(4, 11)\n"
      "TakenBeeps()\n"
      "local r = ALERTMESSAGE({title = 'T', type = 3, default = 2, button = {'はい', {'Cancel', 'DFT'}, 'OK'},\n"
      "                        message = {'one', 'two', 'three', 'four', 'five', 'six'}})\n"
      "out(r, TakenBeeps())\n"
      "out(journal('Dialogs'))\n"
      "out(journal('Static[14]%.[CT]'), journal('five') == '', journal('Picture'))\n"
      "out(journal('QueueMode'), journal('Activate'))\n");
  EXPECT_EQ(out,
            "2\t32\n"
            "Dialogs.Add MsgBox  374 335 276 99 0\n"
            "MsgBox.Static1.Top=11|MsgBox.Static1.Caption=one|MsgBox.Static4.Top=44|MsgBox.Static4.Caption=four\t"
            "true\tMsgBox.Label1.Picture=icon 32514\n"
            "WorkPlace.QueueMode=1|WorkPlace.QueueMode=0\tApplication.Activate\n");
}

// The icon and the sound follow the type: none and the default beep for 0
// or no type, the four icons with their sounds, neither for another type.
TEST_F(ScriptMessages, TheAlertBoxsIconAndSoundFollowItsType) {
  const std::string out = RunMessages(
      "for _, t in ipairs({0, 1, 2, 3, 4, 5, 'none'}) do\n"
      "  TakenBeeps(); mark()\n"
      "  local r = {message = 'm', button = 'OK'}\n"
      "  if t ~= 'none' then r.type = t end\n"
      "  ALERTMESSAGE(r)\n"
      "  out(t, TakenBeeps(), journal('Picture'))\n"
      "end\n");
  EXPECT_EQ(out,
            "0\t0\t\n"
            "1\t16\tMsgBox.Label1.Picture=icon 32513\n"
            "2\t48\tMsgBox.Label1.Picture=icon 32515\n"
            "3\t32\tMsgBox.Label1.Picture=icon 32514\n"
            "4\t64\tMsgBox.Label1.Picture=icon 32516\n"
            "5\t\t\n"
            "none\t0\t\n");
}

TEST_F(ScriptMessages, TheAlertBoxButtonsTakeTheirKeysWidthsAndTabIndices) {
  platform::QueueMessageBoxAnswer(2);
  const std::string out = RunMessages(
      "WorkPlace:SetDialogUnit(3, 6); WorkPlace:SetDialogUnit(4, 11)\n"
      "mark()\n"
      "ALERTMESSAGE({type = 3, default = 2, button = {'はい', {'Cancel', 'DFT'}, 'OK'}, message = {'one', 'two', 'three', 'four'}})\n"
      "out(journal('CommandButton[123]%.[LWCTD]'))\n"
      "mark()\n"
      "ALERTMESSAGE({button = {'a', 'b', {'c', ' x '}, 'd', 'e', 'f'}, message = 'm', helpID = 5, helpFile = 'a.hlp', helpCmd = 1})\n"
      "out(journal('Caption'))\n"
      "out(journal('Macros'))\n");
  EXPECT_EQ(out,
            "MsgBox.CommandButton1.Left=12|MsgBox.CommandButton1.Top=66|MsgBox.CommandButton1.Width=72|"
            "MsgBox.CommandButton1.Caption=はい(&Y)|MsgBox.CommandButton1.TabStop=True|MsgBox.CommandButton1.TabIndex=3|"
            "MsgBox.CommandButton2.Left=90|MsgBox.CommandButton2.Top=66|MsgBox.CommandButton2.Width=96|"
            "MsgBox.CommandButton2.Caption=Cancel(&C)|MsgBox.CommandButton2.TabStop=True|MsgBox.CommandButton2.TabIndex=1|"
            "MsgBox.CommandButton2.Default=True|"
            "MsgBox.CommandButton3.Left=192|MsgBox.CommandButton3.Top=66|MsgBox.CommandButton3.Width=72|"
            "MsgBox.CommandButton3.Caption=OK(&A)|MsgBox.CommandButton3.TabStop=True|MsgBox.CommandButton3.TabIndex=2\n"
            "MsgBox.Caption=|MsgBox.Static1.Caption=m|MsgBox.CommandButton1.Caption=a(&A)|"
            "MsgBox.CommandButton2.Caption=b(&B)|MsgBox.CommandButton3.Caption=c(&X)|"
            "MsgBox.CommandButton4.Caption=d(&D)|MsgBox.CommandButton5.Caption=e(&E)|"
            "MsgBox.CommandButton6.Caption=ﾍﾙﾌﾟ(&H)\n"
            "MsgBox.CommandButton1.Macros.ReadFrom ButtonPush|MsgBox.CommandButton2.Macros.ReadFrom ButtonPush|"
            "MsgBox.CommandButton3.Macros.ReadFrom ButtonPush|MsgBox.CommandButton4.Macros.ReadFrom ButtonPush|"
            "MsgBox.CommandButton5.Macros.ReadFrom ButtonPush|MsgBox.CommandButton6.Macros.ReadFrom HelpPush\n");
}

TEST_F(ScriptMessages, TheConfirmBoxCentresItsLinesAndClosesOnItsTimer) {
  const std::string out = RunMessages(
      "WorkPlace:SetDialogUnit(3, 6); WorkPlace:SetDialogUnit(4, 11)\n"
      "TakenBeeps(); mark()\n"
      "CONFIRMMESSAGE({'first', 'second', 'x'})\n"
      "out(TakenBeeps(), journal('Dialogs'), journal('Static%d%.[LT]'))\n"
      "mark()\n"
      "CONFIRMMESSAGE({'a', 'b'})\n"
      "out(journal('Static%d%.Top'))\n"
      "mark()\n"
      "CONFIRMMESSAGE('one line')\n"
      "out(journal('Timer1'))\n");
  EXPECT_EQ(out,
            "0\tDialogs.Add MsgCfm  425 351 174 66 1\t"
            "MsgCfm.Static1.Left=63|MsgCfm.Static1.Top=17|MsgCfm.Static2.Left=63|MsgCfm.Static2.Top=28|"
            "MsgCfm.Static3.Left=63|MsgCfm.Static3.Top=39\n"
            "MsgCfm.Static1.Top=16|MsgCfm.Static2.Top=27\n"
            "MsgCfm.Timer1.Interval=2000\n");
}

// MAVOALERTMESSAGE and MAVOCONFIRMMESSAGE call the global functions
// "AlertMessage" and "ConfirmMessage": the library's own boxes, unless a
// script gives functions of those names.
TEST_F(ScriptMessages, TheMavoBoxesCallTheGlobalBoxFunctionsAndColoursReadAsText) {
  platform::QueueMessageBoxAnswer(2);
  const std::string out = RunMessages(
      "for _, c in ipairs({0, 0x00123456, 0x00FF0A00, 0xFFFFFF}) do out(CONVERTCOLORREFTORGB(c)) end\n"
      "mark()\n"
      "out(MAVOALERTMESSAGE({type = 2, message = 'm', button = {'b', 'c'}, title = 'mine', extra = 1}))\n"
      "out(journal('MsgBox%.Caption'), journal('Static1%.Caption'))\n"
      "mark()\n"
      "MAVOCONFIRMMESSAGE('done')\n"
      "out(journal('MsgCfm%.Static1%.Caption'))\n"
      "mark()\n"
      "GUIDANCEMSGBOX(0x10307DA)\n"
      "out(journal('MsgCfm%.Static1%.Caption'))\n");
  EXPECT_EQ(out,
            "R0G0B0\nR86G52B18\nR0G10B255\nR255G255B255\n"
            "2\n"
            "MsgBox.Caption=Mavo\tMsgBox.Static1.Caption=m\n"
            "MsgCfm.Static1.Caption=done\n"
            "MsgCfm.Static1.Caption=保存する文書がありません。\n");
}

TEST_F(ScriptMessages, AScriptsOwnAlertMessageReceivesTheRecordWithTheLibrarysTitle) {
  const std::string out = RunMessages(
      "function AlertMessage(r) seen = r.title .. ' ' .. r.type .. ' ' .. r.message .. ' ' .. tostring(r.extra); return 3 end\n"
      "function ConfirmMessage(m) confirmed = m end\n"
      "out(MAVOALERTMESSAGE({type = 2, message = 'm', title = 'mine', extra = 1}), seen)\n"
      "MAVOCONFIRMMESSAGE({'a', 'b'})\n"
      "out(confirmed[1], confirmed[2])\n");
  EXPECT_EQ(out, "3\tMavo 2 m nil\na\tb\n");
}

// The program as a user runs it: the library finds MAVO_QEM.TBL in the
// program folder, shows the question headless and answers its first button.
TEST_F(ScriptMessages, MavoScriptShowsALibraryMessageFromTheProgramFolder) {
  const std::string file = Folder() + "/ask.lua";
  {
    std::ofstream f(file);
    f << "print(QUERYMSGBOX(0x1030994, {File = '報告書.omd'}, 1, false), GETXOVQFUNCRESULT())\n"
         "print(ERRORMESSAGE(0x1030961).Message[1])\n";
  }
  const auto r = testing::RunMavo(Folder(), "script ask.lua");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "mavo: MsgBox: 「報告書.omd」への変更を上書き保存しますか。\n5\t0\nこれ以上ウィンドウを開けません。\n");
}

}  // namespace
}  // namespace mavo::host
