#pragma once
// The values of one character attribute change and the flags that say which
// of them apply (a set) or which attributes go (a cancel), with the value
// blocks the single-attribute operations hand the style engine.

#include <bitset>
#include <cstdint>

#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

// Set flags, one per field of CharChange that a set applies.
enum CharSetFlag : int {
  kSetSize, kSetAdjustment, kSetVRatio, kSetHRatio, kSetAbsSpace, kSetRelSpace, kSetAbsShift, kSetRelShift,
  kSetFont0, kSetFont1, kSetFont2, kSetFont3,
  kSetUnderline, kSetUpperLine, kSetStrike, kSetBorder, kSetPattern, kSetCharColor, kSetDecoColor, kSetRotate,
  kSetAsideDot, kSetReverse, kSetOpenEdge, kSetOpenPattern, kSetShadow, kSetShadowColor,
  kSetProhibitDivide, kSetCloseness, kSetDecoMode, kSetItalic, kSetBold, kSetBasePos,
  kSetStyleOnly0, kSetStyleOnly1, kSetStyleOnly2, kSetStyleOnly3, kSetStyleFormat,
  kCharFlagCount
};
static_assert(kCharFlagCount == 37);

// Cancel flags, in the order of CancelCharAttribute's arguments; style format last.
enum CharCancelFlag : int {
  kCancelSize, kCancelAdjustment, kCancelVRatio, kCancelHRatio, kCancelSpace, kCancelShift, kCancelFont,
  kCancelUnderline, kCancelUpperLine, kCancelStrike, kCancelBorder, kCancelPattern, kCancelCharColor,
  kCancelDecoColor, kCancelRotate, kCancelAsideDot, kCancelReverse, kCancelOpenEdge, kCancelOpenPattern,
  kCancelShadow, kCancelShadowColor, kCancelProhibitDivide, kCancelCloseness, kCancelItalic, kCancelBold,
  kCancelBasePos, kCancelStyleFormat,
  kCancelFlagCount
};

using CharChangeFlags = std::bitset<kCharFlagCount>;

struct CharChange {
  std::int32_t size = 0;
  std::int32_t adjustment = 0;
  std::int32_t vRatio = 0;
  std::int32_t hRatio = 0;
  std::int32_t spaceUnit = 0;   // 1 absolute, 0 relative
  std::int32_t spaceValue = 0;  // 1/100 mm, or 1024ths of the size
  std::int32_t shiftUnit = 0;
  std::int32_t shiftValue = 0;  // stored negated
  std::int16_t fonts[4] = {};   // Japanese, kana, Roman, numeric
  std::int32_t underline = 0, upperLine = 0, strike = 0, border = 0;
  std::int32_t pattern = 0;
  std::int32_t charColor = 0, decoColor = 0;
  std::int32_t rotate = 0;
  std::int32_t asideDot = 0;
  std::int32_t reverse = 0;
  std::int32_t openEdge = 0, openPattern = 0;
  std::int32_t shadow = 0, shadowColor = 0;
  std::int32_t prohibitDivide = 0, closeness = 0;
  std::int32_t italic = 0, bold = 0;
  std::int32_t basePos = 0;
  std::int16_t fontResults[4] = {};
  std::uint16_t styleKey = 0xFFFF;
  platform::TexFontBlock fontRecords[4];
};

// Value blocks of the single-attribute operations whose value is not one number.
struct CharSpacingValue {
  std::int32_t value = 0;
  std::int16_t unit = 0;  // non-zero: absolute
};
struct CharShiftValue {
  std::int32_t value = 0;
  std::int32_t unit = 0;  // non-zero: absolute
};
struct CharFontSlotValue {
  std::int16_t result = -1;
  std::int16_t number = 0;
  platform::TexFontBlock record;
};

}  // namespace mavo::ovmavo
