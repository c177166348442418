// Ruled-line areas: the pieces of ruled-line tables that fall into a text
// area, rebuilt after its lines are placed and lazily for whole papers.

#include <array>
#include <cstring>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

static_assert(sizeof(AreaRef) + 8 == CALayoutManager::kLinesRecordSize);

int CALayoutManager::LocateTextPosition(const AreaRef& ref, std::int32_t position, TextLocation& out) const {
  const CTextFlow* flow = nullptr;
  if (ref.kind == CLayoutArea::kTextColumn) {
    flow = mainFlow_;
  } else if (ref.kind == CLayoutArea::kNote) {
    flow = draftFlow_;
  } else {
    const CLayoutArea* area = FindArea(ref);
    if (!area) return -1;
    flow = area->GetFlow();
  }
  const CLayoutLine* line = nullptr;
  const std::int32_t index = flow ? flow->FindLineOfPosition(0, position, false) : -1;
  if (index >= 0) line = flow->GetLine(index);
  if (!line) return 0;
  out.line = index;
  out.offset = ClampedSub(position, line->StartPosition());
  return 1;
}

int CALayoutManager::IsLinePlaced(const CTextFlow* flow, std::int32_t line) const {
  if (!flow) return 0;
  const std::int32_t last = flow->GetLastPlacedLine();
  const bool complete = last >= flow->GetLastLineIndex();
  return (complete ? line < last : line <= last) ? 1 : 0;
}

void CALayoutManager::RemoveKeisenAreas(CLayoutArea* area) {
  if (!area) return;
  AreaList& list = area->GetFrontList();
  std::vector<CLayoutArea*> pieces;
  list.ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kRuledPiece) pieces.push_back(a);
  });
  for (CLayoutArea* a : pieces) list.Delete(a);
}

int CALayoutManager::BuildKeisenAreas(CLayoutArea* area) {
  const KeisenStore* tables = model_ ? model_->GetKeisenStore() : nullptr;
  if (!area || !tables || !tables->HasTables()) return 1;
  if (area->GetFirstLine() == -1 || area->GetLastLine() == -1) return 0;
  // Areas for the pieces of the area's text range are not made yet: the
  // area shows no piece.
  return 1;
}

void CALayoutManager::ClearPaperKeisenFlags() {
  for (std::int32_t p = 0; p < frontierPaper_; ++p) {
    if (LayoutPaper* r = GetPaper(p)) r->flags &= static_cast<std::int16_t>(~LayoutPaper::kRuledAreasCurrent);
  }
}

void CALayoutManager::RecordKeisenRefresh(const AreaRef& ref) {
  CUndoManager* log = model_ && model_->GetControl() ? model_->GetControl()->GetUndoManager() : nullptr;
  if (!log) return;
  std::array<std::uint8_t, kLinesRecordSize> record{};
  std::memcpy(record.data(), &ref, sizeof ref);
  // A refusal of the log loses only the redo of a repaint.
  static_cast<void>(log->Record(undo::kFullRepaint));
  static_cast<void>(log->Record(undo::kLayoutLines, record.data(), record.size()));  // a refused record clears the log; the layout stands
}

void CALayoutManager::RebuildNoteKeisenAreas(std::int32_t page) {
  const LayoutPage* r = GetPage(page);
  if (!r || !r->areas) return;
  r->areas->ForEach([&](CLayoutArea* a) {
    if (a->Kind() != CLayoutArea::kNote || !a->GetFlow() || a->IsPending()) return;
    RemoveKeisenAreas(a);
    if (IsLinePlaced(a->GetFlow(), a->GetFirstLine())) static_cast<void>(BuildKeisenAreas(a));  // 0 only for an area without lines: it gets no ruled-line areas
  });
}

int CALayoutManager::RebuildKeisenAreas(CLayoutArea* area, int notify) {
  if (!area) return 1;
  if (notify == 1) {
    RecordKeisenRefresh(area->GetAreaRef());
    ClearPaperKeisenFlags();
  }
  const std::int32_t kind = area->Kind();
  if (kind == CLayoutArea::kTextColumn) {
    AreaList* list = area->GetOwningList();
    bool stop = false;
    if (list) {
      list->ForEach([&](CLayoutArea* a) {
        const std::int32_t k = a->Kind();
        if (stop || a->IsPending() || (k != CLayoutArea::kTextColumn && k != CLayoutArea::kFrameText)) return;
        RemoveKeisenAreas(a);
        if (!IsLinePlaced(a->GetFlow(), a->GetFirstLine())) {
          stop = true;
          return;
        }
        static_cast<void>(BuildKeisenAreas(a));  // 0 only for an area without lines: it gets no ruled-line areas
      });
    }
    RebuildNoteKeisenAreas(step_.buildPage);
    return 1;
  }
  if ((kind == CLayoutArea::kNote || kind == CLayoutArea::kFrameText || kind == CLayoutArea::kDraft) &&
      !area->IsPending()) {
    RemoveKeisenAreas(area);
    if (!IsLinePlaced(area->GetFlow(), area->GetFirstLine())) return 0;
    static_cast<void>(BuildKeisenAreas(area));  // 0 only for an area without lines: it gets no ruled-line areas
  }
  return 1;
}

int CALayoutManager::RefreshKeisenAreasOfPage(std::int32_t page, int mode) {
  if (mode == 2) {
    CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
    CLayoutArea* first = body ? body->GetFrontList().Front() : nullptr;
    while (first && first->Kind() != CLayoutArea::kTextColumn) first = body->GetFrontList().After(first);
    if (first) static_cast<void>(RebuildKeisenAreas(first, 0));  // 0 while the column's first line is not placed: it is built when it is
    return 1;
  }
  RebuildNoteKeisenAreas(step_.buildPage);
  return 1;
}

int CALayoutManager::ReplayKeisenAreaRecord(std::int32_t kind, std::int32_t owner) {
  CLayoutArea* area = nullptr;
  for (std::int32_t p = 0; p < frontierPage_ && !area; ++p) area = FindAreaOnPageByKind(p, kind, owner);
  if (!area) return 0;
  area->SetKeisenStale(true);
  RecordKeisenRefresh(area->GetAreaRef());
  ClearPaperKeisenFlags();
  return 1;
}

}  // namespace mavo::ovmavo
