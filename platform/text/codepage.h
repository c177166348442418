#pragma once
// Conversions between the Japanese ANSI code page (Shift-JIS as Windows writes
// it, Windows-31J) in which files and settings hold their strings, UTF-16 in
// which the engine keeps text, and UTF-8 for the host's console and scripts.

#include <optional>
#include <string>
#include <string_view>

namespace mavo::platform {

// Bytes that name no character become U+30FB, as the system's code page does.
std::u16string AnsiToUnicode(std::string_view ansi);
// Fails on the first byte sequence that names no character.
std::optional<std::u16string> AnsiToUnicodeStrict(std::string_view ansi);

// Characters the code page cannot hold become '?'.
std::string UnicodeToAnsi(std::u16string_view text);

// The code page's own unit for a character of the Japanese set that it holds
// under another code point (the wave dash as the full-width tilde, the minus
// sign as the full-width hyphen-minus, the em dash as the horizontal bar, the
// double vertical line as the parallel sign, the cent, pound and not signs
// and the yen sign as their full-width forms); any other unit is answered unchanged.
char16_t CodePageFormOf(char16_t unit);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// The converter that a code set name stands for in ICU's alias table
// ("cp932" and "Windows-31J" answer the same one); nullopt for a name it
// does not know.
std::optional<std::string> CodeSetConverterName(std::string_view name);
// Decodes bytes written in the named code set (any alias ICU knows); bytes
// that name no character become U+FFFD. nullopt for an unknown name.
std::optional<std::u16string> DecodeCodeSet(std::string_view name, std::string_view bytes);

// Encodes into the named code set; a character the set lacks becomes a
// decimal numeric reference ("&#12354;"). nullopt for an unknown name.
std::optional<std::string> EncodeCodeSetWithReferences(std::string_view name, std::u16string_view text);

// The upper-case form of one unit (the unit itself when it has none of one unit).
char16_t ToUpperUnit(char16_t unit);
// Whether one unit is a letter, a decimal digit, by the Unicode classes.
[[nodiscard]] bool IsLetterUnit(char16_t unit);
[[nodiscard]] bool IsDigitUnit(char16_t unit);

}  // namespace mavo::platform
