#pragma once
// The record framing of the frame streams: a big-endian tag and length, then
// the data, written and read one record at a time. Every field read is held
// to the record's length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

// Raised by a writer whose record outgrows its capacity or whose stream
// write falls short; the save operations catch it and fail.
struct FrameStreamFailure {};

inline constexpr std::uint16_t kVersionTag = 1;
inline constexpr std::uint16_t kEndTag = 0xFFFF;
inline constexpr std::uint16_t kFrameCountTag = 257;
inline constexpr std::uint16_t kFrameDataTag = 258;

class FrameRecordBuffer {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;
  explicit FrameRecordBuffer(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // ---- Writing ---------------------------------------------------------------
  void WriteByte(std::uint8_t v);
  void WriteInt16(std::int16_t v);
  void WriteInt32(std::int32_t v);
  void WriteUnits(std::u16string_view units);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // The header and the data; the bytes written. Raises on a short write.
  std::size_t WriteRecord(platform::Stream& stream, std::uint16_t tag);
  // The data with no header.
  std::size_t WriteRaw(platform::Stream& stream);

  // ---- Reading ---------------------------------------------------------------
  // A header and exactly its length of data; false on a short read.
  [[nodiscard]] bool ReadRecord(platform::Stream& stream, std::uint16_t& tag);
  [[nodiscard]] bool ReadRaw(platform::Stream& stream, std::size_t n);
  // Each false when the field would run past the record.
  [[nodiscard]] bool ReadByte(std::uint8_t& v);
  [[nodiscard]] bool ReadInt16(std::int16_t& v);
  [[nodiscard]] bool ReadInt32(std::int32_t& v);
  [[nodiscard]] bool ReadUnits(std::size_t n, std::u16string& out);
  [[nodiscard]] bool ReadBytes(std::size_t n, std::vector<std::uint8_t>& out);
  [[nodiscard]] std::size_t Remaining() const { return data_.size() - at_; }

  // A u16 count of units with the terminating 0, then the units; a missing
  // string is the count 0 alone.
  void WriteCountedString(const std::optional<std::u16string>& text);
  [[nodiscard]] bool ReadCountedString(std::optional<std::u16string>& text);

 private:
  void Room(std::size_t n);

  std::size_t capacity_;
  std::vector<std::uint8_t> data_;
  std::size_t at_ = 0;
};

// The version record every created frame stream starts with.
void WriteVersionRecord(platform::Stream& stream, std::uint16_t major);
// Reads the version record when the stream starts with one, else seeks back
// to the start (major 0). False on a short read.
[[nodiscard]] bool ReadVersionRecord(platform::Stream& stream, std::uint16_t& major);
void WriteEndRecord(platform::Stream& stream);

}  // namespace mavo::ovmavo
