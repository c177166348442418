#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/tests/mark_tag_contents.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::ovmavo {
namespace {

using testing::ImageBuilder;

std::u16string Decimal(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// The largest stream a table reads: 32767 records, keys falling from 32765 to
// 0 (every record lands before all the others), then key 100 once more.
// Names: empty for keys divisible by 7, "n" and the key modulo 50 otherwise,
// so that every plain name comes hundreds of times; key 13 asks for the
// automatic name key 14 was given just before it.
class MarkTagLoadTest : public testing::CompoundFixture {};

TEST_F(MarkTagLoadTest, ManyRepeatedNamesKeepTheirOrderOfArrival) {
  constexpr int kTop = 32765;
  auto plainName = [](int key) { return key % 7 == 0 ? std::u16string() : u"n" + Decimal(key % 50); };
  ImageBuilder image;
  image.D(0x4D61726B).D(0x562E3031).W(32767);
  for (int key = kTop; key >= 0; --key) {
    const std::u16string name = key == 13 ? u"~15" : plainName(key);
    image.W(static_cast<std::uint16_t>(key)).D(static_cast<std::uint32_t>(name.size())).Text(name);
  }
  image.W(100).D(3).Text(u"dup");

  auto stream = NewStream(u"MarkTag", image.bytes);
  CMarkTagTable table{nullptr};
  ASSERT_EQ(table.ReadStream(*stream), 1);

  // A plain name stays with the first record that brings it: the highest key
  // of its residue that is not a multiple of 7.
  int firstOf[50];
  for (int r = 0; r < 50; ++r) {
    int key = kTop - ((kTop - r) % 50 + 50) % 50;
    while (key % 7 == 0) key -= 50;
    firstOf[r] = key;
  }
  std::vector<testing::Placed> expected;
  for (int key = 0; key <= kTop; ++key) {
    std::u16string name = plainName(key);
    if (key == 13) {
      name = u"~15~14";
    } else if (name.empty() || firstOf[key % 50] != key) {
      name += u"~" + Decimal(key + 1);
    }
    expected.push_back({static_cast<std::uint16_t>(key), -1, -1, name});
  }
  const std::vector<testing::Placed> loaded = testing::Contents(table);
  ASSERT_EQ(loaded.size(), expected.size());
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (loaded[i] == expected[i]) continue;
    ADD_FAILURE() << "key " << expected[i].key;
    break;
  }
  EXPECT_EQ(*table.GetName(kTop), u"n15") << "32765 is the first of residue 15";
  EXPECT_FALSE(table.IsAutoNamed(kTop));
  EXPECT_EQ(*table.GetName(14), u"~15");
  EXPECT_TRUE(table.IsAutoNamed(14));
  EXPECT_EQ(*table.GetName(100), u"n0~101") << "the repeated key is dropped";
  EXPECT_EQ(*table.GetName(101), u"n1~102");
}

}  // namespace
}  // namespace mavo::ovmavo
