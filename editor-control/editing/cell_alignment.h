#pragma once
// The texts of the ruled cells in a block of rows and columns aligned to
// the left, centre or right with spaces: what a block range's paragraph
// alignment does to a table.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;
struct CEditLocation;

// For every line from end's line up to start's, the cells between the two
// locations' columns (the whole span on a line without cells) are aligned:
// 0 left, 1 centre, 2 right, another value only takes their blanks away.
// The changed lines are laid out again. highest: the highest line changed,
// -1 when none. 0 when a line cannot be prepared.
[[nodiscard]] int ApplyCellAlignment(CEditPublic& engine, int alignment, const CEditLocation& start,
                                     const CEditLocation& end, std::int32_t& highest);

}  // namespace mavo::ovmavo
