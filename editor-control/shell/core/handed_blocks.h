#pragma once
// Memory blocks the control hands to macros as numbers. A macro gives a
// number back to a member that reads a block; only numbers handed out here
// are ever read, so no number a macro makes up reaches memory.

#include <cstdint>
#include <map>
#include <vector>

namespace mavo::ovmavo {

class CHandedBlocks {
 public:
  // The block's number; never 0.
  [[nodiscard]] std::uint32_t HandOut(std::vector<std::uint8_t> block) {
    if (++last_ == 0) ++last_;
    blocks_[last_] = std::move(block);
    return last_;
  }
  // Null for a number not handed out.
  [[nodiscard]] const std::vector<std::uint8_t>* Find(std::uint32_t number) const {
    const auto it = blocks_.find(number);
    return it == blocks_.end() ? nullptr : &it->second;
  }
  [[nodiscard]] std::size_t Count() const { return blocks_.size(); }

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
  std::uint32_t last_ = 0;
};

}  // namespace mavo::ovmavo
