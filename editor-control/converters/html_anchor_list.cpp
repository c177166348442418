/*
 * Keeps an export's placeholders sorted as they are added, finding each place by binary search.
 */
#include "editor-control/converters/html_anchor_list.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

int CHtmlAnchorList::Add(std::int32_t kind, std::int32_t position, std::int32_t order, std::int32_t key) {
  const Anchor anchor{kind, position, order, key};
  const auto before = [](const Anchor& a, const Anchor& b) {
    return a.position != b.position ? a.position > b.position : a.order > b.order;
  };
  try {
    // With entries at position 9, order 1 and position 5, order 2, a new one at position 5, order
    // 3 goes between them.
    anchors_.insert(std::upper_bound(anchors_.begin(), anchors_.end(), anchor, before), anchor);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

}  // namespace mavo::ovmavo
