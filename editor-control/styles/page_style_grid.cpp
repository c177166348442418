#include "editor-control/styles/page_style_grid.h"

#include "editor-control/attributes/page_style_record.h"

namespace mavo::ovmavo::page_grid {

namespace {

constexpr std::uint8_t kDoubleLeafSideBySide = 1;
constexpr std::uint8_t kDoubleLeafStacked = 2;

}  // namespace

std::int32_t PaperWidth(const R& r) { return r.PageWidth; }
std::int32_t PaperHeight(const R& r) { return r.PageHeight; }
std::int32_t TopMargin(const R& r) { return r.PageMargins[0]; }
std::int32_t BottomMargin(const R& r) { return r.PageMargins[1]; }
std::int32_t LeftMargin(const R& r) { return r.PageMargins[2]; }
std::int32_t RightMargin(const R& r) { return r.PageMargins[3]; }
std::int32_t CenterMargin(const R& r) { return r.PageMargins[4]; }
bool Vertical(const R& r) { return r.PageByte6 != 0; }
std::uint8_t DoubleLeaf(const R& r) { return r.PageByte3; }
bool ColumnTypePitch(const R& r) { return r.LineLengthKind == 1; }
std::int32_t CharCountField(const R& r) { return r.LineLength; }
std::int32_t LineCountField(const R& r) { return r.PageValue11; }
bool LineSpacingAbsolute(const R& r) { return r.ParaPairKind != 0; }
std::int32_t LineSpacing(const R& r) { return r.ParaPairValue; }
bool CharSpacingAbsolute(const R& r) { return r.CharSpaceKind != 0; }
std::int32_t CharSpacing(const R& r) { return r.CharSpace; }
std::int32_t BlockGap(const R& r, int block) { return block == 2 ? r.PageValue7 : r.PageValue8; }
std::int32_t BlockSpacing(const R& r, int block) { return block == 2 ? r.PageValue9 : r.PageValue10; }

// Along the lines.
std::int32_t LineLength(const R& r) {
  if (!Vertical(r)) {
    if (DoubleLeaf(r) == kDoubleLeafSideBySide) return (PaperWidth(r) - 2 * LeftMargin(r) - CenterMargin(r)) / 2;
    return PaperWidth(r) - LeftMargin(r) - RightMargin(r);
  }
  if (DoubleLeaf(r) == kDoubleLeafStacked) return (PaperHeight(r) - 2 * TopMargin(r) - CenterMargin(r)) / 2;
  return PaperHeight(r) - TopMargin(r) - BottomMargin(r);
}

// Across the lines.
std::int32_t LineDepth(const R& r) {
  if (!Vertical(r)) {
    if (DoubleLeaf(r) == kDoubleLeafStacked) return (PaperHeight(r) - 2 * TopMargin(r) - CenterMargin(r)) / 2;
    return PaperHeight(r) - TopMargin(r) - BottomMargin(r);
  }
  if (DoubleLeaf(r) == kDoubleLeafSideBySide) return (PaperWidth(r) - 2 * LeftMargin(r) - CenterMargin(r)) / 2;
  return PaperWidth(r) - LeftMargin(r) - RightMargin(r);
}

// A zero divisor (a broken record) answers 0 instead of failing.
std::int64_t Divide(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

std::int32_t Length(std::int32_t v) { return v == kUnset ? 0 : v; }

Grid DeriveGrid(const R& r) {
  const std::int64_t w = std::int64_t(r.CharHRatio) * r.CharSize;
  const std::int64_t v = std::int64_t(r.CharVRatio) * r.CharSize;
  const std::int64_t h = v / 100;
  const std::int64_t lc = LineLength(r);
  const std::int64_t ll = LineDepth(r);
  const std::int64_t cs = CharSpacing(r);
  const std::int64_t ls = LineSpacing(r);
  Grid g;
  if (ColumnTypePitch(r)) {
    g.charPitch =
        static_cast<std::int32_t>(CharSpacingAbsolute(r) ? w / 200 + cs : ((w / 100) * (cs + 1024) + 1024) / 2048);
    g.linePitch = static_cast<std::int32_t>(LineSpacingAbsolute(r) ? h + ls : (h * (ls + 1000) + 500) / 1000);
    const std::int64_t p = CharSpacingAbsolute(r) ? v / 200 + cs : ((v * (cs + 1024) + 100) / 200 + 512) / 1024;
    const std::int64_t q = LineSpacingAbsolute(r) ? h + ls : h * (ls + 1000) / 1000;
    g.charCount = static_cast<std::int32_t>(Divide(lc, p));
    g.lineCount = static_cast<std::int32_t>(Divide(ll, q));
    return g;
  }
  const std::int64_t chars = CharCountField(r);
  const std::int64_t lines = LineCountField(r);
  g.charCount = static_cast<std::int32_t>(chars);
  g.lineCount = static_cast<std::int32_t>(lines);
  g.linePitch = static_cast<std::int32_t>(lines == 1 ? ll : Divide(ll, lines));
  g.charPitch = static_cast<std::int32_t>(chars == 1 ? lc : w / 200 + Divide(lc - ((w / 100) * chars) / 2, chars));
  return g;
}

void DeriveBlock(const R& r, int block, std::int32_t& pitch, std::int32_t& count) {
  pitch = count = 0;
  const std::int32_t s = BlockSpacing(r, block);
  if (s == kUnset) return;
  const std::int64_t lb =
      Vertical(r) ? PaperHeight(r) - TopMargin(r) - BottomMargin(r) : PaperWidth(r) - LeftMargin(r) - RightMargin(r);
  const std::int64_t p = (std::int64_t(r.CharHRatio) * r.CharSize * (s + 1024) + 102400) / 204800;
  const std::int64_t gap = Length(BlockGap(r, block));
  pitch = static_cast<std::int32_t>(p);
  count = static_cast<std::int32_t>(block == 2 ? Divide((lb - gap) / 2, p) : Divide((lb - 2 * gap) / 3, p));
}

std::int32_t BlockPitch(const R& r, int block) {
  std::int32_t pitch = 0, count = 0;
  DeriveBlock(r, block, pitch, count);
  return pitch;
}

std::int32_t BlockCount(const R& r, int block) {
  std::int32_t pitch = 0, count = 0;
  DeriveBlock(r, block, pitch, count);
  return count;
}

}  // namespace mavo::ovmavo::page_grid
