#pragma once
// Buffered big-endian reading through a 256-byte buffer, over a whole storage
// stream (CStreamReader) or over the open chunk of a chunked stream
// (CStreamChunkReader). Reading a value past the end of the data raises
// StreamFileError; callers catch it at their operation's boundary.

#include <cstddef>
#include <cstdint>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CChunkedStream;

class CStreamReaderBase {
 public:
  static constexpr std::size_t kBufferSize = 256;

  virtual ~CStreamReaderBase() = default;
  CStreamReaderBase(const CStreamReaderBase&) = delete;
  CStreamReaderBase& operator=(const CStreamReaderBase&) = delete;

  virtual void Detach() {}

  std::uint8_t ReadByte();
  [[nodiscard]] std::int16_t ReadInt16();
  [[nodiscard]] std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadInt16()); }
  [[nodiscard]] std::int32_t ReadInt32();
  // Units up to and including a 0 unit; raises when none comes within
  // capacity units. Answers the length without the 0.
  [[nodiscard]] std::size_t ReadString(char16_t* out, std::size_t capacity);
  // Whole units available up to count; never raises: a short answer means
  // the data ended.
  [[nodiscard]] std::int32_t ReadUnits(char16_t* out, std::int32_t count);
  // Raises unless n bytes can still be read; guards counts taken from the data.
  void Require(std::uint64_t n);
  // Raises when bytes are left: records past a stream's count come from no
  // writer, and kept unread they would be dropped by the next save.
  void RequireEnd() const;
  // Bytes still to come: what the buffer holds plus what the source has left.
  [[nodiscard]] std::uint64_t Remaining() const { return static_cast<std::uint64_t>(end_ - pos_) + SourceRemaining(); }

 protected:
  CStreamReaderBase() = default;
  // Moves the unread bytes to the front and asks the source for more; with
  // must, raises when none came.
  void Refill(bool must);
  [[nodiscard]] virtual std::size_t ReadSource(std::uint8_t* out, std::size_t n) = 0;
  [[nodiscard]] virtual bool HasSource() const = 0;
  [[nodiscard]] virtual std::uint64_t SourceRemaining() const = 0;

 private:
  void Need(std::size_t n);

  std::uint8_t buffer_[kBufferSize] = {};
  std::size_t end_ = 0;
  std::size_t pos_ = 0;
};

class CStreamReader : public CStreamReaderBase {
 public:
  explicit CStreamReader(platform::Stream* stream) : stream_(stream) {}
  ~CStreamReader() override { Detach(); }
  void Detach() override { stream_ = nullptr; }

 protected:
  [[nodiscard]] std::size_t ReadSource(std::uint8_t* out, std::size_t n) override;
  [[nodiscard]] bool HasSource() const override { return stream_ != nullptr; }
  [[nodiscard]] std::uint64_t SourceRemaining() const override;

 private:
  platform::Stream* stream_;
};

class CStreamChunkReader : public CStreamReaderBase {
 public:
  explicit CStreamChunkReader(CChunkedStream* chunked) : chunked_(chunked) {}
  ~CStreamChunkReader() override { Detach(); }
  void Detach() override { chunked_ = nullptr; }

 protected:
  [[nodiscard]] std::size_t ReadSource(std::uint8_t* out, std::size_t n) override;
  [[nodiscard]] bool HasSource() const override { return chunked_ != nullptr; }
  [[nodiscard]] std::uint64_t SourceRemaining() const override;

 private:
  CChunkedStream* chunked_;
};

}  // namespace mavo::ovmavo
