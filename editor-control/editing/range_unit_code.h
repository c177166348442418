#pragma once
// Range units: the engine's internal numbers 0-7, the numbers the automation
// members and the control's events use for them, and the enabled-unit mask
// bit of each.

#include <array>
#include <cstdint>
#include <optional>

namespace mavo::ovmavo {

enum RangeUnitCode : int {
  kUnitCharacter = 0,
  kUnitWord = 1,
  kUnitLine = 2,
  kUnitParagraph = 3,
  kUnitPage = 4,
  kUnitBlock = 5,
  kUnitToEnd = 6,
  kUnitWholeText = 7,
};
inline constexpr int kRangeUnitCount = 8;
// A range started with this unit takes the caret's unit setting.
inline constexpr int kUnitFromCaret = -2;
// Every unit allowed.
inline constexpr std::uint16_t kAllRangeUnits = 0xFFFF;

inline constexpr std::array<std::int32_t, kRangeUnitCount> kExternalRangeUnit{1, 6, 2, 3, 4, 5, 20, 30};

[[nodiscard]] constexpr bool IsRangeUnit(int unit) { return unit >= 0 && unit < kRangeUnitCount; }

// Empty for a number outside 0-7.
[[nodiscard]] constexpr std::optional<std::int32_t> ExternalRangeUnit(int unit) {
  if (!IsRangeUnit(unit)) return std::nullopt;
  return kExternalRangeUnit[static_cast<std::size_t>(unit)];
}

// Empty for a code that names no unit.
[[nodiscard]] constexpr std::optional<int> InternalRangeUnit(std::int32_t external) {
  for (std::size_t i = 0; i < kExternalRangeUnit.size(); ++i) {
    if (kExternalRangeUnit[i] == external) return static_cast<int>(i);
  }
  return std::nullopt;
}

[[nodiscard]] constexpr std::uint16_t RangeUnitMaskBit(int unit) {
  return IsRangeUnit(unit) ? static_cast<std::uint16_t>(1u << unit) : 0;
}

}  // namespace mavo::ovmavo
