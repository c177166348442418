#pragma once
// The units that Delete and BackSpace removed, as pieces in the order they
// went, each with its records and direction, so that Undelete can put the
// last piece or the whole run back.

#include <cstdint>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CDeletedTextBuffer {
 public:
  static constexpr std::int32_t kLimit = 200;
  static constexpr std::int32_t kGrowth = 64;
  static constexpr std::int32_t kBackward = 0;
  static constexpr std::int32_t kForward = 1;

  struct Piece {
    std::vector<char16_t> units;
    std::vector<CharAttr> records;
  };

  [[nodiscard]] std::int32_t Count() const { return count_; }
  [[nodiscard]] std::int32_t Capacity() const { return capacity_; }
  [[nodiscard]] bool IsEmpty() const { return count_ == 0; }
  // A piece that would pass the limit empties the buffer and is not kept.
  void Append(const char16_t* units, const CharAttr* records, std::int32_t n, std::int32_t direction);
  void Clear();
  [[nodiscard]] std::int32_t GetLastPieceLength() const;
  // Direction of the last piece; -1 when the buffer is empty.
  [[nodiscard]] std::int32_t LastDirection() const;
  // Removes the last piece; false when there is none.
  [[nodiscard]] bool TakeLast(Piece& out);
  // The text as it stood before the deletions; the buffer keeps its pieces.
  [[nodiscard]] bool TakeAll(Piece& out) const;

 private:
  [[nodiscard]] bool Reserve(std::int32_t needed);

  std::int32_t count_ = 0;
  std::int32_t capacity_ = 0;
  std::vector<char16_t> units_;
  std::vector<CharAttr> records_;
  std::vector<std::int32_t> lengths_;
  std::vector<std::int32_t> directions_;
};

}  // namespace mavo::ovmavo
