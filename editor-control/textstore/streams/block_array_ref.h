#pragma once
// A light accessor over a block array of the older document format: one
// movable byte block holding a count, a directory of (element size, data
// offset, byte length) entries and the arrays' data, all little-endian. The
// block's bytes are also its image in a stream. It owns nothing; whoever made
// the block frees it.

#include <cstdint>
#include <memory>
#include <span>

namespace mavo::platform {
class MovableBlock;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class BlockArrayRef {
 public:
  // Codes of LoadImage.
  static constexpr int kOk = 1;
  static constexpr int kShortImage = -2;
  static constexpr int kNoMemory = -7;
  static constexpr std::size_t kCountSize = 2;
  static constexpr std::size_t kEntrySize = 10;

  // A byte block holding a copy of an image read from elsewhere; null when
  // memory runs out.
  static std::unique_ptr<platform::MovableBlock> CopyImage(std::span<const std::uint8_t> image);

  // A block of bytes; readCount 0 takes it as fresh (count 0), 1 reads its
  // count. 0 for no block, a block of another element size, or an unreadable count.
  [[nodiscard]] int Attach(platform::MovableBlock* block, int readCount);
  platform::MovableBlock* Detach();

  [[nodiscard]] std::uint16_t GetCount() const { return count_; }
  // An array whose directory entry says it is there and whose data lies
  // inside the block.
  [[nodiscard]] bool Exists(std::uint16_t i) const;
  [[nodiscard]] std::uint32_t GetElementCount(std::uint16_t i) const;
  // Copies whole elements from element start on, at most count; answers how many.
  [[nodiscard]] std::uint32_t Read(std::uint16_t i, std::uint32_t start, std::uint32_t count, void* out) const;
  // The same by bytes, whatever the element size.
  [[nodiscard]] std::uint32_t GetByteLength(std::uint16_t i) const;
  [[nodiscard]] std::uint32_t ReadBytes(std::uint16_t i, std::uint32_t start, std::uint32_t count, std::uint8_t* out) const;

  // Replaces the block's content by the image of size bytes at the stream's
  // current position. Answers size with code 1, or 0 with an empty block and
  // code -2 (short or malformed image), -7 (the block cannot grow) or the
  // mapped stream error.
  [[nodiscard]] std::uint32_t LoadImage(platform::Stream& stream, std::uint32_t size, int& code);

 private:
  struct Entry {
    std::uint16_t elementSize = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  // The entry and the block position of its data; false when the array is
  // absent or its data runs outside the block.
  [[nodiscard]] bool Locate(std::uint16_t i, Entry& entry, std::uint64_t& first) const;

  platform::MovableBlock* block_ = nullptr;
  std::uint16_t count_ = 0;
};

}  // namespace mavo::ovmavo
