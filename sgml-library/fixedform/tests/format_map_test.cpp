// A field's format map: its rules read from the frame text, the
// character attributes it recognises, and the tags it writes for them as a
// DTD allows.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor-control/converters/sgml_records.h"
#include "sgml-library/fixedform/format_map.h"
#include "sgml-library/fixedform/tests/fixed_form_test_support.h"

namespace mavo::sgml {
namespace {

using testing::DtdTagQuery;

ovmavo::SGMLCharAttributes Attributes(std::uint16_t size, std::uint32_t flags) {
  ovmavo::SGMLCharAttributes r;
  std::memset(r.bytes, 0xFF, sizeof r.bytes);
  r.bytes[2] = static_cast<std::uint8_t>(size);
  r.bytes[3] = static_cast<std::uint8_t>(size >> 8);
  for (int i = 0; i < 4; ++i) r.bytes[36 + i] = static_cast<std::uint8_t>(flags >> (8 * i));
  r.bytes[6] = r.bytes[7] = 0;
  return r;
}

TEST(FormatMapRules, ElementsMatchTheirRuleOnlyWithItsExactAttributes) {
  FormatMap map(u"/6 b 0//8 u 1 kind \"single\"/");
  ASSERT_EQ(map.GetRuleCount(), 2);
  const FormatRule* size = nullptr;
  const FormatRule* ruby = nullptr;
  EXPECT_EQ(map.Match(u"b", &size, &ruby), 0x40u);
  EXPECT_EQ(map.Match(u"B", &size, &ruby), 0x40u);
  EXPECT_EQ(map.Match(u"b kind single", &size, &ruby), 0u);
  EXPECT_EQ(map.Match(u"u kind single", &size, &ruby), 0x100u);
  EXPECT_EQ(map.Match(u"u", &size, &ruby), 0u);
  EXPECT_EQ(map.Match(u"", &size, &ruby), 0u);
  EXPECT_EQ(size, nullptr);
  EXPECT_EQ(*map.GetStartTagOfType(8), u"<u kind =\"single\">");
  EXPECT_EQ(*map.GetEndTagOfType(8), u"</u>");
  EXPECT_FALSE(map.GetStartTagOfType(7));
  EXPECT_FALSE(map.GetStartTagOfType(-1));
}

TEST(FormatMapRules, SizesApplyAndAreRecognisedInTheEditorsUnit) {
  FormatMap map(u"/0 big 1 size \"l\" 14 18 16/");
  const FormatRule* size = nullptr;
  EXPECT_EQ(map.Match(u"big size l", &size, nullptr), 0x1u);
  ASSERT_NE(size, nullptr);
  EXPECT_DOUBLE_EQ(size->size, 16);
  ovmavo::SGMLCharAttributes applied{};
  map.ApplyRuleFlags(0x1, size, nullptr, &applied);
  EXPECT_EQ(applied.bytes[2] | (applied.bytes[3] << 8), 564);
  EXPECT_EQ(map.FlagsFromCharAttributes(Attributes(493, 0)), 0x1u);
  EXPECT_EQ(map.FlagsFromCharAttributes(Attributes(635, 0)), 0u);
  EXPECT_EQ(map.FlagsFromCharAttributes(Attributes(634, 0)), 0x1u);
  EXPECT_EQ(SizeOfPoints(14), 493);
  EXPECT_EQ(SizeOfPoints(10.5), 370);
}

TEST(FormatMapRules, RepeatAndRubyRulesReadTheirParameters) {
  FormatMap repeat(u"/21 x 0 1/");
  EXPECT_TRUE(repeat.HasRepeatRule());
  EXPECT_TRUE(repeat.HasNoFormattingRule());
  EXPECT_TRUE(repeat.HasOnlyRepeatRule());
  FormatMap mixed(u"/21 x 0 1//6 b 0/");
  EXPECT_TRUE(mixed.HasRepeatRule());
  EXPECT_FALSE(mixed.HasOnlyRepeatRule());
  FormatMap off(u"/21 x 0 0/");
  EXPECT_FALSE(off.HasRepeatRule());

  FormatMap ruby(u"/20 r 0 1 rb 0 1 rt 0/");
  ASSERT_EQ(ruby.GetRuleCount(), 1);
  const FormatRule* rule = ruby.GetRule(0);
  EXPECT_EQ(rule->baseMode, 1);
  EXPECT_EQ(rule->baseElement, u"rb");
  EXPECT_EQ(rule->textMode, 1);
  EXPECT_EQ(rule->textElement, u"rt");
  DtdTagQuery tags(u"<!ELEMENT r - - (rb, rt)> <!ELEMENT (rb|rt) - - (#PCDATA)>");
  ruby.SetTagQuery(&tags);
  const FormatMap::RubyTags t = ruby.GetRubyTagTexts();
  EXPECT_EQ(t.rubyStart, u"<r>");
  EXPECT_EQ(t.rubyEnd, u"</r>");
  EXPECT_EQ(t.baseStart, u"<rb>");
  EXPECT_EQ(t.baseEnd, u"</rb>");
  EXPECT_EQ(t.textStart, u"<rt>");
  EXPECT_EQ(t.textEnd, u"</rt>");
}

TEST(FormatMapRules, AGroupNotRightAfterTheLastEndsTheList) {
  EXPECT_EQ(FormatMap(u"/6 b 0/ /7 i 0/").GetRuleCount(), 1);
  EXPECT_EQ(FormatMap(u"/6 b 0//7 i 0/").GetRuleCount(), 2);
  EXPECT_EQ(FormatMap(u"x/6 b 0/").GetRuleCount(), 0);
  // A group cut short reads no further than its end.
  FormatMap cut(u"/0 big 1 size \"l");
  ASSERT_EQ(cut.GetRuleCount(), 1);
  EXPECT_EQ(cut.GetRule(0)->conditions.at(0).value, u"l");
}

TEST(FormatMapTags, FlagsKeepOnlyTagsTheDtdTakesOneInsideTheOther) {
  // b holds text only, i may hold b: i inside b is refused.
  DtdTagQuery tags(u"<!ELEMENT doc - - (#PCDATA|b|i)*> <!ELEMENT b - - (#PCDATA)> <!ELEMENT i - - (#PCDATA|b)*>");
  FormatMap map(u"/6 b 0//7 i 0/");
  map.SetTagQuery(&tags);
  std::optional<std::u16string> starts, ends;
  EXPECT_EQ(map.TagTextsForFlags(0x40 | 0x80, &starts, &ends), 0x40u);
  EXPECT_EQ(starts, u"<b>");
  EXPECT_EQ(ends, u"</b>");
  EXPECT_EQ(tags.asked, u"<b;<b<i;");

  FormatMap nested(u"/6 i 0//7 b 0/");
  nested.SetTagQuery(&tags);
  EXPECT_EQ(nested.TagTextsForFlags(0x40 | 0x80, &starts, &ends), 0xC0u);
  EXPECT_EQ(starts, u"<i><b>");
  EXPECT_EQ(ends, u"</b></i>");

  FormatMap none(u"/6 q 0/");
  none.SetTagQuery(&tags);
  EXPECT_EQ(none.TagTextsForFlags(0x40, &starts, &ends), 0u);
  EXPECT_FALSE(starts);
  EXPECT_FALSE(ends);
}

TEST(FormatMapAttributes, EachRecognisedTypeNeedsItsRuleAndAFlagsWord) {
  FormatMap map(u"/6 b 0//7 i 0//8 u 0//9 s 0//10 o 0//11 x 0//15 rv 0//16 r9 0/");
  struct Case {
    std::uint32_t flags;
    std::uint16_t rotation;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {1u << 26, 0, 0x40},  {1u << 28, 0, 0x80},     {0x10, 0, 0x100},         {0x40, 0, 0x200},
      {0x20, 0, 0x400},     {0x80, 0, 0x800},        {2u << 2, 0, 0x8000},     {0x80000000u, 90, 0x10000},
      {0, 90, 0},           {2u << 26, 0, 0},        {(1u << 26) | 0x10, 0, 0x140},
  };
  for (const Case& c : cases) {
    ovmavo::SGMLCharAttributes r = Attributes(0, c.flags);
    r.bytes[6] = static_cast<std::uint8_t>(c.rotation);
    EXPECT_EQ(map.FlagsFromCharAttributes(r), c.expected) << c.flags;
  }
  // Without its rule a type is not recognised.
  FormatMap bare(u"/7 i 0/");
  EXPECT_EQ(bare.FlagsFromCharAttributes(Attributes(0, 1u << 26)), 0u);
  // What a rule applies, the map recognises again.
  for (std::uint32_t flag : {0x40u, 0x80u, 0x100u, 0x200u, 0x400u, 0x800u, 0x8000u, 0x10000u}) {
    ovmavo::SGMLCharAttributes r{};
    map.ApplyRuleFlags(flag, nullptr, nullptr, &r);
    EXPECT_EQ(map.FlagsFromCharAttributes(r), flag) << flag;
  }
}

TEST(FormatMapFlags, TypesAndFlagsMapBothWays) {
  EXPECT_EQ(FlagOfType(0), 1u);
  EXPECT_EQ(FlagOfType(21), 0x200000u);
  EXPECT_EQ(FlagOfType(22), 0u);
  EXPECT_EQ(FlagOfType(-1), 0u);
  EXPECT_EQ(TypeOfFlag(0x100000), 20);
  EXPECT_EQ(TypeOfFlag(0x3), -1);
  EXPECT_EQ(FormatMap(u"/30 z 0/").Match(u"z", nullptr, nullptr), 0u);
}

}  // namespace
}  // namespace mavo::sgml
