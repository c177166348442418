/*
 * Compares the key strings of two lines in one of three ways, and turns key text into numbers. For
 * reading order each string is cut into steps of one or two units, every step is folded to a class
 * and a common form, and steps are compared pair by pair until one pair differs. Differences of
 * script, size or spelling are only remembered, and decide when all else is equal. Numbers are
 * kept as digit strings, so no integer type limits their length. Nothing is stored between calls.
 */
#include "editor-control/editing/line_sort_keys.h"

#include <array>

#include "platform/text/jis_code.h"

namespace mavo::ovmavo::line_sort {
namespace {

constexpr char16_t kVoicingMark = 0x309B;
constexpr char16_t kSemiVoicingMark = 0x309C;
constexpr char16_t kHalfVoicingMark = 0xFF9E;
constexpr char16_t kHalfSemiVoicingMark = 0xFF9F;
constexpr char16_t kLongSound = 0x30FC;
constexpr char16_t kHalfLongSound = 0xFF70;
constexpr char16_t kHiraganaU = 0x3046;
constexpr char16_t kHiraganaVu = 0x3094;
constexpr char16_t kKatakanaU = 0x30A6;
// Distance from a katakana down to the hiragana of the same sound: ア 0x30A2 less 0x60 is あ 0x3042.
constexpr int kKatakanaShift = 0x60;

// Half-width katakana U+FF66-U+FF9D in their full-width forms.
constexpr std::array<char16_t, 0x38> kHalfWidthKana = {
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6,
    0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE,
    0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3};

// Vowel classes.
constexpr int kVowelA = 10;
// The gaps of ten leave room for the 1 by which CompareSteps places a long-sound mark just after
// its vowel.
constexpr int kVowelI = 20;
constexpr int kVowelU = 30;
constexpr int kVowelE = 40;
constexpr int kVowelO = 50;
constexpr int kVowelN = 60;
constexpr int kVowels[5] = {kVowelA, kVowelI, kVowelU, kVowelE, kVowelO};

// Class bits of a kana step.
constexpr unsigned kKatakanaBit = 0x1;
constexpr unsigned kSmallBit = 0x2;
constexpr unsigned kComposedBit = 0x4;
constexpr unsigned kVuBit = 0x8;

enum class StepClass { kKana, kLongMark, kKanji, kOther };

// fold decides the order and bits break ties, except kVuBit, which also changes the rank. units is
// how far the reader advances: 2 when a separate voicing mark was taken in with its kana.
struct Step {
  StepClass cls = StepClass::kOther;
  std::uint32_t fold = 0;
  unsigned bits = 0;
  int vowel = 0;  // of a kana, or taken by a long-sound mark
  int units = 1;
};

bool IsHalfWidthKana(char16_t c) { return c >= 0xFF66 && c <= 0xFF9F; }
// Long-sound marks lie inside these ranges but are kept out, since ReadStep has to give them the
// vowel of the step before.
bool IsKana(char16_t c) {
  return ((c >= 0x3040 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) || IsHalfWidthKana(c)) && c != kLongSound &&
         c != kHalfLongSound;
}
bool IsKanji(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }

char16_t FullWidth(char16_t c) {
  if (c == kHalfVoicingMark) return kVoicingMark;
  if (c == kHalfSemiVoicingMark) return kSemiVoicingMark;
  // The table is indexed from U+FF66, so ｱ 0xFF71 reads entry 11, ア 0x30A2.
  if (c >= 0xFF66 && c <= 0xFF9D) return kHalfWidthKana[c - 0xFF66];
  return c;
}
bool IsVoicingMark(char16_t c) { return c == kVoicingMark || c == kHalfVoicingMark; }
bool IsSemiVoicingMark(char16_t c) { return c == kSemiVoicingMark || c == kHalfSemiVoicingMark; }

bool IsSmallHiragana(char16_t h) {
  switch (h) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049:
    case 0x3063: case 0x3083: case 0x3085: case 0x3087: case 0x308E:
      return true;
    default:
      return false;
  }
}
// The か, さ, た and は rows, unvoiced.
bool TakesVoicing(char16_t h) {
  // From か to ち unvoiced and voiced kana alternate, so even distances are unvoiced. Small っ at
  // 0x3063 shifts the pattern, which is why つ, て and と are tested singly; the は row has three
  // forms per kana.
  if (h >= 0x304B && h <= 0x3061) return (h - 0x304B) % 2 == 0;
  if (h == 0x3064 || h == 0x3066 || h == 0x3068) return true;
  return h >= 0x306F && h <= 0x307B && (h - 0x306F) % 3 == 0;
}
bool TakesSemiVoicing(char16_t h) { return h >= 0x306F && h <= 0x307B && (h - 0x306F) % 3 == 0; }

// The vowel column of a large hiragana (or ゔ); 0 for what has none.
int VowelOf(char16_t h) {
  if (h >= 0x3042 && h <= 0x304A) return kVowels[(h - 0x3042) / 2];
  // Two code points share each vowel here: く 0x304F is 4 past か, and 4 / 2 = 2 is the U column.
  if (h >= 0x304B && h <= 0x3062) return kVowels[((h - 0x304B) / 2) % 5];
  if (h >= 0x3063 && h <= 0x3065) return kVowelU;
  if (h == 0x3066 || h == 0x3067) return kVowelE;
  if (h == 0x3068 || h == 0x3069) return kVowelO;
  if (h >= 0x306A && h <= 0x306E) return kVowels[h - 0x306A];
  if (h >= 0x306F && h <= 0x307D) return kVowels[(h - 0x306F) / 3];
  if (h >= 0x307E && h <= 0x3082) return kVowels[h - 0x307E];
  if (h >= 0x3083 && h <= 0x3088) return h <= 0x3084 ? kVowelA : (h <= 0x3086 ? kVowelU : kVowelO);
  if (h >= 0x3089 && h <= 0x308D) return kVowels[h - 0x3089];
  switch (h) {
    case 0x308E: case 0x308F: return kVowelA;
    case 0x3090: return kVowelI;
    case 0x3091: return kVowelE;
    case 0x3092: return kVowelO;
    case 0x3093: return kVowelN;
    case kHiraganaVu: return kVowelU;
    default: return 0;
  }
}

// Gives half-width and full-width forms one fold, so they collate alike: A 0x41 becomes 0xFF01 +
// 0x20 = 0xFF21. The quotes, backslash and tilde have other partners and must be caught before the
// range test.
std::uint32_t OtherFold(char16_t c) {
  switch (c) {
    case u' ': return 0x3000;
    case u'"': return 0x201D;
    case u'\'': return 0x2019;
    case u'\\': return 0xFFE5;
    case u'~': return 0xFFE3;
    case kHalfLongSound: return kLongSound;
    default: break;
  }
  if (c >= 0x21 && c <= 0x7E) return 0xFF01u + (c - 0x21u);
  return c;
}

// Reduces a kana to the large hiragana of its sound and keeps script, size and spelling in bits. ｶ
// followed by ﾞ gives fold 0x304C (が), units 2, and the katakana and composed bits.
Step KanaStep(std::u16string_view key, std::size_t i) {
  Step step;
  step.cls = StepClass::kKana;
  const char16_t c = FullWidth(key[i]);
  const bool katakana = c >= 0x30A1 && c <= 0x30F6;
  char16_t h = katakana ? static_cast<char16_t>(c - kKatakanaShift) : c;
  if (katakana) step.bits |= kKatakanaBit;
  if (c == 0x30F5 || c == 0x30F6 || h == 0x3095 || h == 0x3096) {  // small ka and ke
    h = (c == 0x30F5 || h == 0x3095) ? 0x304B : 0x3051;
    step.bits |= kSmallBit;
  } else if (IsSmallHiragana(h)) {
    // A small kana stands right before its large form: ぁ 0x3041 becomes あ 0x3042. Small ka and ke
    // do not, so they are mapped by hand above.
    ++h;
    step.bits |= kSmallBit;
  }
  const char16_t next = i + 1 < key.size() ? key[i + 1] : 0;
  // A mark that the kana cannot take, or one after a small kana, is not consumed; the next call
  // reads it as a step of its own.
  if ((step.bits & kSmallBit) == 0 && IsVoicingMark(next)) {
    if (TakesVoicing(h)) {
      ++h;
      step.bits |= kComposedBit;
      step.units = 2;
    } else if (c == kKatakanaU) {
      // Only katakana ウ composes to ゔ here. c is already widened, so ｳ counts as well.
      h = kHiraganaVu;
      step.bits |= kComposedBit;
      step.units = 2;
    }
  } else if ((step.bits & kSmallBit) == 0 && IsSemiVoicingMark(next) && TakesSemiVoicing(h)) {
    // The semi-voiced form is two code points on, the voiced one a single step: は 0x306F, ば
    // 0x3070, ぱ 0x3071.
    h = static_cast<char16_t>(h + 2);
    step.bits |= kComposedBit;
    step.units = 2;
  }
  if (h == kHiraganaVu) step.bits |= kVuBit;
  step.fold = h;
  step.vowel = VowelOf(h);
  return step;
}

// previous: the step before in the same key, to give a long-sound mark its vowel.
Step ReadStep(std::u16string_view key, std::size_t i, const Step* previous) {
  const char16_t c = key[i];
  if (IsKana(c)) return KanaStep(key, i);
  Step step;
  // At the start of a key, or after a kanji or other character, the mark falls through to kOther.
  // In カーー the second mark takes vowel A from the first.
  if ((c == kLongSound || c == kHalfLongSound) && previous &&
      (previous->cls == StepClass::kKana || previous->cls == StepClass::kLongMark)) {
    step.cls = StepClass::kLongMark;
    step.fold = kLongSound;
    step.vowel = previous->vowel == 0 ? kVowelN : previous->vowel;
    return step;
  }
  if (IsKanji(c)) {
    step.cls = StepClass::kKanji;
    step.fold = platform::UnitToJisOrder(c);
    return step;
  }
  step.cls = StepClass::kOther;
  step.fold = OtherFold(c);
  return step;
}

bool IsVowelKana(const Step& s) {
  return (s.bits & kVuBit) != 0 || s.fold == 0x3042 || s.fold == 0x3044 || s.fold == kHiraganaU || s.fold == 0x3048 ||
         s.fold == 0x304A;
}
// Kana with a consonant, and ん, get the highest class, so a mark with a vowel from A to O sorts
// before them.
int KanaClass(const Step& s) { return IsVowelKana(s) ? s.vowel : kVowelN; }

// ゔ sorts between う and ぅ/え: folds are compared doubled, ゔ as う and a half.
std::int64_t KanaRank(const Step& s) {
  // う ranks 0x608C, ゔ 0x608D and え 0x6090. By its own code point, 0x3094, ゔ would land after ん.
  if (s.bits & kVuBit) return std::int64_t{kHiraganaU} * 2 + 1;
  return std::int64_t{s.fold} * 2;
}

int Sign(std::int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Hiragana before katakana, small before large, composed before precomposed.
int TieBreak(const Step& a, const Step& b) {
  // The order of the tests matters: script outweighs size, and size outweighs spelling.
  for (unsigned bit : {kKatakanaBit, kSmallBit}) {
    const bool x = (a.bits & bit) != 0;
    const bool y = (b.bits & bit) != 0;
    if (x != y) return bit == kKatakanaBit ? (x ? 1 : -1) : (x ? -1 : 1);
  }
  const bool x = (a.bits & kComposedBit) != 0;
  const bool y = (b.bits & kComposedBit) != 0;
  if (x != y) return x ? -1 : 1;
  return 0;
}

bool KanaLike(const Step& s) { return s.cls == StepClass::kKana || s.cls == StepClass::kLongMark; }

// Puts other characters first, then kana and long-sound marks, then kanji. tie keeps the first
// nonzero tie break found in the key and never affects the result of the step.
int CompareSteps(const Step& a, const Step& b, int& tie) {
  if (a.cls == StepClass::kKana && b.cls == StepClass::kKana) {
    const std::int64_t d = KanaRank(a) - KanaRank(b);
    if (d != 0) return Sign(d);
    if (tie == 0) tie = TieBreak(a, b);
    return 0;
  }
  // The 1 puts a mark after its own vowel and before the next. Against a mark of vowel A, あ gives
  // 10 - 10 - 1, so it comes first, and い gives 20 - 10 - 1, so it comes later. The next line
  // mirrors this, so swapping the arguments flips the sign.
  if (a.cls == StepClass::kKana && b.cls == StepClass::kLongMark) return Sign(KanaClass(a) - b.vowel - 1);
  if (a.cls == StepClass::kLongMark && b.cls == StepClass::kKana) return Sign(a.vowel - KanaClass(b) + 1);
  if (a.cls == StepClass::kLongMark && b.cls == StepClass::kLongMark) return Sign(a.vowel - b.vowel);
  if (KanaLike(a)) return b.cls == StepClass::kKanji ? -1 : 1;
  if (KanaLike(b)) return a.cls == StepClass::kKanji ? 1 : -1;
  if (a.cls != b.cls) return a.cls == StepClass::kOther ? -1 : 1;
  // Widened to signed 64 bits because a difference of unsigned folds would wrap instead of going
  // negative.
  return Sign(std::int64_t{a.fold} - std::int64_t{b.fold});
}

bool IsDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= 0xFF10 && c <= 0xFF19); }
char AsciiDigit(char16_t c) { return static_cast<char>(c >= 0xFF10 ? c - 0xFF10 + '0' : c); }
bool IsMinus(char16_t c) { return c == u'-' || c == 0xFF0D; }
bool IsPoint(char16_t c) { return c == u'.' || c == 0xFF0E; }
bool IsComma(char16_t c) { return c == u',' || c == 0xFF0C; }

}  // namespace

// Nothing is converted here: the result is in JIS order only if the keys were built from
// CodeOrderUnit values.
int CompareCodeOrder(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareReadingOrder(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  int tie = 0;
  Step prevA;
  Step prevB;
  bool haveA = false;
  bool haveB = false;
  while (i < a.size() && j < b.size()) {
    const Step sa = ReadStep(a, i, haveA ? &prevA : nullptr);
    const Step sb = ReadStep(b, j, haveB ? &prevB : nullptr);
    const int step = CompareSteps(sa, sb, tie);
    if (step != 0) return step;
    // Each side advances by its own count, since が can be one unit in one key and two in the
    // other.
    i += static_cast<std::size_t>(sa.units);
    j += static_cast<std::size_t>(sb.units);
    prevA = sa;
    prevB = sb;
    haveA = haveB = true;
  }
  // Running out first outweighs a remembered tie: ア comes before あい, although ア alone comes after
  // あ.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return tie;
}

char16_t CodeOrderUnit(char16_t unit) { return static_cast<char16_t>(platform::UnitToJisOrder(unit)); }

NumericKey ReadNumber(std::u16string_view text) {
  NumericKey key;
  std::size_t i = 0;
  char16_t before = 0;
  // Only the unit right before the first digit can act as sign or point, so a tag mark between
  // minus and digit leaves the number non-negative.
  for (; i < text.size() && !IsDigit(text[i]); ++i) before = text[i];
  if (i == text.size()) return key;
  key.nonNegative = !IsMinus(before);
  bool inFraction = IsPoint(before);
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Commas are skipped wherever they stand: -1,234.50 gives nonNegative false, integer "1234"
    // and fraction "50".
    if (IsComma(c)) continue;
    if (IsDigit(c)) {
      const char digit = AsciiDigit(c);
      if (inFraction) {
        key.fraction.push_back(digit);
      } else if (digit != '0' || !key.integer.empty()) {
        // Leading zeros are dropped, so 007 becomes "7". CompareNumbers depends on this when it
        // takes the longer integer as the larger.
        key.integer.push_back(digit);
      }
      continue;
    }
    if (IsPoint(c) && !inFraction) {
      inFraction = true;
      continue;
    }
    break;
  }
  // Reached only after a digit was found, so 0 and .5 get "0" here, while text without digits has
  // returned with both strings empty.
  if (key.integer.empty()) key.integer = "0";
  return key;
}

int CompareNumbers(const NumericKey& a, const NumericKey& b) {
  if (a.nonNegative != b.nonNegative) return a.nonNegative ? 1 : -1;
  int order = 0;
  if (a.integer.size() != b.integer.size()) {
    order = a.integer.size() < b.integer.size() ? -1 : 1;
  } else {
    const std::u16string ai(a.integer.begin(), a.integer.end());
    const std::u16string bi(b.integer.begin(), b.integer.end());
    order = platform::CompareWide(ai, bi);
    if (order == 0) {
      const std::u16string af(a.fraction.begin(), a.fraction.end());
      const std::u16string bf(b.fraction.begin(), b.fraction.end());
      order = platform::CompareWide(af, bf);
    }
  }
  // Of two negatives the larger magnitude is the smaller number: -10 against -9 has order 1 and
  // returns -1.
  return a.nonNegative ? order : -order;
}

}  // namespace mavo::ovmavo::line_sort
