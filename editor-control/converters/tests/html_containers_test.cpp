// The HTML converter's small containers: item keys per kind, the order of
// placeholders, the chunks of made text, and the space and write steps of
// the export.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/converters/html_anchor_list.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_text_buffer.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/makers/html_records.h"

namespace mavo::ovmavo {
namespace {

// The kinds number their items separately: object 1, mark 1, then object 2. Kind 16 is refused and
// leaves the total over all kinds, asked for with -1, at 3.
TEST(HtmlItemStore, KeysCountFromOnePerKindAndAgainAfterClear) {
  CHtmlItemStore items;
  std::int32_t key = 0;
  ASSERT_EQ(items.Add(html_item::kObject, HtmlItemData({7}), key), 1);
  EXPECT_EQ(key, 1);
  ASSERT_EQ(items.Add(html_item::kMark, HtmlItemData({3}), key), 1);
  EXPECT_EQ(key, 1);
  ASSERT_EQ(items.Add(html_item::kObject, HtmlItemData({9}), key), 1);
  EXPECT_EQ(key, 2);
  EXPECT_EQ(items.Add(16, HtmlItemData({1}), key), 0) << "kinds stop at 15";
  EXPECT_EQ(items.Count(-1), 3);
  EXPECT_EQ(items.Count(html_item::kObject), 2);
  std::vector<std::uint8_t> data;
  ASSERT_EQ(items.Get(html_item::kObject, 2, data), 1);
  EXPECT_EQ(HtmlItemValue(data, 0), 9);
  EXPECT_EQ(items.Get(html_item::kObject, 3, data), 0);
  items.Clear();
  ASSERT_EQ(items.Add(html_item::kObject, HtmlItemData({5}), key), 1);
  EXPECT_EQ(key, 1);
}

TEST(HtmlItemStore, APlaceholderIsAnElementOfEighteenUnitsNamingItsItem) {
  CHtmlItemStore items;
  std::int32_t key = 0;
  ASSERT_EQ(items.Add(html_item::kMark, HtmlItemData({4}), key), 1);
  CTextStore text(nullptr, 0, false);
  const char16_t abc[] = u"abc";
  ASSERT_EQ(text.InsertUnitsDefault(0, 3, abc), 3);
  // Only key 1 was handed out, so key 2 is refused and the text stays as it was for the insertion
  // that follows.
  EXPECT_EQ(items.InsertElements(html_item::kMark, 2, text, 1), 0) << "no such item";
  ASSERT_EQ(items.InsertElements(html_item::kMark, key, text, 1), kHtmlPlaceholderLength);
  const CTextElements elements(&text);
  ASSERT_TRUE(elements.IsElementAt(1));
  EXPECT_EQ(elements.GetElementType(1), kHtmlPlaceholderElement);
  EXPECT_EQ(elements.GetElementLength(1), 18);
  char16_t payload[6] = {};
  ASSERT_EQ(elements.ReadElementPayload(1, payload, 6), 6);
  // Three 32-bit values, low unit first: the kind, the key 1, and another 1.
  EXPECT_EQ(std::u16string(payload, 6), (std::u16string{13, 0, 1, 0, 1, 0}));
  // The 18 units went in at position 1, moving b from 1 to 19.
  EXPECT_EQ(text.GetUnit(19), u'b');
}

// Position 30 leads, then the three at 20, then 10. At 20, keys 4 and 5 with order 5 come before
// key 3 with order 0, and the equal pair keeps the order of adding. Inserting text in this
// sequence leaves the positions still to come valid.
TEST(HtmlAnchorList, LaterPositionsFirstAndAtOnePlaceTheLargerOrderFirst) {
  CHtmlAnchorList list;
  ASSERT_EQ(list.Add(1, 10, 0, 1), 1);
  ASSERT_EQ(list.Add(1, 30, 0, 2), 1);
  ASSERT_EQ(list.Add(1, 20, 0, 3), 1);
  ASSERT_EQ(list.Add(1, 20, 5, 4), 1);
  ASSERT_EQ(list.Add(1, 20, 5, 5), 1);
  std::vector<std::int32_t> keys;
  for (const auto& a : list.Entries()) keys.push_back(a.key);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{2, 4, 5, 3, 1}));
}

// 1500 units split into 1024 and 476. After the reset, "ab", the taken block and "e" make one
// chunk each, hence three.
TEST(HtmlTextBuffer, AppendsFillChunksOfTheSizeSetAndReuseThemAfterReset) {
  CHtmlTextBuffer buffer;
  buffer.Reset(1024);
  const std::u16string units(1500, u'x');
  ASSERT_EQ(buffer.Append(1500, units.data()), 1500);
  ASSERT_EQ(buffer.ChunkCount(), 2);
  EXPECT_EQ(buffer.GetChunk(0).size(), 1024u);
  EXPECT_EQ(buffer.GetChunk(1).size(), 476u);
  buffer.Reset(1024);
  EXPECT_EQ(buffer.Length(), 0);
  ASSERT_EQ(buffer.AppendString(u"ab"), 2);
  // Returns 1 for the block, not its 2 units, unlike the other appends.
  ASSERT_EQ(buffer.AppendBlock({u'c', u'd'}), 1);
  ASSERT_EQ(buffer.AppendString(u"e"), 1);
  EXPECT_EQ(buffer.Flatten(), u"abcde");
  EXPECT_EQ(buffer.ChunkCount(), 3) << "a taken block is full: the next append starts a chunk";
}

// Each run is paired from its left end: three units give one ideographic space and a plain one,
// two give a single ideographic space. The letter between them keeps the runs apart.
TEST(HtmlExportSteps, SpaceUnitsBecomeIdeographicSpacesInPairsAndSpacesAlone) {
  std::u16string text = {6, 6, 6, u'a', 6, 6};
  FixSpaceUnits(text);
  EXPECT_EQ(text, u"\u3000 a\u3000");
}

TEST(HtmlExportSteps, BytesGoOutInChunksOf4096) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> writes;
  } cases[] = {{4096, {4096}}, {4097, {4096, 1}}, {0, {}}};
  for (const Case& c : cases) {
    std::vector<std::size_t> writes;
    std::string seen;
    // The halves differ, so chunks sent twice or out of order would show up in the joined bytes.
    const std::string bytes = std::string(c.size / 2, 'a') + std::string(c.size - c.size / 2, 'b');
    ASSERT_TRUE(WriteInChunks(bytes, [&](const char* data, std::size_t n) {
      writes.push_back(n);
      seen.append(data, n);
      return true;
    }));
    EXPECT_EQ(writes, c.writes) << c.size;
    EXPECT_EQ(seen, bytes);
  }
  int calls = 0;
  // 9000 bytes need three writes; the second one fails, so the third is never tried.
  EXPECT_FALSE(WriteInChunks(std::string(9000, 'x'), [&](const char*, std::size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2) << "the first failed write ends it";
}

// A line feed goes out as CR LF, and U+00E9, which Shift-JIS lacks, as its decimal number 233. The
// surrogate pair becomes one reference, 128512, not two. The Unicode set is written as UTF-8, and
// the control unit 2 is dropped.
TEST(HtmlExportSteps, TheBytesAreInTheDeclaredSetWithNumericReferencesForWhatItLacks) {
  struct Case {
    std::int32_t charset;
    std::u16string units;
    std::string bytes;
  } cases[] = {
      {platform::html_charset::kShiftJis, u"\u3042\n\u00E9", "\x82\xA0\r\n&#233;"},
      {platform::html_charset::kOther, u"\U0001F600", "&#128512;"},
      {platform::html_charset::kUnicode, u"\u3042\U0001F600", "\xE3\x81\x82\xF0\x9F\x98\x80"},
      {platform::html_charset::kEuc, u"\u3042\x02", "\xA4\xA2"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(EncodeHtmlOutput(c.units, c.charset, out));
    EXPECT_EQ(out, c.bytes) << c.charset;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
