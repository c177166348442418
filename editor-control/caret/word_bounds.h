#pragma once
// The caret engine's word rule: the word around a text position is the run
// of units of one class (letters and digits, hiragana, katakana, ideographs,
// spaces) on the position's line; any other unit is a word by itself.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

// [start, end) of the word that holds the position; false when the position
// lies on no line of the text's current part.
[[nodiscard]] bool FindWordBounds(CEditText& text, std::int32_t position, std::int32_t& start, std::int32_t& end);

}  // namespace mavo::ovmavo
