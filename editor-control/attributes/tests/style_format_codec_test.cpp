/*
 * Pins the byte form of a style format record from both sides: the bytes the encoder gives for a
 * record, and the record the decoder makes of hand-written bytes. The bytes are a run of groups,
 * each a big-endian 16-bit tag, a 16-bit payload length and the payload, closed by an end group.
 * Fields that equal the codec base are left out, so most tests start from Base() and set just what
 * they examine. The version argument picks tags and value widths, so the same bytes can read
 * differently under another version.
 */
#include "editor-control/attributes/style_format_codec.h"

#include <gtest/gtest.h>

#include <array>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/tests/group_test_support.h"

namespace mavo::ovmavo {
namespace {

using test::Bytes;
using test::Concat;
using test::kEndGroup;

StyleFormatRecord Base() {
  StyleFormatRecord r;
  InitStyleFormatCodecBase(r);
  return r;
}

// Uses EXPECT because a fatal gtest assertion cannot stand in a function that returns a value.
// Just the first size bytes are returned, so comparing the result also checks the length the
// encoder reported.
std::vector<std::uint8_t> Encode(const StyleFormatRecord& r, int version, const CKeyedBlobList* tails = nullptr) {
  std::array<std::uint8_t, kStyleFormatBufferSize> buffer{};
  std::size_t size = 0;
  EXPECT_EQ(EncodeStyleFormat(buffer, r, nullptr, tails, size, version), 1);
  return {buffer.begin(), buffer.begin() + size};
}

// A field with no group in the input is expected to come back with its codec base value, not with
// the one InitStyleFormatRecord gives.
StyleFormatRecord Decode(const std::vector<std::uint8_t>& bytes, int version,
                         std::unique_ptr<CKeyedBlobList>* tails = nullptr, std::size_t* consumedOut = nullptr) {
  StyleFormatRecord r;
  std::size_t consumed = 0;
  EXPECT_EQ(DecodeStyleFormat(bytes, r, nullptr, tails, version, consumed), 1);
  if (consumedOut) *consumedOut = consumed;
  return r;
}

TEST(StyleFormatCodecTest, BaseRecordIsTheEndGroupAlone) {
  EXPECT_EQ(Encode(Base(), 6), kEndGroup);
  std::size_t consumed = 0;
  StyleFormatRecord r;
  InitStyleFormatRecord(r);  // differs from the base in CharSizeUnit only
  r = Decode(kEndGroup, 6, nullptr, &consumed);
  EXPECT_EQ(r, Base());
  EXPECT_EQ(consumed, 4u);
}

TEST(StyleFormatCodecTest, SingleFieldRecordsGiveTheirOwnGroups) {
  StyleFormatRecord unitOnly = Base();
  unitOnly.CharSizeUnit = 2;
  // A flag byte is followed at once by the values its bits announce: 02 announces CharSizeUnit, 02
  // is its value, and 00 is an empty second flag byte. Type below sits behind the third flag byte,
  // hence 00 00 01 01.
  EXPECT_EQ(Encode(unitOnly, 6), Concat({Bytes({0x50, 0x07, 0, 3, 0x02, 0x02, 0x00}), kEndGroup}));

  StyleFormatRecord typeOnly = Base();
  typeOnly.Type = 1;
  EXPECT_EQ(Encode(typeOnly, 6), Concat({Bytes({0x50, 0x06, 0, 4, 0, 0, 0x01, 0x01}), kEndGroup}));

  // The rank level travels only in the current version.
  StyleFormatRecord rank = Base();
  rank.ExtFlag = 3;
  EXPECT_EQ(Encode(rank, 6), Concat({Bytes({0x50, 0x08, 0, 2, 0x01, 3}), kEndGroup}));
  // Version 5 drops the value while the encoder still answers 1, and nothing in the bytes tells
  // that it was lost.
  EXPECT_EQ(Encode(rank, 5), kEndGroup);
}

TEST(StyleFormatCodecTest, TabPositionsTakeSixteenOrThirtyTwoBitsByVersion) {
  StyleFormatRecord r = Base();
  r.TabCount = 3;
  r.TabPositionKind = 1;
  r.TabPositions[0] = 400;
  r.TabPositions[1] = 800;
  r.TabPositions[2] = 70000;
  // Layout A/C: flag byte 2 bit 7 TabCount, flag byte 3 bit 0 TabPositionKind.
  const auto paragraph = Bytes({0, 5, 0x00, 0x80, 3, 0x01, 1});
  // One byte per tab stop, so the length equals TabCount. The kinds were never set and go out as
  // 0xFF; this group is the same in both versions.
  const auto kinds = Bytes({0x50, 0x03, 0, 3, 0xFF, 0xFF, 0xFF});
  const auto v5 = Concat({Bytes({0x50, 0x01}), paragraph,
                          Bytes({0x50, 0x02, 0, 6, 0x01, 0x90, 0x03, 0x20, 0x11, 0x70}), kinds, kEndGroup});
  const auto v6 = Concat({Bytes({0x50, 0x09}), paragraph,
                          Bytes({0x50, 0x0A, 0, 12, 0, 0, 0x01, 0x90, 0, 0, 0x03, 0x20, 0, 0x01, 0x11, 0x70}),
                          kinds, kEndGroup});
  EXPECT_EQ(Encode(r, 5), v5);
  EXPECT_EQ(Encode(r, 6), v6);

  const StyleFormatRecord from5 = Decode(v5, 5);
  const StyleFormatRecord from6 = Decode(v6, 6);
  // 70000 is 0x11170; the 16-bit variant keeps 0x1170, which is 4464.
  EXPECT_EQ(from5.TabPositions[2], 4464);
  EXPECT_EQ(from6.TabPositions[2], 70000);
  for (const auto* read : {&from5, &from6}) {
    EXPECT_EQ(read->TabCount, 3);
    EXPECT_EQ(read->TabPositions[0], 400);
    EXPECT_EQ(read->TabPositions[1], 800);
    for (int i = 3; i < kMaxTabStops; ++i) EXPECT_EQ(read->TabPositions[i], kUnsetInt) << i;
  }
}

TEST(StyleFormatCodecTest, TabArraysNeedAPositionKind) {
  StyleFormatRecord r = Base();
  r.TabCount = 5;
  r.TabPositions[0] = 10;
  // With TabPositionKind unset, neither the position group nor the kind group is written, although
  // a position is set. The count itself still travels: flag byte 2 is 0x80 and 5 follows.
  EXPECT_EQ(Encode(r, 6), Concat({Bytes({0x50, 0x09, 0, 4, 0x00, 0x80, 5, 0x00}), kEndGroup}));
}

TEST(StyleFormatCodecTest, TwoByteValuesKeepLowBitsAndExtendAsTheLayoutSays) {
  StyleFormatRecord r = Base();
  r.ParaPairValue = 40000;  // sign-extended on reading
  r.TabPairValue = 70000;   // zero-extended, low 16 bits
  // Version 5 stores both values in two bytes. 40000 is 0x9C40 and reads back as 40000 - 65536 =
  // -25536; 70000 keeps 0x1170 = 4464.
  const StyleFormatRecord read = Decode(Encode(r, 5), 5);
  EXPECT_EQ(read.ParaPairValue, -25536);
  EXPECT_EQ(read.TabPairValue, 4464);
}

TEST(StyleFormatCodecTest, PatternWidthFollowsTheReadersVersion) {
  // Group 0x5004 as a first-version writer leaves it: pattern 7 in 4 bytes.
  const auto group = Concat({Bytes({0x50, 0x04, 0, 10, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 7}), kEndGroup});
  EXPECT_EQ(Decode(group, 1).Pattern, 7);
  std::unique_ptr<CKeyedBlobList> tails;
  // A version 6 reader takes two bytes for Pattern and gets the leading 00 00. The remaining 00 07
  // are kept under the group's tag, which gives the length of 2 checked below.
  EXPECT_EQ(Decode(group, 6, &tails).Pattern, 0);
  ASSERT_NE(tails, nullptr);
  EXPECT_EQ(tails->GetKeptLength(0x5004), 2u);
}

TEST(StyleFormatCodecTest, JustificationBecomesLineEndTypeAfterTheTypesettingGroup) {
  const auto group = Concat({Bytes({0x50, 0x05, 0, 8, 0x01, 0x01, 0, 0, 0, 0, 0, 0}), kEndGroup});
  // Without a Justification there is nothing to carry over, so LineEndType stays unset even though
  // group 0x5005 was read.
  EXPECT_EQ(Decode(group, 6).LineEndType, kUnsetByte);
  // The order matters: Justification (flag 0x40, value 2) must already be read when group 0x5005
  // is handled.
  const auto withJustification =
      Concat({Bytes({0x50, 0x09, 0, 4, 0x00, 0x40, 2, 0x00}), group});
  EXPECT_EQ(Decode(withJustification, 6).LineEndType, 2);
}

TEST(StyleFormatCodecTest, KeptTailsSurviveARoundTrip) {
  // 0x5007 carrying CharSizeUnit 2 and two bytes a later writer added.
  const auto input = Concat({Bytes({0x50, 0x07, 0, 5, 0x02, 0x02, 0x00, 0xAA, 0xBB}), kEndGroup});
  std::unique_ptr<CKeyedBlobList> tails;
  std::size_t consumed = 0;
  const StyleFormatRecord r = Decode(input, 6, &tails, &consumed);
  EXPECT_EQ(consumed, input.size());
  EXPECT_EQ(r.CharSizeUnit, 2);
  // The tail is written after the known fields and counted in the group length: 3 known bytes and
  // 2 kept ones give 5 again.
  EXPECT_EQ(Encode(r, 6, tails.get()), input);

  // Without the field the group is still written, flag bytes 0, for its tail.
  EXPECT_EQ(Encode(Base(), 6, tails.get()),
            Concat({Bytes({0x50, 0x07, 0, 4, 0x00, 0x00, 0xAA, 0xBB}), kEndGroup}));
  // Without a slot the tail is skipped and the group still consumed whole.
  EXPECT_EQ(Decode(input, 6, nullptr, &consumed).CharSizeUnit, 2);
  EXPECT_EQ(consumed, input.size());
}

TEST(StyleFormatCodecTest, DamagedSequencesFailAndUnknownTagsEndDecoding) {
  StyleFormatRecord r;
  std::size_t consumed = 0;
  // A flag byte that announces a value the group does not hold.
  EXPECT_EQ(DecodeStyleFormat(Concat({Bytes({0x50, 0x07, 0, 2, 0x01, 0x00}), kEndGroup}), r, nullptr, nullptr, 6,
                              consumed),
            0);
  EXPECT_EQ(DecodeStyleFormat(Bytes({0xFF, 0xFF, 0, 1, 0}), r, nullptr, nullptr, 6, consumed), 0);
  // 0x4001 is no style-format group: the 0x5006 after it is not read.
  const auto unknown = Concat({Bytes({0x40, 0x01, 0, 1, 0x00, 0x50, 0x06, 0, 4, 0, 0, 0x01, 0x01}), kEndGroup});
  ASSERT_EQ(DecodeStyleFormat(unknown, r, nullptr, nullptr, 6, consumed), 1);
  // Decoding stops at the unknown tag but reports the whole input as used. Type stays 2; the
  // unread group would have made it 1.
  EXPECT_EQ(consumed, unknown.size());
  EXPECT_EQ(r.Type, 2);
}

TEST(StyleFormatCodecTest, EveryGroupRoundTrips) {
  StyleFormatRecord r;
  InitStyleFormatRecord(r);
  r.Type = 1;
  r.LinkedKey = 12;
  r.TabUnit = 1;
  r.ContentLine = 1;
  r.CharAdjustment = 1;
  r.ProhibitDivide = 0;
  r.CommentLine = 1;
  r.LineSpacingType = 8;
  r.LineSpacing = 1500;
  r.LineSpacing2Type = 9;
  r.LineSpacing2 = 20;
  r.ChainedLine = 0;
  r.AsideDot = 2;
  r.ExtFlag = 4;
  r.ParaPairKind = 1;
  r.ParaPairValue = -300;
  r.ParaTopSpaceKind = 1;
  r.ParaTopSpace = 250;
  r.LineLengthKind = 0;
  r.LineLength = 80;
  r.IndentKind = 1;
  r.IndentHead = 100000;  // needs the 32-bit variant
  r.IndentEndShiftPos = -5;
  r.Alignment = 2;
  r.Justification = 1;
  // TabCount and TabPositionKind must both be set, or the two tab arrays would not be written.
  r.TabCount = 2;
  r.TabPositionKind = 1;
  r.TabKinds[0] = 1;
  r.TabKinds[1] = 2;
  r.TabPositions[0] = 1000;
  r.TabPositions[1] = 90000;
  r.TabPairKind = 1;
  r.TabPairValue = 75000;
  r.CharSwitchA = 1;
  r.Reverse = 0;
  r.CharSize = 1050;
  r.JapaneseFont = 3;
  r.RomanFont = 0xFFFE;
  r.BaseShift = -40;
  r.CharSpace = -14;
  r.CharHRatio = 50;
  r.SlantHAngle = -15;
  r.OpenFacePattern = 0x01020304;
  r.RotateAngle = -90;
  r.ShadowColor = 0x808080;
  r.CharColor = 0xFF;
  r.UnderLine = 2;
  r.UnderLineValue = 1000;
  r.Pattern = 40;
  r.PatternValue = -2;
  r.DecoColor = 0x00FF00;
  r.Abhesion = 1;
  r.Hyphnation = 0;
  r.JESpace = 1;
  r.ExtByte4 = 1;
  r.ForbiddenMode = 1;
  r.HangingMode = 0;
  r.ExtInt1 = 1000;
  r.HyphnationMargin = 500;
  r.Wordwrap = 1;
  r.ExtByte1 = 1;
  r.PackingMode = 7;
  r.ParenOverlap = 2;
  r.ExtByte6 = 3;
  // Decoding fills LineEndType from Justification, so the two must agree here or the comparison
  // fails.
  r.LineEndType = r.Justification;
  // Version 5 could not give this record back: it drops ExtFlag and would cut tab position 90000
  // to 24464.
  EXPECT_EQ(Decode(Encode(r, 6), 6), r);
}

}  // namespace
}  // namespace mavo::ovmavo
