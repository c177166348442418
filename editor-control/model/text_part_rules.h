#pragma once
// Small rules the attribute resolution of the text parts shares: unset
// markers, the 2-bit switches of a character's record, the three-valued
// paragraph records and the unit conversions into the merged formats.

#include <cstdint>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo::part_rules {

inline constexpr std::int32_t kPerMilleOfPercent = 10;
inline constexpr std::int32_t kRegularRatioStep = 50;

// A character's own record holds its size in 16 bits; the style and page
// records give 32, which only a damaged document fills past that. Such a
// size is taken as the largest a character can have, so that the lines,
// pitches and spacings made from it stay lengths a page can hold.
inline constexpr std::int32_t kLargestCharSize = 0xFFFF;
[[nodiscard]] inline std::int32_t RecordCharSize(std::int32_t size) {
  return size < 0 ? 0 : size > kLargestCharSize ? kLargestCharSize : size;
}

// Units at which the size-independent character attributes answer 0.
[[nodiscard]] inline bool IsBreakUnit(char16_t u) { return (u >= 10 && u <= 14) || u == 16 || u == 18; }

// A three-valued paragraph record: -1 not given, 0 off, 1 on.
[[nodiscard]] inline int TriState(std::uint32_t mask, std::uint32_t offBit) {
  if (mask & offBit) return 0;
  if (mask & (offBit << 1)) return 1;
  return -1;
}

// The 2-bit switch at bit `shift` of a record's flags (0 not given).
[[nodiscard]] inline int Switch(const CharAttr& a, int shift) { return static_cast<int>((a.flags >> shift) & 3u); }

// Switch bit positions of the record's flags.
inline constexpr int kAdjustmentBits = 0;
inline constexpr int kReverseBits = 2;
inline constexpr int kCharSpaceBits = 8;
inline constexpr int kBasePositionBits = 10;
inline constexpr int kBaseShiftBits = 12;
inline constexpr int kSwitch53Bits = 14;
inline constexpr int kPositionSwitchBits = 16;
inline constexpr int kSwitch18Bits = 18;
inline constexpr int kProhibitDivideBits = 20;
inline constexpr int kClosenessBits = 22;
inline constexpr int kAsideDotBits = 24;
inline constexpr int kBoldBits = 26;
inline constexpr int kItalicBits = 28;

// "1 off, 2 on": 1 gives 0, 2 gives 1, 3 as on.
[[nodiscard]] inline int OffOn(int sw) { return sw == 1 ? 0 : 1; }
// Bold and italic: 1 or 2 on, 3 off; -1 not given.
[[nodiscard]] inline int StyleSwitch(int sw) { return sw == 0 ? -1 : sw == 3 ? 0 : 1; }

// Unset markers of the style and page records by width.
[[nodiscard]] inline bool Given16(std::int16_t v) { return v != static_cast<std::int16_t>(0x8000); }
[[nodiscard]] inline bool GivenU16(std::uint16_t v) { return v != 0xFFFF && v != 0x8000; }
[[nodiscard]] inline bool Given32(std::int32_t v) { return v != -1 && v != 0x7FFFFFFF; }

// An outline pattern: 0-100 per mille, above that 1000 x hundreds + rest.
[[nodiscard]] inline std::int32_t OutlinePattern(std::int32_t v) { return v <= 100 ? v * 10 : 1000 * (v / 100) + v % 100; }

// A shading value: 0-100 a per-mille value, above 100 a kind plus 100.
inline void SplitPattern(std::int32_t v, std::int32_t& kind, std::int32_t& value) {
  kind = v > 100 ? v - 100 : 0;
  value = v > 100 ? 0 : v * 10;
}

}  // namespace mavo::ovmavo::part_rules
