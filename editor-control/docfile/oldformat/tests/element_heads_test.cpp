#include "editor-control/docfile/oldformat/element_heads.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo::oldformat {
namespace {

TEST(OldElementHeads, FlagBitsOutsideTheKeptSetReadAsZero) {
  const std::uint8_t bytes[12] = {0x1E, 0x85, 0x34, 0x12, 0x06, 0x00, 0x09, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  ElementHead head;
  ASSERT_EQ(DecodeElementHead(bytes, sizeof bytes, head), 12u);
  EXPECT_EQ(head.marker, 0x1E);
  EXPECT_EQ(head.headFlags, 0x85);
  EXPECT_EQ(head.length, 0x1234);
  EXPECT_EQ(head.width, 6);
  EXPECT_EQ(head.kind, 9);
  EXPECT_EQ(head.flags & 0xFFE000C0u, 0u);
  EXPECT_EQ(head.flags, 0x001FFF3Fu);

  ElementHead untouched;
  untouched.kind = 77;
  EXPECT_EQ(DecodeElementHead(bytes, 11, untouched), 0u);
  EXPECT_EQ(untouched.kind, 77);
}

TEST(OldElementHeads, SizeWordsInBothForms) {
  SizeSpec size;
  const std::uint8_t absolute[2] = {0x00, 0x80};
  ASSERT_EQ(DecodeSizeWord(absolute, 2, size), 2u);
  EXPECT_TRUE(size.absolute);
  EXPECT_EQ(size.pointSize, 0);
  const std::uint8_t relative[2] = {0x12, 0x00};
  ASSERT_EQ(DecodeSizeWord(relative, 2, size), 2u);
  EXPECT_FALSE(size.absolute);
  EXPECT_EQ(size.widthCode, kSizeCodeDouble);
  EXPECT_EQ(size.heightCode, kSizeCodeHalf);
  EXPECT_EQ(DecodeSizeWord(relative, 1, size), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
