// Ruled-line cells in lines: a row line's cells read from their tags,
// linked to the same cells on the line above, one segment each, and the
// questions the editing, caret and table code ask about them.

#include <algorithm>

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {
constexpr char16_t kTagOpen = 28;
constexpr std::uint16_t kCrossesNoCell = 0x8;
constexpr std::uint16_t kCellColumn = 0x1 | 0x2 | 0x4;
constexpr char16_t kNewRowLineEnd = 14;
constexpr char16_t kEndMark = 10;
// Change marks of a continued cell that ask for an end mark above it, and
// the marks that keep it out of that.
constexpr std::uint16_t kEndMarkWanted = 0x4;
constexpr std::uint16_t kEndMarkRefused = 0x8 | 0x10;
constexpr std::int32_t kMaxTemplateColumns = 512;
constexpr std::uint16_t kRowChangeMarks = 0x14;

bool IsRowEnd(char16_t unit) { return unit == 11 || unit == 12 || unit == 14; }

bool IsSpaceUnit(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == 0x3000; }

const LineKeisenCell* CellAt(const CLayoutLine* line, std::int32_t index) {
  if (!line || index < 0 || index >= static_cast<std::int32_t>(line->keisenCells.size())) return nullptr;
  return &line->keisenCells[static_cast<std::size_t>(index)];
}

// The index of the first cell of above that cell overlaps, unless every
// overlapping column is one across which no cell continues; -1 none. A
// column past the template reads as class 0.
std::int32_t PredecessorIndex(const LineKeisenCell& cell, const std::vector<LineKeisenCell>& above,
                              const std::vector<std::uint16_t>& classes) {
  if (!cell.HasColumns()) return -1;
  const auto crossesNoCell = [&classes](std::int32_t c) {
    return c >= 0 && c < static_cast<std::int32_t>(classes.size()) &&
           (classes[static_cast<std::size_t>(c)] & kCrossesNoCell) != 0;
  };
  for (std::size_t j = 0; j < above.size(); ++j) {
    const std::int32_t from = std::max(cell.firstColumn, above[j].firstColumn);
    const std::int32_t to = std::min(cell.lastColumn, above[j].lastColumn);
    if (from >= to) continue;
    bool cut = true;
    for (std::int32_t c = from; c < to && cut; ++c) cut = crossesNoCell(c);
    return cut ? -1 : static_cast<std::int32_t>(j);
  }
  return -1;
}

// Past the paragraph record that opens a row line (its template): where
// the line's cells begin.
std::int32_t RowLineCellsStart(CTextPart* part, std::int32_t position, std::int32_t final) {
  while (part && position < final && part->GetUnitCached(position) == kTagOpen &&
         part->GetUnitCached(position + 1) == tag::kParagraphBlockKind) {
    position += std::max<std::int32_t>(part->TagLengthAt(position, kTagOpen), 1);
  }
  return position;
}

// The used text less the end mark the composer inserted.
std::int32_t UsedWithoutEndMark(const LineKeisenCell& c) {
  return c.usedLength - ((c.flags & LineKeisenCell::kEndsWithEndMark) && c.usedLength > 0 ? 1 : 0);
}
}  // namespace

bool CLineComposer::IsCellSeparator(std::int32_t position) const {
  const CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  return store && CKeisenTags(store).IsTagAt(position);
}

const LineKeisenCell* CLineComposer::CellOfSegment(const CLayoutLine& line, const CLineSegment& segment) {
  if (segment.flags & CLineSegment::kBlocked) return nullptr;
  return CellAt(&line, segment.cellIndex);
}

std::int32_t CLineComposer::HalfColumnToX(const CLayoutLine& line, std::int32_t c) {
  return HalfColumnToX(line.columnWidth, line.ratioChar, line.ratioSpace, c);
}

std::int32_t CLineComposer::HalfColumnToX(std::int32_t column, std::int32_t ratioChar, std::int32_t ratioSpace,
                                          std::int32_t c) {
  const auto x = static_cast<std::int64_t>(column) * (c / 2) + static_cast<std::int64_t>(column) * (c % 2) / 2;
  return WidenByPitchRatio(static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN / 2, INT32_MAX / 2)),
                           ratioChar, ratioSpace);
}

std::vector<std::uint16_t> CLineComposer::ReadRowTemplate(std::int32_t paragraphStart,
                                                          std::vector<CharAttr>* attributes) {
  std::vector<std::uint16_t> classes;
  if (attributes) attributes->clear();
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store) return classes;
  const std::int32_t n = std::min(GetParagraphText(*store, paragraphStart, nullptr, nullptr, 0), kMaxTemplateColumns);
  if (n <= 0) return classes;
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  std::vector<CharAttr> attrs(static_cast<std::size_t>(n));
  const std::int32_t read = std::clamp(GetParagraphText(*store, paragraphStart, units.data(), attrs.data(), n), 0, n);
  classes.assign(units.begin(), units.begin() + read);
  if (attributes) attributes->assign(attrs.begin(), attrs.begin() + read);
  return classes;
}

bool CLineComposer::TemplateAllowsGrowth(std::int32_t line, const LineKeisenCell& cell) {
  const std::vector<std::uint16_t> classes = ReadRowTemplate(ParagraphStartOf(line));
  const auto first = static_cast<std::size_t>(std::max<std::int32_t>(cell.firstColumn, 0));
  if (first >= classes.size() || (classes[first] & kCellColumn) == 0) return false;
  // The new line's piece must go on from this cell: where the template cuts
  // every column of the cell below, the rest would never find a piece and
  // the row would grow for ever.
  for (std::int32_t c = cell.firstColumn; c < cell.lastColumn; ++c) {
    if (c >= 0 && (static_cast<std::size_t>(c) >= classes.size() ||
                   (classes[static_cast<std::size_t>(c)] & kCrossesNoCell) == 0)) {
      return true;
    }
  }
  return false;
}

std::int32_t CLineComposer::ReadRowCells(std::int32_t position, std::vector<LineKeisenCell>& list) {
  return ScanRowCells(position, list, true);
}

std::int32_t CLineComposer::ScanRowCells(std::int32_t position, std::vector<LineKeisenCell>& list, bool clearMarks) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  list.clear();
  if (!store) return position;
  CKeisenTags tags(store);
  const std::int32_t final = FinalEndUnit();
  std::int32_t p = position;
  while (p < final && tags.IsTagAt(p)) {
    const std::int32_t length = tags.GetTagLength(p);
    if (length <= 0) break;
    LineKeisenCell cell;
    cell.headerLength = length;
    cell.textStart = p + length;
    cell.firstColumn = static_cast<std::int16_t>(tags.GetValue1(p));
    cell.lastColumn = static_cast<std::int16_t>(tags.GetValue2(p));
    cell.alignment = static_cast<std::int16_t>(tags.GetValue3(p));
    std::uint16_t flags = tags.GetFlags(p);
    if (clearMarks && (flags & kRowChangeMarks)) {
      // The marks are read once: the row is composed again for them.
      if (tags.SetFlags(p, static_cast<std::uint16_t>(flags & ~kRowChangeMarks))) rowChanged_ = true;
    }
    cell.flags = flags;
    // The cell's text runs to the next tag or to the row's end; other tags
    // inside it are stepped over whole, their payload is no text.
    std::int32_t q = cell.textStart;
    while (q < final && !tags.IsTagAt(q) && !IsRowEnd(UnitAt(q))) {
      q += UnitAt(q) == kTagOpen ? std::max<std::int32_t>(part->TagLengthAt(q, kTagOpen), 1) : 1;
    }
    cell.textEnd = std::min(q, final);
    list.push_back(cell);
    p = cell.textEnd;
    if (p < final && IsRowEnd(UnitAt(p))) return p + 1;
  }
  return p;
}

std::int32_t CLineComposer::LinkCellsToPreviousLine(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  const CLayoutLine* previous = lineIndex > 0 ? GetLine(lineIndex - 1) : nullptr;
  std::vector<std::uint16_t> classes;
  if (previous && !previous->keisenCells.empty()) classes = ReadRowTemplate(ParagraphStartOf(lineIndex - 1));
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < line.keisenCells.size(); ++i) {
    LineKeisenCell& cell = line.keisenCells[i];
    const std::int32_t j = previous ? PredecessorIndex(cell, previous->keisenCells, classes) : -1;
    if (j >= 0) {
      const LineKeisenCell& predecessor = previous->keisenCells[static_cast<std::size_t>(j)];
      cell.rowId = predecessor.rowId;
      cell.cellNumber = predecessor.cellNumber;
      cell.flags |= LineKeisenCell::kContinued;
      if (cell.textEnd > cell.textStart && bulkEdit_) {
        // The table code's own text of the piece.
        cell.flags &= ~LineKeisenCell::kContinued;
      } else if (cell.textEnd > cell.textStart) {
        rowChanged_ = true;
        // Text the table code put into a continued piece stays apart from
        // the text above it.
        if ((cell.flags & kEndMarkWanted) && !(cell.flags & kEndMarkRefused)) marked.push_back(static_cast<std::size_t>(j));
      }
    } else {
      cell.rowId = lineIndex;
      cell.cellNumber = static_cast<std::int16_t>(i);
      cell.flags &= ~LineKeisenCell::kContinued;
    }
  }
  std::int32_t inserted = 0;
  // From the last piece back, so that the earlier positions stand.
  std::sort(marked.begin(), marked.end());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    const LineKeisenCell piece = GetLine(lineIndex - 1)->keisenCells[*it];
    const bool overflows = piece.usedLength < piece.textEnd - piece.textStart;
    const bool ended = piece.textEnd > piece.textStart && IsLineEndUnit(UnitAt(piece.textEnd - 1));
    if (overflows || ended || (piece.flags & LineKeisenCell::kEndsWithEndMark)) continue;
    const char16_t mark = kEndMark;
    if (InsertUnitsAt(lineIndex - 1, piece.textEnd, 1, &mark, nullptr) != 1) continue;
    GetLine(lineIndex - 1)->keisenCells[*it].flags |= LineKeisenCell::kEndsWithEndMark;
    ++inserted;
  }
  return inserted;
}

void CLineComposer::PrepareRuledRow(std::int32_t lineIndex, int passType) {
  CLayoutLine& line = *GetLine(lineIndex);
  currentRuledLine_ = -1;
  ruledRowEnd_ = -1;
  rowGrows_ = false;
  relinkPending_ = false;
  growingCell_ = -1;
  cellTextPulled_ = false;
  if (passType == 1) cellTextMoved_ = false;
  const std::int32_t first = RowLineCellsStart(GetTextPart(), line.StartPosition(), FinalEndUnit());
  if (!IsCellSeparator(first)) {
    line.keisenCells.clear();
    return;
  }
  std::vector<CellRef> linkedBefore;
  for (const LineKeisenCell& c : line.keisenCells) linkedBefore.push_back({c.rowId, c.cellNumber});
  std::vector<LineKeisenCell> cells;
  ruledRowEnd_ = ReadRowCells(first, cells);
  if (cells.size() == line.keisenCells.size()) {
    // What the last composition found out about each piece is found out again.
    constexpr std::uint16_t kKept = 0xF800 & ~(LineKeisenCell::kEndsWithEndMark | LineKeisenCell::kTextEnded);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      cells[i].flags = static_cast<std::uint16_t>((cells[i].flags & 0x7FF) | (line.keisenCells[i].flags & kKept));
      cells[i].usedLength = line.keisenCells[i].usedLength;
    }
  }
  line.keisenCells = std::move(cells);
  // End marks go into the line above: this line and its row end move on.
  ruledRowEnd_ += LinkCellsToPreviousLine(lineIndex);
  std::vector<CellRef> linked;
  for (const LineKeisenCell& c : GetLine(lineIndex)->keisenCells) linked.push_back({c.rowId, c.cellNumber});
  // The row lines below were linked to the cells as they were.
  const CLayoutLine* below = lineIndex + 1 < GetLastLineIndex() ? GetLine(lineIndex + 1) : nullptr;
  relinkPending_ = !linkedBefore.empty() && linked != linkedBefore && below && !below->keisenCells.empty() &&
                   below->StartPosition() == ruledRowEnd_;
  currentRuledLine_ = lineIndex;
  cellRoom_.assign(line.keisenCells.size(), 0);
  BuildRuledSegments(lineIndex);
}

void CLineComposer::BuildRuledSegments(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  const std::int32_t start = line.StartPosition();
  const std::vector<CLineSegment> intervals(line.segments.begin(), line.segments.end());
  line.segments.clear();
  if (!intervals.empty()) {
    line.SetIntervalSpan(intervals.back().intervalLeft + intervals.back().intervalWidth -
                         intervals.front().intervalLeft);
  }
  std::vector<CLineSegment> segments;
  for (LineKeisenCell& cell : line.keisenCells) {
    if (cell.HasColumns()) cell.flags |= LineKeisenCell::kNoSegment;
  }
  for (const CLineSegment& interval : intervals) {
    if (interval.flags & CLineSegment::kBlocked) {
      segments.push_back(interval);
      continue;
    }
    const std::int32_t left = interval.intervalLeft;
    const std::int32_t right = interval.intervalLeft + interval.intervalWidth;
    for (std::size_t i = 0; i < line.keisenCells.size(); ++i) {
      LineKeisenCell& cell = line.keisenCells[i];
      if (!(cell.flags & LineKeisenCell::kNoSegment)) continue;
      const std::int32_t x0 = HalfColumnX(line, cell.firstColumn);
      const std::int32_t x1 = HalfColumnX(line, cell.lastColumn);
      if (x0 < left || x1 > right) continue;
      CLineSegment s;
      s.intervalLeft = s.textLeft = s.textStart = x0;
      s.intervalWidth = x1 - x0;
      s.textRight = s.textEnd = x1;
      s.cellIndex = static_cast<std::int32_t>(i);
      if (cell.alignment != LineKeisenCell::kParagraphAlignment) {
        s.alignment = static_cast<std::uint16_t>(cell.alignment);
        s.flags |= CLineSegment::kCellAlignment;
      }
      cell.flags &= ~LineKeisenCell::kNoSegment;
      segments.push_back(s);
    }
  }
  if (segments.empty()) segments.emplace_back();
  line.segments = std::move(segments);
  line.SetStartPosition(start);
}

void CLineComposer::EndCellPiece(CLayoutLine& line, CLineSegment& segment, std::int32_t reached) {
  LineKeisenCell& cell = line.keisenCells[static_cast<std::size_t>(segment.cellIndex)];
  // The tags that close an element take no room: a piece that reached them
  // holds them too, or they would overflow the cell for ever.
  while (reached >= cell.textStart && reached < cell.textEnd) {
    const char16_t u = UnitAt(reached);
    const std::int32_t openStart = reached - (tag::kPartOpenLength - 1);
    if (u == tag::kPartOpenEnd && openStart >= cell.textStart && UnitAt(openStart) == kTagOpen &&
        UnitAt(openStart + 1) == tag::kPartOpenKind) {
      ++reached;  // an empty part's open tag ends here
    } else if (u == tag::kPartClose && reached + tag::kPartCloseLength <= cell.textEnd &&
               UnitAt(reached + tag::kPartCloseLength - 1) == tag::kTrailerEnd) {
      reached += tag::kPartCloseLength;
    } else {
      break;
    }
  }
  cell.usedLength = std::clamp(reached, cell.textStart, cell.textEnd) - cell.textStart;
  if (reached >= cell.textEnd) {
    cell.flags |= LineKeisenCell::kTextEnded;
    segment.flags |= CLineSegment::kCellTextEnds;
  }
  if (!(cell.flags & LineKeisenCell::kContinued)) cell.flags |= LineKeisenCell::kFirstPiece;
  // A piece that ends with a line end keeps the text below it where it is.
  if (cell.usedLength > 0 && IsLineEndUnit(UnitAt(cell.textStart + cell.usedLength - 1))) {
    cell.flags |= LineKeisenCell::kEndsWithEndMark;
  }
}

// --- queries ----------------------------------------------------------------------------

std::int32_t CLineComposer::GetCellUsedEnd(std::int32_t line, std::int32_t index) {
  const LineKeisenCell* c = CellAt(GetLine(line), index);
  return c ? UsedWithoutEndMark(*c) : -1;
}

int CLineComposer::GetCellColumns(std::int32_t line, std::int32_t index, std::int32_t& first, std::int32_t& last) {
  const LineKeisenCell* c = CellAt(GetLine(line), index);
  if (!c) return 0;
  first = c->firstColumn;
  last = c->lastColumn;
  return 1;
}

int CLineComposer::IsLastPieceOfCell(std::int32_t line, std::int32_t index) {
  const LineKeisenCell* c = CellAt(GetLine(line), index);
  if (!c) return 0;
  return FindCellInLine({c->rowId, c->cellNumber}, line + 1) < 0 ? 1 : 0;
}

std::int32_t CLineComposer::FindCellInLine(const CellRef& ref, std::int32_t line) {
  const CLayoutLine* l = line < GetLastLineIndex() ? GetLine(line) : nullptr;
  if (!l) return -1;
  for (std::size_t i = 0; i < l->keisenCells.size(); ++i) {
    const LineKeisenCell& c = l->keisenCells[i];
    if (c.rowId == ref.row && c.cellNumber == ref.cell) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::int32_t CLineComposer::GetCellTextLength(const CellRef& ref, std::int32_t line) {
  const LineKeisenCell* c = CellAt(GetLine(line), FindCellInLine(ref, line));
  return c ? c->textEnd - c->textStart : -1;
}

std::int32_t CLineComposer::GetCellTextEnd(const CellRef& ref, std::int32_t line) {
  const LineKeisenCell* c = CellAt(GetLine(line), FindCellInLine(ref, line));
  return c ? c->textStart + UsedWithoutEndMark(*c) : -1;
}

bool CLineComposer::GetCellTextRange(const CellRef& ref, std::int32_t line, std::int32_t& start, std::int32_t& end) {
  const LineKeisenCell* c = CellAt(GetLine(line), FindCellInLine(ref, line));
  if (!c) return false;
  start = c->textStart;
  end = c->textStart + c->usedLength;
  return true;
}

std::int32_t CLineComposer::CountCellLines(const CellRef& ref, std::int32_t first, bool stopAtContinued) {
  std::int32_t n = 0;
  for (std::int32_t line = first;; ++line) {
    const LineKeisenCell* c = CellAt(GetLine(line), FindCellInLine(ref, line));
    if (!c || (stopAtContinued && n > 0 && (c->flags & LineKeisenCell::kContinued) && c->rowId == line)) break;
    ++n;
  }
  return n;
}

std::int32_t CLineComposer::FindLastCellLine(const CellRef& ref, std::int32_t first, std::int32_t last) {
  for (std::int32_t line = last; line >= first; --line) {
    const LineKeisenCell* c = CellAt(GetLine(line), FindCellInLine(ref, line));
    const LineKeisenCell* below = CellAt(GetLine(line + 1), FindCellInLine(ref, line + 1));
    if (c && !below) return line;
  }
  return first;
}

std::int32_t CLineComposer::FindCellLineWithText(const CellRef& ref, std::int32_t line) {
  for (std::int32_t l = line - 1; l >= 0 && l >= ref.row; --l) {
    const LineKeisenCell* c = CellAt(GetLine(l), FindCellInLine(ref, l));
    if (!c) return -1;
    if (c->usedLength > 0) return l;
  }
  return -1;
}

std::int32_t CLineComposer::FindNextCellPiece(std::int32_t line, const CellRef& ref, std::int32_t& textStart) {
  for (std::int32_t l = line + 1;; ++l) {
    const LineKeisenCell* c = CellAt(GetLine(l), FindCellInLine(ref, l));
    if (!c) return -1;
    if (c->textEnd > c->textStart) {
      textStart = c->textStart;
      return l;
    }
  }
}

CLineComposer::CellRef CLineComposer::GetNextCellInLine(const CellRef& ref, std::int32_t line) {
  const CLayoutLine* l = GetLine(line);
  const LineKeisenCell* c = CellAt(l, FindCellInLine(ref, line) + 1);
  if (FindCellInLine(ref, line) < 0 || !c) return {};
  return {c->rowId, c->cellNumber};
}

std::int32_t CLineComposer::GetCellHeaderAt(std::int32_t line, std::int32_t position) {
  const CLayoutLine* l = line < GetLastLineIndex() ? GetLine(line) : nullptr;
  if (!l) return -1;
  for (const LineKeisenCell& c : l->keisenCells) {
    if (position >= c.textStart && position <= c.textEnd) return c.textStart - c.headerLength;
  }
  return -1;
}

int CLineComposer::IsAfterCellText(std::int32_t line, std::int32_t position) {
  const CLayoutLine* l = line < GetLastLineIndex() ? GetLine(line) : nullptr;
  if (!l) return 0;
  for (const LineKeisenCell& c : l->keisenCells) {
    if (position >= c.textStart && position <= c.textEnd) return position > c.textStart + UsedWithoutEndMark(c) ? 1 : 0;
  }
  return 0;
}

CLineComposer::CellRef CLineComposer::GetCellRefAt(std::int32_t line, std::int32_t position) {
  const CLayoutLine* l = line < GetLastLineIndex() ? GetLine(line) : nullptr;
  if (!l) return {};
  for (const LineKeisenCell& c : l->keisenCells) {
    if (position >= c.textStart && position <= c.textEnd) return {c.rowId, c.cellNumber};
  }
  return {};
}

CLineComposer::CellRef CLineComposer::GetSegmentKeisenCell(std::int32_t line, std::int32_t segment) {
  const CLayoutLine* l = GetLine(line);
  const CLineSegment* s = l ? l->GetSegment(segment) : nullptr;
  if (!s || (s->flags & CLineSegment::kBlocked)) return {};
  const LineKeisenCell* c = CellAt(l, s->cellIndex);
  return c ? CellRef{c->rowId, c->cellNumber} : CellRef{};
}

int CLineComposer::FindNextRuledRow(std::int32_t position) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store || position < 0) return 0;
  CKeisenTags tags(store);
  const std::int32_t final = FinalEndUnit();
  for (std::int32_t p = position; p < final; ++p) {
    if (tags.IsTagAt(p)) return 1;
  }
  return 0;
}

// --- the composer's own edits ------------------------------------------------------------

namespace {

// The free ruled-line pieces whose ends lie in a run the composer removes
// or moves go where the run's text goes. A piece that cannot follow stays
// where the text change leaves it.
void CollapsePieces(CTextStore& store, std::int32_t from, std::int32_t count, std::int32_t to) {
  KeisenStore* pieces = store.Owner() ? store.Owner()->GetKeisenStore() : nullptr;
  // a piece that cannot follow stays
  if (pieces && pieces->HasTables()) static_cast<void>(pieces->CollapseRange(store.Number(), from, from + count, to, false));
}

}  // namespace

std::int32_t CLineComposer::DeleteUnitsAt(std::int32_t line, std::int32_t position, std::int32_t count) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store || count <= 0 || !GetLine(line)) return 0;
  CollapsePieces(*store, position, count, position);
  const std::int32_t done = store->DeleteUnits(position, count);
  if (done <= 0) return 0;
  ShiftPositions(line, position, -done);
  for (AnchoredItem& item : anchoredItems_) {
    if (item.position > position) item.position = std::max(item.position - done, position);
  }
  for (NoteReference& ref : noteReferences_) {
    if (ref.position > position) ref.position = std::max(ref.position - done, position);
  }
  if (window_.position > position) window_.position = std::max(window_.position - done, position);
  return done;
}

void CLineComposer::FollowInsertion(std::int32_t line, std::int32_t position, std::int32_t done) {
  ShiftPositions(line, position, done);
  for (AnchoredItem& item : anchoredItems_) {
    if (item.position >= position) item.position += done;
  }
  for (NoteReference& ref : noteReferences_) {
    if (ref.position >= position) ref.position += done;
  }
  if (window_.position >= position) window_.position += done;
}

std::int32_t CLineComposer::InsertUnitsAt(std::int32_t line, std::int32_t position, std::int32_t count,
                                          const char16_t* units, const CharAttr* attributes) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store || count <= 0 || !units || !GetLine(line)) return 0;
  const std::int32_t done = attributes ? store->InsertUnits(position, count, units, attributes)
                                       : store->InsertUnitsDefault(position, count, units);
  if (done <= 0) return 0;
  FollowInsertion(line, position, done);
  return done;
}

std::int32_t CLineComposer::MoveUnits(std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to,
                                      std::int32_t count) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store || count <= 0 || (to > from && to < from + count)) return 0;
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> attributes(static_cast<std::size_t>(count));
  if (store->ReadUnitsAndCharAttrs(from, count, units.data(), attributes.data()) != count) return 0;
  // The copy goes in first: a failure leaves the text whole.
  const std::int32_t inserted = InsertUnitsAt(toLine, to, count, units.data(), attributes.data());
  if (inserted != count) {
    if (inserted > 0) static_cast<void>(DeleteUnitsAt(toLine, to, inserted));  // undoing a partial copy; the answer below reports the failure
    return 0;
  }
  const std::int32_t at = to <= from ? from + count : from;
  cellTextMoved_ = true;
  CollapsePieces(*store, at, count, to);
  return DeleteUnitsAt(line, at, count);
}

bool CLineComposer::NextPieceOf(std::int32_t lineIndex, std::size_t i, LineKeisenCell& piece, bool& recorded) {
  const CLayoutLine* line = GetLine(lineIndex);
  recorded = false;
  if (!line || i >= line->keisenCells.size() || ruledRowEnd_ < 0) return false;
  const LineKeisenCell& cell = line->keisenCells[i];
  const std::int32_t next = lineIndex + 1;
  const CLayoutLine* record = next < GetLastLineIndex() ? GetLine(next) : nullptr;
  // A record still waiting to be composed may hold its cells from before an
  // undo changed the rows above them: its cells are read from the text then.
  if (record && record->state != CLayoutLine::kToCompose && !record->keisenCells.empty() &&
      record->StartPosition() == ruledRowEnd_) {
    recorded = true;
    const std::int32_t k = FindCellInLine({cell.rowId, cell.cellNumber}, next);
    if (k < 0) return false;
    piece = record->keisenCells[static_cast<std::size_t>(k)];
    return true;
  }
  // The next row line has no record yet: its cells are read from the text.
  // Each row line opens with its own paragraph record, its template.
  const std::int32_t cells = RowLineCellsStart(GetTextPart(), ruledRowEnd_, FinalEndUnit());
  if (!IsCellSeparator(cells)) return false;
  std::vector<LineKeisenCell> below;
  static_cast<void>(ScanRowCells(cells, below, false));  // only the cells are wanted
  const std::vector<std::uint16_t> classes = ReadRowTemplate(ParagraphStartOf(lineIndex));
  for (const LineKeisenCell& b : below) {
    if (PredecessorIndex(b, GetLine(lineIndex)->keisenCells, classes) == static_cast<std::int32_t>(i)) {
      piece = b;
      return true;
    }
  }
  return false;
}

bool CLineComposer::CellNeedsSpill(const LineKeisenCell& below) const {
  return bulkEdit_ && below.textEnd > below.textStart;
}

bool CLineComposer::SpillCell(std::int32_t lineIndex, std::size_t i, std::int32_t from, const LineKeisenCell& below,
                              bool recorded) {
  const LineKeisenCell cell = GetLine(lineIndex)->keisenCells[i];
  const std::int32_t overflow = cell.textEnd - from;
  const std::int32_t target = recorded ? lineIndex + 1 : lineIndex;
  const bool ended = IsLineEndUnit(UnitAt(cell.textEnd - 1));
  if (MoveUnits(lineIndex, from, target, below.textStart, overflow) != overflow) return false;
  GetLine(lineIndex)->keisenCells[i].textEnd = from;
  CaretCellTextMoved(lineIndex, cell, cell.usedLength, overflow, false);
  // The spilled text ends where the piece's own text began.
  const std::int32_t spilledEnd = below.textStart;
  if (!ended) {
    const char16_t mark = kEndMark;
    static_cast<void>(InsertUnitsAt(target, spilledEnd, 1, &mark, nullptr));  // without it the texts join; none is lost
  }
  if (recorded) GetLine(lineIndex + 1)->state = CLayoutLine::kToCompose;
  return true;
}

bool CLineComposer::PullCellTextUp(std::int32_t lineIndex, std::size_t i) {
  const LineKeisenCell cell = GetLine(lineIndex)->keisenCells[i];
  if (!pullUpAllowed_ || bulkEdit_ || (cell.flags & LineKeisenCell::kEndsWithEndMark) || i >= cellRoom_.size() ||
      cellRoom_[i] <= 0) {
    return false;
  }
  LineKeisenCell below;
  bool recorded = false;
  if (!NextPieceOf(lineIndex, i, below, recorded) || below.textEnd <= below.textStart) return false;
  // Text the table code put below stays there: an end mark comes above it.
  if ((below.flags & kEndMarkWanted) && !(below.flags & kEndMarkRefused)) return false;
  const std::int32_t next = lineIndex + 1;
  const std::int32_t count = below.textEnd - below.textStart;
  if (MoveUnits(recorded ? next : lineIndex, below.textStart, lineIndex, cell.textEnd, count) != count) return false;
  CaretCellTextMoved(lineIndex, cell, cell.textEnd - cell.textStart, count, true);
  if (recorded) GetLine(next)->state = CLayoutLine::kToCompose;
  cellTextPulled_ = true;
  return true;
}

std::int32_t CLineComposer::FinishRuledCells(std::int32_t lineIndex, std::int32_t end) {
  if (currentRuledLine_ != lineIndex) return end;
  for (std::size_t i = 0; i < GetLine(lineIndex)->keisenCells.size(); ++i) {
    const LineKeisenCell cell = GetLine(lineIndex)->keisenCells[i];
    if ((cell.flags & LineKeisenCell::kNoSegment) || !cell.HasColumns()) continue;
    if (cell.flags & LineKeisenCell::kTextEnded) {
      LineKeisenCell below;
      bool recorded = false;
      const bool ownEnd = cell.textStart + cell.usedLength == cell.textEnd && cell.textEnd > cell.textStart &&
                          UnitAt(cell.textEnd - 1) == kEndMark;
      if ((cell.flags & LineKeisenCell::kEndsWithEndMark) && ownEnd && !NextPieceOf(lineIndex, i, below, recorded)) {
        // A next line still waiting to be composed may hold the row numbers
        // from before an edit or an undo: its cells prove nothing, and the
        // mark stays rather than the text changing outside the edit.
        const CLayoutLine* next = lineIndex + 1 < GetLastLineIndex() ? GetLine(lineIndex + 1) : nullptr;
        if (next && next->state == CLayoutLine::kToCompose && !next->keisenCells.empty()) continue;
        // Nothing below the piece to keep apart from.
        if (DeleteUnitsAt(lineIndex, cell.textEnd - 1, 1) == 1) {
          // A deletion up to a cell's end leaves the end to its owner.
          LineKeisenCell& kept = GetLine(lineIndex)->keisenCells[i];
          kept.flags &= ~LineKeisenCell::kEndsWithEndMark;
          kept.textEnd = cell.textEnd - 1;
          kept.usedLength = kept.textEnd - kept.textStart;
        }
        continue;
      }
      if (PullCellTextUp(lineIndex, i)) rowChanged_ = true;
      continue;
    }
    const std::int32_t from = cell.textStart + cell.usedLength;
    const std::int32_t overflow = cell.textEnd - from;
    if (overflow <= 0) continue;
    if (CKeisenTags::GetBatchState() != 0) {
      // The table code fits the cell once its batch is over.
      CKeisenTags::RememberBatchPiece(cell.textStart - cell.headerLength);
      continue;
    }
    bool spaces = true;
    for (std::int32_t p = from; p < cell.textEnd && spaces; ++p) spaces = IsSpaceUnit(UnitAt(p));
    LineKeisenCell below;
    bool recorded = false;
    const bool onePiece = !NextPieceOf(lineIndex, i, below, recorded);
    if (onePiece && spaces) {
      // Spaces typed past a full cell are not kept.
      if (DeleteUnitsAt(lineIndex, from, overflow) == overflow) {
        // A deletion up to a cell's end leaves the end to its owner.
        LineKeisenCell& kept = GetLine(lineIndex)->keisenCells[i];
        kept.textEnd = from;
        kept.flags |= LineKeisenCell::kTextEnded;
      }
      continue;
    }
    if (onePiece) {
      // The row must grow by a row line for the rest of the cell's text;
      // where the template has no cell there the cell only keeps the mark.
      GetLine(lineIndex)->keisenCells[i].flags |= LineKeisenCell::kGrew;
      rowChanged_ = true;
      if (!rowGrows_ && TemplateAllowsGrowth(lineIndex, cell)) {
        rowGrows_ = true;
        growingCell_ = static_cast<std::int32_t>(i);
      }
      continue;
    }
    if (CellNeedsSpill(below)) {
      if (SpillCell(lineIndex, i, from, below, recorded)) rowChanged_ = true;
      continue;
    }
    // The overflow moves to the start of the cell's next piece.
    const std::int32_t next = lineIndex + 1;
    if (MoveUnits(lineIndex, from, recorded ? next : lineIndex, below.textStart, overflow) == overflow) {
      GetLine(lineIndex)->keisenCells[i].textEnd = from;
      CaretCellTextMoved(lineIndex, cell, cell.usedLength, overflow, false);
      if (recorded) GetLine(next)->state = CLayoutLine::kToCompose;
      rowChanged_ = true;
    }
  }
  if (CLayoutLine* next = GetLine(lineIndex + 1)) {
    next->flags = bulkEdit_ ? next->flags | CLayoutLine::kAfterBulkRow : next->flags & ~CLayoutLine::kAfterBulkRow;
  }
  // A row line ends after its end unit, wherever the edits moved it.
  return ruledRowEnd_ > GetLine(lineIndex)->StartPosition() ? ruledRowEnd_ : end;
}

int CLineComposer::ApplyRowChange(std::int32_t lineIndex) {
  if (currentRuledLine_ != lineIndex) return 0;
  const bool relink = relinkPending_;
  relinkPending_ = false;
  if (rowGrows_) {
    // The new row line is linked as it goes in; the rest follow when the
    // line is composed again.
    rowGrows_ = false;
    return AddRowLine(lineIndex) ? 1 : 0;
  }
  return relink && RelinkRow(lineIndex) ? 2 : 0;
}

bool CLineComposer::RelinkRow(std::int32_t lineIndex) {
  bool changed = false;
  for (std::int32_t k = lineIndex + 1; k < GetLastLineIndex(); ++k) {
    const CLayoutLine* above = GetLine(k - 1);
    CLayoutLine* line = GetLine(k);
    if (!above || !line || above->keisenCells.empty() || line->keisenCells.empty()) break;
    const std::vector<std::uint16_t> classes = ReadRowTemplate(ParagraphStartOf(k - 1));
    const std::int32_t caretLine = caretCell_.ref.row + caretCell_.lineOffset;
    bool lineChanged = false;
    for (std::size_t i = 0; i < line->keisenCells.size(); ++i) {
      LineKeisenCell& cell = line->keisenCells[i];
      const std::int32_t j = PredecessorIndex(cell, above->keisenCells, classes);
      const CellRef ref = j >= 0 ? CellRef{above->keisenCells[static_cast<std::size_t>(j)].rowId,
                                           above->keisenCells[static_cast<std::size_t>(j)].cellNumber}
                                 : CellRef{k, static_cast<std::int32_t>(i)};
      const CellRef old{cell.rowId, cell.cellNumber};
      if (ref == old) continue;
      if (caretCell_.ref == old && caretLine == k) caretCell_ = CaretCell{ref, k - ref.row, caretCell_.positionOffset};
      cell.rowId = ref.row;
      cell.cellNumber = static_cast<std::int16_t>(ref.cell);
      if (j >= 0) {
        cell.flags |= LineKeisenCell::kContinued;
      } else {
        cell.flags &= ~LineKeisenCell::kContinued;
      }
      lineChanged = true;
    }
    // A line linked as before keeps the lines below it as they are.
    if (!lineChanged) break;
    line->state = CLayoutLine::kToCompose;
    changed = true;
  }
  if (changed) cellTextMoved_ = true;
  return changed;
}

bool CLineComposer::AddRowLine(std::int32_t lineIndex) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  const CLayoutLine* line = GetLine(lineIndex);
  if (!store || !line || line->keisenCells.empty() || currentRuledLine_ != lineIndex ||
      ruledRowEnd_ <= line->StartPosition()) {
    return false;
  }
  std::vector<CharAttr> attributes;
  const std::vector<std::uint16_t> classes = ReadRowTemplate(ParagraphStartOf(lineIndex), &attributes);
  const std::vector<LineKeisenCell> cells = line->keisenCells;
  const std::int32_t at = ruledRowEnd_;
  CKeisenTags tags(store);
  if (growingCell_ >= 0 && static_cast<std::size_t>(growingCell_) < cells.size()) {
    // The header tells the table code which cell made the row grow.
    const LineKeisenCell& grew = cells[static_cast<std::size_t>(growingCell_)];
    const std::int32_t header = grew.textStart - grew.headerLength;
    if (!tags.SetFlags(header, static_cast<std::uint16_t>(tags.GetFlags(header) | LineKeisenCell::kGrew))) return false;
  }
  std::int32_t p = at;
  bool failed = false;
  for (const LineKeisenCell& cell : cells) {
    const auto first = static_cast<std::size_t>(std::max<std::int32_t>(cell.firstColumn, 0));
    if (!cell.HasColumns() || first >= classes.size() || !(classes[first] & kCellColumn)) continue;
    const CharAttr* record = first < attributes.size() ? &attributes[first] : nullptr;
    const std::int32_t n = tags.InsertTag(p, static_cast<std::uint16_t>(cell.firstColumn),
                                          static_cast<std::uint16_t>(cell.lastColumn),
                                          static_cast<std::uint16_t>(LineKeisenCell::kParagraphAlignment), 0, nullptr,
                                          0, record);
    if (n <= 0) {
      failed = true;
      break;
    }
    FollowInsertion(lineIndex, p, n);
    p += n;
  }
  const char16_t rowEnd = kNewRowLineEnd;
  if (failed || p == at || InsertUnitsAt(lineIndex, p, 1, &rowEnd, nullptr) != 1) {
    // Half a row line is no row line: the text goes back as it was.
    if (p > at) static_cast<void>(DeleteUnitsAt(lineIndex, at, p - at));  // undone as logged either way
    return false;
  }
  if (!InsertLineAt(lineIndex + 1)) {
    static_cast<void>(DeleteUnitsAt(lineIndex, at, p + 1 - at));  // undone as logged either way
    return false;
  }
  const CLayoutLine& above = *GetLine(lineIndex);
  CLayoutLine& fresh = *GetLine(lineIndex + 1);
  fresh.SetStartPosition(at);
  fresh.SetStartDepth(above.StartDepth());
  fresh.state = CLayoutLine::kToCompose;
  // The record keeps the old ones for the text after the window.
  ++balance_;
  if (window_.line > lineIndex) ++window_.line;
  std::vector<LineKeisenCell> freshCells;
  const std::int32_t saved = ruledRowEnd_;
  const bool changed = rowChanged_;
  static_cast<void>(ScanRowCells(at, freshCells, false));  // the new line ends at its own unit 14
  rowChanged_ = changed;
  ruledRowEnd_ = saved;
  fresh.keisenCells = std::move(freshCells);
  // The lines below moved down by the new row line.
  if (caretCell_.ref.row > lineIndex) {
    ++caretCell_.ref.row;
  } else if (caretCell_.ref.row >= 0 && caretCell_.ref.row + caretCell_.lineOffset > lineIndex) {
    ++caretCell_.lineOffset;
  }
  static_cast<void>(LinkCellsToPreviousLine(lineIndex + 1));  // a new row line holds no text to mark
  return true;
}

bool CLineComposer::SetCaretCell(std::int32_t line, std::int32_t position) {
  caretCell_ = CaretCell{};
  const CellRef ref = GetCellRefAt(line, position);
  const LineKeisenCell* cell = ref.row < 0 ? nullptr : CellAt(GetLine(line), FindCellInLine(ref, line));
  if (!cell) return false;
  caretCell_ = CaretCell{ref, line - ref.row, position - cell->textStart};
  return true;
}

bool CLineComposer::GetCaretCellPosition(std::int32_t& line, std::int32_t& position, bool& after) {
  if (caretCell_.ref.row < 0) return false;
  const std::int32_t at = caretCell_.ref.row + caretCell_.lineOffset;
  const LineKeisenCell* cell = CellAt(GetLine(at), FindCellInLine(caretCell_.ref, at));
  if (!cell) return false;
  line = at;
  // Text the composer took out of the piece leaves the caret at its end.
  position = cell->textStart + std::clamp(caretCell_.positionOffset, 0, cell->textEnd - cell->textStart);
  after = position > cell->textStart + UsedWithoutEndMark(*cell);
  return true;
}

void CLineComposer::CaretCellTextMoved(std::int32_t line, const LineKeisenCell& cell, std::int32_t used,
                                       std::int32_t count, bool up) {
  if (caretCell_.ref != CellRef{cell.rowId, cell.cellNumber}) return;
  const std::int32_t at = caretCell_.ref.row + caretCell_.lineOffset;
  if (up && at == line + 1) {
    --caretCell_.lineOffset;
    caretCell_.positionOffset += used;
  } else if (!up && at == line && caretCell_.positionOffset > used) {
    ++caretCell_.lineOffset;
    caretCell_.positionOffset -= used;
  } else if (!up && at == line + 1) {
    caretCell_.positionOffset += count;
  }
}

}  // namespace mavo::ovmavo
