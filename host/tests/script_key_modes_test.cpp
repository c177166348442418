// Key modes and the application key table as a macro meets them: the mode
// the host's Keys object holds, moved by compatibility input and the user's
// key-operation style; the style handed to every window and the status
// object; the remembered function; the assigned-command runner's refusals;
// and the one loading of the application key table through the status
// object, the default and the user's file standing in for a configured one
// that cannot be used. The loading happens once per process, so each of its
// cases is a `mavo script` run of its own.

#include <gtest/gtest.h>

#include <lua.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

constexpr char kModeHelpers[] =
    "local function err(f, ...) local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok ' .. tostring(e) end\n"
    "  return type(e) == 'table' and string.format('%08X', e.code) or tostring(e) end\n"
    "local function journal(words) local t = {}\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do\n"
    "    for w in words:gmatch('[^|]+') do if l:find(w, 1, true) then t[#t + 1] = l break end end\n"
    "  end\n"
    "  return table.concat(t, '|') end\n"
    // The table is never loaded in these: only the mode's own rules show.
    "FORBID_KEYTABLEFILELOAD(true)\n";

class ScriptKeyModes : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
  }
  std::string RunModes(const std::string& body) { return Run(std::string(kModeHelpers) + body, "keymodes"); }
};

// Each row sets compatibility input and the style, then switches: the answer
// is the mode Keys held before (the row above's), then the mode put.
TEST_F(ScriptKeyModes, TheSwitchMovesTheModeByCompatibilityInputAndStyleAndAnswersThePreviousMode) {
  struct Case {
    int rured, style, mode;
    const char* put;
  };
  const Case cases[] = {
      {0, 1, 1, "1"},       {1, 1, 1, "698"},     {1, 2, 1, "698"},     {3, 2, 1, "698"},
      {2, 2, 1, "1001"},    {0, 2, 614, "1614"},  {0, 1, 614, "614"},   {0, 2, 528, "1528"},
      {0, 1, 528, "528"},   {1, 2, 614, "1614"},  {0, 2, 698, "698"},   {0, 2, 533, "533"},
      {0, 2, 1001, "1001"}, {0, 0, 614, "614"},   {0, 3, 1, "1"},       {0, 2, 707, "707"},
  };
  std::string script = "Keys.Mode = 42\n";
  std::string expected;
  std::string before = "42";
  for (const Case& c : cases) {
    script += "SETREGGENERALOPERATION('RuredState', " + std::to_string(c.rured) + ")\n";
    script += "SETKEYASSIGNMENT(" + std::to_string(c.style) + ")\n";
    script += "out(SETKEYTABLEASSIGN(" + std::to_string(c.mode) + "), Keys.Mode)\n";
    expected += before + "\t" + c.put + "\n";
    before = c.put;
  }
  EXPECT_EQ(RunModes(script), expected);
}

TEST_F(ScriptKeyModes, InitSl2PutsTheNormalModeAndTheExFormRemembersItsFunction) {
  const std::string out = RunModes(
      "function Later(...) out('Later ran', select('#', ...)) end\n"
      "function Other() out('Other ran') end\n"
      "Keys.Mode = 707\n"
      "out(err(INITSL2), Keys.Mode)\n"
      "SETREGGENERALOPERATION('RuredState', 1)\n"
      "out(err(INITSL2), Keys.Mode)\n"
      "out(err(FUNCTIONNAMECALL))\n"
      "out(SETKEYTABLEASSIGNEX(533, 'Later'), Keys.Mode)\n"
      "FUNCTIONNAMECALL()\n"
      "out(SETKEYTABLEASSIGNEX(1, 'Other'), Keys.Mode)\n"
      "FUNCTIONNAMECALL(); FUNCTIONNAMECALL()\n");
  EXPECT_EQ(out,
            "ok nil\t1\n"
            "ok nil\t698\n"
            "ok nil\n"
            "698\t533\n"
            "Later ran\t0\n"
            "533\t698\n"
            "Other ran\nOther ran\n");
}

// The style reaches the setting, every window's control and the status
// object; a window that refuses it ends the round, the rest still happens.
TEST_F(ScriptKeyModes, TheStyleGoesToTheSettingEveryWindowAndTheStatusObject) {
  const std::string out = RunModes(
      // The application key table is loaded once per process: this case leaves
      // it for the ones that load it.
      "FORBID_KEYTABLEFILELOAD(true)\n"
      "local w = {Windows:New('OV.MavoCtrl.1'), Windows:New('OV.MavoCtrl.1'), Windows:New('OV.MavoCtrl.1')}\n"
      "local function styles() return w[1].KeyAssign .. ',' .. w[2].KeyAssign .. ',' .. w[3].KeyAssign end\n"
      "out(err(SETKEYASSIGNMENT, 2), styles(), GETKEYASSIGNMENT(), GETREGGENERALOPERATION('KeyAssignment', 1))\n"
      "out(err(SETKEYASSIGNMENT, 1), styles(), GETKEYASSIGNMENT())\n"
      "out(err(SETKEYASSIGNMENT, 70000), styles(), GETKEYASSIGNMENT())\n"
      "out(journal('SetKeyAssign'))\n"
      "FORBID_KEYTABLEFILELOAD(false)\n");
  EXPECT_EQ(out,
            "ok nil\t2,2,2\t2\t2\n"
            "ok nil\t1,1,1\t1\n"
            "ok nil\t1,1,1\t70000\n"
            "MavoStatus.SetKeyAssign(2)|MavoStatus.SetKeyAssign(1)|MavoStatus.SetKeyAssign(70000)\n");
}

TEST_F(ScriptKeyModes, CtrlF2AppliesTheCurrentModeAgainOnlyOutsideAModalWindow) {
  const std::string out = RunModes(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "SETREGGENERALOPERATION('RuredState', 1)\n"
      "Keys.Mode = 1\n"
      "Window.Modal = true\n"
      "out(err(EXECUTE_CTRLF2), Keys.Mode, journal('QuerySelect|ShowFunctionKey'))\n"
      "Window.Modal = false\n"
      "out(err(EXECUTE_CTRLF2), Keys.Mode, journal('QuerySelect|ShowFunctionKey'))\n"
      "SETREGGENERALOPERATION('RuredState', 0); SETKEYASSIGNMENT(2); Keys.Mode = 614\n"
      "out(err(EXECUTE_CTRLF2), Keys.Mode)\n");
  EXPECT_EQ(out,
            "ok nil\t1\t\n"
            // The bar hidden, the window chosen, the mode applied again with its
            // five-key bar.
            "ok nil\t698\tStatusBar.ShowFunctionKey false 5|StatusBar.ShowFunctionKey false 10|Windows.QuerySelect|"
            "StatusBar.ShowFunctionKey false 10|StatusBar.ShowFunctionKey true 5\n"
            "ok nil\t1614\n");
}

// Values that are no assignment and a forbidden table answer False and run
// nothing; the repeat command of a kind the runner does not start answers
// False too. Any other assignment runs (kind 20 calls its function) and
// becomes the command to repeat.
TEST_F(ScriptKeyModes, AnAssignedCommandRunsOnlyForItsKindsAndNeverWhileLoadingIsForbidden) {
  const std::string out = RunModes(
      "ran = 0\n"
      "function Go() ran = ran + 1 end\n"
      "local t = MacroEngine:CreateObject('OV.KeyTable.1'); t.Mode = 1\n"
      "local five, twenty = t:Add('{F2}', 'Go', 5), t:Add('{F3}', 'Go', 20)\n"
      "local again = t:Add('{F4}', '繰り返し', 5)\n"
      "out(err(KEYASSINGCOMMANDEXECUTE, five), err(KEYASSINGCOMMANDEXECUTE, twenty), err(KEYASSINGCOMMANDEXECUTE, again))\n"
      "FORBID_KEYTABLEFILELOAD(false)\n"
      "out(err(KEYASSINGCOMMANDEXECUTE, again), err(KEYASSINGCOMMANDEXECUTE, 20), err(KEYASSINGCOMMANDEXECUTE, 'Go'),\n"
      "    err(KEYASSINGCOMMANDEXECUTE), ran)\n"
      "out(err(KEYASSINGCOMMANDEXECUTE, five), ran, err(KEYASSINGCOMMANDEXECUTE, twenty), ran)\n");
  EXPECT_EQ(out,
            "ok false\tok false\tok false\n"
            "ok false\tok false\tok false\tok false\t0\n"
            "ok false\t0\tok true\t1\n");
}

// ---- The application key table, one process per case ----------------------------

// The case's folder T holds setup/ (the default table's folder) and home/
// (the user's), both put into the settings; the configured name is
// T .. 'my.key'. keys(path, n) saves a
// table of n assignments per mode over five modes; loads() and the rest show
// what the status object was asked, with T left out; journal(words) the
// journal's lines that hold any of the '|'-separated words.
constexpr char kTablePrelude[] =
    "local function err(f, ...) local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok' end\n"
    "  return type(e) == 'table' and string.format('%08X', e.code) or tostring(e) end\n"
    // A run of the same folder again finds them set.
    "if not AGAIN then\n"
    "  Registry:OVRegSetString('\\\\COMMON\\\\Setup\\\\Folder', 'Mavowin8', T .. 'setup')\n"
    "  Registry:OVRegSetString('\\\\COMMON\\\\UserHomeDirectory', 'Path', T .. 'home')\n"
    "end\n"
    "local function plain(s) return (s:gsub(T:gsub('%p', '%%%0'), '')) end\n"
    "local function journal(words) local t = {}\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do\n"
    "    for w in words:gmatch('[^|]+') do if l:find(w, 1, true) then t[#t + 1] = plain(l) break end end\n"
    "  end\n"
    "  return table.concat(t, '|') end\n"
    "local function read(p) local f = io.open(p, 'rb') if not f then return nil end local b = f:read('a') f:close() return b end\n"
    "local function write(p, b) local f = assert(io.open(p, 'wb')) f:write(b) f:close() end\n"
    "local MODES = {1, 614, 1001, 698, 533}\n"
    "local CHARS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'\n"
    "local PREFIX = {'', '~', '^', '#', '~^', '~#', '^#', '~^#'}\n"
    "local function keys(path, n)\n"
    "  local t = MacroEngine:CreateObject('OV.KeyTable.1')\n"
    "  for _, m in ipairs(MODES) do t.Mode = m\n"
    "    for i = 0, n - 1 do\n"
    "      local name = PREFIX[i // #CHARS + 1] .. CHARS:sub(i % #CHARS + 1, i % #CHARS + 1)\n"
    "      t:Add(name, 'M' .. m .. 'K' .. i, i % 2 == 0 and 10 or 20)\n"
    "    end\n"
    "  end\n"
    "  assert(t:Save(path) == 0)\n"
    "end\n"
    "local function configured() return plain(GETREGGENERALFILES('Key', 1)) end\n"
    "local function held() local k = MavoStatus.KeyTable k.Mode = 698\n"
    "  local a = k:GetKey(65, 0) return k.Count .. ' ' .. (a and a.Script or 'none') end\n";

class ScriptKeyTableLoad : public ScriptKeyModes {
 protected:
  void SetUp() override {
    ScriptKeyModes::SetUp();
    platform::ResetMessageBoxesForTests();
  }
  void TearDown() override {
    platform::ResetMessageBoxesForTests();
    ScriptKeyModes::TearDown();
  }
  // Runs body in a process of its own in a fresh folder; answers what it
  // printed. shellBefore: what the shell does before it starts the program.
  std::string RunCase(const std::string& name, const std::string& body, const std::string& shellBefore = "") {
    const std::filesystem::path folder = std::filesystem::path(Folder()) / name;
    std::filesystem::create_directories(folder / "setup");
    std::filesystem::create_directories(folder / "home");
    const std::filesystem::path file = folder / "case.lua";
    const bool again = std::filesystem::exists(file);
    {
      std::ofstream f(file);
      f << "T = " << testing::Quoted(folder.string() + "/") << "\n" << (again ? "AGAIN = true\n" : "")
        << kTablePrelude << body;
    }
    const testing::RunResult r = testing::RunIn(
        folder.string(), shellBefore + testing::Quoted(platform::ProgramFolder() + "/mavo") + " script case.lua");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The program's echo of each box it answered is not the script's.
    std::string printed;
    std::size_t at = 0;
    while (at < r.output.size()) {
      const std::size_t end = r.output.find('\n', at);
      const std::string line = r.output.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
      if (line.rfind("mavo: MsgBox", 0) != 0) printed += line;
      at = end == std::string::npos ? r.output.size() : end + 1;
    }
    return printed;
  }
};

TEST_F(ScriptKeyTableLoad, AConfiguredTableLoadsOnceAtTheFirstSwitchWithoutAMessage) {
  const std::string out = RunCase("good",
                                  "keys(T .. 'my.key', 40)\n"
                                  "SETREGGENERALFILES('Key', T .. 'my.key')\n"
                                  "print(err(INITSL2), Keys.Mode)\n"
                                  "print(err(LOADKEYTABLEFILE), err(SETKEYTABLEASSIGN, 614))\n"
                                  "print(journal('KeyTableFile|Caption=|Quit'))\n"
                                  "print(held(), configured())\n");
  EXPECT_EQ(out,
            "ok\t1\n"
            "ok\tok\n"
            "MavoStatus.LoadKeyTableFile(my.key)=0\n"
            "200 M698K0\tmy.key\n");
}

// A configured file that is missing takes the default table, which is then
// saved under the configured name; a damaged one takes it too, saved as the
// user's own file, whose name becomes the configured one, and the damaged
// file is left as it was. No message either way, and the configured file
// then holds the default table.
TEST_F(ScriptKeyTableLoad, AnUnusableConfiguredFileIsReplacedByTheDefaultTableWithoutAMessage) {
  struct Case {
    const char* name;
    const char* prepare;
    const char* journal;
    const char* after;
  };
  const Case cases[] = {
      {"missing", "SETREGGENERALFILES('Key', T .. 'my.key')\n",
       "MavoStatus.LoadKeyTableFile(my.key)=103003A|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
       "MavoStatus.SaveKeyTableFile(my.key)=0",
       "1440 M698K0\tmy.key\ttrue\tfalse\n"},
      {"damaged",
       "write(T .. 'my.key', 'KEX' .. read(T .. 'setup/MAVO_KEY.TBL'):sub(4))\n"
       "SETREGGENERALFILES('Key', T .. 'my.key')\n",
       "MavoStatus.LoadKeyTableFile(my.key)=103003B|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
       "MavoStatus.SaveKeyTableFile(home/MAVO_STK.KEY)=0",
       "1440 M698K0\thome/MAVO_STK.KEY\tfalse\ttrue\n"},
      {"cut short",
       "write(T .. 'my.key', read(T .. 'setup/MAVO_KEY.TBL'):sub(1, 300))\n"
       "SETREGGENERALFILES('Key', T .. 'my.key')\n",
       "MavoStatus.LoadKeyTableFile(my.key)=103003B|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
       "MavoStatus.SaveKeyTableFile(home/MAVO_STK.KEY)=0",
       "1440 M698K0\thome/MAVO_STK.KEY\tfalse\ttrue\n"},
      {"no folder", "SETREGGENERALFILES('Key', T .. 'gone/my.key')\n",
       "MavoStatus.LoadKeyTableFile(gone/my.key)=103003A|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
       "MavoStatus.SaveKeyTableFile(gone/my.key)=1030038|MavoStatus.SaveKeyTableFile(home/MAVO_STK.KEY)=0",
       "1440 M698K0\thome/MAVO_STK.KEY\tfalse\ttrue\n"},
      {"japanese name", "SETREGGENERALFILES('Key', T .. '鍵ファイル.key')\n",
       "MavoStatus.LoadKeyTableFile(鍵ファイル.key)=103003A|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
       "MavoStatus.SaveKeyTableFile(鍵ファイル.key)=0",
       "1440 M698K0\t鍵ファイル.key\tfalse\tfalse\n"},
      {"empty name", "SETREGGENERALFILES('Key', '')\n",
       "MavoStatus.LoadKeyTableFile()=103003A|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
       "MavoStatus.SaveKeyTableFile()=1030038|MavoStatus.SaveKeyTableFile(home/MAVO_STK.KEY)=0",
       "1440 M698K0\thome/MAVO_STK.KEY\tfalse\ttrue\n"},
  };
  for (const Case& c : cases) {
    std::string folder = c.name;
    for (char& ch : folder) ch = ch == ' ' ? '_' : ch;
    const std::string out = RunCase(folder, std::string("keys(T .. 'setup/MAVO_KEY.TBL', 288)\n") + c.prepare +
                                                "local damaged = read(T .. 'my.key')\n"
                                                "print(err(SETKEYTABLEASSIGN, 1))\n"
                                                "print(journal('KeyTableFile|Caption=|Quit'))\n"
                                                "local default = read(T .. 'setup/MAVO_KEY.TBL')\n"
                                                "print(held(), configured(), read(T .. 'my.key') == default,\n"
                                                "      read(T .. 'home/MAVO_STK.KEY') == default)\n"
                                                "assert(damaged == nil or read(T .. 'my.key') == damaged)\n"
                                                "print(read(GETREGGENERALFILES('Key', 1)) == default)\n");
    EXPECT_EQ(out, std::string("ok\n") + c.journal + "\n" + c.after + "true\n") << c.name;
  }
}

// Every answer of the status object that ends the chain: its message, then
// the application told to quit (whose own quit question is not built yet,
// so the switch passes its error on). A switch of mode from inside the quit
// starts no second load, nor does a later one.
TEST_F(ScriptKeyTableLoad, EachFailureThatEndsTheChainShowsItsMessageAndQuits) {
  struct Case {
    const char* answers;
    const char* asked;
    const char* message;
    const char* stored;
  };
  const Case cases[] = {
      {"0x103000A", "L=103000A", "キー割り当ての詳細を設定できませんでした。", "my.key"},
      {"0x103003C", "L=103003C", "キー割り当てファイルの形式が正しくありません。", "my.key"},
      {"0x103003D", "L=103003D", "キー割り当てファイルの版が違います。", "my.key"},
      {"0x1030099", "L=1030099", "キー割り当てファイルを読み込めませんでした。", "my.key"},
      {"0x103003A, 0x103000A", "L=103003A L=103000A", "キー割り当ての詳細を設定できませんでした。", "my.key"},
      {"0x103003B, 0x103003B", "L=103003B L=103003B", "キー割り当てファイルを読み込めませんでした。", "my.key"},
      {"0x103003A, 0, 0x103000A", "L=103003A L=0 S=103000A", "キー割り当ての詳細を設定できませんでした。",
       "my.key"},
      {"0x103003A, 0, 0x1030040, 0x1030040", "L=103003A L=0 S=1030040 S=1030040",
       "キー割り当てファイルが壊れています。", "my.key"},
      {"0x103003B, 0, 0x103000A", "L=103003B L=0 S=103000A", "キー割り当ての詳細を設定できませんでした。",
       "my.key"},
      {"0x103003B, 0, 0x1030038", "L=103003B L=0 S=1030038", "キー割り当てファイルを保存できませんでした。",
       "my.key"},
      {"0x103003B, 0, 7", "L=103003B L=0 S=7", "キー割り当てファイルを保存できませんでした。", "my.key"},
      // These end without a message.
      {"0x103003A, 0, 0", "L=103003A L=0 S=0", "", "my.key"},
      {"0x103003A, 0, 0x1030038, 0", "L=103003A L=0 S=1030038 S=0", "", "home/MAVO_STK.KEY"},
      {"0x103003B, 0, 0", "L=103003B L=0 S=0", "", "home/MAVO_STK.KEY"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const bool quits = *c.message != '\0';
    const std::string out =
        RunCase("case" + std::to_string(++n),
                std::string("SETREGGENERALFILES('Key', T .. 'my.key')\n"
                            "for _, a in ipairs({") +
                    c.answers +
                    "}) do MavoStatus:QueueKeyTableAnswer(a) end\n"
                    "function ONQUERYUNLOADAPP() print('quit asked', SETKEYTABLEASSIGN(614), Keys.Mode) end\n"
                    "print(err(LOADKEYTABLEFILE))\n"
                    "print(err(LOADKEYTABLEFILE), err(INITSL2), Keys.Mode)\n"
                    "local asked = {}\n"
                    "for l in HostJournal():gmatch('[^\\n]+') do\n"
                    "  local what, code = l:match('^MavoStatus%.(%a)%a+KeyTableFile%(.*%)=(%x+)$')\n"
                    "  if what then asked[#asked + 1] = what .. '=' .. code end\n"
                    "end\n"
                    "print(table.concat(asked, ' '))\n"
                    "print(plain(journal('Static1.Caption=|Application.Quit')), configured())\n");
    const std::string shown =
        quits ? std::string("MsgBox.Static1.Caption=") + c.message + "|Application.Quit" : std::string();
    const std::string expected = std::string(quits ? "quit asked\t0\t614\n" : "") + "ok\n" + "ok\tok\t1\n" +
                                 c.asked + "\n" + shown + "\t" + c.stored + "\n";
    EXPECT_EQ(out, expected) << c.answers;
  }
}

// The user's file cannot be written whole on a full disk: the message says
// so, and neither a part of the file nor its name is left behind.
TEST_F(ScriptKeyTableLoad, AFullDiskUnderTheUsersFileShowsItsMessageAndLeavesNoPartOfIt) {
  const std::string prepared = RunCase("full",
                                       "keys(T .. 'setup/MAVO_KEY.TBL', 288)\n"
                                       "write(T .. 'my.key', 'damaged')\n"
                                       "SETREGGENERALFILES('Key', T .. 'my.key')\n");
  EXPECT_EQ(prepared, "");
  // Files of at most 1024 bytes: the table takes far more.
  const std::string out = RunCase("full",
                                  "function ONQUERYUNLOADAPP() print('quit asked') end\n"
                                  "print(err(LOADKEYTABLEFILE))\n"
                                  "print(journal('KeyTableFile|Static1.Caption=|Application.Quit'))\n"
                                  "print(configured(), read(T .. 'home/MAVO_STK.KEY'), read(T .. 'my.key'))\n",
                                  "trap '' XFSZ; ulimit -f 2; ");
  EXPECT_EQ(out,
            "quit asked\nok\n"
            "MavoStatus.LoadKeyTableFile(my.key)=103003B|MavoStatus.LoadKeyTableFile(setup/MAVO_KEY.TBL)=0|"
            "MavoStatus.SaveKeyTableFile(home/MAVO_STK.KEY)=1030040|"
            "MsgBox.Static1.Caption=キー割り当てファイルが壊れています。|Application.Quit\n"
            "my.key\tnil\tdamaged\n");
  std::size_t left = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Folder()) / "full" / "home")) {
    static_cast<void>(e);
    ++left;
  }
  EXPECT_EQ(left, 0u);
}

// Forbidden before the first switch, the table is not loaded for as long as
// that lasts; once allowed, the next switch loads it, and only that once.
TEST_F(ScriptKeyTableLoad, AForbiddenLoadWaitsUntilItIsAllowedAndThenHappensOnce) {
  const std::string out = RunCase("forbidden",
                                  "keys(T .. 'my.key', 3)\n"
                                  "SETREGGENERALFILES('Key', T .. 'my.key')\n"
                                  "FORBID_KEYTABLEFILELOAD(true)\n"
                                  "print(err(INITSL2), err(LOADKEYTABLEFILE), err(SETKEYTABLEASSIGN, 614), Keys.Mode)\n"
                                  "print(journal('KeyTableFile'))\n"
                                  "FORBID_KEYTABLEFILELOAD(false)\n"
                                  "print(err(SETKEYTABLEASSIGN, 1), err(LOADKEYTABLEFILE), err(INITSL2))\n"
                                  "print(journal('KeyTableFile'), held())\n");
  EXPECT_EQ(out,
            "ok\tok\tok\t614\n"
            "\n"
            "ok\tok\tok\n"
            "MavoStatus.LoadKeyTableFile(my.key)=0\t15 M698K0\n");
}

}  // namespace
}  // namespace mavo::host
