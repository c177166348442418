#include "editor-control/clipboard/copy_line_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/rulelines/keisen_cell_fitter.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

constexpr std::uint32_t kElementCrossing = 0x20;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kRuledLineEnd = 14;
constexpr char16_t kParagraphEnd = 16;
constexpr char16_t kEndMark = 0xFFFF;
constexpr char16_t kPartOpenBefore = 29;
constexpr char16_t kPartClose = 30;
constexpr char16_t kTagOpen = 28;
constexpr char16_t kParagraphTag = 16;
constexpr std::uint16_t kFrameAnchorType = 48;
constexpr char16_t kAnchorContent = 2;
constexpr std::uint32_t kStateFieldsOnly = 0x1;

// Page-control codes a border line may carry; the pairs must come whole.
constexpr std::array<std::int32_t, 14> kKnownBorders = {0, 1, 16, 32, 33, 34, 48, 49, 64, 65, 80, 81, 96, 97};
constexpr std::array<std::array<std::int32_t, 2>, 4> kBorderPairs = {{{48, 49}, {64, 65}, {80, 81}, {96, 97}}};

[[noreturn]] void Raise(std::int32_t code) { throw CpErrorCode(code); }

bool IsBreakUnit(char16_t unit) { return (unit >= 10 && unit <= 14) || unit == 16 || unit == 18; }

bool IsFieldType(std::uint16_t type) { return type >= 49 && type <= 54; }

}  // namespace

char16_t CCopyLineText::UnitAt(std::int32_t position) {
  char16_t unit = 0;
  CTextStoreAccess* access = GetAccess();
  return access && position >= 0 && access->ReadUnits(position, 1, &unit) == 1 ? unit : 0;
}

bool CCopyLineText::IsCorrectionMark(std::int32_t elementStart) { return ovmavo::IsCorrectionMark(*this, elementStart); }

bool CCopyLineText::IsLastLineOfParagraph(std::int32_t line) {
  if (SetLine(line + 1) != line + 1) return true;
  const bool next = IsParagraphStart();
  return SetLine(line) == line && next;
}

void CCopyLineText::PrepareRange(const CRangeUnit& range, RangeGeometry& out) {
  out = RangeGeometry{};
  out.unit = range.GetUnit();
  const CEditLocation& start = range.NormalizedStart();
  if (SelectPart(start.PartNumber()) != 1) Raise(kInconsistent);
  out.storeId = start.PartNumber();
  if (IsLineUnit(out.unit)) {
    PrepareLines(range, out);
  } else {
    PrepareCharacters(range, out);
  }
  if (out.endPos < out.startPos) Raise(kNothing);
  for (std::int32_t line = out.firstLine; line <= out.lastLine; ++line) {
    if (SetLine(line) != line) break;
    out.keisenLines = out.keisenLines || IsKeisenLine();
    out.hasPageStyle = out.hasPageStyle || GetPageControlKind(line) >= 0;
  }
}

void CCopyLineText::PrepareCharacters(const CRangeUnit& range, RangeGeometry& g) {
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  CTextElements* elements = GetAccess() ? GetAccess()->GetElements() : nullptr;
  // Start: the first unit of the start column, unless a correction mark
  // that began before that column holds it.
  if (SetLine(s.line) != s.line) Raise(kInconsistent);
  g.startPos = GetColumnPosition(s.column, 0, false);
  if (g.startPos >= 0) {
    if (IsCorrectionMark(g.startPos) && FindColumnOfPosition(g.startPos, true, false) < s.column) {
      Raise(kSplitsElement);
    }
    g.firstLine = SetLineOfPosition(g.startPos);
    g.firstColumn = FindColumnOfPosition(g.startPos, true, false);
  } else {
    g.startPos = s.position >= 0 ? s.position : GetColumnPosition(s.column, 0, true);
    g.firstLine = s.line;
    g.firstColumn = s.column;
  }
  if (g.firstLine < 0 || g.startPos < 0) Raise(kInconsistent);
  static_cast<void>(SetLine(g.firstLine));  // made current just above
  const bool atParagraphStart = g.firstColumn == 0 && IsParagraphStart();

  // End: the last unit of the column before the end column.
  if (SetLine(e.line) != e.line) Raise(kInconsistent);
  const std::int32_t before = e.column - 1;
  if (before >= 0 && GetColumnPosition(before, 0, false) >= 0) {
    const std::int32_t next = before + 1;
    std::int32_t after = GetColumnPosition(next, GetColumnUnitCount(next), true);
    if (after < 0) after = e.position >= 0 ? e.position : GetLineStart() + GetLineLength();
    g.endPos = after - 1;
    // A correction mark that goes on past the end column is cut in two.
    const std::int32_t mark = elements ? elements->FindEnclosingElement(g.endPos) : -1;
    if (mark >= 0 && IsCorrectionMark(mark) && mark + elements->GetElementLength(mark) > after) Raise(kSplitsElement);
    g.lastLine = SetLineOfPosition(g.endPos);
    g.lastColumn = FindColumnOfPosition(g.endPos, true, false);
    if (g.lastColumn > 0 && IsColumnMarked(g.lastColumn)) --g.lastColumn;
  } else {
    if (e.column == 0) Raise(kInconsistent);
    g.lastLine = e.line;
    g.lastColumn = before;
    const std::int32_t end = e.position >= 0 ? e.position : GetColumnPosition(e.column, 0, true);
    g.endPos = end - 1;
    if (IsKeisenLine() && UnitAt(g.endPos) == kRuledLineEnd) {
      --g.endPos;
      --g.lastColumn;
    }
  }
  if (g.lastLine < 0) Raise(kInconsistent);

  // A range from a paragraph's start to its last column covers whole paragraphs.
  if (atParagraphStart && IsLastLineOfParagraph(g.lastLine) && SetLine(g.lastLine) == g.lastLine &&
      g.lastColumn >= GetLastColumn(false)) {
    if (SetLine(g.firstLine) != g.firstLine) Raise(kInconsistent);
    g.startPos = GetLineStart();
    g.wholeParagraphs = true;
  }
}

void CCopyLineText::PrepareLines(const CRangeUnit& range, RangeGeometry& g) {
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  g.firstLine = s.line;
  g.firstColumn = 0;
  if (SetLine(g.firstLine) != g.firstLine) Raise(kInconsistent);
  g.startPos = GetLineStart();
  g.lastLine = e.line;
  if (SetLine(g.lastLine) != g.lastLine) Raise(kInconsistent);
  g.lastColumn = std::max(GetLastColumn(false), 0);
  if (g.lastColumn > 0 && IsColumnMarked(g.lastColumn)) --g.lastColumn;
  if (g.unit == 6 || g.unit == 7) {
    g.endPos = e.position - 1;
    return;
  }
  g.endPos = GetLineStart() + GetLineLength() - 1;
  if (UnitAt(g.endPos) == kEndMark) --g.endPos;
  // A line edge inside an element that continues beyond the range.
  const std::int32_t lastColumn = g.lastColumn;
  const bool lastCrosses = (GetElementFlagsAtColumn(lastColumn, 0) & kElementCrossing) != 0 &&
                           UnitAt(GetColumnPosition(lastColumn + 1, 0, true)) != kPartClose;
  if (SetLine(g.firstLine) != g.firstLine) Raise(kInconsistent);
  const bool firstCrosses = (GetElementFlagsAtColumn(0, 0) & kElementCrossing) != 0 &&
                            UnitAt(GetColumnPosition(0, 0, false) - 1) != kPartOpenBefore;
  if (firstCrosses || lastCrosses) Raise(kSplitsElement);
}

std::int32_t CCopyLineText::CheckElementEdges(const RangeGeometry& g, std::uint32_t documentState) {
  constexpr std::uint32_t kLineMask = 0x15;       // 21: no-delete, carriage return, no correction
  constexpr std::uint32_t kCharacterMask = 0x35;  // 53: and covered columns
  if (g.unit == 5) return kDone;
  const bool characters = !IsLineUnit(g.unit);
  if (documentState & kStateFieldsOnly) {
    if (!characters || !IsFieldType(GetElementTypeAt(g.startPos)) || !IsFieldType(GetElementTypeAt(g.endPos))) {
      return kInconsistent;
    }
  }
  for (std::int32_t line = g.firstLine; line <= g.lastLine; ++line) {
    if (SetLine(line) != line) return kInconsistent;
    if (characters && line == g.firstLine && g.firstColumn > 0) continue;
    if (characters && line == g.lastLine && g.lastColumn < GetLastColumn(false)) continue;
    if (characters && !IsTextLine(line)) return kNotTransferable;
    if (SpanHasMarks(0, GetLastColumn(false), kLineMask) == 1) return kNotTransferable;
  }
  if (!characters) return kDone;
  if (SetLine(g.firstLine) != g.firstLine) return kInconsistent;
  if (g.firstLine == g.lastLine) {
    return SpanHasMarks(g.firstColumn, g.lastColumn, kCharacterMask) == 1 ? kNotTransferable : kDone;
  }
  if (SpanHasMarks(g.firstColumn, GetLastColumn(false), kCharacterMask) == 1) return kNotTransferable;
  if (SetLine(g.lastLine) != g.lastLine) return kInconsistent;
  return SpanHasMarks(0, g.lastColumn, kCharacterMask) == 1 ? kNotTransferable : kDone;
}

void CCopyLineText::CheckRange(const RangeGeometry& g, bool removes, bool correction, std::uint32_t documentState) {
  constexpr std::int32_t kCorrectionRefused = -93;
  constexpr std::int32_t kHalfBorderPair = -94;
  constexpr std::int32_t kBorderInCharacters = -95;
  constexpr std::int32_t kCrossesCells = -96;
  const bool characters = g.unit == 0 || g.unit == 1;
  // Ruled lines.
  if (g.keisenLines) {
    if (correction && (IsLineUnit(g.unit) || removes)) Raise(kCorrectionRefused);
    if (characters) {
      if (g.firstLine != g.lastLine) Raise(kCrossesCells);
      if (SetLine(g.firstLine) != g.firstLine) Raise(kInconsistent);
      for (std::int32_t column = g.firstColumn; column <= g.lastColumn; ++column) {
        if (IsColumnMarked(column)) Raise(kCrossesCells);
      }
      if (g.endPos < 0) Raise(kNothing);
      // A cell ends with a ruled-line end unit.
      for (std::int32_t p = g.startPos; p < g.endPos; ++p) {
        if (UnitAt(p) == kRuledLineEnd) Raise(kCrossesCells);
      }
    }
  }
  // Page-style border lines.
  if (g.hasPageStyle) {
    std::vector<std::int32_t> codes;
    for (std::int32_t line = g.firstLine; line <= g.lastLine; ++line) {
      const std::int32_t code = GetPageControlKind(line);
      if (code < 0) continue;
      if (std::find(kKnownBorders.begin(), kKnownBorders.end(), code) == kKnownBorders.end()) Raise(kInconsistent);
      if (code < 32 || code > 34) codes.push_back(code);
    }
    if (!codes.empty()) {
      if (characters || g.unit == 5) Raise(kBorderInCharacters);
      for (const auto& pair : kBorderPairs) {
        const bool open = std::find(codes.begin(), codes.end(), pair[0]) != codes.end();
        const bool close = std::find(codes.begin(), codes.end(), pair[1]) != codes.end();
        if (open != close) Raise(kHalfBorderPair);
      }
    }
  }
  if (removes) {
    if (const std::int32_t code = CheckElementEdges(g, documentState); code != kDone) Raise(code);
  }
}

TransferRangeSpans CCopyLineText::Pieces(CRangeUnit& range) {
  TransferRangeSpans out;
  out.unit = range.GetUnit();
  CEditLocation start;
  CEditLocation end;
  for (std::int32_t i = range.GetNextPiece(-1, start, end, CRangeUnit::kPieceForward); i >= 0;
       i = range.GetNextPiece(i, start, end, CRangeUnit::kPieceForward)) {
    out.spans.push_back({start.PartNumber(), start.position, end.position});
  }
  return out;
}

std::int32_t CCopyLineText::HalfCellOfColumn(std::int32_t line, std::int32_t column) {
  if (Lines().GetCharPitch(line) <= 0) Raise(kInconsistent);
  return Lines().HalfCellsAt(line, std::int64_t{Lines().ColumnX(line, column)} - AnchorWidthBefore(line, column));
}

// A frame's anchor is laid out as a cell of its own, yet it holds no text a
// block could take or overwrite: a block's columns are counted without it,
// so that the text stands in the columns it has without the frame.
std::int32_t CCopyLineText::FrameAnchorOfCell(std::int32_t position) {
  CTextElements* elements = GetAccess() ? GetAccess()->GetElements() : nullptr;
  // An anchor shows its one content unit; any other cell is settled without
  // a walk back through the text.
  if (!elements || position < 0 || UnitAt(position) != kAnchorContent) return -1;
  const std::int32_t element = elements->FindEnclosingElement(position);
  return element >= 0 && elements->GetElementType(element) == kFrameAnchorType ? element : -1;
}

std::int32_t CCopyLineText::DeleteKeepingAnchors(std::int32_t position, std::int32_t count) {
  CTextElements* elements = GetAccess() ? GetAccess()->GetElements() : nullptr;
  std::int32_t end = position + count;
  std::int32_t removed = 0;
  for (std::int32_t p = position; p < end;) {
    std::int32_t anchor = p;
    if (!elements || !elements->FindElementOfType(anchor, end, kFrameAnchorType) || anchor >= end) anchor = end;
    if (anchor > p) {
      const std::int32_t n = DeleteSpan(p, anchor - p, false);
      if (n <= 0) return 0;
      removed += n;
      end -= n;
      anchor -= n;
    }
    if (anchor >= end) break;
    std::int32_t length = 0;
    int unitClass = 0;
    static_cast<void>(GetElementAt(anchor, length, unitClass));  // the anchor's length is all that is read
    if (length <= 0) return 0;
    p = anchor + length;
  }
  return removed;
}

std::int32_t CCopyLineText::AnchorWidthBefore(std::int32_t line, std::int32_t column) {
  if (Lines().IsLineOutOfText(line, nullptr) || Lines().IsKeisenLine(line)) return 0;
  std::int32_t width = 0;
  const std::int32_t last = std::min(column - 1, Lines().LastColumnOfLine(line, false));
  for (std::int32_t i = 0; i <= last; ++i) {
    std::int32_t position = -1;
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (Lines().GetCellExtent(i, line, position, left, right) && FrameAnchorOfCell(position) >= 0) width += right - left;
  }
  return width;
}

std::int32_t CCopyLineText::ColumnAtPoint(std::int32_t line, std::int32_t x) {
  const std::int32_t last = Lines().LastColumnOfLine(line, false);
  std::int32_t end = 0;
  for (std::int32_t i = 0; i <= last; ++i) {
    std::int32_t position = -1;
    std::int32_t left = 0;
    if (!Lines().GetCellExtent(i, line, position, left, end)) break;
    if (left >= x) return i;
  }
  const std::int32_t pitch = Lines().GridPitch(line);
  if (pitch <= 0 || x <= end) return last + 1;
  return last + 1 + (x - end + pitch - 1) / pitch;
}

// A frame standing in a plain line's way narrows it to the free intervals
// the layout left around it.
std::int32_t CCopyLineText::LineWidthInHalfCells(std::int32_t line) {
  const std::int32_t full = 2 * Lines().GridColumnsOfLine(line);
  if (Lines().IsLineOutOfText(line, nullptr) || Lines().IsKeisenLine(line)) return full;
  const std::int32_t free = Lines().FreeWidthOfLine(line);
  const std::int32_t pitch = Lines().GridPitch(line);
  if (free < 0 || pitch <= 0) return full;
  return std::min(full, static_cast<std::int32_t>(2 * static_cast<std::int64_t>(free) / pitch));
}

BlockRow CCopyLineText::MeasureBlockRow(std::int32_t line, std::int32_t first, std::int32_t end, bool touching) {
  BlockRow row;
  row.reachesEnd = true;
  if (Lines().IsLineOutOfText(line, nullptr) || SetLine(line) != line) return row;
  if (Lines().GetCharPitch(line) <= 0) Raise(kInconsistent);
  const auto half = [this, line](std::int64_t x) { return Lines().HalfCellsAt(line, x); };
  std::int32_t textEnd = GetLineStart() + GetLineLength();
  while (textEnd > GetLineStart() && IsBreakUnit(UnitAt(textEnd - 1))) --textEnd;

  // Frame anchors stand among the cells with no width of their own: a run
  // ends before one, and the text after it keeps its columns.
  struct Cell {
    std::int32_t position, left, right;
    bool anchor;
  };
  // An element's column shows the text of its part: the cell stands for the
  // whole outermost element, so that a run never starts or ends inside one.
  CTextElements* elements = GetAccess() ? GetAccess()->GetElements() : nullptr;
  const auto outermost = [elements](std::int32_t position) {
    for (std::int32_t at = elements ? elements->FindEnclosingElement(position) : -1; at >= 0 && at < position;
         at = elements->FindEnclosingElement(at)) {
      position = at;
    }
    return position;
  };
  std::vector<Cell> cells;
  const std::int32_t last = Lines().LastColumnOfLine(line, false);
  const bool anchorsCount = Lines().IsKeisenLine(line);
  std::int32_t anchors = 0;  // the width of the frame anchors passed
  for (std::int32_t i = 0; i <= last; ++i) {
    std::int32_t position = -1;
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (!Lines().GetCellExtent(i, line, position, left, right) || position < 0 || position >= textEnd) continue;
    const std::int32_t anchor = anchorsCount ? -1 : FrameAnchorOfCell(position);
    if (anchor >= 0) {
      cells.push_back({anchor, half(left - anchors), half(left - anchors), true});
      anchors += right - left;
      continue;
    }
    cells.push_back({outermost(position), half(left - anchors), half(right - anchors), false});
  }
  const auto text = std::find_if(cells.rbegin(), cells.rend(), [](const Cell& c) { return !c.anchor; });
  row.textEnd = text == cells.rend() ? HalfCellOfColumn(line, 0) : text->right;
  std::size_t firstTaken = cells.size();
  std::size_t lastTaken = cells.size();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    if (c.anchor) continue;
    const bool inside = c.left >= first && c.right <= end && c.left < end;
    const bool touches = c.right > first && c.left < end;
    if (c.left >= end) row.reachesEnd = false;
    if (!(touching ? touches || (c.left == c.right && inside) : inside)) continue;
    if (firstTaken == cells.size()) firstTaken = i;
    lastTaken = i;
  }
  // An element whose columns an edge cuts goes whole.
  while (firstTaken < cells.size() && firstTaken > 0 && cells[firstTaken - 1].position == cells[firstTaken].position) {
    --firstTaken;
  }
  while (lastTaken + 1 < cells.size() && cells[lastTaken + 1].position == cells[lastTaken].position) ++lastTaken;
  if (firstTaken == cells.size()) {
    // Nothing taken: the place where the run would go in.
    const auto next = std::find_if(cells.begin(), cells.end(),
                                   [first](const Cell& c) { return !c.anchor && c.left >= first; });
    row.start = row.end = next == cells.end() ? textEnd : next->position;
    row.left = row.right = next == cells.end() ? row.textEnd : next->left;
    return row;
  }
  row.any = true;
  row.start = cells[firstTaken].position;
  row.end = lastTaken + 1 < cells.size() ? cells[lastTaken + 1].position : textEnd;
  row.left = cells[firstTaken].left;
  row.right = cells[lastTaken].right;
  return row;
}

// One ruled cell of a line: its text [textStart, textEnd) without the units
// that close it, the half cells [first, last] its tag gives, and the
// laid-out columns of its text.
struct RuledCellColumns {
  struct Column {
    std::int32_t position, left, right;
  };
  std::int32_t textStart = 0;
  std::int32_t textEnd = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::vector<Column> columns;

  // The columns [first, end) touch, as MeasureBlockRow takes them; with
  // none, the place where a run would go in.
  [[nodiscard]] BlockRow Row(std::int32_t from, std::int32_t end) const {
    BlockRow row;
    row.reachesEnd = true;
    row.cellFirst = first;
    row.textEnd = columns.empty() ? first : columns.back().right;
    std::size_t firstTaken = columns.size();
    std::size_t lastTaken = columns.size();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Column& c = columns[i];
      if (c.left >= end) row.reachesEnd = false;
      if (!(c.right > from && c.left < end)) continue;
      if (firstTaken == columns.size()) firstTaken = i;
      lastTaken = i;
    }
    if (firstTaken == columns.size()) {
      const auto next = std::find_if(columns.begin(), columns.end(), [from](const Column& c) { return c.left >= from; });
      row.start = row.end = next == columns.end() ? textEnd : next->position;
      row.left = row.right = next == columns.end() ? row.textEnd : next->left;
      return row;
    }
    row.any = true;
    row.start = columns[firstTaken].position;
    row.end = lastTaken + 1 < columns.size() ? columns[lastTaken + 1].position : textEnd;
    row.left = columns[firstTaken].left;
    row.right = columns[lastTaken].right;
    return row;
  }
};

void CCopyLineText::ReadRuledCells(std::int32_t line, std::vector<RuledCellColumns>& out) {
  out.clear();
  if (Lines().IsLineOutOfText(line, nullptr) || SetLine(line) != line) return;
  if (Lines().GetCharPitch(line) <= 0) Raise(kInconsistent);
  const auto half = [this, line](std::int64_t x) { return Lines().HalfCellsAt(line, x); };
  std::vector<RuledCellColumns::Column> columns;
  const std::int32_t last = Lines().LastColumnOfLine(line, false);
  for (std::int32_t i = 0; i <= last; ++i) {
    std::int32_t position = -1;
    std::int32_t left = 0;
    std::int32_t right = 0;
    if (!Lines().GetCellExtent(i, line, position, left, right) || position < 0) continue;
    columns.push_back({position, half(left), half(right)});
  }
  CEditTextKeisenCells cells(*this);
  CKeisenTags tags(cells.Store());
  const std::int32_t count = cells.CellCount(line);
  for (std::int32_t k = 0; k < count; ++k) {
    RuledCellColumns cell;
    cell.textStart = cells.CellStart(line, k);
    cell.textEnd = cells.CellEnd(line, k);
    const std::int32_t tag = cells.CellTag(line, k);
    if (SetLine(line) != line || tag < 0 || !tags.IsTagAt(tag)) Raise(kInconsistent);
    cell.first = tags.GetValue1(tag);
    cell.last = tags.GetValue2(tag);
    while (cell.textEnd > cell.textStart && IsBreakUnit(UnitAt(cell.textEnd - 1))) --cell.textEnd;
    for (const RuledCellColumns::Column& c : columns) {
      if (c.position >= cell.textStart && c.position < cell.textEnd) cell.columns.push_back(c);
    }
    out.push_back(std::move(cell));
  }
}

std::vector<BlockRow> CCopyLineText::MeasureRuledBlockRow(std::int32_t line, std::int32_t first, std::int32_t end) {
  std::vector<RuledCellColumns> cells;
  ReadRuledCells(line, cells);
  std::vector<BlockRow> rows;
  for (const RuledCellColumns& cell : cells) {
    const BlockRow row = cell.Row(first, end);
    if (row.any) rows.push_back(row);
  }
  return rows;
}

bool CCopyLineText::MeasureRuledTargetCell(std::int32_t line, std::int32_t first, std::int32_t end, BlockRow& out) {
  std::vector<RuledCellColumns> cells;
  ReadRuledCells(line, cells);
  for (const RuledCellColumns& cell : cells) {
    if (cell.first < end && cell.last >= first && cell.first <= cell.last) {
      out = cell.Row(first, end);
      return true;
    }
  }
  return false;
}

TransferRangeSpans CCopyLineText::BlockSpans(const CRangeUnit& range) {
  TransferRangeSpans out;
  out.unit = range.GetUnit();
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (SelectPart(low.PartNumber()) != 1) return out;
  const std::int32_t first = HalfCellOfColumn(low.line, low.column);
  const std::int32_t end = HalfCellOfColumn(high.line, high.column);
  if (end <= first) return out;
  for (std::int32_t line = low.line; line <= high.line; ++line) {
    if (Lines().IsCommentLine(line) || Lines().IsPageStyleBorder(line)) continue;
    const BlockRow row = MeasureBlockRow(line, first, end, true);
    TransferSpan span{low.PartNumber(), -1, -1, first, end - 1};
    if (row.any) {
      span.start = row.start;
      span.end = row.end;
      span.leadBlanks = std::max(row.left - first, 0);
      span.trailBlanks = std::max(end - row.right, 0);
      if (Lines().IsKeisenLine(line)) RoundToRuledCells(line, span);
    } else {
      span.leadBlanks = end - first;
    }
    if (!Lines().IsLineOutOfText(line, nullptr) && Lines().IsKeisenLine(line)) MarkCutCells(line, first, end, span);
    out.spans.push_back(span);
  }
  if (out.spans.size() == static_cast<std::size_t>(high.line - low.line + 1)) {
    out.firstLine = low.line;
    out.lastLine = high.line;
  }
  return out;
}

std::int32_t CCopyLineText::CheckBlockRange(const CRangeUnit& range) {
  constexpr std::int32_t kBorderInBlock = -95;
  constexpr std::int32_t kColumnsDiffer = -97;
  constexpr std::uint32_t kMustStay = span_marks::kNoDelete | span_marks::kNoCorrection;
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (SelectPart(low.PartNumber()) != 1) return kInconsistent;
  const std::int32_t first = HalfCellOfColumn(low.line, low.column);
  const std::int32_t end = HalfCellOfColumn(high.line, high.column);
  if (end <= first) return kDone;
  const std::int32_t columns = Lines().GridColumnsOfLine(low.line);
  const std::int32_t pitch = Lines().GridPitch(low.line);
  CTextElements* elements = GetAccess() ? GetAccess()->GetElements() : nullptr;
  for (std::int32_t line = low.line; line <= high.line; ++line) {
    if (Lines().IsLineOutOfText(line, nullptr)) break;
    if (Lines().IsPageStyleBorder(line)) return kBorderInBlock;
    if (Lines().IsCommentLine(line)) continue;
    if (Lines().GridColumnsOfLine(line) != columns || Lines().GridPitch(line) != pitch) return kColumnsDiffer;
    if (SetLine(line) != line) return kInconsistent;
    // The columns whose cells the rectangle holds.
    std::int32_t firstColumn = -1;
    std::int32_t lastColumn = -1;
    const std::int32_t last = Lines().LastColumnOfLine(line, false);
    for (std::int32_t column = 0; column <= last; ++column) {
      const std::int32_t left = HalfCellOfColumn(line, column);
      if (left < first) continue;
      if (left >= end) break;
      if (firstColumn < 0) firstColumn = column;
      lastColumn = column;
    }
    if (firstColumn < 0) continue;
    if (SpanHasMarks(firstColumn, lastColumn, kMustStay) == 1) return kNotTransferable;
    // An element begun left of the edge that also crosses its line cannot be cut there.
    const std::int32_t at = GetColumnPosition(firstColumn, 0, false);
    const std::int32_t outer = at >= 0 && elements ? elements->FindEnclosingElement(at) : -1;
    if (outer >= 0 && outer < at && firstColumn > 0 &&
        SpanHasMarks(firstColumn, lastColumn, span_marks::kCrossing) == 1) {
      return kSplitsElement;
    }
  }
  return kDone;
}

void CCopyLineText::RoundToRuledCells(std::int32_t line, TransferSpan& span) {
  CEditTextKeisenCells cells(*this);
  CKeisenCellFitter fitter(cells);
  if (fitter.Prepare(line, false) != 1) Raise(kInconsistent);
  std::int32_t first = 0;
  std::int32_t last = 0;
  if (fitter.FindLayoutCellSpan(span.start, first, last)) span.start = std::min(span.start, first);
  if (fitter.FindLayoutCellSpan(span.end - 1, first, last)) span.end = std::max(span.end, last + 1);
  static_cast<void>(fitter.EndBatch());  // always 1
  if (SetLine(line) != line) Raise(kInconsistent);
  for (std::int32_t p = span.start; p < span.end && !span.ruledChars; ++p) {
    char16_t head[tag::kTagHeadUnits] = {};
    int kind = -1;
    std::int32_t length = 0;
    const std::int32_t read = GetAccess() ? GetAccess()->ReadUnits(p, tag::kTagHeadUnits, head) : 0;
    if (read <= 0) break;
    if (head[0] == kRuledLineEnd) span.ruledChars = true;
    if (head[0] != tag::kOpen || !GetTagKindAndLength(head, static_cast<std::size_t>(read), kind, length)) continue;
    span.ruledChars = kind == tag::kRuledLineKind;
    p += length - 1;
  }
}

void CCopyLineText::MarkCutCells(std::int32_t line, std::int32_t first, std::int32_t end, TransferSpan& span) {
  CEditTextKeisenCells cells(*this);
  const CKeisenTags tags(cells.Store());
  const std::int32_t count = cells.CellCount(line);
  for (std::int32_t i = 0; i < count; ++i) {
    KeisenTagInfo cell;
    if (!tags.ReadTag(cells.CellTag(line, i), cell)) continue;
    // A cell spans [value 1, value 2); an edge on either end cuts nothing.
    const auto cuts = [&cell](std::int32_t edge) { return cell.value1 < edge && edge < cell.value2; };
    span.leftInCell = span.leftInCell || cuts(first);
    span.rightInCell = span.rightInCell || cuts(end);
  }
}

TransferRangeSpans CCopyLineText::WholeLines(const CRangeUnit& range) {
  TransferRangeSpans out;
  out.unit = 2;
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (SelectPart(low.PartNumber()) != 1) return out;
  if (IsLineUnit(range.GetUnit())) {
    out.spans.push_back({low.PartNumber(), low.position, high.position});
    return out;
  }
  if (SetLine(low.line) < 0) return out;
  const std::int32_t start = GetLineStart();
  if (SetLine(high.line) < 0) return out;
  out.spans.push_back({low.PartNumber(), start, GetLineStart() + GetLineLength()});
  return out;
}

SpanJoint CCopyLineText::PrepareJoint(const RangeGeometry& g) {
  SpanJoint joint;
  if (IsLineUnit(g.unit)) {
    if (SetLine(g.firstLine) != g.firstLine) Raise(kInconsistent);
    const bool startsParagraph = IsParagraphStart();
    // The lines after the range keep a paragraph of their own; the break
    // that split puts there then also ends the lines before the range.
    if (!IsLastLineOfParagraph(g.lastLine) && g.unit != 7) {
      if (SplitParagraphBefore(g.lastLine + 1, 0) != 1) Raise(kInconsistent);
      return joint;
    }
    if (startsParagraph || g.firstLine == 0) return joint;
    if (SetLine(g.firstLine - 1) != g.firstLine - 1) Raise(kInconsistent);
    const std::int32_t end = GetLineStart() + GetLineLength() - 1;
    if (UnitAt(end) == kParagraphEnd) {
      const char16_t lineFeed = kLineFeed;
      if (!GetAccess() || GetAccess()->WriteUnits(end, 1, &lineFeed) != 1) Raise(kMemory);
    } else {
      joint.restoreBreak = true;
    }
    return joint;
  }
  if (g.wholeParagraphs) return joint;
  const char16_t last = UnitAt(g.endPos);
  if (SetLine(g.lastLine) != g.lastLine) Raise(kInconsistent);
  const bool lastIsRuled = IsKeisenLine();
  const bool nextExists = SetLine(g.lastLine + 1) == g.lastLine + 1 && !IsOutOfText(nullptr);
  if (nextExists && IsBreakUnit(last) && (IsPageStyleBorderLine() || (!lastIsRuled && IsKeisenLine()))) {
    joint.restoreBreak = true;
    joint.lineEndUnit = last;
  } else if (nextExists) {
    joint.joinParagraph = true;
  }
  return joint;
}

std::int32_t CCopyLineText::RepairJoint(const RangeGeometry& g, const SpanJoint& joint, bool cut) {
  CTextStoreAccess* access = GetAccess();
  if (!access) Raise(kInconsistent);
  const bool paragraphAtJoint = UnitAt(g.startPos) == kTagOpen && UnitAt(g.startPos + 1) == kParagraphTag;
  const bool insertsBreak = joint.restoreBreak || (joint.joinParagraph && !IsLineUnit(g.unit) && paragraphAtJoint && cut);
  const bool dropsRecords = joint.joinParagraph && !IsLineUnit(g.unit) && paragraphAtJoint && !cut;
  if (!insertsBreak && !dropsRecords) return 0;
  const std::int32_t line = LineOf(g.startPos);
  std::int32_t change = 0;
  if (insertsBreak) {
    const char16_t unit = joint.restoreBreak && !IsLineUnit(g.unit) ? joint.lineEndUnit : kLineFeed;
    if (access->InsertUnitsDefault(g.startPos, 1, &unit) != 1) Raise(kMemory);
    change = 1;
  } else {
    std::int32_t length = 0;
    if (!access->DeleteParagraphBlock(g.startPos, length)) Raise(kMemory);
    change = -length;
  }
  static_cast<void>(OnTextInserted(g.startPos, line, change));  // ruled pieces follow on their own
  if (RelayoutLineSpan(std::max(line, 0), std::max(line, 0)) != 1) Raise(kInconsistent);
  return change > 0 ? change : 0;
}

int CCopyLineText::CheckCorrectionDeletable(std::int32_t start, std::int32_t end) {
  constexpr std::uint16_t kFrameAnchor = 48;
  for (std::int32_t position = start; position < end;) {
    std::int32_t length = 0;
    int unitClass = kCharacterUnit;
    const int item = GetElementAt(position, length, unitClass);
    if (length <= 0) return 0;
    const bool frame = item == tag::kElementKind && GetElementTypeAt(position) == kFrameAnchor;
    if (item != kPlainItem && item != tag::kParagraphBlockKind && !frame) return 0;
    position += length;
  }
  return 1;
}

void CCopyLineText::MarkCorrectionDeleted(const RangeGeometry& g) {
  constexpr std::int32_t kCorrectionRefused = -93;
  if (SelectPart(g.storeId) != 1) Raise(kInconsistent);
  if (CheckCorrectionDeletable(g.startPos, g.endPos + 1) != 1) Raise(kCorrectionRefused);
  CCorrectionMarks marks(*this);
  for (std::int32_t line = g.lastLine; line >= g.firstLine; --line) {
    if (SetLine(line) != line) Raise(kInconsistent);
    const std::int32_t from = std::max(GetLineStart(), g.startPos);
    const std::int32_t to = std::min(GetLineStart() + GetLineLength(), g.endPos + 1);
    if (to > from && marks.MarkDeleted(from, to - from, false) <= 0) Raise(kInconsistent);
  }
  if (RelayoutLineSpan(g.firstLine, kUntilStable) != 1) Raise(kInconsistent);
}

}  // namespace mavo::ovmavo
