#pragma once
// The character classes of formulas and of number texts, read from the
// Japanese ANSI code page one character (one or two bytes) at a time.

#include <cstddef>
#include <string_view>

namespace mavo::ovmavo {

enum class CalcChar {
  kEnd, kSum, kAverage, kOpen, kClose, kMultiply, kDivide, kAdd, kSubtract, kEquals, kNumber, kBlank, kName
};

struct CalcCharRead {
  CalcChar cls = CalcChar::kEnd;
  std::size_t bytes = 0;
  char ascii = 0;  // the half-width form of a class character; 0 for a name character
};

// The character at `at`; a lead byte with nothing after it reads as the end.
[[nodiscard]] CalcCharRead ReadCalcChar(std::string_view sjis, std::size_t at);

// Full-width forms in the code page.
inline constexpr char kFullWidthDigitZero[] = "\x82\x4F";
inline constexpr char kFullWidthMinus[] = "\x81\x7C";
inline constexpr char kFullWidthPoint[] = "\x81\x44";
inline constexpr char kFullWidthComma[] = "\x81\x43";
inline constexpr char kLongVowelMark[] = "\x81\x5B";

}  // namespace mavo::ovmavo
