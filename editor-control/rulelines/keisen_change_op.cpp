/*
 * Changes or erases ruled lines already in the text, or switches one corner, for the rectangle
 * between an engine's first two points or one given directly. Row y belongs to text line y / 2:
 * the even row is the line's centre, the odd one the boundary under it. Execute and EraseRectangle
 * both end in Walk, which prepares the text and picks one of three walks. Each walk reaches its
 * rows through a RowCursor, which passes a finished line to WriteBack. The two rectangle walks
 * make their changes from the bottom row up, so that the line below is already written when
 * corners are set.
 */
#include "editor-control/rulelines/keisen_change_op.h"

#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

// One grid view walked over the rows of the change: a line's row is read
// when the walk reaches it and written back when the walk leaves it, after
// both of its halves were changed; the row written last serves as the row
// below for the corners of the next one.
class CKeisenChangeOp::RowCursor {
 public:
  explicit RowCursor(CKeisenChangeOp& op) : op_(op) {}

  // Grid row y current; false when its line carries no ruled lines (or lies
  // past the text) and the row is skipped.
  [[nodiscard]] bool GoTo(std::int32_t y, int& result) {
    // A false return has two meanings, told apart by result: 1 means skip this row and go on, 0
    // means the walk must stop with a failure.
    result = 1;
    const std::int32_t line = std::max(y, 0) / 2;
    if (holding_ && view_.CurrentLine() != line && !Leave()) {
      result = 0;
      return false;
    }
    if (!view_.LoadRow(op_.text_->Cells(), y)) {
      result = op_.Failed(view_);
      return false;
    }
    if (view_.BeyondText() || !op_.text_->IsKeisenLine(line)) {
      holding_ = false;
      return false;
    }
    // Read only on arrival at a line. Reading again for its second row would overwrite the changes
    // made for the first, which are not yet in the text.
    if (!holding_) static_cast<void>(view_.ReadRow());  // a row of another length stays empty
    holding_ = true;
    op_.Track(y);
    return true;
  }
  // Writes the row held, if any.
  [[nodiscard]] bool Leave() {
    if (!holding_) return true;
    // Cleared before the write, so that a row whose write failed is not written again by a later
    // Leave.
    holding_ = false;
    if (!op_.WriteBack(view_)) return false;
    below_.CopyFrom(view_);
    haveBelow_ = true;
    return true;
  }
  CKeisenGrid& View() { return view_; }
  // The row of the line below the one held, when it was written.
  [[nodiscard]] const CKeisenGrid* Below() const {
    // The line number is compared because the line below may have been skipped; the last written
    // row then belongs to a line further down and says nothing about this one's corners.
    return haveBelow_ && below_.CurrentLine() == view_.CurrentLine() + 1 ? &below_ : nullptr;
  }

 private:
  CKeisenChangeOp& op_;
  CKeisenGrid view_;
  CKeisenGrid below_;
  bool holding_ = false;
  bool haveBelow_ = false;
};

int CKeisenChangeOp::Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  CKeisenOperation::Attach(source, engine);
  // Without an engine the operation is the plain erase that EraseRectangle needs, confined to the
  // rectangle.
  if (!engine) {
    erase_ = 1;
    inRange_ = 1;
    return 1;
  }
  erase_ = engine->EffectiveExecMode() == CKeisenEngine::kModeErase ? 1 : 0;
  if (!makeEngine_) return 1;
  // Only range 2 confines the change to the rectangle; with any other value Walk follows the lines
  // beyond its edges.
  inRange_ = makeEngine_->ChangeRange() == 2 ? 1 : 0;
  if (!erase_) {
    look_ = KeisenStyle{static_cast<std::uint16_t>(makeEngine_->LineStyle()),
                        static_cast<std::uint32_t>(makeEngine_->LineColour()),
                        static_cast<std::uint8_t>(makeEngine_->BackColour() != 0 ? 1 : 0)};
    round_ = makeEngine_->EffectiveRoundCorner();
    changeRound_ = makeEngine_->ChangeRoundCorner();
    changeStyle_ = makeEngine_->ChangeStyle();
    changeColour_ = makeEngine_->ChangeColour();
  }
  return 1;
}

int CKeisenChangeOp::Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  // The cast also yields null for a null engine, so engine can be used without a further test
  // below.
  if (!dynamic_cast<CKeisenMakeEngine*>(engine)) return Fail(kGeneralFailure);
  Attach(source, engine);
  std::vector<KeisenLocation> points;
  if (!engine->GetStartEndList(points)) return Fail(kNoMemory);
  if (points.size() < 2) return Fail(kGeneralFailure);
  CKeisenPoint p0 = CKeisenPoint::Of(points[0]);
  CKeisenPoint p1 = CKeisenPoint::Of(points[1]);
  CKeisenPoint::Normalise(p0, p1);
  if (!BindToEngineStart()) return 0;
  // Reset here because an earlier EraseRectangle on the same object leaves it set, which would
  // change the limits ChangeRectangleRow uses.
  directErase_ = 0;
  return Walk(p0, p1);
}

int CKeisenChangeOp::EraseRectangle(KeisenOperationText& text, std::int32_t firstLine, std::int32_t left,
                                    std::int32_t lastLine, std::int32_t right) {
  Attach(nullptr, nullptr);
  BindText(&text);
  directErase_ = 1;
  return Walk(CKeisenPoint(left, std::max(2 * firstLine - 1, 0)), CKeisenPoint(right, 2 * lastLine + 1));
}

int CKeisenChangeOp::Walk(CKeisenPoint p0, CKeisenPoint p1) {
  // Lines refused by CheckLines end the walk with 1, the same value as a walk that found nothing
  // to change.
  if (!CheckLines(p0.y / 2, p1.y / 2)) return 1;
  if (!Prepare(p0, p1)) return 0;
  // Done before the walk because the cells are looked up on lines that still carry ruled lines,
  // and the walk may remove those rows.
  if (!engine_ && !ResetCellAttributes(p0, p1)) return 0;
  try {
    // Tested before the range, so a corner switch stays at its one point whatever inRange_ says.
    if (engine_ && engine_->EffectiveExecMode() == CKeisenEngine::kModeCornerSwitch) return CornerSwitch(p0);
    if (engine_ && !inRange_) return WholeLineWalk(p0, p1);
    return InRangeWalk(p0, p1);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
}

int CKeisenChangeOp::ResetCellAttributes(const CKeisenPoint& p0, const CKeisenPoint& p1) {
  constexpr std::uint32_t kItalicAndBold = 0x3C000000;
  KeisenFitText& lines = text_->Cells();
  CTextStore* store = lines.Store();
  if (!store) return Fail(kGeneralFailure);
  CKeisenTags tags(store);
  // The rounding takes only lines whose centre row is inside: rows 5 to 9 give (9 - 1) / 2 = 4
  // down to (5 + 1) / 2 = 3.
  for (std::int32_t line = (p1.y - 1) / 2; line >= (p0.y + 1) / 2; --line) {
    if (!text_->IsKeisenLine(line)) continue;
    for (std::int32_t cell = lines.CellCount(line) - 1; cell >= 0; --cell) {
      const std::int32_t tag = lines.CellTag(line, cell);
      // A cell has to lie wholly between the two half columns; one that sticks out on either side
      // keeps its attributes.
      if (tag < 0 || !tags.IsTagAt(tag) || tags.GetValue1(tag) < p0.x || tags.GetValue2(tag) > p1.x) continue;
      CharAttr record;
      if (!store->GetCharAttr(tag, record)) return Fail(kGeneralFailure);
      record.pattern = 0xFF;
      record.decoColor = 0xFFFFFFFF;
      record.charColor = 0xFFFFFFFF;
      // The record was read first so that the flags outside the mask go back unchanged.
      record.flags &= ~kItalicAndBold;
      if (store->WriteCharAttrs(tag, 1, &record) != 1) return Fail(kGeneralFailure);
    }
  }
  return 1;
}

void CKeisenChangeOp::Track(std::int32_t y) {
  // The limits start crossed, lowRow_ at kHigh and highRow_ at kLow, so the first row sets both. A
  // highRow_ still at kLow tells the walks that no row was reached.
  lowRow_ = std::min(lowRow_, y);
  highRow_ = std::max(highRow_, y);
}

// ---- changing one place ------------------------------------------------------------------

void CKeisenChangeOp::ChangeVertical(CKeisenGrid& view, std::int32_t x, int halves) {
  if (erase_) {
    view.ClearVerticalAt(x, halves);
  } else {
    view.RestyleVerticalRun(x, x, halves, look_, changeStyle_ != 0, changeColour_ != 0);
  }
}

void CKeisenChangeOp::ChangeHorizontal(CKeisenGrid& view, std::int32_t x, int halves) {
  if (erase_) {
    view.ClearHorizontalAt(x, halves);
  } else {
    view.RestyleHorizontalRun(x, x, halves, look_, changeStyle_ != 0, changeColour_ != 0);
  }
}

void CKeisenChangeOp::ChangeRectangleRow(CKeisenGrid& view, const CKeisenGrid* below, std::int32_t y,
                                         const CKeisenPoint& p0, const CKeisenPoint& p1) {
  const int halves = view.Halves();
  if (erase_ && directErase_) {
    if (y != p0.y || y == 0) {
      view.ClearHorizontalRun(p0.x, p1.x, halves);
      view.ClearVerticalRun(p0.x, p1.x, halves);
    }
    return;
  }
  if (erase_) {
    // A horizontal piece at x runs from x to x + 1, so half columns 4 to 8 hold pieces 4 to 7 but
    // verticals 4 to 8.
    view.ClearHorizontalRun(p0.x, p1.x - 1, halves);
    // A vertical at row y joins row y - 1 to row y. At the top row it therefore lies above the
    // rectangle, where only WholeLineWalk may touch it.
    if (y != p0.y) view.ClearVerticalRun(p0.x, p1.x, halves);
    return;
  }
  view.RestyleHorizontalRun(p0.x, p1.x - 1, halves, look_, changeStyle_ != 0, changeColour_ != 0);
  if (y != p0.y) view.RestyleVerticalRun(p0.x, p1.x, halves, look_, changeStyle_ != 0, changeColour_ != 0);
  if (!changeRound_) return;
  const auto corners = [&](std::int32_t x, int bits) {
    if (round_) {
      view.SetCornerBits(x, halves, bits, below);
    } else {
      view.ClearCorners(x, halves, bits);
    }
  };
  // The corners at a point are split between two positions: bits 3 at x - 1 and bits 12 at x. For
  // half columns 4 to 8 this gives 3 at position 3, 15 at 4 to 7 and 12 at 8, so nothing outside
  // the edge points is touched.
  corners(p0.x - 1, 3);
  for (std::int32_t x = p0.x; x < p1.x; ++x) corners(x, 15);
  corners(p1.x, 12);
}

// ---- the walks ----------------------------------------------------------------------------

int CKeisenChangeOp::InRangeWalk(const CKeisenPoint& p0, const CKeisenPoint& p1) {
  RowCursor cursor(*this);
  struct Remembered {
    int half = 0;
    int left[2] = {0, 0};
    int right[2] = {0, 0};
    bool taken = false;
  } atP1, atP0;
  // Notes which corner bits are set at the left and right edge points of a row before the erase
  // reaches them. The two halves of a point are kept apart as they come from neighbouring
  // positions.
  const auto remember = [&](CKeisenGrid& view, Remembered& r, std::int32_t y) {
    r.half = y % 2 != 0 ? CKeisenGrid::kBoundary : CKeisenGrid::kCentre;
    const CKeisenGrid* below = cursor.Below();
    r.left[0] = view.GetCornerBits(p0.x - 1, r.half, below, true) & 3;
    r.left[1] = view.GetCornerBits(p0.x, r.half, below, true) & 12;
    r.right[0] = view.GetCornerBits(p1.x - 1, r.half, below, true) & 3;
    r.right[1] = view.GetCornerBits(p1.x, r.half, below, true) & 12;
    r.taken = true;
  };
  // Clears the edge corners and requests them again through SetCornerBits, now against the lines
  // left after the erase. One bit found on either side of a point is enough to request both sides.
  // Nothing happens when the row's line was skipped and nothing was noted.
  const auto restore = [&](CKeisenGrid& view, const Remembered& r) {
    if (!r.taken) return;
    const CKeisenGrid* below = cursor.Below();
    view.ClearCorners(p0.x - 1, r.half, 3);
    view.ClearCorners(p0.x, r.half, 12);
    view.ClearCorners(p1.x - 1, r.half, 3);
    view.ClearCorners(p1.x, r.half, 12);
    if (r.left[0] || r.left[1]) {
      view.SetCornerBits(p0.x - 1, r.half, 3, below);
      view.SetCornerBits(p0.x, r.half, 12, below);
    }
    if (r.right[0] || r.right[1]) {
      view.SetCornerBits(p1.x - 1, r.half, 3, below);
      view.SetCornerBits(p1.x, r.half, 12, below);
    }
  };
  for (std::int32_t y = p1.y; y >= p0.y; --y) {
    int result = 1;
    if (!cursor.GoTo(y, result)) {
      if (!result) return 0;
      continue;
    }
    CKeisenGrid& view = cursor.View();
    // True at the first row visited of each line, before any part of it is erased. With p0.y = 2
    // the corners of row 2 are noted at row 3 and restored at row 2.
    if (erase_ && (y % 2 != 0 || y == p1.y)) {
      if (y / 2 == p1.y / 2) remember(view, atP1, p1.y);
      if (y / 2 == p0.y / 2) remember(view, atP0, p0.y);
    }
    ChangeRectangleRow(view, cursor.Below(), y, p0, p1);
    // Corners wait until the line's last row in the rectangle is done, which is its even row or
    // p0.y itself.
    if (y % 2 != 0 && y != p0.y) continue;
    if (erase_ && (y / 2 == p0.y / 2 || y / 2 == p1.y / 2)) {
      if (y == p0.y) {
        const int half = view.Halves();
        // Bits 2 and 8 are those turned towards the vertical below the point, which has just been
        // erased under the top row.
        view.ClearCorners(p0.x - 1, half, 2);
        view.ClearCorners(p0.x, half, 8);
        view.ClearCorners(p1.x - 1, half, 2);
        view.ClearCorners(p1.x, half, 8);
      }
      if (y / 2 == p1.y / 2) restore(view, atP1);
      if (y / 2 == p0.y / 2) restore(view, atP0);
    }
  }
  // The last line reached is still held; without this its changes would never get to the text.
  if (!cursor.Leave()) return 0;
  if (highRow_ == kLow) return 1;
  return Finish(lowRow_ / 2, highRow_ / 2);
}

int CKeisenChangeOp::WholeLineWalk(const CKeisenPoint& p0, const CKeisenPoint& p1) {
  RowCursor cursor(*this);
  // Below the rectangle: the verticals leaving its bottom, followed down to where each stops.
  std::map<std::int32_t, std::int32_t> deepest;
  {
    // A grid of its own, since this search runs downwards and only reads, while the cursor has to
    // come back up through the same rows.
    CKeisenGrid probe;
    std::vector<std::int32_t> active;
    for (std::int32_t y = p1.y + 1;; ++y) {
      if (!probe.LoadRow(text_->Cells(), y) || probe.BeyondText() || !text_->IsKeisenLine(y / 2)) break;
      static_cast<void>(probe.ReadRow());  // a row of another length stays empty
      if (y == p1.y + 1) {
        for (std::int32_t x = p0.x; x <= p1.x; ++x) {
          if (probe.HasVertical(x, probe.Halves())) active.push_back(x);
        }
      }
      std::vector<std::int32_t> still;
      for (const std::int32_t x : active) {
        if (!probe.HasVertical(x, probe.Halves())) continue;
        // Ends up as the last row reached without a gap. If x = 6 has verticals in rows 9 to 11
        // and x = 4 only in row 9, the way up changes x = 6 in rows 11 and 10 and both in row 9.
        deepest[x] = y;
        still.push_back(x);
      }
      active.swap(still);
      if (active.empty()) break;
    }
  }
  std::int32_t lowest = p1.y;
  for (const auto& [x, y] : deepest) lowest = std::max(lowest, y);
  for (std::int32_t y = lowest; y > p1.y; --y) {
    int result = 1;
    if (!cursor.GoTo(y, result)) {
      if (!result) return 0;
      continue;
    }
    for (const auto& [x, deep] : deepest) {
      if (deep >= y) ChangeVertical(cursor.View(), x, cursor.View().Halves());
    }
  }
  // The rectangle's rows, with the horizontal lines that leave it followed to their ends.
  for (std::int32_t y = p1.y; y >= p0.y; --y) {
    int result = 1;
    if (!cursor.GoTo(y, result)) {
      if (!result) return 0;
      continue;
    }
    CKeisenGrid& view = cursor.View();
    const int halves = view.Halves();
    for (std::int32_t x = p0.x - 1; x >= 0 && view.HasHorizontal(x, halves); --x) ChangeHorizontal(view, x, halves);
    for (std::int32_t x = p1.x; x < view.Count() && view.HasHorizontal(x, halves); ++x) {
      ChangeHorizontal(view, x, halves);
    }
    ChangeRectangleRow(view, cursor.Below(), y, p0, p1);
  }
  // Above it: the verticals leaving its top, followed up to where each stops.
  std::vector<std::int32_t> rising;
  {
    int result = 1;
    // The verticals of the top row are still there, as ChangeRectangleRow leaves them out at p0.y;
    // they are the ones that leave the rectangle upwards.
    if (cursor.GoTo(p0.y, result)) {
      for (std::int32_t x = p0.x; x <= p1.x; ++x) {
        if (cursor.View().HasVertical(x, cursor.View().Halves())) rising.push_back(x);
      }
    } else if (!result) {
      return 0;
    }
  }
  for (std::int32_t y = p0.y; y >= 0 && !rising.empty(); --y) {
    int result = 1;
    if (!cursor.GoTo(y, result)) {
      if (!result) return 0;
      // A line without ruled lines ends every vertical, so the climb stops here instead of
      // skipping the row as the loops above do.
      break;
    }
    CKeisenGrid& view = cursor.View();
    const int halves = view.Halves();
    std::vector<std::int32_t> still;
    for (const std::int32_t x : rising) {
      if (view.HasVertical(x, halves)) {
        ChangeVertical(view, x, halves);
        still.push_back(x);
      } else if (erase_) {
        // The vertical stopped at this point, so the corner bits that joined it from below are
        // cleared on both sides.
        view.ClearCorners(x, halves, 8);
        view.ClearCorners(x - 1, halves, 2);
      }
    }
    rising.swap(still);
  }
  if (!cursor.Leave()) return 0;
  if (highRow_ == kLow) return 1;
  return Finish(lowRow_ / 2, highRow_ / 2);
}

int CKeisenChangeOp::CornerSwitch(const CKeisenPoint& p0) {
  CKeisenGrid next;
  const CKeisenGrid* below = nullptr;
  // The cursor visits only the line of the point, so its Below would be null; the neighbour is
  // read separately here.
  if (next.LoadLine(text_->Cells(), p0.y / 2 + 1) && !next.BeyondText() && text_->IsKeisenLine(p0.y / 2 + 1)) {
    static_cast<void>(next.ReadRow());  // a row of another length stays empty
    below = &next;
  }
  RowCursor cursor(*this);
  int result = 1;
  if (!cursor.GoTo(p0.y, result)) return result;
  CKeisenGrid& view = cursor.View();
  view.ToggleCornerBits(p0.x, view.Halves(), 12, below);
  view.ToggleCornerBits(p0.x - 1, view.Halves(), 3, below);
  if (!cursor.Leave()) return 0;
  return Finish(p0.y / 2, p0.y / 2);
}

// ---- the slots ----------------------------------------------------------------------------

int CKeisenChangeOp::WriteBack(CKeisenGrid& view) {
  const std::int32_t line = view.CurrentLine();
  if (view.HasLines()) {
    // Erased lines can change the cells, so these are computed from the remaining lines and fitted
    // before the row is stored.
    if (erase_) {
      CKeisenCellArray cells;
      view.ComputeCells(cells);
      if (!view.FitCellsErasing(text_->Cells(), cells)) return Failed(view);
    }
    return view.Store(text_->Cells()) ? 1 : Failed(view);
  }
  if (!view.FitNoCells(text_->Cells()) || !view.RemoveRow(text_->Cells())) return Failed(view);
  if (lastToReformat_ < line + 1) lastToReformat_ = line + 1;
  return 1;
}

int CKeisenChangeOp::Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) {
  if (!CKeisenOperation::Prepare(top, bottom)) return 0;
  // Looked up before any line is erased, while the crossing cells still exist; Reformat uses it
  // later as its first line.
  if (erase_) crossingLine_ = FirstLineOfCrossingCells(top.y / 2);
  return 1;
}

int CKeisenChangeOp::Reformat(std::int32_t first, std::int32_t last) {
  bulkEditMark_ = true;
  if (erase_) {
    composeReset_ = true;
    // Replaces the start found by the walk, while a change of style only limits it from below by
    // lowestFirstLine_.
    if (crossingLine_ != kHigh) first = crossingLine_;
  } else {
    first = std::max(first, lowestFirstLine_);
  }
  if (lastToReformat_ != kLow) last = std::max(last, lastToReformat_);
  return CKeisenOperation::Reformat(first, last);
}

int CKeisenChangeOp::Redraw(std::int32_t first, std::int32_t last) {
  // An erase without an engine draws nothing and reports success.
  if (!engine_) return 1;
  reformatOption_ = true;
  return CKeisenOperation::Redraw(first, last);
}

int CKeisenChangeOp::CheckLines(std::int32_t first, std::int32_t last) {
  if (!text_ || first > text_->LastTextLine()) return Fail(0);
  return CKeisenOperation::CheckLines(first, last);
}

}  // namespace mavo::ovmavo
