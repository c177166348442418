/*
 * Runs whole summaries through CSmIFace with fakes on both sides. FakeHost supplies the text store
 * and records progress events; FakeLibrary records the text, breaks and language it is given and
 * answers with one sentence per line. Summarizer ties a host to a CSmIFace for one test. Highlight
 * opens the library, hands over the text and collects the sentence records; the tests then look at
 * its return code, the flags and what the fakes noted. Result codes and callbacks of the fakes
 * must be set before that call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using testing::operator+;
using testing::StoreWith;
using testing::Units;

Units Of(std::u16string_view s) { return Units(s.begin(), s.end()); }
Units Mark(char16_t code) { return Units{28, 32, 12, 0, code, 0, 0, 0, 12, 0, 32, 31}; }

// A library that records what it is handed and answers what the test says:
// one sentence per line of the text, in reverse order.
class FakeLibrary final : public SummaryLibraryCalls {
 public:
  std::intptr_t Open(platform::SummaryContext&, const platform::SummaryOpenParams& p) override {
    ++opens;
    dictionary = p.dictionary;
    return openResult;
  }
  void Close(platform::SummaryContext&) override { ++closes; }
  void SetScoringOption(const platform::SummaryScoringOption& o) override { properNouns = o.properNouns; }
  std::intptr_t Execute(platform::SummaryContext&, const char* t, std::int32_t n, const std::int32_t* b, std::int32_t language,
                        platform::SummaryProgress progress) override {
    // Copies are kept because the tests look at text and breaks after the run has ended. Back in
    // UTF-16, the starts and lengths of the records count units, not code page bytes.
    text = platform::AnsiToUnicode(t);
    breaks.assign(b, b + n);
    lastLanguage = language;
    withProgress = progress != nullptr;
    if (progress) {
      progress(0, 10);
      progress(5, 10);
    }
    if (duringRun) duringRun();
    records.clear();
    std::int32_t start = 0;
    // The index goes one past the end so that a last line without a line feed is closed too. For
    // "一つ。\n二つ。" the records are (4, 3) and then (0, 3), the later line in front; an empty line
    // gives none.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(text.size()); ++i) {
      if (i == static_cast<std::int32_t>(text.size()) || text[static_cast<std::size_t>(i)] == u'\n') {
        if (i > start) records.insert(records.begin(), {0, 0, 0, start, i - start});
        start = i + 1;
      }
    }
    return executeResult;
  }
  std::intptr_t AddCharWeight(platform::SummaryContext&, const std::uint8_t*) override { return 0; }
  std::intptr_t AddParagraphWeight(platform::SummaryContext&, const platform::SummaryParagraphWeight*, std::int32_t) override {
    return 0;
  }
  std::int32_t GetSentenceResultCount(platform::SummaryContext&) override { return static_cast<std::int32_t>(records.size()); }
  const platform::SummarySentenceRecord* GetSentenceResultAt(platform::SummaryContext&, std::int32_t i) override {
    return &records[static_cast<std::size_t>(i)];
  }

  int opens = 0, closes = 0;
  std::string dictionary;
  std::intptr_t openResult = 0, executeResult = 0;
  std::u16string text;
  std::vector<std::int32_t> breaks;
  std::int32_t lastLanguage = -1, properNouns = -1;
  bool withProgress = false;
  std::function<void()> duringRun;
  std::vector<platform::SummarySentenceRecord> records;
};

// The control as far as a run needs it: the text, the events.
class FakeHost final : public SummarizerHost {
 public:
  explicit FakeHost(const Units& text) : store(StoreWith(text)) {}
  void SetSummaryStatusFlag(std::uint32_t, bool) override {}
  void EndUndoStep() override {}
  CUndoManager* UndoLog() override { return nullptr; }
  CTextStore* MainTextStore() override { return store.get(); }
  CParagraphFilter* SummaryFilter() override { return nullptr; }
  void FireWaitGuidance(std::int32_t) override {}
  void FireSummarizeStatusChanged() override {}
  std::uint32_t DocumentStateFlags() override { return 0; }
  void SetDocumentStateFlags(std::uint32_t) override {}
  bool GetCaretPlace(SummaryCaretPlace&) override { return false; }
  void RestoreCaretPlace(const SummaryCaretPlace&) override {}
  void LayOutMainTextToEnd() override {}
  void RevalidateAllPages() override {}
  void SetParagraphFilterDisplay(bool) override {}
  void RelayoutMainText() override {}
  SummaryLibraryCalls* Library() override { return &library; }
  void FireProgress(std::int32_t status, std::int32_t percent) override {
    progress.push_back(std::to_string(status) + ":" + std::to_string(percent));
    if (onProgress) onProgress();
  }
  void MoveCaretToMainText() override {}
  bool FirstPaneFiltered() override { return false; }
  int SelectSummaryRanges(const std::vector<std::pair<std::int32_t, std::int32_t>>&) override { return 1; }
  int InsertSummaryBlock(const std::u16string&) override { return 1; }
  int DeleteSummaryBlock(std::int32_t) override { return 1; }

  std::unique_ptr<CTextStore> store;
  FakeLibrary library;
  std::vector<std::string> progress;
  std::function<void()> onProgress;
};

struct Summarizer {
  explicit Summarizer(const Units& text) : host(text) { s.SetHost(&host); }
  // Teardown runs in the destructor's body, while the host and its library still exist; declaring
  // host before s also makes s the first of the two to be destroyed.
  ~Summarizer() { s.Teardown(); }
  FakeHost host;
  CSmIFace s;
};

TEST(SummaryRunTest, HeadingLinesAreRecognisedByTheirBulletsOpenersNumeralsAndClosers) {
  // A numeral between 第 and its counter needs a space behind the counter: 第3章 概要 passes, 第3章概要
  // does not. A bare number needs one as well, 12 月 against 12月. Leading blanks, the wide one
  // included, are passed over before the bullet ★ is looked at. Brackets count around a numeral,
  // not around the letter of (a).
  const struct {
    std::u16string_view line;
    bool heading;
  } cases[] = {
      {u"第3章 概要", true},  {u"第3回の会議", false}, {u"第3章概要", false},  {u"・項目", true},
      {u"(1) はじめに", true}, {u"12 月", true},       {u"12月", false},       {u"　 ★注意", true},
      {u"【２】結果", true},   {u"第 十 部 本文", true}, {u"①」", false},       {u"①.", true},
      {u"Ⅳ: 付録", true},     {u"(a) 例", false},      {u"", false},           {u"第", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsHeading(c.line), c.heading) << std::string(c.line.begin(), c.line.end()).size();
}

TEST(SummaryRunTest, ALibraryResultBecomesTheMembersAnswer) {
  // The bit beside 0x1000 makes no difference in these cases: 0x100, 0x800 and, from Open further
  // down, 0x200 end as 0x010125E4. 0x4000 and a bare 0x10 share the answer 0x01010001.
  const struct {
    std::intptr_t bits;
    std::int32_t answer;
  } cases[] = {{0x1000 | 0x100, 0x010125E4}, {0x1000 | 0x800, 0x010125E4}, {0x2000, 0x0101000A},
               {0x8000, 0x010125E5},         {0x4000, 0x01010001},         {0x10, 0x01010001}};
  for (const auto& c : cases) {
    Summarizer x(Of(u"一つ。\n二つ。"));
    x.host.library.executeResult = c.bits;
    EXPECT_EQ(x.s.Highlight({}), c.answer) << std::hex << c.bits;
    EXPECT_EQ(x.s.TestFlag(CSmIFace::kResultCurrent | CSmIFace::kResultFromLibrary), 0) << "a failed run keeps no result";
    EXPECT_EQ(x.host.progress.back(), "0:100") << "the closing progress also after a failure";
  }
  Summarizer refused(Of(u"一つ。"));
  refused.host.library.openResult = 0x1000 | 0x200;
  EXPECT_EQ(refused.s.Highlight({}), 0x010125E4);
  EXPECT_EQ(refused.s.TestFlag(CSmIFace::kLibraryOpen), 0);
  EXPECT_EQ(refused.host.library.text, u"") << "nothing is handed over without an open library";
}

// Nine characters and a line feed, repeated: 2000 units make 200 full lines, 2001 add one more
// character.
std::u16string Sentences(int units) {
  std::u16string text;
  while (static_cast<int>(text.size()) < units) text += (text.size() % 10 == 9) ? u'\n' : u'あ';
  text.resize(static_cast<std::size_t>(units));
  return text;
}

TEST(SummaryRunTest, OnceAResultExistsOnlyALongTextReportsItsProgress) {
  // The two lengths lie on either side of the limit: with the library already open, 2000 units run
  // silently and 2001 do not.
  for (const int units : {2000, 2001}) {
    SCOPED_TRACE(units);
    Summarizer x(Of(Sentences(units)));
    ASSERT_EQ(x.s.Highlight({}), 0);
    EXPECT_TRUE(x.host.library.withProgress) << "the first run opens the library";
    // 0 of 10 is reported as 1 percent and 5 of 10 as 50. A run with progress ends in two closing
    // events here, the silent one below in a single one.
    EXPECT_EQ(x.host.progress, (std::vector<std::string>{"1:1", "1:50", "0:100", "0:100"}));
    // A changed setting asks for a new result from the open library.
    x.s.language = 1;
    x.s.ClearFlags(CSmIFace::kResultCurrent);
    x.host.progress.clear();
    ASSERT_EQ(x.s.Highlight({}), 0);
    EXPECT_EQ(x.host.library.lastLanguage, 1);
    EXPECT_EQ(x.host.library.opens, 1);
    if (units == 2000) {
      EXPECT_FALSE(x.host.library.withProgress);
      EXPECT_EQ(x.host.progress, (std::vector<std::string>{"0:100"}));
    } else {
      EXPECT_TRUE(x.host.library.withProgress);
      EXPECT_EQ(x.host.progress, (std::vector<std::string>{"1:1", "1:50", "0:100", "0:100"}));
    }
  }
}

TEST(SummaryRunTest, ARunStartedWhileOneRunsIsRefusedAndTheFirstReportsToItsOwnControl) {
  Summarizer first(Of(u"一つ。\n二つ。"));
  Summarizer second(Of(u"三つ。\n四つ。"));
  std::int32_t nested = 0;
  first.host.onProgress = [&] {
    // Tried at the first event only: the refusal is not 0, so later events start nothing. The two
    // objects share neither host nor library, so the guard has to reach beyond a single object.
    if (nested == 0) nested = second.s.Highlight({});
  };
  EXPECT_EQ(first.s.Highlight({}), 0);
  EXPECT_EQ(nested, 0x01010001);
  EXPECT_TRUE(second.host.progress.empty()) << "no event of the first run reached the second control";
  EXPECT_EQ(second.s.TestFlag(CSmIFace::kResultFromLibrary), 0);
  EXPECT_EQ(first.s.Results().size(), 2u);
  // Once the first run is over, the second runs and reports to its own control.
  EXPECT_EQ(second.s.Highlight({}), 0);
  EXPECT_FALSE(second.host.progress.empty());
}

TEST(SummaryRunTest, TheLibraryReadsOnlyTheSearchableTextAndItsBreaks) {
  // A summary block never reaches the library; a heading line is set apart.
  Summarizer x(Of(u"本文。") + Mark(96) + Of(u"要約\n") + Mark(97) + Of(u"\n第3章 概要\n次。"));
  ASSERT_EQ(x.s.Highlight({}), 0);
  EXPECT_EQ(x.host.library.text, u"本文。\n第3章 概要\n次。");
  // The break before the heading and the end of its paragraph.
  EXPECT_EQ(x.host.library.breaks, (std::vector<std::int32_t>{3, 10}));
  EXPECT_EQ(x.host.library.dictionary, "\\ovicmp.dic");
  EXPECT_EQ(x.host.library.lastLanguage, 0) << "language 3 is any language";
}

TEST(SummaryRunTest, TheRateReadsZeroWithoutAResultAndConvertsWithTheUnit) {
  Summarizer x(Of(u"1。\n2。\n3。\n4。\n5。\n6。\n7。"));
  // Without sentences there is nothing to take a share of; the stored 50 counts once a run has
  // succeeded.
  EXPECT_EQ(x.s.GetRate(), 0);
  EXPECT_EQ(x.s.rate, 50) << "reading the rate keeps it";
  ASSERT_EQ(x.s.Highlight({}), 0);
  EXPECT_EQ(x.s.GetRate(), 50);
  EXPECT_EQ(x.s.Count(2), 7);
  EXPECT_EQ(x.s.Count(5), 3) << "half of seven sentences";
  EXPECT_EQ(x.s.Count(3), -1);
  x.s.PutRateUnit(2);
  EXPECT_EQ(x.s.GetRate(), 3);
  // Going to sentences and back does not restore 50, since the half sentence was cut off: 3 * 100
  // / 7 = 42.86, up to 43.
  x.s.PutRateUnit(1);
  EXPECT_EQ(x.s.GetRate(), 43) << "three of seven, rounded up";
  // An unknown unit is stored all the same, and the rate then reads -1.
  x.s.PutRateUnit(4);
  EXPECT_EQ(x.s.GetRate(), -1);
  EXPECT_EQ(x.s.rateUnit, 4);
}

}  // namespace
}  // namespace mavo::ovmavo
