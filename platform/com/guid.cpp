/*
 * Converts class and interface identifiers between the struct, the braced text form and the 16
 * stored bytes. The text puts the high digits of the first three fields first while the stored
 * form puts their low byte first, so bytes from one form cannot be fed to the other. The last
 * eight bytes keep their order in both.
 */
#include "platform/com/guid.h"

#include <cstdio>

namespace mavo::platform {

std::string GuidToString(const GUID& g) {
  char buf[40];
  // The text takes 38 characters and a terminator, 39 of the 40 bytes.
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1,
                g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                g.data4[5], g.data4[6], g.data4[7]);
  return buf;
}

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<GUID> GuidFromString(std::string_view text) {
  // 38 is 32 hex digits, four dashes and two braces.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  std::uint8_t bytes[16];
  int n = 0;
  for (std::size_t i = 1; i + 1 < text.size();) {
    // Dash positions count the opening brace as 0. The digit groups between them have even
    // lengths, so stepping by two lands on each dash and never straddles one.
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0 || n >= 16) return std::nullopt;
    bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  if (n != 16) return std::nullopt;
  GUID g;
  g.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
            (std::uint32_t{bytes[2]} << 8) | bytes[3];
  g.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
  return g;
}

void GuidToBytes(const GUID& g, std::uint8_t out[16]) {
  // Low byte first: data1 0x00020906 is stored as 06 09 02 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(g.data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) out[4 + i] = static_cast<std::uint8_t>(g.data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) out[6 + i] = static_cast<std::uint8_t>(g.data3 >> (8 * i));
  for (int i = 0; i < 8; ++i) out[8 + i] = g.data4[i];
}

GUID GuidFromBytes(const std::uint8_t in[16]) {
  GUID g;
  // ORing the bytes in relies on data1 starting at zero, which GUID's initializer gives.
  for (int i = 0; i < 4; ++i) g.data1 |= std::uint32_t{in[i]} << (8 * i);
  g.data2 = static_cast<std::uint16_t>(in[4] | (in[5] << 8));
  g.data3 = static_cast<std::uint16_t>(in[6] | (in[7] << 8));
  for (int i = 0; i < 8; ++i) g.data4[i] = in[8 + i];
  return g;
}

}  // namespace mavo::platform
