#pragma once
// Little-endian field access for the in-memory records of the text store and
// the undo log (records, directories and undo data are little-endian words).

#include <cstdint>

namespace mavo::ovmavo {

inline void PutLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLE32(std::uint8_t* p, std::uint32_t v) {
  PutLE16(p, static_cast<std::uint16_t>(v));
  PutLE16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
[[nodiscard]] inline std::uint16_t GetLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
[[nodiscard]] inline std::uint32_t GetLE32(const std::uint8_t* p) {
  return GetLE16(p) | (static_cast<std::uint32_t>(GetLE16(p + 2)) << 16);
}

}  // namespace mavo::ovmavo
