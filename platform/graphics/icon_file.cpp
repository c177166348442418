/*
 * Reads one icon out of an icon file's bytes and writes whole icon files from bitmaps. ExtractIcon
 * loads a file and hands its bytes to ReadIcon, which goes from directory to entry to image,
 * checking each against the length, then lets the DIB code read the colours and reads the mask
 * itself. EncodeIconFile goes the other way, building each image with MakeDib before the
 * directory, whose entries need the finished image sizes.
 */
#include "platform/graphics/icon_file.h"

#include <fstream>
#include <iterator>

#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
// No icon file we read is larger; a bigger one is not read whole.
constexpr std::uintmax_t kLargestIconFile = 16u * 1024 * 1024;

// One bit per pixel, padded to four bytes: a width of 32 takes 4 bytes a row, 33 takes 8.
std::size_t MaskStride(std::int32_t width) { return ((static_cast<std::size_t>(width) + 31) / 32) * 4; }

}  // namespace

bool ReadIcon(std::span<const std::uint8_t> file, std::int32_t index, IconImage& out) {
  if (index < 0 || file.size() < kDirectoryHeader || GetLe16(&file[0]) != 0 || GetLe16(&file[2]) != kIconType ||
      static_cast<std::uint32_t>(index) >= GetLe16(&file[4])) {
    return false;
  }
  const std::size_t entry = kDirectoryHeader + static_cast<std::size_t>(index) * kEntrySize;
  if (entry + kEntrySize > file.size()) return false;
  const std::uint32_t size = GetLe32(&file[entry + 8]);
  const std::uint32_t offset = GetLe32(&file[entry + 12]);
  // Comparing size with what is left after offset, rather than adding the two, cannot wrap round.
  // The least size makes the fixed header reads below valid.
  if (offset > file.size() || size > file.size() - offset || size < kDibInfoHeaderSize) return false;
  std::vector<std::uint8_t> image(file.begin() + offset, file.begin() + offset + size);
  if (GetLe32(&image[0]) != kDibInfoHeaderSize) return false;
  const auto doubled = static_cast<std::int32_t>(GetLe32(&image[8]));
  if (doubled <= 0 || doubled % 2 != 0) return false;
  const std::int32_t height = doubled / 2;
  // The colour rows read as a DIB of the icon's own height.
  PutLe32(&image[8], static_cast<std::uint32_t>(height));
  // A zero image size passes ParseDib's length check whatever the file held; the patches touch
  // only the copy.
  PutLe32(&image[20], 0);
  DibInfo info;
  Bitmap colours;
  if (!ParseDib(image, info) || !DibPixels(image, colours)) return false;
  const std::size_t maskAt = info.bitsOffset + info.stride * static_cast<std::size_t>(height);
  const std::size_t maskStride = MaskStride(info.width);
  if (maskAt > image.size() || maskStride * static_cast<std::size_t>(height) > image.size() - maskAt) return false;
  IconImage icon;
  icon.transparent.assign(colours.pixels.size(), false);
  for (std::int32_t y = 0; y < height; ++y) {
    // Mask rows run bottom-up like the colour rows.
    const std::uint8_t* row = &image[maskAt + maskStride * static_cast<std::size_t>(height - 1 - y)];
    for (std::int32_t x = 0; x < info.width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the second byte.
      icon.transparent[static_cast<std::size_t>(y) * info.width + x] = (row[x / 8] & (0x80 >> (x % 8))) != 0;
    }
  }
  icon.colours = std::move(colours);
  out = std::move(icon);
  return true;
}

bool ExtractIcon(const std::string& path, std::int32_t index, IconImage& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // tellg answers -1 on failure, so the sign is checked before the cast to unsigned.
  if (length < 0 || static_cast<std::uintmax_t>(length) > kLargestIconFile) return false;
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return false;
  return ReadIcon(bytes, index, out);
}

std::vector<std::uint8_t> EncodeIconFile(const std::vector<Bitmap>& icons) {
  std::vector<std::vector<std::uint8_t>> images;
  for (const Bitmap& icon : icons) {
    std::vector<std::uint8_t> image = MakeDib(icon, 24, {}, 0);
    PutLe32(&image[8], static_cast<std::uint32_t>(icon.height * 2));
    // A 32 by 32 icon has 3072 colour bytes and 128 zero mask bytes, so the size written next is
    // 3200.
    image.resize(image.size() + MaskStride(icon.width) * static_cast<std::size_t>(icon.height), 0);
    PutLe32(&image[20], static_cast<std::uint32_t>(image.size() - kDibInfoHeaderSize));
    images.push_back(std::move(image));
  }
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U16(0);
  w.U16(kIconType);
  w.U16(static_cast<std::uint16_t>(images.size()));
  // Images follow the whole directory: with two icons the first starts at 6 + 2 × 16 = 38.
  std::size_t at = kDirectoryHeader + kEntrySize * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    w.Bytes(std::vector<std::uint8_t>{static_cast<std::uint8_t>(icons[i].width), static_cast<std::uint8_t>(icons[i].height),
                                      0, 0});
    w.U16(1);
    w.U16(24);
    w.U32(static_cast<std::uint32_t>(images[i].size()));
    w.U32(static_cast<std::uint32_t>(at));
    at += images[i].size();
  }
  for (const auto& image : images) w.Bytes(image);
  return out;
}

}  // namespace mavo::platform
