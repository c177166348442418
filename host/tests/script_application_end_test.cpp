// The application's end and its next start through the library, with real
// editor windows: the current function mode ended, the closing sequence of the unload in its order (and what
// a log-off, the full screen and the stationary manager leave out), the font
// history saved and the tool box put back, the backups of the last run
// restored or deleted after one question, and the command line read by the
// host's own parser. The rooms not built yet (the tool-box controls, the
// file commands' restore and open) stand in here: each notes its call in
// calls() or asks the script's function of the same purpose.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/script_shell_fixture.h"
#include "platform/com/dispatch.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "host/tests/run_mavo.h"
#include "platform/print/print_document.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ShellScriptTest;
namespace stubs = testing::shell_stubs;

// Asks the script's function of that name with one argument; its long answer.
std::int32_t AskScript(const char16_t* function, const platform::MacroValueRecord& argument) {
  platform::MacroValueRecord result{platform::kTagEmpty, 0, {}};
  const platform::HRESULT hr = platform::MacroCallGlobal(function, &argument, 1, result);
  const std::int32_t answer = platform::MacroTypeOf(result.tag) == platform::kMacroEmpty ? 0 : HostLong(result);
  platform::MacroResetValue(result);
  if (platform::Failed(hr)) platform::MacroRaise(hr);
  return answer;
}

class ScriptApplicationEnd : public ShellScriptTest {
 protected:
  void SetUp() override {
    ShellScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
    mavolib::ShellServiceSlots& s = hooks_.shellServices();
    s.setToolBoxControlText = [](std::int32_t command, const std::u16string& text) {
      stubs::Note("Text(" + stubs::N(command) + "," + platform::Utf16ToUtf8(text) + ")");
    };
    s.setToolBoxControlIcon = [](std::int32_t command, const char16_t* icon) {
      stubs::Note("Icon(" + stubs::N(command) + "," + platform::Utf16ToUtf8(icon) + ")");
    };
    s.writeBackToolBoxMenuElements = [](std::int32_t flag) { stubs::Note("WriteBack(" + stubs::N(flag) + ")"); };
    s.startWaitDisplay = [](std::int32_t kind) { stubs::Note("StartWaitDisplay(" + stubs::N(kind) + ")"); };
    s.endWaitDisplay = [] { stubs::Note("EndWaitDisplay"); };
    s.clearGuidance = [] { stubs::Note("ClearGuidance"); };
    // The file commands' restore and open are the script's restore(item)
    // and open(file).
    s.restoreBackupItem = [](platform::IUvraObject* item, platform::IUvraObject*) -> std::int32_t {
      platform::MacroValueRecord name{platform::kTagEmpty, 0, {}};
      if (platform::Failed(platform::MacroGetProperty(*item, u"FullName", name))) return -1;
      const std::u16string file = HostText(name);
      platform::MacroResetValue(name);
      SetHostText(name, file);
      try {
        const std::int32_t n = AskScript(u"restore", name);
        platform::MacroResetValue(name);
        return n;
      } catch (...) {
        platform::MacroResetValue(name);
        throw;
      }
    };
    s.openFileOfCommandLine = [](const std::u16string& file, std::int32_t kind) {
      stubs::Note("OpenFileOfCommandLine(" + platform::Utf16ToUtf8(file) + "," + stubs::N(kind) + ")");
      platform::MacroValueRecord v{platform::kTagEmpty, 0, {}};
      SetHostText(v, file);
      static_cast<void>(AskScript(u"open", v));
      platform::MacroResetValue(v);
    };
  }
  void TearDown() override {
    platform::ResetMessageBoxesForTests();
    ShellScriptTest::TearDown();
  }
};

// steps(): the host journal's lines of the closing sequence, in order;
// history(): the saved font history's values 1..4 ("-" for none); after():
// the timers left, whether the application is shown and a wait cursor.
constexpr char kEndHelpers[] =
    "fakeStatus(1)\n"
    "function MAVO_IsRecursive() return false end\n"
    "local function steps()\n"
    "  local t = {}\n"
    "  for e in journal():gmatch('[^|]+') do\n"
    "    if e:match('^ME_Close') or e:match('^Macro%.Run') or e:match('^CreateCursor') or e:match('Save%(') or\n"
    "       e:match('^PC_') or e:match('^ClosePC') or e:match('^Registry%.OVRegSetAArrayBin') then\n"
    "      e = e:gsub('^Registry%.OVRegSetAArrayBin .*\\\\', 'Set ')\n"
    "      if t[#t] ~= e then t[#t + 1] = e end\n"
    "    end\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local HISTORY = '\\\\MAVO\\\\8.0\\\\USER\\\\System\\\\Font\\\\History'\n"
    "local function history()\n"
    "  local ok, a = pcall(function() return Registry:OVRegGetAArrayBin(HISTORY) end)\n"
    "  local v = ok and type(a) == 'table' and a[HISTORY] or {}\n"
    "  local t = {}\n"
    "  for i = 1, 4 do t[#t + 1] = v[i] or v[tostring(i)] or '-' end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function prepare(faces)\n"
    "  site({'AutoExit', AutoExit = 'out(\"AutoExit\")'})\n"
    "  GETSYSTEMMACROS():Load(FOLDER .. '/macros.omf')\n"
    "  Windows:New('OV.MavoCtrl.1').Document.Edit:Insert(string.rep('終わりの文。', 3000))\n"
    "  ME_Inited()\n"
    "  local list = GETFONTCAREEROBJ():FontCareers()\n"
    "  for _, f in ipairs(faces) do list:AddFace(f) end\n"
    "  Timers:Add('ontimeoutpreload')\n"
    "  journal()\n"
    "end\n"
    "local function after()\n"
    "  return Timers.Count .. ' ' .. tostring(Application.Visible) .. ' ' .. tostring(IsWaitCursorShown())\n"
    "end\n";

constexpr char kAllSteps[] =
    "ME_CloseMacApps()|Macro.Run AutoExit 172|CreateCursor 11 2|Set State|Set History|PC_CloseToolBox(1)|"
    "PC_CloseToolBox(2)|ClosePCProjFile()|PaperInformations.Save()";
constexpr char kToolBoxReset[] =
    "Text(221,IPA明朝(標準))|Text(209,標準)|Text(222,10.5(標準))|Text(689,)|Icon(686,ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ)|"
    "Icon(684,ﾊｲﾊﾟｰﾘﾝｸ戻るｸﾞﾚｲ)|WriteBack(1)";

// The whole sequence, and what each condition leaves out: "AutoExit" after
// the last embedded window or with automatic macros avoided, the window
// state in full screen, everything but the end for the stationary manager.
TEST_F(ScriptApplicationEnd, TheUnloadRunsItsStepsInOrderAndEachConditionLeavesOutItsOwn) {
  const std::string noAutoExit =
      "ME_CloseMacApps()|CreateCursor 11 2|Set State|Set History|PC_CloseToolBox(1)|PC_CloseToolBox(2)|"
      "ClosePCProjFile()|PaperInformations.Save()";
  const std::string noState =
      "ME_CloseMacApps()|Macro.Run AutoExit 172|CreateCursor 11 2|Set History|PC_CloseToolBox(1)|"
      "PC_CloseToolBox(2)|ClosePCProjFile()|PaperInformations.Save()";
  struct Case {
    const char* setup;
    const char* printed;  // by the "AutoExit" macro
    std::string steps;
    std::string calls;
  } cases[] = {
      {"", "AutoExit\n", kAllSteps, kToolBoxReset},
      {"SETAVOIDAUTOMACRO(1)", "", noAutoExit, kToolBoxReset},
      {"Application.DisplayFullScreen = true", "AutoExit\n", noState, kToolBoxReset},
      {"Application.IsStationaryManager = true", "", "", ""},
  };
  for (const Case& c : cases) {
    const std::string out = RunShell(std::string(kEndHelpers) +
                                     "SETAVOIDAUTOMACRO(0)\n"
                                     "Registry:OVRegSetString('\\\\MAVO\\\\8.0\\\\USER\\\\System\\\\Document', 'DocJFont', 'IPA明朝')\n"
                                     "prepare({'IPAゴシック', 'ＭＳ 明朝', 'Times New Roman'})\n" +
                                     c.setup + "\ncalls()\n"
                                     "UNLOADAPPPROC()\n"
                                     "out(steps())\n"
                                     "out(calls())\n"
                                     "out(after())\n");
    EXPECT_EQ(out, c.printed + c.steps + "\n" + c.calls + "\n0 false false\n") << c.setup;
  }
}

// A log-off the user may make ends the application at once, without
// "AutoExit"; the unload of a tool box whose room is not built says so and
// lets its wait cursor go.
TEST_F(ScriptApplicationEnd, ALogOffUnloadsAtOnceWithoutAutoExitAndAnUnbuiltStepIsNotDone) {
  // Yes to quitting without saving the changed document.
  platform::QueueMessageBoxAnswer(platform::IDYES);
  std::string out = RunShell(std::string(kEndHelpers) +
                             "prepare({'IPA明朝'})\n"
                             "ONQUERYLOGOFF()\n"
                             "out(Application.CanUnload, steps())\n"
                             "out(history(), after())\n");
  EXPECT_EQ(out, "true\tME_CloseMacApps()|CreateCursor 11 2|Set State|Set History|PC_CloseToolBox(1)|"
                 "PC_CloseToolBox(2)|ClosePCProjFile()|PaperInformations.Save()\n"
                 "IPA明朝,-,-,-\t0 false false\n");
  hooks_.resetCloseState();
  hooks_.shellServices().writeBackToolBoxMenuElements = nullptr;
  out = RunShell(std::string(kEndHelpers) +
                 "prepare({})\n"
                 "out(err(UNLOADAPPPROC), IsWaitCursorShown(), Timers.Count)\n");
  EXPECT_EQ(out, "AutoExit\n80004001\tfalse\t1\n");
}

// Without a document font in the settings the font box shows the default
// face as the standard.
TEST_F(ScriptApplicationEnd, WithoutADocumentFontTheFontBoxShowsTheDefaultFace) {
  const std::string out = RunShell(std::string(kEndHelpers) +
                                   "prepare({})\n"
                                   "calls()\n"
                                   "UNLOADAPPPROC()\n"
                                   "out((calls():match('Text%(221,[^|]*')))\n");
  EXPECT_EQ(out, "AutoExit\nText(221,ＭＳ 明朝(標準))\n");
}

// Ending the current function mode by name: a window in a mode other than
// 0 and the summarizing search (11) has its document end it; without a
// window nothing is asked.
TEST_F(ScriptApplicationEnd, TheCurrentFunctionModeEndsUnlessItIsNoneOrTheSummarizingSearch) {
  const std::string out = RunShell(std::string(kEndHelpers) +
                                   "CANCELFUNCTIONMODEEX()\n"
                                   "out('[' .. calls() .. ']')\n"
                                   "for _, mode in ipairs({0, 4, 11, 10}) do\n"
                                   "  fakeKeisenWindow(mode)\n"
                                   "  calls()\n"
                                   "  CANCELFUNCTIONMODEEX()\n"
                                   "  out(mode, '[' .. calls() .. ']')\n"
                                   "end\n");
  EXPECT_EQ(out, "[]\n0\t[]\n4\t[Document.CancelMode]\n11\t[]\n10\t[Document.CancelMode]\n");
}

// The history is written whole at 1..n, the latest face first: a later save
// of fewer faces leaves nothing of the earlier one behind, and before any
// history object was made nothing is written.
TEST_F(ScriptApplicationEnd, TheFontHistoryIsWrittenWholeAndOnlyOnceItsObjectWasMade) {
  const std::string out = RunShell(std::string(kEndHelpers) +
                                   "journal()\n"
                                   "SAVEFONTCAREER()\n"
                                   "out(steps(), history())\n"
                                   "local list = GETFONTCAREEROBJ():FontCareers()\n"
                                   "for _, f in ipairs({'IPAゴシック', 'ＭＳ 明朝', 'Times New Roman'}) do list:AddFace(f) end\n"
                                   "SAVEFONTCAREER()\n"
                                   "out(history())\n"
                                   "list:Clear(); list:AddFace('IPA明朝'); list:AddFace('IPAゴシック')\n"
                                   "SAVEFONTCAREER()\n"
                                   "out(history())\n"
                                   "list:Clear()\n"
                                   "SAVEFONTCAREER()\n"
                                   "out(history(), GETFONTCAREEROBJ() == GETFONTCAREEROBJ())\n");
  EXPECT_EQ(out,
            "\t-,-,-,-\n"
            "Times New Roman,ＭＳ 明朝,IPAゴシック,-\n"
            "IPAゴシック,IPA明朝,-,-\n"
            "-,-,-,-\ttrue\n");
}

// backups(names): documents of those names saved in FOLDER with a backup
// each (their SaveBackUp), the windows closed again; files(): the backup
// files there; restore(item) answers the codes of RESTORED in turn, opening
// a window of the backup for a 0 (or a note of 0).
constexpr char kBackupHelpers[] =
    "MacroEngine:CreateObject('OV.BackupDirectory.1').Folder = FOLDER\n"
    "local function backups(names)\n"
    "  for _, name in ipairs(names) do\n"
    "    local w = Windows:New('OV.MavoCtrl.1')\n"
    "    w.Document.Edit:Insert(name .. 'の本文。' .. string.rep('控え', 2000))\n"
    "    w.Document:SaveAs(FOLDER .. '/' .. name .. '.omd')\n"
    "    w.Document.Edit:Insert('後の変更')\n"
    "    w.Document:SaveBackUp()\n"
    "  end\n"
    "end\n"
    "local function files()\n"
    "  local t = {}\n"
    "  for _, name in ipairs({'a', 'b', 'c'}) do\n"
    "    local f = io.open(FOLDER .. '/' .. name .. '.omd.bak', 'rb')\n"
    "    if f then f:close(); t[#t + 1] = name end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "RESTORED = {}\n"
    "function restore(file)\n"
    "  local n = table.remove(RESTORED, 1)\n"
    "  if n % 0x8000 == 0 or n == 10 then\n"
    "    local w = Windows:New('OV.MavoCtrl.1')\n"
    "    w.Caption = file:match('([^/]+)%.bak$')\n"
    "  end\n"
    "  return n\n"
    "end\n"
    "local function captions()\n"
    "  local t = {}\n"
    "  for i = 1, Windows.Count do\n"
    "    local c = Windows:Item(i).Caption\n"
    "    if c and c:find('（', 1, true) then t[#t + 1] = c end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

// One question for all backups: yes restores each into a window of its
// own whose caption says so, no deletes every backup file, and a cancel
// keeps them all for the next start. Nothing to restore asks nothing.
TEST_F(ScriptApplicationEnd, OneQuestionRestoresEachBackupOrDeletesThemAllAndACancelKeepsThem) {
  struct Case {
    int pressed;  // 1 yes, 2 no, 3 cancel
    const char* expected;
  } cases[] = {
      {1, "2\ta b\ta.omd（自動ﾊﾞｯｸｱｯﾌﾟされたﾌｧｲﾙ） b.omd（自動ﾊﾞｯｸｱｯﾌﾟされたﾌｧｲﾙ）"
          "\tStartWaitDisplay(2)|EndWaitDisplay\t0\n"},
      {2, "0\t\t\t\t0\n"},
      {3, "0\ta b\t\t\t0\n"},
  };
  for (const Case& c : cases) {
    platform::ResetMessageBoxesForTests();
    platform::QueueMessageBoxAnswer(c.pressed);
    const std::string out = RunShell(std::string(kEndHelpers) + kBackupHelpers +
                                     "backups({'a', 'b'})\n"
                                     "RESTORED = {0, 0}\n"
                                     "calls()\n"
                                     "local before = operationCount()\n"
                                     "local n = MAVOAUTOLOADBACKUPFILE()\n"
                                     "out(n, files(), captions(), calls(), operationCount() - before)\n");
    EXPECT_EQ(out, c.expected) << c.pressed;
    const auto boxes = platform::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u) << c.pressed;
    EXPECT_EQ(boxes[0].text, u"バックアップされた文書を復元しますか。");
  }
  platform::ResetMessageBoxesForTests();
  const std::string none = RunShell(std::string(kEndHelpers) + kBackupHelpers +
                                    "os.remove(FOLDER .. '/a.omd.bak'); os.remove(FOLDER .. '/b.omd.bak')\n"
                                    "local before = operationCount()\n"
                                    "journal()\n"
                                    "local n = MAVOAUTOLOADBACKUPFILE()\n"
                                    "local t = {}\n"
                                    "for e in journal():gmatch('[^|]+') do\n"
                                    "  if e:match('^BackupDirectory') then t[#t + 1] = e end\n"
                                    "end\n"
                                    "out(n, operationCount() - before, table.concat(t, '|'))\n");
  EXPECT_EQ(none, "0\t0\tBackupDirectory.Open OV Mavo 8 0|BackupDirectory.Close\n");
  EXPECT_TRUE(platform::TakeMessageBoxLog().empty());
}

// A note before a document's result is shown first (the partly restored
// note in bit 0x8000, "some not restored" for 10-15) and the result acted
// on; the wait display ended for a note is not shown again; 100 stops and
// leaves the later backups where they are.
TEST_F(ScriptApplicationEnd, NotesComeBeforeTheResultAndAStopLeavesTheRestOfTheBackups) {
  platform::QueueMessageBoxAnswer(1);
  const std::string out = RunShell(std::string(kEndHelpers) + kBackupHelpers +
                                   "backups({'a', 'b', 'c'})\n"
                                   "RESTORED = {0x8000, 11, 100}\n"
                                   "calls()\n"
                                   "out(MAVOAUTOLOADBACKUPFILE(), captions(), calls())\n");
  EXPECT_EQ(out, "3\ta.omd（自動ﾊﾞｯｸｱｯﾌﾟされたﾌｧｲﾙ）\tStartWaitDisplay(2)|EndWaitDisplay\n");
  std::vector<std::u16string> texts;
  for (const auto& box : platform::TakeMessageBoxLog()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"バックアップされた文書を復元しますか。", u"一部の文書だけを復元しました。",
                                                u"復元できなかった文書があります。"}));
}

// A restore that fails on its way (here the script's restore raises) is
// shown as the restore failure, the guidance cleared, nothing counted and
// the operation counter back; the backup stays.
TEST_F(ScriptApplicationEnd, ARestoreThatRaisesIsShownAsTheFailureAndAnswersNothing) {
  platform::QueueMessageBoxAnswer(1);
  const std::string out = RunShell(std::string(kEndHelpers) + kBackupHelpers +
                                   "backups({'a'})\n"
                                   "function restore(file) error('broken ' .. file) end\n"
                                   "calls()\n"
                                   "local before = operationCount()\n"
                                   "out(MAVOAUTOLOADBACKUPFILE(), files(), calls(), operationCount() - before)\n");
  EXPECT_EQ(out, "0\ta\tStartWaitDisplay(2)|ClearGuidance\t0\n");
  std::vector<std::u16string> texts;
  for (const auto& box : platform::TakeMessageBoxLog()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"バックアップされた文書を復元しますか。", u"文書を復元できませんでした。"}));
}

// While the file commands cannot restore a document yet, the macro is told
// so; the backups stay and the operation counter is back.
TEST_F(ScriptApplicationEnd, ARestoreOfTheFileCommandsNotBuiltIsNotDoneAndKeepsTheBackups) {
  hooks_.shellServices().restoreBackupItem = nullptr;
  platform::QueueMessageBoxAnswer(1);
  const std::string out = RunShell(std::string(kEndHelpers) + kBackupHelpers +
                                   "backups({'a'})\n"
                                   "local before = operationCount()\n"
                                   "out(err(MAVOAUTOLOADBACKUPFILE), files(), operationCount() - before)\n");
  EXPECT_EQ(out, "80004001\ta\t0\n");
}

// The host's own parser: blanks part the words, quotes keep them; options
// by their table names in any case, a value attached with "=" or, for the
// kind that takes one, the next word; a repeated option keeps its first
// value; other words are the file arguments in their order.
TEST_F(ScriptApplicationEnd, TheHostsParserGivesOptionsByTheirTableNamesAndTheFilesInOrder) {
  const std::string out = RunShell(std::string(kEndHelpers) +
                                   "local rows = {{name = 'P', option = 0}, {name = 'M', option = 1}, {name = 'W', option = 1},\n"
                                   "              {name = 'MFL-', option = 0}, {name = 'SGML', option = 2},\n"
                                   "              {name = 'FORUMINF', option = 2}}\n"
                                   "local r = ParseCommandLine('/p \"報告 書.omd\" /M \"マクロ 1.mcr\" /w=640 /mfl- /SGML=a.sgm '\n"
                                   "  .. '/SGML=b.sgm /FORUMINF 次.omd /Other=1 /P=x', rows)\n"
                                   "local keys = {}\n"
                                   "for k, v in pairs(r) do keys[#keys + 1] = tostring(k) .. '=' .. v end\n"
                                   "table.sort(keys)\n"
                                   "out(table.concat(keys, ' | '))\n");
  EXPECT_EQ(out, "1=報告 書.omd | 2=次.omd | FORUMINF= | M=マクロ 1.mcr | MFL-= | Other= | P= | SGML=a.sgm | W=640\n");
}

// A command line as the program gets it, through the three passes: the
// switches of the first, the files of the second opened in their order and
// each printed whole before the application quits, the placement of the
// third. The quit's question to each window is as far as it goes while the
// file commands' save question is not built.
TEST_F(ScriptApplicationEnd, TheCommandLinePassesOpenAndPrintEachFileAndTakeThePlacement) {
  const std::string folder = Folder() + "/printed";
  std::filesystem::create_directories(folder);
  const std::string pdf = folder + "/out.pdf";
  platform::SetPrintDestination({pdf, platform::PrintFileKind::kPdf, 1});
  const std::string out = RunShell(
      std::string(kEndHelpers) +
      "Application.RunAutomation = true\n"
      "local line = '/P /MFL- \"第一 稿.omd\" 第二稿.omd /X=-20 /W 640'\n"
      "local found = {}\n"
      "function JumpOFINDString(file) found[#found + 1] = file end\n"
      "function open(file)\n"
      "  local w = Windows:New('OV.MavoCtrl.1')\n"
      "  w.Caption = file\n"
      "  local ed = w.Document.Edit\n"
      "  for page = 1, (file:find('二') and 3 or 1) do\n"
      "    if page > 1 then ed:InsertPageBreak() end\n"
      "    ed:Insert(file .. 'の' .. page .. '頁。' .. string.rep('本文', 400))\n"
      "  end\n"
      // Saved, so that the quit at the end asks nothing.
      "  w.Document:SaveAs(FOLDER .. '/' .. file)\n"
      "end\n"
      "MAVOPARSECOMMANDLINE(line, 1)\n"
      "out(startState())\n"
      "MAVOPARSECOMMANDLINE(line, 3)\n"
      "out(startState())\n"
      "calls(); journal()\n"
      // The quit asks whether each window may close.
      "local answer = err(MAVOPARSECOMMANDLINE, line, 2)\n"
      "local quits = select(2, journal():gsub('Application%.Quit', ''))\n"
      "out(answer, calls(), table.concat(found, ' '), Windows.Count, quits)\n");
  platform::ClearPrintDestination();
  EXPECT_EQ(out, "1 0 0 -2147483648,-2147483648,-2147483648,-2147483648\n"
                 "1 0 0 -20,-2147483648,640,-2147483648\n"
                 "ok nil\tOpenFileOfCommandLine(第一 稿.omd,2)|OpenFileOfCommandLine(第二稿.omd,2)|"
                 "GetGrayoutStatus(15,3)|GetGrayoutStatus(12,3)|GetGrayoutStatus(12,3)|GetGrayoutStatus(12,3)\t"
                 "第一 稿.omd 第二稿.omd\t2\t1\n");
  // The last file printed is the second, all of its three pages.
  EXPECT_EQ(testing::PdfPageCount(testing::ReadWhole(pdf)), 3);
}

// The host's objects say through their type information whether they have
// a default member, as the library's argument checks ask.
TEST(HostObjectTypeInfo, OnlyAnObjectWithADefaultMemberNamesMemberZero) {
  for (const bool withDefault : {false, true}) {
    Held<HostObject> object = Make<HostObject>();
    if (withDefault) object->SetDefault([](std::uint32_t, platform::MacroArgFrame&, platform::MacroValueRecord&) {});
    std::uint32_t count = 0;
    ASSERT_EQ(object->GetTypeInfoCount(&count), platform::S_OK);
    ASSERT_EQ(count, 1u);
    void* info = nullptr;
    ASSERT_EQ(object->GetTypeInfo(0, 1024, &info), platform::S_OK);
    auto* typeInfo = static_cast<platform::ITypeInfo*>(info);
    std::vector<std::u16string> names;
    EXPECT_EQ(typeInfo->GetNames(0, 1, &names), withDefault ? platform::S_OK : platform::TYPE_E_ELEMENTNOTFOUND);
    static_cast<void>(typeInfo->Release());
  }
}

}  // namespace
}  // namespace mavo::host
