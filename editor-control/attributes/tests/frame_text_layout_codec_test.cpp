/*
 * Pins the byte stream of a FrameTextLayout: groups of a two-byte tag, a two-byte payload length
 * and the payload, closed by an end group. Masks in the payloads name the values that follow, and
 * fields still at their unset value are left out, so several tests start from Unset(), change a
 * few fields and compare with bytes written by hand. Encoding takes a format version, 5 or 6,
 * while decoding takes a different number, the record version. The last test covers the drawing
 * values of a frame kind.
 */
#include "editor-control/attributes/frame_text_layout_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/tests/group_test_support.h"

namespace mavo::ovmavo {
namespace {

using test::Bytes;
using test::Concat;
using test::kEndGroup;

FrameTextLayout Unset() {
  FrameTextLayout r;
  InitFrameTextLayoutUnset(r);
  return r;
}

std::vector<std::uint8_t> Encode(const FrameTextLayout& r, int version) {
  std::array<std::uint8_t, kFrameLayoutBufferSize> buffer{};
  std::size_t size = 0;
  EXPECT_EQ(EncodeFrameTextLayout(buffer, r, version, size), 1);
  return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)};
}

// The record goes in without InitFrameTextLayoutUnset, yet tests compare the result with records
// built on Unset(), so decoding has to supply the unset values itself. EXPECT is used because
// ASSERT needs a function returning void.
FrameTextLayout Decode(const std::vector<std::uint8_t>& bytes, int recordVersion = 2) {
  FrameTextLayout r;
  std::size_t consumed = 0;
  EXPECT_EQ(DecodeFrameTextLayout(bytes, r, recordVersion, consumed), 1);
  EXPECT_EQ(consumed, bytes.size());
  return r;
}

TEST(FrameTextLayoutCodecTest, TheUnsetRecordHoldsNothingAndEncodesToTheEndGroupAlone) {
  const FrameTextLayout r = Unset();
  EXPECT_EQ(r.TabUnit, 4);
  EXPECT_EQ(r.CharSizeUnit, 2);
  EXPECT_EQ(r.AutoExpand, 1);
  EXPECT_EQ(r.Pattern, 0xFFFF);
  EXPECT_EQ(r.CharHRatio, 0xFFFF);
  EXPECT_EQ(r.TabPositionKind, 255);
  for (int version : {5, 6}) EXPECT_EQ(Encode(r, version), kEndGroup) << version;
}

TEST(FrameTextLayoutCodecTest, FrameGroupsAreWrittenByHand) {
  FrameTextLayout r = Unset();
  r.TopMargin = 70000;  // 16 bits in the stream
  r.RightMargin = 300;
  r.TextFlow = 1;
  r.LineCount = 12;
  r.MarginUnit = 3;
  r.InterCharUnit = 1;
  // The mask 0x25 announces text flow (0x01), top margin (0x04) and right margin (0x20). 70000
  // keeps its low 16 bits, 70000 - 65536 = 4464 = 0x1170, and 300 is 0x012C.
  const auto expected = Concat({Bytes({0x60, 0x06, 0x00, 0x06, 0x25, 0x01, 0x11, 0x70, 0x01, 0x2C}),
                                Bytes({0x60, 0x07, 0x00, 0x03, 0x02, 0x00, 0x0C}),
                                Bytes({0x60, 0x08, 0x00, 0x03, 0x12, 0x03, 0x01}), kEndGroup});
  for (int version : {5, 6}) EXPECT_EQ(Encode(r, version), expected) << version;
  const FrameTextLayout back = Decode(expected);
  EXPECT_EQ(back.TopMargin, 4464);
  FrameTextLayout want = r;
  want.TopMargin = 4464;
  EXPECT_EQ(back, want);
}

// Version 5 writes tags 0x6001 and 0x6002 with two-byte positions, version 6 writes 0x6009 and
// 0x600A with four-byte ones; the kinds group 0x6003 is shared. Decoding is not told the version,
// since the tag tells the width.
TEST(FrameTextLayoutCodecTest, TheVersionChoosesTheParagraphAndTabVariants) {
  FrameTextLayout r = Unset();
  r.TabPositionKind = 1;
  r.TabCount = 2;
  r.TabPositions[0] = 400;
  r.TabPositions[1] = 800;
  r.TabKinds[0] = 1;
  r.TabKinds[1] = 2;
  const auto paragraph = Bytes({0x00, 0x05, 0x00, 0x80, 0x02, 0x01, 0x01});
  const auto kinds = Bytes({0x60, 0x03, 0x00, 0x02, 0x01, 0x02});
  const auto v5 = Concat({Bytes({0x60, 0x01}), paragraph, Bytes({0x60, 0x02, 0x00, 0x04, 0x01, 0x90, 0x03, 0x20}),
                          kinds, kEndGroup});
  const auto v6 = Concat({Bytes({0x60, 0x09}), paragraph,
                          Bytes({0x60, 0x0A, 0x00, 0x08, 0x00, 0x00, 0x01, 0x90, 0x00, 0x00, 0x03, 0x20}), kinds,
                          kEndGroup});
  EXPECT_EQ(Encode(r, 5), v5);
  EXPECT_EQ(Encode(r, 6), v6);
  EXPECT_EQ(Decode(v5), r);
  EXPECT_EQ(Decode(v6), r);

  // Without tab stops in use only the count travels.
  r.TabPositionKind = 255;
  // The positions and kinds set above are still in r, but neither group is written.
  r.TabCount = 5;
  EXPECT_EQ(Encode(r, 6), Concat({Bytes({0x60, 0x09, 0x00, 0x04, 0x00, 0x80, 0x05, 0x00}), kEndGroup}));
}

TEST(FrameTextLayoutCodecTest, TheEarlierFormatFoldsSmallPatterns) {
  struct Case {
    std::uint16_t pattern;
    int version;
    std::uint16_t readBack;
  } cases[] = {{50, 5, 0}, {50, 6, 50}, {100, 5, 0}, {101, 5, 101}, {0, 5, 0}};
  // Version 5 brings 50 and 100 back as 0 and keeps 101; version 6 keeps 50. The folded value is a
  // real 0, not the unset 0xFFFF.
  for (const Case& c : cases) {
    FrameTextLayout r = Unset();
    r.Pattern = c.pattern;
    EXPECT_EQ(Decode(Encode(r, c.version)).Pattern, c.readBack) << c.pattern << " v" << c.version;
  }
  FrameTextLayout r = Unset();
  r.Pattern = 50;
  EXPECT_EQ(Encode(r, 6), Concat({Bytes({0x60, 0x04, 0x00, 0x08, 0, 0, 0, 0, 0, 0x20, 0x00, 0x32}), kEndGroup}));
}

TEST(FrameTextLayoutCodecTest, OnlyTheFirstRecordVersionReadsTheWidePattern) {
  // The character group with a 4-byte pattern, then a paragraph group.
  const auto bytes = Concat({Bytes({0x60, 0x04, 0x00, 0x0A, 0, 0, 0, 0, 0, 0x20, 0x00, 0x00, 0x00, 0x32}),
                             Bytes({0x60, 0x01, 0x00, 0x04, 0x00, 0x20, 0x02, 0x00}), kEndGroup});
  // Record version 1 reads 00 00 00 32 as 50. Version 2 takes two bytes, gets 0, and must resume
  // at the group's end as given by its length of 10; otherwise the paragraph group would be
  // misread and Alignment would not be 2.
  const FrameTextLayout first = Decode(bytes, 1);
  EXPECT_EQ(first.Pattern, 50);
  EXPECT_EQ(first.Alignment, 2);
  const FrameTextLayout later = Decode(bytes, 2);
  EXPECT_EQ(later.Pattern, 0) << "two bytes, the rest skipped";
  EXPECT_EQ(later.Alignment, 2);
}

TEST(FrameTextLayoutCodecTest, UnknownGroupsAreSkippedAndTheRestStillRead) {
  const auto geometry = Bytes({0x60, 0x06, 0x00, 0x02, 0x01, 0x01});
  const auto units = Bytes({0x60, 0x08, 0x00, 0x02, 0x01, 0x02});
  const auto bytes = Concat({geometry, Bytes({0x60, 0x0B, 0x00, 0x03, 0xAA, 0xBB, 0xCC}), units, kEndGroup});
  const FrameTextLayout r = Decode(bytes);
  EXPECT_EQ(r.TextFlow, 1);
  EXPECT_EQ(r.TabUnit, 2);
  EXPECT_EQ(Encode(r, 6), Concat({geometry, units, kEndGroup})) << "the unknown group is dropped";
}

TEST(FrameTextLayoutCodecTest, ALineEndSwitchIsNotOverwrittenAfterTheGroup) {
  const auto bytes = Concat({Bytes({0x60, 0x05, 0x00, 0x08, 0x01, 0x01, 0, 0, 0, 0, 0, 0}), kEndGroup});
  const FrameTextLayout r = Decode(bytes);
  EXPECT_EQ(r.LineEndType, 1);
  EXPECT_EQ(r.Justification, 255);
}

// In the third case the mask 0x04 promises a top margin but the group length is 1. The end group's
// bytes follow, so the input has not run out, and the failure must come from the group's own
// limit.
TEST(FrameTextLayoutCodecTest, DamagedSequencesFail) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"end group with a length", Bytes({0xFF, 0xFF, 0x00, 0x01, 0x00})},
      {"group longer than the input", Bytes({0x60, 0x06, 0x00, 0x09, 0x01})},
      {"value past its group", Concat({Bytes({0x60, 0x06, 0x00, 0x01, 0x04}), kEndGroup})},
      {"header cut short", Bytes({0x60, 0x06, 0x00})},
  };
  for (const Case& c : cases) {
    FrameTextLayout r;
    std::size_t consumed = 0;
    EXPECT_EQ(DecodeFrameTextLayout(c.bytes, r, 2, consumed), 0) << c.name;
  }
}

TEST(FrameTextLayoutCodecTest, AFullOutputFailsTheEncoding) {
  FrameTextLayout r = Unset();
  r.TextFlow = 1;
  // The text flow group fills exactly 6 bytes, 60 06 00 02 01 01, and the end group finds no room.
  std::array<std::uint8_t, 6> small{};
  std::size_t size = 0;
  EXPECT_EQ(EncodeFrameTextLayout(small, r, 6, size), 0);
}

TEST(FrameTextLayoutCodecTest, DrawingKindsAnswerTheirTableEntry) {
  FrameDrawingBlock caller{};
  caller[0] = 500;
  caller[1] = 2000;
  caller[8] = 7;
  std::int32_t first = -1;
  std::int32_t second = -1;
  FrameDrawingBlock block;
  block.fill(9);
  // Kind 0 ignores the caller's block and clears the outputs.
  EXPECT_TRUE(GetFrameKindDrawingValues(0, caller, first, second, block));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(block, FrameDrawingBlock{});

  // Kinds 2 and -1 answer false yet still fill the block as kind 1 does, so a caller has to look
  // at the result. Refilling block with 9 before each call shows that the call wrote it.
  const FrameDrawingBlock scaled = {500, 2000, 0, 0, 0, 0, 0, 0, 7};
  for (int kind : {1, 2, -1}) {
    block.fill(9);
    EXPECT_EQ(GetFrameKindDrawingValues(kind, caller, first, second, block), kind == 1) << kind;
    EXPECT_EQ(first, 450);
    EXPECT_EQ(second, 200);
    EXPECT_EQ(block, scaled) << kind;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
