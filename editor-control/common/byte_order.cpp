/*
 * Converts UTF-16 units to and from high-byte-first pairs by shifting, whatever the machine's own
 * byte order.
 */
#include "editor-control/common/byte_order.h"

namespace mavo::ovmavo {

std::uint8_t* UnitsToBytesBE(std::uint8_t* bytes, const char16_t* units, std::size_t count) {
  // Null here, not the start of the buffer: a caller chaining writes must keep its own position.
  if (count == 0) return nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    *bytes++ = static_cast<std::uint8_t>(units[i] >> 8);
    *bytes++ = static_cast<std::uint8_t>(units[i]);
  }
  return bytes;
}

const std::uint8_t* BytesToUnitsBE(char16_t* units, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return nullptr;
  for (std::size_t i = 0; i < count; ++i, bytes += 2) {
    units[i] = static_cast<char16_t>((bytes[0] << 8) | bytes[1]);
  }
  return bytes;
}

}  // namespace mavo::ovmavo
