// The summarizer library as the editor reaches it: loaded by file name, every
// call made by name with machine words, the text in the ANSI code page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/makers/maker_library.h"
#include "platform/makers/summary_records.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Each test gets a fresh library handle and context. open_ tells TearDown whether the context
// still needs closing, so a test that closes it by hand must also reset open_.
class SummaryLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadMakerLibrary("/program/ovtsmry.dll");
    ASSERT_NE(library_, 0u);
  }
  // The context is closed first because Call looks the function up through library_, which must
  // still be loaded. The data folder goes last, after the library that was given its path.
  void TearDown() override {
    if (open_) Call("CLSummary_Close", {W(&context_)});
    EXPECT_TRUE(FreeMakerLibrary(library_));
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  // Pointers and numbers alike travel as machine words. A name the library lacks fails the test
  // and answers 0 instead of calling through null; 0 is also the success code of an open, so the
  // recorded failure is what tells them apart.
  std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
    const MakerFunction fn = GetMakerFunction(library_, name);
    EXPECT_NE(fn, nullptr) << name;
    return fn ? fn(args.begin(), args.size()) : 0;
  }
  static std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

  // params holds bare pointers into dataPath and dictionary, so both strings must outlive the
  // call. open_ is set from this answer alone: a refused open leaves nothing for TearDown to
  // close.
  std::intptr_t Open(const std::string& dataPath = "") {
    const std::string dictionary = dataPath + "\\ovicmp.dic";
    SummaryOpenParams params;
    params.dataPath = dataPath.c_str();
    params.dictionary = dictionary.c_str();
    const std::intptr_t r = Call("CLSummary_Open", {W(&context_), W(&params)});
    open_ = r == 0;
    return r;
  }
  // A data folder holding a dictionary of the given lines.
  std::string Folder(const std::string& lines) {
    folder_ = platform::testing::ScratchFile("summary-data").string();
    std::filesystem::create_directories(folder_);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before an Open can read it.
    std::ofstream(folder_ + "/ovicmp.dic") << lines;
    return folder_;
  }
  // Runs the text; answers "start+length" of each result, best first.
  std::vector<std::string> Rank(std::u16string_view text, std::vector<std::int32_t> breaks = {},
                                SummaryProgress progress = nullptr, std::intptr_t* code = nullptr) {
    SummaryScoringOption option;
    Call("CLSummary_SetScoringOption", {W(&option)});
    const std::string ansi = UnicodeToAnsi(text);
    // An empty break list passes a count of 0, and its data pointer may then be null. The ANSI
    // copy is a named local so that its characters last through the call.
    const std::intptr_t r =
        progress ? Call("CLSummary_Execute_Progress", {W(&context_), W(ansi.c_str()), static_cast<std::intptr_t>(breaks.size()),
                                                       W(breaks.data()), 0, reinterpret_cast<std::intptr_t>(progress)})
                 : Call("CLSummary_Execute", {W(&context_), W(ansi.c_str()), static_cast<std::intptr_t>(breaks.size()),
                                              W(breaks.data()), 0});
    if (code) *code = r;
    std::vector<std::string> out;
    // The count is asked for even after a refused run; the test of a text without sentences relies
    // on it being 0 then.
    const std::intptr_t n = Call("CLSummary_GetSentenceResultCount", {W(&context_)});
    for (std::intptr_t i = 0; i < n; ++i) {
      const auto* s = reinterpret_cast<const SummarySentenceRecord*>(Call("CLSummary_GetSentenceResultAt", {W(&context_), i}));
      out.push_back(std::to_string(s->start) + "+" + std::to_string(s->length));
    }
    return out;
  }

  MakerLibraryHandle library_ = 0;
  SummaryContext context_;
  bool open_ = false;
  std::string folder_;
};

// Starts and lengths count characters of the double-byte text, not its bytes.
constexpr std::u16string_view kText =
    u"東京の天気は晴れ。大阪は雨。東京の気温と東京の天気。\n名古屋は曇り。";

TEST_F(SummaryLibrary, SentencesComeBestFirstInCharactersOfTheText) {
  ASSERT_EQ(Open(), 0);
  // 0: 東京の天気は晴れ。 (9)  9: 大阪は雨。 (5)  14: 東京の気温と東京の天気。 (12)  27: 名古屋は曇り。 (7)
  const std::vector<std::string> ranked = Rank(kText);
  // The newline at 26 belongs to no sentence but still takes a place, so the last one starts at
  // 27, not 26. In bytes of the double-byte text these starts would be twice as large.
  EXPECT_EQ(ranked, (std::vector<std::string>{"0+9", "14+12", "27+7", "9+5"}))
      << "recurring terms and the text's first place, then the first sentence of a paragraph";
  EXPECT_EQ(Rank(kText), ranked) << "the same text ranks the same";
  // A break the caller gives ends a sentence too.
  const std::vector<std::string> parted = Rank(u"東京の天気 大阪の天気", {5});
  EXPECT_EQ(parted.size(), 2u);
}

// The callback is a plain function with no argument for caller data, so its calls are gathered in
// a global that a test must clear before it runs.
std::vector<std::pair<std::int32_t, std::int32_t>> progressCalls;
std::int32_t Progress(std::int32_t done, std::int32_t total) {
  progressCalls.emplace_back(done, total);
  return 0;
}

TEST_F(SummaryLibrary, TheProgressCallbackHearsTheStartAndTheEnd) {
  ASSERT_EQ(Open(), 0);
  progressCalls.clear();
  Rank(kText, {}, &Progress);
  // An ASSERT, since front() and back() on an empty vector are undefined. How many calls come in
  // between is left open.
  ASSERT_GE(progressCalls.size(), 2u);
  // 34 is the whole text in characters: 9 + 5 + 12, one for the newline, then 7.
  EXPECT_EQ(progressCalls.front(), std::make_pair(0, 34));
  EXPECT_EQ(progressCalls.back(), std::make_pair(34, 34));
}

TEST_F(SummaryLibrary, TheDictionaryWeighsTermsAndAMalformedOneRefusesTheOpen) {
  ASSERT_EQ(Open(Folder("# terms that never count\n東京\t0\n天気\t0\n")), 0);
  // 東京 stands once in the first sentence and twice in the third, 天気 once in each. At weight 0 they
  // lift neither, and 14+12 drops from second place to last.
  EXPECT_EQ(Rank(kText), (std::vector<std::string>{"0+9", "27+7", "9+5", "14+12"}))
      << "without its recurring terms the third sentence falls to the end";
  Call("CLSummary_Close", {W(&context_)});
  // Without this, TearDown would close the context a second time if the opens below were refused.
  open_ = false;
  EXPECT_EQ(Open(Folder("東京 zero\n")), kSummaryDataFile | kSummaryDictionaryBad);
  EXPECT_EQ(Open(Folder("東京\t12\n")), kSummaryDataFile | kSummaryDictionaryBad) << "weights lie in -9..9";
  // A missing dictionary is thus told apart from a malformed one. This open succeeds, so open_ is
  // true again and TearDown closes it.
  EXPECT_EQ(Open("/no/such/folder"), 0) << "a folder without a dictionary ranks without one";
}

TEST_F(SummaryLibrary, ATextWithoutSentencesAndAContextNeverOpenedAreRefused) {
  ASSERT_EQ(Open(), 0);
  std::intptr_t code = 0;
  // A space, a newline and U+3000, the ideographic space: blanks of both widths, with nothing to
  // rank.
  EXPECT_TRUE(Rank(u" \n\u3000", {}, nullptr, &code).empty());
  EXPECT_EQ(code, kSummaryNoSentence);
  SummaryContext other;
  other.words[0] = 0xFFFF;
  const std::string ansi = "a.";
  EXPECT_EQ(Call("CLSummary_Execute", {W(&other), W(ansi.c_str()), 0, 0, 0}), kSummaryBadArgument);
  // The count answers 0 here rather than an error code, so a loop over the results does not run.
  EXPECT_EQ(Call("CLSummary_GetSentenceResultCount", {W(&other)}), 0);
}

}  // namespace
}  // namespace mavo::platform
