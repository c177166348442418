#pragma once
// Class, interface and library identifiers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::platform {

struct GUID {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  friend bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;

constexpr GUID GUID_NULL{};

// Registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
std::string GuidToString(const GUID& g);
std::optional<GUID> GuidFromString(std::string_view text);

// The 16 bytes as a compound file stores a class id (first three fields
// little-endian).
void GuidToBytes(const GUID& g, std::uint8_t out[16]);
GUID GuidFromBytes(const std::uint8_t in[16]);

}  // namespace mavo::platform
