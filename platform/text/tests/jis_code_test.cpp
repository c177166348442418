/*
 * Checks the JIS order of single units, the Shift-JIS to JIS conversion at the edges of its table,
 * and the ordinal comparison of strings.
 */
#include "platform/text/jis_code.h"

#include <gtest/gtest.h>

namespace mavo::platform {
namespace {

struct JisCase {
  const char* name;
  char16_t unit;
  std::uint16_t order;
};

// The remarks give the Shift-JIS bytes. For 0xEA9F the row is (0xEA - 0xB0) * 2 = 0x74 and the
// cell 0x9F - 0x7E = 0x21, hence 0x7421. 0xFBFC has no JIS code, so its bytes are swapped.
const JisCase kJisCases[] = {
    {"hiragana a", u'\u3042', 0x2422},
    {"first kanji of level one", u'\u4E9C', 0x3021},           // 0x889F
    {"first kanji of level two", u'\u5F0C', 0x5021},           // 0x989F
    {"kanji on an odd row", u'\u65E5', 0x467C},                // 0x93FA
    {"kanji with a trail past 0x7F", u'\u672C', 0x4B5C},       // 0x967B
    {"ideographic space", u'\u3000', 0x2121},                  // 0x8140
    {"lead byte past the gap", u'\u582F', 0x7421},             // 0xEA9F
    {"ascii letter", u'A', 0x41},
    {"half-width katakana", u'\uFF71', 0xB1},
    {"extension kanji without a JIS code", u'\u9AD9', 0xFCFB},  // 0xFBFC
    {"not in the code page", u'\u00E9', 0x00E9},
    {"question mark itself", u'?', 0x3F},
};

TEST(JisCode, UnitsTakeTheirJisOrder) {
  for (const JisCase& c : kJisCases) EXPECT_EQ(UnitToJisOrder(c.unit), c.order) << c.name;
}

TEST(JisCode, ShiftJisOutsideTheTableHasNoJisCode) {
  EXPECT_FALSE(ShiftJisToJis(0xF0, 0x40).has_value());  // user-defined
  EXPECT_FALSE(ShiftJisToJis(0x82, 0x7F).has_value());
  EXPECT_FALSE(ShiftJisToJis(0xA0, 0x40).has_value());
  // The last code of the table: row (0xEF - 0xB0) * 2 = 0x7E, cell 0xFC - 0x7E = 0x7E.
  EXPECT_EQ(ShiftJisToJis(0xEF, 0xFC), 0x7E7E);
}

// Digits compare as characters, not as numbers: "10" comes before "2", and a prefix before the
// longer string.
TEST(JisCode, WideComparisonIsOrdinal) {
  EXPECT_LT(CompareWide(u"10", u"2"), 0);
  EXPECT_GT(CompareWide(u"5", u"499"), 0);
  EXPECT_EQ(CompareWide(u"42", u"42"), 0);
  EXPECT_LT(CompareWide(u"4", u"42"), 0);
  EXPECT_EQ(CompareWide(u"", u""), 0);
}

}  // namespace
}  // namespace mavo::platform
