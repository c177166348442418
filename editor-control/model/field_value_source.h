#pragma once
// What a field shows when a line is laid out with field values: the value
// a numeral (50), date (51) or time (52) field formats to now. The field
// accessors of the inline elements answer; the line composer asks.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CFieldValueSource {
 public:
  static constexpr std::size_t kMaxValueUnits = 64;

  virtual ~CFieldValueSource() = default;
  // The value of the field element of that kind at position, at most
  // kMaxValueUnits units; false when it cannot be formatted.
  [[nodiscard]] virtual bool FormatFieldValue(std::uint16_t kind, std::int32_t position, std::u16string& text) = 0;
};

}  // namespace mavo::ovmavo
