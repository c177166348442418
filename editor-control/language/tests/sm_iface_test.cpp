#include <gtest/gtest.h>

#include <vector>

#include "editor-control/language/sm_iface.h"

namespace mavo::ovmavo {
namespace {

TEST(SmIFaceTest, TheRateConvertsBetweenPercentSentencesAndCharacters) {
  CSmIFace s;
  // Seven sentences of 10, 20, ... 70 characters (280 in all).
  std::vector<SummarySentence> results;
  for (std::int32_t i = 0; i < 7; ++i) results.push_back({i * 100, (i + 1) * 10});
  s.SetResults(results);
  constexpr auto P = CSmIFace::kUnitPercent, N = CSmIFace::kUnitSentences, C = CSmIFace::kUnitCharacters;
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

}  // namespace
}  // namespace mavo::ovmavo
