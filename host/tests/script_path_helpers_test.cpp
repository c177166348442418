// Paths split and shortened for display, the file dialogs' shared state and
// the names messages insert, as macros use them through `mavo script`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_files_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFilesTest;

// A split gives the folder and the file; a path the utility cannot split
// gives two empty parts.
TEST_F(ScriptFilesTest, PathsBreakDownIntoFolderAndFile) {
  const std::string out = RunFiles(
      "local function parts(p) local a = FILERBREAKDOWNPATH(p) return keysOf(a) .. '=' .. a.PATH .. '|' .. a.FILE end\n"
      "out(parts('/home/利用者/報告.txt'), parts('http://h/d/i.html'), parts(''))\n"
      "out(APLIB_FILGETFILENAME('/a/b/c.omd'), APLIB_FILGETPATHNAME('/a/b/c.omd'), '[' .. APLIB_FILGETFILENAME('') .. ']')\n");
  EXPECT_EQ(out,
            "FILE PATH=/home/利用者/|報告.txt\tFILE PATH=http://h/d/|i.html\tFILE PATH=|\n"
            "c.omd\t/a/b/\t[]\n");
}

// Without an argument the existence tests are a caller's error; the search
// text is kept for the file dialogs.
TEST_F(ScriptFilesTest, TheExistenceTestsWantTheirPathAndTheSearchTextIsKept) {
  const std::string out = RunFiles(
      "out(err(FILEREXISTASFILE), err(FILEREXISTASFOLDER))\n"
      "out(err(SETFDLGSEARCHSTRING, '報告'), err(MESSAGEBEEP))\n"
      // The text is kept for the process: the file opens of later cases
      // would search with it.
      "SETFDLGSEARCHSTRING('')\n");
  EXPECT_EQ(out, "80020004\t80020004\nok nil\tok nil\n");
}

// An existing file and folder, one final separator ignored; the other type
// and a missing path are false.
TEST_F(ScriptFilesTest, FilesAndFoldersAreToldApart) {
  const std::filesystem::path dir = std::filesystem::path(Folder()) / "文書";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.txt") << "x";
  const std::string d = dir.string();
  const std::string out = RunFiles(
      "out(FILEREXISTASFILE('" + d + "/a.txt'), APLIB_FILEXISTFILE('" + d + "/a.txt'), FILEREXISTASFILE('" + d + "'))\n"
      "out(FILEREXISTASFOLDER('" + d + "/'), FILEREXISTASFOLDER('" + d + "'), FILEREXISTASFOLDER('" + d + "/a.txt'))\n"
      "out(FILEREXISTASFILE('" + d + "/none.txt'), FILEREXISTASFOLDER('" + d + "/none/'))\n");
  EXPECT_EQ(out, "true\ttrue\tfalse\ntrue\ttrue\tfalse\nfalse\tfalse\n");
}

// Shortened full names keep the first component, then "...", then the whole
// trailing components that fit; one that alone is too wide leaves the
// right end of the text. Each "&" of the result is doubled for the menu.
TEST_F(ScriptFilesTest, AShortenedFullNameKeepsTheFirstComponentAndWholeTrailingOnes) {
  struct Case {
    const char* path;
    int width;
    const char* expected;
  } cases[] = {
      // 8 pixels a half-width character, 16 a full-width one.
      {"/home/user/documents/report.txt", 400, "/home/user/documents/report.txt"},
      {"/home/user/documents/report.txt", 200, "/.../documents/report.txt"},
      {"/home/user/documents/report.txt", 120, "/.../report.txt"},
      {"/home/user/a-very-long-file-name.txt", 120, "/...le-name.txt"},
      {"/home/利用者/文書/年度末の報告書.txt", 250, "/.../文書/年度末の報告書.txt"},
      {"http://host/dir/sub/page.html", 200, "http://host/.../page.html"},
      {"http://host/dir/sub/page.html", 150, "http://host/...tml"},
      {"/home/R&D/plans/a&b.txt", 150, "/.../plans/a&&b.txt"},
      // No width leaves only the first component and "...".
      {"/home/user/report.txt", 0, "/..."},
      {"/home/user/report.txt", -2147483647 - 1, "/..."},
  };
  std::string script;
  for (const Case& c : cases) {
    script += std::string("out(FILERGETSHORTENEDFULLNAME('") + c.path + "', " + std::to_string(c.width) + "))\n";
  }
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.expected) + "\n";
  EXPECT_EQ(RunFiles(script), expected);
}

// A text of tens of thousands of units is shortened all the same.
TEST_F(ScriptFilesTest, AVeryLongPathIsShortenedToItsLastComponent) {
  const std::string out = RunFiles(
      "local parts = {} for i = 1, 3000 do parts[i] = 'folder' .. i end\n"
      "local p = '/' .. table.concat(parts, '/') .. '/最後.txt'\n"
      "out(#p > 30000, FILERGETSHORTENEDFULLNAME(p, 300))\n");
  EXPECT_EQ(out, "true\t/.../folder2999/folder3000/最後.txt\n");
  // A last component of 40,000 units alone keeps its right end.
  const std::string tail = RunFiles(
      "local p = '/home/' .. string.rep('x', 39990) .. 'end.txt'\n"
      "out(FILERGETSHORTENEDFULLNAME(p, 120))\n");
  EXPECT_EQ(tail, "/...xxxxend.txt\n");
}

// The dialog type, the menu-bar flag and the current and parent dialogs:
// a number in place of a dialog leaves none, a reference is followed.
TEST_F(ScriptFilesTest, TheCurrentAndParentDialogsAreObjectsOrNone) {
  const std::string out = RunFiles(
      "FILERSETCURRENTDLG(0) FILERSETPARENTDOBJECT(0) FILERSETDIALOGTYPE('')\n"
      "out('[' .. FILERGETDIALOGTYPE() .. ']', GETFDLGMBARFLAG())\n"
      "FILERSETDIALOGTYPE('別名で保存') SETFDLGMBARFLAG(3)\n"
      "out(FILERGETDIALOGTYPE(), GETFDLGMBARFLAG())\n"
      "local d = Dialogs:Add('FileSave')\n"
      "FILERSETCURRENTDLG(d)\n"
      "out(FILERGETCURRENTDLG().Name)\n"
      "FILERSETCURRENTDLG(5)\n"
      "out(FILERGETCURRENTDLG() == nil)\n"
      "FILERSETPARENTDOBJECT(ByRef(d))\n"
      "out(FILERGETPARENTDOBJECT().Name)\n"
      "FILERSETPARENTDOBJECT(ByRef('FileSave'))\n"
      "out(FILERGETPARENTDOBJECT() == nil)\n");
  EXPECT_EQ(out, "[]\t0\n別名で保存\t3\nFileSave\ntrue\nFileSave\ntrue\n");
}

// System paths: a folder entry of the view by its state, a text by length.
TEST_F(ScriptFilesTest, SystemPathsAreTheShortTextsAndTheEntriesOfOtherStates) {
  const std::string out = RunFiles(
      "local d = Dialogs:Add('FileOpen')\n"
      "local e = d:AddControl('Entry', '')\n"
      "local t = {}\n"
      "for _, s in ipairs({0, 1, 2, 3, 4, 5, -1}) do e.State = s t[#t + 1] = tostring(ISSYSTEMPATH(e)) end\n"
      "out(table.concat(t, ' '))\n"
      "out(ISSYSTEMPATH('C:/'), ISSYSTEMPATH('C:/a'), ISSYSTEMPATH(''), ISSYSTEMPATH('/'), ISSYSTEMPATH('/tmp'))\n"
      "out(FILERISREMOVABLEDISK('/'), FILERISREMOVABLEDISK('/no/such'))\n");
  EXPECT_EQ(out, "true false false true false true true\ntrue\tfalse\ttrue\ttrue\tfalse\nfalse\tfalse\n");
}

// Filer globals by text key and by number apart; a key never set is empty
// and the store an array from then on.
TEST_F(ScriptFilesTest, FilerGlobalsKeepTextKeysAndNumbersApart) {
  const std::string out = RunFiles(
      "out(FILERGETGLOBAL('never') == nil)\n"
      "FILERSETGLOBAL('1', 'text key') FILERSETGLOBAL(1, 'number one') FILERSETGLOBAL(ByRef('名前'), {3, 4})\n"
      "out(FILERGETGLOBAL('1'), FILERGETGLOBAL(1), FILERGETGLOBAL(2) == nil, FILERGETGLOBAL('名前')[2])\n"
      "FILERSETGLOBAL(1, 'replaced')\n"
      "out(FILERGETGLOBAL(1), FILERGETGLOBAL('1'))\n");
  EXPECT_EQ(out, "true\ntext key\tnumber one\ttrue\t4\nreplaced\ttext key\n");
}

TEST_F(ScriptFilesTest, TrailingFullStopsAreCountedInAnUnbrokenRun) {
  const std::string out = RunFiles(
      "local t = {}\n"
      "for _, s in ipairs({'name..', 'name', '', '...', 'a.', '.', 'a.b', '名前。.'}) do\n"
      "  t[#t + 1] = FILERGETPTCOUNTFROMLAST(s)\n"
      "end\n"
      "out(table.concat(t, ' '))\n");
  EXPECT_EQ(out, "2 0 0 3 1 1 0 1\n");
}

// A name inserted into a message: over 40 display units cut with "...",
// in apostrophes, ampersands doubled; full-width characters count two.
TEST_F(ScriptFilesTest, DisplayNamesAreCutAtFortyUnitsQuotedAndTheirAmpersandsDoubled) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"R&D.omd", "'R&&D.omd'"},
      {"a&&b", "'a&&&&b'"},
      {"0123456789012345678901234567890123456789", "'0123456789012345678901234567890123456789'"},
      {"0123456789012345678901234567890123456789X", "'0123456789012345678901234567890123456789...'"},
      {"報告書報告書報告書報告書報告書報告書報告書報告書", "'報告書報告書報告書報告書報告書報告書報告...'"},
      {"報告書報告書報告書報告書報告書報告書報告&", "'報告書報告書報告書報告書報告書報告書報告...'"},
      {"&報告書報告書報告書報告書報告書報告書報告", "'&&報告書報告書報告書報告書報告書報告書報...'"},
      {"&報告書報告書報告書報告書報告書報告書報", "'&&報告書報告書報告書報告書報告書報告書報'"},
  };
  std::string script, expected;
  for (const Case& c : cases) {
    script += std::string("out(FILERGETDISPNAMEBYUSEDMSG('") + c.name + "'))\n";
    expected += std::string(c.expected) + "\n";
  }
  EXPECT_EQ(RunFiles(script), expected);
}

// The engine's display-width functions the messages use.
TEST_F(ScriptFilesTest, LenCAndLeftCMeasureHalfWidthOneAndFullWidthTwo) {
  const std::string out = RunFiles(
      "out(LenC('abc'), LenC('報告'), LenC('ｱｲ'), LenC(''))\n"
      "out(LeftC('報告書', 3), LeftC('a報告', 3), LeftC('abc', 10))\n");
  EXPECT_EQ(out, "3\t4\t2\t0\n報\ta報\tabc\n");
}

// The menu script names take their argument and do nothing.
TEST_F(ScriptFilesTest, TheMenuScriptNamesDoNothing) {
  EXPECT_EQ(RunFiles("out(err(FILEREXECUTEMENUSCRIPT, 3), err(APLIB_CDLGEXECUTECSTMDIALOGSCRIPT, 'x'))\n"),
            "ok nil\tok nil\n");
}

}  // namespace
}  // namespace mavo::host
