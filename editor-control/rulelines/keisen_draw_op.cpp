/*
 * Turns the points of an engine's work list into vertical and horizontal grid segments and draws
 * them into, or erases them from, the text lines they cross. Execute binds to the engine's start,
 * fills the two segment lists and hands over to ApplySegments; a ready-made table fills the same
 * lists and joins there. Coordinates are doubled, so y / 2 is the line and an odd y its lower
 * boundary. grow_ chooses between drawing and erasing in nearly every step and roundCorner_
 * decides the corners, so both must be set before the segments are applied.
 */
#include "editor-control/rulelines/keisen_draw_op.h"

#include <algorithm>
#include <new>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"

namespace mavo::ovmavo {
namespace {


}  // namespace

int CKeisenDrawOp::Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  CKeisenOperation::Attach(source, engine);
  // Without an engine grow_ and roundCorner_ keep their values and the call still succeeds;
  // Execute turns that case down itself.
  if (!makeEngine_) return 1;
  // A temporary erase erases as the erase mode does.
  grow_ = makeEngine_->EffectiveExecMode() == CKeisenEngine::kModeErase ? 0 : 1;
  roundCorner_ = makeEngine_->EffectiveRoundCorner();
  return 1;
}

std::uint16_t CKeisenDrawOp::GetPlacement() const {
  // A drawing without an engine, as for a ready-made table, gets 0x10.
  return engine_ && engine_->ColumnPosition() == 1 ? 0x20 : 0x10;
}

int CKeisenDrawOp::Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  if (!Attach(source, engine) || !makeEngine_) return Fail(kGeneralFailure);
  if (!BindToEngineStart()) return 0;
  if (!makeEngine_->BuildWorkList()) return Fail(kNoMemory);
  if (!BuildSegments(makeEngine_->WorkList(), makeEngine_->PartitionCount())) return 0;
  return ApplySegments();
}

// ---- segments ---------------------------------------------------------------------------

void CKeisenDrawOp::AddSegment(CKeisenSegmentList& to, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                               std::int32_t y1, const KeisenStyledPoint& look) {
  to.Add(CKeisenSegment(x0, y0, x1, y1, look.style, look.colour, look.back, GetPlacement()));
}

int CKeisenDrawOp::BuildSegments(const std::vector<KeisenStyledPoint>& list, std::int32_t partitions) {
  // The first two points span the rectangle, so a shorter list has nothing to draw.
  if (list.size() < 2) return Fail(kGeneralFailure);
  try {
    // The rectangle must come first: it sets p0_ and p1_, which both of the following calls
    // measure against.
    AddRectangle(list);
    // Index of the first division point. Seven points with 3 partitions give 5: partitions are 2
    // to 4, divisions 5 and 6. A negative count is taken as 0 and one too large stops at the end
    // of the list.
    const std::size_t divisions = std::min(list.size(), 2 + static_cast<std::size_t>(std::max(partitions, 0)));
    AddDivisionLines(list, divisions);
    AddPartitionLines(list, 2, divisions);
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  return 1;
}

void CKeisenDrawOp::AddRectangle(const std::vector<KeisenStyledPoint>& list) {
  p0_ = CKeisenPoint::Of(list[0].at);
  p1_ = CKeisenPoint::Of(list[1].at);
  CKeisenPoint::Normalise(p0_, p1_);
  // All four sides take the look of the end point; that of the start point is not used. A straight
  // line is the same rectangle without height or width: two sides have no length and the other two
  // coincide.
  const KeisenStyledPoint& look = list[1];
  AddSegment(verticals_, p0_.x, p0_.y, p0_.x, p1_.y, look);
  AddSegment(horizontals_, p0_.x, p1_.y, p1_.x, p1_.y, look);
  AddSegment(verticals_, p1_.x, p1_.y, p1_.x, p0_.y, look);
  AddSegment(horizontals_, p1_.x, p0_.y, p0_.x, p0_.y, look);
}

void CKeisenDrawOp::AddDivisionLines(const std::vector<KeisenStyledPoint>& list, std::size_t from) {
  if (p0_.x == p1_.x || p0_.y == p1_.y) return;
  for (std::size_t i = from; i < list.size(); ++i) {
    const CKeisenPoint p = CKeisenPoint::Of(list[i].at);
    // The edge a point lies on decides its line. In a rectangle from (1,3) to (9,11), point (5,3)
    // gives a vertical at x 5 and (1,7) a horizontal at y 7, each right across. The corner (1,3)
    // gives none, since its line would fall on a side.
    if (p.y == p0_.y || p.y == p1_.y) {
      if (p.x != p0_.x && p.x != p1_.x) AddSegment(verticals_, p.x, p0_.y, p.x, p1_.y, list[i]);
    } else if (p.x == p0_.x || p.x == p1_.x) {
      AddSegment(horizontals_, p0_.x, p.y, p1_.x, p.y, list[i]);
    }
  }
}

void CKeisenDrawOp::AddPartitionLines(const std::vector<KeisenStyledPoint>& list, std::size_t from, std::size_t to) {
  if (p0_.x == p1_.x || p0_.y == p1_.y) return;
  for (std::size_t i = from; i < to; ++i) {
    const CKeisenPoint p = CKeisenPoint::Of(list[i].at);
    // Points outside the rectangle are dropped. One strictly inside gives two crossing lines, one
    // on an edge only the line leading away from it: between (1,3) and (9,11), point (5,7) gives
    // both and (5,3) just the vertical.
    if (p.x < p0_.x || p.x > p1_.x || p.y < p0_.y || p.y > p1_.y) continue;
    if (p0_.y < p.y && p.y < p1_.y) AddSegment(horizontals_, p0_.x, p.y, p1_.x, p.y, list[i]);
    if (p0_.x < p.x && p.x < p1_.x) AddSegment(verticals_, p.x, p0_.y, p.x, p1_.y, list[i]);
  }
}

// ---- the slots ----------------------------------------------------------------------------

int CKeisenDrawOp::Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) {
  if (!CKeisenOperation::Prepare(top, bottom)) return 0;
  // Kept for Reformat, which starts from this line when there is one; kHigh stands for none.
  crossingLine_ = FirstLineOfCrossingCells(top.y / 2);
  if (!grow_) return 1;
  bool converted = false;
  for (std::int32_t line = bottom.y / 2; line >= top.y / 2; --line) {
    // Floating anchors are moved only on lines about to be ruled for the first time. The loop just
    // notes whether any moved, so the whole span is reformatted once, after it.
    if (LineMissing(line) || text_->IsKeisenLine(line)) continue;
    bool moved = false;
    if (!text_->MoveFloatingAnchors(line, moved)) return Fail(kGeneralFailure);
    converted = converted || moved;
  }
  if (converted && !text_->ReformatLines(top.y / 2, bottom.y / 2 + 1)) return Fail(kGeneralFailure);
  return 1;
}

int CKeisenDrawOp::PrepareBelow(const CKeisenPoint& top, const CKeisenPoint& bottom, int option) {
  if (grow_) return CKeisenOperation::PrepareBelow(top, bottom, option);
  // Erasing needs its lines to exist already, so a missing top or bottom line is refused.
  return topMissing_ || bottomMissing_ ? Fail(kGeneralFailure) : 1;
}

int CKeisenDrawOp::PrepareParagraphs(const CKeisenPoint& top, const CKeisenPoint& bottom, int option) {
  return grow_ ? CKeisenOperation::PrepareParagraphs(top, bottom, option) : 1;
}

int CKeisenDrawOp::Finish(std::int32_t first, std::int32_t last) {
  // A last of -1 is passed on as it is. Any other last before first is an empty span, such as 4 to
  // 3, and succeeds with nothing done.
  if (last == -1 || last >= first) return CKeisenOperation::Finish(first, last);
  return 1;
}

int CKeisenDrawOp::Reformat(std::int32_t first, std::int32_t last) {
  bulkEditMark_ = true;
  composeReset_ = true;
  // With first 10, a crossing line of 7 moves the start up to 7. Without one, the start may not
  // lie before lowestFirstLine_: a value of 12 there moves it down to 12.
  first = crossingLine_ != kHigh ? std::min(first, crossingLine_) : std::max(first, lowestFirstLine_);
  if (lastToReformat_ != kLow) last = std::max(last, lastToReformat_);
  return CKeisenOperation::Reformat(first, last);
}

int CKeisenDrawOp::Redraw(std::int32_t first, std::int32_t last) {
  reformatOption_ = true;
  return CKeisenOperation::Redraw(first, last);
}

// ---- laying the segments into the rows ----------------------------------------------------

int CKeisenDrawOp::ApplySegments() {
  std::int32_t x0 = std::min(verticals_.MinX(), horizontals_.MinX());
  std::int32_t y0 = std::min(verticals_.MinY(), horizontals_.MinY());
  std::int32_t x1 = std::max(verticals_.MaxX(), horizontals_.MaxX());
  std::int32_t y1 = std::max(verticals_.MaxY(), horizontals_.MaxY());
  if (verticals_.Empty() && horizontals_.Empty()) {
    // A start on its end: the checks run, nothing is drawn.
    x0 = x1 = p0_.x;
    y0 = y1 = p0_.y;
  }
  // Left, top, right, bottom. TakeSnapshot and FixCorners read the box from here, so it must be
  // set before the rows are walked.
  box_[0] = x0;
  box_[1] = y0;
  box_[2] = x1;
  box_[3] = y1;
  // Checked before any line is inserted or prepared, so that a refusal comes ahead of those
  // changes.
  if (!CheckLines(y0 / 2, y1 / 2)) return 0;
  // A ready-made table takes fresh lines: the text from the caret line on
  // moves down past it instead of going under its lines. Made first, they
  // leave no line missing below, so the text ends where it ended.
  const bool fresh = form_ && !(verticals_.Empty() && horizontals_.Empty());
  if (fresh && !text_->InsertLinesBefore(y0 / 2, y1 / 2 - y0 / 2 + 1)) return Fail(kGeneralFailure);
  if (!Prepare(CKeisenPoint(x0, y0), CKeisenPoint(x1, y1))) return 0;
  if (verticals_.Empty() && horizontals_.Empty()) return 1;
  CKeisenGrid walk;
  CKeisenGrid below;
  CKeisenGrid before;
  try {
    if (!below.LoadLine(text_->Cells(), y1 / 2 + 1)) return Failed(below);
    ReadIfRuled(below);
    const int h1 = y1 % 2 != 0 ? CKeisenGrid::kBoundary : CKeisenGrid::kCentre;
    const int h0 = y0 % 2 != 0 ? CKeisenGrid::kBoundary : CKeisenGrid::kCentre;
    Snapshot bottomSnap{};
    Snapshot topSnap{};
    // Corners on a line's lower boundary also depend on the row beneath. A null pointer says that
    // this row has no ruled lines.
    const CKeisenGrid* rowBelow = text_->IsKeisenLine(y1 / 2 + 1) ? &below : nullptr;
    for (std::int32_t y = y1; y >= y0; --y) {
      if (!walk.LoadRow(text_->Cells(), y)) return Failed(walk);
      ReadIfRuled(walk);
      if (y % 2 != 0 || y == y1) {
        // The corners must be read before the segments change the row, as they are worked out from
        // the lines it holds. On a shape within one line both snapshots come from the same row.
        if (y / 2 == y1 / 2) bottomSnap = TakeSnapshot(walk, rowBelow, h1);
        if (y / 2 == y0 / 2) topSnap = TakeSnapshot(walk, rowBelow, h0);
        // The line as it was: the row below of the line above it.
        before.CopyFrom(walk);
      }
      if (grow_) {
        walk.DrawSegments(verticals_, horizontals_);
      } else {
        walk.EraseSegments(verticals_, horizontals_);
      }
      if (y % 2 == 0 || y == y0) {
        if (y / 2 == y1 / 2) FixCorners(walk, rowBelow, y1, h1, bottomSnap);
        if (y / 2 == y0 / 2) FixCorners(walk, rowBelow, y0, h0, topSnap);
        // Asked before WriteRow, which may change whether the line is ruled. The next line up thus
        // sees this one as it was before the edit, in its cells and in this flag alike.
        const bool ruled = text_->IsKeisenLine(walk.CurrentLine());
        if (!WriteRow(walk)) return 0;
        below.CopyFrom(before);
        rowBelow = ruled ? &below : nullptr;
      }
    }
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  return Finish(y0 / 2, y1 / 2);
}

CKeisenDrawOp::Snapshot CKeisenDrawOp::TakeSnapshot(const CKeisenGrid& walk, const CKeisenGrid* below,
                                                    int half) const {
  const std::int32_t x0 = box_[0];
  const std::int32_t x1 = box_[2];
  // Each side of the box touches two cells: the one to its left with bits 0x3 and the one to its
  // right with bits 0xC. A left edge at x 1 concerns cells 0 and 1.
  const std::pair<std::int32_t, int> at[4] = {{x0 - 1, 0x3}, {x0, 0xC}, {x1 - 1, 0x3}, {x1, 0xC}};
  Snapshot s{};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto [x, mask] = at[i];
    int value = walk.GetCornerBits(x, half, below, true) & mask;
    const int possible = walk.AllowedCorners(x, half, below) & mask;
    // Drawing keeps a corner that exists and fills an empty place with what is possible; erasing
    // widens an existing corner to all that is possible and leaves an empty place at 0. With 0x3
    // possible, a value of 0x1 stays 0x1 when drawing and becomes 0x3 when erasing.
    if (grow_ ? value == 0 : value != 0) value = possible;
    s[i] = value;
  }
  return s;
}

void CKeisenDrawOp::FixCorners(CKeisenGrid& walk, const CKeisenGrid* below, std::int32_t edge, int half,
                               const Snapshot& s) const {
  const std::int32_t x0 = box_[0];
  const std::int32_t x1 = box_[2];
  const auto clearSides = [&] {
    walk.ClearCorners(x0 - 1, half, 0x3);
    walk.ClearCorners(x0, half, 0xC);
    walk.ClearCorners(x1 - 1, half, 0x3);
    walk.ClearCorners(x1, half, 0xC);
  };
  if (roundCorner_) {
    walk.SetCornerBits(x0 - 1, half, s[0], below);
    walk.SetCornerBits(x0, half, s[1], below);
    walk.SetCornerBits(x1 - 1, half, s[2], below);
    walk.SetCornerBits(x1, half, s[3], below);
  }
  if (!grow_) clearSides();
  if (roundCorner_) {
    // A side is free when both its cells had 0 in the snapshot. Only then are corners outside the
    // box, and the opposite ones inside, added as well.
    const bool leftFree = s[0] == 0 && s[1] == 0;
    const bool rightFree = s[2] == 0 && s[3] == 0;
    if (edge == box_[3]) {
      walk.SetCornerBits(x0, half, 0x4, below);
      walk.SetCornerBits(x1 - 1, half, 0x1, below);
      if (leftFree) {
        walk.SetCornerBits(x0, half, 0x8, below);
        walk.SetCornerBits(x0 - 1, half, 0x1, below);
      }
      if (rightFree) {
        walk.SetCornerBits(x1 - 1, half, 0x2, below);
        walk.SetCornerBits(x1, half, 0x4, below);
      }
    }
    // Not an alternative to the block above: a horizontal line has its top and bottom on the same
    // row and gets the corners of both.
    if (edge == box_[1]) {
      walk.SetCornerBits(x0, half, 0x8, below);
      walk.SetCornerBits(x1 - 1, half, 0x2, below);
      if (leftFree) {
        walk.SetCornerBits(x0, half, 0x4, below);
        walk.SetCornerBits(x0 - 1, half, 0x2, below);
      }
      if (rightFree) {
        walk.SetCornerBits(x1 - 1, half, 0x1, below);
        walk.SetCornerBits(x1, half, 0x8, below);
      }
    }
  } else if (grow_) {
    // Drawing without rounding leaves the box corners square. Erasing needs no such step, having
    // cleared the same places above.
    clearSides();
  }
}

int CKeisenDrawOp::WriteRow(CKeisenGrid& view) { return StoreRow(view, grow_ != 0); }

}  // namespace mavo::ovmavo
