// Field codes typed into header and footer parts as a macro writes them:
// they become fields when the page decoration setup writes the texts, print
// as what they stand for, and read back as their codes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

class ScriptHeaderFields : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kHelpers + script, "=header-fields"); }

  // The script run, then the document printed; pages gets each printed
  // page's text as pdftotext reads it, spaces and line ends left out.
  std::string RunPrinted(const std::string& script, std::vector<std::string>& pages) {
    const std::filesystem::path pdf = platform::testing::ScratchFile("mavo_header_fields.pdf");
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string out =
        Run(script + "out('print', doc:PrintOut(nil, nil, 1, nil, 1, true, nil, nil, nil, nil, nil, nil, nil, nil, nil, true))\n");
    platform::ClearPrintDestination();
    const std::string txt = pdf.string() + ".txt";
    pages.clear();
    if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt + "'").c_str()) == 0) {
      std::ifstream in(txt, std::ios::binary);
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::erase(text, ' ');
      std::erase(text, '\n');
      std::size_t from = 0;
      for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', from)) {
        pages.push_back(text.substr(from, feed - from));
        from = feed + 1;
      }
    }
    std::filesystem::remove(txt);
    std::filesystem::remove(pdf);
    return out;
  }

  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local pd = doc.PageDecoSetup\n"
      "local function parts(h) return tostring(h.LeftText) .. '|' .. tostring(h.CenterText) .. '|' .. tostring(h.RightText) end\n"
      "local function set(h, l, c, r) h.LeftText, h.CenterText, h.RightText = l or '', c or '', r or '' end\n";
};

// Every letter in either case and width, after a half- or full-width percent
// sign, is a field; a letter that names none stays text.
TEST_F(ScriptHeaderFields, EveryCodeBecomesAFieldAndReadsBackAsItsCode) {
  const std::string out = Run(
      "pd:Get()\n"
      "pd.Head.Visible = 1\n"
      "set(pd.Head, '%D %t', '\xEF\xBC\x85\xEF\xBD\x90 %X', '%f\xEF\xBC\x85M')\n"
      "out('reflect', pd:Reflect())\n"
      "pd:Get()\n"
      "out(parts(pd.Head))\n"
      // Written again as read, they stay the same fields.
      "pd:Reflect()\n"
      "pd:Get()\n"
      "out(parts(pd.Head))\n");
  const std::string read =
      "\xEF\xBC\x85\xEF\xBC\xA4 \xEF\xBC\x85\xEF\xBC\xB4|\xEF\xBC\x85\xEF\xBC\xB0 %X|"
      "\xEF\xBC\x85\xEF\xBC\xA6\xEF\xBC\x85\xEF\xBC\xAD\n";
  EXPECT_EQ(out, "reflect\t1\n" + read + read);
}

// The date and time codes print the day and the time the document is
// printed, the page-number code each page's number; no code is left.
TEST_F(ScriptHeaderFields, DateTimeAndPageCodesPrintWhatTheyStandFor) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::vector<std::string> pages;
  const std::string out = RunPrinted(
      "doc.Edit:Insert('first')\n"
      "doc.Edit:InsertPageBreak()\n"
      "doc.Edit:Insert('second')\n"
      "pd:Get()\n"
      "pd.Foot.Visible = 1\n"
      "set(pd.Foot, 'D[%D]', 'T[%T]', 'P[%P]')\n"
      "out('reflect', pd:Reflect())\n",
      pages);
  EXPECT_EQ(out, "reflect\t1\nprint\t0\n");
  ASSERT_EQ(pages.size(), 2u);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16] = {};
  ASSERT_GT(std::strftime(today, sizeof today, "%y/%m/%d", &local), 0u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string& page = pages[i];
    EXPECT_NE(page.find(std::string("D[") + today + "]"), std::string::npos) << page;
    // The time as hours and minutes of two digits each.
    const std::size_t t = page.find("T[");
    ASSERT_NE(t, std::string::npos) << page;
    const std::string time = page.substr(t + 2, 6);
    const auto digit = [&](std::size_t i) { return time.size() > i && time[i] >= '0' && time[i] <= '9'; };
    EXPECT_TRUE(digit(0) && digit(1) && time[2] == ':' && digit(3) && digit(4) && time[5] == ']') << page;
    EXPECT_NE(page.find("P[" + std::to_string(i + 1) + "]"), std::string::npos) << page;
    EXPECT_EQ(page.find('%'), std::string::npos) << page;
  }
}

// The file-name and heading codes print the name of the file the document
// was saved to and the title it was saved with, on every page, and follow
// the document to the next name it is saved under.
TEST_F(ScriptHeaderFields, FileNameAndHeadingCodesPrintTheDocumentsFileAndTitle) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::filesystem::path folder = platform::testing::ScratchFile("mavo_header_items");
  std::filesystem::create_directories(folder);
  const std::string first = (folder / "report.omd").string();
  const std::string second = (folder / "minutes.omd").string();
  std::vector<std::string> pages;
  std::string out = RunPrinted(
      "doc.Edit:Insert('first')\n"
      "doc.Edit:InsertPageBreak()\n"
      "doc.Edit:Insert('second')\n"
      "pd:Get()\n"
      "pd.Head.Visible = 1\n"
      "set(pd.Head, 'F[%F]', 'M[%M]', 'P[%P]')\n"
      "out('reflect', pd:Reflect())\n"
      "out('saved', doc:SaveAs('" + first + "', 'Monthly'))\n",
      pages);
  EXPECT_EQ(out, "reflect\t1\nsaved\t0\nprint\t0\n");
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_NE(pages[i].find("F[report.omd]M[Monthly]P[" + std::to_string(i + 1) + "]"), std::string::npos) << pages[i];
  }

  out = RunPrinted(
      "out('loaded', doc:Load('" + first + "'))\n"
      "out('saved', doc:SaveAs('" + second + "'))\n",
      pages);
  EXPECT_EQ(out, "loaded\t0\nsaved\t0\nprint\t0\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("F[minutes.omd]M[Monthly]P[1]"), std::string::npos) << pages[0];
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mavo::host
