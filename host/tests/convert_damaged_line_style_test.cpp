// Documents whose line style a damage pushed far past anything a page holds:
// a character size near the 32-bit limit (which widens the grid's pitch
// ratio and the line spacing with it), a tab interval longer than any paper.
// They open, lay out and print as a user does, with the largest sound value
// in place of the damaged one, and every sound value lays out as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "tests/support/test_source_dir.h"

namespace mavo::host {
namespace {

using testing::Quoted;
using testing::RunResult;
using Bytes = std::vector<std::uint8_t>;

std::string DamagedLineStyleData(const char* name) {
  return mavo::TestSourceDir() + "/host/tests/data/damaged/" + name;
}

// The document the fault was found with: its document character size (the
// first field of the character group of its view styles) reads 0x687A0172.
constexpr char kFoundDocument[] = "view-style-char-size-huge.omd";
const Bytes kCharacterGroup = {0x10, 0x06, 0x00, 0x14, 0x1F, 0x68, 0x7A, 0x01, 0x72};
constexpr std::size_t kCharSizeAt = 5;
// The size it had before the damage: 3.7 mm.
constexpr std::uint32_t kSoundCharSize = 0x172;
// Its paragraph group: the line pitch 600, then the tab interval of 8 characters.
const Bytes kParagraphGroup = {0x10, 0x0B, 0x00, 0x09, 0x02, 0x02, 0x58, 0x00, 0x04, 0x00, 0x00, 0x00, 0x08};
constexpr std::size_t kTabIntervalAt = 9;
// The paper of the page style of the sweep's sound document: 215.9 by 279.4 mm.
const Bytes kPaperSize = {0x00, 0x00, 0x54, 0x56, 0x00, 0x00, 0x6D, 0x24};
// Its page style's lines per page (38) and the document's (39), each with
// the bytes after it up to a whole word.
const Bytes kPageStyleLines = {0x40, 0x08, 0x00, 0x04, 0x03, 0x01, 0x00, 0x26, 0x31, 0x06};
constexpr std::size_t kPageStyleLinesAt = 6;
const Bytes kDocumentLines = {0x10, 0x0D, 0x00, 0x03, 0x02, 0x00, 0x27, 0x31, 0x06};
constexpr std::size_t kDocumentLinesAt = 5;
// The unset count, as the damage the sweep found left it in the page style
// (the word written over the count and the two bytes after it).
constexpr std::uint32_t kUnsetPageLines = 0x80000000;
constexpr std::uint32_t kUnsetDocumentLines = 0x80003106;

class ConvertDamagedLineStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovmavo.so"), platform::S_OK);
    folder_ = std::filesystem::path(home_.folder()) / "in";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { platform::FreeUnusedLibraries(); }

  struct Word {
    const Bytes& group;
    std::size_t at;
    std::uint32_t value;
    // The stream the group stands in; none: the one the copy names.
    const char16_t* stream = nullptr;
  };
  // A copy of a document with, for each word, the big-endian word at `at`
  // bytes into the one place its group stands in its stream set to its
  // value. Each copy has a folder of its own and the same name.
  std::string WithWords(const std::string& name, const std::vector<Word>& words,
                        const char* source = kFoundDocument, const char16_t* streamName = u"DocumentViewStyles") {
    std::filesystem::create_directories(folder_ / name);
    const std::filesystem::path file = folder_ / name / "damaged.omd";
    std::filesystem::copy_file(DamagedLineStyleData(source), file, std::filesystem::copy_options::overwrite_existing);
    constexpr std::uint32_t kWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    std::shared_ptr<platform::Storage> root;
    EXPECT_EQ(platform::OpenCompoundFile(file, kWrite, &root), platform::S_OK);
    if (!root) return file.string();
    std::vector<std::u16string> streams;
    for (const Word& w : words) {
      const std::u16string s = w.stream ? w.stream : streamName;
      if (std::find(streams.begin(), streams.end(), s) == streams.end()) streams.push_back(s);
    }
    for (const std::u16string& s : streams) {
      std::vector<Word> own;
      for (const Word& w : words) {
        if ((w.stream ? w.stream : streamName) == s) own.push_back(w);
      }
      if (!OverwriteWords(*root, s.c_str(), own)) return file.string();
    }
    EXPECT_EQ(root->Commit(), platform::S_OK);
    return file.string();
  }
  bool OverwriteWords(platform::Storage& root, const char16_t* streamName, const std::vector<Word>& words) {
    constexpr std::uint32_t kWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    std::shared_ptr<platform::Stream> stream;
    EXPECT_EQ(root.OpenStream(streamName, kWrite, &stream), platform::S_OK);
    if (!stream) return false;
    platform::ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
    Bytes bytes(static_cast<std::size_t>(stat.size));
    std::uint32_t got = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), platform::S_OK);
    std::vector<std::size_t> places;
    for (const Word& w : words) {
      const auto found = std::search(bytes.begin(), bytes.end(), w.group.begin(), w.group.end());
      EXPECT_NE(found, bytes.end()) << "the group stands in the stream";
      if (found == bytes.end()) return false;
      EXPECT_EQ(std::search(found + 1, bytes.end(), w.group.begin(), w.group.end()), bytes.end()) << "only once";
      places.push_back(static_cast<std::size_t>(found - bytes.begin()) + w.at);
    }
    for (std::size_t n = 0; n < words.size(); ++n) {
      for (int i = 0; i < 4; ++i) bytes[places[n] + i] = static_cast<std::uint8_t>(words[n].value >> (24 - 8 * i));
    }
    EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    EXPECT_EQ(stream->Commit(), platform::S_OK);
    return true;
  }
  std::string WithCharSize(std::uint32_t size) {
    return WithWords("size-" + std::to_string(size), {{kCharacterGroup, kCharSizeAt, size}});
  }
  // The found document with its sound character size back and a tab interval.
  std::string WithTabInterval(std::uint32_t interval) {
    return WithWords("tab-" + std::to_string(interval),
                     {{kCharacterGroup, kCharSizeAt, kSoundCharSize}, {kParagraphGroup, kTabIntervalAt, interval}});
  }

  // The sound document of the damaged-document sweep with its page style's
  // paper width and height.
  std::string WithPaper(std::uint32_t width, std::uint32_t height) {
    return WithWords("paper-" + std::to_string(width) + "-" + std::to_string(height),
                     {{kPaperSize, 0, width}, {kPaperSize, 4, height}}, "sound-rich.omd", u"PageLayoutStyle");
  }

  // The sound document of the sweep with its page style's and its
  // document's words of the lines per page.
  std::string WithLines(const std::string& name, std::uint32_t page, std::uint32_t document = 0x00273106) {
    return WithWords("lines-" + name,
                     {{kPageStyleLines, kPageStyleLinesAt, page},
                      {kDocumentLines, kDocumentLinesAt, document, u"DocumentViewStyles"}},
                     "sound-rich.omd", u"PageLayoutStyle");
  }

  // The PDF of the document's pages, less the moment it was written; empty
  // when the conversion fails.
  std::string Printed(const std::string& in, bool vertical = false) {
    const std::string out = (folder_ / "printed.pdf").string();
    std::filesystem::remove(out);
    const RunResult r = testing::RunIn(folder_.string(), "timeout 60 " + Quoted(platform::ProgramFolder() + "/mavo") +
                                                             " convert " + Quoted(in) + " " + Quoted(out) +
                                                             (vertical ? " --vertical" : ""));
    EXPECT_EQ(r.exitCode, 0) << in << ": " << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    std::string pdf = testing::ReadWhole(out);
    EXPECT_GE(testing::PdfPageCount(pdf), 1) << in;
    const std::size_t date = pdf.find("/CreationDate");
    if (date != std::string::npos) pdf.erase(date, pdf.find('\n', date) - date);
    return pdf;
  }

  // What lay_out.lua prints of the document opened as a user opens it: the
  // load's answer, then the page, row and column of the text's end and start.
  std::string LaidOut(const std::string& in) {
    const RunResult r = testing::RunIn(folder_.string(), "FILE=" + Quoted(in) + " timeout 60 " +
                                                             Quoted(platform::ProgramFolder() + "/mavo") + " script " +
                                                             Quoted(DamagedLineStyleData("lay_out.lua")));
    EXPECT_EQ(r.exitCode, 0) << in << ": " << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    return r.output;
  }

  platform::TempSettingsHome home_;
  std::filesystem::path folder_;
};

// The document the fuzzer found opens and prints as the same document with
// the largest size a character can have; the sound size prints otherwise.
TEST_F(ConvertDamagedLineStyle, TheFoundDocumentPrintsWithTheLargestCharacterSize) {
  const std::string found = DamagedLineStyleData(kFoundDocument);
  const std::string opened = LaidOut(found);
  EXPECT_EQ(opened.rfind("load 0x00000000\n", 0), 0u) << opened;
  EXPECT_NE(opened.find("top 1 1 1"), std::string::npos) << opened;
  EXPECT_EQ(opened, LaidOut(WithCharSize(0xFFFF)));
  const std::string printed = Printed(found);
  EXPECT_EQ(printed, Printed(WithCharSize(0xFFFF)));
  EXPECT_NE(printed, Printed(WithCharSize(kSoundCharSize))) << "the size the document had before the damage";
}

// Sizes past 16 bits lay out as the largest, negative ones as none, on a
// horizontal and on a vertical page; sizes a character can have keep their
// own layout.
TEST_F(ConvertDamagedLineStyle, ACharacterSizePastTheLargestLaysOutAsTheLargest) {
  struct Case {
    std::uint32_t size;
    std::uint32_t as;
  } cases[] = {
      {0x00010000, 0xFFFF}, {0x7FFFFFFE, 0xFFFF}, {0x687A0172, 0xFFFF}, {0x80000000, 0}, {0xFFFFFFFF, 0},
  };
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    const std::string largest = Printed(WithCharSize(0xFFFF), vertical);
    const std::string none = Printed(WithCharSize(0), vertical);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.size);
      const std::string damaged = WithCharSize(c.size);
      EXPECT_EQ(Printed(damaged, vertical), c.as == 0 ? none : largest);
      EXPECT_EQ(LaidOut(damaged), LaidOut(WithCharSize(c.as)));
    }
    EXPECT_NE(Printed(WithCharSize(0x8000), vertical), largest) << "half the largest size is a size of its own";
    EXPECT_NE(Printed(WithCharSize(0x172), vertical), none);
  }
}

// A default tab interval longer than any paper (in characters of the grid)
// is a tab stop past the line's end, as one of 100 characters is; the
// ruler that shows the stops and the lines that draw the tab stay in range.
TEST_F(ConvertDamagedLineStyle, ATabIntervalPastAnyPaperIsAStopPastTheLine) {
  const std::string past = WithTabInterval(100);
  const std::string pastPrinted = Printed(past);
  const std::string pastLaidOut = LaidOut(past);
  EXPECT_NE(pastLaidOut, LaidOut(WithTabInterval(8))) << "a tab of 8 characters stops within the line";
  for (const std::uint32_t interval : {0x00010000u, 0x7FFFFFF0u, 0x7FFFFFFFu}) {
    SCOPED_TRACE(interval);
    const std::string damaged = WithTabInterval(interval);
    EXPECT_EQ(LaidOut(damaged), pastLaidOut);
    EXPECT_EQ(Printed(damaged), pastPrinted);
  }
}

// A page style's paper wider than any paper is laid out and printed on the
// longest paper (10 m across); a sound one keeps its own size.
TEST_F(ConvertDamagedLineStyle, APaperWiderThanAnyPaperPrintsOnTheLongest) {
  for (const std::uint32_t damaged : {0x7FFFFFF0u, 0x7FFFFFFEu, 0x01000000u}) {
    SCOPED_TRACE(damaged);
    const std::string file = WithPaper(damaged, 27940);
    EXPECT_NE(Printed(file).find("/MediaBox [ 0 0 28346.25 792 ]"), std::string::npos) << "10 m across";
    EXPECT_EQ(LaidOut(file).rfind("load 0x00000000\nend ", 0), 0u);
  }
  EXPECT_NE(Printed(WithPaper(21590, 27940)).find("/MediaBox [ 0 0 612 792 ]"), std::string::npos) << "letter";
  EXPECT_NE(Printed(WithPaper(900000, 27940)).find("/MediaBox [ 0 0 25512 792 ]"), std::string::npos)
      << "9 m is a paper of its own";
}

// A paper taller than any paper is laid out and printed on the longest paper
// (10 m down), on a horizontal and on a vertical page: the lines the page
// holds are counted on that page, not on the damaged height.
TEST_F(ConvertDamagedLineStyle, APaperTallerThanAnyPaperPrintsOnTheLongest) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    for (const std::uint32_t damaged : {0x7FFFFFF0u, 0x7FFFFFFEu, 0x01000000u}) {
      SCOPED_TRACE(damaged);
      const std::string file = WithPaper(21590, damaged);
      EXPECT_NE(Printed(file, vertical).find("/MediaBox [ 0 0 612 28346.25 ]"), std::string::npos) << "10 m down";
      EXPECT_EQ(LaidOut(file).rfind("load 0x00000000\nend ", 0), 0u);
    }
    EXPECT_NE(Printed(WithPaper(21590, 900000), vertical).find("/MediaBox [ 0 0 612 25512 ]"), std::string::npos)
        << "9 m is a paper of its own";
  }
}

// The page of the text's end in what lay_out.lua printed; 0 when it printed none.
int EndPage(const std::string& laidOut) {
  const std::size_t at = laidOut.find("\nend ");
  return at == std::string::npos ? 0 : std::atoi(laidOut.c_str() + at + 5);
}

// A count of lines per page a damage left unset in the page style counts the
// document's lines, as a page style that gives the document's count does.
// Unset in the document as well, the pages still take every line of the text,
// one a page: as many pages come out as the text's end reaches (the empty
// page a last full page opens for the end aside), on a horizontal and on a
// vertical page.
TEST_F(ConvertDamagedLineStyle, AnUnsetCountOfLinesPerPageStillPlacesEveryLine) {
  const std::string asDocument = WithLines("as-document", 0x00273106);
  const std::string sound = LaidOut(asDocument);
  ASSERT_EQ(EndPage(sound), 2) << sound;
  const std::string pageStyle = WithLines("page-style", kUnsetPageLines);
  EXPECT_EQ(LaidOut(pageStyle), sound);
  EXPECT_EQ(Printed(pageStyle), Printed(asDocument));
  const std::string both = WithLines("both", kUnsetPageLines, kUnsetDocumentLines);
  const std::string bothLaidOut = LaidOut(both);
  const int bothEnd = EndPage(bothLaidOut);
  // The text has 28 lines.
  EXPECT_EQ(bothEnd, 28) << bothLaidOut;
  const int pages = testing::PdfPageCount(Printed(both));
  EXPECT_TRUE(pages == bothEnd || pages == bothEnd - 1) << pages;
  // Turned, the page counts its own lines; none stays without a line.
  for (const std::string& damaged : {pageStyle, both}) {
    const int turned = testing::PdfPageCount(Printed(damaged, true));
    EXPECT_GE(turned, 1) << damaged;
    EXPECT_LE(turned, 28) << damaged;
  }
}

// A paper side a damaged page style gives no length (a negative one, nothing
// or the unset value) is laid out and printed as the default paper's side,
// 210 mm across or 297 mm down, as a document that gives that length is; the
// other side keeps its own.
TEST_F(ConvertDamagedLineStyle, APaperSideWithoutALengthPrintsAsTheDefaultPapers) {
  struct Case {
    std::uint32_t width, height;
    std::uint32_t asWidth, asHeight;
  } cases[] = {
      {0xFFFFAC00, 27940, 21000, 27940},
      {21590, 0xFFFF0000, 21590, 29700},
      {0xFFFFFFFF, 0xFFFFFFFF, 21000, 29700},
      {0, 27940, 21000, 27940},
      {21590, 0x80000000, 21590, 29700},
  };
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
      const std::string damaged = WithPaper(c.width, c.height);
      const std::string sound = WithPaper(c.asWidth, c.asHeight);
      const std::string printed = Printed(damaged, vertical);
      EXPECT_EQ(printed, Printed(sound, vertical));
      EXPECT_EQ(testing::PdfPageCount(printed), 2);
      if (!vertical) {
        EXPECT_EQ(LaidOut(damaged), LaidOut(sound));
      }
    }
  }
  EXPECT_NE(Printed(WithPaper(0xFFFFAC00, 27940)).find("/MediaBox [ 0 0 595.5 792 ]"), std::string::npos);
}

}  // namespace
}  // namespace mavo::host
