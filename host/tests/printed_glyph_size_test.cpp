// Printed characters are as large as the text says: a document converted to
// PDF by `mavo convert` shows each word at its character size, whether the
// text came from RTF with font faces of its own or from a plain text file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::host {
namespace {

using testing::RunMavo;
using testing::RunResult;

struct PrintedWord {
  std::string text;
  double height = 0;  // points
};

// The words of a PDF with their boxes' heights, as pdftotext reads them.
std::vector<PrintedWord> WordsOf(const std::filesystem::path& pdf) {
  const std::string out = pdf.string() + ".html";
  std::vector<PrintedWord> words;
  if (std::system(("pdftotext -bbox '" + pdf.string() + "' '" + out + "'").c_str()) != 0) return words;
  std::ifstream in(out, std::ios::binary);
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(out);
  // <word xMin=".." yMin=".." xMax=".." yMax="..">text</word>
  const auto number = [&html](std::size_t from, const char* key) {
    const std::size_t at = html.find(key, from);
    return at == std::string::npos ? 0.0 : std::atof(html.c_str() + at + std::char_traits<char>::length(key));
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t open = html.find('>', at);
    const std::size_t close = html.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    words.push_back({html.substr(open + 1, close - open - 1), number(at, "yMax=\"") - number(at, "yMin=\"")});
  }
  return words;
}

class PrintedGlyphSize : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "glyphs";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  RunResult Run(const std::string& arguments) { return RunMavo(folder_.string(), "convert " + arguments); }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

// A face named by the RTF font table has no height of its own: the words
// still print at their size (they printed under a point high), and a size
// the text sets is the size printed, in RTF as in a document read back.
TEST_F(PrintedGlyphSize, WordsPrintAtTheSizeOfTheirCharacters) {
  struct Case {
    const char* name;
    std::string content;
    double points;
  } cases[] = {
      {"plain.txt", "alpha\nbeta\n", 10.5},
      {"mincho.rtf",
       "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}\\f0\\fs24 alpha\\par beta\\par}", 12},
      {"times.rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0\\fs40 alpha\\par beta\\par}", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder_ / c.name, std::ios::binary) << c.content;
    const std::string pdf = std::string(c.name) + ".pdf";
    RunResult r = Run(std::string(c.name) + " " + pdf);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<PrintedWord> words = WordsOf(folder_ / pdf);
    // Through a saved document the sizes stay.
    const std::string omd = std::string(c.name) + ".omd";
    r = Run(std::string(c.name) + " " + omd);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = Run(omd + " again.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const std::vector<PrintedWord>& printed : {words, WordsOf(folder_ / "again.pdf")}) {
      std::vector<std::string> found;
      for (const PrintedWord& w : printed) {
        if (w.text != "alpha" && w.text != "beta") continue;
        found.push_back(w.text);
        EXPECT_NEAR(w.height, c.points, 0.5) << w.text;
      }
      EXPECT_EQ(found, (std::vector<std::string>{"alpha", "beta"}));
    }
  }
}

}  // namespace
}  // namespace mavo::host
