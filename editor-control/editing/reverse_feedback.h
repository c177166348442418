#pragma once
// The overlay feedback a reverse region draws through: the pane's XOR
// overlay that shows a list of page rectangles on every sheet. The view
// windows own the overlays; the engine asks its host for one and gives it
// back.

namespace mavo::ovmavo {

class CReverseRectList;

class ReverseFeedback {
 public:
  virtual ~ReverseFeedback() = default;
  // The rectangles to draw from now on (copied).
  virtual void SetRects(const CReverseRectList& rects) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace mavo::ovmavo
