#pragma once
// The cells of a ruled row as the refits and the new-line tags take them:
// a span of row positions each, left to right, linked to the next cell's
// first position and, for cells read from the text, the position of their tag.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

struct KeisenCell {
  std::uint16_t first = 0;
  std::uint16_t end = 0;
  std::uint16_t nextFirst = 0;  // after Link: the next cell's first, the row's count for the last
  std::uint16_t spare = 0;
  std::int32_t tagPosition = -1;
};

class CKeisenCellArray {
 public:
  void Add(std::uint16_t first, std::uint16_t end, std::int32_t tagPosition = -1) {
    cells_.push_back(KeisenCell{first, end, 0, 0, tagPosition});
  }
  void Clear() { cells_.clear(); }
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(cells_.size()); }
  [[nodiscard]] bool Empty() const { return cells_.empty(); }
  [[nodiscard]] const KeisenCell& operator[](std::int32_t i) const { return cells_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] KeisenCell& operator[](std::int32_t i) { return cells_[static_cast<std::size_t>(i)]; }
  // The one cell of a line without cells.
  [[nodiscard]] bool IsSingleEmpty() const { return cells_.size() == 1 && cells_[0].first == 0 && cells_[0].end == 0; }
  // Each cell learns where the next one starts; the last one the row's count.
  void Link(std::uint16_t positions) {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      cells_[i].nextFirst = i + 1 < cells_.size() ? cells_[i + 1].first : positions;
    }
  }

 private:
  std::vector<KeisenCell> cells_;
};

}  // namespace mavo::ovmavo
