#pragma once
// Movable memory blocks: growable arrays of fixed-size elements (1, 2, 4 or 40
// bytes, chosen at creation) addressed by element offset. Large texts, undo
// logs and side tables live in them.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mavo::platform {

class MovableBlock {
 public:
  // Null when the element size is not 1, 2, 4 or 40, or the allocation fails.
  static std::unique_ptr<MovableBlock> Create(std::size_t elementSize);
  ~MovableBlock();
  MovableBlock(const MovableBlock&) = delete;
  MovableBlock& operator=(const MovableBlock&) = delete;

  [[nodiscard]] std::size_t ElementSize() const { return elementSize_; }
  [[nodiscard]] std::size_t Count() const { return (capacity_ - (gapEnd_ - gapStart_)) / elementSize_; }
  void Empty();

  // The element at pos (below Count()), read in place: valid until the next change.
  [[nodiscard]] const void* ElementAt(std::size_t pos) const {
    const std::size_t at = pos * elementSize_;
    return bytes_ + (at < gapStart_ ? at : at + (gapEnd_ - gapStart_));
  }
  // Copies up to count elements from pos; answers the elements copied
  // (fewer at the end of the block, 0 when pos is past it).
  [[nodiscard]] std::size_t Read(std::size_t pos, std::size_t count, void* out) const;
  // Each answers false and leaves the block unchanged when pos/count do not
  // fit the block or memory runs out.
  [[nodiscard]] bool Insert(std::size_t pos, std::size_t count, const void* src);
  // Makes room for count elements at pos and answers where they go, to be
  // filled before the block's next change (a bulk load writes there once
  // instead of into a temporary first); null, the block unchanged, where
  // Insert would fail.
  [[nodiscard]] void* InsertSpace(std::size_t pos, std::size_t count);
  [[nodiscard]] bool Overwrite(std::size_t pos, std::size_t count, const void* src);
  [[nodiscard]] bool Delete(std::size_t pos, std::size_t count);
  // Inserts count elements of another block (same element size) taken from srcPos.
  [[nodiscard]] bool InsertFrom(std::size_t pos, const MovableBlock& src, std::size_t srcPos, std::size_t count);

 private:
  explicit MovableBlock(std::size_t elementSize) : elementSize_(elementSize) {}
  [[nodiscard]] bool Grow(std::size_t extraElements);
  // Makes the room up to `needed` bytes present ahead of the writes.
  void MakePresent(std::size_t needed);
  // Puts the gap's start at byte `at` of the elements.
  void MoveGap(std::size_t at);

  // The elements with a gap where the last edit was: edits at one place, as
  // typing makes them, move only what lies between it and the one before.
  // Bytes [0, gapStart_) and [gapEnd_, capacity_) hold the elements.
  std::size_t elementSize_;
  std::uint8_t* bytes_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
  // Bytes [0, present_) were made present ahead of the writes.
  std::size_t present_ = 0;
};

// Out-of-memory injection for tests: after `successes` further allocations
// succeed, the next one fails once. Allocations are block creations, block
// growth, and inline arrays of callers that ask through AllocationFails().
void FailAllocationAfter(int successes);
void ClearAllocationFailure();
// Consumes one allocation; true when the injected failure hits it.
[[nodiscard]] bool AllocationFails();

}  // namespace mavo::platform
