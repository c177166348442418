// The merge of a word's candidate breaks with the positions it has:
// ascending, each once, none after a hyphen of the word, at most 36.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro-library/editcommands/proofreading/hyphenation.h"

namespace mavo::mavolib {
namespace {

TEST(HyphenMerge, PositionsMergeAscendingOnceWithoutThoseAfterAHyphen) {
  const struct {
    const char16_t* word;
    std::vector<std::int32_t> candidates, existing, merged;
  } cases[] = {
      {u"abcdefghij", {3, 7}, {5, 7}, {3, 5, 7}},
      {u"abcdefghij", {}, {2, 4}, {2, 4}},
      {u"abcdefghij", {1, 9}, {}, {1, 9}},
      {u"abc-defghi", {2, 4, 6}, {}, {2, 6}},
      {u"abc-defghi", {}, {4, 5}, {5}},
      {u"abcdefghij", {2, 2, 5}, {2, 5, 8}, {2, 5, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeHyphenPositions(c.word, c.candidates, c.existing), c.merged);
}

TEST(HyphenMerge, NoMoreThanThirtySixPositionsAreKept) {
  std::u16string word(100, u'a');
  std::vector<std::int32_t> many;
  for (std::int32_t p = 1; p < 100; p += 2) many.push_back(p);
  const std::vector<std::int32_t> merged = MergeHyphenPositions(word, many, {2});
  ASSERT_EQ(merged.size(), kHyphenSlots);
  EXPECT_EQ(merged.front(), 1);
  EXPECT_EQ(merged[1], 2);
  EXPECT_EQ(merged.back(), 69);
}

}  // namespace
}  // namespace mavo::mavolib
