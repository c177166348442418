#pragma once
// Format strings typed into the host's edit-text controls: a marked
// character stands for a variable part of a numbering, page-reference or
// index format, an unmarked one is literal. The stored form writes a marked
// character after "%", a literal "%" or "\" after "\", and a numbered group
// as "%{n}%k".

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// What a control shows: its text and one mark flag per character.
struct MarkedText {
  std::u16string text;
  std::vector<bool> marks;
};

// The format string of the marked text; false (and the part converted so
// far in out) when the marks make no format.
[[nodiscard]] bool FormatFromMarkedText(const MarkedText& in, std::u16string& out);
// The marked text of a format string; false for a string that does not
// decode or decodes to more than the 256 characters a control marks.
[[nodiscard]] bool MarkedTextFromFormat(const std::u16string& format, bool allowGroups, MarkedText& out);
// The numeral kind's character (1-12), "1" for any other; the symbol
// kind's (1-7), "1" for any other.
[[nodiscard]] char16_t NumeralKindCharacter(std::int32_t kind);
[[nodiscard]] char16_t SymbolKindCharacter(std::int32_t kind);

void BindMarkedTextFunctions();

}  // namespace mavo::mavolib
