#pragma once
// The line settings of a layout box or merge-field frame as an older file
// gives them: the values of the older line layout, its lengths already in
// the frame's units, with the extra length, link value and flags that the
// conversion adds. No field of the frame's decoration takes them, so the
// frame keeps them whole for the older save to write back.

#include <array>
#include <cstdint>

namespace mavo::ovmavo {

struct FrameLineSettings {
  // Named by their place in the older layout: a (word 0, bits 0-9), b (bits
  // 10-11, as the layout keeps them), c (bits 12-15), d and e (byte 2), f and
  // g (byte 3), h, i and j (word 4), k and l, two 32-bit values, p1-p7 and
  // the word after them.
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::int32_t d = 0;
  std::int32_t e = 0;
  std::int32_t f = 0;
  std::int32_t g = 0;
  std::int32_t h = 0;
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::int32_t k = 0;
  std::int32_t l = 0;
  std::array<std::uint32_t, 2> values{};
  std::array<std::int32_t, 7> p{};
  std::int32_t last = 0;
  std::int32_t extraLength = 0;
  bool secondStyle = false;
  std::int32_t link = 0;
  bool firstFlag = false;
  bool secondFlag = false;

  bool operator==(const FrameLineSettings&) const = default;
};

}  // namespace mavo::ovmavo
