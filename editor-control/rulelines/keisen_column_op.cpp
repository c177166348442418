/*
 * Shifts vertical ruled lines sideways, either through a run of ruled lines that share one row
 * width or along a single vertical segment, and adjusts cell tags and free pieces to match.
 * Positions are grid steps, two to a column and two to a text line. Execute and DragColumn both
 * end in Move, which takes its limits from BlockSearch or SegmentSearch, shifts the pieces,
 * rewrites the rows from the bottom up in Walk or SegmentWalk, and then calls Finish.
 * GetColumnRange and QueryColumnExtent run the same searches without changing a row. grow_, block_
 * and option_ select the path, so they must be set before the step that reads them.
 */
#include "editor-control/rulelines/keisen_column_op.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

// Turns a grid point into a text position; whatever is not a line or column field comes from like.
// The column is counted from x - 1, so x = 5 gives column 2 half 0 and x = 4 gives column 1 half
// 1. x = 0 is clamped and lands on the same position as x = 1.
KeisenLocation LocationOf(const CKeisenPoint& p, const KeisenLocation& like) {
  KeisenLocation at = like;
  at.line = p.y / 2;
  at.lineHalf = p.y % 2;
  at.column = std::max(p.x - 1, 0) / 2;
  at.columnHalf = std::max(p.x - 1, 0) % 2;
  return at;
}

// The xor keeps the low bit when one value is odd and the other even. This also works for negative
// limits, where % could give -1.
bool OtherParity(std::int32_t a, std::int32_t b) { return ((a ^ b) & 1) != 0; }

std::uint16_t HorizontalSide(int half) { return half == 1 ? CKeisenGrid::kSide2 : CKeisenGrid::kSide3; }

// The working row's cell between the line at x and its copy shift further.
bool NewCellOf(const CKeisenGrid& work, std::int32_t x, std::int32_t shift, KeisenCell& out) {
  CKeisenCellArray cells;
  work.ComputeCells(cells);
  for (std::int32_t i = 0; i < cells.Count(); ++i) {
    // The cell must begin right of x but may end exactly on the copy: with x = 5 and shift = 4, a
    // cell from 6 to 9 fits. The first match wins, and out is untouched when none fits.
    if (cells[i].first > x && cells[i].end <= x + shift) {
      out = cells[i];
      return true;
    }
  }
  return false;
}

}  // namespace

int CKeisenColumnOp::Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  CKeisenOperation::Attach(source, engine);
  // A selection would stand on lines that move.
  if (source) source->CancelRanges();
  // Without a modify engine grow_ keeps its earlier value; for a pointer drag Move sets it from
  // the direction.
  if (modifyEngine_) grow_ = modifyEngine_->ExecutionMode() == CKeisenEngine::kModeModify ? 1 : 0;
  return 1;
}

// Needs the flag at index 2 on either the start or the end, and a vertical at s.x in the stored
// row. A line whose row cannot be loaded or read counts as no copy.
bool CKeisenColumnOp::OptionAt(const CKeisenPoint& s) {
  if (!modifyEngine_ || (!modifyEngine_->StartFlags()[2] && !modifyEngine_->EndFlags()[2])) return false;
  CKeisenGrid row;
  if (!row.LoadLine(text_->Cells(), s.y / 2) || row.ReadRow() != 1) return false;
  return row.HasVertical(s.x, 3);
}

bool CKeisenColumnOp::RowsAcross() const { return modifyEngine_ && modifyEngine_->ColumnOperation() == 1; }

int CKeisenColumnOp::Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  if (!Attach(source, engine) || !modifyEngine_) return Fail(kGeneralFailure);
  const std::vector<KeisenLocation> range = modifyEngine_->GetCellRange();
  if (range.size() < 2) return Fail(kGeneralFailure);
  if (!BindToEngineStart()) return 0;
  std::int32_t top = -1;
  std::int32_t bottom = -1;
  if (RowsAcross()) {
    top = 2 * std::min(range[0].line, range[1].line);
    bottom = 2 * std::max(range[0].line, range[1].line) + 1;
  }
  return Move(CKeisenPoint::Of(range[0]), CKeisenPoint::Of(range[1]), top, bottom);
}

int CKeisenColumnOp::GetColumnRange(KeisenOperationTextSource* source, CKeisenModifyEngine& engine,
                                    const KeisenLocation& start, KeisenLocation& first, KeisenLocation& second) {
  Attach(source, &engine);
  if (!BindToArea(start.part, start.page)) return 0;
  const CKeisenPoint s = CKeisenPoint::Of(start);
  std::int32_t top = -1;
  std::int32_t bottom = -1;
  // first and second are inputs here and are overwritten further down, so their lines must be read
  // before that.
  if (RowsAcross()) {
    top = 2 * std::min(first.line, second.line);
    bottom = 2 * std::max(first.line, second.line) + 1;
  }
  Range r;
  if (!BlockSearch(s, top, bottom, r)) return 0;
  int answer = 1;
  if (grow_ && r.right < r.left) {
    // No room to widen: an empty range, which the engine's end then refuses.
    r.left = r.right = s.x;
    error_ = 0;
    answer = 0;
  }
  // A narrowing with no room collapses to the start column instead of ending left of it, and is
  // still answered with 1.
  if (!grow_ && r.right < s.x) r.right = s.x;
  first = LocationOf(CKeisenPoint(r.left, r.top - r.top % 2), start);
  second = LocationOf(CKeisenPoint(r.right, r.bottom - r.bottom % 2), start);
  return answer;
}

// ---- the range --------------------------------------------------------------------------------

bool CKeisenColumnOp::MeasureLine(std::int32_t line, std::int32_t x, std::int32_t& width, Rooms& rooms) {
  KeisenFitText& lines = text_->Cells();
  if (!text_->IsKeisenLine(line) || lines.CellCount(line) <= 0) return false;
  CKeisenGrid row;
  if (!row.LoadLine(lines, line) || row.ReadRow() != 1) return false;
  const std::int32_t w = row.Count();
  // The first line measured sets the width, and a later line of another width ends the block. Each
  // false return comes before rooms is touched, so a rejected line does not tighten the limits.
  if (width < 0) width = w;
  if (w != width) return false;
  CKeisenCellArray cells;
  row.ComputeCells(cells);
  const KeisenCell& last = cells[cells.Count() - 1];
  // The room the row's end leaves for the columns pushed right.
  std::int32_t text = 0;
  // Only a last cell that reaches the row's end can give up space; otherwise the text room is 0
  // and nothing may be pushed right.
  if (last.end == w) {
    const std::int32_t cell = lines.CellCount(line) - 1;
    const bool empty = lines.CellStart(line, cell) >= lines.CellEnd(line, cell);
    // An empty cell may give up two steps more than one with content. With w = 20 and a last cell
    // starting at 11, the room is 7 with content and 9 when empty.
    text = w - last.first - 2 + (empty ? 2 : 0);
    std::int32_t i = w - 1;
    while (i >= 0 && !row.HasHorizontal(i, 3) && !row.HasVertical(i + 1, 3)) --i;
    // The ruled lines bound the room as well, i being the last step that carries one. With w = 20
    // and i = 11 the room is at most 20 - 11 - 2 - 1 = 6, the extra 1 being taken because i + 1 is
    // even.
    text = std::min(text, w - i - 2 - ((i + 1) % 2 == 0 ? 1 : 0));
  }
  std::int32_t f = x - 1;
  while (f >= 0 && !row.HasVertical(f, 3)) --f;
  // f is the nearest vertical on the left, or -1 at the row's start. When narrowing a line that
  // stands at x, two steps are held back so that a column remains: x = 9 and f = 3 give 4, not 6.
  std::int32_t left = x - f;
  if (!grow_ && row.HasVertical(x, 3)) left -= 2;
  std::int32_t g = x + 1;
  while (g < w && !row.HasVertical(g, 3)) ++g;
  // Taking the minimum over the lines lets the tightest row decide for the whole block, since all
  // its rows move by the same shift.
  rooms.text = std::min(rooms.text, text);
  rooms.left = std::min(rooms.left, left);
  rooms.right = std::min(rooms.right, g - x);
  return true;
}

bool CKeisenColumnOp::BlockSearch(const CKeisenPoint& s, std::int32_t top, std::int32_t bottom, Range& out) {
  const std::int32_t line = s.y / 2;
  if (!text_ || !text_->IsKeisenLine(line)) return Fail(kNotOnRuledLine) != 0;
  const bool preset = top >= 0;
  const std::int32_t firstLine = preset ? top / 2 : 0;
  const std::int32_t lastLine = preset ? bottom / 2 : text_->LastTextLine();
  const auto spent = [](const Rooms& r) { return r.text == 0 && r.left == 0 && r.right == 0; };
  Rooms rooms;
  std::int32_t width = -1;
  std::int32_t up = line;
  // The search goes up from the start's line first and then down from the line after it, so a line
  // of another width or without ruled lines separates two blocks.
  while (up >= firstLine && MeasureLine(up, s.x, width, rooms)) {
    --up;
    if (spent(rooms)) break;
  }
  if (width < 0) return Fail(kNotOnRuledLine) != 0;
  std::int32_t down = line + 1;
  while (!spent(rooms) && down <= lastLine && MeasureLine(down, s.x, width, rooms)) ++down;
  out.width = width;
  out.top = preset ? top : std::max(2 * up + 2, 0);
  out.bottom = preset ? bottom : 2 * down - 1;
  // Rows whose cells run on into the frame's unplaced text are left alone.
  if (!preset && AmongUnplacedCells(out.bottom / 2)) out.bottom = std::max(out.bottom - 2, out.top);
  if (!engine_) {
    out.left = s.x - rooms.left;
    out.right = s.x + rooms.text;
  } else if (grow_) {
    // Move adds 2 to an engine's distance, so the limits here are 2 short: a text room of 6 allows
    // right = s.x + 4 and a shift of 6. A room below 2 puts right left of left, which callers read
    // as no room to widen.
    out.left = s.x - rooms.text + 2;
    out.right = s.x + rooms.text - 2;
  } else {
    out.left = s.x - rooms.left;
    // Also 2 short for the same reason: x = 5 with the next vertical at 11 gives right = 9, and
    // the shift of 6 then just closes the column.
    out.right = s.x + rooms.right - 2;
  }
  KeepLimitsInRow(s, out);
  return true;
}

void CKeisenColumnOp::KeepLimitsInRow(const CKeisenPoint& s, Range& out) {
  // Limits are rounded inward so a line stays on its own half of a column. For s.x = 7, a left of
  // 2 becomes 3 and a right of 12 becomes 11.
  if (OtherParity(out.left, s.x)) ++out.left;
  if (OtherParity(out.right, s.x)) --out.right;
  const bool odd = s.x % 2 != 0;
  out.left = std::max(out.left, odd ? 1 : 2);
  out.right = std::min(out.right, odd ? out.width - 1 : out.width - 2);
}

bool CKeisenColumnOp::SegmentSearch(const CKeisenPoint& s, Range& out) {
  KeisenFitText& lines = text_->Cells();
  if (!text_->IsKeisenLine(s.y / 2)) return Fail(kNotOnRuledLine) != 0;
  const auto halfOf = [](std::int32_t y) { return y % 2 != 0 ? 2 : 1; };
  // The grid rows of one line at a time, as stored.
  CKeisenGrid row;
  std::int32_t rowLine = -1;
  const auto load = [&](std::int32_t y) {
    const std::int32_t line = y / 2;
    if (y < 0 || !text_->IsKeisenLine(line) || lines.CellCount(line) <= 0) return false;
    if (rowLine != line) {
      // The cached line is forgotten before loading, so a failed load cannot later pass for a
      // valid row.
      rowLine = -1;
      if (!row.LoadLine(lines, line) || row.ReadRow() != 1) return false;
      rowLine = line;
    }
    return true;
  };
  std::int32_t y0 = s.y;
  if (!load(y0)) return Fail(kNotOnRuledLine) != 0;
  // The point may lie on the half without a vertical; the other half of the same text line is then
  // tried, so row stays valid for the width taken next.
  if (!row.HasVertical(s.x, halfOf(y0))) y0 = y0 % 2 != 0 ? y0 - 1 : y0 + 1;
  const std::int32_t w = row.Count();
  out.width = w;
  std::int32_t left = kHigh;
  std::int32_t right = kHigh;
  bool widthChanged = false;
  // A row of the segment: the vertical half stands at s.x; the rooms end at
  // the next vertical or where the horizontal lines beside it change.
  const auto carries = [&](std::int32_t y) {
    if (!load(y)) return false;
    if (row.Count() != w) {
      widthChanged = true;
      return false;
    }
    const int h = halfOf(y);
    if (!row.HasVertical(s.x, h)) return false;
    std::int32_t n = s.x - 1;
    // The room to the left ends where a horizontal begins or stops as well as at a vertical. With
    // s.x = 9 and a vertical at 3 the room is 6, but a horizontal that changes at 5 cuts it to 4.
    const bool before = row.HasHorizontal(s.x - 1, h);
    while (n >= 0 && !row.HasVertical(n, h) && row.HasHorizontal(n, h) == before) --n;
    left = std::min(left, s.x - n);
    n = s.x + 1;
    const bool after = row.HasHorizontal(s.x, h);
    while (n < w && !row.HasVertical(n, h) && row.HasHorizontal(n, h) == after) ++n;
    right = std::min(right, n - s.x);
    return true;
  };
  // The horizontal lines the segment ends on bound it too: going up, with
  // the verticals beside it in that row.
  const auto endRow = [&](std::int32_t y, bool up) {
    if (widthChanged || !load(y) || row.Count() != w) return;
    const int h = halfOf(y);
    // The segment's end may only slide along the horizontal it rests on, so the length of that run
    // on either side is the limit. With no horizontal on one side, the room there is 0.
    std::int32_t a = s.x;
    while (a - 1 >= 0 && row.HasHorizontal(a - 1, h)) --a;
    std::int32_t e = s.x;
    while (e < w && row.HasHorizontal(e, h)) ++e;
    left = std::min(left, s.x - a);
    right = std::min(right, e - s.x);
    if (!up) return;
    std::int32_t f = s.x - 1;
    while (f >= 0 && !row.HasVertical(f, h)) --f;
    if (f >= 0) left = std::min(left, s.x - f);
    std::int32_t g = s.x + 1;
    while (g < w && !row.HasVertical(g, h)) ++g;
    if (g < w) right = std::min(right, g - s.x);
  };
  std::int32_t top = -1;
  std::int32_t y = y0;
  for (; y >= 0 && carries(y); --y) top = y;
  // y is now the row above the segment. A grid row's horizontals lie on its lower edge, so the
  // line closing the top is read from that row, while the one closing the bottom is read from the
  // bottom row itself.
  if (y >= 0 && top >= 0) endRow(y, true);
  // Reset so that a width change met on the way up does not suppress the check at the bottom end.
  widthChanged = false;
  std::int32_t bottom = top >= 0 ? y0 : -1;
  for (y = y0 + 1; carries(y); ++y) bottom = y;
  if (bottom >= 0 && !widthChanged) endRow(bottom, false);
  if (top < 0) {
    // No row carries a line there: nothing may move.
    top = bottom = s.y;
  }
  out.top = top;
  out.bottom = bottom;
  // A room no row bounded counts as none.
  out.left = s.x - (left == kHigh ? 0 : left);
  out.right = s.x + (right == kHigh ? 0 : right);
  KeepLimitsInRow(s, out);
  return true;
}

// ---- the move ---------------------------------------------------------------------------------

int CKeisenColumnOp::Move(const CKeisenPoint& s, const CKeisenPoint& end, std::int32_t top, std::int32_t bottom) {
  CKeisenPoint e = end;
  if (!engine_) {
    // A drag ends on the start's half of a column; one that stays moves nothing.
    if (OtherParity(e.x, s.x)) ++e.x;
    if (e.x == s.x) return Fail(0);
    grow_ = s.x < e.x ? 1 : 0;
  }
  Range r;
  if (!(block_ ? BlockSearch(s, top, bottom, r) : SegmentSearch(s, r))) return 0;
  // After ordering, tl.x is the left edge of the stretch opened or closed, whichever way the line
  // goes. Widening moves lines away from tl.x; narrowing brings those at tl.x + shift back to it.
  CKeisenPoint tl = s;
  CKeisenPoint br = e;
  CKeisenPoint::Normalise(tl, br);
  tl.y = r.top;
  br.y = r.bottom;
  tl.x = std::max(r.left, tl.x);
  br.x = std::min(r.right, br.x);
  if (engine_) {
    if (grow_ && r.right < r.left) return Fail(kPastLimit);
    // A narrowing past its limit changes nothing and is no failure.
    if (!grow_ && r.right < tl.x) return 1;
  } else {
    // Cancels the 2 added to the shift below, since a pointer drag names the line's exact target:
    // 5 to 9 is a shift of 4. An engine's range includes its last column, so 5 to 9 there is a
    // shift of 6.
    br.x -= 2;
  }
  const std::int32_t shift = br.x - tl.x + 2;
  // No room left for the drag.
  if (shift <= 0) return Fail(0);
  // Decided only for an engine; DragColumn has already set option_ for a pointer drag. An engine's
  // narrowing does not leave a copy.
  if (engine_) option_ = grow_ && OptionAt(s);
  if (!CheckLines(tl.y / 2, br.y / 2) || !Prepare(tl, br)) return 0;
  const std::int32_t last = text_->LastTextLine();
  if (br.y / 2 > last) br.y = 2 * last + 1;
  int walked = 0;
  try {
    // The pieces go first, and if that fails no row is rewritten.
    walked = MovePieces(tl, br, shift) && (block_ ? Walk(tl, br, shift) : SegmentWalk(tl, br, shift));
  } catch (const std::bad_alloc&) {
    error_ = kNoMemory;
  }
  // The layout follows the rows already changed whether the walk went through or not.
  const std::int32_t first = (block_ ? tl.y : std::max(tl.y - 1, 0)) / 2;
  const int finished = Finish(first, br.y / 2);
  return walked && finished ? 1 : 0;
}

// The rounded corners where the moved line met a horizontal go with it.
void CKeisenColumnOp::MoveCorners(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x,
                                  std::int32_t shift, const CKeisenGrid* below) {
  // Mask 3 is read on the step left of the line and mask 12 on the step right of it. kept supplies
  // the bits because work has already been shifted. Where the line had no corner on a side, the
  // target's bits are cleared so that none are left from what stood there.
  const int ends = kept.GetCornerBits(x - 1, half, below, false) & 3;
  if (ends != 0) {
    static_cast<void>(work.SetCornerBits(x + shift - 1, half, ends, below));  // always 1
    static_cast<void>(work.ClearCorners(x - 1, half, ends));                   // always 1
  } else {
    static_cast<void>(work.ClearCorners(x + shift - 1, half, 3));  // always 1
  }
  const int starts = kept.GetCornerBits(x, half, below, false) & 12;
  if (starts != 0) {
    static_cast<void>(work.SetCornerBits(x + shift, half, starts, below));  // always 1
    static_cast<void>(work.ClearCorners(x, half, starts));                   // always 1
  } else {
    static_cast<void>(work.ClearCorners(x + shift, half, 12));  // always 1
  }
}

void CKeisenColumnOp::MoveRow(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x,
                              std::int32_t shift, bool verticalBelow, const CKeisenGrid* below) {
  const std::int32_t w = work.Count();
  if (grow_ && option_) {
    // The order matters: the lines right of x move first, then x is copied into the gap. A copy
    // made first would itself be carried along by the run.
    work.MoveVerticalRun(x + 1, w - 1, x + shift + 1, half, half);
    work.CopyVerticalRun(x, x, x + shift, half);
    std::int32_t d = x - 1;
    // The horizontal to continue is taken from the left of the line, or else from its right. With
    // neither there is nothing to extend, and the row is done.
    if (!kept.HasHorizontal(d, half)) d = kept.HasHorizontal(x, half) ? x : -1;
    if (d < 0) return;
    const std::int32_t t = d + shift;
    work.MoveHorizontalRun(d + 1, w - 1, t + 1, half, half);
    // Fills the shift steps opened after d: d = 4 and shift = 4 copy step 4 into 5 to 8.
    for (std::int32_t p = d + 1; p <= t; ++p) work.CopyLineBits(p, d, HorizontalSide(half));
    return;
  }
  if (grow_) {
    // With x = 5 and shift = 4, the line at 5 goes to 9 and one at 11 goes to 15; BlockSearch has
    // checked that the row's end has room for this.
    work.MoveVerticalRun(x, w - 1, x + shift, half, half);
    work.MoveHorizontalRun(x, w - 1, x + shift, half, half);
    // A horizontal line running into the moved line goes on over the new room.
    if (kept.HasHorizontal(x - 1, half)) {
      for (std::int32_t p = x; p < x + shift; ++p) {
        work.CopyLineBits(p, x - 1, HorizontalSide(half));
        static_cast<void>(work.ClearCorners(p, half, 15));  // always 1
      }
    }
    MoveCorners(work, kept, half, x, shift, below);
    return;
  }
  std::int32_t a = x;
  std::int32_t b = x + shift;
  // A line at x with none arriving from x + shift would be overwritten by the empty step. Moving
  // both ends on by one keeps it: for x = 5 and shift = 4, verticals from 10 go to 6 instead of 9
  // to 5.
  if (kept.HasVertical(a, half) && !kept.HasVertical(b, half)) {
    ++a;
    ++b;
  }
  work.MoveVerticalRun(b, w - 1, a, half, half);
  // The horizontal lies between this grid row and the next, so both are asked for a vertical at x.
  // With none, the step left of x is replaced too: for x = 5 and shift = 4, horizontals from 8 go
  // to 4, otherwise from 9 to 5.
  if (!verticalBelow && !kept.HasVertical(x, half)) {
    work.MoveHorizontalRun(x + shift - 1, w - 1, x - 1, half, half);
  } else {
    work.MoveHorizontalRun(x + shift, w - 1, x, half, half);
  }
}

int CKeisenColumnOp::Walk(const CKeisenPoint& tl, const CKeisenPoint& br, std::int32_t shift) {
  KeisenFitText& lines = text_->Cells();
  const std::int32_t x = tl.x;
  // The grid row under the walk, as the first row below.
  bool verticalBelow = false;
  const std::int32_t belowLine = (br.y + 1) / 2;
  if (text_->IsKeisenLine(belowLine)) {
    CKeisenGrid below;
    if (below.LoadLine(lines, belowLine) && below.ReadRow() == 1) {
      verticalBelow = below.HasVertical(x, (br.y + 1) % 2 != 0 ? 2 : 1);
    }
  }
  // The line below as changed, for the corners its upper verticals allow.
  CKeisenGrid below;
  bool haveBelow = false;
  // Rows are taken bottom up because MoveRow needs two views of the row underneath: verticalBelow
  // as it stood before the move, and below with its lines already moved. A line that is not ruled
  // resets both.
  for (std::int32_t line = br.y / 2; line >= tl.y / 2; --line) {
    if (!text_->IsKeisenLine(line)) {
      verticalBelow = false;
      haveBelow = false;
      continue;
    }
    CKeisenGrid kept;
    CKeisenGrid work;
    if (!LoadRows(line, kept, work)) return 0;
    for (const int half : {2, 1}) {
      const std::int32_t y = 2 * line + (half == 2 ? 1 : 0);
      if (y < tl.y || y > br.y) continue;
      // below is passed for the lower half only; the row under the upper half is in work itself.
      MoveRow(work, kept, half, x, shift, verticalBelow, half == 2 && haveBelow ? &below : nullptr);
      verticalBelow = kept.HasVertical(x, half);
    }
    // The cell tags follow the lines; a copied line makes a cell of its own.
    if (!grow_) {
      // A line standing at x stays: the columns after it go, as in the row.
      const std::int32_t from = kept.HasVertical(x, 3) && !kept.HasVertical(x + shift, 3) ? x + 1 : x;
      static_cast<void>(work.NarrowBlock(lines, from, shift));  // always 1
    } else if (KeisenCell made; option_ && NewCellOf(work, x, shift, made)) {
      static_cast<void>(work.WidenBlockWithSpan(lines, x, shift, made.first, made.end));  // always 1
    } else {
      static_cast<void>(work.WidenBlock(lines, x, shift));  // always 1
    }
    if (!StoreWorked(work)) return 0;
    below.CopyFrom(work);
    haveBelow = true;
  }
  return 1;
}

int CKeisenColumnOp::MovePieces(const CKeisenPoint& tl, const CKeisenPoint& br, std::int32_t shift) {
  CKeisenManager* pieces = text_->Pieces();
  KeisenFitText& lines = text_->Cells();
  CTextStore* store = lines.Store();
  if (!pieces || !store || pieces->GetPieceCount() == 0) return 1;
  // A segment's pieces are those ending on it, from the row above its top on.
  const std::int32_t firstLine = (block_ ? tl.y : std::max(tl.y - 1, 0)) / 2;
  const std::int32_t lastLine = std::min(br.y / 2, text_->LastTextLine());
  // LineStart and LineEnd refer to the line last set, so each is read right after its SetLine.
  if (lines.SetLine(firstLine) != firstLine) return Fail(kGeneralFailure);
  const std::int32_t first = lines.LineStart();
  if (lines.SetLine(lastLine) != lastLine) return Fail(kGeneralFailure);
  // An empty last line would end before it starts; the range is kept at one position or more.
  const std::int32_t last = std::max(lines.LineEnd() - 1, first);
  const std::int32_t column = tl.x > 0 ? (tl.x - 1) / 2 : 0;
  // Same conversion as in LocationOf, except that x = 0 gives half -1 and so stays distinct from x
  // = 1. x = 6 gives column 2 half 1. The shift is halved because it counts grid steps, two to a
  // column.
  const std::int32_t half = tl.x > 0 ? (tl.x - 1) % 2 : -1;
  const int done = grow_ ? pieces->ShiftColumnsRight(store->Number(), first, last, column, half, shift / 2, block_,
                                                     option_)
                         : pieces->ShiftColumnsLeft(store->Number(), first, last, column, half, shift / 2, block_);
  return done ? 1 : Fail(kGeneralFailure);
}

// ---- a segment ---------------------------------------------------------------------------------

void CKeisenColumnOp::MoveSegmentCorners(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x,
                                         std::int32_t shift, const CKeisenGrid* below, int belowHalf) {
  const CKeisenGrid* next = half == 2 ? below : nullptr;
  const std::int32_t n = x + shift;
  const bool belowVertical = below && below->HasVertical(grow_ ? x : n, belowHalf);
  // Where the corners are read and where they go.
  std::int32_t from = grow_ ? x : n;
  const std::int32_t to = grow_ ? n : x;
  // When narrowing with no vertical at n, here or in the row below, there is no line to bring
  // corners from. Those at x are then read and put back in place, and from == to skips the
  // clearing of the source.
  if (!grow_ && !kept.HasVertical(n, half) && !belowVertical) from = x;
  const int l = kept.GetCornerBits(from - 1, half, next, false);
  const int r = kept.GetCornerBits(from, half, next, false);
  // The target is emptied before the source's bits are set, so corners of both places do not mix.
  // l and r come from kept and are not affected by the clearing.
  static_cast<void>(work.ClearCorners(to - 1, half, 3));   // always 1
  static_cast<void>(work.ClearCorners(to, half, 12));      // always 1
  if (!option_ && from != to) {
    static_cast<void>(work.ClearCorners(from - 1, half, l & 3));  // always 1
    static_cast<void>(work.ClearCorners(from, half, r & 12));     // always 1
  }
  if (l & 3) static_cast<void>(work.SetCornerBits(to - 1, half, l & 3, next));   // always 1
  if (r & 12) static_cast<void>(work.SetCornerBits(to, half, r & 12, next));     // always 1
  if (!grow_) return;
  // The horizontal reached the line from the left only. If one already runs on from n, the corner
  // bits go on its start there; otherwise they go on the end of the stretch just left of n.
  if ((l & 3) && !kept.HasHorizontal(x, half)) {
    if (kept.HasHorizontal(n, half)) {
      static_cast<void>(work.SetCornerBits(n, half, 12, next));  // always 1
    } else {
      static_cast<void>(work.SetCornerBits(n - 1, half, 3, next));  // always 1
    }
  }
  // always 1
  if ((r & 12) && !kept.HasHorizontal(x - 1, half)) static_cast<void>(work.SetCornerBits(n, half, 12, next));
  if ((l & 3) == 1 && (r & 12) == 4 && belowVertical) {
    static_cast<void>(work.SetCornerBits(n - 1, half, 2, next));  // always 1
    static_cast<void>(work.SetCornerBits(n, half, 8, next));      // always 1
  }
  if ((l & 3) == 2 && (r & 12) == 8 && kept.HasVertical(n, half)) {
    static_cast<void>(work.SetCornerBits(n - 1, half, 1, next));  // always 1
    static_cast<void>(work.SetCornerBits(n, half, 4, next));      // always 1
  }
  if (option_) {
    // The line stays where it was with its corners; the copy gets its own.
    if (r & 12) {
      static_cast<void>(work.SetCornerBits(x, half, r & 12, next));           // always 1
      // Shifting by 2 mirrors a bit across the vertical: 8 on the right side becomes 2 on the
      // left, and 4 becomes 1. The corner kept at x is thus matched at the other end of the new
      // stretch.
      static_cast<void>(work.SetCornerBits(n - 1, half, (r & 12) >> 2, next));  // always 1
    }
    if (l & 3) {
      static_cast<void>(work.SetCornerBits(x - 1, half, l & 3, next));        // always 1
      static_cast<void>(work.SetCornerBits(x, half, (l & 3) << 2, next));     // always 1
    }
  }
}

void CKeisenColumnOp::MoveSegmentRow(CKeisenGrid& work, const CKeisenGrid& kept, int half, std::int32_t x,
                                     std::int32_t shift, bool end, const CKeisenGrid* below, int belowHalf) {
  const std::int32_t n = x + shift;
  const std::int32_t from = grow_ ? x : n;
  const std::int32_t to = grow_ ? n : x;
  // In the closing row above the segment the vertical half belongs to another line and stays; only
  // horizontals and corners change there.
  if (!end) {
    if (option_) {
      work.CopyVerticalRun(from, from, to, half);
    } else {
      work.MoveVerticalRun(from, from, to, half, half);
    }
  }
  // The horizontal line the moved line met goes on over the room it left.
  std::int32_t source = -1;
  if (grow_) {
    // Widening x = 5 by 4 fills steps 5 to 8 from step 4. Narrowing fills the same steps from step
    // 9. The step on the line's other side serves only when a copy is left behind.
    source = kept.HasHorizontal(x - 1, half) ? x - 1 : option_ && kept.HasHorizontal(x, half) ? x : -1;
  } else {
    source = kept.HasHorizontal(n, half) ? n : option_ && kept.HasHorizontal(n - 1, half) ? n - 1 : -1;
  }
  if (source >= 0) {
    work.CopyHorizontalRun(x, n - 1, source, half);
    for (std::int32_t p = x; p < n; ++p) static_cast<void>(work.ClearCorners(p, half, 15));  // always 1
  } else {
    std::int32_t last = n - 1;
    if (grow_) {
      // A line that started at the moved one now starts where it went.
      std::int32_t v = x;
      while (below && v < below->Count() && !below->HasVertical(v, belowHalf)) ++v;
      // Clearing stops at the first vertical of the row below, read as already changed. With the
      // line moved from 5 to 9 there, v = 9 and steps 5 to 8 are cleared; if a copy stayed at 5, v
      // = 5 and nothing is cleared.
      if (below) last = std::min(last, v - 1);
    }
    if (last >= x) work.ClearHorizontalRun(x, last, half);
  }
  MoveSegmentCorners(work, kept, half, x, shift, below, belowHalf);
}

int CKeisenColumnOp::SegmentWalk(const CKeisenPoint& tl, const CKeisenPoint& br, std::int32_t shift) {
  KeisenFitText& lines = text_->Cells();
  const std::int32_t x = tl.x;
  // One row more than the segment, for the horizontal that closes its top. At tl.y = 0 there is no
  // such row, and end stays false throughout.
  const std::int32_t top = std::max(tl.y - 1, 0);
  // The grid row under the one being changed, as changed.
  CKeisenGrid below;
  bool haveBelow = false;
  int belowHalf = (br.y + 1) % 2 != 0 ? 2 : 1;
  if (text_->IsKeisenLine((br.y + 1) / 2) && below.LoadLine(lines, (br.y + 1) / 2) && below.ReadRow() == 1) {
    haveBelow = true;
  }
  for (std::int32_t line = br.y / 2; line >= top / 2; --line) {
    if (!text_->IsKeisenLine(line)) {
      haveBelow = false;
      continue;
    }
    CKeisenGrid kept;
    CKeisenGrid work;
    if (!LoadRows(line, kept, work)) return 0;
    bool shiftText = false;
    // The lower half must come first: the upper half is then worked with work itself as its row
    // below, which has to be changed already.
    for (const int half : {2, 1}) {
      const std::int32_t y = 2 * line + (half == 2 ? 1 : 0);
      if (y < top || y > br.y) continue;
      const bool end = tl.y > 0 && y == tl.y - 1;
      if (half == 2) {
        MoveSegmentRow(work, kept, half, x, shift, end, haveBelow ? &below : nullptr, belowHalf);
      } else {
        MoveSegmentRow(work, kept, half, x, shift, end, &work, 2);
      }
      // The top end's lower row only closes the segment: the line's cells stay.
      if (!(end && half == 2)) shiftText = true;
    }
    if (shiftText) {
      KeisenCell made;
      const bool span = option_ && NewCellOf(work, x, shift, made);
      if (grow_) {
        // Each answers 1.
        static_cast<void>(span ? work.WidenSegmentWithSpan(lines, x, shift, made.first, made.end)
                               : work.WidenSegment(lines, x, shift, option_));
      } else {
        // Each answers 1.
        static_cast<void>(span ? work.NarrowSegmentWithSpan(lines, x + shift, -shift, made.first, made.end)
                               : work.NarrowSegment(lines, x + shift, -shift, option_));
      }
    }
    if (!StoreWorked(work)) return 0;
    below.CopyFrom(work);
    // From here on the row below is the upper half of the line just stored, whichever half the
    // walk started above.
    belowHalf = 1;
    haveBelow = true;
  }
  return 1;
}

// ---- direct entries ---------------------------------------------------------------------------

int CKeisenColumnOp::QueryColumnExtent(KeisenOperationTextSource* source, const KeisenLocation& at,
                                       KeisenLocation& topLeft, KeisenLocation& bottomRight, std::uint32_t part,
                                       std::int32_t page, bool segment) {
  block_ = !segment;
  Attach(source, nullptr);
  if (!BindToArea(part, page)) return 0;
  if (!text_->IsKeisenLine(at.line)) return Fail(kNotOnRuledLine);
  const CKeisenPoint s = CKeisenPoint::Of(at);
  CKeisenGrid row;
  // A line without a row of its own carries no ruled line.
  if (!row.LoadLine(text_->Cells(), at.line) || row.ReadRow() != 1) return Fail(kNotOnRuledLine);
  // Preset so that a return without a movable line still gives both corners a defined position.
  topLeft = bottomRight = at;
  // Only a vertical line can be dragged: off one there is nothing to move.
  if (!row.HasVertical(s.x, 3)) return 1;
  Range r;
  if (!(block_ ? BlockSearch(s, -1, -1, r) : SegmentSearch(s, r))) return 0;
  topLeft = LocationOf(CKeisenPoint(r.left, r.top), at);
  bottomRight = LocationOf(CKeisenPoint(r.right, r.bottom), at);
  return 1;
}

int CKeisenColumnOp::DragColumn(KeisenOperationTextSource* source, const KeisenLocation& from,
                                const KeisenLocation& to, std::uint32_t part, std::int32_t page, bool option,
                                bool segment) {
  block_ = !segment;
  Attach(source, nullptr);
  if (!BindToArea(part, page)) return 0;
  // Set before Move, which leaves option_ alone when there is no engine.
  option_ = option;
  return Move(CKeisenPoint::Of(from), CKeisenPoint::Of(to), -1, -1);
}

// Two separate loads of one line: moving runs overwrites steps in work that later decisions still
// need, so those are read from kept.
int CKeisenColumnOp::LoadRows(std::int32_t line, CKeisenGrid& kept, CKeisenGrid& work) {
  KeisenFitText& lines = text_->Cells();
  if (!kept.LoadLine(lines, line)) return Failed(kept);
  if (!work.LoadLine(lines, line)) return Failed(work);
  return kept.ReadRow() == 1 && work.ReadRow() == 1 ? 1 : Fail(kGeneralFailure);
}

int CKeisenColumnOp::StoreWorked(CKeisenGrid& work) {
  if (work.Changed()) fullRefresh_ = true;
  if (!work.HasLines()) return StoreRow(work, false);
  return work.Store(text_->Cells()) ? 1 : Failed(work);
}

// ---- the family's steps -----------------------------------------------------------------------

int CKeisenColumnOp::Reformat(std::int32_t first, std::int32_t last) {
  if (RowsAcross() && text_) {
    // The cells crossing the first row are laid out from their own first line.
    while (first > 0 && text_->Cells().CellCount(first) > 0) --first;
  }
  composeReset_ = true;
  return CKeisenOperation::Reformat(first, last);
}

int CKeisenColumnOp::Redraw(std::int32_t first, std::int32_t /*last*/) {
  reformatOption_ = true;
  // The last line given is not used; the base gets -1 in its place.
  return CKeisenOperation::Redraw(first, -1);
}

int CKeisenColumnOp::CheckLines(std::int32_t /*first*/, std::int32_t last) {
  if (!text_) return Fail(kGeneralFailure);
  // With rows preset by the engine, the check for unplaced cells is skipped, as BlockSearch also
  // skips its trimming for them.
  if (RowsAcross()) return 1;
  return AmongUnplacedCells(last) ? Fail(kUnplacedCells) : 1;
}

}  // namespace mavo::ovmavo
