// How a page point becomes a caret location: whether the caret may go
// there, the line under the point, and the column or grid half-cell under it.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

// Bit of state_ that stops MoveToPoint from hiding and showing the caret around a move.
constexpr std::uint32_t kDisplayFrozen = 0x800;
// In this caret mode PlaceText takes the cell that holds the point instead of the nearer boundary.
constexpr int kBlockCaretMode = 7;
constexpr int kGridEditMode = 2;

// Grid columns of characters are odd, the boundaries between them even.
std::int32_t MakeOdd(std::int32_t grid) { return (grid & 1) ? grid : grid + 1; }

}  // namespace

// Attaches text_ and the caret to an area of a page. The checks and a trial attach on a probe come
// before text_, area_ and location_ change, so a refusal there leaves them alone. An empty area
// sets the page only, and an object caret under kFrameTracking gets 1 with its location unchanged.
int CEditCaret::JumpToLocation(const AreaRef& area, std::int32_t page) {
  if (page < 0) {
    SetStatus(kStatusNoPage);
    return 0;
  }
  if (!engine_ || !text_) return 0;
  if (page != location_.page && view_ && page >= view_->GetPageCount()) {
    SetStatus(kStatusRefused);
    return 0;
  }
  placement_ |= kPendingLocationChange;
  // The destructor lowers the flag on every way out, early returns and exceptions included.
  struct Lower {
    std::uint32_t& word;
    ~Lower() { word &= ~kPendingLocationChange; }
  } lower{placement_};
  if (caretKind_ == kObjectCaret && (pointLock_ & kFrameTracking)) return 1;
  if (area.IsEmpty()) {
    location_.page = page;
    return 1;
  }
  // kNoStage1 bars areas of kind 3 and kExcluded; either kNoStage2 or kNoStage3 alone is enough to
  // bar frame text.
  const bool kindAllowed = !((constraint_ & kNoStage1) && (area.kind == 3 || area.kind == AreaRef::kExcluded)) &&
                           !((constraint_ & (kNoStage3 | kNoStage2)) && area.kind == AreaRef::kFrameText);
  LayoutAreaFacts facts;
  const bool exists = text_->Parts().GetAreaFacts(area, page, facts);
  const bool permitted = caretKind_ == kObjectCaret || engine_->AreaAccess().MayPlaceCaret(caretMode_, area);
  if (!kindAllowed || !exists || !permitted) {
    SetStatus(kStatusRefused);
    return 0;
  }
  CEditText probe(engine_);
  if (!probe.AttachToArea(area, page)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  const std::uint16_t part = probe.GetPartNumber();
  // The area's part is known only once the probe is attached, so this test cannot come earlier.
  if (part != location_.PartNumber() && (HasRange() || IsKeisenEditActive())) {
    SetStatus(kStatusMoveRefused);
    return 0;
  }
  if (!text_->AttachToArea(area, page)) return 0;
  // Re-entering the current area keeps line and column; elsewhere the line is where the attach
  // left text_ and the column restarts at 0. The comparison needs the old area_ and page, so it
  // runs before they are overwritten.
  if (caretKind_ != kObjectCaret && !(area == area_ && page == location_.page && part == location_.PartNumber())) {
    location_.part = part;
    location_.line = text_->GetCurrentLine();
    location_.column = 0;
  }
  area_ = area;
  location_.page = page;
  placement_ &= ~kStale;
  return 1;
}

// More than a test: on success the caret may already stand in the hit area or part. Outside a
// draft, a null hit or the current area and page is accepted without a jump.
int CEditCaret::CanPlaceAt(PagePoint point, const LayoutAreaFacts* hit, std::int32_t hitPage, int hitPart) {
  if (!IsDraft()) {
    if (hitPage < 0) {
      SetStatus(kStatusNoPage);
      return 0;
    }
    if (!hit || (hit->area == GetArea() && hitPage == location_.page)) return 1;
    return JumpToLocation(hit->area, hitPage);
  }
  if (hitPart != 0 && hitPart != 1) {
    SetStatus(kStatusRefused);
    return 0;
  }
  const auto part = static_cast<std::uint16_t>(hitPart);
  // Another part is entered as a part move, which a range being made refuses.
  if (part != location_.PartNumber() && !MoveToPart(part)) return 0;
  if (!text_ || !text_->SelectPart(part)) {
    SetStatus(kStatusNoModeObject);
    return 0;
  }
  location_.part = part;
  if (view_) {
    // The line under the point counts only if text_ accepts it; otherwise the line stays and the
    // call still succeeds.
    const std::int32_t line = view_->GetLineAtY(location_.PartNumber(), area_, location_.page, point.y);
    if (line >= 0 && text_->SetLine(line) >= 0) location_.line = line;
  }
  return 1;
}

// Runs one placement inside an edit operation. An object caret moves by page point; the others
// convert the point to area coordinates and go to PlaceGrid or PlaceText.
int CEditCaret::MoveToPoint(PagePoint point, int mode, std::uint32_t flags, int columnMode) {
  if (!engine_ || !text_ || !view_) return 0;
  engine_->BeginEditOperation();
  placement_ &= ~kPendingColumn;
  const bool frozen = (state_ & kDisplayFrozen) != 0;
  if (!frozen) HideCaret();
  int result = 0;
  try {
    if (caretKind_ == kObjectCaret) {
      // A held axis keeps the caret's present coordinate, so with kKeepLine only x can change.
      if (constraint_ & kKeepLine) point.y = point_.y;
      if (constraint_ & kKeepColumn) point.x = point_.x;
      result = MoveToPagePoint(point, mode, flags);
    } else {
      // A draft sheet's point already runs along the line and across the lines.
      const PagePoint a = IsDraft() ? point : view_->PageToArea(GetArea(), location_.page, point);
      result = caretMode_ == kGridEditMode ? PlaceGrid(a, mode, columnMode) : PlaceText(a, mode, columnMode);
    }
  } catch (...) {
    // The holds are dropped and the edit operation closed before the exception travels on, so that
    // begin and end stay paired.
    constraint_ &= static_cast<std::uint16_t>(~(kKeepLine | kKeepColumn));
    engine_->EndEditOperation();
    throw;
  }
  if (!frozen) ShowCaret();
  engine_->EndEditOperation();
  return result;
}

// Finds the line from y first, because the column can only be measured on a known line. An
// explicit columnMode outranks kKeepColumn.
int CEditCaret::PlaceText(PagePoint a, int mode, int columnMode) {
  const std::uint16_t part = location_.PartNumber();
  if (!text_->SelectPart(part)) return 0;
  std::int32_t line = location_.line;
  if (!(constraint_ & kKeepLine)) {
    line = view_->GetLineAtY(part, GetArea(), location_.page, a.y);
    if (line < 0) return 0;
    if (tableMode_) {
      // A point below the area's last line takes the line that ends the text.
      const std::int32_t last = text_->Parts().GetAreaLastLine(GetArea(), location_.page);
      CaretLineBox box;
      // With top 900 and advance 20, a point at 919 is still on the last line and one at 920 is
      // below it.
      if (line == last && view_->GetLineBox(part, last, box) && a.y >= box.top + box.advance) {
        const std::int32_t end = text_->SetLineOfPosition(text_->GetTextLength());
        if (end >= 0) line = end;
      }
    }
  }
  if (text_->SetLine(line) < 0) return 0;
  std::int32_t column;
  if (columnMode >= 0) {
    column = view_->GetColumnAtX(part, line, a.x, columnMode);
  } else if (constraint_ & kKeepColumn) {
    column = location_.column;
  } else {
    column = view_->GetColumnAtX(part, line, a.x, caretMode_ == kBlockCaretMode ? 0 : 1);
  }
  if (tableMode_) {
    const std::int32_t last = text_->GetLastColumn(false);
    // With a last column of 7 the caret stops at 7, or at 8 while a range is being made.
    column = std::min(column, HasRange() ? last + 1 : last);
  } else if (!HasRange() && column > text_->GetLastCell()) {
    // Right of a line's end the caret stands before its line feed, where the
    // End key puts it; a range being made may still reach one column further.
    column = std::min(column, EndColumnOfLine());
  }
  column = std::max(column, 0);
  return SetLocation(column, line, mode);
}

// Counts in grid numbers from 1: column c with halfCell h is 2c + 1 + h. Grid 8 is therefore
// column 3 with halfCell 1, the boundary after that character.
int CEditCaret::PlaceGrid(PagePoint a, int mode, int columnMode) {
  const std::uint16_t part = location_.PartNumber();
  if (!text_->SelectPart(part)) return 0;
  std::int32_t line = location_.line;
  std::int32_t lower = location_.columnOffset;
  if (!(constraint_ & kKeepLine)) {
    line = view_->GetLineAtY(part, GetArea(), location_.page, a.y);
    CaretLineBox box;
    if (line < 0 || !view_->GetLineBox(part, line, box)) return 0;
    const std::int64_t into = static_cast<std::int64_t>(a.y) - box.top;
    // With advance 40, an offset of 0 to 9 goes to the line above, 10 to 30 stays with lower 0,
    // and 31 upward gives lower 1. The 64-bit offset keeps the multiplication from overflowing.
    if (4 * into < box.advance) {
      // The top quarter belongs to the boundary above: the previous line's lower half.
      if (line > 0) {
        --line;
        lower = 1;
      } else {
        lower = 0;
      }
    } else {
      lower = 4 * into > 3 * static_cast<std::int64_t>(box.advance) ? 1 : 0;
    }
    // std::clamp needs a low bound no higher than the high one, hence the inner max.
    line = std::clamp(line, gridBounds_.lowLine, std::max(gridBounds_.lowLine, gridBounds_.highLine));
  }
  std::int32_t grid;
  if (columnMode < 0 && (constraint_ & kKeepColumn)) {
    grid = 2 * location_.column + 1 + location_.halfCell;
  } else if (columnMode < 0) {
    CaretLineBox box;
    // One grid number covers half a character: pitch 20 gives 10, so x 35 becomes grid 4. A
    // missing box or a pitch below 2 falls back to 1, which keeps the divisor above 0.
    const std::int32_t halfPitch = view_->GetLineBox(part, line, box) && box.charPitch >= 2 ? box.charPitch / 2 : 1;
    grid = std::max(a.x, 0) / halfPitch + 1;
  } else {
    grid = MakeOdd(2 * std::max(view_->GetColumnAtX(part, line, a.x, columnMode), 0) + 1);
  }
  grid = std::clamp(grid, std::max(gridBounds_.lowColumn, 1), std::max(gridBounds_.highColumn, 1));
  if (text_->SetLine(line) < 0) return 0;
  // The halves are stored only after SetLocation succeeds, so a refused placement keeps the old
  // ones.
  const int placed = SetLocation((grid - 1) / 2, line, mode);
  if (placed) {
    location_.halfCell = (grid - 1) & 1;
    location_.columnOffset = lower;
    UpdateGridFlags();
  }
  return placed;
}

}  // namespace mavo::ovmavo
