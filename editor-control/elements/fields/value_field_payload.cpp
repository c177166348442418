#include "editor-control/elements/fields/value_field_payload.h"

#include <algorithm>

namespace mavo::ovmavo::value_field {
namespace {

constexpr std::size_t kFlagsUnit = 0;
constexpr std::size_t kOptionsUnit = 3;
constexpr std::size_t kMoreOptionsUnit = 4;
constexpr char16_t kMergeTarget = 0x1;
constexpr int kInputWayShift = 1;
constexpr char16_t kInputWayMask = 0x3;

constexpr std::size_t kSignUnit = 5;
constexpr std::size_t kIntegerUnit = 6;
constexpr std::size_t kDecimalUnit = 19;

constexpr std::size_t kYearUnit = 5;
constexpr std::size_t kMonthUnit = 10;
constexpr std::size_t kDayUnit = 13;

constexpr std::size_t kHourUnit = 4;
constexpr std::size_t kMinuteUnit = 11;
constexpr std::size_t kSecondUnit = 18;

constexpr std::int16_t kWaRekiHeisei = 1;

// A bit field of a payload unit: `width` bits from `shift`.
struct Bits {
  int shift;
  int width;
  std::int16_t Get(char16_t unit) const {
    return static_cast<std::int16_t>((unit >> shift) & ((1u << width) - 1));
  }
  void Put(char16_t& unit, std::int16_t value) const {
    const auto mask = static_cast<char16_t>(((1u << width) - 1) << shift);
    unit = static_cast<char16_t>((unit & ~mask) | ((static_cast<unsigned>(value) << shift) & mask));
  }
};

char16_t At(std::u16string_view payload, std::size_t unit) { return unit < payload.size() ? payload[unit] : 0; }

// Options are written into a payload of the kind's length at least.
char16_t& Unit(std::u16string& payload, std::size_t unit) {
  if (payload.size() <= unit) payload.resize(unit + 1, 0);
  return payload[unit];
}

std::int32_t Read32(std::u16string_view payload, std::size_t unit) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(At(payload, unit)) |
                                   (static_cast<std::uint32_t>(At(payload, unit + 1)) << 16));
}

void Write32(std::u16string& payload, std::size_t unit, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  Unit(payload, unit) = static_cast<char16_t>(v & 0xFFFF);
  Unit(payload, unit + 1) = static_cast<char16_t>(v >> 16);
}

// Numeral unit 3 and 4.
constexpr Bits kNumFormat{0, 4}, kNumType{4, 3}, kNumSymbolSize{7, 1}, kNumZeroSuppress{8, 2}, kNumComma{10, 1},
    kNumCommaSize{11, 1}, kNumPositive{12, 1}, kNumNative{13, 2};
constexpr Bits kNumIntegerDigit{0, 4}, kNumDecimalDigit{4, 4};
// Date unit 3 and 4.
constexpr Bits kDateFormat{0, 4}, kDateYearType{4, 2}, kDateWaReki{6, 1}, kDateMonthType{7, 2}, kDateMarkType{9, 3},
    kDateMarkSize{12, 1}, kDateNumeralType{13, 3};
constexpr Bits kDateNumeralSize{0, 1};
// Time unit 3.
constexpr Bits kTimeFormat{0, 3}, kTimeMarkType{3, 3}, kTimeMarkSize{6, 1}, kTimeNumeralType{7, 3},
    kTimeNumeralSize{10, 1}, kTimeMaxDigit{12, 3};

}  // namespace

std::int32_t PayloadUnits(std::uint16_t kind) {
  switch (kind) {
    case 50: return kNumeralUnits;
    case 51: return kDateUnits;
    case 52: return kTimeUnits;
    default: return 0;
  }
}

bool IsMergeTarget(std::u16string_view payload) { return (At(payload, kFlagsUnit) & kMergeTarget) != 0; }

std::int16_t InputWay(std::u16string_view payload) {
  return static_cast<std::int16_t>((At(payload, kFlagsUnit) >> kInputWayShift) & kInputWayMask);
}

void SetInputWay(std::u16string& payload, std::int16_t inputWay) {
  Bits{kInputWayShift, 2}.Put(Unit(payload, kFlagsUnit), inputWay);
}

NumeralFormatOptions ReadNumeralOptions(std::u16string_view payload) {
  const char16_t u = At(payload, kOptionsUnit);
  const char16_t v = At(payload, kMoreOptionsUnit);
  NumeralFormatOptions o;
  o.format = kNumFormat.Get(u);
  o.numeralType = kNumType.Get(u);
  o.symbolSize = kNumSymbolSize.Get(u);
  o.zeroSuppress = kNumZeroSuppress.Get(u);
  o.commaInsertion = kNumComma.Get(u);
  o.commaPeriodSize = kNumCommaSize.Get(u);
  o.positiveSign = kNumPositive.Get(u);
  o.nativeSign = kNumNative.Get(u);
  // A damaged count would run past the payload's digits.
  o.integerDigit = std::min(kNumIntegerDigit.Get(v), kMaxIntegerDigits);
  o.decimalDigit = std::min(kNumDecimalDigit.Get(v), kMaxDecimalDigits);
  return o;
}

void WriteNumeralOptions(std::u16string& payload, const NumeralFormatOptions& o) {
  char16_t& u = Unit(payload, kOptionsUnit);
  kNumFormat.Put(u, o.format);
  kNumType.Put(u, o.numeralType);
  kNumSymbolSize.Put(u, o.symbolSize);
  kNumZeroSuppress.Put(u, o.zeroSuppress);
  kNumComma.Put(u, o.commaInsertion);
  kNumCommaSize.Put(u, o.commaPeriodSize);
  kNumPositive.Put(u, o.positiveSign);
  kNumNative.Put(u, o.nativeSign);
  char16_t& v = Unit(payload, kMoreOptionsUnit);
  kNumIntegerDigit.Put(v, std::clamp(o.integerDigit, std::int16_t{0}, kMaxIntegerDigits));
  kNumDecimalDigit.Put(v, std::clamp(o.decimalDigit, std::int16_t{0}, kMaxDecimalDigits));
}

DateFormatOptions ReadDateOptions(std::u16string_view payload) {
  const char16_t u = At(payload, kOptionsUnit);
  return {kDateFormat.Get(u),   kDateYearType.Get(u), kDateWaReki.Get(u),       kDateMonthType.Get(u),
          kDateMarkType.Get(u), kDateMarkSize.Get(u), kDateNumeralType.Get(u), kDateNumeralSize.Get(At(payload, kMoreOptionsUnit))};
}

void WriteDateOptions(std::u16string& payload, const DateFormatOptions& o) {
  char16_t& u = Unit(payload, kOptionsUnit);
  kDateFormat.Put(u, o.format);
  kDateYearType.Put(u, o.yearType);
  kDateWaReki.Put(u, o.waRekiType);
  kDateMonthType.Put(u, o.monthType);
  kDateMarkType.Put(u, o.punctualMarkType);
  kDateMarkSize.Put(u, o.punctualMarkSize);
  kDateNumeralType.Put(u, o.numeralType);
  kDateNumeralSize.Put(Unit(payload, kMoreOptionsUnit), o.numeralSize);
}

TimeFormatOptions ReadTimeOptions(std::u16string_view payload) {
  const char16_t u = At(payload, kOptionsUnit);
  return {kTimeFormat.Get(u),      kTimeMarkType.Get(u),    kTimeMarkSize.Get(u),
          kTimeNumeralType.Get(u), kTimeNumeralSize.Get(u), kTimeMaxDigit.Get(u)};
}

void WriteTimeOptions(std::u16string& payload, const TimeFormatOptions& o) {
  char16_t& u = Unit(payload, kOptionsUnit);
  kTimeFormat.Put(u, o.format);
  kTimeMarkType.Put(u, o.punctualMarkType);
  kTimeMarkSize.Put(u, o.punctualMarkSize);
  kTimeNumeralType.Put(u, o.numeralType);
  kTimeNumeralSize.Put(u, o.numeralSize);
  kTimeMaxDigit.Put(u, o.maxDigit);
}

std::u16string NumeralValueText(std::u16string_view payload) {
  const NumeralFormatOptions o = ReadNumeralOptions(payload);
  std::u16string text;
  if (static_cast<std::int16_t>(At(payload, kSignUnit)) < 0) text += u'-';
  bool leading = true;
  for (std::int16_t i = 0; i < o.integerDigit; ++i) {
    const char16_t d = At(payload, kIntegerUnit + static_cast<std::size_t>(i));
    if (leading && d == 0) continue;
    leading = false;
    text += static_cast<char16_t>(u'0' + std::min<char16_t>(d, 9));
  }
  if (o.decimalDigit == 0) return text;
  text += u'.';
  for (std::int16_t i = 0; i < o.decimalDigit; ++i) {
    text += static_cast<char16_t>(u'0' + std::min<char16_t>(At(payload, kDecimalUnit + static_cast<std::size_t>(i)), 9));
  }
  return text;
}

void StoreNumeralValue(std::u16string& payload, std::u16string_view valueText) {
  const NumeralFormatOptions o = ReadNumeralOptions(payload);
  CNumeralFieldFormatter f;
  f.SetFormat(o);
  f.ParseValue(valueText);
  Unit(payload, kSignUnit) = f.IsNegative() ? char16_t{0xFFFF} : char16_t{0};
  for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxIntegerDigits); ++i) {
    Unit(payload, kIntegerUnit + i) =
        i < static_cast<std::size_t>(o.integerDigit) ? static_cast<char16_t>(f.IntegerDigits()[i]) : char16_t{0};
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxDecimalDigits); ++i) {
    Unit(payload, kDecimalUnit + i) =
        i < static_cast<std::size_t>(o.decimalDigit) ? static_cast<char16_t>(f.DecimalDigits()[i]) : char16_t{0};
  }
}

DateValue ReadDate(std::u16string_view payload) {
  return {static_cast<std::int16_t>(At(payload, kYearUnit)), static_cast<std::int16_t>(At(payload, kMonthUnit)),
          static_cast<std::int16_t>(At(payload, kDayUnit))};
}

void WriteDate(std::u16string& payload, const DateValue& value) {
  Unit(payload, kYearUnit) = static_cast<char16_t>(value.year);
  Unit(payload, kMonthUnit) = static_cast<char16_t>(value.month);
  Unit(payload, kDayUnit) = static_cast<char16_t>(value.day);
}

TimeValue ReadTime(std::u16string_view payload) {
  return {Read32(payload, kHourUnit), Read32(payload, kMinuteUnit), Read32(payload, kSecondUnit)};
}

void WriteTime(std::u16string& payload, const TimeValue& value) {
  Write32(payload, kHourUnit, value.hour);
  Write32(payload, kMinuteUnit, value.minute);
  Write32(payload, kSecondUnit, value.second);
}

std::u16string FormatNumeral(std::u16string_view payload) { return FormatNumeralText(payload, NumeralValueText(payload)); }

std::u16string FormatNumeralText(std::u16string_view payload, std::u16string_view valueText) {
  CNumeralFieldFormatter f;
  return f.Format(ReadNumeralOptions(payload), valueText);
}

std::u16string FormatDateText(std::u16string_view payload, std::u16string_view valueText) {
  CDateFieldFormatter f;
  f.SetInputOrder(CDateFieldFormatter::kYearFirst);
  return f.Format(ReadDateOptions(payload), valueText);
}

std::u16string FormatTimeText(std::u16string_view payload, std::u16string_view valueText) {
  CTimeFieldFormatter f;
  return f.Format(ReadTimeOptions(payload), valueText);
}

std::u16string FormatDate(std::u16string_view payload, const DateValue& value) {
  DateFormatOptions o = ReadDateOptions(payload);
  if (InputWay(payload) != kTypedValue) o.waRekiType = kWaRekiHeisei;
  CDateFieldFormatter f;
  f.SetFormat(o);
  f.SetDate(value.year, value.month, value.day);
  return f.Format();
}

std::u16string FormatTime(std::u16string_view payload, const TimeValue& value) {
  CTimeFieldFormatter f;
  f.SetFormat(ReadTimeOptions(payload));
  f.SetTime(value.hour, value.minute, value.second);
  return f.Format();
}

}  // namespace mavo::ovmavo::value_field
