#pragma once
// The width and height a PNG file's header gives.

#include <cstddef>
#include <string>
#include <utility>

namespace mavo::platform::testing {

// (0, 0) when the bytes are too short to hold a header.
inline std::pair<int, int> PngHeaderSize(const std::string& png) {
  auto at = [&](std::size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  return png.size() < 24 ? std::pair{0, 0} : std::pair{at(16), at(20)};
}

}  // namespace mavo::platform::testing
