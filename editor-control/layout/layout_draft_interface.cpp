#include "editor-control/layout/layout_draft_interface.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

// The draft layout keeps this gap under every line.
constexpr std::int32_t kDraftLineGap = 50;
// How far the base line sits above the draft line's foot.
constexpr std::int32_t kBaseLineLift = 25;
// A line drawn taller by half its character size in the draft.
constexpr std::uint32_t kDraftTaller = 0x1000;
// Areas kinds 5 and 10 (never made) place their items by their own corner.
constexpr std::int32_t kCornerPlacedItems[] = {kItemArea5, kItemArea10};

// The last line at or before the end whose draft position is at or above y;
// first when none is.
std::int32_t LineAtDraftPosition(const CTextFlow& flow, std::int32_t first, std::int32_t end, std::int32_t y) {
  std::int32_t low = first, high = end;
  while (low < high) {
    const std::int32_t mid = low + (high - low + 1) / 2;
    if (flow.GetDraftPosition(mid) <= y) low = mid;
    else high = mid - 1;
  }
  return low;
}

AreaRect Across(const CLayoutArea& area) {
  const AreaRect c = area.GetContentRect();
  return area.IsVerticalArea() ? AreaRect{c.top, c.left, c.bottom, c.right} : c;
}

}  // namespace

CALayoutDraftInterface::CALayoutDraftInterface(CALayoutManager* manager, const AreaRect& window,
                                               std::int32_t startPage, std::int32_t store)
    : CALayoutInterface(manager, -1, nullptr, 0), window_(window), startPage_(startPage), store_(store) {
  if (store_ != kNoteText || !manager_) return;
  // The note text starts at the area showing its first line.
  CLayoutArea* first = manager_->FormatDraftLine(0);
  if (!first || !first->GetFlow()) {
    line_ = kNoLine;
    return;
  }
  // a grid that cannot be built shows no ruled lines; the text walks all the same
  static_cast<void>(manager_->RebuildKeisenAreas(first, 0));
  LoadArea(first);
  kind_ = kItemTextArea;
}

bool CALayoutDraftInterface::PageHasText(std::int32_t page) const {
  return manager_->GetPage(page) && manager_->IsNoteOnlyPage(page) == 0 && !manager_->BeginsPastText(page) &&
         manager_->GetFirstLineOfPage(page) >= 0;
}

std::int32_t CALayoutDraftInterface::PageTop(std::int32_t page) const {
  const CTextFlow* main = manager_->GetMainFlow();
  const std::int32_t first = manager_->GetFirstLineOfPage(page);
  return main && first >= 0 ? main->GetDraftPosition(first) : kNoLine;
}

std::int32_t CALayoutDraftInterface::PageBottom(std::int32_t page) const {
  const CTextFlow* main = manager_->GetMainFlow();
  const std::int32_t last = manager_->GetLastLineOfPage(page);
  if (!main || last < 0) return kNoLine;
  const CLayoutLine* line = last < main->GetLastLineIndex() ? main->GetLine(last) : nullptr;
  if (!line) return main->GetDraftPosition(ClampedAdd(last, 1));
  return ClampedAdd(ClampedAdd(main->GetDraftPosition(last), line->GetDraftAdvance()), kDraftLineGap);
}

bool CALayoutDraftInterface::TakePage(std::int32_t page) {
  if (!manager_->GetPage(page) || manager_->FormatToPage(manager_->GetPaperOfPage(page), 0) != 1) return false;
  const std::int32_t first = manager_->GetFirstLineOfPage(page);
  CTextFlow* main = manager_->GetMainFlow();
  // a line that cannot be laid out is walked as it stands
  if (main && first >= 0) static_cast<void>(manager_->FormatToLine(main, first));
  CLayoutArea* body = manager_->FindAreaOfKindOnPage(page, CLayoutArea::kBody);
  if (!body) return false;
  page_ = page;
  pageFirstLine_ = first;
  pageLastLine_ = manager_->GetLastLineOfPage(page);
  SetArea(body);
  return true;
}

int CALayoutDraftInterface::BeginPaper() {
  if (store_ != kMainText || !manager_->GetMainFlow()) return 0;
  std::int32_t p = std::max(startPage_, 0);
  if (manager_->FormatToExistingPage(p) != 1) return 0;
  // Back while the page's text starts below the window's top.
  while (p > 0 && (!PageHasText(p) || PageTop(p) > window_.top)) --p;
  // Forward to the last page whose text starts at or above it: the complete
  // pages by halves (a page's top never lies above an earlier one's), then
  // page by page, laying each out.
  std::int32_t low = p, high = std::max(p, ClampedSub(manager_->GetFrontierPage(), 1));
  while (low < high) {
    const std::int32_t mid = low + (high - low + 1) / 2;
    if (PageTop(mid) <= window_.top) low = mid;
    else high = mid - 1;
  }
  p = low;
  for (std::int32_t q = ClampedAdd(p, 1); manager_->FormatToExistingPage(q) == 1; ++q) {
    if (!PageHasText(q)) continue;
    if (PageTop(q) > window_.top) break;
    p = q;
  }
  while (p > 0 && !PageHasText(p)) --p;
  page_ = p;
  area_ = nullptr;
  kind_ = kItemPage;
  return 1;
}

int CALayoutDraftInterface::BeginPage() { return TakePage(page_) ? 1 : 0; }

int CALayoutDraftInterface::NextPage() {
  // A page whose text goes on below the window ends the walk.
  if (PageHasText(page_) && PageBottom(page_) > window_.bottom) {
    kind_ = kItemPaper;
    return 0;
  }
  for (std::int32_t q = ClampedAdd(page_, 1); manager_->FormatToExistingPage(q) == 1; ++q) {
    if (!PageHasText(q)) continue;
    if (TakePage(q)) return 1;
    break;
  }
  kind_ = kItemPaper;
  return 0;
}

int CALayoutDraftInterface::EnterArea() {
  if (!area_) return 0;
  LoadArea(area_);
  if (!flow_) return 0;
  const std::int32_t first = area_->GetFirstLine();
  line_ = first;
  if (first >= 0 && flow_->GetDraftPosition(first) < window_.top) {
    line_ = LineAtDraftPosition(*flow_, first, flowEnd_, window_.top);
  }
  kind_ = kItemLine;
  return SettleLine();
}

int CALayoutDraftInterface::NextLine() {
  line_ = ClampedAdd(line_, 1);
  return SettleLine();
}

CLayoutArea* CALayoutDraftInterface::FollowingArea() const {
  if (!area_) return nullptr;
  switch (area_->Kind()) {
    case CLayoutArea::kTextColumn: return area_->GetNextColumn();
    case CLayoutArea::kNote:
    case CLayoutArea::kDraft: {
      if (line_ < 0 || line_ > flowEnd_) return nullptr;
      CLayoutArea* next = manager_->FormatDraftLine(line_);
      if (next == area_) return nullptr;
      // a grid that cannot be built shows no ruled lines; the text walks all the same
      if (next && next->Kind() == CLayoutArea::kDraft) static_cast<void>(manager_->RebuildKeisenAreas(next, 0));
      return next;
    }
    default: return nullptr;
  }
}

int CALayoutDraftInterface::SettleLine() {
  // Every pass takes a following area; the chains end.
  for (std::int32_t guard = 0; guard < 100000; ++guard) {
    if (line_ >= 0 && line_ <= lastLine_ && line_ <= flowEnd_) break;
    const std::int32_t wanted = line_;
    CLayoutArea* next = FollowingArea();
    if (!next || !next->GetFlow()) {
      kind_ = kItemTextArea;
      return 0;
    }
    LoadArea(next);
    line_ = std::max(line_, wanted);
  }
  if (line_ < 0 || line_ > lastLine_ || line_ > flowEnd_) {
    kind_ = kItemTextArea;
    return 0;
  }
  LoadLineMetrics();
  if (draftPosition_ <= window_.bottom) {
    kind_ = kItemLine;
    return 1;
  }
  kind_ = kItemTextArea;
  return 0;
}

int CALayoutDraftInterface::NextItem() {
  CLayoutArea* next = nullptr;
  if (area_) {
    if (area_->Kind() == CLayoutArea::kTextColumn) {
      next = area_->GetNextColumn();
    } else if (area_->Kind() == CLayoutArea::kNote || area_->Kind() == CLayoutArea::kDraft) {
      const std::int32_t after = ClampedAdd(area_->GetLastLine(), 1);
      CLayoutArea* shown = after <= flowEnd_ ? manager_->FormatDraftLine(after) : nullptr;
      next = shown != area_ ? shown : nullptr;
    }
    if (!next) next = area_->GetParent();
  }
  if (!next || !next->GetFlow()) {
    kind_ = kItemPage;
    return 0;
  }
  const std::int32_t line = line_;
  LoadArea(next);
  line_ = line;
  kind_ = kItemTextArea;
  if (line_ >= 0 && line_ <= flowEnd_) LoadLineMetrics();
  return 1;
}

void CALayoutDraftInterface::LoadLineMetrics() {
  endRecord_ = line_ >= flowEnd_;
  draftPosition_ = flow_->GetDraftPosition(line_);
  baseOffset_ = 0;
  lineSpan_ = 0;
  if (endRecord_) {
    lineRecord_ = nullptr;
    lineHeight_ = flow_->GetDraftAdvance(line_);
    lastCounted_ = flowEnd_;
    return;
  }
  lineRecord_ = flow_->GetLine(line_);
  if (!lineRecord_) {
    lineHeight_ = 0;
    return;
  }
  const CLayoutLine& l = *lineRecord_;
  const std::int32_t descent = l.draftHeight - l.draftAscent;
  baseOffset_ = l.SpaceBefore() + l.ascent + l.top - descent - draftPosition_ - kBaseLineLift;
  if (l.Has(kDraftTaller)) baseOffset_ -= l.charSize / 2;
  lineHeight_ = l.draftHeight;
  lineSpan_ = l.GetLineSpan();
  if (!l.Has(CLayoutLine::kDraftHidden)) lastCounted_ = line_;
}

std::int32_t CALayoutDraftInterface::GetLineExtent() const {
  if (kind_ != kItemLine) return 0;
  if (endRecord_ || !lineRecord_) return lineHeight_;
  // A hidden line takes no draft length.
  return ClampedSub(lineRecord_->GetNextDraftPosition(), lineRecord_->draftPosition);
}

bool CALayoutDraftInterface::GetItemRect(AreaRect& out) const {
  if (!area_) return false;
  switch (kind_) {
    case kItemLine:
      out = Across(*area_);
      out.top = draftPosition_;
      out.bottom = ClampedAdd(draftPosition_, GetLineExtent());
      return true;
    case kItemBody:
    case kItemTextArea: {
      out = Across(*area_);
      if (!flow_) return true;
      out.top = flow_->GetDraftPosition(std::max(area_->GetFirstLine(), 0));
      out.bottom = ClampedSub(flow_->GetDraftPosition(ClampedAdd(area_->GetLastLine(), 1)), 1);
      return true;
    }
    default: return false;
  }
}

void CALayoutDraftInterface::MapPoint(std::int32_t x, std::int32_t y, std::int32_t& outX, std::int32_t& outY) const {
  outX = x;
  outY = y;
  if (kind_ == kItemLine) {
    outY = ClampedSub(y, baseOffset_);
    return;
  }
  if (area_ && std::find(std::begin(kCornerPlacedItems), std::end(kCornerPlacedItems), kind_) !=
                   std::end(kCornerPlacedItems)) {
    const AreaRect r = area_->GetAbsoluteRect();
    outX = ClampedAdd(x, r.left);
    outY = ClampedAdd(y, r.top);
  }
}

std::int32_t CALayoutDraftInterface::GetDraftTextEnd() const {
  const CTextFlow* main = manager_ ? manager_->GetMainFlow() : nullptr;
  if (!main) return 0;
  const std::int32_t last = std::max(main->GetLastPlacedLine(), 0);
  return std::max(ClampedSub(main->GetDraftPosition(last), 1), 0);
}

}  // namespace mavo::ovmavo
