// A script prints in the background and goes on editing: the printed pages
// are the document as it was when PrintOut was called.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

bool HavePdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

class ScriptBackgroundPrint : public testing::ScriptOutputTest {};

TEST_F(ScriptBackgroundPrint, TheWorkerPrintsTheDocumentAsItWasWhenPrintOutWasCalled) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_background_print");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "background.pdf";
  platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
  const std::string printed = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('first')\n"
      "out('break', doc.Edit:InsertPageBreak())\n"
      "doc.Edit:Insert('second')\n"
      // BackBroundPrint is the thirteenth argument.
      "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 1, 0, 0, true))\n"
      "doc.Edit:Insert('later')\n"
      "local started = os.time()\n"
      "while doc.PrintingObjectCount > 0 and os.time() - started < 60 do end\n"
      "out('left', doc.PrintingObjectCount)\n",
      "background_print");
  platform::ClearPrintDestination();
  EXPECT_EQ(printed, "break\t0\nprint\t0\nleft\t0\n");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::vector<std::string> pages = ovmavo::testing::PdfTextPages(
      testing::RunIn(pdf.parent_path().string(), "pdftotext -layout '" + pdf.string() + "' -").output);
  // The new document numbers its pages "- ? -"; nothing typed after PrintOut is there.
  EXPECT_EQ(pages, (std::vector<std::string>{"first-1-", "second-2-"}));
}

// The print copy lays the document out again from its text: an overlay set
// by name still prints its two papers on one sheet, the first under the
// second, and the sheets around it keep one paper each.
TEST_F(ScriptBackgroundPrint, AnOverlayPrintsItsPapersOnOneSheet) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_background_print_overlay");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "overlay.pdf";
  platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
  const std::string printed = Run(
      "local doc = Control.Document\n"
      "for i, text in ipairs({'one', 'two', 'three', 'four'}) do\n"
      "  if i > 1 then doc.Edit:InsertPageBreak() end\n"
      "  doc.Edit:Insert(text)\n"
      "end\n"
      "out('overlay', doc.PageStyles:OverlayPageSet(2, 3, 1))\n"
      "out('print', doc:PrintOut(1, 4, 1, false, 1, false, 0, false, 0, 0, 0, 0, 1, 0, 0, true))\n"
      "local started = os.time()\n"
      "while doc.PrintingObjectCount > 0 and os.time() - started < 60 do end\n"
      "out('left', doc.PrintingObjectCount)\n",
      "background_print_overlay");
  platform::ClearPrintDestination();
  EXPECT_EQ(printed, "overlay\t0\nprint\t0\nleft\t0\n");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::vector<std::string> sheets = ovmavo::testing::PdfTextPages(
      testing::RunIn(pdf.parent_path().string(), "pdftotext -layout '" + pdf.string() + "' -").output);
  const std::vector<std::vector<std::string>> shown = {{"one"}, {"two", "three"}, {"four"}};
  ASSERT_EQ(sheets.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (const std::string& text : shown[i]) {
      EXPECT_NE(sheets[i].find(text), std::string::npos) << "sheet " << i + 1 << ": " << sheets[i];
    }
  }
}

}  // namespace
}  // namespace mavo::host
