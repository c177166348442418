// Re-layout after changes: requests merged in the undo log and carried out
// when an edit ends, the reset to page 0 after document-wide changes, and
// the lookups that lay out only as far as they need to answer.

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

std::int32_t ReadLE32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | p[b];
  return static_cast<std::int32_t>(v);
}

AreaRef RefOf(const ChangedRange& r) {
  AreaRef ref;
  std::memcpy(&ref, r.area, sizeof ref);
  return ref;
}

// A line holding a single unit is the empty line before the end record.
bool HoldsOneUnit(const CTextFlow* flow, std::int32_t line) {
  const CLayoutLine* l = flow->GetLine(line);
  const CLayoutLine* next = flow->GetLine(line + 1);
  return l && next && next->StartPosition() - l->StartPosition() == 1;
}

std::int32_t LastShownLine(const CTextFlow* flow, std::int32_t lastIndex) {
  if (!flow) return -1;
  const std::int32_t b = lastIndex - 1;
  return std::max(HoldsOneUnit(flow, b) ? b - 1 : b, 0);
}

}  // namespace

static_assert(sizeof(AreaRef) == sizeof(ChangedRange::area));

// --- requests -----------------------------------------------------------------------------------------

void CALayoutManager::RequestRelayout(const AreaRef& ref, const CTextFlow* flow, std::int32_t start,
                                      std::int32_t limit) {
  if (!flow) return;
  const std::int32_t last = flow->GetLastLineIndex();
  if (flow->GetLastPlacedLine() >= last && start >= last) return;
  CUndoManager* log = model_ && model_->GetControl() ? model_->GetControl()->GetUndoManager() : nullptr;
  if (!log) return;
  ChangedRange r;
  std::memcpy(r.area, &ref, sizeof ref);
  r.firstLine = start;
  r.lastLine = limit;
  log->AddChangedRange(r);
}

void CALayoutManager::ApplyChangedRange(const std::uint8_t* range) {
  if (!range) return;
  ChangedRange r;
  std::memcpy(r.area, range, sizeof r.area);
  r.firstLine = ReadLE32(range + 20);
  r.lastLine = ReadLE32(range + 24);
  ProcessRelayoutRequest(r);
}

void CALayoutManager::ProcessRelayoutRequest(ChangedRange& request) {
  if (frontierPage_ == 0) return;
  const AreaRef ref = RefOf(request);
  CLayoutArea* named = nullptr;
  for (std::int32_t p = 0; p < frontierPage_ && !named; ++p) named = FindAreaOnPageByKind(p, ref.kind, ref.owner);
  CTextFlow* flow = named ? named->GetFlow() : nullptr;
  if (!flow) return;
  std::int32_t b = request.firstLine;
  if (ref.kind == CLayoutArea::kDecoration || ref.kind == CLayoutArea::kFrameText) {
    b = std::min(b, flow->GetLastPlacedLine());
  }
  if (flow == mainFlow_) {
    // An undo or redo replays its requests one by one: an earlier one may
    // have stopped at a page break, leaving the frontier page's lines
    // unplaced. A step starting past them would leave them as they were.
    const std::int32_t frontierFirst = GetFirstLineOfPage(frontierPage_);
    const std::int32_t unplaced = std::max(frontierFirst, ClampedAdd(flow->GetLastPlacedLine(), 1));
    if (frontierFirst >= 0 && b > unplaced) b = unplaced;
  }
  CLayoutArea* area = FindAreaOfLine(flow, b);
  if (!area) return;
  if (area->Kind() == CLayoutArea::kTextColumn && area->GetLastColumnIndex() > 0) step_.editFlags |= kEditMultiColumn;
  if (b == area->GetFirstLine()) b = std::max(b - 1, 0);
  std::int32_t next = 0;
  static_cast<void>(PaginateFrom(flow, b, request.lastLine, next));  // the pages show what it reached
  request.firstLine = b;
}

std::int32_t CALayoutManager::FormatEditedLines(CTextFlow* flow, std::int32_t first, std::int32_t last) {
  if (!flow) return -1;
  first = std::clamp(first, 0, std::max(flow->GetLastLineIndex(), 0));
  // The step goes on until its lines meet the old ones again; the limit only
  // says which lines must be composed whatever they look like.
  const std::int32_t limit = last < 0 ? first : std::max(last, first);
  std::int32_t next = first;
  // A pass that met its old lines again leaves the last placed line before them, yet the pages
  // still hold those lines: composing them outside their page would put them in whatever area
  // the context last stood in (the page before a typed break, say).
  const CLayoutArea* area = FindAreaOfLine(flow, first);
  const bool held = area && area->GetFirstLine() >= 0 && area->GetFirstLine() <= first && first <= area->GetLastLine();
  const bool placed = area && (IsLinePlaced(flow, first) != 0 || held);
  if (placed) {
    static_cast<void>(PaginateFrom(flow, first, limit, next));  // the lines show what it reached
  } else {
    // Lines not on a page yet are laid out when the pages reach them.
    static_cast<void>(flow->FormatFlowLines(first, last == -2 ? -1 : last, next));
  }
  return next >= flow->GetLastLineIndex() ? -1 : next;
}

// --- reset -----------------------------------------------------------------------------------------------

void CALayoutManager::TellEngineLayoutReset() {
  if (sink_) sink_->OnLayoutReset();
}

void CALayoutManager::Reset() {
  static_cast<void>(ClearLayout());  // always 1
  TellEngineLayoutReset();
}

int CALayoutManager::ResetLayout(std::int32_t page) {
  frontierPage_ = frontierPaper_ = 0;
  step_.columnsMinusOne = 0;
  step_.currentStyle = 0;
  step_.carriedGroupState = step_.carriedGroupOption = 0;
  step_.restart = 0;
  if (LayoutPaper* p0 = GetPaper(0)) p0->groupState = p0->groupOption = 0;
  TellEngineLayoutReset();
  // A reset follows a change of styles or of the page setup: the text parts
  // must not answer from formats and geometry they kept from before it.
  for (CTextFlow* flow : {mainFlow_, draftFlow_}) {
    CTextPart* part = flow && flow->GetComposer() ? flow->GetComposer()->GetTextPart() : nullptr;
    if (part) part->InvalidateLayout();
  }
  const auto dropNotes = [this](std::int32_t p) {
    LayoutPage* r = GetPage(p);
    if (!r || !r->areas) return;
    std::vector<CLayoutArea*> gone;
    r->areas->ForEach([&](CLayoutArea* a) {
      const std::int32_t k = a->Kind();
      if (k == CLayoutArea::kDraft || k == CLayoutArea::kNote || k == CLayoutArea::kNoteSeparator) gone.push_back(a);
    });
    for (CLayoutArea* a : gone) {
      ForgetInContexts(a);
      r->areas->Delete(a);
    }
  };
  if (draftFlow_ && draftFlow_->GetComposer()) {
    draftFlow_->GetComposer()->ResetLines();
    noteLineLimit_ = 0;
    for (std::int32_t p = 0; p < PageCount(); ++p) {
      // Pages that held only notes go: the notes are placed again.
      while (p + 1 < PageCount() && IsNoteOnlyPage(p + 1)) pages_.erase(pages_.begin() + p + 1);
      dropNotes(p);
    }
  }
  dropNotes(0);
  if (mainFlow_ && mainFlow_->GetComposer()) {
    mainFlow_->GetComposer()->ResetLines();
    step_.nextLine = 0;
  }
  return FormatToPageIndex(page);
}

int CALayoutManager::RevalidateAllPages() {
  for (std::int32_t paper = frontierPaper_; paper >= 0; --paper) {
    static_cast<void>(FormatToPage(paper, 0));  // a paper that cannot be laid out keeps what it shows
  }
  return 1;
}

int CALayoutManager::IsLayoutEmpty() { return FindAreaFormatting(AreaRef{}) == nullptr ? 1 : 0; }

// --- lookups that lay out ---------------------------------------------------------------------------

std::int32_t CALayoutManager::FindFirstStalePage() const {
  // A paper is not current while it shows lines restored from the saved
  // marks that were not composed again.
  std::int32_t page = frontierPage_;
  for (std::int32_t paper = 0; paper < frontierPaper_; ++paper) {
    const LayoutPaper* r = GetPaper(paper);
    const std::int32_t first = r ? GetFirstLineOfPage(r->firstPage) : -1;
    if (mainFlow_ && first >= 0 && mainFlow_->IsLineStale(first)) {
      page = r->firstPage;
      break;
    }
  }
  while (page > 0 && (IsNoteOnlyPage(page) || !GetPage(page) || !GetPage(page)->HasAreas())) --page;
  return page;
}

CLayoutArea* CALayoutManager::FindAreaFormatting(const AreaRef& ref) {
  if (CLayoutArea* found = FindArea(ref)) return found;
  if (!EnsureArrays()) return nullptr;
  const std::int32_t stale = FindFirstStalePage();
  if (stale < frontierPage_) SetFrontier(stale, GetPaperOfPage(stale));
  CLayoutArea* found = nullptr;
  step_.busy = 1;
  for (;;) {
    const std::int32_t page = frontierPage_;
    if (FormatPagesUpTo(page) == 0) break;
    found = FindAreaOnPage(page, ref);
    std::int32_t last = 0;
    if (found || IsMainFlowComplete(last) == 1 || IsLayoutComplete() || frontierPage_ <= page) break;
  }
  step_.busy = 0;
  return found;
}

CLayoutArea* CALayoutManager::FindAreaOfFrameLine(CTextFlow* flow, std::int32_t line) {
  if (CLayoutArea* found = FindAreaOfLine(flow, line)) return found;
  while (!IsLayoutComplete()) {
    const std::int32_t before = frontierPage_;
    static_cast<void>(FormatPagesUpTo(frontierPage_));  // one page more
    if (CLayoutArea* found = FindAreaOfLine(flow, line)) return found;
    if (frontierPage_ <= before) break;
  }
  return nullptr;
}

std::int32_t CALayoutManager::GetLastTextPage() {
  if (!mainFlow_) return -1;
  const std::int32_t b = LastShownLine(mainFlow_, mainFlow_->GetLastLineIndex());
  std::int32_t d = -1;
  if (draftFlow_) {
    std::int32_t draftFirst = -1;
    if (const LayoutPage* r = GetPage(0); r && r->areas) {
      r->areas->ForEach([&](CLayoutArea* a) {
        if (draftFirst < 0 && a->Kind() == CLayoutArea::kDraft && a->GetAreaRef().owner == -1) draftFirst = a->GetFirstLine();
      });
    }
    d = LastShownLine(draftFlow_, draftFirst >= 0 ? draftFirst : draftFlow_->GetLastLineIndex());
  }
  const std::int32_t start = frontierPage_ - 1;
  const LayoutPage* r = GetPage(start);
  if (!r) return -1;
  if (r->HasAreas()) {
    for (std::int32_t p = start; p >= 0; --p) {
      const bool shows = FindAreaOnPageByKind(p, CLayoutArea::kTextColumn, 0) != nullptr
                             ? GetFirstLineOfPage(p) <= b && b <= GetLastLineOfPage(p)
                             : false;
      bool draft = false;
      if (d >= 0 && GetPage(p)->areas) {
        GetPage(p)->areas->ForEach([&](CLayoutArea* a) {
          if (a->GetFlow() == draftFlow_ && a->GetFirstLine() <= d && d <= a->GetLastLine()) draft = true;
        });
      }
      if (shows || draft) return p;
    }
    return -1;
  }
  return r->IsBodyPage() ? FindPageOfLine(mainFlow_, b) : start;
}

std::int32_t CALayoutManager::GetLastTextPageIfComplete() {
  std::int32_t last = 0;
  return IsMainFlowComplete(last) == 1 ? GetLastTextPage() : -1;
}

std::int32_t CALayoutManager::GetLastTextPageAfterLayout() {
  static_cast<void>(IsLayoutEmpty());  // laid out to the end, whatever it answers
  return GetLastTextPage();
}

}  // namespace mavo::ovmavo
