#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

constexpr int kVersion = 6;

class ViewFormatBlockTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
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
  ASSERT_GT(length, 10u);

  auto s = OpenStream(u"DocumentViewStyles");
  CStreamReader in(s.get());
  EXPECT_EQ(in.ReadUInt16(), 0x1001);
  const auto body = static_cast<std::size_t>(in.ReadInt32());
  EXPECT_EQ(body + 6, length) << "the length counts the groups and the end group";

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
    std::size_t claimed;
  } cases[] = {{"longer than the stream", body + 50}, {"past the 1,024-byte limit", 1025}, {"cut short", body - 1}};
  for (const auto& c : cases) {
    auto s = OpenStream(u"DocumentViewStyles");
    CStreamReader in(s.get());
    in.ReadUInt16();
    in.ReadInt32();
    std::size_t consumed = 99;
    EXPECT_EQ(table_.LoadViewFormatBlock(in, c.claimed, consumed), -2) << c.name;
    EXPECT_EQ(consumed, 0u) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
