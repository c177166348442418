#pragma once
// How line stuffing turns the measured lines and room into line-feed
// amounts: the room less the reserve for page and column breaks, and each
// extent scaled into it through a small most-recently-used cache.

#include <array>
#include <cstdint>
#include <utility>

namespace mavo::ovmavo {

struct LineStuffMeasures {
  std::int32_t columns = 1;
  std::int32_t firstPage = 0;
  std::int32_t caretPage = 0;
  std::int32_t lineCount = 0;  // the lines that are not comment lines
  std::int64_t totalExtent = 0;
  std::int32_t lastExtent = 0;
  std::int32_t lastSpacing = 0;
  std::int64_t measuredRoom = 0;  // already less the spacing, never negative
};

class CLineStuffScale {
 public:
  static constexpr std::size_t kCacheSize = 16;
  static constexpr std::int32_t kMaxAmount = 0xFFFE;

  // False when a divisor is 0 or less: the amounts cannot be computed.
  [[nodiscard]] bool Compute(const LineStuffMeasures& m);
  [[nodiscard]] std::int64_t Room() const { return room_; }
  // The amount for a line extent; false when it cannot be computed.
  [[nodiscard]] bool Scale(std::int32_t extent, std::int32_t& amount);
  [[nodiscard]] std::size_t CacheCount() const { return count_; }
  const std::pair<std::int32_t, std::int32_t>& CacheEntry(std::size_t i) const { return cache_[i]; }

 private:
  LineStuffMeasures m_;
  std::int64_t room_ = 0;
  std::array<std::pair<std::int32_t, std::int32_t>, kCacheSize> cache_{};
  std::size_t count_ = 0;
};

}  // namespace mavo::ovmavo
