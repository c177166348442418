#pragma once
// Little-endian values at a stream's position for the older format's record
// readers and writers. A failure stores its code as the codec's pending
// result and raises the codec error: a failing call its mapped storage
// status, a short read -2 (or the reader's own code), a short write -3.

#include <cstddef>
#include <cstdint>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo::oldformat {

class CRecordCodec;

class RecordStream {
 public:
  RecordStream(platform::Stream& stream, CRecordCodec& codec, int shortReadCode = -2)
      : stream_(stream), codec_(codec), shortRead_(shortReadCode) {}

  [[nodiscard]] platform::Stream& Stream() { return stream_; }
  [[nodiscard]] CRecordCodec& Codec() { return codec_; }

  // False (nothing raised) when the stream ends before the first byte.
  [[nodiscard]] bool TryU16(std::uint16_t& value);
  [[nodiscard]] std::uint16_t U16();
  [[nodiscard]] std::uint32_t U32();
  void Bytes(void* out, std::size_t n);
  // Moves n bytes on without reading them.
  void Skip(std::int64_t n);
  [[nodiscard]] std::uint64_t Position();
  void SeekTo(std::uint64_t position);
  // Raises with code stored as the pending result.
  [[noreturn]] void Fail(int code);

  void PutU16(std::uint16_t value);
  void PutU32(std::uint32_t value);
  void PutBytes(const void* data, std::size_t n);
  void PutZeros(std::size_t n);
  // The record head: id and payloadLength + 6; answers 6.
  std::uint32_t PutHeader(std::uint16_t id, std::uint32_t payloadLength);

 private:
  platform::Stream& stream_;
  CRecordCodec& codec_;
  int shortRead_;
};

}  // namespace mavo::ovmavo::oldformat
