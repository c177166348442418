// Summarizing and the select list as a script reaches them: the document's
// SummarizerInterface and its members by name, the select-list members, a
// saved document opened again, the summary copy and the summary block.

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
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// In the tests below, Status reads 999 while the document has had no summary, 1 after Highlight, 2
// after Abstract and 0 once a summary has been taken off. A refused call answers a nonzero code
// and 0 means done, so most expectations pair a code with the state read right after it.
class ScriptSummarizer : public testing::ScriptOutputTest {
 protected:
  // The helpers and the script are joined into one piece of Lua, since doc, ed, s, seven and text
  // are locals and would not be visible from a separately run piece. The qualified call reaches
  // the base class; a plain Run here would call itself.
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(std::string(kHelpers) + script, "=summary"); }
  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed = doc.Edit\n"
      "local s = doc.SummarizerInterface\n"
      "local function seven()\n"
      "  ed:Insert('東京の天気は晴れ。\\n大阪は雨。\\n東京の気温。\\n名古屋は曇り。\\n京都の天気。\\n東京の空。\\n札幌は雪。')\n"
      "end\n"
      // The text from its start to its end: its paragraphs joined by '/'.
      "local function text()\n"
      "  ed:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local t = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
      "  doc.Ranges:Release(2)\n"
      "  return t\n"
      "end\n";
};

TEST_F(ScriptSummarizer, SettingsKeepWhatTheyAreGivenInTheirOwnWay) {
  const std::string out = Run(
      "local function lang(v) s.Language = v; return s.Language end\n"
      "out('language', lang(0), lang(4), lang(-1), lang(2), lang(1))\n"
      "local function path(v) s.DataPath = v; return '[' .. s.DataPath .. ']' end\n"
      "out('path', path('a\\\\'), path('\\\\'), path('a\\\\\\\\'), path('b'))\n"
      "out('fresh', s.Status, s.Rate, s.RateUnit, s:GetCount(2), s.StatusEnable)\n"
      "s.Status = 5\n"
      "out('status', s.Status)\n"
      "s:SetCharacterColor(2, 255)\n"
      "s:SetCharacterColor(4, 99)\n"
      "out('colour', s:GetCharacterColor(2), s:GetCharacterColor(4), s:GetCharacterColor(1), s:GetPatternColor(3))\n"
      "out('executable', s:IsExecutable(), s:IsExecutable(2))\n");
  EXPECT_EQ(out,
            "language\t3\t3\t3\t2\t1\n"
            "path\t[a]\t[]\t[a\\]\t[b]\n"
            "fresh\t999\t0\t1\t0\t1\n"
            "status\t999\n"
            "colour\t255\t0\t0\t65535\n"
            "executable\t0\t16842753\n");
}

TEST_F(ScriptSummarizer, AHighlightAndAnAbstractShowTheRateOfTheSentences) {
  // The steps build on each other: the first Highlight starts from rate 0, the unit changes
  // convert the rate it left, and the repeated Highlight must come before Rate is set to 20 to
  // show what an unchanged rate does.
  const std::string out = Run(
      "seven()\n"
      "out('rate before', s.Rate)\n"
      "out('highlight', s:Highlight(255), s.Status, s:GetCount(2), s:GetCount(5), s.Rate, s:GetPatternColor(3))\n"
      "out('characters', s:GetCount(1) > s:GetCount(4), s:GetCount(4) > 0, s:GetCount(9))\n"
      "s.RateUnit = 2\n"
      "out('sentences', s.Rate, s.RateUnit)\n"
      "s.RateUnit = 1\n"
      "out('percent', s.Rate)\n"
      "out('same rate', s:Highlight(1, 2), s:GetPatternColor(3))\n"
      "s.Rate = 20\n"
      "out('two colours', s:Highlight(1, 2), s:GetPatternColor(2), s:GetPatternColor(3), s:GetCount(5))\n"
      "out('abstract', s:Abstract(), s.Status)\n"
      "s.Status = 0\n"
      "out('removed', s.Status)\n"
      "s.RateUnit = 4\n"
      "out('unit 4', s.Rate)\n");
  // Without a rate set, Highlight works at 50 percent: half of 7 sentences is 3.5, and 3 are
  // chosen. Unit 2 then reads 3, and going back to unit 1 gives 3 of 7, rounded to 43, not the
  // earlier 50. At an unchanged rate the second Highlight leaves colour 255 in place; at 20
  // percent (1.4, so 1 sentence) the new colour 2 arrives. Unit 4 makes Rate read -1.
  EXPECT_EQ(out,
            "rate before\t0\n"
            "highlight\t0\t1\t7\t3\t50\t255\n"
            "characters\ttrue\ttrue\t-1\n"
            "sentences\t3\t2\n"
            "percent\t43\n"
            "same rate\t0\t255\n"
            "two colours\t0\t2\t2\t1\n"
            "abstract\t0\t2\n"
            "removed\t0\n"
            "unit 4\t-1\n");
}

TEST_F(ScriptSummarizer, TheSelectListNarrowsLevelByLevelAndUndoes) {
  // Lua evaluates the arguments of out from left to right, so a level or count written after a
  // call shows the state that call left. The 'nine' line relies on this to read the level both
  // before and after the refused tenth selection. The first paragraph holds both 東京 and 天気, so the
  // repeated selections up to level 9 still have text to find.
  const std::string out = Run(
      "seven()\n"
      "out('first', doc:SelectList('東京', false), doc.SelectListLevel, doc.SelectListCount, doc:GetSearchString(1))\n"
      "out('none', doc:SelectList('存在しない', false), doc.SelectListLevel, doc.SelectListCount)\n"
      "out('second', doc:SelectList('天気', false), doc.SelectListLevel, doc.SelectListCount)\n"
      "doc:Undo()\n"
      "out('undone', doc.SelectListLevel, doc.SelectListCount)\n"
      "doc:SelectList('天気', false)\n"
      "out('same', doc:ReplaySelectList(2), doc.SelectListLevel)\n"
      "out('all', doc:ReplaySelectList(0), doc.SelectListLevel, doc.SelectListCount, doc:GetSearchString(2))\n"
      "out('again', doc:ReplaySelectList(2), doc.SelectListLevel)\n"
      "for i = 3, 9 do doc:SelectList('東京', false) end\n"
      "out('nine', doc.SelectListLevel, doc:SelectList('東京', false), doc.SelectListLevel, doc.SelectListCount)\n"
      "out('cancel', doc:CancelSelectList(), doc.SelectListCount, doc.SelectListLevel, '[' .. doc:GetSearchString(1) .. ']')\n"
      "s:Highlight()\n"
      "out('summary shown', doc:SelectList('東京', false), doc.SelectListCount)\n");
  // A search that finds nothing answers a code and keeps the current level. Replaying level 0
  // shows everything but keeps both levels and their search strings, so level 2 can be replayed
  // afterwards; only the cancel brings the count to 0 and empties the strings. A tenth level is
  // refused, and so is a selection while a summary is highlighted.
  EXPECT_EQ(out,
            "first\t0\t1\t1\t東京\n"
            "none\t16844413\t1\t1\n"
            "second\t0\t2\t2\n"
            "undone\t1\t1\n"
            "same\t0\t2\n"
            "all\t0\t0\t2\t天気\n"
            "again\t0\t2\n"
            "nine\t9\t16843194\t9\t9\n"
            "cancel\t0\t0\t0\t[]\n"
            "summary shown\t16844414\t0\n");
}

TEST_F(ScriptSummarizer, ASavedDocumentComesBackWithItsSummaryAndItsLevels) {
  const std::string path = platform::testing::ScratchFile("summary.omd").string();
  // Every save goes to the same path, so each load must follow its own save to see that state. The
  // list is replayed to level 1 of 2 before the first save, so that the current level and the
  // number of levels differ in the file.
  const std::string out = Run(
      "seven()\n"
      "doc:SelectList('東京', false)\n"
      "doc:SelectList('天気', true)\n"
      "doc:ReplaySelectList(1)\n"
      "out('before', doc.SelectListLevel, doc.SelectListCount)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SelectListLevel, doc.SelectListCount, doc:GetSearchString(2))\n"
      "doc:CancelSelectList()\n"
      "s.Rate = 30\n"
      "out('highlight', s:Highlight(), s:GetCount(5))\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status, doc.SummarizerInterface:GetCount(2),\n"
      "    doc.SummarizerInterface.Rate, doc.SelectListCount)\n"
      "doc.SummarizerInterface.Status = 0\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status)\n"
      "doc.SummarizerInterface.Rate = 30\n"
      "out('abstract', doc.SummarizerInterface:Abstract(), doc.SummarizerInterface.Status)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status, doc.SummarizerInterface:GetCount(5))\n");
  // At rate 30, 2.1 of the 7 sentences gives 2 chosen. A summary that was removed before saving
  // loads with status 0, which stays distinct from the 999 of a document that never had one.
  EXPECT_EQ(out,
            "before\t1\t2\n"
            "saved\t0\n"
            "loaded\t0\t1\t2\t天気\n"
            "highlight\t0\t2\n"
            "saved\t0\n"
            "loaded\t0\t1\t7\t30\t0\n"
            "saved\t0\n"
            "loaded\t0\t0\n"
            "abstract\t0\t2\n"
            "saved\t0\n"
            "loaded\t0\t2\t2\n");
}

TEST_F(ScriptSummarizer, TheSummaryCopyComesOnlyWhileASummaryIsHighlighted) {
  // The reference starts at -5, a value none of the expected answers has, so an untouched result
  // would show.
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
  // An abstract yields no copy even at rate 100, where every sentence is chosen: the answer is the
  // same code as with no summary at all.
  EXPECT_EQ(out,
            "none\ttrue\t16852458\n"
            "copied\ttrue\t0\n"
            "whole abstract\ttrue\t16852458\n");
}

// The copy handed out goes back in at the caret as one step: every
// sentence highlighted, the text comes again after its end.
TEST_F(ScriptSummarizer, TheSummaryCopyGoesBackInAtTheCaret) {
  // The call with the document in place of a copy has to leave the text as it was. Its check runs
  // text(), which selects everything, so the caret is sent to the end explicitly before the real
  // insertion.
  const std::string out = Run(
      "local cur = doc.Cursor\n"
      "ed:Insert('春が来た。夏も来た。\\n秋の空。')\n"
      "s.Rate = 100\n"
      "out('highlight', s:Highlight())\n"
      "local content = ed:xovCopySummarizeContents()\n"
      "out('not a storage', ed:xovInsertSummarizeContents(doc), text())\n"
      "cur:JumpEnd()\n"
      "out('insert', ed:xovInsertSummarizeContents(content))\n"
      "out('after', text())\n"
      "doc:Undo()\n"
      "out('undone', text())\n");
  // The copy keeps its own paragraph break but adds none in front: its first paragraph continues
  // the one the caret stands in, giving 秋の空。春が来た。夏も来た。 in a single paragraph. One Undo takes back
  // both inserted paragraphs.
  EXPECT_EQ(out,
            "highlight\t0\n"
            "not a storage\t16842753\t春が来た。夏も来た。/秋の空。\n"
            "insert\t0\n"
            "after\t春が来た。夏も来た。/秋の空。春が来た。夏も来た。/秋の空。\n"
            "undone\t春が来た。夏も来た。/秋の空。\n");
}

// The library's refusals as the members answer them: a text without a
// sentence, and a dictionary in the data folder the library cannot read.
TEST_F(ScriptSummarizer, TheLibrarysRefusalsComeBackAsTheSummarizersCodes) {
  const std::filesystem::path folder = platform::testing::ScratchFolder() / "summary_data";
  std::filesystem::create_directories(folder);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a script can make the library read it.
  std::ofstream(folder / "ovicmp.dic") << "no weight on this line\n";
  const std::string out = Run(
      "ed:Insert('   \\n  ')\n"
      "out('no sentence', s:Highlight(), s:Abstract(), s.Status)\n");
  // The library opens once, with the data folder given before the first run.
  const std::string refused = Run(
      "s.DataPath = '" + folder.string() + "'\n"
      "seven()\n"
      "out('bad dictionary', s:Highlight(), s.Status)\n");
  // The folder has to outlast the second script, whose Highlight needs the dictionary in it.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(out, "no sentence\t16852453\t16852453\t999\n");
  EXPECT_EQ(refused, "bad dictionary\t16852452\t999\n");
}

// A caret on a line below the text: the text reaches the line first.
TEST_F(ScriptSummarizer, ASummaryBlockBelowTheTextExtendsTheTextToTheCaretsLine) {
  // Row reads back 4 although the text has one line, so the caret really stands below the text
  // when the block is inserted. A document takes one block at a time: the second Insert is refused
  // until Delete has removed the first.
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

// A paragraph whose style names outline level 1 weighs most while
// paragraphs are respected: the chosen sentence, copied and put back at the
// text's end, is that paragraph's.
TEST_F(ScriptSummarizer, RespectingParagraphsChoosesTheParagraphOfATopLevelStyle) {
  // The function chosen pastes the copied sentence at the end, cuts off the original text and
  // undoes the paste, so both calls start from the same four paragraphs. The cut counts bytes: 16
  // characters of 3 bytes in UTF-8 and 3 slashes make 51, so the result starts at byte 52. The
  // bounds given to table.unpack are needed because args is empty below index 51, and Lua's length
  // of such a table is not dependable.
  const std::string out = Run(
      "local cur = doc.Cursor\n"
      "local sf = doc.StyleFormats\n"
      "local function chosen()\n"
      "  out('highlight', s:Highlight())\n"
      "  local content = ed:xovCopySummarizeContents()\n"
      "  cur:JumpEnd()\n"
      "  ed:xovInsertSummarizeContents(content)\n"
      "  local t = text()\n"
      "  doc:Undo()\n"
      "  return t:sub(#'あいう。/かきく。/さしす。/たちつ。' + 1)\n"
      "end\n"
      "ed:Insert('あいう。\\nかきく。\\nさしす。\\nたちつ。')\n"
      "sf:Add('Head', 2)\n"
      "local args = {}\n"
      "args[51] = 1\n"
      "out('level', sf:Item('Head'):SetStyleItem(table.unpack(args, 1, 51)), sf:Item('Head').RankLevel)\n"
      "cur.Row = 4 cur.Column = 1\n"
      "doc.CurrentParagraph.Style.StyleFormatName = 'Head'\n"
      "s.Rate = 25\n"
      "out('plain', chosen())\n"
      "s.RespectParagraph = 1\n"
      "out('respected', chosen())\n");
  // Rate 25 of four sentences chooses exactly one. The 'highlight' line comes before its result
  // line because chosen prints it while the arguments of the outer out are still being evaluated.
  EXPECT_EQ(out,
            "level\t0\t1\n"
            "highlight\t0\n"
            "plain\tあいう。\n"
            "highlight\t0\n"
            "respected\tたちつ。\n");
}

// Deleting the summary block with the rest of the text takes its closing
// marker, and with it the note that the document holds a block.
TEST_F(ScriptSummarizer, ABlockDeletedWithTheTextMakesRoomForANewOne) {
  // The refused second Insert shows that the block is there before the text is deleted; without
  // it, the last success would not prove that the deletion made room. The block goes through the
  // editor's Delete here, not through the summarizer's own.
  const std::string out = Run(
      "seven()\n"
      "out('highlight', s:Highlight())\n"
      "out('insert', s:Insert('title'))\n"
      "out('again', s:Insert('other'))\n"
      "ed:SelectAll(1, false)\n"
      "out('delete', ed:Delete())\n"
      "out('after', s:Insert('other'))\n");
  EXPECT_EQ(out,
            "highlight\t0\n"
            "insert\t0\n"
            "again\t16852457\n"
            "delete\t0\n"
            "after\t0\n");
}

// The edit styles' format word 0x0800 marks a document whose "Summarizer"
// stream is not read.
bool MarkSummaryLessFormat(const std::string& path) {
  std::shared_ptr<platform::Storage> file;
  std::shared_ptr<platform::Stream> stream;
  // The order of the tests matters: the stream is opened only once the file is known to be there.
  if (platform::Failed(platform::OpenCompoundFile(path, 0x12, &file)) || !file ||
      platform::Failed(file->OpenStream(u"DocumentEditStyles", 0x12, &stream)) || !stream) {
    return false;
  }
  // A single read of at most 65536 bytes is searched; the buffer is then cut to what was read, so
  // the zeros behind it can't match.
  std::vector<std::uint8_t> bytes(1 << 16);
  std::uint32_t read = 0;
  if (platform::Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read))) return false;
  bytes.resize(read);
  // The block 0x2006: its value follows the value length 2.
  const std::vector<std::uint8_t> word = {0x00, 0x02, 0x08, 0x01};
  // Comparing i + 1 with the size keeps the two-byte test inside the buffer and skips the loop for
  // an empty stream.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 0x20 || bytes[i + 1] != 0x06) continue;
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(), word.begin(), word.end());
    // The two tag bytes can also turn up inside other data, so the length and value must begin
    // within 12 bytes of them. With the tag at 100, a match at 108 is taken and one at 113 is
    // passed over as another block's.
    if (at == bytes.end() || at - bytes.begin() > static_cast<std::ptrdiff_t>(i) + 12) continue;
    // The offset is that of the value's low byte, after two length bytes and the high byte 0x08. A
    // match at 108 gives 111, and writing zero there turns 0x0801 into 0x0800 without changing the
    // stream's length.
    const auto value = static_cast<std::int64_t>(at - bytes.begin()) + 3;
    const std::uint8_t zero = 0x00;
    // Each step runs only if the one before succeeded, and the stream is committed before the file
    // that contains it.
    return platform::Succeeded(stream->Seek(value, platform::SeekOrigin::Set)) &&
           platform::Succeeded(stream->Write(&zero, 1)) && platform::Succeeded(stream->Commit()) &&
           platform::Succeeded(file->Commit());
  }
  return false;
}

TEST_F(ScriptSummarizer, ADocumentOfTheSummaryLessFormatLoadsWithoutItsSavedSummary) {
  const std::string path = platform::testing::ScratchFile("summary_format.omd").string();
  // The first load is the control: the unmodified file brings the summary back with status 1, so
  // its absence later can only come from the changed format word.
  const std::string saved = Run(
      "seven()\n"
      "out('highlight', s:Highlight(), s.Status)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status)\n");
  EXPECT_EQ(saved,
            "highlight\t0\t1\n"
            "saved\t0\n"
            "loaded\t0\t1\n");
  // This must stop the test on failure, since loading an unchanged file would say nothing about
  // the format. The helper's handles are released when it returns, before the script loads the
  // file again.
  ASSERT_TRUE(MarkSummaryLessFormat(path));
  const std::string loaded = Run(
      "out('loaded', doc:Load('" + path + "'), doc.SummarizerInterface.Status, doc.SummarizerInterface:GetCount(2))\n");
  // The load itself still succeeds, and the summarizer reads as in a fresh document: status 999
  // and no sentences counted.
  EXPECT_EQ(loaded, "loaded\t0\t999\t0\n");
}

}  // namespace
}  // namespace mavo::host
