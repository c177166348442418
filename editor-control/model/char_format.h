#pragma once
// The merged character format a text part answers for a level of its
// attribute chain (document, page, style or area, paragraph, character), and
// the sources recorded for each resolved paragraph attribute.

#include <cstdint>

namespace mavo::ovmavo {

// Where a paragraph attribute was found; 0 while it is not resolved.
namespace para_source {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kRecord = 1;
inline constexpr std::uint8_t kStyle = 2;
inline constexpr std::uint8_t kArea = 4;
inline constexpr std::uint8_t kPageStyle = 8;
inline constexpr std::uint8_t kDocPageStyle = 16;
}  // namespace para_source

// A value with its form: 0 relative (characters, per mille or 1/1024 of the
// size, as the value says), 1 absolute in page units.
struct FormValue {
  std::int32_t form = 0;
  std::int32_t value = 0;
  friend bool operator==(const FormValue&, const FormValue&) = default;
};

struct CharFormat {
  static constexpr std::uint32_t kOneFont = 0x1;
  static constexpr std::uint32_t kBuilt = 0x6;
  static constexpr std::uint32_t kIrregular = 0x8;
  static constexpr std::uint8_t kUnsetSwitch = 0xFF;

  std::int32_t charSize = 0;
  std::uint16_t singleFont = 0xFFFF;
  std::uint16_t styleKey = 0xFFFF;
  std::uint16_t horzRatio = 1000;
  std::uint16_t vertRatio = 1000;
  std::int16_t rotation = 0;
  std::int16_t baseShift = 0;
  std::uint8_t basePosition = 0;
  std::uint8_t prohibitDivide = 0;
  std::uint8_t charAdjustment = 1;
  std::uint8_t switch18 = 0;
  std::uint8_t switch24 = 0;
  std::uint8_t closeness = 0;
  std::uint8_t prohibitDivideCopy = 0;
  std::uint8_t decorationsPresent = 0;
  std::uint8_t baseShiftForm = 0;
  std::uint16_t scriptFont[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  std::uint8_t scriptSwitchA[4] = {kUnsetSwitch, kUnsetSwitch, kUnsetSwitch, kUnsetSwitch};
  std::uint8_t scriptSwitchB[4] = {kUnsetSwitch, kUnsetSwitch, kUnsetSwitch, kUnsetSwitch};
  std::uint32_t flags = 0;
};

// Script font inheritance: -3 takes script 2's font, then -2 script 0's.
void ResolveScriptFonts(std::uint16_t (&fonts)[4]);
// Whether the four fonts are one; unset ids and ids from 0xFFFD up match any.
[[nodiscard]] bool IsSingleFont(const std::uint16_t (&fonts)[4]);

}  // namespace mavo::ovmavo
