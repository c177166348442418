// Loading a composed line for display: its cells laid out again with the
// measuring, fitting and alignment of composition but without breaking,
// the grid cells the page shows beyond the text, and widths asked before a
// line is laid out.

#include <algorithm>
#include <climits>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/auto_field_source.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/char_layout_format.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {
// Fills a line box with positioned cells, either from an already composed line, as a bare
// character grid, or as empty columns below the text. A load first brings the line up to date
// (stale record, changed fields), then reuses the box if it already holds the line under matching
// flags, and otherwise builds the cells anew. The builders share cellIndex_, the next free cell,
// while text layout also moves x_ and position_, so each builder sets cellIndex_ before it adds
// cells. The last line index stands for the end record: lines below it have text, and lines from
// it on are found by walking down the area with the context's intervals. The same walk answers box
// queries for empty lines, and a separate query gives the width of a single code.
constexpr char16_t kSpace = 32;
constexpr char16_t kHyphenationPoint = 4;
constexpr char16_t kInlineObjectCode = 2;
constexpr char16_t kFillCode = 3;
constexpr char16_t kNewRowLineEnd = 14;
constexpr std::uint32_t kFieldsPresent = CLayoutLine::kPresenceFlags[6];
}  // namespace

// A box without an owner answers 0, the same answer the composer gives for a line it refuses.
int CLineBox::LoadLine(std::int32_t line, int mode, std::uint32_t flags) {
  return owner_ ? owner_->LoadLine(*this, line, mode, flags) : 0;
}

// Answers 1 when the box holds the line, whether newly built or reused, and 0 when it cannot be
// loaded. A line past the last index is accepted, because only the clamped index has to have a
// record; such a line can still be shown as empty grid columns.
int CLineComposer::LoadLine(CLineBox& box, std::int32_t line, int mode, std::uint32_t flags) {
  // Only the composer's own work line is laid out into.
  if (&box != box_.get() || !GetTextPart() || !GetLine(std::min(line, GetLastLineIndex()))) return 0;
  box.SetRelaid(false);
  // A stale line is composed before the reuse test and before its fields are refreshed, since both
  // go by its record.
  if (CLayoutLine* record = GetLine(line); record && record->Has(CLayoutLine::kStale)) ComposeStaleLine(line);
  // Setting the loaded line to -1 makes the reuse test below fail. A decoration has the same line
  // number on every page, so the number alone would keep the cells of another page.
  if (context_ && context_->IsDecorationArea() && box.LayoutPage() != context_->GetPage()) box.SetLoadedLine(-1);
  // Field values of another mail-merge record show anew.
  if (box.MergeRecord() >= 0 && box.MergeRecord() != GetTextPart()->GetCurrentMergeRecord()) box.SetLoadedLine(-1);
  if (mode == 1) flags |= CLineBox::kLoadRefreshFields;
  // The two field value flags are folded into one before flags are compared and stored, so that
  // requests differing only in this spelling can share a loaded box.
  if (flags & CLineBox::kLoadFieldValuesToo) flags = (flags & ~CLineBox::kLoadFieldValuesToo) | CLineBox::kLoadFieldValues;
  if ((flags & CLineBox::kLoadRefreshFields) && line < GetLastLineIndex() && RefreshLineFields(line)) {
    box.SetRelaid(true);
    queue_.Empty();
  }
  const std::uint32_t loaded = box.LoadFlags();
  // Mode 1 is lenient: a box that differs only in the grid filler flag is kept, but not when the
  // field refresh has just marked it as relaid. Other modes want exactly equal flags.
  const bool same = box.LoadedLine() == line &&
                    (mode == 1 ? !box.IsRelaid() && ((flags ^ loaded) & ~CLineBox::kLoadGridFiller) == 0
                               : flags == loaded);
  if (same) return 1;
  // The relaid mark is carried across Clear so that the caller can still see that fields changed
  // during this load.
  const bool relaid = box.IsRelaid();
  box.Clear();
  box.SetRelaid(relaid);
  const std::int32_t n = LoadLineCells(line, flags);
  box.SetCellCount(n);
  box.SetLoadedLine(line);
  box.SetLoadFlags(flags);
  if (context_ && context_->IsDecorationArea()) box.SetLayoutPage(context_->GetPage());
  ++linesLoaded_;
  return 1;
}

// Asks the field source, or the part itself when there is none, for one changed field after
// another in the line's range. Each answer of 1 gives a position and the change in length there.
// The result is true if there was at least one such answer, even when no length changed.
bool CLineComposer::RefreshLineFields(std::int32_t line) {
  const CLayoutLine* record = GetLine(line);
  const CLayoutLine* next = GetLine(line + 1);
  CTextPart* part = GetTextPart();
  // The next record is required because its start is the end of the range asked about.
  if ((!autoFields_ && !part) || !record || !next || !record->Has(kFieldsPresent)) return false;
  const std::int32_t from = record->StartPosition();
  std::int32_t to = next->StartPosition();
  bool changed = false;
  std::int32_t position = 0, delta = 0;
  // Only a placed line knows its page; a decoration is laid out for the page it is drawn on.
  const bool decoration = context_ && context_->IsDecorationArea();
  const std::int32_t page = decoration ? context_->GetPage()
                            : manager_ && line <= GetLastPlacedLine() ? manager_->FindPageOfLine(flow_, line)
                                                                      : -1;
  // A source that never runs out still ends: one answer per unit at most.
  for (std::int32_t guard = std::max(to - from, 0) + 1; guard > 0; --guard) {
    const int answer = autoFields_ ? autoFields_->RefreshAutoFields(from, to, page, !changed, position, delta)
                                   : part->RefreshAutoFields(from, to, page, !changed, position, delta);
    // The fourth argument of the call is true until the first change has been reported. Any answer
    // but 1 ends the round.
    if (answer != 1) break;
    changed = true;
    if (delta == 0) continue;
    // Positions in the records and the local end must move together, or the next question would
    // cover the wrong range. With a range of 100 to 120 and a delta of 3, the next call asks about
    // 100 to 123.
    ShiftPositions(line, position, delta);
    to = ClampedAdd(to, delta);
  }
  return changed;
}

// Chooses among three builders: the bare grid if asked for, the text of a line before the end
// record, or empty columns when filler is wanted. Returns the number of all cells, while the box
// is told separately how many belong to text; grid and empty lines have no text cells.
std::int32_t CLineComposer::LoadLineCells(std::int32_t line, std::uint32_t flags) {
  CLayoutLine* record = GetLine(line);
  const bool textLine = record && line < GetLastLineIndex();
  std::int32_t n = 0;
  std::int32_t textCells = 0;
  if (flags & CLineBox::kLoadGrid) {
    n = BuildGridLine(line);
  } else if (textLine) {
    if (context_ && context_->IsDecorationArea()) {
      // Decorations are aligned again on every page they are laid out for.
      for (CLineSegment& s : record->segments) {
        if (s.flags & CLineSegment::kBlocked) continue;
        // Text bounds go back to the full segment and the aligned mark is dropped, so that
        // alignment does not start from the result of the page before.
        s.textStart = s.textLeft;
        s.textEnd = s.textRight;
        s.flags &= ~CLineSegment::kAligned;
      }
    }
    // The field value mode belongs to the composer, not to the load, so it is put back once the
    // cells are laid out.
    const bool valueMode = fieldValueMode_;
    fieldValueMode_ = (flags & CLineBox::kLoadFieldValues) != 0;
    // A page control line is given no cells. With n still 0 it also skips the filler below.
    if (!record->Has(CLayoutLine::kPageControl)) {
      // A line of the body is laid out again by the page style of its own
      // page, as it was composed, whichever page the part was last on.
      CTextPart* part = GetTextPart();
      const std::int32_t before = part->GetPageStyleKey();
      const bool body = manager_ && flow_ && flow_ == manager_->GetMainFlow() && line <= GetLastPlacedLine();
      const std::int32_t page = body ? manager_->FindPageOfLine(flow_, line) : -1;
      // If no page is found, the key stays the part's own and no switch takes place. Going from
      // key 0 to -1 is no switch either, but going from 2 to 0 is.
      const std::int32_t key = page >= 0 ? manager_->GetPageStyleNumber(page) : before;
      // Keys 0 and below all name the document's own style.
      const bool switched = key != before && (key > 0 || before > 0) && part->UsePageStyle(key) == 1;
      n = LayoutLineCells(line);
      if (switched) static_cast<void>(part->UsePageStyle(before));  // the key was the part's own
    }
    fieldValueMode_ = valueMode;
    textCells = n;
    if (n > 0) {
      LayoutCell& last = *box_->GetCell(n - 1);
      const CLayoutLine* next = GetLine(line + 1);
      if (IsLineEndUnit(last.code) && next && line + 1 < GetLastLineIndex()) {
        const bool raw = (flags & CLineBox::kLoadRaw) != 0;
        // The line end is shown when the line after it is one this kind of load leaves out: a
        // comment line normally, or a draft-hidden line in a raw load.
        if ((!raw && next->Has(CLayoutLine::kComment)) || (raw && next->Has(CLayoutLine::kDraftHidden))) {
          last.flags |= LayoutCell::kShowLineEnd;
        }
      }
      // The document's final end unit has a cell but does not count as text.
      if (last.position == FinalEndUnit()) --textCells;
      // A ruled line brings its own filler.
      if ((flags & CLineBox::kLoadGridFiller) && last.code != u'-' && record->keisenCells.empty()) {
        // Only n grows here. textCells keeps the count from before, so the filler can be told from
        // the text.
        n = AddGridFiller(line, n);
      }
    }
  } else if (flags & CLineBox::kLoadGridFiller) {
    n = BuildEmptyLine(line);
  }
  box_->SetTextCellCount(textCells);
  return n;
}

// Lays out the segments from left to right with the ratios stored when the line was composed. For
// a ruled line it also closes each cell, fills the columns that no cell covers and adds the line
// end mark last. Returns the number of cells.
std::int32_t CLineComposer::LayoutLineCells(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  CTextPart& part = *GetTextPart();
  paragraphStart_ = ParagraphStartOf(lineIndex);
  // a paragraph start is never negative
  static_cast<void>(part.SelectParagraph(paragraphStart_));
  ratioChar_ = line.ratioChar;
  ratioSpace_ = line.ratioSpace;
  cellIndex_ = 0;
  x_ = 0;
  elementDepth_ = 0;
  const CLayoutLine* next = GetLine(lineIndex + 1);
  // The line ends at its recorded end, or else where the next line starts. With neither, 0 leaves
  // the last segment without text.
  const std::int32_t lineEnd = line.endPosition >= 0 ? line.endPosition : next ? next->StartPosition() : 0;
  std::int32_t top = INT32_MAX;
  std::int32_t bottom = INT32_MIN;
  const std::int32_t count = line.SegmentCount();
  const bool ruled = !line.keisenCells.empty();
  // The half column after the last ruled cell laid out.
  std::int32_t column = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    CLineSegment& segment = line.segments[static_cast<std::size_t>(i)];
    if (segment.flags & CLineSegment::kBlocked) {
      box_->Obstacles().push_back({segment.cellIndex, segment.textLeft, segment.textRight});
      continue;
    }
    // A segment's text runs up to the start of the next segment, and the last one's up to the end
    // of the line.
    std::int32_t end = i + 1 < count ? line.segments[static_cast<std::size_t>(i) + 1].start : lineEnd;
    std::int32_t from = segment.start;
    const LineKeisenCell* cell = CellOfSegment(line, segment);
    if (cell) {
      // Columns skipped between two cells get filler first, so that cells stay in order from left
      // to right. With column at 4 and a cell covering 6 to 10, half columns 4 and 5 are filled
      // and column becomes 10.
      if (cell->firstColumn > column) AddColumnFiller(lineIndex, column, cell->firstColumn, i);
      column = std::max<std::int32_t>(column, cell->lastColumn);
      // Only the piece of the cell's text this line shows.
      from = cell->textStart;
      end = std::min(end, cell->textStart + cell->usedLength);
    }
    if (from < 0 || end <= from) {
      // Even a ruled cell without text on this line needs its terminator and filler. Passing
      // cellIndex_ as the first cell says that no text cell was laid out, so they start at the
      // segment's text start.
      if (cell) AddRuledCellEnd(lineIndex, i, cellIndex_);
      continue;
    }
    position_ = from;
    PositionTextPart(SkipTags(position_), line.StartDepth());
    BeginSegment(line, segment);
    MeasureRange(segment, i, end);
    FinishSegment(line, segment, x_ - segment.textLeft);
    for (std::int32_t c = firstCell_; c < cellIndex_; ++c) {
      LayoutCell& cell = *box_->GetCell(c);
      cell.segment = i;
      // From here on x includes the space before the glyph. Code that needs the end of a cell
      // therefore takes spaceBefore off again before adding the full advance: a cell at 100 with
      // 20 before it is moved to 120, and its end is 120 - 20 + FullAdvance.
      cell.x += cell.spaceBefore;
      // The base line has to be known before the glyph top, which is computed from it.
      cell.baseLine = GetBaseLine(cell, line);
      cell.glyphTop = GetGlyphTop(cell, line, cell.baseLine);
      top = std::min(top, cell.glyphTop);
      bottom = std::max(bottom, ClampedAdd(cell.glyphTop, cell.height));
      if (cell.punctuationState == LayoutCell::kPunctuationCompressed ||
          cell.punctuationState == LayoutCell::kPunctuationReleased) {
        cell.placed = 1;
      }
    }
    if (cell) AddRuledCellEnd(lineIndex, i, firstCell_);
  }
  if (ruled) {
    std::int32_t rowEnd = column;
    // The row can reach further right than the last cell laid out here, so the widest lastColumn
    // of all its cells decides how far the filler goes.
    for (const LineKeisenCell& c : line.keisenCells) rowEnd = std::max<std::int32_t>(rowEnd, c.lastColumn);
    if (rowEnd > column) AddColumnFiller(lineIndex, column, rowEnd, std::max(count - 1, 0));
    AddEndMarkCell(lineIndex);
  }
  // A line where no cell gave a top or bottom gets an empty extent at its own top instead of the
  // start values.
  box_->SetExtent(top == INT32_MAX ? line.top : top, bottom == INT32_MIN ? line.top : bottom);
  return cellIndex_;
}

// Finds where the cell's text ends, then adds the terminator and, after it, the filler. The order
// matters because the terminator may take width, and the filler starts at the x it returns.
void CLineComposer::AddRuledCellEnd(std::int32_t lineIndex, std::int32_t segmentIndex, std::int32_t firstCell) {
  const CLayoutLine& line = *GetLine(lineIndex);
  const CLineSegment& segment = line.segments[static_cast<std::size_t>(segmentIndex)];
  const LineKeisenCell* cell = CellOfSegment(line, segment);
  if (!cell) return;
  std::int32_t x = segment.textStart;
  if (cellIndex_ > firstCell) {
    const LayoutCell& last = *box_->GetCell(cellIndex_ - 1);
    x = last.x - last.spaceBefore + last.FullAdvance();
  }
  x = AddRuledTerminator(lineIndex, segmentIndex, x);
  AddRuledFiller(lineIndex, segmentIndex, x);
}

// Adds one blank cell at the end of the text piece and returns the x after it. If there is no room
// for the cell, x comes back unchanged.
std::int32_t CLineComposer::AddRuledTerminator(std::int32_t lineIndex, std::int32_t segmentIndex, std::int32_t x) {
  const CLayoutLine& line = *GetLine(lineIndex);
  const CLineSegment& segment = line.segments[static_cast<std::size_t>(segmentIndex)];
  const LineKeisenCell& cell = *CellOfSegment(line, segment);
  const std::int32_t firstText = cellIndex_;
  if (!box_->Reserve(cellIndex_ + 1)) return x;
  // The piece ends where its used text does; text going on below it
  // leaves half a character of room at the end of the piece.
  const LineKeisenCell* below = nullptr;
  if (const CLayoutLine* next = lineIndex + 1 < GetLastLineIndex() ? GetLine(lineIndex + 1) : nullptr) {
    // The same cell is looked up in the next line by its row and cell number; the end record is
    // not searched.
    const std::int32_t k = FindCellInLine({cell.rowId, cell.cellNumber}, lineIndex + 1);
    if (k >= 0) below = &next->keisenCells[static_cast<std::size_t>(k)];
  }
  // Text goes on if this line used only part of it, or if the cell has text on the next line and
  // does not end here with an end mark. A start of 10 with 5 units used and an end at 20
  // continues, because 15 is less than 20.
  const bool continues = cell.textStart + cell.usedLength < cell.textEnd ||
                         (below && below->textEnd > below->textStart &&
                          !(cell.flags & LineKeisenCell::kEndsWithEndMark));
  LayoutCell& end = *box_->GetCell(cellIndex_);
  end = LayoutCell{};
  end.code = kSpace;
  end.position = cell.textStart + cell.usedLength;
  end.x = x;
  end.height = line.charSize;
  end.segment = segmentIndex;
  if (continues) {
    end.width = line.charSize / 2;
    end.flags = LayoutCell::kHalfTerminator;
    // The last text cell is marked only if it belongs to this segment. For an empty piece the cell
    // before the terminator may belong to a neighbour.
    if (firstText > 0 && box_->GetCell(firstText - 1)->segment == segmentIndex) {
      box_->GetCell(firstText - 1)->flags |= LayoutCell::kCellContinues;
    }
  } else {
    end.flags = LayoutCell::kZeroWidth;
  }
  ++cellIndex_;
  return x + end.width;
}

// Adds only whole columns that fit before the right edge of the interval. From x 100 with columns
// of 240 and an edge at 700, fillers stand at 100 and 340; a third would end at 820.
void CLineComposer::AddRuledFiller(std::int32_t lineIndex, std::int32_t segmentIndex, std::int32_t x) {
  const CLayoutLine& line = *GetLine(lineIndex);
  const CLineSegment& segment = line.segments[static_cast<std::size_t>(segmentIndex)];
  const std::int32_t right = segment.intervalLeft + segment.intervalWidth;
  // The filler stands on the grid: a column as the pitch widens it.
  const std::int32_t column = line.columnWidth > 0
                                  ? std::max(WidenByPitchRatio(line.columnWidth, line.ratioChar, line.ratioSpace), 1)
                                  : std::max(GetTextPart()->GetCharPitch(), 1);
  while (ClampedAdd(x, column) <= right && cellIndex_ < CLineBox::kMaxCapacity - 4) {
    AddGridCell(x, column, 0, LayoutCell::kGridFiller);
    box_->GetCell(cellIndex_ - 1)->segment = segmentIndex;
    x += column;
  }
}

void CLineComposer::AddColumnFiller(std::int32_t lineIndex, std::int32_t from, std::int32_t to,
                                    std::int32_t segmentIndex) {
  const CLayoutLine& line = *GetLine(lineIndex);
  for (std::int32_t c = std::max(from, 0); c < to && cellIndex_ < CLineBox::kMaxCapacity - 4; ++c) {
    const std::int32_t x = HalfColumnX(line, c);
    // The width is the distance to the next half column rather than a fixed size, so neighbouring
    // fillers meet without gaps whatever the rounding.
    AddGridCell(x, HalfColumnX(line, c + 1) - x, 0, LayoutCell::kGridFiller);
    box_->GetCell(cellIndex_ - 1)->segment = segmentIndex;
  }
}

// Shows the unit that ends a ruled line after everything else on it. This is a step of its own
// because the text of a ruled cell stops at the cell's used length.
void CLineComposer::AddEndMarkCell(std::int32_t lineIndex) {
  const CLayoutLine& line = *GetLine(lineIndex);
  const CLayoutLine* next = GetLine(lineIndex + 1);
  if (!next || line.SegmentCount() == 0) return;
  // The end unit is the one just before the next line's start. If that lies before this line's own
  // start, the line has no end unit of its own.
  const std::int32_t at = next->StartPosition() - 1;
  const char16_t unit = UnitAt(at);
  // A row line that only goes on to the next row line shows no mark.
  if (at < line.StartPosition() || unit == kNewRowLineEnd || !IsLineEndUnit(unit) || !box_->Reserve(cellIndex_ + 1)) {
    return;
  }
  std::int32_t x = line.segments.back().textStart;
  if (cellIndex_ > 0) {
    const LayoutCell& last = *box_->GetCell(cellIndex_ - 1);
    x = last.x - last.spaceBefore + last.FullAdvance();
  }
  LayoutCell& mark = *box_->GetCell(cellIndex_);
  mark = LayoutCell{};
  mark.code = unit;
  mark.position = at;
  mark.x = x;
  mark.height = line.charSize;
  // Width factors count in 1024ths, and the product is formed in 64 bits so that it cannot
  // overflow. A size of 240 with a factor of 512 gives 120.
  mark.width = static_cast<std::int32_t>(static_cast<std::int64_t>(line.charSize) * GetWidthFactor(at, unit) / 1024);
  mark.segment = line.SegmentCount() - 1;
  ++cellIndex_;
}

// Places cells from position_ until the segment's end, the final end unit, a line end or a full
// box. Returns the width added to x_.
std::int32_t CLineComposer::MeasureRange(CLineSegment& segment, std::int32_t segmentIndex, std::int32_t end) {
  const std::int32_t x0 = x_;
  const std::int32_t final = FinalEndUnit();
  position_ = SkipTags(position_);
  // A mark cut at this line's end when it was composed goes on in the next line.
  groupLimit_ = end;
  while (position_ < end && position_ <= final) {
    if (!box_->Reserve(cellIndex_ + 1)) break;
    // The unit is read before placing, since position_ may have moved by the time it is tested.
    const char16_t unit = UnitAt(position_);
    // When no cell is placed there is nothing to commit. The loop relies on position_ having been
    // moved on in that case.
    if (!PlaceCurrentCell(segment, segmentIndex)) continue;
    if (groupLineEnd_ != 0) {
      TakeGroupEndingLine();
      break;
    }
    if (IsLineEndUnit(unit)) {
      // The end unit takes no room on the line.
      ++cellIndex_;
      // Past the final end unit there is no next layout position to ask for, so the position is
      // simply set one beyond it.
      position_ = position_ == final ? final + 1 : NextLayoutPosition(position_);
      break;
    }
    CommitCell();
  }
  groupLimit_ = kOpen;
  if ((segment.flags & CLineSegment::kHyphenated) && cellIndex_ > firstCell_ && box_->Reserve(cellIndex_ + 1)) {
    // Searches back from the end of the segment for the hyphenation point the line was broken at.
    // The search may also stop at the segment's start, which is why the unit is tested again
    // before the hyphen is placed.
    std::int32_t p = std::min(end, final) - 1;
    while (p > segment.start && UnitAt(p) != kHyphenationPoint) --p;
    if (UnitAt(p) == kHyphenationPoint) PlaceHyphenCell(p, *box_->GetCell(cellIndex_ - 1), segmentIndex);
  }
  return x_ - x0;
}

// Appends one blank cell that carries no text position. When the box cannot grow, nothing is added
// and cellIndex_ stays, so callers advance their own x.
void CLineComposer::AddGridCell(std::int32_t x, std::int32_t width, std::int32_t depth, std::uint32_t flags) {
  if (!box_->Reserve(cellIndex_ + 1)) return;
  LayoutCell& cell = *box_->GetCell(cellIndex_);
  cell = LayoutCell{};
  cell.code = kSpace;
  cell.x = x;
  cell.width = width;
  cell.height = GetTextPart()->GetVertScaledCharSize();
  cell.depth = depth;
  cell.flags = flags;
  ++cellIndex_;
}

// Builds the plain grid of a full line, two half-width cells for each character, with no regard to
// the line's text. A line past the end uses the end record's measures.
std::int32_t CLineComposer::BuildGridLine(std::int32_t lineIndex) {
  CTextPart& part = *GetTextPart();
  const CLayoutLine* line = GetLine(std::min(lineIndex, GetLastLineIndex()));
  // a paragraph start is never negative
  static_cast<void>(part.SelectParagraph(ParagraphStartOf(std::min(lineIndex, GetLastLineIndex()))));
  const std::int32_t column = line && line->columnWidth > 0 ? line->columnWidth : part.GetCharPitch();
  const std::int32_t rc = line ? line->ratioChar : 0;
  const std::int32_t rs = line ? line->ratioSpace : 0;
  cellIndex_ = 0;
  const std::int32_t halves = std::min(ClampedAdd(part.GetCharsPerLine(), part.GetCharsPerLine()),
                                       CLineBox::kMaxCapacity - 4);
  for (std::int32_t i = 0; i < halves; ++i) {
    // Offsets are counted from the line start, so halving an odd column does not add up. A column
    // of 241 puts the half cells at 0, 120, 241 and 361. Only the position is widened by the pitch
    // ratio; the width stays half a column.
    const std::int32_t offset = column * (i / 2) + column * (i % 2) / 2;
    AddGridCell(WidenByPitchRatio(offset, rc, rs), column / 2, 0, 0);
  }
  return cellIndex_;
}

// Walks the empty lines from the end record downwards and hands each one's box to take, which
// returns false to stop. The result is true only if take stopped the walk, and false if the area
// ran out or there was nothing to walk.
template <typename F>
bool CLineComposer::WalkEmptyLines(F&& take) {
  CTextPart* part = GetTextPart();
  const std::int32_t last = GetLastLineIndex();
  const CLayoutLine* end = GetLine(last);
  if (!part || !context_ || !end) return false;
  // a paragraph start is never negative
  static_cast<void>(part->SelectParagraph(ParagraphStartOf(last)));
  const std::int32_t extent = part->ScaleExtent();
  const std::int32_t gap = part->GetParaLineSpaceLength();
  const std::int32_t draftPitch = ClampedAdd(extent, 50);
  const std::int32_t lastDraft = GetDraftPosition(last);
  std::int32_t y = end->top;
  std::int32_t n = last;
  // The end record that opens an area starts at the area's top.
  const std::int32_t first = context_->GetAreaFirstLine();
  if (first >= last) {
    y = 0;
    n = first;
  }
  // Every step goes down by at least a unit, and the area ends somewhere.
  const std::int32_t step = std::max(ClampedAdd(extent, gap), 1);
  std::vector<LineInterval> intervals;
  // BeginObstacles is paired with EndObstacles after the loop, so every way out of the loop has to
  // be a break, not a return.
  context_->BeginObstacles();
  bool stopped = false;
  for (;;) {
    const LineRange range{y, ClampedAdd(y, extent)};
    LineRange fit = range;
    // In columns and notes the line must fit together with the gap below it, but the box handed
    // out does not include that gap.
    if (gap > 0 && context_->IsColumnOrNote()) fit.bottom = ClampedAdd(fit.bottom, gap);
    const int answer = context_->GetLineIntervals(n, range, fit, intervals);
    LineBoxInfo box{n, 0, range.top, 0, range.bottom, 0, draftPitch};
    // Draft positions go on evenly from the end record: with a last position of 1000 and a pitch
    // of 290, the second line after it stands at 1580.
    box.draftPosition = ClampedAdd(lastDraft, ClampToInt32(static_cast<std::int64_t>(n - last) * draftPitch));
    if (answer < 0) {
      // The area's first line has its box even where it does not fit.
      if (n == first && !intervals.empty()) {
        box.left = intervals.front().left;
        box.right = intervals.back().right;
        stopped = !take(box);
      }
      break;
    }
    // Nothing is free at this height, so the walk moves down without using up a line number.
    if (answer == 0 || intervals.empty()) {
      y = ClampedAdd(y, step);
      continue;
    }
    box.left = intervals.front().left;
    box.right = intervals.back().right;
    if (!take(box)) {
      stopped = true;
      break;
    }
    ++n;
    y = std::max(ClampedAdd(range.bottom, gap), ClampedAdd(y, 1));
  }
  context_->EndObstacles();
  return stopped;
}

// Fills in the place of a line and returns its draft pitch; callers take 0 to mean that there is
// no box. Lines from the end record on are answered by the walk over empty lines.
std::int32_t CLineComposer::GetLineBoxInfo(LineBoxInfo& info) {
  const CLayoutLine* line = GetLine(info.line);
  if (info.line >= GetLastLineIndex() || !line) return GetEmptyLineBox(info) ? info.draftPitch : 0;
  // The space before the line is not part of its box.
  info.top = ClampedAdd(line->top, line->SpaceBefore());
  info.bottom = ClampedAdd(info.top, line->height);
  if (!line->keisenCells.empty()) {
    // A ruled line is given the whole content width, not just the span of its segments.
    info.left = 0;
    info.right = context_ ? context_->GetContentSize().right : 0;
  } else if (!line->segments.empty()) {
    info.left = line->segments.front().intervalLeft;
    info.right = ClampedAdd(line->segments.back().intervalLeft, line->segments.back().intervalWidth);
  }
  info.draftPosition = line->draftPosition;
  const CLayoutLine* next = GetLine(info.line + 1);
  info.draftPitch = next ? next->draftPosition - line->draftPosition : 0;
  return info.draftPitch;
}

// Runs the walk until it reaches the wanted line. If the walk already starts below that line, its
// first box is taken and given the number asked for.
bool CLineComposer::GetEmptyLineBox(LineBoxInfo& info) {
  const std::int32_t wanted = info.line;
  return WalkEmptyLines([&](const LineBoxInfo& box) {
    if (box.line < wanted) return true;
    info = box;
    info.line = wanted;
    return false;
  });
}

std::int32_t CLineComposer::FillEmptyLineBoxes(std::vector<LineBoxInfo>& out) {
  out.clear();
  const std::int32_t areaLast = context_ ? context_->GetAreaLastLine() : -1;
  // the boxes gathered are the answer, however far the walk went
  static_cast<void>(WalkEmptyLines([&](const LineBoxInfo& box) {
    out.push_back(box);
    // The box is stored before this test, so the area's last line is included.
    return box.line < areaLast;
  }));
  return static_cast<std::int32_t>(out.size());
}

// Covers the free intervals of an empty line with full-width grid cells. A line for which no box
// is found gets no cells.
std::int32_t CLineComposer::BuildEmptyLine(std::int32_t lineIndex) {
  CTextPart& part = *GetTextPart();
  const std::int32_t last = GetLastLineIndex();
  const CLayoutLine* end = GetLine(last);
  if (!context_ || !end) return 0;
  LineBoxInfo place{lineIndex};
  if (GetLineBoxInfo(place) == 0) return 0;
  const LineRange range{place.top, place.bottom};
  std::vector<LineInterval> intervals;
  // A negative answer is accepted if it still brought intervals, which matches how the walk treats
  // an area's first line that does not fit.
  if (context_->GetLineIntervalsFresh(lineIndex, range, range, intervals) < 0 && intervals.empty()) return 0;
  // A column of the grid is a character: two half-width pitches.
  const std::int32_t pitch = part.GetCharPitch();
  const std::int32_t column = std::max(ClampedAdd(pitch, pitch), 1);
  cellIndex_ = 0;
  for (const LineInterval& interval : intervals) {
    if (interval.owner != LineInterval::kFree) {
      box_->Obstacles().push_back({interval.owner, interval.left, interval.right});
      continue;
    }
    for (std::int32_t offset = 0;; offset += column) {
      // Each x is widened from the plain offset rather than from the previous x, so rounding does
      // not build up along the line.
      const std::int32_t x = ClampedAdd(interval.left, WidenByPitchRatio(offset, end->ratioChar, end->ratioSpace));
      if (ClampedAdd(x, column) > interval.right || cellIndex_ >= CLineBox::kMaxCapacity - 4) break;
      AddGridCell(x, column, 0, 0);
    }
  }
  // Where not even one column could be placed, a single cell as wide as the first interval stands
  // for the line.
  if (cellIndex_ == 0 && !intervals.empty()) {
    AddGridCell(intervals.front().left, intervals.front().right - intervals.front().left, 0, 0);
  }
  return cellIndex_;
}

// Continues the grid after the text in each free segment up to its right text edge. The cells are
// appended from firstCell on, so the text cells stay as they are.
std::int32_t CLineComposer::AddGridFiller(std::int32_t lineIndex, std::int32_t firstCell) {
  const CLayoutLine& line = *GetLine(lineIndex);
  const CLayoutLine* next = GetLine(lineIndex + 1);
  const std::int32_t depth = next ? next->StartDepth() - line.StartDepth() : 0;
  const std::int32_t column = line.columnWidth > 0 ? line.columnWidth : std::max(GetTextPart()->GetCharPitch(), 1);
  cellIndex_ = firstCell;
  for (std::int32_t s = 0; s < line.SegmentCount(); ++s) {
    const CLineSegment& segment = line.segments[static_cast<std::size_t>(s)];
    if (segment.flags & CLineSegment::kBlocked) continue;
    std::int32_t x = segment.textLeft;
    for (std::int32_t c = 0; c < firstCell; ++c) {
      const LayoutCell& cell = *box_->GetCell(c);
      // Line end units take no room, so they do not push the filler to the right.
      if (cell.segment == s && !IsLineEndUnit(cell.code)) x = std::max(x, cell.x - cell.spaceBefore + cell.FullAdvance());
    }
    // A trailing half-width character leaves part of a column.
    const std::int32_t used = (x - segment.textLeft) % column;
    // The first filler only completes the column the text left open. With columns of 240 and 600
    // of text, 120 is used of the third column, so the first filler is 120 wide and the next ones
    // 240.
    std::int32_t width = used > 0 ? column - used : column;
    while (ClampedAdd(x, width) <= segment.textRight && cellIndex_ < CLineBox::kMaxCapacity - 4) {
      AddGridCell(x, width, depth, 0);
      box_->GetCell(cellIndex_ - 1)->segment = s;
      x += width;
      width = column;
    }
  }
  return cellIndex_;
}

// Gives the width a code would have at the start of a line, without laying anything out. An index
// outside the text is moved to the nearest text line.
std::int32_t CLineComposer::GetCodeWidth(std::int32_t lineIndex, std::uint16_t code) {
  CTextPart* part = GetTextPart();
  if (!part) return 0;
  const std::int32_t at = std::min(std::max(lineIndex, 0), std::max(GetLastLineIndex() - 1, 0));
  const CLayoutLine* line = GetLine(at);
  // a paragraph start is never negative
  static_cast<void>(part->SelectParagraph(ParagraphStartOf(at)));
  // The part has to stand behind the line's leading tags before the character size is read, since
  // the format is taken from the part's current state.
  if (line) part->SetPosition(SkipTags(line->StartPosition()));
  const std::int32_t size = CharLayoutFormat(*part).charSize;
  if (code == kInlineObjectCode) return part->GetHorzScaledCharSize();
  if (code == kFillCode) return size;
  if (code == 5 || code == 9 || code == 30) return 0;
  if (IsLineEndUnit(static_cast<char16_t>(code))) return code == kEndUnit ? size / 2 : size;
  // A space or a proportional character counts as half a character here. Other characters are
  // measured, and one whose factor is not the full square also gets half: at a size of 240 the
  // answer is 240 or 120.
  if (code != kSpace && !part->IsProportional(static_cast<char16_t>(code), 0)) {
    platform::TexFontBlock block;
    // a block the library cannot fill measures on the grid
    static_cast<void>(platform::TexInitialize(&block, nullptr, nullptr));
    const char16_t unit = static_cast<char16_t>(code);
    // Starting from the full square means that a measurement that leaves the factor untouched
    // gives the full width.
    std::int32_t factor = platform::kTexFullSquare;
    // A face that cannot be read answers the grid's widths.
    static_cast<void>(platform::TexMeasureRun(block, &unit, 1, &factor));
    if (factor == platform::kTexFullSquare) return size;
  }
  return size / 2;
}

}  // namespace mavo::ovmavo
