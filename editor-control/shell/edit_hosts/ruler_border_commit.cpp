// The rulers' ruled-line borders: a vertical line of the ruled row under the
// caret dragged along the ruler moves through the document's ruled-line part,
// which tells how far it may go and moves it with the cells beside it; a
// horizontal line dragged on the ruler across the lines makes the rows above
// it taller or shorter.

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_row_op.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/shell/edit_hosts/keisen_control_side.h"
#include "editor-control/shell/edit_hosts/ruler_document_host.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

// The ruler numbers a border by the layout column of the cell after it
// (2 x column + 1); the vertical line stands in the half column before that
// cell, which is the row's place x = column - 1. Column 0 is the row's start,
// no line.
bool BorderPlace(const CEditLocation& caret, std::int32_t border, KeisenLocation& at) {
  const std::int32_t x = (border - 1) / 2 - 1;
  if (border < 1 || x < 0) return false;
  at = ToKeisenLocation(caret);
  at.lineHalf = 0;
  at.column = x > 0 ? (x - 1) / 2 : 0;
  at.columnHalf = x > 0 ? (x - 1) % 2 : -1;
  return true;
}

// A row border's line and edge as the ruled-line part takes them.
KeisenLocation RowPlace(const CEditLocation& caret, const RulerRowBorder& border) {
  KeisenLocation at = ToKeisenLocation(caret);
  at.line = border.line;
  at.lineHalf = border.kind == CKeisenGrid::kBoundary ? 1 : 0;
  return at;
}

std::int32_t BorderOf(const KeisenLocation& at) {
  const std::int32_t x = 2 * at.column + 1 + at.columnHalf;
  return 2 * (x + 1) + 1;
}

// The document's ruled-line part for the length of one call.
class RuledLinePart {
 public:
  explicit RuledLinePart(CControlKeisenSide& side) : side_(side), part_(side.OpenRuledLinePart()) {}
  ~RuledLinePart() { side_.ReleaseRuledLinePart(part_); }
  RuledLinePart(const RuledLinePart&) = delete;
  RuledLinePart& operator=(const RuledLinePart&) = delete;
  CKeisenCommands* operator->() const { return part_; }
  explicit operator bool() const { return part_ != nullptr; }

 private:
  CControlKeisenSide& side_;
  CKeisenCommands* part_;
};

}  // namespace

bool CControlRulerDocument::GetBorderRange(std::int32_t border, bool segment, std::int32_t& first,
                                           std::int32_t& last) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  RuledLinePart part(KeisenSideOf(control_));
  if (!part) return false;
  KeisenLocation at, topLeft, bottomRight;
  if (!BorderPlace(caret->GetLocation(), border, at) ||
      !part->QueryColumnExtent(at, topLeft, bottomRight, segment)) {
    return false;
  }
  first = BorderOf(topLeft);
  last = BorderOf(bottomRight);
  return first <= last;
}

bool CControlRulerDocument::MoveBorder(std::int32_t from, std::int32_t to, bool copy, bool segment) {
  CEditCaret* caret = control_.GetEditCaret();
  ControlDocument* document = control_.GetDocument();
  if (!caret || !document || from == to) return false;
  RuledLinePart part(KeisenSideOf(control_));
  if (!part) return false;
  KeisenLocation start, end;
  if (!BorderPlace(caret->GetLocation(), from, start) || !BorderPlace(caret->GetLocation(), to, end)) return false;
  document->BeginOperation();
  const int moved = part->DragColumn(start, end, copy, segment);
  document->EndOperation();
  return moved != 0;
}

bool CControlRulerDocument::CaretAreaLines(std::int32_t& first, std::int32_t& last) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* engine = control_.GetEditPublic();
  if (!caret || !engine) return false;
  const CEditLocation& at = caret->GetLocation();
  CTextFlow* flow = control_.GetPartFlow(at.PartNumber());
  if (!flow) return false;
  CEditText text(engine);
  first = -1;
  last = -1;
  if (text.SelectPart(at.PartNumber()) && text.SetLine(at.line) == at.line) {
    first = text.GetAreaFirstLine();
    last = text.GetAreaLastLine();
  }
  // The draft shows the part's lines in one run.
  if (first < 0 || last < first) {
    first = 0;
    last = flow->GetLastLineIndex();
  }
  return last >= first;
}

void CControlRulerDocument::GetRowBorders(std::vector<RulerRowBorder>& out) {
  out.clear();
  std::int32_t first = 0, last = -1;
  CEditCaret* caret = control_.GetEditCaret();
  if (!CaretAreaLines(first, last) || !caret) return;
  CEditText text(control_.GetEditPublic());
  if (!text.SelectPart(caret->GetLocation().PartNumber())) return;
  CEditTextKeisenCells cells(text);
  for (std::int32_t line = first; line <= last; ++line) {
    if (!text.Lines().IsKeisenLine(line)) continue;
    CKeisenGrid row;
    if (!row.LoadLine(cells, line) || !row.ReadRow()) continue;
    bool has[3] = {false, false, false};
    int firstKind = 0;
    for (std::int32_t x = 0; x < row.Count(); ++x) {
      for (const int kind : {CKeisenGrid::kCentre, CKeisenGrid::kBoundary}) {
        if (!row.HasHorizontal(x, kind)) continue;
        has[kind] = true;
        if (firstKind == 0) firstKind = kind;
      }
    }
    if (firstKind == 0) continue;
    out.push_back({line, firstKind});
    const int other = firstKind == CKeisenGrid::kCentre ? CKeisenGrid::kBoundary : CKeisenGrid::kCentre;
    if (has[other]) out.push_back({line, other});
  }
}

std::int32_t CControlRulerDocument::LineEdge(std::int32_t line, std::int32_t kind) {
  CEditCaret* caret = control_.GetEditCaret();
  CTextFlow* flow = caret ? control_.GetPartFlow(caret->GetLocation().PartNumber()) : nullptr;
  const CLayoutLine* record = flow && line >= 0 ? flow->GetLine(line) : nullptr;
  if (!record) return -1;
  const std::int32_t feed = std::max(record->GetLineFeed(), record->top);
  return kind == CKeisenGrid::kBoundary ? feed : record->top + (feed - record->top) / 2;
}

std::int32_t CControlRulerDocument::LineAt(std::int32_t position) {
  std::int32_t first = 0, last = -1;
  CEditCaret* caret = control_.GetEditCaret();
  if (!CaretAreaLines(first, last) || !caret) return -1;
  CTextFlow* flow = control_.GetPartFlow(caret->GetLocation().PartNumber());
  std::int32_t found = first;
  for (std::int32_t line = first; line <= last; ++line) {
    const CLayoutLine* record = flow->GetLine(line);
    if (!record || record->top > position) break;
    found = line;
    // Just past a line's top the point still belongs to the line before.
    const std::int32_t height = std::max(record->GetLineFeed() - record->top, 0);
    if (line > first && position - record->top < height / 4) found = line - 1;
  }
  return found;
}

bool CControlRulerDocument::GetRowRange(const RulerRowBorder& border, std::int32_t& first, std::int32_t& last) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  RuledLinePart part(KeisenSideOf(control_));
  if (!part) return false;
  std::int32_t top = 0, bottom = 0;
  if (!part->QueryDragExtent(RowPlace(caret->GetLocation(), border), top, bottom)) return false;
  first = top / 2;
  last = bottom == CKeisenRowOp::kNoBottom ? -1 : bottom / 2;
  return true;
}

bool CControlRulerDocument::MoveRowBorder(const RulerRowBorder& from, std::int32_t toLine) {
  CEditCaret* caret = control_.GetEditCaret();
  ControlDocument* document = control_.GetDocument();
  if (!caret || !document || toLine == from.line || toLine < 0) return false;
  RuledLinePart part(KeisenSideOf(control_));
  if (!part) return false;
  const KeisenLocation start = RowPlace(caret->GetLocation(), from);
  KeisenLocation end = start;
  end.line = toLine;
  document->BeginOperation();
  const int moved = part->DragRows(start, end);
  document->EndOperation();
  if (!moved) {
    // A refusal with a code is shown; one without is no failure.
    const std::int32_t result = KeisenErrorResult(part->LastError());
    if (result != 0) KeisenSideOf(control_).ReportError(result);
    return false;
  }
  return true;
}

}  // namespace mavo::ovmavo
