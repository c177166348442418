#pragma once
// What a field shows when a line is laid out with field values: a given value
// (the merge item's text) as a numeral (50), date (51) or time (52) field
// formats it. The field accessors of the inline elements answer; the line
// composer asks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CTextElements;

class CFieldValueSource {
 public:
  static constexpr std::size_t kMaxValueUnits = 64;

  virtual ~CFieldValueSource() = default;
  // The value text formatted with the options of the field element of that
  // kind at position of the text the elements read, at most kMaxValueUnits
  // units; nothing is stored. False when it cannot be formatted.
  [[nodiscard]] virtual bool FormatFieldValue(std::uint16_t kind, std::int32_t position, const CTextElements& elements,
                                              std::u16string_view valueText, std::u16string& text) = 0;
};

}  // namespace mavo::ovmavo
