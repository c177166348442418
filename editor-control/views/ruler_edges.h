#pragma once
// What an area edge dragged on a ruler stands for on a page (an outer margin,
// the centre margin of a page split in two, or the gap of equal columns),
// the value a drop gives it and the drag range its limits give. Plain
// arithmetic over page coordinates along the ruler's axis.

#include <cstdint>

namespace mavo::ovmavo {

// The page around an area edge, along the ruler's axis.
struct RulerEdgePage {
  bool verticalRuler = false;
  bool startEdge = true;            // kind 7; false for kind 8
  bool matching = true;             // the ruler runs along the caret's lines
  bool verticalWriting = false;     // the caret's area
  std::int32_t columnType = 0;      // 1 side by side, 2 one above the other
  bool secondPage = false;          // the second half of a split paper
  bool backSide = false;            // a back-side paper
  std::int32_t pageExtent = 0;      // the page along the axis
  std::int32_t bodyStart = 0;       // the body band along the axis
  std::int32_t bodyExtent = 0;
  std::int32_t columns = 1;         // equal columns of the caret's set
  std::int32_t column = 0;          // the caret's column in it
};

struct RulerEdgeTarget {
  enum Kind { kOuterMargin, kCentreMargin, kColumnGap } kind = kOuterMargin;
  // The page style's margin for an outer margin: 0 top, 1 bottom, 2 left, 3 right.
  std::int32_t margin = 0;
  // The margin counts back from the page's end edge.
  bool fromEnd = false;
};

[[nodiscard]] RulerEdgeTarget ChooseEdgeTarget(const RulerEdgePage& page);
// The value a drop at a page position gives the target.
[[nodiscard]] std::int32_t EdgeValueAt(const RulerEdgePage& page, const RulerEdgeTarget& target,
                                       std::int32_t position);
// Where the edge stands for a value of the target; false where the edge has
// no such place (the outer edges of a column set).
[[nodiscard]] bool EdgePositionOf(const RulerEdgePage& page, const RulerEdgeTarget& target, std::int32_t value,
                                  std::int32_t& position);

}  // namespace mavo::ovmavo
