#pragma once
// The keys of the line sort and their three orders: reading order (kana by
// their sound, then kanji by JIS code), character-code order and numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo::line_sort {

// Key kinds.
inline constexpr std::int32_t kReadingOrder = 0;
inline constexpr std::int32_t kCodeOrder = 1;
inline constexpr std::int32_t kNumeric = 2;

// Stands for a tag among the characters of a numeric key's text.
inline constexpr char16_t kTagMark = u'\uFFFF';

// Units compared as unsigned numbers; a prefix sorts first.
[[nodiscard]] int CompareCodeOrder(std::u16string_view a, std::u16string_view b);
// Negative when a reads before b, 0 when the two collate alike.
[[nodiscard]] int CompareReadingOrder(std::u16string_view a, std::u16string_view b);

// A number read from a key's text.
struct NumericKey {
  bool nonNegative = true;
  std::string integer;   // no leading zeros; "0" for a number with no integer digits
  std::string fraction;
  [[nodiscard]] bool HasNumber() const { return !integer.empty() || !fraction.empty(); }
};

// The first number of a key's text (characters and kTagMark); no number
// leaves both digit strings empty.
[[nodiscard]] NumericKey ReadNumber(std::u16string_view text);
[[nodiscard]] int CompareNumbers(const NumericKey& a, const NumericKey& b);

// The key character of a unit in code order: its JIS code through the ANSI code page.
[[nodiscard]] char16_t CodeOrderUnit(char16_t unit);

}  // namespace mavo::ovmavo::line_sort
