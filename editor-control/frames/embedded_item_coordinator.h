#pragma once
// The coordinator of a control's embedded items, made on first use while a
// container document exists; told of every edit-mode change.

namespace mavo::ovmavo {

class CEmbeddedItemCoordinator {
 public:
  void OnEditModeChanged(int, int) {}
};

}  // namespace mavo::ovmavo
