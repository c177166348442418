/*
 * Answers questions about laid-out lines and their cells: where a line starts and ends, which line
 * holds a position, where a column stands and which text position it maps to. Line lookups go
 * through EnsureLine, which has missing lines laid out, so a plain question can start a
 * composition. Cell lookups load one line at a time into the flow's line box, with BeginCellAccess
 * and EndCellAccess keeping the document locked around them. The indent mark and free width
 * methods read the flow's records as they are and lay nothing out.
 */
#include "editor-control/editing/line_table.h"

#include <algorithm>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_parts.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

#include <vector>

namespace mavo::ovmavo {
namespace {

// A cell's x already stands after its space before (the spacing between
// scripts, a held-back letter spacing): its right edge adds what follows.
std::int32_t CellRight(const LayoutCell& cell) { return cell.x - cell.spaceBefore + cell.FullAdvance(); }

}  // namespace

// However deep the nesting, the document was locked once, so a depth of 3 is cut to 1 and a single
// EndCellAccess releases it.
CLineTable::~CLineTable() {
  if (lockDepth_ > 0) {
    lockDepth_ = 1;
    EndCellAccess();
  }
}

bool CLineTable::IsMainFlow() const { return flow_ && engine_ && engine_->Host().GetPartFlow(0) == flow_; }

// The flow keeps a closing line that starts past the text's end unit: it is
// no line of the text.
std::int32_t CLineTable::LastKnownLine() const {
  if (!flow_) return -1;
  const std::int32_t last = flow_->GetLastLineIndex();
  const CLayoutLine* record = flow_->GetLine(last);
  const std::int32_t count = access_ ? access_->GetLength() : 0;
  return record && last > 0 && record->StartPosition() >= count ? last - 1 : last;
}

// Only the flow's last line can be the closing one, and reading its start
// brings every shift of the lines after an edit in: a line before it is
// known without that.
std::int32_t CLineTable::LastKnownLineUpTo(std::int32_t bound) const {
  if (!flow_) return -1;
  if (bound < flow_->GetLastLineIndex()) return bound;
  return std::min(LastKnownLine(), bound);
}

// Has the line laid out when it lies past the last placed one, has no record or waits for
// composition, then tells whether it is a line of the text. Without parts_ nothing is laid out and
// just the lines already known can pass.
bool CLineTable::EnsureLine(std::int32_t line) {
  if (!flow_ || line < 0) return false;
  const CLayoutLine* record = flow_->GetLine(line);
  if ((line > flow_->GetLastPlacedLine() || !record || record->state == CLayoutLine::kToCompose) && parts_) {
    static_cast<void>(parts_->EnsureLineArea(line, flow_));  // the bound below answers for the line
  }
  return LastKnownLineUpTo(line) == line;
}

// Outside the main flow a line is missing when its area can't be laid out. In the main flow it can
// be missing only when the engine ends its lines with the text.
bool CLineTable::IsLineMissing(std::int32_t line) {
  if (!IsMainFlow()) return !parts_ || !parts_->EnsureLineArea(line, flow_);
  return engine_->LinesEndWithText() && LastKnownLineUpTo(line) < line;
}

int CLineTable::IsBeyondLastLine(std::int32_t line, int& isLast) {
  isLast = 0;
  if (!EnsureLine(line)) return 1;
  // Asking for one line more shows whether a next line is known: the answer equals line only when
  // there is none.
  const std::int32_t last = LastKnownLineUpTo(line + 1);
  if (last < line) return 1;
  if (last == line) isLast = 1;
  return 0;
}

// Gives -1 for a line that can't be had; the searches below use that as their sign that the lines
// have ended.
std::int32_t CLineTable::LineStart(std::int32_t line) {
  if (!EnsureLine(line)) return -1;
  const CLayoutLine* record = flow_->GetLine(line);
  return record ? record->StartPosition() : -1;
}

std::int32_t CLineTable::LineEnd(std::int32_t line) {
  if (!EnsureLine(line)) return -1;
  const CLayoutLine* record = flow_->GetLine(line);
  return record ? record->endPosition : -1;
}

std::int32_t CLineTable::LineLength(std::int32_t line) {
  const std::int32_t start = LineStart(line);
  const std::int32_t end = LineEnd(line);
  if (start < 0 || end < start) return 0;
  const std::int32_t length = end - start;
  // The text's closing unit is no unit of its last line. A frame that places
  // only the first lines of its text ends on a line the text goes on after:
  // that line keeps its own end.
  const bool closesText = !access_ || end >= access_->GetLength();
  // A last line from 100 to 121 in a text of 121 units has length 20, not 21.
  return LastKnownLineUpTo(line + 1) == line && closesText && length > 0 ? length - 1 : length;
}

const CLayoutLine* CLineTable::GetLineRecord(std::int32_t line) { return EnsureLine(line) ? flow_->GetLine(line) : nullptr; }

std::uint16_t CLineTable::ParagraphStyleKeyOfLine(std::int32_t line) {
  const CLayoutLine* record = GetLineRecord(line);
  return record ? record->ParagraphValue() : CLayoutLine::kNone16;
}

bool CLineTable::IsPageStyleBorder(std::int32_t line) {
  const CLayoutLine* record = GetLineRecord(line);
  return record && record->Has(CLayoutLine::kPageControl);
}

bool CLineTable::IsCommentLine(std::int32_t line) {
  const CLayoutLine* record = GetLineRecord(line);
  return record && record->Has(CLayoutLine::kComment);
}

bool CLineTable::IsKeisenLine(std::int32_t line) {
  const CLayoutLine* record = GetLineRecord(line);
  return record && !record->keisenCells.empty();
}

// Tries the hinted line, then a window on the side of the hint where the position lies, then all
// known lines, and ends in a binary search. A good hint saves most of the work; a negative one is
// replaced by an estimate from the position.
std::int32_t CLineTable::FindLineOfPosition(std::int32_t position, std::int32_t hint) {
  if (position < 0 || !flow_) return -1;
  const std::int32_t known = std::max(LastKnownLineUpTo(std::max(flow_->GetLastPlacedLine(), 0)), 0);
  if (hint < 0) hint = position / kHintDivisor;
  if (hint > known) hint = known;
  // Empty lines share their start with the next line: the first of them answers.
  const auto firstOfStart = [this](std::int32_t line) {
    const std::int32_t start = LineStart(line);
    while (line > 0 && LineStart(line - 1) == start) --line;
    return line;
  };
  const std::int32_t s = LineStart(hint);
  // An empty line counts as one unit long here, so a position at its start is still found.
  if (s >= 0 && s <= position && position < s + std::max(LineLength(hint), 1)) return firstOfStart(hint);

  std::int32_t lower = hint;
  std::int32_t upper = hint;
  bool toKnown = false;
  if (position >= s) {
    upper = hint + kSearchWindow;
    // The window is too small or runs past the known lines, so the search widens to the last known
    // line.
    if (upper > known || LineStart(upper) < position) toKnown = true;
  } else {
    lower = std::max(hint - kSearchWindow, 0);
    if (position < LineStart(lower)) lower = 0;
  }
  if (toKnown) {
    upper = known;
    std::int32_t withStart = known;
    while (withStart > 0 && LineStart(withStart) < 0) --withStart;
    if (LineStart(withStart) < position && LineEnd(withStart) <= position) {
      // Beyond the laid-out lines: lay out forward until a line holds it.
      std::int32_t line = withStart;
      for (;;) {
        const std::int32_t start = LineStart(line + 1);
        // No further line can be laid out, so the last one reached answers for a position past the
        // end.
        if (start < 0) return firstOfStart(line);
        ++line;
        if (start <= position && position < LineEnd(line)) return firstOfStart(line);
      }
    }
  }
  while (lower < upper) {
    const std::int32_t mid = (lower + upper) / 2;
    const std::int32_t midStart = LineStart(mid);
    const std::int32_t next = LineStart(mid + 1);
    if (position < midStart) {
      upper = mid - 1;
    } else {
      lower = mid + 1;
      if (next < 0 || position < next) {
        lower = mid;
        upper = mid;
      }
    }
  }
  // The search can end with upper one below lower, when the position lies before the last line
  // tried; upper is then the line that holds it.
  const std::int32_t answer = position < LineStart(lower) ? upper : lower;
  return firstOfStart(std::max(answer, 0));
}

// Calls nest: the outermost one takes the lock and the matching EndCellAccess gives it back, so
// each Begin needs its End on every path.
void CLineTable::BeginCellAccess() {
  if (lockDepth_++ == 0 && engine_) engine_->Host().LockDocument(1);
}

void CLineTable::EndCellAccess() {
  // An End without a Begin must not take the depth below 0, or the next Begin would not lock.
  if (lockDepth_ <= 0) {
    lockDepth_ = 0;
    return;
  }
  if (--lockDepth_ == 0 && engine_) engine_->Host().UnlockDocument();
}

// ---- Cells ---------------------------------------------------------------------

CLineBox* CLineTable::GetLineBox(std::int32_t line) {
  if (!flow_ || !EnsureLine(line)) return nullptr;
  CLineBox* box = flow_->GetLineBox();
  if (!box || !flow_->GetComposer()) return nullptr;
  // The box belongs to the flow and may have been loaded or cleared elsewhere, so its own line is
  // checked besides boxLine_; boxCells_ is valid only while both agree.
  if (box->LoadedLine() == line && boxLine_ == line) return box;
  // Every composition clears the box, so a loaded line stays only until the next one.
  if (LineStart(line) < 0 || box->LoadLine(line, 0, 0) != 1) return nullptr;
  boxLine_ = line;
  boxCells_ = box->CellCount();
  return box;
}

// Makes the next GetLineBox load again, even if the box still holds the line.
void CLineTable::InvalidateLineCache() { boxLine_ = -1; }

std::int32_t CLineTable::CellCount(std::int32_t line) {
  BeginCellAccess();
  const std::int32_t n = GetLineBox(line) ? boxCells_ : 0;
  EndCellAccess();
  return n;
}

const LayoutCell* CLineTable::GetCell(std::int32_t column, std::int32_t line) {
  // CellCount must come first: it loads the line into the box that the next statement reads, and 0
  // for a line that can't be loaded turns every column away.
  if (column < 0 || column >= CellCount(line)) return nullptr;
  return flow_->GetLineBox()->GetCell(column);
}

std::uint32_t CLineTable::CellFlags(std::int32_t column, std::int32_t line) {
  const LayoutCell* cell = GetCell(column, line);
  return cell ? cell->flags : 0;
}

// Adds up cell widths and stops at the first cell that is missing or of a kind outside 49 to 54,
// returning the width so far. Three cells of 100 with letter spacing 10 give 110 + 110 + 100 =
// 320, or 300 when distributed.
std::int32_t CLineTable::MeasureText(std::int32_t line, std::int32_t column, std::int32_t count, bool distributed) {
  constexpr std::int16_t kFirstField = 49;
  constexpr std::int16_t kLastField = 54;
  std::int32_t width = 0;
  BeginCellAccess();
  for (std::int32_t i = 0; i < count; ++i) {
    const LayoutCell* cell = GetCell(column + i, line);
    if (!cell || cell->elementKind < kFirstField || cell->elementKind > kLastField) break;
    // The last cell counts as a distributed one: the box's own space after it is not the text's.
    const bool plain = !distributed && i + 1 < count;
    width += cell->width + (plain ? cell->letterSpacing + cell->pitchCorrection : 0);
  }
  EndCellAccess();
  return width;
}

std::int32_t CLineTable::GetCharPitch(std::int32_t line) {
  // The flow gives the pitch doubled; halving rounds up, so 211 becomes 106.
  return flow_ ? (flow_->GetCharPitchX2(line) + 1) / 2 : 0;
}

std::int32_t CLineTable::GridPitch(std::int32_t line) {
  const std::int32_t column = flow_ ? flow_->HalfColumnsToWidth(line, 2) : 0;
  return column > 0 ? column : GetCharPitch(line);
}

// Turns an x into a count of half cells, rounded to the nearest. Space widening is taken out
// first: with ratios 3 for characters and 1 for space, 400 becomes 300. At pitch 200 an x of 248
// gives (496 + 100 + 4) / 200 = 3. A pitch of 0 or less answers 0 and avoids the division.
std::int32_t CLineTable::HalfCellsAt(std::int32_t line, std::int64_t x) {
  const std::int64_t pitch = GetCharPitch(line);
  if (pitch <= 0) return 0;
  const CLayoutLine* l = flow_ ? flow_->GetLine(line) : nullptr;
  const std::int64_t sum = l ? std::int64_t{l->ratioChar} + l->ratioSpace : 0;
  const std::int64_t narrowed = l && l->ratioSpace != 0 && sum > 0 ? x - x * l->ratioSpace / sum : x;
  // Widened positions were cut to whole units cell by cell: a place half a
  // cell on still rounds up, as it would unwidened.
  constexpr std::int64_t kCutUnits = 4;
  return static_cast<std::int32_t>((2 * narrowed + pitch / 2 + kCutUnits) / pitch);
}

std::int32_t CLineTable::ColumnX(std::int32_t line, std::int32_t column) {
  BeginCellAccess();
  std::int32_t x = 0;
  if (const LayoutCell* cell = GetCell(column, line)) {
    x = cell->x;
  } else {
    const std::int32_t n = CellCount(line);
    const LayoutCell* last = n > 0 ? GetCell(n - 1, line) : nullptr;
    // Columns past the last cell go on along the grid: with 10 cells ending at 2000 and a pitch of
    // 200, column 12 stands at 2400. A line without cells starts from 0.
    x = (last ? CellRight(*last) : 0) + (column - n) * GridPitch(line);
  }
  EndCellAccess();
  return x;
}

// The three results are set only when the cell exists; on false they keep the caller's values.
bool CLineTable::GetCellExtent(std::int32_t column, std::int32_t line, std::int32_t& position, std::int32_t& left,
                               std::int32_t& right) {
  BeginCellAccess();
  const LayoutCell* cell = GetCell(column, line);
  if (cell) {
    position = cell->position;
    left = cell->x;
    right = CellRight(*cell);
  }
  EndCellAccess();
  return cell != nullptr;
}

// Finds the first free line or brace piece that covers both the line and x. The piece's range
// includes its left edge and excludes its right one, and left and right are written only on a hit.
bool CLineTable::FindRuledPiece(std::int32_t line, std::int32_t x, std::int32_t& left, std::int32_t& right) {
  constexpr std::uint16_t kFreeLine = 1;
  constexpr std::uint16_t kBrace = 2;
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  KeisenStore* tables = model ? model->GetKeisenStore() : nullptr;
  const CTextStore* store = access_ ? access_->GetStore() : nullptr;
  const CLayoutLine* record = GetLineRecord(line);
  std::vector<KeisenPieceValues> pieces;
  if (!tables || !store || !record || !tables->GetStorePieces(store->Number(), pieces)) return false;
  // Piece ends stand on the line's grid of half columns.
  const auto halfColumnX = [record](std::int32_t halves) {
    // An odd half column is cut to whole units: 3 halves of a width of 25 give 25 + 12 = 37.
    return record->columnWidth * (halves / 2) + record->columnWidth * (halves % 2) / 2;
  };
  for (const KeisenPieceValues& piece : pieces) {
    if (piece.type != kFreeLine && piece.type != kBrace) continue;
    // A piece may have been drawn in either direction, so lines and edges are put in order with
    // min and max. The line itself serves as the search hint.
    const std::int32_t first = FindLineOfPosition(piece.startPosition, line);
    const std::int32_t last = FindLineOfPosition(piece.endPosition, line);
    if (line < std::min(first, last) || line > std::max(first, last)) continue;
    const std::int32_t a = halfColumnX(std::min(piece.startX, piece.endX));
    const std::int32_t b = halfColumnX(std::max(piece.startX, piece.endX));
    if (x < a || x >= b) continue;
    left = a;
    right = b;
    return true;
  }
  return false;
}

int CLineTable::IsInRuledPiece(std::int32_t position, std::int32_t line) {
  if (position < 0 || !GetLineRecord(line)) return 0;
  BeginCellAccess();
  // The cell that holds the position: the last one that starts at or before it.
  std::int32_t x = -1;
  for (std::int32_t column = 0; const LayoutCell* cell = GetCell(column, line); ++column) {
    if (cell->position > position) break;
    // Cells with a negative position are passed over, so x stays with the last cell that has a
    // place in the text, or at -1 if there is none.
    if (cell->position >= 0) x = cell->x;
  }
  EndCellAccess();
  std::int32_t left = 0, right = 0;
  return x >= 0 && FindRuledPiece(line, x, left, right) ? 1 : 0;
}

// A which of 1 asks for the left edge, any other value for the right. Without a piece the result
// is 0 and value is left alone.
int CLineTable::GetRuledPieceExtent(std::int32_t line, std::int32_t column, std::int32_t& value, int which) {
  std::int32_t left = 0, right = 0;
  if (!FindRuledPiece(line, ColumnX(line, column), left, right)) return 0;
  value = which == 1 ? left : right;
  return 1;
}

std::int32_t CLineTable::GridColumnsOfLine(std::int32_t line) { return flow_ ? flow_->GetLineStyleValue(line) : 0; }

namespace {

// The free segments of a laid-out line, first or last; null when it has none.
const CLineSegment* FreeSegment(const CLayoutLine* laid, bool last) {
  // Blocked segments are skipped from the chosen end, so the first and last free segment can be
  // the same one.
  if (!laid) return nullptr;
  const std::int32_t n = laid->SegmentCount();
  for (std::int32_t i = 0; i < n; ++i) {
    const CLineSegment* s = laid->GetSegment(last ? n - 1 - i : i);
    if (s && (s->flags & CLineSegment::kBlocked) == 0) return s;
  }
  return nullptr;
}

}  // namespace

bool CLineTable::GetFirstIndentMark(std::int32_t line, std::int32_t& x) {
  const CLineSegment* s = FreeSegment(flow_ && line >= 0 ? flow_->GetLine(line) : nullptr, false);
  if (!s) return false;
  x = s->textLeft;
  return true;
}

bool CLineTable::GetSecondIndentMark(std::int32_t line, std::int32_t& x) {
  const CLineSegment* s = FreeSegment(flow_ && line >= 0 ? flow_->GetLine(line) : nullptr, true);
  if (!s) return false;
  x = s->textRight;
  return true;
}

// The goal counts from the first mark: with marks at 400 and 2400, an offset of 1999 is inside,
// while 2000 and -1 are outside. A line without marks gives false.
bool CLineTable::GoalOutsideIndentMarks(std::int32_t line, std::int32_t goalOffset) {
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (!GetFirstIndentMark(line, first) || !GetSecondIndentMark(line, second)) return false;
  const std::int64_t goal = std::int64_t{first} + goalOffset;
  return goal < first || goal >= second;
}

// The offset is negative for a cell that stands left of the first mark. A column beyond the end
// column, or the end column of a line without cells, gives false.
bool CLineTable::ColumnOffsetFromIndent(std::int32_t line, std::int32_t column, std::int32_t& offset) {
  std::int32_t first = 0;
  if (column < 0 || !GetFirstIndentMark(line, first)) return false;
  std::int32_t position = 0, left = 0, right = 0;
  if (GetCellExtent(column, line, position, left, right)) {
    offset = left - first;
    return true;
  }
  // The end column stands where the last cell ends.
  const std::int32_t cells = CellCount(line);
  if (column != cells || cells == 0 || !GetCellExtent(cells - 1, line, position, left, right)) return false;
  offset = right - first;
  return true;
}

// Gives -1 for a line without segments, which keeps it apart from 0, a line whose segments leave
// no free width.
std::int32_t CLineTable::FreeWidthOfLine(std::int32_t line) {
  const CLayoutLine* laid = flow_ && line >= 0 ? flow_->GetLine(line) : nullptr;
  if (!laid || laid->SegmentCount() == 0) return -1;
  std::int32_t free = 0;
  for (std::int32_t i = 0; i < laid->SegmentCount(); ++i) {
    const CLineSegment& segment = *laid->GetSegment(i);
    if ((segment.flags & CLineSegment::kBlocked) == 0) free += std::max(segment.intervalWidth, 0);
  }
  return free;
}

// A line without cells gives 0, the same as a line with one, so callers that must tell them apart
// also ask CellCount.
std::int32_t CLineTable::LastCellIndex(std::int32_t line) { return std::max(CellCount(line) - 1, 0); }

std::int32_t CLineTable::LastColumnOfLine(std::int32_t line, bool countEnd) {
  // Five cells give 4, or 5 with countEnd; a line without cells gives -1 either way.
  std::int32_t n = CellCount(line);
  // The end cell stands after the last character, at the line's end position.
  if (countEnd && n > 0 && LineEnd(line) >= 0) ++n;
  return n < 1 ? -1 : n - 1;
}

std::int32_t CLineTable::UnitCountOfColumn(std::int32_t column, std::int32_t line) {
  if (!EnsureLine(line)) return 0;
  const LayoutCell* cell = GetCell(column, line);
  const CLayoutLine* record = flow_->GetLine(line);
  // The depth at the line's start plus the cell's own; the end column has no cell and gives 0.
  return cell && record ? record->StartDepth() + cell->depth : 0;
}

std::int32_t CLineTable::ColumnToPosition(std::int32_t column, std::int32_t unitIndex, std::int32_t line,
                                          bool countEnd) {
  if (column < 0 || line < 0 || !engine_) return -1;
  const std::int32_t mode = engine_->ColumnMode();
  // The engine's column mode is switched to whole cells for the lookups and put back before the
  // return, so an early return from here on would leave it changed.
  engine_->SetColumnMode(CEditPublic::kWholeCells);
  std::int32_t position = -1;
  const std::int32_t last = countEnd ? LastColumnOfLine(line, true) : LastCellIndex(line);
  if (column > last || (!countEnd && CellCount(line) == 0)) {
    // Past the end column the next line's start answers, which is -1 when there is no next line.
    if (countEnd) position = LineStart(line + 1);
  } else if (LineStart(line) >= 0) {
    const LayoutCell* cell = GetCell(column, line);
    position = cell ? cell->position : LineEnd(line);
  }
  const std::int32_t units = UnitCountOfColumn(column, line);
  if (position >= 0 && unitIndex >= 0 && unitIndex < units && access_) {
    CTextElements* elements = access_->GetElements();
    // Climbs one enclosing element for each level above unitIndex: with 3 units and index 1 it
    // takes two steps. It stops when no enclosing element is found.
    for (std::int32_t i = units; i > unitIndex && position >= 0 && elements; --i) {
      position = elements->FindEnclosingElement(position);
    }
  }
  engine_->SetColumnMode(mode);
  return position;
}

std::int32_t CLineTable::GetTextEndLine() {
  // Looks for the text's last unit, which can lay the text out to its end; an empty text asks for
  // position 0.
  return access_ ? FindLineOfPosition(std::max(access_->GetLength() - 1, 0), -1) : -1;
}

std::int32_t CLineTable::GetLastShownLine() {
  std::int32_t line = GetTextEndLine();
  while (line >= 0 && IsLineMissing(line)) --line;
  // A last line without cells shows nothing, so the line before it is the answer; the result can
  // be -1.
  if (line >= 0 && LastColumnOfLine(line, false) < 0) --line;
  return line;
}

bool CLineTable::IsLineOutOfText(std::int32_t line, int* isLast) {
  if (isLast) *isLast = 0;
  if (IsLineMissing(line)) return true;
  const std::int32_t known = LastKnownLineUpTo(line + 1);
  // A line among the laid-out ones is in the text: the last shown line, which
  // lays the text out to its end, is asked only when the answer needs it.
  if (known > line || (known == line && !isLast)) return false;
  const std::int32_t shown = GetLastShownLine();
  // To count as last, the line must be both the last known one and the last shown one.
  if (isLast && known == line && line == shown) *isLast = 1;
  return known < line && line > shown;
}

}  // namespace mavo::ovmavo
