// An RTF file holds no page-number format of its own: the document made from
// it numbers its pages as a new document does, by `mavo convert` and from a
// script that loads it, prints it and saves it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/print/print_document.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

using testing::RunMavo;
using testing::RunResult;

constexpr char kTwoPages[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0\\fs24 before\\par\\page after\\par}";

bool HavePdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// The text pdftotext reads from a PDF in page order, without its blanks
// (it spaces out the letters of a wide-set line).
std::string PdfText(const std::filesystem::path& folder, const std::string& pdf) {
  std::string text = testing::RunIn(folder.string(), "pdftotext -layout '" + pdf + "' -").output;
  std::erase_if(text, [](char c) { return c == ' '; });
  return text;
}

class ConvertRtfPageNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "numbers";
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "two.rtf", std::ios::binary) << kTwoPages;
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  RunResult Run(const std::string& arguments) { return RunMavo(folder_.string(), "convert " + arguments); }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

TEST_F(ConvertRtfPageNumber, EachPageFootShowsItsNumberInTheNewDocumentsFormat) {
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  struct Step {
    const char* from;
    const char* to;
  };
  // Straight to paper, and through a saved document file.
  const Step routes[][2] = {{{"two.rtf", "direct.pdf"}, {nullptr, nullptr}},
                            {{"two.rtf", "two.omd"}, {"two.omd", "saved.pdf"}}};
  for (const auto& route : routes) {
    std::string pdf;
    for (const Step& step : route) {
      if (!step.from) break;
      const RunResult r = Run(std::string(step.from) + " " + step.to);
      ASSERT_EQ(r.exitCode, 0) << r.output;
      pdf = step.to;
    }
    SCOPED_TRACE(pdf);
    const std::string text = PdfText(folder_, pdf);
    const std::size_t first = text.find("-1-");
    const std::size_t second = text.find("-2-");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(text.find("before"), first) << text;
    EXPECT_LT(first, text.find("after")) << text;
    EXPECT_LT(text.find("after"), second) << text;
    EXPECT_EQ(text.find('?'), std::string::npos) << "the format's placeholder printed as it stands: " << text;
  }
}

// From a script: the loaded document's page setup shows the format a new
// document has, its print numbers the page, and the document saved and
// loaded again keeps the format.
class ScriptRtfPageNumber : public testing::ScriptOutputTest {};

TEST_F(ScriptRtfPageNumber, ALoadedRtfKeepsTheNewDocumentsFormatThroughPrintAndSave) {
  const std::filesystem::path folder = platform::testing::ScratchFile("script_rtf_page_number");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "two.rtf", std::ios::binary) << kTwoPages;
  const std::string rtf = (folder / "two.rtf").string(), omd = (folder / "two.omd").string();
  const std::filesystem::path pdf = folder / "printed.pdf";
  platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
  const std::string printed = Run(
      "local doc = Control.Document\n"
      "local fresh = doc.PageSetup.PageNumberDecoration\n"
      "out('load', doc:Load('" + rtf + "', nil, 102))\n"
      "out('same', doc.PageSetup.PageNumberDecoration == fresh, fresh)\n"
      "out('print', doc:PrintOut(1, 2, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n"
      "out('save', doc:SaveAs('" + omd + "'))\n"
      "out('again', doc:Load('" + omd + "'))\n"
      "out('kept', doc.PageSetup.PageNumberDecoration == fresh)\n",
      "rtf_page_number");
  platform::ClearPrintDestination();
  EXPECT_EQ(printed, "load\t0\nsame\ttrue\t- ? -\nprint\t0\nsave\t0\nagain\t0\nkept\ttrue\n");
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::string text = PdfText(folder, pdf.string());
  EXPECT_LT(text.find("before"), text.find("-1-")) << text;
  EXPECT_LT(text.find("-1-"), text.find("after")) << text;
  EXPECT_LT(text.find("after"), text.find("-2-")) << text;
  EXPECT_NE(text.find("-2-"), std::string::npos) << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
}

}  // namespace
}  // namespace mavo::host
