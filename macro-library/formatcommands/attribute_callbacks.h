#pragma once
// The attribute apply callbacks: the decoration and font commands hand the
// data a dialog stored to the callback of the attribute's kind, which sets
// the attribute on (or takes it off) every designated range through the
// range's character style and records the command while a macro is
// recorded. The slots of the character style's two members are numbered as
// the members' parameters, from 0; the recorded arrays' elements from 1.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// SetCharAttribute's parameters; the callers pass the first 29.
enum class CharSetSlot : std::uint8_t {
  kSize, kAdjustment, kVRatio, kHRatio, kAbsCharSpace, kRelCharSpace, kAbsBaseShift, kRelBaseShift,
  kJapaneseFont, kKanaFont, kRomanFont, kNumericFont, kUnderLine, kUpperLine, kStrikeThrough, kCharBorder,
  kPattern, kCharColor, kDecoColor, kRotate, kAsideDot, kReverse, kOpenFaceEdge, kOpenFacePattern, kShadow,
  kShadowColor, kProhibitDivide, kCloseness, kDecoMode,
};
inline constexpr std::uint32_t kSetCharAttributeArguments = 29;

// CancelCharAttribute's switches; the callers pass the first 25, the colour
// decorations the first 23.
enum class CharCancelSlot : std::uint8_t {
  kSize, kAdjustment, kVRatio, kHRatio, kCharSpace, kBaseShift, kFont, kUnderLine, kUpperLine, kStrikeThrough,
  kCharBorder, kPattern, kCharColor, kDecoColor, kRotate, kAsideDot, kReverse, kOpenFaceEdge, kOpenFacePattern,
  kShadow, kShadowColor, kProhibitDivide, kCloseness, kItalic, kBold,
};
inline constexpr std::uint32_t kCancelCharAttributeArguments = 25;
inline constexpr std::uint32_t kColourCancelArguments = 23;

// The callback of an attribute kind: the dialog's data (element 1 its
// name, element 2 its values) in, nothing out.
using AttributeCallback = void (*)(const platform::MacroValueRecord& dialogData);

void ApplyBold(const platform::MacroValueRecord& data);
void ApplyItalic(const platform::MacroValueRecord& data);
void ApplyFreeSize(const platform::MacroValueRecord& data);
void ApplyCharRatio(const platform::MacroValueRecord& data);
void ApplyJapaneseFont(const platform::MacroValueRecord& data);
void ApplyRomanFont(const platform::MacroValueRecord& data);
void ApplyAllFonts(const platform::MacroValueRecord& data);
void ApplyLineDecoration(const platform::MacroValueRecord& data);
void ApplyColorDecoration(const platform::MacroValueRecord& data);

enum class AttributeCommandFamily : std::uint8_t { kDecoration, kFontAndSize };

struct AttributeKindRow {
  AttributeCommandFamily family;
  std::int32_t kind;
  // What element 1 of the data holds; the font kinds have none.
  const char16_t* name;
  AttributeCallback callback;
};

// The 18 kinds of the two commands' tables.
[[nodiscard]] const AttributeKindRow* AttributeKindRows(std::uint32_t& count);
// The kind's callback, or null outside the family's table.
[[nodiscard]] AttributeCallback AttributeCallbackOf(AttributeCommandFamily family, std::int32_t kind);

// The settings' element i of a dialog's data (element 2's element i), or
// null when either is missing.
[[nodiscard]] const platform::MacroValueRecord* DialogSetting(const platform::MacroValueRecord& data, std::int32_t i);

}  // namespace mavo::mavolib
