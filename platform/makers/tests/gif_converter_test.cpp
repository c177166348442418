// The GIF converter as the HTML export reaches it: loaded by file name, an
// 8-bit bitmap in, the bytes of a GIF file out, read back here by a plain
// LZW reader.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/makers/gif_converter.h"
#include "platform/makers/maker_library.h"
#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {

std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// A packed 8-bit bitmap, rows given top first and stored bottom-up (or
// top-down for a negative height); entry i of the table is (i, 255 - i, 7).
std::vector<std::uint8_t> Dib8(std::int32_t width, const std::vector<std::vector<std::uint8_t>>& rows,
                               bool topDown = false, std::uint16_t bits = 8) {
  const auto height = static_cast<std::int32_t>(rows.size());
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> dib(40 + 1024 + stride * rows.size());
  PutLe32(&dib[0], 40);
  PutLe32(&dib[4], static_cast<std::uint32_t>(width));
  PutLe32(&dib[8], static_cast<std::uint32_t>(topDown ? -height : height));
  PutLe16(&dib[12], 1);
  PutLe16(&dib[14], bits);
  PutLe32(&dib[32], 256);
  PutLe32(&dib[36], 256);
  for (int i = 0; i < 256; ++i) {
    dib[40 + 4 * i] = 7;                                  // blue
    dib[40 + 4 * i + 1] = static_cast<std::uint8_t>(255 - i);  // green
    dib[40 + 4 * i + 2] = static_cast<std::uint8_t>(i);        // red
  }
  for (std::int32_t y = 0; y < height; ++y) {
    const std::size_t stored = topDown ? static_cast<std::size_t>(y) : static_cast<std::size_t>(height - 1 - y);
    std::copy(rows[static_cast<std::size_t>(y)].begin(), rows[static_cast<std::size_t>(y)].end(),
              dib.begin() + static_cast<std::ptrdiff_t>(40 + 1024 + stride * stored));
  }
  return dib;
}

// The indexes of a one-image file, top row first; empty when the file does
// not read.
std::vector<std::uint8_t> ReadGif(const std::vector<std::uint8_t>& gif, std::int32_t& width, std::int32_t& height) {
  const std::size_t image = 13 + 768;
  if (gif.size() < image + 12 || gif[image] != 0x2C) return {};
  width = GetLe16(&gif[image + 5]);
  height = GetLe16(&gif[image + 7]);
  std::vector<std::uint8_t> data;
  std::size_t at = image + 10;
  const int minSize = gif[at++];
  while (at < gif.size() && gif[at] != 0) {
    data.insert(data.end(), gif.begin() + static_cast<std::ptrdiff_t>(at + 1),
                gif.begin() + static_cast<std::ptrdiff_t>(at + 1 + gif[at]));
    at += 1 + gif[at];
  }
  if (at + 2 != gif.size() || gif.back() != 0x3B) return {};
  const std::uint32_t clear = 1u << minSize, end = clear + 1;
  std::vector<std::vector<std::uint8_t>> table;
  int size = minSize + 1;
  std::size_t bit = 0;
  std::vector<std::uint8_t> out, previous;
  auto reset = [&] {
    table.assign(clear + 2, {});
    for (std::uint32_t i = 0; i < clear; ++i) table[i] = {static_cast<std::uint8_t>(i)};
    size = minSize + 1;
    previous.clear();
  };
  reset();
  while (bit + static_cast<std::size_t>(size) <= data.size() * 8) {
    std::uint32_t code = 0;
    for (int i = 0; i < size; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1u) << i;
    if (code == clear) {
      reset();
      continue;
    }
    if (code == end) return out;
    std::vector<std::uint8_t> entry;
    if (code < table.size()) {
      entry = table[code];
    } else if (code == table.size() && !previous.empty()) {
      entry = previous;
      entry.push_back(previous[0]);
    } else {
      return {};
    }
    if (!previous.empty() && table.size() < 4096) {
      std::vector<std::uint8_t> added = previous;
      added.push_back(entry[0]);
      table.push_back(added);
    }
    if (table.size() == (1u << size) && size < 12) ++size;
    out.insert(out.end(), entry.begin(), entry.end());
    previous = entry;
  }
  return {};
}

class GifConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = LoadMakerLibrary("/program/ovgif.dll");
    ASSERT_NE(lib_, 0u);
  }
  void TearDown() override { EXPECT_TRUE(FreeMakerLibrary(lib_)); }
  // The converter's bytes, released again; empty on failure (status kept).
  std::vector<std::uint8_t> Convert(const std::vector<std::uint8_t>& dib) {
    GifConversionResult result;
    const MakerFunction convert = GetMakerFunction(lib_, "GFCConvertBmpToGif");
    const MakerFunction release = GetMakerFunction(lib_, "GFCReleaseBmpToGif");
    EXPECT_TRUE(convert && release);
    if (!convert || !release) return {};
    const std::intptr_t args[] = {W(dib.data()), 1, W(&result)};
    static_cast<void>(convert(args, 3));  // the converter answers in the record
    status_ = result.status;
    std::vector<std::uint8_t> bytes;
    if (result.status != kGifConversionFailed && result.data) bytes.assign(result.data, result.data + result.count);
    const std::intptr_t releaseArgs[] = {W(&result)};
    static_cast<void>(release(releaseArgs, 1));
    EXPECT_EQ(result.data, nullptr);
    return bytes;
  }
  MakerLibraryHandle lib_ = 0;
  std::int32_t status_ = 0;
};

TEST_F(GifConverter, OnePixelGivesTheFileByteForByte) {
  const std::vector<std::uint8_t> gif = Convert(Dib8(1, {{3}}));
  std::vector<std::uint8_t> expected = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF7, 0, 0};
  for (int i = 0; i < 256; ++i) expected.insert(expected.end(), {std::uint8_t(i), std::uint8_t(255 - i), 7});
  // Clear (256), index 3, end (257) in 9-bit codes from the low bit up.
  expected.insert(expected.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 8, 4, 0, 7, 4, 4, 0, 0x3B});
  EXPECT_EQ(gif, expected);
}

TEST_F(GifConverter, RowsComeTopFirstAndLongImagesReadBackWhole) {
  struct Case {
    const char* what;
    std::int32_t width, height;
    bool topDown;
    bool noise;  // many distinct strings: the code table fills and starts again
  };
  const Case cases[] = {
      {"bottom-up rows", 5, 3, false, false},
      {"top-down rows", 5, 3, true, false},
      {"codes grow past 9 bits", 64, 40, false, false},
      {"the table starts again", 200, 120, false, true},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::uint8_t>> rows;
    std::uint32_t seed = 12345;
    std::vector<std::uint8_t> flat;
    for (std::int32_t y = 0; y < c.height; ++y) {
      std::vector<std::uint8_t> row;
      for (std::int32_t x = 0; x < c.width; ++x) {
        seed = seed * 1103515245u + 12345u;
        row.push_back(c.noise ? static_cast<std::uint8_t>(seed >> 16) : static_cast<std::uint8_t>((x * 7 + y * 3) % 11));
      }
      flat.insert(flat.end(), row.begin(), row.end());
      rows.push_back(row);
    }
    const std::vector<std::uint8_t> gif = Convert(Dib8(c.width, rows, c.topDown));
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(ReadGif(gif, width, height), flat) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
  }
}

TEST_F(GifConverter, ABitmapOfAnotherDepthFailsWithStatusMinusTwo) {
  EXPECT_TRUE(Convert(Dib8(2, {{1, 2}}, false, 24)).empty());
  EXPECT_EQ(status_, kGifConversionFailed);
  EXPECT_TRUE(Convert(Dib8(2, {{1, 2}})).size() > 0);
  EXPECT_NE(status_, kGifConversionFailed);
}

}  // namespace
}  // namespace mavo::platform
