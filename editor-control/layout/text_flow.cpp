/*
 * Answers questions about the composed lines of one text part and passes formatting work on to the
 * line composer it owns. The constructor makes the composer, InitFlow sets it up, and the
 * pagination context is handed to it through this class. A call either goes straight to the
 * composer or fetches a line record through GetLine and reads a field from it. With no composer,
 * the number and pointer getters fall back to a neutral value such as 0, -1 or null, and the
 * setters do nothing.
 */
#include "editor-control/layout/text_flow.h"

#include <algorithm>
#include <climits>
#include <new>

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/model/text_part.h"

namespace mavo::ovmavo {

CTextFlow::CTextFlow(CALayoutManager* manager) : manager_(manager) {
  // The nothrow form leaves composer_ null when memory runs out, so the constructor cannot report
  // the failure; InitFlow does, by returning 0.
  composer_.reset(new (std::nothrow) CLineComposer(manager, this));
}

// Defaulted here and not in the header, because deleting the composer needs its full type and the
// header only declares it.
CTextFlow::~CTextFlow() = default;

// Any size class other than large or medium gets type 2, the same as small lines.
int CTextFlow::InitFlow(int sizeClass) {
  if (!composer_) return 0;
  // Large flows grow their work line in the widest steps.
  const int type = sizeClass == kLargeLines ? 0 : sizeClass == kMediumLines ? 1 : 2;
  return composer_->Init(type);
}

// The composer is made only in the constructor, so after this call InitFlow returns 0 and GetLine
// returns null.
void CTextFlow::DestroyFlow() { composer_.reset(); }

void CTextFlow::SetPaginationContext(std::unique_ptr<CPaginationContext> context) {
  if (!composer_) return;
  // The items anchored in its lines are placed through the same context.
  CPaginationContext* anchors = context.get();
  // The raw pointer has to be taken before this move, which leaves context empty. Ownership goes
  // along with the move; the anchor placement gets just the plain pointer.
  composer_->SetPaginationContext(std::move(context));
  composer_->SetAnchorPlacement(anchors);
}

// Null stands for a missing line, and the record field getters below rely on that to choose their
// fallback.
CLayoutLine* CTextFlow::GetLine(std::int32_t line) const { return composer_ ? composer_->GetLine(line) : nullptr; }

std::int32_t CTextFlow::GetLastLineIndex() const { return composer_ ? composer_->GetLastLineIndex() : -1; }
bool CTextFlow::HoldsTextFrom(std::int32_t line) const { return composer_ && composer_->HoldsTextFrom(line); }

std::int32_t CTextFlow::GetLastPlacedLine() const { return composer_ ? composer_->GetLastPlacedLine() : -1; }

void CTextFlow::SetLastPlacedLine(std::int32_t line) {
  if (composer_) composer_->SetLastPlacedLine(line);
}

CLineBox* CTextFlow::GetLineBox() const { return composer_ ? composer_->GetLineBox() : nullptr; }

CLineBox* CTextFlow::GetSecondLineBox() const { return composer_ ? composer_->GetSecondLineBox() : nullptr; }

int CTextFlow::FormatFlowLines(std::int32_t from, std::int32_t to, std::int32_t& next) {
  // Set before the composer is tried, so that next is defined even when there is none and the
  // result is 0.
  next = from;
  return composer_ ? composer_->FormatLines(from, to, next) : 0;
}

// A count of 0 succeeds and touches nothing. When a record is missing, the lines already marked
// before it stay marked.
int CTextFlow::MarkLinesPlaced(std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    CLayoutLine* line = GetLine(i);
    if (!line) return 0;
    line->state = CLayoutLine::kPlaced;
  }
  return 1;
}

void CTextFlow::ShiftPositions(std::int32_t line, std::int32_t position, std::int32_t delta) {
  if (composer_) composer_->ShiftPositions(line, position, delta);
}

void CTextFlow::SetComposeFlag(int value) {
  if (composer_) composer_->SetBulkEdit(value != 0);
}

void CTextFlow::ResetComposeMark() {
  if (composer_) composer_->SetBulkEdit(false);
}

std::int32_t CTextFlow::FindLineOfPosition(std::int32_t start, std::int32_t position, bool backwards) const {
  const std::int32_t last = GetLastLineIndex();
  if (last < 0) return -1;
  std::int32_t i = start < 0 ? 0 : start > last - 1 ? last - 1 : start;
  // A line ends where the next one starts, so this reads line k + 1 as well and k must stay below
  // last. The last line thus only closes the one before it.
  const auto holds = [&](std::int32_t k) {
    return GetLine(k)->StartPosition() <= position && position < GetLine(k + 1)->StartPosition();
  };
  // The lines stand in text order: the last one starting at or before the
  // position holds it. A typed character must not cost a walk from line 0.
  std::int32_t low = 0, high = last + 1;  // the answer lies in [low - 1, high - 1]
  // With lines starting at 0, 40, 80 and 101 and position 85, mid 2 moves low to 3, then mid 3
  // moves high to 3, and found is 2. Equal starts also move low on, so the last of them is chosen.
  while (low < high) {
    const std::int32_t mid = low + (high - low) / 2;
    if (GetLine(mid)->StartPosition() <= position) low = mid + 1;
    else high = mid;
  }
  const std::int32_t found = low - 1;
  if (found >= 0 && found < last && holds(found)) {
    if (backwards ? found <= i : found >= i) return found;
    return -1;
  }
  // Not found so: the order is broken somewhere, and the walk decides.
  if (backwards) {
    for (; i >= 0; --i) {
      if (holds(i)) return i;
    }
    return -1;
  }
  for (; i < last; ++i) {
    if (holds(i)) return i;
  }
  return -1;
}

// Both outputs are copied from the window in either case; without a composer they are the values a
// new window holds.
void CTextFlow::FindParagraphRange(std::int32_t line, std::int32_t& firstLine, std::int32_t& lastPosition) const {
  ComposeWindow w;
  if (composer_) composer_->FindParagraphRange(line, w);
  firstLine = w.line;
  lastPosition = w.position;
}

void CTextFlow::FindParagraphRangeBefore(std::int32_t line, std::int32_t& firstLine,
                                         std::int32_t& lastPosition) const {
  ComposeWindow w;
  if (composer_) composer_->FindParagraphRangeBefore(line, w);
  firstLine = w.line;
  lastPosition = w.position;
}

CTextPart* CTextFlow::GetAreaTextPart() const { return composer_ ? composer_->GetTextPart() : nullptr; }

int CTextFlow::IsLineStale(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  // Only lines restored from the saved marks carry the flag, and only the main flow has them.
  return l && (l->flags & CLayoutLine::kStale) ? 1 : 0;
}

int CTextFlow::IsContinuationLine(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  return l && (l->flags & CLayoutLine::kContinuation) ? 1 : 0;
}

int CTextFlow::IsCommentLine(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  return l && (l->flags & CLayoutLine::kComment) ? 1 : 0;
}

int CTextFlow::IsDraftJoined(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  return l && (l->flags & CLayoutLine::kDraftHidden) ? 1 : 0;
}

std::int32_t CTextFlow::GetSpaceBefore(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  return l ? l->SpaceBefore() : 0;
}

std::int32_t CTextFlow::GetSpaceAfter(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  return l ? l->SpaceAfter() : 0;
}

// A missing line gets the text part's scaled character size as its height, and 0 only when there
// is no text part either.
std::int32_t CTextFlow::GetLineHeight(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  if (l) return l->height;
  CTextPart* part = GetAreaTextPart();
  return part ? part->GetVertScaledCharSize() : 0;
}

std::int32_t CTextFlow::GetSpacingMode(std::int32_t line, std::int32_t& value) const {
  const CLayoutLine* l = GetLine(line);
  value = l ? l->SpacingValue() : 0;
  // 255 marks a missing line, with value set to 0, since a mode of 0 could belong to a real line.
  return l ? l->SpacingMode() : 255;
}

std::int32_t CTextFlow::GetColumnWidth(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  if (l) return l->columnWidth;
  CTextPart* part = GetAreaTextPart();
  return part ? part->GetCharPitch() : 0;
}

std::int32_t CTextFlow::GetLineStyleValue(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  // The empty test must come before front and back are taken below, which need at least one
  // segment.
  if (!l || l->segments.empty() || l->columnWidth <= 0) return 0;
  // The line's span from its first free interval to the end of its last,
  // in columns of its grid: a column is a character as the grid's pitch
  // widens it, wider than the character on a page of fewer characters.
  const CLineSegment& first = l->segments.front();
  const CLineSegment& last = l->segments.back();
  // A negative IntervalSpan means the span is worked out from the segments: a last interval at
  // 9000, 3000 wide, and a first at 1000 give 11000. The sum is done in 64 bits so that it cannot
  // overflow.
  const std::int64_t span = l->IntervalSpan() >= 0 ? std::int64_t{l->IntervalSpan()}
                                                 : std::int64_t{last.intervalLeft} + last.intervalWidth - first.intervalLeft;
  // The lower limit of 1 keeps the division below from dividing by zero.
  const std::int32_t column =
      std::max(CLineComposer::WidenByPitchRatio(l->columnWidth, l->ratioChar, l->ratioSpace), 1);
  // Part columns are dropped, so a span of 24700 over a column of 616 gives 40. A negative span
  // becomes 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(span / column, 0, INT32_MAX));
}

// Takes over GetColumnWidth's fallback, so a missing line gives twice the text part's character
// pitch.
std::int32_t CTextFlow::GetCharPitchX2(std::int32_t line) const { return 2 * GetColumnWidth(line); }

std::int32_t CTextFlow::GetLineKeisenCellCount(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  return l ? static_cast<std::int32_t>(l->keisenCells.size()) : 0;
}

std::int32_t CTextFlow::GetLineKeisenCellStart(std::int32_t line, std::int32_t cell) const {
  const CLayoutLine* l = GetLine(line);
  // The sign is tested before the cast, which would turn a negative cell into a huge index.
  if (!l || cell < 0 || cell >= static_cast<std::int32_t>(l->keisenCells.size())) return -1;
  return l->keisenCells[static_cast<std::size_t>(cell)].textStart;
}

std::int32_t CTextFlow::GetLineKeisenCellEnd(std::int32_t line, std::int32_t cell) const {
  const CLayoutLine* l = GetLine(line);
  if (!l || cell < 0 || cell >= static_cast<std::int32_t>(l->keisenCells.size())) return -1;
  return l->keisenCells[static_cast<std::size_t>(cell)].textEnd;
}

std::uint16_t CTextFlow::GetPageControlValue(std::int32_t line) const {
  const CLayoutLine* l = GetLine(line);
  // The subtype is read only when the line carries the page control flag; otherwise kNone16 is
  // returned, so callers need not test the flag themselves.
  return l && (l->flags & CLayoutLine::kPageControl) ? l->PageControlSubtype() : CLayoutLine::kNone16;
}

int CTextFlow::HasGapBefore(std::int32_t line) const { return composer_ ? composer_->HasGapAbove(line) : 0; }

// Without a composer the result is 0, which a caller cannot tell from a real position 0.
std::int32_t CTextFlow::ColumnToPosition(std::int32_t line, std::int32_t column) const {
  return composer_ ? composer_->ColumnToPosition(line, column) : 0;
}

std::int32_t CTextFlow::PositionToColumn(std::int32_t line, std::int32_t x) const {
  return composer_ ? composer_->PositionToColumn(line, x) : 0;
}

double CTextFlow::GetColumnsOfWidth(std::int32_t line, std::int32_t width) const {
  return composer_ ? composer_->GetColumnsOfWidth(line, width) : 0;
}

std::int32_t CTextFlow::HalfColumnsToWidth(std::int32_t line, std::int32_t halfColumns) const {
  return composer_ ? composer_->HalfColumnsToWidth(line, halfColumns) : 0;
}

std::int32_t CTextFlow::GetDraftPosition(std::int32_t line) const {
  return composer_ ? composer_->GetDraftPosition(line) : 0;
}

std::int32_t CTextFlow::GetDraftAdvance(std::int32_t line) const {
  return composer_ ? composer_->GetDraftPitch(line) : 0;
}

// GetDraftPosition does not make this call itself, so it is up to the caller to run it when the
// set of hidden lines changes.
void CTextFlow::RecomputeDraftPositions() {
  if (composer_) composer_->RecomputeDraftPositions();
}

}  // namespace mavo::ovmavo
