/*
 * Works out where the outlines of frames stand while the pointer makes, moves, resizes, duplicates
 * or pastes them; the frames themselves are not changed here. Reset takes over the settings, Start
 * sets up the outlines, Track recomputes them for a new point, and End tracks once more and judges
 * the result. Within a step, Locate chooses area_ and limits_, ApplyPoint turns the point into
 * ghosts_, BoundingBox sums them up in box_, and ShiftIntoLimits and Fits hold box_ against
 * limits_. Each of these reads what the one before it wrote, so their order matters.
 */
#include "editor-control/frames/frame_operation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// These must agree with the numbers the layout puts into Area::kind; they are compared for
// equality, never ranked.
constexpr int kBodyArea = 2;
constexpr int kHeaderArea = 3;
constexpr int kFrameTextArea = 4;
constexpr int kCellArea = 9;

// The higher the anchor kind, the fewer places qualify: 2 stands in the body alone, 1 also in
// headers and frame text, 0 also in cells. An unset kind such as -1 is allowed nowhere, so Fits
// then refuses.
bool IsAreaKindAllowed(std::int32_t anchorKind, std::int32_t areaKind) {
  switch (anchorKind) {
    case 2: return areaKind == kBodyArea;
    case 1: return areaKind == kBodyArea || areaKind == kHeaderArea || areaKind == kFrameTextArea;
    case 0:
      return areaKind == kBodyArea || areaKind == kHeaderArea || areaKind == kFrameTextArea || areaKind == kCellArea;
    default: return false;
  }
}

// Half the extent is added to the low edge, so an odd extent rounds towards it: 10 to 15 has its
// centre at 12.
WindowPoint Centre(const WindowRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

WindowRect Moved(WindowRect r, WindowPoint by) {
  return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// Under the axis lock only the larger displacement is kept.
WindowPoint Locked(WindowPoint d, bool lock) {
  if (!lock) return d;
  // A tie keeps the horizontal part: (5, -5) becomes (5, 0).
  return std::abs(d.x) >= std::abs(d.y) ? WindowPoint{d.x, 0} : WindowPoint{0, d.y};
}

}  // namespace

// The layout may be null; Start then refuses instead of placing anything. The controller must
// outlive the operation, because the destructor still asks it for its host.
CFrameOperation::CFrameOperation(Kind kind, CFrameController& controller, FrameOperationLayout* layout)
    : kind_(kind), controller_(controller), table_(controller.GetFrameTable()), layout_(layout) {}

// Clears the guidance however the operation ends, so one dropped halfway leaves no prompt
// standing.
CFrameOperation::~CFrameOperation() {
  if (FrameControllerHost* host = controller_.Host()) host->FireOperationGuidance(kGuideNone);
}

// Spans from the fixed side a to the point b, but never less than m. With a = 100 and m = 20, b =
// 150 gives 100 to 150 and b = 90 gives 80 to 100. Only when b equals a does forward choose the
// side.
void CFrameOperation::ExtendFromAnchor(std::int32_t a, std::int32_t b, std::int32_t m, bool forward,
                                       std::int32_t& low, std::int32_t& high) {
  if (b < a) {
    low = (a - b < m) ? a - m : b;
    high = a;
  } else if (b > a) {
    low = a;
    high = (b - a < m) ? a + m : b;
  } else if (forward) {
    low = a;
    high = a + m;
  } else {
    low = a - m;
    high = a;
  }
}

// The span is symmetric, so m is half the smallest extent. With c = 50 and m = 10, b = 65 gives 35
// to 65 and b = 52 gives 40 to 60.
void CFrameOperation::SpanAboutCentre(std::int32_t c, std::int32_t b, std::int32_t m, std::int32_t& low,
                                      std::int32_t& high) {
  const std::int32_t d = std::max(std::abs(b - c), m);
  low = c - d;
  high = c + d;
}

// An index without a frame leaves the previous settings in place.
void CFrameOperation::LoadFrameSettings(std::int32_t index) {
  if (!table_ || !table_->GetFrame(index)) return;
  anchorKind_ = table_->GetPlacementType(index);
  hAlign_ = table_->GetHAlign(index);
  vAlign_ = table_->GetVAlign(index);
  // An alignment of -1 fails every test for centring (1), so resizing and duplicating treat that
  // axis as freely placed. Line-anchored frames keep their horizontal alignment, page-anchored
  // ones keep both.
  if (kind_ == Kind::kResize || kind_ == Kind::kDuplicate) {
    if (anchorKind_ == 0) hAlign_ = -1;
    if (anchorKind_ != 2) vAlign_ = -1;
  }
}

// Has to come before Start, which accepts only the idle state and, for moves, appends to the lists
// emptied here.
int CFrameOperation::Reset() {
  state_ = kIdle;
  ghosts_.clear();
  saved_.clear();
  frames_.clear();
  axisLock_ = false;
  copy_ = false;
  fallback_ = false;
  if (kind_ == Kind::kMake) {
    const CFrameSetup& setup = controller_.GetSetup();
    anchorKind_ = setup.anchorKind;
    hAlign_ = setup.hAlign;
    vAlign_ = setup.vAlign;
  } else if (kind_ != Kind::kPaste) {
    LoadFrameSettings(controller_.GetSelection().GetAt(0));
  }
  return 1;
}

// For a paste, frames_ holds the fragment's own keys, not table indices; the controller matches
// them with the pasted frames afterwards.
void CFrameOperation::SetPasteRects(const std::vector<WindowRect>& rects, const std::vector<std::int32_t>& keys,
                                    std::int32_t anchorKind) {
  saved_ = rects;
  frames_ = keys;
  // Keeps both lists equally long, so that position i names the same frame in each; a rectangle
  // without a key gets -1.
  frames_.resize(saved_.size(), -1);
  anchorKind_ = anchorKind;
  hAlign_ = 0;
  vAlign_ = 0;
}

bool CFrameOperation::SetFrameIndexAt(std::int32_t i, std::int32_t index) {
  if (i < 0 || static_cast<std::size_t>(i) >= frames_.size()) return false;
  frames_[static_cast<std::size_t>(i)] = index;
  return true;
}

void CFrameOperation::ShowGuidance() {
  FrameControllerHost* host = controller_.Host();
  if (!host) return;
  switch (kind_) {
    case Kind::kMake: host->FireOperationGuidance(kGuideMake); break;
    case Kind::kMove: host->FireOperationGuidance(byMacro_ ? kGuideMoveByMacro : kGuideMove); break;
    case Kind::kResize: host->FireOperationGuidance(keepProportions_ ? kGuideZoom : kGuideResize); break;
    case Kind::kDuplicate: host->FireOperationGuidance(kGuideDuplicate); break;
    case Kind::kPaste: break;  // a drop shows its outlines only
  }
}

bool CFrameOperation::GetGhostRect(std::int32_t i, WindowRect& out) const {
  // A refused Start can leave outlines half gathered while the state is still idle; the state test
  // keeps them from the caller.
  if (state_ == kIdle || i < 0 || i >= GetRectCount()) return false;
  out = ghosts_[static_cast<std::size_t>(i)];
  return true;
}

std::int32_t CFrameOperation::GetFrameIndexAt(std::int32_t i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= frames_.size()) return -1;
  return frames_[static_cast<std::size_t>(i)];
}

// Each pair names the edges that follow the pointer: 1 left, 3 right, 0 top, 2 bottom, and -1 for
// an axis without a moving edge. Code 4 pulls the left edge, code 11 the right and bottom ones.
// Other codes keep the former handle.
void CFrameOperation::SetHandle(std::int32_t code) {
  static constexpr std::int32_t kEdges[][2] = {{1, -1}, {-1, 0}, {3, -1}, {-1, 2},
                                               {1, 0},  {3, 0},  {1, 2},  {3, 2}};
  if (code < 4 || code > 11) return;
  hEdge_ = kEdges[code - 4][0];
  vEdge_ = kEdges[code - 4][1];
}

std::int32_t CFrameOperation::FitFailure() const {
  return anchorKind_ == 2 ? kOutsidePage : anchorKind_ == 1 ? kNoLineArea : kNoTextArea;
}

// Finds the area that would hold the frames at the point. area_ and limits_ are written only on
// success, so after a refusal they still describe the former place.
std::int32_t CFrameOperation::Locate(WindowPoint point) {
  if (!layout_) return kFailed;
  FrameOperationLayout::Area area;
  if (anchorKind_ == 2) {
    WindowRect page;
    if (!layout_->GetPageRect(page_, page)) return kOutsidePage;
    // Only making demands that the point itself lie on the page, edges included. For the other
    // kinds AreaAt alone decides.
    if (kind_ == Kind::kMake &&
        (point.x < page.left || point.x > page.right || point.y < page.top || point.y > page.bottom)) {
      return kOutsidePage;
    }
    if (!layout_->AreaAt(page_, point, true, area)) return kOutsidePage;
    // Page-anchored frames may use the whole page, but the area is still kept: Fits checks its
    // kind, and its writing direction decides which axis an alignment governs.
    limits_ = page;
  } else if (anchorKind_ == 1) {
    if (!layout_->AreaAt(page_, point, false, area)) return kNoLineArea;
    // A frame's text takes the frames only when each may go into it.
    const auto own = [this](const FrameOperationLayout::Area& a) {
      return a.kind == kFrameTextArea && std::any_of(frames_.begin(), frames_.end(), [&](std::int32_t f) {
               return !controller_.CanLink(f, a.ownerFrame);
             });
    };
    // Climbs outward until an area qualifies. A point in a table cell goes on to the cell's
    // parent, as line-anchored frames may not stand in cells. While a frame is being made frames_
    // is empty, so no frame's text is ruled out by its owner.
    while (!IsAreaKindAllowed(1, area.kind) || own(area)) {
      if (area.parent < 0 || !layout_->AreaById(area.parent, area)) return kNoLineArea;
    }
    limits_ = area.content;
  } else {
    // Frames standing in the text are anchored by the editing engine's columns.
    return kNoTextArea;
  }
  area_ = area;
  return 0;
}

// Judges box_ as last computed, so BoundingBox must have run after the latest change to the
// outlines. Touching a limit still fits; frames standing in the text are judged by the kind of
// area alone.
bool CFrameOperation::Fits() const {
  if (!IsAreaKindAllowed(anchorKind_, area_.kind)) return false;
  if (anchorKind_ == 0) return true;
  return box_.left >= limits_.left && box_.top >= limits_.top && box_.right <= limits_.right &&
         box_.bottom <= limits_.bottom;
}

// Needs at least one outline: without any, the box stays inside out, with left at the largest
// value and right at the smallest.
void CFrameOperation::BoundingBox() {
  box_ = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
          std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
  for (const WindowRect& r : ghosts_) {
    box_.left = std::min(box_.left, r.left);
    box_.top = std::min(box_.top, r.top);
    box_.right = std::max(box_.right, r.right);
    box_.bottom = std::max(box_.bottom, r.bottom);
  }
}

// The box moves along with the outlines, which spares callers another BoundingBox.
void CFrameOperation::MoveAll(WindowPoint by) {
  for (WindowRect& r : ghosts_) r = Moved(r, by);
  box_ = Moved(box_, by);
}

// Moves outlines and box together by the least that brings them in, and returns that shift because
// a duplicate adds it to its step.
WindowPoint CFrameOperation::ShiftIntoLimits() {
  if (anchorKind_ != 1 && anchorKind_ != 2) return {};
  // The start edges win when the box is larger than the limits; a vertical
  // line-anchored area starts on the right.
  const bool rightWins = anchorKind_ == 1 && area_.vertical;
  // The second correction must see the result of the first, hence a working copy; the outlines
  // move once, by the sum.
  WindowRect b = box_;
  const auto endX = [&](WindowRect& r) {
    const std::int32_t d = r.right > limits_.right ? limits_.right - r.right : 0;
    r.left += d;
    r.right += d;
    return d;
  };
  const auto startX = [&](WindowRect& r) {
    const std::int32_t d = r.left < limits_.left ? limits_.left - r.left : 0;
    r.left += d;
    r.right += d;
    return d;
  };
  std::int32_t dx = 0;
  // The correction made last wins. For limits 0 to 100 and a box 50 to 170, end then start gives
  // -70 and +20, leaving the box at 0 to 120. In the other order it ends at -20 to 100, flush on
  // the right.
  if (rightWins) {
    dx += startX(b);
    dx += endX(b);
  } else {
    dx += endX(b);
    dx += startX(b);
  }
  std::int32_t dy = b.bottom > limits_.bottom ? limits_.bottom - b.bottom : 0;
  b.top += dy;
  b.bottom += dy;
  const std::int32_t dy2 = b.top < limits_.top ? limits_.top - b.top : 0;
  dy += dy2;
  MoveAll({dx, dy});
  return {dx, dy};
}

// Corrects the point, not the outlines, and returns true when nothing had to change; on false the
// caller must apply the point again.
bool CFrameOperation::PullPointIn(WindowPoint& p) const {
  bool moved = false;
  const auto pull = [&](std::int32_t boxLow, std::int32_t boxHigh, std::int32_t limLow, std::int32_t limHigh,
                        std::int32_t centre, std::int32_t& v) {
    if (boxLow < limLow) {
      const std::int32_t e = limLow - boxLow;
      // On a span about the centre, the side sticking out may be the one opposite the pointer, so
      // the point always moves towards the centre from whichever side it is on.
      v = v < centre ? v + e : v - e;
      moved = true;
    } else if (boxHigh > limHigh) {
      const std::int32_t e = limHigh - boxHigh;
      v = v > centre ? v + e : v - e;
      moved = true;
    }
  };
  pull(box_.left, box_.right, limits_.left, limits_.right, centre_.x, p.x);
  pull(box_.top, box_.bottom, limits_.top, limits_.bottom, centre_.y, p.y);
  return !moved;
}

// A resize is held to the range of its moving edges, other kinds to the limits. The min and max
// are needed because std::clamp is undefined when its low bound exceeds its high one.
void CFrameOperation::ClampPoint(WindowPoint& p) const {
  const WindowRect& r = kind_ == Kind::kResize ? clamp_ : limits_;
  p.x = std::clamp(p.x, std::min(r.left, r.right), std::max(r.left, r.right));
  p.y = std::clamp(p.y, std::min(r.top, r.bottom), std::max(r.top, r.bottom));
}

// Sets how far the pointer may pull and which side stays put. It reads centre_ and initial_, so
// both must be set before.
void CFrameOperation::ResizeClamp() {
  WindowRect base = limits_;
  if (!fitsAtStart_ && layout_) static_cast<void>(layout_->GetPageRect(page_, base));  // else the limits
  const bool vertical = area_.vertical;
  // hAlign_ counts along the line and vAlign_ across it, so in vertical writing they change axes.
  const bool xCentred = (vertical ? vAlign_ : hAlign_) == 1;
  const bool yCentred = (vertical ? hAlign_ : vAlign_) == 1;
  // Starting from the initial rectangle keeps the pointer from crossing the side that stays.
  // Pulling the left edge of 100 to 200 within limits from 0 allows 0 to 200, or 0 to 150 when the
  // frame is centred.
  clamp_ = initial_;
  if (hEdge_ == 1) {
    clamp_.left = base.left;
    if (xCentred) clamp_.right = centre_.x;
  } else if (hEdge_ == 3) {
    clamp_.right = base.right;
    if (xCentred) clamp_.left = centre_.x;
  }
  if (vEdge_ == 0) {
    clamp_.top = base.top;
    if (yCentred) clamp_.bottom = centre_.y;
  } else if (vEdge_ == 2) {
    clamp_.bottom = base.bottom;
    if (yCentred) clamp_.top = centre_.y;
  }
  // The side opposite the pulled edge, or the centre, becomes the point ApplyPoint measures from.
  reference_.x = xCentred ? centre_.x : hEdge_ == 1 ? initial_.right : initial_.left;
  reference_.y = yCentred ? centre_.y : vEdge_ == 0 ? initial_.bottom : initial_.top;
}

// Recomputes the outlines from fixed values (reference_, centre_, saved_) instead of from their
// last position, so repeated tracking adds up no error. box_ is not updated here; callers run
// BoundingBox next.
void CFrameOperation::ApplyPoint(WindowPoint p) {
  switch (kind_) {
    case Kind::kMake: {
      if (ghosts_.empty()) return;
      WindowRect& r = ghosts_.front();
      const bool vertical = area_.vertical;
      // Centring along the line counts for line and page anchors, centring across it for text and
      // page anchors.
      const bool alongCentred = hAlign_ == 1 && (anchorKind_ == 1 || anchorKind_ == 2);
      const bool acrossCentred = vAlign_ == 1 && (anchorKind_ == 0 || anchorKind_ == 2);
      // Along the line: x in horizontal writing, y in vertical.
      std::int32_t& alongLow = vertical ? r.top : r.left;
      std::int32_t& alongHigh = vertical ? r.bottom : r.right;
      std::int32_t& acrossLow = vertical ? r.left : r.top;
      std::int32_t& acrossHigh = vertical ? r.right : r.bottom;
      const std::int32_t alongP = vertical ? p.y : p.x;
      const std::int32_t acrossP = vertical ? p.x : p.y;
      const std::int32_t alongC = vertical ? centre_.y : centre_.x;
      const std::int32_t acrossC = vertical ? centre_.x : centre_.y;
      const std::int32_t alongRef = vertical ? reference_.y : reference_.x;
      const std::int32_t acrossRef = vertical ? reference_.x : reference_.y;
      if (alongCentred) {
        SpanAboutCentre(alongC, alongP, width_ / 2, alongLow, alongHigh);
      } else {
        // width_ is the smallest extent along the line, so in vertical writing it bounds the
        // height of the outline.
        ExtendFromAnchor(alongRef, alongP, width_, true, alongLow, alongHigh);
      }
      if (acrossCentred) {
        SpanAboutCentre(acrossC, acrossP, height_ / 2, acrossLow, acrossHigh);
      } else {
        ExtendFromAnchor(acrossRef, acrossP, height_, true, acrossLow, acrossHigh);
      }
      break;
    }
    case Kind::kMove:
    case Kind::kPaste:
    case Kind::kDuplicate: {
      const WindowPoint d = Locked({p.x - start_.x, p.y - start_.y}, axisLock_);
      // All outlines take the same displacement, which keeps their distances from each other.
      for (std::size_t i = 0; i < ghosts_.size() && i < saved_.size(); ++i) ghosts_[i] = Moved(saved_[i], d);
      break;
    }
    case Kind::kResize: {
      if (ghosts_.empty()) return;
      WindowRect& r = ghosts_.front();
      const bool vertical = area_.vertical;
      const bool xCentred = (vertical ? vAlign_ : hAlign_) == 1;
      const bool yCentred = (vertical ? hAlign_ : vAlign_) == 1;
      // Must come first: it changes the point so that the spans below come out in the initial
      // ratio.
      if (keepProportions_) p = KeepRatio(p);
      if (hEdge_ > 0) {
        if (xCentred) {
          SpanAboutCentre(centre_.x, p.x, width_ / 2, r.left, r.right);
        } else {
          ExtendFromAnchor(reference_.x, p.x, width_, hEdge_ == 3, r.left, r.right);
        }
      } else if (keepProportions_) {
        // With an edge handle the other axis has no moving edge, so it grows evenly about its
        // centre.
        SpanAboutCentre(centre_.x, p.x, width_ / 2, r.left, r.right);
      }
      if (vEdge_ >= 0) {
        if (yCentred) {
          SpanAboutCentre(centre_.y, p.y, height_ / 2, r.top, r.bottom);
        } else {
          ExtendFromAnchor(reference_.y, p.y, height_, vEdge_ == 2, r.top, r.bottom);
        }
      } else if (keepProportions_) {
        SpanAboutCentre(centre_.y, p.y, height_ / 2, r.top, r.bottom);
      }
      break;
    }
  }
}

// Returns the point with one coordinate replaced so that the outline keeps the initial ratio.
// Products are formed in 64 bits, as two 32-bit extents can overflow when multiplied; an empty
// rectangle has no ratio and leaves the point alone.
WindowPoint CFrameOperation::KeepRatio(WindowPoint p) const {
  const std::int64_t w = initial_.right - initial_.left;
  const std::int64_t h = initial_.bottom - initial_.top;
  if (w <= 0 || h <= 0) return p;
  const bool vertical = area_.vertical;
  const bool xCentred = (vertical ? vAlign_ : hAlign_) == 1;
  const bool yCentred = (vertical ? hAlign_ : vAlign_) == 1;
  const bool xMoves = hEdge_ > 0;
  const bool yMoves = vEdge_ >= 0;
  const auto clamped = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  };
  if (yMoves && !xMoves) {
    // The other axis spans about the centre by the same ratio.
    const std::int64_t dy = static_cast<std::int64_t>(p.y) - (yCentred ? centre_.y : reference_.y);
    // For a frame of 200 by 100 with its bottom edge pulled to a height of 150, the width is 300,
    // so the point goes 150 from the centre. When y is centred dy is already half the height, and
    // the final halving falls away.
    p.x = clamped(centre_.x + (yCentred ? w * dy / h : w * dy / h / 2));
    return p;
  }
  if (xMoves && !yMoves) {
    const std::int64_t dx = static_cast<std::int64_t>(p.x) - (xCentred ? centre_.x : reference_.x);
    p.y = clamped(centre_.y + (xCentred ? h * dx / w : h * dx / w / 2));
    return p;
  }
  if (!xMoves || !yMoves) return p;
  // A corner: the axis that changed more for its size leads, the other follows.
  const std::int64_t spanW = xCentred ? w / 2 : w;
  const std::int64_t spanH = yCentred ? h / 2 : h;
  if (spanW <= 0 || spanH <= 0) return p;
  const std::int64_t fromX = xCentred ? centre_.x : reference_.x;
  const std::int64_t fromY = yCentred ? centre_.y : reference_.y;
  const std::int64_t dx = std::abs(p.x - fromX);
  const std::int64_t dy = std::abs(p.y - fromY);
  // Compares dx / spanW with dy / spanH without dividing. For 200 by 100, dx = 300 and dy = 120
  // give 30000 against 24000, so x leads and y is set 150 from its fixed side.
  if (dx * spanH >= dy * spanW) {
    const std::int64_t along = dx * spanH / spanW;
    // The sign comes from the handle, not from the pointer, so the following edge stays on its own
    // side.
    p.y = clamped(vEdge_ == 2 ? fromY + along : fromY - along);
  } else {
    const std::int64_t along = dy * spanW / spanH;
    p.x = clamped(hEdge_ == 3 ? fromX + along : fromX - along);
  }
  return p;
}

// The area under the point, or one of its parents, that takes the frames
// there; else the last place that did, the point clamped into it. 0 when a
// place fits.
std::int32_t CFrameOperation::TrackToPlace(WindowPoint point) {
  // Locate must succeed before the point is applied, since the shift and Fits measure against the
  // place it has just chosen.
  const bool fits = Locate(point) == 0 && ([&] {
    ApplyPoint(point);
    BoundingBox();
    static_cast<void>(ShiftIntoLimits());  // Fits judges the shifted box
    return Fits();
  })();
  if (fits) {
    fallback_ = true;
    fallbackLimits_ = limits_;
    fallbackArea_ = area_;
    return 0;
  }
  if (!fallback_) return FitFailure();
  // A move's box keeps its size, so a place that took it once takes it again after the shift. That
  // is why 0 can be returned without asking Fits.
  limits_ = fallbackLimits_;
  area_ = fallbackArea_;
  ClampPoint(point);
  ApplyPoint(point);
  BoundingBox();
  static_cast<void>(ShiftIntoLimits());  // back inside the last good place
  return 0;
}

// The state changes only at the very end, so after a refusal the operation is still idle and Track
// and End refuse as well.
std::int32_t CFrameOperation::Start(WindowPoint point, std::int32_t page, bool a, bool b) {
  if (state_ != kIdle) return kWrongState;
  page_ = page;
  reference_ = point;
  start_ = point;
  const CFrameSelection& selection = controller_.GetSelection();
  switch (kind_) {
    case Kind::kMake: {
      if (const std::int32_t refused = Locate(point)) return refused;
      centre_ = Centre(limits_);
      // This only supplies the one outline; ApplyPoint sets all four of its sides.
      ghosts_.assign(1, WindowRect{point.x, point.y, point.x + width_, point.y + height_});
      ApplyPoint(point);
      break;
    }
    case Kind::kMove:
    case Kind::kDuplicate: {
      if (kind_ == Kind::kDuplicate && anchorKind_ == 0) return kWrongState;
      if (!layout_ || selection.GetCount() == 0) return kFailed;
      for (std::int32_t index : selection.Indices()) {
        WindowRect r;
        if (!layout_->FrameRect(index, page, r)) return kFailed;
        ghosts_.push_back(r);
        frames_.push_back(index);
      }
      saved_ = ghosts_;
      FrameOperationLayout::Area area;
      if (!layout_->FrameArea(frames_.front(), area)) return kFailed;
      const WindowPoint inside{area.content.left, area.content.top};
      // The place is looked up from the corner of the area holding the first frame, not from the
      // pointer. Only kFailed stops here; a refusal tied to the anchor kind lets the start go on.
      if (const std::int32_t refused = Locate(inside); refused == kFailed) return refused;
      BoundingBox();
      // Taken before any shift, so that IsUnchanged compares with where the frames really stood.
      startBox_ = box_;
      if (kind_ == Kind::kDuplicate) {
        // A duplicate is not shifted in at the start: its originals must already fit, or the
        // copies could not be judged against these limits.
        if (!Fits()) return FitFailure();
      } else {
        static_cast<void>(ShiftIntoLimits());  // the start place is the first fallback
        fallback_ = Fits();
        fallbackLimits_ = limits_;
        fallbackArea_ = area_;
      }
      axisLock_ = a;
      break;
    }
    case Kind::kPaste: {
      // The rectangles stand relative to the paste point: from the origin
      // they move with the point as a move's do from its start.
      if (saved_.empty()) return kFailed;
      start_ = {0, 0};
      ghosts_ = saved_;
      if (TrackToPlace(point) != 0) {
        // The failed try may have moved the outlines. saved_ is untouched and the state still
        // idle, so a later Start can try again.
        ghosts_ = saved_;
        return kWrongState;
      }
      break;
    }
    case Kind::kResize: {
      const std::int32_t index = selection.GetAt(0);
      if (!layout_ || selection.GetCount() != 1 || !layout_->FrameRect(index, page, initial_)) return kFailed;
      FrameOperationLayout::Area area;
      if (!layout_->FrameArea(index, area)) return kFailed;
      frames_.assign(1, index);
      if (const std::int32_t refused = Locate({area.content.left, area.content.top}); refused == kFailed) {
        return refused;
      }
      ghosts_.assign(1, initial_);
      // Decided once for the whole drag; Track takes b but does not read it.
      keepProportions_ = keepProportions_ && !b;
      const std::int32_t w = initial_.right - initial_.left;
      const std::int32_t h = initial_.bottom - initial_.top;
      if (keepProportions_ && w > 0 && h > 0) {
        // Raises one minimum so that both obey the ratio. With minimums of 20 by 20 and a frame of
        // 200 by 100, 2000 is less than 4000 and width_ becomes 40.
        if (static_cast<std::int64_t>(height_) * w < static_cast<std::int64_t>(width_) * h) {
          height_ = static_cast<std::int32_t>(static_cast<std::int64_t>(width_) * h / w);
        } else if (static_cast<std::int64_t>(width_) * h < static_cast<std::int64_t>(height_) * w) {
          width_ = static_cast<std::int32_t>(static_cast<std::int64_t>(height_) * w / h);
        }
      }
      BoundingBox();
      // A frame that already sticks out is tracked without clamping, and End then asks whether it
      // fits.
      fitsAtStart_ = Fits();
      centre_ = Centre(fitsAtStart_ ? ghosts_.front() : limits_);
      // Must run before ApplyPoint, which measures from the reference_ set here.
      ResizeClamp();
      ApplyPoint(point);
      break;
    }
  }
  state_ = kUnderWay;
  return 0;
}

std::int32_t CFrameOperation::Track(WindowPoint point, std::int32_t page, bool a, [[maybe_unused]] bool b) {
  if (state_ == kIdle) return kWrongState;
  switch (kind_) {
    case Kind::kMake:
    case Kind::kResize: {
      // Making and resizing stay on the page they began on; another page is refused and the
      // outline keeps its last form.
      if (page != page_) return kWrongState;
      if (kind_ == Kind::kResize && !fitsAtStart_) {
        ApplyPoint(point);
        BoundingBox();
        break;
      }
      ClampPoint(point);
      ApplyPoint(point);
      BoundingBox();
      // The point may be inside while the outline is not. A frame centred at 30 and pulled to 80
      // spans -20 to 80; with a limit at 0 the point is drawn back to 60, giving 0 to 60.
      if (!PullPointIn(point)) {
        ApplyPoint(point);
        BoundingBox();
      }
      break;
    }
    case Kind::kPaste: {
      page_ = page;
      static_cast<void>(TrackToPlace(point));  // a place that does not fit keeps the last that did
      break;
    }
    case Kind::kMove: {
      page_ = page;
      axisLock_ = a;
      static_cast<void>(TrackToPlace(point));  // without a place that fits the ghosts stay
      break;
    }
    case Kind::kDuplicate: {
      axisLock_ = a;
      // A duplicate stays in the place found at the start; unlike a move it does not look for a
      // new area under the pointer.
      ClampPoint(point);
      ApplyPoint(point);
      BoundingBox();
      // Kept for End, which adds it to the pointer's displacement to get the step between copies.
      shift_ = ShiftIntoLimits();
      break;
    }
  }
  // Making and resizing measure from reference_, so for them it must not follow the pointer.
  reference_ = kind_ == Kind::kMove || kind_ == Kind::kPaste || kind_ == Kind::kDuplicate ? point : reference_;
  state_ = kUnderWay;
  return 0;
}

// Tracks the release point before judging, so the result does not depend on an earlier Track.
// Apart from a duplicate, a refusal leaves the operation under way.
std::int32_t CFrameOperation::End(WindowPoint point, std::int32_t page, bool a, bool b) {
  if (state_ == kIdle) return kWrongState;
  FrameControllerHost* host = controller_.Host();
  switch (kind_) {
    case Kind::kMake: {
      if (const std::int32_t refused = Track(point, page, a, b)) return refused;
      break;
    }
    case Kind::kResize: {
      if (const std::int32_t refused = Track(point, page, a, b)) return refused;
      if (!fitsAtStart_ && !Fits()) return kResizeNoFit;
      if (host) host->FireOperationGuidance(kGuideNone);
      break;
    }
    case Kind::kPaste: {
      static_cast<void>(Track(point, page, a, false));  // as a move's
      if (!Fits()) return FitFailure();
      break;
    }
    case Kind::kMove: {
      static_cast<void>(Track(point, page, a, false));  // Track of a started move always succeeds
      if (!Fits()) return fallback_ ? FitFailure() : kNoFit;
      // For a move, b counts only at the release: it turns the move into a copy.
      copy_ = b;
      if (host) host->FireOperationGuidance(kGuideNone);
      break;
    }
    case Kind::kDuplicate: {
      static_cast<void>(Track(point, page, a, b));  // as above
      const WindowPoint d = Locked({point.x - start_.x, point.y - start_.y}, axisLock_);
      step_ = {d.x + shift_.x, d.y + shift_.y};
      state_ = kFinished;
      if (host) host->FireOperationGuidance(kGuideNone);
      // Tries the farthest copy only. The originals fit and the copies lie on a straight line from
      // them, so if the last one fits, those between do too. The state is already finished, even
      // if this refuses.
      if (!PlaceCopy(controller_.GetSetup().duplicateCount)) return kDuplicateLeavesLimits;
      return 0;
    }
  }
  state_ = kFinished;
  return 0;
}

// Sets the size by numbers on a started resize, measuring from the initial rectangle and not from
// the tracked outline. Sizes below the minimum are raised to it, and an axis without a moving edge
// grows about the centre.
std::int32_t CFrameOperation::ResizeTo(std::int32_t width, std::int32_t height, bool centre) {
  if (kind_ != Kind::kResize || state_ == kIdle || ghosts_.empty()) return kWrongState;
  width = std::max(width, width_);
  height = std::max(height, height_);
  const bool vertical = area_.vertical;
  const bool xCentred = centre || hEdge_ < 0 || (vertical ? vAlign_ : hAlign_) == 1;
  const bool yCentred = centre || vEdge_ < 0 || (vertical ? hAlign_ : vAlign_) == 1;
  WindowRect r = initial_;
  const auto place = [](bool centred, bool lowMoves, std::int32_t middle, std::int32_t low, std::int32_t high,
                        std::int32_t extent, std::int32_t& outLow, std::int32_t& outHigh) {
    if (centred) {
      outLow = middle - extent / 2;
      // The high edge is derived from the low one so that an odd extent stays exact: 25 about 50
      // gives 38 to 63.
      outHigh = outLow + extent;
    } else if (lowMoves) {
      outHigh = high;
      outLow = high - extent;
    } else {
      outLow = low;
      outHigh = low + extent;
    }
  };
  place(xCentred, hEdge_ == 1, centre_.x, initial_.left, initial_.right, width, r.left, r.right);
  place(yCentred, vEdge_ == 0, centre_.y, initial_.top, initial_.bottom, height, r.top, r.bottom);
  ghosts_.front() = r;
  BoundingBox();
  if (!Fits()) return kResizeNoFit;
  state_ = kFinished;
  if (FrameControllerHost* host = controller_.Host()) host->FireOperationGuidance(kGuideNone);
  return 0;
}

// Tells whether the result would lie exactly on the originals. For a move this counts only when
// copying; a plain move back to its start returns false.
bool CFrameOperation::IsUnchanged() const {
  const bool sameBox = box_.left == startBox_.left && box_.top == startBox_.top && box_.right == startBox_.right &&
                       box_.bottom == startBox_.bottom;
  if (kind_ == Kind::kMove) return copy_ && anchorKind_ != 0 && sameBox;
  if (kind_ == Kind::kDuplicate) return sameBox;
  return false;
}

// Places copy i at i steps from where the layout has the originals, so calls do not build on each
// other; 0 would be the originals themselves.
bool CFrameOperation::PlaceCopy(std::int32_t i) {
  if (anchorKind_ == 0 || !layout_) return false;
  WindowPoint step = Locked(step_, axisLock_);
  // A centred frame gets its position on that axis from the alignment, so copies may not step
  // along it. For line anchors in vertical writing that axis is y.
  if (hAlign_ == 1) {
    if (anchorKind_ == 1 && area_.vertical) {
      step.y = 0;
    } else {
      step.x = 0;
    }
  }
  if (vAlign_ == 1) step.y = 0;
  const WindowPoint offset{step.x * i, step.y * i};
  ghosts_.clear();
  frames_.clear();
  for (std::int32_t index : controller_.GetSelection().Indices()) {
    WindowRect r;
    if (!layout_->FrameRect(index, page_, r)) return false;
    ghosts_.push_back(Moved(r, offset));
    frames_.push_back(index);
  }
  BoundingBox();
  return Fits();
}

// Returns the frame whose text holds the point, the innermost one when frames are nested, or -1
// when no enclosing area is a frame's text.
std::int32_t FrameOperationLayout::FrameAt(std::int32_t page, WindowPoint point) {
  Area area;
  if (!AreaAt(page, point, false, area)) return -1;
  // A frame inside a frame's text is found through the areas that hold it.
  while (area.kind != kFrameTextArea && area.parent >= 0 && AreaById(area.parent, area)) {
  }
  return area.kind == kFrameTextArea ? area.ownerFrame : -1;
}

}  // namespace mavo::ovmavo
