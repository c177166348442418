#pragma once
// The block caret's outline on the page: a box from one corner to the other,
// drawn over the area rectangles it crosses. The control implements it over
// its overlay list; each outline is made for one holder and owned by it.

#include <cstdint>

#include "editor-control/caret/caret_view.h"
#include "editor-control/editing/reverse_rect_list.h"

namespace mavo::ovmavo {

// A corner of the block: its page point, whether the screen is the draft
// with the caret in the main text, and its page (0 on the draft).
struct BlockCorner {
  PagePoint point;
  bool draftMain = false;
  std::int32_t page = 0;
  friend bool operator==(const BlockCorner&, const BlockCorner&) = default;
};

class BlockOutlineOverlay {
 public:
  // Takes the outline off the screen and out of the overlay list.
  virtual ~BlockOutlineOverlay() = default;
  // The box between the corners over the areas; false when it is refused.
  [[nodiscard]] virtual bool SetBox(const BlockCorner& start, const BlockCorner& end, const CReverseRectList& areas,
                                    bool vertical) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace mavo::ovmavo
