#pragma once
// The words of a DSF text, one copy for every reader of the style files:
// tokens of a line, values after "=", unquoting and integer text.

#include <cstdint>
#include <string>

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

}  // namespace mavo::sgml
