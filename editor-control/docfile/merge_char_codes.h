#pragma once
// The small character functions the merge-source converters share: the
// box-drawing codes of the older text, the user-defined area, double-byte
// codes of the ANSI code page.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

inline constexpr std::uint16_t kNoMappedCode = 0xFFFF;

// A unit the code page cannot hold, in a list read from UTF-8: this byte
// (which names no character of the code page) and the unit's four hex digits.
inline constexpr std::uint8_t kMergeUnitEscape = 0x80;
inline constexpr std::size_t kMergeUnitEscapeLength = 5;

// 0xFD2x: a space (32); 0xFD8x: the double-byte code of the wide space or a
// box-drawing line; anything else kNoMappedCode.
[[nodiscard]] std::uint16_t MapBoxDrawingCode(std::uint16_t value);
// The reverse for the thin (0x849F-0x84A9) and bold (0x84AA-0x84B4) lines.
[[nodiscard]] std::uint16_t MapLineCode(std::uint16_t value);
// The value itself inside 0xF040-0xF9FC, else -1.
[[nodiscard]] std::int32_t IsUserDefinedCode(std::uint16_t value);
// A code whose first byte leads a double-byte character.
[[nodiscard]] bool IsDoubleByteLead(std::uint16_t value);
[[nodiscard]] constexpr std::uint16_t SwapBytes(std::uint16_t value) {
  return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

}  // namespace mavo::ovmavo
