// The application's default file folder, the shared setup folders, the
// document utility, a file opened with its program and the file-dialog
// settings array converted between its layouts, as macros use them through
// `mavo script`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "host/tests/script_files_fixture.h"
#include "platform/com/module_loader.h"

namespace mavo::host {
namespace {

using testing::kUserCommon;
using testing::kUserSystem;
using testing::ScriptFilesTest;

const std::string kFileOption = std::string(kUserSystem) + "\\File\\Option";
const std::string kSetupFolder = std::string(kUserCommon) + "\\Setup\\Folder";

// The default path comes from the fixed folder when one is set; an empty
// fixed folder falls to the user's document folder of the shared setup;
// without a fixed folder the file dialogs' last folder comes first, and a
// fresh profile has none.
TEST_F(ScriptFilesTest, TheDefaultPathComesFromTheFixedFolderThenTheSharedDocumentFolder) {
  PutString(kSetupFolder, "DocumentMyhome", "/home/利用者/文書");
  struct Case {
    std::uint32_t fixed;
    const char* name;
    const char* expected;
  } cases[] = {
      {1, "/srv/共有", "ok nil\tok /srv/共有"},
      {1, "", "ok nil\tok /home/利用者/文書/"},
      {0, "/srv/共有", "ok nil\tok /home/利用者/文書/"},
  };
  for (const Case& c : cases) {
    PutDword(kFileOption, "FixedFolder", c.fixed);
    PutString(kFileOption, "FixedFolderName", c.name);
    EXPECT_EQ(RunFiles("out(err(MAVO_REFRESHAPLDEFAULTFILEPATH), err(MAVO_GETAPLDEFAULTFILEPATH))\n"),
              std::string(c.expected) + "\n")
        << c.fixed << c.name;
  }
}

// Once known, the path is kept until it is refreshed.
TEST_F(ScriptFilesTest, TheDefaultPathIsKeptUntilRefreshed) {
  PutDword(kFileOption, "FixedFolder", 1);
  PutString(kFileOption, "FixedFolderName", "/a");
  const std::string out = RunFiles(
      "MAVO_REFRESHAPLDEFAULTFILEPATH()\n"
      "out(MAVO_GETAPLDEFAULTFILEPATH())\n"
      "SETREGFILEOPTION_SAFE = pcall(SETREGFILEOPTION, 'FixedFolderName', '/b')\n"
      "out(MAVO_GETAPLDEFAULTFILEPATH())\n"
      "MAVO_REFRESHAPLDEFAULTFILEPATH()\n"
      "out(MAVO_GETAPLDEFAULTFILEPATH())\n");
  EXPECT_EQ(out, "/a\n/a\n/b\n");
}

// With a fixed folder the new path goes to the fixed folder's setting;
// without one it goes to the file dialogs' common data. The module-wide
// path takes it first.
TEST_F(ScriptFilesTest, ASetPathGoesToTheFixedFolderSetting) {
  PutDword(kFileOption, "FixedFolder", 1);
  PutString(kFileOption, "FixedFolderName", "/old");
  const std::string out = RunFiles(
      "out(err(MAVO_SETAPLDEFAULTFILEPATH, '/新しい/場所'))\n"
      "out(MAVO_GETAPLDEFAULTFILEPATH())\n");
  EXPECT_EQ(out, "ok nil\n/新しい/場所\n");
  EXPECT_EQ(StoredValue(kFileOption, "FixedFolderName"), "S:/新しい/場所");
  PutDword(kFileOption, "FixedFolder", 0);
  EXPECT_EQ(RunFiles("out(err(MAVO_SETAPLDEFAULTFILEPATH, '/x'))\n"), "ok nil\n");
  EXPECT_EQ(StoredValue(kFileOption, "FixedFolderName"), "S:/新しい/場所");
}

// Without a fixed folder a set path is the file dialogs' last folder: a
// later program reads it back before the shared document folder, keeps the
// dialog's other values, and a fixed folder set later still comes first.
TEST_F(ScriptFilesTest, ASetPathWithoutAFixedFolderIsTheDialogsLastFolderInTheNextProgram) {
  PutString(kSetupFolder, "DocumentMyhome", "/home/利用者/文書");
  PutDword(kFileOption, "FixedFolder", 0);
  const std::string first = Folder() + "/first.lua";
  const std::string second = Folder() + "/second.lua";
  {
    std::ofstream f(first);
    // The start makes the dialog-data table as each run does.
    f << "INITAPPVARIABLE()\n"
         "print(MAVO_GETAPLDEFAULTFILEPATH())\n"
         "SETDIALOGDATA({'File共通', {'/前の場所', '並び順'}})\n"
         "MAVO_SETAPLDEFAULTFILEPATH('/データ/報告書 2026')\n"
         "print(MAVO_GETAPLDEFAULTFILEPATH())\n";
  }
  {
    std::ofstream f(second);
    f << "INITAPPVARIABLE()\n"
         "print(MAVO_GETAPLDEFAULTFILEPATH())\n"
         "local d = GETDIALOGDATA({'File共通'})\n"
         "print(d[2][1], d[2][2])\n";
  }
  ASSERT_EQ(testing::RunMavo(Folder(), "register").exitCode, 0);
  const auto r1 = testing::RunMavo(Folder(), "script first.lua");
  EXPECT_EQ(r1.exitCode, 0) << r1.output;
  EXPECT_EQ(r1.output, "/home/利用者/文書/\n/データ/報告書 2026\n");
  const auto r2 = testing::RunMavo(Folder(), "script second.lua");
  EXPECT_EQ(r2.exitCode, 0) << r2.output;
  EXPECT_EQ(r2.output, "/データ/報告書 2026\n/データ/報告書 2026\t並び順\n");
  const std::string fixed = Folder() + "/fixed.lua";
  {
    std::ofstream f(fixed);
    f << "SETREGFILEOPTION('FixedFolder', 1)\nSETREGFILEOPTION('FixedFolderName', '/固定')\n";
  }
  ASSERT_EQ(testing::RunMavo(Folder(), "script fixed.lua").exitCode, 0);
  const auto r3 = testing::RunMavo(Folder(), "script second.lua");
  EXPECT_EQ(r3.output, "/固定\n/データ/報告書 2026\t並び順\n");
}

// A shared folder is answered with a separator appended; a name without a
// value gives the application's path as it is.
TEST_F(ScriptFilesTest, ASetupFolderWithoutAValueIsTheApplicationsPathUnchanged) {
  PutString(kSetupFolder, "Template", "/opt/雛形");
  const std::string out = RunFiles(
      "out(SEARCHFOLDERPATH('Template'))\n"
      "out(SEARCHFOLDERPATH('NoSuchFolder') == Application.Path, Application.Path)\n");
  EXPECT_EQ(out, "/opt/雛形/\ntrue\t" + platform::ProgramFolder() + "/\n");
}

// The document utility is one object, made on first use and kept; its path
// members split POSIX paths and URLs.
TEST_F(ScriptFilesTest, TheDocumentUtilitySplitsPathsAndURLs) {
  const std::string out = RunFiles(
      "local function made() local n = 0 for l in HostJournal():gmatch('CreateObject OV.DocumentUtility') do n = n + 1 end return n end\n"
      "local u = GETOVDOCUTILITY()\n"
      "local first = made()\n"
      "out(first <= 1)\n"
      "local function split(p) local s = u:SplitPath(p)\n"
      "  if type(s) ~= 'table' then return tostring(s) end\n"
      "  return '[' .. s.DRIVE .. '|' .. s.DIRECTORY .. '|' .. s.FILE .. '|' .. s.EXT .. ']' end\n"
      "out(split('/home/u/報告書.txt'), split('http://host/a/b.html'), split('名前'), split(''))\n"
      "out(table.concat(u:GetPathArray('/home/u/a.txt'), '|'), table.concat(u:GetPathArray('http://h/d/x'), '|'))\n"
      "out(u:CheckPathType('http://h/x'), u:CheckPathType('/tmp'), u:CheckPathType('rel/x'), u:CheckPathType(''))\n"
      "out(u:CheckExistSeparator('/a'), u:CheckExistSeparator('a.txt'), u:DriveType('/'), u:DriveType('/no/such/place'))\n"
      "GETOVDOCUTILITY()\n"
      "out(made() == first)\n");
  EXPECT_EQ(out,
            "true\n"
            "[|/home/u/|報告書.txt|txt]\t[|http://host/a/|b.html|html]\t[||名前|]\tnil\n"
            "/|home/|u/|a.txt\thttp://h/|d/|x\n"
            "3\t1\t2\t0\n"
            "true\tfalse\t3\t0\n"
            "true\n");
}

// A job whose document utility cannot be made says so to the caller.
TEST_F(ScriptFilesTest, ADocumentUtilityThatCannotBeMadeIsNotAvailable) {
  ASSERT_EQ(platform::UnregisterServer(platform::ProgramFolder() + "/" + platform::docutil::kModuleFileName),
            platform::S_OK);
  const std::string out = RunFiles(
      "out(err(GETOVDOCUTILITY))\n"
      "out(err(FILERBREAKDOWNPATH, '/a/b.txt'))\n");
  EXPECT_EQ(out, "80040111\n80040111\n");
}

// The shell's answers by name: a missing file, a missing folder, a file type
// without a program, and a started program that got the path as one argument.
TEST_F(ScriptFilesTest, ShellExecuteAnswersTheShellsCodes) {
  const std::filesystem::path dir = std::filesystem::path(Folder()) / "開く";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a; echo x.txt") << "x";
  std::ofstream(dir / "b.zzq") << "x";
  const std::string d = dir.string();
  const std::string out = RunFiles(
      "out(MAVO_SHELLEXECUTE('" + d + "/missing.txt'), MAVO_SHELLEXECUTE('" + d + "/nofolder/a.txt'))\n"
      "out(MAVO_SHELLEXECUTE('" + d + "/a; echo x.txt'))\n");
  EXPECT_EQ(out, "-2\t-3\n0\n");
  ASSERT_EQ(launcher_.starts.size(), 1u);
  EXPECT_EQ(launcher_.starts[0], (std::vector<std::string>{"xdg-open", d + "/a; echo x.txt"}));
  launcher_.program.clear();
  EXPECT_EQ(RunFiles("out(MAVO_SHELLEXECUTE('" + d + "/b.zzq'))\n"), "-4\n");
  EXPECT_EQ(launcher_.starts.size(), 1u);
}

// The flat layout of 28 and the stored one of two sub-arrays, both ways:
// elements 17, 22, 23 and 27 are fixed, the rest go round.
TEST_F(ScriptFilesTest, TheFileDialogSettingsGoRoundBetweenTheirLayouts) {
  const std::string out = RunFiles(
      "local flat = {} for i = 1, 28 do flat[i] = 100 + i end\n"
      "local function shown(t) local s = {} for i = 1, 28 do s[i] = tostring(t[i]) end return table.concat(s, ',') end\n"
      "local stored = MAVO_CONVERTFILEDIALOGREGARRAY(flat, 2)\n"
      "local a, b = stored[2][2], stored[2][1]\n"
      "out(a[1], a[10], b[1], b[6], tostring(b[7]), tostring(b[8]), table.concat(b[9], ','))\n"
      "out(shown(MAVO_CONVERTFILEDIALOGREGARRAY(stored, 1)))\n"
      "local four = MAVO_CONVERTFILEDIALOGREGARRAY(flat, 4)\n"
      "out(four[4][3], four[3][2], shown(MAVO_CONVERTFILEDIALOGREGARRAY(four, 3)) == shown(MAVO_CONVERTFILEDIALOGREGARRAY(stored, 1)))\n"
      "flat[18] = -1\n"
      "local noNest = MAVO_CONVERTFILEDIALOGREGARRAY(flat, 2)\n"
      "out(tostring(noNest[2][1][9]), shown(MAVO_CONVERTFILEDIALOGREGARRAY(noNest, 1)))\n"
      "out(keysOf(MAVO_CONVERTFILEDIALOGREGARRAY(flat, 5)) == '')\n");
  EXPECT_EQ(out,
            "101\t110\t111\t116\tnil\tnil\t118,119,120,121,124,125,126,128\n"
            "101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,0,118,119,120,121,-1,-1,124,125,126,-1,128\n"
            "103\t112\ttrue\n"
            "nil\t101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n"
            "true\n");
}

// Another document window may open while the machine's measures allow it;
// otherwise the editor windows' check shows its message and says no.
TEST_F(ScriptFilesTest, TheDocumentCountCheckAnswersWhetherAnotherWindowMayOpen) {
  const std::string out = RunFiles(
      "SetSystemMeasures(100, 0x10000000)\n"
      "out(DOCUMENTMAXCHECK(3), boxes() == '')\n"
      "SetSystemMeasures(14, 0x10000000)\n"
      "out(DOCUMENTMAXCHECK(3), boxes())\n"
      "out(err(DOCUMENTMAXCHECK, 70000))\n");
  EXPECT_EQ(out, "true\ttrue\nfalse\tMsgBox.Static1.Caption=システムリソースが不足しています。\n8002000A\n");
}

}  // namespace
}  // namespace mavo::host
