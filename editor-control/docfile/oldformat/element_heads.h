#pragma once
// The fixed heads of an older body: the 12-byte head of every element record
// (byte 0x1E) and the size word that follows the size escape 0x12. All
// numbers little-endian.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo::oldformat {

inline constexpr std::uint8_t kElementMarker = 0x1E;
inline constexpr std::size_t kElementHeadSize = 12;
inline constexpr std::size_t kElementHeadExSize = 30;
// Element flag bits that are read and written; the others read as 0.
inline constexpr std::uint32_t kElementFlagsMask = 0x001FFF3F;

struct ElementHead {
  std::uint8_t marker = 0;
  std::uint8_t headFlags = 0;
  std::uint16_t length = 0;  // whole record with its parts
  std::uint16_t width = 0;   // half-width cells in the line
  std::uint16_t kind = 0;
  std::uint32_t flags = 0;
};

struct SizeSpec {
  bool absolute = false;
  std::uint16_t pointSize = 0;  // absolute: 12 bits
  bool bit14 = false;
  std::uint8_t widthCode = 0;   // relative: 1 half, 2 double, else normal
  std::uint8_t heightCode = 0;
  bool bit8 = false;
  bool twoThirds = false;
};

inline constexpr std::uint8_t kSizeCodeHalf = 1;
inline constexpr std::uint8_t kSizeCodeDouble = 2;

// Bytes consumed, or 0 with head untouched when fewer are available.
std::size_t DecodeElementHead(const std::uint8_t* bytes, std::size_t available, ElementHead& head);
std::size_t DecodeSizeWord(const std::uint8_t* bytes, std::size_t available, SizeSpec& size);

inline std::uint16_t ReadLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace mavo::ovmavo::oldformat
