#pragma once
// Buffered big-endian writing through a 256-byte buffer, over a whole storage
// stream (CStreamWriter) or over the open chunk of a chunked stream
// (CStreamChunkWriter). A short or failed flush raises StreamFileError.
// Writers must be flushed before the stream or chunk behind them closes.

#include <cstddef>
#include <cstdint>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CChunkedStream;

class CStreamBuffer {
 public:
  static constexpr std::size_t kBufferSize = 256;

  virtual ~CStreamBuffer() = default;
  CStreamBuffer(const CStreamBuffer&) = delete;
  CStreamBuffer& operator=(const CStreamBuffer&) = delete;

  // Flushes what is pending, then lets go of the target.
  virtual void FlushAndDetach();
  // Writes the pending bytes to the target; raises when that falls short.
  void Flush();

  void WriteByte(std::uint8_t v);
  void WriteInt16(std::int16_t v);
  void WriteUInt16(std::uint16_t v) { WriteInt16(static_cast<std::int16_t>(v)); }
  void WriteInt32(std::int32_t v);
  void WriteUInt32(std::uint32_t v) { WriteInt32(static_cast<std::int32_t>(v)); }
  // Both answer count: a short write raises, as every writer here does.
  std::size_t WriteUnits(const char16_t* units, std::size_t count);
  std::size_t WriteInt32Array(const std::int32_t* values, std::size_t count);

 protected:
  CStreamBuffer() = default;
  // Destructors call this: a failure there has nobody to tell.
  void FlushQuietly() noexcept;
  [[nodiscard]] virtual std::size_t WriteTarget(const std::uint8_t* data, std::size_t n) = 0;
  [[nodiscard]] virtual bool HasTarget() const = 0;
  virtual void DropTarget() = 0;

 private:
  void Room(std::size_t n);

  std::uint8_t buffer_[kBufferSize] = {};
  std::size_t fill_ = 0;
};

class CStreamWriter : public CStreamBuffer {
 public:
  explicit CStreamWriter(platform::Stream* stream) : stream_(stream) {}
  ~CStreamWriter() override { FlushQuietly(); }

 protected:
  [[nodiscard]] std::size_t WriteTarget(const std::uint8_t* data, std::size_t n) override;
  [[nodiscard]] bool HasTarget() const override { return stream_ != nullptr; }
  void DropTarget() override { stream_ = nullptr; }

 private:
  platform::Stream* stream_;
};

class CStreamChunkWriter : public CStreamBuffer {
 public:
  explicit CStreamChunkWriter(CChunkedStream* chunked) : chunked_(chunked) {}
  ~CStreamChunkWriter() override { FlushQuietly(); }

 protected:
  [[nodiscard]] std::size_t WriteTarget(const std::uint8_t* data, std::size_t n) override;
  [[nodiscard]] bool HasTarget() const override { return chunked_ != nullptr; }
  void DropTarget() override { chunked_ = nullptr; }

 private:
  CChunkedStream* chunked_;
};

}  // namespace mavo::ovmavo
