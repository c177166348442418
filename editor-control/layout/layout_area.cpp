/*
 * Keeps the areas of a laid-out page as a tree and answers where each lies, which lines it shows
 * and which column stands beside it. An area comes from MakeArea without an owner and joins the
 * tree through Append, Prepend or InsertBefore, which record its list, its node and its parent.
 * Rectangles are relative to the parent's content origin, so page positions and writing direction
 * are found by walking up through the parents, while lookups walk down through the children.
 * Columns, gaps and notes also carry next and previous links that own nothing and are separate
 * from the lists. An area must therefore be unlinked from its chain before its list deletes it.
 */
#include "editor-control/layout/layout_area.h"

#include <algorithm>
#include <new>

#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {

// --- lists ------------------------------------------------------------------------------------

AreaList::~AreaList() { Clear(); }

void AreaList::Clear() {
  // Children go before their parents' lists, back to front like drawing order.
  while (!items_.empty()) items_.pop_back();
}

// An area of another list, or one already taken out, gives null. The list_ test has to come first,
// because node_ is only meaningful while the area is in a list.
CLayoutArea* AreaList::After(const CLayoutArea* area) {
  if (!area || area->list_ != this) return nullptr;
  auto it = std::next(area->node_);
  return it == items_.end() ? nullptr : it->get();
}

CLayoutArea* AreaList::Before(const CLayoutArea* area) {
  if (!area || area->list_ != this || area->node_ == items_.begin()) return nullptr;
  return std::prev(area->node_)->get();
}

// The list takes ownership, and the raw pointer is read before the move empties the unique_ptr. A
// null area gives null, so the result of MakeArea can be passed straight in. The chain links are
// not set here.
CLayoutArea* AreaList::Append(std::unique_ptr<CLayoutArea> area, CLayoutArea* parent) {
  if (!area) return nullptr;
  CLayoutArea* a = area.get();
  items_.push_back(std::move(area));
  a->list_ = this;
  a->node_ = std::prev(items_.end());
  a->parent_ = parent;
  return a;
}

CLayoutArea* AreaList::Prepend(std::unique_ptr<CLayoutArea> area, CLayoutArea* parent) {
  if (!area) return nullptr;
  CLayoutArea* a = area.get();
  items_.push_front(std::move(area));
  a->list_ = this;
  a->node_ = items_.begin();
  a->parent_ = parent;
  return a;
}

// A `before` that belongs to another list is treated like null: the area goes to the tail instead
// of being refused.
CLayoutArea* AreaList::InsertBefore(const CLayoutArea* before, std::unique_ptr<CLayoutArea> area,
                                    CLayoutArea* parent) {
  if (!area) return nullptr;
  if (!before || before->list_ != this) return Append(std::move(area), parent);
  CLayoutArea* a = area.get();
  a->node_ = items_.insert(before->node_, std::move(area));
  a->list_ = this;
  a->parent_ = parent;
  return a;
}

// The pointer is moved out before the erase, since erasing a node that still owned the area would
// delete it. Clearing list_ makes later calls with this area return early and not use its dead
// node. Next and previous links of chain neighbours stay as they were.
std::unique_ptr<CLayoutArea> AreaList::Take(CLayoutArea* area) {
  if (!area || area->list_ != this) return nullptr;
  std::unique_ptr<CLayoutArea> out = std::move(*area->node_);
  items_.erase(area->node_);
  area->list_ = nullptr;
  area->parent_ = nullptr;
  return out;
}

// Splicing moves the node itself, so the area is neither destroyed nor reallocated and its
// children come along. The old list is reached through list_, which is why list_ is overwritten
// only afterwards. An area already in this list simply goes to its end.
void AreaList::MoveHere(CLayoutArea* area, CLayoutArea* parent) {
  if (!area || !area->list_) return;
  items_.splice(items_.end(), area->list_->items_, area->node_);
  area->list_ = this;
  area->node_ = std::prev(items_.end());
  area->parent_ = parent;
}

// --- the base ----------------------------------------------------------------------------------

CLayoutArea::CLayoutArea(std::int32_t kind) { ref_.kind = kind; }

CLayoutArea::~CLayoutArea() {
  front_.Clear();
  back_.Clear();
}

// These are the kinds that MakeArea builds from CTextArea. A new text kind has to be added in both
// places, or its flow and line range would not match what this reports.
bool CLayoutArea::IsTextKind() const {
  switch (ref_.kind) {
    case kTextColumn:
    case kNote:
    case kFrameText:
    case kFrameKindZero:
    case kMergeField:
    case kDecoration:
    case kDraft:
      return true;
    default:
      return false;
  }
}

// Overlaps with IsTextKind: kinds 4, 7 and 8 are both frame and text, while 6 and 13 are frames
// without text.
bool CLayoutArea::IsFrameKind() const {
  const std::int32_t k = ref_.kind;
  return k == kFrameText || k == kEmbedded || k == kFrameKindZero || k == kMergeField || k == kFigure;
}

// The kind is copied along with the rest of the reference, so Kind() afterwards reports the kind
// in `ref`, although the object's class cannot change.
void CLayoutArea::SetAreaRef(const AreaRef& ref, std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  ref_ = ref;
  ref_.id1 = id1;
  ref_.id2 = id2;
  ref_.id3 = id3;
}

// Both edges belong to the area: left 0 and right 99 give a width of 100, while GetLocalRect gives
// 99 as the right edge.
void CLayoutArea::GetSize(std::int32_t& width, std::int32_t& height) const {
  width = rect_.right - rect_.left + 1;
  height = rect_.bottom - rect_.top + 1;
}

// Children need no change, because their rectangles are relative to this area and move with it.
void CLayoutArea::Offset(std::int32_t dx, std::int32_t dy) {
  rect_.left += dx;
  rect_.right += dx;
  rect_.top += dy;
  rect_.bottom += dy;
}

// Recursive through the parent's GetContentRect, which calls this again one level up. With a
// parent at left 1000 that keeps a left margin of 50, a child at left 20 comes out at 1070.
AreaRect CLayoutArea::GetAbsoluteRect() const {
  AreaRect r = rect_;
  if (parent_) {
    const AreaRect origin = parent_->GetContentRect();
    r.left += origin.left;
    r.right += origin.left;
    r.top += origin.top;
    r.bottom += origin.top;
  }
  return r;
}

AreaRect CLayoutArea::GetContentRect() const {
  AreaRect r = GetAbsoluteRect();
  // Only frame text and embedded-record text keep margins inside their box.
  const std::int32_t k = style_.kind;
  // The test is on the style's kind, not the area's kind. Margins set on an area with one of these
  // styles are stored but have no effect.
  if (k == kStyleBody || k == TextId::kMain || k == TextId::kFootnote || k == TextId::kPageDecoration || k == 4) {
    return r;
  }
  r.left += margins_.left;
  r.top += margins_.top;
  r.right -= margins_.right;
  r.bottom -= margins_.bottom;
  return r;
}

// A frame's text writes as its own text layout says (see
// TakeFrameTextDirection); other areas write as the area that holds them.
bool CLayoutArea::IsVerticalArea() const {
  if (ref_.kind == kTextColumn || style_.kind == TextId::kFrame) return vertical_;
  if (parent_) return parent_->IsVerticalArea();
  return vertical_;
}

namespace {
// The logical values measure an area inside its parent, along the parent's
// lines, whichever way the area's own text writes.
bool PlacedVertically(const CLayoutArea& a) {
  // A frame with horizontal text inside a vertical column is thus still measured along the
  // column's direction. A text column, or an area without a parent, uses its own.
  if (a.Kind() == CLayoutArea::kTextColumn || !a.GetParent()) return a.IsVerticalArea();
  return a.GetParent()->IsVerticalArea();
}

// This is the parent's right edge in its own coordinates, one less than the inclusive width, and 0
// without a parent.
std::int32_t ParentWidth(const CLayoutArea& a) {
  const CLayoutArea* p = a.GetParent();
  return p ? p->GetRect().right - p->GetRect().left : 0;
}
}  // namespace

// Vertical lines advance from right to left, so the logical top is the distance from the parent's
// right edge. In a parent 0 to 999 wide, an area from 900 to 999 has logical top 0, logical bottom
// 99 and logical height 100.
std::int32_t CLayoutArea::GetLogicalTop() const {
  return PlacedVertically(*this) ? ParentWidth(*this) - rect_.right : rect_.top;
}

std::int32_t CLayoutArea::GetLogicalBottom() const {
  return PlacedVertically(*this) ? ParentWidth(*this) - rect_.left : rect_.bottom;
}

std::int32_t CLayoutArea::GetLogicalHeight() const {
  return (PlacedVertically(*this) ? rect_.right - rect_.left : rect_.bottom - rect_.top) + 1;
}

void CLayoutArea::SetLogicalBottom(std::int32_t value) {
  // A column gap goes by its own rule orientation, where 0 selects the vertical case. Only the end
  // edge moves, so the area grows or shrinks: with a parent width of 999, a value of 99 puts the
  // left edge at 900.
  const bool vertical = ref_.kind == kColumnGap ? GetRuleOrientation() == 0 : PlacedVertically(*this);
  if (vertical) {
    rect_.left = ParentWidth(*this) - value;
  } else {
    rect_.bottom = value;
  }
}

// Looks only at this area, so a hidden parent does not make its children report hidden. An area of
// footnote style also counts as not shown while its right or bottom edge is negative.
bool CLayoutArea::IsShown() const {
  if (ref_.kind == kDraft || hidden_) return false;
  if (style_.kind == TextId::kFootnote && (rect_.right < 0 || rect_.bottom < 0)) return false;
  return true;
}

CLayoutArea* CLayoutArea::GetTopLevel() {
  CLayoutArea* a = this;
  while (a->parent_) a = a->parent_;
  return a;
}

namespace {
// Depth first, front list before back list, each child searching its own subtree through `f`.
// ForEach cannot stop early, so once something is found the remaining children are passed over
// without a call.
template <class F>
CLayoutArea* SearchChildren(CLayoutArea& area, F&& f) {
  CLayoutArea* found = nullptr;
  for (AreaList* list : {&area.GetFrontList(), &area.GetBackList()}) {
    list->ForEach([&](CLayoutArea* child) {
      if (!found) found = f(*child);
    });
    if (found) return found;
  }
  return nullptr;
}
}  // namespace

// The base never matches itself and only passes the search on. A match comes from CTextArea, which
// compares the id with its store number.
CLayoutArea* CLayoutArea::FindById(std::int32_t id) {
  return SearchChildren(*this, [id](CLayoutArea& c) { return c.FindById(id); });
}

CLayoutArea* CLayoutArea::FindByFlowLine(const CTextFlow* flow, std::int32_t line) {
  return SearchChildren(*this, [&](CLayoutArea& c) { return c.FindByFlowLine(flow, line); });
}

bool CLayoutArea::ContainsFlowLine(const CTextFlow* flow, std::int32_t line) const {
  bool found = false;
  for (const AreaList* list : {&front_, &back_}) {
    list->ForEach([&](CLayoutArea* c) { found = found || c->ContainsFlowLine(flow, line); });
  }
  return found;
}

// Unlike the other lookups this one is not virtual and tests the area itself first, whatever its
// kind.
CLayoutArea* CLayoutArea::FindByRef(const AreaRef& ref) {
  if (ref_ == ref) return this;
  return SearchChildren(*this, [&](CLayoutArea& c) { return c.FindByRef(ref); });
}

CLayoutArea* CTextArea::FindById(std::int32_t id) {
  if (id == store_) return this;
  return CLayoutArea::FindById(id);
}

CLayoutArea* CTextArea::FindByFlowLine(const CTextFlow* flow, std::int32_t line) {
  // Line -1 is tested before the flow, so it matches whatever flow is passed. Line -2 needs the
  // right flow but ignores the range, and so also finds an area whose lines are not set yet.
  if (line == -1 || (flow == flow_ && (line == -2 || (first_ <= line && line <= last_)))) return this;
  return CLayoutArea::FindByFlowLine(flow, line);
}

bool CTextArea::ContainsFlowLine(const CTextFlow* flow, std::int32_t line) const {
  // The special values -1 and -2 do not apply here. An area without lines has first and last at
  // -1, and the first_ test keeps it from claiming line -1.
  if (flow == flow_ && first_ != -1 && first_ <= line && line <= last_) return true;
  return CLayoutArea::ContainsFlowLine(flow, line);
}

CLayoutArea* CPageBodyArea::FindById(std::int32_t id) { return CLayoutArea::FindById(id); }

CLayoutArea* CPageBodyArea::FindByFlowLine(const CTextFlow* flow, std::int32_t line) {
  return CLayoutArea::FindByFlowLine(flow, line);
}

bool CPageBodyArea::ContainsFlowLine(const CTextFlow* flow, std::int32_t line) const {
  return CLayoutArea::ContainsFlowLine(flow, line);
}

// Keeps id2 of the reference equal to the column's first line. A reference copied earlier still
// holds the old line, and a later SetAreaRef replaces id2 without changing the first line.
void CTextColumnArea::SetFirstLine(std::int32_t line) {
  CChainedTextArea::SetFirstLine(line);
  AreaRef r = GetAreaRef();
  r.id2 = line;
  SetAreaRef(r);
}

// --- the column chain -----------------------------------------------------------------------------

CLayoutArea* CLayoutArea::GetFirstInChain() {
  CLayoutArea* a = this;
  while (a->GetPrev()) a = a->GetPrev();
  return a;
}

CLayoutArea* CLayoutArea::GetLastInChain() {
  CLayoutArea* a = this;
  while (a->GetNext()) a = a->GetNext();
  return a;
}

// Walks forward until the last index has been seen and the next member starts again at 0. For
// indexes 0, 1, 2, 0 with last index 2, a start at 1 returns the member numbered 2. Without
// passedLast, a gap still at its default index 0 would end the walk right after the first column.
// If no new set follows, the end of the chain is returned.
CLayoutArea* CLayoutArea::GetLastColumnOfSet() {
  if (Kind() == kTextColumn && GetColumnIndex() == GetLastColumnIndex()) return this;
  CLayoutArea* a = this;
  bool passedLast = false;
  for (;;) {
    if (a->GetColumnIndex() == a->GetLastColumnIndex()) passedLast = true;
    CLayoutArea* n = a->GetNext();
    if (!n) return a;
    if (passedLast && n->GetColumnIndex() == 0) return a;
    a = n;
  }
}

// Gaps are stepped over while walking back, whatever index they carry. When no column numbered 0
// is found the area itself is returned, so the result is never null.
CLayoutArea* CLayoutArea::GetFirstColumnOfSet() {
  if (GetLastColumnIndex() >= 0 && GetColumnIndex() == 0 && Kind() == kTextColumn) return this;
  for (CLayoutArea* a = GetPrev(); a; a = a->GetPrev()) {
    if (a->Kind() == kTextColumn && a->GetColumnIndex() == 0) return a;
  }
  return this;
}

// A gap directly after this area is taken as a sign that the set goes on, and the member behind it
// is returned. Without a gap, the indexes decide whether the neighbour still belongs to the set.
CLayoutArea* CLayoutArea::GetNextColumnInSet() {
  CLayoutArea* n = GetNext();
  if (n && n->Kind() == kColumnGap) return n->GetNext();
  if (n && GetLastColumnIndex() != 0 && GetColumnIndex() < GetLastColumnIndex()) return n;
  return nullptr;
}

CLayoutArea* CLayoutArea::GetPrevColumnInSet() {
  for (CLayoutArea* a = GetPrev(); a; a = a->GetPrev()) {
    if (a->Kind() == kColumnGap) continue;
    return a->GetLastColumnIndex() == GetLastColumnIndex() ? a : nullptr;
  }
  return nullptr;
}

// Skips gaps but does not stop at the border of a column set, unlike GetPrevColumnInSet.
// GetNextColumn does the same forwards.
CLayoutArea* CLayoutArea::GetPrevColumn() {
  CLayoutArea* a = GetPrev();
  while (a && a->Kind() == kColumnGap) a = a->GetPrev();
  return a;
}

CLayoutArea* CLayoutArea::GetNextColumn() {
  CLayoutArea* a = GetNext();
  while (a && a->Kind() == kColumnGap) a = a->GetNext();
  return a;
}

// Both neighbours are read before the own links are cleared. The area stays in its list, and
// column indexes are not renumbered.
void CLayoutArea::Unlink() {
  CLayoutArea* p = GetPrev();
  CLayoutArea* n = GetNext();
  if (p) p->SetNext(n);
  if (n) n->SetPrev(p);
  SetPrev(nullptr);
  SetNext(nullptr);
}

// The chain is closed around the neighbour before it is deleted, because the destructor does not
// touch chain links and would leave dangling ones. A neighbour that is in no list is only
// unlinked, not deleted.
void CLayoutArea::DeleteNext() {
  CLayoutArea* n = GetNext();
  if (!n) return;
  CLayoutArea* after = n->GetNext();
  SetNext(after);
  if (after) after->SetPrev(this);
  n->SetPrev(nullptr);
  n->SetNext(nullptr);
  if (AreaList* list = n->GetOwningList()) list->Delete(n);
}

void CLayoutArea::DeletePrev() {
  CLayoutArea* p = GetPrev();
  if (!p) return;
  CLayoutArea* before = p->GetPrev();
  SetPrev(before);
  if (before) before->SetNext(this);
  p->SetPrev(nullptr);
  p->SetNext(nullptr);
  if (AreaList* list = p->GetOwningList()) list->Delete(p);
}

// --- the body --------------------------------------------------------------------------------------

void CPageBodyArea::Resize(const AreaRect& rect) {
  const bool vertical = IsVerticalArea();
  if (vertical) {
    // Children of a vertical body keep their place on the page, so they are rebased to the new
    // origin. This must precede SetRect, since GetAbsoluteRect still needs the old rectangle. With
    // the body moving from left 1000 to 1300, a child at 200 becomes -100.
    GetFrontList().ForEach([&](CLayoutArea* c) {
      AreaRect r = c->GetAbsoluteRect();
      r.left -= rect.left;
      r.right -= rect.left;
      r.top -= rect.top;
      r.bottom -= rect.top;
      c->SetRect(r);
    });
  }
  SetRect(rect);
  const AreaRect local = GetLocalRect();
  // The children are copied to a vector first, because deleting one during ForEach would
  // invalidate the list iterator in use.
  std::vector<CLayoutArea*> children;
  GetFrontList().ForEach([&](CLayoutArea* c) { children.push_back(c); });
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CLayoutArea* c = *it;
    AreaRect r = c->GetRect();
    // A child wholly outside the new body is deleted with everything in it. Unlinking first keeps
    // its chain neighbours from pointing at freed memory. Children that overlap partly are cut to
    // the body below.
    if (r.top > local.bottom || r.bottom < local.top || r.left > local.right || r.right < local.left) {
      c->Unlink();
      GetFrontList().Delete(c);
      continue;
    }
    r.top = std::max(r.top, local.top);
    r.bottom = std::min(r.bottom, local.bottom);
    if (r.left < 0) {
      const std::int32_t dx = 0 - r.left + 1;
      r.left = 0;
      for (AreaList* l : {&c->GetFrontList(), &c->GetBackList()}) l->ForEach([&](CLayoutArea* g) { g->Offset(-dx, 0); });
    }
    r.right = std::min(r.right, local.right);
    c->SetRect(r);
  }
  // The last column set reaches the body's end edge again.
  CLayoutArea* last = GetFrontList().Back();
  if (!last) return;
  // GetNext also visits the gaps, so they are stretched along with their columns. The end edge is
  // the bottom for horizontal text and the left edge, 0, for vertical text.
  for (CLayoutArea* m = last->GetFirstColumnOfSet(); m; m = m->GetNext()) {
    AreaRect r = m->GetRect();
    if (!vertical) {
      r.bottom = local.bottom;
    } else {
      const std::int32_t dx = 0 - r.left;
      r.left = 0;
      for (AreaList* l : {&m->GetFrontList(), &m->GetBackList()}) l->ForEach([&](CLayoutArea* g) { g->Offset(dx, 0); });
    }
    m->SetRect(r);
  }
}

// --- the factory ------------------------------------------------------------------------------------

std::unique_ptr<CLayoutArea> MakeArea(std::int32_t kind) {
  // Null results both from a kind not listed, such as 5 or 10, and from a failed allocation, since
  // nothrow new does not throw. Classes that serve several kinds are given the kind, the others
  // set their own.
  CLayoutArea* a = nullptr;
  switch (kind) {
    case CLayoutArea::kBody: a = new (std::nothrow) CPageBodyArea; break;
    case CLayoutArea::kTextColumn: a = new (std::nothrow) CTextColumnArea; break;
    case CLayoutArea::kNote: a = new (std::nothrow) CLayoutArea3; break;
    case CLayoutArea::kFrameText:
    case CLayoutArea::kFrameKindZero:
    case CLayoutArea::kMergeField: a = new (std::nothrow) CFrameTextArea(kind); break;
    case CLayoutArea::kEmbedded:
    case CLayoutArea::kFigure: a = new (std::nothrow) CObjectFrameArea(kind); break;
    case CLayoutArea::kDecoration: a = new (std::nothrow) CLayoutArea9; break;
    case CLayoutArea::kRuledPiece: a = new (std::nothrow) CLayoutArea11; break;
    case CLayoutArea::kColumnGap: a = new (std::nothrow) CColumnGapArea; break;
    case CLayoutArea::kNoteSeparator:
    case CLayoutArea::kFrameLink: a = new (std::nothrow) CMarkArea(kind); break;
    case CLayoutArea::kDraft: a = new (std::nothrow) CDraftArea; break;
    default: break;
  }
  return std::unique_ptr<CLayoutArea>(a);
}

}  // namespace mavo::ovmavo
