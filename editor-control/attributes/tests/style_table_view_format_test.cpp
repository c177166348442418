/*
 * Saves the two document view blocks of a CStyleTable to a compound stream, reopens it and loads
 * the blocks back, checking return codes, lengths and values. A block starts with a two-byte id
 * and a four-byte body length. The tests read those six bytes themselves, because the loaders take
 * a reader already placed on the body, together with the length to expect. In the round trips a
 * reset between saving and loading makes sure that restored values come from the stream. The view
 * style tests also watch the store numbers, which must survive reset and load.
 */
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr int kVersion = 6;

class ViewFormatBlockTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    // Gives the table the built-in values, for which the first test expects IsViewFormatChanged()
    // to answer false.
    InitPageFormatDefaults(table_.DocumentPageStyle().FormatPart);
  }

  // Saves the block into "DocumentViewStyles"; answers the save's result.
  int Save(std::size_t& length) {
    auto s = NewStream(u"DocumentViewStyles");
    CStreamWriter out(s.get());
    const int result = table_.SaveViewFormatBlock(out, length, kVersion);
    out.Flush();
    RoundTrip();
    return result;
  }

  CStyleTable table_;
};

TEST_F(ViewFormatBlockTest, BuiltInFormatIsUnchangedAndAChangedOneRoundTrips) {
  EXPECT_FALSE(table_.IsViewFormatChanged());
  table_.DocumentPageStyle().FormatPart.CharSize = 420;
  table_.DocumentPageStyle().FormatPart.ParaPairValue = 150;
  ASSERT_TRUE(table_.IsViewFormatChanged());

  std::size_t length = 0;
  ASSERT_EQ(Save(length), 1);
  // Ten bytes are the six of the header and the four of the end group, so anything above ten means
  // that a group was written.
  ASSERT_GT(length, 10u);

  auto s = OpenStream(u"DocumentViewStyles");
  CStreamReader in(s.get());
  EXPECT_EQ(in.ReadUInt16(), 0x1001);
  const auto body = static_cast<std::size_t>(in.ReadInt32());
  EXPECT_EQ(body + 6, length) << "the length counts the groups and the end group";

  // Drops the changed values from memory; 420 can come back only through the load below.
  table_.ResetViewFormat();
  EXPECT_NE(table_.DocumentPageStyle().FormatPart.CharSize, 420);
  std::size_t consumed = 0;
  ASSERT_EQ(table_.LoadViewFormatBlock(in, body, consumed), 1);
  EXPECT_EQ(consumed, body);
  EXPECT_EQ(table_.DocumentPageStyle().FormatPart.CharSize, 420);
  EXPECT_EQ(table_.DocumentPageStyle().FormatPart.ParaPairValue, 150);

}

TEST_F(ViewFormatBlockTest, ShortOrOversizedBlocksAreReadErrors) {
  table_.DocumentPageStyle().FormatPart.CharSize = 420;
  std::size_t length = 0;
  ASSERT_EQ(Save(length), 1);
  const std::size_t body = length - 6;
  struct Case {
    const char* name;
    // Body length told to the loader in place of the one in the header.
    std::size_t claimed;
  } cases[] = {{"longer than the stream", body + 50}, {"past the 1,024-byte limit", 1025}, {"cut short", body - 1}};
  for (const auto& c : cases) {
    // Reopened for each case so that reading begins at the header again.
    auto s = OpenStream(u"DocumentViewStyles");
    CStreamReader in(s.get());
    static_cast<void>(in.ReadUInt16());  // skips the block id
    static_cast<void>(in.ReadInt32());  // skips the block length
    // Starts nonzero, so the check for 0 shows that the loader itself sets it on failure.
    std::size_t consumed = 99;
    EXPECT_EQ(table_.LoadViewFormatBlock(in, c.claimed, consumed), -2) << c.name;
    EXPECT_EQ(consumed, 0u) << c.name;
  }
}

class ViewStyleBlockTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    table_.ResetViewStyle();
    // Numbers the entries 40, 41 and so on after the reset, for ExpectOwnStores() to recognise
    // later.
    for (int i = 0; i < kDecorationCount; ++i) table_.DocumentPageStyle().Decorations[i].StoreNumber = 40 + i;
    table_.DocumentPageStyle().TenthStore = 49;
  }
  // The block's body as written; the header is checked on the way.
  std::vector<std::uint8_t> SaveBody() {
    std::size_t length = 0;
    {
      auto s = NewStream(u"DocumentViewStyles");
      CStreamWriter out(s.get());
      EXPECT_EQ(table_.SaveViewStyleBlock(out, length, kVersion), 1);
      out.Flush();
    }
    RoundTrip();
    auto s = OpenStream(u"DocumentViewStyles");
    CStreamReader in(s.get());
    EXPECT_EQ(in.ReadUInt16(), 0x1000);
    std::vector<std::uint8_t> body(static_cast<std::size_t>(in.ReadInt32()));
    EXPECT_EQ(body.size() + 6, length);
    for (auto& b : body) b = in.ReadByte();
    return body;
  }
  // Writes the body without its header to a separate stream and loads it from the first byte;
  // claimed may differ from the body's size to play a wrong header.
  int Load(const std::vector<std::uint8_t>& body, std::size_t claimed) {
    {
      auto s = NewStream(u"Block");
      CStreamWriter out(s.get());
      for (std::uint8_t b : body) out.WriteByte(b);
      out.Flush();
    }
    auto s = OpenStream(u"Block");
    CStreamReader in(s.get());
    std::size_t consumed = 0;
    return table_.LoadViewStyleBlock(in, claimed, consumed, kVersion);
  }
  void ExpectOwnStores() {
    for (int i = 0; i < kDecorationCount; ++i) EXPECT_EQ(table_.DocumentPageStyle().Decorations[i].StoreNumber, 40 + i);
    EXPECT_EQ(table_.DocumentPageStyle().TenthStore, 49);
  }

  CStyleTable table_;
};

TEST_F(ViewStyleBlockTest, DocumentPageStyleRoundTripsKeepingItsStoresAndUnknownGroups) {
  table_.DocumentPageStyle().PageHeight = 25700;
  table_.DocumentPageStyle().Decorations[2].OnFlag = 1;
  table_.DocumentPageStyle().FormatPart.CharSize = 420;  // travels in block 0x1001 instead
  // Ends with the four bytes of the end group, hence the insertion at end() - 4: tag 0x10FF,
  // length 1, payload 0x7E.
  std::vector<std::uint8_t> body = SaveBody();
  // An unknown group ahead of the end group is kept and written back.
  body.insert(body.end() - 4, {0x10, 0xFF, 0x00, 0x01, 0x7E});

  table_.ResetViewStyle();
  ASSERT_EQ(Load(body, body.size()), 1);
  EXPECT_EQ(table_.DocumentPageStyle().PageHeight, 25700);
  EXPECT_EQ(table_.DocumentPageStyle().Decorations[2].OnFlag, 1);
  EXPECT_NE(table_.DocumentPageStyle().FormatPart.CharSize, 420);
  ExpectOwnStores();
  const std::vector<std::uint8_t> again = SaveBody();
  // Nine bytes: the five of the unknown group, then the four of the end group.
  EXPECT_EQ(std::vector<std::uint8_t>(again.end() - 9, again.end()),
            (std::vector<std::uint8_t>{0x10, 0xFF, 0x00, 0x01, 0x7E, 0xFF, 0xFF, 0x00, 0x00}));
}

TEST_F(ViewStyleBlockTest, UnreadableBlocksFailAndKeepTheStores) {
  std::vector<std::uint8_t> body = SaveBody();
  std::vector<std::uint8_t> damaged = body;
  // The last byte is the low half of the end group's length, which turns from 0 into 1.
  damaged[damaged.size() - 1] = 0x01;  // end group with a length
  EXPECT_EQ(Load(body, 4097), -2) << "past the 4,096-byte buffer";
  EXPECT_EQ(Load(body, body.size() + 8), -2) << "longer than what is there";
  EXPECT_EQ(Load(damaged, damaged.size()), -2);
  ExpectOwnStores();
}

}  // namespace
}  // namespace mavo::ovmavo
