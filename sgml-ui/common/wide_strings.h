#pragma once
// UTF-16 string copies and comparisons shared by the SGML modules. A new
// string comes from AllocWideString's allocator and goes back through
// FreeWideString; every routine answers null, never throws, when memory runs out.

#include <cstdint>

namespace mavo::sgml {

// Null for null.
[[nodiscard]] char16_t* DupWideString(const char16_t* text);
// The first n units (n < 0: all) and a NUL; null for null.
[[nodiscard]] char16_t* DupWideStringN(const char16_t* text, std::int32_t n);
// n + 1 zero units.
[[nodiscard]] char16_t* AllocWideString(std::int32_t n);
void FreeWideString(char16_t* text);

// -1, 0, 1 by 16-bit units; null sorts before every string, two nulls are equal.
[[nodiscard]] int CompareWide(const char16_t* a, const char16_t* b);
// The same after upper-casing each unit.
[[nodiscard]] int CompareWideNoCase(const char16_t* a, const char16_t* b);
// Index of the first case-insensitive occurrence, -1 when absent. A null
// text: 0 with a null pattern, else -1; a null pattern: 0; an empty text -1.
[[nodiscard]] std::int32_t FindWideNoCase(const char16_t* text, const char16_t* pattern);

// Units before the NUL.
[[nodiscard]] std::int32_t WideLength(const char16_t* text);

}  // namespace mavo::sgml
