#pragma once
// A moving pointer over a record buffer of the older format: little-endian
// fields, byte runs and skips. It checks no bounds: whoever hands it a buffer
// has checked that the whole record is there.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo::oldformat {

class ByteCursor {
 public:
  // A reading cursor; the Put members must not be used on it.
  explicit ByteCursor(const std::uint8_t* bytes) : in_(bytes) {}
  // A cursor that reads and writes.
  explicit ByteCursor(std::uint8_t* bytes) : in_(bytes), out_(bytes) {}

  [[nodiscard]] std::size_t Consumed() const { return at_; }
  [[nodiscard]] const std::uint8_t* Here() const { return in_ + at_; }
  [[nodiscard]] std::uint8_t* HereToWrite() { return Out() + at_; }
  void Skip(std::size_t n) { at_ += n; }

  [[nodiscard]] std::uint8_t GetByte() { return in_[at_++]; }
  [[nodiscard]] std::uint16_t GetUInt16() {
    const std::uint16_t v = GetLE16(in_ + at_);
    at_ += 2;
    return v;
  }
  [[nodiscard]] std::int16_t GetInt16() { return static_cast<std::int16_t>(GetUInt16()); }
  [[nodiscard]] std::uint32_t GetUInt32() {
    const std::uint32_t v = GetLE32(in_ + at_);
    at_ += 4;
    return v;
  }
  void GetBytes(void* out, std::size_t n) {
    std::memcpy(out, in_ + at_, n);
    at_ += n;
  }

  void PutByte(std::uint8_t v) { Out()[at_++] = v; }
  void PutUInt16(std::uint16_t v) {
    PutLE16(Out() + at_, v);
    at_ += 2;
  }
  void PutInt16(std::int16_t v) { PutUInt16(static_cast<std::uint16_t>(v)); }
  // Answers the pointer past the four bytes.
  std::uint8_t* PutUInt32(std::uint32_t v) {
    PutLE32(Out() + at_, v);
    at_ += 4;
    return out_ + at_;
  }
  void PutBytes(const void* in, std::size_t n) {
    std::memcpy(Out() + at_, in, n);
    at_ += n;
  }
  void PutZeros(std::size_t n) {
    std::memset(Out() + at_, 0, n);
    at_ += n;
  }

 private:
  std::uint8_t* Out() {
    assert(out_ && "a reading cursor does not write");
    return out_;
  }
  const std::uint8_t* in_;
  std::uint8_t* out_ = nullptr;
  std::size_t at_ = 0;
};

}  // namespace mavo::ovmavo::oldformat
