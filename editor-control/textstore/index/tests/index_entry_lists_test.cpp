/*
 * Checks the comparison rules, the sort, the text file in both directions and the record layout,
 * all through the public interface. Sorting and export use a fixture that appends entries to the
 * linked list and then walks the stored links, so a wrong prev, next, head or count fails along
 * with a wrong order. Import is checked on a byte string that mixes line endings, comma forms and
 * lines without a word.
 */
#include "editor-control/textstore/index/index_entry_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

// One comparison with its expected sign: -1 when a sorts first, 1 when b does, 0 when they are
// equal.
struct CompareCase {
  const char* name;
  std::u16string a;
  std::u16string b;
  int orderSet;
  int expected;
};

// Each case isolates one rule. For あめ against apple, set 1 ranks kana 1 and letters 2 and gives
// -1, while set 3 ranks them 2 and 1 and gives 1. In the cases that expect 0 across different
// scripts or widths, only the first characters differ, because the later ones are compared as they
// are.
TEST(IndexEntryOrderTest, CompareByClassRankThenNormalisedFirstCharacter) {
  const CompareCase cases[] = {
      {"hiragana before Latin in set 1", u"あめ", u"apple", 1, -1},
      {"Latin before symbol in set 1", u"zoo", u"#1", 1, -1},
      {"symbol before digit in set 1", u"!", u"0", 1, -1},
      {"Latin before hiragana in set 3", u"あめ", u"apple", 3, 1},
      {"symbols first in set 5", u"あ", u"＄", 5, 1},
      {"other characters last", u"漢字", u"9", 1, 1},
      {"katakana KA equals hiragana KA", u"カき", u"かき", 1, 0},
      {"half-width KA equals hiragana KA", u"ｶき", u"かき", 1, 0},
      {"half-width WO reads as katakana WO", u"ｦ", u"ヲ", 1, 0},
      {"full-width A then bc equals abc", u"Ａbc", u"abc", 1, 0},
      {"capital equals small first letter", u"Abc", u"abc", 1, 0},
      {"prefix compares equal", u"abc", u"abcd", 1, 0},
      {"full-width dollar equals dollar", u"＄", u"$", 1, 0},
      {"full-width digit equals digit", u"１a", u"1a", 1, 0},
      {"later units compare unchanged", u"aB", u"ab", 1, -1},
      {"first letters differ", u"b", u"a", 1, 1},
      {"unknown set reads as set 1", u"あ", u"a", 9, -1},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareIndexStrings(c.a, c.b, c.orderSet), c.expected);
    // Swapping the arguments must flip the sign and leave 0 at 0; a one-sided rule would make the
    // sort depend on which neighbour comes first.
    EXPECT_EQ(CompareIndexStrings(c.b, c.a, c.orderSet), -c.expected);
  }
}

// Mostly picks codes at the edges of the ranges: U+3094 lies one past the last hiragana accepted,
// and U+FF70 one before the run the half-width table covers.
TEST(IndexEntryOrderTest, CharacterClasses) {
  EXPECT_EQ(GetCharClass(u'\u3041'), IndexCharClass::kKana);
  EXPECT_EQ(GetCharClass(u'\u3094'), IndexCharClass::kOther);
  EXPECT_EQ(GetCharClass(u'\uFF66'), IndexCharClass::kKana);
  EXPECT_EQ(GetCharClass(u'\uFF70'), IndexCharClass::kOther);  // prolonged sound mark
  EXPECT_EQ(GetCharClass(u'\uFF5A'), IndexCharClass::kLetter);
  EXPECT_EQ(GetCharClass(u'~'), IndexCharClass::kSymbol);
  EXPECT_EQ(GetCharClass(u'\u2019'), IndexCharClass::kSymbol);
  EXPECT_EQ(GetCharClass(u'\uFF1E'), IndexCharClass::kOther);  // not in the symbol table
  EXPECT_EQ(GetCharClass(u'\uFF19'), IndexCharClass::kDigit);
  // The last code of the run: 0xFF9D - 0xFF71 is 44, the final index of the 45 kana.
  EXPECT_EQ(NormalizeFirstChar(u'\uFF9D', IndexCharClass::kKana), u'ん');
  EXPECT_EQ(NormalizeFirstChar(u'\uFFE5', IndexCharClass::kSymbol), u'\\');
}

class IndexSortTest : public ::testing::Test {
 protected:
  // A sub-entry names its main entry's number as parent.
  std::int16_t Add(std::u16string word, std::u16string reading, std::int32_t parent = 0) {
    IndexEntry e;
    e.word = std::move(word);
    e.reading = std::move(reading);
    e.parent = parent;
    // Numbers follow the order of the Add calls from 1, so a test can name the parent of a later
    // entry by counting.
    e.number = ++sequence_;
    return lists_.Append(IndexEntryLists::kLinkedList, std::move(e));
  }
  // Words in list order, walking next links, checking prev links on the way.
  std::vector<std::u16string> Order() {
    std::vector<std::u16string> words;
    const IndexListHead& head = lists_.Head(IndexEntryLists::kLinkedList);
    std::int16_t prev = kNoIndexEntry;
    for (std::int16_t id = head.first; id != kNoIndexEntry;) {
      IndexEntry e;
      if (!lists_.Read(IndexEntryLists::kLinkedList, id, e)) {
        ADD_FAILURE() << "no record for id " << id;
        break;
      }
      // The id visited before must be what this record calls prev; for the first entry that is
      // kNoIndexEntry.
      EXPECT_EQ(e.prev, prev);
      words.push_back(e.word);
      prev = id;
      id = e.next;
    }
    // After the walk prev holds the last id visited, or kNoIndexEntry for an empty list, and the
    // head must agree.
    EXPECT_EQ(head.last, prev);
    EXPECT_EQ(head.count, static_cast<std::int32_t>(words.size()));
    return words;
  }

  IndexEntryLists lists_;
  std::int32_t sequence_ = 0;
};

// The texts compared are the readings where there are any. カキ sorts after かわ on its own, since キ
// has a higher code than わ, but 柿 (か) equals both and stands between them, so the two never meet
// as neighbours and no swap happens. The full sort gives カキ, 柿, 皮, 芯, 迷子, 蜜, りんご, Apple; then 皮, 芯
// and 蜜 move under りんご in that order.
TEST_F(IndexSortTest, AscendingKeepsEqualEntriesInTheirOrderAndChildrenUnderParents) {
  Add(u"りんご", u"");              // 1
  Add(u"Apple", u"");              // 2
  Add(u"芯", u"しん", 1);        // 3, under りんご
  Add(u"蜜", u"みつ", 1);        // 4, under りんご
  Add(u"カキ", u"");                // 5, after かわ, yet the neighbour sort leaves it first
  Add(u"柿", u"か");                // 6, equal to both カキ and かわ by the prefix rule
  Add(u"皮", u"かわ", 1);        // 7, under りんご
  Add(u"迷子", u"まいご", 99);   // 8, names no level-1 entry: stays in the main chain
  ASSERT_EQ(lists_.SortEntries(), 1);
  EXPECT_EQ(Order(), (std::vector<std::u16string>{u"カキ", u"柿", u"迷子", u"りんご", u"皮", u"芯", u"蜜",
                                                  u"Apple"}));
  // Set 3 ranks letters before kana. The second sort starts from the result of the first, so it
  // also shows that old tree links do no harm.
  lists_.SetClassOrderSet(3);
  ASSERT_EQ(lists_.SortEntries(), 1);
  EXPECT_EQ(Order().front(), u"Apple");
}

// The numbers are a = 1, c = 2 and b = 3. Mode 0 is neither ascending nor descending, so it falls
// back to the number and restores the order of entry after the descending sort has changed it.
TEST_F(IndexSortTest, DescendingAndBySequence) {
  Add(u"a", u"");
  Add(u"c", u"");
  Add(u"b", u"");
  lists_.SetSortMode(IndexEntryLists::kDescending);
  ASSERT_EQ(lists_.SortEntries(), 1);
  EXPECT_EQ(Order(), (std::vector<std::u16string>{u"c", u"b", u"a"}));
  lists_.SetSortMode(0);
  ASSERT_EQ(lists_.SortEntries(), 1);
  EXPECT_EQ(Order(), (std::vector<std::u16string>{u"a", u"c", u"b"}));
}

// No sort runs, so the lines come in the order they were added. The expected bytes are Shift-JIS,
// two per Japanese character, and seed has no reading and therefore no comma.
TEST_F(IndexSortTest, ExportWritesTabsWordCommaReadingInTheCodePage) {
  Add(u"索引", u"さくいん");
  Add(u"seed", u"", 1);
  Add(u"tane", u"x", 1);
  const std::string expected =
      "\x8D\xF5\x88\xF8,\x82\xB3\x82\xAD\x82\xA2\x82\xF1\r\n"
      "\tseed\r\n"
      "\ttane,x\r\n";
  EXPECT_EQ(lists_.WriteTextFile(), expected);
}

// The line with an empty word and the blank line yield no entry and use no number, so 語 is number
// 3 and pip, the indented line after it, has parent 3. The final line has no line end and must
// still be read.
TEST(IndexTextFileTest, ImportReadsLevelsFieldsAndParents) {
  IndexEntryLists lists;
  const std::string file =
      "apple,a\r\n"
      "\tseed,tane\r\n"
      ",skipped\r\n"
      "\r\n"
      "\x8C\xEA\x81\x41\x82\xB2\n"   // 語、ご with a double-byte comma
      "\tpip\xA4p\n"                // half-width ideographic comma
      "last";
  ASSERT_EQ(lists.ReadTextFile(file), 1);
  EXPECT_EQ(lists.CurrentList(), IndexEntryLists::kImportedList);
  const IndexListHead& head = lists.Head(IndexEntryLists::kImportedList);
  ASSERT_EQ(head.count, 5);
  struct Expected {
    std::u16string word, reading;
    int level, parent, number;
  };
  // Columns are word, reading, level, parent and number.
  const Expected expected[] = {
      {u"apple", u"a", 1, 0, 1}, {u"seed", u"tane", 2, 1, 2}, {u"語", u"ご", 1, 0, 3},
      {u"pip", u"p", 2, 3, 4},   {u"last", u"", 1, 0, 5},
  };
  std::int16_t id = head.first;
  for (const Expected& x : expected) {
    ASSERT_NE(id, kNoIndexEntry);
    IndexEntry e;
    ASSERT_TRUE(lists.Read(IndexEntryLists::kImportedList, id, e));
    EXPECT_EQ(e.word, x.word);
    EXPECT_EQ(e.reading, x.reading);
    EXPECT_EQ(e.Level(), x.level);
    EXPECT_EQ(e.parent, x.parent);
    EXPECT_EQ(e.number, x.number);
    EXPECT_EQ(e.value, -1) << "no element claims an imported entry";
    id = e.next;
  }
  // The fifth entry must end the chain.
  EXPECT_EQ(id, kNoIndexEntry);

  // A second import replaces list 2; fields past 64 bytes are dropped.
  ASSERT_EQ(lists.ReadTextFile(std::string(70, 'w') + ",r\n"), 1);
  ASSERT_EQ(lists.Head(IndexEntryLists::kImportedList).count, 1);
  IndexEntry only;
  ASSERT_TRUE(lists.Read(IndexEntryLists::kImportedList, lists.Head(IndexEntryLists::kImportedList).first, only));
  // The first 64 of the 70 letters stay; the comma after them is still recognised and ends the
  // word.
  EXPECT_EQ(only.word, std::u16string(64, u'w'));
  EXPECT_FALSE(lists.Has(IndexEntryLists::kImportedList, 1)) << "the first import's records are gone";
}

// Gives the fields values whose bytes can be told apart, then checks single bytes at fixed
// positions. The number 0x01020304 must start with 0x04 at byte 12 and end with 0x01 at byte 15,
// which proves the little-endian order.
TEST(IndexEntryRecordTest, RecordFieldsSitAtTheirOffsets) {
  IndexEntry e;
  e.prev = 2;
  e.next = -1;
  e.value = -2;
  e.id = 7;
  e.number = 0x01020304;
  e.reading = u"よみ";
  e.word = u"読";
  e.parent = 5;
  e.parentMissing = 1;
  e.copyMark = 1;
  e.nextSibling = 3;
  std::uint8_t r[kIndexEntryRecordSize];
  EncodeIndexEntry(e, r);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[4], 0xFE);
  EXPECT_EQ(r[7], 0xFF);
  EXPECT_EQ(r[2], 0xFF);
  EXPECT_EQ(r[3], 0xFF);
  EXPECT_EQ(r[8], 7);
  EXPECT_EQ(r[12], 0x04);
  EXPECT_EQ(r[15], 0x01);
  EXPECT_EQ(r[16], 0x88);  // よ U+3088
  EXPECT_EQ(r[17], 0x30);
  // The reading has two units, so its NUL follows at 16 + 2 * 2 = 20.
  EXPECT_EQ(r[20], 0);
  EXPECT_EQ(r[146], 0xAD);  // 読 U+8AAD
  EXPECT_EQ(r[276], 5);
  EXPECT_EQ(r[280], 1);
  EXPECT_EQ(r[284], 1);
  EXPECT_EQ(r[292], 3);
  // prevSibling was never set, so its default of -1 is stored as 0xFF bytes.
  EXPECT_EQ(r[290], 0xFF);
  const IndexEntry back = DecodeIndexEntry(r);
  EXPECT_EQ(back.word, e.word);
  EXPECT_EQ(back.reading, e.reading);
  EXPECT_EQ(back.number, e.number);
  EXPECT_EQ(back.value, -2);
  // Parent 5 is stored, but parentMissing is 1, and Level answers 2 only when a parent is named
  // and not missing.
  EXPECT_EQ(back.Level(), 1) << "a missing parent makes a main entry";
  EXPECT_EQ(back.nextSibling, 3);
}

}  // namespace
}  // namespace mavo::ovmavo
