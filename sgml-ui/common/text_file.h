#pragma once
// The loader of the SGML extension's text files in any of their three forms:
// ANSI (the Japanese code page), UTF-16 with its mark, UTF-16 with the bytes
// of every unit swapped. Files above 1 MiB are refused.

#include <cstdint>

namespace mavo::sgml {

// The marks LoadTextFile reports.
inline constexpr std::uint32_t kTextAnsi = 0;
inline constexpr std::uint32_t kTextUtf16 = 0xFEFF;
inline constexpr std::uint32_t kTextUtf16Swapped = 0xFFFE;
inline constexpr std::uint64_t kTextFileLimit = 0x100000;

// The file's text, NUL-terminated, freed with FreeTextFile; null when the
// file cannot be read, is too large or holds no text. mark (when given) is
// stored once the file was read, also when the result is null.
[[nodiscard]] const char16_t* LoadTextFile(const char16_t* path, std::uint32_t* mark);
// Ignores any pointer LoadTextFile did not hand out (and one already freed).
void FreeTextFile(const char16_t* text);

}  // namespace mavo::sgml
