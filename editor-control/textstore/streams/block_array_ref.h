#pragma once
// A light accessor over a block array of the older document format: one
// movable byte block holding a count, a directory of (element size, data
// offset, byte length) entries and the arrays' data, all little-endian. The
// block's bytes are also its image in a stream. It owns nothing; whoever made
// the block frees it.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>

namespace mavo::platform {
class MovableBlock;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class BlockArrayRef {
 public:
  // Codes of LoadImage and SaveImage.
  static constexpr int kOk = 1;
  static constexpr int kShortImage = -2;
  static constexpr int kUnreadableBlock = -3;
  static constexpr int kNoMemory = -7;
  static constexpr int kNothingToWrite = -9;
  static constexpr std::uint16_t kLargestIndex = 0x7FFF;
  static constexpr std::size_t kCountSize = 2;
  static constexpr std::size_t kEntrySize = 10;

  // A byte block holding a copy of an image read from elsewhere; null when
  // memory runs out.
  static std::unique_ptr<platform::MovableBlock> CopyImage(std::span<const std::uint8_t> image);

  // A block of bytes; readCount 0 takes it as fresh (count 0), 1 reads its
  // count. 0 for no block, a block of another element size, or an unreadable count.
  [[nodiscard]] int Attach(platform::MovableBlock* block, int readCount);
  platform::MovableBlock* Detach();
  // Empties the block and writes a count of 0; 0 when no block is attached
  // or the count cannot be written.
  [[nodiscard]] int Reset();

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

  // Inserts count elements before element start (start equal to the element
  // count appends); answers count, or 0 with block and directory unchanged
  // when refused or the block cannot grow.
  [[nodiscard]] std::uint32_t Insert(std::uint16_t i, std::uint32_t start, std::uint32_t count, const void* data);
  // Removes at most count elements from start on; answers how many.
  [[nodiscard]] std::uint32_t Remove(std::uint16_t i, std::uint32_t start, std::uint32_t count);
  [[nodiscard]] std::uint32_t RemoveAll(std::uint16_t i);
  [[nodiscard]] std::uint32_t ReadAndRemove(std::uint16_t i, std::uint32_t start, std::uint32_t count, void* out);
  // Marks a non-empty array absent after emptying it; the last array's entry
  // goes with the absent ones before it. 1, or 0 when refused.
  [[nodiscard]] int DeleteArray(std::uint16_t i);
  // Appends an empty array i (absent ones fill the indexes up to it). 1, or 0
  // when refused (element size 0, i past kLargestIndex, i already counted)
  // or the block cannot grow, which leaves it as it was.
  [[nodiscard]] int EnsureArray(std::uint16_t i, std::uint16_t elementSize);
  // Drops the directory entries of absent arrays at the end; 1, or 0 when
  // no block is attached or the block refuses the change.
  [[nodiscard]] int TrimTrailing();

  // Replaces the block's content by the image of size bytes at the stream's
  // current position. Answers size with code 1, or 0 with an empty block and
  // code -2 (short or malformed image), -7 (the block cannot grow) or the
  // mapped stream error.
  [[nodiscard]] std::uint32_t LoadImage(platform::Stream& stream, std::uint32_t size, int& code);
  // The same from an open file; every short read gives -2.
  [[nodiscard]] std::uint32_t LoadImageFromFile(std::istream& file, std::uint32_t size, int& code);
  // Writes the image at the stream's current position. Answers its byte
  // count with code 1, or 0 with code -9 (no array), -3 (the block is shorter
  // than its directory) or the mapped stream error.
  [[nodiscard]] std::uint32_t SaveImage(platform::Stream& stream, int& code) const;

 private:
  struct Entry {
    std::uint16_t elementSize = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  // The entry and the block position of its data; false when the array is
  // absent or its data runs outside the block.
  [[nodiscard]] bool Locate(std::uint16_t i, Entry& entry, std::uint64_t& first) const;
  [[nodiscard]] bool ReadEntry(std::uint16_t i, Entry& entry) const;
  [[nodiscard]] bool WriteEntry(std::uint16_t i, const Entry& entry);
  [[nodiscard]] bool WriteCount(std::uint16_t count);
  // Moves the data offsets of the arrays after i by delta bytes.
  [[nodiscard]] bool ShiftLaterOffsets(std::uint16_t i, std::int64_t delta);
  template <typename ReadFn>
  [[nodiscard]] std::uint32_t LoadImageWith(ReadFn&& read, std::uint32_t size, int& code);

  platform::MovableBlock* block_ = nullptr;
  std::uint16_t count_ = 0;
};

// Positions a stream at entry n of a list whose entries start at offset 6,
// each a u16 header followed by 2 bytes (bit 15 set) or 20. 1, or 0 when a
// read or seek fails; position (when given) gets the entry's offset.
[[nodiscard]] int SkipListEntries(platform::Stream& stream, std::uint32_t n, std::uint64_t* position);

}  // namespace mavo::ovmavo
