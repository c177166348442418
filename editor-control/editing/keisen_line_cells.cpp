/*
 * Answers questions about laid-out lines and their ruled cells by reading the text's flow, line
 * boxes and store, and passes edits and position shifts back to them. The simple queries look one
 * cell up in the flow's line and return -1, 0 or false when the flow, line or cell is missing.
 * MeasureLine does the heavy work: it copies a line's layout into a KeisenLineMeasure and then
 * adds the line ends that the layout shows no cell for. Line start and end refer to the text's
 * current line, so SetLine has to come before them.
 */
#include "editor-control/editing/keisen_line_cells.h"

#include <algorithm>

#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/span_marks.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Returns a pointer into the line's own cell list, so it must not be kept across anything that
// lays the line out again. Null covers a missing flow, a missing line and an index out of range.
const LineKeisenCell* CellOf(CEditText& text, std::int32_t line, std::int32_t cell) {
  const CTextFlow* flow = text.GetFlow();
  const CLayoutLine* l = flow && line >= 0 ? flow->GetLine(line) : nullptr;
  if (!l || cell < 0 || cell >= static_cast<std::int32_t>(l->keisenCells.size())) return nullptr;
  return &l->keisenCells[static_cast<std::size_t>(cell)];
}

}  // namespace

std::int32_t CEditTextKeisenCells::SetLine(std::int32_t line) { return text_.SetLine(line); }

std::int32_t CEditTextKeisenCells::LineStart() { return text_.GetLineStart(); }

// Exclusive end of the line last chosen with SetLine, not of a line passed in.
std::int32_t CEditTextKeisenCells::LineEnd() { return text_.GetLineStart() + text_.GetLineLength(); }

std::int32_t CEditTextKeisenCells::LineColumns(std::int32_t line) {
  const CTextFlow* flow = text_.GetFlow();
  return flow ? flow->GetLineStyleValue(line) : 0;
}

CTextStore* CEditTextKeisenCells::Store() { return text_.GetAccess() ? text_.GetAccess()->GetStore() : nullptr; }

std::int32_t CEditTextKeisenCells::CellCount(std::int32_t line) {
  const CTextFlow* flow = text_.GetFlow();
  return flow ? flow->GetLineKeisenCellCount(line) : 0;
}

std::int32_t CEditTextKeisenCells::CellTag(std::int32_t line, std::int32_t cell) {
  const LineKeisenCell* c = CellOf(text_, line, cell);
  // The header sits directly before the cell's text, so its start is found by stepping back: text
  // at 40 with a header of 6 gives 34.
  return c ? c->textStart - c->headerLength : -1;
}

std::int32_t CEditTextKeisenCells::CellStart(std::int32_t line, std::int32_t cell) {
  const LineKeisenCell* c = CellOf(text_, line, cell);
  return c ? c->textStart : -1;
}

std::int32_t CEditTextKeisenCells::CellEnd(std::int32_t line, std::int32_t cell) {
  const LineKeisenCell* c = CellOf(text_, line, cell);
  return c ? c->textEnd : -1;
}

bool CEditTextKeisenCells::IsLastLineOfCell(std::int32_t line, std::int32_t cell) {
  CTextFlow* flow = text_.GetFlow();
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  return composer && composer->IsLastPieceOfCell(line, cell) == 1;
}

bool CEditTextKeisenCells::CellEndsWithLineFeed(std::int32_t line, std::int32_t cell) {
  const LineKeisenCell* c = CellOf(text_, line, cell);
  if (!c) return false;
  // The end-mark flag settles it without reading the store. Otherwise the last unit is read, and
  // an empty cell answers false because it has no last unit.
  if (c->flags & LineKeisenCell::kEndsWithEndMark) return true;
  char16_t unit = 0;
  return c->textEnd > c->textStart && text_.ReadUnits(c->textEnd - 1, 1, &unit) == 1 && unit == 10;
}

std::int32_t CEditTextKeisenCells::ParagraphStart(std::int32_t line) {
  const std::int32_t first = text_.GetParagraphFirstLine(line);
  return first < 0 ? -1 : text_.Lines().LineStart(first);
}

void CEditTextKeisenCells::AdjustPositions(std::int32_t line, std::int32_t position, std::int32_t delta) {
  if (CTextFlow* flow = text_.GetFlow()) flow->ShiftPositions(line, position, delta);
}

// ---- the fitter's view of a line ----------------------------------------------------------------

namespace {

constexpr std::uint16_t kHeadElementType = 12;
// A cell carrying any one of these flags was added by the layout, so MeasureLine does not count it
// as text.
constexpr std::uint32_t kAddedCell =
    LayoutCell::kGridFiller | LayoutCell::kFill | LayoutCell::kGeneratedText | LayoutCell::kZeroWidth;

// The first unit after the line's paragraph record and the head elements.
std::int32_t CellTextStart(CEditText& text, std::int32_t start, std::int32_t end) {
  std::int32_t p = start;
  std::int32_t length = 0;
  // The paragraph record is stepped over once at most, then head elements as long as they follow.
  // A length of zero or less stops the loop, which could not advance otherwise.
  if (p < end && text.GetTagAt(p, length) == tag::kParagraphBlockKind && length > 0) p += length;
  while (p < end && text.GetElementTypeAt(p) == kHeadElementType) {
    int unitClass = 0;
    if (text.GetElementAt(p, length, unitClass) < 0 || length <= 0) break;
    p += length;
  }
  // The last record or element may reach beyond the line, so the result is held at the line's end.
  return std::min(p, end);
}

}  // namespace

bool CEditTextKeisenCells::MeasureLine(std::int32_t line, KeisenLineMeasure& out) {
  CTextFlow* flow = text_.GetFlow();
  CTextStore* store = Store();
  const CLayoutLine* laid = flow ? flow->GetLine(line) : nullptr;
  // SetLine also makes this the current line, which GetLineStart and GetLineLength below depend
  // on. A failure here returns before cell access has begun, so there is nothing to end.
  if (!store || !laid || text_.SetLine(line) != line) return false;
  // Stays open while the box and its cells are read. Both ways out after this point must end it.
  text_.Lines().BeginCellAccess();
  CLineBox* box = text_.Lines().GetLineBox(line);
  if (!box) {
    text_.Lines().EndCellAccess();
    return false;
  }
  out = KeisenLineMeasure{};
  out.lineStart = text_.GetLineStart();
  out.lineLength = std::max(text_.GetLineLength(), 0);
  const std::int32_t end = out.lineStart + out.lineLength;
  out.textStart = CellTextStart(text_, out.lineStart, end);
  const std::int32_t column0 = text_.Lines().ColumnToPosition(0, -1, line, true);
  // Column zero falls back to the text start when the composer finds no position for it.
  out.columnZero = column0 >= 0 ? std::min(column0, end) : out.textStart;
  // Positions count half columns and the pitch is the width of one: 40 columns give 80 positions,
  // and a column width of 21 gives a pitch of 10, as the division drops the remainder.
  out.positions = 2 * flow->GetLineStyleValue(line);
  out.pitch = laid->columnWidth / 2;
  // Without a character ratio the pair becomes 1 and 0, so term1 is at least 1.
  out.term1 = laid->ratioChar > 0 ? laid->ratioChar : 1;
  out.term2 = laid->ratioChar > 0 ? laid->ratioSpace : 0;
  out.available = flow->HalfColumnsToWidth(line, out.positions);
  out.ruled = !laid->keisenCells.empty();
  CTextElements elements(store);
  for (std::int32_t k = 0; k < box->CellCount(); ++k) {
    const LayoutCell* c = box->GetCell(k);
    if (!c) break;
    // The mark after the text's last line shows no unit of the line.
    if (c->position >= end) continue;
    KeisenLayoutCell cell;
    cell.position = c->position;
    cell.left = c->x;
    cell.right = c->x + c->FullAdvance();
    cell.bearing = c->spaceBefore;
    cell.unit = c->code;
    cell.lineEnd = c->position >= 0 && (c->code == 10 || c->code == 16);
    // Cells with a negative position stay in the list for their geometry but count neither as text
    // nor as a line end.
    cell.text = c->position >= 0 && (c->flags & kAddedCell) == 0 && !cell.lineEnd;
    cell.elementType = elements.IsElementAt(c->position) ? elements.GetElementType(c->position) : 0;
    // Plain units have length 1, and an element reports at least 1 even if its stored length is
    // smaller.
    cell.length = cell.elementType != 0 ? std::max(elements.GetElementLength(c->position), 1) : 1;
    const CLineSegment* segment = laid->GetSegment(c->segment);
    cell.alignment = segment ? segment->alignment : 0;
    out.cells.push_back(cell);
  }
  text_.Lines().EndCellAccess();
  // The line feeds that close a cell's text or the line show no cell of
  // their own: they stand right after the text before them.
  for (std::int32_t p = out.textStart, length = 0; p < end; p += std::max(length, 1)) {
    // A tag's units are no text: its length may read as a line end.
    if (text_.GetTagAt(p, length) != CEditText::kPlainItem) continue;
    // GetTagAt may have written to length, and the loop steps by it, so plain text has to reset it
    // to move on by one unit.
    length = 1;
    const char16_t u = store->GetUnit(p);
    if (u != 10 && u != 16) continue;
    if (std::any_of(out.cells.begin(), out.cells.end(), [p](const KeisenLayoutCell& c) { return c.position == p; })) {
      continue;  // laid out as a cell of its own
    }
    // Searches backwards for the nearest cell before p. Marks inserted in earlier rounds are found
    // too, so two line feeds in a row end up at the same x.
    auto before = std::find_if(out.cells.rbegin(), out.cells.rend(),
                               [p](const KeisenLayoutCell& c) { return c.position >= 0 && c.position < p; });
    std::int32_t x = before != out.cells.rend() ? before->right : 0;
    if (out.ruled) {
      // In a row the text after a cell's tag starts at the cell's own left edge.
      for (const LineKeisenCell& cell : laid->keisenCells) {
        // An empty cell is treated as one unit long so that its closing line feed still matches:
        // with textStart and textEnd both 50, p = 50 passes. The second condition limits this to
        // cells with nothing laid out before p; otherwise the mark stays at the right edge of the
        // preceding text.
        if (cell.textStart <= p && p < std::max(cell.textEnd, cell.textStart + 1) &&
            (before == out.cells.rend() || before->position < cell.textStart)) {
          x = flow->HalfColumnsToWidth(line, cell.firstColumn);
        }
      }
    }
    KeisenLayoutCell mark;
    mark.position = p;
    mark.left = x;
    mark.right = x;
    mark.unit = u;
    mark.text = false;
    mark.lineEnd = true;
    // Inserting before the first later position keeps the marks in text order, which the backward
    // search above relies on in the next round.
    const auto at = std::find_if(out.cells.begin(), out.cells.end(),
                                 [p](const KeisenLayoutCell& c) { return c.position > p; });
    out.cells.insert(at, mark);
  }
  return true;
}

std::int32_t CEditTextKeisenCells::HalfColumnsToWidth(std::int32_t line, std::int32_t halves) {
  const CTextFlow* flow = text_.GetFlow();
  return flow ? flow->HalfColumnsToWidth(line, halves) : 0;
}

void CEditTextKeisenCells::BeginBatch() {
  if (CEditPublic* engine = text_.GetEngine()) engine->BeginEditOperation();
}

void CEditTextKeisenCells::EndBatch() {
  if (CEditPublic* engine = text_.GetEngine()) engine->EndEditOperation();
}

bool CEditTextKeisenCells::ReportChange(std::int32_t position, std::int32_t line, std::int32_t delta) {
  return text_.OnTextInserted(position, line, delta);
}

std::int32_t CEditTextKeisenCells::DeleteUnits(std::int32_t position, std::int32_t count, bool& fullRefresh) {
  fullRefresh = false;
  CTextStore* store = Store();
  // Never past the text's end unit.
  if (!store || position < 0 || count <= 0 || count > store->Count() - 1 - position) return 0;
  return store->DeleteUnits(position, count);
}

bool CEditTextKeisenCells::IsSpanFreeOfMarks(std::int32_t start, std::int32_t end) {
  // The fitter's walker stays on the line it was on.
  const std::int32_t line = text_.GetCurrentLine();
  // The qualifier is needed: unqualified, the name would find this member function instead of the
  // free one.
  const bool free = ovmavo::IsSpanFreeOfMarks(text_, start, end);
  if (line >= 0) static_cast<void>(text_.SetLine(line));  // a line it stood on a moment ago
  return free;
}

// Opens the same cell access that MeasureLine uses, so each call needs its UnlockLayout.
void CEditTextKeisenCells::LockLayout() { text_.Lines().BeginCellAccess(); }

void CEditTextKeisenCells::UnlockLayout() { text_.Lines().EndCellAccess(); }

}  // namespace mavo::ovmavo
