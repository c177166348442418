// Ruled-line areas: the pieces of ruled-line tables that fall into a text
// area, rebuilt after its lines are placed and lazily for whole papers.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_store.h"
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

namespace {

// The y of a piece's end on its row, from the top of the area's first line:
// mid-row for the centre edge, the rule under the row for the lower edge.
std::int32_t RowEdgeY(const CLayoutLine& line, const CLayoutLine& first, std::uint16_t edge) {
  const std::int32_t offset = ClampedSub(line.top, first.top);
  constexpr std::uint16_t kLowerEdge = 2;
  return edge == kLowerEdge ? ClampedAdd(offset, line.GetLineSpan())
                            : ClampedAdd(offset, ClampedAdd(line.SpaceBefore(), line.height / 2));
}

// The x of a half column on the line's grid.
std::int32_t HalfColumnX(const CLayoutLine& line, std::int32_t halves) {
  return line.columnWidth * (halves / 2) + line.columnWidth * (halves % 2) / 2;
}

// Line coordinates turned into the page's in vertical writing: the first
// line stands at the area's right edge.
Point ToPage(Point p, std::int32_t width) { return {width - p.y, p.x}; }

// Where the tip of a brace placed by its offset lies: on the row of start
// position + offset at the tip edge for a brace over rows, else on the start
// row at start x + offset; none for other pieces or a tip on no placed line.
std::optional<Point> TipCorner(const CTextFlow& flow, std::int32_t first, std::int32_t lastPlaced,
                               const CLayoutLine& firstLine, const KeisenPieceValues& piece, Point start) {
  constexpr std::uint16_t kBrace = 2;
  constexpr std::uint8_t kTipPlaced = 2;
  if (piece.type != kBrace || piece.startMark != kTipPlaced) return std::nullopt;
  if (piece.startPosition == piece.endPosition) {
    const CLayoutLine* line = flow.GetLine(std::max(flow.FindLineOfPosition(first, piece.startPosition, false), first));
    if (!line) return std::nullopt;
    return Point{HalfColumnX(*line, ClampedAdd(piece.startX, piece.tipOffset)), start.y};
  }
  const std::int32_t index = flow.FindLineOfPosition(first, ClampedAdd(piece.startPosition, piece.tipOffset), false);
  const CLayoutLine* line = index >= first && index <= lastPlaced ? flow.GetLine(index) : nullptr;
  if (!line) return std::nullopt;
  const std::uint16_t edge = piece.endMark == 2 ? 2 : 1;
  return Point{start.x, RowEdgeY(*line, firstLine, edge)};
}

}  // namespace

int CALayoutManager::BuildKeisenAreas(CLayoutArea* area) {
  KeisenStore* tables = model_ ? model_->GetKeisenStore() : nullptr;
  if (!area || !tables || !tables->HasTables()) return 1;
  const std::int32_t f = area->GetFirstLine();
  const std::int32_t l = area->GetLastLine();
  if (f == -1 || l == -1) return 0;
  CTextFlow* flow = area->GetFlow();
  const CLayoutLine* firstLine = flow ? flow->GetLine(f) : nullptr;
  const CLayoutLine* after = flow ? flow->GetLine(l + 1) : nullptr;
  if (!firstLine) return 1;
  const std::int32_t from = firstLine->StartPosition();
  const std::int32_t to = after ? after->StartPosition() - 1 : INT32_MAX;
  // The store of the area's text, through a text part made from its style reference.
  ModelObjectPtr object;
  const TextId ref = area->GetStyleRef();
  if (model_->CreateObject(CDocumentModel::kTextPartObject, object, &ref) != 1) return 1;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  const CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store) return 1;
  std::vector<KeisenPieceValues> pieces;
  // Pieces that cannot be read are not shown; the text stands.
  if (!tables->GetStorePieces(store->Number(), pieces)) return 1;
  const std::int32_t lastPlaced = std::min(flow->GetLastPlacedLine(), l);
  const bool vertical = area->IsVerticalArea();
  const std::int32_t width = area->GetRect().right - area->GetRect().left;
  bool cleared = false;
  for (const KeisenPieceValues& piece : pieces) {
    if (piece.endPosition < from || piece.startPosition > to) continue;
    if (!cleared) {
      ClearPaperKeisenFlags();
      cleared = true;
    }
    const std::int32_t startLine = std::max(flow->FindLineOfPosition(f, piece.startPosition, false), f);
    std::int32_t endLine = flow->FindLineOfPosition(f, piece.endPosition, false);
    if (endLine < 0 || endLine > lastPlaced) endLine = lastPlaced;
    const CLayoutLine* top = flow->GetLine(startLine);
    const CLayoutLine* bottom = flow->GetLine(std::max(endLine, startLine));
    if (!top || !bottom) continue;
    std::unique_ptr<CLayoutArea> made = MakeArea(CLayoutArea::kRuledPiece);
    auto* ruled = static_cast<CLayoutArea11*>(made.get());
    ruled->SetFirstLine(startLine);
    ruled->SetLastLine(std::max(endLine, startLine));
    // Line coordinates: x along the lines, y across them from the area's first line.
    // A line drawn slanting to the left keeps its x values in ascending order.
    const bool crossed = piece.type == 1 && (piece.direction == 1 || piece.direction == 3);
    Point start{HalfColumnX(*top, crossed ? piece.endX : piece.startX), RowEdgeY(*top, *firstLine, piece.startEdge)};
    Point end{HalfColumnX(*bottom, crossed ? piece.startX : piece.endX), RowEdgeY(*bottom, *firstLine, piece.endEdge)};
    std::optional<Point> tip = TipCorner(*flow, f, lastPlaced, *firstLine, piece, start);
    if (vertical) {
      start = ToPage(start, width);
      end = ToPage(end, width);
      if (tip) tip = ToPage(*tip, width);
    }
    AreaRect rect{std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                  std::max(start.y, end.y)};
    ruled->SetRect(rect);
    ruled->SetPiece(piece, {start.x - rect.left, start.y - rect.top}, {end.x - rect.left, end.y - rect.top});
    if (tip) ruled->SetKeisenOffsets({tip->x - start.x, tip->y - start.y});
    ruled->SetLineFlags(top->flags | bottom->flags);
    area->GetFrontList().Append(std::move(made), area);
  }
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

void CALayoutManager::RefreshPaperKeisenAreas(std::int32_t paper) {
  LayoutPaper* p = GetPaper(paper);
  if (!p || (p->flags & LayoutPaper::kRuledAreasCurrent) != 0) return;
  const std::int32_t kept = step_.buildPage;
  for (std::int32_t i = 0; i < p->pageCount; ++i) {
    const std::int32_t page = p->firstPage + i;
    const LayoutPage* r = GetPage(page);
    if (!r) break;
    step_.buildPage = page;
    static_cast<void>(RefreshKeisenAreasOfPage(page, r->IsBodyPage() ? 2 : 3));  // always 1
  }
  step_.buildPage = kept;
  p->flags = static_cast<std::int16_t>(p->flags | LayoutPaper::kRuledAreasCurrent);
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
