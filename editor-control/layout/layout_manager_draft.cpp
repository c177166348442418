// The draft flow holds the text of every note; what note areas on pages do
// not show runs through draft areas: off-page runs on page 0, each of page
// 0's body width, side by side, never shown.

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

AreaRef DraftRunRef(std::int32_t run) { return AreaRef{CLayoutArea::kDraft, -1, run, 0, 0}; }
const TextId kDraftStyle{TextId::kFootnote, 0, 0, 0};

void MarkForPlacement(CTextFlow* flow, std::int32_t line) {
  if (CLayoutLine* l = line < flow->GetLastLineIndex() ? flow->GetLine(line) : nullptr) l->state = CLayoutLine::kPlaced;
}

}  // namespace

CTextFlow* CALayoutManager::GetDraftFlow() {
  if (!draftFlow_) draftFlow_ = CreateFlow(CTextFlow::kLargeLines);
  return draftFlow_;
}

void CALayoutManager::ComposeDraftFrom(CTextFlow* flow, std::int32_t a) {
  CPaginationContext* context = flow->GetComposer() ? flow->GetComposer()->GetPaginationContext() : nullptr;
  if (!context) return;
  // Each pass fills one run; a full run opens the next, where the next pass goes on.
  for (std::int32_t guard = 0; a < flow->GetLastLineIndex() && guard < 100000; ++guard) {
    if (context->EnterArea(flow, a, 0) == 0) return;
    CLayoutArea* run = context->GetCurrentArea();
    std::int32_t next = a;
    static_cast<void>(flow->FormatFlowLines(a, kToFlowEnd, next));  // the lines laid out show how far it got
    if (run && context->GetSideMode() == CPaginationContext::kSideNone && next > run->GetFirstLine()) {
      run->SetLastLine(next - 1);
    }
    if (next <= a) return;
    a = next;
  }
}

int CALayoutManager::LayoutFirstDraftArea(CTextFlow* flow, std::int32_t a) {
  LayoutPage* r = GetPage(0);
  if (!flow || !r || !r->areas) return 0;
  std::unique_ptr<CLayoutArea> run;
  if (CLayoutArea* found = FindAreaOnPage(0, DraftRunRef(0))) {
    if (AreaList* l = found->GetOwningList()) run = l->Take(found);
  } else {
    run = MakeArea(CLayoutArea::kDraft);
    if (!run) return 0;
    run->SetAreaRef(DraftRunRef(0));
    run->SetStyleRef(kDraftStyle);
  }
  // Draft runs have no anchor.
  run->SetAnchorLine(-1);
  run->SetAnchorPosition(-1);
  AreaRect body;
  if (!GetBodyRect(0, body)) return 0;
  CLayoutArea* area = r->areas->Append(std::move(run), nullptr);
  area->SetPending(false);
  area->SetHidden(true);
  area->SetContinues(true);
  area->SetRect(AreaRect{body.left, ClampedSub(body.top, kDraftLift), body.right, ClampedSub(body.bottom, kDraftLift)});
  area->SetFirstLine(a);
  area->SetLastLine(a);
  area->SetFlow(flow);
  MarkForPlacement(flow, a);
  ComposeDraftFrom(flow, a);
  // The runs opened while composing stand before it: it goes last again.
  r->areas->MoveHere(area, nullptr);
  noteLineLimit_ = ClampedAdd(area->GetLastLine(), 1);
  return 1;
}

void CALayoutManager::StartNextDraftArea(std::int32_t a, const AreaRef& current, const AreaRect& rect) {
  LayoutPage* r = GetPage(0);
  CTextFlow* flow = GetDraftFlow();
  if (!r || !r->areas || !flow) return;
  const AreaRef ref = DraftRunRef(ClampedAdd(current.id1, 1));
  CLayoutArea* area = FindAreaOnPage(0, ref);
  if (!area) {
    area = r->areas->Append(MakeArea(CLayoutArea::kDraft), nullptr);
    if (!area) return;
    area->SetAreaRef(ref);
    area->SetStyleRef(kDraftStyle);
    area->SetContinues(true);
    area->SetHidden(true);
    const std::int32_t width = ClampedSub(rect.right, rect.left);
    area->SetRect(AreaRect{ClampedAdd(rect.right, kDraftRunGap), rect.top,
                           ClampedAdd(ClampedAdd(rect.right, width), kDraftRunGap), rect.bottom});
    area->SetFlow(flow);
  }
  area->SetFirstLine(a);
  area->SetLastLine(a);
  MarkForPlacement(flow, a);
  noteLineLimit_ = ClampedAdd(a, 1);
}

CLayoutArea* CALayoutManager::GetFirstDraftArea(std::int32_t a) {
  CTextFlow* flow = GetDraftFlow();
  if (!notes_ || notes_->NoteCount() == 0) a = 0;
  if (LayoutFirstDraftArea(flow, a) == 0) return nullptr;
  return FindAreaOnPage(0, DraftRunRef(0));
}

CLayoutArea* CALayoutManager::GetNextDraftArea(AreaRef& ref) {
  ref = DraftRunRef(ClampedAdd(ref.id1, 1));
  CLayoutArea* area = FindAreaOnPage(0, ref);
  CTextFlow* flow = GetDraftFlow();
  if (!area || !flow) return nullptr;
  MarkForPlacement(flow, area->GetFirstLine());
  ComposeDraftFrom(flow, area->GetFirstLine());
  return area;
}

CLayoutArea* CALayoutManager::FormatDraftLine(std::int32_t a) {
  CTextFlow* flow = GetDraftFlow();
  if (!flow || a < 0 || FormatToPageIndex(0) != 1) return nullptr;
  // A note area on a page may show it already.
  if (CLayoutArea* shown = FindAreaOfLine(flow, a); shown && shown->Kind() == CLayoutArea::kNote) return shown;
  // The runs start after the last line the last note's areas show.
  std::int32_t count = 0;
  if (notes_ && notes_->NoteCount() > 0) {
    if (CLayoutArea* note = FindAreaAnywhere(AreaRef{CLayoutArea::kNote, notes_->LastNoteId(), 0, 0, 0})) {
      count = ClampedAdd(note->GetLastInChain()->GetLastLine(), 1);
    }
  }
  CLayoutArea* run = GetFirstDraftArea(count);
  AreaRef ref = DraftRunRef(0);
  while (run && run->GetLastLine() < a) run = GetNextDraftArea(ref);
  if (run && run->GetFirstLine() == run->GetLastLine() && a < flow->GetLastLineIndex()) {
    MarkForPlacement(flow, a);
    ComposeDraftFrom(flow, a);
  }
  return run;
}

}  // namespace mavo::ovmavo
