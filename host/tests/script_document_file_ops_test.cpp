// Opening, saving and printing through the documents collection and its
// document objects by `mavo script`: passwords asked only for protected
// files, the window limit, save names completed and read back from the
// folder, saves refused for new and read-only documents, and pages printed
// into a PDF read back by their text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "host/tests/run_mavo.h"
#include "host/tests/object_error_rows.h"
#include "host/tests/script_document_files_fixture.h"
#include "platform/print/print_document.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

bool CanReadPdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::vector<std::string> PrintedTexts(const std::filesystem::path& pdf) {
  return ovmavo::testing::PdfTextPages(
      testing::RunIn(pdf.parent_path().string(), "pdftotext -layout '" + pdf.string() + "' -").output);
}

class DocumentFileOpsTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    UseBuiltFollowUps();
  }
  // Each case starts with no text of an earlier file dialog to jump to
  // after a load, whatever test ran before it.
  std::string RunOps(const std::string& body) {
    return RunDocs(std::string(testing::kObjectErrorRowHelper) + kOpsHelpers + "SETFDLGSEARCHSTRING('')\n" + body);
  }

  // With row(f, ...) of the object errors; asked: the password dialogs
  // shown; passwordAnswer(a, pw): the dialog answers a after putting pw where
  // the dialog puts it; kind(p): 'compound', 'text' or 'none' by the file's
  // first bytes.
  static constexpr char kOpsHelpers[] =
      "asked = 0\n"
      "local function passwordAnswer(a, pw)\n"
      "  function OpenDialog(name, arg)\n"
      "    asked = asked + 1\n"
      "    if name == 'Password' then FILERSETGLOBAL('Password', pw) end\n"
      "    return a\n"
      "  end\n"
      "end\n"
      "local function kind(p)\n"
      "  local f = io.open(p, 'rb') if not f then return 'none' end\n"
      "  local b = f:read(4) f:close()\n"
      "  return b == '\\xD0\\xCF\\x11\\xE0' and 'compound' or 'text'\n"
      "end\n";
};

// A number other than -1 refuses an unprotected file; -1 opens it without a
// question and asks only for the protected one, whose password then leaves
// the dialog's exchange; a cancelled question, a missing file and no
// password at all each answer their own way. A file another window holds
// loads with a code of its own (1), which the open answers modulo 10.
TEST_F(DocumentFileOpsTest, OpenAsksThePasswordOnlyOfAProtectedFile) {
  const std::string out = RunOps(
      "save(FOLDER .. '/plain.omd', '開かれる文書')\n"
      "save(FOLDER .. '/locked.omd', '鍵の掛かった文書')\n"
      "protect(FOLDER .. '/locked.omd', 'pw')\n"
      "passwordAnswer(0, 'pw')\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "out(row(function() return docs:Open(FOLDER .. '/plain.omd', 5) end), asked, Windows.Count)\n"
      "out(docs:Open(FOLDER .. '/plain.omd', -1), asked, docs.Count, docs.Current.Name, text())\n"
      "out(docs:Open(FOLDER .. '/locked.omd', -1), asked, docs.Current.Name, text(),\n"
      "    FILERGETGLOBAL('Password') == nil or FILERGETGLOBAL('Password') == '')\n"
      "passwordAnswer(1, '')\n"
      "out(row(function() return docs:Open(FOLDER .. '/locked.omd', -1) end), asked, docs.Count)\n"
      "out(row(function() return docs:Open(FOLDER .. '/none.omd', -1) end), docs.Count)\n"
      "out(docs:Open(FOLDER .. '/plain.omd'), asked, docs.Count, Document.Information.Editable)\n");
  EXPECT_EQ(out,
            "row 4\t0\t0\n"
            "0\t0\t1\tplain.omd\t開かれる文書\n"
            "0\t1\tlocked.omd\t鍵の掛かった文書\ttrue\n"
            "row 1\t2\t2\n"
            "80030002\t2\n"
            "1\t2\t3\ttrue\n");
}

// A third-release document is asked of the old-version reader through the
// document utility: the one with a password asks the dialog once (and the
// password leaves the exchange), the one without asks nothing.
TEST_F(DocumentFileOpsTest, OpenAsksTheOldVersionReaderForAThirdReleasePassword) {
  const std::filesystem::path from = std::filesystem::path(mavo::TestSourceDir()) / "host/tests/data/third_release";
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    std::filesystem::copy_file(entry.path(), std::filesystem::path(Folder()) / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  const std::string out = RunOps(
      "local docs = GETMAVODOCUMENTS()\n"
      "passwordAnswer(0, 'ひらけ')\n"
      "local r = row(function() return docs:Open(FOLDER .. '/保護.oxw', -1) end)\n"
      "out(asked, FILERGETGLOBAL('Password') == nil or FILERGETGLOBAL('Password') == '')\n"
      "asked = 0 row(function() return docs:Open(FOLDER .. '/旧版.oxw', -1) end)\n"
      "out(asked)\n"
      "passwordAnswer(1, '')\n"
      "out(row(function() return docs:Open(FOLDER .. '/鍵八.oxw', -1) end), asked)\n");
  EXPECT_EQ(out, "1\ttrue\n0\nrow 1\t1\n");
}

// With 32 windows open the collection opens no 33rd.
TEST_F(DocumentFileOpsTest, OpenRefusesAWindowPastTheLimit) {
  const std::string out = RunOps(
      "save(FOLDER .. '/p.omd', 'p')\n"
      "for i = 1, 32 do Windows:New('OV.MavoCtrl.1') end\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "out(row(function() return docs:Open(FOLDER .. '/p.omd', -1) end), Windows.Count)\n");
  EXPECT_EQ(out, "row 79\t32\n");
}

// Save names: a ".txt" name keeps its name and writes text whatever text
// type it was given, type 0 gives the current format's extension, a type
// name is looked up, a Word name loses its extension, and a bare name lands
// in the host's current folder.
TEST_F(DocumentFileOpsTest, SaveAsCompletesTheNameByTypeAndFolder) {
  std::error_code ec;
  const std::filesystem::path before = std::filesystem::current_path(ec);
  std::filesystem::current_path(Folder(), ec);
  ASSERT_FALSE(ec);
  const std::string out = RunOps(
      "local w = Windows:New('OV.MavoCtrl.1') w.Document.Edit:Insert('名前を補う')\n"
      "local d = GETMAVODOCUMENTS():Item(1)\n"
      "local cases = {{FOLDER .. '/a.txt', 15}, {FOLDER .. '/b.txt', 0}, {FOLDER .. '/c.txt', 'HTML'},\n"
      "  {'bare.rtf', 15}, {FOLDER .. '/f.TXT', 15}, {FOLDER .. '/g.txt', 60}}\n"
      "for _, c in ipairs(cases) do\n"
      "  out(c[1]:gsub('.*/', ''), tostring(c[2]), row(function() d:SaveAs(c[1], nil, nil, nil, c[2]) end),\n"
      "      plain(d.FullName), d.Saved)\n"
      "end\n"
      "out(kind(FOLDER .. '/a.txt'), kind(FOLDER .. '/a.rtf'), kind(FOLDER .. '/b.omd'), kind(FOLDER .. '/b.txt'),\n"
      "    kind(FOLDER .. '/bare.rtf'), kind(FOLDER .. '/g.obw'))\n"
      "local f = io.open(FOLDER .. '/a.txt', 'rb') local t = f:read('a') f:close()\n"
      "out((t:gsub('.', function(c) return string.format('%02X', c:byte()) end)))\n");
  std::filesystem::current_path(before, ec);
  // The text file holds the document in the Japanese code page: 名前を補う.
  EXPECT_EQ(out,
            "a.txt\t15\tok\tF/a.txt\ttrue\n"
            "b.txt\t0\tok\tF/b.omd\ttrue\n"
            "c.txt\tHTML\tok\tF/c.txt\ttrue\n"
            "bare.rtf\t15\tok\tF/bare.rtf\ttrue\n"
            "f.TXT\t15\tok\tF/f.TXT\ttrue\n"
            "g.txt\t60\tok\tF/g.obw\ttrue\n"
            "text\tnone\tcompound\tnone\ttext\tcompound\n"
            "96BC914F82F095E282A4\n");
}

// SAVE refuses a document never saved (row 92) and one opened read-only
// (row 94); a saved one is written in place while another window is active, and
// that window is active again afterwards.
TEST_F(DocumentFileOpsTest, SaveWritesInPlaceAndRefusesNewAndReadOnlyDocuments) {
  const std::string out = RunOps(
      "save(FOLDER .. '/s.omd', '前の文')\n"
      "save(FOLDER .. '/ro.omd', '読むだけ')\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "docs:Open(FOLDER .. '/s.omd', -1)\n"
      "local s = docs.Current\n"
      "s.Windows:Item(1).Caption = 's'\n"
      "Windows(1).Document.Edit:Insert('後の文')\n"
      "local fresh = docs:Add()\n"
      "out(row(function() fresh:Save() end), row(function() s:Save() end), docs.Current == fresh, s.Saved)\n"
      "docs:Open(FOLDER .. '/ro.omd', -1, nil, nil, nil, nil, nil, 3)\n"
      "local ro = docs.Current\n"
      "out(ro.ReadOnly, row(function() ro:Save() end))\n"
      "fresh:Close() s:Close() ro:Close()\n"
      "docs:Open(FOLDER .. '/s.omd', -1) out(text())\n");
  EXPECT_EQ(out,
            "row 92\tok\ttrue\ttrue\n"
            "true\trow 94\n"
            "前の文後の文\n");
}

// PRINTOUT checks its range before printing, then hands the control the
// pages asked for, in the order and number asked for.
TEST_F(DocumentFileOpsTest, PrintOutHandsTheControlItsRangeCopiesAndOrder) {
  struct Case {
    const char* call;
    const char* answer;
    // What each printed page says, in order: its text and the page number
    // the document's page decoration puts under it.
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"d:PrintOut(3, 2)", "8002000B", {}},
      {"d:PrintOut(1, 3, 1, false, 1, false, 0, false, 0, 0, -1)", "8002000B", {}},
      {"d:PrintOut(2, 3)", "ok", {"二頁-2-", "三頁-3-"}},
      {"d:PrintOut(2, 3, 1, nil, nil, true)", "ok", {"三頁-3-", "二頁-2-"}},
      {"d:PrintOut(1, 2, 2)", "ok", {"一頁-1-", "二頁-2-", "一頁-1-", "二頁-2-"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.call);
    const std::filesystem::path pdf = std::filesystem::path(Folder()) / ("print" + std::to_string(i) + ".pdf");
    std::filesystem::remove(pdf);
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string out = RunOps(
        "local w = Windows:New('OV.MavoCtrl.1')\n"
        "local e = w.Document.Edit\n"
        "e:Insert('一頁') e:InsertPageBreak() e:Insert('二頁') e:InsertPageBreak() e:Insert('三頁')\n"
        "local d = GETMAVODOCUMENTS():Item(1)\n"
        "out(row(function() " + std::string(c.call) + " end))\n");
    platform::ClearPrintDestination();
    EXPECT_EQ(out, std::string(c.answer) + "\n");
    EXPECT_EQ(std::filesystem::exists(pdf), !c.pages.empty());
    if (c.pages.empty() || !CanReadPdfText()) continue;
    EXPECT_EQ(PrintedTexts(pdf), c.pages);
  }
}

// RUN runs a macro of the document by its name.
TEST_F(DocumentFileOpsTest, RunRunsAMacroOfTheDocument) {
  const std::string out = RunOps(
      "local w = Windows:New('OV.MavoCtrl.1')\n"
      "w.Document.DocumentMacros:Add('Greet').Script = 'out(\"文書のマクロ\")'\n"
      "local d = GETMAVODOCUMENTS():Item(1)\n"
      "out(row(function() d:Run('Greet') end))\n"
      "out(row(function() d:Run('NoSuchMacro') end))\n");
  EXPECT_EQ(out, "文書のマクロ\nok\nrow 88\n");
}

}  // namespace
}  // namespace mavo::host
