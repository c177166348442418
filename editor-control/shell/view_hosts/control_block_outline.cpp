/*
 * Shows, hides and places the block caret's box feedback, which the control's overlay list holds.
 * The stored pointer is first compared with the list's entries and is used only when one of them
 * matches, so a box the list has dropped is never touched. Without a list or a match, showing and
 * hiding do nothing and placing reports false.
 */
#include "editor-control/shell/view_hosts/control_block_outline.h"

#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/feedback_manager.h"

namespace mavo::ovmavo {

CControlBlockOutline::~CControlBlockOutline() {
  CFeedbackManager* overlays = control_.GetOverlayList();
  if (CViewFeedback3* box = Box(); box && overlays) {
    box->Hide();
    static_cast<void>(overlays->Remove(box));  // found in the list just now
  }
}

CViewFeedback3* CControlBlockOutline::Box() const {
  const CFeedbackManager* overlays = control_.GetOverlayList();
  if (!overlays) return nullptr;
  for (std::size_t i = 0; i < overlays->Count(); ++i) {
    if (overlays->At(i) == box_) return box_;
  }
  return nullptr;
}

bool CControlBlockOutline::SetBox(const BlockCorner& start, const BlockCorner& end, const CReverseRectList& areas,
                                  bool vertical) {
  CViewFeedback3* box = Box();
  // The hint below is read from areas[0], so an empty list has to leave here.
  if (!box || areas.GetCount() == 0) return false;
  // The corners stand on the page of the areas they cross.
  const RectHint hint = areas[0].hint;
  box->SetVertical(vertical);
  return box->SetBox(HintedPoint{start.point.x, start.point.y, hint}, HintedPoint{end.point.x, end.point.y, hint},
                     areas) == 1;
}

void CControlBlockOutline::Show() {
  if (CViewFeedback3* box = Box()) box->Show();
}

void CControlBlockOutline::Hide() {
  if (CViewFeedback3* box = Box()) box->Hide();
}

}  // namespace mavo::ovmavo
