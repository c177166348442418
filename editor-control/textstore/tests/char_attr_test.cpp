/*
 * Tests the character record: its 40-byte encoded form, the test for the default record, and the
 * setters that change its flag word. Encoding and decoding are checked against fixed bytes and
 * against each other. Bit 31 of the flags links the other parts, since the setters turn it on and
 * the default test relies on it before comparing any field.
 */
#include "editor-control/textstore/char_attr.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

TEST(CharAttrTest, DefaultRecordHasTheFixedBytes) {
  const std::vector<std::uint8_t> expected = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                              0x80, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF,
                                              0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
  std::uint8_t bytes[kCharAttrSize];
  EncodeCharAttr(kDefaultCharAttr, bytes);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + kCharAttrSize), expected);
  EXPECT_EQ(DecodeCharAttr(expected.data()), kDefaultCharAttr);
}

TEST(CharAttrTest, FieldsSitAtTheirOffsetsLittleEndian) {
  CharAttr a;
  a.charStyleKey = 0x0102;
  // A negative value in a one-byte field: -3 is stored as FD at offset 10. The two-byte baseShift
  // of -2 takes FE FF at 22 and 23.
  a.slantHAngle = -3;
  a.decoration = 0x1234;
  a.baseShift = -2;
  a.shadowColor = 0xA1B2C3D4;
  a.flags = 0x80000001;
  std::uint8_t b[kCharAttrSize];
  EncodeCharAttr(a, b);
  EXPECT_EQ(b[0], 0x02);
  EXPECT_EQ(b[1], 0x01);
  EXPECT_EQ(b[10], 0xFD);
  EXPECT_EQ(b[16], 0x34);
  EXPECT_EQ(b[17], 0x12);
  EXPECT_EQ(b[22], 0xFE);
  EXPECT_EQ(b[23], 0xFF);
  EXPECT_EQ(b[32], 0xD4);
  EXPECT_EQ(b[35], 0xA1);
  EXPECT_EQ(b[36], 0x01);
  EXPECT_EQ(b[39], 0x80);
  EXPECT_EQ(DecodeCharAttr(b), a);
}

TEST(CharAttrTest, DefaultTestComparesOnlyWhenTheRecordMayDiffer) {
  CharAttr same = kDefaultCharAttr;
  // Only the mark differs from the default here, and the record still counts as default, so the
  // mark itself is left out of the comparison.
  same.flags |= kCharAttrMayDiffer;
  CharAttr sized = kDefaultCharAttr;
  sized.charSize = 10;  // bit 31 clear: taken as default without comparing
  CharAttr marked = sized;
  marked.flags |= kCharAttrMayDiffer;
  EXPECT_TRUE(CharAttrRef::IsDefault(kDefaultCharAttr));
  EXPECT_TRUE(CharAttrRef::IsDefault(same));
  EXPECT_TRUE(CharAttrRef::IsDefault(sized));
  EXPECT_FALSE(CharAttrRef::IsDefault(marked));
  // The test must leave the mark in the caller's record as it was.
  EXPECT_EQ(same.flags & kCharAttrMayDiffer, kCharAttrMayDiffer);
}

TEST(CharAttrTest, SettersSetTheirBitsAndTheMayDifferBit) {
  // Each row starts from a new record and gives the whole flag word. SetStrikeout(2) stores 2 from
  // bit 8 of the decoration, 0x0200, and sets flag bit 6 to say that it is given. The argument is
  // not always the stored value: SetSwitch10(2) sets both bits 10 and 11, and SetSwitch16(5) adds
  // nothing but bit 31.
  const struct {
    void (*set)(CharAttrRef&);
    std::uint32_t flags;
    std::uint16_t decoration;
  } cases[] = {
      {[](CharAttrRef& r) { r.SetUnderline(3); }, 0x80000010, 0x0003},
      {[](CharAttrRef& r) { r.SetStrikeout(2); }, 0x80000040, 0x0200},
      {[](CharAttrRef& r) { r.SetDecorationField3(1); }, 0x80000080, 0x1000},
      {[](CharAttrRef& r) { r.SetSwitch0(true); }, 0x80000002, 0},
      {[](CharAttrRef& r) { r.SetSwitch10(2); }, 0x80000C00, 0},
      {[](CharAttrRef& r) { r.SetSwitch16(5); }, 0x80000000, 0},
      {[](CharAttrRef& r) { r.SetSwitch22(true, true); }, 0x80C00000, 0},
      {[](CharAttrRef& r) { r.SetSwitch28(false); }, 0xB0000000, 0},
  };
  for (const auto& c : cases) {
    CharAttr a;
    CharAttrRef ref(a);
    c.set(ref);
    EXPECT_EQ(a.flags, c.flags);
    EXPECT_EQ(a.decoration, c.decoration);
  }
  CharAttr a;
  a.decoration = 0x0001;  // without flag bit 4 there is no underline of its own
  EXPECT_EQ(CharAttrRef::GivenDecoration(a, 0), -1);
}

TEST(CharAttrTest, PositionSwitchIsSetOnEveryRecord) {
  CharAttr r[3];
  // The value goes in from bit 16: 2 gives 0x20000, next to bit 31.
  SetPositionSwitchOnRecords(r, 2, 3);
  for (const auto& a : r) EXPECT_EQ(a.flags, 0x80020000u);
  // A value of 7 clears the field but leaves bit 31 on. The count of 2 keeps the third record out
  // of it.
  SetPositionSwitchOnRecords(r, 7, 2);
  EXPECT_EQ(r[0].flags, 0x80000000u);
  EXPECT_EQ(r[2].flags, 0x80020000u);
}

}  // namespace
}  // namespace mavo::ovmavo
