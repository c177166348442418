#pragma once
// The words of a DSF text, one copy for every reader of the style files:
// tokens of a line, values after "=", unquoting and integer text.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::sgml {

// Moves pos to the next token's start and gives its length in units; 0 when
// the line holds no further token, -1 for a null position.
std::int32_t NextDsfToken(const char16_t*& pos);
// The length of the value starting at pos (after "="): a double-quoted value
// is that token, any other runs to the end of its line.
std::int32_t DsfValueLength(const char16_t* pos);
// The first n units of a value, less its quotes and escapes; an unquoted
// value unchanged.
std::u16string UnquoteDsfValue(const char16_t* value, std::int32_t n);
// Integer text: sign, 0x hexadecimal, leading 0 octal, else decimal; read up
// to the first character that is no digit at all. strict: a digit not below
// the base gives -1; otherwise reading stops there.
std::int32_t ReadDsfInteger(const char16_t* text, std::int32_t n, bool strict);
// Moves pos past the rest of its line, onto the first unit of the next line
// (or onto the end of the text).
void SkipDsfLine(const char16_t*& pos);

// The keywords that begin a statement, by their index in this order.
enum DsfKeyword : std::int32_t {
  kDsfName, kDsfDtd, kDsfDtdFile, kDsfInit, kDsfForm, kDsfAlias, kDsfNote, kDsfSearch, kDsfXChr, kDsfYChr
};
// The keyword a token is, in any case; -1 for none.
[[nodiscard]] std::int32_t DsfKeywordOf(std::u16string_view token);
// Takes the next token when it is that one character; false otherwise.
[[nodiscard]] bool ExpectDsfChar(const char16_t*& pos, char16_t c);
// "(" TOKEN ")" "=": the token between the parentheses; false on a syntax error.
[[nodiscard]] bool ReadDsfParenthesised(const char16_t*& pos, std::u16string* inner);
// Skips tokens up to and past the next "+"; false when the line ends first.
[[nodiscard]] bool SkipDsfToPlus(const char16_t*& pos);
// The value after "=" (blanks before it skipped), unquoted; pos moves past it.
[[nodiscard]] std::u16string ReadDsfValue(const char16_t*& pos);
// A statement without a keyword, from its first token up to the first
// control character, unquoted.
[[nodiscard]] std::u16string DsfUnrecognisedLine(const char16_t* pos);

}  // namespace mavo::sgml
