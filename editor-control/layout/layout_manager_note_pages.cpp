// Notes met by the pagination step: placed at their anchors, carried over
// note-only pages when they do not fit, collected and stacked again as the
// lines of a page are placed anew.

#include <algorithm>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

// LayoutNoteArea subtracts this from the body's left and right edges: a body from 500 to 3500
// gives a horizontal note from -99500 to -96500, its width kept.
constexpr std::int32_t kOffPage = 100000;
// The answer of FindNoteReference that GetNoteTextDraftPosition turns into the caller's fallback.
constexpr std::uint16_t kNoNote = 0xFFFF;

// Returns a snapshot, hidden and pending notes included, so callers can delete areas from the
// page's list while they walk the result. A null page or one without a list gives an empty vector.
std::vector<CLayoutArea*> NotesOn(const LayoutPage* r) {
  std::vector<CLayoutArea*> notes;
  if (r && r->areas) {
    r->areas->ForEach([&](CLayoutArea* a) {
      if (a->Kind() == CLayoutArea::kNote) notes.push_back(a);
    });
  }
  return notes;
}

// The first line from `first` on that ends a note, before `end`; -1 when none.
std::int32_t NoteEndIn(const CTextFlow* flow, std::int32_t first, std::int32_t end) {
  for (std::int32_t l = std::max(first, 0); l < end; ++l) {
    const CLayoutLine* line = flow->GetLine(l);
    // A missing line ends the search with the same -1 as a note that has no end in the range.
    if (!line) return -1;
    if (line->Has(CLayoutLine::kBreak13)) return l;
  }
  return -1;
}

// Composes the flow into the area that shows line `first`; the next line.
std::int32_t ComposeFrom(CTextFlow* flow, std::int32_t first) {
  // Stays at `first` when the flow has no composer or context, or the area cannot be entered, so
  // callers can recognise a pass without progress by next <= first.
  std::int32_t next = first;
  CPaginationContext* context = flow->GetComposer() ? flow->GetComposer()->GetPaginationContext() : nullptr;
  // The context has to be in the area before lines are formatted; FormatFlowLines is not reached
  // when EnterArea refuses.
  if (context && context->EnterArea(flow, first, 0) == 1) {
    static_cast<void>(flow->FormatFlowLines(first, CALayoutManager::kToFlowEnd, next));  // next says how far it went
  }
  return next;
}

}  // namespace

// --- placing a note met in a line -------------------------------------------------------------------

int CALayoutManager::PlaceNoteAt(std::int32_t n, std::int32_t p, std::int32_t c, std::int32_t d, CLayoutArea* column,
                                 int noFoot) {
  // Without notes in the link table a reference shows nothing.
  if (!notes_ || notes_->NoteCount() == 0) return kNotePlaced;
  // Draft areas go before a note is laid out; RelayNotesAfter asks for the first one again once
  // the last note is done.
  DeleteDraftAreas();
  const NoteSettings settings = GetNoteSettings();
  if (settings.placement == 1) {
    if (settings.spillMode != 0 && settings.spillMode != 1) return -1;
    // Already standing on this page for this anchor: the pass before placed it.
    CLayoutArea* old = FindNoteArea(n);
    if (old && !old->IsPending() && GetPageIndexOfArea(old) == p && old->GetAnchorLine() == c) return kNotePlaced;
    const int answer = PlaceNote(n, p, c, d, settings.spillMode, column);
    if (answer == kNotePlaced && notes_ && n == notes_->LastNoteId()) {
      if (CLayoutArea* placed = FindNoteArea(n)) {
        RelayNotesAfter(n, ClampedAdd(std::max(placed->GetLastInChain()->GetLastLine(), -1), 1));
      }
    }
    return answer;
  }
  if (noFoot != 0 || n < 0) return 0;
  // Notes not at the foot of pages are laid out off the page, one after the other.
  const std::int32_t prevId = notes_ ? notes_->PrevNoteId(n) : -1;
  CLayoutArea* previous = prevId >= 0 ? FindNoteArea(prevId) : nullptr;
  const std::int32_t first = previous ? ClampedAdd(std::max(previous->GetLastInChain()->GetLastLine(), -1), 1) : 0;
  const std::int32_t next = LayoutNoteArea(n, p, first, c, d);
  if (next == -1) return -1;
  // The note was composed anew, so the caller is told of the change and the relay is left out. A
  // later call that finds the area unchanged gets the next line instead and goes on to the relay.
  if (next == -2) return kNoteResized;
  if (notes_ && n == notes_->LastNoteId()) RelayNotesAfter(n, next);
  return kNotePlaced;
}

// Lays note `n` out in one hidden area beside the page, from draft line `b`, with `c` and `d` as
// its anchor line and position. Answers -1 when page, flow or body is lacking, -2 when the note
// was composed anew, and otherwise the line after the note, when the area already showed it.
std::int32_t CALayoutManager::LayoutNoteArea(std::int32_t n, std::int32_t page, std::int32_t b, std::int32_t c,
                                             std::int32_t d) {
  LayoutPage* r = GetPage(page);
  CTextFlow* flow = GetDraftFlow();
  AreaRect body;
  if (!r || !r->areas || !flow || !GetBodyRect(page, body)) return -1;
  const AreaRef ref{CLayoutArea::kNote, n, 0, 0, 0};
  CLayoutArea* area = FindAreaOnPage(page, ref);
  if (!area) {
    area = r->areas->Append(MakeArea(CLayoutArea::kNote), nullptr);
    if (!area) return -1;
    area->SetAreaRef(ref);
    area->SetStyleRef(TextId{TextId::kFootnote, 0, static_cast<std::int32_t>(r->styleNumber), 0});
  }
  // A note writes as the page's body does.
  area->SetVertical(IsVerticalPage(page));
  // An off-page note is one area that grows as needed, so it has no continuation parts.
  area->SetNext(nullptr);
  area->SetPending(false);
  area->SetContinues(true);
  // Hidden notes are skipped by ReserveBodyForNotes, StackNotesBefore and StackShownNotes, so this
  // one takes no room from the body.
  area->SetHidden(true);
  area->SetAnchorLine(c);
  area->SetAnchorPosition(d);
  const CLayoutLine* last = flow->GetLine(area->GetLastLine());
  // The area is reused only if it starts on the same line of the same flow and its last line still
  // ends a note. With b = 8 and a last line of 10 the answer is 11, and nothing is composed.
  if (area->GetFlow() == flow && area->GetFirstLine() == b && area->GetLastLine() >= b && last &&
      last->Has(CLayoutLine::kBreak13)) {
    return ClampedAdd(area->GetLastLine(), 1);
  }
  const bool vertical = IsVerticalPage(page);
  // Off the page, collapsed to the body's start edge; it grows a body at a time.
  AreaRect rect = vertical ? AreaRect{ClampedSub(body.right, kOffPage), body.top, ClampedSub(body.right, kOffPage), body.bottom}
                           : AreaRect{ClampedSub(body.left, kOffPage), body.top, ClampedSub(body.right, kOffPage), body.top};
  // At least 1, so that the area grows on every round even when the body has no extent.
  const std::int32_t step = std::max<std::int32_t>(vertical ? body.right - body.left : body.bottom - body.top, 1);
  area->SetFlow(flow);
  area->SetFirstLine(b);
  area->SetLastLine(b);
  std::int32_t next = b;
  // Each round enlarges the area and composes again from the note's first line, until the note's
  // end is found or the flow has no more text. The bound ends the loop if neither happens.
  for (int guard = 0; guard < 4096; ++guard) {
    if (vertical) {
      // Vertical lines advance from right to left, so the area grows at its left edge while the
      // right edge stays.
      rect.left = ClampedSub(rect.left, step);
    } else {
      rect.bottom = ClampedAdd(rect.bottom, step);
    }
    area->SetRect(rect);
    next = ComposeFrom(flow, b);
    // Composition can run past the note's end into the following text; the next line is set back
    // to the one right after the end.
    if (const std::int32_t end = NoteEndIn(flow, b, next); end >= 0) {
      next = end + 1;
      break;
    }
    if (!flow->HoldsTextFrom(next)) break;
  }
  area->SetLastLine(next - 1);
  noteLineLimit_ = next;
  return -2;
}

// --- note-only pages -------------------------------------------------------------------------------

void CALayoutManager::ReassignPapersAfter(std::int32_t page) {
  // Deals the pages after `page` out to papers again. A new paper begins when the current one is
  // full or the style changes. With a two-up style and page 4 first on paper 2, page 5 joins paper
  // 2 and page 6 opens paper 3.
  LayoutPage* r = GetPage(page);
  if (!r) return;
  std::int32_t paper = r->paper;
  LayoutPaper* record = GetPaper(paper);
  if (!record) return;
  std::int32_t count = page - record->firstPage + 1;
  std::int32_t style = r->styleNumber;
  // The paper is first cut back to end with `page`; the loop then adds following pages one by one,
  // so counts from before an insertion or removal do not survive.
  record->pageCount = static_cast<std::int16_t>(count);
  for (std::int32_t q = page + 1; q < PageCount(); ++q) {
    LayoutPage* next = GetPage(q);
    // Room follows the style of the paper being filled; `style` changes only when a new paper
    // begins.
    const std::int32_t room = ReadPageStyle(style).twoUp != 0 ? 2 : 1;
    if (count >= room || next->styleNumber != style) {
      ++paper;
      while (PaperCount() <= paper) papers_.push_back(std::make_unique<LayoutPaper>());
      record = GetPaper(paper);
      record->firstPage = q;
      count = 0;
      style = next->styleNumber;
    }
    next->paper = paper;
    record->pageCount = static_cast<std::int16_t>(++count);
  }
  // Papers past the last page stay only while the frontier paper waits there.
  const std::int32_t keep = std::max(paper, frontierPage_ >= PageCount() ? frontierPaper_ : paper);
  if (PaperCount() > keep + 1) papers_.resize(static_cast<std::size_t>(keep + 1));
}

// The contexts must drop their references before the erase, because the page owns its lists and
// the areas go with them. Later pages move down by one index; the frontier and the paper records
// are left to the caller.
void CALayoutManager::ErasePage(std::int32_t page) {
  LayoutPage* r = GetPage(page);
  if (!r) return;
  for (AreaList* list : {r->areas.get(), r->secondLayer.get(), r->linkMarks.get()}) {
    if (list) list->ForEach([&](CLayoutArea* a) { ForgetInContexts(a); });
  }
  pages_.erase(pages_.begin() + page);
}

// Carries a note on over new note-only pages inserted right after `page`, one part to a page,
// until its text ends. Parts are linked both ways in a chain that starts at `note`. Answers 0 when
// there is nothing to work on or a part cannot be made.
int CALayoutManager::ContinueNoteArea(CLayoutArea* note, std::int32_t page) {
  CTextFlow* flow = GetDraftFlow();
  const LayoutPage* anchorPage = GetPage(page);
  if (!flow || !note || !anchorPage) return 0;
  // The loop moves the frontier to the page being filled; the saved value is needed to put it back
  // afterwards.
  const std::int32_t savedFrontier = frontierPage_;
  const std::uint8_t style = anchorPage->styleNumber;
  const std::int32_t paper = anchorPage->paper;
  // When the first note is hidden on the anchor page, its visible text begins on the first
  // inserted page, and the separator belongs there.
  const bool firstNoteHidden = note->IsHidden() && notes_ && note->GetAreaRef().owner == notes_->FirstNoteId();
  CLayoutArea* current = note;
  std::int32_t at = page + 1;
  std::int32_t inserted = 0;
  int made = 1;
  for (int guard = 0; guard < 10000; ++guard, ++at) {
    auto record = std::make_unique<LayoutPage>();
    record->styleNumber = style;
    // Provisional: ReassignPapersAfter gives the final paper numbers once the pages are in.
    record->paper = paper;
    record->flags = 0;  // no body: a note-only page
    record->firstLine = record->lastLine = -1;
    record->secondLayer = std::make_unique<AreaList>();
    record->areas = std::make_unique<AreaList>();
    record->linkMarks = std::make_unique<AreaList>();
    pages_.insert(pages_.begin() + at, std::move(record));
    ++inserted;
    // The searches for the note's lines reach the page being filled.
    frontierPage_ = at;
    AreaRect body;
    std::unique_ptr<CLayoutArea> madePart = MakeArea(CLayoutArea::kNote);
    if (!madePart || !GetBodyRect(at, body)) {
      made = 0;
      break;
    }
    madePart->SetVertical(IsVerticalPage(at));
    if (guard == 0 && firstNoteHidden) {
      // The note starts here: the separator stands at the body's start.
      if (CLayoutArea* separator = MakeNoteSeparator(at, 1)) {
        const std::int32_t depth = GetNoteSettings().separatorDepth;
        AreaRect s = body;
        // The separator takes depth + 1 from the body's start and the note gets the rest. In
        // horizontal writing, a body top of 100 and a depth of 20 give a separator from 100 to 121
        // and a note from 121.
        if (IsVerticalPage(at)) {
          s.left = ClampedSub(body.right, ClampedAdd(depth, 1));
          body.right = s.left;
        } else {
          s.bottom = ClampedAdd(body.top, ClampedAdd(depth, 1));
          body.top = s.bottom;
        }
        separator->SetRect(s);
      }
    }
    madePart->SetAreaRef(note->GetAreaRef());
    madePart->SetStyleRef(note->GetStyleRef());
    madePart->SetFlow(flow);
    madePart->SetContinues(true);
    madePart->SetAnchorLine(current->GetAnchorLine());
    madePart->SetAnchorPosition(current->GetAnchorPosition());
    // The part goes on after the last line of the part before it. If that one shows no line at all
    // (-1), the note starts here with its own first line.
    const std::int32_t first = current->GetLastLine() >= 0 ? ClampedAdd(current->GetLastLine(), 1) : current->GetFirstLine();
    madePart->SetFirstLine(first);
    madePart->SetLastLine(first);
    madePart->SetRect(body);
    CLayoutArea* part = GetPage(at)->areas->Append(std::move(madePart), nullptr);
    // Both links are needed: RemoveNoteOnlyPagesAfter cuts the chain through the next link,
    // DeleteNoteArea through the previous one.
    current->SetNext(part);
    part->SetPrev(current);
    if (CLayoutLine* l = flow->GetLine(first)) l->flags |= CLayoutLine::kAreaTop;
    std::int32_t next = ComposeFrom(flow, first);
    const std::int32_t end = NoteEndIn(flow, first, next);
    // A pass that places nothing also counts as complete; otherwise the loop would go on inserting
    // pages on which the text never advances.
    const bool complete = end >= 0 || !flow->HoldsTextFrom(next) || next <= first;
    if (end >= 0) next = end + 1;
    part->SetLastLine(std::max(next - 1, first));
    noteLineLimit_ = next;
    current = part;
    if (complete) {
      part->SetNext(nullptr);
      // Only the final part is sized; the parts before it keep the full body rectangle they were
      // given.
      SizeNoteArea(part, at, 0, IsVerticalPage(at) ? body.right : body.top);
      break;
    }
  }
  ReassignPapersAfter(page);
  // A frontier after `page` moves along with its page: with two pages inserted after page 3,
  // frontier 5 becomes 7, while frontier 3 stays. Its paper is read again because the papers have
  // been renumbered.
  frontierPage_ = savedFrontier > page ? ClampedAdd(savedFrontier, inserted) : savedFrontier;
  if (const LayoutPage* f = GetPage(frontierPage_)) frontierPaper_ = f->paper;
  if (sink_) sink_->OnPapersChanged();
  return made;
}

// Removes the run of note-only pages after `page` and clears the notes from the body page that
// follows it. Answers 1 if pages, notes or a separator went, else 0.
int CALayoutManager::RemoveNoteOnlyPagesAfter(std::int32_t page) {
  if (!GetPage(page) || !GetPage(page + 1)) return 0;
  for (CLayoutArea* n : NotesOn(GetPage(page))) {
    // The chains are cut before the pages are erased, since the areas these links point to are
    // destroyed with them.
    if (CLayoutArea* next = n->GetNext()) next->SetPrev(nullptr);
    n->SetNext(nullptr);
  }
  std::int32_t removed = 0;
  // Erasing moves the next page into the same index, so page + 1 is tested again until a body page
  // or the end is reached.
  while (GetPage(page + 1) && !GetPage(page + 1)->IsBodyPage()) {
    ErasePage(page + 1);
    ++removed;
  }
  // The body page reached loses the notes it showed: they are placed again.
  bool lost = false;
  if (LayoutPage* body = GetPage(page + 1)) {
    for (CLayoutArea* n : NotesOn(body)) {
      ForgetInContexts(n);
      body->areas->Delete(n);
      lost = true;
    }
    if (CLayoutArea* separator = FindAreaOfKindOnPage(page + 1, CLayoutArea::kNoteSeparator)) {
      body->areas->Delete(separator);
      lost = true;
    }
    // With no notes left, a note extent of 0 gives the body its room back.
    if (lost) ShrinkBodyForNotes(0, page + 1);
  }
  // Without a removed page the numbering stands, so frontier and papers need no update.
  if (removed == 0) return lost ? 1 : 0;
  // With page 4 and three pages removed, frontier 9 becomes 6. A frontier inside the removed run,
  // such as 6, becomes 5, the page now following.
  if (frontierPage_ > page) frontierPage_ = std::max(page + 1, frontierPage_ - removed);
  ReassignPapersAfter(page);
  frontierPaper_ = GetPage(frontierPage_) ? GetPage(frontierPage_)->paper : GetPage(page)->paper;
  if (sink_) sink_->OnPapersChanged();
  return 1;
}

// Deletes one note area along with its continuation pages. The separator and the body's extent are
// not touched; callers that need them adjusted do so afterwards.
void CALayoutManager::DeleteNoteArea(CLayoutArea* note, std::int32_t page) {
  if (!note) return;
  if (note->GetNext() && IsNoteOnlyPage(page + 1)) static_cast<void>(RemoveNoteOnlyPagesAfter(page));  // drops its parts
  // The part before must not keep a link to the area about to be destroyed.
  if (CLayoutArea* prev = note->GetPrev()) prev->SetNext(nullptr);
  ForgetInContexts(note);
  if (AreaList* l = note->GetOwningList()) l->Delete(note);
}

// Answers the index of the page the note stood on, or -1 when it has no area. After an erased
// note-only page, that index belongs to whatever page followed.
std::int32_t CALayoutManager::DeleteNoteAreas(std::int32_t n) {
  if (notes_ && notes_->NoteCount() == 0) {
    DeleteDraftAreas();
    static_cast<void>(LayoutFirstDraftArea(GetDraftFlow(), 0));  // nothing to show without a draft flow
  }
  CLayoutArea* note = FindNoteArea(n);
  if (!note) return -1;
  // Read before the deletion, while the area can still be looked up.
  const std::int32_t page = GetPageIndexOfArea(note);
  DeleteNoteArea(note, page);
  LayoutPage* r = GetPage(page);
  // When the last note leaves, the separator has no purpose: a body page gets its full extent
  // back, and a note-only page is erased.
  if (r && NotesOn(r).empty()) {
    if (CLayoutArea* separator = FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator)) {
      r->areas->Delete(separator);
    }
    if (r->IsBodyPage()) {
      ShrinkBodyForNotes(0, page);
    } else {
      ErasePage(page);
      if (frontierPage_ > page) --frontierPage_;
      // The page itself is gone, so the papers are dealt out again from the one before it, or from
      // page 0.
      ReassignPapersAfter(std::max(page - 1, 0));
    }
  }
  return page;
}

// --- collecting and stacking as lines are placed ----------------------------------------------------

std::int32_t CALayoutManager::StackNoteList(std::int32_t page, std::vector<CLayoutArea*> notes) {
  // Stacks the given notes from the body's far edge, sets the body's extent to match and answers
  // the total. The list must come latest first, without the separator, which is added here.
  LayoutPage* r = GetPage(page);
  AreaRect b;
  if (!r || !r->areas || !GetBodyRect(page, b)) return 0;
  CLayoutArea* separator = FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator);
  const bool vertical = IsVerticalPage(page);
  std::int32_t total = 0;
  if (notes.empty()) {
    if (separator) r->areas->Delete(separator);
  } else {
    // Added last, the separator ends up nearest the body text: notes 1, 2 and 3 are stacked as 3,
    // 2, 1, separator.
    if (separator) notes.push_back(separator);
    total = StackAreas(notes, page, 1, vertical ? b.left : b.bottom);
    // Notes that take no more than the separator's own extent show nothing.
    if (separator) {
      const AreaRect& s = separator->GetRect();
      const std::int32_t own = vertical ? ClampedSub(s.right, s.left) : ClampedSub(s.bottom, s.top);
      if (total <= ClampedAdd(own, kSeparatorSlack)) {
        r->areas->Delete(separator);
        total = 0;
      }
    }
  }
  // Reached with 0 for an empty list as well, so a body that shrank for earlier notes grows back.
  ShrinkBodyForNotes(total, page);
  return total;
}

// Prepares a page whose lines are placed anew from line `a`: notes anchored before it keep their
// room, later ones wait. Answers 1 only if RemoveNoteOnlyPagesAfter changed something.
int CALayoutManager::ReserveBodyForNotes(std::int32_t page, std::int32_t a) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas || !r->IsBodyPage()) return 0;
  const NoteSettings settings = GetNoteSettings();
  const bool hadNotes = !NotesOn(r).empty() || FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator);
  const std::int32_t f = GetFirstLineOfPage(page);
  std::vector<CLayoutArea*> kept;
  for (CLayoutArea* n : NotesOn(r)) {
    if (settings.placement != 1) continue;
    // With a first line of 40 and `a` at 52, a note anchored at 45 is kept and one at 60 becomes
    // pending. RestackPageNotes later clears the mark or deletes the note.
    if (n->GetAnchorLine() >= f && n->GetAnchorLine() < a) {
      if (!n->IsHidden()) kept.push_back(n);
    } else {
      n->SetPending(true);
    }
  }
  if (settings.placement != 1) {
    if (CLayoutArea* separator = FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator)) {
      r->areas->Delete(separator);
    }
  }
  // Stacked latest first: the first note reads right below the separator.
  std::reverse(kept.begin(), kept.end());
  if (hadNotes && settings.placement == 1) static_cast<void>(StackNoteList(page, kept));  // the body keeps the rest
  if (!IsNoteOnlyPage(page + 1)) return 0;
  // With this reservation the continuation pages stay while the lines are placed.
  if (settings.reservation == 1 && settings.placement != 0) return 0;
  return RemoveNoteOnlyPagesAfter(page);
}

// Deleting a note takes only that area from this page, the rest from later pages, so the collected
// pointers stay valid through the loop.
void CALayoutManager::DropNotesFrom(std::int32_t page, std::int32_t a) {
  for (CLayoutArea* n : NotesOn(GetPage(page))) {
    if (n->GetAnchorLine() >= a) DeleteNoteArea(n, page);
  }
}

// Settles the pending marks after the lines up to `a` have been placed: notes whose reference is
// gone are deleted, the others are shown and stacked.
void CALayoutManager::RestackPageNotes(std::int32_t page, std::int32_t a) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas || !r->IsBodyPage() || GetNoteSettings().placement != 1) return;
  if (NotesOn(r).empty() && !FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator)) return;
  std::int32_t end = -1;
  // The end line counts only when the main flow is complete; with -1, notes anchored from `a` on
  // are kept because their lines may still come.
  const std::int32_t last = IsMainFlowComplete(end) == 1 ? end : -1;
  for (CLayoutArea* n : NotesOn(r)) {
    const std::int32_t anchor = n->GetAnchorLine();
    // Not placed again although its line was: its reference went.
    const bool stale = anchor < a ? n->IsPending() : !(last < 0 || anchor < std::max(a, last));
    // With `a` at 52 and the flow ending at 60, a pending note anchored at 45 goes, one at 55
    // stays, and one at 60 goes.
    if (stale) {
      DeleteNoteArea(n, page);
      continue;
    }
    n->SetPending(false);
  }
  StackShownNotes(page);
}

// An empty selection is passed on too, because StackNoteList then removes the separator and
// restores the body.
void CALayoutManager::StackShownNotes(std::int32_t page) {
  std::vector<CLayoutArea*> shown;
  for (CLayoutArea* n : NotesOn(GetPage(page))) {
    if (!n->IsHidden()) shown.push_back(n);
  }
  // Stacked latest first: the first note reads right below the separator.
  std::reverse(shown.begin(), shown.end());
  static_cast<void>(StackNoteList(page, shown));  // the body keeps the rest
}

// Stacks the notes anchored before line `a` at the start of a run. Unlike StackNoteList it leaves
// the body's extent alone. Answers 1 only if something was stacked.
int CALayoutManager::StackNotesBefore(std::int32_t page, std::int32_t a) {
  LayoutPage* r = GetPage(page);
  AreaRect body;
  if (!r || !r->areas || !r->IsBodyPage() || !GetBodyRect(page, body)) return 0;
  const NoteSettings settings = GetNoteSettings();
  CLayoutArea* separator = FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator);
  if (settings.placement != 1) {
    if (separator) r->areas->Delete(separator);
    return 0;
  }
  const std::int32_t f = GetFirstLineOfPage(page);
  std::vector<CLayoutArea*> kept;
  for (CLayoutArea* n : NotesOn(r)) {
    if (n->GetAnchorLine() >= f && n->GetAnchorLine() < a) {
      if (!n->IsHidden()) kept.push_back(n);
    } else {
      // Its anchor is placed again in this run: so is the note.
      n->SetPending(true);
    }
  }
  if (kept.empty()) return 0;
  std::reverse(kept.begin(), kept.end());
  if (separator) kept.push_back(separator);
  // The body keeps its extent until the run ends and the notes are counted.
  static_cast<void>(StackAreas(kept, page, 1, IsVerticalPage(page) ? body.left : body.bottom));  // extent unused
  return 1;
}

// Places the page's notes anew after its lines are done, and answers 1 when the page has to be
// laid out again.
int CALayoutManager::RelayPageNotes(std::int32_t page, std::int32_t a) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas || !r->IsBodyPage()) return 0;
  // The note code keeps the frontier on its page as pages come and go.
  noteLineLimit_ = 0;
  const NoteSettings settings = GetNoteSettings();
  // With reserved notes, every note of the page is placed again, not only the pending ones and
  // those anchored from `a` on.
  const bool reserved = settings.reservation != 0 && settings.placement != 0;
  struct Again {
    std::int32_t id, anchor, position;
  };
  // Ids and anchors are copied, not area pointers, since removing pages and placing notes can
  // replace the areas themselves.
  std::vector<Again> again;
  for (CLayoutArea* n : NotesOn(r)) {
    if (n->GetAnchorLine() >= a || n->IsPending() || reserved) {
      again.push_back(Again{n->GetAreaRef().owner, n->GetAnchorLine(), n->GetAnchorPosition()});
    }
  }
  // The old continuations go before the notes are placed anew, which may
  // make note-only pages of their own.
  const int removed = RemoveNoteOnlyPagesAfter(page);
  bool changed = false;
  for (const Again& n : again) {
    // Looked up for each note in turn, because placing the one before can change the areas.
    CLayoutArea* column = mainFlow_ ? FindAreaOfLine(mainFlow_, n.anchor) : nullptr;
    // A note that cannot be placed again waits for its anchor's next pass.
    static_cast<void>(PlaceNote(n.id, page, n.anchor, n.position, settings.spillMode, column));
    changed = true;
  }
  if (settings.placement == 1) {
    StackShownNotes(page);
  } else if (CLayoutArea* separator = FindAreaOfKindOnPage(page, CLayoutArea::kNoteSeparator)) {
    r->areas->Delete(separator);
    ShrinkBodyForNotes(0, page);
  }
  // Notes that leave the body no room: there is nothing to lay out again on
  // this page, only the note count can still ask for it.
  if (const CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0); body && body->GetRect().IsEmpty()) {
    changed = false;
  }
  // The count is compared only when nothing else changed, and stored at once: going from 3 notes
  // to 4 asks for one more layout, and the next call with 4 does not.
  if (!changed && notes_) {
    const std::int32_t count = notes_->NoteCount();
    changed = noteLinkCount_ != count;
    noteLinkCount_ = count;
  }
  return removed != 0 || changed ? 1 : 0;
}

// --- what the draft screen asks -------------------------------------------------------------------

void CALayoutManager::RelayNotesAfter(std::int32_t n, std::int32_t line) {
  // Moves the notes after `n` up or down in the draft flow so that each starts right after the one
  // before, then gives the remaining lines to the draft areas.
  CTextFlow* flow = GetDraftFlow();
  if (!flow) return;
  line = std::max(line, 0);
  // The bound ends the walk even if the ids never run out.
  for (std::int32_t id = notes_ ? notes_->NextNoteId(n) : -1, guard = 0; id >= 0 && guard < 0x10000;
       id = notes_->NextNoteId(id), ++guard) {
    // Notes without an area show in the draft runs.
    CLayoutArea* area = FindNoteArea(id);
    if (!area) continue;
    if (CLayoutLine* l = flow->GetLine(line)) l->state = CLayoutLine::kPlaced;
    area->SetFirstLine(line);
    area->SetLastLine(line);
    const std::int32_t next = ComposeFrom(flow, line);
    const std::int32_t end = NoteEndIn(flow, line, next);
    area->SetLastLine(end >= 0 ? end : std::max(next - 1, line));
    line = ClampedAdd(area->GetLastLine(), 1);
  }
  static_cast<void>(LayoutFirstDraftArea(flow, line));  // the runs show what is left, or nothing
}

// Answers the last placed line of the draft flow, or -1 without notes or a draft flow, or when
// page 0 cannot be formatted.
std::int32_t CALayoutManager::LayoutAllDraftAreas() {
  if (!notes_) return -1;
  CTextFlow* flow = GetDraftFlow();
  if (!flow || FormatToPageIndex(0) != 1) return -1;
  std::int32_t count = 0;
  if (notes_->NoteCount() > 0) {
    if (CLayoutArea* note = FindAreaAnywhere(AreaRef{CLayoutArea::kNote, notes_->LastNoteId(), 0, 0, 0})) {
      // Despite its name, `count` is a line: the first one after the last note's chain, or 0 when
      // no note has an area.
      count = ClampedAdd(std::max(note->GetLastInChain()->GetLastLine(), -1), 1);
    }
  }
  AreaRef ref{CLayoutArea::kDraft, -1, 0, 0, 0};
  for (CLayoutArea* run = GetFirstDraftArea(count); run;) run = GetNextDraftArea(ref);
  return flow->GetLastPlacedLine();
}

bool CALayoutManager::HasPlacedNoteText() {
  if (!notes_ || notes_->NoteCount() == 0) return false;
  const NoteSettings settings = GetNoteSettings();
  // Without notes at the foot of pages or without a draft flow, no lines are examined and the
  // placement setting alone decides.
  if (settings.placement != 1 || !draftFlow_) return settings.placement != 0;
  std::int32_t last = draftFlow_->GetLastPlacedLine();
  // The flow's final line is not counted: with 9 as both the last placed and the last index, the
  // search ends at 8.
  if (last >= draftFlow_->GetLastLineIndex()) --last;
  if (last < 0) return false;
  if (const CLayoutArea* run = FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 0, 0, 0})) {
    last = std::min(last, run->GetFirstLine() < 2 ? 0 : run->GetFirstLine() - 1);
  }
  for (std::int32_t l = 0; l <= last; ++l) {
    if (!draftFlow_->IsCommentLine(l)) return true;
  }
  return false;
}

// Follows a reference in the main text to its note, the note's area and that area's first line,
// whose draft position is the answer. A break anywhere on this path gives the fallback.
std::int32_t CALayoutManager::GetNoteTextDraftPosition(std::int32_t line, std::int32_t position, int flag,
                                                       std::int32_t fallback) {
  // The main flow's last line index is itself refused, so only lines before it are searched for a
  // reference.
  if (flag != 0 || !mainFlow_ || !mainFlow_->GetComposer() || line < 0 || line >= mainFlow_->GetLastLineIndex()) {
    return fallback;
  }
  const std::uint16_t note = mainFlow_->GetComposer()->FindNoteReference(line, position);
  if (note == kNoNote) return fallback;
  const CLayoutArea* area = FindNoteArea(note);
  const CLayoutLine* first = area && area->GetFlow() ? area->GetFlow()->GetLine(std::max(area->GetFirstLine(), 0)) : nullptr;
  return first ? first->draftPosition : fallback;
}

}  // namespace mavo::ovmavo
