/*
 * Turns the engine's work list of corner points into straight legs and draws or erases them in the
 * text grid. Execute attaches and binds the operation before asking for the list; BuildChain then
 * sorts the legs into a vertical and a horizontal set, and ApplyChain walks the grid rows they
 * span and passes the touched text lines to Finish. A step that fails ends the operation.
 */
#include "editor-control/rulelines/keisen_polyline_op.h"

#include <algorithm>
#include <new>

#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"

namespace mavo::ovmavo {

int CKeisenPolylineOp::Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) {
  if (!Attach(source, engine) || !makeEngine_) return Fail(kGeneralFailure);
  if (!BindToEngineStart()) return 0;
  if (!makeEngine_->BuildWorkList()) return Fail(kNoMemory);
  if (!BuildChain(makeEngine_->WorkList())) return 0;
  return ApplyChain();
}

int CKeisenPolylineOp::Finish(std::int32_t first, std::int32_t last) {
  if (last == -1 && first >= 0) return 1;
  return CKeisenOperation::Finish(first, last);
}

int CKeisenPolylineOp::BuildChain(const std::vector<KeisenStyledPoint>& list) {
  if (list.size() < 2) return Fail(kGeneralFailure);
  try {
    CKeisenPoint previous = CKeisenPoint::Of(list[0].at);
    for (std::size_t i = 1; i < list.size(); ++i) {
      const CKeisenPoint p = CKeisenPoint::Of(list[i].at);
      // A repeated point makes no leg. Points (2,3), (2,7), (2,7), (6,7) give a vertical leg at x
      // 2 and a horizontal one at y 7, each styled by the point it ends at.
      if (p.x == previous.x && p.y == previous.y) continue;
      if (p.x == previous.x) {
        AddSegment(verticals_, previous.x, previous.y, p.x, p.y, list[i]);
      } else if (p.y == previous.y) {
        AddSegment(horizontals_, previous.x, previous.y, p.x, p.y, list[i]);
      } else {
        return Fail(kGeneralFailure);
      }
      previous = p;
    }
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  return 1;
}

int CKeisenPolylineOp::ApplyChain() {
  if (verticals_.Empty() && horizontals_.Empty()) return 1;
  const std::int32_t x0 = std::min(verticals_.MinX(), horizontals_.MinX());
  const std::int32_t y0 = std::min(verticals_.MinY(), horizontals_.MinY());
  const std::int32_t x1 = std::max(verticals_.MaxX(), horizontals_.MaxX());
  const std::int32_t y1 = std::max(verticals_.MaxY(), horizontals_.MaxY());
  box_[0] = x0;
  box_[1] = y0;
  box_[2] = x1;
  box_[3] = y1;
  if (!CheckLines(y0 / 2, y1 / 2) || !Prepare(CKeisenPoint(x0, y0), CKeisenPoint(x1, y1))) return 0;
  CKeisenGrid walk;
  try {
    for (std::int32_t y = y1; y >= y0; --y) {
      if (!walk.LoadRow(text_->Cells(), y)) return Failed(walk);
      ReadIfRuled(walk);
      if (grow_) {
        walk.DrawSegments(verticals_, horizontals_);
      } else {
        walk.EraseSegments(verticals_, horizontals_);
      }
      // Going upwards, the odd row of a line comes first and waits for the even one, so that one
      // write serves both; an odd top row has no partner in the range and is written at once.
      if (y % 2 != 0 && y != y0) continue;
      if (y == y0 && y % 2 == 0) {
        // A leg going down from the top row meets no rounded corner there.
        for (const CKeisenSegment& s : verticals_.Segments()) {
          if (s.y0 != y) continue;
          walk.ClearCorners(s.x0, walk.Halves(), 12);
          walk.ClearCorners(s.x0 - 1, walk.Halves(), 3);
        }
      }
      if (!WriteRow(walk)) return 0;
    }
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
  return Finish(y0 / 2, y1 / 2);
}

}  // namespace mavo::ovmavo
