#pragma once
// The font description of a character run as the line runner hands it to
// drawing: the format block with its geometry, the logical font and the
// run's effect and reverse values. Runs of marks start with the mark code.

#include <cstdint>

#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

// The first value of a description of edit-mark characters.
inline constexpr std::int32_t kMarkSpecCode = -4;

// Ten geometry values of a format, in their stored order.
struct FormatGeometry {
  std::int32_t xScale = 1000;
  std::int32_t yScale = 1000;
  std::int32_t offset1 = 0;
  std::int32_t offset2 = 0;
  std::uint32_t effect1 = 0;
  std::uint32_t effect2 = 0;
  std::int32_t lineWidth = 0;
  std::uint32_t secondColour = 0;
  std::int32_t angle = 0;  // tenths of a degree
  std::uint32_t textColour = 0;
  friend bool operator==(const FormatGeometry&, const FormatGeometry&) = default;
};

struct TextFormatBlock {
  FormatGeometry geometry;
  FormatGeometry secondGeometry;  // the second part of a combined format
  std::int32_t size = 0;       // layout units
  std::int32_t vertical = 0;
  std::int32_t placement = 0;
  std::int32_t derived = 0;    // the value drawing derives from two fields of the description
  std::int32_t flagByte = 0;
  std::int32_t twoPart = 0;    // a combined (two-part) format
  std::int32_t rotatable = 0;  // the face can be turned
  friend bool operator==(const TextFormatBlock&, const TextFormatBlock&) = default;
};

struct CharFontSpec {
  std::int32_t markCode = 0;  // kMarkSpecCode for edit marks
  TextFormatBlock format;
  platform::TexFontBlock font;
  std::int32_t effect = 0;  // the run is first drawn in its effect form
  std::int32_t effectDx = 0;
  std::int32_t effectDy = 0;
  std::int32_t reverse = 0;
  std::int32_t derivedA = 0;  // the two fields the derived value comes from
  std::int32_t derivedB = 0;
  friend bool operator==(const CharFontSpec&, const CharFontSpec&) = default;
};

}  // namespace mavo::ovmavo
