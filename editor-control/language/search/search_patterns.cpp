/*
 * Splits the packed captures into views, then walks the template once and takes the next view at
 * each "\?".
 */
#include "editor-control/language/search/search_patterns.h"

#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kEscape = u'\\';

}  // namespace

int ExpandReplacement(std::uint16_t count, std::u16string_view captures, std::u16string_view pattern,
                      std::u16string& out) {
  out.clear();
  std::vector<std::u16string_view> list;
  for (std::size_t at = 0; list.size() < count && at < captures.size();) {
    const std::size_t end = captures.find(u'\0', at);
    const std::size_t stop = end == std::u16string_view::npos ? captures.size() : end;
    list.push_back(captures.substr(at, stop - at));
    // Steps over the NUL, so a closing NUL adds no empty capture, while two in a row give one.
    at = stop + 1;
  }
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c != kEscape || i + 1 == pattern.size()) {
      out.push_back(c);
      continue;
    }
    const char16_t n = pattern[++i];
    switch (n) {
      case u'?':
        // Captures are used in order, once each: "ab", NUL, "c", NUL with "\?-\?" gives "ab-c",
        // and a third "\?" fails.
        if (next >= list.size()) return 1;
        out.append(list[next++]);
        break;
      case u'n': out.push_back(10); break;
      case u't': out.push_back(9); break;
      case u'*': return 1;
      default: out.push_back(n); break;
    }
  }
  return 0;
}

}  // namespace mavo::ovmavo
