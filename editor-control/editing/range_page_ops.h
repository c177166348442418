#pragma once
// Range operations over lines and corrections: whole-line spacing, and
// removing or making correction marks over a range. Free functions over a
// range they do not own.

#include <cstdint>

namespace mavo::ovmavo {

class CRangeUnit;
struct RangeLineSpacingRecord;
struct RangePrintRecord;
class CEditText;

namespace range_page_op {
inline constexpr std::int32_t kNothingToMark = 0x10101F6;
inline constexpr std::int32_t kAttachFailed = 0x1010001;
inline constexpr std::int32_t kSpacingFailed = 0x1010001;
inline constexpr std::int32_t kLineSpacingAttribute = 8;
inline constexpr std::int32_t kPrintNotInBody = 0x1010A30;
}  // namespace range_page_op


// The spacing that spreads lines first..last over totalX100: sums of the two
// line measures over the lines and the last line's height measure.
[[nodiscard]] std::int32_t WholeLineSpacingValue(std::int32_t totalX100, std::int64_t sumA, std::int64_t sumB,
                                                 std::int32_t lastHeight, std::int32_t first, std::int32_t last);
// Operation 177 up to the paragraph worker: the lines and the value, or the
// record's result 0x10110CC when the range lies in one line's paragraph.
// true with first, last and value when there is something to spread.
[[nodiscard]] bool PrepareWholeLineSpacing(CRangeUnit& range, RangeLineSpacingRecord& record, std::int32_t& first,
                                           std::int32_t& last, std::int32_t& value);
// Operation 177: the paragraph engine spreads the lines; 1 when it set them,
// else 0 with the reason in the record.
[[nodiscard]] int WholeLineSpacingOverRange(CRangeUnit& range, RangeLineSpacingRecord& record);
// A page break at the start of a line: the units inserted, 0 when the ruled
// line before took it as its end unit, -1 when none could be put.
[[nodiscard]] std::int32_t InsertPageBreakAtLine(CEditText& text, std::int32_t line);
// Operation 183: the range's pages are broken off onto papers of their own,
// printed, and the breaks taken back; the undo log is emptied. The print
// queue's result, with its error number in the record.
[[nodiscard]] int PrintOverRange(CRangeUnit& range, RangePrintRecord& record);
// Operation 203: rejects every correction mark in the range; 1, or 0 on a failure or without pieces.
[[nodiscard]] int CancelCorrectionOverRange(CRangeUnit& range);
// Operation 204: marks the text of each piece as deleted; 0 when one was, else an error number.
[[nodiscard]] std::int32_t CorrectionDeleteOverRange(CRangeUnit& range);

}  // namespace mavo::ovmavo
