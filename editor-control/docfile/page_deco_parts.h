#pragma once
// The parts of a page decoration's text: up to three (left, centre, right)
// apart by separator elements (leaders), as the header-and-footer setup
// reads and writes them.

#include <cstdint>
#include <string>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;

struct DecoTextParts {
  static constexpr int kMaxParts = 3;
  std::u16string parts[kMaxParts];
  int count = 0;            // parts found (1 with no separator)
  int separators = 0;
};

// A separator element at pos; the units inserted, 0 when it could not go in.
[[nodiscard]] std::int32_t InsertDecoSeparator(CTextStore& store, std::int32_t pos);
// The text up to its end unit split at its separators; a date, time or
// page-number field gives its full-width code, other elements add nothing.
// A fourth part and beyond join the third.
void SplitDecoText(CTextStore& store, DecoTextParts& out);
// Page-number codes (a half- or full-width percent sign and P in either case
// or width) in the text outside elements become page-number fields, each
// with its percent sign's attributes. The other field letters stay text:
// their fields' payloads belong to the field elements. Answers the fields
// made, -1 when one could not go in (those before it stay).
[[nodiscard]] std::int32_t ConvertDecoFieldCodes(CTextStore& store, CDocumentModel* model);

// The character attributes of decoration texts: one record, and the font of
// each character class (Japanese, kana, roman, numeric) or one for all.
struct DecoAttributes {
  CharAttr record;
  std::uint16_t fonts[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  bool sameFont = true;
  // Nothing but the defaults: texts go in with default records.
  [[nodiscard]] bool IsPlain() const { return record == kDefaultCharAttr && sameFont && fonts[0] == 0xFFFF; }
};
// The font class of a character: 0 for a control character or 0xFFFF, else
// the class its script gives it (1 kana, 2 roman, 3 numeric, 0 Japanese).
[[nodiscard]] int DecoCharClass(char16_t unit);
// Every character of the first count units (embedded tags passed over by
// their lengths) gets the record with its class's font; false when the store
// refuses a record.
[[nodiscard]] bool ApplyDecoAttributes(CTextStore& store, std::int32_t count, const DecoAttributes& attributes);

}  // namespace mavo::ovmavo
