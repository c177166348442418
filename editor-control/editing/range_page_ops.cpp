#include "editor-control/editing/range_page_ops.h"

#include <algorithm>

#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {

std::int32_t WholeLineSpacingValue(std::int32_t totalX100, std::int64_t sumA, std::int64_t sumB,
                                   std::int32_t lastHeight, std::int32_t first, std::int32_t last) {
  if (last <= first) return 0;
  const std::int64_t spread = static_cast<std::int64_t>(totalX100) + sumB - sumA - lastHeight;
  const std::int64_t value = spread / (last - first);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

bool PrepareWholeLineSpacing(CRangeUnit& range, WholeLineSpacingRecord& record, std::int32_t& first,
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
    lastHeight = l->height;
  }
  value = WholeLineSpacingValue(record.totalX100, sumA, sumB, lastHeight, first, last);
  return true;
}

int CancelCorrectionOverRange(CRangeUnit& range) {
  const std::vector<RangePiece> pieces = RangePieces(range);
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
      to = at;
    }
    // A mark that the piece starts inside of.
    if (piece.start.column > 0) {
      const std::int32_t before = text.GetColumnPosition(piece.start.column - 1, 0, false);
      if (marks.MarkTypeAt(before) != 0 && !marks.RejectCorrectionAt(before)) return 0;
    }
    static_cast<void>(text.RelayoutCurrentLine());  // always 1
  }
  return 1;
}

std::int32_t CorrectionDeleteOverRange(CRangeUnit& range) {
  const std::vector<RangePiece> pieces = RangePieces(range);
  if (pieces.empty() || !range.Text()) return range_page_op::kNothingToMark;
  CEditText text(range.Text()->GetEngine());
  bool marked = false;
  for (const RangePiece& piece : pieces) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) {
      return range_page_op::kAttachFailed;
    }
    const std::int32_t start = text.GetColumnPosition(piece.start.column, 0, false);
    const std::int32_t count = piece.end.position - start;
    if (start < 0 || count < 1) continue;
    CCorrectionMarks marks(text);
    static_cast<void>(marks.ApplyCorrectionLookToSpan(start, count, correction::kDeletionLook));  // none without settings
    if (marks.MarkDeleted(start, count, true) > 0) marked = true;
  }
  return marked ? 0 : range_page_op::kNothingToMark;
}

}  // namespace mavo::ovmavo
