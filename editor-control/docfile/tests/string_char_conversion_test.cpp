#include "editor-control/docfile/string_char_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_string_ref.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;

std::u16string Convert(const std::u16string& text, std::uint32_t options, int* result = nullptr) {
  const MacroStringRef source(text.c_str());
  MacroStringRef target(u"left over");
  const int r = ConvertCharacters(source, target, options);
  if (result) *result = r;
  return std::u16string(target.GetText(), target.GetLength());
}

TEST(ConvertCharacters, DigitFormsAndWidthsByOptions) {
  const struct {
    std::uint32_t options;
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {0x3, u"2\uFF10", u"\u4E8C\u3007"},
      {0x1, u"2\uFF12", u"\u4E8C\uFF12"},
      {0x2, u"2\uFF12", u"2\u4E8C"},
      {0x4, u"\u4E00\u3007", u"10"},
      {0x8, u"\u4E5D\u516B", u"\uFF19\uFF18"},
      {0x20 | 0x100000, u"Ab1", u"\uFF21\uFF42" u"1"},
      {0x20 | 0x10000, u"Ab1", u"Ab\uFF11"},
      {0x20 | 0x40000, u"\uFF76\uFF9E\uFF77", u"\u30AC\u30AD"},
      {0x20 | 0x40000, u"\uFF71\uFF9E", u"\u30A2\u309B"},
      {0x20 | 0x80000, u"a-\uFF64", u"a\uFF0D\u3001"},
      {0x10 | 0x20000, u"\u30AC\u3042", u"\uFF76\uFF9E\u3042"},
      {0x10 | 0x10000, u"\uFF11\uFF12\uFF41", u"12\uFF41"},
      {0x10 | 0x100000, u"\uFF11\uFF41", u"\uFF11a"},
      {0x10, u"\uFF11\uFF41", u"\uFF11\uFF41"},
      {0x1 | 0x20 | 0x10000, u"2", u"\u4E8C"},
  };
  for (const auto& c : cases) {
    int result = 1;
    EXPECT_EQ(Convert(c.in, c.options, &result), c.out) << std::hex << c.options;
    EXPECT_EQ(result, kConvertCharactersOk);
  }
}

TEST(ConvertCharacters, ConflictingOptionsLeaveTheTargetEmpty) {
  for (const std::uint32_t options : {0x5u, 0x30u, 0xCu, 0x9u, 0x6u}) {
    int result = 0;
    EXPECT_EQ(Convert(u"12", options, &result), u"") << options;
    EXPECT_EQ(result, kConvertCharactersConflict) << options;
  }
  int result = 1;
  EXPECT_EQ(Convert(u"", 0x20 | 0x10000, &result), u"");
  EXPECT_EQ(result, kConvertCharactersOk);
}

TEST(ConvertCharacters, ASoundMarkAfterAFullChunkStaysWithItsKana) {
  // Units 255 and 256 are a kana and its sound mark: the first chunk takes
  // 256 units, so the two still join.
  std::u16string text(254, u'a');
  text += u"\uFF76\uFF9E";
  text += std::u16string(44, u'b');
  const std::u16string out = Convert(text, 0x20 | 0x40000);
  ASSERT_EQ(out.size(), 299u);
  EXPECT_EQ(out[254], u'\u30AC');
  EXPECT_EQ(out.substr(255), std::u16string(44, u'b'));
}

}  // namespace
}  // namespace mavo::ovmavo
