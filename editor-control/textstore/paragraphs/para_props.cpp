/*
 * Resets and copies decoded paragraph attributes, and converts single record values to and from
 * 16-bit units. Clear gives many fields a value that stands for unset, and ApplyParaPropsMask
 * copies or clears the whole set at once while leaving the embedded-text bits alone. Each Pack
 * function writes into the caller's buffer and answers how many units it used; its Unpack
 * counterpart restores the values within the narrower range the units can hold.
 */
#include "editor-control/textstore/paragraphs/para_props.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {
namespace {

char16_t Clamp16(std::int32_t v) {
  return static_cast<char16_t>(static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767)));
}

}  // namespace

// Fields left out here, such as indent, tabCount and lineSpace, keep their old contents on reuse,
// so clearing presentMask and presentMask2 is what makes those stale values void.
void ParaProps::Clear() {
  styleKey = 0xFFFF;
  charSize = 0;
  std::fill(std::begin(scriptFont), std::end(scriptFont), static_cast<std::int16_t>(-1));
  std::fill(std::begin(scriptFontSwitch), std::end(scriptFontSwitch), static_cast<std::int8_t>(-1));
  horzRatio = vertRatio = 0;
  slantHAngle = static_cast<std::int16_t>(0x8000);
  boldEdge = openFaceEdge = 0xFF;
  openFacePattern = 0xFFFF;
  value11 = static_cast<std::int16_t>(0x8000);
  underLine = overLine = strikeThrough = charBorder = 0xFF;
  pattern = shadow = value19 = -1;
  charColor = decoColor = shadowColor = -1;
  basePosition = 0xFF;
  lineSpacingType = 0xFF;
  alignment = lineEndType = 0xFF;
  value48 = 0;
  value49 = static_cast<std::int16_t>(0x8000);
  value51 = 0xFF;
  value60 = 0xFFFF;
  std::fill(std::begin(value62), std::end(value62), static_cast<std::uint8_t>(0xFF));
  value63 = value64 = 0xFF;
  contentLine = -1;
  value80a = value80b = -1;
  embeddedTextMask = 0;
  presentMask = presentMask2 = 0;
}

std::unique_ptr<ParaProps> NewParaProps() { return std::unique_ptr<ParaProps>(new (std::nothrow) ParaProps()); }

bool ApplyParaPropsMask(const ParaProps* src, ParaProps& dst, std::uint32_t mask) {
  if (mask != 0 && mask != kParaPropsAllGroups) return false;
  if (mask == 0) return true;
  // Saved first because both the copy and Clear overwrite the mask.
  const std::uint16_t texts = dst.embeddedTextMask;
  if (src) {
    dst = *src;
  } else {
    dst.Clear();
  }
  dst.embeddedTextMask = texts;
  return true;
}

int PackFlaggedValue(char16_t* dst, bool flag, std::int32_t value) {
  // Only 31 bits are left for the value, so it survives the round trip between -0x40000000 and
  // 0x3FFFFFFF. For -5 with the flag set, the units are 0xFFFF and 0xFFFB.
  std::uint32_t v = static_cast<std::uint32_t>(value) & 0x7FFFFFFFu;
  if (flag) v |= 0x80000000u;
  dst[0] = static_cast<char16_t>(v >> 16);
  dst[1] = static_cast<char16_t>(v & 0xFFFF);
  return 2;
}

void UnpackFlaggedValue(const char16_t* src, bool& flag, std::int32_t& value) {
  const std::uint32_t v = (static_cast<std::uint32_t>(src[0]) << 16) | src[1];
  flag = (v & 0x80000000u) != 0;
  std::uint32_t low = v & 0x7FFFFFFFu;
  // Bit 30 is the sign of the 31-bit value; copying it into bit 31 turns 0x7FFFFFFB back into -5.
  if (low & 0x40000000u) low |= 0x80000000u;
  value = static_cast<std::int32_t>(low);
}

int PackIndentValues(char16_t* dst, int form, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  dst[0] = static_cast<char16_t>(form);
  dst[1] = Clamp16(a);
  dst[2] = Clamp16(b);
  dst[3] = Clamp16(c);
  dst[4] = Clamp16(d);
  return 5;
}

void UnpackIndentValues(const char16_t* src, std::int32_t (&out)[5]) {
  // Casting through 16 signed bits restores the sign, so unit 0xFFFF becomes -1.
  for (int i = 0; i < 5; ++i) out[i] = static_cast<std::int16_t>(src[i]);
}

int PackTabStops(char16_t* dst, int flag, int count, const std::uint8_t* kinds, const std::int32_t* positions) {
  if (count < 0) count = 0;
  dst[0] = static_cast<char16_t>(flag);
  dst[1] = static_cast<char16_t>(count);
  for (int i = 0; i < count; ++i) {
    dst[2 + 2 * i] = kinds[i];
    dst[3 + 2 * i] = Clamp16(positions[i]);
  }
  return 2 + 2 * count;
}

int UnpackTabStops(const char16_t* src, int& flag, int& count, std::uint8_t* kinds, std::int32_t* positions,
                   int maxCount) {
  flag = static_cast<std::int16_t>(src[0]);
  // The cap keeps the writes within the caller's arrays; the answered index then follows the last
  // pair read, not the last pair stored.
  count = std::min<int>(static_cast<std::int16_t>(src[1]), maxCount);
  if (count < 0) count = 0;
  for (int i = 0; i < count; ++i) {
    kinds[i] = static_cast<std::uint8_t>(src[2 + 2 * i]);
    positions[i] = static_cast<std::int16_t>(src[3 + 2 * i]);
  }
  return 2 + 2 * count;
}

}  // namespace mavo::ovmavo
