/*
 * Turns a numeral value into digit arrays and composes them with a layout of currency symbols.
 * SetFormat picks the item list and digit settings, then ParseValue, SetValue or SetDigits fills
 * the arrays, and Compose walks the items and appends their text. The order matters: ParseValue
 * aligns digits by the integer count that SetFormat stores, and SetValue replaces both counts, so
 * a later SetFormat would undo that. Compose adds to the text without clearing it, which the two
 * Format methods do first.
 */
#include "editor-control/elements/fields/numeral_field_formatter.h"

#include <algorithm>
#include <cmath>

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kNumberItem = 0x1;
constexpr std::uint16_t kNumberBits = 0xF;
// The symbol number sits in bits 4 to 7, so Symbol(5) is 0x50. Its low four bits are zero, which
// is how Compose tells it from the number item, and for numbers from 1 it differs from kItemsEnd.
constexpr std::uint16_t Symbol(int n) { return static_cast<std::uint16_t>(n << 4); }

// Currency symbols 1-8 by width.
constexpr std::array<const char16_t*, 8> kSymbolsHalf{u"円", u"金", u"一金", u"円也", u"\\", u"*", u"$", u"%"};
constexpr std::array<const char16_t*, 8> kSymbolsFull{u"円", u"金", u"一金", u"円也", u"￥", u"＊", u"＄", u"％"};

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

}  // namespace

CNumeralFieldFormatter::CNumeralFieldFormatter() {
  intStart_ = 0;
  Reset();
  // A virtual call in a constructor runs this class's version, even when a derived object is being
  // built. One integer position holding 0 makes the text "0".
  Compose();
}

// The sign of the value, intStart_, the status bits and the text already composed are left as they
// are.
void CNumeralFieldFormatter::Reset() {
  intDigits_.fill(0);
  decDigits_.fill(0);
  SetItems({kNumberItem}, {});
  digitStyle_ = 0;
  useUnits_ = 0;
  digitWidth_ = 0;
  commaInsertion_ = 0;
  commaWidth_ = 0;
  leadFill_ = kFillNone;
  decCount_ = 0;
  showPlus_ = 0;
  signWidth_ = 0;
  negativeSign_ = 0;
  intCount_ = 1;
}

// The layout decides the items: format 2 gives 金, the number, 円. An unknown format sets a status
// bit and falls back to the reset state, ignoring the other options.
void CNumeralFieldFormatter::SetFormat(const NumeralFormatOptions& o) {
  switch (o.format) {
    case 0: SetItems({kNumberItem}, {}); break;
    case 1: SetItems({kNumberItem, Symbol(1)}, {}); break;
    case 2: SetItems({Symbol(2), kNumberItem, Symbol(1)}, {}); break;
    case 3: SetItems({Symbol(3), kNumberItem, Symbol(4)}, {}); break;
    case 4: SetItems({Symbol(5), kNumberItem, Symbol(6)}, {}); break;
    case 5: SetItems({Symbol(7), kNumberItem}, {}); break;
    case 6: SetItems({kNumberItem, Symbol(8)}, {}); break;
    default:
      status_ |= kStatusBit0;
      return Reset();
  }
  // Type 2 is kanji digits, 3 kanji with units and 4 the formal digits with units. Types 0 and 1
  // share style 0 and differ in width alone.
  digitStyle_ = o.numeralType == 4 ? 2 : (o.numeralType == 2 || o.numeralType == 3 ? 1 : 0);
  useUnits_ = o.numeralType == 3 || o.numeralType == 4 ? 1 : 0;
  digitWidth_ = o.numeralType != 0 ? 1 : 0;
  commaInsertion_ = o.commaInsertion != 0 ? 1 : 0;
  commaWidth_ = o.commaPeriodSize;
  switch (o.zeroSuppress) {
    case 0: leadFill_ = kFillBlank; break;
    case 1: leadFill_ = kFillZero; break;
    case 2: leadFill_ = kFillAsterisk; break;
    default: leadFill_ = kFillNone; break;
  }
  intCount_ = o.integerDigit;
  decCount_ = o.decimalDigit;
  showPlus_ = o.positiveSign;
  signWidth_ = o.symbolSize;
  negativeSign_ = o.nativeSign;
}

// The arguments share one type, so the compiler does not notice two that are swapped.
void CNumeralFieldFormatter::SetFormatValues(std::int16_t format, std::int16_t numeralType, std::int16_t symbolSize,
                                             std::int16_t zeroSuppress, std::int16_t commaInsertion,
                                             std::int16_t commaPeriodSize, std::int16_t positiveSign,
                                             std::int16_t nativeSign, std::int16_t integerDigit,
                                             std::int16_t decimalDigit) {
  NumeralFormatOptions o;
  o.format = format;
  o.numeralType = numeralType;
  o.commaInsertion = commaInsertion;
  o.commaPeriodSize = commaPeriodSize;
  o.symbolSize = symbolSize;
  o.positiveSign = positiveSign;
  o.nativeSign = nativeSign;
  o.zeroSuppress = zeroSuppress;
  o.integerDigit = integerDigit;
  o.decimalDigit = decimalDigit;
  SetFormat(o);
}

// Signs and the point are recognized in half width only, while digits may be of either width.
void CNumeralFieldFormatter::ParseValue(std::u16string_view text) {
  intDigits_.fill(0);
  decDigits_.fill(0);
  negative_ = 0;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    if (text.front() == u'-') negative_ = -1;
    text.remove_prefix(1);
  }
  if (intCount_ < 0 || intCount_ > kMaxDigits) {
    status_ |= kStatusBit1;
    intCount_ = kMaxDigits;
  }
  std::array<std::int16_t, kMaxDigits> read{};
  int n = 0;
  while (!text.empty() && DigitValue(text.front()) >= 0) {
    read[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(DigitValue(text.front()));
    text.remove_prefix(1);
    // Stopping here keeps the index inside read. The status bit is set once the thirtieth digit is
    // stored, whether or not another follows.
    if (n == kMaxDigits) {
      status_ |= kStatusBit1;
      break;
    }
  }
  for (int j = 0; j < n; ++j) {
    // Right-aligns the digits in intCount_ positions. With 6 positions, 1234 lands at 2 to 5
    // behind two zeros; with 3, the 1 gets index -1 and is dropped, leaving 234.
    const int at = j + intCount_ - n;
    if (at >= 0) intDigits_[static_cast<std::size_t>(at)] = read[static_cast<std::size_t>(j)];
  }
  if (text.empty() || text.front() != u'.') {
    status_ |= kStatusBit0;
    return;
  }
  text.remove_prefix(1);
  if (decCount_ < 0 || decCount_ > kMaxDigits) {
    status_ |= kStatusBit0 | kStatusBit1;
    decCount_ = kMaxDigits;
  }
  int places = 0;
  while (!text.empty() && DigitValue(text.front()) >= 0) {
    // Places are stored from the left, so .5 shown with two places is .50, and .57 shown with one
    // is .5, cut and not rounded.
    decDigits_[static_cast<std::size_t>(places++)] = static_cast<std::int16_t>(DigitValue(text.front()));
    text.remove_prefix(1);
    if (places == kMaxDigits) {
      status_ |= kStatusBit0 | kStatusBit1;
      break;
    }
  }
}

void CNumeralFieldFormatter::Compose() {
  const auto& symbols = signWidth_ != 0 ? kSymbolsFull : kSymbolsHalf;
  // Counts set straight from options are kept inside the digit arrays here.
  const int intCount = std::clamp<int>(intCount_, 0, kMaxDigits);
  const int decCount = std::clamp<int>(decCount_, 0, kMaxDigits);
  for (std::size_t i = 0; i < items_.size() && items_[i] != kItemsEnd; ++i) {
    const std::uint16_t item = items_[i];
    if ((item & kNumberBits) != 0) {
      // A nonzero intStart_ is the index just past the last digit: 30 with a count of 4 starts at
      // 26. The clamp keeps the whole run inside the array.
      const int start = intStart_ != 0 ? std::clamp(intStart_ - intCount, 0, kMaxDigits - intCount) : 0;
      EmitDigits(intDigits_.data(), intCount, start);
      if (decCount >= 1) {
        Append(commaWidth_ == 0 ? u"." : u"．");
        // Decimal places bypass EmitDigits, so they get no fill, commas or units, and trailing
        // zeros are written.
        for (int p = 0; p < decCount; ++p) AppendDigitGlyph(decDigits_[static_cast<std::size_t>(p)]);
      }
    } else {
      const int symbol = (item >> 4) & 0xF;
      if (symbol >= 1 && symbol <= 8) Append(symbols[static_cast<std::size_t>(symbol - 1)]);
    }
    if (i < separators_.size() && separators_[i] != nullptr) Append(separators_[i]);
  }
}

void CNumeralFieldFormatter::SetValue(double number) {
  intDigits_.fill(0);
  decDigits_.fill(0);
  decCount_ = 0;
  negative_ = number < 0 ? -1 : 0;
  if (!std::isfinite(number)) number = 0;
  double whole = std::trunc(std::fabs(number));
  std::array<std::int16_t, kMaxDigits> reversed{};
  int n = 0;
  // The digits come out lowest first, and the body runs once even for 0, so there is always a
  // digit. 42.9 gives 2 then 4, which the last loop turns round to 4 2.
  do {
    reversed[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(std::fmod(whole, 10.0));
    whole = std::trunc(whole / 10.0);
  } while (whole >= 1.0 && n < kMaxDigits);
  intCount_ = static_cast<std::int16_t>(n);
  for (int i = 0; i < n; ++i) intDigits_[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(n - 1 - i)];
}

// The counts and the sign are not touched. While intStart_ is 0, Compose shows the first intCount_
// entries, so the integer digits must be aligned to that count.
void CNumeralFieldFormatter::SetDigits(const DigitArray& integerDigits, const DigitArray& decimalDigits) {
  // A value that is no digit would index past the glyph table.
  const auto digit = [](std::int16_t v) { return v >= 0 && v <= 9 ? v : std::int16_t{0}; };
  std::transform(integerDigits.begin(), integerDigits.end(), intDigits_.begin(), digit);
  std::transform(decimalDigits.begin(), decimalDigits.end(), decDigits_.begin(), digit);
}

// The returned reference is to the formatter's own text, which the next Format call replaces.
const std::u16string& CNumeralFieldFormatter::Format(const NumeralFormatOptions& options, std::u16string_view valueText) {
  ClearText();
  SetFormat(options);
  ParseValue(valueText);
  Compose();
  return text_;
}

// Composes again from the digits and settings already held, which is the way to show what SetValue
// or SetDigits stored.
const std::u16string& CNumeralFieldFormatter::Format() {
  ClearText();
  Compose();
  return text_;
}

}  // namespace mavo::ovmavo
