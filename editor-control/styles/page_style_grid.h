#pragma once
// The character grid of a page style record: the counts and pitches of its
// characters and lines and of its second and third column blocks, as the page
// setup and the page style objects answer them and the panes bound their
// scrolling by, with the record's fields under the names the page setup gives
// them. Lengths in hundredths of a millimetre.

#include <cstdint>

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;

namespace page_grid {

using R = DocumentPageStyleRecord;

// A length field that is not set.
inline constexpr std::int32_t kUnset = 0x7FFFFFFF;

// The derived grid values (counts as they are).
struct Grid {
  std::int32_t charCount = 0;
  std::int32_t lineCount = 0;
  std::int32_t charPitch = 0;
  std::int32_t linePitch = 0;
};
[[nodiscard]] Grid DeriveGrid(const R& r);
// Block 2 or 3: its pitch and its count; both 0 while unset.
void DeriveBlock(const R& r, int block, std::int32_t& pitch, std::int32_t& count);
[[nodiscard]] std::int32_t BlockPitch(const R& r, int block);
[[nodiscard]] std::int32_t BlockCount(const R& r, int block);

// The record's fields under the names the page setup gives them.
std::int32_t PaperWidth(const R& r);
std::int32_t PaperHeight(const R& r);
std::int32_t TopMargin(const R& r);
std::int32_t BottomMargin(const R& r);
std::int32_t LeftMargin(const R& r);
std::int32_t RightMargin(const R& r);
std::int32_t CenterMargin(const R& r);
bool Vertical(const R& r);
std::uint8_t DoubleLeaf(const R& r);
bool ColumnTypePitch(const R& r);
std::int32_t CharCountField(const R& r);
std::int32_t LineCountField(const R& r);
bool LineSpacingAbsolute(const R& r);
std::int32_t LineSpacing(const R& r);
bool CharSpacingAbsolute(const R& r);
std::int32_t CharSpacing(const R& r);
std::int32_t BlockGap(const R& r, int block);
std::int32_t BlockSpacing(const R& r, int block);
// The length along the lines and the depth across them.
std::int32_t LineLength(const R& r);
std::int32_t LineDepth(const R& r);
// A zero divisor (a broken record) answers 0 instead of failing.
std::int64_t Divide(std::int64_t a, std::int64_t b);
// An unset length reads 0.
std::int32_t Length(std::int32_t v);

}  // namespace page_grid

}  // namespace mavo::ovmavo
