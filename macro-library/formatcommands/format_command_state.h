#pragma once
// What the formatting commands keep between their runs: the range unit each
// attribute command's last designation used, per decoration kind, per font
// command kind, and one each for the commands that have a single unit. One
// state for the process, on the user-interface thread.

#include <array>
#include <cstdint>

namespace mavo::mavolib {

inline constexpr std::int32_t kDecorationKindCount = 13;
inline constexpr std::int32_t kFontCommandKindCount = 5;

struct FormatCommandState {
  // Indexed by kind (element 0 unused); 0 is a unit not remembered yet.
  std::array<std::int32_t, kDecorationKindCount + 1> decorationRangeUnits{};
  std::array<std::int32_t, kFontCommandKindCount + 1> fontCommandRangeUnits{};
  std::int32_t decorationCancelRangeUnit = 0;
  std::int32_t fontCancelRangeUnit = 0;
  std::int32_t widthConversionRangeUnit = 0;
  std::int32_t charSizeRangeUnit = 0;
  // CHARATTRSET's designation unit.
  std::int32_t charAttributeRangeUnit = 0;
  // The character attribute copy's designation unit, and the two copies'
  // options flags (1: the options dialog was confirmed during the copy).
  std::int32_t charCopyRangeUnit = 0;
  std::int32_t charAttrCopyOptionsFlag = 0;
  std::int32_t paraAttrCopyOptionsFlag = 0;
  // The whole-alignment command's designation unit (0 stands for 3).
  std::int32_t wholeAlignmentRangeUnit = 0;
  // The character style cancel's designation unit (0 until its first run).
  std::int32_t charCancelRangeUnit = 0;
};

[[nodiscard]] FormatCommandState& FormatCommands();

// The unit a remembered one stands for: 1 until a designation stored one.
[[nodiscard]] std::int32_t RememberedUnit(std::int32_t& unit);

// Every remembered unit back to none and the font information objects
// let go, as at load.
void ResetFormatCommandsForTests();

}  // namespace mavo::mavolib
