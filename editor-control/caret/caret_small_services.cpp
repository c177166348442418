// Small caret services the typing, style, ruled-line and display code call:
// quiet placements, the input phase, the focus notice, position changes
// after attribute edits, column and line tests, and the grid steps.

#include <algorithm>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/even_division.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {

namespace {
// Counts in IsAfterMarkColumn only together with an element id other than -1.
constexpr std::uint32_t kMarkedElementFlag = 0x4;

bool IsMarkKind(std::uint16_t type) { return type == 65 || type == 66 || type == 71; }
}  // namespace

// Splits 0 to width into max(width / step, 1) parts with bounds i * width / n, so the rounding is
// spread over the parts and the last one ends exactly at width. Width 100 and step 30 give the
// bounds 0, 33, 66, 100. For x = 66 the first estimate is part 1, and the upward loop moves it to
// part 2, which starts at 66.
int DivideEvenly(std::int32_t x, std::int32_t width, std::int32_t step, EvenDivision& out) {
  if (width <= 0 || step <= 0 || x < 0 || x >= width) return 0;
  const std::int64_t n = std::max<std::int64_t>(width / step, 1);
  // The product is taken in 64 bits and narrowed only after the division.
  const auto bound = [&](std::int64_t i) { return static_cast<std::int32_t>(i * width / n); };
  // x * n / width is the part's index or one past it, by the rounding of the bounds.
  std::int64_t i = std::min<std::int64_t>(static_cast<std::int64_t>(x) * n / width, n - 1);
  while (i > 0 && x < bound(i)) --i;
  while (i + 1 < n && x >= bound(i + 1)) ++i;
  out.start = bound(i);
  out.end = bound(i + 1);
  // The first part also reports 0 here, so a caller has to test index to know whether a previous
  // part exists.
  out.previousStart = i == 0 ? 0 : bound(i - 1);
  out.index = static_cast<std::int32_t>(i);
  // After the last part this lies beyond width: in the 100 by 30 case it is 133, which still gives
  // the following step a width.
  out.nextEnd = bound(i + 2);
  return 1;
}

// Kind 0 asks for the step before the one holding x, 1 for that step itself, 2 for the one after
// it. A negative split divides the whole width evenly. start and stepWidth are written only when
// the result is 1.
int CEditCaret::FindGridStep(std::int32_t x, std::int32_t width, std::int32_t step, int kind, std::int32_t& start,
                             std::int32_t& stepWidth, std::int32_t split) {
  if (width <= 0 || step <= 0 || kind < 0 || kind > 2) return 0;
  // From beyond the right edge only a move back has an answer, counted from the last unit; in the
  // same way, a negative x only allows a move forward from 0.
  if (x >= width) {
    if (kind != 0) return 0;
    x = width - 1;
  }
  if (x < 0) {
    if (kind != 2) return 0;
    x = 0;
  }
  if (split < 0) {
    EvenDivision d;
    if (!DivideEvenly(x, width, step, d)) return 0;
    if (kind == 0 && d.index == 0) return 0;
    const std::int32_t from = kind == 0 ? d.previousStart : kind == 1 ? d.start : d.end;
    const std::int32_t to = kind == 0 ? d.start : kind == 1 ? d.end : d.nextEnd;
    start = from;
    stepWidth = to - from;
    return 1;
  }
  // Before the split: its stretch less one step divided evenly, then that
  // last step whole; after it, the rest divided evenly.
  std::vector<std::int32_t> bounds{0};
  // Width 100, step 20 and split 50 leave 30 before the last whole step, giving the bounds 0, 30,
  // 50, 75, 100; x = 60 then falls in the step from 50 to 75.
  const std::int32_t before = std::max(split - step, 0);
  if (before > 0) {
    const std::int64_t n = std::max(before / step, 1);
    for (std::int64_t i = 1; i <= n; ++i) bounds.push_back(static_cast<std::int32_t>(i * before / n));
  }
  // A split of 0 would repeat the first bound and make a step of no width.
  if (split > bounds.back()) bounds.push_back(split);
  const std::int32_t after = width - split;
  if (after > 0) {
    const std::int64_t n = std::max(after / step, 1);
    for (std::int64_t i = 1; i <= n; ++i) bounds.push_back(split + static_cast<std::int32_t>(i * after / n));
  }
  const auto it = std::upper_bound(bounds.begin(), bounds.end(), x);
  // Finding a bound above x guarantees that bounds[i + 1] exists for the branches below.
  if (it == bounds.begin() || it == bounds.end()) return 0;
  const std::size_t i = static_cast<std::size_t>(it - bounds.begin()) - 1;
  if (kind == 0) {
    if (i == 0) return 0;
    start = bounds[i - 1];
    stepWidth = bounds[i] - bounds[i - 1];
  } else if (kind == 1) {
    start = bounds[i];
    stepWidth = bounds[i + 1] - bounds[i];
  } else {
    start = bounds[i + 1];
    // After the last step the next one is as wide.
    stepWidth = i + 2 < bounds.size() ? bounds[i + 2] - bounds[i + 1] : bounds[i + 1] - bounds[i];
  }
  return 1;
}

void CEditCaret::SetInputPhase(int mode, bool flag) {
  if (!view_) return;
  const PagePoint point = CaretPagePoint();
  constexpr std::int32_t half = kCaretBox / 2;
  scrollBox_ = {point.x - half, point.y - half, point.x + half, point.y + half};
  state_ |= kFlagRefreshPage;
  // The old mode is cleared first because or-ing 2 onto 1 would read as 3.
  state_ = (state_ & ~kPlacementModeBits) | ((static_cast<std::uint32_t>(mode) & 3u) << 22);
  SetStateBits(kInputPhaseFlag, flag);
}

// UpdateCaretPosition reads this flag to skip hiding and showing the caret. It is cleared, not
// restored, so a nested quiet call also ends the outer one's quiet state.
int CEditCaret::SetLocationQuiet(std::int32_t column, std::int32_t line) {
  state_ |= kQuietPlacement;
  const int placed = SetLocation(column, line, kPlaceAgain);
  state_ &= ~kQuietPlacement;
  return placed;
}

int CEditCaret::UpdateCaretPositionQuiet() { return SetLocationQuiet(location_.column, location_.line); }

void CEditCaret::OnFocusGained() {
  // A deferred display is caught up whether or not the host has the focus.
  if ((placement_ & kDisplayDeferred) != 0) {
    Redisplay();
  } else if (engine_ && engine_->Host().HasFocus()) {
    ShowCaret();
  }
}

void CEditCaret::FlagPositionChange(std::uint16_t part) {
  if ((placement_ & kPositionPending) == 0 && location_.PartNumber() == part && location_.position >= 0) {
    placement_ |= kPositionPending;
  }
}

// Tests the last unit the line's last cell covers. A cell at 100, 20 wide with spaceBefore -4,
// covers 104 to 119, so x = 119 gives 1 and x = 120 gives 0. A line without cells gives 0.
int CEditCaret::IsTextReachingX(std::int32_t line, std::int32_t x) {
  if (!text_ || !text_->SelectPart(location_.PartNumber())) return 0;
  const std::int32_t last = text_->Lines().LastColumnOfLine(line, false);
  const LayoutCell* cell = last < 0 ? nullptr : text_->Lines().GetCell(last, line);
  if (!cell) return 0;
  // A negative leading or trailing offset draws the cell narrower.
  const std::int32_t left = cell->x + std::max(-cell->spaceBefore, 0);
  const std::int32_t extent =
      std::max(cell->width + std::min(cell->spaceBefore, 0) + std::min(cell->spaceAfter, 0), 1);
  return static_cast<std::int64_t>(left) + extent - 1 >= x ? 1 : 0;
}

int CEditCaret::IsAfterMarkColumn(std::int32_t column) {
  if (!text_ || !text_->SelectPart(location_.PartNumber()) || text_->SetLine(location_.line) != location_.line) {
    return 0;
  }
  const std::int32_t units = text_->GetColumnUnitCount(column);
  if (units <= 0) return 0;
  // The column's last unit decides, as it is the one directly before a caret standing after the
  // column.
  const std::int32_t position = text_->GetColumnPosition(column, units - 1, false);
  CTextStoreAccess* access = text_->GetAccess();
  if (position < 0 || !access || !access->GetStore()) return 0;
  CTextElements elements(access->GetStore());
  if (!elements.IsElementAt(position)) return 0;
  if (IsMarkKind(elements.GetElementType(position))) return 1;
  return (text_->GetElementFlagsAt(position) & kMarkedElementFlag) != 0 && elements.ReadElementId(position) != -1
             ? 1
             : 0;
}

}  // namespace mavo::ovmavo
