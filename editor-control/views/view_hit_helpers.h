#pragma once
// The hit helpers of the edit view: which hit record of the view's hit test
// counts, and which layout box a point in the strip before it picks.

#include <cstdint>
#include <functional>
#include <vector>

#include "editor-control/common/geometry_helpers.h"

namespace mavo::ovmavo {

// One record of the view's hit test (kind 1 text, 4 an object over it).
struct HitRecord {
  std::int32_t kind = 0;
  std::int32_t value = 0;
};
using CHitArray = std::vector<HitRecord>;

// The record that counts: kind 4 over kind 1, the last of the kind taken;
// null for no hit.
[[nodiscard]] const HitRecord* PickPreferredHit(const CHitArray& hits);

// A layout box of a page with the boxes inside it.
struct LayoutBoxNode {
  std::int32_t kind = 0;
  Rect rect;
  std::int32_t lineCount = 0;
  std::int32_t count = 0;
  std::vector<LayoutBoxNode> children;
};

// What the box strip asks of the caret engine.
struct BoxStripRules {
  bool verticalWriting = false;
  // The page's layout flag: 0 lets the strip reach into the box.
  std::int32_t pageLayoutFlag = 0;
  // The strip depth of a box of kind 2 with several lines and a positive
  // count, when the caret engine gives one; a negative answer keeps the full depth.
  std::function<std::int32_t(const LayoutBoxNode&)> shallowDepth;
  // The search ends at a box the caret engine accepts as final.
  std::function<bool(const LayoutBoxNode&)> isFinal;
};

// The strip before a box: this deep at most, this far into the box.
inline constexpr std::int32_t kBoxStripDepth = 800;
inline constexpr std::int32_t kBoxStripReach = 30;

// The deepest box of kinds 2, 3, 4 and 9 whose strip holds the point; null for none.
[[nodiscard]] const LayoutBoxNode* FindBoxInStrip(const std::vector<LayoutBoxNode>& boxes, Point point,
                                                  const BoxStripRules& rules);

}  // namespace mavo::ovmavo
