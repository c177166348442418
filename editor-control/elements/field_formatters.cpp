/*
 * Keeps the settings of the latest numeral, date and time formatting and returns each sample text
 * unchanged; the kept settings are file-wide, so all instances of a formatter share them.
 */
#include "editor-control/elements/field_formatters.h"

namespace mavo::ovmavo {
namespace {

// Zero in all entries until the first formatting of the kind.
NumeralFieldSettings gNumeral{};
DateFieldSettings gDate{};
TimeFieldSettings gTime{};

}  // namespace

// The field styles are not applied yet: the sample shows as written.
std::u16string CNumeralFieldFormatter::Format(const std::u16string& sample, const NumeralFieldSettings& settings) {
  gNumeral = settings;
  return sample;
}

std::u16string CDateFieldFormatter::Format(const std::u16string& sample, const DateFieldSettings& settings) {
  gDate = settings;
  return sample;
}

std::u16string CTimeFieldFormatter::Format(const std::u16string& sample, const TimeFieldSettings& settings) {
  gTime = settings;
  return sample;
}

const NumeralFieldSettings& LastNumeralSettingsForTests() { return gNumeral; }
const DateFieldSettings& LastDateSettingsForTests() { return gDate; }
const TimeFieldSettings& LastTimeSettingsForTests() { return gTime; }

}  // namespace mavo::ovmavo
