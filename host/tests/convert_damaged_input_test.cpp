// RTF and HTML files whose values no page can use: what loads converts to
// every output, and no length a file gives makes more than a page of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunResult;

class ConvertDamagedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "in";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  // A minute at most: a runaway is a failure, not a hung suite.
  RunResult Convert(const std::string& in, const std::string& out) {
    return testing::RunIn(folder_.string(), "timeout 60 " + Quoted(platform::ProgramFolder() + "/mavo") +
                                                " convert " + Quoted(in) + " " + Quoted(out));
  }
  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
    return (folder_ / name).string();
  }
  static std::string Data(const char* name) { return mavo::TestSourceDir() + "/host/tests/data/damaged_input/" + name; }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

constexpr char kFontTable[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 IPAMincho;}}";

// A section or document page that holds no line, no character, or is longer
// than paper can be, is read as the document's page or the default one.
TEST_F(ConvertDamagedInput, APageTheLayoutCannotUseIsReplacedWhenRead) {
  struct Case {
    const char* name;
    const char* page;
  } cases[] = {
      {"a section 1 twip high", "\\sectd\\pghsxn1 "},
      {"a section 1 twip wide", "\\sectd\\pgwsxn1 "},
      {"a document 1 twip high", "\\paperh1 "},
      {"margins wider than the page", "\\margl9000\\margr9000 "},
      {"a section of the largest height", "\\sectd\\pghsxn2147483647 "},
      {"a negative height", "\\sectd\\pghsxn-20000 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rtf = Write("page.rtf", std::string(kFontTable) + c.page + "one\\par two\\par}");
    for (const char* out : {"page.pdf", "page.png", "page.omd", "page.rtf.rtf"}) {
      const RunResult r = Convert(rtf, out);
      EXPECT_EQ(r.exitCode, 0) << out << ": " << r.output;
    }
    EXPECT_GE(testing::PdfPageCount(testing::ReadWhole(folder_ / "page.pdf")), 1);
  }
  // The file the fault was found with: a section page of 1 twip.
  const RunResult r = Convert(Data("loads_but_does_not_print.rtf"), "found.pdf");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_GE(testing::PdfPageCount(testing::ReadWhole(folder_ / "found.pdf")), 1);
}

// A row 2^31-1 twips high is one page of lines: the paragraph after the
// table starts the second page, and the conversion ends at once.
TEST_F(ConvertDamagedInput, ARowHeightIsClampedToWhatAPageHolds) {
  for (const char* height : {"2147483647", "-2147483647", "6111100"}) {
    SCOPED_TRACE(height);
    const std::string rtf = Write("row.rtf", std::string(kFontTable) + "\\trowd\\trrh" + height +
                                                 "\\cellx4000\\cellx8000\\intbl a\\cell b\\cell\\row\n\\pard c\\par}");
    const RunResult r = Convert(rtf, "row.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(testing::PdfPageCount(testing::ReadWhole(folder_ / "row.pdf")), 2);
  }
  // A row of ten lines' height keeps its ten lines: the page still holds more.
  const std::string rtf = Write("row.rtf", std::string(kFontTable) +
                                               "\\trowd\\trrh3360\\cellx4000\\cellx8000\\intbl a\\cell b\\cell\\row\n"
                                               "\\pard c\\par}");
  ASSERT_EQ(Convert(rtf, "row.pdf").exitCode, 0);
  EXPECT_EQ(testing::PdfPageCount(testing::ReadWhole(folder_ / "row.pdf")), 1);
}

// A link whose text holds a tag the reader keeps as it came is written back
// as HTML, its text inside the link.
TEST_F(ConvertDamagedInput, ALinkHoldingAKeptTagWritesBackAsHtml) {
  const std::string html = Write("link.html", "<body><a href=q>x<f>y</a></body>");
  RunResult r = Convert(html, "link-out.html");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(testing::ReadWhole(folder_ / "link-out.html").find("<A HREF=\"q\"><FONT SIZE=\"3\">x&lt;f&gt;y</FONT></A>"),
            std::string::npos)
      << testing::ReadWhole(folder_ / "link-out.html");
  // The file the fault was found with: a block of 200 bytes twice.
  r = Convert(Data("loads_but_no_html_back.html"), "found.html");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  r = Convert(Data("loads_but_no_html_back.html"), "found.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = Convert((folder_ / "found.omd").string(), "again.html");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace mavo::host
