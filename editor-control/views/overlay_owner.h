#pragma once
// The feedback-drawing owner of a control, bound to its tile manager.

namespace mavo::ovmavo {

class CTileManager;

class COverlayOwner {
 public:
  explicit COverlayOwner(CTileManager& tiles) : tiles_(tiles) {}

 private:
  [[maybe_unused]] CTileManager& tiles_;
};

}  // namespace mavo::ovmavo
