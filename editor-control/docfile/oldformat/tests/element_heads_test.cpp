/*
 * Pins the byte forms of the old format's element, part, short and small heads and of its size
 * word against hand-written little-endian bytes. Decoders take a pointer and a length and return
 * the bytes used, or 0 when the input is too short; encoders return the bytes written. Flag bits
 * that the codecs drop are fed in as ones, so a lost mask shows up as a changed word.
 */
#include "editor-control/docfile/oldformat/element_heads.h"

#include "editor-control/docfile/oldformat/byte_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo::oldformat {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(OldElementHeads, FlagBitsOutsideTheKeptSetReadAsZero) {
  const std::uint8_t bytes[12] = {0x1E, 0x85, 0x34, 0x12, 0x06, 0x00, 0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  ElementHead head;
  ASSERT_EQ(DecodeElementHead(bytes, sizeof bytes, head), 12u);
  EXPECT_EQ(head.marker, 0x1E);
  EXPECT_EQ(head.headFlags, 0x85);
  EXPECT_EQ(head.length, 0x1234);
  EXPECT_EQ(head.width, 6);
  EXPECT_EQ(head.kind, 9);
  // 0xFFE000C0 is the complement of 0x001FFF3F: bits 6, 7 and 21 to 31 were set in the input and
  // must be gone.
  EXPECT_EQ(head.flags & 0xFFE000C0u, 0u);
  EXPECT_EQ(head.flags, 0x001FFF3Fu);

  // One byte short of 12 is refused before the kind is stored, so the preset 77 must survive.
  ElementHead untouched;
  untouched.kind = 77;
  EXPECT_EQ(DecodeElementHead(bytes, 11, untouched), 0u);
  EXPECT_EQ(untouched.kind, 77);
}

TEST(OldElementHeads, EncodersNeverWriteTheDroppedFlagBits) {
  ElementHeadEx head;
  head.head = {0x1E, 0x85, 0x0040, 0x0006, 0x0005, 0xFFFFFFFF};
  head.flags2 = 0xFFFFFFFF;
  head.byte16 = 0xAB;
  head.byte17 = 0xCD;
  head.value18 = -2;
  head.value20 = 0x1234;
  head.value22 = 1;
  head.value24 = -32768;
  head.value26 = 7;
  head.extraLength = 0x0102;
  std::uint8_t out[30] = {};
  ASSERT_EQ(EncodeElementHeadEx(head, out), 30u);
  // The second flag word, all ones going in, comes out as 7F 1F 3F 00, so bits 7, 13 to 15 and 22
  // to 31 are dropped. Signed values go out in two's complement: -2 as FE FF, -32768 as 00 80.
  const Bytes expected = {0x1E, 0x85, 0x40, 0x00, 0x06, 0x00, 0x05, 0x00, 0x3F, 0xFF, 0x1F, 0x00,  // 12-byte head
                          0x7F, 0x1F, 0x3F, 0x00, 0xAB, 0xCD, 0xFE, 0xFF, 0x34, 0x12, 0x01, 0x00,
                          0x00, 0x80, 0x07, 0x00, 0x02, 0x01};
  EXPECT_EQ(Bytes(out, out + 30), expected);

  ElementHeadEx back;
  ASSERT_EQ(DecodeElementHeadEx(out, 30, back), 30u);
  EXPECT_EQ(back.head.flags, 0x001FFF3Fu);
  EXPECT_EQ(back.flags2, 0x003F1F7Fu);
  EXPECT_EQ(back.value18, -2);
  EXPECT_EQ(back.value24, -32768);
  EXPECT_EQ(back.extraLength, 0x0102);

  // The 12-byte head through a cursor writes the same first bytes.
  std::uint8_t shortOut[12] = {};
  // This overload moves the cursor on by the bytes it writes, so the returned count and the cursor
  // must agree.
  ByteCursor cursor(shortOut);
  EXPECT_EQ(EncodeElementHead(head.head, cursor), 12u);
  EXPECT_EQ(cursor.Consumed(), 12u);
  EXPECT_EQ(Bytes(shortOut, shortOut + 12), Bytes(expected.begin(), expected.begin() + 12));
}

TEST(OldElementHeads, ShortInputLeavesEveryDestinationUntouched) {
  // Bytes of 0x11 would turn a half-decoded kind into 0x1111, so a kind still 0 shows that the
  // inner head was not filled before the length was refused.
  const Bytes bytes(30, 0x11);
  ElementHeadEx ex;
  ex.value26 = 99;
  EXPECT_EQ(DecodeElementHeadEx(bytes.data(), 29, ex), 0u);
  EXPECT_EQ(ex.value26, 99);
  EXPECT_EQ(ex.head.kind, 0);
  PartHead part;
  part.partLength = 5;
  EXPECT_EQ(DecodePartHead(bytes.data(), 11, part), 0u);
  EXPECT_EQ(part.partLength, 5);
  ShortHead shortHead;
  shortHead.shortLength = 6;
  EXPECT_EQ(DecodeShortHead(bytes.data(), 3, shortHead), 0u);
  EXPECT_EQ(shortHead.shortLength, 6);
  // A null pointer is refused even with a length that would be enough.
  EXPECT_EQ(DecodeShortHead(nullptr, 4, shortHead), 0u);
}

TEST(OldElementHeads, PartShortAndSmallHeadsRoundTrip) {
  PartHead part{0x1D, 0x03, -12, {1, -1, 300, -300}};
  std::uint8_t out[12];
  ASSERT_EQ(EncodePartHead(part, out), 12u);
  // -12 is 0xFFF4, 300 is 0x012C and -300 is 0xFED4, each with the low byte first.
  EXPECT_EQ(Bytes(out, out + 12), (Bytes{0x1D, 0x03, 0xF4, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0x2C, 0x01, 0xD4, 0xFE}));
  PartHead back;
  ASSERT_EQ(DecodePartHead(out, 12, back), 12u);
  EXPECT_EQ(back.partLength, -12);
  EXPECT_EQ(back.values[3], -300);

  // The byte after the kind is written 0 and skipped on reading.
  ShortHead line{0x1F, 0x0123};
  ASSERT_EQ(EncodeShortHead(line, out), 4u);
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x1F, 0x00, 0x23, 0x01}));
  // Dirtying the skipped byte shows that the reader ignores it and does not fold it into the kind
  // or the length.
  out[1] = 0x77;
  ShortHead lineBack;
  ASSERT_EQ(DecodeShortHead(out, 4, lineBack), 4u);
  EXPECT_EQ(lineBack.shortKind, 0x1F);
  EXPECT_EQ(lineBack.shortLength, 0x0123);

  SmallRecord small{0xA1, 0xA2, -1, 2, true};
  ASSERT_EQ(EncodeSmallRecord(small, out), 8u);
  EXPECT_EQ(Bytes(out, out + 8), (Bytes{0xA1, 0xA2, 0xFF, 0xFF, 0x02, 0x00, 0x01, 0x00}));
}

TEST(OldElementHeads, SizeWordsInBothForms) {
  SizeSpec size;
  const std::uint8_t absolute[2] = {0x00, 0x80};
  ASSERT_EQ(DecodeSizeWord(absolute, 2, size), 2u);
  EXPECT_TRUE(size.absolute);
  EXPECT_EQ(size.pointSize, 0);
  const std::uint8_t relative[2] = {0x12, 0x00};
  // The same SizeSpec is reused, so the relative form has to clear the absolute flag left by the
  // decode before it.
  ASSERT_EQ(DecodeSizeWord(relative, 2, size), 2u);
  EXPECT_FALSE(size.absolute);
  EXPECT_EQ(size.widthCode, kSizeCodeDouble);
  EXPECT_EQ(size.heightCode, kSizeCodeHalf);
  EXPECT_EQ(DecodeSizeWord(relative, 1, size), 0u);
  // 0xC734 splits into bit 15 for the absolute form, bit 14 for a flag of its own and a point size
  // of 0x734 from the low bits.
  const std::uint8_t absoluteFull[2] = {0x34, 0xC7};
  ASSERT_EQ(DecodeSizeWord(absoluteFull, 2, size), 2u);
  EXPECT_EQ(size.pointSize, 0x734);
  EXPECT_TRUE(size.bit14);
  // 0x0300 sets bits 8 and 9, which in the relative form are flags beside the two size codes.
  const std::uint8_t relativeBits[2] = {0x00, 0x03};
  ASSERT_EQ(DecodeSizeWord(relativeBits, 2, size), 2u);
  EXPECT_TRUE(size.bit8);
  EXPECT_TRUE(size.twoThirds);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
