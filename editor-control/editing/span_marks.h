#pragma once
// What a removal may not cut, looked up column by column on the current line
// of an edit text: elements that may not be deleted or must be kept,
// elements reaching over the line's edge, carriage returns and covered
// columns. Shared by the fragment writer's checks and the cell fitter's
// deletions.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

namespace span_marks {
inline constexpr std::uint32_t kNoDelete = 0x1;       // element attribute 0x800
inline constexpr std::uint32_t kKept = 0x2;           // element attribute 0x400
inline constexpr std::uint32_t kCarriageReturn = 0x4;
inline constexpr std::uint32_t kCrossing = 0x8;       // element attribute 0x20 crossing the line
inline constexpr std::uint32_t kNoCorrection = 0x10;  // correction marks do not count
inline constexpr std::uint32_t kCovered = 0x20;
inline constexpr std::uint32_t kAll = 0x1000;         // no-delete, kept and crossing
}  // namespace span_marks

// An element of the correction marks (insertion or deletion) starts there.
[[nodiscard]] bool IsCorrectionMark(CEditText& text, std::int32_t elementStart);
// On the text's current line: 1 when a column from first to last holds
// what mask asks for, else 0.
[[nodiscard]] int SpanHasMarks(CEditText& text, std::int32_t first, std::int32_t last, std::uint32_t mask);
// On the line of start: true when the columns from start to end (end
// clipped to the line) hold no element mark of kAll. A start on no line is
// refused.
[[nodiscard]] bool IsSpanFreeOfMarks(CEditText& text, std::int32_t start, std::int32_t end);

}  // namespace mavo::ovmavo
