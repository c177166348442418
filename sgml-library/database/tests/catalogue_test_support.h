#pragma once
// Catalogue bytes as the tests write and expect them: each string in
// UTF-16LE with its NUL, and the change stamp of a moment.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::sgml::testing {

inline std::vector<std::uint8_t> CatalogueBytes(const std::vector<std::u16string>& strings) {
  std::vector<std::uint8_t> out;
  for (const std::u16string& s : strings) {
    for (char16_t c : s) {
      out.push_back(static_cast<std::uint8_t>(c & 0xFF));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
  }
  return out;
}

// Eight capital letters, base 19 from the right on their own letters.
inline std::u16string CatalogueStamp(std::int64_t t) {
  std::u16string s(8, u'A');
  for (int k = 7; k >= 0; --k) {
    s[static_cast<std::size_t>(k)] = static_cast<char16_t>(u'A' + (7 - k) + t % 19);
    t /= 19;
  }
  return s;
}

}  // namespace mavo::sgml::testing
