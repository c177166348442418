// Footnote marks of a loaded document as printed after its page style's
// footnote settings or its mark format changed: the numbered ones are made
// again, a mark made with a literal text keeps it.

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

class ScriptFootnoteMarks : public testing::ScriptOutputTest {};

TEST_F(ScriptFootnoteMarks, ALiteralMarkKeepsItsTextWhenThePageStyleRenumbersTheNotes) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_footnote_marks");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "marks.omd").string();
  const std::filesystem::path pdf = folder / "marks.pdf";
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "local ed = doc.Edit\n"
                "ed:Insert('ab'); doc.FootnoteFormat.Format = '#'; ed:InsertFootnote('', -1)\n"
                "ed:Insert('cd'); ed:InsertFootnote('', -1); ed:Insert('ef')\n"
                "out('saved', doc:SaveAs('" + file + "'))\n",
                "footnote_marks"),
            "saved\t0\n");
  const struct {
    const char* change;
    const char* marks;
  } cases[] = {
      // Notes at the page's foot, numbered on from page to page.
      {"doc.PageSetup:__SetDocumentFootNote(1, 5, 2, 1)", "ab#cd*1ef"},
      {"doc.FootnoteFormat.Format = '(%1)'", "ab#cd(1)ef"},
  };
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string printed = Run(
        "local doc = Control.Document\n"
        "out('loaded', doc:Load('" + file + "'))\n" + c.change + "\n"
        "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n",
        "footnote_marks");
    platform::ClearPrintDestination();
    EXPECT_EQ(printed, "loaded\t0\nprint\t0\n");
    const std::vector<std::string> pages = ovmavo::testing::PdfTextPages(
        testing::RunIn(folder.string(), "pdftotext -layout '" + pdf.string() + "' -").output);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find(c.marks), std::string::npos) << pages[0];
  }
}

}  // namespace
}  // namespace mavo::host
