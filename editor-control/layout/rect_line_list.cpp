/*
 * Collects the frames of one area kind whose anchor lines fall inside a stretch of text. Both
 * collecting methods lay out the pages they need, reduce their input to a range of line numbers
 * and edge positions, and hand the first text area to a walk. The walk tests the child areas of
 * one text area, then asks for the next until the last line is covered. The results stay in the
 * object for the cursor and bounds methods, and a new collection discards them.
 */
#include "editor-control/layout/rect_line_list.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kDraftSlack = 50;

// With position 1000 and advance 300 the bottom is 1350, so y = 1349 still finds this line and y =
// 1350 goes on to the next. An index without a line answers with the draft position of the index
// after it.
std::int32_t DraftBottom(const CTextFlow& flow, std::int32_t line) {
  if (!flow.GetLine(line)) return flow.GetDraftPosition(ClampedAdd(line, 1));
  return ClampedAdd(ClampedAdd(flow.GetDraftPosition(line), flow.GetDraftAdvance(line)), kDraftSlack);
}

// The line of the flow, from `from` on, that holds the draft position y.
std::int32_t FindDraftLine(const CTextFlow& flow, std::int32_t y, std::int32_t from) {
  // The end index is exclusive. A y below every line gives the last line, and an empty flow gives
  // 0.
  const std::int32_t end = flow.GetLastLineIndex();
  for (std::int32_t l = std::max(from, 0); l < end; ++l) {
    if (DraftBottom(flow, l) > y) return l;
  }
  return std::max(end - 1, 0);
}

}  // namespace

int CRectLineList::CollectBetween(CALayoutManager* manager, const Place& start, const Place& end,
                                  std::int32_t wantedKind) {
  *this = CRectLineList{};
  // The list is already cleared here, so a failed call drops the earlier result too.
  if (!manager) return 0;
  manager_ = manager;
  wantedKind_ = wantedKind;
  mode_ = kBetweenPlaces;
  store_ = static_cast<std::int16_t>(start.store);
  flow_ = start.store == 0 ? manager->GetMainFlow() : start.store == 1 ? manager->GetDraftFlow() : nullptr;
  if (!flow_) return 1;
  // Left and right hold widths along the line, while top and bottom hold line numbers, not
  // coordinates.
  range_ = AreaRect{flow_->HalfColumnsToWidth(start.line, start.halfColumn), start.line,
                    flow_->HalfColumnsToWidth(end.line, end.halfColumn), end.line};
  firstPage_ = start.page;
  lastPage_ = end.page;
  page_ = firstPage_;
  if (manager->FormatToExistingPage(firstPage_) != 1) return 1;
  CLayoutArea* first = manager->FindAreaOfLine(flow_, start.line);
  if (!first) return 1;
  areaKind_ = first->Kind();
  Walk(first);
  return 1;
}

int CRectLineList::CollectInRect(CALayoutManager* manager, const AreaRect& rect, int rectMode, std::int32_t store,
                                 std::int32_t wantedKind, std::int32_t caretPage) {
  *this = CRectLineList{};
  if (!manager || rectMode == 0) return 0;
  manager_ = manager;
  wantedKind_ = wantedKind;
  mode_ = static_cast<std::int16_t>(rectMode);
  store_ = static_cast<std::int16_t>(store);
  // Top and bottom become line numbers further down, once the flow and its pages are known.
  range_ = AreaRect{rect.left, 0, rect.right, 0};
  CLayoutArea* first = nullptr;
  if (store != 0) {
    flow_ = manager->GetDraftFlow();
    first = manager->FormatDraftLine(0);
    if (!flow_ || !first) return flow_ ? 1 : 0;
    areaKind_ = CLayoutArea::kNote;
    range_.top = FindDraftLine(*flow_, rect.top, 0);
    firstPage_ = lastPage_ = 0;
  } else {
    std::int32_t p = std::max(caretPage, 0);
    if (manager->FormatToExistingPage(p) != 1) return 0;
    flow_ = manager->GetMainFlow();
    if (!flow_) return 0;
    // Forward while the page ends above the top, back while it starts below it.
    while (manager->FormatToExistingPage(p + 1) == 1 && DraftBottom(*flow_, manager->GetLastLineOfPage(p)) <= rect.top) {
      ++p;
    }
    while (p > 0 && flow_->GetDraftPosition(manager->GetFirstLineOfPage(p)) > rect.top) --p;
    firstPage_ = p;
    range_.top = FindDraftLine(*flow_, rect.top, manager->GetFirstLineOfPage(p));
    while (manager->FormatToExistingPage(p + 1) == 1 && DraftBottom(*flow_, manager->GetLastLineOfPage(p)) <= rect.bottom) {
      ++p;
    }
    lastPage_ = p;
    areaKind_ = CLayoutArea::kTextColumn;
    first = FirstTextAreaOfPage(firstPage_);
  }
  // The search starts at the last page's first line, which spares a scan of the lines before it.
  range_.bottom = FindDraftLine(*flow_, rect.bottom, store != 0 ? 0 : manager->GetFirstLineOfPage(lastPage_));
  page_ = firstPage_;
  // Any other nonzero mode sets up the range but collects nothing, and still answers 1.
  if (first && mode_ == kInRect) Walk(first);
  return 1;
}

CLayoutArea* CRectLineList::FirstTextAreaOfPage(std::int32_t page) const {
  return manager_->FindAreaOnPageByKind(page, areaKind_, 0);
}

void CRectLineList::Walk(CLayoutArea* area) {
  // Each area is looked at once; a chain that comes back ends the walk.
  for (std::int32_t guard = 0; area && guard < 100000; ++guard) {
    Examine(area);
    area = NextTextArea(area);
  }
}

void CRectLineList::Examine(CLayoutArea* area) {
  if (!area->GetFlow()) return;
  const bool vertical = area->IsVerticalArea();
  for (AreaList* list : {&area->GetFrontList(), &area->GetBackList()}) {
    list->ForEach([&](CLayoutArea* child) {
      if (child->Kind() != wantedKind_ || !child->IsShown()) return;
      const std::int32_t line = child->GetAnchorLine();
      const std::int32_t edge = vertical ? child->GetRect().top : child->GetRect().left;
      if (line < range_.top || line > range_.bottom || edge < range_.left || edge > range_.right) return;
      // The count has 16 bits, so frames past 32767 are left out of the bounds as well.
      if (count_ == INT16_MAX) return;
      pairs_.push_back(Pair{child->GetAreaRef().owner, line});
      ++count_;
      const AreaRect r = child->GetRect();
      // The first rectangle is taken as it is; joining it to the zero default would pull the
      // origin into the union.
      bounds_ = hasBounds_ ? AreaRect{std::min(bounds_.left, r.left), std::min(bounds_.top, r.top),
                                      std::max(bounds_.right, r.right), std::max(bounds_.bottom, r.bottom)}
                           : r;
      hasBounds_ = true;
    });
  }
}

CLayoutArea* CRectLineList::NextTextArea(CLayoutArea* area) {
  // Later areas start after the stretch.
  if (area->GetLastLine() >= range_.bottom) return nullptr;
  if (areaKind_ == CLayoutArea::kTextColumn) {
    if (CLayoutArea* next = area->GetNextColumn()) return next;
    // Pages without a matching text area are passed over, but one that cannot be laid out ends the
    // walk.
    while (page_ < lastPage_) {
      ++page_;
      if (manager_->FormatToExistingPage(page_) != 1) return nullptr;
      if (CLayoutArea* first = FirstTextAreaOfPage(page_)) return first;
    }
    return nullptr;
  }
  // Note text: a note's further parts, then the draft runs.
  if (CLayoutArea* next = area->GetNext()) return next;
  if (area->Kind() == CLayoutArea::kDraft) {
    const AreaRef ref = area->GetAreaRef();
    return manager_->FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, ClampedAdd(ref.id1, 1), 0, 0});
  }
  return nullptr;
}

std::int32_t CRectLineList::First() {
  cursor_ = 0;
  return count_ > 0 ? pairs_[0].frame : -1;
}

std::int32_t CRectLineList::Next() {
  // The cursor stops at the count, so further calls keep answering -1.
  if (cursor_ < count_) ++cursor_;
  return cursor_ < count_ ? pairs_[static_cast<std::size_t>(cursor_)].frame : -1;
}

std::int32_t CRectLineList::GetCurrentPosition() const {
  return cursor_ < count_ ? pairs_[static_cast<std::size_t>(cursor_)].line : -1;
}

int CRectLineList::GetBounds(AreaRect& out) const {
  // The rectangle is written even when the answer is 0; an empty list gives all zeros.
  out = bounds_;
  return bounds_.right != 0 ? 1 : 0;
}

}  // namespace mavo::ovmavo
