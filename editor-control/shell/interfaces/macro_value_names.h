/*
 * Defines the names as compile-time UTF-16 string views, so code that puts a value into a macro
 * array and code that looks it up share one spelling; inline constexpr lets every file that
 * includes them use the same objects.
 */
#pragma once
// Value names that several subsystems pass to and read from macro arrays.

#include <string_view>

namespace mavo::ovmavo {

inline constexpr std::u16string_view kHeadForbiddenChar = u"HeadForbiddenChar";
inline constexpr std::u16string_view kTailForbiddenChar = u"TailForbiddenChar";
inline constexpr std::u16string_view kBasePosition = u"BasePosition";
inline constexpr std::u16string_view kIndentColumn = u"IndentColumn";
inline constexpr std::u16string_view kLineCount = u"LineCount";
inline constexpr std::u16string_view kCharPitch = u"CharPitch";
inline constexpr std::u16string_view kJapaneseFont = u"JapaneseFont";
inline constexpr std::u16string_view kKanaFont = u"KanaFont";
inline constexpr std::u16string_view kRomanFont = u"RomanFont";
inline constexpr std::u16string_view kNumericFont = u"NumericFont";

}  // namespace mavo::ovmavo
