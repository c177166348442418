// Moving the caret into another text part and to a point of a page.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

// Frame-unit operations during which a point jump is dropped: move, resize, duplicate several.
constexpr int kFrameBusyOperations[] = {2, 3, 5};

}  // namespace

int CEditCaret::MoveToPart(std::uint16_t part) {
  if (!engine_ || !text_) return 0;
  // The part may not change while a range or keisen_ is active; a move within the current part
  // still goes on to its first line.
  if (part != location_.PartNumber() && (HasRange() || keisen_)) {
    SetStatus(kStatusMoveRefused);
    return 0;
  }
  CEditText target(engine_);
  AreaRef area;
  if (!target.SelectPart(part) || target.SetLine(0) < 0 || !target.GetLineAreaCopy(area, 0)) {
    SetStatus(kStatusNoPage);
    return 0;
  }
  const std::int32_t page = target.GetPageOfLine(0);
  if (page < 0) {
    SetStatus(kStatusNoPage);
    return 0;
  }
  if (!JumpToLocation(area, page)) return 0;
  // For an object caret JumpToLocation returns 1 without setting the part, so it is set here
  // before the line and column that count within it.
  location_.part = part;
  return SetLocation(0, 0, kPlaceAgain);
}

std::int32_t CEditCaret::FindPageAtPoint(PagePoint point, std::int32_t page) {
  if (!view_ || page < 0 || page >= view_->GetPageCount()) return -1;
  PageRect own;
  if (!view_->GetPageRect(page, own)) return -1;
  // The point is on the page's own coordinates; its paper may hold other pages.
  const PagePoint onPaper{own.left + point.x, own.top + point.y};
  const std::int32_t paper = view_->GetPaperOfPage(page);
  std::int32_t first = page;
  std::int32_t last = page;
  // When the paper or its page range is not available, the search shrinks to the given page; both
  // bounds are reset in case the failed call wrote to them.
  if (paper < 0 || !view_->GetPaperPages(paper, first, last)) first = last = page;
  for (std::int32_t p = first; p <= last; ++p) {
    PageRect rect;
    if (view_->GetPageRect(p, rect) && rect.Contains(onPaper)) return p;
  }
  // The grid caret takes the paper's first page for a point between pages, where other carets get
  // no page.
  return caretKind_ == kGridCaret ? first : -1;
}

// Works out where a point would land without moving the caret: it reads through its own CEditText,
// and out is written only on success.
bool CEditCaret::FindLocationAtPoint(PagePoint point, std::int32_t page, CEditLocation& out) {
  if (!engine_ || !view_ || page < 0) return false;
  const std::int32_t found = FindPageAtPoint(point, page);
  if (found < 0) return false;
  PageRect from, to;
  if (found != page && view_->GetPageRect(page, from) && view_->GetPageRect(found, to)) {
    // The same spot measured from the found page's corner: with page at left 0, found at left 500
    // and x 620, the new x is 120.
    point = {point.x + from.left - to.left, point.y + from.top - to.top};
  }
  LayoutAreaFacts hit;
  if (!view_->FindAreaAtPoint(found, point, hit) || hit.area.IsEmpty()) return false;
  constexpr std::int32_t kNoTextArea = 14;
  if (hit.area.kind == 0 || hit.area.kind == kNoTextArea) return false;
  CEditText probe(engine_);
  if (!probe.AttachToArea(hit.area, found)) return false;
  const std::uint16_t part = probe.GetPartNumber();
  const PagePoint a = view_->PageToArea(hit.area, found, point);
  const std::int32_t line = view_->GetLineAtY(part, hit.area, found, a.y);
  if (line < 0 || probe.SetLine(line) != line) return false;
  // The cell that holds the point, not the nearer boundary a caret takes.
  const std::int32_t column = std::max(view_->GetColumnAtX(part, line, a.x, 0), 0);
  CEditLocation at;
  at.part = part;
  at.page = found;
  at.line = line;
  at.column = column;
  at.position = probe.GetColumnPosition(column, 0, false);
  out = at;
  return true;
}

int CEditCaret::JumpToPoint(PagePoint point, int, std::int32_t page) {
  if (page < 0) {
    SetStatus(kStatusNoPage);
    return 0;
  }
  if (!engine_ || !text_ || !view_) return 0;
  const std::int32_t found = FindPageAtPoint(point, page);
  if (found < 0) {
    SetStatus(kStatusNoPage);
    return 0;
  }
  PageRect from, to;
  if (found != page && view_->GetPageRect(page, from) && view_->GetPageRect(found, to)) {
    point = {point.x + from.left - to.left, point.y + from.top - to.top};
  }
  LayoutAreaFacts hit;
  const bool inArea = view_->FindAreaAtPoint(found, point, hit);
  if (caretKind_ == kObjectCaret) {
    const int operation = frameUnit_ ? frameUnit_->GetOperation() : 0;
    const bool busy = std::find(std::begin(kFrameBusyOperations), std::end(kFrameBusyOperations), operation) !=
                      std::end(kFrameBusyOperations);
    // AcceptPoint is asked last, only for a point inside an area while no frame operation or ready
    // frame unit stands in the way.
    if (!inArea || busy || IsFrameUnitReady() || !AcceptPoint(point, 0)) return 0;
    if (!JumpToLocation(hit.area, found)) return 0;
    return MoveToPagePoint(point, 0, 0);
  }
  if (!inArea) {
    SetStatus(kStatusNoFurther);
    return 0;
  }
  if (!CanPlaceAt(point, &hit, found, static_cast<int>(location_.PartNumber()))) {
    // CanPlaceAt may have set a more exact reason, which the general refusal must not overwrite.
    if (GetStatus() == 0) SetStatus(kStatusRefused);
    return 0;
  }
  // CanPlaceAt has already moved the caret to the hit area and page, which MoveToPoint needs to
  // convert the point. The -1 leaves the column mode to the placing method.
  return MoveToPoint(point, kPlaceAgain, 0, -1);
}

}  // namespace mavo::ovmavo
