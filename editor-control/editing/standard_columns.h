#pragma once
// A line's text measured in standard columns, half-width character cells:
// a full-width character counts two, a tab runs to the next tab step, a
// field showing its result counts the result's units.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;
struct DocumentPageStyleRecord;

// The tab step in standard columns: the page style's tab width, counted in
// characters, or in page units when the style gives it so, then divided by
// the line's character pitch. 8 without a style.
[[nodiscard]] std::int32_t StandardTabStep(const DocumentPageStyleRecord* style, std::int32_t charPitch);
// The width of the line before a column (the whole line past its last cell);
// -1 for a negative column or a line that cannot be set.
[[nodiscard]] std::int32_t ColumnToStandardColumn(CEditText& text, std::int32_t column, std::int32_t line,
                                                  std::int32_t tabStep);
// The first column whose width would reach beyond the standard column (the
// cell count when none does); -1 as above.
[[nodiscard]] std::int32_t StandardColumnToColumn(CEditText& text, std::int32_t standard, std::int32_t line,
                                                  std::int32_t tabStep);

}  // namespace mavo::ovmavo
