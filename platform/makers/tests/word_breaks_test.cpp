// Word breaks by a pattern file the tests pin (hy-phe-na-tion, no-ta-ble,
// sta-tion, com-pu-ta-tion): each run of letters broken by the patterns,
// a place after every hyphen between runs, nothing for other words.

#include "platform/makers/word_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_source_dir.h"

namespace mavo::platform {
namespace {

std::string PinnedPatterns() { return std::string(mavo::TestSourceDir()) + "/host/tests/data/hyph_test.dic"; }

TEST(WordBreaks, EachWordIsBrokenWhereThePatternsSay) {
  const auto patterns = HyphenationPatterns::Load(PinnedPatterns());
  ASSERT_TRUE(patterns);
  const struct {
    const char16_t* word;
    std::vector<int> breaks;
  } cases[] = {
      {u"hyphenation", {2, 5, 7}},  {u"Hyphenation", {2, 5, 7}}, {u"notable", {2, 4}},
      {u"station", {3}},            {u"computation", {5, 7}},    {u"cat", {}},
      {u"notable-cat", {2, 4, 8}},  {u"well-known", {5}},        {u"-", {}},
      {u"", {}},                    {u"naïve", {}},               {u"ハイフン", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(patterns->Breaks(c.word), c.breaks) << std::u16string(c.word).size();
}

TEST(WordBreaks, AFileThatIsNoPatternFileLoadsNothing) {
  EXPECT_FALSE(HyphenationPatterns::Load(std::string(mavo::TestSourceDir()) + "/host/tests/data/no-such.dic"));
}

}  // namespace
}  // namespace mavo::platform
