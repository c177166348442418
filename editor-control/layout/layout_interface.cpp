/*
 * Walks one paper depth first: its pages, the area lists of each page, nested areas, and the lines
 * inside them. Down enters the current item and Next moves past it; both dispatch on kind_, and 1
 * generally means a new item is current while 0 means the walk has run out there. The position is
 * spread over page_, pageList_, area_ and line_, and LoadArea refreshes the values derived from
 * area_. Within an area, the children behind the text come first, then its lines, then the
 * children in front. GetItemRect and MapPoint read that state, so their answers hold only for the
 * item that is current.
 */
#include "editor-control/layout/layout_interface.h"

#include <algorithm>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kNeverMadeKind = 5;
}  // namespace

// The clip is copied, so the caller's rectangle need not outlive the cursor. A null clip turns off
// every clip test.
CALayoutInterface::CALayoutInterface(CALayoutManager* manager, std::int32_t paper, const AreaRect* clip, int allLines)
    : manager_(manager), paper_(paper), allLines_(allLines != 0) {
  if (clip) {
    clipSet_ = true;
    clip_ = *clip;
  }
}

// Link marks live only as long as the walk that made them.
CALayoutInterface::~CALayoutInterface() {
  if (!manager_) return;
  const std::int32_t first = manager_->GetPaperFirstPage(paper_);
  for (std::int32_t i = 0; i < manager_->GetPaperPageCount(paper_); ++i) {
    if (LayoutPage* p = manager_->GetPage(first + i); p && p->linkMarks) p->linkMarks->Clear();
  }
}

// What an area is when the walk stands on it; ContentKindOfArea tells what is met inside. Area
// kind 2 gives kItemTextArea here and kItemLine there.
std::int32_t CALayoutInterface::ItemKindOfArea(std::int32_t k) {
  switch (k) {
    case 1: return kItemBody;
    case 2: case 3: case 9: return kItemTextArea;
    case 4: case 6: case 8: case 13: return kItemFrame;
    case 5: return kItemArea5;
    case 10: return kItemArea10;
    case 11: return kItemRuledPiece;
    case 12: return kItemArea12;
    case 14: case 15: case 16: return kItemMark;
    default: return kItemNone;
  }
}

std::int32_t CALayoutInterface::ContentKindOfArea(std::int32_t k) {
  switch (k) {
    case 1: return kItemTextArea;
    case 2: case 3: case 4: case 8: case 9: return kItemLine;
    case 5: return kItemArea5;
    case 6: return kItemEmbeddedContent;
    case 10: return kItemArea10;
    case 11: return kItemRuledPiece;
    case 12: return kItemArea12Content;
    case 13: return kItemFigureContent;
    case 14: case 15: case 16: return kItemMark;
    default: return kItemNone;
  }
}

AreaList* CALayoutInterface::PageListOf(PageList which) const {
  LayoutPage* p = manager_->GetPage(page_);
  if (!p) return nullptr;
  switch (which) {
    case kSecondLayer: return p->secondLayer.get();
    case kAreas: return p->areas.get();
    default: return p->linkMarks.get();
  }
}

// Leaves kind_ alone, so a caller must set it or use SetArea. An area without a flow takes its
// direction from its parent, and line_, lastLine_ and flowEnd_ then keep the values of the area
// before.
void CALayoutInterface::LoadArea(CLayoutArea* area) {
  area_ = area;
  flow_ = nullptr;
  lineRecord_ = nullptr;
  if (!area) return;
  content_ = area->GetContentRect();
  flow_ = area->GetFlow();
  if (!flow_) {
    vertical_ = area->GetParent() && area->GetParent()->IsVerticalArea();
    return;
  }
  vertical_ = area->IsVerticalArea();
  line_ = area->GetFirstLine();
  lastLine_ = area->GetLastLine();
  flowEnd_ = flow_->GetLastLineIndex();
  // flowEnd_ is the index of the flow's end record, which is never loaded as a line: lineRecord_
  // is null there.
  lineRecord_ = line_ >= 0 && line_ < flowEnd_ ? flow_->GetLine(line_) : nullptr;
}

void CALayoutInterface::SetArea(CLayoutArea* area) {
  LoadArea(area);
  kind_ = area ? ItemKindOfArea(area->Kind()) : kItemNone;
}

bool CALayoutInterface::Passes(const CLayoutArea* a) const {
  if (a->Kind() == kNeverMadeKind || !a->IsShown()) return false;
  if (!clipSet_) return true;
  const AreaRect r = a->GetContentRect();
  // The edges are inclusive, so an area that merely touches the clip passes.
  return clip_.bottom >= r.top && r.bottom >= clip_.top && r.right >= clip_.left && clip_.right >= r.left;
}

int CALayoutInterface::Down() {
  switch (kind_) {
    case kItemPaper: return BeginPaper();
    case kItemPage: return BeginPage();
    case kItemBody:
    case kItemMark: return EnterFront();
    case kItemTextArea:
    case kItemFrame: return EnterArea();
    default: return 0;
  }
}

int CALayoutInterface::Next() {
  switch (kind_) {
    case kItemPage: return NextPage();
    case kItemBody:
    case kItemTextArea:
    case kItemMark:
    case kItemRuledPiece: return NextItem();
    case kItemLine: return NextLine();
    case kItemEmbeddedContent:
    // Such a frame holds a single content item, so the step after it always leads back to the
    // frame.
    case kItemFigureContent: kind_ = kItemFrame; return 0;
    case kItemFrame: return NextFrame();
    default: return 0;
  }
}

int CALayoutInterface::BeginPaper() {
  const std::int32_t first = manager_->GetPaperFirstPage(paper_);
  if (first < 0 || !manager_->GetPage(first)) return 0;
  page_ = first;
  manager_->Step().buildPage = page_;
  kind_ = kItemPage;
  area_ = nullptr;
  return 1;
}

int CALayoutInterface::BeginPage() {
  if (!manager_->GetPage(page_)) return 0;
  manager_->Step().buildPage = page_;
  AreaList* second = PageListOf(kSecondLayer);
  // The second layer holds what lies behind the text, so it is walked first.
  pageList_ = second && !second->empty() ? kSecondLayer : kAreas;
  AreaList* list = PageListOf(pageList_);
  if (!list || list->empty()) return 0;
  SetArea(list->Front());
  return 1;
}

int CALayoutInterface::NextPageList() {
  AreaList* areas = PageListOf(kAreas);
  AreaList* marks = PageListOf(kLinkMarks);
  if (pageList_ == kSecondLayer && areas && !areas->empty()) {
    pageList_ = kAreas;
    SetArea(areas->Front());
    return 1;
  }
  if (pageList_ == kAreas && marks && !marks->empty()) {
    pageList_ = kLinkMarks;
    SetArea(marks->Front());
    return 1;
  }
  return 0;
}

int CALayoutInterface::NextPage() {
  if (NextPageList()) return 1;
  const std::int32_t first = manager_->GetPaperFirstPage(paper_);
  if (page_ + 1 >= first + manager_->GetPaperPageCount(paper_) || !manager_->GetPage(page_ + 1)) {
    kind_ = kItemPaper;
    return 0;
  }
  ++page_;
  manager_->Step().buildPage = page_;
  area_ = nullptr;
  kind_ = kItemPage;
  return 1;
}

// Children behind the text go first. NextItem calls EnterLines when their list is done, and
// NextLine goes on to the front children.
int CALayoutInterface::EnterArea() {
  if (!area_) return 0;
  if (area_->HasBackChildren()) {
    SetArea(area_->GetBackList().Front());
    return 1;
  }
  LoadArea(area_);
  return EnterLines();
}

int CALayoutInterface::EnterLines() {
  const std::int32_t content = ContentKindOfArea(area_->Kind());
  kind_ = content;
  if (content != kItemLine) return 1;
  line_ = area_->GetFirstLine();
  if (allLines_ || (line_ != -1 && line_ != flowEnd_ && flow_)) {
    if (!clipSet_) return 1;
    // Starts at the first line that meets the clip from top to bottom. LineRect refuses the end
    // record, so a clipped walk never starts on it.
    for (; line_ <= lastLine_; ++line_) {
      AreaRect r;
      if (LineRect(line_, r) && clip_.bottom >= r.top && r.bottom >= clip_.top) {
        lineRecord_ = flow_ ? flow_->GetLine(line_) : nullptr;
        return 1;
      }
    }
    return 0;
  }
  if (!area_->IsFrameKind() && area_->GetParent()) {
    SetArea(area_->GetParent());
  } else {
    kind_ = ItemKindOfArea(area_->Kind());
  }
  return 0;
}

int CALayoutInterface::NextLine() {
  ++line_;
  if (clipSet_) {
    AreaRect r;
    while (line_ <= lastLine_ && line_ < flowEnd_ && LineRect(line_, r) &&
           !(clip_.bottom >= r.top && r.bottom >= clip_.top)) {
      ++line_;
    }
  }
  if (allLines_) {
    if (line_ > lastLine_) return EnterFront();
    if (line_ >= flowEnd_) {
      lineRecord_ = nullptr;
      return 1;
    }
  } else if (line_ > lastLine_ || line_ >= flowEnd_) {
    return EnterFront();
  }
  lineRecord_ = flow_ ? flow_->GetLine(line_) : nullptr;
  return 1;
}

int CALayoutInterface::EnterFront() {
  if (area_ && area_->HasFrontChildren()) {
    AreaList& front = area_->GetFrontList();
    for (CLayoutArea* c = front.Front(); c; c = front.After(c)) {
      if (Passes(c)) {
        SetArea(c);
        return 1;
      }
    }
  }
  // With no child to show, the area itself is current again, and the following Next moves on to
  // its sibling.
  kind_ = area_ ? ItemKindOfArea(area_->Kind()) : kItemNone;
  return 0;
}

int CALayoutInterface::NextItem() {
  if (!area_) return 0;
  AreaList* list = area_->GetOwningList();
  CLayoutArea* a = area_;
  for (CLayoutArea* n = list ? list->After(a) : nullptr; n; n = list->After(n)) {
    if (Passes(n)) {
      SetArea(n);
      return 1;
    }
  }
  CLayoutArea* parent = a->GetParent();
  if (!parent) {
    if (NextPageList()) return 1;
    kind_ = kItemPage;
    return 0;
  }
  // The list's address tells which side the children were on. After the back list the parent's
  // lines are still to come, and LoadArea must first restore the flow and line range that the
  // children overwrote.
  if (list == &parent->GetBackList()) {
    LoadArea(parent);
    return EnterLines();
  }
  SetArea(parent);
  return 0;
}

// Leaving a text frame: the mark to the next frame of its chain, when that
// one is on this page, is walked with the page's link marks.
int CALayoutInterface::NextFrame() {
  // The mark has to exist before NextItem runs, because leaving the last area makes NextPageList
  // look whether the page has link marks.
  if (area_ && pageList_ != kLinkMarks) static_cast<void>(manager_->BuildLinkMark(area_, page_));  // null when the next frame of the chain is not on this page: no mark then
  return NextItem();
}

bool CALayoutInterface::LineRect(std::int32_t line, AreaRect& out) const {
  const CLayoutLine* l = flow_ ? flow_->GetLine(line) : nullptr;
  if (!l || line >= flowEnd_) return false;
  const std::int32_t t = l->top;
  // With space before 100, height 400 and span 601 the extent is max(500, 600) = 600. At top 2000
  // in content starting at 1000, a horizontal line covers 3000 to 3600; a vertical one is measured
  // leftwards from the content's right edge.
  const std::int32_t e = std::max(l->SpaceBefore() + l->height, l->GetLineSpan() - 1);
  out = content_;
  if (vertical_) {
    out.right = content_.right - t;
    out.left = out.right - e;
  } else {
    out.top = content_.top + t;
    out.bottom = out.top + e;
  }
  return true;
}

bool CALayoutInterface::GetItemRect(AreaRect& out) const {
  switch (kind_) {
    case kItemPaper: {
      const PageStyleValues s = manager_->ReadPageStyle(manager_->GetPageStyleNumber(manager_->GetPaperFirstPage(paper_)));
      out = AreaRect{0, 0, s.width, s.height};
      return true;
    }
    case kItemPage: return manager_->GetPageRect(page_, out);
    case kItemLine: return LineRect(line_, out);
    case kItemMark:
      if (!area_) return false;
      out = area_->GetAbsoluteRect();
      // A note separator shows only a strip at the body side.
      if (area_->Kind() == CLayoutArea::kNoteSeparator) {
        if (area_->GetRuleOrientation() == 0) out.top = out.bottom - 200;
        else out.right = out.left + 200;
      }
      return true;
    case kItemBody:
    case kItemTextArea:
    case kItemEmbeddedContent:
    case kItemRuledPiece:
    case kItemFrame:
    case kItemFigureContent:
      if (!area_) return false;
      out = area_->GetAbsoluteRect();
      return true;
    default: return false;
  }
}

// In vertical text x runs down and y runs leftwards from the right edge. With content left 1000,
// top 2000 and right 9000, the point (300, 500) maps to (8500, 2300) when vertical and to (1300,
// 2500) otherwise.
void CALayoutInterface::MapPoint(std::int32_t x, std::int32_t y, std::int32_t& outX, std::int32_t& outY) const {
  if (vertical_) {
    outX = content_.right - y;
    outY = x + content_.top;
  } else {
    outX = x + content_.left;
    outY = y + content_.top;
  }
}

std::int32_t CALayoutInterface::GetEmbedFrameId() const {
  return area_ && area_->Kind() == CLayoutArea::kEmbedded ? area_->GetAreaRef().owner : -1;
}

int CALayoutInterface::IsSlot0DecorationItem() const {
  return IsDecorationItem() && area_->GetAreaRef().owner == 0 ? 1 : 0;
}

int CALayoutInterface::IsAreaLastLine() const {
  return kind_ == kItemLine && (line_ == lastLine_ || line_ + 1 == flowEnd_) ? 1 : 0;
}

// The end record does not count as a next line, even when allLines_ lets the walk reach it.
int CALayoutInterface::HasNextLine() const { return line_ + 1 <= std::min(lastLine_, flowEnd_ - 1) ? 1 : 0; }

int CALayoutInterface::HasPrevLine() const { return area_ && line_ - 1 >= area_->GetFirstLine() ? 1 : 0; }

std::int32_t CALayoutInterface::GetRuleOrientation() const {
  if (!area_) return -1;
  const std::int32_t k = area_->Kind();
  // The range test relies on the rule kinds being numbered in a row from kColumnGap to kFrameLink.
  return k >= CLayoutArea::kColumnGap && k <= CLayoutArea::kFrameLink ? area_->GetRuleOrientation() : 0;
}

std::int32_t CALayoutInterface::GetRuleStyle() const {
  if (!area_) return -1;
  const std::int32_t k = area_->Kind();
  if (k == CLayoutArea::kColumnGap) return area_->GetRuleStyle();
  return k == CLayoutArea::kNoteSeparator || k == CLayoutArea::kFrameLink ? 1 : 0;
}

}  // namespace mavo::ovmavo
