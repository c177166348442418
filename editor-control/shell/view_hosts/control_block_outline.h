#pragma once
// The block caret's outline as a box feedback (kind 3) on the caret's sheet;
// the overlay list holds the feedback, the holder's outline finds it there.

#include "editor-control/caret/block_outline_overlay.h"

namespace mavo::ovmavo {

class CViewFeedback3;
class CVantorControl;

class CControlBlockOutline final : public BlockOutlineOverlay {
 public:
  CControlBlockOutline(CVantorControl& control, CViewFeedback3& box) : control_(control), box_(&box) {}
  ~CControlBlockOutline() override;
  CControlBlockOutline(const CControlBlockOutline&) = delete;
  CControlBlockOutline& operator=(const CControlBlockOutline&) = delete;

  [[nodiscard]] bool SetBox(const BlockCorner& start, const BlockCorner& end, const CReverseRectList& areas,
                            bool vertical) override;
  void Show() override;
  void Hide() override;

 private:
  // Null once the overlay list no longer holds the box.
  [[nodiscard]] CViewFeedback3* Box() const;

  CVantorControl& control_;
  CViewFeedback3* box_;
};

}  // namespace mavo::ovmavo
