#pragma once
// The format value array a format code stands for, so that the number-format
// dialog can show a code that came from the chart server or a macro. The
// reader never fails: what it does not know it passes over, and a code whose
// first section is of no known kind gives no array at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macro-library/charts/number_format_language.h"

namespace mavo::mavolib {

// Kinds of a section.
enum FormatSectionKind : std::int32_t {
  kSectionNone = 0,
  kSectionNumber = 1,
  kSectionDateTime = 4,
  kSectionClock = 5,
  kSectionFiscal = 6,
  kSectionAngle = 7,
  kSectionNamed = 8,
};

// Roles of a number section.
enum FormatSectionRole : std::int32_t { kRoleOnly = 0, kRolePositive = 1, kRoleNegative = 2, kRoleZero = 3 };

[[nodiscard]] std::optional<FormatValueArray> FormatCodeToArray(std::u16string_view code,
                                                                const FormatRuntime& runtime);
// The sections, one more than the code has unescaped ";".
[[nodiscard]] std::vector<std::u16string> SplitFormatSections(std::u16string_view code);
// Of a text starting with a double quote: the position, from 1, of its closing
// quote; the text's length + 1 when it has none.
[[nodiscard]] std::size_t FindClosingQuote(std::u16string_view text);
[[nodiscard]] FormatSectionKind ClassifyFormatSection(std::u16string_view section);

void ParseNumberSection(FormatSectionRole role, std::u16string_view section, FormatValueArray& values,
                        const FormatRuntime& runtime);
void ParseDateTimeSection(std::u16string_view section, FormatValueArray& values);
void ParseElapsedAngleSection(std::u16string_view section, FormatValueArray& values);
void ParseNamedSection(std::u16string_view section, FormatValueArray& values);
// A colour name in either language, or "R" red "G" green "B" blue.
[[nodiscard]] std::int32_t ParseColorSpec(std::u16string_view text, const FormatRuntime& runtime);

}  // namespace mavo::mavolib
