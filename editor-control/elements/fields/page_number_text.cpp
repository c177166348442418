#include "editor-control/elements/fields/page_number_text.h"

#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/elements/fields/numeral_field_formatter.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

#include <algorithm>
#include <string>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kNumberPlace = u'?';
constexpr std::u16string_view kPageWord = u"頁";
constexpr std::int16_t kKanjiDigits = 2;

// The document's page-number format: the text of the page-number entry of
// the document page style. False when there is no such text.
bool ReadPageNumberFormat(CDocumentModel& model, std::u16string& format) {
  CStyleTable* styles = model.GetStyleTable();
  CTextStoreTable* stores = model.GetTextStoreTable();
  if (!styles || !stores) return false;
  // A new document's format is written when its page-number text is first asked for.
  static_cast<void>(styles->GetPageDecoStore(0, CStyleTable::kPageNumberEntry));  // the format's store is read below
  CTextStore* store = nullptr;
  const std::uint16_t number = styles->DocumentPageStyle().Decorations[CStyleTable::kPageNumberEntry].StoreNumber;
  if (!stores->GetStore(number, store) || !store) return false;
  const std::int32_t n = store->Count() - 1;  // without the end unit
  format.assign(static_cast<std::size_t>(std::max(n, 0)), u'\0');
  return n <= 0 || store->ReadUnits(0, n, format.data()) == n;
}

// Every page style takes its page number from the document page style's
// entry, so its numeral type is the one the page number shows.
bool UsesKanjiPageNumbers(const CStyleTable& styles) {
  constexpr std::uint8_t kKanjiNumerals = 1;
  return NumeralType(styles.DocumentPageStyle().Decorations[CStyleTable::kPageNumberEntry]) == kKanjiNumerals;
}

}  // namespace

std::u16string ComposePageNumberText(std::u16string_view format, std::int32_t number, bool kanji) {
  if (number <= 0) return std::u16string(page_number::kNoNumber);
  if (kanji) {
    CNumeralFieldFormatter digits;
    NumeralFormatOptions options;
    options.numeralType = kKanjiDigits;
    options.symbolSize = 1;
    digits.SetFormat(options);
    digits.SetValue(number);
    return digits.Format() + std::u16string(kPageWord);
  }
  const std::u16string ascii = [number] {
    std::u16string s;
    for (const char c : std::to_string(number)) s.push_back(static_cast<char16_t>(c));
    return s;
  }();
  std::u16string text;
  for (const char16_t c : format) {
    if (c == kNumberPlace) {
      text += ascii;
    } else {
      text.push_back(c);
    }
  }
  return text;
}

int GetPageNumberText(CDocumentModel& model, std::int32_t page, std::u16string& text, std::int16_t mode,
                      bool pageStyleStart) {
  const CStyleTable* styles = model.GetStyleTable();
  if (page < 0 || !styles) return 0;
  std::u16string format(1, kNumberPlace);
  if (mode != page_number::kPlainNumber && !ReadPageNumberFormat(model, format)) return 0;
  // Without a control that keeps a start of its own the page style's serves.
  std::int32_t start = styles->DocumentPageStyle().StartPageNumber;
  TextStoreOwner* control = model.GetControl();
  if (control && !control->PageNumberStart(pageStyleStart, start)) start = styles->DocumentPageStyle().StartPageNumber;
  text = ComposePageNumberText(format, ClampedAdd(page, start),
                               mode == page_number::kFormatOrKanji && UsesKanjiPageNumbers(*styles));
  return 1;
}

}  // namespace mavo::ovmavo
