/*
 * Builds and edits the line items of these previews, cutting a line that crosses several layout
 * areas into one item per area. Non-vertical flow stacks areas downwards, and vertical flow runs
 * them from right to left. Items are drawn once before they change or go and once after, as long
 * as the feedback is visible, so each edit must keep that pairing. The straight line is recomputed
 * from its two ends on each call, reusing items. The chain instead appends pieces with a parallel
 * list of flags, and its last item is a band between two remembered points that later calls move,
 * fix or drop.
 */
#include "editor-control/views/feedback/line_feedback.h"

#include <algorithm>
#include <new>

#include "editor-control/common/checked_math.h"
#include "editor-control/rendering/gci_primitives.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// Half the length of a marker's arms (2 mm across).
constexpr std::int32_t kMarkerArm = 100;

// The marker belongs to a page and not to a layout area, so only the hint is filled in and the
// coordinates keep their defaults.
HintedRect PageOnly(const RectHint& page) {
  HintedRect r;
  r.hint = page;
  return r;
}

HintedPoint Point(std::int32_t x, std::int32_t y, const RectHint& page) { return {x, y, page}; }

// part * ratioNum / ratioDen with the product in 64 bits; none when the divisor is 0.
std::int32_t Scaled(std::int64_t part, std::int64_t ratioNum, std::int64_t ratioDen, std::int32_t whenFlat) {
  // A zero divisor means there is no length along the flow to share out, so the caller chooses the
  // result. Otherwise the division drops the fraction: part 200 with ratio 400 to 300 gives 266.
  if (ratioDen == 0) return whenFlat;
  return ClampToInt32(part * ratioNum / ratioDen);
}

// Null when the mode or pen is missing or memory runs out, since the allocation does not throw.
// Callers must test the result before setting points.
std::unique_ptr<CGciLine> NewLine(CGciMode* mode, CGciPen* pen) {
  if (!mode || !pen) return nullptr;
  return std::unique_ptr<CGciLine>(new (std::nothrow) CGciLine(mode, pen, false, false, 0));
}

void SetDashed(CGciPen* pen, std::int32_t lineStyle) {
  // Style 1 selects line type 2 and every other style resets it to 0, so a pen used earlier with
  // style 1 does not keep that type.
  if (pen) pen->lineType = lineStyle == 1 ? 2 : 0;
}

// Where areas share a border or overlap, the one earliest in the list wins; -1 means that none
// holds the point.
std::int32_t FirstAreaHolding(const CReverseRectList& areas, const HintedPoint& p) {
  for (std::int32_t i = 0; i < areas.GetCount(); ++i) {
    if (HintedContains(areas[i], p)) return i;
  }
  return -1;
}

}  // namespace

// ---- Kinds 1 and 2 -------------------------------------------------------------------------

std::unique_ptr<CGciPrimitive> CViewFeedbackLine::MakeItem() { return NewLine(GetMode(), GetPen()); }

void CViewFeedbackLine::PreparePen(const ViewSettings&) { SetDashed(GetPen(), LineStyle()); }

// Normalises the direction, measures the whole way along and across the flow, then walks the areas
// and gives each its share. The refusals for unsuitable ends come before any drawing or change, so
// the shown line stays as it was.
int CViewFeedbackLine::SetLine(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas) {
  const std::int32_t n = areas.GetCount();
  if (n == 0) return 0;
  const std::int32_t i = FirstAreaHolding(areas, a);
  HintedPoint p = a, q = b;
  if (i == 0) {
    if (!HintedContains(areas[n - 1], q)) return 0;
  } else if (i == n - 1 && n > 1) {
    // The line was given against the flow. Swapping the ends lets the rest assume that p lies in
    // the first area and q in the last.
    p = b;
    q = a;
    if (!HintedContains(areas[0], p)) return 0;
  } else {
    return 0;
  }
  const HintedRect& first = areas[0];
  const HintedRect& last = areas[n - 1];
  const bool vertical = IsVertical();
  std::int64_t sum = 0;
  // Only the areas between the first and last count with their full extent; those two contribute
  // just the part from the point to the border.
  for (std::int32_t k = 1; k < n - 1; ++k) sum += vertical ? areas[k].right - areas[k].left : areas[k].bottom - areas[k].top;
  // The line is straight with the areas joined end to end along the flow.
  std::int64_t dx = 0, dy = 0;
  // Distances are offsets within the areas, so gaps between areas do not count. With non-vertical
  // flow, areas at y 0-1000 and 1500-2500, both with left 0, and a line from (100,800) to
  // (500,1700), dx is 400 and dy is 200 + 0 + 200 = 400. The first segment ends at x 100 + 200 *
  // 400 / 400 = 300 on y 1000, and the second starts at (300,1500).
  if (!vertical) {
    dx = std::int64_t{q.x} - last.left - (std::int64_t{p.x} - first.left);
    dy = std::int64_t{first.bottom} - p.y + sum + (std::int64_t{q.y} - last.top);
  } else {
    dx = std::int64_t{p.x} - first.left + sum + (std::int64_t{last.right} - q.x);
    dy = std::int64_t{q.y} - last.top - (std::int64_t{p.y} - first.top);
  }
  // A line with no length along the flow lies on the first area's border: its
  // first segment takes the whole way across, the others none.
  const std::int32_t across = ClampToInt32(vertical ? dy : dx);
  // Counting lines and not items keeps a marker out of the redraw, the reuse and the removal
  // below.
  const std::int32_t old = GetLineCount();
  if (IsVisible()) DrawAll(0, old);
  WindowPoint end;
  for (std::int32_t k = 0; k < n; ++k) {
    const HintedRect& r = areas[k];
    WindowPoint start;
    if (k == 0) {
      start = {p.x, p.y};
      if (n == 1) {
        end = {q.x, q.y};
      } else if (!vertical) {
        end = {ClampedAdd(p.x, Scaled(std::int64_t{r.bottom} - p.y, dx, dy, across)), r.bottom};
      } else {
        end = {r.left, ClampedAdd(p.y, Scaled(std::int64_t{p.x} - r.left, dy, dx, across))};
      }
    } else {
      // The segment starts on the facing border at the same offset at which the previous one
      // ended. This relies on end still holding the previous area's value, so start must be
      // computed before end is overwritten.
      const HintedRect& before = areas[k - 1];
      start = vertical ? WindowPoint{r.right, ClampToInt32(std::int64_t{end.y} + r.top - before.top)}
                       : WindowPoint{ClampToInt32(std::int64_t{r.left} + end.x - before.left), r.top};
      if (k == n - 1) {
        // The last segment ends exactly on the given point, so rounding in the earlier shares
        // cannot shift the line's end.
        end = {q.x, q.y};
      } else if (!vertical) {
        end = {ClampedAdd(start.x, Scaled(std::int64_t{r.bottom} - r.top, dx, dy, 0)), r.bottom};
      } else {
        end = {r.left, ClampedAdd(start.y, Scaled(std::int64_t{r.right} - r.left, dy, dx, 0))};
      }
    }
    // Existing items are reused and only missing ones are made. Inserting at k, not appending,
    // keeps marker lines behind all segments.
    if (k >= old) {
      std::unique_ptr<CGciPrimitive> line = MakeItem();
      if (!line) return 0;
      InsertItem(k, std::move(line), r);
    }
    SetTarget(k, r);
    if (auto* line = dynamic_cast<CGciLine*>(Item(k))) line->SetPoints(start.x, start.y, end.x, end.y);
  }
  if (IsVisible()) DrawAll(0, n);
  // The surplus segments were already covered by the draw before the loop and left out of the one
  // after it, so they go without another draw.
  if (n < old) RemoveItems(n, old - n);
  return 1;
}

int CViewFeedback2::ShowMarker(const HintedPoint& point) {
  if (markerShown_) return 0;
  const std::int32_t s = GetLineCount();
  const WindowPoint ends[2][2] = {{{point.x, point.y - kMarkerArm}, {point.x, point.y + kMarkerArm}},
                                  {{point.x - kMarkerArm, point.y}, {point.x + kMarkerArm, point.y}}};
  for (const auto& e : ends) {
    std::unique_ptr<CGciLine> line = NewLine(GetMode(), GetPen());
    if (!line) {
      // If the second arm cannot be made, the first is taken out again, so a half cross never
      // stays in the list.
      RemoveItems(s, -1);
      return 0;
    }
    line->SetPoints(e[0].x, e[0].y, e[1].x, e[1].y);
    AppendItem(std::move(line), PageOnly(point.hint));
  }
  markerShown_ = true;
  if (IsVisible()) DrawAll(s, -1);
  return 1;
}

int CViewFeedback2::HideMarker() {
  if (!markerShown_) return 0;
  // Must be read while the flag is still set, because the count subtracts the two marker lines
  // only then. With 5 items it gives 3, the index of the first arm.
  const std::int32_t s = GetLineCount();
  if (IsVisible()) DrawAll(s, -1);
  RemoveItems(s, -1);
  markerShown_ = false;
  return 1;
}

// ---- Kind 5 --------------------------------------------------------------------------------

std::unique_ptr<CGciPrimitive> CViewFeedback5::MakeItem() { return NewLine(GetMode(), GetPen()); }

void CViewFeedback5::PreparePen(const ViewSettings&) { SetDashed(GetPen(), LineStyle()); }

// Keeps the flags in step with the items, index for index. A negative count removes everything
// from first onwards, and a count past the end is cut to the list for the flags.
void CViewFeedback5::RemoveItems(std::int32_t first, std::int32_t count) {
  const std::int32_t n = static_cast<std::int32_t>(flags_.size());
  if (first >= 0 && first < n) {
    const std::int32_t end = count < 0 ? n : std::min(n, first + count);
    flags_.erase(flags_.begin() + first, flags_.begin() + end);
  }
  CViewFeedback::RemoveItems(first, count);
}

// Null for an index out of range, which lets callers pass ItemCount() - 1 on an empty chain or
// last - 1 for the first item.
CGciLine* CViewFeedback5::LineAt(std::int32_t i) const {
  return i >= 0 && i < ItemCount() ? dynamic_cast<CGciLine*>(Item(i)) : nullptr;
}

std::int32_t CViewFeedback5::GetPieceFlag(std::int32_t index) const {
  return index >= 0 && index < static_cast<std::int32_t>(flags_.size()) ? flags_[static_cast<std::size_t>(index)] : -1;
}

// Walks back to the nearest first piece, which works because a split segment's pieces are stored
// together with the first piece in front. With flags 0, 1, 2, 3, index 3 gives 1 and index 0 gives
// -1. An index past the end is treated as the last one.
std::int32_t CViewFeedback5::FindSegmentStart(std::int32_t index) const {
  for (std::int32_t i = std::min(index, static_cast<std::int32_t>(flags_.size()) - 1); i >= 0; --i) {
    const std::int32_t flag = flags_[static_cast<std::size_t>(i)];
    if (flag == kWhole) return -1;
    if (flag == kFirstPiece) return i;
  }
  return -1;
}

// The only place where chain items are added, so that item and flag are appended together. A null
// item also fails the cast and returns 0 before either list changes.
int CViewFeedback5::AddPiece(WindowPoint from, WindowPoint to, const HintedRect& area, std::int32_t flag) {
  std::unique_ptr<CGciPrimitive> made = MakeItem();
  auto* line = dynamic_cast<CGciLine*>(made.get());
  if (!line) return 0;
  line->SetPoints(from.x, from.y, to.x, to.y);
  AppendItem(std::move(made), area);
  flags_.push_back(flag);
  return 1;
}

int CViewFeedback5::SetPolyline(const std::vector<HintedPoint>& v, const CReverseRectList& areas) {
  // The old chain goes before the new input is checked, so a call that fails leaves the chain
  // empty.
  if (ItemCount() > 0) {
    if (IsVisible()) DrawAll(0, -1);
    RemoveItems(0, -1);
  }
  const std::size_t m = v.size();
  if (m == 0) return 1;
  if (areas.GetCount() == 0) return 0;
  const bool vertical = IsVertical();
  bool failed = false;
  for (std::size_t i = 0; i + 1 < m && !failed; ++i) {
    const HintedPoint& from = v[i];
    const HintedPoint& to = v[i + 1];
    const std::int32_t k = FirstAreaHolding(areas, from);
    if (k < 0) {
      failed = true;
      break;
    }
    const HintedRect ak = areas[k];
    if (HintedContains(ak, to)) {
      failed = !AddPiece({from.x, from.y}, {to.x, to.y}, ak, kWhole);
      continue;
    }
    const std::int32_t l = FirstAreaHolding(areas, to);
    if (l < 0) {
      failed = true;
      break;
    }
    const HintedRect al = areas[l];
    const bool back = l < k;
    // From the vertex to its area's edge toward the other area, and from the facing edge of that one.
    const WindowPoint leave = vertical ? WindowPoint{back ? ak.right : ak.left, from.y}
                                       : WindowPoint{from.x, back ? ak.top : ak.bottom};
    const WindowPoint enter = vertical ? WindowPoint{back ? al.left : al.right, to.y}
                                       : WindowPoint{to.x, back ? al.bottom : al.top};
    // The two end pieces are stored first and the middle ones after them, so list order is not the
    // order along the segment.
    failed = !AddPiece({from.x, from.y}, leave, ak, kFirstPiece) || !AddPiece(enter, {to.x, to.y}, al, kLastPiece);
    const std::int32_t offset = vertical ? from.y - ak.top : from.x - ak.left;
    // Middle areas are visited from the far one back towards the start. From area 0 to area 3 the
    // loop takes 2, then 1, giving flags 1, 2, 3, 3; neighbouring areas give no middle piece.
    const std::int32_t step = back ? 1 : -1;
    for (std::int32_t j = l + step; j != k && !failed; j += step) {
      const HintedRect& r = areas[j];
      const WindowPoint a = vertical ? WindowPoint{r.left, r.top + offset} : WindowPoint{r.left + offset, r.top};
      const WindowPoint b = vertical ? WindowPoint{r.right, r.top + offset} : WindowPoint{r.left + offset, r.bottom};
      failed = !AddPiece(a, b, r, kMiddlePiece);
    }
  }
  if (failed) {
    // No draw is needed here, because new pieces are drawn only once the whole chain has
    // succeeded.
    RemoveItems(0, -1);
    return 0;
  }
  start_ = m >= 2 ? v[m - 2] : v[0];
  if (m >= 2) current_ = v[m - 1];
  if (IsVisible()) DrawAll(0, -1);
  return 1;
}

// Every check comes before the first draw, so a refused move changes nothing. The last item is
// then set anew from the remembered start to the point.
int CViewFeedback5::MoveLastVertex(const HintedPoint& point, const HintedRect& area) {
  const std::int32_t last = ItemCount() - 1;
  CGciLine* line = LineAt(last);
  if (!line) return 0;
  if (!HintedContains(area, point) || !HintedContains(area, start_) || !HintedContains(Target(last), point)) return 0;
  if (IsVisible()) DrawAll(last, 1);
  line->SetPoints(start_.x, start_.y, point.x, point.y);
  const bool vertical = IsVertical();
  const bool sameCross = vertical ? point.y == current_.y : point.x == current_.x;
  // Earlier pieces are touched only when the last item belongs to a split segment and the point
  // keeps its coordinate across the flow; otherwise first is -1 and the loop does not run.
  const std::int32_t first = GetPieceFlag(last) != kWhole && sameCross ? FindSegmentStart(last) : -1;
  for (std::int32_t i = std::max(first, 0); first >= 0 && i < last; ++i) {
    CGciLine* piece = LineAt(i);
    if (!piece) continue;
    if (IsVisible()) DrawAll(i, 1);
    const GciRect ends = piece->Ends();
    const HintedRect& own = Target(i);
    // Each piece keeps its extent, at the point's offset in its own area.
    if (!vertical) {
      // With point x 350, area left 100 and the piece's own left 1100, the piece is placed at x
      // 1350.
      const std::int32_t x = ClampToInt32(std::int64_t{point.x} + own.left - area.left);
      piece->SetPoints(x, ends.top, x, ends.bottom);
    } else {
      const std::int32_t y = ClampToInt32(std::int64_t{point.y} + own.top - area.top);
      piece->SetPoints(ends.left, y, ends.right, y);
    }
    if (IsVisible()) DrawAll(i, 1);
  }
  current_ = point;
  if (IsVisible()) DrawAll(last, 1);
  return 1;
}

// Fixes the present band at the point, then starts a new one there with zero length for later
// moves to stretch. The first vertex has no band to move, so it skips that step and its checks.
int CViewFeedback5::AddVertex(const HintedPoint& point, const HintedRect& area) {
  if (ItemCount() > 0 && !MoveLastVertex(point, area)) return 0;
  start_ = current_ = point;
  if (!AddPiece({point.x, point.y}, {point.x, point.y}, area, kWhole)) return 0;
  if (IsVisible()) DrawAll(ItemCount() - 1, 1);
  return 1;
}

int CViewFeedback5::RemoveLastVertex() {
  const std::int32_t last = ItemCount() - 1;
  if (last < 0) return 0;
  const HintedRect& own = Target(last);
  if (last > 0) {
    const HintedRect& before = Target(last - 1);
    if (before.left != own.left || before.top != own.top || before.right != own.right || before.bottom != own.bottom) return 0;
  }
  if (IsVisible()) DrawAll(last, 1);
  // The previous line becomes the band again: its end that touches the old start is now the moving
  // end, the other the start. After (10,10)-(50,10) and a band from (50,10), current becomes
  // (50,10) and start (10,10). The ends carry no page, so it comes from the line's target.
  if (CGciLine* previous = LineAt(last - 1)) {
    const GciRect ends = previous->Ends();
    const RectHint page = Target(last - 1).hint;
    const bool firstIsStart = ends.left == start_.x && ends.top == start_.y;
    current_ = firstIsStart ? Point(ends.left, ends.top, page) : Point(ends.right, ends.bottom, page);
    start_ = firstIsStart ? Point(ends.right, ends.bottom, page) : Point(ends.left, ends.top, page);
  } else {
    current_ = start_;
  }
  RemoveItems(last, 1);
  return 1;
}

}  // namespace mavo::ovmavo
