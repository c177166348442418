#pragma once
// The other records a text part answers beside the merged character format:
// the merged colour format, the font descriptor for the text library, the
// decoration summary of one character and the shading of a ruled-line cell.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

struct CharAttr;

// The merged slant, edge, outline, colour and shadow format of a level.
struct CharColorFormat {
  std::int32_t slantHAngle = 0;  // ten times the angle
  std::int32_t slantVAngle = 0;
  std::int32_t boldEdge = 0;
  std::int32_t openFaceEdge = 0;
  std::int32_t openFacePattern = 0;  // per mille up to 1000, else 1000 x kind + value
  std::uint32_t charColor = 0;
  std::int32_t shadow = 0;
  std::uint32_t shadowColor = 0;
  friend bool operator==(const CharColorFormat&, const CharColorFormat&) = default;
};

// The character format's leading fields as the text library is handed
// them, with the font chosen for the character's script class.
struct FontDescriptor {
  std::int32_t charSize = 0;
  std::uint16_t font = 0xFFFF;
  std::uint16_t styleKey = 0xFFFF;
  std::uint16_t horzRatio = 1000;
  std::uint16_t vertRatio = 1000;
  std::int16_t rotation = 0;
  std::int16_t baseShift = 0;  // in page units once taken from the format
  std::uint8_t basePosition = 0;
  std::uint8_t prohibitDivide = 0;
  std::uint8_t charAdjustment = 1;
  std::uint8_t switch18 = 0;
  std::uint8_t switch24 = 0;
  std::uint8_t closeness = 0;
  std::uint8_t prohibitDivideCopy = 0;
  std::uint8_t decorationsPresent = 0;
  std::uint8_t baseShiftForm = 0;
};

// The effective decorations of one character: 44 bytes of 32-bit fields.
struct CharDecorationSummary {
  std::int32_t patternKind = 0;
  std::int32_t patternValue = 0;  // per mille
  std::int32_t underLine = 0;
  std::int32_t strikeThrough = 0;
  std::int32_t upperLine = 0;
  std::int32_t charBorder = 0;
  std::int32_t reverse = 0;
  std::uint32_t decoColor = 0;
  std::uint32_t decoColor2 = 0;
  std::int32_t asideDot = 0;
  std::int32_t positionSwitch = 0;
  friend bool operator==(const CharDecorationSummary&, const CharDecorationSummary&) = default;
};
static_assert(sizeof(CharDecorationSummary) == 44);

// The shading of the cell before a ruled-line tag, with the tag's two values.
struct RuledLineShading {
  std::int32_t patternKind = 0;
  std::int32_t patternValue = 0;
  std::uint32_t decoColor = 0;
  std::uint16_t value1 = 0;
  std::uint16_t value2 = 0;
};

// The script class of a unit as the text library sorts fonts: 0 Japanese,
// 1 kana, 2 Roman, 3 numerals.
[[nodiscard]] int ScriptClassOf(char16_t unit);

// Units whose records leave the font unset take the style's font of their
// script class (fonts in the order of ScriptClassOf); those records are
// marked as set.
void ApplyClassFonts(const char16_t* units, CharAttr* records, const std::uint16_t (&styleFonts)[4], std::size_t count);

}  // namespace mavo::ovmavo
