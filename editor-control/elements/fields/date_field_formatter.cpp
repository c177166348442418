/*
 * Turns a date into text by way of a short list of item codes, each naming the form of a year,
 * month or day. SetFormat picks the codes and the separators between them from the options,
 * ParseValue fills the date from three numbers, and Compose walks the codes and appends to the
 * text. The order matters: the text is cleared first, and the layout must be set before the value
 * is parsed, since it can decide which number is the month. A year or month out of range is noted
 * in the status bits and does not stop the composing.
 */
#include "editor-control/elements/fields/date_field_formatter.h"

#include <array>

namespace mavo::ovmavo {
namespace {

// Item codes: a year in the low four bits, a month in bits 4-7, a day in 8-11.
constexpr std::uint16_t kYearTwoDigits = 1;
constexpr std::uint16_t kYearFourDigits = 2;
constexpr std::uint16_t kYearShowaLetter = 3;
constexpr std::uint16_t kYearHeiseiLetter = 4;
constexpr std::uint16_t kYearShowaName = 5;
constexpr std::uint16_t kYearHeiseiName = 6;
constexpr std::uint16_t kMonthNumeric = 0x10;
constexpr std::uint16_t kMonthFullName = 0x20;
constexpr std::uint16_t kMonthShortName = 0x30;
constexpr std::uint16_t kMonthPeriodName = 0x40;
constexpr std::uint16_t kDayNumeric = 0x100;
constexpr std::uint16_t kDayOrdinal = 0x200;

// Pairs of a narrow and a wide form, so the index is the mark type times two plus one for wide:
// type 1 in the wide size gives 3, the wide full stop.
constexpr std::array<const char16_t*, 6> kSeparators{u"/", u"／", u".", u"．", u"-", u"－"};
constexpr std::int16_t kMarkersType = 3;

constexpr std::array<const char16_t*, 12> kFullNames{u"January", u"February", u"March",     u"April",
                                                     u"May",     u"June",     u"July",      u"August",
                                                     u"September", u"October", u"November", u"December"};
constexpr std::array<const char16_t*, 12> kShortNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                      u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr std::array<const char16_t*, 12> kPeriodNames{u"Jan.", u"Feb.", u"Mar.", u"Apr.", u"May.", u"Jun.",
                                                       u"Jul.", u"Aug.", u"Sep.", u"Oct.", u"Nov.", u"Dec."};
// 29 February is taken in every year.
constexpr std::array<int, 12> kMonthLengths{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kShowaBase = 1925;
constexpr int kHeiseiBase = 1988;
// The era after Heisei starts on 1 May 2019.
constexpr int kReiwaBase = 2018;
// Written as year, month and day digits in one number, the form ComposeYear builds to compare
// dates: 30 April 2019 gives 20190430 and stays below it.
constexpr int kReiwaFirstDate = 2019'05'01;

constexpr int kMaxYear = 9999;

bool IsEnglishLayout(std::int16_t format) { return format >= 4; }

}  // namespace

std::uint16_t CDateFormatBase::YearCode(std::int16_t yearType, std::int16_t waRekiType) {
  switch (yearType) {
    case 1: return kYearFourDigits;
    case 2: return waRekiType != 0 ? kYearHeiseiLetter : kYearShowaLetter;
    case 3: return waRekiType != 0 ? kYearHeiseiName : kYearShowaName;
    default: return kYearTwoDigits;
  }
}

// Each code sits in its own group of bits, and the separator of the same index follows its item. A
// null separator writes nothing, which is how a layout ends without a trailing mark.
void CDateFormatBase::Compose() {
  for (std::size_t i = 0; i < items_.size() && items_[i] != kItemsEnd; ++i) {
    const std::uint16_t item = items_[i];
    if ((item & 0xF) != 0) ComposeYear(item & 0xF);
    if ((item & 0xF0) != 0) ComposeMonth(item & 0xF0);
    if ((item & 0xF00) != 0) ComposeDay(item & 0xF00);
    if (i < separators_.size() && separators_[i] != nullptr) Append(separators_[i]);
  }
}

void CDateFormatBase::ComposeYear(std::uint16_t code) {
  if (year_ <= 0) {
    status_ |= kStatusBit0;
    year_ = 0;
  }
  if (code == kYearTwoDigits) return EmitNumber(year_ % 100, 2);
  if (code == kYearFourDigits) return EmitNumber(year_, 4);
  const bool heisei = code == kYearHeiseiLetter || code == kYearHeiseiName;
  const bool letter = code == kYearShowaLetter || code == kYearHeiseiLetter;
  // Heisei ended on 30 April 2019: a later date gets the era that followed.
  const bool reiwa = heisei && year_ * 10000 + month_ * 100 + day_ >= kReiwaFirstDate;
  if (reiwa) Append(letter ? (eraLetterWide_ != 0 ? u"Ｒ" : u"R") : u"令和");
  else if (heisei) Append(letter ? (eraLetterWide_ != 0 ? u"Ｈ" : u"H") : u"平成");
  else Append(letter ? (eraLetterWide_ != 0 ? u"Ｓ" : u"S") : u"昭和");
  // A year at or before the base has no era count and falls back to its last two digits: 1920 in
  // Showa style gives 20, while 1980 gives 55.
  const int base = reiwa ? kReiwaBase : (heisei ? kHeiseiBase : kShowaBase);
  year_ = static_cast<std::int16_t>(year_ > base ? year_ - base : year_ % 100);
  EmitNumber(year_, 2);
}

void CDateFormatBase::ComposeMonth(std::uint16_t code) {
  if (month_ < 1 || month_ > 12) {
    status_ |= kStatusBit4;
    if (code == kMonthNumeric) EmitNumber(0, 2);
    return;
  }
  const auto at = static_cast<std::size_t>(month_ - 1);
  switch (code) {
    case kMonthNumeric: return EmitNumber(month_, 2);
    case kMonthFullName: return Append(kFullNames[at]);
    case kMonthShortName: return Append(kShortNames[at]);
    case kMonthPeriodName: return Append(kPeriodNames[at]);
    default: return;
  }
}

void CDateFormatBase::ComposeDay(std::uint16_t code) {
  if (year_ < 1) status_ |= kStatusBit4;
  const int monthForTest = month_ >= 1 && month_ <= 12 ? month_ : 1;
  // The day is tested against the month's length, with January standing in for an invalid month.
  // 31 April becomes 0, and so does a negative day.
  const int day = day_ < 1 || day_ > kMonthLengths[static_cast<std::size_t>(monthForTest - 1)] ? 0 : day_;
  EmitNumber(day, 2);
  if (code != kDayOrdinal) return;
  // The teens come before the last-digit test, otherwise 11, 12 and 13 would end in st, nd and rd.
  if (day >= 10 && day <= 19) return Append(u"th");
  switch (day % 10) {
    case 1: return Append(u"st");
    case 2: return Append(u"nd");
    case 3: return Append(u"rd");
    default: return Append(u"th");
  }
}

// Leaves a composed default date in the text, from the initial 1, 1, 1. Calls to virtual methods
// made here stay in this class, even while a derived object is being built.
CDateFieldFormatter::CDateFieldFormatter() {
  ClearText();
  Reset();
  Compose();
}

void CDateFieldFormatter::SetDate(std::int16_t year, std::int16_t month, std::int16_t day) {
  year_ = year;
  month_ = month;
  day_ = day;
}

std::uint16_t CDateFieldFormatter::MonthCode(std::int16_t monthType) {
  if (monthType == 1) return kMonthShortName;
  if (monthType == 2) return kMonthPeriodName;
  return kMonthFullName;
}

void CDateFieldFormatter::Reset() {
  SetItems({kYearFourDigits, kMonthNumeric, kDayNumeric}, {});
  digitStyle_ = 0;
  useUnits_ = 0;
  digitWidth_ = 0;
  eraLetterWide_ = 0;
}

void CDateFieldFormatter::SetFormat(const DateFormatOptions& options) {
  DateFormatOptions o = options;
  // The English layouts replace the mark and numeral options with fixed ones, in a copy, because
  // options is constant and its own mark size is still read further down.
  if (IsEnglishLayout(o.format)) {
    o.punctualMarkSize = 0;
    o.punctualMarkType = 0;
    o.numeralSize = 0;
    o.numeralType = 2;
  }
  layout_ = o.format;
  const bool markers = o.punctualMarkType == kMarkersType;
  // A mark type the table does not have writes the first separator.
  const int markType = o.punctualMarkType >= 0 && o.punctualMarkType < kMarkersType ? o.punctualMarkType : 0;
  const char16_t* s = kSeparators[static_cast<std::size_t>(markType * 2 + (o.punctualMarkSize != 0 ? 1 : 0))];
  const std::uint16_t y = YearCode(o.yearType, o.waRekiType);
  const std::uint16_t m = MonthCode(o.monthType);
  const bool periodName = m == kMonthPeriodName;
  switch (o.format) {
    case 0: SetItems({y, kMonthNumeric, kDayNumeric}, {markers ? u"年" : s, markers ? u"月" : s, markers ? u"日" : nullptr}); break;
    case 1: SetItems({y, kMonthNumeric}, {markers ? u"年" : s, markers ? u"月" : nullptr}); break;
    case 2: SetItems({kMonthNumeric, kDayNumeric}, {markers ? u"月" : s, markers ? u"日" : nullptr}); break;
    case 3: SetItems({kMonthNumeric, kDayNumeric, y}, {markers ? u"月" : s, markers ? u"日" : s, markers ? u"年" : nullptr}); break;
    case 4: SetItems({m, kDayNumeric, kYearFourDigits}, {u" ", u","}); break;
    // A month name with a period already ends in a mark, so no comma follows: May. is set directly
    // before the year, where May gets a comma.
    case 5: SetItems({m, kYearFourDigits}, {periodName ? nullptr : u","}); break;
    case 6: SetItems({m, kDayNumeric}, {u" "}); break;
    case 7: SetItems({kDayOrdinal, m, kYearFourDigits}, {u" ", periodName ? nullptr : u","}); break;
    case 8: SetItems({kDayOrdinal, m}, {u" "}); break;
    default:
      // An unknown layout falls back to the plain one and skips the numeral settings below, but
      // layout_ keeps the number that was asked for.
      status_ |= kStatusBit0;
      return Reset();
  }
  ApplyDateTimeNumeralType(o.numeralType);
  digitWidth_ = o.numeralSize;
  eraLetterWide_ = options.punctualMarkSize;
}

void CDateFieldFormatter::SetFormatValues(std::int16_t format, std::int16_t yearType, std::int16_t waRekiType,
                                          std::int16_t monthType, std::int16_t punctualMarkType,
                                          std::int16_t punctualMarkSize, std::int16_t numeralType,
                                          std::int16_t numeralSize) {
  // The values fill DateFormatOptions by position, so this order must match the order of its
  // members.
  SetFormatAfresh({format, yearType, waRekiType, monthType, punctualMarkType, punctualMarkSize, numeralType, numeralSize});
}

void CDateFieldFormatter::SetFormatAfresh(const DateFormatOptions& options) {
  ClearText();
  SetFormat(options);
}

void CDateFieldFormatter::ParseValue(std::u16string_view text) {
  year_ = month_ = day_ = 0;
  std::array<std::int32_t, 3> n{};
  for (auto& v : n) {
    v = ParseNumber(text);
    SkipSpaces(text);
  }
  // Only the layouts without a year take month and day first: with layout 6, 5 1 2024 is read as 1
  // May 2024.
  const bool monthFirst = inputOrder_ == kLayoutOrder && (layout_ == 2 || layout_ == 6 || layout_ == 8);
  const std::int32_t year = monthFirst ? n[2] : n[0];
  const std::int32_t month = monthFirst ? n[0] : n[1];
  const std::int32_t day = monthFirst ? n[1] : n[2];
  // Ranges are tested at 32 bits before narrowing; 67560 would otherwise wrap to 2024. Day 31
  // passes for any month here, as ComposeDay checks the month's length.
  year_ = static_cast<std::int16_t>(year >= 0 && year <= kMaxYear ? year : 0);
  month_ = static_cast<std::int16_t>(month >= 1 && month <= 12 ? month : 0);
  day_ = static_cast<std::int16_t>(day >= 1 && day <= 31 ? day : 0);
}

const std::u16string& CDateFieldFormatter::Format(const DateFormatOptions& options, std::u16string_view valueText) {
  ClearText();
  SetFormat(options);
  ParseValue(valueText);
  Compose();
  return text_;
}

const std::u16string& CDateFieldFormatter::Format() {
  ClearText();
  Compose();
  return text_;
}

}  // namespace mavo::ovmavo
