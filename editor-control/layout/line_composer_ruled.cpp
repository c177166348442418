// Ruled-line cells in lines: a row line's cells read from their tags,
// linked to the same cells on the line above, one segment each, and the
// questions the editing, caret and table code ask about them.

#include <algorithm>

#include "editor-control/layout/line_composer.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
constexpr char16_t kTagOpen = 28;
constexpr std::uint16_t kCrossesNoCell = 0x8;
constexpr std::int32_t kMaxTemplateColumns = 512;
constexpr std::uint16_t kRowChangeMarks = 0x14;

bool IsRowEnd(char16_t unit) { return unit == 11 || unit == 12 || unit == 14; }

bool IsSpaceUnit(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == 0x3000; }

const LineKeisenCell* CellAt(const CLayoutLine* line, std::int32_t index) {
  if (!line || index < 0 || index >= static_cast<std::int32_t>(line->keisenCells.size())) return nullptr;
  return &line->keisenCells[static_cast<std::size_t>(index)];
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

std::int32_t CLineComposer::HalfColumnX(const CLayoutLine& line, std::int32_t c) const {
  const std::int32_t column = line.columnWidth;
  const auto x = static_cast<std::int64_t>(column) * (c / 2) + static_cast<std::int64_t>(column) * (c % 2) / 2;
  return WidenByPitchRatio(static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN / 2, INT32_MAX / 2)),
                           line.ratioChar, line.ratioSpace);
}

std::vector<std::uint16_t> CLineComposer::ReadRowTemplate(std::int32_t paragraphStart) {
  std::vector<std::uint16_t> classes;
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store) return classes;
  const std::int32_t n = std::min(GetParagraphText(*store, paragraphStart, nullptr, nullptr, 0), kMaxTemplateColumns);
  if (n <= 0) return classes;
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  std::vector<CharAttr> attrs(static_cast<std::size_t>(n));
  const std::int32_t read = GetParagraphText(*store, paragraphStart, units.data(), attrs.data(), n);
  classes.assign(units.begin(), units.begin() + std::clamp(read, 0, n));
  return classes;
}

std::int32_t CLineComposer::ReadRowCells(std::int32_t position, std::vector<LineKeisenCell>& list) {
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
    if (flags & kRowChangeMarks) {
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

void CLineComposer::LinkCellsToPreviousLine(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  const CLayoutLine* previous = lineIndex > 0 ? GetLine(lineIndex - 1) : nullptr;
  std::vector<std::uint16_t> classes;
  if (previous && !previous->keisenCells.empty()) classes = ReadRowTemplate(ParagraphStartOf(lineIndex - 1));
  // A column past the template reads as class 0.
  const auto crossesNoCell = [&classes](std::int32_t c) {
    return c >= 0 && c < static_cast<std::int32_t>(classes.size()) &&
           (classes[static_cast<std::size_t>(c)] & kCrossesNoCell) != 0;
  };
  for (std::size_t i = 0; i < line.keisenCells.size(); ++i) {
    LineKeisenCell& cell = line.keisenCells[i];
    const LineKeisenCell* predecessor = nullptr;
    for (std::size_t j = 0; previous && j < previous->keisenCells.size() && cell.HasColumns(); ++j) {
      const LineKeisenCell& above = previous->keisenCells[j];
      const std::int32_t from = std::max(cell.firstColumn, above.firstColumn);
      const std::int32_t to = std::min(cell.lastColumn, above.lastColumn);
      if (from >= to) continue;
      bool cut = true;
      for (std::int32_t c = from; c < to && cut; ++c) cut = crossesNoCell(c);
      if (!cut) predecessor = &above;
      break;
    }
    if (predecessor) {
      cell.rowId = predecessor->rowId;
      cell.cellNumber = predecessor->cellNumber;
      cell.flags |= LineKeisenCell::kContinued;
      if (cell.textEnd > cell.textStart) rowChanged_ = true;
    } else {
      cell.rowId = lineIndex;
      cell.cellNumber = static_cast<std::int16_t>(i);
      cell.flags &= ~LineKeisenCell::kContinued;
    }
  }
}

void CLineComposer::PrepareRuledRow(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  currentRuledLine_ = -1;
  ruledRowEnd_ = -1;
  if (!IsCellSeparator(line.StartPosition())) {
    line.keisenCells.clear();
    return;
  }
  std::vector<LineKeisenCell> cells;
  ruledRowEnd_ = ReadRowCells(line.StartPosition(), cells);
  if (cells.size() == line.keisenCells.size()) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      cells[i].flags = static_cast<std::uint16_t>((cells[i].flags & 0x7FF) | (line.keisenCells[i].flags & 0xF800));
      cells[i].usedLength = line.keisenCells[i].usedLength;
    }
  }
  line.keisenCells = std::move(cells);
  LinkCellsToPreviousLine(lineIndex);
  currentRuledLine_ = lineIndex;
  BuildRuledSegments(lineIndex);
}

void CLineComposer::BuildRuledSegments(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  const std::int32_t start = line.StartPosition();
  const std::vector<CLineSegment> intervals = std::move(line.segments);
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
  cell.usedLength = std::clamp(reached, cell.textStart, cell.textEnd) - cell.textStart;
  if (reached >= cell.textEnd) {
    cell.flags |= LineKeisenCell::kTextEnded;
    segment.flags |= CLineSegment::kCellTextEnds;
  }
  if (!(cell.flags & LineKeisenCell::kContinued)) cell.flags |= LineKeisenCell::kFirstPiece;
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

std::int32_t CLineComposer::DeleteUnitsAt(std::int32_t line, std::int32_t position, std::int32_t count) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store || count <= 0 || !GetLine(line)) return 0;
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

std::int32_t CLineComposer::InsertUnitsAt(std::int32_t line, std::int32_t position, std::int32_t count,
                                          const char16_t* units, const CharAttr* attributes) {
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  if (!store || count <= 0 || !units || !GetLine(line)) return 0;
  const std::int32_t done = attributes ? store->InsertUnits(position, count, units, attributes)
                                       : store->InsertUnitsDefault(position, count, units);
  if (done <= 0) return 0;
  ShiftPositions(line, position, done);
  for (AnchoredItem& item : anchoredItems_) {
    if (item.position >= position) item.position += done;
  }
  for (NoteReference& ref : noteReferences_) {
    if (ref.position >= position) ref.position += done;
  }
  if (window_.position >= position) window_.position += done;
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
    if (inserted > 0) static_cast<void>(DeleteUnitsAt(toLine, to, inserted));
    return 0;
  }
  const std::int32_t at = to <= from ? from + count : from;
  return DeleteUnitsAt(line, at, count);
}

std::int32_t CLineComposer::FinishRuledCells(std::int32_t lineIndex, std::int32_t end) {
  if (currentRuledLine_ != lineIndex) return end;
  for (std::size_t i = 0; i < GetLine(lineIndex)->keisenCells.size(); ++i) {
    const LineKeisenCell cell = GetLine(lineIndex)->keisenCells[i];
    if ((cell.flags & (LineKeisenCell::kNoSegment | LineKeisenCell::kTextEnded)) || !cell.HasColumns()) continue;
    const std::int32_t from = cell.textStart + cell.usedLength;
    const std::int32_t overflow = cell.textEnd - from;
    if (overflow <= 0) continue;
    bool spaces = true;
    for (std::int32_t p = from; p < cell.textEnd && spaces; ++p) spaces = IsSpaceUnit(UnitAt(p));
    const bool onePiece = FindCellInLine({cell.rowId, cell.cellNumber}, lineIndex + 1) < 0;
    if (onePiece && spaces) {
      // Spaces typed past a full cell are not kept.
      if (DeleteUnitsAt(lineIndex, from, overflow) == overflow) {
        // A deletion up to a cell's end leaves the end to its owner.
        LineKeisenCell& kept = GetLine(lineIndex)->keisenCells[i];
        kept.textEnd = from;
        kept.flags |= LineKeisenCell::kTextEnded;
        end -= overflow;
      }
      continue;
    }
    const std::int32_t next = lineIndex + 1;
    if (onePiece) {
      // The row must grow by a row line for the rest of the cell's text.
      GetLine(lineIndex)->keisenCells[i].flags |= LineKeisenCell::kGrew;
      rowChanged_ = true;
      continue;
    }
    const LineKeisenCell* below = CellAt(GetLine(next), FindCellInLine({cell.rowId, cell.cellNumber}, next));
    if (!below) continue;
    // The overflow moves to the start of the cell's next piece.
    const std::int32_t target = below->textStart;
    if (MoveUnits(lineIndex, from, next, target, overflow) == overflow) {
      GetLine(lineIndex)->keisenCells[i].textEnd = from;
      GetLine(next)->state = CLayoutLine::kToCompose;
      end = std::min(end, ruledRowEnd_);
      rowChanged_ = true;
    }
  }
  return end;
}

}  // namespace mavo::ovmavo
