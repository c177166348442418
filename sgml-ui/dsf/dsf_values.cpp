/*
 * Converts the editor's values between their stored form and their text. Numbers are stored as
 * integers already multiplied by a divisor, and both directions work in 64-bit integers and cut
 * off instead of rounding. A document type is split by a cursor that moves on part by part, and
 * composing it again gives an upper-case keyword and double quotes.
 */
#include "sgml-ui/dsf/dsf_values.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

std::u16string Ascii(const char* text) {
  std::u16string out;
  while (*text) out.push_back(static_cast<char16_t>(*text++));
  return out;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The next blank-separated part at pos; a part that opens with a quote runs
// to the closing one (the quotes are not kept).
std::optional<std::u16string> NextPart(std::u16string_view text, std::size_t& pos, bool quotes) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size()) return std::nullopt;
  const char16_t q = text[pos];
  if (quotes && (q == u'"' || q == u'\'')) {
    // Without a closing quote the part runs to the end of the text.
    const std::size_t end = text.find(q, pos + 1);
    std::u16string part(text.substr(pos + 1, end == std::u16string_view::npos ? std::u16string_view::npos : end - pos - 1));
    pos = end == std::u16string_view::npos ? text.size() : end + 1;
    return part;
  }
  const std::size_t start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return std::u16string(text.substr(start, pos - start));
}

}  // namespace

std::u16string FormatDsfNumber(std::int32_t v, std::int32_t divisor) {
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
  char text[48];
  if (divisor <= 1) {
    std::snprintf(text, sizeof text, "%d", v);
    return Ascii(text);
  }
  const int places = divisor <= 10 ? 1 : divisor <= 100 ? 2 : 3;
  const std::int64_t k = places == 1 ? 10 : places == 2 ? 100 : 1000;
  // The sign is written apart, because the whole part alone would lose it: -5 with divisor 10 has
  // whole part 0 and shows as -0.5. With divisor 1440, 1234 shows as 0.856, the remaining digits
  // being cut off.
  std::snprintf(text, sizeof text, "%s%lld.%0*lld", v < 0 ? "-" : "", static_cast<long long>(a / divisor), places,
                static_cast<long long>(a * k / divisor % k));
  return Ascii(text);
}

std::int32_t ParseDsfNumber(std::u16string_view text, std::int32_t divisor, std::int32_t minimum, std::int32_t maximum) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == u'-';
  if (negative) ++i;
  std::int64_t digits = 0;
  int decimals = -1;
  int kept = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    // Any other character, a second "." included, ends the number, so "12 mm" reads as 12.
    if (c < u'0' || c > u'9') break;
    // digits past what a value can hold change nothing it can show
    if (kept >= 15) continue;
    digits = digits * 10 + (c - u'0');
    ++kept;
    if (decimals >= 0) ++decimals;
  }
  std::int64_t scale = 1;
  for (int d = 0; d < std::max(decimals, 0); ++d) scale *= 10;
  const std::int64_t d = divisor <= 0 ? 1 : divisor;
  // "12.5" with divisor 20 arrives here as digits 125 and scale 10, giving 125 * 20 / 10 = 250.
  // Text without digits gives 0, which the clamp may still raise to the minimum.
  std::int64_t value = digits * d / scale;
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, minimum, maximum));
}

std::optional<DsfDoctype> SplitDsfDoctype(std::u16string_view text) {
  std::size_t pos = 0;
  DsfDoctype d;
  const auto name = NextPart(text, pos, false);
  const auto keyword = NextPart(text, pos, false);
  // Only the identifier may be quoted and so contain blanks. Text after it is ignored.
  const auto identifier = NextPart(text, pos, true);
  if (!name || !keyword || !identifier) return std::nullopt;
  d.name = *name;
  // The keyword's case does not matter. Kind "9" still counts as a successful split, but
  // ComposeDsfDoctype refuses it.
  d.kind = CompareWideNoCase(keyword->c_str(), u"PUBLIC") == 0   ? u"0"
           : CompareWideNoCase(keyword->c_str(), u"SYSTEM") == 0 ? u"1"
                                                                 : u"9";
  d.identifier = *identifier;
  return d;
}

std::optional<std::u16string> ComposeDsfDoctype(const DsfDoctype& d) {
  if (d.kind != u"0" && d.kind != u"1") return std::nullopt;
  return d.name + (d.kind == u"0" ? u" PUBLIC \"" : u" SYSTEM \"") + d.identifier + u"\"";
}

}  // namespace mavo::sgml
