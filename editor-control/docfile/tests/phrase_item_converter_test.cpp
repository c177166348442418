#include "editor-control/docfile/phrase_item_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/docfile/block_array_ref.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PhraseItemConverterTest, OldCharacters) {
  const struct {
    Bytes bytes;
    int length;  // of the first byte
    int result;
    char16_t unit;
  } cases[] = {
      {{0x09}, 1, 0, u'\t'},
      {{0x41}, 1, 0, u'A'},
      {{0xB1}, 1, 0, u'\uFF71'},         // half-width katakana
      {{0x82, 0xA0}, 2, 0, u'\u3042'},   // hiragana a
      {{0xFE, 'B'}, 2, 0, u'\u000C'},
      {{0xFE, 'I'}, 2, 0, u'\u000D'},
      {{0xFE, 'Q'}, 2, 0, u'\u000A'},    // any other letter
      {{0x82, 0x20}, 2, -2, u' '},       // external, dropped
      {{0x1C, 0x22, 0x41}, 3, -1, u' '}, // external, dropped
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OldCharLength(c.bytes[0]), c.length) << int{c.bytes[0]};
    char16_t unit = 0;
    EXPECT_EQ(ConvertOldChar(c.bytes, unit), c.result) << int{c.bytes[0]};
    if (c.result == 0) EXPECT_EQ(unit, c.unit) << int{c.bytes[0]};
  }
  // An external character that needs its own font answers a positive byte.
  char16_t unit = 0;
  EXPECT_GT(ConvertOldChar(Bytes{0x1C, 0x2E, 0x7E}, unit), 0);
  // A name keeps a space where a character is not ordinary.
  char16_t name[8] = {};
  EXPECT_EQ(ConvertOldName(Bytes{'a', 0x82, 0x20, 'b'}, name), 3u);
  EXPECT_EQ(std::u16string(name), u"a b");
}

// A block array of one item with the name and body given.
Bytes OneItem(const std::string& name, const Bytes& body) {
  Bytes item(18, 0);
  for (std::size_t i = 0; i < name.size(); ++i) item[i] = static_cast<std::uint8_t>(name[i]);
  item[16] = static_cast<std::uint8_t>(body.size());
  item.insert(item.end(), body.begin(), body.end());
  item.resize(item.size() + 4 * body.size(), 0);
  Bytes block = {1, 0, 1, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(item.size()), 0, 0, 0};
  block.insert(block.end(), item.begin(), item.end());
  return block;
}

std::u16string Converted(const Bytes& block, bool& ok) {
  BlockArrayRef items;
  EXPECT_TRUE(items.Attach(block));
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  EXPECT_TRUE(converter.Open(items, 0, text, fonts));
  ok = converter.Convert();
  std::u16string units(static_cast<std::size_t>(text.Count() - 1), u'\0');
  text.ReadUnits(0, text.Count() - 1, units.data());
  return units;
}

TEST(PhraseItemConverterTest, BodiesConvertOrStopAtTheFirstMalformedRecord) {
  const struct {
    const char* what;
    Bytes body;
    bool ok;
    std::u16string text;
  } cases[] = {
      {"empty body", {}, true, u""},
      {"size escape stepped over", {0x12, 0x02, 0x00, 'a'}, true, u"a"},
      {"line record stepped over", {'a', 0x1F, 0x00, 0x05, 0x00, 0x00, 'b'}, true, u"ab"},
      {"character cut off", {'a', 0x82}, false, u"a"},
      {"escape at the end", {'a', 0x11, 0x01}, false, u"a"},
      {"element shorter than its head", {'a', 0x1E, 0x00, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, false, u"a"},
      {"element past the body", {0x1E, 0x00, 0x20, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, false, u""},
      {"line record shorter than its head", {0x1F, 0x00, 0x02, 0x00, 'a'}, false, u""},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(Converted(OneItem("n", c.body), ok), c.text) << c.what;
    EXPECT_EQ(ok, c.ok) << c.what;
  }
}

TEST(PhraseItemConverterTest, NamesAndItemBounds) {
  const Bytes block = OneItem("Sixteen chars 16", {'x'});
  BlockArrayRef items;
  ASSERT_TRUE(items.Attach(block));
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  ASSERT_TRUE(converter.Open(items, 0, text, fonts));
  char16_t name[17] = {};
  EXPECT_FALSE(converter.ReadName(name, 16));  // the name's byte length must be below the capacity
  ASSERT_TRUE(converter.ReadName(name, 32));
  EXPECT_EQ(std::u16string(name), u"Sixteen chars 16");
  // An absent item, one past the array count, and a body longer than its item.
  EXPECT_FALSE(converter.Open(items, 1, text, fonts));
  Bytes longBody = block;
  longBody[12 + 16] = 200;
  ASSERT_TRUE(items.Attach(longBody));
  EXPECT_FALSE(converter.Open(items, 0, text, fonts));
  Bytes absent = block;
  absent[2] = 0;
  ASSERT_TRUE(items.Attach(absent));
  EXPECT_FALSE(converter.Open(items, 0, text, fonts));
}

}  // namespace
}  // namespace mavo::ovmavo
