#pragma once
// The list of a control's overlay objects, made on first use.

namespace mavo::ovmavo {

class CTileManager;

class COverlayList {
 public:
  explicit COverlayList(CTileManager* tiles) : tiles_(tiles) {}

 private:
  CTileManager* tiles_;
};

}  // namespace mavo::ovmavo
