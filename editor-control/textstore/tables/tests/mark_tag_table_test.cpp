#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using testing::ImageBuilder;

class MarkTagTableTest : public testing::CompoundFixture {
 protected:
  CMarkTagTable table{nullptr};

  ImageBuilder SectionFor(std::int16_t store) {
    auto s = NewStream(u"Positions");
    {
      CStreamWriter out(s.get());
      table.WritePositions(out, store);
      out.FlushAndDetach();
    }
    ImageBuilder b;
    b.bytes = ReadAll(u"Positions");
    return b;
  }
};

TEST_F(MarkTagTableTest, SaveWritesPositionsPerStoreAndNamesByteForByte) {
  ASSERT_EQ(table.AddOrMove(0, 5, u"AB"), 0u);
  ASSERT_EQ(table.AddOrMove(1, 2, u"C"), 0u);
  table.PrepareSave();
  EXPECT_EQ(SectionFor(0).bytes, ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(0).D(5).W(0xFFFF).bytes);
  EXPECT_EQ(SectionFor(1).bytes, ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(1).D(2).W(0xFFFF).bytes);
  EXPECT_TRUE(SectionFor(2).bytes.empty());
  ASSERT_EQ(table.WriteStream(*root_), 1);
  table.FinishSave();
  RoundTrip();
  EXPECT_EQ(ReadAll(u"MarkTag"),
            ImageBuilder().D(0x4D61726B).D(0x562E3031).W(2).W(0).D(2).Text(u"AB").W(1).D(1).Text(u"C").bytes);
}

TEST_F(MarkTagTableTest, SaveWithoutPositionsDeletesTheStream) {
  NewStream(u"MarkTag", {1, 2, 3});
  table.PrepareSave();
  EXPECT_EQ(table.WriteStream(*root_), 1);
  EXPECT_FALSE(HasStream(u"MarkTag"));
}

TEST_F(MarkTagTableTest, LoadMakesRepeatedAndEmptyNamesUniqueAndSavesThemPlain) {
  const std::u16string longName(64, u'n');
  ImageBuilder image;
  image.D(0x4D61726B).D(0x562E3031).W(5);
  image.W(8).D(64).Text(longName);
  image.W(3).D(1).Text(u"X");
  image.W(7).D(1).Text(u"X");
  image.W(0).D(0);
  image.W(9).D(64).Text(longName);
  auto s = NewStream(u"MarkTag", image.bytes);
  ASSERT_EQ(table.ReadStream(*s), 1);
  EXPECT_EQ(*table.GetName(3), u"X");
  EXPECT_EQ(*table.GetName(7), u"X~8");
  EXPECT_TRUE(table.IsAutoNamed(7));
  EXPECT_EQ(*table.GetName(0), u"~1");
  EXPECT_EQ(*table.GetName(9), std::u16string(61, u'n') + u"~10");
  table.PinAll();
  for (std::uint16_t key : {0, 3, 7, 8, 9}) table.SetEntry(key, 0, key, nullptr);
  table.PinAll();
  table.PrepareSave();
  SectionFor(0);
  ASSERT_EQ(table.WriteStream(*root_), 1);
  ImageBuilder expected;
  expected.D(0x4D61726B).D(0x562E3031).W(5);
  expected.W(0).D(0).W(3).D(1).Text(u"X").W(7).D(1).Text(u"X");
  // The suffix cut the second long name; stripping it leaves the 61 units kept.
  expected.W(8).D(64).Text(longName).W(9).D(61).Text(std::u16string(61, u'n'));
  EXPECT_EQ(ReadAll(u"MarkTag"), expected.bytes);
}

TEST_F(MarkTagTableTest, DamagedNameStreamsAreRefused) {
  const std::vector<std::pair<const char*, testing::Bytes>> cases = {
      {"wrong magic", ImageBuilder().D(0x4D61726C).D(0x562E3031).W(0).bytes},
      {"name longer than the stream", ImageBuilder().D(0x4D61726B).D(0x562E3031).W(1).W(0).D(0x7FFFFFFF).bytes},
      {"count beyond the records", ImageBuilder().D(0x4D61726B).D(0x562E3031).W(2).W(0).D(0).bytes},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    auto s = NewStream(u"MarkTag", bytes);
    EXPECT_EQ(table.ReadStream(*s), CMarkTagTable::kStreamFailure);
  }
}

TEST_F(MarkTagTableTest, RenumberingGivesNewEntriesTheLowestKeysInNameOrder) {
  const std::u16string b = u"B", a = u"A", c = u"C";
  ASSERT_TRUE(table.SetEntry(0, 0, 1, &b));
  table.PinAll();
  ASSERT_TRUE(table.SetEntry(5, 0, 2, &a));
  ASSERT_TRUE(table.SetEntry(1, 0, 3, &c));
  table.PrepareSave();
  // Written in table order (keys 0, 1, 5): B, C, A.
  EXPECT_EQ(SectionFor(0).bytes,
            ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(0).D(1).W(2).D(3).W(1).D(2).W(0xFFFF).bytes);
}

TEST_F(MarkTagTableTest, TextChangesMoveAndDeleteTags) {
  table.AddOrMove(0, 10, u"T");
  table.FollowInsert(0, 10, 2);
  std::int16_t store = 0;
  std::int32_t position = 0;
  ASSERT_TRUE(table.GetPosition(0, store, position));
  EXPECT_EQ(position, 12);
  table.FollowInsert(1, 0, 5);
  table.FollowDelete(0, 0, 3);
  ASSERT_TRUE(table.GetPosition(0, store, position));
  EXPECT_EQ(position, 9);
  table.FollowDelete(0, 8, 2);
  EXPECT_EQ(table.GetCount(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
