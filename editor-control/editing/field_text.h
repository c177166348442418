#pragma once
// The text a field shows, taken out, put back and handed to the field's
// accessor: clearing a field and editing it in place.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CEditText;

// IEdit.ClearField: the column of the line must end with a field. A character
// field's shown text is emptied here; the other kinds take the empty text
// as their value through their field accessor (a page number takes none: 0).
// Ends the current undo step first. 1 with the field's position.
[[nodiscard]] int ClearFieldText(CEditText& text, std::int32_t line, std::int32_t column, std::int32_t* outPosition);

// The field (kinds 49-54) whose element stands at the position of the text's
// part: its kind, 0 when none stands there.
[[nodiscard]] std::uint16_t FieldKindAt(CEditText& text, std::int32_t position);
// The text the field at the position shows; false when there is no field.
[[nodiscard]] bool ReadFieldShownText(CEditText& text, std::int32_t position, std::u16string& shown);
// The field's shown text becomes the given one as it is, relaid out; 1, or 0
// when the store refused.
[[nodiscard]] int PutFieldShownText(CEditText& text, std::int32_t position, std::u16string_view shown);
// A text handed to the field at the position: a character field shows it as
// it is; numerals, dates, times and document information take it as their
// value through their accessor; a page number and any other element take
// none (0).
[[nodiscard]] int ApplyFieldTextAt(CEditText& text, std::int32_t position, std::u16string_view value);

}  // namespace mavo::ovmavo
