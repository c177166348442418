#pragma once
// The three format records a DSF element compiles to. Every field starts
// unset (the value given here); merging copies only fields that are set.

#include <cstdint>
#include <memory>
#include <string>

namespace mavo::sgml {

struct DSFCharFormat {
  std::uint8_t scaleX = 255, scaleY = 255, fill = 255, underline = 255, overline = 255, strikeout = 255, box = 255,
               reverse = 255, shadow = 255, spacingMode = 255, emphasisDots = 255, spare = 255;
  std::int16_t size = -1;
  std::int16_t japaneseFont[2] = {-1, -1};
  std::int16_t westernFont[2] = {-1, -1};
  std::int16_t rotation = -1, spacing = -1;
  std::int16_t baselineShift = 0x7FFF;
  std::uint8_t shiftMode = 255;
  std::int32_t colour = -1, decorationColour = -1, shadowColour = -1;
};

struct DSFParagraphFormat {
  std::uint8_t basePosition = 255, lineFeedMode = 255, spare1 = 255, alignment = 255, lineFilling = 255,
               lineJoining = 255, indentMode = 255, spare2 = 255;
  std::int16_t indents[4] = {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF};
  std::int32_t spaceAbove = 0x7FFFFFFF, spaceBelow = 0x7FFFFFFF;
  std::int16_t size = -1, charsPerLine = -1, lineFeedWidth = 0x7FFF;
};

struct DSFPageFormat {
  std::uint8_t scaleX = 255, scaleY = 255, basePosition = 255;
  std::int32_t charSpacing = 0x7FFFFFFF;
  std::uint8_t spacingMode = 255;
  std::int16_t charsPerLine = -1;
  std::uint8_t metricsMode = 255, lineSpacingMode = 255;
  std::int16_t lineSpacing = -1;
  std::uint8_t lineFilling = 255, westernClose = 255, hanging = 255, binding = 255, wordWrap = 255,
               bracketOverlap = 255;
  std::int16_t size = -1;
  std::int16_t japaneseFont[2] = {-1, -1};
  std::int16_t westernFont[2] = {-1, -1};
};

// The host's font number for a face (kind 0 Japanese, 2 Western); 1 when
// there is no host or it fails.
using DsfFontLookUp = std::int32_t (*)(void* context, std::int32_t kind, const std::u16string& face, bool flag1,
                                       bool flag2);

struct DsfFontSource {
  DsfFontLookUp lookUp = nullptr;
  void* context = nullptr;
  [[nodiscard]] std::int32_t Look(std::int32_t kind, const std::u16string& face, bool f1, bool f2) const {
    return lookUp ? lookUp(context, kind, face, f1, f2) : 1;
  }
};

// One element's compiled formats; a record stays absent until a function of
// its kind is met.
struct DSFElementFormat {
  std::u16string element;
  std::unique_ptr<DSFCharFormat> character;
  std::unique_ptr<DSFParagraphFormat> paragraph;
  std::unique_ptr<DSFPageFormat> page;
};

}  // namespace mavo::sgml
