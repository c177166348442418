#pragma once
// The decoded paragraph record block of one paragraph, made by
// CParaRecordBlock::Parse and kept by the text part for its current paragraph;
// and the codecs of the record values that every writer of the records uses.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

inline constexpr int kParaMaxTabs = 32;

// Presence bits of the three-valued records: the first bit of a pair is set
// when the record's data unit is 0, the second when it is not.
namespace para_mask {
inline constexpr std::uint32_t kLineLengthChars = 0x1;
inline constexpr std::uint32_t kLineLengthSpacing = 0x2;
inline constexpr std::uint32_t kReverseOff = 0x10;
inline constexpr std::uint32_t kBaseShiftOff = 0x40;
inline constexpr std::uint32_t kLineSpaceOff = 0x100;
inline constexpr std::uint32_t kTopSpaceOff = 0x400;
inline constexpr std::uint32_t kBottomSpaceOff = 0x1000;
inline constexpr std::uint32_t kIndentOff = 0x4000;
inline constexpr std::uint32_t kTabsOff = 0x10000;
inline constexpr std::uint32_t kChainedLineOff = 0x40000;
inline constexpr std::uint32_t kCommentLineOff = 0x100000;
inline constexpr std::uint32_t kAbhesionOff = 0x400000;
inline constexpr std::uint32_t kHyphenationOff = 0x1000000;
inline constexpr std::uint32_t kCode53Off = 0x4000000;
inline constexpr std::uint32_t kCode54Off = 0x10000000;
// presentMask2
inline constexpr std::uint32_t kCode55Off = 0x1;
inline constexpr std::uint32_t kCode56Off = 0x4;
inline constexpr std::uint32_t kCode57Off = 0x10;
inline constexpr std::uint32_t kForbiddenOff = 0x40;
inline constexpr std::uint32_t kHangingOff = 0x100;
inline constexpr std::uint32_t kCode61Off = 0x400;
}  // namespace para_mask

struct ParaProps {
  std::uint16_t styleKey;
  std::uint16_t charSize;
  std::uint16_t lineLength = 0;
  std::int16_t scriptFont[4];
  std::int8_t scriptFontSwitch[8];
  std::int16_t horzRatio;
  std::int16_t vertRatio;
  std::int16_t slantHAngle;
  std::uint8_t boldEdge;
  std::uint8_t openFaceEdge;
  std::uint16_t openFacePattern;
  std::int16_t value11;
  std::uint8_t underLine;
  std::uint8_t overLine;
  std::uint8_t strikeThrough;
  std::uint8_t charBorder;
  std::int16_t pattern;
  std::int16_t shadow;
  std::int16_t value19;
  std::int32_t charColor;
  std::int32_t decoColor;
  std::int32_t shadowColor;
  std::uint8_t basePosition;
  std::int16_t baseShift = 0;
  std::uint8_t lineSpacingType;
  std::uint8_t lineSpacingType2 = 0;
  std::int16_t lineSpacing = 0;
  std::int16_t lineSpacing2 = 0;
  std::int32_t lineSpace = 0;
  std::int32_t paraTopSpace = 0;
  std::int32_t paraBottomSpace = 0;
  std::uint8_t alignment;
  std::uint8_t lineEndType;
  std::int16_t indent[4] = {};
  std::int16_t tabCount = 0;
  std::uint8_t tabKind[kParaMaxTabs] = {};
  std::int16_t tabPosition[kParaMaxTabs] = {};
  std::int16_t value48;
  std::int16_t value49;
  std::uint8_t value51;
  std::uint16_t value60;
  std::uint8_t value62[3];
  std::uint8_t value63;
  std::uint8_t value64;
  std::int16_t contentLine;
  std::int16_t value80a;
  std::int16_t value80b;
  std::uint16_t embeddedTextMask;
  std::uint32_t presentMask;
  std::uint32_t presentMask2;

  ParaProps() { Clear(); }
  // Resets every field but the kept ones (valid only with their presence bit).
  void Clear();
};

// A cleared ParaProps, or null when memory runs out.
std::unique_ptr<ParaProps> NewParaProps();

// The 24 attribute groups of a ParaProps, one mask bit each. Which bit names
// which group is not settled, so only the whole set (or none) can be asked for.
inline constexpr std::uint32_t kParaPropsAllGroups = 0xFFFFFF;

// Copies the groups mask selects from src into dst with their presence bits,
// or with a null src resets them to their cleared values. The paragraph's
// small texts are not attributes and stay dst's. False, dst unchanged, for a
// mask other than 0 and kParaPropsAllGroups.
[[nodiscard]] bool ApplyParaPropsMask(const ParaProps* src, ParaProps& dst, std::uint32_t mask);

// Codes 33-35: bit 31 of the value carries the flag; high unit first.
[[nodiscard]] int PackFlaggedValue(char16_t* dst, bool flag, std::int32_t value);
void UnpackFlaggedValue(const char16_t* src, bool& flag, std::int32_t& value);
// Code 38: the form word and four indents, each clamped to 16 bits.
[[nodiscard]] int PackIndentValues(char16_t* dst, int form, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
void UnpackIndentValues(const char16_t* src, std::int32_t (&out)[5]);
// Code 42: flag, count, then count pairs (kind, position clamped to 16 bits).
[[nodiscard]] int PackTabStops(char16_t* dst, int flag, int count, const std::uint8_t* kinds, const std::int32_t* positions);
// Answers the unit index after the last pair.
[[nodiscard]] int UnpackTabStops(const char16_t* src, int& flag, int& count, std::uint8_t* kinds, std::int32_t* positions,
                   int maxCount);

}  // namespace mavo::ovmavo
