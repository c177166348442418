/*
 * Turns palettes and bitmaps into bytes and back, either as plain object encodings or as packed
 * DIBs. Pixels read from a DIB become 0x00RRGGBB with the top row first, whatever its depth or row
 * order. ParseDib checks a DIB's header against its length, and DibTable and DibPixels index the
 * bytes only after it succeeds. The functions that answer success through a bool build a local
 * result and assign the output last, so a failure leaves it as it was.
 */
#include "platform/graphics/picture_objects.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/gci_library.h"
#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {

// Larger pictures are refused rather than allocated.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;
constexpr std::int32_t kHimetricPerInch = 2540;

bool SaneSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxPixels;
}

// DIB rows are padded to 32 bits: 3 pixels at 24 bits are 72 bits, rounded up to 96, or 12 bytes.
std::size_t Stride(std::int64_t width, std::uint32_t bitCount) {
  return static_cast<std::size_t>(((width * bitCount + 31) / 32) * 4);
}

std::uint32_t Distance(const PaletteEntry& e, std::uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF) - e.red;
  const int g = static_cast<int>((rgb >> 8) & 0xFF) - e.green;
  const int b = static_cast<int>(rgb & 0xFF) - e.blue;
  return static_cast<std::uint32_t>(r * r + g * g + b * b);
}

// A full scan by squared channel distance. Only a strictly smaller distance replaces the best, so
// the lowest index wins a tie, and an empty table answers 0.
std::uint32_t Nearest(const Palette& table, std::uint32_t rgb) {
  std::uint32_t best = 0;
  std::uint32_t bestDistance = std::numeric_limits<std::uint32_t>::max();
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    const std::uint32_t d = Distance(table[i], rgb);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::uint32_t EntryRgb(const PaletteEntry& e) {
  return (static_cast<std::uint32_t>(e.red) << 16) | (static_cast<std::uint32_t>(e.green) << 8) | e.blue;
}

}  // namespace

std::vector<std::uint8_t> EncodePaletteObject(const Palette& palette) {
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U16(kPaletteVersion);
  w.U16(static_cast<std::uint16_t>(palette.size()));
  for (const PaletteEntry& e : palette) w.Bytes(std::initializer_list<std::uint8_t>{e.red, e.green, e.blue, e.flags});
  return out;
}

bool DecodePaletteObject(std::span<const std::uint8_t> bytes, Palette& out) {
  LeReader r(bytes);
  std::uint16_t version = 0;
  std::uint16_t count = 0;
  // The length must match exactly: 3 entries need 12 bytes after the two words, and trailing bytes
  // are refused too.
  if (!r.U16(version) || !r.U16(count) || version != kPaletteVersion || r.Left() != 4u * count) return false;
  Palette palette(count);
  for (PaletteEntry& e : palette) {
    std::span<const std::uint8_t> b;
    if (!r.Bytes(4, b)) return false;
    e = {b[0], b[1], b[2], b[3]};
  }
  out = std::move(palette);
  return true;
}

std::vector<std::uint8_t> EncodeBitmapObject(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.I32(bitmap.width);
  w.I32(bitmap.height);
  w.U16(bitmap.planes);
  w.U16(bitmap.bitsPerPixel);
  for (std::uint32_t p : bitmap.pixels) w.U32(p);
  return out;
}

bool DecodeBitmapObject(std::span<const std::uint8_t> bytes, Bitmap& out) {
  LeReader r(bytes);
  Bitmap b;
  if (!r.I32(b.width) || !r.I32(b.height) || !r.U16(b.planes) || !r.U16(b.bitsPerPixel)) return false;
  // SaneSize runs first so that negative sizes never reach the unsigned casts. The exact length
  // check then bounds the resize by the bytes really present, and the pixel reads after it cannot
  // run short.
  if (!SaneSize(b.width, b.height) || r.Left() != 4u * static_cast<std::size_t>(b.width) * b.height) return false;
  b.pixels.resize(static_cast<std::size_t>(b.width) * b.height);
  for (std::uint32_t& p : b.pixels) static_cast<void>(r.U32(p));
  out = std::move(b);
  return true;
}

// Counts the bytes between the header and the pixels. The core header has three-byte entries and a
// full table, so 8 bits takes 768; the longer header has four-byte entries, where colorsUsed 0
// means the full table, 1024 bytes. Above 8 bits a table is optional, and bit fields add three
// 4-byte masks.
std::size_t DibColorTableSize(std::uint32_t headerSize, std::uint16_t bitCount, std::uint32_t compression,
                              std::uint32_t colorsUsed) {
  const auto entriesFor = [](std::uint16_t bits) -> std::size_t {
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  };
  if (headerSize == kDibCoreHeaderSize) return 3 * entriesFor(bitCount);
  if (bitCount <= 8) return 4 * (colorsUsed ? colorsUsed : entriesFor(bitCount));
  if (bitCount == 16 || bitCount == 32) return 4 * static_cast<std::size_t>(colorsUsed) + (compression == kDibBitFields ? 12 : 0);
  if (bitCount == 24) return 4 * static_cast<std::size_t>(colorsUsed);
  return 0;
}

bool ParseDib(std::span<const std::uint8_t> dib, DibInfo& out) {
  if (dib.size() < 4) return false;
  DibInfo info;
  info.headerSize = GetLe32(dib.data());
  if (info.headerSize == kDibInfoHeaderSize) {
    if (dib.size() < kDibInfoHeaderSize) return false;
    info.width = static_cast<std::int32_t>(GetLe32(&dib[4]));
    info.height = static_cast<std::int32_t>(GetLe32(&dib[8]));
    info.planes = GetLe16(&dib[12]);
    info.bitCount = GetLe16(&dib[14]);
    info.compression = GetLe32(&dib[16]);
    info.imageSize = GetLe32(&dib[20]);
    info.colorsUsed = GetLe32(&dib[32]);
  } else if (info.headerSize == kDibCoreHeaderSize) {
    if (dib.size() < kDibCoreHeaderSize) return false;
    info.width = GetLe16(&dib[4]);
    info.height = GetLe16(&dib[6]);
    info.planes = GetLe16(&dib[8]);
    info.bitCount = GetLe16(&dib[10]);
  } else {
    return false;
  }
  const std::uint16_t bits = info.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (info.compression != kDibRgb && !(info.compression == kDibBitFields && (bits == 16 || bits == 32))) return false;
  if (bits <= 8 && info.colorsUsed > (1u << bits)) return false;
  if (bits > 8 && info.colorsUsed > 256) return false;
  // Widened before the negation because the lowest 32-bit value has no positive counterpart.
  const std::int64_t rows = info.height < 0 ? -static_cast<std::int64_t>(info.height) : info.height;
  if (!SaneSize(info.width, rows)) return false;
  info.tableBytes = DibColorTableSize(info.headerSize, bits, info.compression, info.colorsUsed);
  info.bitsOffset = info.headerSize + info.tableBytes;
  info.stride = Stride(info.width, bits);
  // Dividing the bytes left by the stride avoids a product that might overflow; SaneSize has made
  // the width positive, so the stride is never 0. With 30 bytes left and a stride of 12, two rows
  // fit.
  if (info.bitsOffset > dib.size() || (dib.size() - info.bitsOffset) / info.stride < static_cast<std::size_t>(rows)) {
    return false;
  }
  if (info.imageSize > dib.size() - info.bitsOffset) return false;
  out = info;
  return true;
}

Palette DibTable(std::span<const std::uint8_t> dib) {
  DibInfo info;
  Palette table;
  if (!ParseDib(dib, info) || info.bitCount > 8) return table;
  const std::size_t entry = info.headerSize == kDibCoreHeaderSize ? 3 : 4;
  for (std::size_t at = info.headerSize; at + entry <= info.bitsOffset; at += entry) {
    table.push_back({dib[at + 2], dib[at + 1], dib[at], 0});
  }
  return table;
}

bool DibPixels(std::span<const std::uint8_t> dib, Bitmap& out) {
  DibInfo info;
  if (!ParseDib(dib, info)) return false;
  const Palette table = DibTable(dib);
  // ParseDib's pixel cap rules out the one height that a 32-bit negation cannot hold.
  const std::int32_t rows = info.height < 0 ? -info.height : info.height;
  Bitmap b;
  b.width = info.width;
  b.height = rows;
  b.bitsPerPixel = info.bitCount;
  b.pixels.resize(static_cast<std::size_t>(b.width) * rows);
  for (std::int32_t y = 0; y < rows; ++y) {
    // A negative height marks rows stored top-down; otherwise the last stored row is the top one.
    const std::int32_t stored = info.height < 0 ? y : rows - 1 - y;
    const std::uint8_t* row = &dib[info.bitsOffset + info.stride * static_cast<std::size_t>(stored)];
    for (std::int32_t x = 0; x < b.width; ++x) {
      std::uint32_t rgb = 0;
      if (info.bitCount <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * info.bitCount;
        // Leftmost pixels sit in the high bits: at 4 bits, x = 3 starts at bit 12, so the second
        // byte is shifted by 0 and masked with 15.
        const std::uint32_t index = (row[bit / 8] >> (8 - info.bitCount - bit % 8)) & ((1u << info.bitCount) - 1);
        // A colour table shorter than the pixel range is allowed, so an index past it reads as
        // black.
        rgb = index < table.size() ? EntryRgb(table[index]) : 0;
      } else if (info.bitCount == 16) {
        const std::uint16_t v = GetLe16(row + 2 * x);
        rgb = (((v >> 10) & 0x1F) << 19) | (((v >> 5) & 0x1F) << 11) | ((v & 0x1F) << 3);
      } else {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * (info.bitCount / 8);
        rgb = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
      }
      b.pixels[static_cast<std::size_t>(y) * b.width + x] = rgb;
    }
  }
  out = std::move(b);
  return true;
}

// Answers an empty vector when the size is refused or does not match the pixel count. The colour
// count comes from bitCount alone, and table matters only at 1, 4 and 8 bits.
std::vector<std::uint8_t> MakeDib(const Bitmap& pixels, std::uint16_t bitCount, const Palette& table,
                                  std::int32_t pelsPerMeter) {
  std::vector<std::uint8_t> dib;
  if (!SaneSize(pixels.width, pixels.height) || pixels.pixels.size() != static_cast<std::size_t>(pixels.width) * pixels.height) {
    return dib;
  }
  const std::size_t entries = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
  const std::size_t stride = Stride(pixels.width, bitCount);
  // The zero fill matters: row padding and the header fields not written below stay 0, and indexed
  // pixels are merged into clear bytes.
  dib.assign(kDibInfoHeaderSize + 4 * entries + stride * pixels.height, 0);
  PutLe32(&dib[0], kDibInfoHeaderSize);
  PutLe32(&dib[4], static_cast<std::uint32_t>(pixels.width));
  PutLe32(&dib[8], static_cast<std::uint32_t>(pixels.height));
  PutLe16(&dib[12], 1);
  PutLe16(&dib[14], bitCount);
  PutLe32(&dib[20], static_cast<std::uint32_t>(stride * pixels.height));
  PutLe32(&dib[24], static_cast<std::uint32_t>(pelsPerMeter));
  PutLe32(&dib[28], static_cast<std::uint32_t>(pelsPerMeter));
  PutLe32(&dib[32], static_cast<std::uint32_t>(entries));
  // Cut or filled out to the full count, so a 20-entry table at 4 bits loses its last 4 and
  // Nearest never picks an index too wide for the pixel.
  Palette used(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(std::min(entries, table.size())));
  used.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    dib[kDibInfoHeaderSize + 4 * i] = used[i].blue;
    dib[kDibInfoHeaderSize + 4 * i + 1] = used[i].green;
    dib[kDibInfoHeaderSize + 4 * i + 2] = used[i].red;
  }
  const std::size_t bitsOffset = kDibInfoHeaderSize + 4 * entries;
  for (std::int32_t y = 0; y < pixels.height; ++y) {
    std::uint8_t* row = &dib[bitsOffset + stride * static_cast<std::size_t>(pixels.height - 1 - y)];
    for (std::int32_t x = 0; x < pixels.width; ++x) {
      const std::uint32_t rgb = pixels.pixels[static_cast<std::size_t>(y) * pixels.width + x];
      if (entries) {
        const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
        // ORed in because neighbours share a byte: at 4 bits x = 0 shifts by 4 and x = 1 by 0.
        row[bit / 8] |= static_cast<std::uint8_t>(Nearest(used, rgb) << (8 - bitCount - bit % 8));
        continue;
      }
      std::uint8_t* p = row + static_cast<std::size_t>(x) * (bitCount / 8);
      p[0] = static_cast<std::uint8_t>(rgb);
      p[1] = static_cast<std::uint8_t>(rgb >> 8);
      p[2] = static_cast<std::uint8_t>(rgb >> 16);
    }
  }
  return dib;
}

std::int32_t HimetricToPixels(std::int32_t himetric) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(himetric) * kScreenDpi / kHimetricPerInch);
}

// Both conversions truncate towards zero, so a round trip can lose a pixel: 1 pixel gives 26,
// which converts back to 0.
std::int32_t PixelsToHimetric(std::int32_t pixels) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(pixels) * kHimetricPerInch / kScreenDpi);
}

}  // namespace mavo::platform
