// Vertical ranges, line heights from cells, draft positions and column
// conversions.

#include <algorithm>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_paragraph.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/paragraph_display.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
// Added to the part's scaled extent to give the pitch of draft lines that lie beyond the stored
// positions.
constexpr std::int32_t kDraftLineGap = 50;
// A glyph's own base line lies at 900/1024 of its height.
constexpr std::int64_t kBaseLineNum = 900;
constexpr std::int64_t kBaseLineDen = 1024;
}  // namespace

// The extended range differs only at the bottom, and only in columns or notes whose spacing extra
// exceeds the line's character size.
void CLineComposer::GetVerticalRange(const CLayoutLine& line, LineRange& range, LineRange& extended) const {
  range.top = line.top + line.SpaceBefore();
  range.bottom = range.top + line.height;
  extended = range;
  const std::int32_t more = line.GetSpacingExtra() - line.charSize;
  if (more > 0 && context_ && context_->IsColumnOrNote()) extended.bottom += more;
}

// Each cell is split at a reference level set by the line's alignment: g lies above it and d - g
// below. With alignment 0 and size 100, a cell of placement 1 and height 200 has (200 + 100) / 2 =
// 150 above and 50 below. endCell is exclusive. Results only raise the line's fields, so several
// ranges of one line add up, but old values must be reset before measuring afresh.
void CLineComposer::ComputeVerticalMetrics(CLayoutLine& line, std::int32_t firstCell, std::int32_t endCell) {
  const std::int32_t size = line.charSize;
  const int a = line.charAlignment;
  std::int32_t maxG = INT32_MIN, maxBelow = INT32_MIN, maxAligned = 0, maxF = INT32_MIN, maxFBelow = INT32_MIN;
  for (std::int32_t i = firstCell; i < endCell; ++i) {
    const LayoutCell* cell = box_->GetCell(i);
    if (!cell) break;
    const std::int32_t c = cell->height;
    // Flagged cells count at the line's character size for height and ascent; the draft figures
    // below still use their real height c.
    const std::int32_t d = (cell->flags & LayoutCell::kLineSizeHeight) ? size : c;
    const int v = cell->placement;
    std::int32_t f = 0, g = 0;
    bool aligned = false;
    if (a == 0) {
      if (v == 0) f = c, g = d, aligned = true;
      else if (v == 1) f = (c + size) / 2, g = (d + size) / 2;
      else f = g = size;
    } else if (a == 1) {
      if (v == 0) f = c - size / 2, g = d - size / 2;
      else if (v == 1) f = c / 2, g = d / 2, aligned = true;
      else f = g = size / 2;
    } else {
      if (v == 0) f = c - size, g = d - size;
      else if (v == 1) f = (c - size) / 2, g = (d - size) / 2;
      else f = g = 0, aligned = true;
    }
    // A positive shift lowers the cell, as in GetBaseLine, so it moves room from above the level
    // to below it. g stays unshifted: only the draft height and ascent react.
    f -= cell->baseShift;
    maxG = std::max(maxG, g);
    maxBelow = std::max(maxBelow, d - g);
    if (aligned) maxAligned = std::max(maxAligned, d);
    maxF = std::max(maxF, f);
    maxFBelow = std::max(maxFBelow, c - f);
  }
  // With no cell read, the maxima still hold INT32_MIN, and adding them would overflow; the line
  // stays as it was.
  if (maxG == INT32_MIN) return;
  // Above and below may come from different cells, so the sum can exceed the tallest one. With
  // alignment 0 and size 100, cells of height 200 at placements 0 and 2 give 200 + 100 = 300.
  line.height = std::max(line.height, maxG + maxBelow);
  line.ascent = std::max(line.ascent, maxG);
  line.alignedHeight = std::max(line.alignedHeight, maxAligned);
  line.draftHeight = std::max(line.draftHeight, maxF + maxFBelow);
  line.draftAscent = std::max(line.draftAscent, maxF);
}

// Relies on the ascent and aligned height from ComputeVerticalMetrics. The result is the level
// GetGlyphTop expects for the same placement, with the cell's shift already in it.
std::int32_t CLineComposer::GetBaseLine(const LayoutCell& cell, const CLayoutLine& line) const {
  const std::int32_t size = line.charSize;
  const std::int32_t b = line.top + line.SpaceBefore() + line.ascent;
  const int v = cell.placement;
  std::int32_t base = b;
  switch (line.charAlignment) {
    case 0:
      // Glyphs of different sizes share one base line here, set by the tallest aligned cell. For a
      // height of 1024 it lies 124 above b; GetGlyphTop then takes off 900 and reaches b - 1024.
      base = v == 0 ? b + static_cast<std::int32_t>(line.alignedHeight * kBaseLineNum / kBaseLineDen) -
                          line.alignedHeight
             : v == 1 ? b - size / 2
                      : b - size;
      break;
    case 1: base = v == 0 ? b + size / 2 : v == 1 ? b : b - size / 2; break;
    default: base = v == 0 ? b + size : v == 1 ? b + size / 2 : b; break;
  }
  return base + cell.baseShift;
}

std::int32_t CLineComposer::GetGlyphTop(const LayoutCell& cell, const CLayoutLine& line, std::int32_t baseLine) const {
  if (cell.placement == 0) {
    return line.charAlignment == 0 ? baseLine - static_cast<std::int32_t>(cell.height * kBaseLineNum / kBaseLineDen)
                                   : baseLine - cell.height;
  }
  if (cell.placement == 1) return baseLine - cell.height / 2;
  return baseLine;
}

// Widens the plain grid by p / c, measured from the first segment's left edge, so the line needs a
// segment. With x0 = 0, d = 200, c = 10 and p = 1, column 5 is at 1000 + 100 = 1100.
std::int32_t CLineComposer::ColumnToPosition(std::int32_t lineIndex, std::int32_t n) {
  const CLayoutLine* line = GetLine(lineIndex);
  if (!line) return 0;
  const std::int64_t x0 = line->segments.front().intervalLeft;
  const std::int64_t d = line->columnWidth;
  const std::int64_t c = line->ratioChar;
  const std::int64_t p = line->ratioSpace;
  const std::int64_t at = x0 + n * d;
  if (c <= 0) return static_cast<std::int32_t>(at);
  return static_cast<std::int32_t>(at + p * at / c - p * x0 / c);
}

std::int32_t CLineComposer::PositionToColumn(std::int32_t lineIndex, std::int32_t x) {
  const CLayoutLine* line = GetLine(lineIndex);
  if (!line || line->columnWidth <= 0) return 0;
  const std::int64_t x0 = line->segments.front().intervalLeft;
  const std::int64_t c = line->ratioChar;
  const std::int64_t p = line->ratioSpace;
  const std::int64_t sum = p + c;
  // Undoes ColumnToPosition's widening by taking off p / (p + c): 1100 with c = 10 and p = 1
  // becomes 1000 again.
  const std::int64_t narrowed = sum > 0 ? p * x0 / sum + x - x * p / sum : x;
  return static_cast<std::int32_t>((narrowed - x0) / line->columnWidth);
}

// The result counts half columns, two to each columnWidth, after the pitch widening is taken off.
double CLineComposer::GetColumnsOfWidth(std::int32_t lineIndex, std::int32_t width) {
  const CLayoutLine* line = GetLine(lineIndex);
  if (!line || line->columnWidth <= 0) return 0;
  const std::int64_t c = line->ratioChar;
  const std::int64_t p = line->ratioSpace;
  const std::int64_t b = c + p > 0 ? width - p * width / (c + p) : width;
  const std::int64_t d = line->columnWidth;
  // The added 1 keeps an exact half from falling short: with d = 100, b = 250 gives 4 + 1 + 0.01 =
  // 5.01.
  const std::int64_t e = 2 * (b % d) + 1;
  return 2.0 * static_cast<double>(b / d) + static_cast<double>(e / d) + static_cast<double>(e % d) / d;
}

std::int32_t CLineComposer::HalfColumnsToWidth(std::int32_t lineIndex, std::int32_t n) {
  const CLayoutLine* line = GetLine(lineIndex);
  if (!line) return 0;
  const std::int64_t d = line->columnWidth;
  const std::int64_t b = d * (n / 2) + d * (n % 2) / 2;
  return WidenByPitchRatio(static_cast<std::int32_t>(b), line->ratioChar, line->ratioSpace);
}

std::int32_t CLineComposer::GetCharPitchX2(std::int32_t lineIndex) {
  const CLayoutLine* line = GetLine(lineIndex);
  return line ? 2 * line->columnWidth : 0;
}

int CLineComposer::HasGapAbove(std::int32_t lineIndex) {
  const CLayoutLine* line = GetLine(lineIndex);
  const CLayoutLine* before = GetLine(lineIndex - 1);
  return line && before && line->top > before->GetLineFeed() ? 1 : 0;
}

std::int32_t CLineComposer::GetDraftPosition(std::int32_t lineIndex) {
  const std::int32_t reference = std::min(lastPlaced_ + 1, GetLastLineIndex());
  if (lineIndex <= reference) {
    const CLayoutLine* line = GetLine(std::max(lineIndex, 0));
    return line ? line->draftPosition : 0;
  }
  CTextPart* part = GetTextPart();
  const std::int32_t step = (part ? part->ScaleExtent() : 0) + kDraftLineGap;
  return GetLine(reference)->draftPosition + step * (lineIndex - reference);
}

std::int32_t CLineComposer::GetDraftPitch(std::int32_t lineIndex) {
  if (lineIndex >= 0 && lineIndex < GetLastLineIndex()) {
    return GetLine(lineIndex + 1)->draftPosition - GetLine(lineIndex)->draftPosition;
  }
  CTextPart* part = GetTextPart();
  return (part ? part->ScaleExtent() : 0) + kDraftLineGap;
}

// The inverse of GetDraftPosition; the result may lie past the last line. Before the reference it
// walks forward from the hint, and where lines share a position the last of them wins.
std::int32_t CLineComposer::FindLineAtDraftPosition(std::int32_t y, std::int32_t hint) {
  const std::int32_t reference = std::min(lastPlaced_ + 1, GetLastLineIndex());
  const std::int32_t referenceY = GetLine(reference)->draftPosition;
  if (y >= referenceY) {
    // Asking for the last line always yields the estimated pitch, the same step GetDraftPosition
    // extrapolates with.
    const std::int32_t pitch = GetDraftPitch(GetLastLineIndex());
    return reference + (pitch > 0 ? (y - referenceY) / pitch : 0);
  }
  std::int32_t line = std::max(0, hint >= reference ? reference - 1 : hint);
  // A hint below the position searches from the top.
  if (GetLine(line)->draftPosition > y) line = 0;
  while (line + 1 < reference && GetLine(line + 1)->draftPosition <= y) ++line;
  return line;
}

bool CLineComposer::IsDraftHiddenParagraph(std::int32_t start) {
  ParagraphDisplay* display = manager_ ? manager_->GetParagraphDisplay() : nullptr;
  CDocumentModel* model = manager_ ? manager_->GetDocumentModel() : nullptr;
  // The view's filters sort the main text's paragraphs only.
  if (!display || !model || !flow_ || flow_ != manager_->GetMainFlow() || start < 0) return false;
  // One answer is kept because all lines of a paragraph ask with the same start. A negative start
  // has already returned, so -1 can mark the store as empty.
  if (start == hiddenAskedFor_) return hiddenAnswer_;
  CTextStore* store = model->GetTextStore(TextId{TextId::kMain});
  if (!store) return false;
  const std::int32_t length = store->Count();
  CLayoutParagraph paragraph(start, FindParagraphEnd(start, length, *store, false) >= length - 1);
  CParagraphFilter ranks;
  if (ranks.Init(model) == 1) {
    const ParagraphRank rank = ranks.RankAt(start);
    if (rank.hasRecord && rank.rank > 0) paragraph.SetRankAttribute(static_cast<std::uint16_t>(rank.rank));
  }
  hiddenAskedFor_ = start;
  hiddenAnswer_ = !display->IsParagraphShown(paragraph);
  return hiddenAnswer_;
}

// Runs front to back, since each line passes its position on to the next. The first line's own
// position is kept as the base.
void CLineComposer::RecomputeDraftPositions() {
  const std::int32_t final = FinalEndUnit();
  const std::int32_t last = GetLastLineIndex();
  // Without the views' filters the flags stand as the lines were composed.
  const bool filtered = manager_ && manager_->GetParagraphDisplay();
  hiddenAskedFor_ = -1;
  std::int32_t start = 0;
  for (std::int32_t i = 0; i < last; ++i) {
    CLayoutLine* line = GetLine(i);
    if (line->flags & CLayoutLine::kParagraphStart) start = line->StartPosition();
    // The start is updated before this skip, so later lines of the same paragraph still ask with
    // the right one. The line after a stale one keeps its stored position, and the chain goes on
    // from there.
    if (line->flags & CLayoutLine::kStale) continue;
    // The line at the final end unit is never hidden, whatever the filters answer.
    if (line->StartPosition() != final && (filtered ? IsDraftHiddenParagraph(start) : line->Has(CLayoutLine::kDraftHidden))) {
      line->flags |= CLayoutLine::kDraftHidden;
    } else {
      line->flags &= ~CLayoutLine::kDraftHidden;
    }
    GetLine(i + 1)->draftPosition = line->GetNextDraftPosition();
  }
  // The kept answer does not notice a change of filters, so it is dropped before and after the
  // pass.
  hiddenAskedFor_ = -1;
}

}  // namespace mavo::ovmavo
