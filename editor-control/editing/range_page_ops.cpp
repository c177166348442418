/*
 * Carries out line spacing, printing and correction commands over a range. Spacing and printing
 * work out lines or pages here and leave the real work to the host's command workers, so without
 * workers both return 0. Printing changes the text for a while: it puts in page breaks, prints,
 * then rolls them back, which is why it needs a recording undo log before it touches anything. The
 * two correction commands walk the range's pieces through a CEditText of their own and select the
 * part and line before they touch a piece.
 */
#include "editor-control/editing/range_page_ops.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_edit_text.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

// Without a flow or a layout manager the answer is true, so PrintOverRange adds no second break.
bool IsFirstPageOfPaper(CEditText& text, std::int32_t page) {
  CALayoutManager* layout = text.GetFlow() ? text.GetFlow()->GetManager() : nullptr;
  return !layout || layout->GetPaperFirstPage(layout->GetPaperOfPage(page)) == page;
}

}  // namespace

std::int32_t WholeLineSpacingValue(std::int32_t totalX100, std::int64_t sumA, std::int64_t sumB,
                                   std::int32_t lastHeight, std::int32_t first, std::int32_t last) {
  if (last <= first) return 0;
  const std::int64_t spread = static_cast<std::int64_t>(totalX100) + sumB - sumA - lastHeight;
  const std::int64_t value = spread / (last - first);
  // Lines that already take more than the total give a negative spread, which becomes 0 and not a
  // negative spacing.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

// Widens the range to whole paragraphs before measuring: back to the first line of the start's
// paragraph and on to the last line of the end's. A false return leaves the record's result as the
// caller set it, except for the one-paragraph case.
bool PrepareWholeLineSpacing(CRangeUnit& range, RangeLineSpacingRecord& record, std::int32_t& first,
                             std::int32_t& last, std::int32_t& value) {
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  if (!text || !text->SelectPart(s.PartNumber()) || !text->GetFlow()) return false;
  if (CheckParagraphSpan(range) != 0) {
    record.result = range_check::kOneParagraphLine;
    return false;
  }
  CTextFlow* flow = text->GetFlow();
  first = text->GetParagraphFirstLine(s.line);
  last = e.line;
  while (flow->GetLine(last + 1) && last + 1 < flow->GetLastLineIndex() &&
         !flow->GetLine(last + 1)->Has(CLayoutLine::kParagraphStart)) {
    ++last;
  }
  std::int64_t sumA = 0;
  std::int64_t sumB = 0;
  std::int32_t lastHeight = 0;
  for (std::int32_t line = first; line <= last; ++line) {
    const CLayoutLine* l = flow->GetLine(line);
    if (!l) return false;
    sumA += l->GetLineFeed();
    sumB += l->GetSpacingExtra();
    // Overwritten on each pass, so after the loop it holds the height of the last line alone.
    lastHeight = l->height;
  }
  value = WholeLineSpacingValue(record.totalTimes100, sumA, sumB, lastHeight, first, last);
  return true;
}

int WholeLineSpacingOverRange(CRangeUnit& range, RangeLineSpacingRecord& record) {
  std::int32_t first = -1;
  std::int32_t last = -1;
  std::int32_t value = 0;
  // Set before anything can fail, so an early return already carries a reason;
  // PrepareWholeLineSpacing replaces it when it has a more exact one.
  record.result = range_page_op::kSpacingFailed;
  if (!PrepareWholeLineSpacing(range, record, first, last, value)) return 0;
  CEditPublic* engine = range.Text() ? range.Text()->GetEngine() : nullptr;
  EditCommandWorkers* workers = engine ? engine->Host().GetCommandWorkers() : nullptr;
  const std::int32_t reported =
      workers ? workers->SetParagraphValue(range.NormalizedStart().PartNumber(), first, last,
                                           range_page_op::kLineSpacingAttribute, value)
              : -1;
  // The worker answers with the first line when it succeeded. Another number counts as failure, as
  // does the -1 that stands in for absent workers.
  const bool done = reported == first;
  record.result = done ? 0 : range_page_op::kSpacingFailed;
  if (engine) static_cast<void>(engine->RefreshAfterChange(0));  // the result stands either way
  return done ? 1 : 0;
}

// Zero is a success here, so callers must test for a negative result and not for a count above
// zero.
std::int32_t InsertPageBreakAtLine(CEditText& text, std::int32_t line) {
  if (text.SetLine(line) != line) return -1;
  // Between two adjoining ruled lines no unit is inserted: the upper line's end unit becomes the
  // page break, and the text keeps its length.
  if (text.Lines().IsKeisenLine(line) && line > 0 && text.Lines().IsKeisenLine(line - 1)) {
    if (text.SetLine(line - 1) != line - 1) return -1;
    return text.SetLineEndUnit(CEditText::kPageBreak) == 1 ? 0 : -1;
  }
  const std::int32_t start = text.GetLineStart();
  const std::int32_t first = text.GetParagraphFirstLine(line);
  if (start < 0) return -1;
  // A line inside a paragraph takes the paragraph's block with its break.
  const bool inside = first >= 0 && first != line;
  const std::int32_t inserted = text.InsertBreaks(start, inside ? text.Lines().LineStart(first) : start,
                                                  CEditText::kPageBreak, 1,
                                                  inside ? 0 : CEditText::kExtendNoBlockCopy);
  if (inserted < 1) return -1;
  static_cast<void>(text.RelayoutLineSpan(line, CEditText::kUntilStable));  // always 1
  return inserted;
}

int PrintOverRange(CRangeUnit& range, RangePrintRecord& record) {
  CEditText* ranged = range.Text();
  CEditPublic* engine = ranged ? ranged->GetEngine() : nullptr;
  const CEditLocation& s = range.NormalizedStart();
  if (!engine) return 0;
  CEditText text(engine);
  AreaRef area;
  if (!text.SelectPart(s.PartNumber()) || !text.GetLineAreaCopy(area, s.line) ||
      area.kind != AreaRef::kBodyColumn) {
    record.result = range_page_op::kPrintNotInBody;
    return 0;
  }
  // The breaks are taken back through the undo log: without a log that
  // records they would stay in the user's text, so nothing is printed.
  CUndoManager* log = EngineUndoLog(*engine);
  // Leaves before the first break goes in, so the text and the log are untouched on this path.
  if (!log || !log->IsEnabled()) return 0;
  // Closes the step that may be open, so that the rollback after printing does not reach into
  // earlier edits.
  static_cast<void>(log->EndStep());  // an empty step has nothing to close
  const std::int32_t startLine = s.line;
  const std::int32_t endLine = range.NormalizedEnd().line;
  // The end's break first, so the start line stays where it is.
  static_cast<void>(InsertPageBreakAtLine(text, endLine + 1));  // none after the text's last line
  {
    // The hold lasts for this one insertion; the block ends it before Revalidate reads the range
    // again.
    TrackedRangesHeld held(*engine);
    static_cast<void>(InsertPageBreakAtLine(text, startLine));  // the pages are taken as they fall
  }
  static_cast<void>(range.Revalidate(0));  // a range gone prints the pages its lines had
  const std::int32_t startPage = text.GetPageOfLine(range.NormalizedStart().line);
  const std::int32_t endPage = text.GetPageOfLine(range.NormalizedEnd().line);
  std::int32_t further = 0;
  // A paper can hold several pages. If the break left the start in the middle of a paper, a second
  // break moves the range one page further, and further records that shift.
  if (startPage >= 0 && !IsFirstPageOfPaper(text, startPage)) {
    TrackedRangesHeld held(*engine);
    if (InsertPageBreakAtLine(text, range.NormalizedStart().line) >= 0) further = 1;
  }
  RangePrintRequest request;
  // Page indexes count from 0 and the request counts from 1. Start page 2 and end page 3 are
  // requested as 3 to 4, or as 4 to 5 after the second break, since both pages were read before it
  // went in.
  request.firstPage = ClampedAdd(startPage, 1 + further);
  request.lastPage = ClampedAdd(endPage, 1 + further);
  request.simplePrint = record.simplePrint;
  request.fieldPrint = record.fieldPrint;
  request.fillRangeMode = record.fillRangeMode;
  request.fromRecord = record.fromRecord;
  request.toRecord = record.toRecord;
  request.printToFile = record.printToFile;
  EditCommandWorkers* workers = engine->Host().GetCommandWorkers();
  std::int32_t error = 0;
  const int result = workers ? workers->PrintRangePages(request, error) : 0;
  record.result = error;
  // Runs whatever the print result was, so a failed print also gives the text back. The Clear
  // after it drops the user's earlier undo steps too.
  static_cast<void>(log->RollbackStep(true));  // what it could not take back stays; the log goes anyway
  log->Clear();
  // The range's ends follow its text back to where they were.
  static_cast<void>(range.Revalidate(0));  // a range gone is dropped by the caller's revalidation
  return result;
}

// Stops at the first failure and returns 0; marks rejected before that stay rejected.
int CancelCorrectionOverRange(CRangeUnit& range) {
  const std::vector<RangePiece> pieces = RangePieces(range, true);  // a changed piece moves the text after it
  if (pieces.empty() || !range.Text()) return 0;
  CEditText text(range.Text()->GetEngine());
  for (const RangePiece& piece : pieces) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) return 0;
    CCorrectionMarks marks(text);
    std::int32_t to = piece.end.position;
    for (;;) {
      const std::int32_t at = marks.FindCorrectionMark(piece.start.position, to, true);
      if (at < 0) break;
      if (!marks.RejectCorrectionAt(at)) return 0;
      // The mark just rejected becomes the upper bound of the next search. In a piece from 100 to
      // 200 with a mark at 160, the next search covers 100 to 160, so positions shifted by the
      // rejection are not used again.
      to = at;
    }
    // A mark that the piece starts inside of.
    if (piece.start.column > 0) {
      // Looks one column back on the same line; a piece that starts in column 0 has none to look
      // at.
      const std::int32_t before = text.GetColumnPosition(piece.start.column - 1, 0, false);
      if (marks.MarkTypeAt(before) != 0 && !marks.RejectCorrectionAt(before)) return 0;
    }
    static_cast<void>(text.RelayoutCurrentLine());  // always 1
  }
  return 1;
}

// One marked piece is enough for a 0 result. A piece that cannot be selected ends the walk with an
// error, even if earlier pieces were marked.
std::int32_t CorrectionDeleteOverRange(CRangeUnit& range) {
  const std::vector<RangePiece> pieces = RangePieces(range, true);  // a changed piece moves the text after it
  if (pieces.empty() || !range.Text()) return range_page_op::kNothingToMark;
  CEditText text(range.Text()->GetEngine());
  bool marked = false;
  for (const RangePiece& piece : pieces) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) {
      return range_page_op::kAttachFailed;
    }
    const std::int32_t start = text.GetColumnPosition(piece.start.column, 0, false);
    // A block's piece may reach past the end of the text; the end mark is never marked.
    const std::int32_t count = std::min(piece.end.position, text.GetTextLength()) - start;
    if (start < 0 || count < 1) continue;
    CCorrectionMarks marks(text);
    static_cast<void>(marks.ApplyCorrectionLookToSpan(start, count, correction::kDeletionLook));  // none without settings
    if (marks.MarkDeleted(start, count, true) > 0) marked = true;
  }
  return marked ? 0 : range_page_op::kNothingToMark;
}

}  // namespace mavo::ovmavo
