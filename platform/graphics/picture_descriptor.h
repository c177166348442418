#pragma once
// How the graphics library describes a device-independent picture: the
// description a page picture is stored with. 64 bytes in a document's
// stream (big-endian, with the palette flag), 60 in the older format's
// record (as held in memory, little-endian, without it).

#include <array>
#include <cstdint>
#include <vector>

namespace mavo::platform {

struct PictureDescriptor {
  static constexpr std::size_t kStoredSize = 64;
  static constexpr std::size_t kHeldSize = 60;

  std::uint16_t kind = 1;          // 1: device-independent pixels
  std::uint8_t colourFormat = 24;  // bits per pixel
  std::uint8_t compression = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  // Row bytes, pixel bytes, x and y pixels per metre, colours used,
  // important colours, planes, and two kept for the library.
  std::array<std::uint32_t, 9> words{};
  std::array<std::uint32_t, 4> reserved{};

  // 8 bytes for two colours, 32 for 8, 64 for 16, 1024 for 256; none otherwise.
  [[nodiscard]] std::size_t PaletteBytes() const;
  [[nodiscard]] bool HasPalette() const { return PaletteBytes() != 0; }
  void AppendStored(std::vector<std::uint8_t>& out) const;
  void AppendHeld(std::vector<std::uint8_t>& out) const;
};

// A 24-bit picture of width x height from pixels given row by row as
// 0x00RRGGBB: rows top-down, blue-green-red, each padded to 4 bytes.
[[nodiscard]] bool MakeTrueColourPicture(std::int32_t width, std::int32_t height,
                                         const std::vector<std::uint32_t>& pixels, PictureDescriptor& descriptor,
                                         std::vector<std::uint8_t>& data);

}  // namespace mavo::platform
