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
namespace oldformat {
enum class FieldLetter : std::uint8_t;
}

// Makes the fields that codes in a decoration text stand for; the control's
// side brings them, as their accessors lie beside this room.
class DecoFieldMaker {
 public:
  virtual ~DecoFieldMaker() = default;
  // The field of the letter at pos, its shown text with record; the units
  // inserted, 0 when it could not go in.
  [[nodiscard]] virtual std::int32_t MakeField(CTextStore& store, std::int32_t pos, oldformat::FieldLetter letter,
                                               const CharAttr& record) = 0;
};

struct DecoTextParts {
  static constexpr int kMaxParts = 3;
  std::u16string parts[kMaxParts];
  int count = 0;            // parts found (1 with no separator)
  int separators = 0;
};

// A separator element at pos; the units inserted, 0 when it could not go in.
[[nodiscard]] std::int32_t InsertDecoSeparator(CTextStore& store, std::int32_t pos);
// The text up to its end unit split at its separators; a date, time,
// page-number, file-name or heading field gives its full-width code, other
// elements add nothing.
// A fourth part and beyond join the third.
void SplitDecoText(CTextStore& store, DecoTextParts& out);
// Field codes (a half- or full-width percent sign and D, T, P, F or M in
// either case or width) in the text outside elements become fields, each
// with its percent sign's attributes, through maker (without one page
// numbers are made here and the others stay text). Answers the fields made, -1 when one
// could not go in (those after it in the text stay made).
[[nodiscard]] std::int32_t ConvertDecoFieldCodes(CTextStore& store, CDocumentModel* model,
                                                 DecoFieldMaker* maker = nullptr);

// The character attributes of decoration texts: one record, and the font of
// each character class (Japanese, kana, roman, numeric) or one for all.
struct DecoAttributes {
  CharAttr record;
  std::uint16_t fonts[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  bool sameFont = true;
  // Half-width brackets take the Japanese font, as the page setup asks.
  bool halfBrackets = false;
  // Nothing but the defaults: texts go in with default records.
  [[nodiscard]] bool IsPlain() const { return record == kDefaultCharAttr && sameFont && fonts[0] == 0xFFFF; }
};
// The font class of a character: 0 for a control character or 0xFFFF, else
// the class its script gives it (1 kana, 2 roman, 3 numeric, 0 Japanese);
// with halfBrackets the half-width brackets are not roman.
[[nodiscard]] int DecoCharClass(char16_t unit, bool halfBrackets = false);
// Every character of the first count units (embedded tags passed over by
// their lengths) gets the record with its class's font; false when the store
// refuses a record.
[[nodiscard]] bool ApplyDecoAttributes(CTextStore& store, std::int32_t count, const DecoAttributes& attributes);

}  // namespace mavo::ovmavo
