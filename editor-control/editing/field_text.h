#pragma once
// Emptying the text a field shows at a column: the field element stays and
// shows nothing until its text is set again.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

// IEdit.ClearField: the column of the line must end with a field. A character
// field's shown text is emptied here; the other kinds take the empty text
// as their value through their field accessor (a page number takes none: 0).
// Ends the current undo step first. 1 with the field's position.
[[nodiscard]] int ClearFieldText(CEditText& text, std::int32_t line, std::int32_t column, std::int32_t* outPosition);

}  // namespace mavo::ovmavo
