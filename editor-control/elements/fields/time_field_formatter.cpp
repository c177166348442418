#include "editor-control/elements/fields/time_field_formatter.h"

#include <array>

namespace mavo::ovmavo {
namespace {

// Item codes: an hour in the low four bits, a minute in bits 4-7, a second in 8-11.
constexpr std::uint16_t kHourItem = 0x1;
constexpr std::uint16_t kMinuteItem = 0x10;
constexpr std::uint16_t kSecondItem = 0x100;

constexpr std::array<const char16_t*, 6> kSeparators{u":", u"：", u".", u"．", u"-", u"－"};
constexpr std::int16_t kClockMarkers = 3;
constexpr std::int32_t kMaxValue = 999999;

}  // namespace

void CTimeFormatBase::Compose() {
  for (std::size_t i = 0; i < items_.size() && items_[i] != kItemsEnd; ++i) {
    const std::uint16_t item = items_[i];
    if ((item & 0xF) != 0) ComposeUnit(hour_, kLeadHours, kStatusBit0);
    if ((item & 0xF0) != 0) ComposeUnit(minute_, kLeadMinutes, kStatusBit4);
    if ((item & 0xF00) != 0) ComposeUnit(second_, kLeadSeconds, kStatusBit8);
    if (i < separators_.size() && separators_[i] != nullptr) Append(separators_[i]);
  }
}

void CTimeFormatBase::ComposeUnit(std::int32_t value, std::int16_t unit, std::uint16_t negativeBit) {
  if (value < 0) {
    status_ |= negativeBit;
    return EmitNumber(0, 2);
  }
  EmitNumber(value, leadingUnit_ == unit ? maxDigit_ : 2);
}

CTimeFieldFormatter::CTimeFieldFormatter() {
  ClearText();
  Reset();
  Compose();
}

void CTimeFieldFormatter::SetTime(std::int32_t hour, std::int32_t minute, std::int32_t second) {
  hour_ = hour;
  minute_ = minute;
  second_ = second;
}

void CTimeFieldFormatter::Reset() {
  SetItems({kHourItem, kMinuteItem, kSecondItem}, {});
  digitStyle_ = 0;
  useUnits_ = 0;
  digitWidth_ = 0;
  maxDigit_ = 2;
  leadingUnit_ = kLeadNone;
}

void CTimeFieldFormatter::SetFormat(const TimeFormatOptions& o) {
  const bool markers = o.punctualMarkType >= kClockMarkers;
  // A negative mark type writes the first separator rather than read before the table.
  const int markType = o.punctualMarkType >= 0 && !markers ? o.punctualMarkType : 0;
  const char16_t* s = kSeparators[static_cast<std::size_t>(markType * 2 + (o.punctualMarkSize != 0 ? 1 : 0))];
  const char16_t* hourMark = o.punctualMarkType == kClockMarkers ? u"時" : u"時間";
  switch (o.format) {
    case 0:
      SetItems({kHourItem, kMinuteItem, kSecondItem}, {markers ? hourMark : s, markers ? u"分" : s, markers ? u"秒" : nullptr});
      leadingUnit_ = kLeadHours;
      break;
    case 1:
      SetItems({kHourItem, kMinuteItem}, {markers ? hourMark : s, markers ? u"分" : nullptr});
      leadingUnit_ = kLeadHours;
      break;
    case 2:
      SetItems({kMinuteItem, kSecondItem}, {markers ? u"分" : s, markers ? u"秒" : nullptr});
      leadingUnit_ = kLeadMinutes;
      break;
    case 3:
      SetItems({kHourItem}, {markers ? hourMark : nullptr});
      leadingUnit_ = kLeadHours;
      break;
    case 4:
      SetItems({kMinuteItem}, {markers ? u"分" : nullptr});
      leadingUnit_ = kLeadMinutes;
      break;
    case 5:
      SetItems({kSecondItem}, {markers ? u"秒" : nullptr});
      leadingUnit_ = kLeadSeconds;
      break;
    default:
      status_ |= kStatusBit0;
      return Reset();
  }
  ApplyDateTimeNumeralType(o.numeralType);
  digitWidth_ = o.numeralSize;
  maxDigit_ = o.maxDigit;
}

void CTimeFieldFormatter::SetFormatValues(std::int16_t format, std::int16_t punctualMarkType,
                                          std::int16_t punctualMarkSize, std::int16_t numeralType,
                                          std::int16_t numeralSize, std::int16_t maxDigit) {
  SetFormatAfresh({format, punctualMarkType, punctualMarkSize, numeralType, numeralSize, maxDigit});
}

void CTimeFieldFormatter::SetFormatAfresh(const TimeFormatOptions& options) {
  ClearText();
  SetFormat(options);
}

void CTimeFieldFormatter::ParseValue(std::u16string_view text) {
  hour_ = minute_ = second_ = 0;
  const auto inRange = [](std::int32_t v) { return v >= 0 && v <= kMaxValue ? v : 0; };
  hour_ = inRange(ParseNumber(text));
  SkipSpaces(text);
  if (text.empty()) return;
  minute_ = inRange(ParseNumber(text));
  SkipSpaces(text);
  if (text.empty()) return;
  second_ = inRange(ParseNumber(text));
}

const std::u16string& CTimeFieldFormatter::Format(const TimeFormatOptions& options, std::u16string_view valueText) {
  ClearText();
  SetFormat(options);
  ParseValue(valueText);
  Compose();
  return text_;
}

const std::u16string& CTimeFieldFormatter::Format() {
  ClearText();
  Compose();
  return text_;
}

}  // namespace mavo::ovmavo
