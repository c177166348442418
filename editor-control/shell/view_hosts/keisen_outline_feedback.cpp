/*
 * Turns the outline calls of a ruled-line operation into settings of one overlay feedback. SetClip
 * stores the areas that later draw calls pass on, and all the draw calls meet in Draw, which picks
 * the setter by the feedback's kind. The feedback belongs to the overlay list and may leave it at
 * any time, so each use first goes through Feedback().
 */
#include "editor-control/shell/view_hosts/keisen_outline_feedback.h"

#include <new>

#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/line_feedback.h"

namespace mavo::ovmavo {
namespace {

HintedPoint Hinted(const KeisenOutlinePoint& p) { return HintedPoint{p.x, p.y, RectHint{0, p.page}}; }

}  // namespace

// Only addresses are compared, so the stored pointer is not followed until the list confirms that
// it still holds the object.
CViewFeedback* CKeisenOutlineFeedback::Feedback() const {
  for (std::size_t i = 0; i < list_.Count(); ++i) {
    if (list_.At(i) == feedback_) return feedback_;
  }
  return nullptr;
}

void CKeisenOutlineFeedback::SetAlternateStyle(bool on) {
  if (CViewFeedback* f = Feedback()) static_cast<void>(f->SetLineStyle(on ? 1 : 0));  // always 1
}

// The new areas replace the old ones and show at the next draw. The writing direction comes from
// the first area, and an empty list leaves it as it was.
void CKeisenOutlineFeedback::SetClip(const std::vector<KeisenOutlineArea>& areas) {
  areas_.SetSize(0);
  for (const KeisenOutlineArea& a : areas) {
    static_cast<void>(areas_.Add(ReverseRecord{a.rect.left, a.rect.top, a.rect.right, a.rect.bottom, {0, a.page}}));  // the index is not needed
  }
  if (CViewFeedback* f = Feedback(); f && !areas.empty()) f->SetVertical(areas.front().vertical);
}

bool CKeisenOutlineFeedback::DrawLine(const std::vector<KeisenOutlinePoint>& points, bool) {
  return Draw(points, Shape::kLine);
}

bool CKeisenOutlineFeedback::DrawPointArray(const std::vector<KeisenOutlinePoint>& points) {
  return Draw(points, Shape::kPoints);
}

bool CKeisenOutlineFeedback::DrawRectangle(KeisenOutlinePoint a, KeisenOutlinePoint b) {
  return Draw({a, b}, Shape::kRectangle);
}

// A brace is previewed by the straight line from its start to its end.
bool CKeisenOutlineFeedback::DrawBrace(KeisenOutlinePoint a, KeisenOutlinePoint b) {
  return Draw({a, b}, Shape::kRectangle);
}

// False means that the feedback is gone, there are no points, memory ran out or the setter
// refused.
bool CKeisenOutlineFeedback::Draw(const std::vector<KeisenOutlinePoint>& points, Shape shape) {
  CViewFeedback* f = Feedback();
  if (!f || points.empty()) return false;
  std::vector<HintedPoint> hinted;
  try {
    // Space for all points is taken here, so the additions below do not allocate and this is the
    // only step that needs the guard.
    hinted.reserve(points.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (const KeisenOutlinePoint& p : points) hinted.push_back(Hinted(p));
  const HintedPoint& a = hinted.front();
  // With a single point both corners are the same.
  const HintedPoint& b = hinted.size() > 1 ? hinted[1] : hinted.front();
  // The casts below are unchecked and rely on each kind standing for exactly the class named in
  // its case.
  switch (f->Kind()) {
    case kFeedbackLine:
    case kFeedbackMarkedLine:
      // Only the two ends count: of three points the middle one is skipped.
      return static_cast<CViewFeedbackLine*>(f)->SetLine(a, hinted.back(), areas_) == 1;
    case kFeedbackBox:
    case kFeedbackWideBox:
      return static_cast<CViewFeedback3*>(f)->SetBox(a, b, areas_) == 1;
    case kFeedbackCutBox: {
      auto* box = static_cast<CViewFeedback4*>(f);
      if (shape == Shape::kRectangle) return box->SetBox(a, b, areas_) == 1;
      if (shape == Shape::kPoints) {
        return box->SetCrossPoints(static_cast<std::int32_t>(hinted.size()), hinted.data(), 1) == 1;
      }
      // A ruled box from its start to its end, with a cross and cut lines at each bend point after them.
      if (box->SetBoxAndCut(a, b, areas_, 0) != 1) return false;
      // The first two points are the box and the rest are bends: five points give three bends,
      // starting at index 2. With two or fewer the count is 0 and the pointer null.
      const std::int32_t bends = hinted.size() > 2 ? static_cast<std::int32_t>(hinted.size()) - 2 : 0;
      return box->SetCrossPoints(bends, bends ? hinted.data() + 2 : nullptr, 1) == 1;
    }
    case kFeedbackPolyline:
      return static_cast<CViewFeedback5*>(f)->SetPolyline(hinted, areas_) == 1;
    default:
      return false;
  }
}

void CKeisenOutlineFeedback::Show() {
  if (CViewFeedback* f = Feedback()) f->Show();
}

void CKeisenOutlineFeedback::Erase() {
  CViewFeedback* f = Feedback();
  if (!f) return;
  // Hidden while still listed, then removed and forgotten, so a second Erase does nothing.
  f->Hide();
  static_cast<void>(list_.Remove(f));  // the list holds it: just looked
  feedback_ = nullptr;
}

}  // namespace mavo::ovmavo
