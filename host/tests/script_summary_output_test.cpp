// What a summary gives beyond its display, as a script reaches it: the copy
// of the summary's sentences, the summary block, and a saved summary that a
// document of the summary-less format leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

class ScriptSummaryOutput : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=summary"); }
  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed = doc.Edit\n"
      "local s = doc.SummarizerInterface\n"
      "local function seven()\n"
      "  ed:Insert('東京の天気は晴れ。\\n大阪は雨。\\n東京の気温。\\n名古屋は曇り。\\n京都の天気。\\n東京の空。\\n札幌は雪。')\n"
      "end\n";
};

TEST_F(ScriptSummaryOutput, TheSummaryCopyComesOnlyWhileASummaryIsHighlighted) {
  const std::string out = Run(
      "seven()\n"
      "local result = ByRef(-5)\n"
      "out('none', ed:xovCopySummarizeContents(result) == nil, result.Value)\n"
      "s:Highlight()\n"
      "local content = ed:xovCopySummarizeContents(result)\n"
      "out('copied', content ~= nil, result.Value)\n"
      "s.Rate = 100\n"
      "s:Abstract()\n"
      "out('whole abstract', ed:xovCopySummarizeContents(result) == nil, result.Value)\n");
  EXPECT_EQ(out,
            "none\ttrue\t16852458\n"
            "copied\ttrue\t0\n"
            "whole abstract\ttrue\t16852458\n");
}

// The library's refusals as the members answer them: a text without a
// sentence, and a dictionary in the data folder the library cannot read.
TEST_F(ScriptSummaryOutput, TheLibrarysRefusalsComeBackAsTheSummarizersCodes) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "summary_data";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ovicmp.dic") << "no weight on this line\n";
  const std::string out = Run(
      "ed:Insert('   \\n  ')\n"
      "out('no sentence', s:Highlight(), s:Abstract(), s.Status)\n");
  // The library opens once, with the data folder given before the first run.
  const std::string refused = Run(
      "s.DataPath = '" + folder.string() + "'\n"
      "seven()\n"
      "out('bad dictionary', s:Highlight(), s.Status)\n");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(out, "no sentence\t16852453\t16852453\t999\n");
  EXPECT_EQ(refused, "bad dictionary\t16852452\t999\n");
}

// A caret on a line below the text: the text reaches the line first.
TEST_F(ScriptSummaryOutput, ASummaryBlockBelowTheTextExtendsTheTextToTheCaretsLine) {
  const std::string out = Run(
      "local cur = doc.Cursor\n"
      "ed:Insert('ab')\n"
      "cur.Row = 4\n"
      "out('row', cur.Row)\n"
      "out('insert', s:Insert('title'))\n"
      "out('again', s:Insert('other'))\n"
      "out('delete', s:Delete())\n"
      "out('again', s:Insert('other'))\n");
  EXPECT_EQ(out,
            "row\t4\n"
            "insert\t0\n"
            "again\t16852457\n"
            "delete\t0\n"
            "again\t0\n");
}

// The edit styles' format word 0x0800 marks a document whose "Summarizer"
// stream is not read.
bool MarkSummaryLessFormat(const std::string& path) {
  std::shared_ptr<platform::Storage> file;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::OpenCompoundFile(path, 0x12, &file)) || !file ||
      platform::Failed(file->OpenStream(u"DocumentEditStyles", 0x12, &stream)) || !stream) {
    return false;
  }
  std::vector<std::uint8_t> bytes(1 << 16);
  std::uint32_t read = 0;
  if (platform::Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read))) return false;
  bytes.resize(read);
  // The block 0x2006: its value follows the value length 2.
  const std::vector<std::uint8_t> word = {0x00, 0x02, 0x08, 0x01};
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 0x20 || bytes[i + 1] != 0x06) continue;
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(), word.begin(), word.end());
    if (at == bytes.end() || at - bytes.begin() > static_cast<std::ptrdiff_t>(i) + 12) continue;
    const auto value = static_cast<std::int64_t>(at - bytes.begin()) + 3;
    const std::uint8_t zero = 0x00;
    return platform::Succeeded(stream->Seek(value, platform::SeekOrigin::Set)) &&
           platform::Succeeded(stream->Write(&zero, 1)) && platform::Succeeded(stream->Commit()) &&
           platform::Succeeded(file->Commit());
  }
  return false;
}

TEST_F(ScriptSummaryOutput, ADocumentOfTheSummaryLessFormatLoadsWithoutItsSavedSummary) {
  const std::string path = ::testing::TempDir() + "summary_format.omd";
  const std::string saved = Run(
      "seven()\n"
      "out('highlight', s:Highlight(), s.Status)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status)\n");
  EXPECT_EQ(saved,
            "highlight\t0\t1\n"
            "saved\t0\n"
            "loaded\t0\t1\n");
  ASSERT_TRUE(MarkSummaryLessFormat(path));
  const std::string loaded = Run(
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status, doc.SummarizerInterface:GetCount(2))\n");
  EXPECT_EQ(loaded, "loaded\t0\t999\t0\n");
}

}  // namespace
}  // namespace mavo::host
