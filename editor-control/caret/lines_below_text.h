#pragma once
// Where the line moves of the caret may go: the text's lines, and on the
// screens where lines past the text exist, the empty lines below it.

#include <cstdint>

namespace mavo::ovmavo {

class CaretView;
class CEditText;

// A text line, or an empty line below the text that is not missing, lies in
// the area that ends the text and has a box from the view. Makes the line
// current in text when it is not a text line.
[[nodiscard]] bool CaretMayStandOn(CEditText& text, CaretView* view, std::uint16_t part, std::int32_t line);

}  // namespace mavo::ovmavo
