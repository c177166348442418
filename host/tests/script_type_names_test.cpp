// The names a save prepares, as the file dialogs' scripts ask for them by
// name through `mavo script`: a name given its save type's extension, its
// trailing periods and blanks trimmed, tested for the older file systems,
// and the automatic title from the document's first text.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

// The save-as commands' save-type list and extension test, which those
// commands own, stood in for by the script: one type whose extension is abc.
constexpr char kSaveTypes[] =
    "function FILERGETSAVETYPEINFO()\n"
    "  return {{0, '文書', 'omd', 'MavoV8.0'}, {10, 'テキスト', 'txt', 'Text'}, {70, '旧文書', 'abc', 'MavoV7.0'}}\n"
    "end\n"
    "function FILERGETEXTTYPE(path, kind)\n"
    "  local ext = path:match('%.([^.]*)$')\n"
    "  for _, e in ipairs(FILERGETSAVETYPEINFO()) do if ext and ext:lower() == e[3] then return e[1] end end\n"
    "  return -1\n"
    "end\n";

TEST_F(DocumentFilesTest, ANameTakesTheExtensionOfItsSaveType) {
  const struct {
    const char* name;
    const char* type;
    const char* reformed;
  } cases[] = {
      {"memo", "'Text'", "memo.txt"},
      {"memo.", "'Text'", "memo."},
      {"memo.omd", "'Text'", "memo.txt"},
      {"memo.txt", "'Text'", "memo.txt"},
      {"memo.xyz", "'Text'", "memo.xyz"},
      {"README", "70", "README.ABC"},
      {"readme", "'MavoV7.0'", "readme.abc"},
      {"a.doc", "70", "a.doc.abc"},
      {"a.omd", "70", "a.abc"},
      {"a.VUZ", "70", "a.abc"},
      {"a.ABC", "70", "a.ABC"},
      {"報告書", "70", "報告書.abc"},
      {"a.omd", "99", "a.omd"},
      {"a.omd", "'MavoV8.0template'", "a.omd"},
      {"", "70", ""},
  };
  std::string script = std::string(kSaveTypes) + "os.execute('mkdir ' .. FOLDER .. '/dir.omd')\n";
  std::string expected;
  for (const auto& c : cases) {
    script += std::string("out('[' .. FILERREFORMBYSAVETYPE('") + c.name + "', " + c.type + ") .. ']')\n";
    expected += std::string("[") + c.reformed + "]\n";
  }
  script += "out('[' .. FILERREFORMBYSAVETYPE(FOLDER .. '/dir.omd', 70) .. ']')\n";
  expected += "[]\n";
  EXPECT_EQ(RunDocs(script), expected);
}

// Without the save-as commands the list is not there: the name cannot be
// reformed and the macro hears so.
// With the library's own save-type list (the document utility's types): a
// type the list has gives its suffix, one it has not leaves the name.
TEST_F(DocumentFilesTest, TheLibrarysSaveTypeListGivesTheSuffixOfATypeItHas) {
  const std::string out = RunDocs(
      "local function err(f, ...) local ok, e = pcall(f, ...) return ok and ('ok ' .. tostring(e)) or string.format('%08X', e.code) end\n"
      "out(err(FILERREFORMBYSAVETYPE, 'readme', 70), err(FILERREFORMBYSAVETYPE, 'memo', 'Text'))\n"
      "out(FILERREFORMBYSAVETYPE('報告', 0), FILERREFORMBYSAVETYPE('報告.txt', 60), FILERREFORMBYSAVETYPE('REPORT', 1))\n");
  EXPECT_EQ(out, "ok readme\tok memo.txt\n報告.omd\t報告.obw\tREPORT.OMT\n");
}

TEST_F(DocumentFilesTest, TrailingPeriodsGoBeforeBlanksAndNamesAreTestedForOldFileSystems) {
  const std::string out = RunDocs(
      "local function cut(name, type) local r = ByRef(name) local c = FILERCUTLASTPERIODANDSPACE(r, type)\n"
      "  return tostring(c) .. ':[' .. r.Value .. ']' end\n"
      "out(cut('abc..', 0), cut('abc..', 10), cut('abc. ', 0), cut('abc \\u{3000} ', 'Text'), cut('abc', 0),\n"
      "    cut('abc.. .', 'MavoV8.0'), cut('...', 13))\n"
      "for _, n in ipairs({'LONGNAME1.TXT', 'NAME.TEXT', 'A.B.C', 'NAME.TXT', 'name.txt', 'my file.txt', 'a+b',\n"
      "    'a,b', 'x;y', 'a=b', '[a]', '全角\\u{3000}', 'abcdefgh', 'abcdefghi', 'ABCDEFGHI.T', '文書名.TXT', '文書名前.TXT', '文書名前後.TXT'}) do\n"
      "  out(n, FILERCHECKBEFOREVER6(n))\n"
      "end\n");
  EXPECT_EQ(out,
            "true:[abc]\tfalse:[abc..]\ttrue:[abc.]\ttrue:[abc]\tfalse:[abc]\ttrue:[abc..]\tfalse:[...]\n"
            "LONGNAME1.TXT\t-5\nNAME.TEXT\t-5\nA.B.C\t-5\nNAME.TXT\t0\nname.txt\t0\nmy file.txt\t-4\na+b\t-4\n"
            "a,b\t-4\nx;y\t-4\na=b\t-4\n[a]\t-4\n全角\u3000\t-4\nabcdefgh\t0\nabcdefghi\t-5\nABCDEFGHI.T\t-5\n"
            // Full-width characters count twice, in the position of the period too.
            "文書名.TXT\t0\n文書名前.TXT\t0\n文書名前後.TXT\t-5\n");
}

// The automatic title: the first text of the first ranges, its blanks
// removed; the caret, the redraw flag, the range mode and the grey-out
// setting are what they were, and no range the scan made is left.
TEST_F(DocumentFilesTest, TheAutomaticTitleIsTheFirstTextWithTheWindowRestored) {
  const std::string out = RunDocs(
      "out('[' .. FILERGETAUTOCOMMENT() .. ']')\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out('[' .. FILERGETAUTOCOMMENT() .. ']')\n"
      "Document.Edit:Insert(' \\t \\n\\u{3000}\\n  年度末 の\\t報告 \\n本文')\n"
      "Cursor.Row = 2; Cursor.Column = 1\n"
      "DisableGrayout(false)\n"
      "local title = FILERGETAUTOCOMMENT()\n"
      "out('[' .. title .. ']', Cursor.Page, Cursor.Row, Cursor.Column, Window.AutoRedraw, Document.RangeMode,\n"
      "    DisableGrayout(false), Document.Ranges.Count)\n"
      "Window.AutoRedraw = false\n"
      "DisableGrayout(true)\n"
      "FILERGETAUTOCOMMENT()\n"
      "out(Window.AutoRedraw, DisableGrayout(false))\n"
      // Blanks alone, over more lines than the five ranges reach, give no title.
      "Windows:New('OV.MavoCtrl.1')\n"
      "Document.Edit:Insert(string.rep(' \\u{3000}\\t\\n', 200))\n"
      "Cursor.Row = 150\n"
      "local where = Cursor.Page .. ',' .. Cursor.Row .. ',' .. Cursor.Column\n"
      "out('[' .. FILERGETAUTOCOMMENT() .. ']', where == Cursor.Page .. ',' .. Cursor.Row .. ',' .. Cursor.Column,\n"
      "    Document.Ranges.Count)\n");
  // The editor reads a range without a reading kind as one text: the first
  // range's whole text is the title, without its blanks.
  EXPECT_EQ(out,
            "[]\n[]\n"
            "[年度末の報告本文]\t1\t2\t1\ttrue\t0\tfalse\t0\n"
            "false\ttrue\n"
            "[]\ttrue\t0\n");
}

}  // namespace
}  // namespace mavo::host
