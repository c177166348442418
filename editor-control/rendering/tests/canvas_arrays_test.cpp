/*
 * Writes handle and rectangle arrays to byte vectors, compares them byte for byte and reads them
 * back. A read returns the number of bytes it used, so 0 can stand for refusal: even an empty
 * array uses the 4 bytes of its count.
 */
#include "editor-control/rendering/canvas_arrays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CanvasArraysTest, AnEmptyArrayIsItsCountAloneAndLoadsEmpty) {
  Bytes handles;
  WriteHandleArchive({}, handles);
  EXPECT_EQ(handles, (Bytes{0, 0, 0, 0}));
  Bytes rects;
  WriteRectArchive({}, rects);
  EXPECT_EQ(rects, (Bytes{0, 0, 0, 0}));

  // Old elements are put in first, so that an empty result shows the load replaces the contents
  // rather than appending to them.
  std::vector<std::uint32_t> loaded = {7, 8};
  EXPECT_EQ(ReadHandleArchive(handles, loaded), 4u);
  EXPECT_TRUE(loaded.empty());
  std::vector<platform::GciRect> clips = {{1, 2, 3, 4}};
  EXPECT_EQ(ReadRectArchive(rects, clips), 4u);
  EXPECT_TRUE(clips.empty());
}

TEST(CanvasArraysTest, ElementsGoAsTheirRawBytesAfterTheCount) {
  Bytes out;
  const std::uint32_t pens[] = {0x11223344, 5};
  WriteHandleArchive(pens, out);
  EXPECT_EQ(out, (Bytes{2, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 5, 0, 0, 0}));
  std::vector<std::uint32_t> back;
  EXPECT_EQ(ReadHandleArchive(out, back), out.size());
  EXPECT_EQ(back, (std::vector<std::uint32_t>{0x11223344, 5}));

  Bytes rects;
  const platform::GciRect clips[] = {{-1, 2, 300, 4}};
  WriteRectArchive(clips, rects);
  // Each field is a little-endian 32-bit value: -1 becomes four FF bytes, and 300, which is 0x12C,
  // becomes 2C 01 00 00.
  EXPECT_EQ(rects, (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x2C, 1, 0, 0, 4, 0, 0, 0}));
  std::vector<platform::GciRect> read;
  // Bytes after the array are the next array's: they are left alone.
  rects.push_back(0xAB);
  EXPECT_EQ(ReadRectArchive(rects, read), rects.size() - 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].left, -1);
  EXPECT_EQ(read[0].top, 2);
  EXPECT_EQ(read[0].right, 300);
  EXPECT_EQ(read[0].bottom, 4);
}

TEST(CanvasArraysTest, ACountLargerThanItsBytesIsRefusedAndLeavesTheArray) {
  // The count has to be checked without overflow: in 32-bit arithmetic 4 + 4 * 0xFFFFFFFF wraps to
  // 0, which would seem to fit in any input. A refused read must also leave the old elements as
  // they were.
  const struct {
    const char* what;
    Bytes bytes;
    bool rects;
  } cases[] = {
      {"no count", {1, 0}, false},
      {"one handle short", {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0}, false},
      {"the largest count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}, false},
      {"a rectangle cut off", {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, true},
      {"the largest count of rectangles", {0xFF, 0xFF, 0xFF, 0x7F}, true},
  };
  for (const auto& c : cases) {
    if (c.rects) {
      std::vector<platform::GciRect> rects = {{1, 2, 3, 4}};
      EXPECT_EQ(ReadRectArchive(c.bytes, rects), 0u) << c.what;
      ASSERT_EQ(rects.size(), 1u) << c.what;
      EXPECT_EQ(rects[0].bottom, 4) << c.what;
    } else {
      std::vector<std::uint32_t> handles = {9};
      EXPECT_EQ(ReadHandleArchive(c.bytes, handles), 0u) << c.what;
      EXPECT_EQ(handles, (std::vector<std::uint32_t>{9})) << c.what;
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
