#pragma once
// Formats a date field's value: western or era years, numeric months or
// English month names, ordinal days, nine layouts, separators or the kanji
// markers, in the digit styles of the shared emitter.

#include "editor-control/elements/fields/field_formatter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

// The stored (0-based) options in record order.
struct DateFormatOptions {
  std::int16_t format = 0;
  std::int16_t yearType = 0;
  std::int16_t waRekiType = 0;
  std::int16_t monthType = 0;
  std::int16_t punctualMarkType = 0;
  std::int16_t punctualMarkSize = 0;
  std::int16_t numeralType = 0;
  std::int16_t numeralSize = 0;
};

// The date and its composing loop.
class CDateFormatBase : public CFieldFormatter {
 public:
  CDateFormatBase() = default;

  virtual std::uint16_t YearCode(std::int16_t yearType, std::int16_t waRekiType);
  virtual void Compose();
  virtual void SetDate(std::int16_t year, std::int16_t month, std::int16_t day) = 0;

 protected:
  std::int16_t year_ = 1;
  std::int16_t month_ = 1;
  std::int16_t day_ = 1;
  std::int16_t eraLetterWide_ = 0;
  std::int16_t inputOrder_ = 1;
  std::int16_t layout_ = 0;

 private:
  void ComposeYear(std::uint16_t code);
  void ComposeMonth(std::uint16_t code);
  void ComposeDay(std::uint16_t code);
};

class CDateFieldFormatter : public CDateFormatBase {
 public:
  CDateFieldFormatter();

  void SetDate(std::int16_t year, std::int16_t month, std::int16_t day) override;
  virtual void SetFormat(const DateFormatOptions& options);
  virtual std::uint16_t MonthCode(std::int16_t monthType);
  virtual void Reset();
  virtual void SetFormatValues(std::int16_t format, std::int16_t yearType, std::int16_t waRekiType,
                               std::int16_t monthType, std::int16_t punctualMarkType, std::int16_t punctualMarkSize,
                               std::int16_t numeralType, std::int16_t numeralSize);
  // Empties the text first.
  virtual void SetFormatAfresh(const DateFormatOptions& options);
  virtual const std::u16string& Format(const DateFormatOptions& options, std::u16string_view valueText);
  virtual const std::u16string& Format();

  // Three numbers: year, month, day, or (in the layout order) month, day,
  // year for the layouts that do not lead with the year.
  void ParseValue(std::u16string_view valueText);
  static constexpr std::int16_t kLayoutOrder = 1;
  static constexpr std::int16_t kYearFirst = 2;
  void SetInputOrder(std::int16_t order) { inputOrder_ = order; }

  std::int16_t Year() const { return year_; }
  std::int16_t Month() const { return month_; }
  std::int16_t Day() const { return day_; }
};

}  // namespace mavo::ovmavo
