// `mavo convert` as a user runs it: text in, a document file, a PDF or PNGs out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/tests/run_mavo.h"
#include "platform/graphics/tests/png_header.h"
#include "platform/graphics/tests/png_ink.h"
#include "platform/com/module_loader.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunMavo;
using testing::RunResult;

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stream of a document file; empty when it is not there.
std::vector<std::uint8_t> StreamOf(const std::filesystem::path& file, std::u16string_view name) {
  constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<platform::Storage> root;
  EXPECT_EQ(platform::OpenCompoundFile(file, kRead, &root), platform::S_OK);
  std::shared_ptr<platform::Stream> s;
  if (!root || platform::Failed(root->OpenStream(name, kRead, &s))) return {};
  platform::ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), platform::S_OK);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t got = 0;
  if (!bytes.empty()) {
    EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), platform::S_OK);
  }
  return bytes;
}

class ConvertCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "convert";
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "in.txt", std::ios::binary) << "\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87\n2nd line\n";
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }
  RunResult Run(const std::string& arguments) { return RunMavo(folder_.string(), "convert " + arguments); }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

TEST_F(ConvertCommand, TextBecomesADocumentThatConvertsOnToPdfAndPng) {
  RunResult r = Run("in.txt out.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "out.omd\n");
  EXPECT_EQ(Read(folder_ / "out.omd").substr(0, 4), "\xD0\xCF\x11\xE0");

  r = Run("out.omd out.pdf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, (folder_ / "out.pdf").string() + "\n");
  EXPECT_EQ(Read(folder_ / "out.pdf").substr(0, 5), "%PDF-");
  // The PDF holds the text itself when a text extractor is at hand.
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const RunResult text = testing::RunIn(folder_.string(), "pdftotext out.pdf -");
    EXPECT_NE(text.output.find("\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87\n2nd line"), std::string::npos) << text.output;
    // The page number the text had, not its format: the document file keeps
    // the page-number text even though nothing showed the page before saving.
    // Its blanks are inter-word spaces of the page style's width, which
    // the reader may or may not show as blanks.
    std::string shown = text.output;
    std::erase(shown, ' ');
    EXPECT_NE(shown.find("-1-"), std::string::npos) << text.output;
    EXPECT_EQ(text.output.find('?'), std::string::npos) << text.output;
  }

  r = Run("in.txt page.png --pages 1");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Read(folder_ / "page.png").substr(1, 3), "PNG");
}

// Vertical lines give the text extractor one glyph or word at a time, in the
// order they were drawn: without the breaks it reads the lines in order.
TEST_F(ConvertCommand, VerticalWritingPrintsTheLinesInOrder) {
  std::ofstream(folder_ / "three.txt", std::ios::binary) << "\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87\n2nd line\n"
                                                            "\xe4\xb8\x89\xe8\xa1\x8c\n";
  const RunResult r = Run("three.txt vertical.pdf --vertical");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Read(folder_ / "vertical.pdf").substr(0, 5), "%PDF-");
  const RunResult png = Run("three.txt vertical.png --vertical --pages 1");
  ASSERT_EQ(png.exitCode, 0) << png.output;
  EXPECT_EQ(Read(folder_ / "vertical.png").substr(1, 3), "PNG");
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const RunResult text = testing::RunIn(folder_.string(), "pdftotext -raw vertical.pdf -");
  std::string joined;
  for (char c : text.output) {
    if (c != '\n' && c != ' ' && c != '\f') joined += c;
  }
  EXPECT_NE(joined.find("\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87" "2ndline" "\xe4\xb8\x89\xe8\xa1\x8c"), std::string::npos)
      << text.output;
  // Where the words stand: the first line at the right of the page, the
  // next ones to its left, each running down.
  const RunResult boxes = testing::RunIn(folder_.string(), "pdftotext -bbox vertical.pdf -");
  auto box = [&](const std::string& word, const char* edge) {
    const std::size_t at = boxes.output.find(">" + word + "</word>");
    if (at == std::string::npos) return -1.0;
    const std::size_t start = boxes.output.rfind("<word", at);
    const std::size_t value = boxes.output.find(std::string(edge) + "=\"", start) + std::string(edge).size() + 2;
    return std::atof(boxes.output.c_str() + value);
  };
  const double first = box("\xe6\x9c\x9d", "xMin"), second = box("2nd", "xMin"), third = box("\xe4\xb8\x89", "xMin");
  EXPECT_GT(first, 595.0 / 2) << boxes.output;
  EXPECT_GT(first, second);
  EXPECT_GT(second, third);
  EXPECT_LT(box("\xe6\x9c\x9d", "yMin"), box("\xe3\x81\xae", "yMin")) << "down the line";
}

// Turned vertical, the page keeps its pitches: columns stand as far apart as
// the horizontal lines did, not a face's width, so the page reads as columns.
TEST_F(ConvertCommand, VerticalColumnsStandALinePitchApart) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  // 一行目, 二行目, 三行目: three lines of one glyph each to find.
  std::ofstream(folder_ / "rows.txt", std::ios::binary) << "\xe4\xb8\x80\n\xe4\xba\x8c\n\xe4\xb8\x89\n";
  const auto edges = [&](const char* options, const char* edge) {
    const RunResult r = Run(std::string("rows.txt rows.pdf") + options);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const RunResult boxes = testing::RunIn(folder_.string(), "pdftotext -bbox rows.pdf -");
    std::vector<double> out;
    for (const char* glyph : {"\xe4\xb8\x80", "\xe4\xba\x8c", "\xe4\xb8\x89"}) {
      const std::size_t at = boxes.output.find(std::string(">") + glyph + "</word>");
      if (at == std::string::npos) return std::vector<double>{};
      const std::size_t start = boxes.output.rfind("<word", at);
      const std::size_t value = boxes.output.find(std::string(edge) + "=\"", start) + std::string(edge).size() + 2;
      out.push_back(std::atof(boxes.output.c_str() + value));
    }
    return out;
  };
  const std::vector<double> rows = edges("", "yMin");
  const std::vector<double> columns = edges(" --vertical", "xMin");
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(columns.size(), 3u);
  const double linePitch = (rows[2] - rows[0]) / 2;
  const double columnPitch = (columns[0] - columns[2]) / 2;
  // 5.92 mm is 16.8 points; a face of 3.7 mm is 10.5.
  EXPECT_NEAR(linePitch, 16.8, 0.5);
  EXPECT_NEAR(columnPitch, linePitch, 0.5) << "right to left, a line pitch apart";
}

// A line mixing Latin words with Japanese ones is drawn run after run in the
// line's order, so the text extractor reads the PDF's content back in order,
// written across or down the page.
TEST_F(ConvertCommand, MixedLinesReadBackInOrderInBothDirections) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::string first = "\xe6\x9c\x9d abc \xe3\x81\xae def \xe6\x96\x87 ghi";
  const std::string second = "\xe4\xb8\x89\xe8\xa1\x8c x \xe4\xba\x8c";
  std::ofstream(folder_ / "mixed.txt", std::ios::binary) << first << "\n" << second << "\n";
  const auto squeeze = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c != '\n' && c != ' ' && c != '\f') out += c;
    }
    return out;
  };
  const std::string want = squeeze(first + second);
  for (const char* direction : {"", " --vertical"}) {
    const RunResult r = Run(std::string("mixed.txt mixed.pdf") + direction);
    ASSERT_EQ(r.exitCode, 0) << direction << ": " << r.output;
    const RunResult text = testing::RunIn(folder_.string(), "pdftotext -raw mixed.pdf -");
    // The default page setup's page number is drawn before the text.
    EXPECT_EQ(squeeze(text.output), "-1-" + want) << direction << ": " << text.output;
  }
}

using platform::testing::PngHeaderSize;

using testing::PdfPageCount;

// A text with no character a document keeps is one empty page of the
// document's paper (A4 here: 794 x 1123 pixels at 96 an inch), not a failure.
TEST_F(ConvertCommand, AnEmptyTextPrintsOneEmptyPage) {
  std::ofstream(folder_ / "empty.txt", std::ios::binary).flush();
  std::ofstream(folder_ / "nuls.txt", std::ios::binary) << std::string(5, '\0');
  for (const char* in : {"empty.txt", "nuls.txt"}) {
    SCOPED_TRACE(in);
    RunResult r = Run(std::string(in) + " empty.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PdfPageCount(Read(folder_ / "empty.pdf")), 1);
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
      const RunResult text = testing::RunIn(folder_.string(), "pdftotext empty.pdf -");
      EXPECT_EQ(text.output.find_first_not_of("\f\n "), std::string::npos) << text.output;
    }
    r = Run(std::string(in) + " empty.png");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PngHeaderSize(Read(folder_ / "empty.png")), (std::pair{794, 1123}));
    // There is no second page to choose.
    r = Run(std::string(in) + " second.pdf --pages 2");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("may have fewer pages"), std::string::npos) << r.output;
  }
}

// --dpi sets a PNG page's pixels an inch: the paper and everything drawn on
// it grow together, so the text stands where it stood at 96 an inch.
TEST_F(ConvertCommand, APngPageAtAFinerResolutionScalesPaperAndText) {
  std::ofstream(folder_ / "lines.txt", std::ios::binary) << "\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87 first line\n"
                                                            "2nd line, a little longer than the first\n";
  ASSERT_EQ(Run("lines.txt at96.png --pages 1").exitCode, 0);
  const RunResult r = Run("lines.txt at150.png --pages 1 --dpi 150");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const platform::testing::PngInk at96 = platform::testing::ReadPngInk(folder_ / "at96.png");
  const platform::testing::PngInk at150 = platform::testing::ReadPngInk(folder_ / "at150.png");
  // A4: 210 x 297 mm.
  EXPECT_EQ(std::pair(at96.width, at96.height), (std::pair{794, 1123}));
  EXPECT_EQ(std::pair(at150.width, at150.height), (std::pair{1240, 1754}));
  ASSERT_GT(at96.pixels, 0);
  const auto scaled = [](int v) { return v * 150.0 / 96.0; };
  const struct {
    const char* edge;
    int fine, coarse;
  } edges[] = {{"left", at150.left, at96.left},
               {"top", at150.top, at96.top},
               {"right", at150.right, at96.right},
               {"bottom", at150.bottom, at96.bottom}};
  for (const auto& e : edges) EXPECT_NEAR(e.fine, scaled(e.coarse), 4.0) << e.edge;
  // The ink covers about (150 / 96)^2 = 2.4 times as many pixels; more of a
  // thin stroke's pixels pass for dark when it is finer.
  const double grown = static_cast<double>(at150.pixels) / static_cast<double>(at96.pixels);
  EXPECT_GT(grown, 2.0);
  EXPECT_LT(grown, 3.5);
}

// What the text import leaves out is named, by character, once the
// conversion is done; the rest of the text is converted as it was.
TEST_F(ConvertCommand, CharactersLeftOutOfATextAreNamed) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string codeSet;
    std::string note;  // empty: nothing is said
  } cases[] = {
      {"NULs", std::string("a\0\0b\0", 5), "", "left out: 3 x U+0000 NUL"},
      // A few strays in a longer text, which is no binary file for them.
      {"controls of two kinds", std::string(400, 'x') + "\na\x01" "b\x1b" "c\x01\n", "",
       "left out: 2 x U+0001 SOH, 1 x U+001B ESC"},
      {"a noncharacter in UTF-16", std::string("\xff\xfe" "a\0\xff\xff" "b\0", 8), "", "left out: 1 x U+FFFF"},
      {"a NUL in UTF-8 named", std::string("\xe6\x9c\x9d\0b", 5), " --code-set UTF-8", "left out: 1 x U+0000 NUL"},
      {"tab, line ends and a page break are kept", "a\tb\r\nc\fd\n", "", ""},
      // One control in a short text is a stray like any other, not a sign of
      // a binary file; DEL and the C1 controls go the same way as C0.
      {"one SOH in a short text", "ab\x01" "cd\n", "", "left out: 1 x U+0001 SOH"},
      {"DEL", "ab\x7f" "cd\x7f\n", "", "left out: 2 x U+007F DEL"},
      {"a C1 control in UTF-8", "a\xc2\x85" "b\xc2\x9f\n", " --code-set UTF-8", "left out: 1 x U+0085 NEL, 1 x U+009F APC"},
      {"Shift-JIS lead bytes are no controls", "\x83\x81\x81\x5b\x83\x8b\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder_ / "controls.txt", std::ios::binary | std::ios::trunc) << c.bytes;
    const RunResult r = Run("controls.txt controls.omd" + c.codeSet);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (c.note.empty()) {
      EXPECT_EQ(r.output, "controls.omd\n");
    } else {
      EXPECT_NE(r.output.find("controls.txt holds characters a document does not keep; " + c.note + "\n"),
                std::string::npos)
          << r.output;
    }
  }
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  std::ofstream(folder_ / "controls.txt", std::ios::binary | std::ios::trunc) << std::string("ab\0cd\0\0ef\n", 10);
  ASSERT_EQ(Run("controls.txt controls.pdf").exitCode, 0);
  EXPECT_EQ(testing::RunIn(folder_.string(), "pdftotext controls.pdf -").output.substr(0, 7), "abcdef\n");
  std::ofstream(folder_ / "controls.txt", std::ios::binary | std::ios::trunc) << "ab\x01" "cd\x7f" "ef\n";
  ASSERT_EQ(Run("controls.txt controls.pdf").exitCode, 0);
  EXPECT_EQ(testing::RunIn(folder_.string(), "pdftotext controls.pdf -").output.substr(0, 7), "abcdef\n");
}

// Every character of a text is printed: a character outside the 16-bit
// range is one character, and one the chosen face lacks comes from a face
// that has it, as text the PDF gives back, across and down the page.
TEST_F(ConvertCommand, EveryCharacterOfATextIsPrinted) {
  const std::string line =
      "\xe7\xb5\xb5\xe6\x96\x87\xe5\xad\x97\xf0\x9f\x98\x80\xe3\x80\x81\xe2\x91\xa0\xe2\x91\xa1\xe3\x80\x81"
      "\xe9\xab\x99\xe6\xa9\x8b\xe3\x80\x81\xef\xa8\x91\xe3\x80\x81\xef\xbd\xb6\xef\xbe\x80\xe3\x80\x81"
      "\xe2\x82\xac\xe3\x80\x81\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\xe3\x80\x81"
      "\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac\xe3\x80\x81\xc2\xa9\xc2\xae\xe2\x84\xa2";
  // 絵文字😀、①②、髙橋、﨑、ｶﾀ、€、한국어、Ελληνικά、©®™ in the test fonts' faces.
  std::ofstream(folder_ / "ext.txt", std::ios::binary) << line << "\n";
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  for (const char* vertical : {"", " --vertical"}) {
    SCOPED_TRACE(*vertical ? "vertical" : "horizontal");
    const RunResult r = Run(std::string("ext.txt ext.pdf") + vertical);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const RunResult text = testing::RunIn(folder_.string(), "pdftotext -raw ext.pdf -");
    std::string joined;
    for (const char c : text.output) {
      if (c != '\n' && c != ' ' && c != '\f') joined += c;
    }
    EXPECT_NE(joined.find(line), std::string::npos) << text.output;
  }
  // The emoji and the Hangul ink their cells of a PNG: a line of them
  // inks about as much as a line of kanji.
  const auto inkOf = [&](const std::string& name, const std::string& characters) {
    std::ofstream(folder_ / (name + ".txt"), std::ios::binary | std::ios::trunc) << characters << "\n";
    const RunResult r = Run(name + ".txt " + name + ".png");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return platform::testing::ReadPngInk(folder_ / (name + ".png")).pixels;
  };
  // Ideographic spaces: the page and its number without a glyph's ink.
  const std::int64_t blank = inkOf("blank", "\xe3\x80\x80\xe3\x80\x80\xe3\x80\x80\xe3\x80\x80");
  const std::int64_t kanji = inkOf("kanji", "\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97");
  for (const std::string& characters : {std::string("\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80"),
                                        std::string("\xed\x95\x9c\xea\xb5\xad\xed\x95\x9c\xea\xb5\xad")}) {
    const std::int64_t ink = inkOf("lent", characters) - blank;
    EXPECT_GT(ink, (kanji - blank) / 4) << characters;
  }
}

// Where a word of the page starts across it, in points: the first word
// whose text begins with `begins`, or -1.
double WordLeft(const std::string& boxes, const std::string& begins) {
  for (std::size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
    const std::size_t text = boxes.find('>', at);
    if (text == std::string::npos || boxes.compare(text + 1, begins.size(), begins) != 0) continue;
    const std::size_t x = boxes.find("xMin=\"", at);
    return x == std::string::npos || x > text ? -1 : std::atof(boxes.c_str() + x + 6);
  }
  return -1;
}

// A space the line breaks at is not carried to the next line's start, as
// line breaking does; a space typed at a paragraph's start stays there.
TEST_F(ConvertCommand, ASpaceAtABreakDoesNotStartTheNextLine) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\xe3\x81\x82";  // a full line of あ
  text += " \xe3\x83\xaa\xe3\x83\xb3\xe3\x82\xaf\n";  // then a space and リンク
  text += " \xe5\xad\x97\xe4\xb8\x8b\xe3\x81\x92\n";  // a space, then 字下げ
  std::ofstream(folder_ / "space.txt", std::ios::binary) << text;
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  ASSERT_EQ(Run("space.txt space.pdf").exitCode, 0);
  const std::string boxes = testing::RunIn(folder_.string(), "pdftotext -bbox space.pdf -").output;
  const double margin = WordLeft(boxes, "\xe3\x81\x82");
  const double wrapped = WordLeft(boxes, "\xe3\x83\xaa");
  const double indented = WordLeft(boxes, "\xe5\xad\x97");
  ASSERT_GT(margin, 0) << boxes;
  EXPECT_NEAR(wrapped, margin, 0.5) << "the wrapped line starts at the margin\n" << boxes;
  EXPECT_GT(indented, margin + 3) << "the typed space keeps its room\n" << boxes;
}

// A text whose last line fills its page to the end prints that page alone:
// the end mark pushed past it takes no page of its own, across or down.
TEST_F(ConvertCommand, AFullLastLinePrintsNoExtraPage) {
  const auto lines = [](int count, int length, const char* end) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += '\n';
      for (int k = 0; k < length; ++k) text += "\xe3\x81\x82";  // あ
    }
    return text + end;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* vertical;
    int pages;
  } cases[] = {
      {"40 full lines", lines(40, 40, ""), "", 1},
      {"40 full lines and a line feed", lines(40, 40, "\n"), "", 1},
      {"40 lines one short", lines(40, 39, ""), "", 1},
      {"a 41st line", lines(41, 40, ""), "", 2},
      {"a page break at the end starts the page it asks for", lines(2, 40, "\f"), "", 2},
      {"25 full columns", lines(25, 63, ""), " --vertical", 1},
      {"a 26th column", lines(26, 63, ""), " --vertical", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder_ / "full.txt", std::ios::binary | std::ios::trunc) << c.text;
    const RunResult r = Run(std::string("full.txt full.pdf") + c.vertical);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PdfPageCount(Read(folder_ / "full.pdf")), c.pages);
  }
}

// A PNG is of page 1 unless --pages chooses: a text of two pages leaves one
// file under OUT's own name.
TEST_F(ConvertCommand, APngIsOfPageOneUnlessThePagesAreChosen) {
  std::ofstream(folder_ / "long.txt", std::ios::binary) << "first\fsecond\fthird\n";
  const RunResult r = Run("long.txt long.png");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, (folder_ / "long.png").string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "long.png"));
  for (const char* page : {"long-1.png", "long-2.png", "long-3.png"}) {
    EXPECT_FALSE(std::filesystem::exists(folder_ / page)) << page;
  }
}

// An output that cannot be written is named with the reason in words and the
// control's result after it, whatever kind of file it is.
TEST_F(ConvertCommand, AnOutputThatCannotBeWrittenSaysWhy) {
  std::ofstream(folder_ / "two.txt", std::ios::binary) << std::string(3000, 'x') << "\fsecond page\n";
  struct Case {
    const char* what;
    std::string line;  // run through the shell, after the program's own settings
    std::string message;
  } cases[] = {
      {"a folder where a page goes", "two.txt pages.png --pages 1-2",
       "cannot write pages-2.png: a folder of that name is in the way (result 0x"},
      // A limit on the size a process may write fails the write as a full
      // disk does, at whatever byte it is reached.
      {"the PDF past the size allowed", "two.txt big.pdf",
       "cannot write big.pdf: the file would be larger than this process may write (result 0x"},
      {"the PNG past the size allowed", "two.txt big.png",
       "cannot write big.png: the file would be larger than this process may write (result 0x"},
      {"the document past the size allowed", "two.txt big.omd",
       "cannot write big.omd: the file would be larger than this process may write (result 0x"},
      {"the RTF past the size allowed", "two.txt big.rtf",
       "cannot write big.rtf: the file would be larger than this process may write (result 0x"},
      {"the HTML past the size allowed", "two.txt big.html",
       "cannot write big.html: the file would be larger than this process may write (result 0x"},
  };
  std::filesystem::create_directories(folder_ / "pages-2.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool limited = c.line.find("big.") != std::string::npos;
    // A write past the limit fails with its reason once the signal that
    // would end the process is ignored, as a shell's trap leaves it.
    const std::string prefix = limited ? "ulimit -f 2 && trap '' XFSZ && " : "";
    const RunResult r =
        testing::RunIn(folder_.string(), prefix + Quoted(platform::ProgramFolder() + "/mavo") + " convert " + c.line);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  for (const char* name : {"big.pdf", "big.png", "big.omd", "big.rtf", "big.html", "pages-1.png"}) {
    EXPECT_FALSE(std::filesystem::exists(folder_ / name)) << name << " is left behind";
  }
  // A folder the user may not write in. The superuser may write anywhere:
  // run as one, the command runs as the unprivileged user instead, who may
  // read the settings and the input but not write in the folder.
  using std::filesystem::perms;
  std::filesystem::create_directories(folder_ / "closed");
  std::string prefix;
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "superuser without setpriv";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.folder())) {
      std::filesystem::permissions(entry.path(), entry.is_directory() ? perms::all : perms::owner_all | perms::group_read | perms::others_read);
    }
    std::filesystem::permissions(home_.folder(), perms::all);
    std::filesystem::permissions(folder_ / "closed", perms::owner_all | perms::group_read | perms::group_exec |
                                                         perms::others_read | perms::others_exec);
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  } else {
    std::filesystem::permissions(folder_ / "closed", perms::owner_read | perms::owner_exec);
  }
  for (const char* out : {"closed/x.pdf", "closed/x.png", "closed/x.omd", "closed/x.rtf"}) {
    const RunResult r = testing::RunIn(folder_.string(), prefix + Quoted(platform::ProgramFolder() + "/mavo") +
                                                             " convert two.txt " + out);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(std::string("cannot write ") + out + ": permission denied (result 0x"), std::string::npos)
        << r.output;
  }
  std::filesystem::permissions(folder_ / "closed", perms::owner_all);
}

// A form feed in a text ends its page: the next line starts the next page.
TEST_F(ConvertCommand, AFormFeedStartsANewPage) {
  std::ofstream(folder_ / "pages.txt", std::ios::binary) << "first\fsecond\r\n\fthird\n";
  RunResult r = Run("pages.txt pages.pdf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(PdfPageCount(Read(folder_ / "pages.pdf")), 3);
  r = Run("pages.txt pages.png --pages 1-3");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(std::filesystem::exists(folder_ / ("pages-" + std::to_string(page) + ".png"))) << page;
  }
  EXPECT_EQ(Run("pages.txt past.pdf --pages 4").exitCode, 1);
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const char* words[] = {"first", "second", "third"};
  for (int page = 1; page <= 3; ++page) {
    const std::string n = std::to_string(page);
    const RunResult text = testing::RunIn(folder_.string(), "pdftotext -f " + n + " -l " + n + " pages.pdf -");
    EXPECT_EQ(text.output.substr(0, text.output.find('\n')), words[page - 1]) << text.output;
  }
}

// A document with a free line and a brace over its second and third lines.
TEST_F(ConvertCommand, ADocumentsFreeLinesAndBracesComeThroughUnchanged) {
  std::filesystem::copy_file(std::filesystem::path(mavo::TestSourceDir()) / "host/tests/data/ruled_pieces.omd",
                             folder_ / "pieces.omd");
  const RunResult r = Run("pieces.omd out.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::uint8_t> before = StreamOf(folder_ / "pieces.omd", u"DocumentTextPositionTables");
  const std::vector<std::uint8_t> after = StreamOf(folder_ / "out.omd", u"DocumentTextPositionTables");
  // The kind-1 table: kind, two entries, the constant 36.
  const std::vector<std::uint8_t> head = {0, 1, 0, 0, 0, 2, 0, 36};
  EXPECT_NE(std::search(before.begin(), before.end(), head.begin(), head.end()), before.end());
  EXPECT_EQ(after, before);
}

// A document file's boxes come through a conversion into another document
// file: the converted file loads with them and their values.
TEST_F(ConvertCommand, ADocumentsBoxesComeThroughIntoTheConvertedDocument) {
  const std::string in = (folder_ / "boxes.omd").string();
  const std::string out = (folder_ / "out.omd").string();
  {
    std::ofstream(folder_ / "make.lua") << "local doc = Control.Document\n"
                                           "local a = doc.LayoutBoxes:Add('head', 10, 10, 40, 20)\n"
                                           "a.TextMargin = 1.5\n"
                                           "doc.LayoutBoxes:Add('next', 60, 10, 30, 25)\n"
                                           "print(doc:SaveAs('" + in + "'))\n";
    std::ofstream(folder_ / "read.lua") << "local doc = Control.Document\n"
                                           "local boxes = doc.LayoutBoxes\n"
                                           "print(doc:Load('" + out + "'), boxes.Count)\n"
                                           "local a, b = boxes:Item('head'), boxes:Item('next')\n"
                                           "print(a.TextMargin, a.Width, b.HOffset, b.Height)\n";
  }
  const RunResult made = RunMavo(folder_.string(), "script " + Quoted((folder_ / "make.lua").string()));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const RunResult r = Run(Quoted(in) + " " + Quoted(out));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const RunResult read = RunMavo(folder_.string(), "script " + Quoted((folder_ / "read.lua").string()));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_NE(read.output.find("0\t2\n1.5\t40.0\t60.0\t25.0\n"), std::string::npos) << read.output;
}

// A chain of two boxes holding text and a merge field come through a
// conversion into another document file: the converted file keeps the link,
// the chain's text (read from either box), the field's index and size, and
// the body's text with the three anchors.
TEST_F(ConvertCommand, ABoxChainWithItsTextAndAMergeFieldComeThroughIntoTheConvertedDocument) {
  const std::string in = (folder_ / "chain.omd").string();
  const std::string out = (folder_ / "out.omd").string();
  const std::string text = "local function text()\n"
                           "  doc.Edit:SelectAll(1, false)\n"
                           "  local r = doc.Ranges:Add()\n"
                           "  local s = r and table.concat(r:GetString(5), '/') or '<none>'\n"
                           "  doc.Ranges:Release(2)\n"
                           "  return s\n"
                           "end\n";
  {
    std::ofstream(folder_ / "make.lua") << "local doc = Control.Document\n" + text +
                                               "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
                                               "doc.Edit:Insert('body text')\n"
                                               "local a = boxes:Add('head', 10, 10, 40, 20)\n"
                                               "local b = boxes:Add('next', 60, 10, 30, 25)\n"
                                               "local f = doc.MergeFields:Add('field', 10, 60, 40, 10)\n"
                                               "f.FieldIndex = 4\n"
                                               "a:Select(); b:Select(false)\n"
                                               "print('link', sel:Link())\n"
                                               "sel:Release()\n"
                                               "a:Activate()\n"
                                               "doc.Edit:Insert('chain words\\nsecond line')\n"
                                               "a:Deactivate()\n"
                                               "print('saved', doc:SaveAs('" + in + "'))\n";
    std::ofstream(folder_ / "read.lua") << "local doc = Control.Document\n" + text +
                                               "local boxes, fields = doc.LayoutBoxes, doc.MergeFields\n"
                                               "print('loaded', doc:Load('" + out + "'), boxes.Count, fields.Count)\n"
                                               "local a, b, f = boxes:Item('head'), boxes:Item('next'), fields:Item('field')\n"
                                               "print('chain', a.NextLink.Name, b.HeadLink.Name, b.NextLink == nil)\n"
                                               "print('field', f.FieldIndex, f.Width, f.Height)\n"
                                               "print('body', text())\n"
                                               "a:Activate()\n"
                                               "print('head', text())\n"
                                               "a:Deactivate()\n"
                                               "b:Activate()\n"
                                               "print('next', text())\n";
  }
  const RunResult made = RunMavo(folder_.string(), "script " + Quoted((folder_ / "make.lua").string()));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ASSERT_NE(made.output.find("link\t0\nsaved\t0\n"), std::string::npos) << made.output;
  const RunResult r = Run(Quoted(in) + " " + Quoted(out));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const RunResult read = RunMavo(folder_.string(), "script " + Quoted((folder_ / "read.lua").string()));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_NE(read.output.find("loaded\t0\t2\t1\n"
                             "chain\tnext\thead\ttrue\n"
                             "field\t4\t40.0\t10.0\n"
                             "body\t   body text\n"
                             "head\tchain words/second line\n"
                             "next\tchain words/second line\n"),
            std::string::npos)
      << read.output;
}

// An RTF file's footnotes are read as the document's footnotes: nothing is
// left out, so nothing more than the file written is said; a word that only
// starts like a footnote's makes no note.
TEST_F(ConvertCommand, AnRtfFilesFootnotesAreReadWithNothingLeftOut) {
  std::ofstream(folder_ / "notes.rtf", std::ios::binary)
      << "{\\rtf1\\ansi{\\fonttbl{\\f0 IPAMincho;}}\\pard Text{\\super\\chftn{\\footnote\\pard\\plain"
         "{\\super\\chftn} The note.}}.\\par\\pard More{\\footnote\\pard Another.}\\par}";
  RunResult r = Run("notes.rtf notes.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "notes.omd\n");
  EXPECT_NE(Read(folder_ / "notes.omd").find("F\0o\0o\0t\0n\0o\0t\0e\0L\0i\0n\0k\0", 0, 24), std::string::npos)
      << "the file keeps the notes' links";
  std::ofstream(folder_ / "plain.rtf", std::ios::binary)
      << "{\\rtf1\\ansi{\\fonttbl{\\f0 IPAMincho;}}\\pard No notes, \\footnotesep words aside.\\par}";
  r = Run("plain.rtf plain.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "plain.omd\n");
  EXPECT_EQ(Read(folder_ / "plain.omd").find("F\0o\0o\0t\0n\0o\0t\0e\0L\0i\0n\0k\0", 0, 24), std::string::npos);
}

// An .rtf file is read as RTF: its words give formatting, its text is kept.
TEST_F(ConvertCommand, AnRtfFileIsReadByItsWords) {
  std::ofstream(folder_ / "in.rtf", std::ios::binary)
      << "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}\\f0 Hello "
         "{\\b bold}\\par \\'93\\'fa\\'96\\'7b\\par}";
  RunResult r = Run("in.rtf out.omd");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "out.omd\n");
  EXPECT_EQ(Read(folder_ / "out.omd").substr(0, 4), "\xD0\xCF\x11\xE0");
  // And written out as RTF again: the words, not the text of the first file.
  r = Run("out.omd again.rtf");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "again.rtf\n");
  const std::string again = Read(folder_ / "again.rtf");
  EXPECT_EQ(again.rfind("{\\rtf1", 0), 0u) << again;
  EXPECT_NE(again.find(" Hello }"), std::string::npos) << again;
  EXPECT_NE(again.find("\\b bold}"), std::string::npos) << again;
  EXPECT_NE(again.find("\\'93\\'fa\\'96\\'7b"), std::string::npos) << again;
  EXPECT_EQ(again.find("fonttbl", 20), std::string::npos) << "the first file's words are not text here";
}

TEST_F(ConvertCommand, WrongArgumentsAndFilesAnswerTheirExitCodes) {
  struct Case {
    const char* what;
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"one file", "in.txt", 2, "convert takes IN and OUT"},
      {"bad pages", "in.txt x.pdf --pages 3-1", 2, "--pages takes N or N-M"},
      {"pages of a document file", "in.txt x.omd --pages 1", 2, "--pages chooses pages"},
      {"unknown option", "in.txt x.pdf --fast", 2, "unknown option --fast"},
      {"missing input", "none.txt x.pdf", 1, "none.txt: no such file"},
      {"page past the end", "in.txt x.pdf --pages 5", 1, "may have fewer pages (result 0x01010A28)"},
      {"missing output folder", "in.txt no/such/folder/x.pdf", 1, "the folder for no/such/folder/x.pdf does not exist"},
      {"folder as input", "sub x.pdf", 1, "sub is a folder, not a file"},
      {"binary input", "picture.bin x.pdf", 1, "picture.bin is not a text or document file"},
      {"damaged document", "broken.omd x.pdf", 1, "cannot load broken.omd: the file is damaged"},
      {"unknown code set", "in.txt x.pdf --code-set no-such-set", 2, "unknown code set 'no-such-set'"},
      {"unknown output kind", "in.txt x.txt", 2, "OUT must end in .omd (a document file), .rtf, .html, .pdf or .png"},
      {"pages of an rtf file", "in.txt x.rtf --pages 1", 2, "--pages chooses pages"},
      {"resolution of a pdf", "in.txt x.pdf --dpi 150", 2, "--dpi sets the resolution of a PNG"},
      {"resolution past the most", "in.txt x.png --dpi 601", 2, "--dpi takes a whole number from 24 to 600"},
      {"resolution below the least", "in.txt x.png --dpi 23", 2, "--dpi takes a whole number from 24 to 600"},
      {"resolution in words", "in.txt x.png --dpi fine", 2, "--dpi takes a whole number"},
      {"resolution without a value", "in.txt x.png --dpi", 2, "--dpi needs a value"},
  };
  std::filesystem::create_directories(folder_ / "sub");
  // A picture's first bytes: its signature, then lengths and flags in binary,
  // then compressed pixels, which hold every byte value alike.
  std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\0\0\x01\0\x08\x06\0\0\0\x5c\x72\xa8\x66", 33);
  for (int i = 0; i < 512; ++i) picture += static_cast<char>((i * 167 + 13) % 256);
  std::ofstream(folder_ / "picture.bin", std::ios::binary) << picture;
  std::ofstream(folder_ / "broken.omd", std::ios::binary) << "not a document at all\n";
  for (const Case& c : cases) {
    const RunResult r = Run(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << ": " << r.output;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x.pdf"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x.png"));
}

TEST_F(ConvertCommand, HelpAndAMissingRegistrationTellWhatToDo) {
  const RunResult help = Run("--help");
  EXPECT_EQ(help.exitCode, 0) << help.output;
  for (const char* part : {"usage: mavo convert IN OUT", "--pages N[-M]", "--code-set NAME", "EUC-JP", ".omd"}) {
    EXPECT_NE(help.output.find(part), std::string::npos) << part << ": " << help.output;
  }
  // The program's own help offers every output the command writes.
  const RunResult programHelp = RunMavo(folder_.string(), "--help");
  EXPECT_EQ(programHelp.exitCode, 0) << programHelp.output;
  for (const char* kind : {"(.omd)", "(.rtf)", "(.html)", "(.pdf)", "(.png)", "a PNG of page 1"}) {
    EXPECT_NE(programHelp.output.find(kind), std::string::npos) << kind << ": " << programHelp.output;
  }
  // A settings folder without the registrations, as after `make run`.
  const platform::TempSettingsHome empty;
  const RunResult r = Run("in.txt x.pdf");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("is not registered; run 'mavo register' first"), std::string::npos) << r.output;
  home_.Use();
}

// Code sets by their common names: each file holds 朝の文 in its own bytes.
// A document marked read-only converts like any other, and is never written
// over as an output: the command fails and the file keeps its bytes.
TEST_F(ConvertCommand, AReadOnlyDocumentConvertsButIsNotWrittenOver) {
  ASSERT_EQ(Run("in.txt doc.omd").exitCode, 0);
  const std::string before = Read(folder_ / "doc.omd");
  std::filesystem::permissions(folder_ / "doc.omd", std::filesystem::perms::owner_read);
  RunResult r = Run("doc.omd copy.omd");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Read(folder_ / "copy.omd").substr(0, 4), "\xD0\xCF\x11\xE0");
  r = Run("doc.omd page.pdf");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  r = Run("in.txt doc.omd");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write doc.omd"), std::string::npos) << r.output;
  std::filesystem::permissions(folder_ / "doc.omd", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Read(folder_ / "doc.omd"), before);
}

TEST_F(ConvertCommand, CodeSetsGoByTheirCommonNames) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  struct Case {
    const char* codeSet;
    std::string bytes;
  } cases[] = {
      {"Shift_JIS", "\x92\xa9\x82\xcc\x95\xb6\n"},
      {"cp932", "\x92\xa9\x82\xcc\x95\xb6\n"},
      {"Windows-31J", "\x92\xa9\x82\xcc\x95\xb6\n"},
      {"utf8", "\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87\n"},
      {"EUC-JP", "\xc4\xab\xa4\xce\xca\xb8\n"},
      {"UTF-16LE", std::string("\x1d\x67\x6e\x30\x87\x65\n\0", 8)},
  };
  for (const Case& c : cases) {
    std::ofstream(folder_ / "coded.txt", std::ios::binary | std::ios::trunc) << c.bytes;
    const RunResult r = Run("coded.txt coded.pdf --code-set " + std::string(c.codeSet));
    ASSERT_EQ(r.exitCode, 0) << c.codeSet << ": " << r.output;
    const RunResult text = testing::RunIn(folder_.string(), "pdftotext coded.pdf -");
    EXPECT_NE(text.output.find("\xe6\x9c\x9d\xe3\x81\xae\xe6\x96\x87"), std::string::npos)
        << c.codeSet << ": " << text.output;
  }
}

}  // namespace
}  // namespace mavo::host
