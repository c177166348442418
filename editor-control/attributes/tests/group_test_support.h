#pragma once
// Small helpers shared by the attribute tests: byte vectors written out by
// hand and encoders run into a fresh buffer.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mavo::ovmavo::test {

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline const std::vector<std::uint8_t> kEndGroup = {0xFF, 0xFF, 0x00, 0x00};

}  // namespace mavo::ovmavo::test
