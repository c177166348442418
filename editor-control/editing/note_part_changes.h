#pragma once
// Units put straight into the footnote store (a new note's text, a pasted
// note's) reach the footnote part's lines, when that part is laid out.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;

// count units now stand at position at of the footnote store (fewer when
// negative): the lines move
// and, with relayout, the part is laid out again from the line that took them.
// The line that took them, -1 when the part has no lines yet.
std::int32_t TakeNoteUnits(CEditPublic& engine, std::int32_t at, std::int32_t count, bool relayout);

// The lines of a part from the one holding position from to the one holding
// position to are laid out again, and the notes their marks anchor with them.
void RelayoutMarkedLines(CEditPublic& engine, std::uint16_t part, std::int32_t from, std::int32_t to);

}  // namespace mavo::ovmavo
