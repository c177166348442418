#pragma once
// Little-endian fields of the platform's own byte formats (pictures, palettes,
// element images): a writer that appends and a reader that refuses to run past
// the bytes it was given.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mavo::platform {

inline void PutLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
[[nodiscard]] inline std::uint16_t GetLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// A unit stored high byte first (text written with its bytes swapped).
[[nodiscard]] inline std::uint16_t GetBe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
[[nodiscard]] inline std::uint32_t GetLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class LeWriter {
 public:
  explicit LeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

 private:
  std::vector<std::uint8_t>& out_;
};

// Every read past the end fails and leaves the reader failed.
class LeReader {
 public:
  explicit LeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  [[nodiscard]] bool U16(std::uint16_t& v) {
    if (!Has(2)) return false;
    v = GetLe16(&bytes_[at_]);
    at_ += 2;
    return true;
  }
  [[nodiscard]] bool U32(std::uint32_t& v) {
    if (!Has(4)) return false;
    v = GetLe32(&bytes_[at_]);
    at_ += 4;
    return true;
  }
  [[nodiscard]] bool I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  [[nodiscard]] bool Bytes(std::size_t n, std::span<const std::uint8_t>& out) {
    if (!Has(n)) return false;
    out = bytes_.subspan(at_, n);
    at_ += n;
    return true;
  }
  [[nodiscard]] std::size_t Left() const { return bytes_.size() - at_; }
  [[nodiscard]] bool Has(std::size_t n) const { return n <= bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A name as its count of 16-bit units, then the units.
inline void WriteCountedText(LeWriter& w, std::u16string_view text) {
  w.U32(static_cast<std::uint32_t>(text.size()));
  for (const char16_t unit : text) w.U16(unit);
}
// False when the count runs past the bytes.
[[nodiscard]] inline bool ReadCountedText(LeReader& r, std::u16string& text) {
  std::uint32_t units = 0;
  if (!r.U32(units) || units > r.Left() / 2) return false;
  std::u16string read;
  read.reserve(units);
  for (std::uint32_t i = 0; i < units; ++i) {
    std::uint16_t unit = 0;
    if (!r.U16(unit)) return false;
    read.push_back(static_cast<char16_t>(unit));
  }
  text = std::move(read);
  return true;
}

}  // namespace mavo::platform
