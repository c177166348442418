#pragma once
// The format code a format value array describes. The writer never fails
// and never changes the array it is given: a value it cannot use gives an
// empty piece of text, an array without `Type` the empty code.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "macro-library/charts/number_format_language.h"

namespace mavo::mavolib {

// Leaves code as it came when the array has no `Type`.
void FormatArrayToCode(const FormatValueArray& values, std::u16string& code);
// Adds the keys of the array's `Type` that it lacks, with their defaults.
void FillFormatDefaults(FormatValueArray& values);

void BuildNumberCode(const FormatValueArray& values, std::u16string& code);
void BuildDateCode(const FormatValueArray& values, std::u16string& code);
void BuildTimeCode(const FormatValueArray& values, std::u16string& code);
void BuildDateTimeCode(const FormatValueArray& values, std::u16string& code);
void BuildElapsedCode(const FormatValueArray& values, std::u16string& code);
void BuildAngleCode(const FormatValueArray& values, std::u16string& code);
void BuildNamedCode(const FormatValueArray& values, std::u16string& code);

// The numeral form, the "[D;2]" marker and the body of a date or a time.
struct FormatCodeParts {
  std::u16string first;
  std::u16string second;
  std::u16string third;
};
void BuildDateCodeParts(const FormatValueArray& values, FormatCodeParts& parts);
void BuildTimeCodeParts(const FormatValueArray& values, FormatCodeParts& parts);

// A literal made safe for a code: one character escaped with "!", a longer
// text between double quotes (quotes inside are not doubled).
void QuoteFormatText(std::u16string& text);
// Red, green and blue of a colour number 0 to 0xFFFFFF; none for any other.
[[nodiscard]] std::optional<std::array<std::int32_t, 3>> ColorToRgbArray(std::int32_t color);

}  // namespace mavo::mavolib
