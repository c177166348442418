#pragma once
// The rules of entity names and quoted texts that the entity and attribute
// dialogs share.

#include <string_view>

namespace mavo::sgml {

// A letter (ASCII, Latin and the other letters), an ideograph
// (U+3400-U+9FFF), hiragana (U+3041-U+309F) or katakana (U+30A1-U+30FF).
[[nodiscard]] bool IsEntityNameStart(char16_t ch);
// A start character, a digit, '-' or '.'.
[[nodiscard]] bool IsEntityNameChar(char16_t ch);
// Not empty, a start character, then name characters.
[[nodiscard]] bool IsValidEntityName(std::u16string_view name);
// The first quotation mark or apostrophe fixes the quote; a later one of the
// other kind makes the text unusable between quotes.
[[nodiscard]] bool HasConsistentQuotes(std::u16string_view text);
// The apostrophe when a quotation mark comes before any apostrophe, else
// the quotation mark.
[[nodiscard]] char16_t ChooseQuote(std::u16string_view text);

}  // namespace mavo::sgml
