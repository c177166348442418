/*
 * Checks the parts that turn a data source's text into keyed segments of UTF-16 units. A reader
 * takes bytes from a MergeMemoryText in blocks, converts them, stores records as segments of a
 * CSegmentList and reports the units through a count argument. The list and the growing
 * CRecord16Array are tested alone first. The readers then get sources in which a two-byte
 * character straddles a block edge, and an empty and a damaged one.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "editor-control/docfile/merge_record_source.h"
#include "editor-control/docfile/merge_source_reader.h"
#include "editor-control/docfile/record16_array.h"
#include "editor-control/docfile/segment_list.h"

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The segments' keys and units, in order.
std::vector<std::pair<std::int32_t, std::u16string>> Contents(CSegmentList& list) {
  std::vector<std::pair<std::int32_t, std::u16string>> out;
  for (const CSegmentList::Segment& s : list.Segments()) out.emplace_back(s.key, list.UnitsOf(s));
  return out;
}

// A fatal ASSERT needs a function that returns void, and it leaves only Fill, so the calling test
// goes on after a failed fill.
void Fill(CSegmentList& list, std::int32_t key, const std::u16string& units) {
  ASSERT_TRUE(list.OpenSegment(key));
  ASSERT_EQ(list.Append(units.size(), units.data()), units.size());
  list.Deselect();
}

TEST(SegmentList, FindAnswersTheKeyOrTheNextLargerFromAnyHint) {
  CSegmentList list;
  EXPECT_EQ(list.Find(5), nullptr) << "an empty list";
  for (const std::int32_t key : {30, 10, 20, 40}) Fill(list, key, u"k");
  struct Case {
    std::int32_t hint;  // the segment last selected
    std::int32_t key;
    std::int32_t found;  // -1 none
  };
  // The keys went in unsorted, so the list has to order them itself. Asking for 15 must give 20
  // whether the last selection was below it (hint 10) or above it (hint 40); 41 lies past the last
  // key and gives none. The hint may change where a search starts but not its answer.
  const Case cases[] = {
      {10, 15, 20}, {40, 15, 20}, {30, 15, 20}, {20, 25, 30}, {40, 35, 40}, {10, 35, 40},
      {20, 20, 20}, {30, 5, 10},  {10, 41, -1}, {40, 40, 40}, {30, 21, 30}, {40, 31, 40},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(list.Select(c.hint));
    list.Deselect();
    const CSegmentList::Segment* s = list.Find(c.key);
    EXPECT_EQ(s ? s->key : -1, c.found) << "hint " << c.hint << " key " << c.key;
  }
  EXPECT_FALSE(list.Select(25)) << "only an exact key selects";
  EXPECT_EQ(list.Append(1, u"x"), 0u) << "nothing selected, nothing stored";
}

TEST(SegmentList, ReopeningASegmentEmptiesItInPlaceAndKeepsItsNeighbours) {
  CSegmentList list;
  Fill(list, 1, u"one");
  Fill(list, 3, u"three");
  Fill(list, 2, u"two");
  Fill(list, 2, u"2");
  EXPECT_EQ(Contents(list), (std::vector<std::pair<std::int32_t, std::u16string>>{
                                {1, u"one"}, {2, u"2"}, {3, u"three"}}));
  // Emptied without deselecting: the next segment still reads its own units.
  ASSERT_TRUE(list.OpenSegment(1));
  EXPECT_EQ(Contents(list), (std::vector<std::pair<std::int32_t, std::u16string>>{
                                {1, u""}, {2, u"2"}, {3, u"three"}}));
  // Offsets follow key order: segment 1 now holds no units and segment 2 holds one, so segment 3
  // starts at 0 + 1 = 1. Emptying a segment has to pull the later offsets back as well.
  EXPECT_EQ(list.Find(3)->offset, 1u);
  list.Clear();
  EXPECT_EQ(list.SegmentCount(), 0);
  EXPECT_EQ(list.Find(1), nullptr);
}

TEST(Record16Array, GrowsByAnEighthBetweenFourAndAThousandTwentyFour) {
  struct Case {
    std::int32_t capacity;
    std::int32_t ask;
    std::int32_t grown;
  };
  // The step is an eighth of the capacity, held between 4 and 1024: 8 gives 1, raised to 4, so 12;
  // 80 gives 10, so 90; 16000 gives 2000, cut to 1024, so 17024. A larger ask wins over the step,
  // as 100 does over 10 + 4.
  const Case cases[] = {{0, 0, 4}, {0, 1, 4}, {8, 9, 12}, {80, 81, 90}, {16000, 16001, 17024}, {10, 100, 100}};
  for (const Case& c : cases) {
    CRecord16Array array;
    array.SetSize(c.capacity);
    array.Grow(c.ask);
    EXPECT_EQ(array.Capacity(), c.grown) << c.capacity << " asked " << c.ask;
  }
}

TEST(Record16Array, ElementsGrowTheArrayAndANegativeIndexTheSpareEntry) {
  CRecord16Array array;
  array.ElementAt(-1).count = 7;
  EXPECT_EQ(array.Capacity(), 0);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.ElementAt(-5).count, 7) << "one spare entry for every negative index";
  array.ElementAt(2).chunk = 9;
  EXPECT_EQ(array.Count(), 3);
  EXPECT_EQ(array.Capacity(), 4);
  array.ElementAt(0).chunk = 1;
  EXPECT_EQ(array.Count(), 3) << "an index below the count leaves it";
  array.SetSize(2);
  EXPECT_EQ(array.Count(), 2);
  EXPECT_EQ(array.ElementAt(0).chunk, 1) << "kept entries are copied";
  array.SetSize(0);
  EXPECT_EQ(array.Capacity(), 0);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_THROW(array.SetSize(CRecord16Array::kMostEntries + 1), std::bad_alloc);
  // The largest index would need a count of 2^31, which a signed 32-bit integer cannot hold, so it
  // has to be refused before one is added.
  EXPECT_THROW(static_cast<void>(array.ElementAt(0x7FFFFFFF)), std::bad_alloc);
}

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(MergeBlockReaders, ACharacterCutByTheBlockEdgeIsReadWholeAndRecordsBecomeSegments) {
  // 511 bytes, then the two bytes of one character across the first block's end.
  const Bytes text = Join({Ascii(std::string(511, 'a')), Bytes{0x93, 0xFA}, Ascii(",b\r\nc,d\r\n")});
  CMergeSourceReader reader;
  reader.SetKind(16);
  reader.SetDelimited(true);
  reader.SetFieldCount(2);
  CSegmentList segments;
  std::int32_t count = 0;
  ASSERT_EQ(reader.ReadTextFileIntoSegments(MergeMemoryText(text), count, segments), 1);
  // Each record's end (12) is kept as its last field end.
  const std::u16string first = std::u16string(511, u'a') + u"\u65E5\uFFFEb\uFFFE";
  EXPECT_EQ(Contents(segments), (std::vector<std::pair<std::int32_t, std::u16string>>{
                                    {0, first}, {1, u"c\uFFFEd\uFFFE"}}));
  // Separators count as units: 511 + 1 + 1 + 1 + 1 = 515 for the first segment and 4 for the
  // second, 519 in all. The two bytes of the cut character make one unit.
  EXPECT_EQ(count, static_cast<std::int32_t>(first.size() + 4));
}

TEST(MergeBlockReaders, AnOlderDocumentsCharacterCutByTheBlockEdgeIsReadWhole) {
  const Bytes text = Join({Ascii(std::string(511, 'b')), Bytes{0x93, 0xFA}, Ascii("c")});
  CMergeSourceReader reader;
  reader.SetKind(6);
  reader.SetFieldCount(0);
  CSegmentList segments;
  std::int32_t count = 0;
  ASSERT_EQ(reader.ReadOldDocumentText(MergeMemoryText(text), count, segments), 1);
  const std::u16string whole = std::u16string(511, u'b') + u"\u65E5c";
  EXPECT_EQ(Contents(segments), (std::vector<std::pair<std::int32_t, std::u16string>>{{0, whole}}));
  EXPECT_EQ(count, static_cast<std::int32_t>(whole.size()));
}

TEST(MergeBlockReaders, AnEmptySourceIsReadAndADamagedOneIsNot) {
  CMergeSourceReader reader;
  reader.SetKind(16);
  CSegmentList segments;
  // Starts at a value an empty source cannot give, so the 0 below shows that the reader wrote it.
  std::int32_t count = 5;
  EXPECT_EQ(reader.ReadTextFileIntoSegments(MergeMemoryText({}), count, segments), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(segments.SegmentCount(), 0);
  // A record element whose head claims more than the text holds.
  CMergeSourceReader old;
  old.SetKind(6);
  count = 5;
  EXPECT_EQ(old.ReadOldDocumentText(MergeMemoryText(Bytes{0x1E, 0x00, 0x02, 0x00}), count, segments), -2);
  EXPECT_EQ(count, 0) << "no count on failure";
}

}  // namespace
}  // namespace mavo::ovmavo
