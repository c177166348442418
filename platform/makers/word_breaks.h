#pragma once
// Hyphenation patterns (libhyphen's pattern files) and the places inside a
// Latin word where it may be broken at a line's end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

// The English patterns the system's hyphenation package installs.
inline constexpr char kDefaultHyphenationPatterns[] = "/usr/share/hyphen/hyph_en_US.dic";

class HyphenationPatterns {
 public:
  // Null when the file cannot be read as patterns.
  static std::unique_ptr<HyphenationPatterns> Load(const std::string& path);
  ~HyphenationPatterns();
  HyphenationPatterns(const HyphenationPatterns&) = delete;
  HyphenationPatterns& operator=(const HyphenationPatterns&) = delete;

  // The break positions inside the word (a break after p units, 0 < p <
  // length), ascending: the patterns' breaks of each run of letters and
  // the place after every hyphen between them. A word of other characters
  // than ASCII letters and hyphens has none.
  [[nodiscard]] std::vector<int> Breaks(std::u16string_view word) const;

 private:
  explicit HyphenationPatterns(void* dictionary) : dictionary_(dictionary) {}
  void* dictionary_;
};

}  // namespace mavo::platform
