#pragma once
// Comments in the text: an inline element whose one-unit payload names a
// note of the document's note table, shown as one reference mark.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;
class CTextStore;
struct CEditLocation;

namespace comment_element {

inline constexpr std::uint16_t kKind = 25;
// Header and payload 13 units, the part with its mark 13.
inline constexpr std::int32_t kUnits = 26;

// At the caret's column, laid out again; while an abstract shows, the
// comment is part of it. True when the whole element went in.
[[nodiscard]] bool InsertAtCaret(CEditPublic& edit, const CEditLocation& at, std::int16_t note, bool abstractShown);

// The comment element standing at the caret's column, removed with its note
// and laid out again; the note's number, -1 when there was none.
[[nodiscard]] std::int32_t DeleteAtCaret(CEditPublic& edit, const CEditLocation& at);

// The comment element for note at a position of a text outside any edit
// (an import): its units, 0 with the text as it was.
[[nodiscard]] std::int32_t InsertIntoText(CTextStore& store, std::int32_t position, std::int16_t note);

// The note of the comment element at a text position of the caret's area; 1 when found.
[[nodiscard]] int NoteAt(CEditPublic& edit, const CEditLocation& at, std::int32_t position, std::int16_t& note);

}  // namespace comment_element
}  // namespace mavo::ovmavo
