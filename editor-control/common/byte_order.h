#pragma once
// Byte-order primitives under the stream readers and writers: the big-endian
// pair serves the system's own streams, the little-endian pair the older file
// records.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

inline std::uint32_t& GetUInt32BE(std::uint32_t& out, const std::uint8_t* bytes) {
  out = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
        (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
  return out;
}

inline void PutUInt32BE(std::uint8_t* bytes, std::uint32_t value) {
  bytes[0] = static_cast<std::uint8_t>(value >> 24);
  bytes[1] = static_cast<std::uint8_t>(value >> 16);
  bytes[2] = static_cast<std::uint8_t>(value >> 8);
  bytes[3] = static_cast<std::uint8_t>(value);
}

inline std::uint32_t& GetUInt32LE(std::uint32_t& out, const std::uint8_t* bytes) {
  out = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
        (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
  return out;
}

inline void PutUInt32LE(std::uint8_t* bytes, std::uint32_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
  bytes[2] = static_cast<std::uint8_t>(value >> 16);
  bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

// Both answer the position after the last byte touched, or null for count 0.
std::uint8_t* UnitsToBytesBE(std::uint8_t* bytes, const char16_t* units, std::size_t count);
const std::uint8_t* BytesToUnitsBE(char16_t* units, const std::uint8_t* bytes, std::size_t count);

}  // namespace mavo::ovmavo
