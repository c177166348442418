#pragma once
// What the element editing asks of the field formatters, which live with the
// inline elements above the model.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CDocumentModel;

// The result a numeral (50), date (51), time (52), page-number (53) or
// document-information (54) field shows now, from its payload. The text refreshes call it.
class CFieldResultFormatter {
 public:
  virtual ~CFieldResultFormatter() = default;
  // The length of the text, 0 for nothing to show, negative an error code.
  [[nodiscard]] virtual std::int32_t FormatField(std::uint16_t type, const std::u16string& payload, std::int32_t elementPos,
                                   std::u16string& text) = 0;
  // The text a page-number field with display mode (payload unit 2) shows
  // on page index page: 1 with the text (empty for an empty format), 0 for
  // nothing to show (the field keeps its text), negative an error code.
  // pageStyleStart: the page style's start number is added, not
  // the control's.
  [[nodiscard]] virtual std::int32_t FormatPageNumber(CDocumentModel& /*model*/, std::int32_t /*page*/,
                                                      std::int16_t /*mode*/, bool /*pageStyleStart*/,
                                                      std::u16string& /*text*/) {
    return 0;
  }
};

}  // namespace mavo::ovmavo
