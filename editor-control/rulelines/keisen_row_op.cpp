#include "editor-control/rulelines/keisen_row_op.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

// The second point moves onto the first one's kind of row (centre or boundary).
void GiveParity(const CKeisenPoint& first, CKeisenPoint& second) {
  const bool odd = first.y % 2 != 0;
  if (odd && second.y % 2 == 0) ++second.y;
  if (!odd && second.y % 2 != 0) --second.y;
}

}  // namespace

int CKeisenRowOp::Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  CKeisenOperation::Attach(source, engine);
  // A selection would stand on lines that move.
  if (source) source->CancelRanges();
  if (modifyEngine_) grow_ = modifyEngine_->ExecutionMode() == CKeisenEngine::kModeModify ? 1 : 0;
  return 1;
}

int CKeisenRowOp::Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  if (!Attach(source, engine) || !modifyEngine_) return Fail(kGeneralFailure);
  const std::vector<KeisenLocation> range = modifyEngine_->GetCellRange();
  if (range.size() < 2) return Fail(kGeneralFailure);
  CKeisenPoint p0 = CKeisenPoint::Of(range[0]);
  CKeisenPoint p1 = CKeisenPoint::Of(range[1]);
  GiveParity(p0, p1);
  CKeisenPoint::Normalise(p0, p1);
  if (!BindToEngineStart()) return 0;
  return Walk(p0, p1);
}

int CKeisenRowOp::DragRows(KeisenOperationTextSource* source, const KeisenLocation& from, const KeisenLocation& to,
                           std::uint32_t part, std::int32_t page) {
  if (from.line == to.line && from.lineHalf == to.lineHalf) return 1;
  Attach(source, nullptr);
  CKeisenPoint p0 = CKeisenPoint::Of(from);
  CKeisenPoint p1 = CKeisenPoint::Of(to);
  grow_ = p0.y < p1.y ? 1 : 0;
  GiveParity(p0, p1);
  CKeisenPoint::Normalise(p0, p1);
  p1.y -= 2;
  if (!BindToArea(part, page)) return 0;
  return Walk(p0, p1);
}

int CKeisenRowOp::InsertRows(KeisenOperationTextSource* source, std::int32_t line, bool onBoundary,
                             std::int32_t count, std::uint32_t part, std::int32_t page) {
  grow_ = 1;
  return Direct(source, line, onBoundary, count, part, page);
}

int CKeisenRowOp::DeleteRows(KeisenOperationTextSource* source, std::int32_t line, bool onBoundary,
                             std::int32_t count, std::uint32_t part, std::int32_t page) {
  grow_ = 0;
  return Direct(source, line, onBoundary, count, part, page);
}

int CKeisenRowOp::Direct(KeisenOperationTextSource* source, std::int32_t line, bool onBoundary, std::int32_t count,
                         std::uint32_t part, std::int32_t page) {
  const std::int32_t grow = grow_;
  Attach(source, nullptr);
  grow_ = grow;
  direct_ = true;
  const CKeisenPoint p0(0, 2 * line + (onBoundary ? 1 : 0));
  const CKeisenPoint p1(0, p0.y + 2 * count - 2);
  if (!BindToArea(part, page)) return 0;
  return Walk(p0, p1);
}

int CKeisenRowOp::Walk(const CKeisenPoint& p0, const CKeisenPoint& p1) {
  boundaryStart_ = p0.y % 2 != 0;
  const std::int32_t a = p0.y / 2;
  const std::int32_t b = p1.y / 2;
  // A drag of less than a line moves nothing.
  if (b < a) return 1;
  if (!CheckLines(a, b) || !Prepare(p0, p1)) return 0;
  try {
    // a step that fails sets error_, which Finish answers
    if (grow_) {
      static_cast<void>(boundaryStart_ ? InsertAtBoundary(a, b - a + 1) : InsertAtCentre(a, b - a + 1));  // a failure is in error_
    } else {
      static_cast<void>(boundaryStart_ ? DeleteAtBoundary(a, b) : DeleteAtCentre(a, b));  // a failure is in error_
    }
  } catch (const std::bad_alloc&) {
    error_ = kNoMemory;
  }
  // The rows are in: pieces anchored where they went in follow them.
  if (CKeisenManager* pieces = text_->Pieces(); pieces && !pieces->EndTrack() && error_ == 0) {
    error_ = kGeneralFailure;
  }
  // The layout follows the lines whether the step went through or not.
  return Finish(a, b + 1);
}

bool CKeisenRowOp::RowPositions(std::int32_t first, std::int32_t last, KeisenTrackRows& out) {
  KeisenLineSpot a, b;
  if (!text_->LocateColumn(first, 0, a) || !text_->LocateColumn(last, 0, b)) return false;
  out = {a.first, a.last, b.first, b.last};
  return true;
}

bool CKeisenRowOp::PreparePieces(std::int32_t line, bool onBoundary, std::int32_t count) {
  CKeisenManager* pieces = text_->Pieces();
  const CTextStore* store = text_->Cells().Store();
  if (!pieces || !store || pieces->GetPieceCount() == 0 || LineMissing(line)) return true;
  KeisenTrackRows rows;
  if (grow_) {
    if (RowPositions(line, line + count - 1, rows) || RowPositions(line, line, rows)) {
      pieces->BeginTrack(store->Number(), rows, onBoundary);
    }
    return true;
  }
  std::int32_t first = line;
  std::int32_t last = line + count - 1;
  if (onBoundary) {
    // Under the boundary line the rows taken out reach the line after the last one.
    const bool next = !LineMissing(last + 1) && text_->IsTextLine(last + 1);
    if (first == last && !next) return true;
    first += 1;
    if (next) last += 1;
  }
  if (!RowPositions(first, last, rows)) return true;
  KeisenTrackRows above;
  const std::int32_t kept = first > 0 && text_->IsTextLine(first - 1) && RowPositions(first - 1, first - 1, above)
                                ? above.firstEnd
                                : -1;
  return pieces->ApplyRowRemoval(store->Number(), rows, kept, onBoundary) != 0;
}

template <typename Make>
int CKeisenRowOp::InsertCarrying(std::int32_t a, std::int32_t n, Make make) {
  if (!text_->MakeLinesExist(a + 1)) return Fail(kGeneralFailure);
  KeisenFitText& lines = text_->Cells();
  // Each new row goes in right after line a, so the first one ends lowest;
  // its cells take the attributes of line a's cells above them.
  for (std::int32_t k = n; k >= 1; --k) {
    CKeisenGrid shape;
    if (!shape.LoadLine(lines, a)) return Failed(shape);
    make(shape, k);
    CKeisenCellArray cells;
    shape.ComputeCells(cells);
    CKeisenGrid tags;
    if (!tags.PrepareLine(lines, a + 1, true)) return Failed(tags);
    if (tags.BeyondText()) return Fail(kGeneralFailure);
    if (tags.WriteNewLineTags(lines, cells, 1) <= 0) return Fail(kGeneralFailure);
    if (!lines_->ReformatLines(a, a + 2)) return Fail(kGeneralFailure);
    CKeisenGrid row;
    if (!row.LoadLine(lines, a + 1)) return Failed(row);
    make(row, k);
    if (!row.Store(lines)) return Failed(row);
  }
  return 1;
}

int CKeisenRowOp::InsertAtCentre(std::int32_t a, std::int32_t n) {
  if (!text_->IsKeisenLine(a)) return text_->InsertLinesAfter(a, n) ? 1 : Fail(kGeneralFailure);
  CKeisenGrid carried;
  if (!carried.LoadLine(text_->Cells(), a)) return Failed(carried);
  ReadIfRuled(carried);
  carried.ClearHorizontalRun(0, carried.Count() - 1, CKeisenGrid::kCentre | CKeisenGrid::kBoundary);
  carried.CopyUpperToLower();
  return InsertCarrying(a, n, [&carried](CKeisenGrid& row, std::int32_t) { row.CopyRowFrom(carried); });
}

int CKeisenRowOp::InsertAtBoundary(std::int32_t a, std::int32_t n) {
  if (!text_->IsKeisenLine(a)) return text_->InsertLinesAfter(a, n) ? 1 : Fail(kGeneralFailure);
  CKeisenGrid carried;
  if (!carried.LoadLine(text_->Cells(), a)) return Failed(carried);
  ReadIfRuled(carried);
  carried.ClearHorizontalRun(0, carried.Count() - 1, CKeisenGrid::kCentre);
  carried.CopyLowerToUpper();
  // The lowest new line keeps the boundary line; it moves down by n lines.
  const int inserted = InsertCarrying(a, n, [&carried, n](CKeisenGrid& row, std::int32_t k) {
    row.CopyRowFrom(carried);
    if (k < n) row.ClearHorizontalRun(0, row.Count() - 1, CKeisenGrid::kBoundary);
  });
  if (!inserted) return 0;
  CKeisenGrid line;
  if (!line.LoadLine(text_->Cells(), a)) return Failed(line);
  ReadIfRuled(line);
  line.ClearHorizontalRun(0, line.Count() - 1, CKeisenGrid::kBoundary);
  return StoreKept(line);
}

int CKeisenRowOp::DeleteAtCentre(std::int32_t a, std::int32_t b) {
  if (!modifyEngine_ && text_->IsKeisenLine(b + 1)) {
    // The line below keeps its upper verticals only where the first deleted line had them.
    CKeisenGrid first;
    if (!first.LoadLine(text_->Cells(), a)) return Failed(first);
    ReadIfRuled(first);
    CKeisenGrid below;
    if (!below.LoadLine(text_->Cells(), b + 1)) return Failed(below);
    ReadIfRuled(below);
    below.KeepUpperHalvesFrom(first);
    if (!StoreRow(below, false)) return 0;
  }
  return text_->DeleteLines(a, b) ? 1 : Fail(kGeneralFailure);
}

int CKeisenRowOp::DeleteAtBoundary(std::int32_t a, std::int32_t b) {
  const bool aRuled = text_->IsKeisenLine(a);
  const bool lastRuled = text_->IsKeisenLine(b + 1);
  if (!aRuled && (modifyEngine_ || !lastRuled)) return text_->DeleteLines(a + 1, b + 1) ? 1 : Fail(kGeneralFailure);
  // Only the boundary line of the last deleted line is kept.
  CKeisenGrid saved;
  if (!saved.LoadLine(text_->Cells(), b + 1)) return Failed(saved);
  ReadIfRuled(saved);
  saved.ClearVerticalRun(0, saved.Count() - 1, 3);
  saved.ClearHorizontalRun(0, saved.Count() - 1, CKeisenGrid::kCentre);
  if (!text_->DeleteLines(a + 1, b + 1)) return Fail(kGeneralFailure);
  CKeisenGrid line;
  if (!line.LoadLine(text_->Cells(), a)) return Failed(line);
  if (aRuled) {
    ReadIfRuled(line);
    line.TakeBoundaryLine(saved);
    return StoreKept(line);
  }
  if (modifyEngine_ || !saved.HasLines()) return 1;
  // A plain line above the table becomes its first row, carrying the boundary.
  line.CopyRowFrom(saved);
  return StoreRow(line, true);
}

int CKeisenRowOp::StoreKept(CKeisenGrid& view) {
  if (view.HasLines()) return view.Store(text_->Cells()) ? 1 : Failed(view);
  return StoreRow(view, false);
}

// ---- the family's steps ---------------------------------------------------------------

int CKeisenRowOp::Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) {
  if (!CKeisenOperation::Prepare(top, bottom)) return Fail(kGeneralFailure);
  if (!grow_) crossingLine_ = FirstLineOfCrossingCells(top.y / 2);
  if (!PreparePieces(top.y / 2, top.y % 2 != 0, bottom.y / 2 - top.y / 2 + 1)) return Fail(kGeneralFailure);
  return 1;
}

int CKeisenRowOp::PrepareParagraphs(const CKeisenPoint& top, const CKeisenPoint& /*bottom*/, int option) {
  if (grow_) return 1;
  // A ruled line is a paragraph of its own already: its row record heads it.
  if (text_ && text_->IsKeisenLine(top.y / 2) && text_->IsKeisenLine(top.y / 2 + 1)) return 1;
  return CKeisenOperation::PrepareParagraphs(top, top, option);
}

int CKeisenRowOp::Reformat(std::int32_t first, std::int32_t last) {
  if (!grow_ && crossingLine_ != kHigh && crossingLine_ < first) first = crossingLine_;
  bulkEditMark_ = true;
  composeReset_ = true;
  // The inserted lines are laid out with the line after them.
  return CKeisenOperation::Reformat(first, grow_ ? std::max(first + 1, last) : last);
}

int CKeisenRowOp::Redraw(std::int32_t first, std::int32_t /*last*/) {
  // Lines inserted from ordinary editing are redrawn by the editing engine.
  if (direct_) return 1;
  reformatOption_ = true;
  return CKeisenOperation::Redraw(first, -1);
}

int CKeisenRowOp::CheckLines(std::int32_t first, std::int32_t last) {
  if (!text_) return Fail(kGeneralFailure);
  if (LineMissing(first)) return Fail(kBeyondText);
  const std::int32_t d = boundaryStart_ ? 1 : 0;
  if (!grow_) {
    const std::int32_t from = d != 0 && modifyEngine_ ? first + 1 : first;
    if (!CKeisenOperation::CheckLines(from, last + d)) return Fail(kSpecialLine);
  } else if (!text_->IsTextLine(first + d) && !LineMissing(first + d)) {
    return Fail(kSpecialLine);
  }
  if (boundaryStart_ && AmongUnplacedCells(first)) return Fail(kUnplacedCells);
  return 1;
}

// ---- the drag extent ------------------------------------------------------------------

bool CKeisenRowOp::PastText(std::int32_t line) {
  if (LineMissing(line)) return true;
  // The empty line that ends the text after a table holds nothing of it.
  if (line != text_->LastTextLine() || text_->Cells().SetLine(line) != line) return false;
  return text_->Cells().LineEnd() <= text_->Cells().LineStart();
}

std::int32_t CKeisenRowOp::RowHalfWidth(std::int32_t line) {
  if (!text_->IsKeisenLine(line)) return -1;
  CKeisenGrid row;
  if (!row.LoadLine(text_->Cells(), line)) return -1;
  return row.Count() / 2;
}

int CKeisenRowOp::QueryDragExtent(KeisenOperationTextSource* source, const KeisenLocation& at, std::int32_t& top,
                                  std::int32_t& bottom, std::uint32_t part, std::int32_t page) {
  Attach(source, nullptr);
  if (!BindToArea(part, page)) return 0;
  const std::int32_t a = CKeisenPoint::Of(at).y / 2;
  if (!text_->IsKeisenLine(a)) return Fail(kNotOnRuledLine);
  const std::int32_t w = RowHalfWidth(a);
  // Plain text lines are passed over (rows go in or out there too); only a
  // table of another width, or a line that is no text line, stops the drag.
  const auto sameTable = [this, w](std::int32_t line) {
    return text_->IsTextLine(line) && (!text_->IsKeisenLine(line) || RowHalfWidth(line) == w);
  };
  std::int32_t up = a;
  while (up >= 0 && sameTable(up)) --up;
  top = 2 * up + 2;
  std::int32_t down = a;
  for (;;) {
    ++down;
    if (PastText(down)) {
      bottom = kNoBottom;
      return 1;
    }
    if (!sameTable(down)) break;
  }
  bottom = 2 * down - 2;
  return 1;
}

}  // namespace mavo::ovmavo
