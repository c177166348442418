#pragma once
// A buffered writer of an older body into two movable blocks, bytes and
// decoration words element for element, with the width measure of a stretch
// of it. Failures raise the codec error and leave the two blocks the same
// length. It owns neither block.

#include <cstdint>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo::oldformat {

class OldBodyWriter {
 public:
  static constexpr std::int32_t kBufferSize = 128;

  // Takes the pair when both blocks are there with element sizes 1 and 4;
  // answers whether a byte block is attached.
  bool Attach(platform::MovableBlock* byteBlock, platform::MovableBlock* decorationBlock);
  void CopyState(const OldBodyWriter& other);
  [[nodiscard]] std::int32_t Position() const { return flushed_ + count_; }

  // Answers the entry's index in the buffer.
  std::int32_t Put(std::uint8_t byte, std::uint32_t decoration);
  std::int32_t PutByte(std::uint8_t byte) { return Put(byte, 0); }
  void PutRun(const std::uint8_t* bytes, const std::uint32_t* decorations, std::int32_t n);
  void PutPlainRun(const std::uint8_t* bytes, std::int32_t n);
  void InsertAt(std::int32_t position, std::int32_t n, const std::uint8_t* bytes, const std::uint32_t* decorations);
  void DeleteAt(std::int32_t position, std::int32_t n);
  [[nodiscard]] std::int32_t ReadBytesAt(std::int32_t position, std::int32_t n, std::uint8_t* out);
  [[nodiscard]] std::int32_t ReadDecorationsAt(std::int32_t position, std::int32_t n, std::uint32_t* out);
  void RewriteDecorationsAt(std::int32_t position, std::int32_t n, const std::uint32_t* words);
  // Answers the entries moved into the blocks.
  std::int32_t Flush();

  // The width in half-width cells of the stretch of length bytes at start.
  // With limit, the measure stops before the item that would take the total
  // past *limit; *limit gets the total and *end (when given) where it stopped.
  [[nodiscard]] std::int32_t MeasureWidth(std::int32_t start, std::int32_t length, std::int32_t* limit,
                                          std::int32_t* end);

 private:
  void InsertBoth(std::int32_t position, std::int32_t n, const std::uint8_t* bytes, const std::uint32_t* decorations);
  void FlushOrRaise();

  platform::MovableBlock* byteBlock_ = nullptr;
  platform::MovableBlock* decorationBlock_ = nullptr;
  std::int32_t flushed_ = 0;
  std::int32_t count_ = 0;
  std::uint8_t bytes_[kBufferSize] = {};
  std::uint32_t decorations_[kBufferSize] = {};
};

}  // namespace mavo::ovmavo::oldformat
