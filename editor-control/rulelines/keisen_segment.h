#pragma once
// The straight pieces of ruled line an operation lays into the grid rows,
// in grid coordinates (x along the line in half columns, y across in half
// lines), each with its look and the room it takes from the text.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace mavo::ovmavo {

class CKeisenSegment {
 public:
  CKeisenSegment() = default;
  CKeisenSegment(std::int32_t ax0, std::int32_t ay0, std::int32_t ax1, std::int32_t ay1, std::uint16_t aStyle,
                 std::uint32_t aColour, std::int32_t aBack, std::uint16_t aPlacement)
      : x0(ax0), y0(ay0), x1(ax1), y1(ay1), style(aStyle), colour(aColour), back(aBack), placement(aPlacement) {}
  virtual ~CKeisenSegment() = default;
  CKeisenSegment(const CKeisenSegment&) = default;
  CKeisenSegment& operator=(const CKeisenSegment&) = default;

  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::uint16_t style = 1;
  std::uint32_t colour = 0;
  std::int32_t back = 0;
  std::uint16_t placement = 0x10;
};

class CKeisenSegmentList {
 public:
  static constexpr std::int32_t kNoLow = 0x7FFFFFFF;
  static constexpr std::int32_t kNoHigh = static_cast<std::int32_t>(0x80000000u);

  // Orders the ends, drops a zero-length segment and one already listed, and
  // widens the box. Throws std::bad_alloc when the list cannot grow.
  void Add(CKeisenSegment s) {
    if (s.x0 == s.x1 && s.y0 == s.y1) return;
    if (s.y1 < s.y0 || (s.y1 == s.y0 && s.x1 < s.x0)) {
      std::swap(s.x0, s.x1);
      std::swap(s.y0, s.y1);
    }
    // Looked up by its ends, so that a list of thousands of rows stays cheap.
    if (!listed_.insert({s.x0, s.y0, s.x1, s.y1}).second) return;
    if (s.y0 == s.y1) onRow_[s.y0].push_back(segments_.size());
    segments_.push_back(s);
    minX_ = std::min({minX_, s.x0, s.x1});
    minY_ = std::min({minY_, s.y0, s.y1});
    maxX_ = std::max({maxX_, s.x0, s.x1});
    maxY_ = std::max({maxY_, s.y0, s.y1});
  }
  [[nodiscard]] const std::vector<CKeisenSegment>& Segments() const { return segments_; }
  // The segments lying along grid row y (their two ends on it), in the order added.
  template <typename Apply>
  void ForEachAlongRow(std::int32_t y, Apply apply) const {
    const auto found = onRow_.find(y);
    if (found == onRow_.end()) return;
    for (const std::size_t i : found->second) apply(segments_[i]);
  }
  [[nodiscard]] bool Empty() const { return segments_.empty(); }
  [[nodiscard]] std::int32_t MinX() const { return minX_; }
  [[nodiscard]] std::int32_t MinY() const { return minY_; }
  [[nodiscard]] std::int32_t MaxX() const { return maxX_; }
  [[nodiscard]] std::int32_t MaxY() const { return maxY_; }

 private:
  std::vector<CKeisenSegment> segments_;
  std::set<std::array<std::int32_t, 4>> listed_;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> onRow_;
  std::int32_t minX_ = kNoLow;
  std::int32_t minY_ = kNoLow;
  std::int32_t maxX_ = kNoHigh;
  std::int32_t maxY_ = kNoHigh;
};

}  // namespace mavo::ovmavo
