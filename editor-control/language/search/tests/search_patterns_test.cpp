// Replacement templates and the tag names, each against values written out by hand.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/language/search/search_condition.h"
#include "editor-control/language/search/search_patterns.h"
#include "editor-control/language/search/search_style_engine.h"
#include "editor-control/language/search/tag_names.h"

namespace mavo::ovmavo {
namespace {

// Ends each capture with a zero unit, the last one too: 12 and 34 become six units. The
// initializer list keeps embedded zeros out of the literals, where they would be easy to miss.
std::u16string Packed(std::initializer_list<std::u16string> captures) {
  std::u16string out;
  for (const auto& c : captures) out += c + u'\0';
  return out;
}

TEST(ExpandReplacement, TemplatesInsertCapturesAndEscapes) {
  // Answer 0 means the whole template was expanded. Answer 1 leaves in out what was built before
  // the failing escape, so the rows check the partial text as well.
  const struct {
    std::u16string captures;
    std::uint16_t count;
    std::u16string pattern;
    int answer;
    std::u16string out;
  } cases[] = {
      {Packed({u"12", u"34"}), 2, u"\\?-\\?", 0, u"12-34"},
      {Packed({u"12"}), 1, u"\\?-\\?", 1, u"12-"},
      {u"", 0, u"\\x", 0, u"x"},
      {u"", 0, u"ab\\", 0, u"ab\\"},
      {u"", 0, u"a\\*b", 1, u"a"},
      {u"", 0, u"a\\nb\\tc\\\\", 0, u"a\nb\tc\\"},
      {u"", 0, u"", 0, u""},
      // the count, not the packed text, says how many there are
      {Packed({u"1", u"2"}), 1, u"\\?\\?", 1, u"1"},
  };
  for (const auto& c : cases) {
    std::u16string out;
    EXPECT_EQ(ExpandReplacement(c.count, c.captures, c.pattern, out), c.answer);
    EXPECT_EQ(out, c.out);
  }
}

TEST(TagNames, TheTableNamesTagsByKindAndCode) {
  EXPECT_EQ(LoadTagName(LookUpTagName(32, 64)), u"索引一覧");
  EXPECT_EQ(LoadTagName(LookUpTagName(0, 5)), u"ﾙﾋﾞ");
  EXPECT_EQ(LookUpTagName(0, 15), 236);
  // Code 131 lies inside the run of codes 128 to 134 that share one id.
  EXPECT_EQ(LookUpTagName(16, 131), 261);
  EXPECT_EQ(LookUpTagName(16, 999), kTagNameUndefined);
  EXPECT_EQ(LoadTagName(kTagNameIndexList2), u"索引一覧2");
  EXPECT_EQ(LoadTagName(999), u"");
  EXPECT_TRUE(IsColumnTagName(u"ｵｰﾊﾞｰﾚｲ"));
  // This name differs from a column tag's only by its last character, which guards against a
  // prefix comparison.
  EXPECT_FALSE(IsColumnTagName(u"索引一覧2"));
  // every id from 219 to 288 has a text
  for (std::uint16_t id = 219; id <= 288; ++id) EXPECT_FALSE(LoadTagName(id).empty()) << id;
}

TEST(CSrhCondition, CapturesAreCutToTheirRoom) {
  CSrhCondition c;
  std::u16string packed;
  for (int i = 0; i < 200; ++i) packed += u"abc" + std::u16string(1, u'\0');
  // Offers 200 captures of four units, 800 in all, so both the count and the text must be cut, and
  // cut at the same capture.
  c.SetCaptures(200, packed);
  EXPECT_EQ(c.CaptureCount(), 128);  // 128 captures of four units fill the 512
  EXPECT_EQ(c.Captures().size(), 512u);
}

TEST(StylePredicates, KindsReadTheirFields) {
  CharAttr underlined;
  underlined.flags = 1u << 4;
  underlined.decoration = 0;  // underline kind 0, set
  CharAttr dotted = underlined;
  dotted.decoration = 3;
  const CharAttr plain;
  using P = CSrhStyleEngine::Predicate;
  // Detail 16 asks for underline kind 0 itself, because detail 0 already means any underline. That
  // is why the dotted record fails here and passes with 0 two lines on.
  EXPECT_TRUE(CSrhStyleEngine::TestStyle(P{1, 16}, underlined, nullptr));
  EXPECT_FALSE(CSrhStyleEngine::TestStyle(P{1, 16}, dotted, nullptr));
  EXPECT_TRUE(CSrhStyleEngine::TestStyle(P{1, 0}, dotted, nullptr));
  EXPECT_TRUE(CSrhStyleEngine::TestStyle(P{1, 3}, dotted, nullptr));
  // A default record has no underline flag, so even the any-underline detail must fail.
  EXPECT_FALSE(CSrhStyleEngine::TestStyle(P{1, 0}, plain, nullptr));
  CharAttr coloured;
  coloured.charColor = 0xFF;
  // Detail -1 accepts any colour that is set, while 0 is a colour value of its own and does not
  // match 0xFF.
  EXPECT_TRUE(CSrhStyleEngine::TestStyle(P{7, -1}, coloured, nullptr));
  EXPECT_TRUE(CSrhStyleEngine::TestStyle(P{7, 0xFF}, coloured, nullptr));
  EXPECT_FALSE(CSrhStyleEngine::TestStyle(P{7, 0}, coloured, nullptr));
  EXPECT_FALSE(CSrhStyleEngine::TestStyle(P{7, -1}, plain, nullptr));
  CharAttr italic;
  italic.flags = 2u << 28;
  EXPECT_TRUE(CSrhStyleEngine::TestStyle(P{14, 0}, italic, nullptr));
  // The value 3 contains the bit of value 2, so this fails if the field is tested by a bit mask
  // instead of being compared whole.
  italic.flags = 3u << 28;
  EXPECT_FALSE(CSrhStyleEngine::TestStyle(P{14, 0}, italic, nullptr));
  EXPECT_FALSE(CSrhStyleEngine::TestStyle(P{21, 0}, coloured, nullptr));
}

TEST(RunDetector, ReportsStartsAndEndsOfRuns) {
  RunDetector d;
  using C = RunDetector::Change;
  // A fresh detector stands outside a run, so a leading 0 reports no end.
  EXPECT_EQ(d.Push(0), C::kNone);
  EXPECT_EQ(d.Push(1), C::kStarted);
  EXPECT_EQ(d.Push(1), C::kNone);
  EXPECT_EQ(d.Push(0), C::kEnded);
  // A second run must be reported like the first, which shows that the end put the detector back
  // to its starting state.
  EXPECT_EQ(d.Push(1), C::kStarted);
}

}  // namespace
}  // namespace mavo::ovmavo
