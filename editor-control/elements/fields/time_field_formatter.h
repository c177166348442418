#pragma once
// Formats a time field's value, a time of day or a duration: the leading
// unit may have more than two positions and units are never carried.

#include "editor-control/elements/fields/field_formatter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

// The stored (0-based) options in record order.
struct TimeFormatOptions {
  std::int16_t format = 0;
  std::int16_t punctualMarkType = 0;
  std::int16_t punctualMarkSize = 0;
  std::int16_t numeralType = 0;
  std::int16_t numeralSize = 0;
  std::int16_t maxDigit = 2;
};

// The time and its composing loop.
class CTimeFormatBase : public CFieldFormatter {
 public:
  static constexpr std::int16_t kLeadNone = 0;
  static constexpr std::int16_t kLeadHours = 1;
  static constexpr std::int16_t kLeadMinutes = 2;
  static constexpr std::int16_t kLeadSeconds = 3;

  virtual void Compose();
  virtual void SetTime(std::int32_t hour, std::int32_t minute, std::int32_t second) = 0;

 protected:
  std::int16_t maxDigit_ = 2;
  std::int16_t leadingUnit_ = kLeadNone;
  std::int32_t hour_ = 0;
  std::int32_t minute_ = 0;
  std::int32_t second_ = 0;

 private:
  void ComposeUnit(std::int32_t value, std::int16_t unit, std::uint16_t negativeBit);
};

class CTimeFieldFormatter : public CTimeFormatBase {
 public:
  // Holds "000".
  CTimeFieldFormatter();

  void SetTime(std::int32_t hour, std::int32_t minute, std::int32_t second) override;
  virtual void SetFormat(const TimeFormatOptions& options);
  virtual void Reset();
  virtual void SetFormatValues(std::int16_t format, std::int16_t punctualMarkType, std::int16_t punctualMarkSize,
                               std::int16_t numeralType, std::int16_t numeralSize, std::int16_t maxDigit);
  // Empties the text first.
  virtual void SetFormatAfresh(const TimeFormatOptions& options);
  virtual const std::u16string& Format(const TimeFormatOptions& options, std::u16string_view valueText);
  virtual const std::u16string& Format();

  // Hour, then minute and second while text is left.
  void ParseValue(std::u16string_view valueText);

  std::int32_t Hour() const { return hour_; }
  std::int32_t Minute() const { return minute_; }
  std::int32_t Second() const { return second_; }
};

}  // namespace mavo::ovmavo
