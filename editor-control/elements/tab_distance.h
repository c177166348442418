#pragma once
// How far a tab reaches: from a column of a laid-out line to the next tab
// stop of the line's paragraph, never past the end of the text body along
// the line; and the tabs of a span turned into that many spaces.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;

namespace tab_distance {

// The extent of the text body along a line of the text; 0 when the layout
// does not know the line's area.
[[nodiscard]] std::int32_t BodyExtent(CEditPublic& edit, CEditText& text, std::int32_t line);

// In hundredths of a millimetre; a stop nearer than 10 counts the one after
// it. False in a page decoration (whose text part is not reached here), or
// when the line or its paragraph cannot be read.
[[nodiscard]] bool ToNextStop(CEditPublic& edit, CEditText& text, std::int32_t line, std::int32_t column,
                              std::int32_t& distance);

// Each tab of [position, position + count) becomes as many spaces as the
// line's pitch goes into its distance, rounded; the lines are laid out
// again after each. growth gets the units added less the tabs taken out.
// False when a change failed (the tabs before it are spaces already).
[[nodiscard]] bool ExpandTabs(CEditPublic& edit, CEditText& text, std::int32_t position, std::int32_t count,
                              std::int32_t& growth);

}  // namespace tab_distance
}  // namespace mavo::ovmavo
