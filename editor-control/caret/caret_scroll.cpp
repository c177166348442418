// Scrolling a pane by pages and lines, carrying the caret to the first line
// that came into view when the scroll left it outside.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_parts.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kEdgeInset = 8;
constexpr std::int32_t kPointLineStep = 352;
constexpr std::int32_t kPointColumnStep = 176;

}  // namespace

PagePoint CEditCaret::CaretPagePoint() { return caretKind_ == kObjectCaret ? point_ : TextColumnPagePoint(); }

PagePoint CEditCaret::TextColumnPagePoint() {
  if (!view_) return point_;
  CaretLineBox box;
  if (!view_->GetLineBox(location_.PartNumber(), location_.line, box)) return point_;
  const PagePoint a{view_->GetColumnX(location_.PartNumber(), location_.line, location_.column), box.top};
  return IsDraft() ? a : view_->AreaToPage(GetArea(), location_.page, a);
}

PagePoint CEditCaret::ClampToPage(PagePoint point, std::int32_t page, bool horizontalFlow) {
  const PagePoint caret = CaretPagePoint();
  if (horizontalFlow) {
    point.y = caret.y;
  } else {
    point.x = caret.x;
  }
  if (IsDraft() || !text_) return point;
  const CEditParts::PageSize size = text_->Parts().GetPageSize(page);
  if (size.width <= 0 || size.height <= 0) return point;
  point.x = std::clamp(point.x, 0, size.width);
  point.y = std::clamp(point.y, 0, size.height);
  return point;
}

// On another page the caret is carried into an area of the kind it is in: a
// point over that page's header or margin looks further into the page, so
// that a scroll never takes the caret out of its text into a decoration.
bool CEditCaret::FindAreaOfKindNear(std::int32_t page, PagePoint point, std::int32_t kind, LayoutAreaFacts& out) {
  constexpr int kProbes = 32;
  if (view_->FindAreaAtPoint(page, point, out) && out.area.kind == kind) return true;
  PageRect rect;
  if (!view_->GetPageRect(page, rect)) return false;
  for (int across = 0; across < 2; ++across) {
    for (int i = 0; i <= kProbes; ++i) {
      PagePoint p = point;
      if (across == 0) {
        p.y = rect.top + static_cast<std::int32_t>((static_cast<std::int64_t>(rect.bottom) - rect.top) * i / kProbes);
      } else {
        p.x = rect.left + static_cast<std::int32_t>((static_cast<std::int64_t>(rect.right) - rect.left) * i / kProbes);
      }
      if (view_->FindAreaAtPoint(page, p, out) && out.area.kind == kind) return true;
    }
  }
  return false;
}

int CEditCaret::CarryToPoint(std::int32_t page, PagePoint point, CarryFinder finder) {
  if (!view_ || !text_) return 0;
  // On the caret's own page the point is taken in the caret's area, as the line
  // finders walk from there; a point in the margin or a decoration must not
  // take the caret out of its text.
  if (page != location_.page) {
    LayoutAreaFacts facts;
    if (!FindAreaOfKindNear(page, point, GetArea().kind, facts) || !JumpToLocation(facts.area, page)) return 0;
  }
  const PagePoint a = view_->PageToArea(GetArea(), page, point);
  const std::uint16_t part = location_.PartNumber();
  std::int32_t line = view_->GetLineAtY(part, GetArea(), page, a.y);
  CaretLineBox box;
  if (line < 0 || !view_->GetLineBox(part, line, box)) return 0;
  // The nearest line may stick out of the view: take its neighbour that lies wholly inside.
  if (finder == CarryFinder::kFirstLineBelow && box.top < a.y && text_->IsTextLine(line + 1)) ++line;
  if (finder == CarryFinder::kLastLineAbove && box.top + box.advance > a.y && line > 0) --line;
  if (!text_->SelectPart(part) || text_->SetLine(line) < 0) return 0;
  const int roundMode = finder == CarryFinder::kColumnStart ? 0 : finder == CarryFinder::kColumnEnd ? 2 : 1;
  std::int32_t column = std::max(view_->GetColumnAtX(part, line, a.x, roundMode), 0);
  // The carried caret is placed as a click places it: in the text, never past
  // the line's end (an open range may reach one column further), confined or not.
  column = std::min(column, EndColumnOfLine() + (HasOpenRange() ? 1 : 0));
  const std::uint32_t saved = state_;
  state_ |= kFlagAlignHint;
  const int placed = SetLocation(column, line, kPlaceByMove);
  state_ = (state_ & ~kFlagAlignHint) | (saved & kFlagAlignHint);
  return placed;
}

int CEditCaret::ScrollPageByCaret(CaretPane* pane, int direction, int extend) {
  if (!pane || !engine_) return 0;
  const PagePoint scrollBefore = pane->ScrollPosition();
  const PagePoint caretBefore = PointInPane(*pane);
  const bool horizontal = pane->IsHorizontalPageFlow();
  const bool next = direction == 1;
  if (horizontal) {
    pane->Scroll(false, next ? kScrollPageUp : kScrollPageDown);
  } else {
    pane->Scroll(true, next ? kScrollPageDown : kScrollPageUp);
  }
  if (!pane->HoldsCaret()) return 1;
  const PageRect client = pane->ClientRect();
  PagePoint target = caretBefore;
  if (horizontal) {
    // Lines stand from the right: the first line in view is the one at the
    // right edge, which the next page brings in from inside the pane.
    target.x = next ? client.right - kEdgeInset : client.right + kEdgeInset;
  } else {
    target.y = next ? client.top + kEdgeInset : client.top - kEdgeInset;
  }
  if (!BeginMove(0, extend)) return 1;
  std::int32_t page = location_.page;
  PagePoint point;
  if (caretKind_ == kObjectCaret) {
    point = point_;
    point.y = next ? ClampedAdd(point.y, kPointLineStep) : ClampedSub(point.y, kPointLineStep);
    static_cast<void>(MoveToPagePoint(point, 0, 0));  // a refused point keeps the caret; the scroll stands
  } else if (pane->WindowToPage(target, page, point)) {
    state_ |= kFlagScrollCheck;
    point = ClampToPage(point, page, horizontal);
    // Across the lines the first line that came into view; along them the column end under the target.
    const bool acrossLines = IsVerticalWriting() == horizontal;
    static_cast<void>(CarryToPoint(page, point, acrossLines ? CarryFinder::kFirstLineBelow : CarryFinder::kColumnEnd));  // no line there keeps the caret where it is
    state_ &= ~kFlagScrollCheck;
  }
  const int result = pane->ScrollPosition() == scrollBefore && PointInPane(*pane) == caretBefore ? 0 : 1;
  EndMove(extend);
  return result;
}

// The finder after a line scroll of a kind (0 up, 1 down, 2 left, 3 right):
// on horizontally flowing pages the kinds turn with the page.
CEditCaret::CarryFinder CEditCaret::LineScrollFinder(int kind, bool horizontalFlow) {
  static constexpr int kTurned[] = {2, 3, 1, 0};
  if (horizontalFlow) kind = kTurned[kind & 3];
  static constexpr CarryFinder kAcross[] = {CarryFinder::kLastLineAbove, CarryFinder::kFirstLineBelow,
                                            CarryFinder::kColumnStart, CarryFinder::kColumnEnd};
  static constexpr CarryFinder kAlong[] = {CarryFinder::kColumnStart, CarryFinder::kColumnEnd,
                                           CarryFinder::kFirstLineBelow, CarryFinder::kLastLineAbove};
  return IsVerticalWriting() == horizontalFlow ? kAcross[kind & 3] : kAlong[kind & 3];
}

int CEditCaret::ScrollPaneByLine(CaretPane* pane, int kind) {
  if (!pane || !engine_ || kind < 0 || kind > 3) return 0;
  const PagePoint caretBefore = PointInPane(*pane);
  const PageRect client = pane->ClientRect();
  const bool wasVisible = client.Contains(caretBefore);
  const PagePoint scrollBefore = pane->ScrollPosition();
  pane->Scroll(kind < 2, kind == 0 || kind == 2 ? kScrollLineUp : kScrollLineDown);
  if (pane->ScrollPosition() == scrollBefore) return 0;
  if (!pane->HoldsCaret()) return 1;
  const PagePoint caretNow = PointInPane(*pane);
  if (client.Contains(caretNow)) return 1;
  if (!BeginMove(0, 0)) return 1;
  const std::uint16_t savedConstraint = constraint_;
  PagePoint target;
  const PagePoint centre{client.left + (client.right - client.left) / 2, client.top + (client.bottom - client.top) / 2};
  switch (kind) {
    case 0: target = {wasVisible ? caretNow.x : centre.x, client.bottom - kEdgeInset}; break;
    case 1: target = {wasVisible ? caretNow.x : centre.x, client.top + kEdgeInset}; break;
    case 2: target = {client.right - kEdgeInset, wasVisible ? caretNow.y : centre.y}; break;
    default: target = {client.left + kEdgeInset, wasVisible ? caretNow.y : centre.y}; break;
  }
  if (caretKind_ == kObjectCaret) {
    PagePoint point = point_;
    switch (kind) {
      case 0: point.y = ClampedSub(point.y, kPointLineStep); break;
      case 1: point.y = ClampedAdd(point.y, kPointLineStep); break;
      case 2: point.x = ClampedSub(point.x, kPointColumnStep); break;
      default: point.x = ClampedAdd(point.x, kPointColumnStep); break;
    }
    static_cast<void>(MoveToPagePoint(point, 0, 0));  // the scroll stands when the point is refused
  } else {
    std::int32_t page = location_.page;
    PagePoint point;
    if (pane->WindowToPage(target, page, point)) {
      state_ |= kFlagScrollCheck;
      point = ClampToPage(point, page, pane->IsHorizontalPageFlow());
      if (kind == 0 || kind == 1) point.x = CaretPagePoint().x;
      static_cast<void>(CarryToPoint(page, point, LineScrollFinder(kind, pane->IsHorizontalPageFlow())));  // no line there keeps the caret; the scroll stands
      state_ &= ~kFlagScrollCheck;
    }
  }
  constraint_ = savedConstraint;
  EndMove(0);
  return 1;  // the pane moved
}

}  // namespace mavo::ovmavo
