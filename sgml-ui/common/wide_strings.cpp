/*
 * Compares, copies and searches NUL-terminated UTF-16 strings held as plain pointers. The two
 * comparisons share one loop, with or without upper-casing, and both copies go through
 * DupWideStringN. New strings come from calloc in AllocWideString and go back through
 * FreeWideString.
 */
#include "sgml-ui/common/wide_strings.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "platform/memory/movable_block.h"

namespace mavo::sgml {
namespace {

char16_t Upper(char16_t c) { return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c))); }

int Compare(const char16_t* a, const char16_t* b, bool fold) {
  // With at least one null, equality means both are.
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  for (;; ++a, ++b) {
    const char16_t x = fold ? Upper(*a) : *a;
    const char16_t y = fold ? Upper(*b) : *b;
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

}  // namespace

std::int32_t WideLength(const char16_t* text) {
  std::int32_t n = 0;
  while (text && text[n]) ++n;
  return n;
}

char16_t* AllocWideString(std::int32_t n) {
  if (n < 0 || platform::AllocationFails()) return nullptr;
  // The one is added as size_t, so the largest n cannot overflow.
  return static_cast<char16_t*>(std::calloc(static_cast<std::size_t>(n) + 1, sizeof(char16_t)));
}

void FreeWideString(char16_t* text) { std::free(text); }

char16_t* DupWideStringN(const char16_t* text, std::int32_t n) {
  if (!text) return nullptr;
  const std::int32_t length = WideLength(text);
  // Keeps the copy within the text: n = 9 on "abc" copies 3.
  if (n < 0 || n > length) n = length;
  char16_t* copy = AllocWideString(n);
  if (copy) std::memcpy(copy, text, static_cast<std::size_t>(n) * sizeof(char16_t));
  return copy;
}

char16_t* DupWideString(const char16_t* text) { return DupWideStringN(text, -1); }

int CompareWide(const char16_t* a, const char16_t* b) { return Compare(a, b, false); }

int CompareWideNoCase(const char16_t* a, const char16_t* b) { return Compare(a, b, true); }

std::int32_t FindWideNoCase(const char16_t* text, const char16_t* pattern) {
  if (!text) return pattern ? -1 : 0;
  if (!pattern) return 0;
  const std::int32_t n = WideLength(text);
  const std::int32_t m = WideLength(pattern);
  // Without this an empty pattern would match an empty text at 0.
  if (n == 0) return -1;
  for (std::int32_t i = 0; i + m <= n; ++i) {
    std::int32_t k = 0;
    while (k < m && Upper(text[i + k]) == Upper(pattern[k])) ++k;
    if (k == m) return i;
  }
  return -1;
}

}  // namespace mavo::sgml
