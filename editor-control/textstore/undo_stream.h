#pragma once
// One direction of the undo log: a byte stack whose older bytes sit in a
// movable block and whose newest bytes collect in a small tail buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class UndoStream {
 public:
  static constexpr std::size_t kTailCapacity = 1024;

  UndoStream();
  ~UndoStream();

  [[nodiscard]] std::uint32_t Size() const { return total_; }
  [[nodiscard]] bool IsEmpty() const { return total_ == 0; }

  [[nodiscard]] bool Append(const void* data, std::size_t n);
  [[nodiscard]] bool AppendFromBlock(const platform::MovableBlock& src, std::size_t offset, std::size_t n);
  // Copies n bytes at offset; false when they are not all held.
  [[nodiscard]] bool ReadAt(std::uint32_t offset, std::size_t n, void* out) const;
  [[nodiscard]] bool ReadWord(std::uint32_t offset, std::uint32_t& word) const;
  // Removes the n newest or the n oldest bytes.
  void TruncateTo(std::uint32_t size);
  // Removes n bytes at offset from the middle of the stream.
  [[nodiscard]] bool Erase(std::uint32_t offset, std::uint32_t n);
  void DropFront(std::uint32_t n);
  void Clear();
  // The whole content, oldest byte first (for inspection).
  std::vector<std::uint8_t> Bytes() const;

 private:
  [[nodiscard]] bool Flush();

  std::uint32_t total_ = 0;
  std::unique_ptr<platform::MovableBlock> block_;
  std::vector<std::uint8_t> tail_;
};

}  // namespace mavo::ovmavo
