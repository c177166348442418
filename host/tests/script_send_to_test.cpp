// Sending the document to the entries of the user's send-to folder as a
// macro does it through `mavo script`: the entries listed, a document
// written to the work folder under a free name and handed to a folder, the
// default printer or a program (each started with an argument vector the
// test's launcher writes down), and the files sent deleted at shutdown.

#include <dlfcn.h>

#include <lua.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/library_symbols.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_designation_fixture.h"
#include "host/tests/script_document_files_fixture.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/send_to.h"
#include "platform/shell/shell_execute.h"

namespace mavo::host {
namespace {

// Answers lpstat with its default printer and writes down each start; a
// start of a program named "missing" fails.
class SendToLauncher final : public platform::ShellLauncher {
 public:
  std::vector<std::string> starts;
  bool Query(const std::vector<std::string>& argv, std::string& output) override {
    if (argv.size() == 2 && argv[0] == "lpstat" && argv[1] == "-d") {
      output = "system default destination: 事務所\n";
      return true;
    }
    return false;
  }
  int Start(const std::vector<std::string>& argv, const std::string&) override {
    std::string line;
    for (const std::string& a : argv) line += (line.empty() ? "" : "|") + a;
    starts.push_back(line);
    return argv.front().find("missing") != std::string::npos ? ENOENT : 0;
  }
};

SendToLauncher* gSendToLauncher = nullptr;

class SendToTest : public testing::DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    platform::SetShellLauncher(&launcher_);
    gSendToLauncher = &launcher_;
    Reset();
    namespace fs = std::filesystem;
    // The host's work folder, where the documents sent are written.
    fs::create_directories(fs::path(platform::SettingsFolder()) / "work");
    const fs::path sendTo = platform::SendToFolder();
    ASSERT_FALSE(sendTo.empty());
    box_ = fs::path(Folder()) / "保管庫の中";
    fs::create_directories(box_);
    fs::create_directory_symlink(box_, sendTo / "保管庫");
    std::ofstream(sendTo / "表示.desktop") << "[Desktop Entry]\nType=Application\nExec=/usr/bin/viewer --open %f\n";
    std::ofstream(sendTo / "OVSEND_mail.desktop") << "[Desktop Entry]\nExec=\"/opt/mail/OVSEND_mail\" %U\n";
    std::ofstream(sendTo / "壊れ.desktop") << "[Desktop Entry]\nExec=/opt/missing/tool\n";
    std::ofstream(sendTo / "事務所.printer") << "";
    std::ofstream(sendTo / "別.printer") << "";
    std::ofstream(sendTo / "readme.txt") << "not an entry\n";
  }
  void TearDown() override {
    Reset();
    platform::SetShellLauncher(nullptr);
    gSendToLauncher = nullptr;
    DocumentFilesTest::TearDown();
  }
  // The library's release of its file resources, as its shutdown runs it.
  static void Reset() { testing::ResetFileOperations(); }
  static void AddGlobals(lua_State* L) {
    lua_register(L, "starts", [](lua_State* S) {
      std::string all;
      for (const std::string& s : gSendToLauncher->starts) all += (all.empty() ? "" : " ; ") + s;
      gSendToLauncher->starts.clear();
      lua_pushstring(S, all.c_str());
      return 1;
    });
    lua_register(L, "shutdown", [](lua_State*) {
      Reset();
      return 0;
    });
  }
  std::string Run(const std::string& body) {
    extraGlobals_ = &AddGlobals;
    std::string out = RunDocs(std::string(kSendHelpers) + body);
    extraGlobals_ = nullptr;
    return out;
  }

  // W: the work folder; send(item, ext, type): EXECUTESENDTO of the whole
  // document; exists(p): a file is there.
  static constexpr char kSendHelpers[] =
      "local W = FILERGETCOMMONWORKDIRECTORY()\n"
      "local function send(item, ext, type) return EXECUTESENDTO({nil, {nil, 1}, {item, type or 'Text', ext or 'txt'}}) end\n"
      "local function exists(p) local f = io.open(p, 'rb') if f then f:close() return true end return false end\n"
      "local function plainW(s) return (s:gsub(W:gsub('%p', '%%%0'), 'W/')) end\n";

  SendToLauncher launcher_;
  std::filesystem::path box_;
};

// The folder's entries in name order: the folder link, the programs and
// the default printer's entry; another printer's and a plain file are no
// entries. The shortcut object names the folder.
TEST_F(SendToTest, TheEntriesOfTheSendToFolderAreListed) {
  const std::string out = Run(
      "local l = APLIB_FILGETSENDTOLIST()\n"
      "local t = {}\n"
      "for i = 1, 10 do if l[i] then t[#t + 1] = l[i][1] end end\n"
      "out(APLIB_FILISVALIDSENDTO(), table.concat(t, ' '))\n"
      "local s = GETSHORTCUTOBJECT()\n"
      "out(plain(s:GETSENDTODIRECTORY()), s.ERRORCODE)\n");
  EXPECT_EQ(out, "true\tOVSEND_mail 事務所 保管庫 壊れ 表示\nF/SendTo\t0\n");
}

// The saved document goes as its base name with the chosen extension: the
// printer prints it, a program gets the path as one argument (the mail
// sender its switch first), and a program that cannot start is a failed
// delivery. Every file sent is deleted at shutdown.
TEST_F(SendToTest, ADocumentIsWrittenToTheWorkFolderAndHandedToTheEntry) {
  const std::string out = Run(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Document.Edit:Insert('週報の本文 weekly')\n"
      "w.Document:SaveAs(FOLDER .. '/週 報.omd')\n"
      "APLIB_FILGETSENDTOLIST()\n"
      "shown()\n"
      "out(send(2), plainW(starts()))\n"
      "out(send(5), plainW(starts()))\n"
      "out(send(1, 'omd', 'MavoV8.0'), plainW(starts()))\n"
      "out(send(4), plainW(starts()), shown())\n"
      "out(exists(W .. '週 報.txt'), exists(W .. '週 報_1.txt'), exists(W .. '週 報_2.txt'), exists(W .. '週 報.omd'))\n"
      "local f = io.open(W .. '週 報.txt', 'rb') local body = f:read('a') f:close()\n"
      "out(body:find('weekly', 1, true) ~= nil)\n"
      "shutdown()\n"
      "out(exists(W .. '週 報.txt'), exists(W .. '週 報_1.txt'), exists(W .. '週 報.omd'))\n");
  EXPECT_EQ(out,
            "0\tlp|-d|事務所|W/週 報.txt\n"
            "0\t/usr/bin/viewer|--open|W/週 報_1.txt\n"
            "0\t/opt/mail/OVSEND_mail|/AOMSENDE/3|W/週 報.omd\n"
            "-1\t/opt/missing/tool|W/週 報_2.txt\tファイルを送れませんでした。\n"
            "true\ttrue\ttrue\ttrue\n"
            "true\n"
            "false\tfalse\tfalse\n");
}

// A saved document sent to a folder that holds its name asks before the
// copy is replaced; a new document's copy takes the next free name there.
TEST_F(SendToTest, AFolderEntryAsksBeforeReplacingAndANewDocumentTakesAFreeName) {
  std::ofstream(box_ / "控え.txt") << "old";  // replaced after the question
  // A new document has no name yet: its copy is named by the extension alone.
  std::ofstream(box_ / ".txt") << "old";
  const std::string out = Run(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Document.Edit:Insert('控えの本文 copy')\n"
      "w.Document:SaveAs(FOLDER .. '/控え.omd')\n"
      "APLIB_FILGETSENDTOLIST()\n"
      "shown()\n"
      "local function read(p) local f = io.open(p, 'rb') local b = f:read('a') f:close() return b end\n"
      "answer(1)\n"
      "out(send(3), shown(), read(FOLDER .. '/保管庫の中/控え.txt'):find('copy', 1, true) ~= nil)\n"
      // The first copy stays in the work folder: the next one is sent as _1.
      "local f = io.open(FOLDER .. '/保管庫の中/控え_1.txt', 'wb') f:write('old') f:close()\n"
      "answer(2)\n"
      "out(send(3), shown(), read(FOLDER .. '/保管庫の中/控え_1.txt'))\n"
      "w.Document:Close() w:Close()\n"
      "local n = Windows:New('OV.MavoCtrl.1')\n"
      "n.Document.Edit:Insert('新しい本文 fresh')\n"
      "local name = n.Document.Name\n"
      "out(name, n.Document.xovIsNew)\n"
      "out(send(3), shown(), read(FOLDER .. '/保管庫の中/.txt'), read(FOLDER .. '/保管庫の中/_1.txt'):find('fresh', 1, true) ~= nil)\n");
  EXPECT_EQ(out,
            "0\t「'控え.txt'」は既にあります。\ttrue\n"
            "0\t「'控え_1.txt'」は既にあります。\told\n"
            "\ttrue\n"
            "0\t\told\ttrue\n");
}

// Every name the work folder already holds is refused, up to _100; after
// that the send stops with its message and nothing is started. The file a
// job sent is gone once the job ended.
TEST_F(SendToTest, WhenEveryTemporaryNameIsTakenNothingIsSent) {
  const std::filesystem::path work = std::filesystem::path(platform::SettingsFolder()) / "work";
  std::ofstream(work / "満杯.txt") << "kept";
  for (int n = 1; n <= 99; ++n) std::ofstream(work / ("満杯_" + std::to_string(n) + ".txt")) << "kept";
  const std::string first = Run(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Document.Edit:Insert('満杯')\n"
      "w.Document:SaveAs(FOLDER .. '/満杯.omd')\n"
      "APLIB_FILGETSENDTOLIST()\n"
      "shown()\n"
      "out(send(2), plainW(starts()), shown())\n");
  // _100 was still free; the job's end let the library go, which deleted
  // the file it had sent.
  EXPECT_EQ(first, "0\tlp|-d|事務所|W/満杯_100.txt\t\n");
  EXPECT_FALSE(std::filesystem::exists(work / "満杯_100.txt"));
  std::ofstream(work / "満杯_100.txt") << "kept";
  const std::string second = Run(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Document.Edit:Insert('満杯')\n"
      "w.Document:SaveAs(FOLDER .. '/満杯.omd')\n"
      "APLIB_FILGETSENDTOLIST()\n"
      "shown()\n"
      "out(send(2), starts(), shown())\n");
  EXPECT_EQ(second, "-1\t\tこのファイルには保存できません。\n");
  std::ifstream kept(work / "満杯_50.txt");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "kept");
}

// The designation's state of the library as a case of its own starts it.
void FreshDesignation() {
  testing::LoadedLibrary library;
  ASSERT_TRUE(library.Open());
  for (const char* symbol :
       {"_ZN4mavo7mavolib25ResetEditCommandsForTestsEv", "_ZN4mavo7mavolib21ResetKeyModesForTestsEv",
        "_ZN4mavo7mavolib22ResetStatusBarForTestsEv", "_ZN4mavo7mavolib23ResetRangeUnitsForTestsEv"}) {
    void (*reset)() = nullptr;
    ASSERT_TRUE(library.Find(reset, symbol)) << symbol;
    reset();
  }
  library.Close();
}

// A range is sent as a document of its own: the user designates it (the
// key mode of a send from nothing selected, and lines, the range unit a
// first send starts with), the range alone (the first line, in the Japanese
// code page: あいうえお and its line end) is written under the document's name with the
// chosen extension and handed to the entry; a designation cancelled sends
// nothing and leaves no file behind.
TEST_F(SendToTest, ARangeTheUserDesignatesIsSentAsAFileOfItsOwn) {
  FreshDesignation();
  const std::string out = Run(std::string(testing::kPageSetupArguments) + testing::kDesignationPrelude +
                              "doc.Edit:Insert('あいうえお') doc.Edit:InsertReturn() doc.Edit:Insert('かきくけこ')\n"
                              "doc:SaveAs(FOLDER .. '/範囲.omd')\n"
                              "APLIB_FILGETSENDTOLIST()\n"
                              "function Look() seen = Keys.Mode .. ',' .. doc.UnitRange end\n"
                              "at(1, 1) WorkPlace:QueueAnswer('Look', 'Start', 'End')\n"
                              "out(EXECUTESENDTO({nil, {nil, 2}, {2, 'Text', 'txt'}}), plainW(starts()), seen,\n"
                              "    WorkPlace:PendingAnswers(), Ranges.Count)\n"
                              "local f = io.open(W .. '範囲.txt', 'rb') local body = f and f:read('a') or 'none' if f then f:close() end\n"
                              "out((body:gsub('.', function(c) return string.format('%02X', c:byte()) end)))\n"
                              "at(1, 1) WorkPlace:QueueAnswer('Cancel')\n"
                              "out(EXECUTESENDTO({nil, {nil, 2}, {2, 'Text', 'txt'}}), starts(), exists(W .. '範囲_1.txt'))\n");
  FreshDesignation();
  EXPECT_EQ(out,
            "0\tlp|-d|事務所|W/範囲.txt\t533,2\t0\t0\n"
            "82A082A282A482A682A80D0A\n"
            "-1\t\tfalse\n");
}

}  // namespace
}  // namespace mavo::host
