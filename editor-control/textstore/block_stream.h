#pragma once
// A big-endian reader and writer over a movable block, through which side
// tables assemble their stream images before copying them to a stream.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class ByteStream;

class CBlockStream {
 public:
  CBlockStream();
  ~CBlockStream();

  // Every operation answers 1 on success, 0 without a block or on a short transfer.
  [[nodiscard]] int Create();
  void Free();
  [[nodiscard]] std::uint32_t Length() const { return length_; }
  [[nodiscard]] std::uint32_t Position() const { return position_; }
  void Seek(std::uint32_t position) { position_ = position <= length_ ? position : length_; }
  platform::MovableBlock* Block() const { return block_.get(); }

  [[nodiscard]] int WriteByte(std::uint8_t v);
  [[nodiscard]] int Write16(std::uint16_t v);
  [[nodiscard]] int Write32(std::uint32_t v);
  [[nodiscard]] int Write16Array(const std::uint16_t* v, std::size_t n);
  [[nodiscard]] int Write16Pair(std::uint16_t a, std::uint16_t b);
  [[nodiscard]] int Write16And32(std::uint16_t a, std::uint32_t b);

  [[nodiscard]] int ReadByte(std::uint8_t& v);
  [[nodiscard]] int Read16(std::uint16_t& v);
  [[nodiscard]] int Read32(std::uint32_t& v);
  [[nodiscard]] int Read16Array(std::uint16_t* v, std::size_t n);
  [[nodiscard]] int Read16Pair(std::uint16_t& a, std::uint16_t& b);
  [[nodiscard]] int Read16And32(std::uint16_t& a, std::uint32_t& b);

  // Overwrite at an absolute offset, not past the length.
  [[nodiscard]] int Overwrite16Array(std::uint32_t offset, const std::uint16_t* v, std::size_t n);
  [[nodiscard]] int Overwrite32Array(std::uint32_t offset, const std::uint32_t* v, std::size_t n);

  // Bytes written, or 0; with emptyAfter the content goes afterwards.
  [[nodiscard]] std::uint32_t CopyToStream(ByteStream& stream, bool emptyAfter);
  // n, or 0 (nothing inserted) when the stream holds fewer than n bytes.
  [[nodiscard]] std::uint32_t LoadFromStream(ByteStream& stream, std::uint32_t n);

 private:
  [[nodiscard]] int Put(const std::uint8_t* bytes, std::size_t n);
  [[nodiscard]] int Get(std::uint8_t* bytes, std::size_t n);

  std::unique_ptr<platform::MovableBlock> block_;
  std::uint32_t length_ = 0;
  std::uint32_t position_ = 0;
};

}  // namespace mavo::ovmavo
