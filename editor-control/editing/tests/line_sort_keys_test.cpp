/*
 * Checks how sort keys compare and how a list of lines is ordered by them. The key tests call the
 * comparison functions directly: reading order, code order, and numbers that ReadNumber takes from
 * text before CompareNumbers ranks them. The list tests mostly go through SortedLines, which fills
 * a CSortLineList from plain keys, sorts it and returns the original indices in their new order.
 * Expected values there are permutations: a result starting {2, 4, 0} means that the line added
 * third now comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/line_sort_keys.h"
#include "editor-control/editing/line_sort_list.h"

namespace mavo::ovmavo {
namespace {

using namespace line_sort;

struct OrderCase {
  const char* name;
  std::u16string first;
  std::u16string second;
};

// Each pair in reading order, first strictly before second.
const OrderCase kReadingPairs[] = {
    {"composed voicing before the precomposed form", u"\u304B\u309B", u"\u304C"},
    {"hiragana before katakana", u"\u3042", u"\u30A2"},
    {"small before large", u"\u3041", u"\u3042"},
    {"long sound after the same vowel", u"\u30AB\u30A2", u"\u30AB\u30FC"},
    {"long sound before the next vowel", u"\u30AB\u30FC", u"\u30AB\u30A4"},
    {"long sound before a consonant kana", u"\u30AB\u30FC", u"\u30AB\u30AB"},
    {"vu after u", u"\u30A6", u"\u30F4"},
    {"vu before e", u"\u30F4", u"\u30A8"},
    {"composed vu after u", u"\u30A6", u"\u30A6\u309B"},
    {"digits before kana", u"9", u"\u3042"},
    {"latin before kana", u"Z", u"\u3042"},
    {"kana before kanji", u"\u3093", u"\u4E9C"},
    {"kanji by JIS code", u"\u9662", u"\u5F0C"},  // 0x3121 before 0x5021, though later in Unicode order
    {"digits before letters", u"1", u"A"},
    {"a prefix first", u"\u304B", u"\u304B\u3042"},
    {"semi-voiced after voiced", u"\u306F\u309B", u"\u306F\u309C"},
    {"half-width semi-voicing marks compose", u"\uFF8A\uFF9E", u"\uFF8A\uFF9F"},
};

TEST(LineSortKeys, ReadingOrderPairs) {
  for (const OrderCase& c : kReadingPairs) {
    EXPECT_LT(CompareReadingOrder(c.first, c.second), 0) << c.name;
    // The swapped call catches a comparison that answers "less" in both directions, which would
    // leave a sort without a consistent order.
    EXPECT_GT(CompareReadingOrder(c.second, c.first), 0) << c.name;
  }
}

TEST(LineSortKeys, ReadingOrderFoldsAlike) {
  // The half-width and full-width katakana are the same key.
  EXPECT_EQ(CompareReadingOrder(u"\u30A2", u"\uFF71"), 0);
  EXPECT_EQ(CompareReadingOrder(u"\uFF76\uFF9E", u"\u30AB\u309B"), 0);
  // Full-width and ASCII letters fold together.
  EXPECT_EQ(CompareReadingOrder(u"A1", u"\uFF21\uFF11"), 0);
  // Hiragana u takes no voicing mark: the mark is read as a character of its own.
  EXPECT_NE(CompareReadingOrder(u"\u3046\u309B", u"\u3094"), 0);
}

TEST(LineSortKeys, CodeOrderIsUnsignedWithPrefixFirst) {
  EXPECT_LT(CompareCodeOrder(u"a", u"\uFF41"), 0);
  EXPECT_LT(CompareCodeOrder(u"ab", u"abc"), 0);
  // Read as signed 16-bit values, 0xFFFF would be -1 and come before 0x7FFF, so this pair fails if
  // the comparison loses the unsigned type.
  EXPECT_GT(CompareCodeOrder(u"\uFFFF", u"\u7FFF"), 0);
  EXPECT_EQ(CompareCodeOrder(u"xy", u"xy"), 0);
  // Code order compares converted units, not Unicode values: U+3042 becomes 0x2422.
  EXPECT_EQ(CodeOrderUnit(u'\u3042'), 0x2422);
}

// The sign and the digit strings expected from one text. A missing integer part reads as "0", a
// missing fraction as an empty string.
struct NumberCase {
  std::u16string text;
  bool nonNegative;
  std::string integer;
  std::string fraction;
};

// A minus counts when it stands directly before the first digit: a-3 is negative, -a3 is not, and
// a tag mark in between cuts the minus off too. Commas drop out, leading zeros go (007 gives 7),
// fraction zeros stay (50), and a second point or a letter ends the number.
TEST(LineSortKeys, NumbersReadFromKeyText) {
  const NumberCase cases[] = {
      {u"-3", false, "3", ""},
      {u"\uFF0D\uFF13", false, "3", ""},
      {u"a-3", false, "3", ""},
      {u"-a3", true, "3", ""},
      {u"1,000", true, "1000", ""},
      {u"\uFF11\uFF0C\uFF10\uFF10\uFF10", true, "1000", ""},
      {u"007.50", true, "7", "50"},
      {u".5", true, "0", "5"},
      {u"10.5.3", true, "10", "5"},
      {u"12ab34", true, "12", ""},
      {std::u16string(u"-") + kTagMark + u"4", true, "4", ""},
      {u"0", true, "0", ""},
  };
  for (const NumberCase& c : cases) {
    const NumericKey key = ReadNumber(c.text);
    EXPECT_TRUE(key.HasNumber());
    EXPECT_EQ(key.nonNegative, c.nonNegative);
    EXPECT_EQ(key.integer, c.integer);
    EXPECT_EQ(key.fraction, c.fraction);
  }
  EXPECT_FALSE(ReadNumber(u"abc").HasNumber());
  EXPECT_FALSE(ReadNumber(u"").HasNumber());
}

TEST(LineSortKeys, NumbersCompareBySignLengthAndDigits) {
  // 2 before 10 and 999 before 1,000.1 need the integer's length compared ahead of its digits,
  // since plain text order would put 10 first. For negatives the longer integer is the smaller,
  // and 10 against 10.5 is settled by the fraction.
  const std::u16string ascending[] = {u"-10", u"-3", u"-2.5", u"2", u"10", u"10.5", u"999", u"1,000.1"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(CompareNumbers(ReadNumber(ascending[i]), ReadNumber(ascending[i + 1])), 0) << i;
    EXPECT_GT(CompareNumbers(ReadNumber(ascending[i + 1]), ReadNumber(ascending[i])), 0) << i;
  }
  EXPECT_EQ(CompareNumbers(ReadNumber(u"1,000"), ReadNumber(u"1000")), 0);
}

// ---- The list ------------------------------------------------------------------

std::vector<std::int32_t> SortedLines(std::int32_t kind, bool descending, const std::vector<std::u16string>& keys,
                                      const std::vector<bool>& fixed = {}) {
  auto list = CSortLineList::Make(kind, descending);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    // The fixed vector may be shorter than the keys; lines past its end are keyed. For a fixed
    // line the key text is ignored.
    if (i < fixed.size() && fixed[i]) {
      list->AddFixed(index, 100 + index);
      continue;
    }
    SortLineItem item;
    item.index = index;
    item.line = 100 + index;
    item.key = keys[i];
    if (kind == kNumeric) item.number = ReadNumber(keys[i]);
    list->Add(std::move(item));
  }
  static_cast<void>(list->Sort());  // the order is what is checked
  std::vector<std::int32_t> out;
  for (const SortLineItem& item : list->Items()) out.push_back(item.index);
  return out;
}

TEST(LineSortList, NumericOrderWithFixedAndEmptyLines) {
  // index:                              0      1     2      3      4      5        6
  const std::vector<std::u16string> k = {u"10", u"", u"-3", u"abc", u"2", u"10.5", u"1,000"};
  const std::vector<bool> fixed = {false, false, false, true};
  EXPECT_EQ(SortedLines(kNumeric, false, k, fixed), (std::vector<std::int32_t>{2, 4, 0, 3, 5, 6, 1}));
  EXPECT_EQ(SortedLines(kNumeric, true, k, fixed), (std::vector<std::int32_t>{6, 5, 0, 3, 4, 2, 1}));
}

TEST(LineSortList, EqualKeysKeepTheirOrderBothWays) {
  const std::vector<std::u16string> k = {u"\u30A2", u"b", u"\uFF71", u"", u"a"};
  EXPECT_EQ(SortedLines(kReadingOrder, false, k), (std::vector<std::int32_t>{4, 1, 0, 2, 3}));
  EXPECT_EQ(SortedLines(kReadingOrder, true, k), (std::vector<std::int32_t>{0, 2, 1, 4, 3}));
}

TEST(LineSortList, LongListsSplitAndStayStable) {
  // 60 keys over 7 values: the split path, checked against a stable sort of the values.
  std::vector<std::u16string> keys;
  // Steps of 5 modulo 7 run through a, f, d, b, g, e, c and repeat, so equal keys lie seven apart.
  for (int i = 0; i < 60; ++i) keys.push_back(std::u16string(1, static_cast<char16_t>(u'a' + (i * 5) % 7)));
  std::vector<std::int32_t> expected(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) expected[i] = static_cast<std::int32_t>(i);
  std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) { return keys[a] < keys[b]; });
  EXPECT_EQ(SortedLines(kCodeOrder, false, keys), expected);
  // Sorting the ascending result again is enough: equal keys still stand in index order there, and
  // the stable sort keeps them so.
  std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) { return keys[a] > keys[b]; });
  EXPECT_EQ(SortedLines(kCodeOrder, true, keys), expected);
}

TEST(LineSortList, UnchangedOrderAndUnknownKind) {
  auto list = CSortLineList::Make(kCodeOrder, false);
  for (std::int32_t i = 0; i < 3; ++i) {
    SortLineItem item;
    item.index = i;
    item.key = std::u16string(1, static_cast<char16_t>(u'a' + i));
    list->Add(std::move(item));
  }
  EXPECT_EQ(list->KeyedCount(), 3);
  // Sort answers whether the order changed; these keys already ascend, so it answers false.
  EXPECT_FALSE(list->Sort());
  EXPECT_EQ(CSortLineList::Make(3, false), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo
