// A user's documents through RTF whole: a long manual saved as RTF and read
// back, symbols under a Latin font, a page break after a table, the paper a
// file names without a section of its own, and the looks of Japanese runs
// written the way office programs write them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "host/tests/printed_page.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

using testing::kTextOf;
using testing::RunMavo;
using testing::RunResult;

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class ScriptRtfWhole : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local dir = '" + Folder() + "'\n" + kTextOf + script, "=rtf whole");
  }
  std::filesystem::path At(const char* name) const { return std::filesystem::path(Folder()) / name; }
};

// A manual of 40,000 units, past the one-chunk text of the file, saved as
// RTF and read again: every line comes back.
TEST_F(ScriptRtfWhole, ATextOfFortyThousandUnitsSavesAsRtfAndComesBackWhole) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local lines = {}\n"
      "for i = 1, 400 do lines[i] = string.format('%03d', i) .. string.rep('字', 60) .. string.rep('a', 36) end\n"
      "doc.Edit:Insert(table.concat(lines, '\\n'))\n"
      "local before = text()\n"
      "out('units', utf8.len(before))\n"
      "out('omd', doc:SaveAs(dir .. '/long.omd'), doc:Load(dir .. '/long.omd'), text() == before)\n"
      "out('rtf', doc:SaveAs(dir .. '/long.rtf', nil, nil, nil, 102))\n"
      "out('load', doc:Load(dir .. '/long.rtf', nil, 102))\n"
      "local after = text()\n"
      "out('same', after == before, utf8.len(after))\n");
  EXPECT_EQ(out,
            "units\t39999\n"
            "omd\t0\t0\ttrue\n"
            "rtf\t0\n"
            "load\t0\n"
            "same\ttrue\t39999\n");
  const std::string rtf = ReadFile(At("long.rtf"));
  EXPECT_NE(rtf.find("400"), std::string::npos);
  EXPECT_NE(rtf.find(std::string(36, 'a')), std::string::npos);
}

// The office suite, where one is installed, reads the long RTF whole too.
TEST_F(ScriptRtfWhole, TheOfficeSuiteReadsTheLongRtfWhole) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "no office suite (soffice) installed";
  static_cast<void>(Run(
      "local doc = Control.Document\n"
      "local lines = {}\n"
      "for i = 1, 400 do lines[i] = string.format('L%03d', i) .. string.rep('x', 96) end\n"
      "doc.Edit:Insert(table.concat(lines, '\\n'))\n"
      "out('rtf', doc:SaveAs(dir .. '/suite.rtf', nil, nil, nil, 102))\n"));
  const RunResult r = testing::RunIn(Folder(), "soffice --headless --convert-to txt:Text suite.rtf >/dev/null 2>&1");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string text = ReadFile(At("suite.txt"));
  EXPECT_NE(text.find("L001"), std::string::npos);
  EXPECT_NE(text.find("L400" + std::string(96, 'x')), std::string::npos);
}

// Symbols a Latin font shows: never code-page bytes in a run whose font is
// not of the Japanese character set (a reader takes them through that
// font's set); they come back as they were.
TEST_F(ScriptRtfWhole, SymbolsUnderALatinFontGoAsUnicodeAndComeBack) {
  const std::string line = "° ± × ÷ § ¶ ¨ ´ µ · é ü ß © ® と 漢字";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "doc.Edit:Insert('" + line + "\\n' .. string.rep('° ± × ÷ ', 2000))\n"
      "local before = text()\n"
      "out('rtf', doc:SaveAs(dir .. '/symbols.rtf', nil, nil, nil, 102))\n"
      "out('load', doc:Load(dir .. '/symbols.rtf', nil, 102))\n"
      "out('same', text() == before)\n");
  EXPECT_EQ(out, "rtf\t0\nload\t0\nsame\ttrue\n");
  const std::string rtf = ReadFile(At("symbols.rtf"));
  // The font table: which font numbers are of character set 128.
  std::map<std::string, bool> japanese;
  const std::regex font(R"(\{\\f(\d+)[^;]*\\fcharset(\d+))");
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), font); it != std::sregex_iterator(); ++it) {
    japanese[(*it)[1]] = (*it)[2] == "128";
  }
  ASSERT_FALSE(japanese.empty());
  // Every run: its font, then its text up to the group's end.
  const std::regex run(R"(\{\\plain\\f(\d+)[^ ]* ([^}]*)\})");
  int latinRuns = 0;
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), run); it != std::sregex_iterator(); ++it) {
    if (japanese[(*it)[1]]) continue;
    ++latinRuns;
    EXPECT_EQ((*it)[2].str().find("\\'"), std::string::npos) << (*it)[0];
  }
  EXPECT_GT(latinRuns, 0);
  EXPECT_NE(rtf.find("\\u176?"), std::string::npos);
  EXPECT_NE(rtf.find("\\u247?"), std::string::npos);
}

// A page break right after a table row goes on the next paragraph as
// \pagebb, which every reader keeps; read again it still starts a page.
TEST_F(ScriptRtfWhole, APageBreakAfterATableIsKeptByTheNextParagraph) {
  WriteFile(At("table.rtf"),
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 Mincho;}}\\paperw11906\\paperh16838\\sectd\\pard\n"
            "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a1\\cell b1\\cell\\row\n"
            "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a2\\cell b2\\cell\\row\n"
            "\\pard\\page after\\par last\\par}");
  const std::string pages =
      "local function pages()\n"
      "  local cur, n = Control.Document.Cursor, 0\n"
      "  for p = 1, 9 do cur.Page = p; if cur.Page ~= p then break end; n = p end\n"
      "  return n\n"
      "end\n";
  const std::string out = Run(pages +
      "local doc = Control.Document\n"
      "out('load', doc:Load(dir .. '/table.rtf', nil, 102), pages())\n"
      "out('rtf', doc:SaveAs(dir .. '/again.rtf', nil, nil, nil, 102))\n"
      "out('again', doc:Load(dir .. '/again.rtf', nil, 102), pages())\n"
      "local t = text()\n"
      "out('texts', t:find('a2', 1, true) ~= nil, t:find('after', 1, true) ~= nil, t:find('last', 1, true) ~= nil)\n");
  EXPECT_EQ(out, "load\t0\t2\nrtf\t0\nagain\t0\t2\ntexts\ttrue\ttrue\ttrue\n");
  const std::string rtf = ReadFile(At("again.rtf"));
  const std::size_t row = rtf.rfind("\\row ");
  ASSERT_NE(row, std::string::npos);
  const std::size_t after = rtf.find("after", row);
  ASSERT_NE(after, std::string::npos);
  const std::string between = rtf.substr(row, after - row);
  EXPECT_NE(between.find("\\pagebb"), std::string::npos) << between;
  EXPECT_EQ(between.find("\\page\r"), std::string::npos) << between;
  EXPECT_EQ(between.find("\\page "), std::string::npos) << between;
}

// The paper of a file that gives it only as document properties, as most
// writers do: the printed page has that size (points of the PDF).
TEST_F(ScriptRtfWhole, AFileWithoutASectionOfItsOwnPrintsOnItsDocumentsPaper) {
  if (!testing::HavePdfRasterizer()) GTEST_SKIP() << "pdftoppm is not installed";
  struct Case {
    const char* name;
    int width, height;  // twips
    const char* extra;
    int points[2];
  };
  const Case cases[] = {
      {"a4", 11906, 16838, "", {595, 842}},
      {"a4land", 16838, 11906, "\\landscape", {842, 595}},
      {"b5", 10318, 14570, "", {516, 728}},
      {"a3", 16838, 23811, "", {842, 1191}},
      {"letter", 12240, 15840, "", {612, 792}},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("paper_") + c.name;
    WriteFile(At((name + ".rtf").c_str()), "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\paperw" + std::to_string(c.width) +
                                               "\\paperh" + std::to_string(c.height) + c.extra + "\\f0 x\\par}");
    const RunResult r = RunMavo(Folder(), "convert " + name + ".rtf " + name + ".pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const testing::PrintedPage page(At((name + ".pdf").c_str()));
    EXPECT_NEAR(page.Width(), c.points[0], 1) << c.name;
    EXPECT_NEAR(page.Height(), c.points[1], 1) << c.name;
  }
}

// Bold, italic and size of Japanese runs given as associated properties
// under \dbch, as office programs write them; a run that says \loch keeps
// its own looks.
TEST_F(ScriptRtfWhole, TheLooksOfDoubleByteRunsComeFromTheirAssociatedProperties) {
  WriteFile(At("assoc.rtf"),
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 Mincho;}{\\f1\\fcharset0 Times;}}\\sectd\\pard\n"
            "{\\f0\\fs21\\dbch\\ab\\afs28 \\'91\\'be\\'8e\\'9a}"
            "{\\f0\\fs21\\dbch\\ai\\afs21 \\'8e\\'ce\\'91\\'cc}"
            "{\\f1\\fs21\\loch\\ab\\afs28 ab}"
            "{\\f0\\fs21\\dbch \\'95\\'81\\'92\\'ca}\\par}");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "out('load', doc:Load(dir .. '/assoc.rtf', nil, 102), text())\n"
      "out('rtf', doc:SaveAs(dir .. '/assoc_out.rtf', nil, nil, nil, 102))\n");
  ASSERT_EQ(out, "load\t0\t太字斜体ab普通\nrtf\t0\n");
  // Each run of the saved file: its looks (bold, italic, size) and its text.
  const std::string rtf = ReadFile(At("assoc_out.rtf"));
  const std::regex run(R"(\{\\plain((?:\\[a-z]+-?\d*)*) ([^}]*)\})");
  std::string looks;
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), run); it != std::sregex_iterator(); ++it) {
    const std::string words = (*it)[1].str() + "\\";
    std::string seen = (*it)[2].str() + ":";
    if (words.find("\\b\\") != std::string::npos) seen += "b";
    if (words.find("\\i\\") != std::string::npos) seen += "i";
    std::smatch size;
    if (std::regex_search(words, size, std::regex(R"(\\fs(\d+))"))) seen += size[1].str();
    looks += seen + " ";
  }
  EXPECT_EQ(looks, "\\'91\\'be\\'8e\\'9a:b28 \\'8e\\'ce\\'91\\'cc:i21 ab:21 \\'95\\'81\\'92\\'ca:21 ") << rtf;
}

}  // namespace
}  // namespace mavo::host
