#pragma once
// The placeholders of an export before they go into the text: ordered by
// position, later positions first, and at one position the larger order
// value first, so that inserting from the first entry leaves placeholders of
// one position in increasing order value.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CHtmlAnchorList {
 public:
  struct Anchor {
    std::int32_t kind = 0;
    std::int32_t position = 0;
    std::int32_t order = 0;
    std::int32_t key = 0;
  };
  // A new entry goes after the entries equal to it. 0 on memory failure.
  [[nodiscard]] int Add(std::int32_t kind, std::int32_t position, std::int32_t order, std::int32_t key);
  [[nodiscard]] const std::vector<Anchor>& Entries() const { return anchors_; }
  void Clear() { anchors_.clear(); }

 private:
  std::vector<Anchor> anchors_;
};

}  // namespace mavo::ovmavo
