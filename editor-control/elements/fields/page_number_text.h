#pragma once
// The text a page-number field shows on a page: the document's page-number
// format with the page's number in place of each "?", or the plain number.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CDocumentModel;

namespace page_number {
// Display modes (payload unit 2 of a page-number field).
inline constexpr std::int16_t kDocumentFormat = 0;
inline constexpr std::int16_t kPlainNumber = 1;
inline constexpr std::int16_t kFormatOrKanji = 2;
inline constexpr std::int32_t kPayloadUnits = 3;
inline constexpr std::int32_t kModeUnit = 2;
// What a number of 0 or less shows.
inline constexpr std::u16string_view kNoNumber = u" ";
}  // namespace page_number

// The text of a number in a format: kanji digits followed by "頁" when kanji,
// else the format with every "?" replaced by the number's ASCII digits.
std::u16string ComposePageNumberText(std::u16string_view format, std::int32_t number, bool kanji);

// The page-number text of page index page in the model's document: 1 with
// the text, 0 when the document's page numbering cannot be read.
// pageStyleStart: the page style's start number is added, not the control's.
[[nodiscard]] int GetPageNumberText(CDocumentModel& model, std::int32_t page, std::u16string& text, std::int16_t mode,
                                    bool pageStyleStart);

}  // namespace mavo::ovmavo
