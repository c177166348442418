#pragma once
// The numeral, date and time field formatters as the document's sample
// members use them: a sample text and 0-based settings give the sample as the
// field would show it.

#include <array>
#include <cstdint>
#include <string>

#include "editor-control/model/field_result_formatter.h"

namespace mavo::ovmavo {

// Settings in the order of the members' arguments after the sample text.
using NumeralFieldSettings = std::array<std::int16_t, 10>;
using DateFieldSettings = std::array<std::int16_t, 8>;
using TimeFieldSettings = std::array<std::int16_t, 6>;

class CNumeralFieldFormatter {
 public:
  std::u16string Format(const std::u16string& sample, const NumeralFieldSettings& settings);
};

class CDateFieldFormatter {
 public:
  std::u16string Format(const std::u16string& sample, const DateFieldSettings& settings);
};

class CTimeFieldFormatter {
 public:
  std::u16string Format(const std::u16string& sample, const TimeFieldSettings& settings);
};

// The settings the last formatting of each kind was given.
const NumeralFieldSettings& LastNumeralSettingsForTests();
const DateFieldSettings& LastDateSettingsForTests();
const TimeFieldSettings& LastTimeSettingsForTests();

}  // namespace mavo::ovmavo
