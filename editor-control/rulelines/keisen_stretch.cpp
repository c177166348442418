/*
 * Extends ruled lines from the caret's line: sideways along the row, or up and down into the
 * neighbouring rows. Each operation opens the text, checks and prepares the lines, loads the rows
 * it needs into CKeisenRowBuffer objects, changes them in memory, then refits the cells, stores
 * the rows and has the lines laid out again. CKeisenRowScanner finds how far a horizontal line
 * reaches. For vertical stretches the points are collected from the rows as loaded, before any of
 * them is changed. Errors raised in a row buffer pass to the worker through FailFrom.
 */
#include "editor-control/rulelines/keisen_stretch.h"

#include <algorithm>
#include <new>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_draw_defaults.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {
namespace {

// Three numberings live side by side: flag bits in a row position, half masks (1 upper, 2 lower)
// for setting verticals, and side numbers 0 to 3 for looking up a style. HasVertical takes 1 or 2
// for the half, HasHorizontal 1 for the centre and 2 for the boundary line.
constexpr std::uint16_t kUpper = CKeisenGrid::kSide0;
constexpr std::uint16_t kLower = CKeisenGrid::kSide1;
constexpr std::uint16_t kCentreLine = CKeisenGrid::kSide2;
constexpr std::uint16_t kBoundaryLine = CKeisenGrid::kSide3;
constexpr int kUpperHalf = 1;
constexpr int kLowerHalf = 2;
constexpr int kBothHalves = 3;
constexpr int kSideUpper = 0;
constexpr int kSideLower = 1;
constexpr int kSideCentre = 2;
constexpr int kSideBoundary = 3;

// Two positions per column, counted from the left edge: column 3 gives 6, 7 or 8 for columnHalf
// -1, 0 or 1. Column 3 half 1 and column 4 half -1 are the same position.
std::int32_t PositionOf(const KeisenLocation& at) { return 2 * at.column + 1 + at.columnHalf; }

// Odd positions are those with columnHalf 0; even ones lie on the edge between two columns.
std::uint16_t RoomAt(std::int32_t x) { return x % 2 != 0 ? CKeisenGrid::kRoomOne : CKeisenGrid::kRoomTwo; }

// A location strictly before another on its line.
bool IsBeforeColumn(const KeisenLocation& a, const KeisenLocation& b) { return PositionOf(a) < PositionOf(b); }

KeisenStyle LookOf(const KeisenStyledPoint& p) {
  return KeisenStyle{p.style, p.colour, static_cast<std::uint8_t>(p.back != 0 ? 1 : 0)};
}

}  // namespace

// ---- the row -------------------------------------------------------------------------------

std::int32_t CKeisenRowBuffer::SetLine(std::int32_t line) {
  // A negative line is remembered and clamped to 0, so the return value then differs from the line
  // asked for. Callers compare the two and accept a mismatch when BeforeFirstLine or LineMissing
  // explains it.
  beforeFirst_ = line < 0;
  line_ = std::max(line, 0);
  missing_ = line_ > text_.LastTextLine();
  return text_.Cells().SetLine(line_);
}

bool CKeisenRowBuffer::Load() {
  error_ = 0;
  if (!grid_.PrepareLine(text_.Cells(), line_, true)) return Fail(grid_.GetError());
  // A line before the first, past the last or without a ruled row loads as a blank row and not as
  // an error, so neighbours can be asked about their lines without special cases.
  if (beforeFirst_ || missing_ || !text_.IsKeisenLine(line_)) return true;
  // A row stored for another line length no longer fits: the line starts empty.
  static_cast<void>(grid_.ReadRow());
  return true;
}

bool CKeisenRowBuffer::Store() { return grid_.Store(text_.Cells()) ? true : Fail(CKeisenStretch::kFailed); }

bool CKeisenRowBuffer::RemoveElement(std::uint16_t code) {
  return grid_.RemoveElement(text_.Cells(), code) ? true : Fail(CKeisenStretch::kFailed);
}

bool CKeisenRowBuffer::RefitCells() {
  // A row without lines leaves the line's cells as they are.
  if (!grid_.HasLines()) return true;
  CKeisenCellArray cells;
  try {
    grid_.ComputeCells(cells);
  } catch (const std::bad_alloc&) {
    return Fail(CKeisenStretch::kNoMemory);
  }
  if (!grid_.FitCells(text_.Cells(), cells)) return Fail(grid_.GetError() != 0 ? grid_.GetError() : CKeisenStretch::kFailed);
  return RemoveElement(CKeisenStretch::kIndentRecord);
}

KeisenStyledPoint CKeisenRowBuffer::PointAt(std::int32_t x, const KeisenStyle& look) const {
  KeisenStyledPoint p;
  // Truncating division: position 0 is column 0, half -1.
  p.at.line = line_;
  p.at.column = (x - 1) / 2;
  p.at.columnHalf = (x - 1) % 2;
  p.style = look.style;
  p.colour = look.colour;
  p.back = look.back;
  return p;
}

bool CKeisenRowBuffer::DrawHorizontal(const KeisenLocation& start, const KeisenLocation& end, const KeisenStyle& look,
                                      const CKeisenRowBuffer* above, const CKeisenRowBuffer* below) {
  const std::int32_t s = PositionOf(start);
  const std::int32_t e = PositionOf(end);
  // The run covers s up to but not including e, yet e itself must lie in the row, because a
  // vertical standing there is looked at as well.
  if (s < 0 || e >= Count()) return Fail(CKeisenStretch::kFailed);
  if (start.lineHalf != 0) {
    // The boundary line is drawn with no room mark and trims no verticals.
    for (std::int32_t x = s; x < e; ++x) grid_.SetHorizontalRun(x, x, CKeisenGrid::kBoundary, look, 0);
    return true;
  }
  // One room mark for the whole run, from where it starts.
  const std::uint16_t room = RoomAt(s);
  for (std::int32_t x = s; x < e; ++x) {
    grid_.SetHorizontalRun(x, x, CKeisenGrid::kCentre, look, room);
    if (HasVertical(x, 1) && HasVertical(x, 2)) TrimCrossing(x, above, below);
  }
  // The run's end carries no centre line itself, but a vertical there is met by it and needs the
  // same trimming. An empty run looks at its start.
  const std::int32_t stop = s < e ? e : s;
  if (stop < Count() && HasVertical(stop, 1) && HasVertical(stop, 2)) TrimCrossing(stop, above, below);
  return true;
}

// Called where a vertical passes through both halves of x. If it goes on to a line on one side of
// the row only, the half on the other side is cleared, which turns a cross into a T; with contact
// on both sides or on neither, both halves stay. A missing neighbour counts as no contact.
// Position x - 1 is asked too, since a horizontal piece there ends at x.
void CKeisenRowBuffer::TrimCrossing(std::int32_t x, const CKeisenRowBuffer* above, const CKeisenRowBuffer* below) {
  const bool meetsBelow = (below && below->HasVertical(x, 1)) || HasHorizontal(x, 2) || HasHorizontal(x - 1, 2);
  const bool meetsAbove =
      above && (above->HasVertical(x, 2) || above->HasHorizontal(x, 2) || above->HasHorizontal(x - 1, 2));
  if (meetsBelow && !meetsAbove) grid_.ClearLineBit(x, kUpper, true);
  if (meetsAbove && !meetsBelow) grid_.ClearLineBit(x, kLower, true);
}

// Gathers where verticals must go on downward. Points in self are to get a lower half in this row,
// points in next are for the row below. At each position the first match wins: this row's
// verticals, an end of its centre line, an upper half already in the next row, then an end of its
// boundary line.
void CKeisenRowBuffer::CollectDownward(std::vector<KeisenStyledPoint>& self, std::vector<KeisenStyledPoint>& next,
                                       const CKeisenRowBuffer& nextRow) const {
  // Starting from position 0's own flags means that a line already there does not count as
  // beginning there.
  bool centreBefore = (Flags(0) & kCentreLine) != 0;
  bool boundaryBefore = (Flags(0) & kBoundaryLine) != 0;
  for (std::int32_t x = 0; x < Count(); ++x) {
    const std::uint16_t f = Flags(x);
    bool applied = true;
    if (f & kUpper) {
      self.push_back(PointAt(x, grid_.StyleOf(x, kSideUpper)));
      next.push_back(self.back());
    } else if (f & kLower) {
      // The lower half is already in place, so only the next row needs the point.
      next.push_back(PointAt(x, grid_.StyleOf(x, kSideLower)));
    } else {
      applied = false;
    }
    if (!applied && (f & kCentreLine) && !centreBefore) {
      self.push_back(PointAt(x, grid_.StyleOf(x, kSideCentre)));
      next.push_back(self.back());
      applied = true;
    } else if (!applied && !(f & kCentreLine) && centreBefore && x > 0) {
      // A line's right end is found one position after its last piece, so the look comes from x -
      // 1: a centre line on 4 to 6 gives points at 4 and 7, the second with the look of 6.
      self.push_back(PointAt(x, grid_.StyleOf(x - 1, kSideCentre)));
      next.push_back(self.back());
      applied = true;
    }
    centreBefore = (f & kCentreLine) != 0;
    if (!applied && nextRow.HasVertical(x, 1)) {
      next.push_back(PointAt(x, nextRow.Grid().StyleOf(x, kSideUpper)));
      applied = true;
    }
    if (!applied && (f & kBoundaryLine) && !boundaryBefore) {
      next.push_back(PointAt(x, grid_.StyleOf(x, kSideBoundary)));
    } else if (!applied && !(f & kBoundaryLine) && boundaryBefore && x > 0) {
      next.push_back(PointAt(x, grid_.StyleOf(x - 1, kSideBoundary)));
    }
    boundaryBefore = (f & kBoundaryLine) != 0;
  }
}

// Mirrors CollectDownward: self is to get upper halves and previous is for the row above. A lower
// half here goes into both lists, a lone upper half only into previous.
void CKeisenRowBuffer::CollectUpward(std::vector<KeisenStyledPoint>& self, std::vector<KeisenStyledPoint>& previous,
                                     const CKeisenRowBuffer& previousRow) const {
  bool centreBefore = (Flags(0) & kCentreLine) != 0;
  // The line above this row is the previous row's boundary line.
  bool boundaryBefore = previousRow.HasHorizontal(0, 2);
  const CKeisenGrid& above = previousRow.Grid();
  for (std::int32_t x = 0; x < Count(); ++x) {
    const std::uint16_t f = Flags(x);
    bool applied = true;
    if (f & kLower) {
      self.push_back(PointAt(x, grid_.StyleOf(x, kSideLower)));
      previous.push_back(self.back());
    } else if (f & kUpper) {
      previous.push_back(PointAt(x, grid_.StyleOf(x, kSideUpper)));
    } else {
      applied = false;
    }
    if (!applied && (f & kCentreLine) && !centreBefore) {
      self.push_back(PointAt(x, grid_.StyleOf(x, kSideCentre)));
      previous.push_back(self.back());
      applied = true;
    } else if (!applied && !(f & kCentreLine) && centreBefore && x > 0) {
      self.push_back(PointAt(x, grid_.StyleOf(x - 1, kSideCentre)));
      previous.push_back(self.back());
      applied = true;
    }
    centreBefore = (f & kCentreLine) != 0;
    if (!applied && previousRow.HasVertical(x, 2)) {
      previous.push_back(PointAt(x, above.StyleOf(x, kSideLower)));
      applied = true;
    }
    const bool boundary = previousRow.HasHorizontal(x, 2);
    if (!applied && boundary && !boundaryBefore) {
      previous.push_back(PointAt(x, above.StyleOf(x, kSideBoundary)));
    } else if (!applied && !boundary && boundaryBefore && x > 0) {
      previous.push_back(PointAt(x, above.StyleOf(x - 1, kSideBoundary)));
    }
    boundaryBefore = boundary;
  }
}

bool CKeisenRowBuffer::SetVerticalsStopped(const std::vector<KeisenStyledPoint>& list, int sides, int stop,
                                           CKeisenRowBuffer* other) {
  // Points are applied by their column alone; their line is that of the row they were collected
  // from.
  for (const KeisenStyledPoint& p : list) {
    const std::int32_t x = PositionOf(p.at);
    if (x < 0 || x >= Count()) return Fail(CKeisenStretch::kFailed);
    int here = sides;
    // A centre line touching x from either side ends the stretch in this row. Stop 1, coming from
    // above, gives up the lower half; any other non-zero stop gives up the upper half. With both
    // sides asked for and stop 1, just the upper half is drawn.
    if (stop != 0 && (HasHorizontal(x - 1, 1) || HasHorizontal(x, 1))) {
      here &= stop == 1 ? ~kLowerHalf : ~kUpperHalf;
    }
    const KeisenStyle look = LookOf(p);
    const std::uint16_t room = RoomAt(x);
    if (here & kUpperHalf) {
      // An upper half reaches the boundary line of the row above, so the corners there on both
      // sides of x are cleared. This changes other in memory only; the caller has to store it
      // afterwards.
      if (other) {
        static_cast<void>(other->grid_.ClearCorners(x, CKeisenGrid::kBoundary, 0xC));  // always 1
        static_cast<void>(other->grid_.ClearCorners(x - 1, CKeisenGrid::kBoundary, 0x3));  // always 1
      }
      grid_.SetVerticalAt(x, kUpperHalf, look, room);
    }
    if (here & kLowerHalf) {
      grid_.SetVerticalAt(x, kLowerHalf, look, room);
      static_cast<void>(grid_.ClearCorners(x, CKeisenGrid::kCentre, 0xC));  // always 1
      static_cast<void>(grid_.ClearCorners(x - 1, CKeisenGrid::kCentre, 0x3));  // always 1
    }
    // When the stop takes away the one half asked for, the position still gets its room mark.
    if (here == 0) grid_.SetLineBit(x, room);
  }
  return true;
}

bool CKeisenRowBuffer::SetVerticals(const std::vector<KeisenStyledPoint>& list, int sides, CKeisenRowBuffer* other) {
  return SetVerticalsStopped(list, sides, 0, other);
}

std::int32_t CKeisenRowBuffer::FindFlag(std::int32_t x, int step, std::uint16_t mask) const {
  // A step of 0 would never leave the loop below. Position 0 ends the search and is not reported
  // as a hit, even when its bit is set.
  if (x < 0 || x >= Count() || step == 0) return -1;
  while (x > 0 && x < Count() && (Flags(x) & mask) == 0) x += step;
  return x <= 0 || x >= Count() ? -1 : x;
}

// ---- the scanner ---------------------------------------------------------------------------

bool CKeisenRowScanner::FindVertical(const KeisenLocation& from, int step, KeisenLocation& out) {
  CKeisenRowBuffer row(text_);
  if (row.SetLine(from.line) != from.line || !row.Load()) return false;
  const std::int32_t x = PositionOf(from);
  std::int32_t hit = -1;
  if (from.lineHalf == 0) {
    hit = row.FindFlag(x, step, kUpper | kLower);
  } else {
    // On the boundary between two lines, a vertical may belong to this row's lower half or to the
    // next row's upper half, so both are searched.
    CKeisenRowBuffer next(text_);
    static_cast<void>(next.SetLine(from.line + 1));  // the next line may be missing
    if (!next.Load()) return false;
    const std::int32_t here = row.FindFlag(x, step, kLower);
    const std::int32_t below = next.FindFlag(x, step, kUpper);
    if (here >= 0 && below >= 0) {
      // The hit nearest to the start wins: from 10 with step 1, hits at 14 and 18 give 14. If one
      // search found nothing, its -1 loses to the other in the max below.
      hit = step < 0 ? std::max(here, below) : std::min(here, below);
    } else {
      hit = std::max(here, below);
    }
  }
  if (hit < 0) return false;
  // Only the line and column fields are written; out keeps its part and page.
  out.line = from.line;
  out.lineHalf = from.lineHalf;
  out.column = (hit - 1) / 2;
  out.columnHalf = (hit - 1) % 2;
  return true;
}

bool CKeisenRowScanner::FindExtent(KeisenLocation& start, KeisenLocation& end) {
  if (start.line < 0 || start.line != end.line || start.lineHalf != end.lineHalf) return false;
  if (text_.Cells().SetLine(start.line) != start.line) return false;
  const KeisenLocation oldStart = start;
  const KeisenLocation oldEnd = end;
  const std::int32_t columns = text_.Cells().LineColumns(start.line);
  const std::int32_t lastColumn = std::max(columns - 1, 0);
  KeisenLocation probe = start;
  probe.column = 0;
  probe.columnHalf = 0;
  KeisenLocation hit;
  // The search runs inward from the line's edge, so it finds the outermost vertical and not the
  // one nearest to the caret. Without a vertical left of the old start, the extent begins at
  // column 0; the right end is found in the same way. The caller's column halves are kept.
  start.column = FindVertical(probe, 1, hit) && IsBeforeColumn(hit, oldStart) ? hit.column : 0;
  probe.column = lastColumn;
  end.column = FindVertical(probe, -1, hit) && IsBeforeColumn(oldEnd, hit) ? hit.column : lastColumn;
  for (KeisenLocation* at : {&start, &end}) {
    // Half 1 of the last column is the position after the row's last: with 40 columns, column 39
    // half 1 is 80. Going back one column gives 78.
    if (at->column >= lastColumn && at->columnHalf == 1) at->column = std::max(at->column - 1, 0);
  }
  return true;
}

// ---- the worker ----------------------------------------------------------------------------

CKeisenStretch::~CKeisenStretch() = default;

int CKeisenStretch::Bind(KeisenOperationTextSource* source) {
  source_ = source;
  return 1;
}

int CKeisenStretch::Open(const KeisenLocation& at) {
  if (!source_) return Fail(kFailed);
  const KeisenAreaFacts area = source_->AreaOf(at.part, at.line);
  if (area.kind == KeisenAreaFacts::kFrameText) {
    if (!area.framesKnown) return Fail(kFailed);
    if (area.linkedFrame) return Fail(kNotInThisArea);
  }
  if (area.kind == KeisenAreaFacts::kPageDecoration) return Fail(kNotInThisArea);
  // The text opened by the previous operation is let go before the next one is opened.
  text_.reset();
  try {
    text_ = source_->OpenText(at.part, at.page);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  return text_ ? 1 : Fail(kFailed);
}

bool CKeisenStretch::CheckLineRange(std::int32_t first, std::int32_t last) {
  // Stretching past the text's end fails without a message.
  if (last > text_->LastTextLine()) return Fail(kNoMessage) != 0;
  for (std::int32_t line = first; line <= last; ++line) {
    if (text_->IsLineDetached(line)) return Fail(kLinesDiffer) != 0;
  }
  for (std::int32_t line = first; line <= last && text_->HasLineRecord(line); ++line) {
    if (text_->IsSpecialLine(line)) return Fail(kLinesDiffer) != 0;
    if (last > first && line != last && !text_->HasSameLengthAsNext(line)) return Fail(kLinesDiffer) != 0;
  }
  return true;
}

bool CKeisenStretch::PrepareLines(std::int32_t first, std::int32_t last) {
  const std::int32_t end = text_->LastTextLine();
  if (!text_->MakeLinesExist(last + 1)) return Fail(kFailed) != 0;
  for (std::int32_t line = last + 1; line >= first; --line) {
    if (line > end) continue;
    if (!text_->BreakParagraphAt(line)) return Fail(kFailed) != 0;
  }
  if (!text_->ReformatLines(std::min(first, std::max(end, 0)), last + 1)) return Fail(kFailed) != 0;
  return true;
}

int CKeisenStretch::Reformat(std::int32_t first, std::int32_t last, std::int32_t top) {
  // The rows' cells were fitted here: the composer keeps their text in place while it lays them out.
  text_->SetComposeFlag(1);
  // The flag is raised for this pass only and taken back before the result is looked at, so a
  // failed pass does not leave it set. The second pass, from top, runs without it.
  const int composed = text_->ReformatLines(first, last);
  text_->ResetComposeMark();
  text_->SetComposeFlag(0);
  if (!composed || !text_->ReformatLines(top, last)) return Fail(kFailed);
  text_->RedrawLines(top, last - top + 1);
  return 1;
}

int CKeisenStretch::WriteRow(CKeisenRowBuffer& row) {
  // The cells are computed from the row's lines, so refitting follows all drawing in the row; a
  // refit that fails leaves the row unstored.
  if (!row.RefitCells() || !row.Store()) return FailFrom(row);
  return 1;
}

int CKeisenStretch::StretchLeft(const KeisenLocation& caret) { return Horizontal(caret, true); }

int CKeisenStretch::StretchRight(const KeisenLocation& caret) { return Horizontal(caret, false); }

int CKeisenStretch::Horizontal(const KeisenLocation& caret, bool left) {
  errorCode_ = 0;
  const std::int32_t line = caret.line;
  if (!Open(caret) || !CheckLineRange(line, line) || !PrepareLines(line, line)) return 0;
  const KeisenDrawDefaults defaults;
  KeisenLocation at = caret;
  at.columnHalf = defaults.ColumnPosition();
  at.lineHalf = defaults.LinePosition();
  KeisenLocation start = at;
  KeisenLocation end = at;
  CKeisenRowScanner scanner(*text_);
  if (!scanner.FindExtent(start, end)) return Fail(kNoMessage);
  // FindExtent returned the whole reach on both sides; the caret cuts off the half not wanted.
  // With a reach from 10 to 30 and the caret at 20, left draws 10 to 20 and right 20 to 30.
  if (left && IsBeforeColumn(at, end)) end = at;
  if (!left) start = at;

  CKeisenRowBuffer above(*text_);
  CKeisenRowBuffer below(*text_);
  CKeisenRowBuffer row(*text_);
  // The neighbours only tell DrawHorizontal which crossings to trim and are not written. Above the
  // first line and below the last they load as blank rows.
  if (above.SetLine(line - 1) != line - 1 && !above.BeforeFirstLine()) return Fail(kFailed);
  if (!above.Load()) return FailFrom(above);
  if (below.SetLine(line + 1) != line + 1 && !below.LineMissing()) return Fail(kFailed);
  if (!below.Load()) return FailFrom(below);
  if (row.SetLine(line) != line) return Fail(kFailed);
  if (!row.Load()) return FailFrom(row);
  const KeisenStyle look{static_cast<std::uint16_t>(defaults.LineStyle()),
                         static_cast<std::uint32_t>(defaults.LineColour()), 0};
  if (!row.DrawHorizontal(start, end, look, &above, &below)) return FailFrom(row);
  if (!WriteRow(row)) return 0;
  return Reformat(line, line, line);
}

int CKeisenStretch::StretchDown(const KeisenLocation& caret) {
  errorCode_ = 0;
  // The point lists grow with the row, so running out of memory is turned into an error code here.
  try {
    return Down(caret);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
}

int CKeisenStretch::Down(const KeisenLocation& caret) {
  const std::int32_t line = caret.line;
  // The line below must already be in the text: on the last line CheckLineRange refuses, so
  // stretching down adds no ruled line past the end.
  if (!Open(caret) || !CheckLineRange(line, line + 1) || !PrepareLines(line, line + 1)) return 0;
  CKeisenRowBuffer next(*text_);
  CKeisenRowBuffer row(*text_);
  if (next.SetLine(line + 1) != line + 1 && !next.LineMissing()) return Fail(kFailed);
  if (!next.Load()) return FailFrom(next);
  if (row.SetLine(line) != line) return Fail(kFailed);
  if (!row.Load()) return FailFrom(row);
  std::vector<KeisenStyledPoint> self;
  std::vector<KeisenStyledPoint> below;
  // Both lists are made from the untouched rows. Collecting after a write would take the new
  // halves for lines that were there before.
  row.CollectDownward(self, below, next);
  if (!next.SetVerticalsStopped(below, kBothHalves, 1, nullptr) || !WriteRow(next)) return FailFrom(next);
  // The caret's row gets just the missing lower halves, with no stop: its own centre line is where
  // some of them begin.
  if (!row.SetVerticals(self, kLowerHalf, nullptr) || !WriteRow(row)) return FailFrom(row);
  return Reformat(line, line + 1, line);
}

int CKeisenStretch::StretchUp(const KeisenLocation& caret) {
  errorCode_ = 0;
  try {
    return Up(caret);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
}

int CKeisenStretch::Up(const KeisenLocation& caret) {
  const std::int32_t line = caret.line;
  if (!Open(caret)) return 0;
  // On the first line there is nothing above to carry the lines into.
  if (line - 1 < 0) return 1;
  // The row two lines up only gives its corners; a refusal there stops nothing.
  bool useTwo = line - 2 >= 0 && CheckLineRange(line - 2, line);
  if (!CheckLineRange(line - 1, line) || !PrepareLines(line - 1, line)) return 0;
  CKeisenRowBuffer two(*text_);
  CKeisenRowBuffer previous(*text_);
  CKeisenRowBuffer row(*text_);
  if (useTwo) {
    if (two.SetLine(line - 2) != line - 2) return Fail(kFailed);
    if (!two.Load()) return FailFrom(two);
    // Without a stored ruled row on that line there are no corners to clear, so nothing is written
    // back to it.
    useTwo = text_->IsKeisenLine(line - 2);
  }
  if (previous.SetLine(line - 1) != line - 1) return Fail(kFailed);
  if (!previous.Load()) return FailFrom(previous);
  if (row.SetLine(line) != line) return Fail(kFailed);
  if (!row.Load()) return FailFrom(row);
  std::vector<KeisenStyledPoint> self;
  std::vector<KeisenStyledPoint> above;
  row.CollectUpward(self, above, previous);
  // The order matters: this call clears corners in previous, and the next one clears corners in
  // two. Each row is therefore stored only after the row below it has been drawn.
  if (!row.SetVerticals(self, kUpperHalf, &previous) || !WriteRow(row)) return FailFrom(row);
  // In the text's first line only the lower half is drawn, so a stretched line ends at mid-height
  // and not at the top edge.
  const int sides = line - 1 > 0 ? kBothHalves : kLowerHalf;
  if (!previous.SetVerticalsStopped(above, sides, 2, useTwo ? &two : nullptr) || !WriteRow(previous)) {
    return FailFrom(previous);
  }
  if (useTwo) {
    if (two.SetLine(line - 2) != line - 2) return Fail(kFailed);
    // Only corners changed in this row, so its cells need no refitting.
    if (!two.Store()) return FailFrom(two);
  }
  return Reformat(line - 1, line, line >= 2 ? line - 2 : line - 1);
}

}  // namespace mavo::ovmavo
