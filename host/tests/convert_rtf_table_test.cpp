// A table through `mavo convert` as a user runs it: RTF with a table into a
// document file, the document out as RTF, and that RTF read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/printed_page.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

using testing::RunMavo;
using testing::RunResult;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows and cells of an RTF text with the cells' words: "[" a row, "|" a
// cell's end, "]" the row's end.
std::string Shape(const std::string& rtf) {
  std::string out;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf.compare(i, 6, "\\trowd") == 0) out += "[";
    if (rtf.compare(i, 6, "\\cell ") == 0) out += "|";
    if (rtf.compare(i, 5, "\\row ") == 0) out += "]";
    if (rtf.compare(i, 2, " {") == 0 && i + 3 < rtf.size() && (rtf[i + 2] != '\\' || rtf[i + 3] == '\'')) {
      const std::size_t end = rtf.find('}', i + 2);
      out += rtf.substr(i + 2, end - i - 2);
    }
  }
  return out;
}

class ConvertRtfTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "tables";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  RunResult Run(const std::string& arguments) { return RunMavo(folder_.string(), "convert " + arguments); }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

TEST_F(ConvertRtfTable, ATableGoesOutAsRowsAndCellsAndComesBack) {
  const std::string box = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10";
  std::ofstream(folder_ / "in.rtf", std::ios::binary)
      << "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}"
         "\\paperw11906\\paperh16838\\margl1701\\margr1701\\f0 before\\par"
         "\\trowd" << box << "\\cellx2835" << box << "\\cellx5669" << box << "\\cellx8504"
      << "\\pard\\intbl \\'90\\'e1\\cell {\\b two}\\cell three\\cell\\row"
         "\\trowd" << box << "\\cellx2835" << box << "\\cellx5669" << box << "\\cellx8504"
      << "\\pard\\intbl x\\cell y\\cell z\\cell\\row\\pard after\\par}";
  RunResult r = Run("in.rtf doc.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = Run("doc.omd out.rtf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string out = Read(folder_ / "out.rtf");
  EXPECT_EQ(Shape(out), "[\\'90\\'e1|two|three|][x|y|z|]") << out;
  EXPECT_NE(out.find("\\b {two}"), std::string::npos) << "a cell's runs keep their look: " << out;
  EXPECT_LT(out.find(" before}"), out.find("\\trowd")) << out;
  EXPECT_GT(out.find(" after}"), out.rfind("\\row ")) << out;

  // Read back, the table is the same table.
  r = Run("out.rtf back.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = Run("back.omd again.rtf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Shape(Read(folder_ / "again.rtf")), Shape(out));
}

// A ruled line drawn along the page: the row of pixels and where it runs.
struct PageRule {
  int y = 0;
  int left = 0;
  int right = 0;  // its last dark pixel
};

// The page's ruled lines along it: runs of dark pixels longer than any word.
std::vector<PageRule> RulesAlong(const testing::PrintedPage& page) {
  std::vector<PageRule> rules;
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0, run = 0; x <= page.Width(); ++x) {
      if (x < page.Width() && page.Dark(x, y)) {
        ++run;
        continue;
      }
      // A line two pixels thick is one rule.
      if (run > 100 && (rules.empty() || rules.back().y + 1 < y)) rules.push_back({y, x - run, x - 1});
      run = 0;
    }
  }
  return rules;
}

// Whether a line down the page within three pixels of x fills the band between two rules.
bool RuleDownAt(const testing::PrintedPage& page, int x, const PageRule& top, const PageRule& bottom) {
  for (int at = x - 3; at <= x + 3; ++at) {
    bool whole = true;
    for (int y = top.y + 2; y < bottom.y && whole; ++y) whole = page.Dark(at, y);
    if (whole) return true;
  }
  return false;
}

// A table of two rows of equal cells, printed to PDF by `mavo convert` from
// RTF and from HTML: every row shows its cell edges as lines down the page,
// from the rule above it to the rule below, at the table's ends and between
// the cells.
TEST_F(ConvertRtfTable, APrintedTableShowsItsCellEdgesDownEveryRow) {
  if (!testing::HavePdfRasterizer()) GTEST_SKIP() << "no pdftoppm";
  const std::string box = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10";
  // Five characters each on the grid of the A4 page the file names (30 mm margins).
  const std::string row = "\\trowd" + box + "\\cellx1063" + box + "\\cellx2126" + box + "\\cellx3189";
  struct Case {
    const char* file;
    std::string text;
    int cells;
  } cases[] = {
      {"table.rtf",
       "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}"
       "\\paperw11906\\paperh16838\\margl1701\\margr1701\\f0 before\\par" +
           row + "\\pard\\intbl a1\\cell b1\\cell c1\\cell\\row" + row +
           "\\pard\\intbl a2\\cell b2\\cell c2\\cell\\row\\pard after\\par}",
       3},
      {"table.html",
       "<html><body><p>before</p><table border=1><tr><td>aaaaaaaaaaaa</td><td>bbbbbbbbbbbb</td></tr>"
       "<tr><td>cccccccccccc</td><td>dddddddddddd</td></tr></table><p>after</p></body></html>",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(folder_ / c.file, std::ios::binary) << c.text;
    const RunResult r = Run(std::string(c.file) + " table.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const testing::PrintedPage page(folder_ / "table.pdf");
    ASSERT_GT(page.Width(), 0);
    const std::vector<PageRule> rules = RulesAlong(page);
    ASSERT_GE(rules.size(), 3u) << "the rules above, between and below the rows";
    for (std::size_t i = 1; i < rules.size(); ++i) {
      const PageRule& top = rules[i - 1];
      const PageRule& bottom = rules[i];
      for (int k = 0; k <= c.cells; ++k) {
        const int x = top.left + k * (top.right - top.left) / c.cells;
        EXPECT_TRUE(RuleDownAt(page, x, top, bottom))
            << "edge " << k << " at x " << x << " between the rules at y " << top.y << " and " << bottom.y;
      }
    }
  }
}

// A table as wide as the text, from RTF (cells to the right margin) and from
// HTML (a cell too long for one line), printed to PDF: the table ends at the
// right margin, not past the page, and the last cell's text is printed.
TEST_F(ConvertRtfTable, ATableAsWideAsTheTextEndsAtTheRightMargin) {
  if (!testing::HavePdfRasterizer()) GTEST_SKIP() << "no pdftoppm";
  const std::string box = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10";
  // A4 with 30 mm margins: the text runs from 85 to 510 points.
  const std::string row = "\\trowd" + box + "\\cellx5000" + box + "\\cellx6500" + box + "\\cellx8504";
  struct Case {
    const char* file;
    std::string text;
  } cases[] = {
      {"wide.rtf",
       "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}"
       "\\paperw11906\\paperh16838\\margl1701\\margr1701\\f0 before\\par" +
           row + "\\pard\\intbl A\\cell B\\cell WWWW\\cell\\row\\pard after\\par}"},
      {"wide.html",
       "<html><body><p>before</p><table border=1><tr><td>alpha beta gamma delta epsilon zeta eta theta iota "
       "kappa lambda mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega</td><td>WWWW</td></tr>"
       "</table><p>after</p></body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(folder_ / c.file, std::ios::binary) << c.text;
    const RunResult r = Run(std::string(c.file) + " wide.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const testing::PrintedPage page(folder_ / "wide.pdf");
    ASSERT_GT(page.Width(), 0);
    const std::vector<PageRule> rules = RulesAlong(page);
    ASSERT_GE(rules.size(), 2u) << "the rules above and below the row";
    const PageRule& top = rules.front();
    // Within a character of the right margin, and well inside the page.
    EXPECT_GT(top.right, page.Width() * 3 / 5) << "the table spans the text";
    EXPECT_LT(top.right, page.Width() - 60) << "the table ends at the right margin";
    // The last cell's text lies in the table's right quarter; the cells' edges
    // (dark down the whole row) are no text.
    int text = 0;
    for (int x = top.right - (top.right - top.left) / 4; x < top.right - 2; ++x) {
      int dark = 0;
      for (int y = top.y + 3; y < rules[1].y - 2; ++y) dark += page.Dark(x, y) ? 1 : 0;
      if (dark < rules[1].y - top.y - 5) text += dark;
    }
    EXPECT_GT(text, 20) << "the last cell's text is printed";
  }
}

// The same from a script: an RTF table loaded into the live document, saved as
// RTF by the document's SaveAs, and that file loaded again.
class ScriptRtfTable : public testing::ScriptOutputTest {};

TEST_F(ScriptRtfTable, SaveAsRtfWritesTheTableAndLoadsItBack) {
  // The fixture's settings home holds the registration: the files go beside it.
  const std::filesystem::path folder = platform::testing::ScratchFolder() / "script_rtf_table";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string box = "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
  std::ofstream(folder / "in.rtf", std::ios::binary)
      << "{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 \\trowd" << box << "\\cellx3000" << box
      << "\\cellx6000\\pard\\intbl left\\cell right\\cell\\row}";
  const std::string in = (folder / "in.rtf").string(), out = (folder / "out.rtf").string();
  const std::string printed = Run(
      "local doc = Control.Document\n"
      "out('load', doc:Load('" + in + "', nil, 102))\n"
      "out('save', doc:SaveAs('" + out + "', nil, nil, nil, 102))\n"
      "out('again', doc:Load('" + out + "', nil, 102))\n"
      "doc.Edit:SelectAll(1, false)\n"
      "out('text', doc.Ranges:Add():GetString())\n",
      "rtf_table");
  EXPECT_EQ(printed, "load\t0\nsave\t0\nagain\t0\ntext\tleftright\n");
  EXPECT_EQ(Shape(Read(folder / "out.rtf")), "[left|right|]");
}

}  // namespace
}  // namespace mavo::host
