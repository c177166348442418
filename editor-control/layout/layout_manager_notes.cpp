// Note areas at the end edge of a page's body, under the note separator;
// the body keeps what they leave.

#include <algorithm>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo {
namespace {

std::int32_t ExtentOf(const CLayoutArea& a, bool vertical) {
  const AreaRect& r = a.GetRect();
  return vertical ? ClampedSub(r.right, r.left) : ClampedSub(r.bottom, r.top);
}

}  // namespace

CALayoutManager::NoteSettings CALayoutManager::GetNoteSettings() const {
  NoteSettings s = noteSettings_;
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  if (!styles) return s;
  const DocumentPageStyleRecord& doc = styles->DocumentPageStyle();
  s.placement = doc.PageFlag4 != 0 ? doc.FootnotePosition : 0;
  s.separatorDepth = std::max(doc.PageValue1, 0);
  return s;
}

CLayoutArea* CALayoutManager::MakeNoteSeparator(std::int32_t page, int force) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas) return nullptr;
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  if (!body && !force) return nullptr;
  const AreaRef ref{CLayoutArea::kNoteSeparator, 0, page, 0, 0};
  // Found by its kind: pages inserted before it move it to another index.
  CLayoutArea* separator = FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator);
  if (separator) separator->SetAreaRef(ref);
  if (!separator) {
    std::unique_ptr<CLayoutArea> made = MakeArea(CLayoutArea::kNoteSeparator);
    if (!made) return nullptr;
    made->SetAreaRef(ref);
    made->SetFirstLine(-1);
    made->SetLastLine(-1);
    CLayoutArea* after = body && body->GetOwningList() == r->areas.get() ? r->areas->After(body) : nullptr;
    separator = r->areas->InsertBefore(after, std::move(made), nullptr);
  }
  const bool vertical = IsVerticalPage(page);
  AreaRect b;
  if (!GetBodyRect(page, b)) return separator;
  const std::int32_t depth = GetNoteSettings().separatorDepth;
  if (vertical) {
    b.right = ClampedAdd(b.left, depth);
  } else {
    b.top = ClampedSub(b.bottom, depth);
  }
  separator->SetRect(b);
  separator->SetRuleOrientation(vertical ? 1 : 0);
  separator->SetPending(false);
  return separator;
}

std::int32_t CALayoutManager::StackAreas(const std::vector<CLayoutArea*>& list, std::int32_t page, int fromEnd,
                                         std::int32_t edge) {
  if (list.empty()) return 0;
  const bool vertical = IsVerticalPage(page);
  if (edge == -1) {
    // The area taken first stays where it stands; the rest follow it.
    const AreaRect& f = (fromEnd ? list.front() : list.back())->GetRect();
    edge = vertical ? (fromEnd ? f.left : f.right) : (fromEnd ? f.bottom : f.top);
  }
  std::int32_t total = 0;
  // From the end edge the areas pile towards the start, and the other way.
  const bool towardsStart = fromEnd != 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    CLayoutArea* a = towardsStart ? list[i] : list[list.size() - 1 - i];
    const std::int32_t e = ExtentOf(*a, vertical);
    AreaRect r = a->GetRect();
    if (vertical) {
      r.left = towardsStart ? edge : ClampedSub(edge, e);
      r.right = ClampedAdd(r.left, e);
      edge = towardsStart ? r.right : r.left;
    } else {
      r.bottom = towardsStart ? edge : ClampedAdd(edge, e);
      r.top = ClampedSub(r.bottom, e);
      edge = towardsStart ? r.top : r.bottom;
    }
    a->SetRect(r);
    total = ClampedAdd(total, e);
  }
  return total;
}

void CALayoutManager::ShrinkBodyForNotes(std::int32_t extent, std::int32_t page) {
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  AreaRect b;
  if (!body || !GetBodyRect(page, b)) return;
  if (IsVerticalPage(page)) {
    b.left = ClampedAdd(b.left, extent);
  } else {
    b.bottom = ClampedSub(b.bottom, extent);
  }
  body->Resize(b);
}

std::int32_t CALayoutManager::StackPageNotes(std::int32_t page) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas) return 0;
  std::vector<CLayoutArea*> notes;
  r->areas->ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kNote) notes.push_back(a);
  });
  return StackNoteList(page, notes);
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kOffPage = 1000000;

}  // namespace

CLayoutArea* CALayoutManager::FindNoteArea(std::int32_t n) const {
  if (n < 0) return nullptr;
  CLayoutArea* area = FindAreaAnywhere(AreaRef{CLayoutArea::kNote, n, 0, 0, 0});
  return area ? area->GetFirstInChain() : nullptr;
}

std::vector<CLayoutArea*> CALayoutManager::CollectEarlierNotes(std::int32_t page, std::int32_t n) const {
  std::vector<CLayoutArea*> out;
  if (!notes_) return out;
  for (std::int32_t id = notes_->PrevNoteId(n), guard = 0; id >= 0 && guard < 0x10000; id = notes_->PrevNoteId(id), ++guard) {
    CLayoutArea* area = FindAreaOnPage(page, AreaRef{CLayoutArea::kNote, id, 0, 0, 0});
    if (area) out.push_back(area);
  }
  return out;
}

void CALayoutManager::DeleteDraftAreas() {
  LayoutPage* r = GetPage(0);
  if (!r || !r->areas) return;
  if (draftFlow_ && draftFlow_->GetComposer()) {
    if (CPaginationContext* context = draftFlow_->GetComposer()->GetPaginationContext()) context->ForgetArea();
  }
  std::vector<CLayoutArea*> runs;
  r->areas->ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kDraft) runs.push_back(a);
  });
  for (CLayoutArea* a : runs) r->areas->Delete(a);
}

std::int32_t CALayoutManager::NoteStartOffset(std::int32_t c, std::int32_t page, CLayoutArea* column) {
  if (IsNoteOnlyPage(page) || !column || !column->GetFlow()) return 0;
  const CLayoutLine* line = column->GetFlow()->GetLine(c);
  if (!line) return 0;
  std::int32_t offset = ClampedAdd(ClampedAdd(line->top, line->GetLineSpan()), 1);
  // The column's own place inside the body.
  if (CLayoutArea* body = column->GetParent()) {
    const AreaRect b = body->GetRect();
    const AreaRect a = column->GetRect();
    offset = ClampedAdd(offset, column->IsVerticalArea() ? ClampedSub(ClampedSub(b.right, b.left), a.right) : a.top);
  }
  return offset;
}

void CALayoutManager::SizeNoteArea(CLayoutArea* note, std::int32_t page, int mode, std::int32_t edge) {
  CTextFlow* flow = note->GetFlow();
  AreaRect r = note->GetRect();
  const bool vertical = IsVerticalPage(page);
  if (note->GetLastLine() < 0 || !flow) {
    note->SetRect(AreaRect{r.left, r.top, r.left, r.top});
    return;
  }
  std::int32_t extent = 0;
  bool allComments = true;
  for (std::int32_t l = std::max(note->GetFirstLine(), 0); l <= note->GetLastLine(); ++l) {
    if (!flow->IsCommentLine(l)) allComments = false;
  }
  if (const CLayoutLine* last = flow->GetLine(note->GetLastLine()); last && !allComments) {
    // The feed already counts the line's top: adding it again made a note twice as deep as its lines.
    const std::int32_t body =
        ClampedAdd(ClampedAdd(last->SpaceBefore(), last->gap), ClampedAdd(last->top, last->height));
    extent = std::max(last->GetLineFeed(), body);
  }
  if (vertical) {
    if (mode == 0) {
      r.right = edge;
      r.left = ClampedSub(edge, extent);
    } else {
      r.left = edge;
      r.right = ClampedAdd(edge, extent);
    }
  } else if (mode == 0) {
    r.top = edge;
    r.bottom = ClampedAdd(edge, extent);
  } else {
    r.bottom = edge;
    r.top = ClampedSub(edge, extent);
  }
  // An empty note stands aside, across the stacking direction.
  if (extent == 0) {
    if (vertical) {
      r.top = ClampedSub(r.top, kOffPage);
      r.bottom = ClampedSub(r.bottom, kOffPage);
    } else {
      r.left = ClampedSub(r.left, kOffPage);
      r.right = ClampedSub(r.right, kOffPage);
    }
  }
  note->SetRect(r);
}

int CALayoutManager::PlaceNote(std::int32_t n, std::int32_t p, std::int32_t c, std::int32_t d, int mode,
                               CLayoutArea* column) {
  CTextFlow* flow = GetDraftFlow();
  LayoutPage* anchorPage = GetPage(p);
  AreaRect body;
  if (!flow || !anchorPage || !GetBodyRect(p, body)) return -1;
  const NoteSettings settings = GetNoteSettings();
  const bool vertical = IsVerticalPage(p);
  // Whether the note may go on over later pages.
  bool spill = mode == 1 || settings.spillMode != 0;
  if (!spill && !(column && column->GetPrev())) {
    const CTextFlow* main = column ? column->GetFlow() : mainFlow_;
    const CLayoutLine* anchor = main ? main->GetLine(c) : nullptr;
    spill = anchor && anchor->Has(CLayoutLine::kAreaTop);
    if (!spill && main) {
      const std::uint16_t before = main->GetPageControlValue(c - 1);
      spill = before < 2 || before == 16;
    }
  }
  // The note before it comes first; not placed yet, the step goes again.
  const std::int32_t prevId = notes_ ? notes_->PrevNoteId(n) : -1;
  CLayoutArea* previous = prevId >= 0 ? FindNoteArea(prevId) : nullptr;
  if (previous) previous = previous->GetLastInChain();
  if ((previous && previous->IsPending()) || (prevId >= 0 && !previous)) {
    step_.repeat = 1;
    return kNotePlaced;
  }
  std::int32_t t = previous ? GetPageIndexOfArea(previous) : p;
  if (t > p) {
    if (!spill) return kNoteNoRoom;
  } else {
    t = p;
  }
  LayoutPage* r = GetPage(t);
  if (!r || !r->areas) return -1;
  // The draft runs show what notes do not: they are made again after the notes.
  DeleteDraftAreas();
  std::vector<CLayoutArea*> earlier = CollectEarlierNotes(t, n);
  const std::int32_t offset = t == p ? NoteStartOffset(c, p, column) : 0;
  CLayoutArea* separator = MakeNoteSeparator(t, 0);
  // The note's area, taken from where it stood or made.
  const AreaRef ref{CLayoutArea::kNote, n, 0, 0, 0};
  std::unique_ptr<CLayoutArea> taken;
  if (CLayoutArea* old = FindAreaAnywhere(ref); old && old->GetOwningList()) {
    ForgetInContexts(old);
    taken = old->GetOwningList()->Take(old);
  }
  if (!taken) {
    taken = MakeArea(CLayoutArea::kNote);
    if (!taken) return -1;
    taken->SetAreaRef(ref);
  }
  taken->SetStyleRef(TextId{TextId::kFootnote, 0, static_cast<std::int32_t>(r->styleNumber), 0});
  // A note writes as the page's body does.
  taken->SetVertical(IsVerticalPage(t));
  taken->SetFlow(flow);
  taken->SetContinues(true);
  // Notes stay grouped: after the previous note's area, or before the separator.
  CLayoutArea* before = previous && previous->GetOwningList() == r->areas.get() ? r->areas->After(previous) : separator;
  CLayoutArea* note = r->areas->InsertBefore(before, std::move(taken), nullptr);
  note->SetPending(false);
  note->SetHidden(false);
  note->SetAnchorLine(c);
  note->SetAnchorPosition(d);
  const AreaRect oldRect = note->GetRect();
  // The region below the anchor line and the earlier notes.
  AreaRect region = body;
  std::int32_t start = ClampedAdd(offset, settings.separatorDepth);
  for (CLayoutArea* e : earlier) start = ClampedAdd(start, ExtentOf(*e, vertical));
  if (vertical) {
    region.right = ClampedSub(region.right, start);
  } else {
    region.top = ClampedAdd(region.top, start);
  }
  note->SetRect(region);
  // Its lines start after the previous note's.
  const std::int32_t first = previous ? ClampedAdd(previous->GetLastLine(), 1) : 0;
  note->SetFirstLine(first);
  note->SetLastLine(first);
  if (CLayoutLine* l = flow->GetLine(first)) l->flags |= CLayoutLine::kAreaTop;
  std::int32_t next = first;
  CPaginationContext* context = flow->GetComposer() ? flow->GetComposer()->GetPaginationContext() : nullptr;
  // The search for the area of the note's lines reaches a page of notes past the frontier.
  {
    // put back on every way out: a frontier left raised would pass pages never laid out
    struct KeepFrontier {
      std::int32_t& frontier;
      std::int32_t saved;
      ~KeepFrontier() { frontier = saved; }
    } keep{frontierPage_, frontierPage_};
    frontierPage_ = std::max(frontierPage_, t);
    if (context && context->EnterArea(flow, first, 0) == 1) {
      static_cast<void>(flow->FormatFlowLines(first, kToFlowEnd, next));  // the lines laid out show how far it got
    }
  }
  // The note ends at the first line after a note's end.
  std::int32_t end = -1;
  for (std::int32_t l = first; l < flow->GetLastLineIndex() && end < 0; ++l) {
    const CLayoutLine* line = flow->GetLine(l);
    if (!line) break;
    if (line->Has(CLayoutLine::kBreak13)) end = l;
  }
  const bool complete = end >= 0 && end < next;
  note->SetLastLine(complete ? end : next - 1);
  noteLineLimit_ = ClampedAdd(note->GetLastLine(), 1);
  const std::int32_t regionExtent = vertical ? ClampedSub(region.right, region.left) : ClampedSub(region.bottom, region.top);
  const CLayoutLine* lastLine = flow->GetLine(note->GetLastLine());
  const bool nothingFits = next <= first || (lastLine && (!complete || note->GetLastLine() == first) &&
                                              lastLine->GetLineFeed() > ClampedAdd(regionExtent, 1));
  if (nothingFits) note->SetLastLine(-1);
  int answer = kNotePlaced;
  std::int32_t total = 0;
  if (spill && nothingFits) {
    // Shown nowhere on this page: the note waits off the page.
    AreaRect off = note->GetRect();
    off.left = ClampedSub(off.left, kOffPage);
    off.right = ClampedSub(off.right, kOffPage);
    note->SetRect(off);
    note->SetHidden(true);
    if (mode == 1 && earlier.empty() && separator) {
      r->areas->Delete(separator);
      separator = nullptr;
    }
  } else if (!spill && (!complete || nothingFits)) {
    ForgetInContexts(note);
    r->areas->Delete(note);
    note = nullptr;
    answer = kNoteRemoved;
  } else {
    answer = kNoteResized;
  }
  if (note && !note->IsHidden()) {
    SizeNoteArea(note, t, 1, vertical ? body.left : body.bottom);
  }
  // The stack: this note, the earlier ones, the separator last.
  std::vector<CLayoutArea*> stack;
  stack.reserve(earlier.size() + 2);
  if (note && !note->IsHidden()) stack.push_back(note);
  for (CLayoutArea* area : earlier) stack.push_back(area);
  if (stack.empty()) {
    if (separator) r->areas->Delete(separator);
    separator = nullptr;
  } else {
    if (separator) stack.push_back(separator);
    // On a later page of notes the stack goes on below what stands there already.
    total = t == p ? StackAreas(stack, t, 1, vertical ? body.left : body.bottom) : StackAreas(stack, t, 0, -1);
    if (separator && total <= ClampedAdd(ExtentOf(*separator, vertical), kSeparatorSlack)) {
      r->areas->Delete(separator);
      total = 0;
    }
  }
  if (answer == kNoteResized) answer = note && note->GetRect() != oldRect && mode != 1 ? kNoteResized : kNotePlaced;
  if (t == p) ShrinkBodyForNotes(total, p);
  if (spill && note) {
    // Its old continuation goes; what does not fit here goes on over note-only pages.
    if (note->GetNext() && IsNoteOnlyPage(t + 1)) static_cast<void>(RemoveNoteOnlyPagesAfter(t));  // pages made anew below
    note->SetNext(nullptr);
    if ((!complete || nothingFits) && flow->HoldsTextFrom(next) && ContinueNoteArea(note, t) == 0) return -1;
  }
  return answer;
}

}  // namespace mavo::ovmavo
