// The page-number format a script gives the page setup: each printed page
// shows its number in that format, and a cleared format shows no number at
// all, not the number of the format before; the document's file keeps it,
// a cleared one too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// The shell's exit status answers: 0 when it finds pdftotext on the path, with its output thrown
// away. Each test asks only after comparing its script's lines, so those count on a machine
// without the tool too.
bool HavePdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// The pages pdftotext reads from a PDF, without blanks and line ends.
std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
  // The trailing '-' sends pdftotext's text to standard output, which is what RunIn's output is
  // read for. Blanks are dropped from it, so the format "- ? -" is looked for as "-1-" on page
  // one.
  return ovmavo::testing::PdfTextPages(
      testing::RunIn(pdf.parent_path().string(), "pdftotext -layout '" + pdf.string() + "' -").output);
}

class ScriptPageNumberFormat : public testing::ScriptOutputTest {};

TEST_F(ScriptPageNumberFormat, EachPageShowsItsNumberInTheFormatGivenAndACleardFormatNone) {
  // The folder is emptied before use, so a PDF left by an earlier run cannot pass for one this run
  // failed to print. Removing a folder that does not exist is no error.
  const std::filesystem::path folder = platform::testing::ScratchFile("script_page_number_format");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Case {
    const char* format;
    const char* shown;  // the format as the page setup reads it back
    const char* first;  // what each page shows of its number
    const char* second;
  };
  // The '?' is where the page's number goes: "No.?" reads "No.1" on the first page and "No.2" on
  // the second. The empty format reads back as Lua's nil, which out() prints as "nil".
  const Case cases[] = {
      {"- ? -", "- ? -", "-1-", "-2-"},
      {"No.?", "No.?", "No.1", "No.2"},
      {"", "nil", "", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("format '") + c.format + "'");
    const std::filesystem::path pdf = folder / ("p" + std::to_string(i) + ".pdf");
    // The destination must be set before the script runs, because PrintOut is called inside it.
    // The index in the name gives each case its own PDF.
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    // The new document's pages were laid out in its own format first.
    const std::string printed = Run(
        "local doc = Control.Document\n"
        "doc.Edit:Insert('first')\n"
        "out('break', doc.Edit:InsertPageBreak())\n"
        "doc.Edit:Insert('second')\n"
        "doc.PageSetup.PageNumberDecoration = '" + std::string(c.format) + "'\n"
        "out('format', doc.PageSetup.PageNumberDecoration)\n"
        "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n",
        "page_number_format");
    // Cleared before any check, since GTEST_SKIP and a failed ASSERT_EQ return from the test at
    // once and would leave the destination set for later tests.
    platform::ClearPrintDestination();
    EXPECT_EQ(printed, std::string("break\t0\nformat\t") + c.shown + "\nprint\t0\n");
    if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
    const std::vector<std::string> pages = PdfPages(pdf);
    // An assertion that stops the test, because the next lines index both pages.
    ASSERT_EQ(pages.size(), 2u);
    // The whole page text is compared, so with the cleared format the page must read just "first";
    // any number still shown would make the strings differ.
    EXPECT_EQ(pages[0], std::string("first") + c.first);
    EXPECT_EQ(pages[1], std::string("second") + c.second);
  }
}

TEST_F(ScriptPageNumberFormat, TheFileKeepsTheFormatGivenAClearedOneToo) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_page_number_saved");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Case {
    const char* format;
    const char* shown;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"- ? -", "- ? -", "-1-", "-2-"},
      {"No.?", "No.?", "No.1", "No.2"},
      {"", "nil", "", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("format '") + c.format + "'");
    const std::string file = (folder / ("numbers" + std::to_string(i) + ".omd")).string();
    // This run only saves. No print destination is set yet, so the PDF read below can come only
    // from the document loaded in the second run.
    const std::string saved = Run(
        "local doc = Control.Document\n"
        "doc.Edit:Insert('first')\n"
        "doc.Edit:InsertPageBreak()\n"
        "doc.Edit:Insert('second')\n"
        "doc.PageSetup.PageNumberDecoration = '" + std::string(c.format) + "'\n"
        "out('saved', doc:SaveAs('" + file + "'))\n",
        "page_number_saved");
    EXPECT_EQ(saved, "saved\t0\n");
    const std::filesystem::path pdf = folder / ("p" + std::to_string(i) + ".pdf");
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    // A separate control job loads the file and never sets the format, so what it reads back and
    // prints must have come from the file.
    const std::string loaded = Run(
        "local doc = Control.Document\n"
        "out('loaded', doc:Load('" + file + "'))\n"
        "out('format', doc.PageSetup.PageNumberDecoration)\n"
        "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n",
        "page_number_loaded");
    platform::ClearPrintDestination();
    EXPECT_EQ(loaded, std::string("loaded\t0\nformat\t") + c.shown + "\nprint\t0\n");
    if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], std::string("first") + c.first);
    EXPECT_EQ(pages[1], std::string("second") + c.second);
  }
}

// The page number's numeral type set through the page setup's decorations:
// 1 shows each page's number in kanji digits followed by "頁" in place of the
// format, 0 the format; the document's file keeps the choice.
TEST_F(ScriptPageNumberFormat, APageNumberOfKanjiNumeralsShowsEachPagesNumberInKanji) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_page_number_kanji");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Case {
    int numeralType;
    const char* changed;  // what the setup answers: a new document's numeral type is 0
    const char* first;
    const char* second;
  };
  // Both cases give the document the same format "- ? -". Type 1 must therefore show "一頁" with no
  // dashes left, and type 0 must show "-1-".
  const Case cases[] = {
      {1, "true", "一頁", "二頁"},
      {0, "false", "-1-", "-2-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numeralType);
    const std::string file = (folder / ("kanji" + std::to_string(c.numeralType) + ".omd")).string();
    const std::filesystem::path pdf = folder / ("made" + std::to_string(c.numeralType) + ".pdf");
    const std::filesystem::path again = folder / ("loaded" + std::to_string(c.numeralType) + ".pdf");
    // Shared by both scripts, so the document just made and the loaded one are printed with the
    // same arguments.
    const std::string print = "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n";
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    // The numeral type is changed between __Initialize and __End, then read in a second such pair,
    // after the setup has been closed once. The explicit bounds 1 and #NAMES keep table.unpack
    // from stopping early at a nil among the values.
    const std::string made = Run(std::string(testing::kPageSetupArguments) +
        "local doc = Control.Document\n"
        "doc.Edit:Insert('first')\n"
        "doc.Edit:InsertPageBreak()\n"
        "doc.Edit:Insert('second')\n"
        "doc.PageSetup.PageNumberDecoration = '- ? -'\n"
        "local s = doc.PageSetup\n"
        "s:__Initialize()\n"
        "s.__PageDecos:Item(0).__NumeralType = " + std::to_string(c.numeralType) + "\n"
        "out('set', s:__SetDocumentStyle(table.unpack(values(s), 1, #NAMES)), s:Reflect())\n"
        "s:__End()\n"
        "s:__Initialize()\n"
        "out('read', s.__PageDecos:Item(0).__NumeralType)\n"
        "s:__End()\n" + print +
        "out('saved', doc:SaveAs('" + file + "'))\n",
        "page_number_kanji");
    platform::ClearPrintDestination();
    // For type 1 the lines are "set true 0", "read 1", "print 0" and "saved 0", with tabs between
    // the parts; for type 0 the first turns to "set false 0" and the second to "read 0".
    EXPECT_EQ(made, std::string("set\t") + c.changed + "\t0\nread\t" + std::to_string(c.numeralType) + "\nprint\t0\nsaved\t0\n");
    // The second PDF has its own name, so the loaded document's print does not replace the first
    // one before both are read.
    platform::SetPrintDestination({again.string(), platform::PrintFileKind::kPdf, 1});
    const std::string loaded = Run("local doc = Control.Document\n"
                                   "out('loaded', doc:Load('" + file + "'))\n" + print,
                                   "page_number_kanji_loaded");
    platform::ClearPrintDestination();
    EXPECT_EQ(loaded, "loaded\t0\nprint\t0\n");
    if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
    // Both PDFs are held to the same texts: the first shows that the choice reaches the print, the
    // second that it survives saving and loading.
    for (const std::filesystem::path& printed : {pdf, again}) {
      SCOPED_TRACE(printed.filename().string());
      const std::vector<std::string> pages = PdfPages(printed);
      ASSERT_EQ(pages.size(), 2u);
      EXPECT_EQ(pages[0], std::string("first") + c.first);
      EXPECT_EQ(pages[1], std::string("second") + c.second);
    }
  }
}

}  // namespace
}  // namespace mavo::host
