/*
 * Writes picture descriptors in their two byte layouts and builds the descriptor and pixel bytes
 * of a 24-bit picture. Both layouts come from one routine, Append, whose stored flag chooses the
 * byte order and whether the palette flag is written, so a field added there changes both.
 * MakeTrueColourPicture fills a descriptor that either layout can then write.
 */
#include "platform/graphics/picture_descriptor.h"

#include <limits>

namespace mavo::platform {
namespace {

constexpr std::uint32_t kScreenPixelsPerMetre = 3780;  // 96 per inch

// The shift picks which byte goes out first: 0x0102 in two bytes gives 01 02 big-endian and 02 01
// otherwise.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
    out.push_back(static_cast<std::uint8_t>(v >> shift));
  }
}

void Append(const PictureDescriptor& d, std::vector<std::uint8_t>& out, bool stored) {
  Put(out, d.kind, 2, stored);
  out.push_back(d.colourFormat);
  out.push_back(d.compression);
  Put(out, d.width, 2, stored);
  Put(out, d.height, 2, stored);
  for (const std::uint32_t w : d.words) Put(out, w, 4, stored);
  // The fields around it take 8 + 36 + 16 = 60 bytes; these four make the stored form 64.
  if (stored) Put(out, d.HasPalette() ? 1 : 0, 4, true);
  for (const std::uint32_t w : d.reserved) Put(out, w, 4, stored);
}

}  // namespace

std::size_t PictureDescriptor::PaletteBytes() const {
  switch (colourFormat) {
    case 1: return 8;
    case 3: return 32;
    case 4: return 64;
    case 8: return 1024;
    default: return 0;
  }
}

void PictureDescriptor::AppendStored(std::vector<std::uint8_t>& out) const { Append(*this, out, true); }
void PictureDescriptor::AppendHeld(std::vector<std::uint8_t>& out) const { Append(*this, out, false); }

bool MakeTrueColourPicture(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& pixels,
                           PictureDescriptor& descriptor, std::vector<std::uint8_t>& data) {
  // The descriptor keeps width and height in 16 bits, so larger sizes are refused before the casts
  // below; a refusal leaves both outputs untouched.
  constexpr std::int32_t kMost = std::numeric_limits<std::uint16_t>::max();
  if (width <= 0 || height <= 0 || width > kMost || height > kMost ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  // Rounds up to a multiple of four: 5 pixels are 15 bytes and take 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
  data.assign(rowBytes * static_cast<std::size_t>(height), 0);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = data.data() + rowBytes * static_cast<std::size_t>(y);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)];
      row[3 * x] = static_cast<std::uint8_t>(p);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  descriptor = PictureDescriptor{};
  descriptor.colourFormat = 24;
  descriptor.width = static_cast<std::uint16_t>(width);
  descriptor.height = static_cast<std::uint16_t>(height);
  descriptor.words = {static_cast<std::uint32_t>(rowBytes), static_cast<std::uint32_t>(data.size()),
                      kScreenPixelsPerMetre, kScreenPixelsPerMetre, 0, 0, 1, 0, 0};
  return true;
}

}  // namespace mavo::platform
