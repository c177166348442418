/*
 * Classifies single UTF-16 units by code range and converts Japanese text between half-width and
 * full-width forms. ConvertWidth picks the direction by mode; ToFull and ToHalf share one table,
 * read by index one way and searched the other. Voiced kana are mostly not in the table but
 * reached by adding 1 or 2 to the plain kana's code, as Unicode lays out those rows. Nothing here
 * keeps changing state, so calls may come in any order.
 */
#include "platform/text/char_width.h"

#include <array>

namespace mavo::platform {
namespace {

constexpr char16_t kHalfFirst = 0xFF61;
constexpr char16_t kHalfLast = 0xFF9F;
constexpr char16_t kVoicing = 0xFF9E;
constexpr char16_t kSemiVoicing = 0xFF9F;

// Full-width forms of U+FF61 .. U+FF9F in order.
constexpr std::array<char16_t, kHalfLast - kHalfFirst + 1> kFullOfHalf = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB,                                  // FF61-FF65
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3,  // FF66-FF6F
    0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1,  // FF70-FF79
    0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6,  // FF7A-FF83
    0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8,  // FF84-FF8D
    0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,  // FF8E-FF97
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,                  // FF98-FF9F
};

constexpr bool In(char16_t u, char16_t low, char16_t high) { return u >= low && u <= high; }

// Half-width kana that take the voicing mark (ka .. to, ha .. ho) or the semi-voicing mark (ha .. ho).
bool TakesVoicing(char16_t half) { return In(half, 0xFF76, 0xFF84) || In(half, 0xFF8A, 0xFF8E); }
bool TakesSemiVoicing(char16_t half) { return In(half, 0xFF8A, 0xFF8E); }
// Vu needs its own case: full-width u is U+30A6, and adding 1 would give small e, U+30A7, instead
// of U+30F4.
constexpr char16_t kHalfU = 0xFF73;
constexpr char16_t kFullVu = 0x30F4;

// Callers keep half within U+FF61 to U+FF9F, the range of the table: U+FF76 has index 21 and gives
// U+30AB.
char16_t FullOf(char16_t half) { return kFullOfHalf[half - kHalfFirst]; }

int ToFull(const char16_t* units, int count, char16_t out[2]) {
  const char16_t u = units[0];
  if (u == 0x20) {
    out[0] = 0x3000;
    return 1;
  }
  if (In(u, 0x21, 0x7E)) {
    out[0] = static_cast<char16_t>(u - 0x21 + 0xFF01);
    return 1;
  }
  if (!In(u, kHalfFirst, kHalfLast)) {
    out[0] = u;
    return 1;
  }
  char16_t full = FullOf(u);
  // U+FF76 U+FF9E becomes U+30AB + 1 = U+30AC, and U+FF8A U+FF9F becomes U+30CF + 2 = U+30D1. A
  // mark that does not combine is not written, so a count of 2 is for a pair that forms one
  // character.
  if (count >= 2 && units[1] == kVoicing && u == kHalfU) {
    full = kFullVu;
  } else if (count >= 2 && units[1] == kVoicing && TakesVoicing(u)) {
    full = static_cast<char16_t>(full + 1);
  } else if (count >= 2 && units[1] == kSemiVoicing && TakesSemiVoicing(u)) {
    full = static_cast<char16_t>(full + 2);
  }
  out[0] = full;
  return 1;
}

int ToHalf(char16_t u, char16_t out[2]) {
  if (u == 0x3000) {
    out[0] = 0x20;
    return 1;
  }
  if (In(u, 0xFF01, 0xFF5E)) {
    out[0] = static_cast<char16_t>(u - 0xFF01 + 0x21);
    return 1;
  }
  if (u == kFullVu) {
    out[0] = kHalfU;
    out[1] = kVoicing;
    return 2;
  }
  // A match here also covers the free-standing marks: U+309B gives U+FF9E.
  for (char16_t h = kHalfFirst; h <= kHalfLast; ++h) {
    if (FullOf(h) == u) {
      out[0] = h;
      return 1;
    }
  }
  // Undoes the additions of ToFull: U+30D0 is U+30CF + 1, so it gives U+FF8A U+FF9E.
  for (char16_t h = kHalfFirst; h <= kHalfLast; ++h) {
    if (TakesVoicing(h) && FullOf(h) + 1 == u) {
      out[0] = h;
      out[1] = kVoicing;
      return 2;
    }
    if (TakesSemiVoicing(h) && FullOf(h) + 2 == u) {
      out[0] = h;
      out[1] = kSemiVoicing;
      return 2;
    }
  }
  out[0] = u;
  return 1;
}

}  // namespace

bool TestCharClass(char16_t u, std::uint32_t mask) {
  using namespace char_class;
  // The ranges do not overlap, so a unit gets at most one bit; a unit outside them keeps 0 and
  // fails every mask.
  std::uint32_t bits = 0;
  if (u == u' ') bits = kHalfSpace;
  else if (In(u, 0x21, 0x2F)) bits = kHalfSymbol;
  else if (In(u, u'0', u'9')) bits = kHalfDigit;
  else if (In(u, 0x3A, 0x40)) bits = kHalfSymbolColon;
  else if (In(u, u'A', u'Z')) bits = kHalfUpper;
  else if (In(u, 0x5B, 0x60)) bits = kHalfSymbolBracket;
  else if (In(u, u'a', u'z')) bits = kHalfLower;
  else if (In(u, 0x7B, 0x7E)) bits = kHalfSymbolBrace;
  else if (In(u, 0xFF01, 0xFF0F)) bits = kFullSymbol;
  else if (In(u, 0xFF10, 0xFF19)) bits = kFullDigit;
  else if (In(u, 0xFF1A, 0xFF20)) bits = kFullSymbolColon;
  else if (In(u, 0xFF21, 0xFF3A)) bits = kFullUpper;
  else if (In(u, 0xFF3B, 0xFF40)) bits = kFullSymbolBracket;
  else if (In(u, 0xFF41, 0xFF5A)) bits = kFullLower;
  else if (In(u, 0xFF5B, 0xFF5E)) bits = kFullSymbolBrace;
  else if (In(u, 0xFF61, 0xFF65)) bits = kHalfKanaSymbol;
  else if (In(u, 0xFF66, 0xFF9D)) bits = kHalfKatakana;
  else if (In(u, 0xFF9E, 0xFF9F)) bits = kHalfVoicingMark;
  return (bits & mask) != 0;
}

bool IsHalfDigitChar(char16_t u) { return In(u, u'0', u'9'); }

bool IsHiraganaChar(char16_t u) { return In(u, 0x3041, 0x3096) || In(u, 0x309D, 0x309E); }

bool IsFullKatakanaChar(char16_t u) { return In(u, 0x30A1, 0x30FA) || u == 0x30FC; }

bool IsKanaChar(char16_t u) {
  return In(u, 0x3041, 0x3096) || In(u, 0x309D, 0x309E) || In(u, 0x30A1, 0x30FA) || In(u, 0x30FD, 0x30FE);
}

bool IsFormSymbol(char16_t u) {
  // The range from U+FF5B runs on through the half-width Japanese punctuation, U+FF61 to U+FF65.
  return In(u, 0x21, 0x2F) || In(u, 0x3A, 0x40) || In(u, 0x5B, 0x60) || In(u, 0x7B, 0x7E) || In(u, 0xFF01, 0xFF0F) ||
         In(u, 0xFF1A, 0xFF20) || In(u, 0xFF3B, 0xFF40) || In(u, 0xFF5B, 0xFF65) || In(u, 0xFFE0, 0xFFE6);
}

bool IsJapaneseSymbol(char16_t u) {
  // The gap leaves out U+3005 to U+3007, the ideographic iteration mark, closing mark and zero,
  // which stand among kanji.
  return In(u, 0x3001, 0x3004) || In(u, 0x3008, 0x3020) || u == 0x30FB || In(u, 0x309B, 0x309C);
}

bool IsGeneralSymbol(char16_t u) {
  return u == 0xA7 || u == 0xA8 || u == 0xB0 || u == 0xB1 || u == 0xB4 || u == 0xB6 || u == 0xD7 || u == 0xF7 ||
         In(u, 0x2010, 0x2312) || In(u, 0x2500, 0x27BF) || In(u, 0x3200, 0x33FF);
}

int ConvertWidth(const char16_t* units, int count, int mode, char16_t out[2]) {
  if (!units || count < 1) return 0;
  if (mode == kWidthToFull) return ToFull(units, count, out);
  if (mode == kWidthToHalf) return ToHalf(units[0], out);
  if (mode == kWidthHiraganaToKatakana) {
    // Both hiragana ranges lie 0x60 below their katakana: U+3041 gives U+30A1 and U+309D gives
    // U+30FD.
    out[0] = IsHiraganaChar(units[0]) ? static_cast<char16_t>(units[0] + 0x60) : units[0];
    return 1;
  }
  out[0] = units[0];
  return 1;
}

bool HasOtherWidthForm(char16_t u) {
  char16_t out[2] = {};
  // The order matters, as both calls write to out: its first unit is compared after ToFull, then
  // again after ToHalf.
  return (ToFull(&u, 1, out) == 1 && out[0] != u) || ToHalf(u, out) != 1 || out[0] != u;
}

// The comparison with 0x80 takes in the control characters, which have no class bit.
int DisplayWidthUnits(char16_t unit) { return unit < 0x80 || TestCharClass(unit, char_class::kHalfWidth) ? 1 : 2; }

}  // namespace mavo::platform
