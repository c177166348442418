/*
 * Checks the conversions between the ANSI code page, UTF-16, UTF-8 and named code sets, mostly
 * from tables of bytes and the units they stand for. Bad input is tested beside good input: the
 * lenient conversions put a substitute character in its place, while the strict decoder and an
 * unknown code set name give no value.
 */
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

// The byte string is not bound to the code page: the UTF-8 test fills the same struct with UTF-8
// bytes.
struct AnsiCase {
  const char* name;
  std::string ansi;
  std::u16string unicode;
};

// The mappings that set the Windows form of Shift-JIS apart from the others.
const AnsiCase kAnsiCases[] = {
    {"ascii", "Mavo 8", u"Mavo 8"},
    {"backslash stays a backslash", "\x5c", u"\\"},
    {"tilde stays a tilde", "\x7e", u"~"},
    {"hiragana a", "\x82\xa0", u"\u3042"},
    {"kanji", "\x93\xfa\x96\x7b", u"\u65e5\u672c"},
    {"wave dash is the fullwidth tilde", "\x81\x60", u"\uff5e"},
    {"fullwidth reverse solidus", "\x81\x5f", u"\uff3c"},
    {"NEC circled digit one", "\x87\x40", u"\u2460"},
    {"halfwidth katakana", "\xb1", u"\uff71"},
};

// Both directions are checked for each row, so a mapping that works only one way does not belong
// in this table.
TEST(Codepage, AnsiRoundTripsThroughUnicode) {
  for (const auto& c : kAnsiCases) {
    EXPECT_EQ(AnsiToUnicode(c.ansi), c.unicode) << c.name;
    EXPECT_EQ(UnicodeToAnsi(c.unicode), c.ansi) << c.name;
  }
}

TEST(Codepage, UndefinedBytesBecomeTheDefaultCharacterOrFailStrictly) {
  // 0x85 0x40 is an unassigned double-byte code; a lone lead byte ends the text.
  EXPECT_EQ(AnsiToUnicode("a\x85\x40z"), u"a\u30fbz");
  // One bad sequence fails the whole text, the good 'a' before it included. In the next case the
  // lead byte 0x82 has no trail byte to pair with.
  EXPECT_FALSE(AnsiToUnicodeStrict("a\x85\x40z"));
  EXPECT_FALSE(AnsiToUnicodeStrict("a\x82"));
  EXPECT_EQ(AnsiToUnicodeStrict("a\x82\xa0"), u"a\u3042");
}

TEST(Codepage, UnmappableUnicodeBecomesQuestionMark) {
  EXPECT_EQ(UnicodeToAnsi(u"x\u00e9y"), "x?y");
  EXPECT_EQ(UnicodeToAnsi(u""), "");
}

// A sequence cut short counts as one error: the two bytes E3 81 at the end give a single U+FFFD,
// not one for each byte.
TEST(Codepage, Utf8DecodesToExactlyItsUnitsWithBadBytesReplaced) {
  const AnsiCase cases[] = {
      {"ascii", "Mavo 8", u"Mavo 8"},
      {"kana and kanji", "\xe3\x81\x82\xe6\x97\xa5", u"\u3042\u65e5"},
      {"outside the basic plane", "a\xf0\x9f\x98\x80", u"a\U0001F600"},
      {"a stray byte", "a\xffz", u"a\ufffdz"},
      {"cut short at the end", "a\xe3\x81", u"a\ufffd"},
  };
  for (const auto& c : cases) {
    const std::u16string units = Utf8ToUtf16(c.ansi);
    EXPECT_EQ(units, c.unicode) << c.name;
    EXPECT_EQ(units.size(), c.unicode.size()) << c.name;
  }
  // A long text must give exactly as many units as it has bytes, with nothing left over at the
  // end.
  const std::string long_text(100000, 'x');
  EXPECT_EQ(Utf8ToUtf16(long_text), std::u16string(100000, u'x'));
}

TEST(Codepage, Utf8RoundTrip) {
  // U+1F600 is two units in UTF-16 and four bytes in UTF-8, so the round trip also covers
  // surrogate pairs.
  std::u16string text = u"\u65e5\u672c a \U0001F600";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf16ToUtf8(u"\u3042"), "\xe3\x81\x82");
}

}  // namespace
}  // namespace mavo::platform

namespace mavo::platform {
namespace {

TEST(Codepage, CodeSetNamesGoThroughTheAliasTable) {
  // Aliases of one code set answer one converter; a name no table knows, none.
  EXPECT_EQ(CodeSetConverterName("cp932"), CodeSetConverterName("Windows-31J"));
  EXPECT_EQ(CodeSetConverterName("utf8"), CodeSetConverterName("UTF-8"));
  EXPECT_NE(CodeSetConverterName("EUC-JP"), CodeSetConverterName("Shift_JIS"));
  EXPECT_FALSE(CodeSetConverterName("no-such-set").has_value());
  EXPECT_FALSE(CodeSetConverterName("").has_value());
}

TEST(Codepage, DecodeCodeSetReadsEachSetsBytes) {
  // The rows spell the same three characters, so one expected string serves them all. In the
  // ISO-2022-JP row the escape sequences switch the character set and must leave no units behind.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"EUC-JP", "\xc4\xab\xa4\xce\xca\xb8"},
      {"Shift_JIS", "\x92\xa9\x82\xcc\x95\xb6"},
      {"UTF-16BE", std::string("\x67\x1d\x30\x6e\x65\x87", 6)},
      {"ISO-2022-JP", "\x1b$BD+$NJ8\x1b(B"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeCodeSet(c.name, c.bytes), std::u16string(u"朝の文")) << c.name;
  EXPECT_FALSE(DecodeCodeSet("no-such-set", "abc").has_value());
  EXPECT_EQ(DecodeCodeSet("EUC-JP", ""), std::u16string());
}

}  // namespace
}  // namespace mavo::platform
