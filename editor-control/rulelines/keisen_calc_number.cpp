// Numbers out of cell texts and results back into text.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "editor-control/rulelines/keisen_calc.h"
#include "editor-control/rulelines/keisen_calc_chars.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr int kMaxSignificantDigits = 12;
constexpr std::size_t kMaxResultDigits = 12;
// The settings keep the decimals in a byte.
constexpr int kMostDecimals = std::numeric_limits<std::uint8_t>::max();
// The longest fixed-point text of a double: a sign, the largest value's whole
// digits, the point and the most decimals.
constexpr std::size_t kLongestFixedText = 1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + kMostDecimals;
constexpr std::size_t kMaxResultUnits = 255;
constexpr int kNearlyEqualUlps = 64;
const std::u16string kErrorText = u"?";

// A number text brought to digits, one point and a leading minus; nullopt
// for a second point.
std::optional<std::string> Normalise(std::string_view sjis) {
  std::string out;
  bool point = false;
  bool sign = false;
  std::size_t at = 0;
  while (at < sjis.size()) {
    const CalcCharRead r = ReadCalcChar(sjis, at);
    if (r.cls == CalcChar::kEnd) break;
    at += r.bytes;
    const char c = r.ascii;
    if (c >= '0' && c <= '9') {
      out.push_back(c);
    } else if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      out.push_back(c);
    } else if (c == ',' || c == ' ') {
      continue;
    } else if (c == '+' && out.empty()) {
      sign = true;
    } else if (c == '-' && out.empty() && !sign) {
      sign = true;
      out.push_back(c);
    } else {
      break;
    }
  }
  if (!out.empty() && out.front() == '.') out.insert(out.begin(), '0');
  return out;
}

bool SameSignAndExponent(double a, double b) {
  if (std::signbit(a) != std::signbit(b)) return false;
  int ea = 0;
  int eb = 0;
  std::frexp(a, &ea);
  std::frexp(b, &eb);
  return ea == eb;
}

bool NearlyEqual(double a, double b) {
  if (!SameSignAndExponent(a, b)) return false;
  std::uint64_t ba = 0;
  std::uint64_t bb = 0;
  std::memcpy(&ba, &a, sizeof ba);
  std::memcpy(&bb, &b, sizeof bb);
  constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
  const std::int64_t ma = static_cast<std::int64_t>(ba & kMantissa);
  const std::int64_t mb = static_cast<std::int64_t>(bb & kMantissa);
  return (ma > mb ? ma - mb : mb - ma) < kNearlyEqualUlps;
}

// Rounding on the fraction alone keeps the integer part's digits exact.
double RoundFraction(double v, double scale, bool halfUp) {
  const double whole = std::floor(v);
  const double fraction = v - whole;
  return std::floor(fraction * scale + (halfUp ? 0.5 : 0.0)) / scale + whole;
}

double Round(double v, const CalcSettings& s) {
  const int d = s.decimals;
  const double scale = std::pow(10.0, d);
  const double unit = 1.0 / scale;
  double r = v;
  switch (s.rounding & 3) {
    case 1:
      r = d == 0 ? std::floor(v + 0.5) : RoundFraction(v, scale, true);
      if (d < 15 && r + unit / 2 == v) r += unit;
      break;
    case 2:
      r = d == 0 ? std::floor(v) : RoundFraction(v, scale, false);
      if (d < 15 && NearlyEqual(r + unit, v)) r += unit;
      break;
    case 3: {
      const double t = v * scale;
      const double whole = std::trunc(t);
      r = (whole + (t > whole ? 1 : 0)) / scale;
      if (d < 15 && NearlyEqual(r - unit, v)) r -= unit;
      break;
    }
    default: break;
  }
  return r;
}

// The fixed-point digits of r with d digits after the point, no leading zeros.
std::optional<std::string> FixedDigits(double r, int d) {
  if (d < 0 || d > kMostDecimals) return std::nullopt;
  char buffer[kLongestFixedText + 1];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", d, r);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::nullopt;
  std::string digits;
  for (char c : std::string_view(buffer, static_cast<std::size_t>(n))) {
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits.push_back(c);
  }
  if (digits.size() > kMaxResultDigits) return std::nullopt;
  return digits;
}

std::string PlacePoint(const std::string& digits, int d) {
  if (digits.empty()) return "0";
  const int p = static_cast<int>(digits.size()) - d;
  if (p < 0) return "0." + std::string(static_cast<std::size_t>(-p), '0') + digits;
  if (p == 0) return "0." + digits;
  if (p < static_cast<int>(digits.size())) return digits.substr(0, p) + "." + digits.substr(p);
  return digits;
}

// Full-width forms and commas, from the normalised ASCII text.
std::string Dress(const std::string& plain, const CalcSettings& s) {
  const std::size_t point = plain.find('.');
  const std::size_t intEnd = point == std::string::npos ? plain.size() : point;
  std::string out;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    const bool digit = c >= '0' && c <= '9';
    const std::size_t left = intEnd > i ? intEnd - i : 0;
    const bool afterSign = i > 0 && plain[i - 1] == '-';
    if (s.commas && digit && i < intEnd && left % 3 == 0 && i > 0 && !afterSign) {
      out += s.fullWidthComma ? kFullWidthComma : ",";
    }
    if (digit && s.fullWidthDigits) {
      out.push_back(kFullWidthDigitZero[0]);
      out.push_back(static_cast<char>(kFullWidthDigitZero[1] + (c - '0')));
    } else if (c == '-' && s.fullWidthDigits) {
      out += kFullWidthMinus;
    } else if (c == '.' && s.fullWidthComma) {
      out += kFullWidthPoint;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

CalcNumber CKeisenCalc::ParseNumber(std::string_view sjis) {
  CalcNumber n;
  std::optional<std::string> text = Normalise(sjis);
  if (!text) return n;  // an invalid text reads as 0
  const std::size_t point = text->find('.');
  if (point != std::string::npos && text->size() > point &&
      (text->back() == '0' || text->size() - 1 == point)) {
    text->pop_back();
  }
  const bool negative = !text->empty() && text->front() == '-';
  const std::string_view body = std::string_view(*text).substr(negative ? 1 : 0);
  const std::size_t dot = body.find('.');
  const std::size_t intDigits = dot == std::string_view::npos ? body.size() : dot;
  int place = static_cast<int>(intDigits) - 1;
  int significant = 0;
  for (char c : body) {
    if (c == '.') continue;
    const int digit = c - '0';
    if (significant > 0 || digit != 0) ++significant;
    n.value += digit * std::pow(10.0, place);
    --place;
  }
  if (negative) n.value = -n.value;
  if (significant > kMaxSignificantDigits) n.error = true;
  return n;
}

std::u16string CKeisenCalc::FormatNumber(double value, bool error, const CalcSettings& s, CalcTarget target) {
  if (error || !std::isfinite(value)) return kErrorText;
  const bool negative = value < 0;
  const double r = Round(std::fabs(value), s);
  const std::optional<std::string> digits = FixedDigits(r, s.decimals);
  if (!digits) return kErrorText;
  std::string text = (negative ? "-" : "") + PlacePoint(*digits, s.decimals);
  if (target != CalcTarget::kNumeralField) {
    const std::optional<std::string> plain = Normalise(text);
    if (!plain) return kErrorText;
    text = Dress(*plain, s);
  }
  if (target == CalcTarget::kCell) text.append(s.trailingBlanks, ' ');
  std::u16string out = platform::AnsiToUnicode(text);
  if (out.size() > kMaxResultUnits) out.resize(kMaxResultUnits);
  return out;
}

}  // namespace mavo::ovmavo
