/*
 * Computes the room left after the break reserve and scales line extents into it; Compute has to
 * run before Scale, since it stores the measures and empties the cache of amounts made from older
 * ones.
 */
#include "editor-control/editing/line_stuff_scale.h"

#include <algorithm>

namespace mavo::ovmavo {

bool CLineStuffScale::Compute(const LineStuffMeasures& m) {
  m_ = m;
  count_ = 0;
  room_ = std::max<std::int64_t>(m.measuredRoom, 0);
  const bool crossesPages = m.columns <= 1 && m.firstPage < m.caretPage;
  if (crossesPages || m.columns > 1) {
    // A line's worth of room is kept back for every page or column break.
    if (m.lineCount <= 0) return false;
    const std::int64_t average = std::max(m.totalExtent / m.lineCount, room_ / m.lineCount);
    const std::int64_t breaks = m.columns > 1 ? m.columns - 1 : std::int64_t{m.caretPage} - m.firstPage;
    // With 10 lines, extent 2000, room 5000 and one break, the average is max(200, 500) and 4500
    // remains. The result can go below 0, and Scale then answers 0.
    room_ -= average * breaks;
  }
  return true;
}

bool CLineStuffScale::Scale(std::int32_t extent, std::int32_t& amount) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (cache_[i].first != extent) continue;
    amount = cache_[i].second;
    if (i > 0) std::swap(cache_[i], cache_[i - 1]);
    return true;
  }
  std::int64_t value = 0;
  if (room_ > 0) {
    const std::int64_t divisor = m_.columns <= 1 ? m_.totalExtent - m_.lastExtent - m_.lastSpacing : m_.totalExtent;
    if (divisor <= 0) return false;
    const std::int64_t share = m_.columns <= 1 ? room_ - m_.lastExtent : room_;
    value = std::clamp<std::int64_t>(std::int64_t{extent} * share / divisor, 0, kMaxAmount);
  }
  amount = static_cast<std::int32_t>(value);
  // A full cache overwrites its last slot; hits move one place forward, away from it.
  const std::size_t slot = std::min(count_, kCacheSize - 1);
  cache_[slot] = {extent, amount};
  count_ = std::min(count_ + 1, kCacheSize);
  return true;
}

}  // namespace mavo::ovmavo
