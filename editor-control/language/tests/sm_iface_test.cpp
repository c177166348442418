/*
 * Checks CSmIFace by itself, with no control or library attached: the tests put sentences, colours
 * and flags into it directly and read the answers back. The stream tests use one in-memory storage
 * each, write a "Summarizer" stream into it, look at or alter the bytes and give them to another
 * object. A read is judged by its return code together with the state it leaves, so a rejected
 * stream must leave the reader as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

TEST(SmIFaceTest, TheRateConvertsBetweenPercentSentencesAndCharacters) {
  CSmIFace s;
  // Seven sentences of 10, 20, ... 70 characters (280 in all).
  std::vector<SummarySentence> results;
  // The unequal lengths give running totals of 10, 30, 60, 100, 150, 210 and 280, so a character
  // value shows exactly how many whole sentences it covers.
  for (std::int32_t i = 0; i < 7; ++i) results.push_back({i * 100, (i + 1) * 10});
  s.SetResults(results);
  constexpr auto P = CSmIFace::kUnitPercent, N = CSmIFace::kUnitSentences, C = CSmIFace::kUnitCharacters;
  // A character value counts as the whole leading sentences it covers: 65 covers three, so C to C
  // gives 60; 100 covers four, and 4 * 100 / 7 = 57.14 goes up to 58. Rounding up to percent and
  // truncating to sentences fit together: 3 becomes 43, and 43 * 7 / 100 = 3.01 comes back as 3. A
  // unit outside the three gives -1.
  const struct {
    std::int16_t from, to;
    std::int32_t value, expected;
  } cases[] = {
      {P, N, 50, 3},     // 3.5 truncated
      {N, P, 3, 43},     // 42.86 rounded up
      {P, C, 50, 60},    // the first three sentences
      {P, P, 150, 100},  // bounded
      {N, N, 9, 7},      {N, C, -2, 0},   {C, N, 59, 2},  {C, N, 60, 3}, {C, C, 65, 60},
      {C, P, 100, 58},   // four sentences of seven
      {P, 4, 50, -1},    {0, N, 1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.ConvertRate(c.from, c.to, c.value), c.expected) << c.from << "->" << c.to << " " << c.value;
  }
  CSmIFace empty;
  EXPECT_EQ(empty.ConvertRate(N, P, 2), 0) << "no sentences: no percent";
  EXPECT_EQ(empty.ConvertRate(P, N, 50), 0);
}

TEST(SmIFaceTest, ThePainterGetsLevelColoursAndTheGreyOfTheView) {
  CSmIFace s;
  s.colors[0][2] = 0x00123456;
  std::uint32_t color = 0;
  EXPECT_TRUE(s.LevelColor(3, color));
  EXPECT_EQ(color, 0x00123456u);
  EXPECT_FALSE(s.LevelColor(0, color));
  EXPECT_FALSE(s.LevelColor(4, color));
  const struct {
    CSmIFace::PaintView view;
    std::uint32_t grey;
  } cases[] = {{{false, 0, 0, 0}, 0x00808080},
               {{true, 2, 0x00C0C0C0, 0}, 0x00808080},
               {{true, 0, 0x00C0C0C0, 0}, 0x00FFFFFF},
               {{true, 1, 0x00FFFFFF, 0}, 0x00C0C0C0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(s.GrayColor(c.view, color));
    EXPECT_EQ(color, c.grey) << c.view.screenType << " " << c.view.paper;
    EXPECT_EQ(s.grayColor, c.grey);
  }
  s.grayout = false;
  color = 7;
  // With graying switched off the call returns false but still stores: grayColor goes from the
  // 0x00C0C0C0 of the last case to the view's fourth field, 0.
  EXPECT_FALSE(s.GrayColor({true, 0, 0x00C0C0C0, 0x00000000}, color));
  EXPECT_EQ(color, 7u) << "the painter keeps its colour";
  EXPECT_EQ(s.grayColor, 0u) << "the view's character colour is kept";
}

class SummarizerStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
    ASSERT_EQ(platform::CreateMemoryCompoundFile(kMode, &storage), platform::S_OK);
  }
  std::vector<std::uint8_t> Bytes() {
    StreamPtr stream;
    // A stream that cannot be opened gives an empty vector, which is how the tests see that none
    // was left.
    if (platform::Failed(StorageOpenStream(*storage, "Summarizer", kStreamOpenMode, &stream))) return {};
    platform::ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
    std::vector<std::uint8_t> bytes(stat.size);
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    return bytes;
  }
  int Read(CSmIFace& s, const std::vector<std::uint8_t>& bytes) {
    StreamPtr stream;
    EXPECT_FALSE(platform::Failed(CreateStorageStream(*storage, "Summarizer", kStreamCreateMode, 1, &stream)));
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    stream.reset();
    EXPECT_FALSE(platform::Failed(StorageOpenStream(*storage, "Summarizer", kStreamOpenMode, &stream)));
    return s.ReadStream(*stream, nullptr, 100);
  }
  std::shared_ptr<platform::Storage> storage;
};

TEST_F(SummarizerStreamTest, TheSettingsTheDisplayAndTheSentencesComeBack) {
  CSmIFace s;
  s.SetResults({{0, 5}, {9, 4}, {20, 7}});
  s.rate = 2;
  s.rateUnit = CSmIFace::kUnitSentences;
  s.colors[1][1] = 0x00ABCDEF;
  s.language = 2;
  static_cast<void>(s.SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kHighlightShown));  // always 1
  ASSERT_EQ(s.WriteStream(*storage, nullptr), 1);
  const std::vector<std::uint8_t> bytes = Bytes();
  // 70 fixed bytes and 8 for each of the three sentences, its start and its length.
  ASSERT_EQ(bytes.size(), 70u + 24u);
  // Big-endian: the 16-bit values 1, 8, 1 and 0, then the 32-bit total 94, which is 70 + 24.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12),
            (std::vector<std::uint8_t>{0, 1, 0, 8, 0, 1, 0, 0, 0, 0, 0, 94}));
  EXPECT_EQ(bytes[65], 1) << "a new summarizer has still to compare the text";
  CSmIFace back;
  ASSERT_EQ(Read(back, bytes), 1);
  EXPECT_EQ(back.Results(), s.Results());
  EXPECT_EQ(back.Status(), 1);
  EXPECT_EQ(back.rate, 2);
  EXPECT_EQ(back.colors[1][1], 0x00ABCDEFu);
  EXPECT_EQ(back.language, 2);
  EXPECT_EQ(back.AppliedCount(), 2);
  EXPECT_EQ(back.TestFlag(CSmIFace::kTextMayHaveChanged), 1) << "the first highlight compares the text again";
  EXPECT_EQ(back.TestFlag(CSmIFace::kResultCurrent), 0);
  // Nothing shown: no stream, also where one was.
  s.ClearFlags(CSmIFace::kDisplayBits);
  ASSERT_EQ(s.WriteStream(*storage, nullptr), 1);
  EXPECT_TRUE(Bytes().empty());
}

TEST_F(SummarizerStreamTest, AForeignHeaderOrMoreSentencesThanTheStreamHoldsChangeNothing) {
  CSmIFace s;
  s.SetResults({{0, 5}});
  static_cast<void>(s.SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kHighlightShown));  // always 1
  ASSERT_EQ(s.WriteStream(*storage, nullptr), 1);
  const std::vector<std::uint8_t> good = Bytes();
  std::vector<std::uint8_t> header = good;
  header[7] = 1;  // 1, 8, 1, 1
  CSmIFace fresh;
  EXPECT_EQ(Read(fresh, header), -21);
  std::vector<std::uint8_t> many = good;
  // The count takes bytes 66 to 69, high byte first. At 8 bytes a pair the claimed size is
  // 0x80000008, too large for a signed 32-bit number, so the count has to be held against the
  // stream's real length.
  many[66] = 0x10;  // 0x10000001 pairs
  EXPECT_EQ(Read(fresh, many), -2);
  EXPECT_TRUE(fresh.Results().empty());
  EXPECT_EQ(fresh.Status(), 999);
  // The same object accepts a good stream after two refusals, so nothing of them may remain in it.
  EXPECT_EQ(Read(fresh, good), 1);
  EXPECT_EQ(fresh.Status(), 1);
}

}  // namespace
}  // namespace mavo::ovmavo
