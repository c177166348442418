#include "editor-control/attributes/page_style_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_format_groups.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/tests/group_test_support.h"

namespace mavo::ovmavo {
namespace {

using test::Bytes;
using test::Concat;
using test::kEndGroup;

std::unique_ptr<PageStyleRecord> Base() {
  auto r = std::make_unique<PageStyleRecord>();
  InitListPageStyleCodecBase(*r);
  return r;
}

std::vector<std::uint8_t> Encode(const PageStyleRecord& r, int version, const CKeyedBlobList* tails = nullptr) {
  std::vector<std::uint8_t> buffer(kPageStyleBufferSize);
  std::size_t size = 0;
  EXPECT_EQ(EncodePageStyle(buffer, r, nullptr, tails, size, version), 1);
  buffer.resize(size);
  return buffer;
}

std::unique_ptr<PageStyleRecord> Decode(const std::vector<std::uint8_t>& bytes, int version,
                                        std::unique_ptr<CKeyedBlobList>* tails = nullptr,
                                        std::size_t* consumedOut = nullptr) {
  auto r = std::make_unique<PageStyleRecord>();
  std::size_t consumed = 0;
  EXPECT_EQ(DecodePageStyle(bytes, *r, nullptr, tails, version, consumed), 1);
  if (consumedOut) *consumedOut = consumed;
  return r;
}

// The nine decoration header groups that every encoding carries: presence 3,
// both switches 0, no header field differing from the cleared entry.
std::vector<std::uint8_t> ClearedHeaders() {
  std::vector<std::uint8_t> out;
  for (int n = 1; n <= 9; ++n) {
    auto group = Bytes({0x30 + n, 0x06, 0x00, 0x03, 0x03, 0x00, 0x00});
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

// A page style equal to its base is not the end group alone: the decoration
// header groups are written for every entry whatever the base, 9 x 7 bytes.
TEST(PageStyleCodecTest, BaseRecordEncodesToNineHeaderGroupsAndTheEndGroup) {
  const auto bytes = Encode(*Base(), 6);
  EXPECT_EQ(bytes.size(), 67u);
  EXPECT_EQ(bytes, Concat({ClearedHeaders(), kEndGroup}));
  EXPECT_EQ(Encode(*Base(), 5), bytes);
  std::size_t consumed = 0;
  EXPECT_EQ(*Decode(bytes, 6, nullptr, &consumed), *Base());
  EXPECT_EQ(consumed, 67u);
}

TEST(PageStyleCodecTest, PaperSizeGoesIntoThePaperGroup) {
  auto r = Base();
  r->PageWidth = 21000;
  r->PageHeight = 29700;
  const auto bytes = Encode(*r, 6);
  EXPECT_EQ(bytes, Concat({Bytes({0x40, 0x01, 0x00, 0x09, 0x06, 0x00, 0x00, 0x52, 0x08, 0x00, 0x00, 0x74, 0x04}),
                           ClearedHeaders(), kEndGroup}));
  EXPECT_EQ(*Decode(bytes, 6), *r);
}

TEST(PageStyleCodecTest, PageSettingsGroupCases) {
  struct Case {
    const char* name;
    void (*change)(PageStyleRecord&);
    std::vector<std::uint8_t> group;
  };
  std::vector<std::uint8_t> series = {0x40, 0x02, 0x00, 0x17, 0x00, 0x10};
  for (int i = 0; i < 10; ++i) {
    auto value = i == 4 ? Bytes({0x01, 0xF4}) : Bytes({0xFF, 0xFF});
    series.insert(series.end(), value.begin(), value.end());
  }
  series.push_back(0x00);
  const Case cases[] = {
      {"block value 7", [](PageStyleRecord& r) { r.PageValue7 = 5; },
       Bytes({0x40, 0x02, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x05})},
      {"block value 9 signed", [](PageStyleRecord& r) { r.PageValue9 = -3; },
       Bytes({0x40, 0x02, 0x00, 0x05, 0x00, 0x00, 0x02, 0xFF, 0xFD})},
      // One changed value sends all ten; the unset others as their low 16 bits.
      {"series", [](PageStyleRecord& r) { r.PageSeries[4] = 500; }, series},
      {"margin 3 and byte 3", [](PageStyleRecord& r) { r.PageMargins[2] = 3000; r.PageByte3 = 1; },
       Bytes({0x40, 0x02, 0x00, 0x06, 0x90, 0x0B, 0xB8, 0x01, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    auto r = Base();
    c.change(*r);
    const auto bytes = Encode(*r, 6);
    EXPECT_EQ(bytes, Concat({c.group, ClearedHeaders(), kEndGroup})) << c.name;
  }
  auto r = Base();
  r->PageValue7 = 5;
  r->PageValue9 = -3;
  auto read = Decode(Encode(*r, 6), 6);
  EXPECT_EQ(read->PageValue7, 5);
  EXPECT_EQ(read->PageValue9, -3);
  EXPECT_EQ(read->PageValue8, kUnsetInt);
}

TEST(PageStyleCodecTest, TypesettingGroupLeavesLineEndTypeAsRead) {
  const auto group = Concat({Bytes({0x40, 0x07, 0, 8, 0x01, 0x01, 0, 0, 0, 0, 0, 0}), kEndGroup});
  EXPECT_EQ(Decode(group, 6)->Attrs.LineEndType, 1);
}

TEST(PageStyleCodecTest, UnknownTagEndsDecodingWithSuccess) {
  // 0x3A01 would be entry 10: no decoration group, so the paper group after it is not read.
  const auto input = Concat({Bytes({0x3A, 0x01, 0, 1, 0x00, 0x40, 0x01, 0, 2, 0x08, 0x01}), kEndGroup});
  std::size_t consumed = 0;
  auto r = Decode(input, 6, nullptr, &consumed);
  EXPECT_EQ(consumed, input.size());
  EXPECT_EQ(r->PageByte1, kUnsetByte);
}

TEST(PageStyleCodecTest, DecorationHeaderKeepsSixteenBitsAndDropsValueTwo) {
  auto r = Base();
  r->Decorations[2].DecoValue3 = 70000;
  r->Decorations[2].DecoValue2 = 9;
  r->Decorations[2].DecoSwitch2 = 1;
  r->Decorations[2].OnFlag = 1;
  auto read = Decode(Encode(*r, 6), 6);
  EXPECT_EQ(read->Decorations[2].DecoValue3, 4464);
  EXPECT_EQ(read->Decorations[2].DecoValue2, 0);
  EXPECT_EQ(read->Decorations[2].DecoSwitch2, 1);
  EXPECT_EQ(read->Decorations[2].OnFlag, 1);
  // Entry 2 is tag 0x33nn: presence 3, value byte bit 1, flags bit 0 (on) and bit 4 (value 3).
  const auto bytes = Encode(*r, 6);
  const auto header = Bytes({0x33, 0x06, 0x00, 0x06, 0x03, 0x02, 0x11, 0x01, 0x11, 0x70});
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), header.begin(), header.end()), bytes.end());
}

TEST(PageStyleCodecTest, WholeRecordsRoundTripInBothVersions) {
  auto r = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*r, true, true, true);
  r->PageUnits[1] = 1;
  r->PageSwitch = 1;
  r->PageCode = 19;
  r->PageValue3 = 0x12345678;
  r->PageValue11 = 7;
  r->PrinterBlock[200] = 0x5A;
  r->Attrs.TabCount = 2;
  r->Attrs.TabPositionKind = 1;
  r->Attrs.Pattern = 40;
  r->Attrs.JapaneseFont = 4;
  r->FormatPart.CharSize = 1000;
  r->Decorations[8].Distance = 1234;
  r->Decorations[8].DecoSwitch1 = 1;
  r->Decorations[8].UnderLine = 1;
  for (auto& entry : r->Decorations) entry.StoreNumber = kNoTextStore;
  // Not carried: decoration value 2, tab entries past the tab count, and
  // LineEndType, which the reader takes from the Justification switch.
  auto representable = [](auto& format) {
    for (int i = format.TabCount; i < kMaxTabStops; ++i) {
      format.TabKinds[i] = kUnsetByte;
      format.TabPositions[i] = kUnsetInt;
    }
    format.LineEndType = format.Justification;
  };
  representable(r->Attrs);
  representable(r->FormatPart);
  for (auto& entry : r->Decorations) {
    entry.DecoValue2 = 0;
    representable(entry);
  }
  EXPECT_EQ(*Decode(Encode(*r, 6), 6), *r);
  EXPECT_EQ(*Decode(Encode(*r, 5), 5), *r);
}

TEST(PageStyleCodecTest, KeptTailsOfEveryFamilyComeBack) {
  // Tails under a page group, a format-part group and a decoration header.
  const auto input = Concat({Bytes({0x40, 0x08, 0, 3, 0x01, 0x00, 0xAA}),
                             Bytes({0x20, 0x04, 0, 7, 0, 0, 0, 0, 0, 0, 0xBB}), ClearedHeaders(), kEndGroup});
  std::vector<std::uint8_t> withTail = input;
  // Give entry 5's header (0x3506) a one-byte tail.
  const std::size_t at = 7 + 11 + 4 * 7;
  withTail[at + 3] = 4;
  withTail.insert(withTail.begin() + at + 7, 0xCC);
  std::unique_ptr<CKeyedBlobList> tails;
  auto r = Decode(withTail, 6, &tails);
  EXPECT_EQ(r->PageByte9, 0);
  ASSERT_NE(tails, nullptr);
  EXPECT_EQ(tails->Entries().size(), 3u);
  // 0x2004 has nothing of its own set and is written again for its tail.
  EXPECT_EQ(Encode(*r, 6, tails.get()), withTail);
}

TEST(PageStyleCodecTest, OutputTooSmallFailsCleanly) {
  auto r = Base();
  std::vector<std::uint8_t> buffer(66);
  std::size_t size = 0;
  EXPECT_EQ(EncodePageStyle(buffer, *r, nullptr, nullptr, size, 6), 0);
  EXPECT_EQ(size, 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
