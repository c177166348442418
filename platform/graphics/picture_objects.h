#pragma once
// The graphics objects that travel in transfer media and presentation
// streams: palettes (a logical palette block), device-dependent bitmaps (their
// description and pixels) and packed device-independent bitmaps (a 40-byte or
// 12-byte header, a colour table, the rows bottom-up). Every length and count
// read from a block is checked against the bytes present.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform {

// The screen's colour depth; the only display.
inline constexpr std::int32_t kScreenBitsPerPixel = 32;

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
// No entries is no palette.
using Palette = std::vector<PaletteEntry>;
inline constexpr std::uint16_t kPaletteVersion = 0x300;

// {version 0x300, entry count, entries}: the palette object of a GDI medium.
[[nodiscard]] std::vector<std::uint8_t> EncodePaletteObject(const Palette& palette);
[[nodiscard]] bool DecodePaletteObject(std::span<const std::uint8_t> bytes, Palette& out);

// A device-dependent bitmap: pixels 0x00RRGGBB, top row first.
struct Bitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitsPerPixel = kScreenBitsPerPixel;
  std::vector<std::uint32_t> pixels;
};
[[nodiscard]] std::vector<std::uint8_t> EncodeBitmapObject(const Bitmap& bitmap);
// False unless the pixels fill the given size exactly.
[[nodiscard]] bool DecodeBitmapObject(std::span<const std::uint8_t> bytes, Bitmap& out);

inline constexpr std::uint32_t kDibInfoHeaderSize = 40;
inline constexpr std::uint32_t kDibCoreHeaderSize = 12;
inline constexpr std::uint32_t kDibRgb = 0;
inline constexpr std::uint32_t kDibBitFields = 3;

struct DibInfo {
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows top-down
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kDibRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t colorsUsed = 0;
  std::size_t tableBytes = 0;
  std::size_t bitsOffset = 0;
  std::size_t stride = 0;
};

// Bytes of the colour table (and bit masks) after a header.
[[nodiscard]] std::size_t DibColorTableSize(std::uint32_t headerSize, std::uint16_t bitCount, std::uint32_t compression,
                                            std::uint32_t colorsUsed);
// False for another header size, a table or rows past the block, or sizes out of range.
[[nodiscard]] bool ParseDib(std::span<const std::uint8_t> dib, DibInfo& out);
// The rows as pixels 0x00RRGGBB, top row first.
[[nodiscard]] bool DibPixels(std::span<const std::uint8_t> dib, Bitmap& out);
// The colour table's entries, as a palette.
[[nodiscard]] Palette DibTable(std::span<const std::uint8_t> dib);
// A packed DIB of bitCount (1, 4, 8, 24 or 32) with a 40-byte header; a
// table of 2, 16 or 256 entries for the low depths, each pixel its nearest
// entry. colorsUsed is the table's size (0 above 8 bits).
[[nodiscard]] std::vector<std::uint8_t> MakeDib(const Bitmap& pixels, std::uint16_t bitCount, const Palette& table,
                                                std::int32_t pelsPerMeter);

// Pixels at the screen's resolution for hundredths of a millimetre, and back.
[[nodiscard]] std::int32_t HimetricToPixels(std::int32_t himetric);
[[nodiscard]] std::int32_t PixelsToHimetric(std::int32_t pixels);

}  // namespace mavo::platform
