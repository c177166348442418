// How far one key step moves the caret's page point, how a step crosses to
// the neighbouring page, and the snapping of a new point to a grid.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

// Step kind that picks kRaster in rectangle mode, both as the step in GetStepSize and as the snap
// in SnapPoint. The two must agree, or a step would land off its own raster.
constexpr int kFineStep = 4;
constexpr std::int32_t kRaster = 100;

// Down to the raster counted from 0; negative values first move down in whole cells.
std::int32_t SnapDown(std::int32_t v, std::int32_t cell) {
  if (cell <= 0) return v;
  std::int32_t q = v / cell;
  // Integer division cuts towards 0: for -30 and cell 20 it gives -1, lowered here to -2, so the
  // result is -40.
  if (v % cell != 0 && v < 0) --q;
  return ClampToInt32(static_cast<std::int64_t>(q) * cell);
}

// The nearest multiple, halves away from 0.
std::int32_t SnapNearest(std::int32_t v, std::int32_t cell) {
  if (cell <= 0) return v;
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
  // With cell 100, 149 becomes 100, 150 becomes 200 and -150 becomes -200. The 64-bit value also
  // holds the magnitude of the lowest 32-bit number.
  const std::int64_t snapped = (a + cell / 2) / cell * cell;
  return ClampToInt32(v < 0 ? -snapped : snapped);
}

}  // namespace

// Keeps the previous metrics when the view has none to give. GetPageGridStep and SnapPoint read
// this copy, so they see a changed page grid only after this has run.
void CEditCaret::CacheGridMetrics() {
  PageGridMetrics m;
  if (view_ && view_->GetPageGridMetrics(location_.page, m)) gridMetrics_ = m;
}

// Outside v6Mode_ 2 the vertical step is a quarter of the line pitch rounded up: 18 gives 5. It
// fails only when both measures are 0, so a single result may still be 0 and callers must cope
// with that.
bool CEditCaret::GetPageGridStep(std::int32_t& x, std::int32_t& y) const {
  if (gridMetrics_.charSize == 0 && gridMetrics_.linePitch == 0) return false;
  x = gridMetrics_.charSize;
  y = v6Mode_ == 2 ? gridMetrics_.linePitch : ClampedAdd(gridMetrics_.linePitch, 3) / 4;
  return true;
}

// The result is a case of the switch in SnapPoint: 1 for the page grid, 2 for the view's grid, 3
// for kRaster.
int CEditCaret::GetSnapMode() {
  CaretGridSettings grid;
  if (!view_ || !view_->GetGridSettings(grid) || !grid.displayed) return 1;
  return grid.snapMode == 1 ? 2 : 3;
}

// In rectangle mode the step is the character cell of the line under the caret's point. Otherwise
// the displayed grid decides between its own interval and kRaster; the page grid serves when
// neither applies.
bool CEditCaret::GetStepSize(int kind, std::int32_t& x, std::int32_t& y) {
  if (!view_) return false;
  const bool vertical = IsCaretAreaVertical();
  // A step below one unit would leave the caret where it is, and the snap
  // would divide by it.
  const auto pageGrid = [&] {
    if (!GetPageGridStep(x, y)) return false;
    if (vertical) std::swap(x, y);
    x = std::max(x, 1);
    y = std::max(y, 1);
    return true;
  };
  if (IsRectangleMode()) {
    if (kind == kFineStep) {
      x = y = kRaster;
      return true;
    }
    // The line under the point decides; on the draft screen the point one unit higher.
    PagePoint at = point_;
    if (IsDraft()) at.y = std::max(at.y - 1, 0);
    LayoutAreaFacts facts;
    if (view_->FindAreaAtPoint(location_.page, at, facts)) {
      const PagePoint a = view_->PageToArea(facts.area, location_.page, at);
      const std::int32_t line = view_->GetLineAtY(location_.PartNumber(), facts.area, location_.page, a.y);
      CaretLineBox box;
      if (line >= 0 && view_->GetLineBox(location_.PartNumber(), line, box)) {
        x = std::max(box.charPitch, 1);
        y = std::max(box.charHeight, 1);
        if (vertical) std::swap(x, y);
        return true;
      }
    }
    return pageGrid();
  }
  CaretGridSettings grid;
  if (!view_->GetGridSettings(grid)) return pageGrid();
  const bool viewGrid = grid.displayed && (v6Mode_ == 2 || grid.snapMode == 1);
  if (viewGrid) {
    // An interval of 300 divided by 4 steps by 75. A divisor of 0 or less counts as 1.
    const std::int32_t divide = grid.snapDivide > 0 ? grid.snapDivide : 1;
    x = std::max(grid.intervalX / divide, 1);
    y = std::max(grid.intervalY / divide, 1);
    return true;
  }
  if (grid.displayed && v6Mode_ != 2) {
    x = y = kRaster;
    return true;
  }
  return pageGrid();
}

// Snaps in area coordinates when the point lies in an area, in page coordinates otherwise, and
// converts back. Mode 2 instead hands the page point to the view. Locked axes get their original
// value back last, whatever the snap did.
PagePoint CEditCaret::SnapPoint(PagePoint point, int source, int kind) {
  if (snapOff_ || !view_) return point;
  const PagePoint original = point;
  LayoutAreaFacts facts;
  const bool inArea = view_->FindAreaAtPoint(location_.page, point, facts);
  PagePoint a = inArea ? view_->PageToArea(facts.area, location_.page, point) : point;
  int mode;
  if (IsRectangleMode()) {
    mode = kind == kFineStep ? 3 : 4;
  } else {
    mode = GetSnapMode();
    // Alt turns the view's grid into the raster and any other mode, page grid included, into the
    // view's grid.
    if ((source == 1 || source == 2) && view_->IsAltKeyDown()) mode = mode == 2 ? 3 : 2;
  }
  PagePoint out;
  switch (mode) {
    case 1: {
      std::int32_t cell = 0, pitch = 0;
      if (GetPageGridStep(cell, pitch)) {
        a.x = SnapDown(a.x, cell);
        a.y = SnapDown(a.y, pitch);
        const std::int32_t length = gridMetrics_.lineLength;
        // Spreads the line's extra length in proportion: x 400 with extra 50 on length 1000
        // becomes 420. The range test also ensures that length is above 0 before the division.
        if (gridMetrics_.extraLength != 0 && a.x > 0 && a.x < length) {
          const std::int64_t stretched = a.x + static_cast<std::int64_t>(a.x) * gridMetrics_.extraLength / length;
          a.x = ClampToInt32(std::min<std::int64_t>(stretched, length - 1));
        }
      }
      break;
    }
    case 2: out = view_->SnapToViewGrid(location_.page, point); break;
    case 3:
      a.x = SnapNearest(a.x, kRaster);
      a.y = SnapNearest(a.y, kRaster);
      break;
    default: {
      std::int32_t cell = 0, pitch = 0;
      const bool saved = SetSnapOff(true);
      // Reached only in rectangle mode for steps other than kFineStep. The cell is measured at
      // point_, where the caret stands, not at the point being snapped.
      if (GetStepSize(0, cell, pitch)) {
        a.x = SnapNearest(a.x, cell);
        a.y = SnapNearest(a.y, pitch);
      }
      SetSnapOff(saved);
      break;
    }
  }
  if (mode != 2) {
    out = inArea ? view_->AreaToPage(facts.area, location_.page, a) : a;
    out.x = std::max(out.x, 0);
    out.y = std::max(out.y, 0);
  }
  if (pointLock_ & kLockY) out.y = original.y;
  if (pointLock_ & kLockX) out.x = original.x;
  return out;
}

// Switches page before the move is accepted, because SnapPoint looks up areas on location_.page.
// PlacePointStep must follow: it undoes the switch on refusal and clears stepFromPage_, which
// would otherwise let a later refusal restore an outdated page.
void CEditCaret::EnterPageOfPoint(std::int32_t page, PagePoint point) {
  stepFromPage_ = location_.page;
  stepFromArea_ = area_;
  location_.page = page;
  LayoutAreaFacts facts;
  if (view_ && view_->FindAreaAtPoint(page, point, facts)) area_ = facts.area;
}

// Moves the point under the requested snap setting, then restores the former one. A stepFromPage_
// of 0 or more means that a page switch is waiting to be kept or undone.
int CEditCaret::PlacePointStep(PagePoint point, bool snap, int kind) {
  const bool old = SetSnapOff(!snap);
  const int placed = MoveToPagePoint(point, 0, static_cast<std::uint32_t>(kind));
  SetSnapOff(old);
  if (!placed && stepFromPage_ >= 0) {
    // A refused point leaves the caret on the page it stood on.
    location_.page = stepFromPage_;
    area_ = stepFromArea_;
  }
  stepFromPage_ = -1;
  return placed;
}

bool CEditCaret::BeginPointStep(std::uint16_t lock, int kind, PointStep& step) {
  if (pointLock_ & lock) {
    SetStatus(kStatusMoveRefused);
    return false;
  }
  // GetStepSize fails without a view, so it must stay ahead of the use of view_.
  return GetStepSize(kind, step.x, step.y) && view_->GetPageRect(location_.page, step.page);
}

// A step beyond the top first stops on the edge; only a step that starts there crosses to the
// previous page. With top 0 and step 50, y 30 goes to 0 and the next step to the last row of the
// page before.
int CEditCaret::MovePointUp(int kind) {
  PointStep step;
  if (!BeginPointStep(kLockY, kind, step)) return 0;
  const PageRect& r = step.page;
  PagePoint p = point_;
  p.y = ClampedSub(p.y, step.y);
  bool snap = true;
  if (p.y < r.top) {
    // Snapping could pull the point off the edge, and the next step would then fail the test for
    // standing on it.
    snap = false;
    PageRect prev;
    if (location_.page == 0 || point_.y != r.top || IsCaretAreaVertical() ||
        !view_->GetPageRect(location_.page - 1, prev)) {
      p.y = r.top;
    } else {
      p.y = prev.bottom - 1;
      EnterPageOfPoint(location_.page - 1, p);
    }
  }
  return PlacePointStep(p, snap, kind);
}

// A rectangle's bottom lies just outside it, so the last row is bottom - 1. Rectangle mode changes
// no page here; it only stops at the content's bottom in vertical text.
int CEditCaret::MovePointDown(int kind) {
  PointStep step;
  if (!BeginPointStep(kLockY, kind, step)) return 0;
  const PageRect& r = step.page;
  PagePoint p = point_;
  p.y = ClampedAdd(p.y, step.y);
  bool snap = true;
  const bool vertical = IsCaretAreaVertical();
  if (!IsRectangleMode()) {
    if (p.y >= r.bottom) {
      snap = false;
      PageRect next;
      if (point_.y != r.bottom - 1 || vertical || location_.page + 1 >= view_->GetPageCount() ||
          !view_->GetPageRect(location_.page + 1, next)) {
        p.y = r.bottom - 1;
      } else {
        p.y = next.top;
        EnterPageOfPoint(location_.page + 1, p);
      }
    }
  } else if (vertical) {
    PageRect content;
    if (view_->GetAreaContentRect(GetArea(), location_.page, content) && p.y > content.bottom) {
      p.y = content.bottom;
      snap = false;
    }
  }
  return PlacePointStep(p, snap, kind);
}

// Only vertical text crosses a page here, again from the exact edge; horizontal text stops at the
// left edge.
int CEditCaret::MovePointLeft(int kind) {
  PointStep step;
  if (!BeginPointStep(kLockX, kind, step)) return 0;
  const PageRect& r = step.page;
  PagePoint p = point_;
  p.x = ClampedSub(p.x, step.x);
  bool snap = true;
  if (p.x < r.left) {
    snap = false;
    PageRect next;
    // Vertical pages follow one another from right to left.
    if (IsCaretAreaVertical() && point_.x == r.left && location_.page + 1 < view_->GetPageCount() &&
        view_->GetPageRect(location_.page + 1, next)) {
      p.x = next.right - 1;
      EnterPageOfPoint(location_.page + 1, p);
    } else {
      p.x = r.left;
    }
  }
  return PlacePointStep(p, snap, kind);
}

// Mirrors MovePointLeft, going back a page in vertical text. In rectangle mode there is no page
// change, and only horizontal text is held at the content's right side.
int CEditCaret::MovePointRight(int kind) {
  PointStep step;
  if (!BeginPointStep(kLockX, kind, step)) return 0;
  const PageRect& r = step.page;
  PagePoint p = point_;
  p.x = ClampedAdd(p.x, step.x);
  bool snap = true;
  const bool vertical = IsCaretAreaVertical();
  if (!IsRectangleMode()) {
    if (p.x >= r.right) {
      snap = false;
      PageRect prev;
      if (vertical && location_.page > 0 && point_.x == r.right - 1 &&
          view_->GetPageRect(location_.page - 1, prev)) {
        p.x = prev.left;
        EnterPageOfPoint(location_.page - 1, p);
      } else {
        p.x = r.right - 1;
      }
    }
  } else if (!vertical) {
    PageRect content;
    if (view_->GetAreaContentRect(GetArea(), location_.page, content) && p.x > content.right) {
      p.x = content.right;
      snap = false;
    }
  }
  return PlacePointStep(p, snap, kind);
}

namespace {
// The high bound is exclusive: 100 to 200 gives 100 for the start, 199 for the end and 150 for the
// centre.
std::int32_t Spot(std::int32_t low, std::int32_t high, int spot) {
  switch (spot) {
    case 0: return low;
    case 1: return high - 1;
    default: return low + (high - low) / 2;
  }
}
}  // namespace

int CEditCaret::MovePointToLineStart() { return MovePointAlongLine(0); }
int CEditCaret::MovePointToLineEnd() { return MovePointAlongLine(1); }
int CEditCaret::MovePointToLineCentre() { return MovePointAlongLine(2); }

int CEditCaret::MovePointAlongLine(int spot) {
  if (pointLock_ & kLockX) {
    SetStatus(kStatusMoveRefused);
    return 0;
  }
  if (!view_) return 0;
  PageRect bounds;
  CaretLineBox box;
  if (IsDraft()) {
    // The draft screen has no area rectangle: the line's own extent bounds both axes.
    if (!view_->GetLineBox(location_.PartNumber(), location_.line, box)) return 0;
    bounds = {0, 0, box.length, box.length};
  } else if (!view_->GetAreaContentRect(GetArea(), location_.page, bounds)) {
    return 0;
  }
  PagePoint p = point_;
  if (IsCaretAreaVertical()) {
    p.y = Spot(bounds.top, bounds.bottom, spot);
  } else {
    p.x = Spot(bounds.left, bounds.right, spot);
  }
  // Goes unsnapped so that the exact end or centre is kept.
  return PlacePointStep(p, false, 0);
}

}  // namespace mavo::ovmavo
