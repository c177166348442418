#pragma once
// The frame unit's outlines on the control's overlay list: one outline
// feedback on the caret's sheet, found again by its kind on every call.

#include "editor-control/caret/frame_unit_overlay.h"

namespace mavo::ovmavo {

class CFrameUnitFeedback;
class CVantorControl;

class CControlFrameOverlay final : public FrameUnitOverlay {
 public:
  explicit CControlFrameOverlay(CVantorControl& control) : control_(control) {}

  [[nodiscard]] bool Make() override;
  void Drop() override;
  [[nodiscard]] bool Exists() override;
  [[nodiscard]] int AddItem(std::int32_t page, const PageRect& rect, std::int32_t handles) override;
  [[nodiscard]] bool SetItem(int item, std::int32_t page, const PageRect& rect) override;
  void RemoveItems() override;
  void SetActiveHandle(int item, int bit) override;
  void Show(bool shown) override;
  [[nodiscard]] int HitTest(std::int32_t page, PagePoint point, int& item) override;

 private:
  [[nodiscard]] CFrameUnitFeedback* Outlines() const;
  [[nodiscard]] std::int32_t PaperOf(std::int32_t page) const;

  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
