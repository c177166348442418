#pragma once
// Formats a numeral field's value: digits right-aligned in IntegerDigit
// positions, DecimalDigit places, sign, commas, fill, kanji digits and units,
// and the currency symbols of the seven layouts.

#include "editor-control/elements/fields/field_formatter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

// The stored (0-based) options in record order.
struct NumeralFormatOptions {
  std::int16_t format = 0;
  std::int16_t numeralType = 0;
  std::int16_t commaInsertion = 0;
  std::int16_t commaPeriodSize = 0;
  std::int16_t symbolSize = 0;
  std::int16_t positiveSign = 0;
  std::int16_t nativeSign = 0;
  std::int16_t zeroSuppress = 0;
  std::int16_t integerDigit = 0;
  std::int16_t decimalDigit = 0;
};

// The digit arrays and their counts.
class CNumeralFormatBase : public CFieldFormatter {
 public:
  static constexpr int kMaxDigits = 30;
  using DigitArray = std::array<std::int16_t, kMaxDigits>;

 protected:
  DigitArray intDigits_{};
  DigitArray decDigits_{};
  std::int16_t intCount_ = 1;
  std::int16_t decCount_ = 0;
  std::int32_t intStart_ = 0;
};

class CNumeralFieldFormatter : public CNumeralFormatBase {
 public:
  // Holds "0".
  CNumeralFieldFormatter();

  virtual void SetFormat(const NumeralFormatOptions& options);
  virtual void Reset();
  virtual void Compose();
  // The integer part, truncated toward 0, in as many positions as it has.
  virtual void SetValue(double number);
  virtual void SetDigits(const DigitArray& integerDigits, const DigitArray& decimalDigits);
  virtual const std::u16string& Format(const NumeralFormatOptions& options, std::u16string_view valueText);
  virtual const std::u16string& Format();

  // Note the order: it is not the record's.
  void SetFormatValues(std::int16_t format, std::int16_t numeralType, std::int16_t symbolSize,
                       std::int16_t zeroSuppress, std::int16_t commaInsertion, std::int16_t commaPeriodSize,
                       std::int16_t positiveSign, std::int16_t nativeSign, std::int16_t integerDigit,
                       std::int16_t decimalDigit);
  // A sign, digits and optionally "." and decimal places.
  void ParseValue(std::u16string_view valueText);

  const DigitArray& IntegerDigits() const { return intDigits_; }
  const DigitArray& DecimalDigits() const { return decDigits_; }
  bool IsNegative() const { return negative_ < 0; }
};

}  // namespace mavo::ovmavo
