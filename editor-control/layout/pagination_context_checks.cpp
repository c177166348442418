// Before and after each run of lines: frames anchored in the lines about to
// be placed wait to be met again, those whose anchors went leave the page,
// the notes are stacked around the run, and a break handed over by a note
// moves the text to the page it belongs on.

#include <algorithm>
#include <vector>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

// While the summarizer shows a summary the page keeps no frames of its own.
constexpr std::uint32_t kSummaryShown = 512;

// The frame areas of a page's own lists (page-anchored frames).
std::vector<CLayoutArea*> PageFrames(const LayoutPage* r) {
  std::vector<CLayoutArea*> out;
  if (!r) return out;
  for (AreaList* list : {r->areas.get(), r->secondLayer.get()}) {
    if (list) {
      list->ForEach([&](CLayoutArea* a) {
        if (a->IsFrameKind()) out.push_back(a);
      });
    }
  }
  return out;
}

std::vector<CLayoutArea*> ChildFrames(CLayoutArea* area) {
  std::vector<CLayoutArea*> out;
  for (AreaList* list : {&area->GetFrontList(), &area->GetBackList()}) {
    list->ForEach([&](CLayoutArea* a) {
      if (a->IsFrameKind()) out.push_back(a);
    });
  }
  return out;
}

}  // namespace

bool CPaginationContext::IsLastOfChain() const {
  return area_ && area_->Kind() == CLayoutArea::kTextColumn && !area_->GetNextColumn();
}

bool CPaginationContext::SummaryShown() const {
  const CDocumentModel* model = manager_ ? manager_->GetDocumentModel() : nullptr;
  TextStoreOwner* control = model ? model->GetControl() : nullptr;
  return control && (control->GetSummarizerFlags() & kSummaryShown) != 0;
}

void CPaginationContext::OnFormatStart(std::int32_t start) {
  currentLine_ = start;
  ++formatStarts_;
  if (!manager_ || !area_) return;
  const std::int32_t state = manager_->Step().stepState;
  if (state == 0 || state == CALayoutManager::kStepRestart) MarkAnchoredAreas(start);
  if ((state == 0 || state == CALayoutManager::kStepRestartNotes) && area_ && IsTextColumn()) {
    static_cast<void>(manager_->StackNotesBefore(page_, start));  // a page without notes stacks nothing
  }
}

void CPaginationContext::OnFormatEnd(std::int32_t start) {
  if (!manager_ || !area_) return;
  CALayoutManager::StepState& s = manager_->Step();
  if (!s.repeat && IsLastOfChain()) {
    // The page ended before the line: its notes anchored from there on follow their lines.
    if (s.breakState == 0 && manager_->FindPageOfLine(flow_, start) > page_) manager_->DropNotesFrom(page_, start);
    if (s.breakState == 1) TakeHandedOverBreak(start);
  }
  if (!area_) return;
  if (s.stepState == 0 || s.stepState == CALayoutManager::kStepRestart) CheckFloatingAreas(start);
  if (area_ && IsTextColumn() && (s.stepState == 0 || s.stepState == CALayoutManager::kStepRestartNotes)) {
    manager_->RestackPageNotes(page_, start);
  }
}

void CPaginationContext::TakeHandedOverBreak(std::int32_t start) {
  CALayoutManager::StepState& s = manager_->Step();
  s.breakMode = -1;
  const CLayoutLine* before = start > 0 && flow_ ? flow_->GetLine(start - 1) : nullptr;
  // The run ended before the note's anchor: its page takes the text from the break on.
  if (!before || manager_->GetBreakPosition() < before->endPosition || s.breakPage < 0) {
    s.breakState = 0;
    return;
  }
  page_ = s.breakPage;
  currentLine_ = s.breakLine;
  static_cast<void>(manager_->RelayPageNotes(s.breakPage, s.breakLine));  // a change shows in the restart
  CLayoutArea* body = manager_->FindAreaOnPageByKind(s.breakPage, CLayoutArea::kBody, 0);
  CLayoutArea* first = nullptr;
  if (body) {
    body->GetFrontList().ForEach([&](CLayoutArea* a) {
      if (!first && a->Kind() == CLayoutArea::kTextColumn) first = a;
    });
  }
  s.restartLine = first && first->GetFirstLine() >= 0 ? first->GetFirstLine() : s.breakLine;
  s.resumeLine = -1;
  s.repeat = 1;
  if (!before->Has(CLayoutLine::kBreak11)) s.stepState = CALayoutManager::kStepRestart;
  s.breakState = 2;
}

void CPaginationContext::MarkAnchoredAreas(std::int32_t start) {
  CALayoutManager::StepState& s = manager_->Step();
  const bool summary = SummaryShown();
  if (IsTextColumn()) {
    for (CLayoutArea* a : PageFrames(manager_->GetPage(page_))) {
      if (summary) {
        manager_->DetachFrameArea(a->GetAreaRef().owner);
        continue;
      }
      if (a->GetAnchorLine() < start) continue;
      // Placed again when its anchor is met; until then its page is unsettled.
      s.repeat = 1;
      a->SetAnchorLine(-1);
      unanchored_.push_back(a->GetAreaRef().owner);
    }
  }
  for (CLayoutArea* a : ChildFrames(area_)) {
    if (summary || a->GetAnchorLine() >= start) a->SetPending(true);
  }
}

void CPaginationContext::CheckFloatingAreas(std::int32_t start) {
  CALayoutManager::StepState& s = manager_->Step();
  // A run that met the old lines again stops there; the lines after it
  // that its area still shows stay placed.
  const std::int32_t lastPlaced = std::max(flow_ ? flow_->GetLastPlacedLine() : -1, area_->GetLastLine());
  const bool last = IsLastOfChain();
  if (last && !s.repeat) {
    // Anchors the run did not meet again.
    for (const std::int32_t id : unanchored_) {
      CLayoutArea* a = manager_->FindFrameAreaAnywhere(id);
      if (a && !a->GetParent() && a->GetAnchorLine() < 0 && a->GetOwningList() != &manager_->GetParkedAreas()) {
        a->SetPending(true);
      }
    }
    unanchored_.clear();
  }
  // Frames anchored where the run did not reach are not judged yet.
  for (CLayoutArea* a : ChildFrames(area_)) {
    if (a->GetAnchorLine() > start - 1) a->SetPending(false);
  }
  if (last && (!s.repeat || s.stepState == CALayoutManager::kStepRestartNotes)) {
    const bool endOfChain = !area_->GetNext();
    std::int32_t smallest = -1;
    std::int32_t smallestAnchor = -1;
    bool shownParked = false;
    for (CLayoutArea* a : PageFrames(manager_->GetPage(page_))) {
      const bool gone = a->IsPending() || (endOfChain && a->GetAnchorLine() > lastPlaced);
      if (!gone) continue;
      const std::int32_t anchor = a->GetAnchorLine();
      if (!a->IsHidden()) {
        shownParked = true;
        if (anchor >= 0 && (smallestAnchor < 0 || anchor < smallestAnchor)) {
          smallest = a->GetAreaRef().owner;
          smallestAnchor = anchor;
        }
      }
      manager_->DetachFrameArea(a->GetAreaRef().owner);
    }
    if (shownParked) {
      // The text flows again without the frames that left.
      movedFrame_ = smallest;
      manager_->RequestRestart(manager_->GetFirstLineOfPage(page_), -1, CALayoutManager::kStepRestartOnce);
    }
  }
  if (!area_) return;
  CLayoutArea* top = area_->GetTopLevel();
  const bool decoration = top && top->Kind() == CLayoutArea::kDecoration;
  for (CLayoutArea* a : ChildFrames(area_)) {
    if (!a->IsPending() && a->GetAnchorLine() <= lastPlaced) continue;
    if (decoration) {
      manager_->DeleteFrameAreaInstance(a);
    } else {
      manager_->DetachFrameArea(a->GetAreaRef().owner);
    }
  }
}

}  // namespace mavo::ovmavo
