/*
 * Turns a small integer into the characters of one numbering style, writing into the caller's
 * buffer and answering the units used, and reads plain digits back into a number. FormatNumberText
 * picks a branch by style and settles range and zero there, since the helpers below it rely on
 * both. ForEachDigit walks the decimal places for the positional styles; the others add an offset
 * to a first character or cut a piece out of a string. Nothing is shared between calls but
 * constant tables.
 */
#include "editor-control/model/number_text.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace mavo::ovmavo {
namespace {

constexpr std::u16string_view kFullDigits = u"０１２３４５６７８９";
constexpr std::u16string_view kKanjiDigits = u"〇一二三四五六七八九";
constexpr std::u16string_view kKanjiUnits = u"十百千万";  // tens up to ten-thousands
// Special shapes are used for 1 to 3; 4 to 9 are the same characters as in kKanjiDigits.
constexpr std::u16string_view kDaijiDigits = u"〇壱弐参四五六七八九";
constexpr std::u16string_view kDaijiUnits = u"拾百千萬";
// ｲ stands at 1 and 25 and ｴ at 34 and 43, so a written character does not always lead back to one
// number.
constexpr std::u16string_view kIroha = u"ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳｲﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼｴﾋﾓｾｽﾝ";
constexpr char16_t kCircledOne = 0x2460;
constexpr char16_t kRomanOne = 0x2160;
constexpr char16_t kRomanTen = 0x2169;
constexpr char16_t kKanaFirst = 0xFF71;
constexpr char16_t kEqual = u'=';
constexpr int kTopDivisor = 10000;
constexpr int kPlaces = 5;

int Write(char16_t* out, std::u16string_view text) {
  std::copy(text.begin(), text.end(), out);
  return static_cast<int>(text.size());
}

int Marker(char16_t* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = kEqual;
  return n;
}

// Digits from the ten-thousands place down: place 4 is ten-thousands, 0 units.
template <typename Emit>
void ForEachDigit(int number, Emit emit) {
  // Leading zeros are skipped, inner ones are emitted: 305 gives (2,3), (1,0), (0,5). For 0
  // nothing is emitted at all, so callers write zero themselves.
  bool started = false;
  int divisor = kTopDivisor;
  for (int place = kPlaces - 1; place >= 0; --place, divisor /= 10) {
    if (number >= divisor || started) {
      started = true;
      emit(place, number / divisor);
      number %= divisor;
    }
  }
}

int WritePositional(int number, int style, char16_t* out) {
  int n = 0;
  ForEachDigit(number, [&](int place, int digit) {
    switch (style) {
      case number_style::kArabic: out[n++] = static_cast<char16_t>(u'0' + digit); break;
      case number_style::kFullWidth: out[n++] = kFullDigits[static_cast<std::size_t>(digit)]; break;
      case number_style::kRomanChars:
        // Tens are repeated and the units are one character: 14 is the ten sign and the four sign,
        // 20 is two ten signs. Places above 1 write nothing, so the caller must keep the number at
        // 20 or below.
        if (place == 1) {
          for (int i = 0; i < digit; ++i) out[n++] = kRomanTen;
        } else if (place == 0 && digit > 0) {
          out[n++] = static_cast<char16_t>(kRomanOne + digit - 1);
        }
        break;
      default:  // kanji
        if (digit == 0) break;
        // A 1 is left out before a unit sign but kept in the units place: 110 is 百十, 21 is 二十一.
        if (digit > 1 || place == 0) out[n++] = kKanjiDigits[static_cast<std::size_t>(digit)];
        if (place > 0) out[n++] = kKanjiUnits[static_cast<std::size_t>(place - 1)];
        break;
    }
  });
  return n;
}

// Numeral k (1-10) cut from "iiiviiix": offsets and lengths per numeral.
int WriteRoman(int number, bool upper, char16_t* out) {
  constexpr std::u16string_view kLower = u"iiiviiix";
  constexpr std::u16string_view kUpper = u"IIIVIIIX";
  // For 4, index 3 gives start 2 and length 2, which cuts "iv"; for 9, start 6 and length 2 cut
  // "ix". Numbers 11 to 20 first write an x and then look up the rest, so 14 is "x" plus "iv". A
  // number of 0 would index before the tables, so the caller sends 1 to 20.
  constexpr std::string_view kStart = "0002333367";
  constexpr std::string_view kLength = "1232123421";
  const std::u16string_view letters = upper ? kUpper : kLower;
  int n = 0;
  if (number > 10) {
    out[n++] = letters[7];
    number -= 10;
  }
  const auto k = static_cast<std::size_t>(number - 1);
  const auto start = static_cast<std::size_t>(kStart[k] - '0');
  const auto length = static_cast<std::size_t>(kLength[k] - '0');
  return n + Write(out + n, letters.substr(start, length));
}

bool InRange(int number, int low, int high) { return number >= low && number <= high; }

}  // namespace

int FormatDaiji(std::int16_t number, char16_t* out, int maximum) {
  if (number < 0 || number > maximum) return Marker(out, 2);
  if (number == 0) return Write(out, kDaijiDigits.substr(0, 1));
  int n = 0;
  ForEachDigit(number, [&](int place, int digit) {
    // Zero places vanish together with their unit sign: 305 becomes 参百五. The rule for a leading 1
    // is that of the kanji style.
    if (digit == 0) return;
    if (digit > 1 || place == 0) out[n++] = kDaijiDigits[static_cast<std::size_t>(digit)];
    if (place > 0) out[n++] = kDaijiUnits[static_cast<std::size_t>(place - 1)];
  });
  return n;
}

int FormatNumberText(std::int16_t number, int style, char16_t* out, int maximum) {
  using namespace number_style;
  switch (style) {
    case kArabic:
      // The range test comes before the zero test, so 0 is also marked when maximum is negative.
      if (number < 0 || number > maximum) return Marker(out, 1);
      return number == 0 ? Write(out, u"0") : WritePositional(number, style, out);
    case kFullWidth:
    case kKanji:
    case kKanji2:
      if (number < 0 || number > maximum) return Marker(out, 2);
      if (number == 0) return Write(out, (style == kFullWidth ? kFullDigits : kKanjiDigits).substr(0, 1));
      return WritePositional(number, style, out);
    case kCircled:
      if (!InRange(number, 1, 20)) return Marker(out, 2);
      out[0] = static_cast<char16_t>(kCircledOne + number - 1);
      return 1;
    case kRomanChars:
      if (number == 0) return Write(out, kFullDigits.substr(0, 1));
      return InRange(number, 1, 20) ? WritePositional(number, style, out) : Marker(out, 2);
    case kRomanLower:
    case kRomanUpper:
      if (number == 0) return Write(out, style == kRomanLower ? u"o" : u"0");
      return InRange(number, 1, 20) ? WriteRoman(number, style == kRomanUpper, out) : Marker(out, 2);
    case kLetterLower:
    case kLetterUpper:
      if (!InRange(number, 1, 26)) return Marker(out, 1);
      out[0] = static_cast<char16_t>((style == kLetterLower ? u'a' : u'A') + number - 1);
      return 1;
    case kKanaSyllabary:
      // The half-width kana stand in one run of code units: 45 lands on 0xFF71 + 44 = 0xFF9D, the
      // last of them.
      if (!InRange(number, 1, 45)) return Marker(out, 1);
      out[0] = static_cast<char16_t>(kKanaFirst + number - 1);
      return 1;
    case kDaiji:
    case kDaiji2: return FormatDaiji(number, out, maximum);
    case kKanaIroha:
      if (!InRange(number, 1, static_cast<int>(kIroha.size()))) return Marker(out, 1);
      out[0] = kIroha[static_cast<std::size_t>(number - 1)];
      return 1;
    // An unknown style writes nothing for zero and above, so the caller gets an empty text, not a
    // mark.
    default: return number < 0 ? Marker(out, 2) : 0;
  }
}

std::int32_t ParseDecimalDigits(const char16_t* units, int n) {
  // Ten digits stay below 10^10, which the 64-bit sum holds with ease. The length is tested before
  // the pointer, so a null pointer with n above 10 still answers -1.
  if (n > 10) return -1;
  if (n <= 0 || !units) return 0;
  std::int64_t value = 0;
  for (int i = 0; i < n; ++i) {
    const char16_t u = units[i];
    // A foreign unit keeps its place as a zero: "1x4" reads as 104.
    value = value * 10 + (u >= u'0' && u <= u'9' ? u - u'0' : 0);
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

std::u16string NumberTextOf(std::int16_t number, int style, int maximum) {
  char16_t units[kNumberTextMax];
  const int n = FormatNumberText(number, style, units, maximum);
  return std::u16string(units, units + n);
}

}  // namespace mavo::ovmavo
