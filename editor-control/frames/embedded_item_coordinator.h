#pragma once
// The coordinator of a control's embedded items, made on first use while a
// container document exists; told of every edit-mode change.

namespace mavo::ovmavo {

class CVantorControl;

class CEmbeddedItemCoordinator {
 public:
  explicit CEmbeddedItemCoordinator(CVantorControl& control) : control_(control) {}
  void OnEditModeChanged(int, int) {}

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
