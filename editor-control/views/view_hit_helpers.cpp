// Picking the hit record that counts and the box before a point.

#include "editor-control/views/view_hit_helpers.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kTextHit = 1;
constexpr std::int32_t kObjectHit = 4;

bool StripKind(std::int32_t kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 9; }

std::int32_t StripDepth(const LayoutBoxNode& box, const BoxStripRules& rules) {
  if (box.kind != 2 || box.lineCount <= 1 || box.count <= 0 || !rules.shallowDepth) return kBoxStripDepth;
  const std::int32_t depth = rules.shallowDepth(box);
  return depth < 0 ? kBoxStripDepth : std::min(depth, kBoxStripDepth);
}

bool InStrip(const LayoutBoxNode& box, Point p, const BoxStripRules& rules) {
  const std::int32_t depth = StripDepth(box, rules);
  const std::int32_t reach = rules.pageLayoutFlag == 0 ? kBoxStripReach : 0;
  if (rules.verticalWriting) {
    // Above the box, across its width.
    return p.x >= box.rect.left && p.x < box.rect.right && p.y >= ClampedSub(box.rect.top, depth) &&
           p.y < ClampedAdd(box.rect.top, reach);
  }
  // Left of the box, across its height.
  return p.y >= box.rect.top && p.y < box.rect.bottom && p.x >= ClampedSub(box.rect.left, depth) &&
         p.x < ClampedAdd(box.rect.left, reach);
}

// Depth-first; answers true when a final box ended the search.
bool Search(const std::vector<LayoutBoxNode>& boxes, Point p, const BoxStripRules& rules, int level,
            const LayoutBoxNode*& best, int& bestLevel) {
  for (const LayoutBoxNode& box : boxes) {
    if (StripKind(box.kind) && InStrip(box, p, rules) && level >= bestLevel) {
      best = &box;
      bestLevel = level;
      if (rules.isFinal && rules.isFinal(box)) return true;
    }
    if (Search(box.children, p, rules, level + 1, best, bestLevel)) return true;
  }
  return false;
}

}  // namespace

const HitRecord* PickPreferredHit(const CHitArray& hits) {
  const HitRecord* text = nullptr;
  const HitRecord* object = nullptr;
  for (const HitRecord& h : hits) {
    if (h.kind == kObjectHit) object = &h;
    if (h.kind == kTextHit) text = &h;
  }
  return object ? object : text;
}

const LayoutBoxNode* FindBoxInStrip(const std::vector<LayoutBoxNode>& boxes, Point point, const BoxStripRules& rules) {
  const LayoutBoxNode* best = nullptr;
  int bestLevel = 0;
  static_cast<void>(Search(boxes, point, rules, 0, best, bestLevel));  // a final box only ends the search early
  return best;
}

}  // namespace mavo::ovmavo
