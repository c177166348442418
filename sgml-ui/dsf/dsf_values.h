#pragma once
// The texts of the DSF editor's values: numbers shown and typed against
// their divisor, and the document type split into name, keyword and
// identifier and composed again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::sgml {

// v shown divided by the divisor: no decimals up to 1, one up to 10, two up
// to 100, three above; a minus sign in front of any negative value.
[[nodiscard]] std::u16string FormatDsfNumber(std::int32_t v, std::int32_t divisor);
// Typed text read as a number times the divisor (blanks, an optional '-',
// digits with at most one '.'), clamped to [minimum, maximum].
[[nodiscard]] std::int32_t ParseDsfNumber(std::u16string_view text, std::int32_t divisor, std::int32_t minimum,
                                          std::int32_t maximum);

// A document type: name, a PUBLIC or SYSTEM keyword (kind "0", "1", else
// "9") and an identifier, quoted or a word.
struct DsfDoctype {
  std::u16string name;
  std::u16string kind;
  std::u16string identifier;
};
// Nothing when one of the three is missing.
[[nodiscard]] std::optional<DsfDoctype> SplitDsfDoctype(std::u16string_view text);
// name PUBLIC|SYSTEM "identifier"; nothing for another kind.
[[nodiscard]] std::optional<std::u16string> ComposeDsfDoctype(const DsfDoctype& doctype);

}  // namespace mavo::sgml
