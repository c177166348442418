#pragma once
// Range operations over lines and corrections: whole-line spacing, and
// removing or making correction marks over a range. Free functions over a
// range they do not own.

#include <cstdint>

namespace mavo::ovmavo {

class CRangeUnit;

namespace range_page_op {
inline constexpr std::int32_t kNothingToMark = 0x10101F6;
inline constexpr std::int32_t kAttachFailed = 0x1010001;
inline constexpr std::int32_t kSpacingFailed = 0x1010001;
}  // namespace range_page_op

// IRange.WholeLineSpacing's record.
struct WholeLineSpacingRecord {
  std::int32_t totalX100 = 0;
  std::int32_t result = 0;
};

// The spacing that spreads lines first..last over totalX100: sums of the two
// line measures over the lines and the last line's height measure.
[[nodiscard]] std::int32_t WholeLineSpacingValue(std::int32_t totalX100, std::int64_t sumA, std::int64_t sumB,
                                                 std::int32_t lastHeight, std::int32_t first, std::int32_t last);
// Operation 177 up to the paragraph worker: the lines and the value, or the
// record's result 0x10110CC when the range lies in one line's paragraph.
// true with first, last and value when there is something to spread.
[[nodiscard]] bool PrepareWholeLineSpacing(CRangeUnit& range, WholeLineSpacingRecord& record, std::int32_t& first,
                                           std::int32_t& last, std::int32_t& value);
// Operation 203: rejects every correction mark in the range; 1, or 0 on a failure or without pieces.
[[nodiscard]] int CancelCorrectionOverRange(CRangeUnit& range);
// Operation 204: marks the text of each piece as deleted; 0 when one was, else an error number.
[[nodiscard]] std::int32_t CorrectionDeleteOverRange(CRangeUnit& range);

}  // namespace mavo::ovmavo
