#pragma once
// The payloads of numeral (50), date (51) and time (52) fields: the display
// options packed into units 3 and 4, the input way in unit 0 and the stored
// value, with the value texts and results made from them.

#include "editor-control/elements/fields/date_field_formatter.h"
#include "editor-control/elements/fields/numeral_field_formatter.h"
#include "editor-control/elements/fields/time_field_formatter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo::value_field {

inline constexpr std::int32_t kNumeralUnits = 24;
inline constexpr std::int32_t kDateUnits = 16;
inline constexpr std::int32_t kTimeUnits = 25;
// The payload holds no more integer digits and decimal places than these.
inline constexpr std::int16_t kMaxIntegerDigits = 13;
inline constexpr std::int16_t kMaxDecimalDigits = 5;

// How a date or time field gets its value.
inline constexpr std::int16_t kTypedValue = 1;
inline constexpr std::int16_t kCurrentValue = 2;
inline constexpr std::int16_t kLastPrintValue = 3;

struct DateValue {
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
};
struct TimeValue {
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

// The payload length a kind needs; 0 for other kinds.
[[nodiscard]] std::int32_t PayloadUnits(std::uint16_t kind);

[[nodiscard]] bool IsMergeTarget(std::u16string_view payload);
// Unit 0 bits 1-2.
[[nodiscard]] std::int16_t InputWay(std::u16string_view payload);
void SetInputWay(std::u16string& payload, std::int16_t inputWay);

// Options in their stored form; IntegerDigit and DecimalDigit are kept to
// what the payload holds.
[[nodiscard]] NumeralFormatOptions ReadNumeralOptions(std::u16string_view payload);
void WriteNumeralOptions(std::u16string& payload, const NumeralFormatOptions& options);
[[nodiscard]] DateFormatOptions ReadDateOptions(std::u16string_view payload);
void WriteDateOptions(std::u16string& payload, const DateFormatOptions& options);
[[nodiscard]] TimeFormatOptions ReadTimeOptions(std::u16string_view payload);
void WriteTimeOptions(std::u16string& payload, const TimeFormatOptions& options);

// A numeral payload's value as text: "-", the integer digits without leading
// zeros, then "." and the decimal places when the field has any ("" for 0,
// ".5" for 0.5).
[[nodiscard]] std::u16string NumeralValueText(std::u16string_view payload);
// Parses a typed value with the field's digit counts into sign and digits.
void StoreNumeralValue(std::u16string& payload, std::u16string_view valueText);

[[nodiscard]] DateValue ReadDate(std::u16string_view payload);
void WriteDate(std::u16string& payload, const DateValue& value);
[[nodiscard]] TimeValue ReadTime(std::u16string_view payload);
void WriteTime(std::u16string& payload, const TimeValue& value);

// The stored numeral value formatted with the field's options.
[[nodiscard]] std::u16string FormatNumeral(std::u16string_view payload);
// A given value text formatted with the field's options: a date is read
// year, month, day whatever its layout, a time hour first.
[[nodiscard]] std::u16string FormatNumeralText(std::u16string_view payload, std::u16string_view valueText);
[[nodiscard]] std::u16string FormatDateText(std::u16string_view payload, std::u16string_view valueText);
[[nodiscard]] std::u16string FormatTimeText(std::u16string_view payload, std::u16string_view valueText);
// A date or time formatted with the payload's options; a date not typed in
// takes the current era, whatever its era choice says.
[[nodiscard]] std::u16string FormatDate(std::u16string_view payload, const DateValue& value);
[[nodiscard]] std::u16string FormatTime(std::u16string_view payload, const TimeValue& value);

}  // namespace mavo::ovmavo::value_field
