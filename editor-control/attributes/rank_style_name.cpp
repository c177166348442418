/*
 * Turns outline ranks into style names and back; the two functions agree for ranks 1 to 32.
 */
#include "editor-control/attributes/rank_style_name.h"

namespace mavo::ovmavo {
namespace {

constexpr std::u16string_view kRankPrefix = u"ランク";
constexpr char16_t kFullWidthZero = u'０';
constexpr int kMostRank = 32;

}  // namespace

int ParseRankStyleName(std::u16string_view name) {
  if (name.substr(0, kRankPrefix.size()) != kRankPrefix) return -1;
  const std::u16string_view digits = name.substr(kRankPrefix.size());
  // Refusing a leading zero leaves one spelling for a rank: "ランク１" is 1, "ランク０１" is -1.
  if (digits.empty() || digits.size() > 2 || digits[0] == kFullWidthZero) return -1;
  int rank = 0;
  for (const char16_t c : digits) {
    if (c < kFullWidthZero || c > kFullWidthZero + 9) return -1;
    rank = rank * 10 + (c - kFullWidthZero);
  }
  // Two digits can reach 99: "ランク３２" gives 32, "ランク３３" gives -1.
  return rank <= kMostRank ? rank : -1;
}

std::u16string MakeRankStyleName(int rank) {
  std::u16string digits;
  for (int n = rank; n > 0; n /= 10) digits.insert(digits.begin(), static_cast<char16_t>(kFullWidthZero + n % 10));
  return std::u16string(kRankPrefix) + digits;
}

}  // namespace mavo::ovmavo
