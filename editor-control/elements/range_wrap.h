#pragma once
// What the kinds that wrap a range's text share: the check of a piece
// before its text becomes an element's first part, and the unwrapping that
// gives the text back.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;
class CRangeUnit;
class CTextStore;
struct CEditLocation;

namespace range_wrap {

inline constexpr std::int32_t kWrongUnit = 0x01010FD5;
inline constexpr std::int32_t kUnresolvedEnd = 0x01010FDE;
inline constexpr std::int32_t kBreakAtEnd = 0x01010FDC;
inline constexpr std::int32_t kNoText = 0x01011195;

// A piece's text: [start, end) on one line.
struct Span {
  std::int32_t start = -1;
  std::int32_t end = -1;
  std::int32_t line = -1;
};

// The piece [start, end) of a range of the unit as the text a new element
// of the kind would wrap: the range's unit is a character or a word, the
// piece lies on one line, a break that ends it stays outside, and (when
// nesting) the elements it holds or lies in allow the kind. The text's
// part and line become the piece's. 0, or the refusal.
[[nodiscard]] std::int32_t Prepare(CEditText& text, const CEditLocation& start, const CEditLocation& end, int unit,
                                   std::uint16_t kind, bool nesting, Span& span);

// The end of [start, end) as a wrap takes it: with pullBack, a range of more
// than 26 units that ends with an empty note (its 14-unit header and empty
// part, 26 units in all) ends before that note.
[[nodiscard]] std::int32_t GetWrapEnd(CTextStore& store, std::int32_t start, std::int32_t end, bool pullBack);
// The pane's choice to leave an empty note that ends a range out of a wrap:
// nothing holds it, so it is off.
[[nodiscard]] constexpr bool PanePullsBackEmptyNotes() { return false; }

// When the span starts on an element's header and ends inside its first
// part's text, the wrap takes only that text: start and length move in.
void IntoFirstPart(CEditText& text, std::int32_t& start, std::int32_t& length);

// Every element of the kind whose header lies in [from, end), and the one
// whose text holds from, unwrapped on the line: their first parts' text
// stays. The number unwrapped.
[[nodiscard]] int Unwrap(CEditText& text, std::uint16_t kind, std::int32_t from, std::int32_t end);

// The end of the piece's text on the line: the end's position, or the
// line's end when the end lies beyond the text or on another line.
[[nodiscard]] std::int32_t PieceEnd(CEditText& text, const CEditLocation& start, const CEditLocation& end);

// Unwraps the kind over every piece of the range, the last piece first. The
// first line that changed, or -1 when nothing was unwrapped.
[[nodiscard]] std::int32_t UnwrapInRange(CEditText& text, CRangeUnit& range, std::uint16_t kind);

}  // namespace range_wrap
}  // namespace mavo::ovmavo
