#pragma once
// The header tables of an RTF document as the reader collects them: fonts,
// styles, and the row and cell definitions of the table row being read.

#include <array>
#include <cstdint>
#include <string>

#include "editor-control/converters/rtf_properties.h"

namespace mavo::ovmavo {

// Names are kept to 49 units, as the entries of the format hold 50 with their end.
inline constexpr std::size_t kRtfNameUnits = 49;

struct RtfFontEntry {
  std::int32_t number = 0;
  std::int32_t family = 0;
  std::int32_t charSet = 0;
  std::int32_t pitch = 0;
  std::int32_t codePage = 0;
  std::u16string name;
  std::u16string altName;
};

inline constexpr std::int32_t kRtfNoBaseStyle = 222;

struct RtfStyleEntry {
  std::int32_t kind = 0;  // 0 paragraph style (s), 1 character style (cs)
  std::int32_t number = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
  std::int32_t functionKey = 0;
  char16_t keyCharacter = 0;
  bool additive = false;
  std::int32_t basedOn = kRtfNoBaseStyle;
  std::int32_t next = 0;
  std::u16string name;
  RtfGroupState body;
};

inline constexpr int kRtfMaxCells = 100;

struct RtfCellRecord {
  RtfBorder top, bottom, left, right, diagonal;
  std::int32_t pattern = 0;
  std::int32_t patternColour = 0;
  std::int32_t backgroundColour = 0;
  std::int32_t shading = 0;
  std::int32_t rightBoundary = 0;
  bool boundaryGiven = false;
  std::int32_t horizontalMerge = 0;
  std::int32_t verticalMerge = 0;  // 1 first of merged cells, 2 merged with the cell above
  std::int32_t diagonalKind = 0;
  std::int32_t textFlow = 0;
  std::int32_t verticalAlignment = 0;
};

struct RtfRowState {
  std::int32_t gap = 0;
  std::int32_t alignment = 0;
  std::int32_t direction = 0;
  RtfBorder top, bottom, left, right, insideHorizontal, insideVertical;
  std::int32_t leftPosition = 0;
  std::int32_t height = 0;
  bool header = false;
  bool keep = false;
};

}  // namespace mavo::ovmavo
