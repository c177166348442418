#pragma once
// The big-endian writer and reader under every attribute-group codec. Both
// work on a caller's byte buffer and never step past its end: a writer that
// runs out of room, or a reader that runs out of bytes, stays failed.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

class BigEndianWriter {
 public:
  explicit BigEndianWriter(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

  [[nodiscard]] bool Ok() const { return ok_; }
  [[nodiscard]] std::size_t Position() const { return pos_; }

  void PutU8(std::uint8_t v);
  void PutU16(std::uint16_t v);
  void PutU32(std::uint32_t v);
  void PutBytes(const std::uint8_t* bytes, std::size_t count);
  void PutUnits(const char16_t* units, std::size_t count);
  // Reserves count bytes to be filled later by the Patch calls; answers their offset.
  std::size_t Reserve(std::size_t count);
  void PatchU8(std::size_t offset, std::uint8_t v);
  void PatchU16(std::size_t offset, std::uint16_t v);
  // Forgets everything written from offset on.
  void Rewind(std::size_t offset) { pos_ = offset; }

 private:
  [[nodiscard]] bool Room(std::size_t count);

  std::span<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class BigEndianReader {
 public:
  explicit BigEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] bool Ok() const { return ok_; }
  [[nodiscard]] std::size_t Position() const { return pos_; }
  [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
  const std::uint8_t* Current() const { return bytes_.data() + pos_; }

  [[nodiscard]] bool GetU8(std::uint8_t& v);
  [[nodiscard]] bool GetU16(std::uint16_t& v);
  [[nodiscard]] bool GetU32(std::uint32_t& v);
  [[nodiscard]] bool GetBytes(std::uint8_t* out, std::size_t count);
  [[nodiscard]] bool GetUnits(char16_t* out, std::size_t count);
  [[nodiscard]] bool Skip(std::size_t count);

 private:
  [[nodiscard]] bool Have(std::size_t count);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace mavo::ovmavo
