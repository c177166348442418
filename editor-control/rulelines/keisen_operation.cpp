/*
 * Holds the steps shared by operations that change ruled lines: binding to a text, preparing its
 * lines, storing grid rows and laying out and repainting the result. Binding sets text_ and
 * lines_, which the later steps work through. Prepare turns grid points into lines, adds missing
 * ones and breaks paragraphs, after which rows go back through StoreRow and Finish lays out before
 * it redraws. Steps report failure as 0 and leave the reason in error_, while StoreRow also
 * collects fullRefresh_ and lastToReformat_ for the steps that follow.
 */
#include "editor-control/rulelines/keisen_operation.h"

#include <algorithm>
#include <new>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"

namespace mavo::ovmavo {

CKeisenPoint CKeisenPoint::Of(const KeisenLocation& at) {
  return CKeisenPoint(2 * at.column + 1 + at.columnHalf, 2 * at.line + at.lineHalf);
}

// Swaps x and y independently, so the results may be corners neither point had: (5, 2) and (1, 8)
// become (1, 2) and (5, 8).
void CKeisenPoint::Normalise(CKeisenPoint& a, CKeisenPoint& b) {
  if (b.x < a.x) std::swap(a.x, b.x);
  if (b.y < a.y) std::swap(a.y, b.y);
}

// An engine of the other kind, or a null one, leaves the matching pointer null, so these two
// pointers tell which kind is attached.
int CKeisenOperation::Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  source_ = source;
  engine_ = engine;
  makeEngine_ = dynamic_cast<CKeisenMakeEngine*>(engine);
  modifyEngine_ = dynamic_cast<CKeisenModifyEngine*>(engine);
  return 1;
}

int CKeisenOperation::BindToArea(std::uint32_t part, std::int32_t page) {
  part_ = part;
  page_ = page;
  if (!source_) return Fail(kGeneralFailure);
  try {
    ownedText_ = source_->OpenText(part, page);
  } catch (const std::bad_alloc&) {
    // Running out of memory has its own code; a source that returns no text gives the general
    // failure below.
    return Fail(kNoMemory);
  }
  if (!ownedText_) return Fail(kGeneralFailure);
  BindText(ownedText_.get());
  return 1;
}

int CKeisenOperation::BindToEngineStart() {
  if (!engine_) return Fail(kGeneralFailure);
  return BindToArea(engine_->GetStart().part, engine_->GetStart().page);
}

// With no text, or an empty one whose last line is -1, lines from 0 on count as missing.
bool CKeisenOperation::LineMissing(std::int32_t line) { return !text_ || line > text_->LastTextLine(); }

bool CKeisenOperation::AmongUnplacedCells(std::int32_t line) {
  if (!text_) return false;
  const std::int32_t placed = text_->UnplacedCellsLine();
  return placed >= 0 && line >= placed;
}

int CKeisenOperation::Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) {
  if (!text_) return Fail(kGeneralFailure);
  const std::int32_t t = top.y / 2;
  const std::int32_t b = bottom.y / 2;
  topMissing_ = topBeyond_ = LineMissing(t);
  bottomMissing_ = bottomBeyond_ = LineMissing(b);
  // The lines must exist before paragraphs can be broken at them.
  if (bottomBeyond_ && !PrepareBelow(top, bottom, 0)) return 0;
  if (!PrepareParagraphs(top, bottom, 0)) return 0;
  // The options are cleared last, so a bulk-edit mark or full refresh has to be raised after
  // Prepare to count.
  fullRefresh_ = reformatOption_ = bulkEditMark_ = composeReset_ = false;
  return 1;
}

int CKeisenOperation::PrepareBelow(const CKeisenPoint& /*top*/, const CKeisenPoint& bottom, int /*option*/) {
  // One line more than the bottom line is asked for, as the paragraph step also breaks at the line
  // after it.
  if (!text_ || !text_->MakeLinesExist(bottom.y / 2 + 1)) return Fail(kGeneralFailure);
  return 1;
}

int CKeisenOperation::PrepareParagraphs(const CKeisenPoint& top, const CKeisenPoint& bottom, int /*option*/) {
  if (!text_) return Fail(kGeneralFailure);
  const std::int32_t t = top.y / 2;
  const std::int32_t last = text_->LastTextLine();
  for (std::int32_t line = std::min(bottom.y / 2 + 1, last); line >= t; --line) {
    if (!text_->BreakParagraphAt(line)) return Fail(kGeneralFailure);
  }
  // In an empty text last is -1; the inner max keeps the first line from becoming -1.
  if (!text_->ReformatLines(std::min(t, std::max(last, 0)), bottom.y / 2 + 1)) return Fail(kGeneralFailure);
  return 1;
}

int CKeisenOperation::Finish(std::int32_t first, std::int32_t last) {
  if (!Reformat(first, last) || !Redraw(first, last)) return Fail(kGeneralFailure);
  return 1;
}

int CKeisenOperation::Reformat(std::int32_t first, std::int32_t last) {
  if (!lines_ || first < 0) return Fail(kGeneralFailure);
  if (bulkEditMark_) lines_->SetComposeFlag(1);
  const int done = lines_->ReformatLines(first, last);
  // The mark never outlives the operation, whether the layout went through or not.
  lines_->ResetComposeMark();
  if (!done) return Fail(kGeneralFailure);
  return 1;
}

int CKeisenOperation::Redraw(std::int32_t first, std::int32_t last) {
  if (!text_) return Fail(kGeneralFailure);
  // A full refresh comes before the range check, so the line numbers do not matter then.
  if (fullRefresh_) {
    text_->RedrawAll();
    return 1;
  }
  if (last != -1 && (first < 0 || last < first)) return Fail(kGeneralFailure);
  std::int32_t from = first - 1;
  const std::int32_t lastLine = text_->LastTextLine();
  if (from > lastLine) from = lastLine;
  text_->RedrawLines(std::max(from, 0), last == -1 ? -1 : last - first + 1);
  return 1;
}

// Lines past the end of the text are not checked and do not fail. The first line that may not
// carry ruled lines stops the check with error 6.
int CKeisenOperation::CheckLines(std::int32_t first, std::int32_t last) {
  if (!text_) return Fail(kGeneralFailure);
  const std::int32_t end = std::min(last, text_->LastTextLine());
  for (std::int32_t line = std::max(first, 0); line <= end; ++line) {
    if (!text_->MayCarryRuledLines(line)) return Fail(kLineMayNotCarry);
  }
  return 1;
}

std::int32_t CKeisenOperation::FirstLineOfCrossingCells(std::int32_t line) {
  std::int32_t lowest = kHigh;
  if (!text_ || line <= 0 || !text_->IsKeisenLine(line)) return lowest;
  const std::int32_t cells = text_->Cells().CellCount(line);
  for (std::int32_t cell = 0; cell < cells; ++cell) {
    // A cell crosses the line when its piece on the line above goes on into it.
    std::int32_t first = line;
    while (first > 0 && text_->IsKeisenLine(first - 1) && cell < text_->Cells().CellCount(first - 1) &&
           !text_->Cells().IsLastLineOfCell(first - 1, cell)) {
      --first;
    }
    if (first < line) lowest = std::min(lowest, first);
  }
  return lowest;
}

int CKeisenOperation::Failed(const CKeisenGrid& view) {
  error_ = view.GetError() != 0 ? view.GetError() : kGeneralFailure;
  return 0;
}

// Needs a bound text, since text_ is used without a check. The view must already hold the row as
// it should become.
int CKeisenOperation::StoreRow(CKeisenGrid& view, bool drawing) {
  // The indent record of a line that becomes a row no longer fits it.
  constexpr std::uint16_t kLinkedRecord = 38;
  const std::int32_t line = view.CurrentLine();
  if (view.HasLines()) {
    CKeisenCellArray cells;
    view.ComputeCells(cells);
    if (drawing) {
      if (!view.FitCells(text_->Cells(), cells)) return Failed(view);
      // The flag is only raised here, so one row that needs it makes Redraw repaint everything.
      if (view.RefitRefresh()) fullRefresh_ = true;
      if (!view.RemoveElement(text_->Cells(), kLinkedRecord)) return Failed(view);
    } else if (!view.FitCellsErasing(text_->Cells(), cells)) {
      return Failed(view);
    }
    return view.Store(text_->Cells()) ? 1 : Failed(view);
  }
  // No lines left and no row in the text: nothing has to be removed.
  if (!text_->IsKeisenLine(line)) return 1;
  if (!view.FitNoCells(text_->Cells()) || !view.RemoveRow(text_->Cells())) return Failed(view);
  if (lastToReformat_ < line + 1) lastToReformat_ = line + 1;
  return 1;
}

void CKeisenOperation::ReadIfRuled(CKeisenGrid& view) {
  if (text_ && !view.BeyondText() && text_->IsKeisenLine(view.CurrentLine())) static_cast<void>(view.ReadRow());  // a row of another length stays empty
}

}  // namespace mavo::ovmavo
