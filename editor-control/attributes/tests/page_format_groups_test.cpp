/*
 * Checks which fields count when two page format records are compared, which group tags the
 * decoders accept, and which bytes make up a view format block. The expected bytes are written by
 * hand, so a changed layout shows up even if encoder and decoder still agree with each other. The
 * block test encodes first and then decodes the same body.
 */
#include "editor-control/attributes/page_format_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/tests/group_test_support.h"

namespace mavo::ovmavo {
namespace {

using test::Bytes;
using test::Concat;
using test::kEndGroup;

TEST(PageFormatGroupsTest, EqualityIgnoresFontsLineValuesAndUnusedTabs) {
  PageFormatRecord a;
  InitPageFormatDefaults(a);
  // With a count of 3 only tab indexes 0 to 2 are compared: the cases below change index 2 to get
  // a difference, and indexes 3 and 5 to get none.
  a.TabCount = 3;
  struct Case {
    const char* name;
    void (*change)(PageFormatRecord&);
    bool equal;
  } cases[] = {
      {"fonts", [](PageFormatRecord& p) { p.JapaneseFont = 7; p.NumericFont = 2; }, true},
      {"line values", [](PageFormatRecord& p) { p.UnderLineValue = 5; p.CharBorderValue = 6; }, true},
      {"ExtByte1 and ExtByte4", [](PageFormatRecord& p) { p.ExtByte1 = 0; p.ExtByte4 = 9; }, true},
      {"tab past the count", [](PageFormatRecord& p) { p.TabPositions[3] = 1; p.TabKinds[5] = 2; }, true},
      {"tab within the count", [](PageFormatRecord& p) { p.TabPositions[2] = 1; }, false},
      {"character size", [](PageFormatRecord& p) { p.CharSize = 1; }, false},
      {"ExtByte8", [](PageFormatRecord& p) { p.ExtByte8 = 1; }, false},
  };
  for (const Case& c : cases) {
    PageFormatRecord b = a;
    c.change(b);
    EXPECT_EQ(PageFormatEquals(a, b), c.equal) << c.name;
  }
}

TEST(PageFormatGroupsTest, DecorationTagsBeyondEntryNineAreRefused) {
  PageDecorationEntry entries[kDecorationCount];
  for (auto& e : entries) InitDecorationEntryUnset(e);
  const auto payload = Bytes({0x03, 0x00, 0x00});
  EXPECT_EQ(DecodeDecorationGroup(payload, entries, nullptr, 0x3A06), GroupResult::kUnknown);
  EXPECT_EQ(DecodeDecorationGroup(payload, entries, nullptr, 0x3006), GroupResult::kUnknown);
  EXPECT_EQ(DecodeDecorationGroup(payload, entries, nullptr, 0x3909), GroupResult::kUnknown);
  // The same three bytes decode under this tag, so the refusals above come from the tag and not
  // from the payload.
  EXPECT_EQ(DecodeDecorationGroup(payload, entries, nullptr, 0x3906), GroupResult::kDecoded);
  PageFormatRecord part;
  EXPECT_EQ(DecodePageFormatGroup(payload, part, nullptr, 0x2008), GroupResult::kUnknown);
}

TEST(PageFormatGroupsTest, ViewFormatBlockCarriesThePartAlone) {
  PageFormatRecord part;
  InitPageFormatUnset(part);
  std::vector<std::uint8_t> buffer(64);
  std::size_t length = 0;
  ASSERT_EQ(EncodeViewFormatBlock(buffer, part, nullptr, 6, length), 1);
  EXPECT_EQ(length, 0u);

  part.CharSize = 353;
  ASSERT_EQ(EncodeViewFormatBlock(buffer, part, nullptr, 6, length), 1);
  // Group 0x2004: pair 00 00, flag byte 1 bit 0 with 353 in four bytes, three empty flag bytes.
  const auto group = Bytes({0x20, 0x04, 0, 10, 0, 0, 0x01, 0, 0, 0x01, 0x61, 0, 0, 0});
  const auto body = Concat({group, kEndGroup});
  // The length 18 is 14 bytes of group plus 4 of end group; the 6 header bytes are not counted in
  // it.
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + length),
            Concat({Bytes({0x10, 0x01, 0, 0, 0, 18}), body}));

  PageFormatRecord read;
  InitPageFormatDefaults(read);
  ASSERT_EQ(DecodeViewFormatBlock(body, read, nullptr), 1);
  // The record started from the defaults, so equality with the part means that decoding also
  // replaces fields the block does not mention.
  EXPECT_EQ(read, part);
  EXPECT_EQ(DecodeViewFormatBlock(Concat({body, Bytes({0})}), read, nullptr), -2);
  std::vector<std::uint8_t> huge(1025, 0);
  EXPECT_EQ(DecodeViewFormatBlock(huge, read, nullptr), -2);
}

}  // namespace
}  // namespace mavo::ovmavo
