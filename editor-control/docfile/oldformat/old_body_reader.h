#pragma once
// Buffered readers of an older body: its bytes and, beside every byte, one
// 32-bit decoration word. Reads never advance by themselves; a reader peeks
// or copies and then advances by what it consumed. Requests past the body's
// limit, or that the source cannot satisfy, raise the codec error. The
// readers own no source: the codec attaches and frees them.

#include <cstdint>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {
class BlockArrayRef;
}

namespace mavo::ovmavo::oldformat {

class OldBodyReader {
 public:
  static constexpr std::int32_t kBufferSize = 128;

  virtual ~OldBodyReader() = default;

  // Sets the body length and empties the buffer; the position's base stays.
  void Reset(std::int32_t limit);
  void Clear();
  [[nodiscard]] std::int32_t Position() const { return base_ + index_; }
  [[nodiscard]] std::int32_t Limit() const { return limit_; }
  // Answers the old position; only a change of position empties the buffer.
  std::int32_t Seek(std::int32_t position);
  std::int32_t Advance(std::int32_t n) {
    index_ += n;
    return n;
  }
  [[nodiscard]] std::uint8_t PeekByte();
  [[nodiscard]] std::uint32_t PeekDecoration();
  // n contiguous buffered bytes at the position (n at most kBufferSize).
  [[nodiscard]] const std::uint8_t* Need(std::int32_t n);
  // Up to n entries from the position on, the buffer's first; answers how
  // many came (fewer at the limit). They do not advance.
  [[nodiscard]] std::int32_t CopyBytes(std::uint8_t* out, std::int32_t n);
  [[nodiscard]] std::int32_t CopyDecorations(std::uint32_t* out, std::int32_t n);
  // Overwrites n decoration words of the source at the position; only a
  // source of movable blocks takes it, others raise the codec error.
  virtual void RewriteDecorations(const std::uint32_t* words, std::int32_t n);

 protected:
  // Each answers how many entries it copied from position on (fewer at the
  // source's end).
  virtual std::int32_t ReadBytes(std::int32_t position, std::int32_t count, std::uint8_t* out) = 0;
  virtual std::int32_t ReadDecorations(std::int32_t position, std::int32_t count, std::uint32_t* out) = 0;
  void EmptyBuffer();
  void SetBase(std::int32_t base) { base_ = base; }
  [[nodiscard]] std::int32_t Base() const { return base_; }

 private:
  void Refill();
  // What is left between the position and the limit, never negative.
  [[nodiscard]] std::int32_t Left() const;

  std::int32_t base_ = 0;
  std::int32_t limit_ = 0;
  std::int32_t index_ = 0;
  std::int32_t count_ = 0;
  std::uint8_t bytes_[kBufferSize] = {};
  std::uint32_t decorations_[kBufferSize] = {};
};

// A body held in two movable blocks: bytes (element size 1) and decoration
// words (element size 4), element for element.
class BlockPairBodyReader : public OldBodyReader {
 public:
  // Takes the pair only when both blocks are there with those element sizes
  // (a refused pair leaves the previous one); answers whether a byte block
  // is attached.
  bool Attach(platform::MovableBlock* byteBlock, platform::MovableBlock* decorationBlock, std::int32_t limit);
  void Detach();
  void RewriteDecorations(const std::uint32_t* words, std::int32_t n) override;

 protected:
  std::int32_t ReadBytes(std::int32_t position, std::int32_t count, std::uint8_t* out) override;
  std::int32_t ReadDecorations(std::int32_t position, std::int32_t count, std::uint32_t* out) override;

 private:
  platform::MovableBlock* byteBlock_ = nullptr;
  platform::MovableBlock* decorationBlock_ = nullptr;
};

// The body of one item of a phrase file: a u16 length at byte 16 of the item,
// the bytes from byte 18 on, then one little-endian u32 decoration word per byte.
class PhraseItemBodyReader : public OldBodyReader {
 public:
  static constexpr std::uint32_t kLengthOffset = 16;
  static constexpr std::uint32_t kBodyOffset = 18;

  // False when there is no source or the length cannot be read.
  [[nodiscard]] bool Open(const BlockArrayRef* source, std::uint16_t item);
  void Close();

 protected:
  std::int32_t ReadBytes(std::int32_t position, std::int32_t count, std::uint8_t* out) override;
  std::int32_t ReadDecorations(std::int32_t position, std::int32_t count, std::uint32_t* out) override;

 private:
  const BlockArrayRef* source_ = nullptr;
  std::uint16_t item_ = 0;
  std::int32_t length_ = 0;
};

}  // namespace mavo::ovmavo::oldformat
