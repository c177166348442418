// The unit sequences the library builds for markup in the editor text,
// written out by hand from the element layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sgml-library/elements/tag_elements.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

std::vector<int> Units(BuiltElement b) {
  std::vector<int> out(b.units, b.units + b.length);
  EXPECT_EQ(b.units[b.length], 0);  // one unit more, 0
  FreeWideString(b.units);
  return out;
}

// A part: its open tag, its text, its close tag.
std::vector<int> Part(int id, int word, const std::u16string& text) {
  std::vector<int> out{28, 1, 7, 0, id, word, 29};
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), {30, 5, 0, 1, 31});
  return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> pieces) {
  std::vector<int> out;
  for (const auto& p : pieces) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(TagElements, AStartTagIsItsHeaderAndFourParts) {
  const std::vector<int> header{28, 0, 14, 0, 63, 0, 9237, 1104, 0, 0, 14, 0, 0, 31};
  const std::vector<int> p = Join({header, Part(0, 5, u" P "), Part(1, 4, u"P"), Part(2, 4, u"P"), Part(3, 4, u"")});
  EXPECT_EQ(p.size(), 67u);
  EXPECT_EQ(Units(BuildStartTagElement(u"P", nullptr, nullptr, 0, kStyleTagName)), p);
  // Stand-alone for an element without end tag: units 6 and 8 differ.
  std::vector<int> alone = p;
  alone[6] = 8213;
  alone[8] = 2;
  EXPECT_EQ(Units(BuildStartTagElement(u"P", nullptr, nullptr, kAvailStandAlone, kStyleTagName)), alone);
  EXPECT_EQ(BuildEndTagElement(u"P", nullptr, kAvailStandAlone, kStyleTagName).units, nullptr);
}

// The display part by style: the name, two blanks, the alias; an alias equal
// to the name shows as the name does; any other style shows nothing.
TEST(TagElements, TheDisplayPartFollowsTheStyle) {
  struct Case {
    const char16_t* alias;
    std::int32_t style;
    const char16_t* shown;
    std::size_t length;
  } cases[] = {
      {nullptr, kStyleTagName, u" sec ", 64 + 3 + 3 + 4 + 3},
      {nullptr, kStyleTagBlank, u"  ", 64 + 3 + 3 + 4},
      {u"節", kStyleTagAlias, u" 節 ", 64 + 3 + 1 + 4 + 1},
      {u"sec", kStyleTagAlias, u" sec ", 64 + 3 + 3 + 4 + 3},
      {u"節", 0x13, u"  ", 64 + 3 + 1 + 4},
  };
  for (const Case& c : cases) {
    const std::vector<int> u = Units(BuildStartTagElement(u"sec", c.alias, u"id=1", 0, c.style));
    ASSERT_EQ(u.size(), c.length);
    const std::u16string shown(c.shown);
    EXPECT_EQ(std::vector<int>(u.begin() + 14, u.begin() + 14 + 7 + shown.size() + 5), Part(0, 5, shown));
  }
  EXPECT_EQ(Units(BuildStartTagElement(u"sec", u"sec", nullptr, 0, kStyleTagAlias)),
            Units(BuildStartTagElement(u"sec", nullptr, nullptr, 0, kStyleTagName)));
}

TEST(TagElements, ATagPairHasOneBlankBetween) {
  const std::vector<int> start = Units(BuildStartTagElement(u"p", nullptr, u"a=1", 0, kStyleTagName));
  const std::vector<int> end = Units(BuildEndTagElement(u"p", nullptr, 0, kStyleTagName));
  EXPECT_EQ(end.size(), 52u + 1 + 1 + 1);
  EXPECT_EQ(end[8], 1);
  EXPECT_EQ(Units(BuildTagElement(u"p", nullptr, u"a=1", 0, kStyleTagName, true)), Join({start, {32}, end}));
  EXPECT_EQ(Units(BuildTagElement(u"p", nullptr, u"a=1", 0, kStyleTagName, false)), Join({start, end}));
  EXPECT_EQ(Units(BuildTagElement(u"br", nullptr, nullptr, kAvailStandAlone, kStyleTagName, true)),
            Units(BuildStartTagElement(u"br", nullptr, nullptr, kAvailStandAlone, kStyleTagName)));
}

TEST(TagElements, EntityReferencesInstructionsAndComments) {
  const std::vector<int> entityHeader{28, 0, 12, 0, 64, 0, 8213, 1040, 12, 0, 0, 31};
  EXPECT_EQ(Units(BuildEntityReferenceElement(u"amp", kStyleEntityBlank)),
            Join({entityHeader, Part(0, 5, u"  "), Part(1, 4, u"amp")}));
  EXPECT_EQ(Units(BuildEntityReferenceElement(u"amp", kStyleEntityName)).size(), 44u);
  const std::vector<int> pi = Units(BuildInstructionElement(u"0123456789abc", kStyleInstructionText));
  EXPECT_EQ(pi.size(), 85u);
  const std::vector<int> piHeader{28, 0, 14, 0, 63, 0, 8213, 1104, 4, 0, 14, 0, 0, 31};
  EXPECT_EQ(pi, Join({piHeader, Part(0, 5, u" 0123456789 "), Part(1, 4, u"0123456789"), Part(2, 4, u"0123456789abc")}));
  const std::vector<int> block{28, 16, 13, 0, 45, 1, 1, 0xFFFF, 0, 13, 0, 16, 31};
  EXPECT_EQ(Units(BuildCommentParagraph(u"x", true, true)), Join({{10}, block, {'x', 10}}));
  EXPECT_EQ(Units(BuildCommentParagraph(u"x", false, false)), Join({block, {'x'}}));
}

TEST(TagElements, PartsRubyAndType71Elements) {
  EXPECT_EQ(Units(BuildElementPart(u"id=2", 3, 4)), Part(3, 4, u"id=2"));
  EXPECT_EQ(Units(BuildRubyElement(u"漢字", u"かんじ")),
            Join({{28, 0, 12, 0, 5, 0, 517, 512, 12, 0, 0, 31}, Part(0, 3, u"漢字"), Part(1, 130, u"かんじ")}));
  EXPECT_EQ(Units(BuildType71Element(u"ab")),
            Join({{28, 0, 12, 0, 71, 0, 5, 528, 12, 0, 0, 31}, Part(0, 5, u"\u0006"), Part(1, 257, u"ab")}));
}

}  // namespace
}  // namespace mavo::sgml
